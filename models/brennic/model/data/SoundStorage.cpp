// The sound block: its reader, its upgrade chain and the default sound.

#include "models/brennic/model/data/InnerUpgradeSteps.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageChecks.h"

#include <cstring>

namespace linqora::brennic
{
using namespace Brennic;

namespace
{
constexpr size_t kDestinationCount = kDestinationsPerSource;

// The sound values the unit recomputes itself: whatever is stored, they read
// as the centre or as zero.
bool readsAsCentre(int index)
{
    // These indices and those of readsAsZero are disjoint, so the order in which readSound tests
    // the two makes no difference.
    return index == 18 || index == 19 || index == 20 || index == 44 || index == 97 || index == 98 || index == 99;
}
bool readsAsZero(int index) { return index == 96 || index == 102 || index == 103; }

// Indices that keep their value from version 4 to 5 and 5 to 6.
bool carriedFromVersion4(int index)
{
    // The gaps are 18 to 20, 44 and everything from 96 up. The first four read as the centre in
    // readSound whatever is stored, so dropping them in an upgrade loses nothing.
    return (index >= 0 && index <= 17) || (index >= 21 && index <= 43) || (index >= 45 && index <= 95);
}

// N is deduced from both arrays, so source and destination of different lengths do not compile.
template <size_t N>
void readDestinations(modDestination_t (&out)[N], const modDestinationStorage_t (&in)[N])
{
    for (size_t i = 0; i < N; ++i)
        out[i] = readDestination(in[i]);
}

// At most 16 characters, stopping at a NUL, the rest zero.
void copyName(uint8_t (&destination)[16], const uint8_t (&source)[16])
{
    // Clearing first drops whatever the source holds behind its NUL. A name that uses all 16 bytes
    // ends up without a terminator.
    std::memset(destination, 0, sizeof destination);
    for (size_t i = 0; i < sizeof source && source[i] != 0; ++i)
        destination[i] = source[i];
}

// The eight parameters version 1 halves, each unless its selector picks the
// one mode (44) in which the old resolution already was right.
struct RescaledWord
{
    // Both are indices into values: the value at target is halved unless the value at selector
    // equals kSelectorKeepsResolution.
    int target;
    int selector;
};
constexpr RescaledWord kVersion1Rescaled[] = {{72, 68}, {92, 88}, {73, 69}, {93, 89},
                                              {74, 70}, {94, 90}, {75, 71}, {95, 91}};
constexpr uint16_t kSelectorKeepsResolution = 44;

bool upgradeToVersion1(soundStorageContainer_t& container)
{
    const int32_t versionId = static_cast<int32_t>(container.wordAt(offsetof(soundStorage_v0_t, versionId)));
    if (versionId < 0)
        foundation::printReportAndWarn("upgrade(snd v1, snd v0): versionId=%d\n", versionId);
    // A negative versionId has only been reported so far; this test is what turns it away, since
    // it is not 0.
    if (container.hasMagic() || versionId != 0)
        return false;
    auto sound = container.as<soundStorage_v0_t>();
    // No target is also a selector, so a halved value cannot change a later decision. With
    // values[68] at 44, values[72] stays; otherwise a stored 0x6000 becomes 0x5000, half as far
    // from 0x4000.
    for (const auto& word : kVersion1Rescaled)
        if (sound.values[word.selector] != kSelectorKeepsResolution)
            sound.values[word.target] = halvedAroundCentre(sound.values[word.target]);
    sound.versionId = 1;
    container.store(sound);
    return true;
}

bool upgradeToVersion2(soundStorageContainer_t& container)
{
    // The magic has to be ruled out first. In the version 3 layout, offset 224 falls on values[98]
    // and values[99], and a 1 followed by a 0 there would read as version 1.
    if (container.hasMagic() || container.wordAt(offsetof(soundStorage_v0_t, versionId)) != 1)
        return false;
    auto sound = container.as<soundStorage_v0_t>();
    // Versions 1 and 2 share their bytes, so raising the number is the whole upgrade.
    sound.versionId = 2;
    container.store(sound);
    return true;
}

// Moves the block from the oldest layout to the one with a header: the name goes from the end to
// the front and the version from offset 224 to 4. Fields without an older counterpart, such as
// resonanceBoost, start at zero.
bool upgradeToVersion3(soundStorageContainer_t& container)
{
    if (container.hasMagic() || container.wordAt(offsetof(soundStorage_v0_t, versionId)) != 2)
        return false;
    const auto old = container.as<soundStorage_v0_t>();
    soundStorage_v3_t sound{};
    // From here on hasMagic() is true, which shuts out steps 1 to 3 and is required by steps 4 to
    // 6.
    sound.magic = kSoundMagic;
    sound.version = 3;
    sound.tags = 0;
    std::memcpy(sound.name, old.name, sizeof sound.name);
    for (size_t i = 0; i < 112; ++i)
        sound.values[i] = old.values[i];
    std::memcpy(sound.setupParameters, old.setupParameters, sizeof sound.setupParameters);
    sound.modulation = old.modulation;
    sound.endMarker = kSoundEndMarker;
    container.store(sound);
    return true;
}

bool upgradeToVersion4(soundStorageContainer_t& container)
{
    if (! container.hasMagic() || container.wordAt(4) != 3)
        return false;
    auto sound = container.as<soundStorage_v3_t>();
    // The layout does not change, so these bytes may hold anything in a version 3 block. They are
    // cleared before version 4 gives them a meaning.
    sound.resonanceBoost = 0;
    std::memset(sound.reserved, 0, sizeof sound.reserved);
    sound.version = 4;
    container.store(sound);
    return true;
}

// Goes from 112 values to 104, dropping indices 104 to 111, and gives the four setup parameters
// fields of their own. The end marker is required here but not in step 4, so a version 3 block
// without it stops at version 4 and upgradeSound fails.
bool upgradeToVersion5(soundStorageContainer_t& container)
{
    if (! container.hasMagic() || container.wordAt(4) != 4
        || container.wordAt(offsetof(soundStorage_v3_t, endMarker)) != kSoundEndMarker)
        return false;
    const auto old = container.as<soundStorage_v4_t>();
    soundStorage_v5_t sound{};
    sound.magic = kSoundMagic;
    sound.version = 5;
    sound.tags = old.tags;
    copyName(sound.name, old.name);
    for (int i = 0; i < kSoundValues; ++i)
        sound.values[i] = carriedFromVersion4(i) ? old.values[i] : 0;
    // Index 100 is not carried over, so it starts at the centre. Step 6 keeps it and readSound
    // passes it through unchanged.
    sound.values[100] = 0x4000;
    sound.oscillatorDrift = old.setupParameters[0];
    sound.portamentoMode = old.setupParameters[1];
    sound.legatoMode = old.setupParameters[2];
    sound.velocityVolMode = old.setupParameters[3];
    sound.resonanceBoost = old.resonanceBoost;
    sound.modulation = old.modulation;
    sound.endMarker = kSoundEndMarker;
    // The new layout is 16 bytes shorter than the old one; store clears the container first, so no
    // old bytes remain behind the end marker.
    container.store(sound);
    return true;
}

bool upgradeToVersion6(soundStorageContainer_t& container)
{
    if (! container.hasMagic() || container.wordAt(4) != 5
        || container.wordAt(offsetof(soundStorage_v5_t, endMarker)) != kSoundEndMarker)
        return false;
    const auto old = container.as<soundStorage_v5_t>();
    // Versions 5 and 6 share one struct, so the copy already carries header, modulation, setup
    // fields and end marker. Only what version 6 changes is written below.
    soundStorage_v6_t sound = old;
    copyName(sound.name, old.name);
    std::memset(sound.reserved, 0, sizeof sound.reserved);
    // Besides the carried ranges, 100 and 101 survive because version 5 already uses this
    // numbering. Indices 18 to 20, 44, 96 to 99, 102 and 103 become zero.
    for (int i = 0; i < kSoundValues; ++i)
        sound.values[i] = carriedFromVersion4(i) || i == 100 || i == 101 ? old.values[i] : 0;
    // A mode of 6 no longer uses its partner value.
    if (sound.values[86] == 6)
        sound.values[82] = 0;
    if (sound.values[87] == 6)
        sound.values[83] = 0;
    sound.version = 6;
    container.store(sound);
    return true;
}
} // namespace

// Runs the single step that leads to toVersion. It returns true only if the container held the
// version just before it and was converted; otherwise the container stays as it was.
bool upgradeSoundStep(soundStorageContainer_t& container, uint32_t toVersion)
{
    switch (toVersion)
    {
    case 1: return upgradeToVersion1(container);
    case 2: return upgradeToVersion2(container);
    case 3: return upgradeToVersion3(container);
    case 4: return upgradeToVersion4(container);
    case 5: return upgradeToVersion5(container);
    case 6: return upgradeToVersion6(container);
    default: return false;
    }
}

bool Serializer::readModulationSource(modVelocitySource_t* destination, const modVelocitySourceStorage_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const modVelocitySourceStorage_t in = *source;
    readDestinations(destination->entries, in.entries);
    // The stored flag is a signed byte, so 0xFF arrives as -1 and is replaced by 0 with a warning.
    // The value byte below is taken without a check.
    destination->bipolar = static_cast<uint8_t>(checkedRange(in.bipolar, "src->bipolar", 0, 1, 0));
    destination->value = in.value;
    return true;
}

// Decodes a host-order block of the current version, so older blocks must pass through
// upgradeSound first. A null pointer or a wrong version leaves the destination untouched; single
// fields out of range are replaced and the read still succeeds.
bool Serializer::readSound(sound_t* destination, const soundStorage_v6_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const soundStorage_v6_t in = *source;
    if (in.version != kCurrentSoundVersion)
    {
        reportWrongVersion("readSound", in.version);
        return false;
    }
    sound_t& out = *destination;
    for (int i = 0; i < kSoundValues; ++i)
        out.values[i] = readsAsCentre(i) ? 0x4000 : readsAsZero(i) ? 0 : in.values[i];

    // The replacements are not all zero: a stored portamentoMode of 3 becomes 2. They equal the
    // values in makeDefaultSound except for oscillatorDrift, which falls back to 0 here but
    // defaults to 1 there.
    out.oscillatorDrift =
        static_cast<uint8_t>(checkedRange(in.oscillatorDrift, "src->setupParameters.oscillatorDrift", 0, 1, 0));
    out.portamentoMode =
        static_cast<uint8_t>(checkedRange(in.portamentoMode, "src->setupParameters.portamentoMode", 0, 2, 2));
    out.legatoMode = static_cast<uint8_t>(checkedRange(in.legatoMode, "src->setupParameters.legatoMode", 0, 1, 0));
    out.velocityVolMode =
        static_cast<uint8_t>(checkedRange(in.velocityVolMode, "src->setupParameters.velocityVolMode", 0, 3, 2));
    out.resonanceBoost =
        static_cast<uint8_t>(checkedRange(in.resonanceBoost, "src->setupParameters.resonanceBoost", 0, 1, 1));

    readModulationSource(&out.modulation.velocity, &in.modulation.velocity);
    readDestinations(out.modulation.pitchBend, in.modulation.pitchBend);
    readDestinations(out.modulation.modWheel, in.modulation.modWheel);
    readDestinations(out.modulation.breath, in.modulation.breath);
    readDestinations(out.modulation.aftertouch, in.modulation.aftertouch);

    readStoredName(out.name, in.name, "NEW SOUND");
    out.tags = in.tags;
    return true;
}

bool Serializer::upgradeSound(soundStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    // Steps must run upwards, each producing the version the next one expects. A version 3 block
    // is declined by steps 1 to 3 and converted by 4, 5 and 6, so a false from a single step is no
    // error and is ignored.
    for (uint32_t version = 1; version <= kCurrentSoundVersion; ++version)
        upgradeSoundStep(*container, version);
    // Judging the final state lets a block that was already current pass. On failure the container
    // keeps the last version it reached.
    if (! container->hasMagic() || container->wordAt(4) != kCurrentSoundVersion)
    {
        reportNotFullyUpgraded();
        return false;
    }
    return true;
}

void Serializer::makeDefaultSound(sound_t* sound)
{
    if (sound == nullptr)
        return;
    // Zero-filling leaves the name empty, the tags at 0 and the velocity source's value and
    // bipolar flag at 0; nothing below sets them.
    sound_t out{};
    for (int i = 0; i < kSoundValues; ++i)
        out.values[i] = static_cast<uint16_t>(getLogicalSoundWord(i).defaultValue);
    out.oscillatorDrift = 1;
    out.portamentoMode = 2;
    out.legatoMode = 0;
    out.velocityVolMode = 2;
    out.resonanceBoost = 1;

    struct Routing
    {
        int16_t depth;
        uint8_t paramId;
    };
    using Source = Routing[kDestinationCount];
    // Entries with depth 0 still store their parameter index, so the order and content of all five
    // slots matter.
    static constexpr Source velocity = {{0, 38}, {0, 43}, {0, 35}, {0, 40}, {0, 36}};
    static constexpr Source pitchBend = {{0x0200, 20}, {0, 34}, {0, 39}, {0, 12}, {0, 13}};
    static constexpr Source modWheel = {{0x0400, 32}, {0x2000, 33}, {0, 34}, {0, 92}, {0, 94}};
    static constexpr Source breath = {{0x4000, 92}, {0, 93}, {0, 94}, {0, 95}, {0, 33}};
    static constexpr Source aftertouch = {{0x2000, 33}, {0, 34}, {0, 39}, {0, 93}, {0, 94}};
    const auto fill = [](modDestination_t(&entries)[kDestinationCount], const Source& routings) {
        // The braces follow the field order of modDestination_t: depth, track, paramId. Every
        // default routing therefore has track 0.
        for (size_t i = 0; i < kDestinationCount; ++i)
            entries[i] = {routings[i].depth, 0, routings[i].paramId};
    };
    fill(out.modulation.velocity.entries, velocity);
    fill(out.modulation.pitchBend, pitchBend);
    fill(out.modulation.modWheel, modWheel);
    fill(out.modulation.breath, breath);
    fill(out.modulation.aftertouch, aftertouch);
    *sound = out;
}
} // namespace linqora::brennic
