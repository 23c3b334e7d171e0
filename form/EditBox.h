#pragma once

#include <QLineEdit>
#include <QPixmap>

// A text box of the form. Its repaint at once (RepaintNow) shows again the picture of its last
// paint while nothing about the box has changed since: Qt's line edit measures, lays out and
// draws its whole text at every paint, so that a box holding a long text would cost the frame
// the text's length, though only a few characters show.
//
// Anything that can change what the box shows reaches it as an event (input, focus, the window's
// activation, hover, palette, font, style, size, screen; the cursor's blinking is a timer event of
// the line edit's helper object) or as a change of its text, cursor or selection; any of these
// makes the next repaint a real one. Paints that the window system or a grab asks for are always
// real.
class TEditBox : public QLineEdit {
public:
    explicit TEditBox(QWidget* parent);

    // Invalidated and painted now, as repaint() does.
    void RepaintNow();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void childEvent(QChildEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Changed();

    bool unchangedSincePaint = false;
    bool paintFromPicture = false;
    QPixmap picture; // the box as its last real repaint drew it, while unchanged
};
