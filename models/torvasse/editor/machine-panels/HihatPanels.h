#pragma once

// The Torvasse's hi-hat panels: CH and OH Classic (machines 9, 10), CH and
// OH Metallic (17, 18), HH Basic (24) with its oscillator reset switch, and
// HH Lab (33), whose six oscillators are set by frequency.

#include "editor/components/panels/VoiceColumns.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

#include <vector>

namespace linqora::torvasse
{
class ClosedHihatClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 9;
    ClosedHihatClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                            ModulationPopupMenu& menu);
};

class OpenHihatClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 10;
    OpenHihatClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                          ModulationPopupMenu& menu);
};

class ClosedHihatMetallicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 17;
    ClosedHihatMetallicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                             ModulationPopupMenu& menu);
};

class OpenHihatMetallicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 18;
    OpenHihatMetallicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                           ModulationPopupMenu& menu);
};

// Osc Reset on (256): the oscillators restart at each trigger; off (0): they
// run freely. Any stored value of 256 or more shows it on. The machine's
// noise level and decay have no control here.
class HihatBasicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 24;
    HihatBasicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                    ModulationPopupMenu& menu);
    ~HihatBasicPanel() override;

    widgets::LabeledOnOffButton oscReset;

private:
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;
};

// Every control and behaviour of a hi-hat lab; which machine it edits is only
// the identifiers it is given. The list is the machine's own (not owned, it
// must outlive the panel); the eight identifiers are copied.
class HihatLabCommonPanel : private editor_components::HihatLabIdentifiers, public TorvasseMachinePanel
{
public:
    using FrequencyKnob = editor_components::FrequencyKnob;

    HihatLabCommonPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                        ModulationPopupMenu& menu, const std::vector<juce::Identifier>* parameterIds,
                        juce::Identifier level, juce::Identifier decay, juce::Identifier oscillator1,
                        juce::Identifier oscillator2, juce::Identifier oscillator3, juce::Identifier oscillator4,
                        juce::Identifier oscillator5, juce::Identifier oscillator6);
};

class HihatLabPanel final : public HihatLabCommonPanel
{
public:
    static constexpr int kMachine = 33;
    HihatLabPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
