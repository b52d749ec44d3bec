#pragma once

// The content of a Solvenar window: a 32-pixel header (the model's logo,
// the unit selector, the interface-scale box, in the standalone program the
// audio-capture button, and the tabs "Preset Editor" and "Settings"), the
// two pages below it (the model's preset page and the settings page), the
// footer, and in the plug-in builds the first-run welcome screen over
// everything. It keeps "UIScale" in the plug-in state; the window resizes.
//
// Message thread only.

#include "editor/components/capturepanel/AudioCaptureControlPanelButton.h"
#include "editor/components/capturepanel/ChannelInfo.h"
#include "editor/core/LinqoraDeviceList.h"
#include "editor/widgets/FooterBar.h"
#include "editor/widgets/LinqoraWelcomeScreen.h"
#include "editor/widgets/LogoPart.h"
#include "editor/widgets/SeparatedTabs.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/solvenar/editor/shared/SolvenarEditorFace.h"
#include "standalone/YetAnotherDeviceSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::solvenar
{
class MainContentComponent : public juce::Component,
                             public foundation::SafeChangeBroadcaster,
                             public foundation::SafeChangeListener,
                             public juce::ComboBox::Listener
{
public:
    static constexpr int kHeaderHeight = 32;
    static constexpr int kFooterHeight = 40;
    static constexpr int kTabBarHeight = 32;
    static constexpr int kPageWidth = 1200;
    static constexpr int kPageHeight = 662;
    static constexpr int kLogoWidth = 230;
    static constexpr int kTabBarWidth = 170;
    static constexpr int kSelectorGap = 12;
    static constexpr int kSelectorSpace = 400;
    static constexpr int kSelectorOffset = 56;
    static constexpr int kSelectorWidth = 344;
    static constexpr int kSelectorHeight = 16;
    static constexpr int kCaptureWidth = 48;
    static constexpr int kTabRadioGroup = 3;
    static inline const juce::Rectangle<int> kScaleBoxBounds{224, 8, 60, 16};

    MainContentComponent(SolvenarProcessorBase& processor, SolvenarEditorFace face);
    ~MainContentComponent() override;

    // The standalone program's capture pairs: "Fx Return" and "Main".
    static editor_components::ChannelInfo::ChannelSet makeCaptureChannels();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    bool isStandalone() const;
    const SolvenarEditorFace& getFace() const noexcept { return face; }

    SolvenarProcessorBase& processor;
    const SolvenarEditorFace face;
    const juce::Colour accent;
    // The engine link's unit list, or one of our own while the link has none.
    std::shared_ptr<editor_core::LinqoraDeviceList> deviceList;
    standalone::YetAnotherDeviceSelector deviceSelector;
    widgets::SeparatedTabButtonBar tabBar;
    widgets::SeparatedTabbedComponent pages;
    widgets::LogoPart logo;
    widgets::FooterBar footer;
    juce::ComboBox scaleBox;
    std::unique_ptr<editor_components::AudioCaptureControlPanelButton> captureButton;
    std::unique_ptr<widgets::LinqoraWelcomeScreen> welcomeScreen;
    juce::Component* presetPage = nullptr;
    juce::Component* settingsPage = nullptr;

private:
    int windowColour;
};
} // namespace linqora::solvenar
