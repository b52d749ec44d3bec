#pragma once

// The "Sound Browser" tab: the kit's twelve track keys and the project's
// sound pool on the left, the unit's Orvalt library with its bank, tag and
// track filters on the right. The browser is the drag-and-drop container of
// all three; what a drop does belongs to its target. Message thread only.

#include "editor/components/browser/SoundExplorerTable.h"
#include "editor/components/browser/SoundSlotsTable.h"
#include "editor/components/browser/TagButtons.h"
#include "editor/components/browser/TrackOverviewPanel.h"
#include "editor/components/browser/VoiceButtons.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/MainTabComponent.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
// The library with its filters.
class SoundExplorerPanel : public vostrel::Panel,
                           public foundation::SafeChangeListener,
                           public juce::Button::Listener
{
public:
    // Toggled on: the filter rows are hidden.
    class HideFilterButton : public juce::Button
    {
    public:
        HideFilterButton();
        void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    };

    explicit SoundExplorerPanel(editor_core::SynthAudioProcessor& processor);
    ~SoundExplorerPanel() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    SoundExplorerTable table;
    TagButtons tagButtons;
    widgets::BankButtons bankButtons;
    VoiceButtons voiceButtons;
    HideFilterButton hideFilterButton;
    widgets::ActionButton clearFiltersButton;
    widgets::SmallLabel activeFiltersLabel;
    widgets::SmallLabel activeTagsLabel;
};

// The pool with its "Clear" button.
class SoundSlotsPanel : public vostrel::Panel, public juce::Button::Listener
{
public:
    explicit SoundSlotsPanel(editor_core::SynthAudioProcessor& processor);
    ~SoundSlotsPanel() override;

    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    widgets::ActionButton clearButton;
    SoundSlotsTable table;
};

class SoundBrowser : public widgets::MainTabComponent,
                     public juce::DragAndDropContainer,
                     public widgets::MouseWheelValueChangeEnabler
{
public:
    explicit SoundBrowser(editor_core::SynthAudioProcessor& processor);
    ~SoundBrowser() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void setMouseWheelChangesValue(bool enabled) override;

    widgets::SmallLabel trackTitle;
    widgets::SmallLabel poolTitle;
    widgets::SmallLabel libraryTitle;
    SoundExplorerPanel libraryPanel;
    SoundSlotsPanel poolPanel;
    TrackOverviewPanel trackOverview;
};
} // namespace linqora::editor_components
