/*
 * Ties one set of stored integers to knobs, a loop toggle, a slot list and a draggable waveform,
 * in both directions. Edits leave through the knob bindings or setValueFromGui; incoming changes
 * arrive in valueChanged, which sets the controls with notifications off. The slot knob decides
 * which picture is shown: updateWaveform reads it, looks up the slot and hands the cached points
 * to the graph. Start and end are held twice, as raw values in their knobs and as marker positions
 * in the graph, 256 raw units to one marker unit. The constructor wires the controls, but
 * bindParameters must follow it, since the identifiers are null until then.
 */
#include "models/torvasse/editor/panels/SamplePanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/editor/panels/PanelControls.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace linqora::torvasse
{
namespace
{
// Apart from start and end, the knobs' values sit above the low eight bits of the stored integer:
// slot 5 is stored as 5 << 8 = 1280.
constexpr int kShift = 8;
// The centre of tune and fine tune once shifted down: a stored 16384 gives 64, shown as 0, while
// 40 shows as -24 and 88 as 24.
constexpr int kBipolarOffset = 64;
// Handed to the knobs on each timer tick; at 33 ms a tick, thirty steps add up to 1 in about a
// second.
constexpr float kFadeStep = 1.0f / 30.0f;
// Space kept free at both sides, so that the markers at 0 and 120 still lie inside the component.
constexpr int kMarkerMargin = 10;
// The graph's waveform columns; a marker's range covers them three apiece.
constexpr float kColumns = 360.0f;
// Has to stay kColumns / kMarkerRange, 360 / 120, or the shading drifts away from the waveform.
constexpr float kColumnsPerMarkerStep = 3.0f;
constexpr int kGraphHue = 9;

void nothing(double) {}
} // namespace

TorvasseSampleGraph::TorvasseSampleGraph()
{
    hue = kGraphHue;
    // Holds because paint starts by filling the whole component.
    setOpaque(true);
}

// Maps 0..120 linearly onto the width between the margins. At a width of 220 there are 200 usable
// pixels, so 60 lands on 60 / 120 * 200 + 10 = 110. When the width is 20 or less, every value
// falls on the margin.
float TorvasseSampleGraph::markerX(float value) const
{
    const auto usable = static_cast<float>(std::max(getWidth() - 2 * kMarkerMargin, 0));
    return value / kMarkerRange * usable + static_cast<float>(kMarkerMargin);
}

void TorvasseSampleGraph::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);

    // True only from a width of 23, which keeps the centre line at least one pixel long.
    if (w - 11 > 11)
    {
        g.setColour(colours.bright.withAlpha(static_cast<juce::uint8>(0x57)));
        g.fillRect(11, h / 2, w - 22, 1);
    }

    // Inset by 11 pixels where the markers keep 10, so the waveform spans w - 22 pixels and the
    // markers travel over w - 20. The clamps keep the size from going negative in a tiny
    // component.
    const juce::Rectangle<float> area(11.0f, 1.0f, static_cast<float>(std::max(w - 22, 0)),
                                      static_cast<float>(std::max(h - 2, 0)));
    const float column = area.getWidth() / kColumns;
    if (overview && ! overview->empty())
    {
        const juce::Path outline = widgets::makeOverviewOutline(*overview, area, kColumns);
        juce::Graphics::ScopedSaveState state(g);
        g.setColour(juce::Colour(0xFFF0F0F0));
        g.fillPath(outline);
    }

    // What is not played: outside start..end, or between them when the
    // start lies beyond the end.
    g.setColour(juce::Colours::black.withAlpha(static_cast<juce::uint8>(0x80)));
    const float fullHeight = static_cast<float>(h);
    // Offsets within the waveform area. At a width of 382 a column is one pixel, so start 30 and
    // end 90 give 90 and 270, and the shading covers what lies left of 90 and right of 270. With
    // the two values swapped, the two branches for start > end shade the same outer parts, and the
    // stretch between the markers stays clear.
    const float ds = start * kColumnsPerMarkerStep * column;
    const float de = end * kColumnsPerMarkerStep * column;
    if (start > end)
        g.fillRect(area.getX() + ds - 0.5f, 0.0f, area.getWidth() - ds, fullHeight);
    else
        g.fillRect(area.getX(), 0.0f, ds, fullHeight);
    if (end >= start)
        g.fillRect(area.getX() + de - 0.5f, 0.0f, area.getWidth() - de, fullHeight);
    else
        g.fillRect(area.getX() - 0.5f, 0.0f, de, fullHeight);

    g.setColour(colours.bright);
    // The x of a marker at 120; one with a larger value is not drawn. The loop below draws the end
    // marker first, so the start marker lies on top where both meet.
    const float last = static_cast<float>(std::max(w - 2 * kMarkerMargin, 0) + kMarkerMargin);
    for (const auto& [value, marker] : {std::pair{end, endMarker}, std::pair{start, startMarker}})
    {
        const float x = markerX(value);
        if (x <= last)
            g.drawLine(x, 0.0f, x, fullHeight + 1.0f, activeMarker == marker ? 3.0f : 1.0f);
    }
}

