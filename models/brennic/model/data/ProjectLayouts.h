#pragma once

// The Brennic's project settings and globals blocks, byte for byte as the
// unit lays them out (one version each), and the records their readers
// decode them into. Same rules as StorageLayouts.h: packed, big-endian on the
// unit and host order after swapByteOrder, fields read by value.

#include "models/brennic/model/data/StorageLayouts.h"

#include "foundation/SettingsRecordFields.h"

namespace linqora::brennic::Brennic
{
inline constexpr uint32_t kCurrentSettingsVersion = 5;
inline constexpr uint32_t kCurrentGlobalsVersion = 11;
inline constexpr int kCvOutputs = 4;
inline constexpr int kMultiMapEntries = 128;
inline constexpr int kExternalControls = 10;

#pragma pack(push, 1)

// The external MIDI control: a channel of its own and ten controllers.
struct extMidiControlStorage_t
{
    int8_t enabled;
    int8_t channel; // -1: off
    int8_t channelVolume;
    uint8_t reserved[9];
    int8_t ccParams[kExternalControls]; // -1: off
    int8_t ccValues[kExternalControls];
};

struct projectSettingsStorage_v5_t
{
    uint32_t version;
    uint16_t tempo;
    int8_t activeEditTrack;
    int8_t activePlayTrack;
    int8_t activeSynthParamPage;
    int8_t activeFxParamPage;
    int8_t activeCvParamPage;
    int8_t activeScalePage;
    int8_t activeBankGroup;
    uint8_t trackMuteMask; // one bit per track
    int16_t activeSong;
    int32_t songMode;
    int16_t transpose;
    int8_t patternChangeMode;
    int8_t midiTurboSpeed;
    int8_t globalSlot;
    int8_t gridMode;
    uint8_t trackKbdTransposeMask; // one bit per track
    int8_t multiMapMode;
    int8_t multiMapOctave;
    extMidiControlStorage_t extMidiControlSettings;
    int8_t patternTempoEnabled;
};

// One CV output, in the order the unit stores its values.
struct cvSettingStorage_t
{
    int32_t type;
    int32_t note0;
    int32_t volt0;
    int32_t note1;
    int32_t volt1;
    int32_t trigPolarity;
    int32_t trigLevel;
    int32_t trigLength;
    int32_t valueRangeMin;
    int32_t valueRangeMax;
};

// One key range of the multi-map and what it triggers; the eight parameter
// bytes mean what the function says.
struct multiMapEntryStorage_t
{
    uint8_t rangeStart;
    int8_t rangeLen;
    int8_t function; // 0 none, 1 pattern start, 2 internal note trig, 3 external note trig
    uint8_t reserved[5];
    int8_t parameters[8];
};

struct projectGlobalsStorage_v11_t
{
    uint32_t version;
    LINQORA_CLICK_FIELDS(int8_t);
    int8_t midiAutoChannel; // -1: off
    int8_t midiChannel[kTracks]; // one per track, -1: off
    int8_t midiProgramChangeRxChannel;
    int8_t midiProgramChangeTxChannel;
    int8_t midiPerfChannel;
    LINQORA_MIDI_PORT_FIELDS(int8_t);
    int8_t midiJoystickOutputConf;
    int8_t midiArpeggiatorOutputConf;
    int8_t midiKeyboardOutputConf;
    int8_t midiEncoderOutputConf;
    int8_t midiMuteOutputConf;
    int8_t midiSequencerOutputConf;
    int8_t midiOutputToTrkChannel;
    int16_t masterTune;
    cvSettingStorage_t cvSettings[kCvOutputs];
    int8_t kitReloadOnKitChange;
    int8_t quantizedLiveRecord;
    int8_t stepRecordMode;
    int8_t voiceMuteFromMainMask;
    int8_t voiceMuteFromFxMask;
    int8_t midiTrkChannelLiveRecording;
    multiMapEntryStorage_t multiMapEntries[kMultiMapEntries];
    uint8_t name[16];
    int8_t usb_cc_mode_in;
    int8_t usb_cc_mode_out;
    int8_t usb_to_main_volume;
    int8_t int_to_usb_volume;
};

#pragma pack(pop)

static_assert(sizeof(extMidiControlStorage_t) == 32);
static_assert(offsetof(projectSettingsStorage_v5_t, trackMuteMask) == 13);
static_assert(offsetof(projectSettingsStorage_v5_t, activeSong) == 14);
static_assert(offsetof(projectSettingsStorage_v5_t, songMode) == 16);
static_assert(offsetof(projectSettingsStorage_v5_t, transpose) == 20);
static_assert(offsetof(projectSettingsStorage_v5_t, multiMapOctave) == 28);
static_assert(offsetof(projectSettingsStorage_v5_t, extMidiControlSettings) == 29);
static_assert(offsetof(projectSettingsStorage_v5_t, patternTempoEnabled) == 61);
static_assert(sizeof(projectSettingsStorage_v5_t) == 62);

static_assert(sizeof(cvSettingStorage_t) == 40);
static_assert(sizeof(multiMapEntryStorage_t) == 16);
static_assert(offsetof(projectGlobalsStorage_v11_t, midiChannel) == 12);
static_assert(offsetof(projectGlobalsStorage_v11_t, midiOutputToTrkChannel) == 40);
static_assert(offsetof(projectGlobalsStorage_v11_t, masterTune) == 41);
static_assert(offsetof(projectGlobalsStorage_v11_t, cvSettings) == 43);
static_assert(offsetof(projectGlobalsStorage_v11_t, kitReloadOnKitChange) == 203);
static_assert(offsetof(projectGlobalsStorage_v11_t, multiMapEntries) == 209);
static_assert(offsetof(projectGlobalsStorage_v11_t, name) == 2257);
static_assert(offsetof(projectGlobalsStorage_v11_t, usb_cc_mode_in) == 2273);
static_assert(sizeof(projectGlobalsStorage_v11_t) == 2277);
} // namespace linqora::brennic::Brennic

