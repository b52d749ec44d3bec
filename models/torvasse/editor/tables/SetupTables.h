#pragma once

// The scene panel's and the performance panel's tables of the kit's
// assignments: one row per assignment of the setup (or of one scene or macro
// when the panel filters), with the scene (macro) as a grid of twelve
// squares, the track and the parameter as drop-down boxes and the value
// (depth) as a knob. An edit goes into the kit's setup and the whole setup is
// sent to the unit; a failed send is logged and the edit stays. New
// assignments are made elsewhere; the delete key removes the selected row's.
//
// `rows` is a copy of the setup taken under its lock; it is taken again on
// every change message of the setup, after every edit made here and when the
// panel calls refreshRows after changing filterIndex. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/model/AssignmentSetups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

// A cell's frame: shares its content and keeps it `margin` inside its bounds.
class ConstrainedComponent : public juce::Component
{
public:
    explicit ConstrainedComponent(std::shared_ptr<juce::Component> content);

    void resized() override;

    const int margin = 4;
    const std::shared_ptr<juce::Component> content;
};

// The twelve squares of a row's scene or macro, the row's one filled.
class AssignmentIndexComponent : public juce::Component
{
public:
    static constexpr int kSquares = 12;
    static constexpr juce::uint32 kOutlineColour = 0xff646464;

    // The squares of a W x H cell, 0..3 in the bottom row from the left, 4..7
    // above them, 8..11 at the top.
    static std::array<juce::Rectangle<float>, kSquares> squareBounds(float width, float height);

    void paint(juce::Graphics& g) override;

    int selectedIndex = 0;

protected:
    explicit AssignmentIndexComponent(juce::Colour highlight);

private:
    const juce::Colour highlight;
};

class SceneIdxComponent final : public AssignmentIndexComponent
{
public:
    static constexpr juce::uint32 kHighlightColour = 0xff6ecff6;
    SceneIdxComponent() : AssignmentIndexComponent(juce::Colour(kHighlightColour)) {}
};

class PerformanceIdxComponent final : public AssignmentIndexComponent
{
public:
    static constexpr juce::uint32 kHighlightColour = 0xffa65a95;
    PerformanceIdxComponent() : AssignmentIndexComponent(juce::Colour(kHighlightColour)) {}
};

// What SceneTable and PerformanceTable share; they differ only in the
// setup they show and the few points of Flavour.
class AssignmentTable : public juce::TableListBox,
                        public juce::TableListBoxModel,
                        public foundation::SafeChangeListener,
                        public juce::ComboBox::Listener,
                        public widgets::BaseKnob::Listener
{
public:
    enum ColumnIds
    {
        indexColumn = 1,
        trackColumn = 2,
        parameterColumn = 3,
        valueColumn = 4,
    };
    static constexpr int kRowHeight = 32;
    static constexpr int kNoneItem = 9999;
    static constexpr int kFxTrack = 12;
    static constexpr juce::uint32 kSelectedRowColour = 0xff2b2b2b;
    static constexpr int kRowBackgroundColourId = 0x2000100;

    ~AssignmentTable() override;

    // -1 shows every assignment, 0..11 only that scene's (macro's); the
    // panel calls refreshRows and updateContent after changing it.
    int filterIndex = -1;
    void refreshRows();
    const std::vector<Torvasse::Assignment>& getRows() const noexcept { return rows; }

    // What a row's value knob shows for a stored value, and what a knob
    // value stores.
    int knobValueOf(int storedValue) const;
    int storedValueOf(double knobValue) const;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) override;
    void deleteKeyPressed(int lastRowSelected) override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;

protected:
    struct Flavour
    {
        bool performance;
        const char* indexTitle;
        const char* valueTitle;
        int knobMinimum;
        int knobMaximum;
        int knobOffset; // added to the knob value before it is stored
        int hue;
        // Whether a category with nothing to list still gets its (disabled)
        // sub-menu.
        bool keepsEmptyCategories;
        const char* sendFailure;
    };

    AssignmentTable(TorvasseAudioProcessor& processor, const Flavour& flavour);

private:
    Torvasse::AssignmentSetup& setup() const;
    bool transmit() const;
    void transmitOrLog() const;
    bool rowExists(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
    static int rowOf(const juce::Component& control);
    std::unique_ptr<AssignmentIndexComponent> makeIndexComponent() const;
    std::shared_ptr<juce::ComboBox> makeTrackBox();
    void fillParameterMenu(juce::PopupMenu& menu, const Torvasse::Assignment& row) const;
    bool noneIsTicked(int parameter) const;

    const Flavour flavour;
    TorvasseAudioProcessor& processor;
    std::vector<Torvasse::Assignment> rows;
};

// The scene panel's table over the kit's scene setup: the value a scene sets,
// -64..63 on the knob, stored as (knob + 64) x 256.
class SceneTable final : public AssignmentTable
{
public:
    explicit SceneTable(TorvasseAudioProcessor& processor);
};

// The performance panel's table over the kit's performance setup: a macro's
// depth, -128..127 on the knob, stored as knob x 256.
class PerformanceTable final : public AssignmentTable
{
public:
    explicit PerformanceTable(TorvasseAudioProcessor& processor);
};
} // namespace linqora::torvasse
