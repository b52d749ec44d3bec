/*
 * Edits the compressor with seven knobs, a knee graph that can drag the threshold and a sidechain
 * band that is dragged by the mouse. Changes from the controls go to the preset data through the
 * binding, and showFromData brings words back, setting the knobs without notification so that they
 * are not sent again. The knee graph reports through changeListenerCallback, while drags over the
 * sidechain band are handled by the panel's own mouse methods. A timer feeds the gain reduction
 * meter and fades the knobs' change highlights.
 */
#include "models/solvenarfx/editor/CompressorPanel.h"

#include "models/quillon/editor/common/CompressorGraphs.h"
#include "models/quillon/editor/common/CompressorTexts.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <cmath>
#include <cstdio>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using Knob = widgets::BaseKnob;
using Binding = EffectPanelBinding;

// The knobs show the part of the word above the low eight bits: 25600 is step 100. The way back
// multiplies by kCoarseStep and leaves the low byte zero.
constexpr int kCoarseShift = 8;
constexpr int kCoarseStep = 256;
// The sidechain value is stored as 0 to 127 but shown as -64 to 63. A knob at -10 is step 54,
// stored as 13824.
constexpr int kCentre = 64;
constexpr int kLowestSidechain = -64;
constexpr int kHighestSidechain = 63;
constexpr int kLargestStep = 127;
// The ratio knob and its word carry an index into the list of ratios, not the ratio itself.
constexpr int kHighestRatio = static_cast<int>(kCompressorRatios.size()) - 1;
constexpr int kHighestGain = 127;

// Layout.
constexpr int kMargin = 8;
constexpr int kBlockWidth = 68;
constexpr int kBlockHeight = 88;
constexpr int kCaptionHeight = 16;
constexpr int kKnobHeight = 56;
constexpr int kKneeGap = 4;
constexpr int kMeterStrip = 20;
constexpr int kMeterWidth = 8;
constexpr int kSidechainArea = 136;
constexpr int kSidechainWidth = 120;
constexpr int kSidechainHeight = 56;
constexpr int kLineThickness = 2;

const char* const kThresholdHelp = "Sets the threshold for the compressor.";
const char* const kAttackHelp = "Sets the time, in milliseconds, of the compressor attack phase. This is how quickly "
                                "the compressor responds to loud peaks.";
const char* const kReleaseHelp = "Sets the time, in seconds, of the compressor release phase. This is how long it "
                                 "takes for the compression to recover in quieter moments.";
const char* const kGainHelp = "Sets the makeup gain of the compressor output, in order to compensate for the reduced "
                              "signal levels caused by compression.";
const char* const kRatioHelp = "Compression ratio.";
const char* const kSidechainHelp = "Sidechain filter.";
const char* const kMixHelp =
    "Sets the mix of the uncompressed signal and the compressor output signal. The lowest setting results in an "
    "uncompressed signal. The highest setting lets only the compressed signal pass through.";

// A caption over its knob, in a block of width c and height t.
void layOutKnobBlock(juce::Component& caption, juce::Component& knob, int x, int y, int c, int t)
{
    // The caption is served first and the knob gets the rest, up to 56. A height of 88 leaves 16
    // unused below the knob; a height of 40 gives 16 and 24.
    const int captionHeight = std::clamp(t, 0, kCaptionHeight);
    caption.setBounds(x, y, std::max(c, 0), captionHeight);
    knob.setBounds(x, y + captionHeight, std::max(c, 0), std::clamp(t - captionHeight, 0, kKnobHeight));
}
} // namespace

juce::String compressorRatioText(double value)
{
    // Turns the knob's index into the ratio's text. An index outside the list gives an empty text
    // instead of a read past the array.
    const int index = static_cast<int>(value);
    if (index < 0 || index > kHighestRatio)
        return {};
    char text[16];
    // %g drops trailing zeros, so a ratio of 4.0 reads "4" and one of 1.5 reads "1.5".
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(kCompressorRatios[static_cast<size_t>(index)]));
    return text;
}

