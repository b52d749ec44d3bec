/*
 * Wires the LFO controls to a data object in both directions, and lays them out for two kinds of
 * panel. The base constructor builds and connects the controls while the parameter identifiers are
 * still empty; setParameterIds then fills them in, so a panel must be bound before its controls
 * stand for anything. From there a value travels two ways: a user's change is written as a stored
 * word, and a word reported by the data object comes in through valueChanged, which moves the
 * control and the graph silently. The two derived classes add their bounds, the backdrop and some
 * label settings.
 */
#include "models/brennic/editor/panels/LfoPanels.h"

#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
// Valid waveform indices run from 0 to 6; valueChanged checks against this before it selects a
// button.
constexpr int kWaveformCount = 7;
constexpr int kKnobWidth = 44;
constexpr int kKnobHeight = 54;

void nothing(double) {}

// Keeps widths and heights from going negative when margins are taken off a panel that is still
// tiny or has no size yet.
int clampedAtZero(int value) { return std::max(value, 0); }

// n / d to the nearest integer, a half to the even one (n >= 0, d > 0).
int nearestEven(int n, int d)
{
    // 5 / 2 has q = 2 and twice = 2, a tie with an even q, so the result is 2; 7 / 2 ties with q =
    // 3, which is odd, so it becomes 4. Working with twice the remainder keeps the test in
    // integers.
    const int q = n / d;
    const int twice = 2 * (n % d);
    if (twice > d || (twice == d && (q & 1) != 0))
        return q + 1;
    return q;
}

// A stored default in the units of a bipolar control; the word is never
// negative, so dividing is the shift.
int bipolarDefault(int stored) { return stored / 256 - 64; }
// The value sits in the upper byte: a stored 1280 gives 5 here. The bipolar form also takes off
// the centre of 64, so a stored 16384 gives 64 - 64 = 0.
int unipolarDefault(int stored) { return stored / 256; }
// The depths use the full word, so their default passes through undivided.
int wholeWord(int stored) { return stored; }
} // namespace

// ---------------------------------------------------------------------------

