// The main window as a user meets it, under a real display.
#include "DecimalSeparator.h"
#include "Digest.h"
#include "ImageList.h"
#include "Linkage.h"
#include "MechanismPixels.h"
#include "NativeScene.h"
#include "ReadoutText.h"
#include "ScenePixels.h"
#include "Template.h"
#include "WindowHarness.h"
#include "WindowReference.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using harness::PaintPass;
using harness::WaitFor;

const reference::TReadouts& expected = reference::Readouts();

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

class WindowTest : public harness::TShownWindowTest {
protected:
    void SetUp() override {
        TShownWindowTest::SetUp();
        ASSERT_EQ(form->FrameCount(), 0);
    }
};

TEST_P(WindowTest, FirstFrameShowsBsRateAndDsZero) {
    EXPECT_EQ(Text(form->EditAx), "");
    EXPECT_EQ(Text(form->EditAy), "");
    Frames(1);
    EXPECT_EQ(form->FrameCount(), 1);
    EXPECT_EQ(Text(form->EditAx), "-0.000522620055717809");
    EXPECT_EQ(Text(form->EditAy), "0");
    EXPECT_EQ(Text(form->EditPhi1), "");
}

TEST_P(WindowTest, ReadoutsFollowTheModelFrameByFrameAcrossTheCrankReset) {
    TDigest shown;
    for (int frame = 1; frame <= 620; ++frame) {
        PaintPass(*form, *gate);
        ASSERT_EQ(form->FrameCount(), frame) << "one paint, one frame";
        ASSERT_EQ(Text(form->EditAx), expected[static_cast<std::size_t>(frame)].first)
            << "frame " << frame;
        ASSERT_EQ(Text(form->EditAy), expected[static_cast<std::size_t>(frame)].second)
            << "frame " << frame;
        shown.Add(Text(form->EditAx) + '\n' + Text(form->EditAy) + '\n');
    }
    // The texts themselves, pinned here: the reference above comes from the same model and
    // formatting code as the window, and would drift with them.
    EXPECT_EQ(shown.Value(), 17465925123141017337ULL);
}

// The user has typed exactly what the next frame shows and selected part of it: the box's text is
// not set again, so the cursor and the selection stay.
TEST_P(WindowTest, AReadoutThatComesOutTheSameKeepsTheUsersSelection) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Frames(1);
    form->EditAx->setFocus();
    form->EditAx->setText(QString::fromStdString(expected[2].first));
    form->EditAx->setSelection(4, 3);
    Frames(1);
    ASSERT_EQ(Text(form->EditAx), expected[2].first);
    EXPECT_EQ(form->EditAx->selectionStart(), 4);
    EXPECT_EQ(form->EditAx->selectedText().size(), 3);
}

TEST_P(WindowTest, ABoxShowsItsTextFromTheFirstCharacter) {
    Frames(3);
    EXPECT_GT(form->EditAx->text().size(), 15);
    EXPECT_EQ(form->EditAx->cursorPosition(), 0);
    EXPECT_EQ(form->EditAy->cursorPosition(), 0);
}

// Whether the box's context menu has its Copy entry enabled; the entry is told by its shortcut.
bool CopyIsOffered(QLineEdit* box) {
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    const QString shortcut = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
    for (const QAction* action : menu->actions()) {
        if (action->text().endsWith('\t' + shortcut)) {
            return action->isEnabled();
        }
    }
    ADD_FAILURE() << "no Copy in the context menu";
    return false;
}

TEST_P(WindowTest, AReadoutSelectedWholeWithTheFocusStaysSelectedAndCopiesTheCurrentNumber) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Frames(1);
    form->EditAx->setFocus();
    QTest::keyClick(form->EditAx, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(form->EditAx->selectedText().toStdString(), Text(form->EditAx));
    Frames(5);
    ASSERT_EQ(Text(form->EditAx), expected[6].first);
    EXPECT_EQ(form->EditAx->selectedText().toStdString(), Text(form->EditAx));
    EXPECT_EQ(form->EditAx->cursorPosition(), 0) << "the sign and leading digits still show";
    EXPECT_TRUE(CopyIsOffered(form->EditAx));

    QApplication::clipboard()->clear();
    QTest::keyClick(form->EditAx, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected[6].first);
    Frames(1);
    EXPECT_EQ(form->EditAx->selectedText().toStdString(), expected[7].first);
}

