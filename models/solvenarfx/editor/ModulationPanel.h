#pragma once

// The "Other" page of the modulation tab: the unit's two control inputs,
// CV and expression on each of the ports A and B, as four destination rows
// (the destination and its depth). Every 33 ms, while the page is shown,
// each row's depth knob shows the unit's live modulation of its depth and
// its change highlight fades. Message thread only.

#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/Sound.h"

#include "models/solvenar/editor/shared/DestinationTrack.h"

#include "editor/widgets/Panel.h"

#include <array>
#include <memory>

namespace linqora::solvenarfx
{
class ModulationPanel : public vostrel::Panel, public juce::Timer
{
public:
    static constexpr int kRows = 4;
    static constexpr int kTop = 18;
    static constexpr int kSide = 8;
    static constexpr int kBottom = 16;
    static constexpr int kBottomTrim = 10;
    static constexpr int kRowSlack = 4;
    static constexpr int kTracksPerRowHeight = 6;
    static constexpr float kLabelProportion = 0.167f;

    // A row: its depth, its destination, its tooltip and the table entry
    // whose live modulation its knob shows.
    struct Row
    {
        juce::Identifier depth;
        juce::Identifier destination;
        const char* tooltip;
        int tableIndex;
    };
    static const std::array<Row, kRows>& rowTable();

    ModulationPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& preset);
    ~ModulationPanel() override;

    solvenar::DestinationTrack& getRow(int index) { return *tracks[static_cast<size_t>(index)]; }

    void resized() override;
    void timerCallback() override;

private:
    SolvenarAudioProcessor& processor;
    std::array<std::unique_ptr<solvenar::DestinationTrack>, kRows> tracks;
};
} // namespace linqora::solvenarfx