// Picks the marker that a following press will drag, however far away it is. Distances are
// measured to the markers' top ends and cut to whole pixels; a tie goes to the end marker, so that
// is the one taken when both share a position.
void TorvasseSampleGraph::mouseMove(const juce::MouseEvent& event)
{
    const auto p = event.getEventRelativeTo(this).position;
    const auto startDistance = static_cast<int>(p.getDistanceFrom({markerX(start), 0.0f}));
    const auto endDistance = static_cast<int>(p.getDistanceFrom({markerX(end), 0.0f}));
    activeMarker = startDistance < endDistance ? startMarker : endMarker;
    repaint();
}

void TorvasseSampleGraph::mouseExit(const juce::MouseEvent&)
{
    // JUCE holds this callback back during a drag until the button is released, so leaving the
    // graph mid-drag does not drop the marker.
    activeMarker = none;
    repaint();
}

// Remembers the value at the press, because mouseDrag works from the total distance since then.
// The marker itself was chosen by mouseMove; with none chosen, the drag is ignored.
void TorvasseSampleGraph::mouseDown(const juce::MouseEvent&)
{
    if (activeMarker == startMarker)
        dragOrigin = start;
    else if (activeMarker == endMarker)
        dragOrigin = end;
}

void TorvasseSampleGraph::mouseDrag(const juce::MouseEvent& event)
{
    const int usable = std::max(getWidth() - 2 * kMarkerMargin, 0);
    if (activeMarker == none || usable == 0)
        return;
    const auto dx = static_cast<float>(event.getDistanceFromDragStartX());
    // At a width of 220, 50 pixels to the right are 50 / 200 * 120 = 30, so a marker pressed at 20
    // moves to 50. Only the range is enforced: start may be dragged past end.
    const float value = std::clamp(dx / static_cast<float>(usable) * kMarkerRange + dragOrigin, 0.0f, kMarkerRange);
    if (activeMarker == startMarker)
    {
        // Set before the callback, which takes no argument and reads the new position from the
        // graph.
        start = value;
        if (onStartChanged)
            onStartChanged();
    }
    else
    {
        end = value;
        if (onEndChanged)
            onEndChanged();
    }
    repaint();
}

// A release between the margins keeps the marker active, so it can be pressed again without moving
// the pointer first; a release outside them lets it go.
void TorvasseSampleGraph::mouseUp(const juce::MouseEvent& event)
{
    const auto p = event.getEventRelativeTo(this).position;
    const auto right = static_cast<float>(std::max(getWidth() - kMarkerMargin, kMarkerMargin));
    if (p.x < static_cast<float>(kMarkerMargin) || p.x >= right || p.y < 0.0f || p.y > static_cast<float>(getHeight()))
        activeMarker = none;
    repaint();
}

LoopButton::LoopButton(const juce::String& name) : juce::Button(name)
{
    hue = kGraphHue;
    setOpaque(true);
    // JUCE flips the state before calling onClick, so the panel's handler reads the new state.
    setClickingTogglesState(true);
}

void LoopButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    // The hover and press shades show only while the button is on; when off, the background is a
    // fixed grey under a black icon.
    juce::Colour base = colours.bright;
    if (highlighted && down)
        base = colours.medium;
    else if (highlighted)
        base = juce::Colour::fromHSV(colours.bright.getHue(), colours.bright.getSaturation(),
                                     std::min(colours.bright.getBrightness() * 0.8f, 1.0f),
                                     colours.bright.getFloatAlpha());
    juce::Colour icon = juce::Colours::black;
    if (getToggleState())
    {
        g.fillAll(base);
        icon = colours.dark;
    }
    else
        g.fillAll(juce::Colour(0xFF666666));

    g.setColour(icon);
    // The icon uses fixed coordinates meant for the 20 by 20 pixels that SamplePanel::resized
    // gives the button; it does not scale. The upper arrow runs right and the lower one left,
    // joined by the two sides.
    constexpr float width = 1.5f;
    g.drawLine(8.0f, 13.0f, 4.0f, 13.0f, width);
    g.drawLine(4.0f, 14.0f, 4.0f, 6.0f, width);
    g.drawArrow({4.0f, 7.0f, 12.0f, 7.0f}, width, 4.0f, 4.0f);
    g.drawLine(12.0f, 7.0f, 16.0f, 7.0f, width);
    g.drawLine(16.0f, 6.0f, 16.0f, 14.0f, width);
    g.drawArrow({16.0f, 13.0f, 9.0f, 13.0f}, width, 4.0f, 4.0f);
}

