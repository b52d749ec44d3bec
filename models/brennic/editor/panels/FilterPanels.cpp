/*
 * Connects the knobs and the graph of each of the two filters to the sound's parameters. A dragged
 * graph reports through changeListenerCallback, and takeGraphDrag then moves the frequency and
 * resonance knobs and writes both. A stored value arrives in valueChanged, which picks the control
 * by identifier and sets it without a notification. The constructors wire the controls while the
 * identifiers are null, and bindParameters fills those in afterwards. Frequency is kept in stored
 * units throughout, while the other knobs work in converted steps.
 */
#include "models/brennic/editor/panels/FilterPanels.h"

#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
constexpr int kCaptionWidth = 60;
constexpr int kCaptionHeight = 20;
constexpr int kKnobHeight = 54;
// Width of the resonance and overdrive knobs of Filter 1.
constexpr int kNarrowKnob = 44;

// The callback for the overdrive knob, which the graph does not reflect.
void nothing(double) {}

// Keeps a panel smaller than its margins from producing negative sizes.
int clampedAtZero(int value) { return std::max(value, 0); }

// The page of the sound's track in the modulation menu: 1..4.
ModulationPopupMenu::TargetPage pageOf(const Brennic::Sound& sound) { return sound.getTrackIndex().value_or(0) + 1; }

// Columns side by side from x, each as wide as its maximum while the width
// lasts.
template <size_t N>
std::array<juce::Rectangle<int>, N> columnsOf(int x, int y, int width, int height, const std::array<int, N>& widest)
{
    // The columns on the left are served first. Widths of 60, 60 and 180 in a space of 200 become
    // 60, 60 and 80, and any further column gets 0. Space beyond the sum of the maxima stays empty
    // on the right. The width must not be negative, or the columns would be too.
    std::array<juce::Rectangle<int>, N> columns;
    const int right = x + width;
    for (size_t i = 0; i < N; ++i)
    {
        const int w = std::min(right - x, widest[i]);
        columns[i] = {x, y, w, height};
        x += w;
    }
    return columns;
}

// A rectangle of the size (at most the column's width) centred in the column
// at the height given.
juce::Rectangle<int> centredIn(juce::Rectangle<int> column, int width, int y, int height)
{
    // A width of 60 in a column of 80 starts 10 pixels in; in a column of 50 it shrinks to 50 and
    // starts at the column's edge.
    const int w = std::min(width, column.getWidth());
    return {column.getX() + (column.getWidth() - w) / 2, y, w, height};
}
} // namespace

// ---------------------------------------------------------------------------

FilterPanel::FilterPanel(BrennicAudioProcessor& processor, Brennic::Sound& sound)
    : SoundPanel(processor, sound, pageOf(sound), kSources)
{
    // The knob's value is the stored word itself, in steps of 1, so it is finer than the whole
    // steps of the other knobs.
    frequencyKnob.setRange(0.0, kFrequencyTop, 1.0);
}

void FilterPanel::showFrequency(double value)
{
    // Set before valueChanged runs, so that the handler finds the new value. The handler is called
    // by hand because a slider set with dontSendNotification does not call it.
    frequencyKnob.highResValue = value;
    frequencyKnob.setValueFromModel(value, juce::dontSendNotification);
    frequencyKnob.valueChanged();
}

void FilterPanel::takeGraphDrag(float frequency, float resonance)
{
    // The graph gives the frequency in steps of 256 stored units and keeps its fraction: 64.5
    // becomes 16512.
    const double stored = static_cast<double>(frequency) * 256.0;
    frequencyKnob.highResValue = stored;
    frequencyKnob.setValue(stored, juce::dontSendNotification);
    frequencyKnob.valueChanged();
    // Already in stored units, so it goes out without toStored, unlike the resonance below.
    write(frequencyId, static_cast<int>(stored));
    // The resonance loses its fraction: 50.9 is shown and written as 50. Both values are written
    // on each drag, even if only one of them moved.
    const int shown = static_cast<int>(resonance);
    resonanceKnob.setValue(shown, juce::dontSendNotification);
    write(resonanceId, toStored(shown));
}