CompressorPanel::CompressorPanel(SolvenarAudioProcessor& owner)
    : processor(owner), ratioKnob("Ratio", kHighestRatio, compressorRatioText),
      makeupGainKnob("Gain", kHighestGain, quillon::makeupGainText), thresholdId(Preset_CompressorThreshold),
      makeupGainId(Preset_CompressorMakeupGain), mixId(Preset_CompressorDryWet), ratioId(Preset_CompressorRatio),
      sidechainId(Preset_CompressorSidechainFilter), attackId(Preset_CompressorAttackTime),
      releaseId(Preset_CompressorReleaseTime), binding(owner, *this, false)
{
    // For the knobs that have no picture to update besides their own dial.
    const auto none = [](double) {};
    // The setup common to all seven knobs, including the user's mouse wheel preference. The link
    // to the data follows separately, because the sidechain knob needs the bipolar variant.
    const auto addKnob = [this](Knob& knob, const char* help) {
        addAndMakeVisible(knob);
        knob.setTooltip(juce::translate(help));
        knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    };
    addKnob(mixKnob, kMixHelp);
    editor_components::setOnValueChanged<Binding, widgets::UnidirectionalKnob>(mixKnob, &binding, mixId, none);
    addKnob(attackKnob, kAttackHelp);
    editor_components::setOnValueChanged<Binding, widgets::UnidirectionalKnob>(attackKnob, &binding, attackId, none);
    addKnob(releaseKnob, kReleaseHelp);
    editor_components::setOnValueChanged<Binding, widgets::UnidirectionalKnob>(releaseKnob, &binding, releaseId, none);
    addKnob(makeupGainKnob, kGainHelp);
    editor_components::setOnValueChanged<Binding, widgets::ListKnob>(makeupGainKnob, &binding, makeupGainId, none);
    addKnob(ratioKnob, kRatioHelp);
    editor_components::setOnValueChanged<Binding, widgets::ListKnob>(ratioKnob, &binding, ratioId, none);
    addKnob(sidechainKnob, kSidechainHelp);
    // The knob runs around zero, but showSidechainBand() expects the stored range, so the callback
    // adds the centre back.
    editor_components::setOnValueChangedBipolar<Binding, widgets::DuodirectionalKnob>(
        sidechainKnob, &binding, sidechainId,
        [this](double value) { showSidechainBand(static_cast<int>(value) + kCentre); });
    addKnob(thresholdKnob, kThresholdHelp);
    // Moves the knee together with the knob. The graph does not repaint on a plain write to its
    // threshold, so the repaint is asked for here.
    editor_components::setOnValueChanged<Binding, widgets::UnidirectionalKnob>(
        thresholdKnob, &binding, thresholdId, [this](double value) {
            kneeGraph.threshold = static_cast<float>(value);
            kneeGraph.repaint();
        });

    quillon::addCompressorGraphs(*this, *this, kneeGraph, sidechainGraph, reductionMeter);

    for (auto* caption : {&attackCaption, &releaseCaption, &gainCaption, &mixCaption, &ratioCaption,
                          &frequencyCaption, &thresholdCaption, &sidechainCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }

    // The panel drags the sidechain band from presses on its children too.
    addMouseListener(this, true);
    for (const auto& [control, id] : std::initializer_list<std::pair<juce::Component*, juce::Identifier>>{
             {&thresholdKnob, thresholdId}, {&makeupGainKnob, makeupGainId}, {&mixKnob, mixId}, {&ratioKnob, ratioId},
             {&releaseKnob, releaseId}, {&sidechainKnob, sidechainId}, {&attackKnob, attackId}})
        binding.addMenuTarget(*control, id);
    binding.addParameterIds({thresholdId, makeupGainId, mixId, ratioId, sidechainId, attackId, releaseId});
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });

    auto& sound = binding.getSound();
    // Gives each knob its preset default as the value for a double click or an Alt-click. A knob
    // whose parameter has no default is left as it is.
    for (const auto& [knob, id] : std::initializer_list<std::pair<Knob*, juce::Identifier>>{
             {&thresholdKnob, thresholdId}, {&makeupGainKnob, makeupGainId}, {&mixKnob, mixId},
             {&attackKnob, attackId}, {&releaseKnob, releaseId}, {&ratioKnob, ratioId}, {&sidechainKnob, sidechainId}})
    {
        int defaultWord = 0;
        if (! sound.getDefaultValue(id, defaultWord))
            continue;
        // The sidechain knob alone is shifted to its signed scale: a default word of 16384 is 0
        // there and 64 on another knob.
        const int steps = (defaultWord >> kCoarseShift) - (knob == &sidechainKnob ? kCentre : 0);
        knob->setDoubleClickReturnValue(true, steps, juce::ModifierKeys::altModifier);
    }
    startTimer(kPanelTimerMs);
}

