#pragma once

#include <functional>

// The no-toolkit floor: the program's frame in a bare Xlib + GLX window of the given size, the
// three boxes Xlib child windows at the program's places, each readout's text drawn into its box
// just before that box is repainted, every frame. Runs frames until done() says to stop, calling
// afterFrame after each presented frame with the count so far. Returns false where it has no
// display or no GL context.
bool RunBareFloor(int width, int height, const std::function<void(long long)>& afterFrame,
                  const std::function<bool()>& done);
