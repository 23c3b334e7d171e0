#pragma once

// A fresh model's frames 1, 2, … N as the window runs them: each frame steps the mechanism, is
// read, then wraps the crank. For the tests, dumps and probes that hold what they see against
// the model; the model is the process's one global state, so a run starts it afresh.

#include "Linkage.h"

namespace modelrun {

// Each(frame) is called once a frame, 1 … Frames, where the frame reads its readouts: after the
// step, before the wrap.
template <class TEach> void EachFrame(long long Frames, TEach&& Each) {
    linkage::AssembleLinkage();
    for (long long frame = 1; frame <= Frames; ++frame) {
        linkage::StepLinkage();
        Each(frame);
        linkage::WrapCrank();
    }
}

} // namespace modelrun
