#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace linqora::engine_app
{
// SHA-256 of a byte string, for the anonymous machine tag of the usage reports.
std::array<uint8_t, 32> sha256(std::string_view bytes);

// The digest as 64 lower-case hexadecimal characters.
std::string sha256Hex(std::string_view bytes);
} // namespace linqora::engine_app