SamplePanel::SamplePanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                         const juce::String& /*identifier*/, int track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &dataObject, {}),
      slotBox(processor.getSettings()), settings(processor.getSettings()), data(dataObject),
      menu(processor.getKit(), track, true)
{
    tuneKnob.setRange(-24.0, 24.0, 1.0);
    tuneKnob.drawnRangeStart = -63.0;
    tuneKnob.drawnRangeEnd = 64.0;
    // Raw stored units, without a shift: 30720 is 120 * 256, the graph's full marker range.
    for (auto* knob : {&startKnob, &endKnob})
        knob->setRange(0.0, 30720.0, 0.01);

    showKnobs(
        *this, processor.getPreferences()->getSliderMouseWheelValue(), false,
        {{&tuneKnob, "Sets the pitch of the sample in equivalents of chromatic semitones."},
         {&fineTuneKnob, "Fine tunes the pitch of the sample. This parameter is an offset from the Tune parameter."},
         {&bitReductionKnob, "Decreases the resolution of the sample, making it more grainy."},
         {&startKnob, "Sets the starting point for the playback of the sample."},
         {&endKnob, "Sets the end point for the playback of the sample."},
         {&levelKnob, "Sets sample playback volume."},
         {&slotKnob, "Sets sample slot. Click on the button at the top of this panel to select from a list."}});

    // The identifiers are read when a control moves, so nothing is written
    // before bindParameters.
    editor_components::setOnValueChangedBipolar(tuneKnob, this, ids[tune], nothing);
    editor_components::setOnValueChangedBipolar(fineTuneKnob, this, ids[fineTune], nothing);
    editor_components::setOnValueChanged(bitReductionKnob, this, ids[bitReduction], nothing);
    editor_components::setOnValueChanged(levelKnob, this, ids[level], nothing);
    // Combo box ids are one above the slot number because JUCE reserves 0 for no selection. The
    // silent update keeps comboBoxChanged from being triggered by the knob.
    editor_components::setOnValueChanged(slotKnob, this, ids[slot], [this](double x) {
        slotBox.combo.setSelectedId(static_cast<int>(x) + 1, juce::dontSendNotification);
    });
    editor_components::setOnValueChangedHighRes(startKnob, this, ids[start], [this](double x) {
        graph.start = static_cast<float>(x) / 256.0f;
        graph.repaint();
    });
    editor_components::setOnValueChangedHighRes(endKnob, this, ids[end], [this](double x) {
        graph.end = static_cast<float>(x) / 256.0f;
        graph.repaint();
    });

    addAndMakeVisible(loopButton);
    loopButton.setTooltip(
        "On - the sample will loop continuously.\nOff - the sample will be played back once every time it is trigged.");
    // On is stored as 256, but valueChanged takes any non-zero value as on.
    loopButton.onClick = [this] { setValueFromGui(ids[loop], loopButton.getToggleState() ? 1 << kShift : 0); };

    addAndMakeVisible(slotBox);
    slotBox.combo.backgroundColour = juce::Colour(0xFF262A29);
    slotBox.setTooltip("Click to select sample slot from a list.");
    slotBox.combo.addListener(this);
    slotBox.triggerUpdate();

    addAndMakeVisible(graph);
    graph.setTooltip("Sample preview. Drag the S (start) and E (end) to set the playback start and end points. The "
                     "loop toggle is in the top right.");
    // The inverse of the division by 256 in the knob's callback: a marker at 50 is written as
    // 12800, with any remaining fraction cut off.
    graph.onStartChanged = [this] { setValueFromGui(ids[start], static_cast<int>(graph.start * 256.0f)); };
    graph.onEndChanged = [this] { setValueFromGui(ids[end], static_cast<int>(graph.end * 256.0f)); };

    for (auto* caption : {&tuneCaption, &fineTuneCaption, &bitReductionCaption, &startCaption, &endCaption,
                          &slotCaption, &loopCaption, &levelCaption})
    {
        addAndMakeVisible(caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }

    // The cast selects the base whose broadcaster is meant; the destructor and
    // changeListenerCallback use the same one, and the three must agree.
    static_cast<SampleSlotIfc&>(settings).addChangeListener(this);
    settings.getSampleInfoCache().addChangeListener(this);
    settings.getWaveformCache().addChangeListener(this);
    loopButton.toFront(false);
    // With true, clicks on nested children are reported here as well, which is how a right click
    // on a knob reaches mouseDown.
    addMouseListener(this, true);
    startTimer(33);
}

// Registrations are undone here, while the members are still alive; the settings and their caches
// are only referenced and must outlive the panel.
SamplePanel::~SamplePanel()
{
    stopTimer();
    removeMouseListener(this);
    slotBox.combo.removeListener(this);
    static_cast<SampleSlotIfc&>(settings).removeChangeListener(this);
    settings.getSampleInfoCache().removeChangeListener(this);
    settings.getWaveformCache().removeChangeListener(this);
}

void SamplePanel::bindParameters()
{
    // Must follow the order of the Parameter enum, which indexes this array everywhere else.
    ids = {Sound_SampleTune,  Sound_SampleFineTune, Sound_SampleSlot, Sound_SampleBitReduction,
           Sound_SampleStart, Sound_SampleEnd,      Sound_SampleLoop, Sound_SampleLevel};
    addParameterIds(
        {ids[tune], ids[fineTune], ids[bitReduction], ids[start], ids[end], ids[loop], ids[level], ids[slot]});
    // These turn a stored default into the knob's own units, matching the conversions in
    // valueChanged.
    const auto bipolar = [](int stored) { return (stored >> kShift) - kBipolarOffset; };
    const auto unipolar = [](int stored) { return stored >> kShift; };
    const auto unshifted = [](int stored) { return stored; };
    setDoubleClickDefaults(data, {{&tuneKnob, &ids[tune], bipolar},
                                  {&fineTuneKnob, &ids[fineTune], bipolar},
                                  {&bitReductionKnob, &ids[bitReduction], unipolar},
                                  {&levelKnob, &ids[level], unipolar},
                                  {&slotKnob, &ids[slot], unipolar},
                                  {&startKnob, &ids[start], unshifted},
                                  {&endKnob, &ids[end], unshifted}});
}

void SamplePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Unbound entries of ids are null too, so without this check a null identifier would match
    // ids[tune].
    if (id.isNull())
        return;
    const int b = value >> kShift;
    // Start and end use the full stored value: 7680 puts the marker at 30 and the knob at 7680. As
    // the knob is set silently, its valueChanged is called by hand afterwards.
    const auto showMarker = [this, value](widgets::UniHighResKnob& knob, float& marker) {
        marker = static_cast<float>(value) / 256.0f;
        graph.repaint();
        knob.highResValue = value;
        knob.setValueFromModel(value, juce::dontSendNotification);
        knob.valueChanged();
    };
    if (id == ids[tune])
        tuneKnob.setValueFromModel(b - kBipolarOffset, juce::dontSendNotification);
    else if (id == ids[fineTune])
        fineTuneKnob.setValueFromModel(b - kBipolarOffset, juce::dontSendNotification);
    else if (id == ids[bitReduction])
        bitReductionKnob.setValueFromModel(b, juce::dontSendNotification);
    else if (id == ids[level])
        levelKnob.setValueFromModel(b, juce::dontSendNotification);
    else if (id == ids[start])
        showMarker(startKnob, graph.start);
    else if (id == ids[end])
        showMarker(endKnob, graph.end);
    else if (id == ids[loop])
        loopButton.setToggleState(value != 0, juce::dontSendNotification);
    else if (id == ids[slot])
    {
        // The knob must be set before updateWaveform, which reads the slot from it.
        slotKnob.setValueFromModel(b, juce::dontSendNotification);
        slotBox.combo.setSelectedId(b + 1, juce::dontSendNotification);
        updateWaveform();
    }
}

