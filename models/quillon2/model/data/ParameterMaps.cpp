/*
 * Inverts the parameter table: a build walks it once in row order, picks a map by each row's page
 * and writes the row number at the row's block index. The accessors then read one process-wide set
 * of maps, and the audio lookup first decides whether the index falls in the machine's part, the
 * filter's part or the plain block. Row 0 can serve as "none" because it has no block index of its
 * own.
 */
#include "models/quillon2/model/data/ParameterMaps.h"

#include "models/quillon2/model/data/ParameterTable.h"
#include "foundation/BuiltOnce.h"
#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

namespace linqora::quillon2
{
namespace
{
// A second row for the same index replaces the first: audio index 58 receives row 70, then row 71,
// and keeps 71.
void enter(BlockMap& map, int blockIndex, int row)
{
    if (static_cast<unsigned>(blockIndex) < map.size())
        map[static_cast<std::size_t>(blockIndex)] = row;
}

int lookUp(const BlockMap& map, int blockIndex)
{
    if (static_cast<unsigned>(blockIndex) >= map.size())
        return 0;
    return map[static_cast<std::size_t>(blockIndex)];
}

foundation::BuiltOnce<ParameterMaps>& shared()
{
    // A local static exists from the first call on, so even a caller in another file's static
    // initialiser finds it constructed.
    static foundation::BuiltOnce<ParameterMaps> instance;
    return instance;
}
} // namespace

void fillParameterMaps(ParameterMaps& maps)
{
    // Starts from zeros, so that an index without a row reads 0, such as block index 27 of machine
    // type 1.
    maps = ParameterMaps{};
    const auto table = parameterDescriptions();
    for (int r = 0; r < kParameterCount; ++r)
    {
        const auto& description = table[static_cast<std::size_t>(r)];
        const int group = description.group;
        const int block = description.blockIndex;
        if (group >= kPageSampleMachine && group <= kPageManualSliceMachine)
        {
            // The page number serves as the machine type. Row 202 (page 0, block index 25) lands
            // in slot 0 and row 209 (block index 34) in slot 9; an index below 25 wraps to a huge
            // number and fails the test.
            const auto slot = static_cast<unsigned>(block - kFirstMachineBlockIndex);
            if (slot < kMachineBlockCount)
                maps.machineBlockMap[static_cast<std::size_t>(group)][slot] = r;
        }
        else if (group >= kPageFirstFilter && group <= kPageLastFilter)
        {
            // Row 36 (page 7, block index 36) becomes filter type 0, slot 1. Filter type 1 has no
            // row for block index 35, so its slot 0 stays 0.
            const auto slot = static_cast<unsigned>(block - kFirstFilterBlockIndex);
            if (slot < kFilterBlockCount)
                maps.filterBlockMap[static_cast<std::size_t>(group - kPageFirstFilter)][slot] = r;
        }
        else if (group >= kPageAmp && group <= kPageSoundFx)
        {
            if (isAudioTrackParam(r))
                enter(maps.audioBlockMap, block, r);
        }
        else if (group >= kPageChorus && group <= kPageExternalInput)
        {
            enter(maps.fxBlockMap, block, r);
        }
        else if (group >= kPageMidiNotes && group <= kPageMidiCcSelect)
        {
            enter(maps.midiBlockMap, block, r);
        }
        else if (group >= kPageLfo1 && group <= kPageLfo3)
        {
            // The two track tests split the multipliers: index 2 becomes row 76 in the audio map
            // and row 84 in the MIDI map.
            if (isAudioTrackParam(r))
                enter(maps.audioBlockMap, block, r);
            if (isMidiTrackParam(r))
                enter(maps.midiBlockMap, block, r);
            // The FX track's block leaves out the 12-step multipliers of LFO1
            // and LFO2 only: LFO3's row 104 follows row 96 and holds block 18,
            // as the unit's own table has it.
            if (r != 84 && r != 94)
                enter(maps.fxBlockMap, block, r);
        }
        else if (group == kPageTrig)
        {
            // Trig values travel in no sound block.
        }
        else if (group == kPageNone)
        {
            // Row 19 has block index 0, so index 0 reads 19 in all three maps.
            enter(maps.audioBlockMap, block, r);
            enter(maps.fxBlockMap, block, r);
            enter(maps.midiBlockMap, block, r);
        }
        else
        {
            foundation::printReport("unmapped parameter: %d\n", r);
        }
    }
}

void buildParameterMaps()
{
    static constexpr const char* repeated =
        "Parameter maps already built. Check for redundant call to buildParameterMaps().\n";
    // A second build would clear the maps under the readers of a processor
    // already running; it only reports.
    if (! shared().build([](ParameterMaps& maps) { fillParameterMaps(maps); }, repeated))
        foundation::getGlobalLogger()->warn("Parameter maps already built. Check for redundant call to "
                                            "buildParameterMaps().");
}

bool parameterMapsBuilt()
{
    return shared().isBuilt();
}

const ParameterMaps& parameterMaps()
{
    return shared().get();
}

const BlockMap& audioBlockMap()
{
    return parameterMaps().audioBlockMap;
}

const BlockMap& fxBlockMap()
{
    return parameterMaps().fxBlockMap;
}

const BlockMap& midiBlockMap()
{
    return parameterMaps().midiBlockMap;
}

int getLogicalParamIdFromBlockIndex(int blockIndex, int machineType, int filterType)
{
    if (static_cast<unsigned>(blockIndex) >= static_cast<unsigned>(kBlockValueCount))
    {
        foundation::printReport("invalid parameter request\n");
        return 0;
    }
    const auto& maps = parameterMaps();
    // Block index 24 gives -1, which wraps past the count, so it falls through both overlays to
    // the audio map and gives row 103.
    const auto machineSlot = static_cast<unsigned>(blockIndex - kFirstMachineBlockIndex);
    if (machineSlot < kMachineBlockCount)
    {
        if (static_cast<unsigned>(machineType) >= static_cast<unsigned>(kMachineTypeCount))
            return 0;
        return maps.machineBlockMap[static_cast<std::size_t>(machineType)][machineSlot];
    }
    const auto filterSlot = static_cast<unsigned>(blockIndex - kFirstFilterBlockIndex);
    if (filterSlot < kFilterBlockCount)
    {
        if (static_cast<unsigned>(filterType) >= static_cast<unsigned>(kFilterTypeCount))
            return 0;
        return maps.filterBlockMap[static_cast<std::size_t>(filterType)][filterSlot];
    }
    return maps.audioBlockMap[static_cast<std::size_t>(blockIndex)];
}

int getFxLogicalParamId(int blockIndex)
{
    return lookUp(fxBlockMap(), blockIndex);
}

int getMidiLogicalParamId(int blockIndex)
{
    return lookUp(midiBlockMap(), blockIndex);
}
} // namespace linqora::quillon2
