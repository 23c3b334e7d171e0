/*
 * Cuts the default locale's decimal separator down to one whole code point.
 */
#include "DecimalSeparator.h"

#include <QLocale>
#include <QString>
#include <QStringView>

std::string LocaleDecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    // This check must come first, since at(0) needs a non-empty string.
    if (separator.isEmpty()) {
        return ".";
    }
    // One character, which may be a surrogate pair.
    const qsizetype length = separator.at(0).isHighSurrogate() && separator.size() > 1 ? 2 : 1;
    return QStringView(separator).left(length).toString().toStdString();
}
