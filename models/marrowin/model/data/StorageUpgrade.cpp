/*
 * Raises stored kits, sounds and effect blocks to the current version one step at a time. Each
 * step first checks that its source is at the version it expects, then builds the next record
 * apart from the source, and answers false or null on a mismatch. Kit steps run the sound and
 * effect steps on the records embedded in the kit, and containerStep lets the same steps serve
 * standalone containers. The three entry points at the end list the steps in version order for the
 * foundation's chain, so a step may rely on what the step before it wrote.
 */
#include "models/marrowin/model/data/StorageUpgrade.h"

#include "foundation/KitStorageUpgrade.h"
#include "foundation/StorageChecks.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace linqora::marrowin::Marrowin
{
namespace
{
using foundation::kitHeaderVersion;
using foundation::zeroed;

// Sound positions the steps touch.
constexpr int kFilterTypePosition = 50;
constexpr int kPortamentoSwitchPosition = 71;
constexpr int kPortamentoTimePosition = 72;
// First and last of four neighbouring positions, 73 to 76, both inclusive.
constexpr int kFirstRatioOffsetPosition = 73;
constexpr int kLastRatioOffsetPosition = 76;
constexpr int kFilterEnvelopeDelayPosition = 77;
constexpr int kLfo1WaveformPosition = 9;
constexpr int kLfo2WaveformPosition = 10;
constexpr int kLfo1StartPosition = 11;
constexpr int kLfo2StartPosition = 12;
constexpr uint16_t kPortamentoSwitchOff = 0x3F00;
constexpr uint16_t kPortamentoTimeDefault = 0x2700;
constexpr uint16_t kRatioOffsetCentre = 0x4000;
// The type is judged by the whole 16-bit value: 0x3FF is still below the limit, 0x400 is not.
constexpr uint16_t kFilterTypeLimit = 0x400;
constexpr uint16_t kLastFilterType = 0x300;
// The one waveform whose start phase version 6 no longer keeps; compared
// with the raw stored value, as the unit does.
constexpr uint16_t kFreeRunningWaveform = 6;
constexpr int8_t kDefaultPortamentoAmount = 100;

// Effect positions the steps touch.
constexpr int kFxSecondSlotPosition = 8;
constexpr int kPatternVolumePosition = 24;
constexpr uint16_t kPatternVolumeDefault = 0x6400;
// Positions up to here keep their number from effect version 1 to 2; those after it move, because
// the input sends take twice the room.
constexpr int kLastCarriedFxPosition = 28;
constexpr int kFirstInputSendPosition = 29;
constexpr int kOldOverdrivePosition = 32;
// First position after the split sends: 29 + 2 * 3 = 35.
constexpr int kOverdrivePosition = 35;
constexpr int kDualMonoPosition = 36;
constexpr uint16_t kDualMonoOn = 0x100;

// What version 3 puts into a new macro page.
constexpr uint8_t kNewMacroSettings[kMacroSettings] = {0, 30, 31, 32, 33, 108, 113, 45, 34};
constexpr uint8_t kNewVoiceReuse = 1;

// A sound from version 1 on carries its magic words; version 0 only its
// version is checked.
template <typename Sound>
bool soundIsAt(const Sound& s, uint32_t version)
{
    // The tail is read at the place the Sound layout gives it, so the template argument has to
    // match the version asked for.
    return s.version == version && s.head == kSoundMagicHead && s.tail == kSoundMagicTail;
}

// Moves an 8-bit amount into the high byte of a 16-bit one and leaves the low byte zero: 0x40
// becomes 0x4000 and 0xFF becomes 0xFF00.
uint16_t widenedAmount(uint8_t amount)
{
    return static_cast<uint16_t>(amount << 8);
}

// A kit step that keeps the layout: the record copied, its version raised,
// each sound through the sound step when there is one.
template <typename Layout, typename SoundStep>
std::shared_ptr<Layout> sameLayoutStep(const Layout& s, uint32_t toVersion, SoundStep soundStep)
{
    // The whole record is copied first, so whatever the step does not touch, such as effects, MIDI
    // tracks and macros, carries over unchanged.
    auto d = std::make_shared<Layout>(s);
    d->header.version = toVersion;
    // A nullptr step has to be sorted out at compile time, since the call in the loop would not
    // compile for it. With a real step, one refused sound drops the whole kit, so no kit with
    // mixed sound versions comes out.
    if constexpr (! std::is_same_v<SoundStep, std::nullptr_t>)
        for (int t = 0; t < kTracks; ++t)
        {
            const auto sound = s.sounds[t];
            if (! soundStep(sound, d->sounds[t]))
                return nullptr;
        }
    return d;
}
} // namespace

// Only the version and the transpose change. The magic words are copied as they stand, so a
// version 0 sound without them passes here and is refused by upgradeSoundToV2.
bool upgradeSoundToV1(const soundStorage_v0_t& s, soundStorage_v1_t& d)
{
    if (s.version != 0)
        return false;
    // Built in a local and assigned last, as in the other sound and effect steps: a refusal leaves
    // d untouched, and s is fully read before d is written.
    soundStorage_v1_t next = s;
    next.version = 1;
    next.transpose = 0;
    d = next;
    return true;
}

bool upgradeSoundToV2(const soundStorage_v1_t& s, soundStorage_v2_t& d)
{
    if (! soundIsAt(s, 1))
        return false;
    // The layout shrinks from 283 to 282 bytes, so the fields are carried over by name instead of
    // copying the record whole. Starting from zeroed bytes leaves the portamento type, style,
    // slope and gating at zero, as only the amount is set below.
    soundStorage_v2_t next;
    zeroed(next);
    next.head = s.head;
    next.version = 2;
    next.tags = s.tags;
    std::memcpy(next.name, s.name, sizeof next.name);
    std::memcpy(next.values, s.values, sizeof next.values);
    // These two replace whatever version 1 held at positions 71 and 72, so they must come after
    // the copy of the values.
    next.values[kPortamentoSwitchPosition] = kPortamentoSwitchOff;
    next.values[kPortamentoTimePosition] = kPortamentoTimeDefault;
    next.velocityVolMode = s.velocityVolMode;
    next.envResetMask = s.envResetMask;
    std::memcpy(next.modulation, s.modulation, sizeof next.modulation);
    // The arpeggiator settings and pattern, key scaling, keytracking,
    // pitch-bend depth and transpose keep their order.
    constexpr size_t arpToTranspose =
        offsetof(soundStorage_v1_t, transpose) + 1 - offsetof(soundStorage_v1_t, defaultArpMode);
    // Copies one run of bytes from defaultArpMode up to and including transpose; the + 1 in the
    // length covers transpose itself. This holds only while both layouts keep the same fields,
    // sizes and order within the run. A field inserted on one side would shift all that follow it
    // without a compile error.
    std::memcpy(reinterpret_cast<uint8_t*>(&next) + offsetof(soundStorage_v2_t, defaultArpMode),
                reinterpret_cast<const uint8_t*>(&s) + offsetof(soundStorage_v1_t, defaultArpMode), arpToTranspose);
    next.portamentoAmount = kDefaultPortamentoAmount;
    next.tail = s.tail;
    d = next;
    return true;
}

bool upgradeSoundToV3(const soundStorage_v2_t& s, soundStorage_v3_t& d)
{
    if (! soundIsAt(s, 2))
        return false;
    soundStorage_v3_t next = s;
    next.version = 3;
    // Resets all four positions to the centre, whatever version 2 held there.
    for (int position = kFirstRatioOffsetPosition; position <= kLastRatioOffsetPosition; ++position)
        next.values[position] = kRatioOffsetCentre;
    // Out-of-range types fall back to the last one: 0x500 becomes 0x300, while 0x200 stays as it
    // is.
    if (next.values[kFilterTypePosition] >= kFilterTypeLimit)
        next.values[kFilterTypePosition] = kLastFilterType;
    d = next;
    return true;
}

bool upgradeSoundToV4(const soundStorage_v3_t& s, soundStorage_v4_t& d)
{
    if (! soundIsAt(s, 3))
        return false;
    soundStorage_v4_t next;
    zeroed(next);
    next.head = s.head;
    next.version = 4;
    next.tags = s.tags;
    std::memcpy(next.name, s.name, sizeof next.name);
    std::memcpy(next.values, s.values, sizeof next.values);
    next.velocityVolMode = s.velocityVolMode;
    next.envResetMask = s.envResetMask;
    for (int g = 0; g < kModulationGroups; ++g)
        for (int k = 0; k < kAssignmentsPerGroup; ++k)
        {
            // Amounts change scale, not meaning: 0x20 in the byte form becomes 0x2000. The
            // destination keeps its number.
            const byteModAssignmentStorage_t old = s.modulation[g][k];
            next.modulation[g][k].amount = widenedAmount(old.amount);
            next.modulation[g][k].destination = old.destination;
        }
    // The run is measured on the version 2 layout although s is at version 3; the two share their
    // bytes, so the offsets agree.
    constexpr size_t arpToTranspose =
        offsetof(soundStorage_v2_t, transpose) + 1 - offsetof(soundStorage_v2_t, defaultArpMode);
    std::memcpy(reinterpret_cast<uint8_t*>(&next) + offsetof(soundStorage_v4_t, defaultArpMode),
                reinterpret_cast<const uint8_t*>(&s) + offsetof(soundStorage_v2_t, defaultArpMode), arpToTranspose);
    next.playMode = 0;
    next.mono_note_priority = 0;
    // The run above ends at transpose, so the portamento fields are carried one by one.
    next.portamentoAmount = s.portamentoAmount;
    next.portamentoType = s.portamentoType;
    next.portamentoStyle = s.portamentoStyle;
    next.portamentoSlope = s.portamentoSlope;
    next.portamentoGating = s.portamentoGating;
    next.tail = s.tail;
    d = next;
    return true;
}

bool upgradeSoundToV5(const soundStorage_v4_t& s, soundStorage_v5_t& d)
{
    if (! soundIsAt(s, 4))
        return false;
    soundStorage_v5_t next = s;
    next.version = 5;
    // Cleared even if version 4 held a value there.
    next.values[kFilterEnvelopeDelayPosition] = 0;
    d = next;
    return true;
}

bool upgradeSoundToV6(const soundStorage_v5_t& s, soundStorage_v6_t& d)
{
    if (! soundIsAt(s, 5))
        return false;
    soundStorage_v6_t next = s;
    next.version = 6;
    // Each LFO is judged by its own waveform. A stored 0x0006 matches and clears the start phase;
    // 0x0600 does not, and the phase is kept.
    if (next.values[kLfo1WaveformPosition] == kFreeRunningWaveform)
        next.values[kLfo1StartPosition] = 0;
    if (next.values[kLfo2WaveformPosition] == kFreeRunningWaveform)
        next.values[kLfo2StartPosition] = 0;
    d = next;
    return true;
}

bool upgradeFxSetupToV1(const fxSetupStorage_v0_t& s, fxSetupStorage_v1_t& d)
{
    if (s.version != 0)
        return false;
    fxSetupStorage_v1_t next = s;
    next.version = 1;
    // Position 8 is cleared here and skipped by upgradeFxSetupToV2, so it stays zero through both
    // steps.
    next.values[kFxSecondSlotPosition] = 0;
    next.values[kPatternVolumePosition] = kPatternVolumeDefault;
    d = next;
    return true;
}

bool upgradeFxSetupToV2(const fxSetupStorage_v1_t& s, fxSetupStorage_v2_t& d)
{
    if (s.version != 1)
        return false;
    fxSetupStorage_v2_t next;
    zeroed(next);
    next.version = 2;
    // Starts at 1, so position 0 is not carried and stays zero like position 8.
    for (int position = 1; position <= kLastCarriedFxPosition; ++position)
        if (position != kFxSecondSlotPosition)
            next.values[position] = s.values[position];
    // The input sends split into left and right.
    for (int send = 0; send < 3; ++send)
    {
        // Old position 29 fills 29 and 30, 30 fills 31 and 32, and 31 fills 33 and 34. Reading
        // from s matters, because the new positions overlap the old ones. The three extra sends
        // and the dual mono switch are the four 16-bit values by which the block grows from 108 to
        // 116 bytes.
        const uint16_t value = s.values[kFirstInputSendPosition + send];
        next.values[kFirstInputSendPosition + 2 * send] = value;
        next.values[kFirstInputSendPosition + 2 * send + 1] = value;
    }
    // The overdrive moves from 32 to 35, since 32 now belongs to a send.
    next.values[kOverdrivePosition] = s.values[kOldOverdrivePosition];
    next.values[kDualMonoPosition] = kDualMonoOn;
    d = next;
    return true;
}

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 0)
        return nullptr;
    const kitStorage_v0_t& s = container.v0;
    auto d = foundation::startNextKit<kitStorage_v1_t>(s, 1);
    // The name goes through readStoredName in this step alone; later steps do not convert it
    // again.
    foundation::readStoredName(d->header.name, s.header.name);
    for (int t = 0; t < kTracks; ++t)
        if (! upgradeSoundToV1(s.sounds[t], d->sounds[t]))
            return nullptr;
    if (! upgradeFxSetupToV1(s.fx, d->fx))
        return nullptr;
    // The length comes from the destination, so the version 0 area must be at least that large.
    std::memcpy(d->midiTracks, s.midiTrackArea, sizeof d->midiTracks);
    return d;
}

