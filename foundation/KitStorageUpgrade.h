#pragma once

// The pieces the kit models' upgrade steps share, as templates over each
// model's own host-order layouts (packed structs): a layout zero-filled, a
// container's version word, the next kit layout started from the old kit's
// header, one record's step into a new record, and what the second-generation
// kits carry alike from one layout to the next (sounds through their step,
// the effect block, the tracks' MIDI setups, the mute masks). The steps
// themselves, with their tables, stay with each model; the chain runs them
// through applyUpgradeStep (StorageChecks.h).
//
// Plain functions on the caller's records; any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace linqora::foundation
{
template <typename Record>
void zeroed(Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memset(&record, 0, sizeof record);
}

// The version word a container of every version keeps at
// Container::kVersionOffset.
template <typename Container>
uint32_t storedVersion(const Container& container)
{
    uint32_t version;
    std::memcpy(&version, container.bytes + Container::kVersionOffset, sizeof version);
    return version;
}

// The version in a kit container's header.
template <typename Container>
uint32_t kitHeaderVersion(const Container& container)
{
    const auto header = container.header;
    return header.version;
}

template <typename Header>
Header nextHeader(const Header& header, uint32_t version)
{
    Header next = header;
    next.version = version;
    return next;
}

// The next kit layout, zero-filled, with the old kit's header at the new
// version.
template <typename To, typename From>
std::shared_ptr<To> startNextKit(const From& kit, uint32_t version)
{
    auto next = std::make_shared<To>();
    zeroed(*next);
    next->header = nextHeader(kit.header, version);
    return next;
}

// A step on one record (sound, effect block) as its own new record: the
// step's result, or nothing when the step refuses the source.
template <typename Next, typename Source, typename Step>
std::shared_ptr<Next> steppedRecord(const Source& source, Step step)
{
    auto next = std::make_shared<Next>();
    if (! step(source, *next))
        return nullptr;
    return next;
}

// Every track's sound through the sound step; false at the first it refuses.
template <typename From, typename To, typename SoundStep>
bool stepSounds(const From& kit, To& next, SoundStep soundStep)
{
    constexpr std::size_t tracks = std::extent_v<decltype(From::sounds)>;
    static_assert(tracks == std::extent_v<decltype(To::sounds)>);
    for (std::size_t t = 0; t < tracks; ++t)
        if (! soundStep(kit.sounds[t], next.sounds[t]))
            return false;
    return true;
}

// The tracks' MIDI setups carried into the next layout with the next
// version; false when one is not at the version the old layout holds.
template <typename Setup, std::size_t Tracks>
bool carryMidiSetups(const Setup (&source)[Tracks], Setup (&destination)[Tracks], uint32_t from)
{
    for (std::size_t t = 0; t < Tracks; ++t)
    {
        Setup setup = source[t];
        if (setup.version != from)
            return false;
        setup.version = from + 1;
        destination[t] = setup;
    }
    return true;
}

// A second-generation kit one version up: the next layout started from the
// header, each sound through the sound step, the effect block as it is, the
// MIDI setups carried from setupVersion, the mute masks (widened with their
// sign where the layout widens them: 0xFFFF stays "every track"), the tail
// word; then carryRest(kit, next) for what the model's kit keeps besides.
// Nothing when a sound or a MIDI setup is refused.
template <typename To, typename From, typename SoundStep, typename CarryRest>
std::shared_ptr<To> carriedKitStep(const From& kit, uint32_t toVersion, SoundStep soundStep, uint32_t setupVersion,
                                   uint32_t tail, CarryRest carryRest)
{
    auto next = startNextKit<To>(kit, toVersion);
    if (! stepSounds(kit, *next, soundStep))
        return nullptr;
    next->fx = kit.fx;
    if (! carryMidiSetups(kit.midiSetups, next->midiSetups, setupVersion))
        return nullptr;
    next->track_mute_from_main_mask = kit.track_mute_from_main_mask;
    next->track_mute_from_fx_mask = kit.track_mute_from_fx_mask;
    carryRest(kit, *next);
    next->tail = tail;
    return next;
}

// What a second-generation sound's arpeggiator starts with when its layout
// first holds one.
template <typename Arpeggiator>
void startArpeggiator(Arpeggiator& arp)
{
    arp.defaultArpMode = 0;
    arp.defaultArpSpeed = 9;
    arp.defaultArpRange = 0;
    arp.defaultArpNoteLen = 14;
    arp.patternLength = 15;
    arp.stepMask = 0xFFFF;
    arp.flag = 1;
}

// A first-version arpeggiator speed 0..17 in the second version's scale.
inline constexpr std::array<uint8_t, 18> kArpSpeedV2Table = {0,  2,  4,  5,  6,  8,  9,  10, 12,
                                                             13, 14, 16, 17, 18, 19, 20, 21, 22};
} // namespace linqora::foundation
