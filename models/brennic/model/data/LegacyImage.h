#pragma once

// The legacy total recall image: the unit's whole project as old saved
// plug-in states keep it, in host byte order, in 23 layout versions. It is a
// run of sections, the same in every version: a header, 129 patterns, one
// kit, from version 5 on a 32-bit word, 128 more kits, 17 songs, a 32-bit
// word, the 128 sounds of the pool, the project settings, 4 globals blocks
// and a final 32-bit word. A version chooses the header (from version 8 on it
// holds the project's name) and the layouts of the patterns, kits, songs,
// sounds, settings and globals, so each section starts where the ones before
// it end.
//
// The conversion turns every 16- and 32-bit field of the image around, with
// the record overloads of StorageByteOrder.h for kits, sounds, the current
// settings and globals and the ones below for the rest, into a zero-filled
// buffer as large as the largest version. Nothing in the image is
// interpreted beyond its byte order.

#include "foundation/SectionedImage.h"
#include "models/brennic/model/data/LegacyImageLayouts.h"
#include "models/brennic/model/data/StorageByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace linqora::brennic::Brennic
{
// Versions 21 and 22, the largest; every converted image has this size.
inline constexpr size_t kLegacyImageSize = 2'056'066;
inline constexpr uint32_t kLegacyImageVersions = 23; // 0..22
inline constexpr size_t kLegacyImageVersionOffset = 4;
// The first version with the 32-bit word between the first kit and the others.
inline constexpr uint32_t kFirstLegacyImageVersionWithKitWord = 5;

// Each swaps its layout's multi-byte fields and copies every other byte;
// source and destination may be the same object.
void swapByteOrder(const legacyImageHeader_t& source, legacyImageHeader_t& destination);
void swapByteOrder(const legacyImageNamedHeader_t& source, legacyImageNamedHeader_t& destination);
void swapByteOrder(const patternTrackStorage_ta_t& source, patternTrackStorage_ta_t& destination);
void swapByteOrder(const patternTrackStorage_tb_t& source, patternTrackStorage_tb_t& destination);
void swapByteOrder(const patternTrackStorage_tc_t& source, patternTrackStorage_tc_t& destination);
void swapByteOrder(const patternTrackStorage_td_t& source, patternTrackStorage_td_t& destination);
void swapByteOrder(const patternStorage_pa_t& source, patternStorage_pa_t& destination);
void swapByteOrder(const patternStorage_pb_t& source, patternStorage_pb_t& destination);
void swapByteOrder(const patternStorage_pc_t& source, patternStorage_pc_t& destination);
void swapByteOrder(const patternStorage_pd_t& source, patternStorage_pd_t& destination);
void swapByteOrder(const patternStorage_pe_t& source, patternStorage_pe_t& destination);
void swapByteOrder(const songStorage_1302_t& source, songStorage_1302_t& destination);
void swapByteOrder(const songStorage_1304_t& source, songStorage_1304_t& destination);
void swapByteOrder(const projectSettingsStorage_s36_t& source, projectSettingsStorage_s36_t& destination);
void swapByteOrder(const projectSettingsStorage_s32_t& source, projectSettingsStorage_s32_t& destination);
void swapByteOrder(const projectSettingsStorage_s60_t& source, projectSettingsStorage_s60_t& destination);
void swapByteOrder(const projectSettingsStorage_s61_t& source, projectSettingsStorage_s61_t& destination);
void swapByteOrder(const projectGlobalsStorage_g220_t& source, projectGlobalsStorage_g220_t& destination);
void swapByteOrder(const projectGlobalsStorage_g217_t& source, projectGlobalsStorage_g217_t& destination);
void swapByteOrder(const projectGlobalsStorage_g2270_t& source, projectGlobalsStorage_g2270_t& destination);
void swapByteOrder(const projectGlobalsStorage_g2272_t& source, projectGlobalsStorage_g2272_t& destination);
void swapByteOrder(const projectGlobalsStorage_g2276_t& source, projectGlobalsStorage_g2276_t& destination);

// Where the sections of one image version start, with the sizes that place
// the items of a section: item i starts at the section's start plus i times
// its size.
struct LegacyImageSections
{
    uint32_t version = 0;
    size_t headerSize = 0;
    size_t patternSize = 0;
    size_t patterns = 0; // 129
    uint32_t kitVersion = 0;
    size_t kitSize = 0;
    size_t firstKit = 0;
    std::optional<size_t> kitWord; // from version 5 on
    size_t kits = 0;               // the other 128
    size_t songSize = 0;
    size_t songs = 0; // 17
    size_t poolWord = 0;
    uint32_t soundVersion = 0;
    size_t soundSize = 0;
    size_t sounds = 0; // 128
    size_t settingsSize = 0;
    size_t settings = 0;
    size_t globalsSize = 0;
    size_t globals = 0; // 4
    size_t finalWord = 0;
    size_t imageSize = 0; // the bytes of this version; the rest of a converted image is zero
};

// The sections of a version 0..22; nothing for 23 and up.
std::optional<LegacyImageSections> legacyImageSections(uint32_t version);

// unknownVersion: 23 or more; tooShort: fewer than 8 bytes (no version
// word) or fewer than its version's image.
using LegacyImageRefusal = foundation::SectionedImageRefusal;

// The legacy image as an old plug-in kept it (host order, its version read
// in host order at +4) into the unit's order. The destination is zero-filled
// first and then converted section by section; the bytes of a longer source
// beyond its version's image are not carried.
//
// An unknown version or a short source is refused and the destination left
// as it was: the converted image is recalled later as the unit's whole
// project, so an image of zeros behind its version word, or one read past
// the end of its source, would overwrite the project the user meant to keep.
// The source and the destination are apart.
LegacyImageRefusal convertByteOrderByVersion(std::span<const uint8_t> source,
                                             std::span<uint8_t, kLegacyImageSize> destination);
} // namespace linqora::brennic::Brennic
