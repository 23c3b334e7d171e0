// Selecting a readout with the mouse, as people select a number to copy it.
#include "Template.h"
#include "WindowHarness.h"
#include "WindowReference.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

const reference::TReadouts& expected = reference::Readouts();

// Within the digits of a readout, or the first word of EditPhi1's text.
constexpr QPoint Inside(12, 10);
constexpr QPoint FurtherIn(45, 10);

void DoubleClick(QLineEdit* box) {
    QTest::mouseDClick(box, Qt::LeftButton, {}, Inside);
}

void Drag(QLineEdit* box) {
    QTest::mousePress(box, Qt::LeftButton, {}, Inside);
    QTest::mouseMove(box, (Inside + FurtherIn) / 2);
    QTest::mouseMove(box, FurtherIn);
    QTest::mouseRelease(box, Qt::LeftButton, {}, FurtherIn);
}

class ReadoutSelectionTest : public harness::TShownWindowTest {
protected:
    void SetUp() override {
        TShownWindowTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Frames(1);
    }
};

TEST_P(ReadoutSelectionTest, ADoubleClickOrADragSelectsTheWholeReadoutWhichThenFollowsTheNumber) {
    const std::pair<const char*, std::function<void(QLineEdit*)>> gestures[] = {
        {"double-click", DoubleClick}, {"drag", Drag}};
    for (const auto& [gesture, select] : gestures) {
        for (TEditBox* box : {form->EditAx, form->EditAy}) {
            const std::string name =
                gesture + std::string(" in ") + box->objectName().toStdString();
            select(box);
            ASSERT_TRUE(box->hasFocus()) << name;
            EXPECT_EQ(box->selectedText(), box->text()) << name;
            Frames(2);
            const auto frame = static_cast<std::size_t>(form->FrameCount());
            const std::string number =
                box == form->EditAx ? expected[frame].first : expected[frame].second;
            EXPECT_EQ(box->selectedText().toStdString(), number) << name;
            QApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), number) << name;
        }
    }
}

// The box nobody writes keeps the line edit's ways: a double-click takes a word, a drag the
// characters it crosses.
TEST_P(ReadoutSelectionTest, EditPhi1SelectsAsALineEditDoes) {
    form->EditPhi1->setText("angle of the crank");
    DoubleClick(form->EditPhi1);
    EXPECT_EQ(form->EditPhi1->selectedText(), "angle");
    Drag(form->EditPhi1);
    EXPECT_TRUE(form->EditPhi1->hasSelectedText());
    EXPECT_NE(form->EditPhi1->selectedText(), form->EditPhi1->text());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ReadoutSelectionTest,
                         ::testing::Values(harness::TSurface::Native, harness::TSurface::Composed),
                         harness::SurfaceName);

} // namespace
