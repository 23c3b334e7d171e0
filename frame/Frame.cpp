/*
 * Runs one animation frame against a host that supplies the window. The view is set before the
 * linkage step because that step already draws markers, and the labels and readouts then use the
 * positions and rates it has just produced.
 */
#include "Frame.h"

#include "Labels.h"
#include "Linkage.h"
#include "Links.h"
#include "ReadoutText.h"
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
    // From 0.1 in steps of 2π/500, Phi1 first passes 2π in frame 493, at about 6.295, and returns
    // to 0 here.
    linkage::WrapCrank();
    CloseFrame();
}

bool RunFrame(TFrameHost& Host, const TImageList& Images, std::string_view DecimalSeparator) {
    int width = 0;
    int height = 0;
    if (!Host.BeginFrame(width, height)) {
        return false; // the animation waits where it is
    }
    DrawFrame(Images, width, height);
    Host.ShowReadout(TFrameHost::EditAx,
                     ReadoutText(linkage::Points[linkage::JointB].Vy, DecimalSeparator));
    Host.ShowReadout(TFrameHost::EditAy,
                     ReadoutText(linkage::Points[linkage::JointD].Vy, DecimalSeparator));
    Host.RepaintBoxes();
    FinishFrame();
    Host.Present();
    return true;
}
