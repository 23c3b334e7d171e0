#pragma once

#include "Variants.h"

#include <vector>

// Child: runs the variant's window, measures, prints "fps cpuMsPerFrame peakMiB boxPaintsPerFrame".
int MeasureFrameRate(int argc, char** argv, const TVariant& variant);

// Frames per second, CPU time per frame, peak resident memory and box paints per frame of each
// run, each round a child process of its own per run, the runs alternating; prints the medians
// and each window's ratios to each floor.
int CompareFrameRates(const char* self, int rounds, const std::vector<TRun>& runs);
