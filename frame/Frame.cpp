#include "Frame.h"

#include "Labels.h"
#include "Linkage.h"
#include "Links.h"
#include "View.h"

void DrawFrame(const TImageList& Images, int ClientWidth, int ClientHeight) {
    SetupView(ClientWidth, ClientHeight);
    linkage::StepLinkage();
    DrawLabels(Images);
    DrawBarsAndSliderBlock();
    CallStaticScene();
    DrawLeverBlock();
}

void FinishFrame() {
    linkage::WrapCrank();
    CloseFrame();
}
