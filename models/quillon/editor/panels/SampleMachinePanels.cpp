/*
 * Builds the four machine editors and the host that switches between them. Stored values reach a
 * control through valueChanged, which runs the show function of the matching cell; edits go back
 * through callbacks that end in a write to the cell's identifier. Selector-like values sit in the
 * high byte, so one step is 256 stored units. A machine's constructor takes commonCells, fills its
 * own three cells and hands the result to finishConstruction last, because that call fills the
 * identifiers and starts the listening that depends on the cells.
 */
#include "models/quillon/editor/panels/SampleMachinePanels.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "foundation/VostrelLogger.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
using editor_components::setOnValueChanged;
using editor_components::setOnValueChangedHighRes;

// The position in the list is the stored value divided by 256, so "FWD" at index 3 is stored as
// 768. Reordering the entries would change what existing values mean. The warp panel's segment
// mode uses the same list.
const juce::StringArray kPlayModes{"REV", "REV.L", "FWD.L", "FWD"};
// Indexed like the play modes: "4 Bars" at index 2 is stored as 512.
const juce::StringArray kBars{"1 Bar", "2 Bars", "4 Bars", "8 Bars"};

// The loop knob's top: a stored 30722 shows as 30721, the end of the sample.
constexpr int kLoopEnd = 30721;
// Only the loop cell's show function tests for this value; the knob's own callback cannot write
// it, since its range ends at 30721.28 and is cut to 30721.
constexpr int kLoopLimit = 30722;

// Drops the low byte, so 5120 and 5375 both give 20.
int shifted(int stored) { return stored >> 8; }
int unshifted(int stored) { return stored; }
// The inverse of the tune knob's write: a stored 16384 is 0 on the knob.
int fromTune(int stored) { return stored - SampleMachinePanel::kTuneCentre; }
// The stored value counts from zero and the knob from one: 0 gives 1 and 16128 gives 64.
int sliceLengthFromStored(int stored) { return (stored >> 8) + 1; }

// For knobs whose change has nothing else on the panel to update.
void noExtra(double) {}
} // namespace

// Sets up only the controls that the machines share. The identifiers are still empty here and the
// derived panel's members do not exist yet, so nothing is shown, watched or listened to until the
// derived constructor calls finishConstruction.
SampleMachinePanel::SampleMachinePanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                                       int trackNumber, MachineType machineType,
                                       const std::array<const char*, kCells>& captionTexts)
    : QuillonPanel(processor, soundObject, trackNumber), chooser(processor.getSettings()), sound(soundObject),
      settings(processor.getSettings()), machine(machineType),
      wheel(processor.getPreferences()->getSliderMouseWheelValue())
{
    for (size_t i = 0; i < kCells; ++i)
        captions[i] = std::make_unique<widgets::SmallLabel>(juce::translate(captionTexts[i]));

    // With kTuneCentre added, this range becomes 1024 to 22528 in stored units.
    tuneKnob.setRange(-15360.0, 6144.0, 0.01);
    // The drawn scale is wider than the reachable range: in stored units it runs from 0 to 32512.
    tuneKnob.drawnRangeStart = -16384.0;
    tuneKnob.drawnRangeEnd = 16128.0;
    // Reads ids when the knob moves, not now, as listenToParameters has yet to fill it. The centre
    // is added before the cut to an integer, so the sum is positive and rounds down: -0.5 becomes
    // 16383.
    tuneKnob.onValueChange = [this] {
        tuneKnob.updateChangeHighlight(-1.0f);
        write(ids[tuneCell], static_cast<int>(tuneKnob.getValue() + kTuneCentre));
    };
    setUpKnob(tuneKnob, "Sets the pitch of the sample in equivalents of chromatic semitones.", false);

    setOnValueChanged(bitReductionKnob, this, ids[bitReductionCell], noExtra);
    setUpKnob(bitReductionKnob, "Decreases the resolution of the sample, making it more grainy.", true);

    // Keeps the chooser in step with the knob. Item ids are the slot plus one, and the change is
    // made without notification so that it does not come back through comboBoxChanged as a second
    // write.
    setOnValueChanged(sampleSlotKnob, this, ids[sampleSlotCell], [this](double v) {
        chooser.combo.setSelectedId(static_cast<int>(v) + 1, juce::dontSendNotification);
        refreshWaveform();
    });
    setUpKnob(sampleSlotKnob,
              "Sets sample slot. Click on the button at the top of this panel to select from a list.", false);

    setOnValueChangedHighRes(levelKnob, this, ids[levelCell], noExtra);
    setUpKnob(levelKnob, "Sets sample playback volume.", true);

    setUpComboBox(playModeBox, kPlayModes, "Select a sample playback mode.");
}

