/*
 * Turns the multi-byte fields of the stored records around, one overload per distinct layout. Each
 * overload hands its record to convert, which copies it, runs a field swapper on the copy and
 * writes the result to the destination. The kit swapper is built from the header, sound, effect,
 * MIDI track and macro swappers, and compile-time tests leave out what a layout lacks. No version
 * word is looked at, so the caller must pick the overload that fits the record.
 */
#include "models/marrowin/model/data/StorageByteOrder.h"

#include "foundation/ByteSwap.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace linqora::marrowin::Marrowin
{
namespace
{
// The records are packed: their arrays are counted by their type and their
// fields read and written by value, never bound to a reference.
using foundation::byteswap::copyOf;
using foundation::byteswap::swapped;

// Every multi-byte field turned around in place; the record was copied whole
// before, which carries the bytes.
template <typename Sound>
void swapSoundFields(Sound& r)
{
    // One body serves all three sound layouts because fields are reached by name: the tail, for
    // instance, sits at 279, 278 or 298.
    r.head = swapped(r.head);
    r.version = swapped(r.version);
    r.tags = swapped(r.tags);
    for (size_t j = 0; j < std::extent_v<decltype(r.values)>; ++j)
        r.values[j] = swapped(r.values[j]);
    // True only for layouts 4..6, whose assignments take 3 bytes. The older ones take 2, with a
    // one-byte amount that has no order to turn around.
    if constexpr (sizeof r.modulation[0][0] == sizeof(modAssignmentStorage_t))
        for (auto& group : r.modulation)
            for (auto& assignment : group)
                assignment.amount = swapped(assignment.amount);
    r.arpPatternMask = swapped(r.arpPatternMask);
    r.tail = swapped(r.tail);
}

template <typename Fx>
void swapFxFields(Fx& r)
{
    r.version = swapped(r.version);
    // The count follows the layout: 48 values in effect versions 0 and 1, 52 in version 2,
    // reserved positions included.
    for (size_t j = 0; j < std::extent_v<decltype(r.values)>; ++j)
        r.values[j] = swapped(r.values[j]);
}

void swapMidiFields(midiTrackStorage_t& r)
{
    r.version = swapped(r.version);
    for (size_t j = 0; j < std::extent_v<decltype(r.values)>; ++j)
        r.values[j] = swapped(r.values[j]);
    r.extra = swapped(r.extra);
}

void swapHeaderFields(kitHeaderStorage_t& r)
{
    r.version = swapped(r.version);
    for (size_t j = 0; j < std::extent_v<decltype(r.trackLevel)>; ++j)
        r.trackLevel[j] = swapped(r.trackLevel[j]);
}

void swapMacroFields(macroBlockStorage_t& r)
{
    for (auto& macro : r.macros)
        for (auto& target : macro.targets)
            target.amount = swapped(target.amount);
}

// Members differ between kit layouts, so each optional part is tested by whether it exists, not by
// a version number.
template <typename Kit>
void swapKitFields(Kit& r)
{
    swapHeaderFields(r.header);
    for (auto& sound : r.sounds)
        swapSoundFields(sound);
    swapFxFields(r.fx);
    // Layout 0 has no midiTracks member; its midiTrackArea bytes pass through in the order they
    // came.
    if constexpr (requires { r.midiTracks; })
        for (auto& track : r.midiTracks)
            swapMidiFields(track);
    // Present from layout 2 on. Testing one mask is enough, as both arrived together.
    if constexpr (requires { r.track_mute_from_main_mask; })
    {
        r.track_mute_from_main_mask = swapped(r.track_mute_from_main_mask);
        r.track_mute_from_fx_mask = swapped(r.track_mute_from_fx_mask);
    }
    // False for layouts 0..2, which have no macros, and for 3..5, whose old macro block
    // swapMacroFields does not accept. Keep swapMacroFields declared above this template:
    // otherwise the test would quietly turn false and wide amounts would stay unswapped.
    if constexpr (requires { swapMacroFields(r.macros); })
        swapMacroFields(r.macros);
}

void swapSettingsFields(projectSettingsStorage_v7_t& r)
{
    r.version = swapped(r.version);
    // On a little-endian host a tempo of 36000 (0x8CA0) arrives reading as 0xA08C, 41100, until it
    // is swapped.
    r.globalTempo = swapped(r.globalTempo);
    r.trackMuteMask = swapped(r.trackMuteMask);
    r.notRead14 = swapped(r.notRead14);
    r.track_mute_from_main_mask = swapped(r.track_mute_from_main_mask);
    r.track_mute_from_fx_mask = swapped(r.track_mute_from_fx_mask);
    for (auto& entry : r.tracks)
        for (auto& pair : entry.pairs)
            pair.amount = swapped(pair.amount);
    r.masterTune = swapped(r.masterTune);
    for (size_t j = 0; j < std::extent_v<decltype(r.levels.trackLevel)>; ++j)
        r.levels.trackLevel[j] = swapped(r.levels.trackLevel[j]);
    for (size_t j = 0; j < std::extent_v<decltype(r.levels.effectLevels)>; ++j)
        r.levels.effectLevels[j] = swapped(r.levels.effectLevels[j]);
}

void swapSoundSetupFields(LqAsyncSoundSetupData& r)
{
    r.track = swapped(r.track);
    r.tags = swapped(r.tags);
    r.arpPatternMask = swapped(r.arpPatternMask);
    // The amounts are signed depths held in unsigned fields; the swap moves whole bytes, so the
    // sign survives.
    for (auto& group : r.modulation)
        for (auto& assignment : group)
            assignment.amount = swapped(assignment.amount);
}

template <typename Record, typename Fields>
void convert(const Record& source, Record& destination, Fields&& fields)
{
    // Working on a local copy means the source is read in full before the destination is written,
    // which is what makes in-place conversion work.
    Record record = copyOf(source);
    fields(record);
    std::memcpy(&destination, &record, sizeof record);
}
} // namespace

void swapByteOrder(const soundStorage_v1_t& s, soundStorage_v1_t& d)
{
    // A template name cannot be passed as an argument by itself; the generic lambda lets the
    // record type choose the instance.
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void swapByteOrder(const soundStorage_v2_t& s, soundStorage_v2_t& d)
{
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void swapByteOrder(const soundStorage_v6_t& s, soundStorage_v6_t& d)
{
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void swapByteOrder(const fxSetupStorage_v1_t& s, fxSetupStorage_v1_t& d)
{
    convert(s, d, [](auto& r) { swapFxFields(r); });
}

void swapByteOrder(const fxSetupStorage_v2_t& s, fxSetupStorage_v2_t& d)
{
    convert(s, d, [](auto& r) { swapFxFields(r); });
}

void swapByteOrder(const midiTrackStorage_t& s, midiTrackStorage_t& d)
{
    convert(s, d, swapMidiFields);
}

void swapByteOrder(const kitStorage_v0_t& s, kitStorage_v0_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v1_t& s, kitStorage_v1_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v2_t& s, kitStorage_v2_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v3_t& s, kitStorage_v3_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v6_t& s, kitStorage_v6_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v11_t& s, kitStorage_v11_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const projectSettingsStorage_v7_t& s, projectSettingsStorage_v7_t& d)
{
    convert(s, d, swapSettingsFields);
}

void swapByteOrder(const LqAsyncSoundSetupData& s, LqAsyncSoundSetupData& d)
{
    convert(s, d, swapSoundSetupFields);
}
} // namespace linqora::marrowin::Marrowin