LfoPanelBase::LfoPanelBase(BrennicAudioProcessor& processor, BrennicDataObject& dataObject,
                           ModulationPopupMenu::TargetPage page, int sources, int multiplierTop, const Texts& texts)
    : SoundPanel(processor, dataObject, page, sources), multiplierKnob(makeListKnob("Multiplier", multiplierTop)),
      destinationA(processor, dataObject, Sound_Lfo1Dest1), destinationB(processor, dataObject, Sound_Lfo1Dest1)
{
    addAndMakeVisible(visualizer);
    visualizer.setTooltip(juce::translate(texts.graphTooltip));
    visualizer.graph.showGrid = false;

    addKnob(startPhaseKnob, juce::translate(texts.startPhaseTooltip));
    addKnob(*multiplierKnob,
            juce::translate("Sets LFO sync mode, and multiplies the speed by an integer factor. Prefix (x) syncs the "
                            "LFO to the tempo, (.) lets the LFO run free and (Y) syncs LFO to one of the Oscillators "
                            "(LFO 1 to Oscillator 1, LFO 2 to Oscillator 2)."));
    addKnob(speedKnob, juce::translate("Sets the speed of the LFO. The control is bipolar: LFO shape can be played "
                                       "backwards by using negative values."));
    // The casts give the braced list a single element type; three different pointer types could
    // not be deduced as one list.
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&startPhaseKnob),
                                    static_cast<widgets::BaseKnob*>(multiplierKnob.get()),
                                    static_cast<widgets::BaseKnob*>(&speedKnob)})
        knob->setComponentID("ParameterKnob");

    addAndMakeVisible(triggerSelector);
    triggerSelector.addChangeListener(this);

    // The fade keeps its own drawing: no compact mode.
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    addAndMakeVisible(fadeSlider);
    fadeSlider.setTooltip(juce::translate("Fades the LFO modulation in or out. Positive values for fade-out, "
                                          "negative values for fade-in. Mid position results in no fade in/out."));
    fadeSlider.referToValue(wheel);

    addAndMakeVisible(waveformSelector);
    // Picked while no listener is attached and no parameter is bound, so this is just a starting
    // look; the real waveform arrives through valueChanged.
    waveformSelector.setSelectedWaveform(0, false);
    waveformSelector.addChangeListener(this);

    addAndMakeVisible(destinationA);
    destinationA.setTooltip(juce::translate("Selects the first of the two available destinations for the LFO."));
    addAndMakeVisible(destinationB);
    destinationB.setTooltip(juce::translate("Selects the second of the two available destinations for the LFO."));

    for (auto* depth : {&depth1Knob, &depth2Knob})
    {
        addAndMakeVisible(*depth);
        depth->referToValue(wheel);
        depth->setRange(0.0, kDepthTop, 0.01);
    }

    // Each of these setters has to match the conversion used for the same control in
    // setParameterIds and valueChanged: plain for start phase and multiplier, bipolar for speed
    // and fade, the whole word for the depths. The start phase alone passes a callback that does
    // something, because the graph draws its marker and must follow the knob while it is turned.
    setOnValueChanged(startPhaseKnob, this, startPhaseId,
                      [this](double x) { lfo_graph::showStartPhase(visualizer, static_cast<int>(x)); });
    setOnValueChanged(*multiplierKnob, this, multiplierId, nothing);
    setOnValueChangedBipolar(speedKnob, this, speedId, nothing);
    setOnValueChangedBipolar(fadeSlider, this, fadeId, nothing);
    setOnValueChangedHighRes(depth1Knob, this, depth1Id, nothing);
    setOnValueChangedHighRes(depth2Knob, this, depth2Id, nothing);

    addCaptions({&startPhaseCaption, &fadeCaption, &multiplierCaption, &speedCaption, &destinationACaption,
                 &destinationBCaption});

    // The graph's entry is the waveform or the start phase, by where the
    // click lands (mouseDown).
    setMenuOrder({{multiplierKnob.get(), &multiplierId},
                  {&speedKnob, &speedId},
                  {&startPhaseKnob, &startPhaseId},
                  {&depth1Knob, &depth1Id},
                  {&depth2Knob, &depth2Id},
                  {&visualizer, &graphId},
                  {&fadeSlider, &fadeId},
                  {&triggerSelector, &triggerId}});
    setHighlighted({&startPhaseKnob, &fadeSlider, multiplierKnob.get(), &speedKnob, &depth1Knob, &depth2Knob});
    startListening();
}

LfoPanelBase::~LfoPanelBase()
{
    // Undoes the two registrations of the constructor while the selectors, which are members,
    // still exist.
    waveformSelector.removeChangeListener(this);
    triggerSelector.removeChangeListener(this);
}

void LfoPanelBase::setParameterIds(const juce::Identifier& waveform, const juce::Identifier& depth1,
                                   const juce::Identifier& depth2, const juce::Identifier& destination1,
                                   const juce::Identifier& destination2, const juce::Identifier& speed,
                                   const juce::Identifier& multiplier, const juce::Identifier& startPhase,
                                   const juce::Identifier& fade, const juce::Identifier& triggerMode)
{
    // Comes first, because the defaults and the list at the end are built from the stored fields
    // and not from the arguments.
    storeParameterIds(waveform, depth1, depth2, speed, multiplier, startPhase, fade, triggerMode);

    // The start phase returns to the knob's own 0.
    setDefault(fadeSlider, fadeId, bipolarDefault);
    // The bipolar controls take a stored 16384 as their middle 0, the multiplier reads the upper
    // byte as an entry number, and the depths keep the word.
    setDefault(speedKnob, speedId, bipolarDefault);
    setDefault(*multiplierKnob, multiplierId, unipolarDefault);
    setDefault(depth1Knob, depth1Id, wholeWord);
    setDefault(depth2Knob, depth2Id, wholeWord);

    // Both boxes were constructed on Sound_Lfo1Dest1; until these two calls they stand for the
    // same parameter.
    destinationA.setDestination(destination1);
    destinationB.setDestination(destination2);
    // The two destinations are missing here on purpose of the split: the boxes have just been
    // given them, and valueChanged has no branch for them.
    addParameterIds({waveformId, speedId, multiplierId, fadeId, startPhaseId, triggerId, depth1Id, depth2Id});
}

