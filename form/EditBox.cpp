#include "EditBox.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>

TEditBox::TEditBox(QWidget* parent) : QLineEdit(parent) {
    for (QObject* child : children()) {
        child->installEventFilter(this);
    }
    connect(this, &QLineEdit::textChanged, this, &TEditBox::Changed);
    connect(this, &QLineEdit::cursorPositionChanged, this, &TEditBox::Changed);
    connect(this, &QLineEdit::selectionChanged, this, &TEditBox::Changed);
}

void TEditBox::RepaintNow() {
    if (unchangedSincePaint && picture.isNull()) {
        // Unchanged for a whole frame: worth keeping. The grab is a real paint, with the
        // background a native box has under its rounded corners.
        picture = grab();
    }
    paintFromPicture = !picture.isNull();
    repaint();
    paintFromPicture = false;
    unchangedSincePaint = true;
}

void TEditBox::Changed() {
    unchangedSincePaint = false;
    picture = QPixmap();
}

bool TEditBox::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
        break;
    default:
        Changed();
        break;
    }
    return QLineEdit::event(e);
}

bool TEditBox::eventFilter(QObject* watched, QEvent* e) {
    Changed();
    return QLineEdit::eventFilter(watched, e);
}

void TEditBox::childEvent(QChildEvent* e) {
    if (e->added() && e->child() != nullptr) {
        e->child()->installEventFilter(this);
    }
    QLineEdit::childEvent(e);
}

void TEditBox::paintEvent(QPaintEvent* e) {
    if (paintFromPicture && picture.devicePixelRatio() == devicePixelRatio()) {
        QPainter(this).drawPixmap(0, 0, picture);
        return;
    }
    QLineEdit::paintEvent(e);
}
