#pragma once

// The header's total recall: a button that opens a pop-up showing whether the
// plug-in state holds an image of the unit's project (and when it was last
// synchronised) and whether the unit reports an active session, with the
// session's actions: enable, sync now, disable, reactivate and the switch for
// synchronising on every save.
//
// The pop-up only reads and writes the plug-in state's total recall
// properties and asks the model interface, the manager and the processor to
// act; commands are fire and forget, the manager's change messages bring the
// result. Message thread only.

#include "editor/core/SynthPluginState.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/SmallIndicators.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::editor_components
{
// Milliseconds since 1970; a test hands a fixed one.
using WallClock = std::function<int64_t()>;

// The new session's id: one step of the 48-bit linear congruential generator
// on the clock, its low 32 bits.
uint32_t makeTotalRecallSessionId(int64_t nowMs);

// "5 Mar 2025 14:07", local time.
juce::String formatTotalRecallTimestamp(int64_t ms);

class TotalRecallComponent : public vostrel::Panel,
                             public juce::Button::Listener,
                             public foundation::SafeChangeListener
{
public:
    static constexpr int kWidth = 292;
    static constexpr int kHeight = 266;

    explicit TotalRecallComponent(editor_core::SynthAudioProcessor& processor, WallClock clock = {});
    ~TotalRecallComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    void updateFromState(const juce::Identifier& id);
    void updateSessionStatus();
    // The unit's session id is not 0 and its state is "session active".
    bool isSessionActiveInDevice() const;

    editor_core::SynthAudioProcessor& processor;
    widgets::PanelHeadingLabel heading{"DEVICE STATE TOTAL RECALL"};
    widgets::SmallLabel infoLabel{"The device state can optionally be stored and managed by the plugin."};
    widgets::ActionButton syncButton{"SYNC NOW", "Activate Total Recall synchronization between your Vostrel "
                                                 "device and DAW."};
    widgets::ActionButton disableButton{"DISABLE", "Disable Total Recall."};
    widgets::LabeledOnOffButton autoSyncToggle{"Sync automatically on save"};
    widgets::SmallLabel statusLabel{"Total Recall session is not active in the device!"};
    widgets::ActionButton reactivateButton{"REACTIVATE",
                                           "Reactivate Total Recall, the device and plugin will show you options of "
                                           "where to load your Total Recall data from."};
    widgets::Led statusLed;
    widgets::ActionButton closeButton{"Total Recall", {}};

private:
    void setLedState(int state);

    const WallClock clock;
    const std::shared_ptr<editor_core::SynthPluginState> pluginState;
    const std::shared_ptr<editor_core::TotalRecallManager> manager;
    editor_core::TotalRecallDevice& device;
};

// The header's "Total Recall" button: opens the pop-up beside itself, its
// close button over this one.
class TotalRecallButton : public widgets::ActionButton
{
public:
    TotalRecallButton(const juce::String& text, editor_core::SynthAudioProcessor& processor, WallClock clock = {});

    void clicked() override;

private:
    editor_core::SynthAudioProcessor& processor;
    const WallClock clock;
};
} // namespace linqora::editor_components
