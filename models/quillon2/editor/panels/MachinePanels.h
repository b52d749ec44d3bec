#pragma once

// The SAMPLE section of a track's page: the host that shows the panel of the
// machine the sound runs, and the one panel class of the six sample machines
// (one-shot, warp, stretch, repitch, slice and manual slice).
//
// GenericMachinePanel builds only the controls it gets parameters for: the
// tune and level knobs at the left, then over the right-hand area the slot
// chooser, the sample's overview (one graph per channel) under the markers
// and slice overlays, and a row of five cells at the bottom. The slot is
// shown as its bank on the chooser's buttons and its row on the list and
// on a slider of its own; a pick on either writes bank * 128 + row.
//
// MachinePanel builds every machine's panel once, the MIDI machine's being
// the shared one, and shows the one the watched parameter selects.
//
// Both are templates over the settings (the slot table and the caches of
// the samples' names and overviews) and the sound (its slice list), so the
// panels need no model: an editor instantiates them with its own. Message
// thread only; the broadcasters' messages arrive here on it.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/PanelBase.h"
#include "models/quillon2/editor/panels/SampleOverlayAdapters.h"
#include "models/quillon2/editor/panels/SampleSelector.h"
#include "models/quillon2/editor/panels/SampleWaveform.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/components/panels/MachinePanelHost.h"
#include "editor/components/panels/MidiMachinePanel.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "foundation/VostrelLogger.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
// The parameters of one sample machine's panel; level and slot are always
// given, the rest only where the machine has them.
struct MachineParameters
{
    OptionalHandle tune, level, slot, playMode, start, length, bars, loop, segmentSize, segmentMode, slice,
        sliceLength, grid;
};

// A machine type's parameter identifiers, empty where it has none; none at
// all for a type without a sample panel (the MIDI machine, unknown ones).
struct MachineParameterIds
{
    juce::Identifier tune, level, slot, playMode, start, length, bars, loop, segmentSize, segmentMode, slice,
        sliceLength, grid;
};
std::optional<MachineParameterIds> sampleMachineParameterIds(int machineType);

// The sample machines' panel geometry for a size, every child's bounds.
struct MachinePanelLayout
{
    static constexpr int kLeftColumn = 70;
    static constexpr int kCells = 5;
    static constexpr int kComboWidth = 74;
    static constexpr int kComboHeight = 24;

    juce::Rectangle<int> tuneLabel, tuneKnob, levelLabel, levelKnob, rightArea, selector, waveform, firstGraph,
        secondGraph;
    // Each cell's label, slider and combo box (a cell holds one of the two).
    std::array<juce::Rectangle<int>, kCells> cellLabels, cellSliders, cellCombos;
};
MachinePanelLayout layOutMachinePanel(int width, int height, bool secondChannel);

// The play position of a track as the unit streams it: a signed 16-bit value
// of full scale 32767, read as 0..1 of the sample.
std::function<float()> makePlayPositionReader(const LqRealtimeStates& states, int track);

