#pragma once

// The tracks of the unit's kit as keys. A key shows the track's short
// name and its sound's name, is outlined while its track is the one being
// edited on the unit, selects that track when pressed, drags onto the pool
// and library tables (storing the track's sound there) and takes their rows
// (loading the sound into the track). While a row is dragged over it the key
// turns green when the sound's machine runs on the track and red when not;
// a sound selected in the pool lights the keys of the tracks that can take it.
//
// Message thread only: mouse and drag callbacks, the data-object listeners
// (run by the processor's update timer) and the tables' change messages.

#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
using SettingsListener = editor_core::MachineDataObject::Listener<int>;
using NameListener = editor_core::MachineDataObject::Listener<juce::String>;

class TrackComponent : public juce::Component,
                       public SettingsListener,
                       public juce::DragAndDropTarget,
                       public juce::DragAndDropContainer,
                       public juce::Button::Listener
{
public:
    // The visible key: both labels on a fill that tells the drop state.
    class TrackAndNameComponent : public juce::Component,
                                  public juce::SettableTooltipClient,
                                  public juce::Label::Listener
    {
    public:
        TrackAndNameComponent(juce::Label& nameLabel, juce::Label& trackLabel);
        ~TrackAndNameComponent() override;
        void paint(juce::Graphics& g) override;
        void resized() override;
        void lookAndFeelChanged() override { repaint(); }
        void labelTextChanged(juce::Label*) override { repaint(); }
        // The fill as it stands: highlight first, then the drop state.
        juce::Colour fillColour() const;

        bool highlighted = false;
        bool dragOver = false;
        int dropState = 0; // 0 no drag, 1 the sound fits the track, 2 it does not

    private:
        juce::Label& nameLabel;
        juce::Label& trackLabel;
    };

    // Shows the sound's name on the key and writes an edited name back.
    class SoundNameHandler : public NameListener,
                             public juce::Label::Listener
    {
    public:
        SoundNameHandler(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject& sound,
                         juce::Label& nameLabel, juce::Label& trackLabel, int trackNumber);
        ~SoundNameHandler() override;
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value) override;
        void labelTextChanged(juce::Label* label) override;

    private:
        editor_core::ComponentsModelInterface& model;
        editor_core::MachineDataObject& sound;
        juce::Label& nameLabel;
        juce::Label& trackLabel;
        int trackNumber;
    };

    using DropStateFunction = std::function<void(const juce::var& items, int itemIndex, TrackAndNameComponent& key,
                                                 int trackIndex)>;

    TrackComponent(editor_core::SynthAudioProcessor& processor, const juce::String& name,
                   editor_core::MachineDataObject& sound, const juce::String& noun);
    ~TrackComponent() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    // Settings_ActiveEditTrack
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // The hidden Save button: the track's sound into the first free library
    // position.
    void buttonClicked(juce::Button* button) override;

    void setHighlighted(bool shouldBeHighlighted);

    int getTrackIndex() const noexcept { return trackIndex; }
    bool isActiveEditTrackShown() const noexcept { return isActiveEditTrack; }
    TrackAndNameComponent& getKey() noexcept { return *trackAndName; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::Label& getTrackLabel() noexcept { return trackLabel; }
    juce::Button& getSaveButton() noexcept { return saveButton; }

    // Public: the overview installs its own check after building the row.
    DropStateFunction dropStateFunction;

private:
    editor_core::SynthAudioProcessor& processor;
    editor_core::ComponentsModelInterface& model;
    editor_core::MachineDataObject& sound;
    juce::String noun;
    int trackIndex = 0;
    bool dragging = false;
    bool isActiveEditTrack = false;
    widgets::SmallLabel nameLabel;
    widgets::LargeLabel trackLabel;
    widgets::ActionButton saveButton;
    std::unique_ptr<TrackAndNameComponent> trackAndName;
    std::unique_ptr<SoundNameHandler> soundNameHandler;
};

// The overview's drop check: the dragged item's machine type against the
// track (see TrackFilters.h).
void updateTrackDropState(const editor_core::ComponentsModelInterface& model, const juce::var& items,
                          int itemIndex, TrackComponent::TrackAndNameComponent& key, int trackIndex);

// How the overview places its keys.
enum class TrackOverviewLayout
{
    // Rows of four keys sharing the height, 8 px from the top left.
    grid,
    // One row: the panel less 2 px a side in quarter columns, each key its
    // column less 2 px a side.
    singleRow,
};

class TrackOverviewPanel : public vostrel::Panel,
                           public foundation::SafeChangeListener,
                           public SettingsListener
{
public:
    // Four keys a row.
    static constexpr int kColumns = 4;

    // name: a key's name until its sound's name arrives (none: the model's
    // short name of the track); noun: what a key holds ("Sound").
    explicit TrackOverviewPanel(editor_core::SynthAudioProcessor& processor,
                                TrackOverviewLayout layout = TrackOverviewLayout::grid,
                                const std::function<juce::String(int track)>& name = {},
                                const juce::String& noun = "Sound");
    ~TrackOverviewPanel() override;

    void resized() override;
    // From the browser's tables: a selected pool sound lights the keys of the
    // tracks that can take it; an empty selection clears them.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value) override;

    TrackComponent& getRow(int track) { return *rows[static_cast<size_t>(track)]; }
    int getNumRows() const noexcept { return static_cast<int>(rows.size()); }

private:
    void layOutGrid();
    void layOutSingleRow();

    editor_core::ComponentsModelInterface& model;
    const TrackOverviewLayout layout;
    std::vector<std::unique_ptr<TrackComponent>> rows;
    int activeEditTrack = -1;
};
} // namespace linqora::editor_components
