/*
 * Edits the reverb parameters of the FX object and keeps the knobs and the two filter graphs in
 * step. A value from the unit arrives in valueChanged and goes to the knob and its graph; a knob
 * turn moves the graph through the callback bound in the constructor; a graph drag arrives in
 * changeListenerCallback, which sets two knobs and writes their values. These paths share the ids
 * slots, which listenToParameters must fill before a parameter can be matched. High-resolution
 * knobs work in stored values, the graphs in positions 0..127.
 */
#include "models/quillon/editor/panels/ReverbPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::quillon
{
namespace
{
// The highest graph position; a band width above it is cut to it before it becomes a knob value.
constexpr int kLastPosition = 127;

// Passed for the pre-delay and volume knobs, which have no graph to move.
void nothing(double) {}

// A high-resolution knob's value as a graph position 0..127.
int positionOf(double knob) { return static_cast<int>(knob / 256.0); }

// Layout: five fixed columns from the left (pre-delay over volume; the decay
// knob over the pre/post choice; frequency over high-pass; the two graphs
// under their titles; gain over low-pass). It does not grow with the panel.
constexpr int kLeft = 8;
constexpr int kFirstColumn = 64;
constexpr int kDecayColumn = 200;
constexpr int kKnobColumn = 70;
constexpr int kGraphColumn = 236;
// Each column starts where the previous one ends: decay at 8 + 64 = 72, frequency at 272, graphs
// at 342 and gain at 578. Changing one width therefore moves everything to its right.
constexpr int kDecayX = kLeft + kFirstColumn;
constexpr int kFrequencyX = kDecayX + kDecayColumn;
constexpr int kGraphX = kFrequencyX + kKnobColumn;
constexpr int kGainX = kGraphX + kGraphColumn;
constexpr int kTopCaption = 12;
constexpr int kBottomCaption = 116;
constexpr int kStrip = 20;
constexpr int kCaptionW = 60;
constexpr int kCaptionH = 14;
constexpr int kKnobW = 48;
constexpr int kKnobH = 58;
// The knob columns beside the graphs sit this far towards them.
constexpr int kTowardsGraphs = 8;
constexpr int kDecayW = 148;
constexpr int kDecayH = 121;
constexpr int kDecayY = 47;
constexpr int kSelectorInset = 12;
constexpr int kSelectorW = 136;
constexpr int kSelectorH = 32;
constexpr int kSelectorGap = 2;
constexpr int kTitleH = 12;
constexpr int kTitleOverhang = 4;
constexpr int kGraphDrop = 22;
constexpr int kGraphH = 52;
} // namespace

// The selector starts with an empty parameter identifier and gets the real one in
// listenToParameters. The watcher hands each mask it reports to showGlobalMode.
ReverbPanel::ReverbPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int trackNumber)
    : QuillonPanel(processor, fx, trackNumber), prePostSelector(processor, &fx, {}),
      globalModeWatcher(processor, processor.getSettings(), [this](int mask) { showGlobalMode(mask); })
{
    // One preference value is shared by the knobs, the decay knob included, so they follow the
    // same mouse wheel setting.
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    const std::pair<widgets::UniHighResKnob*, const char*> knobs[] = {
        {&preDelayKnob, "Sets the predelay time of the Reverb."},
        {&frequencyKnob, "Sets the filter shelving frequency. Use together with the Gain parameter to control the "
                         "damping of the reverberating signal at the set frequency."},
        {&gainKnob, "Affects the damping of the reverberating signal at the shelving frequency. At its highest value, "
                    "the treble is included in the reverberations. Lowering the value gradually dampens it."},
        {&hpKnob, "Sets the highpass filtering of the input to the reverb."},
        {&lpKnob, "Sets the lowpass filtering of the input to the reverb."},
        {&volumeKnob, "Adjusts the volume of the Reverb."}};
    for (const auto& [knob, tooltip] : knobs)
    {
        addAndMakeVisible(knob);
        knob->setTooltip(juce::translate(tooltip));
        knob->referToValue(wheel);
    }
    hpKnob.setCompact(true);
    lpKnob.setCompact(true);

    editor_components::setOnValueChangedHighRes(preDelayKnob, this, ids[preDelay], nothing);
    // The graph takes whole positions while the knob keeps its finer value: a knob at 16640 puts
    // the point at 65, and so does 16700.
    editor_components::setOnValueChangedHighRes(frequencyKnob, this, ids[shelvingFrequency], [this](double x) {
        shelvingGraph.setPointPosition(0u, positionOf(x));
    });
    editor_components::setOnValueChangedHighRes(gainKnob, this, ids[shelvingGain],
                                                [this](double x) { shelvingGraph.setPointLevel(0u, positionOf(x)); });
    // Raising the high-pass raises the top of the band with it.
    editor_components::setOnValueChangedHighRes(hpKnob, this, ids[hpFilter],
                                                [this](double x) { inputGraph.setPointPosition(0u, positionOf(x)); });
    editor_components::setOnValueChangedHighRes(lpKnob, this, ids[lpFilter], [this](double x) {
        // The band width is a plain field, so assigning it moves nothing until updateUpperPoint is
        // called.
        inputGraph.bandWidth = positionOf(x);
        inputGraph.updateUpperPoint();
    });
    editor_components::setOnValueChangedHighRes(volumeKnob, this, ids[volume], nothing);

    addAndMakeVisible(decayKnob);
    decayKnob.setTooltip(juce::translate("Sets the decay time of the reverberated signal."));
    // The dial counts from 1 while the stored value counts from 0; the callback below and
    // valueChanged convert in opposite directions and must be changed together.
    decayKnob.setRange(1.0, kEndlessDecay, 1.0);
    decayKnob.referToValue(wheel);
    decayKnob.onValueChange = [this] {
        // The one step added for display is taken off again after the shift: dial 1 writes 0, and
        // dial 5 writes 4 << kShift.
        const int d = static_cast<int>(decayKnob.getValue()) << kShift;
        decayKnob.updateChangeHighlight(-1.0f);
        write(ids[decayTime], d - (1 << kShift));
    };

    addAndMakeVisible(inputGraph);
    inputGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the low pass filter."));
    // Both graphs report to changeListenerCallback, which tells them apart by address. The
    // destructor undoes each registration.
    inputGraph.addChangeListener(this);
    addAndMakeVisible(shelvingGraph);
    shelvingGraph.setTooltip(juce::translate("Click and drag to change the shelving cutoff frequency and gain."));
    shelvingGraph.addChangeListener(this);
    addAndMakeVisible(prePostSelector);
    addAndMakeVisible(shelvingTitle);
    addAndMakeVisible(inputTitle);

    // After the selector, so that its caption lies over the selector's
    // empty left end.
    addCaptions({&preDelayCaption, &decayCaption, &frequencyCaption, &gainCaption, &lpCaption, &hpCaption,
                 &volumeCaption, &prePostCaption});

    // Addresses of the slots are stored, not identifiers, so a right click finds whatever
    // listenToParameters has put there. The ids member must stay in place for as long as the panel
    // handles clicks.
    setMenuOrder({{&preDelayKnob, &ids[preDelay]},
                  {&decayKnob, &ids[decayTime]},
                  {&frequencyKnob, &ids[shelvingFrequency]},
                  {&gainKnob, &ids[shelvingGain]},
                  {&lpKnob, &ids[lpFilter]},
                  {&hpKnob, &ids[hpFilter]},
                  {&volumeKnob, &ids[volume]}});
    // The FX track has no modulation entries: the knobs only fade.
    constexpr int kNoEntry = -1;
    // The decay knob is not in this list; onTimerTick fades it instead. An entry of -1 makes
    // readModulation return (0, 0) before it looks at any modulation state.
    setLiveKnobs({{&preDelayKnob, kNoEntry},
                  {&frequencyKnob, kNoEntry},
                  {&gainKnob, kNoEntry},
                  {&lpKnob, kNoEntry},
                  {&hpKnob, kNoEntry},
                  {&volumeKnob, kNoEntry}});
    startListening();
}

