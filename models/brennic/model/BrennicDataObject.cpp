/*
 * Turns rows of the description table into parameters and moves modulation data between those
 * parameters and the stored block. Each declaration also fills two lookups, by row number and by
 * group index, which later carry incoming values to the right parameter. Outgoing modulation is
 * collected in host order, swapped to the unit's order and written as one record; incoming words
 * and slots are set without telling the host. Declarations must therefore come before any lookup
 * or transfer.
 */
#include "models/brennic/model/BrennicDataObject.h"

#include "models/brennic/model/data/StorageByteOrder.h"

#include <algorithm>

namespace linqora::brennic
{
using Brennic::kDestinationsPerSource;

BrennicDataObject::BrennicDataObject(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : TransmittingDataObject(ioProcessor, std::move(hooks))
{
    // The Brennic's unranged values are the unit's (its globals, the
    // project's global slot): the editor shows them and never edits them.
    refuseGuiValuesWithoutRange();
}

void BrennicDataObject::startThreadIfStopped()
{
    if (! isThreadRunning())
        startThread();
}

juce::Identifier BrennicDataObject::getIdentifierForRowNumber(int rowNumber) const
{
    const auto found = idsByRowNumber.find(rowNumber);
    return found == idsByRowNumber.end() ? juce::Identifier() : found->second;
}

juce::Identifier BrennicDataObject::getIdentifierForGroupIndex(int groupIndex) const
{
    // An index below zero or past the end gives the null identifier, as does a gap inside the list
    // that no parameter was declared for.
    if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= idsByGroupIndex.size())
        return {};
    return idsByGroupIndex[static_cast<size_t>(groupIndex)];
}

void BrennicDataObject::addMachineParameter(const juce::Identifier& id, const ParameterDescription& row,
                                            int rowNumber, bool exposedToHost, std::optional<int> track)
{
    TableRow tableRow;
    tableRow.defaultValue = row.defaultValue;
    tableRow.range = {row.minimum, row.maximum};
    tableRow.fineResolution = row.highResolution != 0;
    tableRow.displayName = editor_core::makeParameterName(row.section, row.name, track);
    tableRow.logicalNumber = rowNumber;
    tableRow.destinationNumber = row.groupIndex;
    tableRow.deviceParameterId = row.wireNumber;
    tableRow.availabilityMask = row.modulationFlags;
    // The row's group files the parameter; host parameters are made from
    // group 0, which holds them all.
    tableRow.group = row.group;
    declareTableParameter(id, tableRow, track, exposedToHost, 0);

    // try_emplace keeps the first identifier: when a second parameter is declared with the same
    // row number, the lookup still gives the earlier one.
    idsByRowNumber.try_emplace(rowNumber, id);
    // A row with a negative group index is left out here and can be found by its row number alone.
    if (row.groupIndex >= 0)
    {
        const auto index = static_cast<size_t>(row.groupIndex);
        // Rows may come in any order of group index. Index 5 on an empty list makes six entries,
        // the first five null until their own rows are declared.
        if (idsByGroupIndex.size() <= index)
            idsByGroupIndex.resize(index + 1);
        // The first declaration wins here too, so both lookups agree on which parameter stands for
        // a repeated row.
        if (idsByGroupIndex[index].isNull())
            idsByGroupIndex[index] = id;
    }
}

void BrennicDataObject::addMachineParameterByNumber(const juce::Identifier& id, int rowNumber, bool exposedToHost,
                                                    std::optional<int> track)
{
    addMachineParameter(id, getParameterDescription(rowNumber), rowNumber, exposedToHost, track);
}

void BrennicDataObject::addMachineParameters(std::span<const RowDeclaration> declarations)
{
    for (const auto& declaration : declarations)
        addMachineParameterByNumber(*declaration.id, declaration.row, declaration.exposedToHost);
}

void BrennicDataObject::addPlainParameter(const juce::Identifier& id, int defaultValue, Range range)
{
    addParameter(id, defaultValue, range, true);
}

namespace
{
constexpr editor_core::MachineDataObject::Range kSourceValueRange{0, 32512};
constexpr editor_core::MachineDataObject::Range kDepthRange{0, 65536};
constexpr editor_core::MachineDataObject::Range kDestinationRange{0, 32512};
// The middle of the depth range, 0 to 65536, and the stored depth 0. A parameter at 32768
// therefore has no effect, one below it has a negative depth.
constexpr int kNoModulation = 32768;

// The declaration order of the sources, which is not the block's.
constexpr ModulationSource kDeclarationOrder[] = {ModulationSource::velocity, ModulationSource::aftertouch,
                                                  ModulationSource::pitchBend, ModulationSource::modWheel,
                                                  ModulationSource::breath};

// The result points into the caller's block, so writing through it fills that block. Velocity
// needs its own path because its slots sit inside a structure beside the flag and value, while the
// other sources are plain arrays.
Brennic::modDestinationStorage_t* entriesOf(Brennic::modulationStorage_t& block, ModulationSource source)
{
    switch (source)
    {
        case ModulationSource::velocity: return block.velocity.entries;
        case ModulationSource::pitchBend: return block.pitchBend;
        case ModulationSource::modWheel: return block.modWheel;
        case ModulationSource::breath: return block.breath;
        case ModulationSource::aftertouch: return block.aftertouch;
    }
    return block.velocity.entries;
}

// Only the order in which the parameters are read: entriesOf picks the place in the block. A
// source missing from this list would go out with all its slots zero.
constexpr ModulationSource kBlockOrder[] = {ModulationSource::velocity, ModulationSource::pitchBend,
                                            ModulationSource::modWheel, ModulationSource::breath,
                                            ModulationSource::aftertouch};
} // namespace

void BrennicDataObject::declareModulationParameters(const ModulationKeys& keys, BipolarFlagPlace place)
{
    const Range bipolarRange{0, 1};
    if (place == BipolarFlagPlace::first)
        addPlainParameter(*keys.bipolar, 0, bipolarRange);
    for (const auto source : kDeclarationOrder)
    {
        const auto& slots = keys.of(source);
        addPlainParameter(*slots.value, 0, kSourceValueRange);
        for (const auto* depth : slots.depth)
            addPlainParameter(*depth, kNoModulation, kDepthRange);
        for (const auto* destination : slots.destination)
            addPlainParameter(*destination, 0, kDestinationRange);
        if (source == ModulationSource::velocity && place == BipolarFlagPlace::afterVelocity)
            addPlainParameter(*keys.bipolar, 0, bipolarRange);
    }
}

// A single missing parameter gives up the whole block, so a half-filled one never reaches
// writeModulationBlock.
std::optional<Brennic::modulationStorage_t> BrennicDataObject::modulationBlock(const ModulationKeys& keys) const
{
    Brennic::modulationStorage_t block{};
    int bipolar = 0;
    if (! getValue(*keys.bipolar, bipolar))
        return std::nullopt;
    block.velocity.bipolar = bipolar != 0 ? 1 : 0;
    // The source's own value parameter is not read: the block goes out with 0 whatever the editor
    // holds.
    block.velocity.value = 0;
    for (const auto source : kBlockOrder)
    {
        const auto& slots = keys.of(source);
        auto* entries = entriesOf(block, source);
        for (int slot = 0; slot < kDestinationsPerSource; ++slot)
        {
            int depth = 0;
            int destination = 0;
            if (! getValue(*slots.depth[static_cast<size_t>(slot)], depth)
                || ! getValue(*slots.destination[static_cast<size_t>(slot)], destination))
                return std::nullopt;
            // The stored depth is signed 16-bit around no modulation: the top
            // of the range does not fit and goes out as the largest depth.
            Brennic::modDestinationStorage_t entry{};
            // Depth 0 becomes -32768, 32768 becomes 0 and 65536 becomes 32767. The clamp must come
            // before the subtraction: 65536 would otherwise give 32768, which wraps to -32768 in
            // 16 bits and turns the largest depth into the smallest.
            entry.depth = static_cast<int16_t>(std::clamp(depth, 0, 65535) - kNoModulation);
            entry.track = 0;
            // The range ends at 32512, which is 127 x 256, so the quotient fits the signed byte.
            // The remainder is lost: 2600 is stored as 10 and comes back from applyModulationSlots
            // as 2560.
            entry.paramId = static_cast<int8_t>(destination / 256);
            entries[slot] = entry;
        }
    }
    return block;
}

bool BrennicDataObject::writeModulationBlock(const ModulationKeys& keys, uint8_t recordType, uint16_t argument)
{
    const auto block = modulationBlock(keys);
    if (! block)
        return false;
    // The swap goes into a second block. The record is then sent as the raw bytes of the
    // structure, so its layout is the format the unit reads.
    Brennic::modulationStorage_t unitOrder{};
    Brennic::swapByteOrder(*block, unitOrder);
    return writeRecord(recordType, argument, reinterpret_cast<const uint8_t*>(&unitOrder), sizeof unitOrder);
}

void BrennicDataObject::applyModulation(const ModulationKeys& keys, const modSources_t& modulation)
{
    // The slots leave out the bipolar flag, so it follows on its own. The sources' value
    // parameters keep what they had.
    applyModulationSlots(keys, modulation);
    setValueFromMachine(*keys.bipolar, modulation.velocity.bipolar, false);
}

void BrennicDataObject::applyWordsByGroupIndex(const uint16_t* words, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto id = getIdentifierForGroupIndex(i);
        // The position in the array is the group index, and gaps in the list are passed over. The
        // cast restores the sign: the word 0xFFFF is set as -1, not as 65535.
        if (! id.isNull() && id.toString().isNotEmpty())
            setValueFromMachine(id, static_cast<int16_t>(words[i]), false);
    }
}
} // namespace linqora::brennic
