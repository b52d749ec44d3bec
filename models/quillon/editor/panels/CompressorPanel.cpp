/*
 * Edits the FX compressor and draws its threshold and ratio as a knee graph, its sidechain filter
 * as a band graph and its gain reduction as a meter. Knobs, source box and graph drags write
 * parameters, and valueChanged brings each stored value back to the controls and graphs. The
 * identifiers live in one array indexed by slot; the constructor hands out references and pointers
 * to its elements, and listenToParameters fills them in later. It therefore has to be called
 * before the panel can show or change anything.
 */
#include "models/quillon/editor/panels/CompressorPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/editor/common/CompressorGraphs.h"
#include "models/quillon/editor/common/CompressorTexts.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace linqora::quillon
{
namespace
{
// The knob's position is the index into this table and is also what gets stored, so reordering
// entries would change the meaning of existing settings.
constexpr std::array<float, CompressorPanel::kRatios> kRatioValues{1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 16.0f, 20.0f};
constexpr int kLastPosition = 127;
constexpr int kBandWidth = 127;

void nothing(double) {}

// Layout: the content's margins, the two rows and their caption strips.
constexpr int kLeft = 8;
constexpr int kTop = 16;
constexpr int kRowMax = 100;
constexpr int kStrip = 20;
constexpr int kCaptionW = 56;
constexpr int kSourceCaptionW = 40;
constexpr int kCaptionH = 14;
constexpr int kFirstColumn = 64;
constexpr int kKneeColumn = 140;
constexpr int kKneeSize = 124;
constexpr int kMeterColumn = 20;
constexpr int kMeterW = 8;
constexpr int kKnobColumn = 66;
constexpr int kSidechainOffset = 71;
constexpr int kSourceColumn = 60;
constexpr int kComboH = 21;
constexpr int kFrequencyColumn = 68;
constexpr int kFrequencyKnobW = 40;
constexpr int kGraphW = 96;
constexpr int kGraphH = 32;
// Room below the caption strip the band graph needs to sit at its place.
constexpr int kGraphRoom = 54;
constexpr int kBackdrop = 8;
} // namespace

// Out-of-range positions are clamped to the first or last entry, so a stored value beyond the
// table cannot read past it and the result is never zero.
float CompressorPanel::ratioOf(int position)
{
    return kRatioValues[static_cast<size_t>(std::clamp(position, 0, kRatios - 1))];
}

// Formats the knob's position as its ratio. %g drops trailing zeros: position 0 reads 1.5 and
// position 1 reads 2.
juce::String CompressorPanel::ratioText(double position)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(ratioOf(static_cast<int>(position))));
    return text;
}

