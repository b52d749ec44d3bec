#pragma once

// The decoded forms of the stored records: plain structures, values in slot
// order (the destination code of each parameter), filled by the Serializer
// (Serializer.h) into a zero-filled record that the caller owns.

#include "models/pembrak/model/data/ParameterMaps.h"
#include "models/pembrak/model/data/StorageLayouts.h"

#include "foundation/SettingsRecordFields.h"

#include <cstdint>

namespace linqora::pembrak
{
struct modSlot_t
{
    int16_t depth;       // the stored depth as it is
    int16_t destination; // slot of the modulated parameter, 0 for none
};

struct sound_t
{
    uint32_t tags;
    char name[16]; // zero-ended unless all 16 are used
    int16_t slots[kRecordSlots];
    int8_t machineType; // -1..44
    int8_t velocityVolMode;
    int8_t envResetMask;
    int8_t filterKeyTracking;
    int8_t transposable;
    int8_t pitchbend_depth;
    int8_t transpose;
    // Groups: Velocity, PitchBend, ModWheel, Breath, Aftertouch, KeyTracking.
    modSlot_t modulation[6][4];
    int32_t playMode;
    int32_t mono_note_priority;
    uint8_t portamentoAmount;
    int32_t portamentoType;
    int32_t portamentoStyle;
    int32_t portamentoSlope;
    int32_t portamentoGating;
};

struct fxParams_t
{
    int16_t slots[kRecordSlots];
};

struct trackMidiSetup_t
{
    int16_t slots[72]; // 0..70 in use
    int32_t extra;
};

struct trigModifier_t
{
    uint8_t param_idx; // index into the machine's modifier destinations, 0..32
    // Per track 1..12 and the FX track: the slot param_idx selects there, -1
    // for none (modifiers 3 and 4 only).
    int16_t destinationSlot[13];
    uint8_t trig;
    int16_t values[4];
};

struct kit_t
{
    char name[16];
    int16_t trackLevel[13];
    sound_t sounds[12];
    fxParams_t fx;
    trackMidiSetup_t midiSetups[12];
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    uint16_t thirdTrackMask;
    trigModifier_t trigModifiers[4];
    uint16_t kitMaskWord;
    uint16_t layerMask[13];
    uint16_t chokeMask[13];
};

struct projectSettings_t
{
    int32_t globalTempo;
    int32_t patternTempoEnabled;
    int32_t activeEditTrack;
    int32_t activePlayTrack;
    int32_t activeParamPage;
    int32_t unusedAfterParamPage; // never written by the reader
    int32_t activeScalePage;
    int32_t activeBank;
    int32_t activePattern;
    int32_t trackMuteMask;
    int32_t trackSoloMask;
    int32_t activeSong;
    int32_t songMode;
    int32_t midiTurboSpeed;
    int32_t keyboardActive;
    LINQORA_CLICK_FIELDS(int32_t);
    int32_t midiAutoChannel;
    int32_t midiChannel[12];
    int32_t fxTrackMidiChannel;
    int32_t midiProgramChangeRxChannel;
    int32_t midiProgramChangeTxChannel;
    LINQORA_MIDI_PORT_FIELDS(int32_t);
    int32_t midiNoteOutputConf;
    int32_t midiEncoderOutputConf;
    int32_t midiMuteOutputConf;
    int32_t midiOutputToTrkChannel;
    int32_t quantizedLiveRecord;
    int32_t stepRecordMode;
    int32_t outputModeHigh; // high nibble of the stored output-mode byte
    int32_t outputModeLow;  // its low nibble
    int32_t usb_cc_mode_in;
    int32_t usb_cc_mode_out;
    int32_t usb_to_main_volume;
    int32_t track_mute_from_main_mask;
    int32_t track_mute_from_fx_mask;
    int32_t dual_mono;
    levelsStorage_t levels;
};
} // namespace linqora::pembrak
