#pragma once

// A Quillon track's "SAMPLE" section: the host shows the panel of the sound's
// machine (one-shot, warp, repitch, slice), and each panel edits that
// machine's eight parameters in a grid on the left, with the sample slot
// chooser and the waveform preview on the right. The preview shades what is
// not played, marks the start, end and loop (the slice machine: its grid and
// the slices that play) and moves a line with the track's play position. A
// hidden panel keeps following the sound, the play position and the live
// modulation, so that it is current the moment it shows. Message thread only.

#include "editor/components/panels/MachinePanelHost.h"
#include "editor/components/panels/SampleComboBox.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "models/quillon/editor/panels/QuillonPanel.h"
#include "models/quillon/editor/panels/SampleWaveform.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/MachineTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace linqora::quillon
{
class QuillonAudioProcessor;

// What the four machine panels share: the captions, the play mode, bit
// reduction, sample slot and level controls (and the tune knob the repitch
// machine leaves out), the chooser and the preview, the binding of the eight
// parameters, the timer's play position and the layout. A machine fills the
// other cells.
class SampleMachinePanel : public QuillonPanel, public juce::ComboBox::Listener
{
public:
    static constexpr int kCells = 8;
    // Row 1, then row 2, left to right.
    enum Cell
    {
        tuneCell,
        playModeCell,
        bitReductionCell,
        sampleSlotCell,
        firstOwnCell,
        secondOwnCell,
        thirdOwnCell,
        levelCell
    };
    static constexpr int kTuneCentre = 16384;
    static constexpr int kChooserWidth = 360;

    ~SampleMachinePanel() override;

    // Fills the identifier slots with the machine's eight, watches them and
    // sets the double-click values from their defaults. Once, right after
    // construction.
    void listenToParameters();
    // Looks up the overview of the slot the slot knob shows.
    void refreshWaveform();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    const juce::Identifier& getIdentifier(Cell cell) const { return ids[static_cast<size_t>(cell)]; }
    juce::Component* getControl(Cell cell) const { return cells[static_cast<size_t>(cell)].control; }
    widgets::SmallLabel& getCaption(Cell cell) { return *captions[static_cast<size_t>(cell)]; }

    widgets::UniHighResKnob tuneKnob;
    juce::ComboBox playModeBox;
    widgets::UnidirectionalKnob bitReductionKnob;
    widgets::UnidirectionalKnob sampleSlotKnob;
    widgets::UniHighResKnob levelKnob;
    StartLoopGraph graph;
    StartLoopGraphOverlay overlay;
    editor_components::SampleComboBox<Quillon::Settings> chooser;

protected:
    // How a cell's control sits in its column.
    enum class Form
    {
        knob,
        comboBox,
        selector
    };
    struct CellSpec
    {
        juce::Component* control = nullptr; // null: an empty cell
        Form form = Form::knob;
        // The unit's stored value onto the control.
        std::function<void(int stored)> show;
        // The knob whose double-click value shows the parameter's default, in
        // its units; none for a cell without one.
        juce::Slider* defaultKnob = nullptr;
        int (*toControl)(int stored) = nullptr;
    };

    SampleMachinePanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track,
                       MachineType machine, const std::array<const char*, kCells>& captionTexts);

    // The cells every machine has: tune, play mode, bit reduction, sample
    // slot and level.
    std::array<CellSpec, kCells> commonCells();
    // Call at the end of a machine's constructor, once its cells are given:
    // adds the controls and captions, the chooser and the preview, the menu
    // order and the mouse listening and timer.
    void finishConstruction(std::array<CellSpec, kCells> specs);

    // A knob as every cell's: its tooltip, the wheel preference, compact or
    // not.
    void setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip, bool isCompact);
    // A combo box of a cell: its items from id 1, its tooltip, this panel as
    // its listener.
    void setUpComboBox(juce::ComboBox& box, const juce::StringArray& items, const juce::String& tooltip);
    // The combo box's item for a stored selector value ((stored >> 8) + 1).
    static void showOnComboBox(juce::ComboBox& box, int stored);
    // The stored value of a combo box's item ((id - 1) x 256).
    void writeComboBox(const juce::Identifier& id, const juce::ComboBox& box);
    // The start and length knobs that drive the overlay and follow its
    // drags (one-shot, repitch), as the machine's first two cells.
    void bindStartAndLength(std::array<CellSpec, kCells>& specs, widgets::UniHighResKnob& start,
                            widgets::UniHighResKnob& length);
    // What a machine adds to the layout (an overlay of its own).
    virtual void placeExtras(juce::Rectangle<int> /*preview*/) {}
    // A combo box of the machine's own that comboBoxChanged does not know.
    virtual void ownComboBoxChanged(juce::ComboBox& /*box*/) {}

    editor_core::MachineDataObject& sound;
    Quillon::Settings& settings;
    const MachineType machine;
    std::array<juce::Identifier, kCells> ids;
    std::array<std::unique_ptr<widgets::SmallLabel>, kCells> captions;

private:
    void placeCell(size_t cell, juce::Rectangle<int> column, int rowTop, int rowBottom, int q);
    void onTimerTick() override;

    std::array<CellSpec, kCells> cells;
    juce::Value& wheel;
    bool listening = false;
};

class SamplePanel : public SampleMachinePanel
{
public:
    SamplePanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~SamplePanel() override;

    widgets::UniHighResKnob startKnob;
    widgets::UniHighResKnob lengthKnob;
    LoopKnob loopKnob;
};

class RepitchPanel : public SampleMachinePanel
{
public:
    RepitchPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~RepitchPanel() override;

    widgets::UniHighResKnob startKnob;
    widgets::UniHighResKnob lengthKnob;
    juce::ComboBox barsBox;

private:
    void ownComboBoxChanged(juce::ComboBox& box) override;
};

class SlicePanel : public SampleMachinePanel
{
public:
    SlicePanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~SlicePanel() override;

    widgets::ListKnob sliceKnob;
    widgets::UnidirectionalKnob lengthKnob;
    widgets::ListKnob gridKnob;
    GridSampleOverlay grid;

private:
    void placeExtras(juce::Rectangle<int> preview) override;
    void showSlice(int slice);
    void showLength(int length);
    void showGrid(int position);
};

class WarpPanel : public SampleMachinePanel, public juce::ChangeListener
{
public:
    WarpPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~WarpPanel() override;

    // The segment size selector's change message.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    using SampleMachinePanel::changeListenerCallback;

    juce::ComboBox segmentModeBox;
    widgets::DottedRadioButtonGroupSelector segmentSizeSelector;
    juce::ComboBox barsBox;

private:
    void ownComboBoxChanged(juce::ComboBox& box) override;
};

// The host under the track tab's "SAMPLE" heading: the four panels built
// once, the one of the sound's machine type shown. The tab calls
// setWatchedParameter("Sound_MachineType") right after construction.
class MachinePanel : public editor_components::MachinePanelHost
{
public:
    MachinePanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~MachinePanel() override;

    // Builds the panels of the four machine types in order.
    void createPanels();
    // Builds, stores and adds the panel of a machine type; logs any other.
    void createPanel(int machineType);

private:
    QuillonAudioProcessor& processor;
    editor_core::MachineDataObject& sound;
    const int track;
};
} // namespace linqora::quillon
