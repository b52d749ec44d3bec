#pragma once

// Everything the Pembrak editor window shows: the 32-pixel header (logo,
// unit selector, scale selector, total recall, sync settings, sidechain
// routing, audio capture, keyboard and pads toggles, section tabs), the
// "Kit Editor" and "Sound Browser" pages, the optional 60-pixel keyboard or
// pads strip and the footer. It keeps the view settings ("UIScale",
// "OpenedKeyboard", "OpenedPads") in the plug-in state and tells the editor
// window on its own broadcaster when the strips change; the window resizes.
//
// Message thread only.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/capturepanel/AudioCaptureControlPanelButton.h"
#include "editor/components/header/HeaderSyncSettings.h"
#include "editor/components/header/MidiPadsComponent.h"
#include "editor/components/header/PluginRoutingComponent.h"
#include "editor/components/header/TotalRecallComponent.h"
#include "editor/core/LinqoraDeviceList.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/FooterBar.h"
#include "editor/widgets/LinqoraWelcomeScreen.h"
#include "editor/widgets/LogoPart.h"
#include "editor/widgets/SeparatedTabs.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/KitEditorPages.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "standalone/YetAnotherDeviceSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::pembrak
{
class WembelKitSoundEditor;

namespace view_settings
{
inline const juce::Identifier UIScale{"UIScale"};
inline const juce::Identifier OpenedKeyboard{"OpenedKeyboard"};
inline const juce::Identifier OpenedPads{"OpenedPads"};
} // namespace view_settings

class MainContentComponent : public juce::Component,
                             public foundation::SafeChangeBroadcaster,
                             public foundation::SafeChangeListener,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener
{
public:
    static constexpr juce::uint32 kModelHue = 0xFFCB555Du;
    static constexpr int kHeaderHeight = 32;
    static constexpr int kStripHeight = 60;
    static constexpr int kFooterHeight = 40;
    static constexpr int kPagesHeight = 540;
    static constexpr int kPageWidth = 1200;
    static constexpr int kPageHeight = 728;
    static constexpr int kDefaultScale = 100;

    explicit MainContentComponent(WembelAudioProcessor& processor, KitEditorPages::Factory pages = {});
    ~MainContentComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void createSectionTabs();

    // The scale selector's item for a stored percent: clamped to 80..200, and
    // 100 for a value between that is not offered.
    static int offeredScale(int storedPercent);
    bool isStandalone() const;

    WembelAudioProcessor& processor;
    const juce::Colour modelHue{kModelHue};
    widgets::LogoPart logo;
    widgets::SeparatedTabButtonBar sectionTabBar;
    widgets::SeparatedTabbedComponent sectionPages;
    editor_components::TotalRecallButton totalRecallButton;
    editor_components::SidechainBtn sidechainButton;
    std::unique_ptr<editor_components::AudioCaptureControlPanelButton> audioCaptureButton;
    std::unique_ptr<widgets::FontButton> keyboardToggle;
    std::unique_ptr<widgets::FontButton> padsToggle;
    editor_components::HeaderSyncSettings syncSettings;
    // The engine link's unit list, or one of our own while the link has none.
    std::shared_ptr<editor_core::LinqoraDeviceList> deviceList;
    standalone::YetAnotherDeviceSelector deviceSelector;
    widgets::FooterBar footer;
    editor_components::MidiPadsComponent pads;
    editor_components::VostrelMidiKeyboardComponent keyboard;
    juce::ComboBox patternSelector;
    juce::ComboBox scaleSelector;
    std::unique_ptr<widgets::LinqoraWelcomeScreen> welcomeScreen;

    WembelKitSoundEditor* kitEditor = nullptr;
    editor_components::SoundBrowser* soundBrowser = nullptr;

private:
    bool opened(const juce::Identifier& id) const;
    void pluginStateChanged();
    editor_core::PluginState& state() const { return *processor.getPluginState(); }
    int windowColour = static_cast<int>(kModelHue);
};
} // namespace linqora::pembrak