void LfoPanelBase::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Before binding, the stored identifiers are empty too, so an empty id would compare equal to
    // waveformId and be taken for a waveform.
    if (id.isNull())
        return;
    if (id == waveformId)
    {
        const int index = unipolar(value);
        // The row has no button for a waveform it does not know; the graph
        // then draws no curve.
        if (index >= 0 && index < kWaveformCount)
            waveformSelector.setSelectedWaveform(index, false);
        // The graph gets the index even when the row was skipped: for index 9 the old button stays
        // selected while the graph is told 9.
        lfo_graph::showWaveform(visualizer, index);
    }
    else if (id == speedId)
        speedKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == multiplierId)
        multiplierKnob->setValueFromModel(unipolar(value), juce::dontSendNotification);
    else if (id == startPhaseId)
    {
        startPhaseKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
        // The knob was set without notification, so its own callback does not run and the graph
        // has to be told separately.
        lfo_graph::showStartPhase(visualizer, unipolar(value));
    }
    else if (id == fadeId)
        fadeSlider.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == triggerId)
    {
        const int mode = unipolar(value);
        lfo_graph::showTriggerMode(visualizer, mode);
        triggerSelector.setSelectedIndex(mode, false);
    }
    else if (id == depth1Id)
        depth1Knob.setHighResValue(value);
    else if (id == depth2Id)
        depth2Knob.setHighResValue(value);
}

// The sender is recognised by its address. Selector indices are turned back into stored words by
// toStored, the reverse of the unipolar reading in valueChanged.
void LfoPanelBase::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &triggerSelector)
        // The graph follows once the value comes back.
        write(triggerId, toStored(triggerSelector.getSelectedIndex()));
    else if (source == &waveformSelector)
    {
        const int index = waveformSelector.getSelectedWaveform();
        lfo_graph::showWaveform(visualizer, index);
        write(waveformId, toStored(index));
    }
}

void LfoPanelBase::mouseDown(const juce::MouseEvent& event)
{
    // Must be settled before the base class handles the press, since the menu order holds a
    // pointer to graphId and not a copy. With the graph's top at screen y 100, a press at 119
    // gives the waveform and one at 120 the start phase. For presses on other controls the result
    // does not matter, as their entries point elsewhere.
    if (event.mods.isPopupMenu())
        graphId = lfo_graph::parameterAt(visualizer, event.getScreenPosition(), waveformId, startPhaseId);
    SoundPanel::mouseDown(event);
}

// ---------------------------------------------------------------------------

LFOPanel::LFOPanel(BrennicAudioProcessor& processor, BrennicDataObject& data, ModulationPopupMenu::TargetPage page,
                   int sources, int multiplierTop)
    : LfoPanelBase(processor, data, page, sources, multiplierTop,
                   {"The LFO waveform. Drag horizontally to change start phase position.",
                    "Sets the wave phase where the LFO will start when trigged."})
{
    // Wider buttons without a caption: the row fills its column.
    triggerSelector.label.setText({}, juce::dontSendNotification);
    triggerSelector.buttonBounds = {0, 0, 46, 24};
    triggerSelector.labelPlacement = 4;
    triggerSelector.repaint();
    for (auto* depth : {&depth1Knob, &depth2Knob})
        depth->setValueLabelPosition(juce::Justification::centredRight);
    for (auto* caption : {&destinationACaption, &destinationBCaption})
        caption->setJustificationType(juce::Justification::centredLeft);
}

