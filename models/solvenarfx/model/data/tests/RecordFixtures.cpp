/*
 * Builds a record image as a plain byte vector: the constructor fills tag, length and version, the
 * chained setters overwrite parts of it, and the checksum goes into a copy when the bytes are
 * asked for. Setters can therefore come in any order, and one builder can give several images.
 * containerOf lays such an image over a storage struct without turning its byte order.
 */
#include "models/solvenarfx/model/data/tests/RecordFixtures.h"

#include "models/solvenar/model/shared/RecordCrc.h"
#include "models/solvenarfx/model/data/StorageLayouts.h"

#include <algorithm>
#include <cstring>

namespace linqora::solvenarfx::testing
{
namespace
{
constexpr size_t kHeader = 16;
constexpr size_t kLengthAt = 4;
constexpr size_t kVersionAt = 8;
constexpr size_t kChecksumAt = 12;

void putBigEndian(std::vector<uint8_t>& image, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
} // namespace

UnitRecord::UnitRecord(const char* tag, uint32_t version, size_t size) : image(size, 0)
{
    // These header writes are unchecked, unlike the setters' at(), so size must cover the 16-byte
    // header.
    std::memcpy(image.data(), tag, 4);
    putBigEndian(image, kLengthAt, static_cast<uint32_t>(size - 8));
    putBigEndian(image, kVersionAt, version);
}

UnitRecord& UnitRecord::byte(size_t offset, int value)
{
    image.at(kHeader + offset) = static_cast<uint8_t>(value);
    return *this;
}

UnitRecord& UnitRecord::word(size_t offset, int value)
{
    // Going through uint16_t keeps a negative value's bit pattern: -641 is stored as FD 7F.
    image.at(kHeader + offset) = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
    image.at(kHeader + offset + 1) = static_cast<uint8_t>(value);
    return *this;
}

UnitRecord& UnitRecord::text(size_t offset, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        image.at(kHeader + offset + i) = static_cast<uint8_t>(text[i]);
    return *this;
}

UnitRecord& UnitRecord::length(uint32_t length)
{
    putBigEndian(image, kLengthAt, length);
    return *this;
}

std::vector<uint8_t> UnitRecord::bytes() const
{
    std::vector<uint8_t> out = image;
    // The sum leaves the header out, so a record given a wrong length still carries a matching
    // checksum.
    putBigEndian(out, kChecksumAt, solvenar::recordCrc32(out.data() + kHeader, out.size() - kHeader));
    return out;
}

std::vector<uint8_t> UnitRecord::bytesWithPayloadByteChanged(size_t offset) const
{
    std::vector<uint8_t> out = bytes();
    out.at(kHeader + offset) ^= 0x5A;
    return out;
}

template <typename Container>
Container containerOf(const std::vector<uint8_t>& bytes)
{
    Container container{};
    // A short image leaves the container's tail zero; a longer one is cut.
    std::memcpy(&container, bytes.data(), std::min(bytes.size(), sizeof container));
    return container;
}

template Preset_storage_container containerOf<Preset_storage_container>(const std::vector<uint8_t>&);
template Settings_storage_container containerOf<Settings_storage_container>(const std::vector<uint8_t>&);
} // namespace linqora::solvenarfx::testing