std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 1)
        return nullptr;
    // Copying sizeof *d bytes out of container.v1 relies on both layouts having the same size,
    // 2048 bytes.
    auto d = std::make_shared<kitStorage_v2_t>();
    // The two layouts agree but for the masks, which version 1 leaves
    // reserved.
    std::memcpy(d.get(), &container.v1, sizeof *d);
    d->header.version = 2;
    // -1 sets every bit, so no track is left out of either mask. It has to follow the copy, which
    // would otherwise bring the reserved bytes back.
    d->track_mute_from_main_mask = -1;
    d->track_mute_from_fx_mask = -1;
    return d;
}

std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 2)
        return nullptr;
    const kitStorage_v2_t& s = container.v2;
    auto d = foundation::startNextKit<kitStorage_v3_t>(s, 3);
    // A version 2 kit still holds version 1 sounds, because the step before raised only the kit's
    // own version; hence the sound step to version 2 here.
    for (int t = 0; t < kTracks; ++t)
        if (! upgradeSoundToV2(s.sounds[t], d->sounds[t]))
            return nullptr;
    d->fx = s.fx;
    std::memcpy(d->midiTracks, s.midiTracks, sizeof d->midiTracks);
    d->voiceConfig = s.voiceConfig;
    d->track_mute_from_main_mask = s.track_mute_from_main_mask;
    d->track_mute_from_fx_mask = s.track_mute_from_fx_mask;
    std::memcpy(d->macros.settings, kNewMacroSettings, sizeof d->macros.settings);
    for (int m = 0; m < kMacros; ++m)
    {
        // One byte longer than the stored name, to give snprintf room for its terminator.
        // Zero-filled, so the bytes after a short name such as MACRO0 are stored as zeros; a name
        // of full length is stored without a terminator.
        char name[kNameLength + 1] = {};
        std::snprintf(name, sizeof name, "MACRO%d", m);
        std::memcpy(d->macros.macros[m].name, name, kNameLength);
    }
    return d;
}

