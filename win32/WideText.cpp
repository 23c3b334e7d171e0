#include "WideText.h"

#include <windows.h>

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return wide;
}

std::string Utf8(const wchar_t* text, int length) {
    std::string narrow(static_cast<std::size_t>(length) * 4, '\0');
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(),
                                         static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    return narrow;
}

std::string UserDecimalSeparator() {
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    if (length <= 1) {
        return ".";
    }
    const int first = IS_HIGH_SURROGATE(separator[0]) && length > 2 ? 2 : 1;
    return Utf8(separator, first);
}
