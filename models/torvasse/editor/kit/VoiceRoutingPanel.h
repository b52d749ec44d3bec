#pragma once

// The kit tab's voice routing: whether the kit follows the unit's global
// routing, and otherwise, per drum track, whether it reaches the main outputs
// and whether it reaches the FX track. The kit keeps both as 12-bit masks of
// the tracks cut off (plain integers, -1 for the global routing); the panel
// shows the masks the listener reports and writes the masks its buttons make.
// Writes nothing until bound. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;
namespace Torvasse
{
class Kit;
}

class VoiceRoutingPanel : public vostrel::Panel, public editor_core::MachineDataObject::Listener<int>
{
public:
    static constexpr int kTracks = 12;
    static constexpr int kGlobalRouting = -1;

    // A track's numbered toggle: green outline while routed.
    class VoiceRoutingButton : public juce::Button
    {
    public:
        VoiceRoutingButton(const juce::String& number, const juce::String& group);
        void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    };

    VoiceRoutingPanel(TorvasseAudioProcessor& processor, Torvasse::Kit& kit);
    ~VoiceRoutingPanel() override;

    void bindParameters();

    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;
    // The buttons as the cached masks say, without notifications.
    void updateButtons();

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Identifier mainMaskId, fxMaskId;
    widgets::LabeledOnOffButton useGlobalButton{"Use global routing"};
    std::vector<std::unique_ptr<VoiceRoutingButton>> mainButtons;
    std::vector<std::unique_ptr<VoiceRoutingButton>> fxButtons;
    widgets::SmallLabel mainLabel{"Main Mute Mask"};
    widgets::SmallLabel fxLabel{"FX Mute Mask"};
    int fxMask = 0;
    int mainMask = 0;

private:
    void useGlobalClicked();
    // The mask of the tracks whose button is off.
    static int maskOf(const std::vector<std::unique_ptr<VoiceRoutingButton>>& buttons);
};
} // namespace linqora::torvasse
