/*
 * Brings a stored kit of an older layout up to layout 11, one version at a time. Each
 * makeKitStorage function accepts a container of exactly the preceding version, fills a new zeroed
 * record of its own layout from it and returns null when the version differs or a conversion
 * fails. upgradeKitStorage calls them in ascending order and stores each result back into the
 * container, which is what lets the next function recognise it. The makers themselves leave the
 * container unchanged.
 */
#include "models/pembrak/model/data/KitStorageUpgrade.h"

#include "models/pembrak/model/data/LegacyConversionTables.h"
#include "models/pembrak/model/data/SoundStorageUpgrade.h"

#include <type_traits>

namespace linqora::pembrak
{
namespace
{
// The signed upper byte of a stored value: 0x4000 gives 64 and 0xFF00 gives -1. The lower byte is
// dropped.
int hi(uint16_t value) noexcept { return static_cast<int8_t>(value >> 8); }
// The inverse of hi() for whole steps: 64 becomes 0x4000, and -1 wraps to 0xFF00. The lower byte
// is always zero.
uint16_t fromCoarse(int coarse) noexcept { return static_cast<uint16_t>(coarse * 256); }

// The version-independent part of every step: the new version word, and
// the name, track levels and MIDI setups carried as they are.
template <typename To, typename From>
void carryCommon(To& out, const From& in)
{
    // The next step's holds() compares against this word, so without it the chain would stop here.
    out.version = To::kVersion;
    for (size_t i = 0; i < sizeof in.name; ++i)
        out.name[i] = in.name[i];
    for (size_t t = 0; t < 13; ++t)
        out.trackLevel[t] = in.trackLevel[t];
    for (size_t k = 0; k < 12; ++k)
        out.midiSetups[k] = in.midiSetups[k];
}

// For steps whose two layouts share one sound type; the assertion stops the build if a layout with
// a different sound type is passed, which needs convertSounds instead.
template <typename To, typename From>
void copySounds(To& out, const From& in)
{
    static_assert(std::is_same_v<typename To::SoundType, typename From::SoundType>);
    for (size_t k = 0; k < 12; ++k)
        out.sounds[k] = in.sounds[k];
}

// Converts through local copies, so convert gets no pointer into either kit record. On a failure
// the sounds before it are already in out, so the caller must discard the whole record, as the
// steps here do by returning null.
template <typename To, typename From, typename Convert>
bool convertSounds(To& out, const From& in, Convert convert)
{
    for (size_t k = 0; k < 12; ++k)
    {
        const typename From::SoundType source = in.sounds[k];
        typename To::SoundType converted{};
        if (! convert(&converted, &source))
            return false;
        out.sounds[k] = converted;
    }
    return true;
}

template <typename To, typename From>
void copyMasks(To& out, const From& in)
{
    out.tail.track_mute_from_main_mask = in.tail.track_mute_from_main_mask;
    out.tail.track_mute_from_fx_mask = in.tail.track_mute_from_fx_mask;
    out.tail.thirdTrackMask = in.tail.thirdTrackMask;
}

// Needs a source of layout 3 or later, since the modifiers first appear there.
template <typename To, typename From>
void copyTrigModifiers(To& out, const From& in)
{
    for (size_t i = 0; i < 4; ++i)
        out.tail.trigModifiers[i] = in.tail.trigModifiers[i];
}

template <typename Layout>
std::shared_ptr<Layout> fresh()
{
    return std::make_shared<Layout>(); // value-initialised: all zero
}

// On a version mismatch layout is left unwritten, so a caller must return before reading it.
template <typename Layout>
bool holds(const Wembel::kitStorageContainer_t& container, Layout& layout)
{
    if (container.version() != Layout::kVersion)
        return false;
    container.load(layout);
    return true;
}
// The steps in which only the sounds change.
template <typename To, typename From, typename Convert>
std::shared_ptr<To> soundStepOnly(const Wembel::kitStorageContainer_t& container, Convert convert)
{
    From in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<To>();
    auto& out = *made;
    carryCommon(out, in);
    if (! convertSounds(out, in, convert))
        return nullptr;
    out.fx = in.fx;
    copyMasks(out, in);
    copyTrigModifiers(out, in);
    return made;
}
} // namespace

// The FX record has its own version word, separate from the kit's. Null pointers, converting in
// place and any version but 0 are refused, and destination is written only after those checks, so
// a refused call leaves it as it was.
bool convertFxParamsStorage_v0_v1(fxParamsStorage_t* destination, const fxParamsStorage_t* source)
{
    if (destination == nullptr || source == nullptr || destination == source || source->version != 0)
        return false;
    fxParamsStorage_t out = *source;
    out.version = 1;
    out.values[66] = 0x0100;
    *destination = out;
    return true;
}

// Same refusals as the step before, but the source must be version 1. The added values start at
// 0x4000, a coarse 64, and at 0.
bool convertFxParamsStorage_v1_v2(fxParamsStorage_t* destination, const fxParamsStorage_t* source)
{
    if (destination == nullptr || source == nullptr || destination == source || source->version != 1)
        return false;
    fxParamsStorage_t out = *source;
    out.version = 2;
    out.values[67] = 0x4000;
    out.values[68] = 0;
    *destination = out;
    return true;
}

// The sounds keep their layout but get the transposable flag set. Only two masks are copied by
// hand; thirdTrackMask stays 0 from fresh().
std::shared_ptr<Wembel::kitStorage_v1_t> makeKitStorage_v1(const Wembel::kitStorageContainer_t& container)
{
    Wembel::kitStorage_v0_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v1_t>();
    auto& out = *made;
    carryCommon(out, in);
    copySounds(out, in);
    for (size_t k = 0; k < 12; ++k)
        out.sounds[k].setupParameters[4] = 1; // transposable
    out.fx = in.fx;
    out.tail.track_mute_from_main_mask = in.tail.track_mute_from_main_mask;
    out.tail.track_mute_from_fx_mask = in.tail.track_mute_from_fx_mask;
    return made;
}

// No value is converted here; the contents are carried into the new layout under the new version
// word.
std::shared_ptr<Wembel::kitStorage_v2_t> makeKitStorage_v2(const Wembel::kitStorageContainer_t& container)
{
    Wembel::kitStorage_v1_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v2_t>();
    auto& out = *made;
    carryCommon(out, in);
    copySounds(out, in);
    out.fx = in.fx;
    copyMasks(out, in);
    return made;
}

std::shared_ptr<Wembel::kitStorage_v3_t> makeKitStorage_v3(const Wembel::kitStorageContainer_t& container)
{
    Wembel::kitStorage_v2_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v3_t>();
    auto& out = *made;
    carryCommon(out, in);
    if (! convertSounds(out, in, convertSoundStorage_v0_v1))
        return nullptr;
    out.fx = in.fx;
    // Compares the whole word, so 0x0600 moves up to 0x0700 while 0x0601 would stay as it is.
    if (out.fx.values[43] == 0x0600)
        out.fx.values[43] = 0x0700;
    copyMasks(out, in);
    // Layout 3 brought the trig modifiers; a kit from before starts with these.
    out.tail.trigModifiers[0] = {0, 1, {6, 9, 11, 12}};
    for (size_t i = 1; i < 4; ++i)
        out.tail.trigModifiers[i] = {0, 1, {32, 64, 96, 127}};
    return made;
}

std::shared_ptr<Wembel::kitStorage_v4_t> makeKitStorage_v4(const Wembel::kitStorageContainer_t& container)
{
    Wembel::kitStorage_v3_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v4_t>();
    auto& out = *made;
    carryCommon(out, in);
    if (! convertSounds(out, in, convertSoundStorage_v1_v2))
        return nullptr;
    out.fx = in.fx;
    // The FX track's amp envelope takes the same new scales as a sound's.
    const int attack = hi(in.fx.values[53]);
    // Attack and hold are both read from the old record before either is written, because each new
    // value is worked out from the old pair. Only the coarse bytes count: 0x2A80 enters as 42 and
    // its lower byte is lost.
    const int hold = hi(in.fx.values[54]);
    out.fx.values[53] = fromCoarse(attackHoldToAttack(attack, hold));
    out.fx.values[54] = fromCoarse(attackHoldToHold(attack, hold));
    // Values 55 and 57 are rescaled singly; 56 between them keeps its old value from the copy
    // above.
    out.fx.values[55] = fromCoarse(envelopeTime(hi(in.fx.values[55])));
    out.fx.values[57] = fromCoarse(envelopeTime(hi(in.fx.values[57])));
    out.fx.values[63] = 0;
    copyMasks(out, in);
    copyTrigModifiers(out, in);
    return made;
}

std::shared_ptr<Wembel::kitStorage_v5_t> makeKitStorage_v5(const Wembel::kitStorageContainer_t& container)
{
    return soundStepOnly<Wembel::kitStorage_v5_t, Wembel::kitStorage_v4_t>(container, convertSoundStorage_v2_v3);
}

std::shared_ptr<Wembel::kitStorage_v6_t> makeKitStorage_v6(const Wembel::kitStorageContainer_t& container)
{
    return soundStepOnly<Wembel::kitStorage_v6_t, Wembel::kitStorage_v5_t>(container, convertSoundStorage_v3_v4);
}

std::shared_ptr<Wembel::kitStorage_v7_t> makeKitStorage_v7(const Wembel::kitStorageContainer_t& container)
{
    // Besides the sounds, this step raises the FX record from version 0 to 1. The earlier steps
    // carry the FX version word unchanged, so an FX record with any other version makes this step
    // return null and the kit remains at layout 6.
    Wembel::kitStorage_v6_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v7_t>();
    auto& out = *made;
    carryCommon(out, in);
    if (! convertSounds(out, in, convertSoundStorage_v4_v5))
        return nullptr;
    const fxParamsStorage_t fxIn = in.fx;
    fxParamsStorage_t fxOut{};
    if (! convertFxParamsStorage_v0_v1(&fxOut, &fxIn))
        return nullptr;
    fxOut.values[65] = 0;
    out.fx = fxOut;
    copyMasks(out, in);
    copyTrigModifiers(out, in);
    return made;
}

std::shared_ptr<Wembel::kitStorage_v8_t> makeKitStorage_v8(const Wembel::kitStorageContainer_t& container)
{
    // Value 65 is cleared again although step 7 does so too, because a kit stored as layout 7
    // enters the chain here. The null check covers containers of another version and failed sound
    // conversions.
    auto made = soundStepOnly<Wembel::kitStorage_v8_t, Wembel::kitStorage_v7_t>(container, convertSoundStorage_v5_v6);
    if (made)
        made->fx.values[65] = 0;
    return made;
}

std::shared_ptr<Wembel::kitStorage_v9_t> makeKitStorage_v9(const Wembel::kitStorageContainer_t& container)
{
    Wembel::kitStorage_v8_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v9_t>();
    auto& out = *made;
    carryCommon(out, in);
    copySounds(out, in);
    out.fx = in.fx;
    out.fx.values[65] = 0;
    copyMasks(out, in);
    copyTrigModifiers(out, in);
    return made;
}

std::shared_ptr<Wembel::kitStorage_v10_t> makeKitStorage_v10(const Wembel::kitStorageContainer_t& container)
{
    Wembel::kitStorage_v9_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v10_t>();
    auto& out = *made;
    carryCommon(out, in);
    copySounds(out, in);
    const fxParamsStorage_t fxIn = in.fx;
    fxParamsStorage_t fxOut{};
    // Succeeds only for an FX record already at version 1, as step 7 leaves it. The layer and
    // choke masks are not set in this step and stay 0.
    if (! convertFxParamsStorage_v1_v2(&fxOut, &fxIn))
        return nullptr;
    out.fx = fxOut;
    copyMasks(out, in);
    copyTrigModifiers(out, in);
    out.tail.kitMaskWord = 0xFFFF; // every track takes part
    return made;
}

std::shared_ptr<Wembel::kitStorage_v11_t> makeKitStorage_v11(const Wembel::kitStorageContainer_t& container)
{
    Wembel::kitStorage_v10_t in;
    if (! holds(container, in))
        return nullptr;
    auto made = fresh<Wembel::kitStorage_v11_t>();
    auto& out = *made;
    carryCommon(out, in);
    if (! convertSounds(out, in, convertSoundStorage_v6_v7))
        return nullptr;
    out.fx = in.fx;
    copyMasks(out, in);
    copyTrigModifiers(out, in);
    out.tail.kitMaskWord = in.tail.kitMaskWord;
    // Thirteen entries, one for each of the 12 sound tracks and one for the FX track.
    for (size_t t = 0; t < 13; ++t)
    {
        out.tail.layerMask[t] = in.tail.layerMask[t];
        out.tail.chokeMask[t] = in.tail.chokeMask[t];
    }
    return made;
}

// Returns true only if the container ends at layout 11, including when it was there already and no
// step applied. After a failed step the later ones find no matching version, so the container
// keeps the last layout reached, which may be newer than the one it came with. A version above 11
// is left unchanged and gives false.
bool upgradeKitStorage(Wembel::kitStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    auto& c = *container;
    // A null result is the normal case for steps that don't apply: for a kit at version 8 the
    // first eight calls do nothing, then 9, 10 and 11 are stored in turn. The order of the calls
    // below must stay ascending, or a kit would miss a step.
    auto step = [&c](auto made) {
        if (made)
            c.store(*made);
    };
    step(makeKitStorage_v1(c));
    step(makeKitStorage_v2(c));
    step(makeKitStorage_v3(c));
    step(makeKitStorage_v4(c));
    step(makeKitStorage_v5(c));
    step(makeKitStorage_v6(c));
    step(makeKitStorage_v7(c));
    step(makeKitStorage_v8(c));
    step(makeKitStorage_v9(c));
    step(makeKitStorage_v10(c));
    step(makeKitStorage_v11(c));
    if (c.version() == 11)
        return true;
    reportNotFullyUpgraded();
    return false;
}
} // namespace linqora::pembrak
