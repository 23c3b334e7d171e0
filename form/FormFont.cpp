#include "FormFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>

namespace {

const char* const Family = "Tahoma";
const char* const WineTahoma = "/usr/share/wine/fonts/tahoma.ttf";

QFont Tahoma() {
    QFont font(Family);
    font.setPixelSize(11);
    return font;
}

} // namespace

QFont FormFont() {
    if (QFontInfo(Tahoma()).family() != QLatin1String(Family)) {
        QFontDatabase::addApplicationFont(WineTahoma); // a fallback stays where it is missing
    }
    return Tahoma();
}
