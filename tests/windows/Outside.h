#pragma once

// What another program on the desktop can see of the running program: its window and boxes,
// found as any program finds them, and their texts.

#include <string>
#include <windows.h>

namespace outside {

// The program's shown window (its class is TForm1) with its three boxes, waited for; nullptr
// when none came.
HWND WaitForForm();
HWND Box(HWND form, int index); // by its place in layout::Boxes

// The box's text as another program reads it; false when the program did not answer.
bool ReadText(HWND box, std::string& text);

} // namespace outside