std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 3)
        return nullptr;
    // The container's v3 member serves kit versions 3 to 5, which share a layout, so the next two
    // steps read it as well.
    return sameLayoutStep(container.v3, 4, upgradeSoundToV3);
}

std::shared_ptr<kitStorage_v5_t> upgradeKitStorageToV5(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 4)
        return nullptr;
    // Only the header version changes; the sounds stay at version 3.
    return sameLayoutStep(container.v3, 5, nullptr);
}

std::shared_ptr<kitStorage_v6_t> upgradeKitStorageToV6(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 5)
        return nullptr;
    const kitStorage_v5_t& s = container.v3;
    auto d = foundation::startNextKit<kitStorage_v6_t>(s, 6);
    for (int t = 0; t < kTracks; ++t)
        if (! upgradeSoundToV4(s.sounds[t], d->sounds[t]))
            return nullptr;
    d->fx = s.fx;
    std::memcpy(d->midiTracks, s.midiTracks, sizeof d->midiTracks);
    d->voiceConfig.voiceSteal = s.voiceConfig.voiceSteal;
    for (int t = 0; t < kTracks; ++t)
    {
        const oldVoicePerTrackStorage_t old = s.voiceConfig.voicePerTrack[t];
        // The initialiser fills the fields by position, so its order must follow the struct's
        // declaration. The fifth field is new and starts at 1 for every track.
        d->voiceConfig.voicePerTrack[t] = {old.lockedVoices, old.unison, old.unisonSpread, old.layer,
            static_cast<int8_t>(kNewVoiceReuse)};
    }
    d->track_mute_from_main_mask = s.track_mute_from_main_mask;
    d->track_mute_from_fx_mask = s.track_mute_from_fx_mask;
    std::memcpy(d->macros.settings, s.macros.settings, sizeof d->macros.settings);
    for (int m = 0; m < kMacros; ++m)
    {
        const oldMacroStorage_t& old = s.macros.macros[m];
        macroStorage_t& macro = d->macros.macros[m];
        std::memcpy(macro.name, old.name, sizeof macro.name);
        macro.setting = old.setting;
        for (int k = 0; k < kMacroTargets; ++k)
        {
            // Macro targets are widened just as the sounds' modulation amounts are in
            // upgradeSoundToV4, so both reach the 16-bit scale in the same kit step.
            macro.targets[k].amount = widenedAmount(old.targets[k].amount);
            macro.targets[k].destination = old.targets[k].destination;
        }
    }
    return d;
}

