/*
 * Shows and edits one CV output, with a selector for its source track. The panel follows two data
 * objects: the kit's CV data through valueChanged, and the globals, which hold the output's type,
 * voltages and trigger settings, through globalsChanged. The type decides the layout, so a new one
 * runs resized(), which hides the controls of all types and shows those the type needs.
 * setParameterIds picks the output's identifiers and has to run before listening starts. Incoming
 * values are shown without notification, so they are not written back.
 */
#include "models/brennic/editor/panels/CvPanels.h"

#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/GlobalsDataObject.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
constexpr int kHeaderHeight = 24;
constexpr int kTypeLabelWidth = 130;
constexpr int kJackColumn = 70;
constexpr int kJackWidth = 58;
constexpr int kJackHeight = 16;
constexpr int kGraphHeight = 115;
constexpr int kGap = 8;
constexpr int kCaptionHeight = 16;
constexpr int kKnobHeight = 52;
constexpr int kKnobRow = 60;
constexpr int kSourceArea = 60;
constexpr int kSourceHeight = 24;
constexpr int kClockGap = 6;
constexpr int kClockArea = 80;
// One source is one step of the stored word: "Track 4", at index 3, is stored as 768 and "CV", at
// index 5, as 1280.
constexpr int kStep = 256;
constexpr int kSelectorGap = 2;
constexpr double kMillivolts = 1000.0;
// Divides the value knob's reading down to the graph's 0 to 1 range.
constexpr double kValueTop = 127.0;

// Connected-edge flags of the selector's buttons (juce::Button's).
constexpr int kConnectedOnTop = 4;
constexpr int kConnectedOnBottom = 8;

int atLeastZero(int value) { return std::max(value, 0); }

const char* const kSourceTexts[CVSourceSelector::kButtons] = {"Track 1", "Track 2", "Track 3",
                                                              "Track 4", "FX",      "CV"};
constexpr const char* kSourceTooltip = "Selects the track to use as a source for sending CV note signals. The CV "
                                       "track, FX track, and synth tracks 1 - 4 can be used.";

// A value of the graph that changed is drawn again; an equal one is not.
template <typename Field, typename Value>
void setAndRepaint(juce::Component& graph, Field& field, Value value)
{
    if (field == value)
        return;
    field = value;
    graph.repaint();
}
} // namespace

// ---------------------------------------------------------------------------

CVSourceSelector::CVSourceSelector(editor_core::MachineDataUpdateTimer::Provider& processor,
                                   editor_core::MachineDataObject& data)
    : Listener(processor, &data, {})
{
    for (int i = 0; i < kButtons; ++i)
    {
        auto& button = buttons[static_cast<size_t>(i)];
        button = std::make_unique<widgets::ActionButton>(kSourceTexts[i], juce::String());
        addAndMakeVisible(*button);
    }
    for (int i = 0; i < kButtons; ++i)
    {
        auto& button = *buttons[static_cast<size_t>(i)];
        button.setClickingTogglesState(true);
        // JUCE applies a radio group among siblings only, so selectors in other panels can use the
        // same number without switching each other off.
        button.setRadioGroupId(kRadioGroup);
        button.setConnectedEdges(kConnectedOnTop | kConnectedOnBottom);
        button.setTooltip(juce::translate(kSourceTooltip));
        // The identifier is null until setParameterId has run; a click before that, or without a
        // data object, changes the lit button but writes nothing.
        button.onClick = [this, i] {
            if (! parameterId.isNull() && getDataObject() != nullptr)
                getDataObject()->setValueFromGui(parameterId, i * kStep);
        };
    }
    buttons.front()->setConnectedEdges(kConnectedOnBottom);
    buttons.back()->setConnectedEdges(kConnectedOnTop);
    // Comes last because setSize() calls resized(), which dereferences every button.
    setSize(100, 100);
}

CVSourceSelector::~CVSourceSelector() = default;

// The constructor registers no parameter, so the selector follows its source only from here on.
// The identifier is also kept for valueChanged and the click handler to check against.
void CVSourceSelector::setParameterId(const juce::Identifier& id)
{
    parameterId = id;
    addParameterIds({id});
}