// The lower part holds two destination rows over the full width; above it the graph's column is on
// the left and four knobs are on the right. The numbers in the comments below assume a panel of
// 360 by 270, which leaves aw = 344 and ah = 254.
void LFOPanel::resized()
{
    const int width = getWidth();
    const int aw = clampedAtZero(width - 2 * kMargin);
    const int ah = clampedAtZero(getHeight() - 2 * kMargin);

    // The destinations from the bottom up; what is left above goes to the
    // graph's column.
    int left = ah;
    int top = kMargin + ah;
    // Cuts a strip off the bottom of the free space and moves top to its upper edge: the first
    // call with 40 leaves left = 214 and top = 222. Once the space runs out it returns smaller
    // heights, down to 0, so a low panel loses its upper strips first.
    const auto take = [&left, &top](int wanted) {
        const int height = std::min(wanted, left);
        left -= height;
        top -= height;
        return height;
    };
    // 108 is the gap of 10, the depth knob's 88 and 10 spare at the right: at aw = 344 the box is
    // 236 wide. Below 108 the box vanishes and the knob gets what remains.
    const int boxWidth = clampedAtZero(aw - 108);
    // The offsets 9 and 4 bring the 21 high box and the 32 high knob to about the same middle in a
    // row of 40. The lower clamps matter when take returned a shortened row.
    const auto placeRow = [&](DestinationBox& box, widgets::HighResKnob& depth, int rowTop, int rowHeight) {
        box.setBounds(kMargin, rowTop + 9, boxWidth, std::clamp(rowHeight - 9, 0, 21));
        depth.setBounds(kMargin + boxWidth + 10, rowTop + 4, std::clamp(aw - boxWidth - 10, 0, 88),
                        std::clamp(rowHeight - 4, 0, 32));
    };
    // The order is bottom to top, B before A and each row before its caption. The height is taken
    // in its own statement because take also changes top, which the next line reads.
    const int rowB = take(40);
    placeRow(destinationB, depth2Knob, top, rowB);
    const int captionB = take(12);
    destinationBCaption.setBounds(kMargin, top, aw, captionB);
    const int rowA = take(40);
    placeRow(destinationA, depth1Knob, top, rowA);
    const int captionA = take(12);
    destinationACaption.setBounds(kMargin, top, aw, captionA);

    const int column = std::min(aw, nearestEven(clampedAtZero(width), 2));
    // After both rows and captions 150 pixels are left, so the block gets its full 144. Inside it
    // the waveform row ends at 28, the graph runs from 36 to 124 and the trigger row starts at
    // 132; the 56 taken off the graph is two rows of 20 and two gaps of 8.
    const int block = std::min(144, left);
    const int row = std::min(20, block);
    waveformSelector.setBounds(kMargin, kMargin, column, row);
    visualizer.setBounds(2 * kMargin, 36, clampedAtZero(column - 16), clampedAtZero(block - 56));
    triggerSelector.setBounds(12, kMargin + block - row, clampedAtZero(column - 4), row);

    // Two cells a row beside it: speed and multiplier, start phase and fade.
    const int x0 = kMargin + aw - column;
    const int quarter = nearestEven(clampedAtZero(width), 4);
    // The second cell gets what the first leaves, as rounding can make two quarters wider than the
    // column: at width 358 the column is 179 and a quarter 90, so q1 is 90 and q2 is 89.
    const int q1 = std::min(column, quarter);
    const int q2 = std::min(quarter, column - q1);
    const int knob = std::min(kKnobWidth, q1);
    const int knobX = x0 + 12 + (q1 - knob) / 2;
    speedCaption.setBounds(x0 + 12, 8, q1, 16);
    speedKnob.setBounds(knobX, 24, knob, kKnobHeight);
    // The caption keeps a fixed width of 120 centred over its cell; with q2 = 90 the offset is
    // -15, so it overhangs by 15 on both sides.
    multiplierCaption.setBounds(x0 + q1 + (q2 - 120) / 2, 8, 120, 16);
    multiplierKnob->setBounds(x0 + q1, 24, q2, kKnobHeight);
    startPhaseCaption.setBounds(x0 + 12, 80, q1, 16);
    startPhaseKnob.setBounds(knobX, 96, knob, kKnobHeight);
    fadeCaption.setBounds(x0 + q1, 80, q2, 16);
    fadeSlider.setBounds(x0 + q1, 96, q2, kKnobHeight);
}

void LFOPanel::paint(juce::Graphics& g)
{
    // Behind the waveform row, the graph and the trigger row.
    const auto area = visualizer.getBounds();
    g.setColour(backdropColour());
    // Grows the graph's bounds back to the whole block, so it depends on the offsets chosen in
    // resized: a graph at (16, 36) of 164 by 88 gives (8, 8) and 180 by 144.
    g.fillRect(area.getX() - kMargin, area.getY() - 28, area.getWidth() + 2 * kMargin, area.getHeight() + 56);
}

// ---------------------------------------------------------------------------