// ---------------------------------------------------------------------------

Filter1Panel::Filter1Panel(BrennicAudioProcessor& processor, Brennic::Sound& sound) : FilterPanel(processor, sound)
{
    // The graph reports its drags through this listener; the destructor removes it again.
    addAndMakeVisible(graph);
    graph.addChangeListener(this);
    addKnob(frequencyKnob,
            juce::translate("(Sets the cutoff frequency of Filter 1, the 4 - pole lowpass transistor ladder filter."));
    addKnob(resonanceKnob,
            juce::translate("Sets the Filter 1 resonance. Resonance prooduces a peak in the spectrum at the cutoff "
                            "frequency. By design, Filter 1 has stronger resonance in the higher frequencies, which "
                            "gives a characteristic electronic filter sound when the resonance starts sharp and then "
                            "falls during the course of the filter envelope."));
    addKnob(overdriveKnob,
            juce::translate("Introduces distortion in the signal path. In center position, the signal is kept clean. "
                            "Increasing positive values give a clipping distortion after Filter 1. Negative values "
                            "also distort the signal, but with a softer overdrive inside the filter."));
    addKnob(keytrackKnob,
            juce::translate("Lets the cutoff frequency follow the pitch of the sound played. A setting of 32 will "
                            "make the filter track the oscillator frequency in note intervals, making it possible to "
                            "play the Filter 1 resonance the same way as an oscillator is played."));
    addKnob(envDepthKnob,
            juce::translate("Sets the amount of cutoff frequency modulation from the filter envelope. The knob is "
                            "bipolar, allowing both negative and positive modulation depth. Note that the filter "
                            "envelope always affects Filter 1, regardless of the chosen modulation destinations."));

    // The wiring shared with Filter 2. The overdrive exists only here and is therefore connected
    // on its own below.
    bindKnobs(graph);
    setOnValueChangedBipolar(overdriveKnob, this, overdriveId, nothing);

    graph.setTooltip(juce::translate(
        "Click and drag to change the cutoff frequency and the resonance of the four-pole ladder filter."));
    addCaptions({&frequencyCaption, &resonanceCaption, &overdriveCaption, &keytrackCaption, &envDepthCaption});

    boostButton.vertical = true;
    addAndMakeVisible(boostButton);
    boostButton.setTooltip(juce::translate("Increases the amount of resonance from the filter. It affects the "
                                           "resonance and gain of both upper and lower frequencies."));
    // With this set the button flips its state before onClick runs, so the lambda reads the new
    // state and not the old one.
    boostButton.setClickingTogglesState(true);
    // The switch is stored as a plain 1 or 0 and not through toStored; valueChanged accepts any
    // value other than 0 as on.
    boostButton.onClick = [this] { write(boostId, boostButton.getToggleState() ? 1 : 0); };

    // The boost switch offers no menu.
    setMenuOrder({{&frequencyKnob, &frequencyId},
                  {&resonanceKnob, &resonanceId},
                  {&graph, &frequencyId},
                  {&envDepthKnob, &envDepthId},
                  {&keytrackKnob, &keytrackId},
                  {&overdriveKnob, &overdriveId}});
    setHighlighted({&envDepthKnob, &keytrackKnob, &resonanceKnob, &frequencyKnob, &overdriveKnob});
    startListening();
}

// Runs while the graph still exists, so it keeps no pointer to a panel that is gone.
Filter1Panel::~Filter1Panel() { graph.removeChangeListener(this); }

