#pragma once

// Everything a model editor's window shows: the 32-pixel header (logo, unit
// selector, scale selector, total recall, sync settings, sidechain routing,
// audio capture, the strip toggles, section tabs), the model's first page
// and its browser page (the shared "Sound Browser" unless the model brings
// its own), the optional 60-pixel keyboard and pads strip and the footer.
// It keeps the view settings ("UIScale", the model's keyboard flag,
// "OpenedPads") in the plug-in state and tells the editor window on its own
// broadcaster when the strip changes; the window resizes.
// Call-outs opened from inside it are placed in its unscaled coordinates.
//
// Message thread only.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/capturepanel/AudioCaptureControlPanelButton.h"
#include "editor/components/header/HeaderSyncSettings.h"
#include "editor/components/header/MidiPadsComponent.h"
#include "editor/components/header/PluginRoutingComponent.h"
#include "editor/components/header/TotalRecallComponent.h"
#include "editor/components/panels/ScaledMainContent.h"
#include "editor/components/window/EditorModel.h"
#include "editor/core/LinqoraDeviceList.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/FooterBar.h"
#include "editor/widgets/LinqoraWelcomeScreen.h"
#include "editor/widgets/LogoPart.h"
#include "editor/widgets/SeparatedTabs.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "standalone/YetAnotherDeviceSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::editor_window
{
class MainContentComponent : public juce::Component,
                             public editor_components::ScaledMainContent,
                             public foundation::SafeChangeBroadcaster,
                             public foundation::SafeChangeListener,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener
{
public:
    static constexpr int kHeaderHeight = 32;
    static constexpr int kStripHeight = 60;
    static constexpr int kFooterHeight = 40;
    static constexpr int kPageWidth = 1200;
    static constexpr int kPageHeight = 728;
    static constexpr int kDefaultScale = 100;
    // The keyboard and the pads side by side in the strip.
    static inline const juce::Rectangle<int> kBesideKeyboard{2, 0, 750, 60};
    static inline const juce::Rectangle<int> kBesidePads{751, 0, 449, 60};

    MainContentComponent(editor_core::SynthAudioProcessor& processor, EditorModel model);
    ~MainContentComponent() override;

    void paint(juce::Graphics& g) override;
    // The model's own arrangement, else the shell's.
    void resized() override;
    void lookAndFeelChanged() override { resized(); }
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void createSectionTabs();

    // The scale selector's item for a stored percent: clamped to 80..200, and
    // 100 for a value between that is not offered.
    static int offeredScale(int storedPercent);
    bool isStandalone() const;
    // Whether the strip is open, as the stored view settings say (or the
    // keyboard toggle, for a model whose size follows it).
    bool isStripOpen() const;
    const EditorModel& getModel() const noexcept { return model; }

    editor_core::SynthAudioProcessor& processor;
    const EditorModel model;
    const juce::Colour modelHue;
    widgets::LogoPart logo;
    std::unique_ptr<juce::Drawable> modelLogo;
    widgets::SeparatedTabButtonBar sectionTabBar;
    widgets::SeparatedTabbedComponent sectionPages;
    editor_components::TotalRecallButton totalRecallButton;
    editor_components::SidechainBtn sidechainButton;
    std::unique_ptr<editor_components::AudioCaptureControlPanelButton> audioCaptureButton;
    std::unique_ptr<widgets::FontButton> keyboardToggle;
    // Only for a model whose keyboard and pads take turns in the strip.
    std::unique_ptr<widgets::FontButton> padsToggle;
    editor_components::HeaderSyncSettings syncSettings;
    // The engine link's unit list, or one of our own while the link has none.
    std::shared_ptr<editor_core::LinqoraDeviceList> deviceList;
    standalone::YetAnotherDeviceSelector deviceSelector;
    widgets::FooterBar footer;
    editor_components::MidiPadsComponent pads;
    editor_components::VostrelMidiKeyboardComponent keyboard;
    // Made hidden; a model's layout may give it the pages' place.
    juce::Label disconnectedLabel;
    juce::ComboBox patternSelector;
    juce::ComboBox scaleSelector;
    std::unique_ptr<widgets::LinqoraWelcomeScreen> welcomeScreen;

    juce::Component* firstPage = nullptr;
    editor_components::SoundBrowser* soundBrowser = nullptr;

    bool opened(const juce::Identifier& id) const;

private:
    void layOutShell();
    void pluginStateChanged();
    // The keyboard beside the pads shows its whole range in its width.
    void fitKeysToWidth();
    editor_core::PluginState& state() const { return *processor.getPluginState(); }
    int windowColour;
};
} // namespace linqora::editor_window