// Creates and wires the controls before any identifier is known. The ratio knob runs over table
// positions up to kRatios - 1, with ratioText turning them into ratios. startListening comes last,
// once the controls and graphs exist.
CompressorPanel::CompressorPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int trackNumber)
    : QuillonPanel(processor, fx, trackNumber), ratioKnob("Ratio", kRatios - 1, ratioText),
      gainKnob("Gain", kLastPosition, makeupGainText),
      globalModeWatcher(processor, processor.getSettings(), [this](int mask) { showGlobalMode(mask); })
{
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&dryWetKnob, "Sets the mix of the uncompressed signal and the compressor output signal. The lowest setting "
                      "results in an uncompressed signal. The highest setting lets only the compressed signal pass "
                      "through."},
        {&attackKnob, "Sets the time, in milliseconds, of the compressor attack phase. This is how quickly the "
                      "compressor responds to loud peaks."},
        {&releaseKnob, "Sets the time, in seconds, of the compressor release phase. This is how long it takes for the "
                       "compression to recover in quieter moments."},
        {&gainKnob, "Sets the makeup gain of the compressor output, in order to compensate for the reduced signal "
                    "levels caused by compression."},
        {&ratioKnob, "Compression ratio."},
        {&sidechainKnob, "Sidechain filter."},
        {&levelKnob, "Level of the compressor."},
        {&thresholdKnob, "Sets the threshold for the compressor."}};
    for (const auto& [knob, tooltip] : knobs)
    {
        addAndMakeVisible(knob);
        knob->setTooltip(juce::translate(tooltip));
        knob->referToValue(wheel);
    }
    // The array elements are still null here and get their identifiers in listenToParameters, so
    // the bindings depend on ids staying the same array.
    editor_components::setOnValueChanged(dryWetKnob, this, ids[dryWet], nothing);
    editor_components::setOnValueChanged(attackKnob, this, ids[attack], nothing);
    editor_components::setOnValueChanged(releaseKnob, this, ids[release], nothing);
    editor_components::setOnValueChanged(levelKnob, this, ids[level], nothing);
    editor_components::setOnValueChanged(gainKnob, this, ids[makeupGain], nothing);
    editor_components::setOnValueChanged(ratioKnob, this, ids[ratio], nothing);
    // The knob's value is signed, just as showSidechain expects it, so the band graph follows the
    // turn directly.
    editor_components::setOnValueChangedBipolar(sidechainKnob, this, ids[sidechainFilter],
                                                [this](double x) { showSidechain(static_cast<int>(x)); });
    // Moves the knee along with the knob. The ratio knob has no such step: the graph's slope
    // changes in valueChanged, when the stored ratio arrives.
    editor_components::setOnValueChanged(thresholdKnob, this, ids[threshold], [this](double x) {
        kneeGraph.threshold = static_cast<float>(x);
        kneeGraph.repaint();
    });

    sourceBox.setOpaque(true);
    addAndMakeVisible(sourceBox);
    const char* const sources[kSources] = {"Main",  "TRK 1", "TRK 2", "TRK 3", "TRK 4", "TRK 5",
                                           "TRK 6", "TRK 7", "TRK 8", "IN L",  "IN R"};
    // Item ids start at 1 because a JUCE combo box uses 0 for no selection. The stored source is
    // therefore the id minus one: TRK 1 has id 2 and is stored as 1 << kShift. The order of the
    // names has to match the stored numbers.
    for (int i = 0; i < kSources; ++i)
        sourceBox.addItem(sources[i], i + 1);
    sourceBox.setSelectedId(1, juce::dontSendNotification);
    sourceBox.setTooltip(juce::translate("Set the sidechain source."));
    sourceBox.onChange = [this] { write(ids[sidechainSource], (sourceBox.getSelectedId() - 1) << kShift); };
    sourceBox.setColour(juce::ComboBox::backgroundColourId, widgets::hueColoursOf(*this, hue).dark);

    // The panel is passed both as the parent and as the listener of the graphs, so the destructor
    // has to deregister it from them.
    addCompressorGraphs(*this, *this, kneeGraph, sidechainGraph, meter);

    addCaptions({&attackCaption, &releaseCaption, &gainCaption, &dryWetCaption, &ratioCaption, &sourceCaption,
                 &frequencyCaption, &levelCaption, &thresholdCaption});

    // Pointers into ids are handed over, not the identifiers, as these are filled in only after
    // construction.
    setMenuOrder({{&thresholdKnob, &ids[threshold]},
                  {&gainKnob, &ids[makeupGain]},
                  {&dryWetKnob, &ids[dryWet]},
                  {&ratioKnob, &ids[ratio]},
                  {&releaseKnob, &ids[release]},
                  {&sourceBox, &ids[sidechainSource]},
                  {&sidechainKnob, &ids[sidechainFilter]},
                  {&attackKnob, &ids[attack]},
                  {&levelKnob, &ids[level]}});
    // The FX track has no modulation entries: the knobs only fade.
    constexpr int kNoEntry = -1;
    setLiveKnobs({{&dryWetKnob, kNoEntry},
                  {&attackKnob, kNoEntry},
                  {&releaseKnob, kNoEntry},
                  {&gainKnob, kNoEntry},
                  {&ratioKnob, kNoEntry},
                  {&sidechainKnob, kNoEntry},
                  {&levelKnob, kNoEntry},
                  {&thresholdKnob, kNoEntry}});
    startListening();
}

// Stops the timer and leaves both graphs' listener lists while the graphs still exist, so no
// callback reaches a panel that is being destroyed.
CompressorPanel::~CompressorPanel()
{
    stopTimer();
    kneeGraph.removeChangeListener(this);
    sidechainGraph.removeChangeListener(this);
}

