#include "EnvironmentDefault.h"

#include <QByteArray>
#include <QtGlobal>

void SetUnlessTheUserHas(const char* name, const char* value) {
    if (!qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
}
