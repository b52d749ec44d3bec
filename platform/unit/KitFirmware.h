#pragma once

// The firmware of a kit unit of the second generation (ModelFirmware): what
// such units keep and answer the same way, in the model's own layouts. Its
// store: the kit the unit plays (one sound a track, with the kit header's
// name and track levels), the kit's pattern mutes (bit t for track t), the
// project settings, the sound pool and library (SoundStorage) and the kit
// library (KitLibrary). Around it:
//
// - a track's level (the kit's value kind) and pattern mute land in the kit
//   and the pattern mutes, the track page's settings values in the
//   settings, within the readers' limits;
// - a track's sound setup record goes to the model, then the track is
//   published; the effect setup record is the effect block's routing word;
// - the pool's, the library's and the kit library's commands change the
//   store, and each sound or kit the unit then plays is published and
//   announced;
// - a value is published again as its record: a sound's as its track's
//   records and the kit, a settings value as the settings, a pattern mute as
//   the pattern settings, any other as the kit;
// - the report names the kit, the tracks' machine types and the pattern
//   mutes;
// - the readers' host records of a sound, the effect block and a MIDI setup
//   turn into the stored layouts, a value by slot into its stored value (an
//   LFO destination as the stored index of the slot it names).
//
// The model gives its layouts and numbers (Layouts, see below), lands its
// sounds' and its effect block's values and its other records, and publishes
// what it reads from a track's sound and from the kit besides their records.
//
// Layouts: the sound setup record SoundSetup; the stored layouts Kit (a
// `header` with `head`, `version`, `name` and `trackLevel`, `sounds`,
// `midiSetups`, an effect block `fx` with its routing `word`, the tracks'
// mute masks, a `tail`; the magic words and the kit's version), Sound (with
// `setupParameters.machineType`) and Settings (with the solo word
// `notRead14`); `toWire` of each into wire order; the stored values of a
// sound (`soundValues`), the slot each holds (`storedSlots`) and the slots
// whose value names another slot (`kLfoDestinationSlots`); the protocol
// numbers of its parameters (`kLqIdCount`) and their rows (`kRowOfLqId`);
// the stored versions of the sound, the effect block and the MIDI setup;
// where the settings keep the active track, the global mode mask, the mutes
// and the track levels; the record and notification types, the command
// areas, the storage's sizes, the track page's rows, the highest level and
// the effect setup's index. Its constants are the firmware's (Layouts is a
// base).
//
// Runs where ModelFirmware says: under the unit's lock.
//
// KitLayoutDefaults holds the numbers the kit units share; a model's Layouts
// start from it.