namespace linqora::brennic
{
// Decoded records (zero-filled by the caller): every single value a 32-bit
// signed integer, the checked byte or word sign-extended.

struct extMidiControl_t
{
    int8_t enabled;
    int8_t channel;
    uint8_t channelVolume;
    uint8_t zero[9];
    int8_t ccParams[Brennic::kExternalControls];
    uint8_t ccValues[Brennic::kExternalControls];
};

struct settings_t
{
    int32_t tempo;
    int32_t patternTempoEnabled;
    int32_t activeEditTrack;
    int32_t activePlayTrack;
    int32_t activeSynthParamPage;
    int32_t activeFxParamPage;
    int32_t activeCvParamPage;
    int32_t activeScalePage;
    int32_t activeBankGroup;
    int32_t trackMuteMask;
    int32_t activeSong;
    int32_t songMode;
    int32_t transpose;
    int32_t patternChangeMode;
    int32_t midiTurboSpeed;
    int32_t globalSlot;
    int32_t gridMode;
    int32_t trackKbdTransposeMask;
    int32_t multiMapMode;
    int32_t multiMapOctave;
    extMidiControl_t extMidiControlSettings;
};

// One CV output in the record's order (not the block's), and four spare
// values that stay zero.
struct cvSetting_t
{
    int32_t type;
    int32_t note0;
    int32_t note1;
    int32_t volt0;
    int32_t volt1;
    int32_t trigPolarity;
    int32_t trigLevel;
    int32_t trigLength;
    int32_t valueRangeMin;
    int32_t valueRangeMax;
    int32_t zero[4];
};

// A multi-map entry as stored, with the bytes its function does not use
// zero.
struct multiMapEntry_t
{
    uint8_t rangeStart;
    int8_t rangeLen;
    int8_t function;
    uint8_t zero[5];
    int8_t parameters[8];
};

struct globals_t
{
    char name[16];
    LINQORA_CLICK_FIELDS(int32_t);
    int32_t midiAutoChannel;
    int32_t midiChannel[Brennic::kTracks];
    int32_t midiProgramChangeRxChannel;
    int32_t midiProgramChangeTxChannel;
    int32_t midiPerfChannel;
    LINQORA_MIDI_PORT_FIELDS(int32_t);
    int32_t midiJoystickOutputConf;
    int32_t midiArpeggiatorOutputConf;
    int32_t midiKeyboardOutputConf;
    int32_t midiEncoderOutputConf;
    int32_t midiMuteOutputConf;
    int32_t midiSequencerOutputConf;
    int32_t midiOutputToTrkChannel;
    int32_t masterTune;
    cvSetting_t cvSettings[Brennic::kCvOutputs];
    int32_t kitReloadOnKitChange;
    int32_t quantizedLiveRecord;
    int32_t stepRecordMode;
    int32_t voiceMuteFromMainMask;
    int32_t voiceMuteFromFxMask;
    int32_t midiTrkChannelLiveRecording;
    multiMapEntry_t multiMapEntries[Brennic::kMultiMapEntries];
    int32_t usb_cc_mode_in;
    int32_t usb_cc_mode_out;
    int32_t usb_to_main_volume;
    int32_t int_to_usb_volume;
};
} // namespace linqora::brennic
