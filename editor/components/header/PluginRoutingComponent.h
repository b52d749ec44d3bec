#pragma once

// The header's sidechain routing: an icon button that opens a pop-up where
// each of the host's sidechain input channels (up to four stereo pairs) is
// sent to one of the unit's hardware channels, or nowhere. The choices are
// the plug-in state's "AudioInputRouting1".."8" (a hardware channel feeds at
// most one input); the processor follows them. Message thread only; a
// processor that has gone leaves the pop-up inert.

#include "editor/core/SynthPluginState.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "editor/core/processor/SynthAudioProcessor.h"

#include <array>
#include <memory>

namespace linqora::editor_components
{
// The sidechain glyph of the awesome icon font.
juce::String sidechainGlyph();

class PluginRoutingComponent : public vostrel::Panel,
                               public juce::Button::Listener,
                               public foundation::SafeChangeListener,
                               public juce::ComboBox::Listener
{
public:
    static constexpr int kWidth = 332;
    static constexpr int kHeight = 210;
    static constexpr int kMaxPairs = 4;
    static constexpr int kDisabledId = 99;
    static constexpr int kItemIdOffset = 100;

    PluginRoutingComponent(juce::WeakReference<editor_core::SynthAudioProcessor> processor,
                           std::unique_ptr<juce::Button> closeButton);
    ~PluginRoutingComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void refreshChannelBox(const juce::Identifier& id);

    juce::WeakReference<editor_core::SynthAudioProcessor> processor;
    widgets::PanelHeadingLabel heading{"Input Routing"};
    std::array<widgets::SmallLabel, kMaxPairs> pairLabels{widgets::SmallLabel{{}}, widgets::SmallLabel{{}},
                                                          widgets::SmallLabel{{}}, widgets::SmallLabel{{}}};
    std::array<juce::ComboBox, 2 * kMaxPairs> channelBoxes;
    std::unique_ptr<juce::Button> closeButton;
    int numPairs = 0;
    int itemIdOffset = kItemIdOffset;

private:
    std::shared_ptr<editor_core::SynthPluginState> pluginState() const;
};

class SidechainBtn : public widgets::FontButton
{
public:
    explicit SidechainBtn(juce::WeakReference<editor_core::SynthAudioProcessor> processor);

    void clicked() override;

private:
    juce::WeakReference<editor_core::SynthAudioProcessor> processor;
};
} // namespace linqora::editor_components
