#pragma once

// Record images of the Marrowin II's stored records built byte by byte from
// the records' documented offsets, not from the layouts, so that a wrong
// layout shows up as a wrong value: the field maps of the byte-order tests
// and host-order images of current records that read without a warning.

#include "foundation/testing/ByteOrderFixture.h"
#include "foundation/testing/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace linqora::marrowin2::testing
{
using foundation::testing::FieldMap;
using foundation::testing::Order;
using foundation::testing::RecordImage;

constexpr uint32_t kMagicHead = 0xBEEFBACE;
constexpr uint32_t kMagicTail = 0xBACEF00C;

constexpr size_t kKitBytes = 10752;
constexpr size_t kKitVersion0Bytes = 9728;
constexpr size_t kSoundBytes = 359;
constexpr size_t kSoundVersion0Bytes = 319;
constexpr size_t kMidiSetupBytes = 268;
constexpr size_t kFxBytes = 160;
constexpr size_t kVoiceConfigBytes = 81;
constexpr size_t kSettingsBytes = 512;
constexpr size_t kKitSetupBytes = 80;
constexpr size_t kKitVoiceMessageBytes = 65;
constexpr size_t kSoundSetupBytes = 125;

// A sound of version 1 or 2.
namespace sound
{
constexpr size_t kVersion = 4;
constexpr size_t kTags = 8;
constexpr size_t kName = 12;
constexpr size_t kParams = 28;
constexpr size_t kSetup = 244; // machine, filter, velocity mode, env reset, key tracking, transposable, bend, transpose
constexpr size_t kModulation = 252;
constexpr size_t kPlay = 324; // play mode, priority, portamento amount, type, style, slope, gating
constexpr size_t kArpMode = 331;
constexpr size_t kArpSpeed = 332;
constexpr size_t kArpRange = 333;
constexpr size_t kArpNoteLength = 334;
constexpr size_t kArpLength = 335;
constexpr size_t kArpMask = 336;
constexpr size_t kArpNotes = 338;
constexpr size_t kArpFlag = 354;
constexpr size_t kTail = 355;
} // namespace sound

// A sound of version 0.
namespace sound0
{
constexpr size_t kParams = 28;
constexpr size_t kSetup = 240;
constexpr size_t kModulation = 248;
constexpr size_t kPlay = 308;
constexpr size_t kTail = 315;
} // namespace sound0

namespace midi
{
constexpr size_t kVersion = 4;
constexpr size_t kWord = 8;
constexpr size_t kName = 12;
constexpr size_t kValues = 28;
constexpr size_t kLabels = 176;
constexpr size_t kControllerWord = 256;
constexpr size_t kExtension = 258;
constexpr size_t kTail = 264;
} // namespace midi

// Where a kit layout keeps its parts.
struct KitOffsets
{
    size_t size;
    size_t soundBytes;
    size_t fx;
    size_t midi;
    size_t masks;      // main, fx
    int maskWidth;
    size_t kitWordA;   // B follows
    size_t voiceConfig;
    size_t kitWords;   // 0 where the layout has none
    size_t tail;
};
const KitOffsets& kitOffsets(uint32_t version);
constexpr size_t kKitName = 8;
constexpr size_t kKitWord = 24;
constexpr size_t kKitLevels = 28;
constexpr size_t kKitSounds = 60;

// The multi-byte fields of each record, from the offsets.
FieldMap soundFieldMap(uint32_t version);
FieldMap kitFieldMap(uint32_t version);
FieldMap midiSetupFieldMap();
FieldMap fxFieldMap();
FieldMap settingsFieldMap();
FieldMap kitSetupFieldMap();
FieldMap soundSetupFieldMap();

// Host-order images that read cleanly: a version 2 sound, a version 2 MIDI
// setup with its magic words, a version 0 effect block, a version 3 kit of
// them with its tail and one voice per track. The older ones are of their version with every part
// inside at the version the layout holds.
RecordImage currentSound();
RecordImage midiSetup(uint32_t version);
RecordImage kit(uint32_t version);
RecordImage soundOfVersion(uint32_t version);
} // namespace linqora::marrowin2::testing