// These are the labels that showGlobalMode recolours. They are the same as in the constructor's
// addCaptions call, so a new caption belongs in both lists.
std::vector<juce::Component*> CompressorPanel::captions()
{
    return {&attackCaption, &releaseCaption, &gainCaption,      &dryWetCaption,   &ratioCaption,
            &sourceCaption, &frequencyCaption, &levelCaption, &thresholdCaption};
}

// Fills the identifiers, registers them, starts watching the global mode mask and sets the reset
// values. The assignment replaces the elements in place, so the references and pointers handed out
// by the constructor now see the real identifiers.
void CompressorPanel::listenToParameters()
{
    // Position decides meaning here: the order has to follow the Slot values, otherwise a knob
    // would write another parameter.
    ids = {FX_CompressorThreshold,       FX_CompressorMakeupGain,      FX_CompressorDryWetMix,
           FX_CompressorRatio,           FX_CompressorSidechainSource, FX_CompressorSidechainFilter,
           FX_CompressorAttack,          FX_CompressorRelease,         FX_CompressorLevel};
    addParameterIds({ids.begin(), ids.end()});
    globalModeWatcher.watch();
    const std::pair<juce::Slider*, Slot> plain[] = {{&thresholdKnob, threshold}, {&gainKnob, makeupGain},
                                                    {&dryWetKnob, dryWet},       {&attackKnob, attack},
                                                    {&releaseKnob, release},     {&levelKnob, level},
                                                    {&ratioKnob, ratio}};
    for (const auto& [knob, slot] : plain)
        setDefault(*knob, ids[slot], unipolar);
    // The filter is the one signed knob, so its default also has the offset taken off.
    setDefault(sidechainKnob, ids[sidechainFilter], bipolar);
}

// Shows a stored value on its control. The null check comes first because ids holds null
// identifiers until listenToParameters has run, and a null id would match them.
void CompressorPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id.isNull())
        return;
    const int v = unipolar(value);
    if (id == ids[threshold])
    {
        showOnKnob(thresholdKnob, v);
        kneeGraph.threshold = static_cast<float>(v);
        kneeGraph.repaint();
    }
    else if (id == ids[makeupGain])
        showOnKnob(gainKnob, v);
    else if (id == ids[dryWet])
        showOnKnob(dryWetKnob, v);
    else if (id == ids[attack])
        showOnKnob(attackKnob, v);
    else if (id == ids[release])
        showOnKnob(releaseKnob, v);
    else if (id == ids[level])
        showOnKnob(levelKnob, v);
    else if (id == ids[ratio])
    {
        // The graph wants output change per input change above the threshold, the inverse of the
        // ratio: position 3 is 4:1 and gives 0.25.
        kneeGraph.ratioSlope = 1.0f / ratioOf(v);
        kneeGraph.repaint();
        showOnKnob(ratioKnob, v);
    }
    else if (id == ids[sidechainSource])
        sourceBox.setSelectedId(v + 1, juce::dontSendNotification);
    else if (id == ids[sidechainFilter])
    {
        showSidechain(v - kBipolarOffset);
        showOnKnob(sidechainKnob, v - kBipolarOffset);
    }
}

// Maps the signed filter value to a band. From zero upwards the width stays at 127 and the left
// point moves up: 10 puts it at 20. Below zero the point stays at 0 and the band narrows: -10
// gives a width of 107. At 0 the band is complete.
void CompressorPanel::showSidechain(int filter)
{
    if (filter >= 0)
    {
        sidechainGraph.bandWidth = kBandWidth;
        sidechainGraph.setPointPosition(0u, 2 * filter);
    }
    else
    {
        sidechainGraph.bandWidth = 2 * filter + kBandWidth;
        sidechainGraph.setPointPosition(0u, 0);
    }
}

// Tests the compressor's bit in the settings mask and recolours the captions to show whether the
// global settings apply.
void CompressorPanel::showGlobalMode(int mask)
{
    globalMode = (mask & Quillon::Settings::kGlobalCompressor) != 0;
    editor_components::setColourScheme(globalMode, captions());
}

// Handles a drag of the threshold in the knee graph. Notices from the band graph are ignored,
// because its dragging is done by the mouse methods below. The knob is set silently, as its own
// handler would write the threshold a second time.
void CompressorPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &kneeGraph)
        return;
    const int t = static_cast<int>(kneeGraph.threshold);
    thresholdKnob.setValue(t, juce::dontSendNotification);
    write(ids[threshold], t << kShift);
}

