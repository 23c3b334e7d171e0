#pragma once

// The readouts of a fresh model's frames 1 … N, as the window shows them.

#include "ModelRun.h"
#include "ReadoutText.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modelrun {

// EditAx's and EditAy's texts (B's and D's vertical rates) of each frame; [0] is unused.
using TReadouts = std::vector<std::pair<std::string, std::string>>;

inline TReadouts Readouts(long long Frames, std::string_view DecimalSeparator) {
    TReadouts readouts(1);
    readouts.reserve(static_cast<std::size_t>(Frames) + 1);
    EachFrame(Frames, [&](long long) {
        readouts.emplace_back(ReadoutText(linkage::Points[linkage::JointB].Vy, DecimalSeparator),
                              ReadoutText(linkage::Points[linkage::JointD].Vy, DecimalSeparator));
    });
    return readouts;
}

} // namespace modelrun
