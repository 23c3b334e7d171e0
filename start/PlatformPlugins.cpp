#include "PlatformPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <dlfcn.h>

namespace {

struct TPluginFile {
    QString path;
    QStringList keys;
};

std::vector<TPluginFile> PluginFiles() {
    QStringList folders;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) {
        folders << own;
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + "/platforms";
    }
    std::vector<TPluginFile> files;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            const QPluginLoader loader(dir.filePath(name));
            const QJsonArray keys =
                loader.metaData().value("MetaData").toObject().value("Keys").toArray();
            TPluginFile file{dir.filePath(name), {}};
            for (const auto& key : keys) {
                file.keys << key.toString();
            }
            if (!file.keys.isEmpty()) {
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

} // namespace

TPluginState PlatformPluginState(const std::string& name) {
    for (const TPluginFile& file : PluginFiles()) {
        if (file.keys.contains(QString::fromStdString(name), Qt::CaseInsensitive)) {
            // Asked of the dynamic loader itself: Qt's keeps no reason for a load it has tried.
            void* library = dlopen(QFile::encodeName(file.path).constData(), RTLD_LAZY);
            if (library != nullptr) {
                dlclose(library);
                return {false, {}};
            }
            const char* error = dlerror();
            return {false, error != nullptr ? error : "it cannot be loaded"};
        }
    }
    return {};
}

std::vector<std::string> PlatformPluginNames() {
    std::vector<std::string> names;
    for (const TPluginFile& file : PluginFiles()) {
        for (const QString& key : file.keys) {
            names.push_back(key.toLower().toStdString());
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