// A right click goes to the base class for the parameter menu. Any other press starts a filter
// drag if it lies on the band graph; the position is converted first, since the event may come
// from a child with its own coordinates.
void CompressorPanel::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        QuillonPanel::mouseDown(event);
        return;
    }
    dragging = sidechainGraph.getBounds().contains(event.getEventRelativeTo(this).getPosition());
    if (dragging)
        dragStart = static_cast<int>(sidechainKnob.getValue());
}

// Each pixel is one filter step, counted from the value at the press and not from the last event,
// so clamping at the ends adds up no error. From 10, a move of 25 pixels to the right gives 35.
// Only the parameter is written here; knob and graph follow through valueChanged.
void CompressorPanel::mouseDrag(const juce::MouseEvent& event)
{
    if (! dragging)
        return;
    const int filter = std::clamp(dragStart + juce::roundToInt(event.position.x - event.mouseDownPosition.x),
                                  -kBipolarOffset, kBipolarOffset - 1);
    write(ids[sidechainFilter], (filter + kBipolarOffset) << kShift);
}

void CompressorPanel::mouseUp(const juce::MouseEvent&) { dragging = false; }

// The gain reduction is a realtime state and not a parameter, so it is polled here and converted
// to a meter level.
void CompressorPanel::onTimerTick()
{
    meter.setLevel(
        widgets::ReductionIndicatorComponent::levelOf(quillonProcessor.getRealtimeStates().compressorValue.load()));
}

// Draws only what lies behind the child components. The title and its rules are measured from the
// right and bottom edges, while the backdrops and leads are taken from the children's current
// bounds and so follow resized.
void CompressorPanel::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(colours.dim);
    const juce::Font font = juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(10.0f);
    g.setFont(font);

    // The sidechain section's title and the rules along its caption row.
    const int content = std::max(std::max(h - 8, 0) - 8, 0);
    const int m = std::min(w, 320);
    const int a = std::min(content, 114);
    const int s = std::min(a, 21);
    const int y0 = content - a + 24;
    const int x0 = w - m - 2;
    // The title's width is measured and rounded up, because the rules start from its right edge.
    const int tw = std::min(m, static_cast<int>(std::ceil(font.getStringWidthFloat("SIDECHAIN"))));
    const int x1 = x0 + tw;
    const int rest = m - tw;
    g.drawMultiLineText("SIDECHAIN\nFILTER", x0, y0 + 15, tw, juce::Justification::centredLeft, 0.0f);
    const int ruleY = y0 + s / 2;
    g.fillRect(x1 + 5, ruleY, 5, 1);
    g.fillRect(x1 + 52, ruleY, 13, 1);
    // The title's width cancels out in the sum, so this rule ends at w - 18 whatever the font. It
    // is left out when no width remains.
    if (rest - 16 - 127 > 0)
        g.fillRect(x1 + 127, ruleY, rest - 16 - 127, 1);

    // The graphs' backdrops and the leads from the threshold and ratio knobs.
    g.setColour(colours.dark);
    const auto knee = kneeGraph.getBounds().expanded(kBackdrop);
    g.fillRect(knee);
    // Draws a short line from just inside the knob's right side to the backdrop's left edge,
    // raised above the centre of the knob's bounds by the given amount.
    const auto lead = [&g, &knee](const juce::Component& knob, int rise) {
        const float y = static_cast<float>(knob.getBounds().getCentreY() - rise);
        g.drawLine(static_cast<float>(knob.getRight() - 4), y, static_cast<float>(knee.getX()), y, 2.0f);
    };
    lead(thresholdKnob, 6);
    lead(ratioKnob, 8);
    g.fillRect(sidechainGraph.getBounds().expanded(kBackdrop));
}

