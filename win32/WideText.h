#pragma once

// Text between the program's UTF-8 and the window system's UTF-16, and the user's decimal
// separator as the window system gives it; shared with the tests that watch the program.

#include <string>

std::wstring Wide(const std::string& text);
std::string Utf8(const wchar_t* text, int length);
inline std::string Utf8(const std::wstring& text) {
    return Utf8(text.data(), static_cast<int>(text.size()));
}

// The first character of the user's decimal separator, "." where the settings give none.
std::string UserDecimalSeparator();