// The settings and both caches are only referenced, not owned, so the panel must leave their
// listener lists before it goes. These calls mirror the registrations in finishConstruction.
SampleMachinePanel::~SampleMachinePanel()
{
    stopTimer();
    chooser.combo.removeListener(this);
    static_cast<torvasse::SampleSlotIfc&>(settings).removeChangeListener(this);
    settings.getSampleInfoCache().removeChangeListener(this);
    settings.getWaveformCache().removeChangeListener(this);
}

// Every knob is tied to the same wheel preference object, not to a value read once.
void SampleMachinePanel::setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip, bool isCompact)
{
    knob.setTooltip(juce::translate(tooltip));
    knob.setCompact(isCompact);
    knob.referToValue(wheel);
}

// Ids start at 1 because JUCE uses 0 for "nothing selected"; showOnComboBox and writeComboBox rely
// on that offset.
void SampleMachinePanel::setUpComboBox(juce::ComboBox& box, const juce::StringArray& items,
                                       const juce::String& tooltip)
{
    box.setTooltip(juce::translate(tooltip));
    box.addListener(this);
    box.addItemList(items, 1);
}

// A stored 512 selects id 3. Notification is off, so showing a value does not write it back.
void SampleMachinePanel::showOnComboBox(juce::ComboBox& box, int stored)
{
    box.setSelectedId((stored >> 8) + 1, juce::dontSendNotification);
}

void SampleMachinePanel::writeComboBox(const juce::Identifier& id, const juce::ComboBox& box)
{
    // Id 0 means no item is selected; without the test it would be written as -256.
    if (const int item = box.getSelectedId(); item > 0)
        write(id, (item - 1) * 256);
}

// Both knobs and the overlay edit the same two parameters. The overlay works in stored units
// divided by 256, so the knob range of 0 to 30720 is 0 to 120 there, and 15360 is 60. The show
// functions keep references to the knobs, so the arguments must be members of the panel, not
// locals.
void SampleMachinePanel::bindStartAndLength(std::array<CellSpec, kCells>& specs, widgets::UniHighResKnob& start,
                                            widgets::UniHighResKnob& length)
{
    for (auto* knob : {&start, &length})
        knob->setRange(0.0, 30720.0, 0.01);
    setOnValueChangedHighRes(start, this, ids[firstOwnCell],
                             [this](double v) { overlay.setStart(static_cast<float>(v / 256.0)); });
    setOnValueChangedHighRes(length, this, ids[secondOwnCell],
                             [this](double v) { overlay.setLength(static_cast<float>(v / 256.0)); });
    // A drag on the overlay only writes the parameter; the knob is moved by the cell's show
    // function when the new value arrives through valueChanged.
    overlay.onStartChanged = [this] { write(ids[firstOwnCell], static_cast<int>(overlay.getStart() * 256.0f)); };
    overlay.onLengthChanged = [this] { write(ids[secondOwnCell], static_cast<int>(overlay.getLength() * 256.0f)); };
    specs[firstOwnCell] = {&start, Form::knob,
                           [this, &start](int v) {
                               overlay.setStart(static_cast<float>(v) / 256.0f);
                               showOnHighResKnob(start, v);
                           },
                           &start, unshifted};
    specs[secondOwnCell] = {&length, Form::knob,
                            [this, &length](int v) {
                                overlay.setLength(static_cast<float>(v) / 256.0f);
                                showOnHighResKnob(length, v);
                            },
                            &length, unshifted};
}