// Works from left to right: threshold over ratio, knee graph and meter at fixed positions, then
// the other controls in two rows. The upper row gets its height first: h = 232 gives two rows of
// 100, while h = 182 leaves 50 for the lower one.
void CompressorPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int contentH = std::max(h - 2 * kTop, 0);
    const int topRow = std::min(contentH, kRowMax);
    const int bottomRow = std::min(contentH - topRow, kRowMax);
    const int bottomTop = kTop + topRow;
    const int right = std::max(w - kLeft, kLeft);
    // A knob gets the row's height less the caption strip, up to its own maximum: a row of 50
    // leaves 30, a row of 100 the full 56 or 58.
    const auto knobH = [](int row, int most) { return std::clamp(row - kStrip, 0, most); };
    const auto placeCaption = [](juce::Label& caption, int columnX, int columnW, int y, int captionW) {
        caption.setBounds(columnX + (columnW - captionW) / 2, y, captionW, kCaptionH);
    };

    // Threshold over ratio.
    placeCaption(thresholdCaption, kLeft, kFirstColumn, kTop, kCaptionW);
    thresholdKnob.setBounds(kLeft, kTop + kStrip, kFirstColumn, knobH(topRow, 56));
    placeCaption(ratioCaption, kLeft, kFirstColumn, bottomTop, kCaptionW);
    ratioKnob.setBounds(kLeft, bottomTop + kStrip, kFirstColumn, knobH(bottomRow, 58));

    // The knee graph and the meter, centred on a band of the knee column's
    // height.
    const int kneeX = kLeft + kFirstColumn + 4;
    // The band is the graph's 124 plus the backdrop of 8 on both sides, 140 in all. With a content
    // height of 200 it starts at 46.
    const int bandY = kTop + (contentH - kKneeColumn) / 2;
    kneeGraph.setBounds(kneeX + kBackdrop, bandY + kBackdrop, kKneeSize, kKneeSize);
    const int meterColumnX = kneeX + kKneeColumn;
    const int meterColumnRight = meterColumnX + kMeterColumn;
    meter.setBounds(meterColumnRight - kMeterW, bandY, kMeterW, kKneeColumn);

    // The top row's knobs; the last column takes what is left.
    const std::pair<juce::Label*, widgets::BaseKnob*> top[] = {{&attackCaption, &attackKnob},
                                                               {&releaseCaption, &releaseKnob},
                                                               {&gainCaption, &gainKnob},
                                                               {&dryWetCaption, &dryWetKnob},
                                                               {&levelCaption, &levelKnob}};
    int x = meterColumnRight + 1;
    for (const auto& [caption, knob] : top)
    {
        // Columns start at 237 and are 66 wide, so all five fit once right reaches 567. Below that
        // the last ones narrow, down to zero width, but never go negative.
        const int columnW = std::clamp(right - x, 0, kKnobColumn);
        placeCaption(*caption, x, columnW, kTop, kCaptionW);
        knob->setBounds(x, kTop + kStrip, columnW, knobH(topRow, knob == &gainKnob ? 61 : 58));
        x += kKnobColumn;
    }

    // The sidechain: source, filter knob and band graph. The source's caption
    // and box sit a pixel left of their column.
    const int sourceX = meterColumnRight + kSidechainOffset;
    placeCaption(sourceCaption, sourceX - 1, kSourceColumn, bottomTop, kSourceCaptionW);
    sourceBox.setBounds(sourceX - 1, bottomTop + 7 + std::max(bottomRow - kStrip - kComboH, 0) / 2, kSourceColumn,
                        kComboH);
    const int frequencyX = sourceX + kSourceColumn;
    placeCaption(frequencyCaption, frequencyX, kFrequencyColumn, bottomTop, kCaptionW);
    sidechainKnob.setBounds(frequencyX + (kFrequencyColumn - kFrequencyKnobW) / 2, bottomTop + kStrip,
                            kFrequencyKnobW, knobH(bottomRow, 56));
    const int graphLeft = frequencyX + kFrequencyColumn;
    const int remaining = std::max(right - graphLeft, 0);
    const int graphW = std::min(kGraphW, remaining);
    // With a row of 100 the graph sits at bottomTop + 25. With a row of 50 only 30 remain under
    // the strip, so it moves up to bottomTop + 20 and is cut to a height of 30.
    const int graphY = bottomRow - kStrip >= kGraphRoom ? bottomTop + kStrip - 6 + 11 : bottomTop + kStrip;
    sidechainGraph.setBounds(graphLeft + (remaining - graphW) / 2 - 2, graphY, graphW,
                             std::clamp(bottomRow - kStrip, 0, kGraphH));
}
} // namespace linqora::quillon
