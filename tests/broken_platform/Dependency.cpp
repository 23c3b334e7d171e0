#include "Dependency.h"

int BrokenPlatformDependency() {
    return 1;
}
