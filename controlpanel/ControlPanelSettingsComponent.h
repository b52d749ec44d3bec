/*
 * Gathers the option controls in one component, which is itself the listener for the controls, the
 * preferences and the hardware manager. Control runs two ways: a user's action enters through the
 * JUCE listener callbacks, and an outside change enters through globalPreferencesChanged and
 * devicesChanged. Both meet in the same object, so code that sets a control to follow an outside
 * change must keep that from looking like a user's action. The controls are members held by value,
 * and the accessors hand out the live controls themselves.
 */
#pragma once

// The settings panel that the cog slides down over the device area: the
// options every program of the family shares (written to the shared
// preferences the moment a control changes), the driver's performance mode
// (sent to every unit), the expected latencies, and the log actions. Another
// program's change reaches the controls through the preferences' reload; the
// controls follow it without writing it back. Message thread only, except
// the preferences' notice from their reload thread, which is handed over.

#include "controlpanel/LogCollection.h"
#include "controlpanel/SmallWidgets.h"
#include "controlpanel/model/HardwareManager.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/HorizontalSlider.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "foundation/GlobalPreferencesIfc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace linqora::controlpanel
{
// AsyncUpdater supplies the hop between threads: triggerAsyncUpdate may be called off the message
// thread, and JUCE then runs handleAsyncUpdate on it. Several triggers before that run collapse
// into one callback, so the handler has to go by the current values and cannot count notices.
class ControlPanelSettingsComponent : public juce::Component,
                                      public widgets::HasHue,
                                      public juce::Button::Listener,
                                      public juce::ComboBox::Listener,
                                      public juce::Slider::Listener,
                                      public foundation::GlobalPreferencesIfc::Listener,
                                      public controlpanel_model::HardwareManager::Listener,
                                      public juce::AsyncUpdater
{
public:
    // The value is read as 0xAARRGGBB, so the leading ff makes the colour fully opaque.
    static constexpr juce::uint32 kBackground = 0xff2b2b2b;
    static constexpr int kDefaultSafetyMargin = 100;

    // Outside actions and timing that the creator of the panel may supply. A default-constructed
    // set is accepted too, since the constructor's last argument can be left out.
    struct Hooks
    {
        LogActionHooks logs;
        // Empty: the About box.
        std::function<void()> showAbout;
        foundation::TimerHooks sliderHighlight;
    };

    // The preferences and the manager are kept as references, so both must outlive this component;
    // the hooks are taken by value.
    ControlPanelSettingsComponent(foundation::GlobalPreferencesIfc& preferences,
                                  controlpanel_model::HardwareManager& hardwareManager, Hooks hooks = {});
    ~ControlPanelSettingsComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    // Does nothing, so the intermediate values of a drag, or a value set from code, cause no
    // action here. Of the slider callbacks, sliderDragEnded is the one that can act, once the user
    // lets go.
    void sliderValueChanged(juce::Slider*) override {}
    void sliderDragStarted(juce::Slider*) override {}
    void sliderDragEnded(juce::Slider* slider) override;
    // May run on the preferences' reload thread, where JUCE controls must not be touched; the part
    // that updates them belongs in handleAsyncUpdate.
    void globalPreferencesChanged() override;
    void devicesChanged() override;
    // A failed connection changes nothing in this panel. DeviceCombo listens for the same notice
    // and answers it with a message box.
    void deviceConnectionFailed() override {}

    void refreshPerformanceModes();
    void updateDriverInfo();

    // The accessors return references to the child controls, valid only as long as the panel
    // lives. A change made through them can come back to the panel's own listener callbacks, just
    // as a click would.
    widgets::LabeledOnOffButton& getUpdateCheckToggle() { return updateCheckToggle; }
    widgets::LabeledOnOffButton& getAutoStartToggle() { return autoStartToggle; }
    widgets::LabeledOnOffButton& getMouseWheelToggle() { return mouseWheelToggle; }
    widgets::LabeledOnOffButton& getLoggingToggle() { return loggingToggle; }
    juce::Button& getResetNotificationsButton() { return resetNotificationsButton; }
    juce::Button& getResetMarginButton() { return resetMarginButton; }
    juce::Button& getCompressLogsButton() { return compressLogsButton; }
    juce::Button& getClearLogsButton() { return clearLogsButton; }
    juce::Button& getAboutButton() { return aboutButton; }
    juce::ComboBox& getPluginBufferCombo() { return pluginBufferCombo; }
    juce::ComboBox& getSoundCardBufferCombo() { return soundCardBufferCombo; }
    juce::ComboBox& getPerformanceModeCombo() { return performanceModeCombo; }
    widgets::HorizontalSlider& getSafetyMarginSlider() { return safetyMarginSlider; }
    juce::Label& getPluginDescription() { return pluginDescription; }
    juce::Label& getInputLatencyLabel() { return inputLatencyLabel; }
    juce::Label& getOutputLatencyLabel() { return outputLatencyLabel; }
    juce::Label& getVersionLabel() { return versionLabel; }

    void handleAsyncUpdate() override;

private:
    void showStoredValues();
    void showStoredMargin();

    // The references and hooks are declared ahead of the controls, so they are initialised before
    // them and the hooks are destroyed after them. Keep that order if a control is ever given
    // something from here.
    foundation::GlobalPreferencesIfc& preferences;
    controlpanel_model::HardwareManager& hardwareManager;
    Hooks hooks;

    LinedSmallLabel engineTitle{"Engine Options"};
    widgets::SmallLabel updateCheckLabel{"Check for Linqora updates on Engine startup"};
    // Has no caption of its own; the text sits in the separate label declared before it, so the
    // two must be placed side by side. mouseWheelToggle differs in carrying its caption itself.
    widgets::LabeledOnOffButton updateCheckToggle;
    widgets::SmallLabel autoStartLabel{"Automatically start Engine when you log into your computer"};
    widgets::LabeledOnOffButton autoStartToggle;
    LinedSmallLabel globalPluginTitle{"Global Plugin Settings"};
    widgets::LabeledOnOffButton mouseWheelToggle{"Enable mousewheel for knobs and sliders"};
    widgets::SmallLabel resetNotificationsLabel{"Reset previously dismissed notifications"};
    widgets::ActionButton resetNotificationsButton{"Reset notifications",
                                                   "Reset the notification statuses in the Linqora Plugins."};
    LinedSmallLabel pluginTitle{"Plugin Options"};
    widgets::SmallLabel pluginBufferLabel{"Plugin buffer size"};
    juce::ComboBox pluginBufferCombo;
    // Starts with empty text, so nothing is shown until code sets it at run time.
    widgets::SmallLabel pluginDescription{""};
    widgets::SmallLabel safetyMarginLabel{"Buffer safety margin"};
    widgets::HorizontalSlider safetyMarginSlider;
    widgets::ActionButton resetMarginButton{"Reset", "Reset safety margin to default setting"};
    // The adjacent literals join into one string, so the space that ends the first is what
    // separates "audio" from "interface".
    widgets::SmallLabel safetyMarginDescription{
        "Lower values improve the latency in the plugins, but requires a faster computer and a low-jitter audio "
        "interface."};
    LinedSmallLabel loggingTitle{"Logging Options"};
    widgets::SmallLabel compressLogsLabel{"Compress logs to a zip"};
    widgets::ActionButton compressLogsButton{
        "Compress logs", "In case you need to send logs to support, click to compress all logs to a zip file."};
    widgets::SmallLabel loggingLabel{"Enable logging"};
    widgets::LabeledOnOffButton loggingToggle;
    widgets::ActionButton clearLogsButton{"Clear logs",
                                          "Clears the logs. Doesn't clear logs for currently running applications."};
    widgets::ActionButton aboutButton{"About", "View information about Vostrel Linqora"};
    LinedSmallLabel driverTitle{"Driver Options"};
    widgets::SmallLabel soundCardBufferLabel{"Sound card buffer size"};
    juce::ComboBox soundCardBufferCombo;
    widgets::SmallLabel soundCardDescription{
        "Preferred buffer size in applications that do not select their own sound card buffer size.\nThis setting "
        "does not affect the plugins."};
    widgets::SmallLabel performanceModeLabel{"Driver performance mode"};
    juce::ComboBox performanceModeCombo;
    widgets::SmallLabel performanceModeDescription{
        "A higher value reduces latency, but requires a faster computer.\nAffects both plugin performance and sound "
        "card performance."};
    // The text ends in a colon and a space because it is only the lead-in; the figure has to be
    // added at run time.
    widgets::SmallLabel inputLatencyLabel{"Expected input latency: "};
    widgets::SmallLabel outputLatencyLabel{"Expected output latency: "};
    widgets::SmallLabel versionLabel{""};
    const int rowGap = 4;
};
} // namespace linqora::controlpanel