std::shared_ptr<kitStorage_v7_t> upgradeKitStorageToV7(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 6)
        return nullptr;
    // Versions 6 to 8 share the container's v6 member, so this step and the next two read it.
    return sameLayoutStep(container.v6, 7, nullptr);
}

std::shared_ptr<kitStorage_v8_t> upgradeKitStorageToV8(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 7)
        return nullptr;
    return sameLayoutStep(container.v6, 8, upgradeSoundToV5);
}

std::shared_ptr<kitStorage_v9_t> upgradeKitStorageToV9(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 8)
        return nullptr;
    const kitStorage_v8_t& s = container.v6;
    auto d = foundation::startNextKit<kitStorage_v9_t>(s, 9);
    // The sounds are at version 5 on both sides and can be copied as bytes. The rest goes field by
    // field because the effect block changes its layout.
    std::memcpy(d->sounds, s.sounds, sizeof d->sounds);
    if (! upgradeFxSetupToV2(s.fx, d->fx))
        return nullptr;
    std::memcpy(d->midiTracks, s.midiTracks, sizeof d->midiTracks);
    d->voiceConfig = s.voiceConfig;
    d->track_mute_from_main_mask = s.track_mute_from_main_mask;
    d->track_mute_from_fx_mask = s.track_mute_from_fx_mask;
    d->macros = s.macros;
    return d;
}

