// The legacy project image as an old saved state may hold it. An image is
// two megabytes, so the input describes one instead of being one: byte 0
// picks the version (0..8, or 9 for one the conversion does not know), byte 1
// bit 0 cuts the image short, bytes 2..5 (big-endian) place the rest of the
// input in an image of the version's size, which is zero elsewhere. The
// conversion must refuse exactly the unknown versions and the short images,
// leaving the buffer as it was; what it converts has zeros behind the
// version's sections and the version word turned around. With byte 1 bit 1
// the converted image also goes back and forth, which must give it again
// (only every other input: each round is a whole image).
#include "models/torvasse/model/data/ProjectImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

using namespace linqora::torvasse::Torvasse;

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

using ImageBuffer = std::span<uint8_t, kProjectImageSize>;

// Kept from one input to the next: a fresh two-megabyte buffer per input
// would cost more than the conversion.
struct Buffers
{
    std::vector<uint8_t> image = std::vector<uint8_t>(kProjectImageSize);
    std::vector<uint8_t> once = std::vector<uint8_t>(kProjectImageSize);
    std::vector<uint8_t> back = std::vector<uint8_t>(kProjectImageSize);
    std::vector<uint8_t> forth = std::vector<uint8_t>(kProjectImageSize);
};
Buffers& buffers()
{
    static Buffers kept;
    return kept;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input itself, converted only when it is as long as its version's image.
    const std::span<const uint8_t> input(data, size);
    const auto inputVersion = bigEndianProjectImageVersion(input);
    check(inputVersion.has_value() == (size >= 8));
    if (inputVersion)
    {
        const auto refusal = convertProjectImage(input, *inputVersion, ImageBuffer(buffers().once));
        const auto sections = projectImageSections(*inputVersion);
        check((refusal == ProjectImageRefusal::none) == (sections && size >= sections->imageSize));
    }
    if (size < 6)
        return 0;

    const uint32_t selector = data[0] % (kProjectImageVersions + 1);
    const bool cut = (data[1] & 1) != 0;
    const bool roundTrip = (data[1] & 2) != 0;
    const uint32_t place = bigEndianWord(data + 2);
    const auto sections = projectImageSections(selector);
    const uint32_t version = sections ? selector : std::max(kProjectImageVersions, place);
    const size_t imageSize = sections ? sections->imageSize : kProjectImageSize;

    Buffers& b = buffers();
    std::fill(b.image.begin(), b.image.end(), uint8_t{0});
    const size_t at = place % imageSize;
    std::copy_n(data + 6, std::min(size - 6, imageSize - at), b.image.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = 0; i < 4; ++i)
        b.image[kProjectImageVersionOffset + i] = static_cast<uint8_t>(version >> (24 - 8 * i));
    const size_t length = cut ? std::max(at, kProjectImageVersionOffset + 4) % imageSize : imageSize;
    const std::span<const uint8_t> image(b.image.data(), length);

    check(bigEndianProjectImageVersion(image) == version);
    // A refusal leaves the buffer as it was (a mark in a few places tells).
    const size_t marks[] = {0, kProjectImageVersionOffset, imageSize / 2, kProjectImageSize - 1};
    for (size_t mark : marks)
        b.once[mark] = 0x5A;
    const ProjectImageRefusal refusal = convertProjectImage(image, version, ImageBuffer(b.once));
    if (! sections)
        check(refusal == ProjectImageRefusal::unknownVersion);
    else if (cut)
        check(refusal == ProjectImageRefusal::tooShort);
    else
        check(refusal == ProjectImageRefusal::none);
    if (refusal != ProjectImageRefusal::none)
    {
        for (size_t mark : marks)
            check(b.once[mark] == 0x5A);
        return 0;
    }
    check(std::all_of(b.once.begin() + static_cast<std::ptrdiff_t>(imageSize), b.once.end(),
                      [](uint8_t x) { return x == 0; }));
    uint32_t hostVersion;
    std::memcpy(&hostVersion, b.once.data() + kProjectImageVersionOffset, sizeof hostVersion);
    check(hostVersion == version);

    if (! roundTrip)
        return 0;
    // Back, then forth again: what was not carried is zero by now, so the
    // second round gives the first result exactly.
    check(convertProjectImage(b.once, version, ImageBuffer(b.back)) == ProjectImageRefusal::none);
    check(convertProjectImage(b.back, version, ImageBuffer(b.forth)) == ProjectImageRefusal::none);
    check(b.forth == b.once);
    return 0;
}