// Returns the shared cells with the machine's three own cells still empty. The caller may also
// clear one, as the repitch panel does with tune. Play mode has no default knob, so it gets no
// double-click value.
std::array<SampleMachinePanel::CellSpec, SampleMachinePanel::kCells> SampleMachinePanel::commonCells()
{
    std::array<CellSpec, kCells> specs;
    specs[tuneCell] = {&tuneKnob, Form::knob, [this](int v) { showOnHighResKnob(tuneKnob, v - kTuneCentre); },
                       &tuneKnob, fromTune};
    specs[playModeCell] = {&playModeBox, Form::comboBox, [this](int v) { showOnComboBox(playModeBox, v); }};
    specs[bitReductionCell] = {&bitReductionKnob, Form::knob,
                               [this](int v) { showOnKnob(bitReductionKnob, v >> 8); }, &bitReductionKnob, shifted};
    specs[sampleSlotCell] = {&sampleSlotKnob, Form::knob,
                             [this](int v) {
                                 // The knob comes first because refreshWaveform takes the slot
                                 // from the knob, not from the stored value.
                                 showOnKnob(sampleSlotKnob, v >> 8);
                                 chooser.combo.setSelectedId((v >> 8) + 1, juce::dontSendNotification);
                                 refreshWaveform();
                             },
                             &sampleSlotKnob, shifted};
    specs[levelCell] = {&levelKnob, Form::knob, [this](int v) { showOnHighResKnob(levelKnob, v); }, &levelKnob,
                        unshifted};
    return specs;
}

// Must run from the derived constructor, after its cells are complete: listenToParameters reads
// them for the defaults, and their show functions use controls that belong to the derived panel.
void SampleMachinePanel::finishConstruction(std::array<CellSpec, kCells> specs)
{
    // The cells are stored before anything below reads them.
    cells = std::move(specs);
    std::vector<MenuPair> order;
    for (size_t i = 0; i < kCells; ++i)
        if (auto* control = cells[i].control)
        {
            addAndMakeVisible(control);
            // Hands over the address of the identifier slot, which is still empty here and is
            // filled by listenToParameters further down. The slots are a member array, so the
            // addresses hold for the panel's lifetime.
            order.emplace_back(control, &ids[i]);
        }
    setMenuOrder(std::move(order));

    // The chooser keeps the colour of the hue the panel had when it was made.
    chooser.combo.backgroundColour = widgets::hueColoursOf(*this, hue).dim;
    addAndMakeVisible(chooser);
    chooser.combo.addListener(this);
    chooser.triggerUpdate();

    for (auto& caption : captions)
    {
        addAndMakeVisible(*caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }
    // The overlay is added after the graph and so lies above it, with the same bounds.
    addAndMakeVisible(graph);
    addAndMakeVisible(overlay);

    // The cast picks which base's listener list is meant; changeListenerCallback compares against
    // the broadcaster reached through the same base.
    static_cast<torvasse::SampleSlotIfc&>(settings).addChangeListener(this);
    settings.getSampleInfoCache().addChangeListener(this);
    settings.getWaveformCache().addChangeListener(this);
    graph.setTooltip(juce::translate("Sample waveform preview. Highlights the section that will be played."));

    listenToParameters();
    startListening();
}

// A second call does nothing, so parameters are not registered twice. The cells must be in place
// already, or no defaults would be set.
void SampleMachinePanel::listenToParameters()
{
    if (listening)
        return;
    listening = true;
    const auto& machineIds = machineDestinations(machine);
    // Copied slot by slot, so the machine's list must be in the order of Cell and hold no more
    // than kCells entries; a longer one would write past the end of ids.
    std::copy(machineIds.begin(), machineIds.end(), ids.begin());
    addParameterIds({ids.begin(), ids.end()});
    // Cells without a default knob are passed over: combo boxes, the warp selector, the one-shot
    // loop and the empty repitch tune.
    for (size_t i = 0; i < kCells; ++i)
        if (cells[i].defaultKnob != nullptr && cells[i].toControl != nullptr)
            setDefault(*cells[i].defaultKnob, ids[i], cells[i].toControl);
}

// The slot is read from the knob, so callers set the knob first. An unchanged overview causes no
// repaint, which makes repeated calls cheap.
void SampleMachinePanel::refreshWaveform()
{
    auto overview = settings.findSampleOverview(static_cast<int>(sampleSlotKnob.getValue()));
    if (overview == graph.overview)
        return;
    graph.overview = std::move(overview);
    graph.repaint();
}

void SampleMachinePanel::onTimerTick()
{
    // The track is used as an array index below, so one outside the range leaves the overlay
    // alone.
    if (track < 0 || track >= QuillonAudioProcessor::kTracks)
        return;
    const auto position = quillonProcessor.getRealtimeStates().samplePositions[static_cast<size_t>(track)].load();
    // Scales the position so that 32767 becomes 1.0.
    const float shown = static_cast<float>(position) / 32767.0f;
    // Repaints only when the position changed.
    overlay.setPlayPosition(shown);
}

// The single way from a stored value to a control. A watched parameter whose cell has no show
// function, such as the repitch machine's tune, is ignored.
void SampleMachinePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    for (size_t i = 0; i < kCells; ++i)
        if (id == ids[i] && cells[i].show)
            cells[i].show(value);
}

