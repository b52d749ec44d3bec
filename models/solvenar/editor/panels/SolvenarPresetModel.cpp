/*
 * Answers which modulation sources may drive a parameter and which destination slots can therefore
 * be assigned to it, by asking the data object; it keeps no state of its own here.
 */
#include "models/solvenar/editor/panels/SolvenarPresetModel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
const SolvenarPresetModel& SolvenarPresetModel::instance()
{
    // Built on the first call and kept until the program ends, so panels can hold the reference.
    static const SolvenarPresetModel model;
    return model;
}

std::vector<juce::Identifier> SolvenarPresetModel::getAssignableSlots(const SolvenarDataObject& data,
                                                                      const juce::Identifier& parameter) const
{
    std::vector<juce::Identifier> slots;
    // LFO slots come first, then the follower and control slots are appended. A parameter no
    // source can drive may leave the list empty.
    if (isTargetOf(data, kLfoSource, parameter))
        slots.insert(slots.end(), {Preset_LfoDest1, Preset_LfoDest2});
    appendFollowerAndControlSlots(*this, data, parameter, kEnvelopeSource, kControlInputSource, slots);
    return slots;
}

bool SolvenarPresetModel::isTargetOf(const SolvenarDataObject& data, int sourceKind,
                                     const juce::Identifier& parameter) const
{
    // Each lookup reports through its result and through flag, and both must be true. The call has
    // to stay left of &&, since flag is still false until it has run.
    bool flag = false;
    switch (sourceKind)
    {
    case kLfoSource: return data.isLfoDestination(parameter, flag) && flag;
    case kEnvelopeSource: return data.isEnvelopeDestination(parameter, flag) && flag;
    case kControlInputSource: return data.isControlInputDestination(parameter, flag) && flag;
    default: return false;
    }
}

void SolvenarPresetModel::addDestinationGroup(const SolvenarDataObject& data, juce::PopupMenu& menu,
                                              const juce::String& group,
                                              const juce::Array<juce::Identifier>& parameters, int currentTarget) const
{
    // The preset adds nothing of its own and passes the group on unchanged.
    addGroupSubMenu(data, menu, group, parameters, currentTarget);
}

juce::Identifier SolvenarPresetModel::getNoneParameter() const { return Preset_None; }
} // namespace linqora::solvenar
