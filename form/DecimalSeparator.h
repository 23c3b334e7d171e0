#pragma once

#include <string>

// The first character of the locale's decimal separator, UTF-8 encoded; "." when it gives none.
// Reads the application's default locale, which is the system's unless the application sets
// another.
std::string LocaleDecimalSeparator();
