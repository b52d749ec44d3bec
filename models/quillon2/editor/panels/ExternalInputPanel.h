#pragma once

// The unit's audio inputs in the mixer: one stereo strip while the inputs
// are one pair, a left and a right strip while they are two mono channels,
// as the input's dual-mono switch says. The first input's parameters sit in
// the stereo strip and in the left one alike, so whichever shows edits the
// same values. The strips live as long as the panel and are only shown or
// hidden; the stereo view shows until the switch reports. Message thread
// only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/PluginRoutingHelper.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "editor/core/PluginState.h"
#include "editor/core/SamplePublisher.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
class ExternalInputChannelComponent;

class ExternalInputPanel : public vostrel::Panel
{
public:
    static constexpr int kMargin = 8;
    static constexpr int kStripGap = 2;

    // Every strip gets its own copy of `outputBuses`, the host's output
    // buses in order.
    ExternalInputPanel(editor_core::SamplePublisher& publisher, editor_core::PluginState& pluginState,
                       const std::vector<PluginRoutingHelper::Output>& outputBuses);
    ~ExternalInputPanel() override;

    // Once, right after construction: the two inputs' level, pan and sends,
    // then the dual-mono switch.
    void bindParameters(const std::shared_ptr<GuiParameterIfc>& level1, const std::shared_ptr<GuiParameterIfc>& pan1,
                        const std::shared_ptr<GuiParameterIfc>& chorusSend1,
                        const std::shared_ptr<GuiParameterIfc>& delaySend1,
                        const std::shared_ptr<GuiParameterIfc>& reverbSend1,
                        const std::shared_ptr<GuiParameterIfc>& level2, const std::shared_ptr<GuiParameterIfc>& pan2,
                        const std::shared_ptr<GuiParameterIfc>& chorusSend2,
                        const std::shared_ptr<GuiParameterIfc>& delaySend2,
                        const std::shared_ptr<GuiParameterIfc>& reverbSend2,
                        const std::shared_ptr<GuiParameterIfc>& dualMono);

    void resized() override;

    ExternalInputChannelComponent& getStereoStrip() noexcept { return *stereo; }
    ExternalInputChannelComponent& getLeftStrip() noexcept { return *left; }
    ExternalInputChannelComponent& getRightStrip() noexcept { return *right; }

private:
    // 0 the stereo strip, anything else the two mono strips.
    void showDualMono(int dualMono);

    // Destroyed last to first: the switch lets go of its parameter before
    // any strip goes.
    std::unique_ptr<ExternalInputChannelComponent> stereo;
    std::unique_ptr<ExternalInputChannelComponent> left;
    std::unique_ptr<ExternalInputChannelComponent> right;
    Adaptable<FunctionWrapper> dualMonoSwitch;
};
} // namespace linqora::quillon2::gui_widgets