void SamplePanel::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &slotBox.combo)
        return;
    int stored = 0;
    if (! data.getValue(ids[slot], stored))
        return;
    const int id = box->getSelectedId();
    // Compares the chosen slot with the stored one, both scaled by 256, and writes only a
    // difference. With 1280 stored, id 6 gives 1536 on both sides and nothing is sent; id 8 writes
    // 7 << 8 = 1792.
    if (id * 256 != stored + 256)
        setValueFromGui(ids[slot], (id - 1) << kShift);
}

// A slot change affects both the list and the picture, the sample info only the list, and the
// waveform cache only the picture.
void SamplePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == static_cast<SampleSlotIfc*>(&settings))
    {
        slotBox.triggerUpdate();
        updateWaveform();
    }
    else if (source == &settings.getSampleInfoCache())
        slotBox.triggerUpdate();
    else if (source == &settings.getWaveformCache())
        updateWaveform();
}

// Leaves the graph without an overview when the slot is not found, so paint shows just the centre
// line and markers. Otherwise the slot's second word is the key into the waveform cache.
void SamplePanel::updateWaveform()
{
    const int slotNumber = static_cast<int>(slotKnob.getValue());
    Torvasse::Settings::SlotWords words{};
    if (! settings.findSampleSlot(slotNumber, words))
        graph.overview.reset();
    else
        graph.overview = settings.getWaveformCache().copyPoints(static_cast<int>(words[1]));
    graph.repaint();
}