// The identifiers are assigned first because addParameterIds and setDefault read them. Until this
// has run they are null and valueChanged matches nothing.
void Filter1Panel::bindParameters()
{
    frequencyId = Sound_Filter1Frequency;
    resonanceId = Sound_Filter1Resonance;
    overdriveId = Sound_FilterOverdrive;
    keytrackId = Sound_Filter1Keytrack;
    envDepthId = Sound_Filter1EnvDepth;
    boostId = Sound_ResonanceBoost;
    addParameterIds({boostId, frequencyId, resonanceId, overdriveId, envDepthId, keytrackId});
    // Resonance and overdrive return to the knobs' own 0.
    setDefault(frequencyKnob, frequencyId, [](int stored) { return stored; });
    // These two are signed, so their stored defaults are converted by bipolar, the same conversion
    // valueChanged uses to show them.
    setDefault(envDepthKnob, envDepthId, bipolar);
    setDefault(keytrackKnob, keytrackId, bipolar);
}

void Filter1Panel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // An identifier not yet bound is null as well and would match a null id in the chain below.
    if (id.isNull())
        return;
    if (id == frequencyId)
    {
        // The graph takes the frequency as the stored word, but hands it back in steps of 256 when
        // dragged.
        graph.setFrequency(static_cast<float>(value));
        showFrequency(value);
    }
    else if (id == resonanceId)
    {
        // Graph and knob both get the converted value, not the stored word.
        graph.setResonance(static_cast<float>(unipolar(value)));
        resonanceKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
    }
    else if (id == boostId)
    {
        // A plain field, so the graph cannot notice the change: its path has to be rebuilt and
        // repainted from here.
        graph.resonanceBoost = value != 0;
        graph.updatePath();
        graph.repaint();
        boostButton.setToggleState(value != 0, juce::dontSendNotification);
    }
    else if (id == overdriveId)
        overdriveKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == keytrackId)
        keytrackKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == envDepthId)
        envDepthKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
}

void Filter1Panel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The graph reports only that something changed, so both of its coordinates are read and
    // passed on.
    if (source == &graph)
        takeGraphDrag(graph.frequency, graph.resonance);
}

void Filter1Panel::resized()
{
    const int width = clampedAtZero(getWidth() - 2 * kMargin);
    const int height = clampedAtZero(getHeight() - 2 * kMargin);
    // The order must be that of the widths given to columnsOf below, since these names index its
    // result.
    enum Column
    {
        frequency,
        resonance,
        filter,
        overdrive,
        keytrack,
        envDepth,
        boost
    };
    // At full width the columns need 540 pixels. In a narrower panel the boost switch shrinks
    // first, then the envelope depth: at 500 the switch keeps 20.
    const auto columns = columnsOf<7>(kMargin, kMargin, width, height, {60, 60, 180, 60, 60, 60, 60});
    // The 76 is the caption of 20, the knob of 54 and 2 more. An inner height of 100 puts the
    // captions at 20 and the knobs at 40.
    const int captionY = (height - 76) / 2 + kMargin;
    const std::pair<Column, std::pair<juce::Label*, widgets::BaseKnob*>> knobs[] = {
        {frequency, {&frequencyCaption, &frequencyKnob}},
        {resonance, {&resonanceCaption, &resonanceKnob}},
        {overdrive, {&overdriveCaption, &overdriveKnob}},
        {keytrack, {&keytrackCaption, &keytrackKnob}},
        {envDepth, {&envDepthCaption, &envDepthKnob}}};
    for (const auto& [column, pair] : knobs)
    {
        const auto& cell = columns[column];
        pair.first->setBounds(centredIn(cell, kCaptionWidth, captionY, kCaptionHeight));
        // Resonance and overdrive are narrower, 8 in from the column's left.
        const bool narrow = column == resonance || column == overdrive;
        // In a full column of 60 the inset of 8 centres the knob of 44 with 8 on each side. In a
        // column of 30 the inset stays and the knob shrinks to 22.
        const int inset = narrow ? std::min(kMargin, cell.getWidth()) : 0;
        pair.second->setBounds(cell.getX() + inset, captionY + kCaptionHeight,
                               std::min(narrow ? kNarrowKnob : kCaptionWidth, cell.getWidth() - inset), kKnobHeight);
    }
    // Centred by its own height of 92, so it starts above the captions: at 12 when they are at 20.
    graph.setBounds(centredIn(columns[filter], 170, (height - 92) / 2 + kMargin, 92));
    boostButton.setBounds(columns[boost].getX(), captionY, std::min(kCaptionWidth, columns[boost].getWidth()), 53);
}

