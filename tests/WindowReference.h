#pragma once

// B's and D's readouts of a fresh model's frames 1, 2, … ("." as separator), computed once,
// before any window exists: the model is the program's one global state.

#include "ModelReadouts.h"

namespace reference {

using modelrun::TReadouts;

void Compute(long long frames);
const TReadouts& Readouts();

} // namespace reference
