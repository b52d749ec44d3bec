#pragma once

// Record images of the Marrowin's stored records built byte by byte from the
// records' documented offsets, not from the layouts, so that a wrong layout
// shows up as a wrong value. Also the encoders of the fuzz seeds.

#include "foundation/testing/RecordImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace linqora::marrowin::testing
{
using foundation::testing::Order;
using foundation::testing::RecordImage;

constexpr uint32_t kMagicHead = 0xBEEFBACE;
constexpr uint32_t kMagicTail = 0xBACEF00C;

// Every sound layout: magic head, version, tags, name and the 80 values.
constexpr size_t kSoundVersion = 4;
constexpr size_t kSoundTags = 8;
constexpr size_t kSoundName = 12;
constexpr size_t kSoundValues = 28;
constexpr int kSoundStoredValues = 80;

// Where a sound layout keeps its fields; 0 for a field it does not hold.
struct SoundOffsets
{
    size_t size;
    size_t velocityVolMode; // envResetMask follows
    size_t modulation;      // 5 groups x 4 of {amount, destination byte}
    int amountWidth;        // bytes of an amount
    size_t arp;             // mode, speed, range, note length, pattern length
    size_t arpMask;
    size_t arpNotes;
    size_t keyScaling;      // A, B1, B2, keytracking 1, 2, pitch-bend depth, transpose
    size_t transpose;
    size_t play;            // playMode, mono_note_priority
    size_t portamento;      // amount, type, style, slope, gating
    size_t tail;
};
const SoundOffsets& soundOffsets(uint32_t version);

size_t assignmentAt(const SoundOffsets& sound, int group, int assignment);

// The kit header of every layout.
constexpr size_t kKitName = 4;
constexpr size_t kKitTrackLevels = 20;
constexpr size_t kKitSounds = 28;

struct KitOffsets
{
    size_t size;
    uint32_t soundVersion;
    size_t fx;
    uint32_t fxVersion;
    size_t midi;            // the MIDI track area
    bool midiConverted;
    size_t voice;           // 0: none
    size_t voiceBytes;
    size_t masks;           // 0: none; two signed 16-bit
    size_t macros;          // 0: none
    size_t macroEntryBytes; // 25 or 29
};
const KitOffsets& kitOffsets(uint32_t version);

size_t soundAt(const KitOffsets& kit, int track);
size_t midiAt(const KitOffsets& kit, int track);
// Macro m's name; its byte follows, then its four targets.
size_t macroAt(const KitOffsets& kit, int macro);

constexpr size_t kFxValues = 4;
size_t fxSize(uint32_t version);
int fxStoredValues(uint32_t version);

constexpr size_t kMidiTrackBytes = 172;
constexpr size_t kMidiValues = 4;
constexpr size_t kMidiExtra = 164;

constexpr size_t kVoiceConfigBytes = 21;
constexpr size_t kSoundSetupBytes = 119;
constexpr size_t kSettingsBytes = 11776;

// Settings offsets the tests name.
constexpr size_t kSettingsTempo = 4;
constexpr size_t kSettingsMuteMask = 12;
constexpr size_t kSettingsNotRead14 = 14;
constexpr size_t kSettingsMidiChannels = 27;
constexpr size_t kSettingsMidiMode = 59;
constexpr size_t kSettingsLastSelectedTrack = 60;
constexpr size_t kSettingsMasks = 64;
constexpr size_t kSettingsMultiMaps = 69;
constexpr size_t kSettingsMidiExt = 11338;
constexpr size_t kSettingsTracks = 11651;
constexpr size_t kSettingsMasterTune = 11684;
constexpr size_t kSettingsLevels = 11687;

// Records every reader check passes, magic words and versions in place.
void putValidSound(RecordImage& image, size_t base, uint32_t version);
RecordImage validSound(uint32_t version, Order order);
RecordImage validFx(uint32_t version, Order order);
RecordImage validKit(uint32_t version, Order order);
// Tempo 14400, master tune 4400, the rest zero.
RecordImage validSettings(Order order);
RecordImage validSoundSetup(int track, Order order);
RecordImage validVoiceConfig();
} // namespace linqora::marrowin::testing