// Replays the current values through valueChanged, as if each had just changed. isShowing also
// looks at the parents, so a panel made visible inside a hidden parent does nothing yet. Empty
// identifiers and values that cannot be read are skipped.
void SampleMachinePanel::visibilityChanged()
{
    if (! isShowing())
        return;
    for (const auto& id : ids)
        if (int value = 0; ! id.isNull() && sound.getValue(id, value))
            valueChanged(&sound, id, value);
}

// A change in the settings can affect both the slot names and the waveform, so it refreshes both;
// each cache refreshes only the part it feeds.
void SampleMachinePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The pointer goes through SampleSlotIfc to reach the same broadcaster object that
    // finishConstruction registered with.
    if (source == static_cast<foundation::SafeChangeBroadcaster*>(static_cast<torvasse::SampleSlotIfc*>(&settings)))
    {
        chooser.triggerUpdate();
        refreshWaveform();
    }
    else if (source == &settings.getSampleInfoCache())
        chooser.triggerUpdate();
    else if (source == &settings.getWaveformCache())
        refreshWaveform();
}

// Sorts the boxes by address: play mode and the chooser are handled here, and others go to the
// machine's ownComboBoxChanged.
void SampleMachinePanel::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &playModeBox)
    {
        writeComboBox(ids[playModeCell], playModeBox);
        return;
    }
    if (box == &chooser.combo)
    {
        const int item = chooser.combo.getSelectedId();
        int current = 0;
        // Writes only a real change: with 1024 stored, choosing item 5 gives 4 x 256 = 1024 and
        // nothing is written. An unselected box, an empty identifier or an unreadable value also
        // ends without a write.
        if (item > 0 && ! ids[sampleSlotCell].isNull() && sound.getValue(ids[sampleSlotCell], current)
            && (item - 1) * 256 != current)
            write(ids[sampleSlotCell], (item - 1) * 256);
        return;
    }
    if (box != nullptr)
        ownComboBoxChanged(*box);
}

// Fills the strip behind the chooser and preview. Its width must be worked out as in resized, or
// the background and its contents would part.
void SampleMachinePanel::paint(juce::Graphics& g)
{
    const int gw = std::min(getWidth(), kChooserWidth);
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    g.fillRect(getWidth() - gw, 0, gw, getHeight());
}