TEST_P(WindowTest, ASelectionWithoutTheFocusOrOfPartOfTheTextGoesAtTheNextChange) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Frames(1);
    struct {
        QLineEdit* focus;
        int length; // selected from the start; -1 for all
    } const cases[] = {{form->EditPhi1, -1}, {form->EditAx, 3}};
    for (const auto& c : cases) {
        c.focus->setFocus();
        form->EditAx->setSelection(0, c.length < 0 ? int(form->EditAx->text().size()) : c.length);
        ASSERT_TRUE(form->EditAx->hasSelectedText());
        Frames(1);
        EXPECT_FALSE(form->EditAx->hasSelectedText()) << c.focus->objectName().toStdString();
        EXPECT_EQ(form->EditAx->cursorPosition(), 0);
    }
}

TEST_P(WindowTest, RunsOnItsOwnWithoutAPause) {
    EXPECT_TRUE(RunFreely(30));
    ExpectReadoutsOfTheModel();
}

TEST_P(WindowTest, HasTheFormsGeometryCaptionAndBoxes) {
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(form->size(), QSize(500, 500));
    EXPECT_EQ(form->Scene->geometry(), form->rect());
    // The icon the program carries, at the size the window shows it.
    const auto premultiplied = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    EXPECT_TRUE(premultiplied(form->windowIcon().pixmap(QSize(32, 32)).toImage()) ==
                premultiplied(QImage(LINKAGE_SOURCE_DIR "/assets/linkage.png")))
        << "the window's icon is not the program's";
    // The image list holds the letters A, B and D in that order, as their files draw them.
    const char* const letters[] = {"letter_a.xpm", "letter_b.xpm", "letter_d.xpm"};
    for (int index = 0; index < 3; ++index) {
        TBitmap drawn(16, 16);
        form->ImageList1.Draw(drawn, 0, 0, index);
        const QImage file = QImage(QString(LINKAGE_SOURCE_DIR "/assets/") + letters[index])
                                .convertToFormat(QImage::Format_ARGB32);
        int same = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel =
                    qAlpha(file.pixel(x, y)) >= 128 ? file.pixel(x, y) : qRgb(255, 255, 255);
                same += drawn.Pixel(x, y) == RgbToColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
            }
        }
        EXPECT_EQ(same, 256) << "picture " << index << " is not " << letters[index];
    }

    struct {
        QLineEdit* box;
        const char* name;
        QRect geometry;
    } const boxes[] = {{form->EditPhi1, "EditPhi1", {24, 59, 105, 21}},
                       {form->EditAx, "EditAx", {24, 8, 105, 21}},
                       {form->EditAy, "EditAy", {24, 32, 105, 21}}};
    QStringList accessibleNames;
    for (const auto& b : boxes) {
        EXPECT_EQ(b.box->objectName(), b.name);
        EXPECT_EQ(b.box->geometry(), b.geometry) << b.name;
        EXPECT_TRUE(b.box->toolTip().isEmpty()) << b.name;
        EXPECT_TRUE(b.box->isVisible()) << b.name;
        EXPECT_FALSE(b.box->accessibleName().isEmpty()) << b.name;
        accessibleNames << b.box->accessibleName();
    }
    accessibleNames.removeDuplicates();
    EXPECT_EQ(accessibleNames.size(), 3);
}

// The boxes were sized for Tahoma at 11 pixels; a wider fallback would hide more of the digits.
TEST_P(WindowTest, AReadoutShowsItsFirstSeventeenCharactersInTheFormsFont) {
    Frames(1);
    EXPECT_EQ(QFontInfo(form->EditAx->font()).family(), "Tahoma");
    QStyleOptionFrame option; // as the box sets up its own
    option.initFrom(form->EditAx);
    option.lineWidth =
        form->EditAx->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, form->EditAx);
    const QRect contents =
        form->EditAx->style()->subElementRect(QStyle::SE_LineEditContents, &option, form->EditAx);
    const int textArea = contents.width() - 2 * 2; // QLineEdit's own margin on either side
    const QString text = form->EditAx->text();
    ASSERT_EQ(text.size(), 21);
    EXPECT_LE(form->EditAx->fontMetrics().horizontalAdvance(text.left(17)), textArea)
        << text.toStdString();
}

