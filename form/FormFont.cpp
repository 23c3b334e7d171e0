#include "FormFont.h"

#include "FormLayout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QString>

namespace {

const char* const Family = layout::FontFamily;
const char* const WineTahoma = "/usr/share/wine/fonts/tahoma.ttf";

QFont Tahoma() {
    QFont font(Family);
    font.setPixelSize(layout::FontPixelSize);
    return font;
}

} // namespace

QFont FormFont() {
    // The "minimal" platform has no font database to add a font to.
    if (QGuiApplication::platformName() != QLatin1String("minimal") &&
        QFontInfo(Tahoma()).family() != QLatin1String(Family)) {
        QFontDatabase::addApplicationFont(WineTahoma); // a fallback stays where it is missing
    }
    return Tahoma();
}