// The right strip takes up to kChooserWidth and the grid gets the rest. At a width of 760 the
// strip starts at x = 400 and the four columns are 100 wide each. A panel of 360 or less leaves
// the grid no width at all.
void SampleMachinePanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int gw = std::min(w, kChooserWidth);
    const int x0 = w - gw;
    chooser.setBounds(x0 + 10, 8, std::max(0, gw - 20), std::min(h, 21));
    const int c = std::min(h, 21);
    // With enough height this is 21 + 4 + 8 = 33, just below the chooser, which ends at 29.
    const int g = c + std::min(h - c, 4) + 8;
    const juce::Rectangle<int> preview(x0, g, gw, std::max(0, h - g));
    graph.setBounds(preview);
    overlay.setBounds(preview);
    placeExtras(preview);

    const int a = w - gw;
    // Integer division leaves up to three pixels unused between the last column and the strip.
    const int q = a / 4;
    std::array<juce::Rectangle<int>, 4> columns;
    for (int i = 0, x = 0, rest = a; i < 4; ++i)
    {
        const int width = std::min(rest, q);
        columns[static_cast<size_t>(i)] = {x, 0, width, h};
        x += width;
        rest -= width;
    }
    // Row one is 92 high, the gap 14 and row two 88, so the grid needs a height of 194. With less,
    // the minimums shrink the lower parts first, down to zero but never below.
    const int r1 = std::min(h, 92);
    const int y2 = r1 + std::min(h - r1, 14);
    const int r2 = std::min(h - y2, 88);
    for (size_t i = 0; i < 4; ++i)
    {
        placeCell(i, columns[i], 0, r1, q);
        placeCell(i + 4, columns[i], y2, y2 + r2, q);
    }
}

// Places the caption at the top of the cell and the control beneath it, by form. Heights are cut
// to what the row has left, so a low panel gives flat controls instead of ones that spill into the
// next row.
void SampleMachinePanel::placeCell(size_t cell, juce::Rectangle<int> column, int rowTop, int rowBottom, int q)
{
    const bool secondRow = cell >= 4;
    const size_t position = cell % 4;
    const auto& spec = cells[cell];
    // Each height is what the row leaves of it.
    const auto fit = [rowBottom](int y, int height) { return std::clamp(rowBottom - y, 0, height); };
    const int rowHeight = rowBottom - rowTop;
    const int boxWidth = std::max(0, q - 4);
    const int boxX = column.getX() + (column.getWidth() - boxWidth) / 2;

    // The extra pixel moves the knob below it down too, since the knob's y is taken from the
    // caption height.
    const bool tallCaption = secondRow && position > 0 && spec.form != Form::comboBox;
    const int captionHeight = tallCaption ? 21 : 20;
    captions[cell]->setBounds(column.getX(), rowTop, column.getWidth(), fit(rowTop, captionHeight));
    if (spec.control == nullptr)
        return;

    // A fixed 44 by 61 box, centred in the column.
    if (spec.form == Form::selector)
    {
        const int y = rowTop + 21;
        spec.control->setBounds(column.getX() + (column.getWidth() - 44) / 2, y, 44, fit(y, 61));
        return;
    }
    if (spec.form == Form::comboBox)
    {
        // Centred in the space under the caption, then raised by 16: in a full first row of 92
        // this gives y = 29.
        int y = rowTop + 20 - 16 + (rowHeight - 20 - 21) / 2;
        // The warp segment mode is the box that lands here, 28 below the top of a full row of 88;
        // a bars box, further right, sits at a fixed 23.
        if (secondRow && position == 0)
            y = rowTop + 21 + (rowHeight - 21 - 21) / 2 - 16;
        else if (secondRow)
            y = rowTop + 23;
        spec.control->setBounds(boxX, y, boxWidth, std::clamp(rowBottom - y, 0, 21));
        return;
    }
    // The zero is play mode's place, which is a combo box and has returned above.
    static constexpr std::array<int, 4> firstRowKnobs{58, 0, 56, 56};
    static constexpr std::array<int, 4> secondRowKnobs{58, 61, 59, 57};
    const int y = rowTop + captionHeight;
    const int height = secondRow ? secondRowKnobs[position] : firstRowKnobs[position];
    spec.control->setBounds(column.getX(), y, column.getWidth(), fit(y, height));
}