// Lights the button for a stored word without running its click handler. 768 / 256 = 3 lights
// "Track 4"; 1536 gives 6, which matches no button, so all of them go dark.
void CVSourceSelector::showValue(int value)
{
    // The division truncates toward zero: -1 still names the first track.
    const int index = value / kStep;
    for (int i = 0; i < kButtons; ++i)
        buttons[static_cast<size_t>(i)]->setToggleState(i == index, juce::dontSendNotification);
}

// Reads the choice back from the buttons themselves; -1 means none is lit, as after a value out of
// range.
int CVSourceSelector::selectedIndex() const
{
    for (int i = 0; i < kButtons; ++i)
        if (buttons[static_cast<size_t>(i)]->getToggleState())
            return i;
    return -1;
}

void CVSourceSelector::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (! parameterId.isNull() && id == parameterId)
        showValue(value);
}

void CVSourceSelector::resized()
{
    // At a width of 300 a column is 50 - 1 = 49: the buttons start at 0, 49, 98 and so on, each 47
    // wide after the gap. At width 0 the column comes out as -1, which the clamps below turn into
    // empty buttons.
    const int column = juce::roundToInt(static_cast<float>(getWidth()) * (1.0f / 6.0f)) - 1;
    int x = 0;
    for (auto& button : buttons)
    {
        const int room = atLeastZero(getWidth() - x);
        const int c = std::min(room, column);
        button->setBounds(x, 0, atLeastZero(c - kSelectorGap), getHeight());
        x += atLeastZero(c);
    }
}

// ---------------------------------------------------------------------------

CVPanel::GlobalsWatch::GlobalsWatch(BrennicAudioProcessor& processor, CVPanel& owner)
    : Listener(processor, &processor.getBrennicInterface().getGlobals(), {}), panel(owner)
{
}

// Creates the controls of all types once; which of them are visible is left to resized(). The
// clock knob runs over the indices of the divisor table, hence kClockEntries - 1 as its top.
CVPanel::CVPanel(BrennicAudioProcessor& processor, int outputIndex)
    : SoundPanel(processor, processor.getKit().getCv(), kPage, kSources),
      sourceSelector(processor, processor.getKit().getCv()),
      clockKnob("Clock Division", kClockEntries - 1, &CVPanel::clockDivisionText), output(outputIndex),
      globals(processor, *this)
{
    addKnob(coarseKnob, juce::translate("Sets the CV coarse tuning in semitones."));
    addKnob(fineKnob, juce::translate("Sets the CV fine tuning in fractions of semitones."));
    addKnob(bendKnob, juce::translate("Sets the bend depth limit. Negative values bend pitch down, positive values "
                                      "bend pitch up."));
    addKnob(slideKnob, juce::translate("Sets the note slide time limit for CV control."));
    addKnob(valueKnob, juce::translate("Sets voltage level of the CV. Applicable when the CV type is VALUE LIN."));
    addKnob(clockKnob, juce::translate("Sets the clock division of the sequencer BPM."));
    addAndMakeVisible(sourceSelector);

    // "Reset to default" turns a knob to its double-click value, the centre
    // or the bottom, and its callback writes it.
    const std::pair<widgets::BaseKnob*, const juce::Identifier*> centred[] = {
        {&coarseKnob, &ids.coarse}, {&fineKnob, &ids.fine}, {&bendKnob, &ids.bend}};
    for (const auto& [knob, id] : centred)
    {
        knob->setDoubleClickReturnValue(true, 0.0);
        // The init-capture copies the knob's pointer, so the callback does not depend on the local
        // array. The identifier is a member of ids, which setParameterIds assigns further down.
        setOnValueChangedBipolar(*knob, this, *id, [knob = knob](double) { knob->updateChangeHighlight(-1.0f); });
    }
    const std::pair<widgets::BaseKnob*, const juce::Identifier*> plain[] = {
        {&slideKnob, &ids.slide}, {&valueKnob, &ids.value}, {&clockKnob, &ids.clock}};
    for (const auto& [knob, id] : plain)
    {
        knob->setDoubleClickReturnValue(true, 0.0);
        setOnValueChanged(*knob, this, *id, [knob = knob](double) { knob->updateChangeHighlight(-1.0f); });
    }

    addCaptions({&coarseCaption, &fineCaption, &bendCaption, &slideCaption, &sourceCaption, &valueCaption,
                 &clockCaption});
    for (auto* caption : {&coarseCaption, &fineCaption, &bendCaption, &slideCaption, &valueCaption, &clockCaption})
        caption->setJustificationType(juce::Justification::centredTop);
    sourceCaption.setJustificationType(juce::Justification::topLeft);

    addAndMakeVisible(typeLabel);
    for (juce::Component* graph : std::initializer_list<juce::Component*>{
             &groundedGraph, &valueGraph, &pitchGraph, &trigGraph, &gateGraph, &clockGraph})
        addAndMakeVisible(graph);
    // The dot stands for the current CV value; valueChanged moves it as the value knob's parameter
    // changes.
    valueGraph.showDot = true;
    addAndMakeVisible(jack);
    // Outputs A and C (0 and 2) select the jack's tip; for B and D the flag is false.
    jack.tipSelected = output == 0 || output == 2;

    setParameterIds();

    setMenuOrder({{&coarseKnob, &ids.coarse},
                  {&fineKnob, &ids.fine},
                  {&bendKnob, &ids.bend},
                  {&slideKnob, &ids.slide},
                  {&sourceSelector, &ids.source},
                  {&valueKnob, &ids.value},
                  {&clockKnob, &ids.clock}});
    setHighlighted({&coarseKnob, &fineKnob, &bendKnob, &slideKnob, &valueKnob, &clockKnob});
    // Listening starts last, when the controls exist and ids is filled, because valueChanged and
    // globalsChanged compare against those identifiers.
    startListening();
}

