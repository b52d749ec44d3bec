/*
 * Turns stored blocks between big-endian and host order, one overload per layout. Each overload
 * builds a complete result in a local, starting from a copy so that single bytes carry over, swaps
 * the wider fields and assigns the destination last, which is what allows source and destination
 * to be the same object. Kits delegate to the overloads of their sounds, setups and performance
 * slots, and all modulation blocks go through one helper. The layout must match the block's
 * version, so for a sound storedSoundVersion can read that version before anything is swapped.
 */
#include "models/brennic/model/data/StorageByteOrder.h"

#include "foundation/BigEndian.h"
#include "foundation/ByteSwap.h"

#include <iterator>

namespace linqora::brennic::Brennic
{
namespace
{
using foundation::byteswap::swapped;
// Source and destination may be one object, so every field is read into a
// local before it is written.
using foundation::byteswap::copyOf;

// The values are unaligned in the packed layouts: reached through the
// layout by value, never by reference.
template <typename Layout>
void swapValues(const Layout& source, Layout& destination)
{
    // The length comes from the layout itself, because the same helper serves arrays of 112, 104,
    // 76 and 72 values.
    constexpr size_t count = sizeof source.values / sizeof source.values[0];
    for (size_t i = 0; i < count; ++i)
        destination.values[i] = swapped(source.values[i]);
}

template <size_t N>
void swapEntries(const modDestinationStorage_t (&source)[N], modDestinationStorage_t (&destination)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        // The entry is copied whole, so track and paramId, single bytes, travel along while only
        // the depth is swapped.
        modDestinationStorage_t entry = source[i];
        entry.depth = swapped(entry.depth);
        destination[i] = entry;
    }
}

modulationStorage_t swappedModulation(const modulationStorage_t& source)
{
    // This copy also brings over the velocity source's value and bipolar bytes, which no call
    // below touches.
    modulationStorage_t out = source;
    swapEntries(source.velocity.entries, out.velocity.entries);
    swapEntries(source.pitchBend, out.pitchBend);
    swapEntries(source.modWheel, out.modWheel);
    swapEntries(source.breath, out.breath);
    swapEntries(source.aftertouch, out.aftertouch);
    return out;
}

} // namespace

void swapByteOrder(const modDestinationStorage_t& source, modDestinationStorage_t& destination)
{
    modDestinationStorage_t entry = source;
    entry.depth = swapped(entry.depth);
    destination = entry;
}

void swapByteOrder(const modulationStorage_t& source, modulationStorage_t& destination)
{
    destination = swappedModulation(source);
}

void swapByteOrder(const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination)
{
    // The name and the five setup bytes come from this copy. The wide fields are then overwritten
    // from source, which is still unchanged.
    LqAsyncSoundSetupData out = copyOf(source);
    out.track = swapped(source.track);
    out.tags = swapped(source.tags);
    out.modulation = swappedModulation(source.modulation);
    destination = out;
}

void swapByteOrder(const LqAsyncKitSetupData& source, LqAsyncKitSetupData& destination)
{
    destination = copyOf(source);
}

// The oldest family has no magic, tags word or end marker, so it cannot use swapMagicSound. Its
// version word sits behind the values.
void swapByteOrder(const soundStorage_v0_t& source, soundStorage_v0_t& destination)
{
    soundStorage_v0_t out = copyOf(source);
    swapValues(source, out);
    out.versionId = swapped(source.versionId);
    out.modulation = swappedModulation(source.modulation);
    destination = out;
}

// The families behind the magic share their words' places by name.
template <typename Sound>
void swapMagicSound(const Sound& source, Sound& destination)
{
    // Sizes and offsets come from the template argument: the end marker is at 362 in the version 3
    // layout and at 346 in the version 5 layout. Swapping with the wrong one would leave the
    // marker unrecognisable and scramble the modulation.
    Sound out = copyOf(source);
    // The unit's bytes BE EF BA BA load as 0xBABAEFBE on a little-endian host and become
    // kSoundMagic here; the other direction undoes it.
    out.magic = swapped(source.magic);
    out.version = swapped(source.version);
    out.tags = swapped(source.tags);
    swapValues(source, out);
    out.modulation = swappedModulation(source.modulation);
    out.endMarker = swapped(source.endMarker);
    destination = out;
}

void swapByteOrder(const soundStorage_v3_t& source, soundStorage_v3_t& destination)
{
    swapMagicSound(source, destination);
}

void swapByteOrder(const soundStorage_v5_t& source, soundStorage_v5_t& destination)
{
    swapMagicSound(source, destination);
}

// This layout has no modulation block, so it cannot share swapSetup below.
void swapByteOrder(const setupStorage_v0_t& source, setupStorage_v0_t& destination)
{
    setupStorage_v0_t out = copyOf(source);
    out.version = swapped(source.version);
    swapValues(source, out);
    destination = out;
}

template <typename Setup>
void swapSetup(const Setup& source, Setup& destination)
{
    // Where a layout ends in two setup bytes, this copy is what carries them; they need no swap.
    Setup out = copyOf(source);
    out.version = swapped(source.version);
    swapValues(source, out);
    out.modulation = swappedModulation(source.modulation);
    destination = out;
}