// The one-shot machine's own cells are start, length and loop, all three shared with the overlay.
// The loop has its own callback and show function because its range and its top value differ from
// those of the other two.
SamplePanel::SamplePanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                         int trackNumber)
    : SampleMachinePanel(processor, soundObject, trackNumber, kMachineSamplePlayer,
                         {"Tune", "Play Mode", "Bit Reduction", "Sample Slot", "Start", "Length", "Loop", "Level"}),
      loopKnob("Loop")
{
    setUpKnob(startKnob, "Sets the starting point for the playback of the sample.", true);
    setUpKnob(lengthKnob, "Sets the end point for the playback of the sample.", true);

    loopKnob.setRange(0.0, 30721.28, 0.01);
    // A double-click leaves the loop point where it is.
    loopKnob.setDoubleClickReturnValue(false, 0.0);
    // The value is cut to an integer once, so the overlay and the stored parameter get the same
    // loop point.
    loopKnob.onValueChange = [this] {
        loopKnob.updateChangeHighlight(-1.0f);
        const int loop = static_cast<int>(loopKnob.getValue());
        overlay.setLoop(static_cast<float>(loop) / 256.0f);
        write(ids[thirdOwnCell], loop);
    };
    setUpKnob(loopKnob,
              "Sets the loop point for the playback of the sample, the point to which the playback continues when "
              "it reaches end.",
              true);
    overlay.onLoopChanged = [this] { write(ids[thirdOwnCell], static_cast<int>(overlay.getLoop() * 256.0f)); };

    // Each number is 17 plus the knob's cell index: the loop in cell 6 has 23. Play mode has no
    // knob, so 18 is left out. The other machines follow the same rule.
    setLiveKnobs({{&tuneKnob, 17},
                  {&bitReductionKnob, 19},
                  {&sampleSlotKnob, 20},
                  {&startKnob, 21},
                  {&lengthKnob, 22},
                  {&loopKnob, 23},
                  {&levelKnob, 24}});
    auto specs = commonCells();
    bindStartAndLength(specs, startKnob, lengthKnob);
    // No default knob is given, so listenToParameters does not put back the double-click value
    // switched off above.
    specs[thirdOwnCell] = {&loopKnob, Form::knob,
     [this](int v) {
         overlay.setLoop(static_cast<float>(v) / 256.0f);
         showOnHighResKnob(loopKnob, v == kLoopLimit ? kLoopEnd : v);
     }};
    finishConstruction(std::move(specs));
}

// Stops the timer while this panel's knobs still exist. They are destroyed before the base
// destructor runs, so its own stopTimer would come after they are gone. The other machine panels
// do the same.
SamplePanel::~SamplePanel() { stopTimer(); }

// Start and length work as in the one-shot panel, while the third cell is a combo box for the
// bars.
RepitchPanel::RepitchPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                           int trackNumber)
    : SampleMachinePanel(processor, soundObject, trackNumber, kMachineRepitch,
                         {"", "Play Mode", "Bit Reduction", "Sample Slot", "Start", "Length", "Bars", "Level"})
{
    setUpKnob(startKnob, "Start sets the start position for playback of the sample.", true);
    setUpKnob(lengthKnob,
              "Length sets the length of the playback of the sample. Start + Length effectively defines the end "
              "point of the portion of the sample that is played.",
              true);
    setUpComboBox(barsBox, kBars,
                  "Bars sets the total duration of the looping sample measured in bars and is relative to the set "
                  "BPM.");

    setLiveKnobs({{&bitReductionKnob, 19}, {&sampleSlotKnob, 20}, {&startKnob, 21}, {&lengthKnob, 22}, {&levelKnob, 24}});
    // The repitch machine's tune is watched, but it has no control here.
    auto specs = commonCells();
    // With no control and no show function, the cell is neither added nor updated, and placeCell
    // stops after its empty caption.
    specs[tuneCell] = {};
    bindStartAndLength(specs, startKnob, lengthKnob);
    specs[thirdOwnCell] = {&barsBox, Form::comboBox, [this](int v) { showOnComboBox(barsBox, v); }};
    finishConstruction(std::move(specs));
}

RepitchPanel::~RepitchPanel() { stopTimer(); }

// Reached through comboBoxChanged for boxes that the base does not know.
void RepitchPanel::ownComboBoxChanged(juce::ComboBox& box)
{
    if (&box == &barsBox)
        writeComboBox(ids[thirdOwnCell], barsBox);
}

