/*
 * Each converter checks its source, builds the next layout in a local record and copies it to the
 * destination only at the end. The carry templates take over what two neighbouring layouts share;
 * where a converter then rewrites some of the same values, the carrying has to come first.
 * upgradeSoundStorage drives the chain: a step loads the container into a typed record, converts
 * it and stores the result, which is the input of the next step. A record enters the chain at its
 * own version, because the converters refuse all others.
 */
#include "models/pembrak/model/data/SoundStorageUpgrade.h"

#include "foundation/VostrelLogger.h"
#include "models/pembrak/model/data/LegacyConversionTables.h"
#include "foundation/ReportPrint.h"

namespace linqora::pembrak
{
namespace
{
// The coarse byte of a value, as a signed number.
int hi(uint16_t value) noexcept { return static_cast<int8_t>(value >> 8); }
// Values from 0x8000 up become negative, so foldOctaves treats them as lying below its range.
int16_t asSigned(uint16_t value) noexcept { return static_cast<int16_t>(value); }
// Keeps the low 16 bits, as the unit's own arithmetic does.
uint16_t wrap16(int value) noexcept { return static_cast<uint16_t>(value); }
// The fine byte comes out as zero. A negative coarse value survives the round trip through hi: -1
// becomes 0xFF00 and reads back as -1.
uint16_t fromCoarse(int coarse) noexcept { return wrap16(coarse * 256); }

// Stored indexes of the two LFOs: destination (a stored index × 256),
// waveform, start value and depth.
constexpr size_t kLfoDestination[2] = {7, 8};
constexpr size_t kLfoWaveform[2] = {9, 10};
constexpr size_t kLfoStart[2] = {11, 12};
constexpr size_t kLfoDepth[2] = {15, 16};
// The waveform whose start value means "slew"; in the older layouts a start
// value there meant something else and is cleared.
constexpr int kSlewWaveform = 6;

template <typename Destination, typename Source>
bool usable(const Destination* destination, const Source* source, uint32_t expectedVersion) noexcept
{
    // The version is read last, once both null checks have passed. The addresses are compared as
    // untyped pointers because the two record types differ.
    return destination != nullptr && source != nullptr
           && static_cast<const void*>(destination) != static_cast<const void*>(source)
           && source->version == expectedVersion;
}

template <typename Destination, typename Source>
void carryHead(Destination& out, const Source& in, uint32_t version) noexcept
{
    out.header = in.header;
    // The new number has to be set here, since the next step accepts a record only by its version.
    out.version = version;
    out.tags = in.tags;
    for (size_t i = 0; i < sizeof in.name; ++i)
        out.name[i] = in.name[i];
}

template <typename Destination, typename Source>
void carryValues(Destination& out, const Source& in) noexcept
{
    // Both sides use the same index, so this fits only steps that keep the stored order;
    // convertSoundStorage_v0_v1 moves entries and therefore copies them itself.
    for (size_t j = 0; j < 72; ++j)
        out.values[j] = in.values[j];
}

template <typename Destination, typename Source>
void carryModulation(Destination& out, const Source& in, size_t slots) noexcept
{
    // Slots past the given count keep the zeros the destination was created with.
    for (size_t k = 0; k < slots; ++k)
        out.modulation[k] = in.modulation[k];
}

template <typename Sound>
void clearSlewStartValues(Sound& sound) noexcept
{
    // Only the coarse byte of the waveform decides, so 0x0600 and 0x0680 both clear the start
    // value. A second run changes nothing more.
    for (int lfo = 0; lfo < 2; ++lfo)
        if (hi(sound.values[kLfoWaveform[lfo]]) == kSlewWaveform)
            sound.values[kLfoStart[lfo]] = 0;
}

// Scales value j around the centre, and with it the depth of each LFO that
// modulates j, so that the modulation keeps its audible range.
void scaleAroundCentre(Wembel::soundStorage_v4_t& sound, size_t j, int divisor) noexcept
{
    // The centre, 16384, stays where it is. With divisor 2, 24576 becomes 8192 / 2 + 16384 =
    // 20480; the division rounds toward zero, so both sides shrink toward the centre alike.
    auto scaled = [divisor](uint16_t v) { return wrap16((asSigned(v) - 16384) / divisor + 16384); };
    sound.values[j] = scaled(sound.values[j]);
    // The destination must match as a whole word: for j = 18 that is 0x1200. An LFO pointing
    // anywhere else keeps its depth.
    for (int lfo = 0; lfo < 2; ++lfo)
        if (sound.values[kLfoDestination[lfo]] == static_cast<uint16_t>(j * 256))
            sound.values[kLfoDepth[lfo]] = scaled(sound.values[kLfoDepth[lfo]]);
}

// Brings the pitch (j18) into 10240..22528 in octave steps of 3072 and
// moves the octaves into the transpose.
void foldOctaves(Wembel::soundStorage_v4_t& sound) noexcept
{
    // An octave is 12 coarse steps of 256, hence 3072. Value and transpose move in opposite
    // directions, so their sum stays the same: 3000 rises through 6072 and 9144 to 12216 in three
    // steps, which gives a transpose of -36.
    int v = asSigned(sound.values[18]);
    int n = 0;
    if (v < 10240)
    {
        // The bound allows up to five steps, a transpose of -60. A value of 0 needs four and lands
        // on 12288.
        while (n >= -4)
        {
            v += 3072;
            --n;
            if (v >= 10240)
                break;
        }
    }
    else if (v > 22528)
    {
        // Four steps are enough for the largest signed value: 32767 comes down to 20479 with a
        // transpose of 48.
        while (n < 4)
        {
            v -= 3072;
            ++n;
            if (v <= 22528)
                break;
        }
    }
    // A pitch already in range leaves both the value and the transpose as they were carried over.
    if (n != 0)
    {
        sound.values[18] = wrap16(v);
        sound.setupParameters.transpose = static_cast<int8_t>(12 * n);
    }
}

template <typename To, typename From, bool (*Convert)(To*, const From*)>
std::shared_ptr<To> makeFrom(const Wembel::soundStorageContainer_t& container)
{
    From source;
    container.load(source);
    auto made = std::make_shared<To>();
    // A container of another version is turned away here by the converter's own check, and the
    // unused record is released with its pointer.
    if (! Convert(made.get(), &source))
        return nullptr;
    return made;
}
} // namespace

bool convertSoundStorage_v0_v1(Wembel::soundStorage_v1_t* destination, const Wembel::soundStorage_v0_t* source)
{
    if (! usable(destination, source, 0))
        return false;
    const auto& in = *source;
    Wembel::soundStorage_v1_t out{};
    carryHead(out, in, 1);
    // The cast puts negative machine types outside 0..7 as well: -1 becomes 255.
    const bool ownMachine = static_cast<uint8_t>(in.setupParameters[0]) <= 7;
    for (size_t j = 1; j <= 6; ++j)
        out.values[j] = in.values[j];
    for (size_t j = 9; j <= 43; ++j)
        out.values[j] = in.values[j];
    // Entry 44 drops out of the order, so 45..51 each move down by one.
    for (size_t j = 44; j <= 50; ++j)
        out.values[j] = in.values[j + 1];
    // Layout 0 kept j26 of machines 0..7 at j44.
    out.values[26] = ownMachine ? in.values[44] : in.values[26];
    for (size_t lfo = 0; lfo < 2; ++lfo)
    {
        // 0x002C is tested as a whole word because its coarse byte is 0, which the remap would
        // take for destination 0. It is cleared only for machines outside 0..7; for the others it
        // does go through the remap as 0.
        const uint16_t old = in.values[kLfoDestination[lfo]];
        out.values[kLfoDestination[lfo]] =
            ! ownMachine && old == 0x002C ? 0 : fromCoarse(remapLegacyDestination(hi(old)));
    }
    for (size_t i = 0; i < 5; ++i)
        out.setupParameters[i] = in.setupParameters[i];
    // The sixth setup parameter sat in the first reserved byte, so the two reserved bytes after it
    // move down one place.
    out.setupParameters[5] = static_cast<int8_t>(in.reserved[0]);
    out.reserved[0] = in.reserved[1];
    out.reserved[1] = in.reserved[2];
    // Four slots come from layout 0; the others of the twenty that the next step reads stay zero.
    carryModulation(out, in, 4);
    out.trailer = in.trailer;
    *destination = out;
    return true;
}

bool convertSoundStorage_v1_v2(Wembel::soundStorage_v2_t* destination, const Wembel::soundStorage_v1_t* source)
{
    if (! usable(destination, source, 1))
        return false;
    const auto& in = *source;
    Wembel::soundStorage_v2_t out{};
    carryHead(out, in, 2);
    carryValues(out, in);
    const int m = in.setupParameters[0];
    if (m >= 0 && m <= 7)
    {
        out.values[26] = fromCoarse(legacyParam26(hi(in.values[26])));
        // Counts down by one, with 0 going round to 7: a coarse 3 becomes 2 and 0 becomes 7. The
        // fine byte is dropped.
        const int lowered = hi(in.values[27]) - 1;
        out.values[27] = fromCoarse(lowered < 0 ? 7 : lowered);
    }
    else
    {
        // Each new value depends on the old pair, so both are read from the source and not from
        // the partly rewritten output. Entry 42 is carried unchanged.
        const int attack = hi(in.values[39]);
        const int hold = hi(in.values[40]);
        out.values[39] = fromCoarse(attackHoldToAttack(attack, hold));
        out.values[40] = fromCoarse(attackHoldToHold(attack, hold));
        out.values[41] = fromCoarse(envelopeTime(hi(in.values[41])));
        out.values[43] = fromCoarse(envelopeTime(hi(in.values[43])));
    }
    for (size_t i = 0; i < 6; ++i)
        out.setupParameters[i] = in.setupParameters[i];
    out.reserved[0] = in.reserved[0];
    out.reserved[1] = in.reserved[1];
    for (size_t k = 0; k < 20; ++k)
    {
        // The older slot holds just the coarse part: 5 becomes a depth of 0x0500.
        out.modulation[k].depth = fromCoarse(in.modulation[k].value);
        out.modulation[k].code = in.modulation[k].code;
    }
    out.trailer = in.trailer;
    *destination = out;
    return true;
}

bool convertSoundStorage_v2_v3(Wembel::soundStorage_v3_t* destination, const Wembel::soundStorage_v2_t* source)
{
    if (! usable(destination, source, 2))
        return false;
    const auto& in = *source;
    Wembel::soundStorage_v3_t out{};
    carryHead(out, in, 3);
    carryValues(out, in);
    // The index order is the only link between the old array and the named fields, so these pairs
    // must not be rearranged.
    out.setupParameters.machineType = in.setupParameters[0];
    out.setupParameters.velocityVolMode = in.setupParameters[1];
    out.setupParameters.envResetMask = in.setupParameters[2];
    out.setupParameters.filterKeyTracking = in.setupParameters[3];
    out.setupParameters.transposable = in.setupParameters[4];
    out.setupParameters.pitchbend_depth = in.setupParameters[5];
    // The older array has no entry for this; foldOctaves may set it in the next step.
    out.setupParameters.transpose = 0;
    carryModulation(out, in, 20);
    out.trailer = in.trailer;
    *destination = out;
    return true;
}

bool convertSoundStorage_v3_v4(Wembel::soundStorage_v4_t* destination, const Wembel::soundStorage_v3_t* source)
{
    if (! usable(destination, source, 3))
        return false;
    const auto& in = *source;
    Wembel::soundStorage_v4_t out{};
    carryHead(out, in, 4);
    carryValues(out, in);
    out.setupParameters = in.setupParameters;
    carryModulation(out, in, 20);
    out.trailer = in.trailer;

    const int m = out.setupParameters.machineType;
    // For machine 20, a j20 of 32512 becomes 16128 / 4 + 16384 = 20416.
    if (m == 20)
        scaleAroundCentre(out, 20, 4);
    if (m == 19)
        scaleAroundCentre(out, 21, 2);
    // The machines that run on tracks 1..8 fold their pitch; those of them
    // whose pitch range was twice as wide are halved first.
    const bool halvesPitch = (m >= 8 && m <= 20) || m == 34 || (m >= 39 && m <= 42);
    const bool foldsPitch = halvesPitch || (m >= 0 && m <= 7) || (m >= 36 && m <= 38) || m == 44;
    // Halving must come before folding, because the limits in foldOctaves apply to the halved
    // scale: 32512 first becomes 24448, then one octave down gives 21376 and a transpose of 12.
    if (halvesPitch)
        scaleAroundCentre(out, 18, 2);
    if (foldsPitch)
        foldOctaves(out);
    if (m != 37)
    {
        // Reverses the value: 0 becomes 32512 and 32512 becomes 0. An LFO aimed at it (0x1600) has
        // its depth mirrored about 16384 to match, so 20480 becomes 12288.
        out.values[22] = wrap16(32512 - asSigned(out.values[22]));
        for (int lfo = 0; lfo < 2; ++lfo)
            if (out.values[kLfoDestination[lfo]] == 22 * 256)
                out.values[kLfoDepth[lfo]] = wrap16(32768 - asSigned(out.values[kLfoDepth[lfo]]));
    }
    *destination = out;
    return true;
}

bool convertSoundStorage_v4_v5(Wembel::soundStorage_v5_t* destination, const Wembel::soundStorage_v4_t* source)
{
    if (! usable(destination, source, 4))
        return false;
    const auto& in = *source;
    Wembel::soundStorage_v5_t out{};
    carryHead(out, in, 5);
    // Entries 51..53 receive fixed starting values below, and anything the source holds past 50 is
    // not taken over.
    for (size_t j = 1; j <= 50; ++j)
        out.values[j] = in.values[j];
    out.values[51] = 0x3F00;
    out.values[52] = 0x2775;
    out.values[53] = 0x0100;
    out.setupParameters = in.setupParameters;
    // These two settings override what the struct copy has just brought in, so they must stay
    // after it.
    out.setupParameters.velocityVolMode = 2;
    out.setupParameters.pitchbend_depth = 0;
    carryModulation(out, in, 20);
    out.playParameters.playMode = 2;
    out.playParameters.portamentoAmount = 100;
    out.trailer = in.trailer;
    *destination = out;
    return true;
}

bool convertSoundStorage_v5_v6(Wembel::soundStorage_v6_t* destination, const Wembel::soundStorage_v5_t* source)
{
    if (! usable(destination, source, 5))
        return false;
    const auto& in = *source;
    Wembel::soundStorage_v6_t out{};
    carryHead(out, in, 6);
    carryValues(out, in);
    out.setupParameters = in.setupParameters;
    carryModulation(out, in, 20);
    out.playParameters = in.playParameters;
    out.trailer = in.trailer;
    clearSlewStartValues(out);
    *destination = out;
    return true;
}

bool convertSoundStorage_v6_v7(Wembel::soundStorage_v7_t* destination, const Wembel::soundStorage_v6_t* source)
{
    if (! usable(destination, source, 6))
        return false;
    const auto& in = *source;
    Wembel::soundStorage_v7_t out{};
    carryHead(out, in, 7);
    carryValues(out, in);
    out.setupParameters = in.setupParameters;
    carryModulation(out, in, 20); // the four Key Tracking slots start empty
    out.playParameters = in.playParameters;
    out.trailer = in.trailer;
    // Repeated for records that were stored as layout 6 and never passed through the previous
    // step. For those that did, the values are already 0.
    clearSlewStartValues(out);
    *destination = out;
    return true;
}

// These seven wrappers just pair two layouts with their converter. The container is not altered;
// storing the result is left to the caller.
std::shared_ptr<Wembel::soundStorage_v1_t> makeSoundStorage_v1(const Wembel::soundStorageContainer_t& c)
{
    return makeFrom<Wembel::soundStorage_v1_t, Wembel::soundStorage_v0_t, convertSoundStorage_v0_v1>(c);
}
std::shared_ptr<Wembel::soundStorage_v2_t> makeSoundStorage_v2(const Wembel::soundStorageContainer_t& c)
{
    return makeFrom<Wembel::soundStorage_v2_t, Wembel::soundStorage_v1_t, convertSoundStorage_v1_v2>(c);
}
std::shared_ptr<Wembel::soundStorage_v3_t> makeSoundStorage_v3(const Wembel::soundStorageContainer_t& c)
{
    return makeFrom<Wembel::soundStorage_v3_t, Wembel::soundStorage_v2_t, convertSoundStorage_v2_v3>(c);
}
std::shared_ptr<Wembel::soundStorage_v4_t> makeSoundStorage_v4(const Wembel::soundStorageContainer_t& c)
{
    return makeFrom<Wembel::soundStorage_v4_t, Wembel::soundStorage_v3_t, convertSoundStorage_v3_v4>(c);
}
std::shared_ptr<Wembel::soundStorage_v5_t> makeSoundStorage_v5(const Wembel::soundStorageContainer_t& c)
{
    return makeFrom<Wembel::soundStorage_v5_t, Wembel::soundStorage_v4_t, convertSoundStorage_v4_v5>(c);
}
std::shared_ptr<Wembel::soundStorage_v6_t> makeSoundStorage_v6(const Wembel::soundStorageContainer_t& c)
{
    return makeFrom<Wembel::soundStorage_v6_t, Wembel::soundStorage_v5_t, convertSoundStorage_v5_v6>(c);
}
std::shared_ptr<Wembel::soundStorage_v7_t> makeSoundStorage_v7(const Wembel::soundStorageContainer_t& c)
{
    return makeFrom<Wembel::soundStorage_v7_t, Wembel::soundStorage_v6_t, convertSoundStorage_v6_v7>(c);
}

void reportNotFullyUpgraded()
{
    // The line break belongs to the printed text only; the logger gets the same words without it.
    foundation::printReport("Not fully upgraded! (missing code?)\n");
    foundation::getGlobalLogger()->warn("Not fully upgraded! (missing code?)");
}

bool upgradeSoundStorage(Wembel::soundStorageContainer_t* container)
{
    // A missing container fails without a report, which is kept for a chain that stopped early.
    if (container == nullptr)
        return false;
    auto& c = *container;
    // The steps must run in ascending order, since each reads what the one before has stored. A
    // container at layout 5 passes the first five unchanged and then goes to 6 and 7; in
    // descending order it would gain only one version.
    if (auto next = makeSoundStorage_v1(c))
        c.store(*next);
    if (auto next = makeSoundStorage_v2(c))
        c.store(*next);
    if (auto next = makeSoundStorage_v3(c))
        c.store(*next);
    if (auto next = makeSoundStorage_v4(c))
        c.store(*next);
    if (auto next = makeSoundStorage_v5(c))
        c.store(*next);
    if (auto next = makeSoundStorage_v6(c))
        c.store(*next);
    if (auto next = makeSoundStorage_v7(c))
        c.store(*next);
    // This also accepts a container that held layout 7 from the start, for which no step applied.
    if (c.version() == 7)
        return true;
    reportNotFullyUpgraded();
    return false;
}
} // namespace linqora::pembrak
