#pragma once

// The Brennic's parameter description table: one constant row per parameter
// that the unit knows, rows 0..286. The data objects declare their machine
// parameters from these rows, the processor maps MIDI controllers and device
// numbers through them, and a single-parameter change from the unit names
// its row by the row's wire number. Row 0 is the fall-back for any number
// out of range; no data object declares it.
//
// Values are ints on the unit's 16-bit scale: a 7-bit quantity n is n x 256
// (0..127 is 0..32512), a switch 0..256, a choice of k entries 0..(k-1) x 256;
// high-resolution rows use the whole step (0..32766, 128..32638).

#include <juce_core/juce_core.h>

#include <cstdint>
#include <span>

namespace linqora::brennic
{
constexpr int kParameterTableSize = 287;
constexpr int kWireNumberCount = 361; // wire numbers 0..360
constexpr int kLogicalSoundSize = 104; // the sound record's words 0..103

// Which part of the unit a row belongs to.
enum ParameterGroup : std::int32_t
{
    kGroupArpeggiator = 0,
    kGroupSound = 1,
    kGroupGeneral = 2, // the invalid row, the active track, MIDI channel messages
    kGroupPerformance = 3,
    kGroupTrack = 4,
    kGroupExternalMidi = 5,
    kGroupNote = 6,
    kGroupFx = 7,
    kGroupCv = 8,
};
constexpr int kParameterGroupCount = 9;

// Modulation flag bits: which sources may reach a row, or which source's
// destination selector a row is.
constexpr std::int32_t kModulatedByMidiSources = 0x200; // and the performance macros
constexpr std::int32_t kModulatedByLfo2 = 0x400;
constexpr std::int32_t kModulatedByEnv2 = 0x800;
constexpr std::int32_t kModulatedByLfo1 = 0x1000;
constexpr std::int32_t kModulatedByFilterEnvelope = 0x2000;
constexpr std::int32_t kFilterEnvelopeDestination = 0x4000;
constexpr std::int32_t kEnv2Destination = 0x8000;
constexpr std::int32_t kLfo1Destination = 0x10000;
constexpr std::int32_t kLfo2Destination = 0x20000;

// A half of midiControllers without a controller, and the whole field when
// neither half has one.
constexpr std::int32_t kNoControllerHalf = 0xFFFF;
constexpr std::int32_t kNoControllers = -1;

struct ParameterDescription
{
    std::int32_t group;
    std::int32_t groupIndex; // for the sound, FX and CV the record word; -1 none
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
    std::int32_t highResolution;
    std::int32_t midiControllers; // low half MSB, high half LSB controller
    std::int32_t deviceNumber;    // 0..483, -1 none
    std::int32_t wireNumber;
    std::int32_t modulationFlags;
    const char* name;
    const char* section; // may be empty
    const char* shortName;
    const char* sectionShortName; // may be empty

    // The controller numbers, -1 for none.
    int msbController() const;
    int lsbController() const;
};

// The row of a number; below 0 or above 286 gives row 0.
const ParameterDescription& getParameterDescription(int row);
std::span<const ParameterDescription, kParameterTableSize> parameterDescriptionTable();

// The row whose wire number this is (the first row where two share one, so 0
// gives row 0), row 0 for a number that no row carries; a number outside
// 0..360 is reported ("getLogicalParamIdFromLqId(): invalid param!") and
// gives row 0.
int getLogicalParamIdFromLqId(int wireNumber);

// The sound record's logical words: per word index 0..103 the sound
// parameter of that group index (its row and identifier) and its default.
// A word without a parameter has row 0, an empty identifier and default 0,
// and so has an index outside 0..103.
struct LogicalSoundWord
{
    int row;
    juce::Identifier identifier;
    std::int32_t defaultValue;
};
const LogicalSoundWord& getLogicalSoundWord(int wordIndex);
} // namespace linqora::brennic