// Unlike the start and length of the other machines, the slice settings drive the grid component
// and not the overlay. The same show helpers serve the knob callbacks and the cells, so an edit
// and an incoming value draw alike.
SlicePanel::SlicePanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                       int trackNumber)
    : SampleMachinePanel(processor, soundObject, trackNumber, kMachineSlice,
                         {"Tune", "Play Mode", "Bit Reduction", "Sample Slot", "Slice", "Length", "Grid", "Level"}),
      sliceKnob("Slice", 64,
                [](double v) {
                    // Position 0 reads "Note"; 1 to 64 read as the slice number.
                    const int slice = static_cast<int>(v);
                    return slice == 0 ? juce::String("Note") : juce::String(slice);
                }),
      gridKnob("Grid", 4, [](double v) { return juce::String(4 << std::clamp(static_cast<int>(v), 0, 4)); })
{
    setOnValueChanged(sliceKnob, this, ids[firstOwnCell], [this](double v) { showSlice(static_cast<int>(v)); });
    setUpKnob(sliceKnob,
              "Slice Select lets you set which slice to play. If set to NOTE if you can use the TRIG keys in "
              "CHROMATIC mode or incoming MIDI note data to determine which slice to play.",
              false);

    // The shown count becomes (length - 1) x 256 when stored, so 1 is 0 and 64 is 16128. The
    // cell's sliceLengthFromStored undoes this, and the two must change together.
    lengthKnob.setRange(1.0, 64.0, 1.0);
    // The knob's own callback: the slice count it shows is one more than stored.
    lengthKnob.onValueChange = [this] {
        const int length = static_cast<int>(lengthKnob.getValue());
        showLength(length);
        write(ids[secondOwnCell], (length - 1) * 256);
    };
    setUpKnob(lengthKnob, "Slice Length sets how many slices that will play consecutively.", false);

    setOnValueChanged(gridKnob, this, ids[thirdOwnCell], [this](double v) { showGrid(static_cast<int>(v)); });
    setUpKnob(gridKnob,
              "Slice Grid sets the number of slices the sample is cut in. The slices are evenly spread out over the "
              "whole length of the sample.",
              false);

    setLiveKnobs({{&tuneKnob, 17},
                  {&bitReductionKnob, 19},
                  {&sampleSlotKnob, 20},
                  {&gridKnob, 23},
                  {&lengthKnob, 22},
                  {&sliceKnob, 21},
                  {&levelKnob, 24}});
    auto specs = commonCells();
    specs[firstOwnCell] = {&sliceKnob, Form::knob,
     [this](int v) {
         showOnKnob(sliceKnob, v >> 8);
         showSlice(v >> 8);
     },
     &sliceKnob, shifted};
    specs[secondOwnCell] = {&lengthKnob, Form::knob,
     [this](int v) {
         showOnKnob(lengthKnob, sliceLengthFromStored(v));
         showLength(sliceLengthFromStored(v));
     },
     &lengthKnob, sliceLengthFromStored};
    specs[thirdOwnCell] = {&gridKnob, Form::knob,
     [this](int v) {
         showOnKnob(gridKnob, v >> 8);
         showGrid(v >> 8);
     },
     &gridKnob, shifted};
    finishConstruction(std::move(specs));
    // Over the start and loop overlay, which it keeps from the mouse.
    addAndMakeVisible(grid);
}

SlicePanel::~SlicePanel() { stopTimer(); }

// Called from the base's resized, which keeps the grid exactly over the waveform.
void SlicePanel::placeExtras(juce::Rectangle<int> preview) { grid.setBounds(preview); }

void SlicePanel::showSlice(int slice)
{
    grid.selectedSlice = slice;
    grid.repaint();
}

void SlicePanel::showLength(int length)
{
    grid.sliceLength = length;
    grid.repaint();
}

// Positions 0 to 4 give 4, 8, 16, 32 and 64 slices. The clamp keeps the shift in that range for
// any stored value, and the knob's text uses the same formula.
void SlicePanel::showGrid(int position)
{
    grid.sliceCount = 4 << std::clamp(position, 0, 4);
    grid.repaint();
}

