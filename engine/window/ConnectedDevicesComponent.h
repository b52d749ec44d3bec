#pragma once

// The engine window's content: the table of units with the help messages of
// faulted ones, the update strip, a notice while the engine starts, the
// shut-down button, and the header and footer around them.

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/VostrelImageLogoComponent.h"
#include "engine/window/DevicesTab.h"
#include "engine/window/HelpMessageList.h"
#include "engine/window/UpdateNotificationComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::engine_window
{
// Asks "Are you sure ...?" in an OK/Cancel box without an icon and calls
// onConfirmed after OK; Cancel or closing the box does nothing.
void askToShutDown(std::function<void()> onConfirmed);

class ConnectedDevicesComponent : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int kWidth = 502;
    static constexpr int kHeight = 550;
    static constexpr int kScreenshotWidth = 7680;

    // The header's emblem and product name.
    class LinqoraEngineLogo : public juce::Component
    {
    public:
        LinqoraEngineLogo();
        void paint(juce::Graphics& g) override;

    private:
        std::unique_ptr<juce::Drawable> drawable;
    };

    // requestQuit runs, posted to the message thread, once the user confirmed
    // the shut-down.
    ConnectedDevicesComponent(const juce::String& programVersion, std::function<void()> requestQuit);
    ~ConnectedDevicesComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void buttonClicked(juce::Button* button) override;

    // The label's text in the hue's colour, "Grotesk Text 65" at 15, centred.
    static void setLabelStyle(widgets::SmallLabel& label, int hue);

    // Writes the whole component, 7680 pixels wide, as a PNG into the user's
    // documents folder (the home folder when there is none) under a name no
    // file has yet; answers the file, or none when nothing could be written.
    juce::File writeScreenshot();

    LinqoraEngineLogo logo;
    DevicesTab devicesTab;
    widgets::ActionButton shutDownButton;
    widgets::SmallLabel informationLabel;
    widgets::SmallLabel initializingLabel;
    widgets::SmallLabel versionLabel;
    // The maker's logo, a link to the maker's site.
    std::unique_ptr<widgets::VostrelImageLogoComponent> makerLogo;
    UpdateNotificationComponent updateNotification;
    HelpMessageList helpMessages;

private:
    std::function<void()> requestQuit;
};
} // namespace linqora::engine_window