CompressorPanel::~CompressorPanel()
{
    // The timer and the listener registrations refer to this panel, so they are ended before its
    // members go.
    stopTimer();
    removeMouseListener(this);
    sidechainGraph.removeChangeListener(this);
    kneeGraph.removeChangeListener(this);
}

// Turns the stored step, 0 to 127, into the band's lower point and width. Step 32 gives a band
// from 0 with width 63, the centre 64 the full width of 127 from 0, and step 96 a lower point of
// 64.
void CompressorPanel::showSidechainBand(int p)
{
    // Below the centre the band closes from the top, above it it rises from
    // the bottom; a width of -1 at 0 goes to the graph as it is.
    const int lower = p > kCentre ? 2 * p - 2 * kCentre : 0;
    const int width = p < kCentre ? 2 * p - 1 : kLargestStep;
    // The qualified name calls the base class's version, even if the graph's own class has one.
    // The width is written directly, so updateUpperPoint() has to follow.
    sidechainGraph.FilterGraph::setPointPosition(0u, lower);
    sidechainGraph.bandWidth = width;
    sidechainGraph.updateUpperPoint();
}

void CompressorPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // Messages from the sidechain graph are ignored, as its drags are handled in mouseDrag().
    if (source != &kneeGraph)
        return;
    // The graph's threshold is a float and loses its fraction here, so 90.7 becomes step 90 and is
    // stored as 23040. The knob is set without notification, which leaves the call below as the
    // one write to the data.
    const int threshold = static_cast<int>(kneeGraph.threshold);
    thresholdKnob.setValueFromModel(threshold, juce::dontSendNotification);
    binding.setValueFromGui(thresholdId, threshold * kCoarseStep);
}

// Shows a word from the data on the matching knob and, for threshold, ratio and sidechain, on the
// graph too. The low byte is dropped first.
void CompressorPanel::showFromData(const juce::Identifier& id, int raw)
{
    const int v = raw >> kCoarseShift;
    if (id == thresholdId)
    {
        thresholdKnob.setValueFromModel(v, juce::dontSendNotification);
        kneeGraph.threshold = static_cast<float>(v);
        kneeGraph.repaint();
    }
    else if (id == makeupGainId)
        makeupGainKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == mixId)
        mixKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == ratioId)
    {
        // A ratio outside the list keeps the slope shown.
        if (v >= 0 && v <= kHighestRatio)
            kneeGraph.ratioSlope = 1.0f / kCompressorRatios[static_cast<size_t>(v)];
        // The graph draws the slope as the inverse of the ratio, so a ratio of 4 is a slope of
        // 0.25.
        kneeGraph.repaint();
        ratioKnob.setValueFromModel(v, juce::dontSendNotification);
    }
    else if (id == sidechainId)
    {
        // The band takes the stored step and the knob the signed one: a word of 8192 is step 32
        // for the band and -32 for the knob.
        showSidechainBand(v);
        sidechainKnob.setValueFromModel(v - kCentre, juce::dontSendNotification);
    }
    else if (id == attackId)
        attackKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == releaseId)
        releaseKnob.setValueFromModel(v, juce::dontSendNotification);
}