CVPanel::~CVPanel() = default;

// Turns a knob position into its divisor: entry 6 reads "12". Fractions are cut off, and the clamp
// keeps the index inside the table, so -2 reads "1".
juce::String CVPanel::clockDivisionText(double entry)
{
    static const char* const divisors[kClockEntries] = {"1",  "2",  "3",  "4",  "6",  "8",
                                                        "12", "16", "24", "32", "48", "64"};
    const int index = std::clamp(static_cast<int>(entry), 0, kClockEntries - 1);
    return divisors[index];
}

// Takes the type as stored, which is one less than displayedType. A number outside 0 to 6 reads
// "Error".
juce::String CVPanel::typeText(int type)
{
    switch (type)
    {
    case 0:
        return "Grounded";
    case 1:
        return "Pitch V/Oct";
    case 2:
        return "Pitch Hz/V";
    case 3:
        return "Value Linear";
    case 4:
        return "Note Trig";
    case 5:
        return "Gate";
    case 6:
        return "Clock";
    default:
        return "Error";
    }
}

void CVPanel::setParameterIds()
{
    // By output A..D; the tables are built when first needed, after the
    // identifier constants.
    using Four = std::array<const juce::Identifier*, 4>;
    struct Table
    {
        // Each member is one parameter across the four outputs, so an output number picks the same
        // column in every row.
        Four coarse, fine, bend, slide, source, value, clock, type, polarity, length, level, low, high, note1, note2;
    };
    // The rows are matched to the members by position alone. They all have the same type, so two
    // swapped rows would still compile and bind a control to the wrong parameter.
    static const Table table{
        {&CV_CvCoarse1, &CV_CvCoarse2, &CV_CvCoarse3, &CV_CvCoarse4},
        {&CV_CvFine1, &CV_CvFine2, &CV_CvFine3, &CV_CvFine4},
        {&CV_BendDepth1, &CV_BendDepth2, &CV_BendDepth3, &CV_BendDepth4},
        {&CV_NoteSlidetime1, &CV_NoteSlidetime2, &CV_NoteSlidetime3, &CV_NoteSlidetime4},
        {&CV_CvSource1, &CV_CvSource2, &CV_CvSource3, &CV_CvSource4},
        {&CV_CvValue1, &CV_CvValue2, &CV_CvValue3, &CV_CvValue4},
        {&CV_CvClock1, &CV_CvClock2, &CV_CvClock3, &CV_CvClock4},
        {&Cv1Type, &Cv2Type, &Cv3Type, &Cv4Type},
        {&Cv1TrigPolarity, &Cv2TrigPolarity, &Cv3TrigPolarity, &Cv4TrigPolarity},
        {&Cv1TrigLength, &Cv2TrigLength, &Cv3TrigLength, &Cv4TrigLength},
        {&Cv1TrigLevel, &Cv2TrigLevel, &Cv3TrigLevel, &Cv4TrigLevel},
        {&Cv1ValueVoltageMix, &Cv2ValueVoltageMix, &Cv3ValueVoltageMix, &Cv4ValueVoltageMix},
        {&Cv1ValueVoltageMax, &Cv2ValueVoltageMax, &Cv3ValueVoltageMax, &Cv4ValueVoltageMax},
        {&Cv1NoteVoltage1, &Cv2NoteVoltage1, &Cv3NoteVoltage1, &Cv4NoteVoltage1},
        {&Cv1NoteVoltage2, &Cv2NoteVoltage2, &Cv3NoteVoltage2, &Cv4NoteVoltage2}};

    // An output outside 0 to 3 leaves every identifier null and registers nothing, so the panel
    // follows no data.
    if (output < 0 || output > 3)
    {
        ids = {};
        return;
    }
    const auto at = [this](const Four& four) { return *four[static_cast<size_t>(output)]; };
    // Filled by position again, so this order has to follow the members of ids. For output 2 the
    // first entry is CV_CvCoarse3.
    ids = {at(table.coarse), at(table.fine),     at(table.bend),   at(table.slide), at(table.source),
           at(table.value),  at(table.clock),    at(table.type),   at(table.polarity), at(table.length),
           at(table.level),  at(table.low),      at(table.high),   at(table.note1), at(table.note2)};

    // The selector listens for the source by itself, which is why valueChanged below has no branch
    // for it.
    sourceSelector.setParameterId(ids.source);
    addParameterIds({ids.coarse, ids.fine, ids.bend, ids.slide, ids.source, ids.value, ids.clock});
    // These eight belong to the globals, a different data object, and so go to the separate
    // listener.
    globals.addParameterIds({ids.type, ids.triggerPolarity, ids.triggerLength, ids.triggerLevel, ids.valueLow,
                             ids.valueHigh, ids.noteVoltage1, ids.noteVoltage2});
}

void CVPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // With an output out of range the members of ids are null, and a null identifier would match
    // the first of them.
    if (id.isNull())
        return;
    if (id == ids.coarse)
        coarseKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == ids.fine)
        fineKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == ids.bend)
        bendKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == ids.slide)
        slideKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
    else if (id == ids.value)
    {
        valueKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
        // A knob reading of 63.5 puts the dot at 0.5, halfway; the clamp keeps it on the graph for
        // readings beyond 0 to 127.
        setAndRepaint(valueGraph, valueGraph.dotPosition, std::clamp(unipolar(value) / kValueTop, 0.0, 1.0));
    }
    else if (id == ids.clock)
        clockKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
}

// The counterpart of valueChanged for the settings kept in the globals. Voltages arrive in
// thousandths: 5000 becomes 5.0 for the graph.
void CVPanel::globalsChanged(const juce::Identifier& id, int value)
{
    if (id.isNull())
        return;
    if (id == ids.type)
    {
        // The shown type is one above the stored one, so a stored 0 becomes 1.
        displayedType = value + 1;
        typeLabel.setText(juce::translate(typeText(value)), juce::dontSendNotification);
        // The panel's size is unchanged, so JUCE would not lay it out again; the call swaps in the
        // controls of the new type.
        resized();
    }
    else if (id == ids.valueLow)
        setAndRepaint(valueGraph, valueGraph.firstVoltage, value / kMillivolts);
    else if (id == ids.valueHigh)
        setAndRepaint(valueGraph, valueGraph.secondVoltage, value / kMillivolts);
    else if (id == ids.noteVoltage1)
        setAndRepaint(pitchGraph, pitchGraph.firstVoltage, value / kMillivolts);
    else if (id == ids.noteVoltage2)
        setAndRepaint(pitchGraph, pitchGraph.secondVoltage, value / kMillivolts);
    else if (id == ids.triggerPolarity)
    {
        // The three pulse graphs share one polarity, and any value above zero inverts them.
        trigGraph.inverted = gateGraph.inverted = clockGraph.inverted = value > 0;
        trigGraph.repaint();
        gateGraph.repaint();
        clockGraph.repaint();
    }
    else if (id == ids.triggerLength)
    {
        // The gate graph is left out: it takes the polarity and the level, but no length.
        trigGraph.length = clockGraph.length = value;
        trigGraph.repaint();
        clockGraph.repaint();
    }
    else if (id == ids.triggerLevel)
    {
        trigGraph.voltage = gateGraph.voltage = clockGraph.voltage = value / kMillivolts;
        trigGraph.repaint();
        gateGraph.repaint();
        clockGraph.repaint();
    }
}

