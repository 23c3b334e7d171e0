#pragma once

class QLineEdit;
class QString;

// Puts a new readout into a box, only when it differs. The cursor goes to the start, so that the
// sign and the leading digits show; a box that has the focus with all of its text selected keeps
// it all selected, so that a copy takes the current readout.
void ReplaceReadout(QLineEdit* box, const QString& text);