TEST_P(WindowTest, FocusStartsInEditPhi1AndTabGoesThroughTheBoxesInOrder) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->EditPhi1);
    for (QLineEdit* next : {form->EditAx, form->EditAy, form->EditPhi1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_P(WindowTest, TypedTextStaysInEditPhi1AndIsReplacedInTheReadouts) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Frames(1);
    QTest::keyClicks(form->EditPhi1, "12.5");
    QTest::keyClicks(form->EditAx, "typed");
    QTest::keyClicks(form->EditAy, "typed");
    EXPECT_EQ(Text(form->EditAx), "typed" + expected[1].first); // the cursor is at the start
    Frames(1);
    EXPECT_EQ(Text(form->EditPhi1), "12.5");
    EXPECT_EQ(Text(form->EditAx), expected[2].first);
    EXPECT_EQ(Text(form->EditAy), expected[2].second);
}

TEST_P(WindowTest, AResizeStretchesThePictureAtTheNextFrameAroundC) {
    form->resize(800, 500);
    ASSERT_TRUE(WaitFor([this] { return form->Scene->size() == QSize(800, 500); }));
    Frames(1);
    const QImage image = harness::OnScreen(form->Scene);
    ASSERT_EQ(image.size(), QSize(800, 500));
    EXPECT_TRUE(pixels::Near(image, {400, 250}, pixels::Blue, 2)) << "C's pivot at the centre";
    EXPECT_TRUE(pixels::Blue(image.pixelColor(pixels::Project(image, 0, -0.14))))
        << "O's ground mark where the stretched camera puts it";
    EXPECT_TRUE(pixels::White(image.pixelColor(790, 10)));
}

TEST_P(WindowTest, ALocaleChangeIsHonouredAtTheNextFrame) {
    Frames(1);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form.get(), &change);
    Frames(1);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Text(form->EditAx),
              QString::fromStdString(expected[2].first).replace('.', ',').toStdString());
    QCoreApplication::sendEvent(form.get(), &change);
    Frames(1);
    EXPECT_EQ(Text(form->EditAx), expected[3].first);
}

// The boxes on screen show the frame just drawn: each one is on the screen before the frame
// handler returns, with no further event processing.
TEST_P(WindowTest, TheScreenShowsTheReadoutsOfTheFrameJustDrawn) {
    const qreal ratio = form->devicePixelRatio();
    for (int frame = 1; frame <= 6; ++frame) {
        PaintPass(*form, *gate);
        for (QLineEdit* box : {form->EditAx, form->EditAy}) {
            const QImage onScreen = harness::OnScreen(box);
            const QImage drawn = box->grab().toImage().convertToFormat(onScreen.format());
            ASSERT_EQ(onScreen.size(), drawn.size() * ratio);
            // Inside the frame: the rounded corners show what lies behind the box.
            const QRect inside = drawn.rect().adjusted(3, 3, -3, -3);
            EXPECT_TRUE(onScreen.copy(inside) == drawn.copy(inside))
                << "frame " << frame << ": " << Text(box);
        }
    }
}

// Counts the paints each box gets.
class TPaintCount : public QObject {
public:
    explicit TPaintCount(const std::vector<QLineEdit*>& boxes) {
        for (QLineEdit* box : boxes) {
            box->installEventFilter(this);
        }
    }
    std::map<QObject*, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints[watched];
        }
        return false;
    }
};

// Each box is painted once a frame: a readout whose text changed is not painted again at another
// box's repaint. The cursor stays still here, so that nothing else asks for a paint.
TEST_P(WindowTest, EachBoxIsPaintedOnceAFrame) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    QCoreApplication::processEvents();
    Frames(3); // the last of them makes EditPhi1's picture, with a paint of its own
    const TPaintCount count({form->EditPhi1, form->EditAx, form->EditAy});
    Frames(5);
    QApplication::setCursorFlashTime(flashTime);
    for (QLineEdit* box : {form->EditPhi1, form->EditAx, form->EditAy}) {
        EXPECT_EQ(count.paints.count(box) ? count.paints.at(box) : 0, 5)
            << box->objectName().toStdString();
    }
}

// Frames run one after another with the event loop between them, as the window runs them; at
// every frame each box on the screen must be what a paint of it now draws.
class TBoxWatch {
public:
    TBoxWatch(TForm1& form, harness::TFrameGate& gate) : form(form), gate(gate) {}

    // One frame, straight after what the test has just done, with no event handled between.
    void Frame(const char* step) {
        PaintPass(form, gate);
        ExpectBoxesAsTheyAre(step);
    }

