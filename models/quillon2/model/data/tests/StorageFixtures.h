#pragma once

// Record images of the Quillon II's stored records built byte by byte from
// the records' documented offsets, not from the layouts, so that a wrong
// layout shows up as a wrong value.

#include "foundation/testing/RecordImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace linqora::quillon2::testing
{
using foundation::testing::Order;
using foundation::testing::RecordImage;

constexpr uint32_t kMagicHead = 0xBEEFBACE;
constexpr uint32_t kMagicTail = 0xBACEF00C;

// Where a sound layout keeps its fields; 0 for a field it does not hold.
struct SoundOffsets
{
    size_t size;
    int values;          // stored values
    size_t setup;        // machineType, filterMachineType, velocityVolMode, envResetMask, filterKeyTracking,
                         // transposable, pitchbend_depth, transpose
    size_t modulation;   // sources x 4 slots of {u16 depth, u8 destination}
    int sources;
    size_t play;         // playMode, mono_note_priority, portamentoAmount, type, style, slope, gating
    size_t sampleReference;
    size_t slices;       // 64 x {start, end, loop}
    size_t arp;          // mode, speed, range, note length, pattern length
    size_t arpMask;
    size_t arpSteps;
    size_t arpFlag;
    size_t last;
};
const SoundOffsets& soundOffsets(uint32_t version);

constexpr size_t kSoundValues = 28; // + 2 x stored index
constexpr size_t kSoundVersion = 4;
constexpr size_t kSoundTags = 8;
constexpr size_t kSoundName = 12;

struct KitOffsets
{
    size_t size;
    size_t sounds;
    uint32_t soundVersion;
    size_t fx;
    size_t midi;
    uint32_t midiVersion;
    size_t masks;
    int maskWidth;
    size_t kitValues;
    int kitValueCount;
    size_t tail;
};
const KitOffsets& kitOffsets(uint32_t version);

constexpr size_t kKitName = 8;
constexpr size_t kKitWord = 24;
constexpr size_t kKitTrackLevels = 28;
constexpr size_t kFxRecordBytes = 160;
constexpr size_t kMidiRecordBytes = 268;
constexpr size_t kMidiValues = 28;
constexpr size_t kMidiLabels = 176;
constexpr size_t kMidiWordLow = 256;
constexpr size_t kMidiWordHigh = 258;
constexpr size_t kMidiTail = 264;
constexpr size_t kFxValues = 4;
constexpr size_t kFxWord = 152;
constexpr size_t kSettingsBytes = 16896;

size_t soundAt(const KitOffsets& kit, int track);
size_t midiAt(const KitOffsets& kit, int track);

// A sound of the version that every reader check passes (play mode 2, the
// only field whose zero is out of range), at base of the image.
void putValidSound(RecordImage& image, size_t base, uint32_t version);
void putValidMidiSetup(RecordImage& image, size_t base, uint32_t version);
RecordImage validSound(uint32_t version, Order order);
// A kit of the version with the sounds and MIDI setups that version holds,
// the magic head and tail in place.
RecordImage validKit(uint32_t version, Order order);
// Version 1 settings with every field in range (tempo 14400, master tune
// 4400).
RecordImage validSettings(Order order);
} // namespace linqora::quillon2::testing
