#pragma once

// What the second-generation kit models' record readers do alike, as
// templates over each model's host-order stored layouts and host records:
// the kit's and the MIDI setup's version and magic words, the tracks' levels,
// a sound's setup, play and arpeggiator settings and its modulation slots,
// the default labels of a MIDI setup. Each check prints the reader's texts
// (StorageChecks.h) and replaces a value out of range; the tables and the
// fields a model keeps besides stay with the model.
//
// Plain functions on the caller's records; any thread.

#include "foundation/ReportPrint.h"
#include "foundation/StorageChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace linqora::foundation
{
// A kit at the current version with its magic tail; false after the
// reader's error otherwise.
template <typename KitStorage>
bool kitIsCurrent(const KitStorage& kit, uint32_t currentVersion, uint32_t magicTail)
{
    const auto header = kit.header;
    if (! atReadersVersion("readKit", header.version, currentVersion))
        return false;
    if (kit.tail != magicTail)
    {
        printReportAndWarn("ERROR! Serializer::readKit() Wrong magic tail\n");
        return false;
    }
    return true;
}

// A MIDI setup at the current version between its magic words; false after
// the reader's error otherwise.
template <typename SetupStorage>
bool midiSetupIsCurrent(const SetupStorage& setup, uint32_t currentVersion, uint32_t magicHead, uint32_t magicTail)
{
    if (setup.version != currentVersion)
    {
        printReportAndWarn("ERROR! Serializer::read(midiSetup_t) Wrong version: %d\n",
                           static_cast<int>(setup.version));
        return false;
    }
    const char* error = nullptr;
    if (setup.head != magicHead)
        error = "Wrong magic head.";
    else if (setup.tail != magicTail)
        error = "Wrong magic tail.";
    if (error != nullptr)
        printReportAndWarn("ERROR! Serializer::read(midiSetup_t) %s\n", error);
    return error == nullptr;
}

// The kit header's track levels, 0..0x7F00, 0x6400 in place of one outside.
template <typename Header, std::size_t Tracks>
void readTrackLevels(int16_t (&levels)[Tracks], const Header& header)
{
    constexpr int kMaximumLevel = 0x7F00;
    constexpr int kDefaultLevel = 0x6400;
    for (std::size_t t = 0; t < Tracks; ++t)
        levels[t] = checkedAs<int16_t>(header.trackLevel[t], "src->trackLevel[i]", 0, kMaximumLevel, kDefaultLevel);
}

// Each track's sound, the effect block and each track's MIDI setup through
// the model's readers (Reader::readSound, readFxParams and readMidiSetup),
// each one that cannot be read at the model's defaults; then the mute
// masks, range-checked.
template <typename Reader, typename Kit, typename KitStorage, typename Defaults, typename ReadMidiSetup>
void readKitTracks(Kit& d, const KitStorage& s, const Defaults& defaults, ReadMidiSetup readMidiSetup,
                   int32_t& trackMuteFromMainMask, int32_t& trackMuteFromFxMask)
{
    constexpr std::size_t tracks = std::extent_v<decltype(Kit::sounds)>;
    for (std::size_t t = 0; t < tracks; ++t)
        if (! Reader::readSound(&d.sounds[t], &s.sounds[t]))
            Reader::makeDefaultSound(&d.sounds[t], 0, 0, defaults);
    if (! Reader::readFxParams(&d.fx, &s.fx))
        Reader::makeDefaultFxParams(&d.fx, defaults);
    for (std::size_t t = 0; t < tracks; ++t)
        if (! readMidiSetup(&d.midiSetups[t], &s.midiSetups[t]))
            Reader::makeDefaultMidiSetup(&d.midiSetups[t], defaults);
    trackMuteFromMainMask =
        checkedAs<int32_t>(s.track_mute_from_main_mask, "src->track_mute_from_main_mask", -1, 0x7FFF, -1);
    trackMuteFromFxMask =
        checkedAs<int32_t>(s.track_mute_from_fx_mask, "src->track_mute_from_fx_mask", -1, 0x3FFF, -1);
}

// "VAL1".."VAL9" end in a zero, "VAL10".."VAL16" fill the five bytes.
template <std::size_t Labels, std::size_t Length>
void writeDefaultMidiLabels(char (&labels)[Labels][Length])
{
    for (std::size_t i = 0; i < Labels; ++i)
    {
        char text[Length + 8] = {};
        std::snprintf(text, sizeof text, "VAL%d", static_cast<int>(i + 1));
        std::memcpy(labels[i], text, Length);
    }
}

// Where the models' sound ranges differ.
struct SoundLimits
{
    int64_t highestMachineType;
    int64_t lowestPlayMode;
    int64_t defaultPlayMode;
    int64_t highestArpNoteLength;
};

// The host sound record's fields whose names differ between the models.
template <typename Record>
struct SoundRecordNames
{
    uint8_t Record::*pitchbendDepth;
    int32_t Record::*monoNotePriority;
    uint8_t Record::*arpPatternLength;
};

// A stored sound's setup, play and arpeggiator settings into the host
// sound, each range-checked (in this order, as the readers warn).
template <typename Record, typename Setup>
void readSoundSetup(Record& d, const Setup& setup, const SoundLimits& limits, const SoundRecordNames<Record>& names)
{
    using EnvResetMask = decltype(d.envResetMask);
    d.machineType =
        checkedAs<int8_t>(setup.machineType, "src->setupParameters.machineType", -1, limits.highestMachineType, 0);
    d.filterMachineType =
        checkedAs<int8_t>(setup.filterMachineType, "src->setupParameters.filterMachineType", -1, 5, 0);
    d.velocityVolMode = checkedAs<int8_t>(setup.velocityVolMode, "src->setupParameters.velocityVolMode", 0, 4, 4);
    d.envResetMask = checkedAs<EnvResetMask>(setup.envResetMask, "src->setupParameters.envResetMask", 0, 3, 0);
    d.filterKeyTracking =
        checkedAs<uint8_t>(setup.filterKeyTracking, "src->setupParameters.filterKeyTracking", 0, 100, 0);
    d.transposable = checkedAs<uint8_t>(setup.transposable, "src->setupParameters.transposable", 0, 1, 1);
    d.*names.pitchbendDepth =
        checkedAs<uint8_t>(setup.pitchbend_depth, "src->setupParameters.pitchbend_depth", 0, 60, 2);
    d.transpose = checkedAs<int8_t>(setup.transpose, "src->setupParameters.transpose", -60, 60, 0);
}

template <typename Record, typename Play>
void readPlaySettings(Record& d, const Play& play, const SoundLimits& limits, const SoundRecordNames<Record>& names)
{
    d.playMode =
        checkedAs<int32_t>(play.playMode, "src->playMode", limits.lowestPlayMode, 3, limits.defaultPlayMode);
    d.*names.monoNotePriority = checkedAs<int32_t>(play.mono_note_priority, "src->mono_note_priority", 0, 2, 0);
    d.portamentoAmount = checkedAs<uint8_t>(play.portamentoAmount, "src->portamentoAmount", 0, 100, 100);
    d.portamentoType = checkedAs<int32_t>(play.portamentoType, "src->portamentoType", 0, 2, 0);
    d.portamentoStyle = checkedAs<int32_t>(play.portamentoStyle, "src->portamentoStyle", 0, 1, 0);
    d.portamentoSlope = checkedAs<int32_t>(play.portamentoSlope, "src->portamentoSlope", 0, 1, 1);
    d.portamentoGating = checkedAs<int32_t>(play.portamentoGating, "src->portamentoGating", 0, 1, 0);
}

template <typename Record, typename Arp>
void readArpeggiator(Record& d, const Arp& arp, const SoundLimits& limits, const SoundRecordNames<Record>& names)
{
    d.defaultArpMode = checkedAs<uint8_t>(arp.defaultArpMode, "src->defaultArpMode", 0, 4, 0);
    d.defaultArpSpeed = checkedAs<uint8_t>(arp.defaultArpSpeed, "src->defaultArpSpeed", 0, 22, 13);
    d.defaultArpRange = checkedAs<uint8_t>(arp.defaultArpRange, "src->defaultArpRange", 0, 7, 0);
    d.defaultArpNoteLen =
        checkedAs<uint8_t>(arp.defaultArpNoteLen, "src->defaultArpNoteLen", 0, limits.highestArpNoteLength, 14);
    d.*names.arpPatternLength = checkedAs<uint8_t>(arp.patternLength, "src->arpPattern.length", 0, 15, 15);
    d.arpStepMask = arp.stepMask;
    std::memcpy(d.arpSteps, arp.steps, sizeof d.arpSteps);
}

// What a host sound that cannot be read starts from, but for its values:
// no tags and no name, the given machine and filter, velocity mode 4,
// transposable with a bend depth of 2, no modulation, the model's default
// play mode, full portamento, the arpeggiator off at speed 13 and note
// length 14 with its sixteen steps on.
template <typename Record>
void startDefaultSound(Record& sound, int machineType, int filterType, const SoundLimits& limits,
                       const SoundRecordNames<Record>& names)
{
    sound.tags = 0;
    std::memset(sound.name, 0, sizeof sound.name);
    sound.machineType = static_cast<int8_t>(machineType);
    sound.filterMachineType = static_cast<int8_t>(filterType);
    sound.velocityVolMode = 4;
    sound.filterKeyTracking = 0;
    sound.transposable = 1;
    sound.*names.pitchbendDepth = 2;
    sound.transpose = 0;
    std::memset(sound.modulation, 0, sizeof sound.modulation);
    sound.playMode = static_cast<int32_t>(limits.defaultPlayMode);
    sound.*names.monoNotePriority = 0;
    sound.portamentoAmount = 100;
    sound.portamentoType = 0;
    sound.portamentoStyle = 0;
    sound.portamentoSlope = 0;
    sound.portamentoGating = 0;
    sound.defaultArpMode = 0;
    sound.defaultArpSpeed = 13;
    sound.defaultArpRange = 0;
    sound.defaultArpNoteLen = 14;
    sound.*names.arpPatternLength = 15;
    sound.arpStepMask = 0xFFFF;
    std::memset(sound.arpSteps, 0, sizeof sound.arpSteps);
    sound.arpFlag = 1;
}

// A stored sound's modulation slots, source by source: depths copied,
// destinations through the model's index (of the stored code, signed).
template <typename Slot, typename StoredSlot, std::size_t Sources, std::size_t Slots, typename IndexOf>
void readModulationSlots(Slot (&d)[Sources][Slots], const StoredSlot (&s)[Sources][Slots], IndexOf indexOf)
{
    for (std::size_t source = 0; source < Sources; ++source)
        for (std::size_t k = 0; k < Slots; ++k)
        {
            const StoredSlot stored = s[source][k];
            d[source][k].depth = static_cast<int16_t>(stored.depth);
            d[source][k].destination = static_cast<int16_t>(indexOf(static_cast<int8_t>(stored.destination)));
        }
}
} // namespace linqora::foundation
