/*
 * Shows a pair of audio inputs as one stereo strip or as two mono strips, all three built up front
 * and switched by visibility alone. bindParameters() hands the parameters to the strips and ties
 * the dual-mono parameter to dualMonoSwitch, whose callback is showDualMono(). resized() places
 * all three strips whichever view is showing, so a switch needs no new layout.
 */
#include "models/quillon2/editor/panels/ExternalInputPanel.h"

#include "models/quillon2/editor/adapters/LabelLayout.h"
#include "models/quillon2/editor/panels/MixerStrips.h"

#include <algorithm>

namespace linqora::quillon2::gui_widgets
{
ExternalInputPanel::ExternalInputPanel(editor_core::SamplePublisher& publisher, editor_core::PluginState& pluginState,
                                       const std::vector<PluginRoutingHelper::Output>& outputBuses)
    : stereo(std::make_unique<ExternalInputChannelComponent>(publisher, pluginState, std::vector<int>{0, 1},
                                                             "Stereo Input", outputBuses)),
      left(std::make_unique<ExternalInputChannelComponent>(publisher, pluginState, std::vector<int>{0}, "Left Input",
                                                           outputBuses)),
      right(std::make_unique<ExternalInputChannelComponent>(publisher, pluginState, std::vector<int>{1},
                                                            "Right Input", outputBuses)),
      dualMonoSwitch([this](int dualMono) { showDualMono(dualMono); })
{
    addAndMakeVisible(*stereo);
    // addChildComponent leaves visibility off, where addAndMakeVisible would turn it on and put
    // the mono strips over the stereo one.
    addChildComponent(*left);
    addChildComponent(*right);
}

// The switch goes first (it is the last member), so no value reaches a strip
// that is being destroyed.
ExternalInputPanel::~ExternalInputPanel() = default;

void ExternalInputPanel::bindParameters(
    const std::shared_ptr<GuiParameterIfc>& level1, const std::shared_ptr<GuiParameterIfc>& pan1,
    const std::shared_ptr<GuiParameterIfc>& chorusSend1, const std::shared_ptr<GuiParameterIfc>& delaySend1,
    const std::shared_ptr<GuiParameterIfc>& reverbSend1, const std::shared_ptr<GuiParameterIfc>& level2,
    const std::shared_ptr<GuiParameterIfc>& pan2, const std::shared_ptr<GuiParameterIfc>& chorusSend2,
    const std::shared_ptr<GuiParameterIfc>& delaySend2, const std::shared_ptr<GuiParameterIfc>& reverbSend2,
    const std::shared_ptr<GuiParameterIfc>& dualMono)
{
    stereo->bindParameters(level1, pan1, chorusSend1, delaySend1, reverbSend1);
    left->bindParameters(level1, pan1, chorusSend1, delaySend1, reverbSend1);
    right->bindParameters(level2, pan2, chorusSend2, delaySend2, reverbSend2);
    // Bound after the strips, so each strip already has its parameters when a dual-mono value
    // first changes the view.
    bindFunctionWrapper(dualMonoSwitch, dualMono);
}

void ExternalInputPanel::showDualMono(int dualMono)
{
    stereo->setVisible(dualMono == 0);
    left->setVisible(dualMono != 0);
    right->setVisible(dualMono != 0);
}

void ExternalInputPanel::resized()
{
    // A panel narrower or lower than 16 px gives an empty area here, not one with a negative size.
    const juce::Rectangle<int> area(kMargin, kMargin, std::max(getWidth() - 2 * kMargin, 0),
                                    std::max(getHeight() - 2 * kMargin, 0));
    const auto halves = vostrel::splitRectangleInHalves(vostrel::Orientation::horizontal, area, kStripGap);
    left->setBounds(halves[0]);
    right->setBounds(halves[1]);
    const int w0 = halves[0].getWidth();
    const int h0 = halves[0].getHeight();
    // The stereo strip is as large as one mono strip and centred in the area: with halves 100 wide
    // in an area of 202 it starts at x = 8 + 51 = 59.
    stereo->setBounds(kMargin + (area.getWidth() - w0) / 2, kMargin + (area.getHeight() - h0) / 2, w0, h0);
}
} // namespace linqora::quillon2::gui_widgets
