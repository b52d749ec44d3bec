/*
 * Hashes a byte string with JUCE's SHA-256, giving the digest as raw bytes or as hexadecimal text,
 * with no state kept between calls.
 */
#include "engine/app/Sha256.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

namespace linqora::engine_app
{
std::array<uint8_t, 32> sha256(std::string_view bytes)
{
    const juce::SHA256 digest(bytes.data(), bytes.size());
    const juce::MemoryBlock raw = digest.getRawData();
    std::array<uint8_t, 32> out {};
    // A SHA-256 digest is 32 bytes, exactly the array's size.
    std::memcpy(out.data(), raw.getData(), out.size());
    return out;
}

std::string sha256Hex(std::string_view bytes)
{
    return juce::SHA256(bytes.data(), bytes.size()).toHexString().toStdString();
}
} // namespace linqora::engine_app