ReverbPanel::~ReverbPanel()
{
    // The knobs are destroyed before the base class, so the timer is stopped while everything a
    // tick touches still exists.
    stopTimer();
    inputGraph.removeChangeListener(this);
    shelvingGraph.removeChangeListener(this);
}

std::vector<juce::Component*> ReverbPanel::captions()
{
    // These are the captions that showGlobalMode recolours. The constructor passes the same ones
    // to addCaptions, so a new caption has to be added in both places.
    return {&preDelayCaption, &decayCaption, &frequencyCaption, &gainCaption,
            &lpCaption,       &hpCaption,    &volumeCaption,    &prePostCaption};
}

void ReverbPanel::listenToParameters()
{
    // The order must match the Slot values that index the array; a swapped pair would make a knob
    // edit the other's parameter. Here low-pass comes before high-pass.
    ids = {FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain,
           FX_ReverbLpFilter, FX_ReverbHpFilter,  FX_ReverbVolume};
    // The pre/post choice has no slot in ids: the selector is given its parameter directly, and
    // valueChanged has no branch for it.
    prePostSelector.setParameterId(FX_ReverbPrePost.toString());
    addParameterIds({ids.begin(), ids.end()});
    globalModeWatcher.watch();

    // High-resolution knobs use the stored default unchanged, whereas the decay knob needs it
    // reduced to a step and moved up by one, as in valueChanged.
    const auto same = [](int stored) { return stored; };
    setDefault(preDelayKnob, ids[preDelay], same);
    setDefault(decayKnob, ids[decayTime], [](int stored) { return unipolar(stored) + 1; });
    setDefault(frequencyKnob, ids[shelvingFrequency], same);
    setDefault(gainKnob, ids[shelvingGain], same);
    setDefault(lpKnob, ids[lpFilter], same);
    setDefault(hpKnob, ids[hpFilter], same);
    setDefault(volumeKnob, ids[volume], same);
}

void ReverbPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // A slot that has not been filled is a null identifier too, so a null id would match it and
    // set the wrong control.
    if (id.isNull())
        return;
    // The reduced value is for the graphs and the decay dial; the high-resolution knobs below are
    // given the full value.
    const int v = unipolar(value);
    if (id == ids[preDelay])
        showOnHighResKnob(preDelayKnob, value);
    else if (id == ids[volume])
        showOnHighResKnob(volumeKnob, value);
    else if (id == ids[decayTime])
    {
        const int shown = v + 1;
        // The highlight restarts only when the whole step differs, so a repeated report of the
        // same decay time does not light the knob again. The comparison has to come before
        // setValue, which would make both sides equal.
        if (shown != static_cast<int>(decayKnob.getValue()))
            decayKnob.updateChangeHighlight(-1.0f);
        // Without dontSendNotification the knob's own callback would write the value straight back
        // to the parameter.
        decayKnob.setValue(shown, juce::dontSendNotification);
    }
    else if (id == ids[shelvingFrequency])
    {
        // While the knob is dragged its callback moves the point, so a late report from the unit
        // must not pull the point back. The same test guards the other graph updates here.
        if (takesUnitValues(frequencyKnob))
            shelvingGraph.setPointPosition(0u, v);
        showOnHighResKnob(frequencyKnob, value);
    }
    else if (id == ids[shelvingGain])
    {
        if (takesUnitValues(gainKnob))
            shelvingGraph.setPointLevel(0u, v);
        showOnHighResKnob(gainKnob, value);
    }
    else if (id == ids[lpFilter])
    {
        if (takesUnitValues(lpKnob))
        {
            inputGraph.bandWidth = v;
            inputGraph.updateUpperPoint();
        }
        showOnHighResKnob(lpKnob, value);
    }
    else if (id == ids[hpFilter])
    {
        if (takesUnitValues(hpKnob))
            inputGraph.setPointPosition(0u, v);
        showOnHighResKnob(hpKnob, value);
    }
}

void ReverbPanel::showGlobalMode(int mask)
{
    // Only the reverb's bit counts; other bits set in the mask leave the captions in their normal
    // colours.
    globalMode = (mask & Quillon::Settings::kGlobalReverb) != 0;
    editor_components::setColourScheme(globalMode, captions());
}

void ReverbPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // A knob the user is dragging keeps its value, and that value is written.
    const auto writeKnob = [this](widgets::UniHighResKnob& knob, Slot slot) {
        // The value is read back from the knob rather than from the graph, so what is written is
        // what the knob shows.
        write(ids[slot], static_cast<int>(knob.getValue()));
    };
    // A drag can change both parameters of a graph, so both knobs are set first and then both
    // values are written, whichever one moved.
    if (source == &inputGraph)
    {
        // The width is limited before the shift, so a band width of 130 gives 127 << kShift and
        // one below zero gives 0.
        showOnHighResKnob(lpKnob, std::clamp(inputGraph.bandWidth, 0, kLastPosition) << kShift);
        showOnHighResKnob(hpKnob, inputGraph.points[0].position << kShift);
        writeKnob(lpKnob, lpFilter);
        writeKnob(hpKnob, hpFilter);
    }
    else if (source == &shelvingGraph)
    {
        showOnHighResKnob(frequencyKnob, shelvingGraph.points[0].position << kShift);
        showOnHighResKnob(gainKnob, shelvingGraph.points[1].level << kShift);
        writeKnob(frequencyKnob, shelvingFrequency);
        writeKnob(gainKnob, shelvingGain);
    }
}

