// The FX and CV track setup blocks: readers, upgrade chains, defaults.

#include "models/brennic/model/data/InnerUpgradeSteps.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageChecks.h"

#include <cstring>
#include <utility>

namespace linqora::brennic
{
using namespace Brennic;

namespace
{
constexpr size_t kDestinationCount = kDestinationsPerSource;

// The FX values the unit keeps for itself read as zero.
bool fxValueIsRead(int index) { return (index >= 0 && index <= 9) || (index >= 26 && index <= 72); }
// The reader and the step to version 4 share this rule, so both keep values 0..67 and zero the
// rest.
bool cvValueIsRead(int index) { return index >= 0 && index <= 67; }

// The later four sources entry by entry: A of each source, then B of each.
template <typename Out, typename In>
void readLaterSources(Out& out, const In& in)
{
    for (size_t i = 0; i < kDestinationCount; ++i)
    {
        out.pitchBend[i] = readDestination(in.pitchBend[i]);
        out.modWheel[i] = readDestination(in.modWheel[i]);
        out.breath[i] = readDestination(in.breath[i]);
        out.aftertouch[i] = readDestination(in.aftertouch[i]);
    }
}

// Shared by the FX and CV readers. Both failure checks come before the first write, so a refused
// block leaves destination as it was. Past them the read cannot fail: fields are replaced, not
// refused.
template <typename Record, typename Block>
bool readSetup(Record* destination, const Block* source, uint32_t current, const char* reader, bool (*valueIsRead)(int))
{
    if (destination == nullptr || source == nullptr)
        return false;
    const Block in = *source;
    if (in.version != current)
    {
        // A wrong version is reported, whereas a null argument fails silently.
        reportWrongVersion(reader, in.version);
        return false;
    }
    Record& out = *destination;
    // The count is that of the stored block, so the record's values must be at least as long.
    constexpr int count = sizeof in.values / sizeof in.values[0];
    // Values that are not read are written as zero rather than skipped, so nothing of an earlier
    // record stays in destination.
    for (int i = 0; i < count; ++i)
        out.values[i] = valueIsRead(i) ? in.values[i] : 0;
    readLaterSources(out.modulation, in.modulation);
    // The result can be dropped: it is false only for a missing argument, and both addresses exist
    // here.
    Serializer::readModulationSource(&out.modulation.velocity, &in.modulation.velocity);
    // The two setup bytes are taken as stored, without a range check.
    out.setup[0] = in.setup[0];
    out.setup[1] = in.setup[1];
    out.version = in.version;
    return true;
}

// A new modulation block routes every entry nowhere: no depth, on the FX
// track, at the given "none" parameter.
modulationStorage_t unroutedModulation(int8_t noneParameter)
{
    // Value-initialised, so whatever the loop does not set, such as the rest of the velocity
    // source, is zero.
    modulationStorage_t block{};
    const modDestinationStorage_t none{0, 4, noneParameter};
    for (size_t i = 0; i < kDestinationCount; ++i)
    {
        block.velocity.entries[i] = none;
        block.pitchBend[i] = none;
        block.modWheel[i] = none;
        block.breath[i] = none;
        block.aftertouch[i] = none;
    }
    return block;
}

// Both ends of a range are included, and ranges must not overlap or a value would be halved twice.
// The version check guards against the same thing: a second call finds version 1 and changes
// nothing.
template <typename Container>
bool rescaleToVersion1(Container& container, std::initializer_list<std::pair<int, int>> ranges)
{
    if (container.version() != 0)
        return false;
    // This is a copy; the container changes only at store, when values and version go in together.
    auto block = container.template as<setupStorage_v0_t>();
    for (auto [first, last] : ranges)
        for (int i = first; i <= last; ++i)
            block.values[i] = halvedAroundCentre(block.values[i]);
    block.version = 1;
    container.store(block);
    return true;
}

// For steps where only the number changes. The version 0 layout still fits, because the plain
// values keep their shape until toModulatedLayout.
template <typename Container>
bool versionOnlyStep(Container& container, uint32_t from)
{
    if (container.version() != from)
        return false;
    auto block = container.template as<setupStorage_v0_t>();
    block.version = from + 1;
    container.store(block);
    return true;
}

// From the 112 plain values to a layout of its own values and a modulation
// block: the values the track reads carried, every entry routed nowhere.
template <typename Layout, typename Container>
bool toModulatedLayout(Container& c, uint32_t from, bool (*valueIsRead)(int), int8_t noneParameter)
{
    if (c.version() != from)
        return false;
    // The old values are copied out first, since store puts a different layout into the same
    // container.
    const auto old = c.template as<setupStorage_v0_t>();
    Layout block{};
    block.version = from + 1;
    // Counted on the new layout, which must not hold more than the old 112 values; old values
    // beyond it are dropped. With fxValueIsRead, 0..9 and 26..72 are carried while 10..25 become
    // 0.
    constexpr int count = sizeof block.values / sizeof block.values[0];
    for (int i = 0; i < count; ++i)
        block.values[i] = valueIsRead(i) ? old.values[i] : 0;
    block.modulation = unroutedModulation(noneParameter);
    c.store(block);
    return true;
}

// The same values and block with the two setup bytes added (2, 0).
template <typename Old, typename New, typename Container>
bool withSetupBytes(Container& c, uint32_t from)
{
    if (c.version() != from)
        return false;
    const auto old = c.template as<Old>();
    New block{};
    block.version = from + 1;
    // Counted on the new layout, so the old one must have at least as many values.
    constexpr int count = sizeof block.values / sizeof block.values[0];
    for (int i = 0; i < count; ++i)
        block.values[i] = old.values[i];
    block.modulation = old.modulation;
    // The same two bytes as fillDefaultRoutings sets, so upgraded and default records agree on
    // them.
    block.setup[0] = 2;
    block.setup[1] = 0;
    c.store(block);
    return true;
}

// Values 0..59 stay. Whatever 60..111 held is overwritten: 60..63 become 0x4000, 64..67 become
// 0x2000 and 68..111 become 0. The first two groups match makeDefaultCvParams, and the next step
// carries them on, as it keeps 0..67.
bool cvToVersion3(cvSetupStorageContainer_t& c)
{
    if (c.version() != 2)
        return false;
    auto block = c.as<setupStorage_v0_t>();
    for (int i = 60; i < 112; ++i)
        block.values[i] = i <= 63 ? 0x4000 : i <= 67 ? 0x2000 : 0;
    block.version = 3;
    c.store(block);
    return true;
}

// Every source's entries routed nowhere at the given parameter, except the
// few default depths on entry A (and B of the mod wheel).
template <typename Record>
void fillDefaultRoutings(Record& out, uint8_t noneParameter)
{
    // The parameter must be the track's own "none" number: 73 for FX and 68 for CV, each one past
    // the last value its reader takes.
    const modDestination_t none{0, 0, noneParameter};
    for (size_t i = 0; i < kDestinationCount; ++i)
    {
        out.modulation.velocity.entries[i] = none;
        out.modulation.pitchBend[i] = none;
        out.modulation.modWheel[i] = none;
        out.modulation.breath[i] = none;
        out.modulation.aftertouch[i] = none;
    }
    // These come after the loop, which would otherwise clear them. Only the depth changes, so the
    // five entries still point at the "none" parameter.
    out.modulation.pitchBend[0].depth = 0x0200;
    out.modulation.modWheel[0].depth = 0x0400;
    out.modulation.modWheel[1].depth = 0x2000;
    out.modulation.breath[0].depth = 0x4000;
    out.modulation.aftertouch[0].depth = 0x2000;
    out.setup[0] = 2;
    out.setup[1] = 0;
}

// Both ends are included, so 0 to 11 writes twelve values. There is no bounds check; last must lie
// inside the record's values.
template <typename Record>
void setValues(Record& out, int first, int last, uint16_t value)
{
    for (int i = first; i <= last; ++i)
        out.values[i] = value;
}
} // namespace

// Accepts version 4 only; an older block has to pass through upgradeFxParams first.
bool Serializer::readFxParams(fxParams_t* destination, const fxSetupStorage_v4_t* source)
{
    return readSetup(destination, source, kCurrentFxVersion, "readFxParams", fxValueIsRead);
}

bool Serializer::readCvParams(cvParams_t* destination, const cvSetupStorage_v5_t* source)
{
    return readSetup(destination, source, kCurrentCvVersion, "readCvParams", cvValueIsRead);
}

// toVersion is the version the step produces, so it acts only on a container at toVersion - 1.
// False means either that the version did not match or that no such step exists; the container is
// unchanged in both cases.
bool upgradeFxStep(fxSetupStorageContainer_t& container, uint32_t toVersion)
{
    switch (toVersion)
    {
    case 1: return rescaleToVersion1(container, {{69, 72}});
    case 2: return versionOnlyStep(container, 1);
    case 3: return toModulatedLayout<fxSetupStorage_v3_t>(container, 2, fxValueIsRead, 73);
    case 4: return withSetupBytes<fxSetupStorage_v3_t, fxSetupStorage_v4_t>(container, 3);
    default: return false;
    }
}

// Numbered by target version like upgradeFxStep. Step 3 has to fill values 60..67 before step 4
// moves the block to the modulated layout.
bool upgradeCvStep(cvSetupStorageContainer_t& container, uint32_t toVersion)
{
    switch (toVersion)
    {
    case 1: return rescaleToVersion1(container, {{36, 39}, {56, 59}});
    case 2: return versionOnlyStep(container, 1);
    case 3: return cvToVersion3(container);
    case 4: return toModulatedLayout<cvSetupStorage_v4_t>(container, 3, cvValueIsRead, 68);
    case 5: return withSetupBytes<cvSetupStorage_v4_t, cvSetupStorage_v5_t>(container, 4);
    default: return false;
    }
}

bool Serializer::upgradeFxParams(fxSetupStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    // Step results are ignored because a false is normal for a block that starts later. At version
    // 2, steps 1 and 2 are skipped, then 3 and 4 apply. The order must ascend, as each step needs
    // the version the previous one left.
    for (uint32_t version = 1; version <= kCurrentFxVersion; ++version)
        upgradeFxStep(*container, version);
    // The version reached decides the outcome. A block newer than the current version matches no
    // step and ends here too, unchanged.
    if (container->version() != kCurrentFxVersion)
    {
        reportNotFullyUpgraded();
        return false;
    }
    return true;
}

bool Serializer::upgradeCvParams(cvSetupStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    // A block at version 3 skips the first three steps and takes 4 and 5; one already at 5 passes
    // through untouched and succeeds.
    for (uint32_t version = 1; version <= kCurrentCvVersion; ++version)
        upgradeCvStep(*container, version);
    if (container->version() != kCurrentCvVersion)
    {
        reportNotFullyUpgraded();
        return false;
    }
    return true;
}

// The record is built aside and assigned whole, so nothing of the previous contents survives.
void Serializer::makeDefaultFxParams(fxParams_t* fx)
{
    if (fx == nullptr)
        return;
    fxParams_t out{};
    out.version = kCurrentFxVersion;
    // Index and value pairs; an index not listed, such as 31, stays zero. Each listed index is one
    // that fxValueIsRead accepts.
    static constexpr std::pair<int, uint16_t> values[] = {
        {3, 0x7F00},  {26, 0x7500}, {27, 0x3300}, {28, 0x5A00}, {29, 0x7F00}, {30, 0x6000}, {32, 0x7F00},
        {35, 0x7F00}, {36, 0x1700}, {38, 0x1000}, {39, 0x4000}, {40, 0x2000}, {42, 0x7F00}, {45, 0x2D00},
        {46, 0x0800}, {47, 0x2000}, {48, 0x4000}, {49, 0x4000}, {51, 0x7F00}, {52, 0x4000}, {53, 0x6000},
        {54, 0x6000}, {55, 0x0400}, {56, 0x0400}, {57, 0x4000}, {58, 0x4000}, {65, 0x2400}, {66, 0x2800},
        {67, 0x1B00}, {68, 0x3400}, {69, 0x4000}, {70, 0x4000}, {71, 0x4000}, {72, 0x4000}};
    for (auto [index, value] : values)
        out.values[index] = value;
    fillDefaultRoutings(out, 73);
    *fx = out;
}

void Serializer::makeDefaultCvParams(cvParams_t* cv)
{
    if (cv == nullptr)
        return;
    cvParams_t out{};
    out.version = kCurrentCvVersion;
    // The ranges here do not overlap, so their order is free. Values 20, 21, 28..31 and 46..51 are
    // left at zero. The nested loop gives 32..35, and likewise 52..55, the values 0x0800, 0x0900,
    // 0x0A00 and 0x0B00.
    setValues(out, 0, 11, 0x4000);
    setValues(out, 12, 15, 0x0700);
    setValues(out, 16, 19, 0x0500);
    setValues(out, 22, 25, 0x4000);
    setValues(out, 26, 27, 0x0800);
    // Two groups of four channels, each with its own numbers 8..11.
    for (int group : {32, 52})
        for (int i = 0; i < 4; ++i)
            out.values[group + i] = static_cast<uint16_t>((0x08 + i) << 8);
    setValues(out, 36, 39, 0x4000);
    setValues(out, 40, 41, 0x7000);
    setValues(out, 42, 43, 0x0400);
    setValues(out, 44, 45, 0x4000);
    setValues(out, 56, 63, 0x4000);
    // 60..63 and 64..67 must stay in step with cvToVersion3 if upgraded blocks are to start from
    // the same values as new ones.
    setValues(out, 64, 67, 0x2000);
    fillDefaultRoutings(out, 68);
    *cv = out;
}
} // namespace linqora::brennic
