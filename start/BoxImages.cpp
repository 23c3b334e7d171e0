#include "BoxImages.h"

#include "EnvironmentDefault.h"

void SendBoxImagesInTheRequest() {
    SetUnlessTheUserHas("QT_XCB_NO_MITSHM", "1");
}
