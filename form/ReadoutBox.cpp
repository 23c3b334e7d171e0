/*
 * Writes a changed text, then puts back the selection or cursor that setText disturbs.
 */
#include "ReadoutBox.h"

#include <QLineEdit>

void ReplaceReadout(QLineEdit* box, const QString& text) {
    if (box->text() == text) {
        return;
    }
    const bool allSelected =
        box->hasFocus() && box->hasSelectedText() && box->selectedText() == box->text();
    box->setText(text);
    if (allSelected) {
        // Selected backwards from the end, so the cursor lands at 0 and the leading digits stay in
        // view.
        box->setSelection(static_cast<int>(text.size()), -static_cast<int>(text.size()));
    } else {
        box->setCursorPosition(0);
    }
}
