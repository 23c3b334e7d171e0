#include "Assets.h"

#include <QtGlobal>

// The resource initialiser has to be declared at namespace scope.
static void RegisterLinkageAssets() {
    Q_INIT_RESOURCE(linkage_assets);
}

void assets::Register() {
    RegisterLinkageAssets();
}
