#pragma once

// The decoded records: what the Serializer's readers fill from a stored
// record (in host order, every field range-checked, parameter positions in
// logical order) and what the data objects apply. Plain packed structures;
// callers create each one zero-filled before a read and apply it only when
// the reader returned true.

#include "models/torvasse/model/data/StorageLayouts.h"

#include "foundation/ModulationSlots.h"
#include "foundation/SettingsRecordFields.h"

#include <cstdint>

namespace linqora::torvasse::Torvasse
{
constexpr int kSoundParameters = 42;
constexpr int kFxParameters = 42;
constexpr int kSetupSlots = 48;

#pragma pack(push, 1)

// The destination is a logical position.
using ModulationSlot = foundation::ModulationSlot;

struct SampleReference
{
    // The second word is the sample file's hash, the third its size; the
    // first is -1 when there is no sample.
    uint32_t words[4];
};

struct SoundRecord
{
    uint32_t tags;
    char name[16];
    uint16_t parameters[kSoundParameters]; // logical order
    int8_t machineType;
    uint8_t velocityVolumeMode;
    uint8_t chromaticFlags;  // bit 0 synth, bit 1 sample
    uint8_t legacyFxSend;    // bit 0
    uint8_t envelopeRestart; // bit 0 amplifier, bit 1 filter
    uint8_t reserved[3];
    ModulationSlot velocityModulation[4];
    SampleReference sampleReference;
    ModulationSlot aftertouchModulation[4];
};

struct FxRecord
{
    uint16_t values[kFxParameters]; // FX logical order
};

struct SetupSlot
{
    int16_t value;     // the stored byte x 256
    uint8_t track;     // 255 in an empty slot
    uint8_t parameter; // logical order of the track's kind
    int8_t number;     // the scene or performance
};

struct TargetGroup
{
    struct Target
    {
        uint16_t value;    // as stored
        uint8_t parameter; // logical order
    } targets[4];
    int8_t tracks[4];
};

struct KitRecord
{
    char name[16];
    uint16_t trackLevels[13];
    SoundRecord sounds[12];
    FxRecord fx;
    SetupSlot performanceSlots[kSetupSlots];
    SetupSlot sceneSlots[kSetupSlots];
    int8_t activeScene; // -1 none
    int32_t trackMuteFromMainMask;
    int32_t trackMuteFromFxMask;
    int32_t retrigAlwaysActiveMask;
    uint8_t reserved[48];
    int32_t quickPerfSelection;
    int32_t extra;
    TargetGroup targetGroups[2];
};

struct SettingsRecord
{
    int32_t tempo;
    int32_t patternTempoEnabled;
    int32_t activeEditTrack;
    int32_t activePlayTrack;
    int32_t activeSynthParamPage;
    int32_t activeFxParamPage;
    int32_t activeScalePage;
    int32_t activeBankGroup;
    int32_t trackMuteMask;
    int32_t trackSoloMask;
    int32_t activeSong;
    int32_t songMode;
    int32_t patternChangeMode;
    int32_t midiTurboSpeed;
    int32_t globalSlot;
    int32_t gridMode;
    int32_t fixedVelocityEnabled;
    int32_t fixedVelocity;
    int32_t samplerSource;
    int32_t samplerThreshold;
    int32_t samplerMonitor;
    int32_t samplerRecLenLog2;
    uint32_t sampleSlots[128][4];
};

struct GlobalsRecord
{
    LINQORA_CLICK_FIELDS(int32_t);
    int32_t midiAutoChannel;
    int32_t midiChannel[13];
    int32_t midiProgramChangeRxChannel;
    int32_t midiProgramChangeTxChannel;
    int32_t midiPerfChannel;
    LINQORA_MIDI_PORT_FIELDS(int32_t);
    int32_t midiArpeggiatorOutputConf;
    int32_t midiPadTrigOutputConf;
    int32_t midiPadPressureOutputConf;
    int32_t midiEncoderOutputConf;
    int32_t midiMuteOutputConf;
    int32_t midiOutputToTrkChannel;
    int32_t kitReloadOnKitChange;
    int32_t quantizedLiveRecord;
    int32_t stepRecordMode;
    int32_t trackMuteFromMainMask;
    int32_t trackMuteFromFxMask;
    char name[16];
    int32_t auto_trk_switch;
    int32_t usb_cc_mode_in;
    int32_t usb_cc_mode_out;
    int32_t usb_to_main_volume;
    int32_t int_to_usb_volume;
};

#pragma pack(pop)

static_assert(sizeof(ModulationSlot) == 3);
static_assert(sizeof(SetupSlot) == 5);
static_assert(sizeof(TargetGroup) == 16);
static_assert(sizeof(SoundRecord) == 152);
static_assert(sizeof(FxRecord) == 84);
static_assert(sizeof(KitRecord) == 2531);
static_assert(sizeof(SettingsRecord) == 2136);
static_assert(sizeof(GlobalsRecord) == 228);
} // namespace linqora::torvasse::Torvasse
