#pragma once

#include <string>
#include <vector>

// Qt's platform plugins as Qt finds them: in QT_QPA_PLATFORM_PLUGIN_PATH, then in the
// "platforms" folder of each library path, each named by the keys in its metadata. Read from the
// files, the way Qt's own loader lists them, after Qt has failed to start one.

struct TPluginState {
    bool Missing = true;   // no plugin file has the name among its keys
    std::string LoadError; // the loader's reason, where the file is there but cannot be loaded
};

TPluginState PlatformPluginState(const std::string& name);

// Every name a plugin answers to, sorted.
std::vector<std::string> PlatformPluginNames();
