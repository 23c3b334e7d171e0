#pragma once

// B's and D's readouts of a fresh model's frames 1, 2, … ("." as separator), computed once,
// before any window exists: the model is the program's one global state.

#include <string>
#include <utility>
#include <vector>

namespace reference {

using TReadouts = std::vector<std::pair<std::string, std::string>>; // [0] is unused

void Compute(long long frames);
const TReadouts& Readouts();

} // namespace reference
