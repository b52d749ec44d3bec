// The legacy project image as an old saved state may hold it. An image is
// two megabytes, so the input describes one instead of being one: byte 0
// picks the version (0..22, or 23 for one the conversion does not know), byte
// 1 bit 0 cuts the image short, bytes 2..5 (big-endian) place the rest of the
// input in an image of the version's size, which is zero elsewhere; the
// version word is written in host order at +4, as the old states keep it.
// The conversion must refuse exactly the unknown versions and the short
// images, leaving the buffer as it was; what it converts has zeros behind the
// version's sections and the version word in the unit's order. With byte 1
// bit 1 the converted image also goes back (its version word given in host
// order again), which must give the image exactly: every layout carries
// every byte. The input itself is converted too, refused unless it holds its
// version's whole image.
//
// The committed seeds follow that description: a version 0 image with bytes
// at its first kit, a version 8 image with a name at +8 and a version 22
// image with bytes at its first globals block (both going back and forth),
// a short image and an unknown version.
#include "models/brennic/model/data/LegacyImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

using namespace linqora::brennic::Brennic;

namespace
{
void check(bool condition)
{
    if (! condition)
        std::abort();
}

uint32_t bigEndianWord(const uint8_t* data)
{
    return (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) | (uint32_t{data[2]} << 8) | data[3];
}

uint32_t hostWord(const uint8_t* data)
{
    uint32_t word;
    std::memcpy(&word, data, sizeof word);
    return word;
}

void putHostWord(uint8_t* data, uint32_t word)
{
    std::memcpy(data, &word, sizeof word);
}

using ImageBuffer = std::span<uint8_t, kLegacyImageSize>;

// Kept from one input to the next: a fresh two-megabyte buffer per input
// would cost more than the conversion.
struct Buffers
{
    std::vector<uint8_t> image = std::vector<uint8_t>(kLegacyImageSize);
    std::vector<uint8_t> once = std::vector<uint8_t>(kLegacyImageSize);
    std::vector<uint8_t> again = std::vector<uint8_t>(kLegacyImageSize);
    std::vector<uint8_t> back = std::vector<uint8_t>(kLegacyImageSize);
};
Buffers& buffers()
{
    static Buffers kept;
    return kept;
}

LegacyImageRefusal expectedRefusal(std::span<const uint8_t> source)
{
    if (source.size() < kLegacyImageVersionOffset + 4)
        return LegacyImageRefusal::tooShort;
    const auto sections = legacyImageSections(hostWord(source.data() + kLegacyImageVersionOffset));
    if (! sections)
        return LegacyImageRefusal::unknownVersion;
    return source.size() < sections->imageSize ? LegacyImageRefusal::tooShort : LegacyImageRefusal::none;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Buffers& b = buffers();
    const std::span<const uint8_t> input(data, size);
    check(convertByteOrderByVersion(input, ImageBuffer(b.once)) == expectedRefusal(input));
    if (size < 6)
        return 0;

    const uint32_t selector = data[0] % (kLegacyImageVersions + 1);
    const bool cut = (data[1] & 1) != 0;
    const bool roundTrip = (data[1] & 2) != 0;
    const uint32_t place = bigEndianWord(data + 2);
    const auto sections = legacyImageSections(selector);
    const uint32_t version = sections ? selector : std::max(kLegacyImageVersions, place);
    const size_t imageSize = sections ? sections->imageSize : kLegacyImageSize;

    std::fill(b.image.begin(), b.image.end(), uint8_t{0});
    const size_t at = place % imageSize;
    std::copy_n(data + 6, std::min(size - 6, imageSize - at), b.image.begin() + static_cast<std::ptrdiff_t>(at));
    putHostWord(b.image.data() + kLegacyImageVersionOffset, version);
    const size_t length = cut ? std::max(at, kLegacyImageVersionOffset + 4) % imageSize : imageSize;
    const std::span<const uint8_t> image(b.image.data(), length);

    // A refusal leaves the buffer as it was (a mark in a few places tells).
    const size_t marks[] = {0, kLegacyImageVersionOffset, imageSize / 2, kLegacyImageSize - 1};
    for (size_t mark : marks)
        b.once[mark] = 0x5A;
    const LegacyImageRefusal refusal = convertByteOrderByVersion(image, ImageBuffer(b.once));
    if (! sections)
        check(refusal == LegacyImageRefusal::unknownVersion);
    else if (cut)
        check(refusal == LegacyImageRefusal::tooShort);
    else
        check(refusal == LegacyImageRefusal::none);
    if (refusal != LegacyImageRefusal::none)
    {
        for (size_t mark : marks)
            check(b.once[mark] == 0x5A);
        return 0;
    }
    check(std::all_of(b.once.begin() + static_cast<std::ptrdiff_t>(imageSize), b.once.end(),
                      [](uint8_t x) { return x == 0; }));
    check(bigEndianWord(b.once.data() + kLegacyImageVersionOffset) == version);

    if (! roundTrip)
        return 0;
    // Back, with the version word in host order again: the image itself but
    // for that word, which comes back in the unit's order.
    b.again = b.once;
    putHostWord(b.again.data() + kLegacyImageVersionOffset, version);
    check(convertByteOrderByVersion(b.again, ImageBuffer(b.back)) == LegacyImageRefusal::none);
    check(bigEndianWord(b.back.data() + kLegacyImageVersionOffset) == version);
    putHostWord(b.back.data() + kLegacyImageVersionOffset, version);
    check(b.back == b.image);
    return 0;
}
