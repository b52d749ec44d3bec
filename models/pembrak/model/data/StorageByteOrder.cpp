/*
 * Converts stored records between the two byte orders field by field: multi-byte numbers have
 * their bytes reversed, while names and single-byte fields are copied. Reversing twice restores a
 * number, so the same call serves both directions. The overload is chosen by the record's type and
 * nothing here checks the version, so the caller must already know the layout. A kit passes its
 * sounds, effects, MIDI setups and trig modifiers on to the overloads for those records, which
 * keeps the treatment of each field in one place.
 */
#include "models/pembrak/model/data/StorageByteOrder.h"

#include "foundation/ByteSwap.h"

namespace linqora::pembrak
{
namespace
{
using foundation::byteswap::swapped;

// Serves all eight sound layouts, with their differences settled at compile time by which members
// exist. The reserved bytes are not written, so a caller who needs them must set them separately.
template <typename Sound>
void swapSoundFields(const Sound& source, Sound& destination)
{
    destination.header = swapped(source.header);
    destination.version = swapped(source.version);
    destination.tags = swapped(source.tags);
    for (size_t i = 0; i < sizeof source.name; ++i)
        destination.name[i] = source.name[i];
    for (size_t j = 0; j < 72; ++j)
        destination.values[j] = swapped(source.values[j]);

    // Newer layouts have a struct here that can be assigned whole; older ones have a byte array,
    // which C++ cannot assign and which is copied by element.
    if constexpr (requires { source.setupParameters.machineType; })
        destination.setupParameters = source.setupParameters;
    else
        for (size_t i = 0; i < sizeof source.setupParameters; ++i)
            destination.setupParameters[i] = source.setupParameters[i];

    // The count is taken from the array itself because it differs between layouts.
    constexpr size_t slots = sizeof source.modulation / sizeof source.modulation[0];
    for (size_t k = 0; k < slots; ++k)
    {
        // The two slot forms are told apart by size. Those shaped like modSlotStorage_t have a
        // 16-bit depth to reverse; the older form is copied as it stands.
        if constexpr (sizeof source.modulation[0] == sizeof(modSlotStorage_t))
        {
            destination.modulation[k].depth = swapped(source.modulation[k].depth);
            destination.modulation[k].code = source.modulation[k].code;
        }
        else
            destination.modulation[k] = source.modulation[k];
    }

    if constexpr (requires { source.playParameters; })
        destination.playParameters = source.playParameters;
    destination.trailer = swapped(source.trailer);
}

template <typename Tail>
void swapKitTail(const Tail& source, Tail& destination)
{
    destination.track_mute_from_main_mask = swapped(source.track_mute_from_main_mask);
    destination.track_mute_from_fx_mask = swapped(source.track_mute_from_fx_mask);
    destination.thirdTrackMask = swapped(source.thirdTrackMask);
    // Tails that lack the trig modifiers, or the mask fields further down, skip those blocks at
    // compile time, so one template fits every kit layout.
    if constexpr (requires { source.trigModifiers; })
        for (size_t i = 0; i < 4; ++i)
        {
            // The overload works on standalone copies instead of references into the tail, and the
            // result is then written back whole.
            trigModifierStorage_t modifier = destination.trigModifiers[i];
            Wembel::swapByteOrder(trigModifierStorage_t(source.trigModifiers[i]), modifier);
            destination.trigModifiers[i] = modifier;
        }
    if constexpr (requires { source.kitMaskWord; })
    {
        destination.kitMaskWord = swapped(source.kitMaskWord);
        // Both mask lists have 13 entries, one more than the kit has sounds, just like the track
        // levels.
        for (size_t t = 0; t < 13; ++t)
            destination.layerMask[t] = swapped(source.layerMask[t]);
        for (size_t t = 0; t < 13; ++t)
            destination.chokeMask[t] = swapped(source.chokeMask[t]);
    }
    for (size_t i = 0; i < sizeof source.reserved; ++i)
        destination.reserved[i] = source.reserved[i];
}

template <typename Kit>
void swapKitFields(const Kit& source, Kit& destination)
{
    using Sound = typename Kit::SoundType;
    destination.version = swapped(source.version);
    for (size_t i = 0; i < sizeof source.name; ++i)
        destination.name[i] = source.name[i];
    for (size_t t = 0; t < 13; ++t)
        destination.trackLevel[t] = swapped(source.trackLevel[t]);
    for (size_t k = 0; k < 12; ++k)
    {
        // The destination's reserved sound bytes stay as they were.
        Sound sound = destination.sounds[k];
        // Sound is the layout this kit version embeds, and that type selects the matching
        // overload.
        Wembel::swapByteOrder(Sound(source.sounds[k]), sound);
        destination.sounds[k] = sound;
    }
    // Starting from zero is enough here and for the MIDI setups below, because their overloads
    // write the reserved bytes too.
    fxParamsStorage_t fx{};
    Wembel::swapByteOrder(fxParamsStorage_t(source.fx), fx);
    destination.fx = fx;
    for (size_t k = 0; k < 12; ++k)
    {
        trackMidiSetupStorage_t setup{};
        Wembel::swapByteOrder(trackMidiSetupStorage_t(source.midiSetups[k]), setup);
        destination.midiSetups[k] = setup;
    }
    swapKitTail(source.tail, destination.tail);
}

// Copies the bytes from the first offset up to, but not including, the second, at the same place
// in both records. Nothing is reversed, so the range may hold only single-byte fields.
template <typename Record>
void copyBytes(const Record& source, Record& destination, size_t from, size_t to)
{
    const auto* in = reinterpret_cast<const uint8_t*>(&source);
    auto* out = reinterpret_cast<uint8_t*>(&destination);
    for (size_t i = from; i < to; ++i)
        out[i] = in[i];
}
} // namespace

namespace Wembel
{
// The kit templates above call these overloads by qualified name, which C++ looks up where the
// template is written. An overload for a further layout must therefore be declared before them, in
// the header.
void swapByteOrder(const soundStorage_v0_t& s, soundStorage_v0_t& d) { swapSoundFields(s, d); }
void swapByteOrder(const soundStorage_v1_t& s, soundStorage_v1_t& d) { swapSoundFields(s, d); }
void swapByteOrder(const soundStorage_v2_t& s, soundStorage_v2_t& d) { swapSoundFields(s, d); }
void swapByteOrder(const soundStorage_v3_t& s, soundStorage_v3_t& d) { swapSoundFields(s, d); }
void swapByteOrder(const soundStorage_v4_t& s, soundStorage_v4_t& d) { swapSoundFields(s, d); }
void swapByteOrder(const soundStorage_v5_t& s, soundStorage_v5_t& d) { swapSoundFields(s, d); }
void swapByteOrder(const soundStorage_v6_t& s, soundStorage_v6_t& d) { swapSoundFields(s, d); }
void swapByteOrder(const soundStorage_v7_t& s, soundStorage_v7_t& d) { swapSoundFields(s, d); }

void swapByteOrder(const fxParamsStorage_t& s, fxParamsStorage_t& d)
{
    d.version = swapped(s.version);
    for (size_t j = 0; j < 72; ++j)
        d.values[j] = swapped(s.values[j]);
    for (size_t i = 0; i < sizeof s.reserved; ++i)
        d.reserved[i] = s.reserved[i];
}

void swapByteOrder(const trackMidiSetupStorage_t& s, trackMidiSetupStorage_t& d)
{
    d.version = swapped(s.version);
    for (size_t j = 0; j < 72; ++j)
        d.values[j] = swapped(s.values[j]);
    // Unlike the effects record, this one has another multi-byte field after the values.
    d.extra = swapped(s.extra);
    for (size_t i = 0; i < sizeof s.reserved; ++i)
        d.reserved[i] = s.reserved[i];
}

void swapByteOrder(const trigModifierStorage_t& s, trigModifierStorage_t& d)
{
    // The index and the trig are copied as they are; just the four values have a byte order.
    d.param_idx = s.param_idx;
    d.trig = s.trig;
    for (size_t i = 0; i < 4; ++i)
        d.values[i] = swapped(s.values[i]);
}

// The kit overloads share one body; the SoundType and the members of the tail carry the
// differences between versions.
void swapByteOrder(const kitStorage_v0_t& s, kitStorage_v0_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v1_t& s, kitStorage_v1_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v2_t& s, kitStorage_v2_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v3_t& s, kitStorage_v3_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v4_t& s, kitStorage_v4_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v5_t& s, kitStorage_v5_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v6_t& s, kitStorage_v6_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v7_t& s, kitStorage_v7_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v8_t& s, kitStorage_v8_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v9_t& s, kitStorage_v9_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v10_t& s, kitStorage_v10_t& d) { swapKitFields(s, d); }
void swapByteOrder(const kitStorage_v11_t& s, kitStorage_v11_t& d) { swapKitFields(s, d); }

void swapByteOrder(const levelsStorage_t& s, levelsStorage_t& d)
{
    // Every field of this record is a multi-byte number, so nothing is copied plain.
    d.globalLevels = swapped(s.globalLevels);
    for (size_t t = 0; t < 13; ++t)
        d.trackLevel[t] = swapped(s.trackLevel[t]);
    for (size_t i = 0; i < 70; ++i)
        d.further[i] = swapped(s.further[i]);
}

void swapByteOrder(const projectSettingsStorage_v3_t& s, projectSettingsStorage_v3_t& d)
{
    // Whole byte ranges are copied as the unit sends them; only the
    // multi-byte fields between them turn around.
    using R = projectSettingsStorage_v3_t;
    d.version = swapped(s.version);
    d.globalTempo = swapped(s.globalTempo);
    // Each range stops at the name of the next field handled separately. A multi-byte field added
    // inside a range would keep its old byte order, so it needs a line of its own and the range
    // split around it.
    copyBytes(s, d, offsetof(R, patternTempoEnabled), offsetof(R, trackMuteMask));
    d.trackMuteMask = swapped(s.trackMuteMask);
    d.unread14 = swapped(s.unread14);
    copyBytes(s, d, offsetof(R, midiTurboSpeed), offsetof(R, usb_cc_mode_in));
    d.usb_cc_mode_in = swapped(s.usb_cc_mode_in);
    d.usb_cc_mode_out = swapped(s.usb_cc_mode_out);
    d.usb_to_main_volume = s.usb_to_main_volume;
    d.track_mute_from_main_mask = swapped(s.track_mute_from_main_mask);
    d.track_mute_from_fx_mask = swapped(s.track_mute_from_fx_mask);
    copyBytes(s, d, offsetof(R, stepRecordMode), offsetof(R, levels));
    // The levels are multi-byte throughout, so they go through their own overload and cannot be
    // part of a byte range.
    levelsStorage_t levels{};
    swapByteOrder(levelsStorage_t(s.levels), levels);
    d.levels = levels;
    // The last range runs to the end of the record, so the trailing bytes are carried over too.
    copyBytes(s, d, offsetof(R, unread247), sizeof(R));
}

KitSetupRecord& swapByteOrder(const KitSetupRecord& s, KitSetupRecord& d)
{
    for (size_t i = 0; i < sizeof s.name; ++i)
        d.name[i] = s.name[i];
    // These are the same two mask lists that the newer kit tails hold.
    for (size_t t = 0; t < 13; ++t)
        d.layerMask[t] = swapped(s.layerMask[t]);
    for (size_t t = 0; t < 13; ++t)
        d.chokeMask[t] = swapped(s.chokeMask[t]);
    // Returning the destination lets the call be used directly inside an expression.
    return d;
}

ModulationSlotBlock& swapByteOrder(const ModulationSlotBlock& s, ModulationSlotBlock& d)
{
    // Covers 24 slots: the twenty that the sound upgrade carries and the four Key Tracking slots
    // of layout 7.
    for (size_t k = 0; k < 24; ++k)
    {
        d.slots[k].depth = swapped(s.slots[k].depth);
        d.slots[k].code = s.slots[k].code;
    }
    return d;
}

LqAsyncSoundSetupData& swapByteOrder(const LqAsyncSoundSetupData& s, LqAsyncSoundSetupData& d)
{
    using R = LqAsyncSoundSetupData;
    d.track = swapped(s.track);
    d.tags = swapped(s.tags);
    // Everything from the name up to the modulation block travels as plain bytes, so no multi-byte
    // field may be placed between them.
    copyBytes(s, d, offsetof(R, name), offsetof(R, modulation));
    ModulationSlotBlock modulation{};
    swapByteOrder(ModulationSlotBlock(s.modulation), modulation);
    d.modulation = modulation;
    return d;
}
} // namespace Wembel
} // namespace linqora::pembrak