// Puts one parameter back to its default. An identifier that matches neither the source nor a knob
// changes nothing.
void CVPanel::resetParameter(const juce::Identifier& id)
{
    if (id == ids.source)
    {
        // showValue() lights "Track 1" silently, so the click handler does not run and the 0 has
        // to be written here.
        sourceSelector.showValue(0);
        const auto& sourceId = sourceSelector.getParameterId();
        if (! sourceId.isNull() && sourceSelector.getDataObject() != nullptr)
            sourceSelector.getDataObject()->setValueFromGui(sourceId, 0);
        return;
    }
    // A knob is reset through its own value callback, the one bound in the constructor, so the
    // write and the highlight take the same path as a user's edit.
    const std::pair<widgets::BaseKnob*, const juce::Identifier*> knobs[] = {
        {&coarseKnob, &ids.coarse}, {&fineKnob, &ids.fine},   {&bendKnob, &ids.bend},
        {&slideKnob, &ids.slide},   {&valueKnob, &ids.value}, {&clockKnob, &ids.clock}};
    for (const auto& [knob, knobId] : knobs)
    {
        if (*knobId != id)
            continue;
        // The same value again notifies nobody: write it all the same.
        if (knob->getValue() == knob->getDoubleClickReturnValue())
            knob->onValueChange();
        else
            knob->setValue(knob->getDoubleClickReturnValue(), juce::sendNotificationSync);
        return;
    }
}

// Fills the black strip behind the type label and the jack. Its size follows the same margin and
// header height as resized(), so the two have to change together.
void CVPanel::paint(juce::Graphics& g)
{
    const int w = atLeastZero(getWidth() - 2 * kMargin);
    const int h = std::min(atLeastZero(getHeight() - 2 * kMargin), kHeaderHeight);
    g.setColour(juce::Colour(0xff000000));
    g.fillRect(kMargin, kMargin, w, h);
}

// Stacks the pitch controls from the top: graph, gap, knob row, source area. Together they want
// 115 + 8 + 60 + 60 = 243 pixels; more height stays empty below, less is taken from the last ones
// first.
void CVPanel::layOutPitch(juce::Rectangle<int> area)
{
    const int x = area.getX();
    const int w = area.getWidth();
    int y = area.getY();
    int remaining = area.getHeight();
    // Cuts a band off the top of what remains and returns where it starts. A band gets at most the
    // height left, so near the bottom it may be empty.
    const auto take = [&](int wanted) {
        const int part = atLeastZero(std::min(remaining, wanted));
        const int top = y;
        y += part;
        remaining -= part;
        return top;
    };

    const int graphTop = y;
    // Worked out before take(), which lowers remaining; the source area below keeps the same
    // order.
    const int graphHeight = atLeastZero(std::min(remaining, kGraphHeight));
    take(kGraphHeight);
    pitchGraph.setBounds(x, graphTop, w, graphHeight);
    pitchGraph.setVisible(true);
    take(kGap);

    const int rowY = take(kKnobRow);
    const int columnWidth = w / 4;
    int columnX = x;
    const std::pair<juce::Label*, juce::Component*> columns[] = {
        {&coarseCaption, &coarseKnob},
        {&fineCaption, &fineKnob},
        {&bendCaption, &bendKnob},
        {&slideCaption, &slideKnob}};
    for (const auto& [caption, knob] : columns)
    {
        const int c = atLeastZero(std::min(x + w - columnX, columnWidth));
        caption->setBounds(columnX, rowY, c, kCaptionHeight);
        // Caption and knob need 16 + 52 = 68 pixels, 8 more than the row. At full height the
        // source caption starts 20 below the row, which leaves them clear of each other.
        knob->setBounds(columnX, rowY + kCaptionHeight, c, kKnobHeight);
        caption->setVisible(true);
        knob->setVisible(true);
        columnX += c;
    }

    const int sourceHeight = atLeastZero(std::min(remaining, kSourceArea));
    const int sourceY = take(kSourceArea);
    const int sb = std::min(sourceHeight, kSourceHeight);
    const int sc = std::min(sourceHeight - sb, kCaptionHeight);
    // The selector sits at the bottom of its area with the caption right above it. In the full 60
    // pixels the caption starts at 20 and the selector at 36, 22 high after the gap.
    sourceSelector.setBounds(x, sourceY + sourceHeight - sb, w, atLeastZero(sb - kSelectorGap));
    sourceCaption.setBounds(x, sourceY + sourceHeight - sb - sc, w, sc);
    sourceSelector.setVisible(true);
    sourceCaption.setVisible(true);
}