template <typename Settings, typename Sound>
class GenericMachinePanel : public vostrel::Panel,
                            public editor_core::MachineDataObject::Listener<int>,
                            public foundation::SafeChangeListener,
                            public juce::Timer
{
public:
    static constexpr int kTimerHz = 30;
    // The widest bar of the text-box sliders.
    static constexpr int kSliderBoxSize = 2;
    static constexpr int kRows = kSlotsPerBank;

    // The slot is required: its identifier is watched at once.
    GenericMachinePanel(editor_core::MachineDataUpdateTimer::Provider& provider, Settings& settingsObject,
                        Sound& soundObject, std::function<float()> playPositionFunction, MachineParameters parameters)
        : editor_core::MachineDataObject::Listener<int>(provider, &soundObject, {}), params(std::move(parameters)),
          settings(settingsObject), sound(soundObject), sampleSelector(settingsObject),
          playPosition(std::move(playPositionFunction))
    {
        for (auto* label : allLabels())
            label->setJustificationType(juce::Justification::centredTop);
        tuneKnob.setCompact(true);
        levelKnob.setCompact(true);
        for (auto* slider : allSliders())
            slider->style.boxSize = kSliderBoxSize;
        slotSlider.setValueRange(0, kRows - 1, 1);

        slotId = (*params.slot)->getIdentifier();
        addParameterIds({slotId});

        addAndMakeVisible(firstGraph);
        addChildComponent(secondGraph);
        for (auto* graph : {&firstGraph, &secondGraph})
            graph->setTooltip("Sample waveform preview. Highlights the section that will be played.");
        addAndMakeVisible(startLoopOverlay);

        if (present(params.tune))
        {
            addAndMakeVisible(tuneLabel);
            addAndMakeVisible(tuneKnob);
            bindUniversalKnob(tuneKnob, *params.tune);
        }
        addAndMakeVisible(levelLabel);
        addAndMakeVisible(levelKnob);
        bindUniversalKnob(levelKnob, *params.level);

        if (present(params.start))
            showCell(0, startLabel, &startSlider, params.start);
        else if (present(params.segmentSize))
            showCell(0, segmentSizeLabel, &segmentSizeBox, params.segmentSize);
        else if (present(params.slice))
            showCell(0, sliceLabel, &sliceSlider, params.slice);

        if (present(params.length))
            showCell(1, lengthLabel, &lengthSlider, params.length);
        else if (present(params.segmentMode))
            showCell(1, segmentModeLabel, &segmentModeBox, params.segmentMode);
        else if (present(params.sliceLength))
            showCell(1, lengthLabel, &sliceLengthSlider, params.sliceLength);

        if (present(params.loop))
            showCell(2, loopLabel, &loopSlider, params.loop);
        else if (present(params.bars))
            showCell(2, barsLabel, &barsSlider, params.bars);
        else if (present(params.grid))
        {
            showCell(2, gridLabel, &gridSlider, params.grid);
            bindGridSampleOverlay(gridOverlay, *params.slice, *params.sliceLength, *params.grid);
            addAndMakeVisible(gridOverlay);
        }
        else if (present(params.slice) && present(params.sliceLength))
        {
            bindSliceSampleOverlay(sliceOverlay, *params.slice, *params.sliceLength);
            addAndMakeVisible(sliceOverlay);
            settings.getSampleInfoCache().addChangeListener(this);
            sound.getSlicesCache().addChangeListener(this);
            listensToSlices = true;
        }

        bindStartLoopGraphOverlay(startLoopOverlay, params.start, params.length, params.loop, params.bars);

        cells[4] = {&slotLabel, &slotSlider};
        addAndMakeVisible(slotLabel);
        addAndMakeVisible(slotSlider);
        slotSlider.onValueChange = [this] { slotSliderEdited(); };
        addAndMakeVisible(sampleSelector);
        sampleSelector.addChangeListener(this);

        cells[3] = {&playModeLabel, &playModeBox};
        addAndMakeVisible(playModeLabel);
        addAndMakeVisible(playModeBox);
        if (present(params.playMode))
            bindComboBox(playModeBox, *params.playMode);

        slotTable().addChangeListener(this);
        settings.getWaveformCache().addChangeListener(this);
        addMouseListener(this, true);
        if (playPosition)
            startTimerHz(kTimerHz);
    }

    ~GenericMachinePanel() override
    {
        stopTimer();
        slotTable().removeChangeListener(this);
        settings.getWaveformCache().removeChangeListener(this);
        sampleSelector.removeChangeListener(this);
        if (listensToSlices)
        {
            settings.getSampleInfoCache().removeChangeListener(this);
            sound.getSlicesCache().removeChangeListener(this);
        }
    }

    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override
    {
        if (id != slotId)
            return;
        const int bank = value / kSlotsPerBank;
        const int row = value % kSlotsPerBank;
        sampleSelector.bankSelector.selectBank(bank);
        // The page of the bank the buttons show: a bank beyond them keeps
        // the list with the buttons.
        sampleSelector.sampleComboBox.setPage(sampleSelector.bankSelector.getSelectedIndex());
        sampleSelector.sampleComboBox.triggerUpdate();
        sampleSelector.sampleComboBox.combo.setSelectedId(row + sampleSelector.firstItemId, juce::dontSendNotification);
        slotSlider.setValue(row, juce::dontSendNotification);
        refreshWaveform();
        refreshSliceLength();
    }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        if (source == &sampleSelector)
            slotPicked();
        else if (source == &slotTable() || source == &settings.getWaveformCache())
            refreshWaveform();
        else if (source == &settings.getSampleInfoCache())
            refreshSliceLength();
        else if (source == &sound.getSlicesCache())
        {
            sliceOverlay.setSliceRecords(sound.getSlicesCache().getSlices());
            sliceOverlay.repaint();
        }
    }

    void timerCallback() override
    {
        const float position = playPosition();
        if (position != startLoopOverlay.getPlayPosition())
            startLoopOverlay.setPlayPosition(position);
    }

    void paint(juce::Graphics& g) override
    {
        g.setColour(paletteColour(*this, hue, 3));
        g.fillRect(rightArea);
    }

    void resized() override
    {
        const auto layout = layOutMachinePanel(getWidth(), getHeight(), secondGraph.isVisible());
        tuneLabel.setBounds(layout.tuneLabel);
        tuneKnob.setBounds(layout.tuneKnob);
        levelLabel.setBounds(layout.levelLabel);
        levelKnob.setBounds(layout.levelKnob);
        rightArea = layout.rightArea;
        sampleSelector.setBounds(layout.selector);
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (cells[i].label != nullptr)
                cells[i].label->setBounds(layout.cellLabels[i]);
            if (cells[i].control == nullptr)
                continue;
            const bool isCombo = dynamic_cast<juce::ComboBox*>(cells[i].control) != nullptr;
            cells[i].control->setBounds(isCombo ? layout.cellCombos[i] : layout.cellSliders[i]);
        }
        firstGraph.setBounds(layout.firstGraph);
        secondGraph.setBounds(layout.secondGraph);
        for (juce::Component* overlay :
             std::initializer_list<juce::Component*>{&startLoopOverlay, &gridOverlay, &sliceOverlay})
            overlay->setBounds(layout.waveform);
    }

    // The slot the chooser shows: its bank and its list's row.
    int selectedSlot() const
    {
        return sampleSelector.bankSelector.getSelectedIndex() * kSlotsPerBank
               + sampleSelector.sampleComboBox.combo.getSelectedId() - sampleSelector.firstItemId;
    }

    const MachineParameters params;

    widgets::SmallLabel tuneLabel{"Tune"}, levelLabel{"Level"}, startLabel{"Start"}, lengthLabel{"Length"},
        barsLabel{"Bars"}, loopLabel{"Loop"}, playModeLabel{"Play Mode"}, slotLabel{"Sample Slot"},
        segmentSizeLabel{"Segment Size"}, segmentModeLabel{"Segment Mode"}, sliceLabel{"Slice"}, gridLabel{"Grid"};
    Adaptable<widgets::UniversalKnob> tuneKnob, levelKnob;
    Adaptable<gui_widgets::TextBoxModSlider> startSlider, lengthSlider, barsSlider, loopSlider, slotSlider,
        sliceSlider, sliceLengthSlider, gridSlider;
    Adaptable<juce::ComboBox> playModeBox, segmentSizeBox, segmentModeBox;
    StartLoopGraph firstGraph, secondGraph;
    Adaptable<StartLoopGraphOverlay> startLoopOverlay;
    Adaptable<GridSampleOverlay> gridOverlay;
    Adaptable<SliceSampleOverlay> sliceOverlay;

