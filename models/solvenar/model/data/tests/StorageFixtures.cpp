/*
 * Builds record images for tests from a header kept in host-order fields and a body of raw bytes.
 * The setters change only that state and return the object, so calls can be chained in any order.
 * bytes() then lays out the whole image and computes the CRC from the body as it stands at that
 * moment, so it can be called again after further changes.
 */
#include "models/solvenar/model/data/tests/StorageFixtures.h"

#include "models/solvenar/model/shared/RecordCrc.h"

#include <algorithm>
#include <stdexcept>

namespace linqora::solvenar::testing
{
namespace
{
void putBigEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    bytes[offset] = static_cast<uint8_t>(value >> 24);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 16);
    bytes[offset + 2] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 3] = static_cast<uint8_t>(value);
}
} // namespace

size_t settingsRecordSize(uint32_t version)
{
    // Sizes count the 16 header bytes: settings layout 2 has 118 bytes, which leaves a body of
    // 102.
    const size_t sizes[] = {116, 117, 118};
    if (version >= std::size(sizes))
        throw std::out_of_range("settings layout");
    return sizes[version];
}

size_t presetRecordSize(uint32_t version)
{
    const size_t sizes[] = {90, 140, 140, 142};
    if (version >= std::size(sizes))
        throw std::out_of_range("preset layout");
    return sizes[version];
}

// A total of 118 gives a length word of 110 and a body of 102 zero bytes. The total must be at
// least 16, since a smaller one wraps around in the unsigned subtraction.
UnitRecord::UnitRecord(uint32_t magic, uint32_t version, size_t totalSize)
    : magic(magic)
    , version(version)
    , length(static_cast<uint32_t>(totalSize - 8))
    , body(totalSize - kHeaderBytes, 0)
{
}

UnitRecord UnitRecord::settings(uint32_t version)
{
    return UnitRecord(kSettingsMagic, version, settingsRecordSize(version));
}

UnitRecord UnitRecord::preset(uint32_t version)
{
    return UnitRecord(kPresetMagic, version, presetRecordSize(version));
}

UnitRecord& UnitRecord::byte(size_t bodyOffset, int value)
{
    body.at(bodyOffset) = static_cast<uint8_t>(value);
    return *this;
}

UnitRecord& UnitRecord::word(size_t bodyOffset, int value)
{
    // Big-endian, high byte first: 14400 is 0x3840 and is stored as 0x38, 0x40. A negative value
    // keeps its two's complement bits, and at() throws for an offset past the body.
    body.at(bodyOffset) = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
    body.at(bodyOffset + 1) = static_cast<uint8_t>(value);
    return *this;
}

UnitRecord& UnitRecord::text(size_t bodyOffset, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        body.at(bodyOffset + i) = static_cast<uint8_t>(text[i]);
    return *this;
}

UnitRecord& UnitRecord::lengthWord(uint32_t newLength)
{
    // Only the header word changes; the body keeps its size, so the two can be made to disagree.
    length = newLength;
    return *this;
}

UnitRecord& UnitRecord::wrongCrc()
{
    spoilCrc = true;
    return *this;
}

std::vector<uint8_t> UnitRecord::bytes() const
{
    std::vector<uint8_t> image(kHeaderBytes + body.size(), 0);
    std::copy(body.begin(), body.end(), image.begin() + kHeaderBytes);
    putBigEndian32(image, 0, magic);
    putBigEndian32(image, 4, length);
    putBigEndian32(image, 8, version);
    const uint32_t crc = recordCrc32(body.data(), body.size());
    putBigEndian32(image, 12, spoilCrc ? crc + 1 : crc);
    return image;
}
} // namespace linqora::solvenar::testing
