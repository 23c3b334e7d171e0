#include "CharacterEncoding.h"

#include <QByteArray>
#include <QtGlobal>

void UseUtf8WhereNoLocaleIsSet() {
    if (qEnvironmentVariableIsEmpty("LC_ALL") && qEnvironmentVariableIsEmpty("LC_CTYPE") &&
        qEnvironmentVariableIsEmpty("LANG")) {
        qputenv("LC_CTYPE", "C.UTF-8");
    }
}
