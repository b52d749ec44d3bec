/*
 * Shows the global device settings as titled frames, each holding one panel, stacked in four
 * columns. The constructor makes the panels and hands each to its frame; resized shares out the
 * width and fills the columns left to right, top to bottom, cutting slots short where the height
 * runs out.
 */
#include "models/solvenar/editor/shared/SettingsComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace linqora::solvenar
{
namespace
{
constexpr int kBackgroundColourId = 0x2000100;
constexpr const char* kInfoText = "These are global device settings. Stored neither in the Preset nor in the plugin.";
} // namespace

SettingsComponent::SettingsComponent(SolvenarProcessorBase& processor, const SolvenarEditorFace& face)
{
    for (auto& frame : frames)
        addAndMakeVisible(frame);
    // The panel is handed over last, as the pointer is empty once moved; for the same reason the
    // info text is set up before its call.
    const auto fill = [&](Frame frame, const char* title, std::unique_ptr<vostrel::Panel> panel) {
        panel->setHue(kPanelHue);
        frames[frame].setTitle(title);
        frames[frame].setContent(std::move(panel));
    };
    auto info = std::make_unique<SolvenarInfoPanel>();
    info->text.setText(kInfoText, juce::dontSendNotification);
    info->text.setJustificationType(juce::Justification::topLeft);
    info->addAndMakeVisible(info->text);
    fill(kInfo, "INFO", std::move(info));
    fill(kOptions, "OPTIONS", std::make_unique<SolvenarOptionsPanel>(processor, face));
    fill(kMidiSync, "MIDI SYNC", std::make_unique<SolvenarMidiSyncPanel>(processor, face));
    fill(kMidiPorts, "MIDI PORT CONFIG", std::make_unique<SolvenarMidiPortConfigPanel>(processor, face));
    fill(kMidiChannels, "MIDI CHANNELS", std::make_unique<SolvenarMidiChannelPanel>(processor, face));
    fill(kPortA, "CONTROL IN - PORT A", std::make_unique<SolvenarControlInputConfigPanel>(processor, face, 0));
    fill(kPortB, "CONTROL IN - PORT B", std::make_unique<SolvenarControlInputConfigPanel>(processor, face, 1));
}

void SettingsComponent::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId)); }

void SettingsComponent::resized()
{
    const int width = getWidth();
    const int height = std::max(0, getHeight());
    const int usable = width - 2;
    // A quarter of the width, ties to even.
    const int quarter = static_cast<int>(std::nearbyint(width * 0.25));
    // Each column takes a quarter or what is left, never below zero. A width of 1000 leaves 998
    // usable, so the first four get 250, 250, 250 and 248.
    std::array<int, kColumns> columns{};
    int left = usable;
    for (auto& column : columns)
    {
        column = std::max(0, std::min(left, quarter));
        left -= column;
    }
    int x0 = 0;
    // Each call moves x0 on by its column's width, so the calls below must go in column order.
    const auto stack = [&](int column, std::initializer_list<std::pair<Frame, int>> slots) {
        int y = kTop;
        for (const auto& [frame, nominal] : slots)
        {
            // With a height of 500 and nominal slots of 300 and 300, the second gets 200 and a
            // third would get 0.
            const int slot = std::max(0, std::min(height - (y - kTop), nominal));
            frames[frame].setBounds(x0 + kFrameInset, y + kTop, std::max(0, columns[column] - kFrameWidthLoss),
                                    std::max(0, slot - kFrameWidthLoss));
            y += slot;
        }
        x0 += columns[column];
    };
    stack(0, {{kInfo, kInfoSlot}, {kOptions, kOptionsSlot}, {kMidiSync, kSyncSlot}});
    stack(1, {{kMidiChannels, kChannelSlot}, {kMidiPorts, kPortsSlot}});
    stack(2, {{kPortA, kControlInputSlot}});
    stack(3, {{kPortB, kControlInputSlot}});
}
} // namespace linqora::solvenar