std::shared_ptr<kitStorage_v10_t> upgradeKitStorageToV10(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 9)
        return nullptr;
    // From version 9 on the kit is read through the container's v11 member.
    return sameLayoutStep(container.v11, 10, nullptr);
}

std::shared_ptr<kitStorage_v11_t> upgradeKitStorageToV11(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 10)
        return nullptr;
    // Brings the sounds from 5 to 6, the first sound change since kit version 8.
    return sameLayoutStep(container.v11, 11, upgradeSoundToV6);
}

namespace
{
// A sound or effect step on a container: the step's record, or nothing.
template <typename Next, typename Source, typename Step>
auto containerStep(Step step)
{
    return [step](const auto& container) -> std::shared_ptr<Next> {
        // The bytes are copied into a record of their own, so the step reads a properly typed
        // source, separate from the container. Source has to be the layout of the version just
        // below Next.
        Source source;
        std::memcpy(&source, container.bytes, sizeof source);
        return foundation::steppedRecord<Next>(source, step);
    };
}

} // namespace

// Each step accepts exactly one version, so order matters: a kit at version 8 takes the steps to
// 9, 10 and 11. Embedded sounds advance only on the way to kit versions 1, 3, 4, 6, 8 and 11, and
// effects only to 1 and 9. A new kit version needs its step appended here and kCurrentKitVersion
// raised with it.
bool upgradeKitStorage(kitStorageContainer_t* container)
{
    return foundation::runUpgradeChain(
        container, foundation::kitHeaderVersion<kitStorageContainer_t>, kCurrentKitVersion,
        upgradeKitStorageToV1,
        upgradeKitStorageToV2,
        upgradeKitStorageToV3,
        upgradeKitStorageToV4,
        upgradeKitStorageToV5,
        upgradeKitStorageToV6,
        upgradeKitStorageToV7,
        upgradeKitStorageToV8,
        upgradeKitStorageToV9,
        upgradeKitStorageToV10,
        upgradeKitStorageToV11);
}

// Uses the very functions the kit steps call, so a changed sound step affects standalone sounds
// and kits alike. A sound at version 3, for example, has its amounts widened, then its filter
// envelope delay cleared, then its LFO start phases checked.
bool upgradeSoundStorage(soundStorageContainer_t* container)
{
    return foundation::runUpgradeChain(
        container, foundation::storedVersion<soundStorageContainer_t>, kCurrentSoundVersion,
        containerStep<soundStorage_v1_t, soundStorage_v0_t>(upgradeSoundToV1),
        containerStep<soundStorage_v2_t, soundStorage_v1_t>(upgradeSoundToV2),
        containerStep<soundStorage_v3_t, soundStorage_v2_t>(upgradeSoundToV3),
        containerStep<soundStorage_v4_t, soundStorage_v3_t>(upgradeSoundToV4),
        containerStep<soundStorage_v5_t, soundStorage_v4_t>(upgradeSoundToV5),
        containerStep<soundStorage_v6_t, soundStorage_v5_t>(upgradeSoundToV6));
}

// A version 0 block takes both steps: the pattern volume set to 0x6400 in the first is carried at
// position 24 by the second.
bool upgradeFxSetupStorage(fxSetupStorageContainer_t* container)
{
    return foundation::runUpgradeChain(
        container, foundation::storedVersion<fxSetupStorageContainer_t>, kCurrentFxVersion,
        containerStep<fxSetupStorage_v1_t, fxSetupStorage_v0_t>(upgradeFxSetupToV1),
        containerStep<fxSetupStorage_v2_t, fxSetupStorage_v1_t>(upgradeFxSetupToV2));
}
} // namespace linqora::marrowin::Marrowin