void Filter1Panel::paint(juce::Graphics& g)
{
    g.setColour(backdropColour());
    // Follows the graph's bounds, so resized must have placed it; the graph itself is painted on
    // top as a child.
    g.fillRect(graph.getBounds().expanded(kMargin));
}

// ---------------------------------------------------------------------------

Filter2Panel::Filter2Panel(BrennicAudioProcessor& processor, Brennic::Sound& sound) : FilterPanel(processor, sound)
{
    // Two broadcasters report to this panel, the type row and the graph; changeListenerCallback
    // tells them apart by address.
    addAndMakeVisible(typeSelector);
    typeSelector.addChangeListener(this);
    addAndMakeVisible(graph);
    graph.addChangeListener(this);
    addKnob(frequencyKnob, juce::translate("Sets the cutoff frequency of Filter 2."));
    addKnob(resonanceKnob,
            juce::translate("Sets the Filter 2 resonance. Resonance produces a peak in the spectrum at the cutoff "
                            "frequency. The bandstop filter mode produces a notch. Compared to Filter 1, Filter 2 "
                            "has a more uniform resonance behavior across the entire spectrum."));
    addKnob(keytrackKnob,
            juce::translate("Lets the cutoff frequency follow the pitch of the sound played. A setting of 32 will "
                            "make the filter track the oscillator frequency in note intervals."));
    addKnob(envDepthKnob,
            juce::translate("Sets the amount of cutoff frequency modulation from the filter envelope. The knob is "
                            "bipolar and allows both negative and positive modulation depth. Note that the filter "
                            "envelope always affects Filter 2, regardless of the chosen modulation destinations."));

    bindKnobs(graph);

    graph.setTooltip(juce::translate(
        "Click and drag to change the cutoff frequency and the resonance of the two-pole multimode filter."));
    addCaptions({&frequencyCaption, &resonanceCaption, &keytrackCaption, &envDepthCaption});

    // The graph has one menu although it shows two values: a menu opened on it is for the
    // frequency, and the resonance is reached through its knob.
    setMenuOrder({{&frequencyKnob, &frequencyId},
                  {&resonanceKnob, &resonanceId},
                  {&graph, &frequencyId},
                  {&envDepthKnob, &envDepthId},
                  {&keytrackKnob, &keytrackId},
                  {&typeSelector, &typeId}});
    setHighlighted({&resonanceKnob, &frequencyKnob, &envDepthKnob, &keytrackKnob});
    startListening();
}

Filter2Panel::~Filter2Panel()
{
    // Both registrations from the constructor are undone while the members still exist.
    graph.removeChangeListener(this);
    typeSelector.removeChangeListener(this);
}

void Filter2Panel::bindParameters()
{
    // Assigned before the calls below, which look the parameters up through these members.
    frequencyId = Sound_Filter2Frequency;
    resonanceId = Sound_Filter2Resonance;
    keytrackId = Sound_Filter2Keytrack;
    envDepthId = Sound_Filter2EnvDepth;
    typeId = Sound_Filter2Type;
    addParameterIds({frequencyId, resonanceId, envDepthId, keytrackId, typeId});
    setDefault(frequencyKnob, frequencyId, [](int stored) { return stored; });
    // Unlike in Filter 1, the resonance has a default from its parameter here. The division is
    // between integers, so it gives a whole step.
    setDefault(resonanceKnob, resonanceId, [](int stored) { return stored / 256; });
    setDefault(envDepthKnob, envDepthId, bipolar);
    setDefault(keytrackKnob, keytrackId, bipolar);
}

