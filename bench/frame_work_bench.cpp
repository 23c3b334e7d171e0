// The program's own per-frame work, with every GL call going to a null sink.
#include "Frame.h"
#include "GlRecorder.h"
#include "ImageList.h"
#include "Labels.h"
#include "LetterImages.h"
#include "Linkage.h"
#include "ReadoutText.h"
#include "View.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void Start() {
    glrec::SetRecording(false);
    linkage::AssembleLinkage(); // as the form does when it is created
    CompileStaticScene();       // and its scene with each new context
    glrec::Clear();
}

void LinkageStep(benchmark::State& state) {
    Start();
    for (auto _ : state) {
        linkage::StepLinkage();
        linkage::WrapCrank();
        benchmark::DoNotOptimize(linkage::Points);
    }
}
BENCHMARK(LinkageStep);

// The library calls one step makes: 18 sines and cosines, one arctangent, one arcsine.
void LinkageStepLibraryCalls(benchmark::State& state) {
    volatile double angle = 0.3;
    volatile double ratio = 0.4;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 9; ++i) {
            sum += std::sin(angle + i) + std::cos(angle - i);
        }
        sum += std::atan(ratio) + std::asin(ratio);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(LinkageStepLibraryCalls);

void LabelConversions(benchmark::State& state) {
    Start();
    for (auto _ : state) {
        LoadLetterTexture(LetterImages(), 0);
        LoadLetterTexture(LetterImages(), 1);
        LoadLetterTexture(LetterImages(), 2);
    }
}
BENCHMARK(LabelConversions);

// Everything a frame does but compose: the drawing calls, both readout texts, the wrap.
void WholeFrame(benchmark::State& state) {
    Start();
    for (auto _ : state) {
        DrawFrame(LetterImages(), 500, 500);
        benchmark::DoNotOptimize(ReadoutText(linkage::Points[linkage::JointB].Vy, "."));
        benchmark::DoNotOptimize(ReadoutText(linkage::Points[linkage::JointD].Vy, "."));
        FinishFrame();
    }
    state.counters["gl_calls_per_frame"] = benchmark::Counter(
        static_cast<double>(glrec::CallCount()) / static_cast<double>(state.iterations()));
}
BENCHMARK(WholeFrame);

} // namespace

BENCHMARK_MAIN();
