/*
 * Declares the component that owns the hardware manager together with the views that show it. The
 * parts that need the manager are held by pointer, since the constructor's body makes them in a
 * fixed order; the simple widgets are plain members. The getters dereference those pointers, which
 * stay set from construction until the destructor.
 */
#pragma once

// The whole content of the control panel's window: the title bar, the device
// row, the device area, a divider and the help area; the cog button slides
// the settings panel down over the device area, with a dark overlay behind it.

#include "controlpanel/DeviceCombo.h"
#include "controlpanel/HelpArea.h"
#include "controlpanel/SmallWidgets.h"
#include "controlpanel/model/HardwareManager.h"
#include "editor/widgets/FontButton.h"
#include "foundation/ApplicationPreferences.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace linqora::controlpanel
{
// Black at 0xcc, that is 204 of 255 or 80 percent; the component's own alpha multiplies this
// during the fade.
class Overlay : public juce::Component
{
public:
    static constexpr juce::uint32 kColour = 0xcc000000;
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(kColour)); }
};

// Listens both to the cog button, which starts a slide, and to the desktop's animator, which tells
// when the overlay may be hidden.
class MainContentComponent : public juce::Component,
                             public foundation::SafeChangeBroadcaster,
                             public juce::Button::Listener,
                             public juce::ChangeListener
{
public:
    static constexpr int kTopBarHeight = 28;
    static constexpr int kSettingsBottomGap = 102;
    // Shared by the overlay's fade and the panel's slide, so that both finish together.
    static constexpr int kSlideMs = 150;
    static constexpr juce::uint32 kBackground = 0xff1e1e1e;
    static constexpr juce::uint32 kTopBackground = 0xff2b2b2b;
    // The same colour as the lit glyph, at 0x57 of 255, about a third of its opacity.
    static constexpr juce::uint32 kCogGlyphOff = 0x57cdae7f;
    static constexpr juce::uint32 kCogGlyphOn = 0xffcdae7f;

    // The unit access is the driver's unless the caller brings its own.
    MainContentComponent(uint64_t commandLineUid, foundation::ApplicationPreferences& programPreferences,
                         foundation::GlobalPreferencesIfc& globalPreferences,
                         std::unique_ptr<controlpanel_model::ControlPanelDeviceCreatorIfc> creator = nullptr);
    ~MainContentComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    controlpanel_model::HardwareManager& getHardwareManager() { return *hardwareManager; }
    juce::Button& getCogButton() { return cogButton; }
    Overlay& getOverlay() { return overlay; }
    juce::Component& getSettingsPanel() { return *settingsPanel; }
    juce::Component& getDeviceTab() { return *deviceTab; }
    ControlPanelHelpArea& getHelpArea() { return *helpArea; }
    DeviceCombo& getDeviceSelector() { return *deviceSelector; }

private:
    // Computed from the present size alone, so that a slide's target and the place set in
    // `resized` agree.
    juce::Rectangle<int> settingsPanelBounds(bool open) const;

    HeaderBar headerBar;
    std::unique_ptr<ControlPanelHelpArea> helpArea;
    Separator separator;
    juce::Label titleLabel;
    const int topBarHeight = kTopBarHeight;
    const int settingsBottomGap = kSettingsBottomGap;
    widgets::FontButton cogButton;
    Overlay overlay;
    // With no parent the tooltip is a desktop window of its own and can reach past the panel's
    // edge; it appears after 700 ms.
    juce::TooltipWindow tooltipWindow{nullptr, 700};
    // Declared before the views that refer to it: members are destroyed in reverse order, so the
    // manager goes last even without the destructor's explicit resets.
    std::unique_ptr<controlpanel_model::HardwareManager> hardwareManager;
    std::unique_ptr<juce::Component> deviceTab;
    std::unique_ptr<juce::Component> settingsPanel;
    std::unique_ptr<DeviceCombo> deviceSelector;
};
} // namespace linqora::controlpanel
