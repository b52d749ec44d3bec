#pragma once

// The "MORE" page of the preset editor's modulators: six destination rows,
// the second slots of the envelope follower and the LFO and the CV and
// expression slots of control ports A and B, each with its depth. Every 33 ms
// each row's knob shows the unit's live modulation of its own depth.
// Message thread only.

#include "models/solvenar/editor/shared/DestinationTrack.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/Sound.h"

#include "editor/widgets/Panel.h"

#include <array>
#include <memory>

namespace linqora::solvenar
{
class ModulationPanel : public vostrel::Panel, public juce::Timer
{
public:
    static constexpr int kRows = 6;
    static constexpr int kTimerMs = 33;
    static constexpr int kMargin = 8;
    static constexpr int kRowGap = 4;
    static constexpr float kLabelProportion = 0.25f;
    static constexpr float kHighlightStep = 1.0f / 30.0f;

    ModulationPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& data, juce::Identifier envDest2,
                    juce::Identifier envDepth2, juce::Identifier lfoDest2, juce::Identifier lfoDepth2,
                    juce::Identifier cvDestA, juce::Identifier cvAmountA, juce::Identifier cvDestB,
                    juce::Identifier cvAmountB, juce::Identifier exprDestA, juce::Identifier exprAmountA,
                    juce::Identifier exprDestB, juce::Identifier exprAmountB);
    ~ModulationPanel() override;

    DestinationTrack& getRow(int index) { return *rows[static_cast<size_t>(index)]; }

    void resized() override;
    void timerCallback() override;

private:
    void addRow(int index, Solvenar::Sound& data, const juce::Identifier& destination, const juce::Identifier& depth,
                int kind, const juce::String& tooltip);

    SolvenarAudioProcessor& processor;
    std::array<std::unique_ptr<DestinationTrack>, kRows> rows;
};
} // namespace linqora::solvenar
