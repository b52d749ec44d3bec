#pragma once

// A large image that is nothing but packed records one after the other, such
// as the legacy total recall images of the models, converted record by record
// to the other byte order. A model describes each layout version of its image
// as runs of sections (a section layout and how many of it follow each other)
// and converts every section with its own swapByteOrder overloads, found by
// argument-dependent lookup in the namespace of the section's layout. Nothing
// in the image is interpreted beyond its byte order.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

namespace linqora::foundation
{
// One kind of section: its size, and its conversion from the source image
// into the same place of the destination.
struct SectionLayout
{
    size_t size;
    void (*convert)(const uint8_t* source, uint8_t* destination);
};

// The section goes through records of its layout, so that the overloads see
// whole objects; the destination record starts from what the destination
// holds there (zero in a fresh image), which is what a byte the layout does
// not carry keeps.
template <typename Layout>
void convertSection(const uint8_t* source, uint8_t* destination)
{
    static_assert(std::is_trivially_copyable_v<Layout>);
    Layout in;
    Layout out;
    std::memcpy(&in, source, sizeof in);
    std::memcpy(&out, destination, sizeof out);
    swapByteOrder(in, out);
    std::memcpy(destination, &out, sizeof out);
}

inline void convertWord(const uint8_t* source, uint8_t* destination)
{
    std::reverse_copy(source, source + 4, destination);
}

template <typename Layout>
inline constexpr SectionLayout layoutOf{sizeof(Layout), &convertSection<Layout>};

// A bare 32-bit word between the records.
inline constexpr SectionLayout kWordSection{4, &convertWord};

// `count` sections of one layout in a row (none is allowed: a section that
// only some versions have).
struct SectionRun
{
    SectionLayout layout;
    size_t count;
};

template <size_t Runs>
using SectionRuns = std::array<SectionRun, Runs>;

// Where each run starts, and behind the last one the image's size.
template <size_t Runs>
constexpr std::array<size_t, Runs + 1> startsOf(const SectionRuns<Runs>& runs)
{
    std::array<size_t, Runs + 1> starts{};
    for (size_t r = 0; r < Runs; ++r)
        starts[r + 1] = starts[r] + runs[r].layout.size * runs[r].count;
    return starts;
}

template <size_t Runs>
constexpr size_t imageSizeOf(const SectionRuns<Runs>& runs)
{
    return startsOf(runs)[Runs];
}

enum class SectionedImageRefusal
{
    none,
    unknownVersion, // no layout for the image's version
    tooShort,       // fewer bytes than its version's image, or no version word at all
};

// The refusal of an image of `size` bytes whose version has the given runs
// (nothing for a version without a layout).
template <size_t Runs>
constexpr SectionedImageRefusal refusalOf(size_t size, const std::optional<SectionRuns<Runs>>& runs)
{
    if (! runs)
        return SectionedImageRefusal::unknownVersion;
    if (size < imageSizeOf(*runs))
        return SectionedImageRefusal::tooShort;
    return SectionedImageRefusal::none;
}

// The image converted section by section into the destination, which is
// zero-filled first and must hold the version's image; the bytes of a longer
// image beyond its last section are not carried. A refused image (an unknown
// version or too few bytes) leaves the destination as it was: a converted
// image may later be sent to a unit as its whole project, so a half-converted
// or zeroed one must never stand in for it. The image and the destination
// are apart.
template <size_t Runs>
SectionedImageRefusal convertSectionedImage(std::span<const uint8_t> image,
                                            const std::optional<SectionRuns<Runs>>& runs,
                                            std::span<uint8_t> destination)
{
    const SectionedImageRefusal refusal = refusalOf(image.size(), runs);
    if (refusal != SectionedImageRefusal::none)
        return refusal;
    assert(destination.size() >= imageSizeOf(*runs));
    std::fill(destination.begin(), destination.end(), uint8_t{0});
    size_t at = 0;
    for (const SectionRun& run : *runs)
        for (size_t i = 0; i < run.count; ++i, at += run.layout.size)
            run.layout.convert(image.data() + at, destination.data() + at);
    return refusal;
}
} // namespace linqora::foundation