    // Frames with the event loop run between them, as the window runs them: n of them, or until
    // EditPhi1's look on the screen has changed `changes` times (a look lasts as long as its
    // timers make it, however slow the machine). Returns how many different looks it had.
    std::size_t Frames(int n, const char* step) {
        return Watch(step, [&] { return --n <= 0; });
    }
    std::size_t FramesUntilChanged(int changes, const char* step) {
        return Watch(step, [&] { return changesSeen >= changes; });
    }
    std::size_t FramesWhile(const std::function<bool()>& going, const char* step) {
        return Watch(step, [&] { return !going(); });
    }

private:
    std::size_t Watch(const char* step, const std::function<bool()>& done) {
        std::vector<QImage> seen;
        QImage last;
        changesSeen = 0;
        QElapsedTimer clock; // only against a look that never changes
        clock.start();
        do {
            PaintPass(form, gate);
            if (!ExpectBoxesAsTheyAre(step)) {
                break;
            }
            const QImage phi = harness::OnScreen(form.EditPhi1);
            changesSeen += !last.isNull() && phi != last;
            last = phi;
            if (std::find(seen.begin(), seen.end(), phi) == seen.end()) {
                seen.push_back(phi);
            }
            if (clock.elapsed() > 60000) {
                ADD_FAILURE() << step << ": EditPhi1 changed only " << changesSeen << " times";
                break;
            }
            WaitFor([] { return false; }, 15); // timers (the cursor's, a style's) run between
        } while (!done());
        return seen.size();
    }

    // Compared at once, with no timer run between the frame and the grab. The boxes over a
    // native scene fill their rounded corners with the form's background and are compared whole;
    // over a composed scene the corners show the scene. Where a box does not lie on whole device
    // pixels a grab draws its text on other pixels than a paint in the window does, so there only
    // the looks are counted.
    bool ExpectBoxesAsTheyAre(const char* step) {
        const bool whole = form.EditPhi1->autoFillBackground();
        for (QLineEdit* box : {form.EditPhi1, form.EditAx, form.EditAy}) {
            const qreal ratio = box->devicePixelRatio();
            if (box->y() * ratio != std::round(box->y() * ratio)) {
                continue;
            }
            const QImage onScreen = harness::OnScreen(box);
            const QImage drawn = box->grab().toImage().convertToFormat(onScreen.format());
            const QRect compared = whole ? drawn.rect() : drawn.rect().adjusted(3, 3, -3, -3);
            if (onScreen.copy(compared) != drawn.copy(compared)) {
                ADD_FAILURE() << step << ": " << box->objectName().toStdString()
                              << " is not shown as it is";
                return false;
            }
        }
        return true;
    }

    TForm1& form;
    harness::TFrameGate& gate;
    int changesSeen = 0;
};

// Whatever the user does in a box, the screen shows the box as it is at every frame: its cursor
// blinking in a long pasted text, a selection made and dropped, the focus gone to another box,
// another window made active and this one again. A box that has not changed is shown from the
// picture of its last paint; grab() paints it anew.
TEST_P(WindowTest, TheScreenShowsEachBoxAsItIsAtEveryFrameWhileTheUserWorksInIt) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_GT(QApplication::cursorFlashTime(), 0);
    TBoxWatch watch(*form, *gate);
    ASSERT_TRUE(form->EditPhi1->hasFocus());
    form->EditPhi1->insert(QString("0123456789").repeated(3000)); // as a paste puts it in
    EXPECT_EQ(watch.FramesUntilChanged(3, "pasted, blinking"), 2u)
        << "EditPhi1 should have shown two looks, with the cursor and without";
    QTest::keyClick(form->EditPhi1, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(form->EditPhi1->hasSelectedText());
    watch.Frames(6, "selected");
    QTest::keyClick(form->EditPhi1, Qt::Key_End);
    ASSERT_FALSE(form->EditPhi1->hasSelectedText());
    watch.Frames(6, "selection dropped");
    form->EditAy->setFocus(Qt::MouseFocusReason); // as a click into it gives
    watch.Frames(6, "focus moved on");

    QWidget other;
    other.setGeometry(form->geometry().translated(form->width() + 40, 0));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    watch.Frames(6, "another window active");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    watch.Frames(6, "active again");
}

// A style that fades a line edit's outline in, as some desktop styles animate theirs: each step
// of the fade reaches the box only as update(), with no event and no signal.
class TFadingStyle : public QProxyStyle {
public:
    explicit TFadingStyle(QWidget* box) : QProxyStyle("Fusion") {
        Fade.setDuration(200);
        Fade.setStartValue(0.0);
        Fade.setEndValue(1.0);
        QObject::connect(&Fade, &QVariantAnimation::valueChanged, box, [box] { box->update(); });
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_PanelLineEdit) {
            QColor outline(255, 0, 0);
            outline.setAlphaF(static_cast<float>(Fade.currentValue().toReal()));
            painter->setPen(QPen(outline, 2));
            painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
        }
    }
    QVariantAnimation Fade;
};