// Starts a sidechain drag for a press with the left button alone. The flag is cleared first, so a
// press elsewhere cannot continue an earlier drag.
void CompressorPanel::mouseDown(const juce::MouseEvent& e)
{
    draggingSidechain = false;
    if (! e.mods.isLeftButtonDown() || e.mods.isRightButtonDown())
        return;
    // The event may come from a child, with positions relative to that child, so it is converted
    // before it is compared with the graph's bounds.
    const auto at = e.getEventRelativeTo(this).getMouseDownPosition();
    if (! sidechainGraph.getBounds().contains(at))
        return;
    draggingSidechain = true;
    // The drag counts from this value.
    sidechainAtPress = static_cast<int>(sidechainKnob.getValue());
}

void CompressorPanel::mouseDrag(const juce::MouseEvent& e)
{
    if (! draggingSidechain)
        return;
    const auto relative = e.getEventRelativeTo(this);
    // One pixel is one step, measured from the press and not from the last event, so a repeated
    // event gives the same value and rounding does not add up. A press at -10 moved 25 to the
    // right gives 15, stored as 20224. The clamp keeps the stored step within 0 to 127.
    const float moved = relative.position.x - relative.mouseDownPosition.x;
    const int value =
        std::clamp(sidechainAtPress + static_cast<int>(std::lround(moved)), kLowestSidechain, kHighestSidechain);
    binding.setValueFromGui(sidechainId, (value + kCentre) * kCoarseStep);
}

void CompressorPanel::mouseUp(const juce::MouseEvent&) { draggingSidechain = false; }

void CompressorPanel::timerCallback()
{
    // A hidden panel skips the work; its meter and highlights stay as they are until it is visible
    // again.
    if (! isVisible())
        return;
    reductionMeter.setLevel(widgets::ReductionIndicatorComponent::levelOf(processor.getGainReduction()));
    for (Knob* knob : {static_cast<Knob*>(&mixKnob), static_cast<Knob*>(&attackKnob), static_cast<Knob*>(&releaseKnob),
                       static_cast<Knob*>(&makeupGainKnob), static_cast<Knob*>(&ratioKnob),
                       static_cast<Knob*>(&sidechainKnob), static_cast<Knob*>(&thresholdKnob)})
        knob->updateChangeHighlight(kHighlightFadeStep);
}

void CompressorPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColourOf(*this, hue, 3));
    const auto knee = kneeGraph.getBounds().toFloat().expanded(static_cast<float>(kMargin));
    g.fillRect(knee.withSize(std::max(knee.getWidth(), 0.0f), std::max(knee.getHeight(), 0.0f)));
    // The left edge of the plate around the knee graph. The lines from the threshold and ratio
    // knobs end there and share the plate's colour, so they look joined to it.
    const float lineEnd = static_cast<float>(kneeGraph.getX() - kMargin);
    // Starts 4 pixels inside the knob's right edge; the knob is drawn over the line, as children
    // are painted after their parent. The second argument raises the line above the knob's middle.
    const auto connect = [&](const juce::Component& knob, int above) {
        const float y = static_cast<float>(knob.getBounds().getCentreY() - above);
        g.drawLine(static_cast<float>(knob.getRight() - 4), y, lineEnd, y, static_cast<float>(kLineThickness));
    };
    connect(thresholdKnob, 6);
    connect(ratioKnob, 8);
    const auto band = sidechainGraph.getBounds();
    // The 24 above are the caption's 16 and a margin of 8; the 32 added to the height are those 24
    // and 8 below.
    g.fillRect(band.getX() - kMargin, band.getY() - 24, band.getWidth() + 2 * kMargin, band.getHeight() + 32);
}

