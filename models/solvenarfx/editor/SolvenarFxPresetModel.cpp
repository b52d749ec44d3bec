/*
 * Answers the preset editor's questions about modulation routing: which destination slots suit a
 * parameter, whether a kind of source may target it, and how a group of destinations looks in a
 * menu. Listing slots relies on the target test, which reads the parameter table for the LFOs and
 * the data object's flags for the other sources. Apart from constant lookup lists nothing is kept
 * between calls, so an answer depends on the arguments. A free function maps an effect-slot
 * identifier to its place in the chain.
 */
#include "models/solvenarfx/editor/SolvenarFxPresetModel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/data/ParameterTable.h"

#include <array>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar; // the family's identifier pool
constexpr int kLfoSources = 3;
constexpr int kEffectSlots = 10;

// The table entry a registered parameter came from; none for one the data
// object does not know.
const Solvenar::Parameter* entryOf(const solvenar::SolvenarDataObject& data, const juce::Identifier& parameter)
{
    const auto info = data.getParameterInfo(parameter);
    // A negative logical number is treated like an unknown parameter. The test has to come before
    // the table lookup, which takes the number as its index.
    if (! info.has_value() || info->logicalNumber < 0)
        return nullptr;
    return &Solvenar::getParameter(info->logicalNumber);
}
} // namespace

const SolvenarFxPresetModel& SolvenarFxPresetModel::instance()
{
    // Built on the first call; the language guarantees a single initialisation even when several
    // threads arrive together.
    static const SolvenarFxPresetModel model;
    return model;
}

std::vector<juce::Identifier> SolvenarFxPresetModel::getAssignableSlots(const solvenar::SolvenarDataObject& data,
                                                                        const juce::Identifier& parameter) const
{
    // The row index is the LFO's offset from kLfo1Source, so the rows must keep the order of the
    // source constants.
    static const std::array<std::array<juce::Identifier, 2>, kLfoSources> lfoSlots{{
        {Preset_LfoDest1, Preset_LfoDest2},
        {Preset_Lfo2Dest1, Preset_Lfo2Dest2},
        {Preset_Lfo3Dest1, Preset_Lfo3Dest2},
    }};
    std::vector<juce::Identifier> slots;
    // kLfo1Source + lfo gives 0, 1 and 2, which works while the LFO constants stay consecutive. A
    // parameter open to LFO 1 and LFO 3 gets Preset_LfoDest1, Preset_LfoDest2, Preset_Lfo3Dest1,
    // Preset_Lfo3Dest2, in that order.
    for (int lfo = 0; lfo < kLfoSources; ++lfo)
        if (isTargetOf(data, kLfo1Source + lfo, parameter))
            slots.insert(slots.end(), lfoSlots[static_cast<size_t>(lfo)].begin(), lfoSlots[static_cast<size_t>(lfo)].end());
    solvenar::appendFollowerAndControlSlots(*this, data, parameter, kEnvelopeSource, kControlInputSource, slots);
    return slots;
}

bool SolvenarFxPresetModel::isTargetOf(const solvenar::SolvenarDataObject& data, int sourceKind,
                                       const juce::Identifier& parameter) const
{
    bool flag = false;
    switch (sourceKind)
    {
    case kLfo1Source:
    case kLfo2Source:
    case kLfo3Source:
    {
        // The data object keeps one flag for any LFO; which of the three
        // may target the parameter is the table entry's.
        const auto* entry = entryOf(data, parameter);
        // Without a table entry there are no target flags to read, so the parameter counts as no
        // target.
        if (entry == nullptr)
            return false;
        return sourceKind == kLfo1Source ? entry->isLfo1Target()
                                         : (sourceKind == kLfo2Source ? entry->isLfo2Target() : entry->isLfo3Target());
    }
    // Both the call's result and the flag must be true. The call stands left of && so that the
    // flag is read after the call has had its chance to set it.
    case kEnvelopeSource: return data.isEnvelopeDestination(parameter, flag) && flag;
    case kControlInputSource: return data.isControlInputDestination(parameter, flag) && flag;
    default: return false;
    }
}

void SolvenarFxPresetModel::addDestinationGroup(const solvenar::SolvenarDataObject& data, juce::PopupMenu& menu,
                                                const juce::String& group,
                                                const juce::Array<juce::Identifier>& parameters,
                                                int currentTarget) const
{
    juce::PopupMenu subMenu;
    bool holdsTarget = false;
    for (const auto& parameter : parameters)
    {
        const auto info = data.getParameterInfo(parameter);
        // A parameter the data object does not know is left out of the menu without notice.
        if (! info.has_value())
            continue;
        // The destination number is also the item's id, so a menu choice yields a value that can
        // be compared with currentTarget directly.
        const bool ticked = info->destinationNumber == currentTarget;
        holdsTarget = holdsTarget || ticked;
        subMenu.addItem(info->destinationNumber, group + " " + data.getParameterName(parameter), true, ticked);
    }
    // The sub-menu is ticked when one of its items is, so the current target can be found without
    // opening each group.
    menu.addSubMenu(group, subMenu, true, nullptr, holdsTarget);
}

juce::Identifier SolvenarFxPresetModel::getNoneParameter() const { return Preset_None; }

std::optional<int> effectSlotIndex(const juce::Identifier& parameter)
{
    static const std::array<juce::Identifier, kEffectSlots> slots{
        Preset_EffectSlot1, Preset_EffectSlot2, Preset_EffectSlot3, Preset_EffectSlot4, Preset_EffectSlot5,
        Preset_EffectSlot6, Preset_EffectSlot7, Preset_EffectSlot8, Preset_EffectSlot9, Preset_EffectSlot10};
    // The index of the match is the chain position: Preset_EffectSlot3 gives 2.
    for (int i = 0; i < kEffectSlots; ++i)
        if (slots[static_cast<size_t>(i)] == parameter)
            return i;
    return std::nullopt;
}
} // namespace linqora::solvenarfx