// Has no start or length: its own cells hold a combo box, a selector and another combo box, so
// only the four shared knobs are given as live knobs.
WarpPanel::WarpPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& soundObject, int trackNumber)
    : SampleMachinePanel(processor, soundObject, trackNumber, kMachineWarp,
                         {"Tune", "Play Mode", "Bit Reduction", "Sample Slot", "Seg Mode", "Seg Size", "Bars",
                          "Level"}),
      segmentSizeSelector({{"1/32", ""}, {"1/16", ""}, {"1/8", ""}})
{
    setUpComboBox(segmentModeBox, kPlayModes,
                  "Segment Mode lets you select how each individual segment will be played back.");
    segmentSizeSelector.setTooltip(
        juce::translate("Segment Size determines the rate at which the loop is cut into smaller segments. The "
                        "smaller the value, the smaller the segments."));
    segmentSizeSelector.addChangeListener(this);
    setUpComboBox(barsBox, kBars,
                  "Bars sets the total duration of the looping sample measured in bars and is relative to the set "
                  "BPM.");

    setLiveKnobs({{&tuneKnob, 17}, {&bitReductionKnob, 19}, {&sampleSlotKnob, 20}, {&levelKnob, 24}});
    auto specs = commonCells();
    specs[firstOwnCell] = {&segmentModeBox, Form::comboBox, [this](int v) { showOnComboBox(segmentModeBox, v); }};
    // The selector's index is the high byte itself, with no offset of one as in the combo boxes: a
    // stored 256 selects "1/16".
    specs[secondOwnCell] = {&segmentSizeSelector, Form::selector, [this](int v) { segmentSizeSelector.setSelectedIndex(v >> 8); }};
    specs[thirdOwnCell] = {&barsBox, Form::comboBox, [this](int v) { showOnComboBox(barsBox, v); }};
    finishConstruction(std::move(specs));
}

WarpPanel::~WarpPanel()
{
    stopTimer();
    segmentSizeSelector.removeChangeListener(this);
}

// Takes JUCE's broadcaster and so stands beside the base's overload, which goes on serving the
// settings and the caches.
void WarpPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &segmentSizeSelector)
        write(ids[secondOwnCell], segmentSizeSelector.getSelectedIndex() * 256);
}

void WarpPanel::ownComboBoxChanged(juce::ComboBox& box)
{
    if (&box == &segmentModeBox)
        writeComboBox(ids[firstOwnCell], segmentModeBox);
    else if (&box == &barsBox)
        writeComboBox(ids[thirdOwnCell], barsBox);
}

// The panels are all built before one is chosen. The first type is only a starting choice, and
// with no types nothing is switched to.
MachinePanel::MachinePanel(QuillonAudioProcessor& owner, editor_core::MachineDataObject& soundObject, int trackNumber)
    : MachinePanelHost(owner, &soundObject), processor(owner), sound(soundObject), track(trackNumber)
{
    createPanels();
    if (! getMachineTypes().empty())
        switchToMachineType(getMachineTypes().front());
}

MachinePanel::~MachinePanel() = default;

// Clears first, so that a repeated call replaces the panels instead of adding a second set. Types
// are counted from zero, so a new machine type needs a case in createPanel.
void MachinePanel::createPanels()
{
    clearMachinePanels();
    for (int type = 0; type < kMachineTypeCount; ++type)
        createPanel(type);
}

// Each panel starts listening in its own constructor, before the host has it. An unknown type
// returns before addMachinePanel, so the host is never given an empty pointer.
void MachinePanel::createPanel(int machineType)
{
    std::shared_ptr<juce::Component> panel;
    switch (machineType)
    {
    case kMachineSamplePlayer: panel = std::make_shared<SamplePanel>(processor, sound, track); break;
    case kMachineWarp: panel = std::make_shared<WarpPanel>(processor, sound, track); break;
    case kMachineRepitch: panel = std::make_shared<RepitchPanel>(processor, sound, track); break;
    case kMachineSlice: panel = std::make_shared<SlicePanel>(processor, sound, track); break;
    default: foundation::getGlobalLogger()->error("No such panel: {}", machineType); return;
    }
    addMachinePanel(machineType, std::move(panel));
}
} // namespace linqora::quillon
