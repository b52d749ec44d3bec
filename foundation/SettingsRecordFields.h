#pragma once

// The runs of fields that the units' project settings and globals records
// keep alike, stored and decoded: the metronome's seven values and the
// thirteen MIDI port, filter, sync, transport, program change and input
// switches. Around them each model's record keeps its own fields (its MIDI
// channels, a performance or multi-map channel, its output configurations),
// which differ in number and order from one unit to the next.
//
// The runs are field lists rather than nested structs so that each model's
// record keeps them as its own members, at the offsets its layout asserts and
// under the names its readers, parameter tables and designated initialisers
// use. A record writes `LINQORA_MIDI_PORT_FIELDS(int8_t);` where it stores
// one byte each, `LINQORA_MIDI_PORT_FIELDS(int32_t);` in its decoded form;
// the list leaves the closing semicolon to the record.
//
// Plain data; any thread.

// clickEnabled .. clickPitch, in the order every unit stores them.
#define LINQORA_CLICK_FIELDS(Type)                                                                                     \
    Type clickEnabled;                                                                                                 \
    Type clickNumerator;                                                                                               \
    Type clickDenominator;                                                                                             \
    Type clickPreroll;                                                                                                 \
    Type clickVolume;                                                                                                  \
    Type clickTonalEnabled;                                                                                            \
    Type clickPitch

// midiOutPortCfg .. midiParamInputEnabled: what follows a unit's channels and
// program change channels (and its one extra channel, where it has one).
#define LINQORA_MIDI_PORT_FIELDS(Type)                                                                                 \
    Type midiOutPortCfg;                                                                                               \
    Type midiThruPortCfg;                                                                                              \
    Type midiInputFilter;                                                                                              \
    Type midiOutputFilter;                                                                                             \
    Type midiEncoderOutputType;                                                                                        \
    Type midiSyncIn;                                                                                                   \
    Type midiSyncOut;                                                                                                  \
    Type midiTransportIn;                                                                                              \
    Type midiTransportOut;                                                                                             \
    Type midiProgramChangeIn;                                                                                          \
    Type midiProgramChangeOut;                                                                                         \
    Type midiNoteInputEnabled;                                                                                         \
    Type midiParamInputEnabled
