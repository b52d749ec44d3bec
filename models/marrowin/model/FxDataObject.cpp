/*
 * Registers the effect block's parameters from one table and carries their values to and from the
 * unit. The constructor walks the table once, adding each parameter and noting its id under its
 * slot; that index later lets a record, which holds values by slot, reach the parameters. Incoming
 * values run from updateFromDevice through updateFromSlots to setSlot, while outgoing ones leave
 * one at a time as queued entries.
 */
#include "models/marrowin/model/FxDataObject.h"

#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::marrowin::Marrowin
{
namespace
{
struct FxRow
{
    // The constructor dereferences this unchecked, so the array size must match the list: a
    // surplus element would hold a null pointer.
    const juce::Identifier* id;
    int row;
    int hostStage;
};

// Registration order; the later master parameters come in host stage 2 so
// that the older ones keep their host numbers.
const std::array<FxRow, 41>& fxRows()
{
    // A row number cannot be derived from its position: FX_DelayLpFilter (79) stands before
    // FX_DelayHpFilter (78).
    static const std::array<FxRow, 41> rows{{
        {&FX_ChorusDepth, 67, 0},
        {&FX_ChorusSpeed, 68, 0},
        {&FX_ChorusHighPass, 69, 0},
        {&FX_ChorusWidth, 70, 0},
        {&FX_ChorusDelaySend, 71, 0},
        {&FX_ChorusReverbSend, 72, 0},
        {&FX_ChorusMixVolume, 73, 0},
        {&FX_DelayTime, 74, 0},
        {&FX_DelayPingPong, 75, 0},
        {&FX_DelayWidth, 76, 0},
        {&FX_DelayFeedback, 77, 0},
        {&FX_DelayLpFilter, 79, 0},
        {&FX_DelayHpFilter, 78, 0},
        {&FX_DelayReverbSend, 80, 0},
        {&FX_DelayVolume, 81, 0},
        {&FX_ReverbPreDelay, 82, 0},
        {&FX_ReverbDecayTime, 83, 0},
        {&FX_ReverbShelvingFrequency, 84, 0},
        {&FX_ReverbShelvingGain, 85, 0},
        {&FX_ReverbLpFilter, 87, 0},
        {&FX_ReverbHpFilter, 86, 0},
        {&FX_ReverbVolume, 88, 0},
        {&FX_MasterInputLevel1, 91, 0},
        {&FX_MasterInputPan1, 92, 0},
        {&FX_MasterInputLevel2, 93, 0},
        {&FX_MasterInputPan2, 94, 0},
        {&FX_MasterChorusSend, 100, 0},
        {&FX_MasterDelaySend, 102, 0},
        {&FX_MasterReverbSend, 104, 0},
        {&FX_MasterOverdrive, 98, 0},
        {&FX_MasterLevel, 99, 0},
        {&FX_MasterChorusSend2, 101, 2},
        {&FX_MasterDelaySend2, 103, 2},
        {&FX_MasterReverbSend2, 105, 2},
        {&FX_DualMono, 106, 2},
        {&FX_MasterStereoInputLevel, 89, 2},
        {&FX_MasterStereoChorusSend, 95, 2},
        {&FX_MasterStereoDelaySend, 96, 2},
        {&FX_MasterStereoInputPan, 90, 2},
        {&FX_MasterStereoReverbSend, 97, 2},
        {&FX_None, kNoneRow, 0},
    }};
    return rows;
}

// Both slot bounds are inclusive, and the ranges cover 17 to 50 without overlap. Slot 51 lies
// outside, so even a mask with all five bits set (0x3E) leaves the pattern volume to be filled.
constexpr std::array<FxGroup, 5> kFxGroups{{
    {kGlobalChorus, 17, 23},
    {kGlobalDelay, 24, 31},
    {kGlobalReverb, 32, 38},
    {kGlobalMaster, 39, 49},
    {kGlobalOverdrive, 50, 50},
}};
} // namespace

std::span<const FxGroup> fxGroups()
{
    return kFxGroups;
}

Fx::Fx(editor_core::AsyncIoProcessor& io, Hooks hooks) : MarrowinDataObject(io, std::move(hooks))
{
    for (const auto& [id, row, hostStage] : fxRows())
    {
        addTableParameter(*id, row, *id != FX_None, std::nullopt, hostStage);
        // The slot comes from the row's descriptor and indexes the array unchecked, so it must lie
        // between 0 and kSlotCount - 1. Parameters sharing a slot collect in one list.
        idsBySlot[static_cast<std::size_t>(getParameterDescriptor(row).slot)].push_back(*id);
    }
}

Fx::~Fx() = default;

bool Fx::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, kEntryIndex, kEntryFirstWord, id, value);
}

bool Fx::transmitToMachine(const juce::Identifier& id)
{
    if (! isTableParameter(id))
        return false;
    return transmitCurrentValue(id);
}

void Fx::setSlot(int slot, int16_t value)
{
    // The unsigned cast turns a negative slot into a huge number, so this one comparison rejects
    // both ends.
    if (static_cast<unsigned>(slot) >= idsBySlot.size())
        return;
    for (const auto& id : idsBySlot[static_cast<std::size_t>(slot)])
        setValueFromMachine(id, value, false);
}

void Fx::updateFromSlots(std::span<const int16_t> valuesBySlot, int globalModeMask)
{
    // A slot beyond the end of the values yields 0, so a short record overwrites the remaining
    // non-global slots instead of leaving them as they were.
    auto valueOf = [&valuesBySlot](int slot) {
        return static_cast<std::size_t>(slot) < valuesBySlot.size() ? valuesBySlot[static_cast<std::size_t>(slot)]
                                                                    : int16_t{0};
    };
    for (const auto& group : kFxGroups)
    {
        // With a mask of 0x0C the chorus (0x04) and delay (0x08) are skipped, so slots 17 to 31
        // keep their values and 32 to 50 are filled.
        if ((globalModeMask & group.bit) != 0)
            continue;
        for (int slot = group.firstSlot; slot <= group.lastSlot; ++slot)
            setSlot(slot, valueOf(slot));
    }
    setSlot(kPatternVolumeSlot, valueOf(kPatternVolumeSlot));
}

bool Fx::updateFromDevice(const fx_t& record, int globalModeMask)
{
    updateFromSlots(record.values, globalModeMask);
    return true;
}
} // namespace linqora::marrowin::Marrowin
