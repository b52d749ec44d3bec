#pragma once

// The +FX's face for the shared preset-editor pieces: five kinds of
// modulation source (the three LFOs, the envelope follower and the control
// inputs), each with its destination slots (two per LFO and for the
// follower, CV and expression on the ports A and B for the control inputs);
// the per-LFO target flags of the parameter table; destination groups whose
// items carry their group's name before the parameter's; `Preset_None` as
// the empty slot. Stateless; one instance serves the editor, any thread may
// read it.

#include "models/solvenar/editor/shared/SolvenarEditorModel.h"

#include <optional>

namespace linqora::solvenarfx
{
class SolvenarFxPresetModel final : public solvenar::SolvenarEditorModel
{
public:
    // The kinds of modulation source.
    static constexpr int kLfo1Source = 0;
    static constexpr int kLfo2Source = 1;
    static constexpr int kLfo3Source = 2;
    static constexpr int kEnvelopeSource = 3;
    static constexpr int kControlInputSource = 4;

    static const SolvenarFxPresetModel& instance();

    // The slots of every source that may target the parameter: the LFOs'
    // pairs in LFO order, the follower's pair, the four control-input slots.
    std::vector<juce::Identifier> getAssignableSlots(const solvenar::SolvenarDataObject& data,
                                                     const juce::Identifier& parameter) const override;
    bool isTargetOf(const solvenar::SolvenarDataObject& data, int sourceKind,
                    const juce::Identifier& parameter) const override;
    // One sub-menu under the group's name; each item reads the group's name,
    // a space and the parameter's name.
    void addDestinationGroup(const solvenar::SolvenarDataObject& data, juce::PopupMenu& menu,
                             const juce::String& group, const juce::Array<juce::Identifier>& parameters,
                             int currentTarget) const override;
    juce::Identifier getNoneParameter() const override;
};

// The chain position (0..9) of an effect-slot parameter; nothing for any
// other identifier.
std::optional<int> effectSlotIndex(const juce::Identifier& parameter);
} // namespace linqora::solvenarfx