#include "platform/unit/KitLibrary.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/SoundStorage.h"
#include "platform/unit/UnitRecords.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace linqora::unit
{
struct KitLayoutDefaults
{
    // The pool's slots, the library's and the kit library's banks, the kit
    // library's kits a bank and the kits it starts with.
    static constexpr int kPoolSlots = 128;
    static constexpr int kLibraryBanks = 8;
    static constexpr int kKitBanks = 8;
    static constexpr int kKitsPerBank = 128;
    static constexpr int kStartingKits = 4;
    // The project image starts as the record pattern (seeded by its type) of
    // this size.
    static constexpr size_t kImageBytes = 20000;
    // The highest track level.
    static constexpr uint16_t kMaximumLevel = 0x7F00;
    // The effect block's index in its values and its setup.
    static constexpr uint16_t kFxIndex = 16;
    // A sound's slots whose value names another slot (the LFO destinations).
    static constexpr std::array<int, 3> kLfoDestinationSlots{4, 12, 20};
};

template <class Layouts>
class KitFirmware : public ModelFirmware, public Layouts
{
public:
    using Kit = typename Layouts::Kit;
    using Sound = typename Layouts::Sound;
    using Settings = typename Layouts::Settings;
    using SoundSetup = typename Layouts::SoundSetup;
    using Fx = decltype(Kit::fx);
    using MidiSetup = std::remove_all_extents_t<decltype(Kit::midiSetups)>;
    using Layouts::kTracks;

    // The stored value of a sound that holds a slot: the last of them, the
    // one the reader keeps; -1 for a slot no stored value holds.
    static int storedIndexOfSlot(int slot) { return lastIndexOf(Layouts::storedSlots(), slot); }

    // The store, host order (for tests).
    const Kit& kit() const { return kit_; }
    const Sound& sound(int track) const { return kit_.sounds[track]; }
    const Settings& settings() const { return settings_; }
    // The settings' solo bits (the word after the mutes, which the editor
    // does not read).
    uint16_t soloMask() const { return static_cast<uint16_t>(settings_.notRead14); }
    uint16_t patternMutes() const { return patternMutes_; }
    const std::optional<Sound>& poolSound(int slot) const { return storage_.pool(slot); }
    const std::optional<Sound>& librarySound(int position) const { return storage_.library(position); }
    // The kit library's kit at a position; none for an empty place.
    const Kit* libraryKit(int position) const { return kits_.kit(position); }

protected:
    // The unit starts with `startingKit` and `startingSettings`, its pool and
    // library with `startingSound`'s, its kit library with copies of the kit,
    // its project image as the record pattern of the image's type.
    KitFirmware(std::string reportPrefix, const Kit& startingKit, const Settings& startingSettings,
                Sound (*startingSound)(int track))
        : ModelFirmware(reportPrefix, {Layouts::kSessionState, Layouts::kSessionId, Layouts::kImage},
                        recordPattern(Layouts::kImageBytes, Layouts::kImage)),
          kit_(startingKit), settings_(startingSettings),
          storage_({Layouts::kPool, Layouts::kPoolListing, Layouts::kLibrary, Layouts::kBankListing,
                    Layouts::kPoolSlots, Layouts::kLibraryBanks, Layouts::kLibraryBanks}),
          kits_({Layouts::kKitLibrary, Layouts::kKitBankListing, Layouts::kKitBanks, Layouts::kKitsPerBank},
                [](const Kit& kit) -> const void* { return kit.header.name; }),
          prefix_(std::move(reportPrefix))
    {
        storage_.setStartingSounds(startingSound, kTracks);
        kits_.setStartingKits(kit_, Layouts::kStartingKits);
    }

    // The host record's fields of a sound the model names its own way.
    struct HostSoundFields
    {
        int pitchbendDepth;
        int monoNotePriority;
        int arpLength;
    };
    // A sound in its stored layout from the reader's host record: its tags,
    // name, values by slot (`slots`, see storeSlots), setup, modulation, play
    // and arpeggiator parameters. The model adds what else its layout holds.
    template <class HostSound>
    static Sound storedSoundOf(const HostSound& h, const int16_t* slots, const HostSoundFields& named)
    {
        Sound s{};
        s.version = Layouts::kSoundVersion;
        s.tags = h.tags;
        std::memcpy(s.name, h.name, Layouts::kNameBytes);
        storeSlots(slots, Layouts::soundValues(s), std::size(Layouts::storedSlots()));
        decltype(Sound::setupParameters) setup{};
        setup.machineType = h.machineType;
        setup.filterMachineType = h.filterMachineType;
        setup.velocityVolMode = h.velocityVolMode;
        setup.envResetMask = static_cast<int8_t>(h.envResetMask);
        setup.filterKeyTracking = static_cast<int8_t>(h.filterKeyTracking);
        setup.transposable = static_cast<int8_t>(h.transposable);
        setup.pitchbend_depth = static_cast<int8_t>(named.pitchbendDepth);
        setup.transpose = h.transpose;
        s.setupParameters = setup;
        for (size_t source = 0; source < std::size(s.modulation); ++source)
            for (size_t k = 0; k < std::size(s.modulation[source]); ++k)
            {
                const auto m = h.modulation[source][k];
                s.modulation[source][k] = {static_cast<uint16_t>(m.depth), storedDestinationOf(m.destination)};
            }
        decltype(Sound::playParameters) play{};
        play.playMode = static_cast<int8_t>(h.playMode);
        play.mono_note_priority = static_cast<int8_t>(named.monoNotePriority);
        play.portamentoAmount = static_cast<int8_t>(h.portamentoAmount);
        play.portamentoType = static_cast<int8_t>(h.portamentoType);
        play.portamentoStyle = static_cast<int8_t>(h.portamentoStyle);
        play.portamentoSlope = static_cast<int8_t>(h.portamentoSlope);
        play.portamentoGating = static_cast<int8_t>(h.portamentoGating);
        s.playParameters = play;
        decltype(Sound::arp) arp{};
        arp.defaultArpMode = static_cast<int8_t>(h.defaultArpMode);
        arp.defaultArpSpeed = static_cast<int8_t>(h.defaultArpSpeed);
        arp.defaultArpRange = static_cast<int8_t>(h.defaultArpRange);
        arp.defaultArpNoteLen = static_cast<int8_t>(h.defaultArpNoteLen);
        arp.patternLength = static_cast<int8_t>(named.arpLength);
        arp.stepMask = h.arpStepMask;
        std::memcpy(arp.steps, h.arpSteps, sizeof arp.steps);
        arp.flag = h.arpFlag;
        s.arp = arp;
        return s;
    }
    // The effect block in its stored layout from its first `count` values by
    // slot, each at the stored index `indexOf` gives it (none for -1), and
    // its routing word.
    static Fx storedFxOf(const int16_t* slots, int count, int (*indexOf)(int slot), uint32_t word)
    {
        Fx fx{};
        fx.version = Layouts::kFxVersion;
        for (int slot = 0; slot < count; ++slot)
            if (const int index = indexOf(slot); index >= 0)
                fx.values[index] = static_cast<uint16_t>(slots[slot]);
        fx.word = word;
        return fx;
    }
    // A MIDI setup in its stored layout with the magic words, from the host
    // record's tags, name, labels and controller word; the model stores its
    // values.
    template <class Labels>
    static MidiSetup storedMidiSetupOf(uint32_t tags, const char* name, const Labels& labels, uint32_t word)
    {
        MidiSetup m{};
        m.head = Layouts::kStorageMagicHead;
        m.version = Layouts::kMidiSetupVersion;
        m.tags = tags;
        std::memcpy(m.name, name, Layouts::kNameBytes);
        static_assert(sizeof m.labels == sizeof labels);
        std::memcpy(m.labels, labels, sizeof m.labels);
        m.wordLow = static_cast<uint16_t>(word);
        m.wordHigh = static_cast<uint8_t>(word >> 16);
        m.tail = Layouts::kStorageMagicTail;
        return m;
    }

    static bool isLfoDestination(int slot)
    {
        const auto& slots = Layouts::kLfoDestinationSlots;
        return std::find(slots.begin(), slots.end(), slot) != slots.end();
    }
    // A slot as a stored destination (an LFO's, a modulation slot's): the
    // stored index the reader turns back into the slot, 0 for none.
    static uint8_t storedDestinationOf(int slot)
    {
        return static_cast<uint8_t>(slot <= 0 ? 0 : std::max(storedIndexOfSlot(slot), 0));
    }
    // A slot's value as the unit stores it: an LFO destination (the slot x
    // 256) with the destination's stored index in the high byte.
    static uint16_t storedValueOf(int slot, int value)
    {
        if (!isLfoDestination(slot))
            return static_cast<uint16_t>(value);
        return static_cast<uint16_t>(storedDestinationOf(static_cast<uint16_t>(value) >> 8) << 8);
    }
    // Stored values from values by slot: each of the first `count` stored
    // values that the reader keeps for its slot.
    static void storeSlots(const int16_t* slots, uint16_t* stored, size_t count)
    {
        for (size_t index = 0; index < count; ++index)
        {
            const int slot = Layouts::storedSlots()[index];
            if (storedIndexOfSlot(slot) != static_cast<int>(index))
                continue; // the reader keeps another stored value of that slot
            putStoredValue(stored, index, storedValueOf(slot, slots[slot]));
        }
    }
    // The layouts are packed: a stored value may sit at an odd address, so
    // it is written byte by byte.
    static void putStoredValue(uint16_t* stored, size_t index, uint16_t value)
    {
        std::memcpy(reinterpret_cast<unsigned char*>(stored) + index * sizeof(value), &value, sizeof(value));
    }
    // A value by slot into a sound's stored values; false for a slot no
    // stored value holds.
    static bool storeSoundValue(Sound& sound, int slot, uint16_t value)
    {
        const int index = storedIndexOfSlot(slot);
        if (index < 0)
            return false;
        putStoredValue(Layouts::soundValues(sound), static_cast<size_t>(index), storedValueOf(slot, value));
        return true;
    }
    // A value at the effect block's stored index; false for none (-1).
    bool storeFxValue(int index, uint16_t value)
    {
        if (index < 0)
            return false;
        kit_.fx.values[index] = value;
        return true;
    }

    // The row of a protocol number (Lq id), 0 for one no row carries
    // (numbers past the table included, without the table's report).
    static int rowOfLqId(uint16_t lqId) { return lqId < Layouts::kLqIdCount ? Layouts::kRowOfLqId(lqId) : 0; }

    // simulatedKit with the effect block and the MIDI setup at the values
    // of the model's default builders (Serializer's makeDefaultFxParams and
    // makeDefaultMidiSetup), in the stored layouts (`storedFx`,
    // `storedMidiSetup`).
    template <class Serializer, class HostFx, class HostMidiSetup>
    static Kit defaultKit(Sound (*startingSound)(int track), Fx (*storedFx)(const HostFx&),
                          MidiSetup (*storedMidiSetup)(const HostMidiSetup&))
    {
        HostFx fx{};
        Serializer::makeDefaultFxParams(&fx);
        HostMidiSetup midi{};
        Serializer::makeDefaultMidiSetup(&midi);
        return simulatedKit(startingSound, storedFx(fx), storedMidiSetup(midi));
    }

    // "SIMULATED KIT" with the storage's magic words and the kit's version:
    // each track at the kit reader's default level with `startingSound`'s
    // sound and the MIDI setup `midi`, the effect block `fx`, no track muted
    // from the main or the effect outputs. The model adds what else its kit
    // holds.
    template <class Fx, class MidiSetup>
    static Kit simulatedKit(Sound (*startingSound)(int track), const Fx& fx, const MidiSetup& midi)
    {
        Kit kit{};
        auto header = kit.header; // packed: by value
        header.head = Layouts::kStorageMagicHead;
        header.version = Layouts::kKitVersion;
        putName(header.name, "SIMULATED KIT");
        for (int t = 0; t < kTracks; ++t)
            header.trackLevel[t] = kDefaultTrackLevel;
        kit.header = header;
        for (int t = 0; t < kTracks; ++t)
        {
            kit.sounds[t] = startingSound(t);
            kit.midiSetups[t] = midi;
        }
        kit.fx = fx;
        kit.track_mute_from_main_mask = -1;
        kit.track_mute_from_fx_mask = -1;
        kit.tail = Layouts::kStorageMagicTail;
        return kit;
    }

    // A track's level, its pattern mute or (through applySettingsValue) a
    // settings value; false for any other kind and for a value out of range.
    bool applyTrackValue(uint8_t kind, uint16_t track, int row, uint16_t value)
    {
        switch (kind)
        {
        case Layouts::kKitValue:
            if (row != Layouts::kLevelRow || track >= kTracks || value > Layouts::kMaximumLevel)
                return false;
            kit_.header.trackLevel[track] = static_cast<int16_t>(value);
            return true;
        case Layouts::kPatternMuteValue:
            if (row != Layouts::kPatternMuteRow || track >= kTracks)
                return false;
            patternMutes_ = withBit(patternMutes_, track, value != 0);
            return true;
        case Layouts::kSettingsValue:
            return applySettingsValue(track, row, value);
        default:
            return false;
        }
    }
    // The track page's settings values: the active track (the track's
    // index as the editor writes it), the global mode mask (written
    // unshifted), a track's mute, solo and level.
    bool applySettingsValue(uint16_t track, int row, uint16_t value)
    {
        const bool onTrack = track < kTracks;
        switch (row)
        {
        case Layouts::kActiveTrackRow:
            if (value > kMaximumActiveTrack)
                return false;
            Layouts::setActiveTrack(settings_, static_cast<int8_t>(value));
            return true;
        case Layouts::kGlobalModeRow:
            if (value > kMaximumGlobalModeMask)
                return false;
            Layouts::setGlobalMode(settings_, static_cast<int16_t>(value));
            return true;
        case Layouts::kMuteRow:
            if (onTrack)
                Layouts::setMutes(settings_, withBit(Layouts::mutes(settings_), track, value != 0));
            return onTrack;
        case Layouts::kSoloRow:
            // Packed: by value, never through a reference to the field.
            if (onTrack)
                settings_.notRead14 = withBit(static_cast<int16_t>(settings_.notRead14), track, value != 0);
            return onTrack;
        case Layouts::kLevelRow:
            if (!onTrack || value > Layouts::kMaximumLevel)
                return false;
            Layouts::setTrackLevel(settings_, track, static_cast<int16_t>(value));
            return true;
        default:
            return false;
        }
    }

    // A track's sound setup and the effect setup; the model's other records
    // go to applyKitRecord.
    Outcome applyRecord(UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                        std::span<const uint8_t> payload) override
    {
        switch (type)
        {
        case Layouts::kSoundSetup:
            return applySoundSetup(unit, index, payload);
        case Layouts::kFxSetup:
            return applyFxSetup(unit, index, payload);
        default:
            return applyKitRecord(unit, type, payload);
        }
    }
    // A record of the kit's the model keeps (its setups); notMine for any
    // other.
    virtual Outcome applyKitRecord(UnitBehaviourLink& unit, uint8_t type, std::span<const uint8_t> payload) = 0;

    // A track's sound setup record (wire order), which the model takes into
    // the track's sound (takeSoundSetup); then the track's records and the
    // kit are published.
    Outcome applySoundSetup(UnitBehaviourLink& unit, uint16_t track, std::span<const uint8_t> payload)
    {
        const auto wire = recordOf<SoundSetup>(payload);
        if (!wire || track >= kTracks || !takeSoundSetup(kit_.sounds[track], track, *wire))
            return Outcome::refused;
        publishTrack(unit, track);
        publishKitRecord(unit);
        return Outcome::applied;
    }
    // False for a setup the model refuses, the sound unchanged.
    virtual bool takeSoundSetup(Sound& sound, uint16_t track, const SoundSetup& wire) = 0;

    // The effect setup: the compressor routing mask, the effect block's word.
    Outcome applyFxSetup(UnitBehaviourLink& unit, uint16_t index, std::span<const uint8_t> payload)
    {
        if (payload.size() < 4 || index != Layouts::kFxIndex)
            return Outcome::refused;
        kit_.fx.word = bigEndian32(payload.data());
        publishKit(unit);
        return Outcome::applied;
    }

    // The pool's, the library's and the kit library's commands; notMine for
    // any other.
    Outcome applyStorageCommand(UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                                std::span<const uint8_t> payload)
    {
        if (storage_.takes(command, type))
        {
            const auto loaded = [this, &unit](uint32_t track) { announceTrack(unit, static_cast<int>(track)); };
            return outcomeOf(storage_.command(unit, command, type, index, payload,
                                              SoundStorage<Sound>::kitTracks(kit_.sounds, kTracks, loaded)));
        }
        if (kits_.takes(command, type))
        {
            const auto played = KitLibrary<Kit>::playing(kit_, [this, &unit] {
                publishKit(unit);
                unit.notify(Layouts::kKit, 0, 0, 0);
            });
            return outcomeOf(kits_.command(unit, command, type, index, payload, played));
        }
        return Outcome::notMine;
    }

    // A track's sound changed: its records and the kit published, the sound
    // announced.
    void announceTrack(UnitBehaviourLink& unit, int track)
    {
        publishTrack(unit, track);
        publishKitRecord(unit);
        unit.notify(Layouts::kSound, static_cast<uint16_t>(track), 0, 0);
    }

    void publishValue(UnitBehaviourLink& unit, uint8_t kind, uint16_t a) override
    {
        switch (kind)
        {
        case Layouts::kSettingsValue:
            publishSettings(unit);
            break;
        case Layouts::kPatternMuteValue:
            publishPatternSettings(unit);
            break;
        case Layouts::kSoundValue:
            publishTrack(unit, a);
            publishKitRecord(unit);
            break;
        default:
            publishKitRecord(unit);
            break;
        }
    }

    void publishAll(UnitBehaviourLink& unit) override
    {
        publishKit(unit);
        publishSettings(unit);
        publishPatternSettings(unit);
        storage_.publish(unit);
        kits_.publish(unit);
    }

    // The kit and everything read from it: its record, every track's, the
    // effect setup and the model's kit records (publishKitParts).
    void publishKit(UnitBehaviourLink& unit)
    {
        publishKitRecord(unit);
        for (int t = 0; t < kTracks; ++t)
            publishTrack(unit, t);
        auto& records = unit.records();
        records.set(Layouts::kFxSetup, Layouts::kFxIndex, bigEndianRecord32(kit_.fx.word));
        publishKitParts(records);
    }
    void publishKitRecord(UnitBehaviourLink& unit)
    {
        Kit wire{};
        Layouts::toWire(kit_, wire);
        unit.records().set(Layouts::kKit, 0, bytesOf(wire));
    }
    // A track's sound record and the model's records of the sound
    // (publishTrackParts); nothing for a track the kit has not.
    void publishTrack(UnitBehaviourLink& unit, int track)
    {
        if (track < 0 || track >= kTracks)
            return;
        const auto t = static_cast<uint16_t>(track);
        Sound wire{};
        Layouts::toWire(kit_.sounds[track], wire);
        unit.records().set(Layouts::kSound, t, bytesOf(wire));
        publishTrackParts(unit.records(), t, kit_.sounds[track]);
    }
    void publishSettings(UnitBehaviourLink& unit)
    {
        Settings wire{};
        Layouts::toWire(settings_, wire);
        unit.records().set(Layouts::kSettings, 0, bytesOf(wire));
    }
    void publishPatternSettings(UnitBehaviourLink& unit)
    {
        // The first word is the track mask.
        unit.records().set(Layouts::kPatternSettings, 0, bigEndianRecord16(patternMutes_));
    }
    // What the model reads from the kit and from a track's sound besides
    // their records (their setups, ...).
    virtual void publishKitParts(UnitRecords& records) = 0;
    virtual void publishTrackParts(UnitRecords& records, uint16_t track, const Sound& sound) = 0;

    // The kit's name, the tracks' machine types and the pattern mutes.
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override
    {
        // Packed layouts: by value, never through a reference to a field.
        const auto header = kit_.header;
        lines.emplace_back(prefix_ + "Kit", nameOf(header.name, Layouts::kNameBytes));
        lines.emplace_back(prefix_ + "MachineTypes", perTrack(kTracks, [this](int track) {
                               const auto setup = kit_.sounds[track].setupParameters;
                               return static_cast<int>(setup.machineType);
                           }));
        lines.emplace_back(prefix_ + "PatternMutes", std::to_string(patternMutes_));
    }

    Kit kit_{};
    Settings settings_{};
    uint16_t patternMutes_ = 0;

private:
    // The kit reader's default track level, and the readers' limits the
    // unit keeps the settings within, so that the editor reads them without
    // a warning.
    static constexpr int16_t kDefaultTrackLevel = 0x6400;
    static constexpr int kMaximumActiveTrack = 15;
    static constexpr int kMaximumGlobalModeMask = 255;

    SoundStorage<Sound> storage_;
    KitLibrary<Kit> kits_;
    const std::string prefix_;
};
} // namespace linqora::unit
