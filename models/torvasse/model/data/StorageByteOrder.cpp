/*
 * Converts one stored record between unit and host order, reversing the 16- and 32-bit fields and
 * copying the single-byte runs between them by offset. A kit is converted from the inside out: the
 * shared kit body hands its twelve sounds and its FX setup to their own overloads, and layouts 4
 * to 6 then add their trailing fields and two target groups. No function here looks at the version
 * number, so the caller must already know the layout and pass the matching type. A field added to
 * a layout needs a line here if it is wider than a byte or falls outside a copied run.
 */
#include "models/torvasse/model/data/StorageByteOrder.h"

#include "foundation/ByteSwap.h"

namespace linqora::torvasse::Torvasse
{
namespace
{
using foundation::byteswap::copyBytes;
using foundation::byteswap::swapped;

// Head, version, tags, name and the 48 values: the same in every sound layout.
template <typename Sound>
void swapSoundStart(const Sound& source, Sound& destination)
{
    // These three words are converted singly because each is four bytes wide. The version is just
    // another word here and selects nothing.
    destination.head = swapped(source.head);
    destination.version = swapped(source.version);
    destination.tags = swapped(source.tags);
    // The run from the name up to the values is the 16 name characters, which have no byte order.
    // It relies on the two fields being neighbours.
    copyBytes(source, destination, offsetof(Sound, name), offsetof(Sound, values));
    for (size_t j = 0; j < kStoredValues; ++j)
        destination.values[j] = swapped(source.values[j]);
}

// Layouts 0 to 2 have identical fields, so one template serves them; the type only keeps the
// overloads apart.
template <typename Sound>
Sound& swapLegacySound(const Sound& source, Sound& destination)
{
    swapSoundStart(source, destination);
    // Copies +124 to +127, the four setup bytes, and stops before the reserved bytes. The next run
    // starts at +152 with the two modulation tables and ends at the tail word.
    copyBytes(source, destination, offsetof(Sound, machineType), offsetof(Sound, reserved));
    copyBytes(source, destination, offsetof(Sound, velocityModulation), offsetof(Sound, tail));
    destination.tail = swapped(source.tail);
    return destination;
}

// The sounds, FX, assignments and kit values shared by every kit layout.
template <typename Kit>
void swapKitBody(const Kit& source, Kit& destination)
{
    destination.version = swapped(source.version);
    copyBytes(source, destination, offsetof(Kit, name), offsetof(Kit, trackLevel));
    // Thirteen levels against twelve sounds, so the two loops cannot share a bound.
    for (size_t t = 0; t < 13; ++t)
        destination.trackLevel[t] = swapped(source.trackLevel[t]);
    for (size_t k = 0; k < 12; ++k)
    {
        // An old sound's uncarried bytes keep what the destination held.
        auto sound = destination.sounds[k];
        // The cast makes a temporary copy of the source sound and its type selects the overload,
        // so a layout 1 kit uses the layout 1 sound conversion. Working on copies keeps an
        // in-place call correct: the source is captured before the result is stored back.
        swapByteOrder(decltype(sound)(source.sounds[k]), sound);
        destination.sounds[k] = sound;
    }
    fxSetupStorage_v0_t fx = destination.fx;
    swapByteOrder(fxSetupStorage_v0_t(source.fx), fx);
    destination.fx = fx;
    // One run covers the performance and scene records, 229 + 192 = 421 bytes, which hold nothing
    // wider than a byte.
    copyBytes(source, destination, offsetof(Kit, performance), offsetof(Kit, activeScene));
    destination.activeScene = swapped(source.activeScene);
    destination.trackMuteFromMainMask = swapped(source.trackMuteFromMainMask);
    destination.trackMuteFromFxMask = swapped(source.trackMuteFromFxMask);
    destination.retrigAlwaysActiveMask = swapped(source.retrigAlwaysActiveMask);
    // The run ends at the end of the reserved bytes, not of the record, because layouts 4 to 6
    // continue with fields that their own overloads convert.
    copyBytes(source, destination, offsetof(Kit, reserved), offsetof(Kit, reserved) + sizeof source.reserved);
}

// Needed by layouts 4 to 6 only; the older kits have no target groups, so this stays out of the
// shared body.
template <typename Kit>
void swapTargetGroups(const Kit& source, Kit& destination)
{
    for (size_t g = 0; g < 2; ++g)
    {
        targetGroupStorage_t group = destination.targetGroups[g];
        swapByteOrder(targetGroupStorage_t(source.targetGroups[g]), group);
        destination.targetGroups[g] = group;
    }
}
} // namespace

soundStorage_v0_t& swapByteOrder(const soundStorage_v0_t& s, soundStorage_v0_t& d)
{
    return swapLegacySound(s, d);
}
soundStorage_v1_t& swapByteOrder(const soundStorage_v1_t& s, soundStorage_v1_t& d)
{
    return swapLegacySound(s, d);
}
soundStorage_v2_t& swapByteOrder(const soundStorage_v2_t& s, soundStorage_v2_t& d)
{
    return swapLegacySound(s, d);
}

soundStorage_v3_t& swapByteOrder(const soundStorage_v3_t& s, soundStorage_v3_t& d)
{
    swapSoundStart(s, d);
    // Carries +124 to +131, so the envelope restart byte and the three reserved bytes travel too,
    // unlike in the older layouts.
    copyBytes(s, d, offsetof(soundStorage_v3_t, machineType), offsetof(soundStorage_v3_t, sampleReference));
    for (size_t i = 0; i < 4; ++i)
        d.sampleReference[i] = swapped(s.sampleReference[i]);
    copyBytes(s, d, offsetof(soundStorage_v3_t, velocityModulation), offsetof(soundStorage_v3_t, tail));
    d.tail = swapped(s.tail);
    return d;
}

soundStorage_v4_t& swapByteOrder(const soundStorage_v4_t& s, soundStorage_v4_t& d)
{
    swapSoundStart(s, d);
    // The two setup bytes are packed bit fields within single bytes, so they are assigned as they
    // are.
    d.setupParameters = s.setupParameters;
    for (size_t i = 0; i < 4; ++i)
        d.sampleReference[i] = swapped(s.sampleReference[i]);
    copyBytes(s, d, offsetof(soundStorage_v4_t, velocityModulation), offsetof(soundStorage_v4_t, tail));
    d.tail = swapped(s.tail);
    return d;
}

fxSetupStorage_v0_t& swapByteOrder(const fxSetupStorage_v0_t& s, fxSetupStorage_v0_t& d)
{
    d.version = swapped(s.version);
    for (size_t j = 0; j < kStoredValues; ++j)
        d.values[j] = swapped(s.values[j]);
    // Runs from +100 to the end of the record, the eight reserved bytes.
    copyBytes(s, d, offsetof(fxSetupStorage_v0_t, reserved), sizeof s);
    return d;
}

perfParamStorage_v0_t& swapByteOrder(const perfParamStorage_v0_t& s, perfParamStorage_v0_t& d)
{
    copyBytes(s, d, 0, sizeof s);
    return d;
}

sceneStorage_v0_t& swapByteOrder(const sceneStorage_v0_t& s, sceneStorage_v0_t& d)
{
    copyBytes(s, d, 0, sizeof s);
    return d;
}

targetGroupStorage_t& swapByteOrder(const targetGroupStorage_t& s, targetGroupStorage_t& d)
{
    // Each target is three bytes, a 16-bit value and a one-byte index, so the array cannot be
    // copied or swapped as a whole.
    for (size_t i = 0; i < 4; ++i)
    {
        d.targets[i].value = swapped(s.targets[i].value);
        d.targets[i].parameter = s.targets[i].parameter;
    }
    copyBytes(s, d, offsetof(targetGroupStorage_t, tracks), sizeof s);
    return d;
}

kitStorage_v0_t& swapByteOrder(const kitStorage_v0_t& s, kitStorage_v0_t& d)
{
    swapKitBody(s, d);
    return d;
}
kitStorage_v1_t& swapByteOrder(const kitStorage_v1_t& s, kitStorage_v1_t& d)
{
    swapKitBody(s, d);
    return d;
}
kitStorage_v2_t& swapByteOrder(const kitStorage_v2_t& s, kitStorage_v2_t& d)
{
    swapKitBody(s, d);
    return d;
}
kitStorage_v3_t& swapByteOrder(const kitStorage_v3_t& s, kitStorage_v3_t& d)
{
    swapKitBody(s, d);
    return d;
}

kitStorage_v4_t& swapByteOrder(const kitStorage_v4_t& s, kitStorage_v4_t& d)
{
    swapKitBody(s, d);
    // In layout 4 the quick performance index and the extra byte are single bytes and can be
    // copied together.
    copyBytes(s, d, offsetof(kitStorage_v4_t, quickPerfIndex), offsetof(kitStorage_v4_t, targetGroups));
    swapTargetGroups(s, d);
    return d;
}

kitStorage_v5_t& swapByteOrder(const kitStorage_v5_t& s, kitStorage_v5_t& d)
{
    swapKitBody(s, d);
    // From layout 5 on this field is 16 bits wide and has to be swapped, where layout 4 had one
    // byte.
    d.quickPerfSelection = swapped(s.quickPerfSelection);
    d.extra = s.extra;
    swapTargetGroups(s, d);
    return d;
}

kitStorage_v6_t& swapByteOrder(const kitStorage_v6_t& s, kitStorage_v6_t& d)
{
    swapKitBody(s, d);
    d.quickPerfSelection = swapped(s.quickPerfSelection);
    d.extra = s.extra;
    swapTargetGroups(s, d);
    return d;
}

projectSettingsStorage_v3_t& swapByteOrder(const projectSettingsStorage_v3_t& s, projectSettingsStorage_v3_t& d)
{
    using R = projectSettingsStorage_v3_t;
    d.version = swapped(s.version);
    d.tempo = swapped(s.tempo);
    copyBytes(s, d, offsetof(R, activeEditTrack), offsetof(R, trackMuteMask));
    d.trackMuteMask = swapped(s.trackMuteMask);
    d.trackSoloMask = swapped(s.trackSoloMask);
    d.activeSong = swapped(s.activeSong);
    // The song mode is the one 32-bit field among these 16-bit ones; its declared type sets the
    // width of the swap.
    d.songMode = swapped(s.songMode);
    copyBytes(s, d, offsetof(R, patternChangeMode), offsetof(R, sampleSlots));
    // Each of the 128 slots is four separate 32-bit words; the words keep their order and only the
    // bytes inside each are reversed.
    for (size_t slot = 0; slot < 128; ++slot)
        for (size_t w = 0; w < 4; ++w)
            d.sampleSlots[slot][w] = swapped(s.sampleSlots[slot][w]);
    copyBytes(s, d, offsetof(R, patternTempoEnabled), sizeof s);
    return d;
}

projectGlobalsStorage_v2_t& swapByteOrder(const projectGlobalsStorage_v2_t& s, projectGlobalsStorage_v2_t& d)
{
    using R = projectGlobalsStorage_v2_t;
    d.version = swapped(s.version);
    // Everything between the version and the two mute masks, including the fields the macros
    // declare, is one byte wide.
    copyBytes(s, d, offsetof(R, clickEnabled), offsetof(R, trackMuteFromMainMask));
    d.trackMuteFromMainMask = swapped(s.trackMuteFromMainMask);
    d.trackMuteFromFxMask = swapped(s.trackMuteFromFxMask);
    copyBytes(s, d, offsetof(R, name), sizeof s);
    return d;
}

LqAsyncSoundSetupData& swapByteOrder(const LqAsyncSoundSetupData& s, LqAsyncSoundSetupData& d)
{
    using R = LqAsyncSoundSetupData;
    d.soundNumber = swapped(s.soundNumber);
    d.tags = swapped(s.tags);
    // This run takes the name and the five setup bytes after it, +6 to +26.
    copyBytes(s, d, offsetof(R, name), offsetof(R, sampleReference));
    for (size_t i = 0; i < 4; ++i)
        d.sampleReference[i] = swapped(s.sampleReference[i]);
    copyBytes(s, d, offsetof(R, velocityModulation), sizeof s);
    return d;
}
} // namespace linqora::torvasse::Torvasse