// Hands out the width from left to right: threshold and ratio, the knee graph, the meter, then the
// remaining knobs and the sidechain graph. A narrow panel therefore runs out on the right first.
// The numbers below are for a panel of 565 by 192.
void CompressorPanel::resized()
{
    const int w = std::max(getWidth() - 2 * kMargin, 0);
    const int h = std::max(getHeight() - 2 * kMargin, 0);

    const int c = std::min(w, kBlockWidth);
    const int t1 = std::min(h, kBlockHeight);
    const int t2 = std::min(h - t1, kBlockHeight);
    layOutKnobBlock(thresholdCaption, thresholdKnob, kMargin, kMargin, c, t1);
    layOutKnobBlock(ratioCaption, ratioKnob, kMargin, kMargin + t1, c, t2);

    const int gap = std::min(w - c, kKneeGap);
    const int rem = w - c - gap;
    const int x0 = kMargin + c + gap;
    // Makes the knee's area square, as large as the height allows: 176, less a margin on each
    // side, leaves a graph of 160.
    const int s = std::min(rem, h);
    kneeGraph.setBounds(x0 + kMargin, 2 * kMargin, std::max(s - 2 * kMargin, 0), std::max(h - 2 * kMargin, 0));

    const int sw = std::min(rem - s, kMeterStrip);
    const int x1 = x0 + s;
    const int meterRoom = std::min(sw, kMeterWidth);
    // The meter stands at the right end of its strip, at x 268. If the strip has less room than
    // the meter's width, the last term centres the meter on what there is.
    reductionMeter.setBounds(x1 + sw - meterRoom + (meterRoom - kMeterWidth) / 2, kMargin, kMeterWidth, h);

    // What remains for the right-hand part: 281, starting at x 276.
    const int r2 = rem - s - sw;
    const int x2 = x1 + sw;
    int x = x2 + std::min(r2, 1);
    int left = r2 - std::min(r2, 1);
    for (const auto& [caption, knob] : {std::pair<juce::Component*, juce::Component*>{&attackCaption, &attackKnob},
                                        {&releaseCaption, &releaseKnob}, {&gainCaption, &makeupGainKnob}})
    {
        // Each knob takes up to 68 of what is left, so the later ones shrink to zero first.
        const int width = std::clamp(left, 0, kBlockWidth);
        layOutKnobBlock(*caption, *knob, x, kMargin, width, t1);
        x += width;
        left -= width;
    }

    const int bottomY = kMargin + t1;
    const int sidechainWidth = std::clamp(r2, 0, kBlockWidth);
    layOutKnobBlock(frequencyCaption, sidechainKnob, x2, bottomY, sidechainWidth, t2);
    const int afterSidechain = r2 - sidechainWidth;
    const int mixWidth = std::clamp(afterSidechain, 0, kBlockWidth);
    // Aligned to the right end, at x 489, which leaves the space between it and the sidechain knob
    // to the sidechain graph.
    layOutKnobBlock(mixCaption, mixKnob, x2 + r2 - mixWidth, bottomY, mixWidth, t2);
    const int middleX = x2 + sidechainWidth;
    const int m = afterSidechain - mixWidth;
    // Centres an area of 136, the graph's 120 and a margin on each side, in the middle space. With
    // 145 free from x 344 the caption and the graph start at 356.
    const int captionX = middleX + kMargin + (m - kSidechainArea) / 2;
    const int captionY = t1 + kCaptionHeight + (t2 - kBlockHeight) / 2;
    sidechainCaption.setBounds(captionX, captionY, kSidechainWidth, kCaptionHeight);
    sidechainGraph.setBounds(captionX, captionY + kCaptionHeight, kSidechainWidth, kSidechainHeight);
}
} // namespace linqora::solvenarfx