void swapByteOrder(const fxSetupStorage_v3_t& source, fxSetupStorage_v3_t& destination)
{
    swapSetup(source, destination);
}
void swapByteOrder(const fxSetupStorage_v4_t& source, fxSetupStorage_v4_t& destination)
{
    swapSetup(source, destination);
}
void swapByteOrder(const cvSetupStorage_v4_t& source, cvSetupStorage_v4_t& destination)
{
    swapSetup(source, destination);
}
void swapByteOrder(const cvSetupStorage_v5_t& source, cvSetupStorage_v5_t& destination)
{
    swapSetup(source, destination);
}

void swapByteOrder(const perfParamStorage_v0_t& source, perfParamStorage_v0_t& destination)
{
    perfParamStorage_v0_t out = copyOf(source);
    // Only the depths inside the destinations change; the rest of the slot stays as copied.
    swapEntries(source.destinations, out.destinations);
    destination = out;
}

// The parts every kit layout shares by name; the inner blocks go through
// their own layouts' overloads.
template <typename Kit>
Kit swappedKit(const Kit& source)
{
    // The types of the sound, fx and cv members differ between kit layouts, and overload
    // resolution picks the matching swap for each. A new inner layout therefore needs its own
    // overload before a kit can hold it.
    Kit out = copyOf(source);
    out.version = swapped(source.version);
    for (int t = 0; t < kTracks; ++t)
        out.trackLevel[t] = swapped(source.trackLevel[t]);
    for (int s = 0; s < kSynthTracks; ++s)
        swapByteOrder(source.sound[s], out.sound[s]);
    swapByteOrder(source.fx, out.fx);
    swapByteOrder(source.cv, out.cv);
    // The count is taken from the array, so the loop follows whatever number of slots the layout
    // declares.
    for (size_t p = 0; p < std::size(source.perf); ++p)
        swapByteOrder(source.perf[p], out.perf[p]);
    return out;
}

// swappedKit returns a finished copy before the assignment, so these one-line overloads also work
// in place.
void swapByteOrder(const kitStorage_v0_t& source, kitStorage_v0_t& destination) { destination = swappedKit(source); }
void swapByteOrder(const kitStorage_v4_t& source, kitStorage_v4_t& destination) { destination = swappedKit(source); }
void swapByteOrder(const kitStorage_v6_t& source, kitStorage_v6_t& destination) { destination = swappedKit(source); }
void swapByteOrder(const kitStorage_v7_t& source, kitStorage_v7_t& destination) { destination = swappedKit(source); }
void swapByteOrder(const kitStorage_v8_t& source, kitStorage_v8_t& destination) { destination = swappedKit(source); }
void swapByteOrder(const kitStorage_v9_t& source, kitStorage_v9_t& destination) { destination = swappedKit(source); }

void swapByteOrder(const kitStorage_v10_t& source, kitStorage_v10_t& destination)
{
    kitStorage_v10_t out = swappedKit(source);
    // The shared helper does not know this field, so it arrives in out unswapped. It is swapped
    // once, from source.
    out.quickPerfSelection = swapped(source.quickPerfSelection);
    destination = out;
}

void swapByteOrder(const projectSettingsStorage_v5_t& source, projectSettingsStorage_v5_t& destination)
{
    projectSettingsStorage_v5_t out = copyOf(source);
    out.version = swapped(source.version);
    out.tempo = swapped(source.tempo);
    out.activeSong = swapped(source.activeSong);
    // The casts only change the type the swap works on, not the bits: stored bytes 00 00 00 01
    // load as 0x01000000 and come out as 1.
    out.songMode = static_cast<int32_t>(swapped(static_cast<uint32_t>(source.songMode)));
    out.transpose = swapped(source.transpose);
    destination = out;
}

namespace
{
// Field by field: GCC 12 at -O2 loses the master tune's swap when these
// values are reached through member pointers of the packed layout.
cvSettingStorage_t swappedCvSetting(const cvSettingStorage_t& source)
{
    // Taking the argument by value loads the unaligned field first, so no reference to a packed
    // member is formed.
    const auto word = [](int32_t v) { return swapped(v); };
    cvSettingStorage_t out = copyOf(source);
    out.type = word(source.type);
    out.note0 = word(source.note0);
    out.volt0 = word(source.volt0);
    out.note1 = word(source.note1);
    out.volt1 = word(source.volt1);
    out.trigPolarity = word(source.trigPolarity);
    out.trigLevel = word(source.trigLevel);
    out.trigLength = word(source.trigLength);
    out.valueRangeMin = word(source.valueRangeMin);
    out.valueRangeMax = word(source.valueRangeMax);
    return out;
}
} // namespace

void swapByteOrder(const projectGlobalsStorage_v11_t& source, projectGlobalsStorage_v11_t& destination)
{
    projectGlobalsStorage_v11_t out = copyOf(source);
    out.version = swapped(source.version);
    out.masterTune = swapped(source.masterTune);
    for (int c = 0; c < kCvOutputs; ++c)
        out.cvSettings[c] = swappedCvSetting(source.cvSettings[c]);
    destination = out;
}

// Works on raw bytes because the version decides which layout to swap with. After swapping, the
// container's version() applies the same rule in host order.
uint32_t storedSoundVersion(const uint8_t* unitOrder)
{
    if (foundation::readBigEndian32(unitOrder) == kSoundMagic)
        return foundation::readBigEndian32(unitOrder + 4);
    // Without the magic, the block starts directly with its values, so the version is found behind
    // all 112 of them, at offset 224.
    return foundation::readBigEndian32(unitOrder + offsetof(soundStorage_v0_t, versionId));
}
} // namespace linqora::brennic::Brennic
