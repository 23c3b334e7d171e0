// Prints B's and D's vertical rates of frames 1..N (default 20 000) as the bits of the doubles,
// one frame a line, so that builds for different processors can be compared exactly.
#include "GlRecorder.h"
#include "Linkage.h"
#include "ModelRun.h"

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    glrec::SetRecording(false); // the markers' GL calls go nowhere
    const auto bits = [](linkage::TJoint joint) {
        return std::bit_cast<std::uint64_t>(linkage::Points[joint].Vy);
    };
    modelrun::EachFrame(frames, [&](long long frame) {
        std::printf("%lld %016" PRIx64 " %016" PRIx64 "\n", frame, bits(linkage::JointB),
                    bits(linkage::JointD));
    });
    return 0;
}