// The base timer calls this before its own fade loop, so the decay knob fades at the same rate as
// the listed ones.
void ReverbPanel::onTimerTick() { decayKnob.updateChangeHighlight(kFadeStep); }

void ReverbPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    // Each graph's backdrop takes in the title line above it.
    for (const auto b : {shelvingGraph.getBounds(), inputGraph.getBounds()})
        g.fillRect(b.getX() - 8, b.getY() - 28, b.getWidth() + 16, b.getHeight() + 36);
    const auto d = decayKnob.getBounds();
    // The backdrop starts 16 above the knob and ends 4 below it, at y 31 and 172, so it reaches
    // just past the top of the selector at 170.
    g.fillRect(d.getX(), d.getY() - 16, d.getWidth(), d.getHeight() + 20);
}

void ReverbPanel::resized()
{
    const auto placeCaption = [](juce::Label& caption, int columnX, int columnW, int y, int captionW) {
        // Centres the caption in its column: the decay caption, 60 wide in a column of 200 that
        // starts at 72, lands at x 142.
        caption.setBounds(columnX + (columnW - captionW) / 2, y, captionW, kCaptionH);
    };

    // Pre-delay over volume, each as wide as the column.
    placeCaption(preDelayCaption, kLeft, kFirstColumn, kTopCaption, kFirstColumn);
    preDelayKnob.setBounds(kLeft, kTopCaption + kStrip, kFirstColumn, kKnobH);
    placeCaption(volumeCaption, kLeft, kFirstColumn, kBottomCaption, kFirstColumn);
    volumeKnob.setBounds(kLeft, kBottomCaption + kStrip, kFirstColumn, kKnobH);

    // The decay knob, and under it the pre/post choice with its caption over
    // the choice's left end.
    placeCaption(decayCaption, kDecayX, kDecayColumn, kTopCaption, kCaptionW);
    // The 148 wide knob is centred in its column at x 98. The selector starts 12 further in and is
    // 136 wide, so both end at x 246.
    const int decayX = kDecayX + (kDecayColumn - kDecayW) / 2;
    decayKnob.setBounds(decayX, kDecayY, kDecayW, kDecayH);
    const int selectorY = kDecayY + kDecayH + kSelectorGap;
    prePostSelector.setBounds(decayX + kSelectorInset, selectorY, kSelectorW, kSelectorH);
    // The caption is centred on the selector's height: 170 + (32 - 14) / 2 puts it at y 179.
    prePostCaption.setBounds(decayX, selectorY + (kSelectorH - kCaptionH) / 2, kCaptionW, kCaptionH);

    // The knob columns on either side of the graphs, each moved towards them.
    const auto placeKnob = [&placeCaption](juce::Label& caption, widgets::BaseKnob& knob, int columnX, int shift,
                                           int captionY) {
        placeCaption(caption, columnX + shift, kKnobColumn, captionY, kCaptionW);
        // Caption and knob get the same shift and are centred in the same width, so they stay
        // aligned although one is 60 wide and the other 48.
        knob.setBounds(columnX + shift + (kKnobColumn - kKnobW) / 2, captionY + kStrip, kKnobW, kKnobH);
    };
    placeKnob(frequencyCaption, frequencyKnob, kFrequencyX, -kTowardsGraphs, kTopCaption);
    placeKnob(hpCaption, hpKnob, kFrequencyX, -kTowardsGraphs, kBottomCaption);
    placeKnob(gainCaption, gainKnob, kGainX, kTowardsGraphs, kTopCaption);
    placeKnob(lpCaption, lpKnob, kGainX, kTowardsGraphs, kBottomCaption);

    // Each graph under its title, the title a little wider on both sides.
    const auto placeGraph = [](editor_components::TitleWithLine& title, widgets::FilterGraph& graph, int captionY) {
        // The title is 244 wide and starts 4 left of the graph, so it overhangs equally at both
        // ends. For the upper graph the title is at y 11 and the graph at y 34.
        title.setBounds(kGraphX - kTitleOverhang, captionY - 1, kGraphColumn + 2 * kTitleOverhang, kTitleH);
        graph.setBounds(kGraphX, captionY + kGraphDrop, kGraphColumn, kGraphH);
    };
    placeGraph(shelvingTitle, shelvingGraph, kTopCaption);
    placeGraph(inputTitle, inputGraph, kBottomCaption);
}
} // namespace linqora::quillon
