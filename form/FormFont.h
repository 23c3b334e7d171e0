#pragma once

#include <QFont>

// The form's font: Tahoma at 11 pixels (8 points at 96 pixels per inch). Debian has no Tahoma of
// its own, and the usual fallback is wider, so the readouts would show fewer digits than the boxes
// were sized for. Wine's metric-compatible Tahoma (the fonts-wine package) lies outside
// fontconfig's folders; where no other Tahoma is installed, it is added for this program alone.
QFont FormFont();