void Filter2Panel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Keeps a null id from matching an identifier that bindParameters has not filled yet.
    if (id.isNull())
        return;
    if (id == typeId)
    {
        // Integer division drops a remainder: 512 and 767 both select type 2.
        const int type = value / 256;
        graph.setFilterType(type);
        typeSelector.setSelectedFilterType(type);
    }
    else if (id == frequencyId)
    {
        // The knob and the graph both receive the stored word unconverted.
        showFrequency(value);
        graph.setFrequency(static_cast<float>(value));
    }
    else if (id == resonanceId)
    {
        // A fraction of a step moves the graph too.
        const double resonance = value / 256.0;
        // Not rounded beforehand, unlike in Filter 1: a stored 12928 arrives as 50.5.
        resonanceKnob.setValueFromModel(resonance, juce::dontSendNotification);
        graph.setResonance(static_cast<float>(resonance));
    }
    else if (id == keytrackId)
        keytrackKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == envDepthId)
        envDepthKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
}

void Filter2Panel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // A drag is handled by the shared code, which moves the knobs and writes both values.
    if (source == &graph)
        takeGraphDrag(graph.getFrequency(), graph.getResonance());
    else if (source == &typeSelector)
    {
        // The row shows the chosen type already, so only the graph has to follow before the write.
        const int type = typeSelector.getSelectedFilterType();
        graph.setFilterType(type);
        write(typeId, toStored(type));
    }
}

void Filter2Panel::resized()
{
    const int height = getHeight();
    // Here the columns fill the panel without an outer margin and need 568 pixels at full width.
    // The middle one, index 2, holds the type row and the graph.
    const auto columns = columnsOf<5>(0, 0, getWidth(), height, {80, 80, 248, 80, 80});
    const int captionY = (height - 76) / 2;
    const std::pair<juce::Label*, widgets::BaseKnob*> knobs[] = {{&frequencyCaption, &frequencyKnob},
                                                                 {&resonanceCaption, &resonanceKnob},
                                                                 {nullptr, nullptr},
                                                                 {&keytrackCaption, &keytrackKnob},
                                                                 {&envDepthCaption, &envDepthKnob}};
    for (size_t i = 0; i < columns.size(); ++i)
    {
        // The middle column has no knob; its empty entry keeps the index the same for knobs and
        // columns.
        if (knobs[i].first == nullptr)
            continue;
        knobs[i].first->setBounds(centredIn(columns[i], kCaptionWidth, captionY, kCaptionHeight));
        knobs[i].second->setBounds(centredIn(columns[i], kCaptionWidth, captionY + kCaptionHeight, kKnobHeight));
    }
    // The 110 is the type row of 20, a gap of 8, the graph of 74 and 8 below it, centred as one
    // block.
    const auto row = centredIn(columns[2], 200, (height - 110) / 2, 20);
    typeSelector.setBounds(row);
    // At full width the row spans 184..384 and the graph 192..376, 8 inside it on both sides. In a
    // narrower middle column the graph gives way and ends at the column's right edge.
    graph.setBounds(row.getX() + kMargin, row.getY() + 28, std::min(184, clampedAtZero(columns[2].getWidth() - 8)),
                    74);
}

void Filter2Panel::paint(juce::Graphics& g)
{
    // The type row and the graph on one backdrop.
    const auto area = graph.getBounds();
    g.setColour(backdropColour());
    // Rebuilds the block of 110 from the graph alone: 28 up to the top of the type row, and 74 +
    // 36 = 110 high. A change to the offsets in resized has to be repeated here.
    g.fillRect(area.getX() - kMargin, area.getY() - 28, area.getWidth() + 2 * kMargin, area.getHeight() + 36);
}
} // namespace linqora::brennic
