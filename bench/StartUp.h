#pragma once

#include "Variants.h"

#include <vector>

// Child: runs the variant's window and prints the monotonic time in nanoseconds once its first
// frame has been presented, then leaves at once.
int PrintFirstFrame(int argc, char** argv, const TVariant& variant);

// Start-up to the first presented frame of each run, as a user sees it: from the bench starting
// the process (so exec and the dynamic loading count) to the return of the handler whose swap
// presented the first frame. Each run has a bare Xvfb of its own, started before and killed after,
// so that no run finds a server that an earlier client has warmed up; each window with Mesa's
// shader cache warm (the user's own, as from a second start on) and empty (a fresh folder for the
// run, as at the first start after installing). The runs alternate, after one uncounted round
// (the first exec after a build reads the libraries from disk, and it warms the cache).
int CompareStartUps(const char* self, int rounds, const std::vector<TRun>& runs);
