#pragma once

// Qt needs a UTF-8 character encoding, and from Qt 6.8 on it says so in four lines whenever it
// has to switch to one. A machine where no locale is set at all (LC_ALL, LC_CTYPE and LANG empty,
// as after a minimal install or in a bare environment) gets plain "C", whose encoding is ASCII;
// there the program takes C.UTF-8 for its characters itself, as Qt would, and nothing is said. A
// locale the user did set stays as it is, and so does Qt's word about it. Numbers are not
// touched: the decimal separator still comes from the user's LC_NUMERIC.
// Call it before any application object exists.
void UseUtf8WhereNoLocaleIsSet();
