#pragma once

// The "Sound Browser" tab: the kit's track keys and the project's sound pool
// on the left, the unit's Orvalt library with its bank, tag and (optionally)
// track filters on the right. The browser is the drag-and-drop container of
// all three; what a drop does belongs to its target. The options choose the
// sections' layout and which controls there are; the behaviour (drops, the
// filters, hiding them) is the same for all. Message thread only.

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

#include <functional>
#include <optional>

namespace linqora::editor_components
{
// What a model's browser shows and how it lays it out; the defaults are the
// twelve-track browser.
struct SoundBrowserOptions
{
    // The library's filter rows.
    enum class FilterLayout
    {
        // 28 px rows, a 92 px tag band, an 8 px gap above the table; the
        // panel's background is left to its parent.
        compact,
        // A 32 px top row, the banks inset 4 px in a 32 px band, a 120 px tag
        // band, the table straight below; a dark background, "Clear filters"
        // flush with the right edge, the lines from x 2.
        roomy,
    };
    // The browser's sections.
    enum class SectionLayout
    {
        // A tall track overview (rows of keys) above a short pool, 16 px
        // between the columns.
        tallOverview,
        // One row of keys (62 px) above a tall pool, 8 px between the columns.
        shortOverview,
        // Two rows of keys (132 px) above a 336 px pool, 16 px between the
        // columns, the library 504 px high.
        twoRowOverview,
        // Four rows of keys (162 px) above a 306 px pool, 16 px between the
        // columns, the library 504 px high.
        fourRowOverview,
    };

    // What the browser lists ("Sound", "Preset"): the tables', keys' and
    // filters' item name, and the titles' word ("KIT TRACK SOUNDS").
    juce::String itemName = "Sound";

    // The library's row of track buttons that filters its sounds by track.
    bool voiceButtons = true;
    FilterLayout filterLayout = FilterLayout::compact;
    // The show/hide button's arrow: right after its text, or in the
    // rightmost 16 px with the text taking the whole width.
    bool hideButtonGlyphAtRightEdge = false;
    // The arrow after the text: up while the filters are hidden, centred in
    // its 16 px; or down while they are hidden (pointing at what showing
    // them opens), at the left of those 16 px.
    bool hideButtonArrowDownWhileHidden = false;
    // The pool's "Clear" button under its table; without it the table fills
    // the panel.
    bool poolClearButton = true;
    // The line under the pool table's header.
    bool poolHeaderLine = true;
    // The pool table's scroll bar in the browser's colours; off: the table's
    // own.
    bool poolScrollBarColours = true;
    // The track keys light up for the sound selected in the pool (and lose
    // it when the library's selection moves on).
    bool keysFollowTables = true;
    // The browser fills every pixel of its bounds and says so.
    bool opaque = false;
    // A key's name until its sound's name arrives; none: the model's short
    // name of the track.
    std::function<juce::String(int track)> trackName;
    TrackOverviewLayout overviewLayout = TrackOverviewLayout::grid;
    SectionLayout sectionLayout = SectionLayout::tallOverview;
    // The titles' font in points; none: titleHeight px high.
    std::optional<float> titlePointHeight;
    float titleHeight = 10.0f;

    // A synth of four tracks: no track filter, no pool "Clear", one row of
    // four keys, the roomy filters and tall lists.
    static SoundBrowserOptions fourTrackSynth();
};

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

        bool glyphAtRightEdge = false;
        bool arrowDownWhileHidden = false;
    };

    explicit SoundExplorerPanel(editor_core::SynthAudioProcessor& processor, const SoundBrowserOptions& chosen = {});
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

private:
    const SoundBrowserOptions options;
};

// The pool, with its "Clear" button unless the options leave it out.
class SoundSlotsPanel : public vostrel::Panel, public juce::Button::Listener
{
public:
    explicit SoundSlotsPanel(editor_core::SynthAudioProcessor& processor, const SoundBrowserOptions& chosen = {});
    ~SoundSlotsPanel() override;

    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    widgets::ActionButton clearButton;
    SoundSlotsTable table;

private:
    const SoundBrowserOptions options;
};

class SoundBrowser : public widgets::MainTabComponent,
                     public juce::DragAndDropContainer,
                     public widgets::MouseWheelValueChangeEnabler
{
public:
    explicit SoundBrowser(editor_core::SynthAudioProcessor& processor, SoundBrowserOptions chosen = {});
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

private:
    const SoundBrowserOptions options;
};
} // namespace linqora::editor_components