private:
    struct Cell
    {
        juce::Component* label = nullptr;
        juce::Component* control = nullptr;
    };

    static bool present(const OptionalHandle& parameter) { return parameter.has_value() && *parameter != nullptr; }

    std::vector<widgets::SmallLabel*> allLabels()
    {
        return {&tuneLabel,     &levelLabel, &startLabel,       &lengthLabel,      &barsLabel,  &loopLabel,
                &playModeLabel, &slotLabel,  &segmentSizeLabel, &segmentModeLabel, &sliceLabel, &gridLabel};
    }
    std::vector<gui_widgets::TextBoxModSlider*> allSliders()
    {
        return {&startSlider, &lengthSlider, &barsSlider,        &loopSlider,
                &slotSlider,  &sliceSlider,  &sliceLengthSlider, &gridSlider};
    }

    void showCell(size_t cell, widgets::SmallLabel& label, Adaptable<gui_widgets::TextBoxModSlider>* slider,
                  const OptionalHandle& parameter)
    {
        cells[cell] = {&label, slider};
        addAndMakeVisible(label);
        addAndMakeVisible(*slider);
        bindTextBoxModSlider(*slider, *parameter);
    }
    void showCell(size_t cell, widgets::SmallLabel& label, Adaptable<juce::ComboBox>* box,
                  const OptionalHandle& parameter)
    {
        cells[cell] = {&label, box};
        addAndMakeVisible(label);
        addAndMakeVisible(*box);
        bindComboBox(*box, *parameter);
    }

    // The settings object is itself the slot table's broadcaster.
    foundation::SafeChangeBroadcaster& slotTable() const
    {
        return static_cast<foundation::SafeChangeBroadcaster&>(settings);
    }

    void slotSliderEdited()
    {
        const int row = static_cast<int>(slotSlider.getValue());
        sampleSelector.sampleComboBox.combo.setSelectedId(row + sampleSelector.firstItemId, juce::dontSendNotification);
        refreshWaveform();
        setValueFromGui(slotId, sampleSelector.bankSelector.getSelectedIndex() * kSlotsPerBank + row);
    }

    void slotPicked()
    {
        int current = 0;
        if (! sound.getValue(slotId, current))
            return;
        const int row = sampleSelector.sampleComboBox.combo.getSelectedId() - sampleSelector.firstItemId;
        const int slot = sampleSelector.bankSelector.getSelectedIndex() * kSlotsPerBank + row;
        if (slot == current)
            return;
        slotSlider.setValue(row, juce::dontSendNotification);
        setValueFromGui(slotId, slot);
    }

    // The hash of the sample the chooser's slot holds; none for an empty or
    // unlisted slot.
    std::optional<int> selectedSample() const
    {
        int hash = 0;
        if (! settings.getSampleHash(selectedSlot(), hash) || hash == 0)
            return std::nullopt;
        return hash;
    }

    void refreshWaveform()
    {
        torvasse::Torvasse::SampleWaveformCache::Channels channels;
        if (const auto hash = selectedSample())
            channels = settings.getWaveformCache().getWaveformChannels(*hash);
        firstGraph.setOverview(channels.empty() ? StartLoopGraph::Overview{} : channels[0]);
        const bool stereo = channels.size() >= 2;
        if (stereo)
            secondGraph.setOverview(channels[1]);
        secondGraph.setVisible(stereo);
        resized();
    }

    // The sample's length in frames, the unit the slices are given in, once
    // its information is in; the slot's own size word counts bytes.
    void refreshSliceLength()
    {
        int total = 0;
        if (const auto hash = selectedSample())
            settings.getSampleLength(*hash, total);
        sliceOverlay.setTotalLength(total);
        sliceOverlay.repaint();
    }

    Settings& settings;
    Sound& sound;
    juce::Identifier slotId;
    bool listensToSlices = false;
    std::array<Cell, MachinePanelLayout::kCells> cells{};
    juce::Rectangle<int> rightArea;

