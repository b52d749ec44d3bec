#pragma once

// The second page of the Solvenar window: the unit's global settings (kept
// neither in a preset nor in the plug-in state) in seven framed panels in
// four columns: info, options and MIDI sync; the MIDI channel and the MIDI
// ports; and one column for each control input port.
//
// Threads: message thread only.

#include "editor/widgets/StaticPanel.h"
#include "models/solvenar/editor/shared/ConfigPanels.h"
#include "models/solvenar/editor/shared/SolvenarEditorFace.h"

#include <array>

namespace linqora::solvenar
{
class SettingsComponent : public juce::Component
{
public:
    static constexpr int kPanelHue = 4;
    static constexpr int kColumns = 4;
    static constexpr int kTop = 4;
    static constexpr int kFrameInset = 5;
    static constexpr int kFrameWidthLoss = 8;
    static constexpr int kInfoSlot = 120;
    static constexpr int kOptionsSlot = 240;
    static constexpr int kSyncSlot = 328;
    static constexpr int kChannelSlot = 120;
    static constexpr int kPortsSlot = 568;
    static constexpr int kControlInputSlot = 688;
    enum Frame : int
    {
        kInfo = 0,
        kOptions,
        kPortA,
        kPortB,
        kMidiSync,
        kMidiPorts,
        kMidiChannels,
        kFrames,
    };

    SettingsComponent(SolvenarProcessorBase& processor, const SolvenarEditorFace& face);

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::array<vostrel::StaticPanel, kFrames> frames;
};
} // namespace linqora::solvenar
