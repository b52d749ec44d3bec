#include "models/solvenar/editor/window/PresetEditor.h"

#include "models/solvenar/editor/WaveformPanel.h"

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
constexpr int kBackgroundColourId = 0x2000100;
constexpr int kWaveformHue = 9;

// Cuts min(size, what is left) from the top or the left.
juce::Rectangle<int> cutTop(juce::Rectangle<int>& area, int size)
{
    return area.removeFromTop(std::min(size, area.getHeight()));
}
juce::Rectangle<int> cutLeft(juce::Rectangle<int>& area, int size)
{
    return area.removeFromLeft(std::min(size, area.getWidth()));
}
} // namespace

PresetEditor::PresetEditor(SolvenarAudioProcessor& processor, const SolvenarEditorFace& face)
{
    presetNamePanel = std::make_unique<PresetNamePanel>(processor, face);
    addAndMakeVisible(*presetNamePanel);

    const auto frame = [&](Section section, const char* title, std::unique_ptr<vostrel::Panel> content, int hue) {
        auto& panel = sections[section];
        addAndMakeVisible(panel);
        panel.setTitle(title);
        if (content != nullptr)
        {
            content->setHue(hue);
            panel.setContent(std::move(content));
        }
    };
    frame(kCharacter, "CHARACTER", nullptr, 0);
    frame(kWaveform, "WAVEFORM & METERING", std::make_unique<WaveformPanel>(processor), kWaveformHue);
    frame(kFilter, "FILTER (2-POLE MULTIMODE)", nullptr, 0);
    frame(kEqualizer, "EQUALIZER", nullptr, 0);
    frame(kFollower, "ENVELOPE FOLLOWER", nullptr, 0);

    addAndMakeVisible(modulators);
    modulators.setTitle("MODULATORS");
}

PresetEditor::~PresetEditor() = default;

void PresetEditor::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId)); }

void PresetEditor::resized()
{
    juce::Rectangle<int> area(kSideMargin, kTopMargin, std::max(0, getWidth() - 2 * kSideMargin),
                              std::max(0, getHeight() - 2 * kTopMargin));
    const auto place = [](juce::Component& child, juce::Rectangle<int> bounds) {
        child.setBounds(bounds.getX() + kChildInset, bounds.getY() + kChildInset,
                        std::max(0, bounds.getWidth() - 2 * kChildInset),
                        std::max(0, bounds.getHeight() - 2 * kChildInset));
    };
    place(*presetNamePanel, cutTop(area, kStripHeight));
    auto middle = cutTop(area, kMiddleHeight);
    place(sections[kCharacter], cutLeft(middle, kLeftColumn));
    place(sections[kFilter], cutLeft(middle, kFilterWidth));
    place(sections[kEqualizer], middle);
    place(sections[kWaveform], cutLeft(area, kLeftColumn));
    place(modulators, cutTop(area, kModulatorsHeight));
    place(sections[kFollower], cutTop(area, kFollowerHeight));
}
} // namespace linqora::solvenar
