#pragma once

// Record images of the Solvenar +FX in the unit's byte order, built byte by
// byte from the records' offsets (never from the structs), for tests of the
// readers and of what receives the unit's replies. The header is
// big-endian: tag, length (size - 8), version, checksum of the payload.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace linqora::solvenarfx::testing
{
class UnitRecord
{
public:
    // A zeroed record of `size` bytes with the tag's four characters
    // ("RTKP", "RTKS"), the version and the length size - 8.
    UnitRecord(const char* tag, uint32_t version, size_t size);

    // Payload offsets, counted from the end of the 16-byte header.
    UnitRecord& byte(size_t offset, int value);
    UnitRecord& word(size_t offset, int value); // big-endian 16-bit
    UnitRecord& text(size_t offset, const std::string& text);
    UnitRecord& length(uint32_t length);

    // The image with the checksum of its payload; the second with one payload
    // byte changed after the checksum is taken.
    std::vector<uint8_t> bytes() const;
    std::vector<uint8_t> bytesWithPayloadByteChanged(size_t offset) const;

private:
    std::vector<uint8_t> image;
};

// The image turned into a container of the record's type, as received.
template <typename Container>
Container containerOf(const std::vector<uint8_t>& bytes);
} // namespace linqora::solvenarfx::testing
