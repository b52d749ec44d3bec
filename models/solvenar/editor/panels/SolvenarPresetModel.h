#pragma once

// The Solvenar's face for the shared preset-editor pieces: its eight
// destination slots (two for the LFO, two for the envelope follower, two CV
// and two expression slots of the control inputs), the three modulation
// flags of its parameter table, one flat sub-menu per destination group and
// `Preset_None` as the empty slot. Stateless; one instance serves the editor.

#include "models/solvenar/editor/shared/SolvenarEditorModel.h"

namespace linqora::solvenar
{
class SolvenarPresetModel final : public SolvenarEditorModel
{
public:
    // The kinds of modulation source.
    static constexpr int kLfoSource = 0;
    static constexpr int kEnvelopeSource = 1;
    static constexpr int kControlInputSource = 2;

    static const SolvenarPresetModel& instance();

    std::vector<juce::Identifier> getAssignableSlots(const SolvenarDataObject& data,
                                                     const juce::Identifier& parameter) const override;
    bool isTargetOf(const SolvenarDataObject& data, int sourceKind, const juce::Identifier& parameter) const override;
    void addDestinationGroup(const SolvenarDataObject& data, juce::PopupMenu& menu, const juce::String& group,
                             const juce::Array<juce::Identifier>& parameters, int currentTarget) const override;
    juce::Identifier getNoneParameter() const override;
};
} // namespace linqora::solvenar
