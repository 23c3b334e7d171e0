#pragma once

#include <optional>

// Reads the command line before anything needs a display: --help and --version print and end the
// program with 0, anything it does not take prints one line and ends it with 1. Returns the exit
// code when the program should end, nothing when it should open its window.
std::optional<int> HandleCommandLine(int argc, char** argv);
