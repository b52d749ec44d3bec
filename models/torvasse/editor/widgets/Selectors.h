#pragma once

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The segmented selectors of the FX panels. The two fixed-choice ones keep a
// selected index, switch their buttons to it on a click and tell their owner
// with a change message of empty name; the owner reads the index. The pre/post
// choice writes its parameter itself.

namespace linqora::torvasse
{
// The compressor's sidechain equaliser: OFF, LPF, HPF, HIT in one row of four,
// 24 pixels high, centred vertically.
class SidechainEQSelector : public juce::Component,
                            public foundation::SafeChangeBroadcaster,
                            public juce::Button::Listener,
                            public widgets::HasHue
{
public:
    SidechainEQSelector();
    ~SidechainEQSelector() override;

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    // The buttons' caption colour from the hue's main colour and no outline,
    // then the hue itself to each button, which dims its unlit caption.
    void setHue(int newHue) override;

    int selectedIndex = 0;
    std::vector<std::unique_ptr<widgets::ColorfulActionButton>> buttons;
    // Laid out with no height: kept for the panel's title, shown elsewhere.
    widgets::SmallLabel label{{}};
};

// The compressor's ratio: 1:2, 1:4, 1:8, MAX, side by side over the full
// height. The buttons are made anew on a change of hue or look-and-feel, the
// selection kept.
class CompressionRatioSelector : public juce::Component,
                                 public foundation::SafeChangeBroadcaster,
                                 public juce::Button::Listener,
                                 public widgets::HasHue
{
public:
    CompressionRatioSelector();
    ~CompressionRatioSelector() override;

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void setHue(int newHue) override;
    void lookAndFeelChanged() override;
    void rebuildButtons();

    int selectedIndex = 0;
    std::vector<std::unique_ptr<widgets::ColorfulActionButton>> buttons;
};

// Where an effect sits: before (PRE, stored 0) or after (POST, stored 256)
// distortion and compression; a title on the left and the two radio buttons.
class PrePostSelector : public juce::Component,
                        public editor_core::MachineDataObject::Listener<int>,
                        public juce::Button::Listener,
                        public juce::SettableTooltipClient,
                        public widgets::HasHue
{
public:
    PrePostSelector(editor_core::MachineDataUpdateTimer::Provider& owner, editor_core::MachineDataObject* dataObject,
                    const juce::String& title);
    ~PrePostSelector() override;

    // Watches and shows the parameter; until then a click writes nothing.
    void setParameterId(const juce::String& identifierText);

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    widgets::SmallLabel label;
    widgets::ColorfulActionButton preButton{"PRE", "Apply effect before distortion and compression."};
    widgets::ColorfulActionButton postButton{"POST", "Apply effect after distortion and compression."};
    juce::Identifier parameterId;

private:
    void showPost(bool post);
};
} // namespace linqora::torvasse
