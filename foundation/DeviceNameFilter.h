#pragma once

#include <string>
#include <string_view>

namespace linqora::foundation
{
// The length of a name field in a unit's device record.
inline constexpr int kDeviceNameFieldLength = 16;

// Turns a name typed by the user into the characters a unit can display: of
// the first 16 characters of source, a to z are raised to A to Z and anything
// outside the unit's character set (A-Z, the Windows-1252 letters Å Ä Ö Ü ß Æ
// Ø Ç Ñ, 0-9 and "~!@#$%^&()_+-= ") is dropped. The kept characters are copied
// to destination without a terminator: it is a zero-filled 16-byte field. An
// empty source writes a single zero. Always returns true.
bool sanitiseDeviceName(char* destination, const char* source);

// The same filter over a stored name field (up to its first zero byte, at
// most 16 bytes) with a model's own character set: a to z are raised to A to
// Z, then every character outside characterSet is dropped. An empty or
// all-dropped name gives an empty string.
std::string normaliseDeviceName(const char* stored, std::string_view characterSet);
} // namespace linqora::foundation
