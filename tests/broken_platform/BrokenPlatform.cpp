// A platform plugin that Qt's loader lists, from its metadata, and cannot load: it needs a
// library that is not where the loader looks, as a plugin does whose package left out a library.
#include "Dependency.h"

#include <QObject>
#include <QtPlugin>

class TBrokenPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "BrokenPlatform.json")
public:
    int Value() const;
};

int TBrokenPlatform::Value() const {
    return BrokenPlatformDependency();
}

#include "BrokenPlatform.moc"