// Lays out the header, then the controls of the displayed type. It runs on a change of type as
// well as of size.
void CVPanel::resized()
{
    const int w = atLeastZero(getWidth() - 2 * kMargin);
    const int h = atLeastZero(getHeight() - 2 * kMargin);
    const int hh = std::min(h, kHeaderHeight);
    const int y0 = kMargin + hh;
    const int rest = h - hh;

    // Everything below the header is hidden first, so nothing of the previous type stays visible;
    // each case then shows its own controls.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &coarseCaption, &fineCaption, &bendCaption, &slideCaption, &sourceCaption, &valueCaption, &clockCaption,
             &coarseKnob, &fineKnob, &bendKnob, &slideKnob, &valueKnob, &clockKnob, &sourceSelector, &groundedGraph,
             &valueGraph, &pitchGraph, &trigGraph, &gateGraph, &clockGraph})
        c->setVisible(false);

    const int labelColumn = std::min(w, kTypeLabelWidth);
    typeLabel.setBounds(12, kMargin, atLeastZero(labelColumn - 4), hh);
    const int cw = std::min(w - labelColumn, kJackColumn);
    // Centres the jack in the rightmost 70 pixels of the header: with an inner width of 200 it
    // starts at 8 + 200 - 70 + 6 = 144, and at y 12 in a full header.
    jack.setBounds(kMargin + w - cw + (cw - kJackWidth) / 2, kMargin + (hh - kJackHeight) / 2, kJackWidth,
                   kJackHeight);

    const int g = std::min(rest, kGraphHeight);
    const auto showGraph = [&](juce::Component& graph) {
        graph.setBounds(kMargin, y0, w, g);
        graph.setVisible(true);
    };
    switch (displayedType)
    {
    case grounded:
        showGraph(groundedGraph);
        break;
    case pitchVOct:
    case pitchHzV:
        // Both pitch types share one layout and get the whole area below the header, since
        // layOutPitch places its own graph.
        layOutPitch({kMargin, y0, w, rest});
        break;
    case valueLinear:
    {
        showGraph(valueGraph);
        const int y1 = y0 + g + std::min(rest - g, kGap);
        valueCaption.setBounds(kMargin, y1, w, kCaptionHeight);
        valueKnob.setBounds(kMargin, y1 + kCaptionHeight, w, kKnobHeight);
        valueCaption.setVisible(true);
        valueKnob.setVisible(true);
        break;
    }
    case noteTrig:
    case gate:
    {
        // The cast gives both arms of the conditional a common type, as the two graphs are of
        // different classes.
        showGraph(displayedType == noteTrig ? static_cast<juce::Component&>(trigGraph) : gateGraph);
        const int gap = std::min(rest - g, kGap);
        const int r = rest - g - gap;
        const int y1 = y0 + g + gap;
        const int s = std::min(r, kSourceHeight);
        // The source row is anchored to the bottom of the panel. With 200 pixels below the header,
        // 77 remain under graph and gap: the caption starts 37 into them and the selector 53.
        sourceSelector.setBounds(kMargin, y1 + r - s, w, atLeastZero(s - kSelectorGap));
        const int c = std::min(r - s, kCaptionHeight);
        sourceCaption.setBounds(kMargin, y1 + r - s - c, w, c);
        sourceSelector.setVisible(true);
        sourceCaption.setVisible(true);
        break;
    }
    case clock:
    {
        showGraph(clockGraph);
        const int gap = std::min(rest - g, kClockGap);
        const int y1 = y0 + g + gap;
        // The clock controls follow right below the graph in at most 80 pixels. With 150 below the
        // header only 29 are left: 16 for the caption and 13 for the knob.
        const int a = std::min(rest - g - gap, kClockArea);
        const int c = std::min(a, kCaptionHeight);
        clockCaption.setBounds(kMargin, y1, w, c);
        clockKnob.setBounds(kMargin, y1 + c, w, atLeastZero(std::min(a - c, kKnobHeight)));
        clockCaption.setVisible(true);
        clockKnob.setVisible(true);
        break;
    }
    default:
        // For a type without a case only the header remains, as the other controls were hidden
        // above.
        break;
    }
}
} // namespace linqora::brennic
