#pragma once

// The legacy total recall image: a whole copy of the unit's project, as old
// saved plug-in states keep it, in nine layout versions. It is a run of
// sections, the same in every version: a header, the work pattern and 128
// stored patterns, the work kit, a 32-bit word and 128 stored kits, the work
// song and 16 stored songs, a 32-bit word and the 128 sounds of the sound
// pool, the project settings, 4 global slots and a final 32-bit word. A
// version only chooses the layout of the patterns, kits, sounds, settings and
// global slots, so each section starts where the ones before it end.
//
// The conversion turns every 16- and 32-bit field of the image around, with
// the record overloads of StorageByteOrder.h for kits, sounds, settings and
// global slots and the ones below for the rest, into a zero-filled buffer as
// large as the largest version. Nothing in the image is interpreted beyond
// its byte order. Like every record conversion it serves both directions;
// only the version word tells them apart, and the caller says which way it
// reads it.

#include "foundation/SectionedImage.h"
#include "models/torvasse/model/data/ProjectImageLayouts.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::torvasse::Torvasse
{
// Versions 0 to 2, the largest; every converted image has this size.
constexpr size_t kProjectImageSize = 2'095'787;
constexpr uint32_t kProjectImageVersions = 9;
constexpr size_t kProjectImageVersionOffset = 4;

projectImageHeader_t& swapByteOrder(const projectImageHeader_t& source, projectImageHeader_t& destination);
// The track blocks T1 to T4 and the patterns P1 to P4 (instantiated for
// those layouts only).
template <size_t Rest>
patternTrackTwoWords_t<Rest>& swapByteOrder(const patternTrackTwoWords_t<Rest>& source,
                                            patternTrackTwoWords_t<Rest>& destination);
template <size_t Values, size_t Rest>
patternTrackOneWord_t<Values, Rest>& swapByteOrder(const patternTrackOneWord_t<Values, Rest>& source,
                                                   patternTrackOneWord_t<Values, Rest>& destination);
template <typename Track, typename Tail>
patternStorage_t<Track, Tail>& swapByteOrder(const patternStorage_t<Track, Tail>& source,
                                             patternStorage_t<Track, Tail>& destination);
// No multi-byte field: a copy.
patternBlockStorage_t& swapByteOrder(const patternBlockStorage_t& source, patternBlockStorage_t& destination);
patternTailStorage_p1_t& swapByteOrder(const patternTailStorage_p1_t& source, patternTailStorage_p1_t& destination);
patternTailStorage_p2_t& swapByteOrder(const patternTailStorage_p2_t& source, patternTailStorage_p2_t& destination);
songStorage_t& swapByteOrder(const songStorage_t& source, songStorage_t& destination);
projectSettingsStorage_s1_t& swapByteOrder(const projectSettingsStorage_s1_t& source,
                                           projectSettingsStorage_s1_t& destination);
projectGlobalsStorage_v1_t& swapByteOrder(const projectGlobalsStorage_v1_t& source,
                                          projectGlobalsStorage_v1_t& destination);

// Where the sections of one image version start, and the record sizes that
// place the stored ones: stored item i of a kind starts at its first plus i
// times its size.
struct ProjectImageSections
{
    uint32_t version = 0;
    size_t patternSize = 0;
    size_t workPattern = 0;
    size_t storedPatterns = 0;
    size_t kitSize = 0;
    size_t workKit = 0;
    size_t kitWord = 0;
    size_t storedKits = 0;
    size_t workSong = 0;
    size_t storedSongs = 0;
    size_t poolWord = 0;
    size_t soundSize = 0;
    size_t poolSounds = 0;
    size_t settingsSize = 0;
    size_t settings = 0;
    size_t globalSlots = 0;
    size_t finalWord = 0;
    size_t imageSize = 0; // the bytes of this version; the rest of a converted image is zero
};

// The sections of a version 0..8; nothing for another.
std::optional<ProjectImageSections> projectImageSections(uint32_t version);

// The version word at +4 read big-endian, as the unit keeps its project;
// nothing when the image is too short to hold it.
std::optional<uint32_t> bigEndianProjectImageVersion(std::span<const uint8_t> image);

// unknownVersion: 9 or more; tooShort: fewer bytes than its version's image.
using ProjectImageRefusal = foundation::SectionedImageRefusal;

struct ProjectImageConversion
{
    ProjectImageRefusal refusal = ProjectImageRefusal::none;
    uint32_t version = 0; // as the image gave it
    // kProjectImageSize bytes in the other byte order; empty when refused.
    std::vector<uint8_t> image;

    bool converted() const { return refusal == ProjectImageRefusal::none; }
};

// The image of the given version converted. An image longer than its
// version's size is accepted (old states may hold a whole buffer of the
// largest size); the bytes beyond its last section are not carried.
//
// An unknown version or a short image is refused, never passed on as a
// zero-filled buffer: the converted image is stored as the project's total
// recall image and may later be sent to the unit as its whole project, so a
// buffer of zeros would wipe the project that the user meant to keep. The
// caller keeps the old state as it was instead.
ProjectImageConversion convertProjectImage(std::span<const uint8_t> image, uint32_t version);

// The same with the version read big-endian from the image itself.
ProjectImageConversion convertProjectImage(std::span<const uint8_t> image);

// The same into a buffer of the caller's, which is zero-filled first and left
// as it was when the image is refused. The image and the buffer are apart.
ProjectImageRefusal convertProjectImage(std::span<const uint8_t> image, uint32_t version,
                                        std::span<uint8_t, kProjectImageSize> destination);
} // namespace linqora::torvasse::Torvasse