public:
    SampleSelector<Settings> sampleSelector;

private:
    const std::function<float()> playPosition;
};

// The SAMPLE section's host: a panel per machine type, built once.
template <typename Settings, typename Sound>
class MachinePanel : public editor_components::MachinePanelHost
{
public:
    using SamplePanel = GenericMachinePanel<Settings, Sound>;
    // The MIDI machine goes last, after the manual slice.
    static constexpr std::array<int, 7> kRegistrationOrder{0, 1, 2, 3, 4, 6, 5};
    static constexpr int kMidiMachine = 5;

    MachinePanel(editor_core::MachineDataUpdateTimer::Provider& timerProvider, ParameterFactory parameterFactory,
                 Settings& settingsObject, Sound& soundObject, const LqRealtimeStates& realtimeStates)
        : MachinePanelHost(timerProvider, &soundObject), provider(timerProvider),
          makeParameter(std::move(parameterFactory)), settings(settingsObject), sound(soundObject),
          states(realtimeStates)
    {
        clearMachinePanels();
        for (int type : kRegistrationOrder)
            addPanelToList(type);
        if (! getMachineTypes().empty())
            switchToMachineType(getMachineTypes().front());
    }

    // Builds the panel of one machine type, hidden; logs an unknown type.
    void addPanelToList(int machineType)
    {
        if (machineType == kMidiMachine)
        {
            store(machineType, std::make_shared<editor_components::MidiMachinePanel>());
            return;
        }
        const auto ids = sampleMachineParameterIds(machineType);
        if (! ids)
        {
            foundation::getGlobalLogger()->error("No such panel: {}", machineType);
            return;
        }
        const auto handle = [this](const juce::Identifier& id) -> OptionalHandle {
            if (id.isNull())
                return std::nullopt;
            return makeParameter(sound, id);
        };
        MachineParameters parameters{handle(ids->tune),        handle(ids->level),       handle(ids->slot),
                                     handle(ids->playMode),    handle(ids->start),       handle(ids->length),
                                     handle(ids->bars),        handle(ids->loop),        handle(ids->segmentSize),
                                     handle(ids->segmentMode), handle(ids->slice),       handle(ids->sliceLength),
                                     handle(ids->grid)};
        const int track = sound.getTrackIndex().value_or(0);
        store(machineType, std::make_shared<SamplePanel>(provider, settings, sound,
                                                         makePlayPositionReader(states, track),
                                                         std::move(parameters)));
    }

    // The sample machine's panel of a type; null for the MIDI machine.
    SamplePanel* getSamplePanel(int machineType) const { return dynamic_cast<SamplePanel*>(getPanel(machineType)); }

private:
    void store(int machineType, std::shared_ptr<juce::Component> panel)
    {
        panel->setVisible(false);
        addMachinePanel(machineType, panel);
        panel->setVisible(false);
    }

    editor_core::MachineDataUpdateTimer::Provider& provider;
    const ParameterFactory makeParameter;
    Settings& settings;
    Sound& sound;
    const LqRealtimeStates& states;
};
} // namespace linqora::quillon2