TEST_P(WindowTest, ABoxIsShownAtEveryStepOfItsStylesAnimation) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->EditAy->setFocus(); // no cursor blinks in EditPhi1
    TFadingStyle style(form->EditPhi1);
    form->EditPhi1->setStyle(&style);
    TBoxWatch watch(*form, *gate);
    watch.Frames(6, "still"); // enough for EditPhi1 to be shown from its picture
    // A step whose paint is still due when the next frame begins, as when the animation's timer
    // runs after the frame's request has been posted.
    for (const int ms : {50, 100, 150, 200}) {
        style.Fade.setCurrentTime(ms);
        watch.Frame("a step of the fade just made");
        watch.Frame("the frame after it");
    }
    // Long enough for frames between its first and last steps whatever the machine's load.
    style.Fade.setDuration(2000);
    style.Fade.start();
    EXPECT_GE(watch.FramesWhile([&] { return style.Fade.state() == QAbstractAnimation::Running; },
                                "fading in on its own"),
              3u)
        << "the fade never showed";
    form->EditPhi1->setStyle(nullptr);
}

// A native scene that looks at the readout boxes on the screen the moment it presents a frame.
class TPresentWatch : public TNativeScene {
public:
    using TNativeScene::TNativeScene;
    static inline std::vector<QImage> shown; // EditAx and EditAy, as the screen showed them

protected:
    void Present() override {
        shown = {harness::OnScreen(Form1->EditAx), harness::OnScreen(Form1->EditAy)};
        TNativeScene::Present();
    }
};

// With the native scene each box is repainted inside the frame, before the frame is shown: the
// screen has the new readouts when the scene's frame goes up, not one frame later.
TEST(NativeWindowTest, TheReadoutsAreOnTheScreenWhenTheFrameIsPresented) {
    TForm1 form([](QWidget* parent, TContextStart start) -> TSceneSurface* {
        return new TPresentWatch(parent, start);
    });
    harness::TFrameGate gate(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (int frame = 1; frame <= 3; ++frame) {
        PaintPass(form, gate);
        ASSERT_EQ(TPresentWatch::shown.size(), 2u);
        int i = 0;
        for (QLineEdit* box : {form.EditAx, form.EditAy}) {
            const QImage& onScreen = TPresentWatch::shown[static_cast<std::size_t>(i++)];
            const QImage drawn = box->grab().toImage().convertToFormat(onScreen.format());
            const QRect inside = drawn.rect().adjusted(3, 3, -3, -3);
            EXPECT_TRUE(onScreen.copy(inside) == drawn.copy(inside))
                << "frame " << frame << ": " << Text(box);
        }
    }
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) // there the leak check looks instead
// Frames as the window runs them, the event loop after each, keep nothing on the heap once caches
// and glyphs have settled: a few bytes a frame would add up over a long run. The heap is read
// between frames, where nothing is pending, not at whatever moment a frame count is reached.
TEST(NativeWindowTest, FiveHundredFramesOfTheWindowKeepNothingOnTheHeap) {
    TForm1 form;
    harness::TFrameGate gate(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(WaitFor([&form] { return harness::SceneReady(form); }));
    const auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            PaintPass(form, gate);
            QCoreApplication::processEvents();
        }
    };
    run(200);
    const std::size_t before = mallinfo2().uordblks;
    run(500);
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 8 * 1024)
        << "bytes in use before: " << before << ", after: " << after;
}
#endif

TEST_P(WindowTest, AScreenshotShowsTheMechanismAndBothReadouts) {
    Frames(120);
    harness::ReachTheScreen();
    const QPoint at = form->mapToGlobal(QPoint(0, 0));
    const QImage shot =
        form->screen()->grabWindow(0, at.x(), at.y(), form->width(), form->height()).toImage();
    shot.save("window_screenshot.png"); // in the build folder, for a person to look at
    EXPECT_EQ(pixels::MisplacedParts(harness::OnScreen(form->Scene)), std::vector<std::string>{})
        << "frame " << form->FrameCount();
    EXPECT_GT(pixels::Count(shot, shot.rect(), pixels::Green), 200);
    EXPECT_GT(pixels::Count(shot, shot.rect(), pixels::Red), 20);
    EXPECT_GT(pixels::Count(shot, shot.rect(), pixels::Blue), 50);
    for (const QLineEdit* box : {form->EditAx, form->EditAy}) {
        EXPECT_GT(pixels::Count(shot, box->geometry().adjusted(3, 3, -3, -3), pixels::Dark), 20)
            << "text in " << box->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, WindowTest,
                         ::testing::Values(harness::TSurface::Native, harness::TSurface::Composed),
                         harness::SurfaceName);

} // namespace