void SamplePanel::timerCallback()
{
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&tuneKnob, &fineTuneKnob, &bitReductionKnob, &startKnob,
                                                                &endKnob, &levelKnob, &slotKnob})
        knob->updateChangeHighlight(kFadeStep);
}

void SamplePanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;
    // The event may come from a child, so its position is converted to the panel's coordinates
    // before the control under it is looked up.
    const auto point = event.getEventRelativeTo(this).getPosition();
    showMenuOfAreaAt(*this, data, menu, point,
                     {{&tuneKnob, &ids[tune]},
                      {&fineTuneKnob, &ids[fineTune]},
                      {&bitReductionKnob, &ids[bitReduction]},
                      {&startKnob, &ids[start]},
                      {&endKnob, &ids[end]},
                      {&loopButton, &ids[loop]},
                      {&slotKnob, &ids[slot]},
                      {&levelKnob, &ids[level]}});
}

void SamplePanel::paint(juce::Graphics& g)
{
    // The backdrop of the right-hand column. Its 336 pixels are the 328 in resized plus the 8
    // pixel border; at a width of 700 both this fill and the graph start at 372 and are 320 wide.
    const int column = std::min(getWidth(), 336);
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    g.fillRect(getWidth() - column + 8, 8, std::max(column - 16, 0), std::max(getHeight() - 16, 0));
}

void SamplePanel::resized()
{
    const int w = std::max(getWidth() - 16, 0);
    const int h = std::max(getHeight() - 16, 0);

    // The graph's column is served first, up to 328 pixels, and the knobs share what is left. In a
    // panel 344 pixels wide or less, the knob cells have no width.
    const int right = std::min(w, 328);
    const int left = w - right;
    const int column = std::max(right - 16, 0) + 8;
    const int rows = std::max(h - 16, 0);
    const int top = std::min(rows, 20);
    slotBox.setBounds(left + 26, 16, std::max(column - 20, 0), top);
    graph.setBounds(left + 16, top + 20, column, std::max(rows - top - 4, 0));

    const int q = left / 4;
    // The second row starts near half height: a height of 200 gives 92, with captions at 100 and
    // knobs at 120.
    const int lower = std::min(h, juce::roundToInt(getHeight() * 0.5) - 8);
    using Cell = std::pair<juce::Label*, juce::Component*>;
    const std::array<Cell, 4> upper{Cell{&tuneCaption, &tuneKnob}, Cell{&fineTuneCaption, &fineTuneKnob},
                                    Cell{&bitReductionCaption, &bitReductionKnob}, Cell{&slotCaption, &slotKnob}};
    // A null component marks the cell of the loop button, which keeps its fixed size and is
    // centred across the cell instead of filling it.
    const std::array<Cell, 4> bottom{Cell{&startCaption, &startKnob}, Cell{&endCaption, &endKnob},
                                     Cell{&loopCaption, nullptr}, Cell{&levelCaption, &levelKnob}};
    int rest = left;
    int x = 8;
    for (size_t i = 0; i < 4; ++i)
    {
        const int width = std::min(q, rest);
        upper[i].first->setBounds(x, 8, width, 20);
        upper[i].second->setBounds(x, 28, width, 54);
        bottom[i].first->setBounds(x, lower + 8, width, 20);
        if (bottom[i].second != nullptr)
            bottom[i].second->setBounds(x, lower + 28, width, 54);
        else
            loopButton.setBounds(x + (width - 20) / 2, lower + 40, 20, 20);
        x += width;
        rest -= width;
    }
}
} // namespace linqora::torvasse
