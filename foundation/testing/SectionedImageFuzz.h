#pragma once

// The fuzz run of a model's legacy project image conversion
// (foundation/SectionedImage.h). An image is megabytes, so the input
// describes one instead of being one: byte 0 picks the version (one past the
// last for a version the conversion does not know), byte 1 bit 0 cuts the
// image short, bytes 2..5 (big-endian) place the rest of the input in an
// image of the version's size, which is zero elsewhere; the version word is
// written as the model's sources keep it. The conversion must refuse exactly
// the unknown versions and the short images, leaving its buffer as it was;
// what it converts has zeros behind the version's sections and the version
// word in the other byte order. With byte 1 bit 1 the converted image goes
// back and forth again, which must give it exactly (what a layout does not
// carry is zero by then). The input itself is converted too, refused unless
// it holds its version's whole image.
//
// A model describes its image with a traits type:
//   static constexpr size_t kImageSize;        // the largest version's, every result's size
//   static constexpr uint32_t kVersions;       // versions 0 .. kVersions - 1
//   static constexpr size_t kVersionOffset;
//   static std::optional<size_t> imageSize(uint32_t version);      // nothing for an unknown one
//   static uint32_t sourceVersion(const uint8_t* word);             // as a source keeps it
//   static void putSourceVersion(uint8_t* word, uint32_t version);
//   static uint32_t convertedVersion(const uint8_t* word);          // as a result keeps it
//   static SectionedImageRefusal convert(std::span<const uint8_t> source,
//                                        std::span<uint8_t, kImageSize> destination);

#include "foundation/SectionedImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace linqora::foundation::testing
{
namespace sectioned_image_fuzz
{
inline void check(bool condition)
{
    if (! condition)
        std::abort();
}

inline uint32_t bigEndianWord(const uint8_t* data)
{
    return (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) | (uint32_t{data[2]} << 8) | data[3];
}

// Kept from one input to the next: fresh buffers of megabytes per input
// would cost more than the conversion.
template <size_t ImageSize>
struct Buffers
{
    std::vector<uint8_t> image = std::vector<uint8_t>(ImageSize);
    std::vector<uint8_t> once = std::vector<uint8_t>(ImageSize);
    std::vector<uint8_t> again = std::vector<uint8_t>(ImageSize);
    std::vector<uint8_t> back = std::vector<uint8_t>(ImageSize);
    std::vector<uint8_t> forth = std::vector<uint8_t>(ImageSize);

    static Buffers& kept()
    {
        static Buffers buffers;
        return buffers;
    }
};
} // namespace sectioned_image_fuzz

template <typename Image>
int fuzzSectionedImage(const uint8_t* data, size_t size)
{
    using namespace sectioned_image_fuzz;
    using Destination = std::span<uint8_t, Image::kImageSize>;
    auto& b = Buffers<Image::kImageSize>::kept();

    const std::span<const uint8_t> input(data, size);
    {
        auto expected = SectionedImageRefusal::tooShort;
        if (size >= Image::kVersionOffset + 4)
        {
            const auto inputSize = Image::imageSize(Image::sourceVersion(data + Image::kVersionOffset));
            expected = ! inputSize ? SectionedImageRefusal::unknownVersion
                       : size < *inputSize ? SectionedImageRefusal::tooShort
                                           : SectionedImageRefusal::none;
        }
        check(Image::convert(input, Destination(b.once)) == expected);
    }
    if (size < 6)
        return 0;

    const uint32_t selector = data[0] % (Image::kVersions + 1);
    const bool cut = (data[1] & 1) != 0;
    const bool roundTrip = (data[1] & 2) != 0;
    const uint32_t place = bigEndianWord(data + 2);
    const auto known = Image::imageSize(selector);
    const uint32_t version = known ? selector : std::max(Image::kVersions, place);
    const size_t imageSize = known ? *known : Image::kImageSize;

    std::fill(b.image.begin(), b.image.end(), uint8_t{0});
    const size_t at = place % imageSize;
    std::copy_n(data + 6, std::min(size - 6, imageSize - at), b.image.begin() + static_cast<std::ptrdiff_t>(at));
    Image::putSourceVersion(b.image.data() + Image::kVersionOffset, version);
    const size_t length = cut ? std::max(at, Image::kVersionOffset + 4) % imageSize : imageSize;
    const std::span<const uint8_t> image(b.image.data(), length);

    // A refusal leaves the buffer as it was (a mark in a few places tells).
    const size_t marks[] = {0, Image::kVersionOffset, imageSize / 2, Image::kImageSize - 1};
    for (size_t mark : marks)
        b.once[mark] = 0x5A;
    const auto refusal = Image::convert(image, Destination(b.once));
    if (! known)
        check(refusal == SectionedImageRefusal::unknownVersion);
    else if (cut)
        check(refusal == SectionedImageRefusal::tooShort);
    else
        check(refusal == SectionedImageRefusal::none);
    if (refusal != SectionedImageRefusal::none)
    {
        for (size_t mark : marks)
            check(b.once[mark] == 0x5A);
        return 0;
    }
    check(std::all_of(b.once.begin() + static_cast<std::ptrdiff_t>(imageSize), b.once.end(),
                      [](uint8_t x) { return x == 0; }));
    check(Image::convertedVersion(b.once.data() + Image::kVersionOffset) == version);

    if (! roundTrip)
        return 0;
    // Back, then forth again, each time with the version word as a source
    // keeps it.
    b.again = b.once;
    Image::putSourceVersion(b.again.data() + Image::kVersionOffset, version);
    check(Image::convert(b.again, Destination(b.back)) == SectionedImageRefusal::none);
    Image::putSourceVersion(b.back.data() + Image::kVersionOffset, version);
    check(Image::convert(b.back, Destination(b.forth)) == SectionedImageRefusal::none);
    check(b.forth == b.once);
    return 0;
}
} // namespace linqora::foundation::testing
