#pragma once

// The first page of the Solvenar window: everything that edits the unit's
// current preset, on one page. The preset strip along the top; below it
// "CHARACTER", "FILTER (2-POLE MULTIMODE)" and "EQUALIZER" side by side;
// then "WAVEFORM & METERING" at the left and, at the right, the
// "MODULATORS" tab set over "ENVELOPE FOLLOWER". The page holds no preset
// state: each panel binds itself to the preset data object.
//
// Message thread only.

#include "editor/widgets/StaticPanel.h"
#include "models/solvenar/editor/shared/PresetNamePanel.h"
#include "models/solvenar/editor/shared/SolvenarEditorFace.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"

#include <array>
#include <memory>

namespace linqora::solvenar
{
class PresetEditor : public juce::Component
{
public:
    static constexpr int kSideMargin = 3;
    static constexpr int kTopMargin = 2;
    static constexpr int kStripHeight = 34;
    static constexpr int kMiddleHeight = 200;
    static constexpr int kLeftColumn = 546;
    static constexpr int kFilterWidth = 502;
    static constexpr int kModulatorsHeight = 212;
    static constexpr int kFollowerHeight = 212;
    static constexpr int kChildInset = 2;
    enum Section : int
    {
        kCharacter = 0,
        kWaveform,
        kFilter,
        kEqualizer,
        kFollower,
        kSections,
    };

    PresetEditor(SolvenarAudioProcessor& processor, const SolvenarEditorFace& face);
    ~PresetEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<PresetNamePanel> presetNamePanel;
    std::array<vostrel::StaticPanel, kSections> sections;
    vostrel::StaticTabSet modulators;
};
} // namespace linqora::solvenar