TrackLFOPanel::TrackLFOPanel(BrennicAudioProcessor& processor, BrennicDataObject& data,
                             ModulationPopupMenu::TargetPage page, int sources, int multiplierTop)
    : LfoPanelBase(processor, data, page, sources, multiplierTop,
                   {"The LFO waveform.", "Sets the wave phase where the LFO will start when triggered."})
{
    // These two labels belong to this class and do not exist yet while the base constructor adds
    // the shared captions.
    addCaptions({&depthACaption, &depthBCaption});
}

void TrackLFOPanel::resized()
{
    const int w = clampedAtZero(getWidth() - 2 * kMargin);
    const int h = clampedAtZero(getHeight() - 2 * kMargin);

    // The waveform column: the row of waveforms, the graph, the trigger row.
    const int lw = std::min(w, 178);
    const int th = std::min(h, 20);
    // The trigger row gets what the waveform row leaves: at h = 30 the rows are 20 and 10 high,
    // and nothing remains for the graph.
    const int bh = std::min(h - th, 20);
    const int middle = h - th - bh;
    waveformSelector.setBounds(kMargin, kMargin, lw, th);
    triggerSelector.setBounds(kMargin, kMargin + h - bh, clampedAtZero(lw - 4), bh);
    visualizer.setBounds(2 * kMargin, kMargin + th + 10, clampedAtZero(lw - 16), clampedAtZero(middle - 20));

    // Then columns, each a caption over its control, while the width lasts.
    const int right = kMargin + w;
    int x = kMargin + lw + std::min(w - lw, 4);
    const int rowTop = 23;
    const int rh = clampedAtZero(h - 30);
    const int lh = std::min(rh, 20);
    const int room = rh - lh;
    // Hands out columns from left to right and narrows them to 0 once the right edge is reached,
    // so the order of the calls below is also the order of priority. Together they ask for 692
    // pixels, 2 * (154 + 60) + 4 * 66, which takes a panel 890 wide.
    const auto nextColumn = [&x, right](int widest) {
        const int columnWidth = std::min(right - x, widest);
        const int at = x;
        x += columnWidth;
        return std::pair{at, columnWidth};
    };
    // The box is centred across its column and sits 11 above the middle of the room under the
    // caption: with room = 54 it starts 16 - 11 = 5 below the caption.
    const auto placeBox = [&](juce::Label& caption, DestinationBox& box) {
        const auto [at, cw] = nextColumn(154);
        caption.setBounds(at, rowTop, cw, lh);
        const int boxWidth = std::min(146, cw);
        box.setBounds(at + (cw - boxWidth) / 2, rowTop + lh + (room - 21) / 2 - 11, boxWidth, std::min(21, room));
    };
    // Returns the column it used, so that a caller can place something else against it.
    const auto placeKnob = [&](juce::Label& caption, juce::Component& knob, int widest) {
        const auto [at, cw] = nextColumn(widest);
        caption.setBounds(at, rowTop, cw, lh);
        knob.setBounds(at, rowTop + lh, cw, std::min(room, 56));
        return std::pair{at, cw};
    };
    placeBox(destinationACaption, destinationA);
    placeKnob(depthACaption, depth1Knob, 60);
    placeBox(destinationBCaption, destinationB);
    placeKnob(depthBCaption, depth2Knob, 60);
    placeKnob(startPhaseCaption, startPhaseKnob, 66);
    placeKnob(fadeCaption, fadeSlider, 66);
    placeKnob(speedCaption, speedKnob, 66);
    // The caption has just been given the column's width and is placed again here: in a column of
    // 66 it starts 27 to the left. With no column left its width is 0, or it would stick out at
    // the panel's edge.
    const auto [at, cw] = placeKnob(multiplierCaption, *multiplierKnob, 66);
    // The longer caption overhangs its column.
    multiplierCaption.setBounds(at + (cw - 120) / 2, rowTop, cw > 0 ? 120 : 0, lh);
}

void TrackLFOPanel::paint(juce::Graphics& g)
{
    // Behind the waveform column.
    g.setColour(backdropColour());
    // Worked out from the panel's size and not from a child's bounds; the 178 has to stay equal to
    // the column width in resized.
    g.fillRect(kMargin, kMargin, clampedAtZero(std::min(getWidth() - 2 * kMargin, 178)),
               clampedAtZero(getHeight() - 2 * kMargin));
}
} // namespace linqora::brennic
