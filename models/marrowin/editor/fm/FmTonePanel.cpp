/*
 * Builds, binds and lays out the FM tone panel. The constructor creates the pictures and adds the
 * controls, and setupIds then attaches parameters, several of them to more than one control so
 * that a text box, a bar and a picture show the same value. resized() splits the area into four
 * columns, places the controls and records the section rectangles in sectionAreas. paint() depends
 * on that layout: it fills those rectangles and draws the ratio outlines from the ratio boxes'
 * current bounds. The two envelope sections are panels that bind and arrange their own controls.
 */
#include "models/marrowin/editor/fm/FmTonePanel.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/LineLayout.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <array>

namespace linqora::marrowin::gui_widgets
{
namespace
{
using vostrel::Orientation;
using vostrel::SliceItem;

// Keeps widths and heights from turning negative when the panel is smaller than its margins and
// fixed parts.
int max0(int v)
{
    return std::max(0, v);
}

constexpr int kMargin = 8;
constexpr int kColumnGap = 6;
constexpr int kAlgorithmColumnWidth = 170;
constexpr int kRatioColumnWidth = 272;
constexpr int kToneColumnWidth = 174;
constexpr int kTitleHeight = 20;
// Drives both the number of selector buttons and the width each one gets.
constexpr int kAlgorithmCount = 8;
constexpr int kSelectorHeight = 20;
constexpr int kMixWidth = 120;
constexpr int kMixRowHeight = 20;
constexpr int kMixLabelWidth = 80;
constexpr int kMixLabelHeight = 14;
constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 28;
// The arrows' top edge below the picture's centre: their centre 16 px under it.
constexpr int kArrowDrop = 16;
constexpr int kRatioInset = 16;
// Two cells side by side: 16 px of margin, two captions 52 px wide that start 68 px apart, and 16
// px again, 16 + 68 + 52 + 16 = 152. The offsets in ratioCell are measured from this block's left
// edge.
constexpr int kRatioCellsWidth = 152;
// Height reserved for a row of ratio cells. A cell itself is 40 px high, and the rest is room for
// the outline and the connecting line that paint() draws.
constexpr int kRatioRowHeight = 70;
constexpr int kOffsetCellWidth = 80;
constexpr int kOffsetBoxWidth = 48;
constexpr int kOffsetBoxHeight = 26;
constexpr int kBottomRowHeight = 48;
constexpr int kWideTextBox = 2;
constexpr float kOutlineThickness = 2.0f;
// Wide enough to clear the outline behind a short caption; paint() centres the gap on each
// outline.
constexpr int kLabelGapWidth = 24;

constexpr const char* kKeyScalingTooltip =
    "Key scaling sets the level of how much the modulation output from operator X is affected by what note you play "
    "on the keyboard. If you set key scaling to 0, the modulation level is the same for all keys. A higher setting "
    "decreases the modulation level more and more the higher you play the keyboard. A lower level of modulation "
    "decreases the complexity of the tone in the higher frequencies, which is a typical behavior in many acoustic "
    "instruments.";

// Mode 0 gives the picture a single parameter, the waveform choice, with no split marker.
std::unique_ptr<VisualizationIfc> makeWaveformPicture()
{
    return std::make_unique<WaveformComponent>(waveforms::mirroredHarmonicWaveforms(), 0, 2.0f);
}

std::unique_ptr<VisualizationIfc> makeAlgorithmPicture()
{
    return std::make_unique<ImageVisualizer>(makeAlgorithmIcons());
}

// Replaces the alignment and text colour a label already has, so call it after the general label
// setup. The colour is read now and stored in the label; it does not follow a later change of the
// panel's colours.
void titleInSectionColour(juce::Label& label, const juce::Component& panel)
{
    label.setJustificationType(juce::Justification::centredBottom);
    label.setColour(widgets::smallLabelTextColourId,
                    widgets::hueColoursOf(panel, FmTonePanel::kSectionHue).bright);
}

// Two parts of equal weight with `gap` between them. Index 0 is the upper or left part, which
// callers rely on when they assign controls.
std::array<juce::Rectangle<int>, 2> halves(juce::Rectangle<int> area, Orientation orientation, int gap)
{
    std::array<juce::Rectangle<int>, 2> parts;
    vostrel::splitRectangle(area, std::array<SliceItem, 2>{{{1, SliceItem::proportional}, {1, SliceItem::proportional}}},
                            parts, orientation, gap);
    return parts;
}

// A caption over a text box in a cell cut from the left of `row`.
void layoutRatioOffsetCell(juce::Component& label, juce::Component& box, juce::Rectangle<int>& row)
{
    // `row` is cut down in place, so the next call continues where this cell ended. In a row 104
    // px wide the first cell takes 80 and the second gets the remaining 24.
    const int cw = std::min(row.getWidth(), kOffsetCellWidth);
    const int x = row.removeFromLeft(cw).getX();
    const int lh = std::min(row.getHeight(), 12);
    // The slack around the box, at most 9 px. A 50 px row leaves 38 under the caption, so k is 9
    // and the box starts 4 px below it; with 30 left, k is 30 - 26 = 4 and the gap is 2.
    const int k = row.getHeight() - lh < 35 ? row.getHeight() - lh - kOffsetBoxHeight : 9;
    label.setBounds(x, row.getY(), cw, lh);
    // The box is centred on its cell even where the cell is narrower than the box. A 24 px cell
    // gives an offset of (24 - 48) / 2 = -12, so the box overhangs by 12 px at both sides.
    box.setBounds(x + (cw - kOffsetBoxWidth) / 2, row.getY() + lh + k / 2, kOffsetBoxWidth, kOffsetBoxHeight);
}
} // namespace

// ---- the envelope panel

FmTonePanel::EnvelopePanel::EnvelopePanel(const juce::String& title) : titleLabel(title)
{
    for (auto* label : {&titleLabel, &attackLabel, &decayLabel, &endLabel, &levelLabel, &delayLabel, &trigLabel,
                        &resetLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(*label);
    }
    // Has to follow the loop above, which would otherwise set the title back to centredTop.
    titleInSectionColour(titleLabel, *this);
    resetConnector.setColour(widgets::RectangleWidget::kColourId,
                             widgets::hueColoursOf(*this, kSectionHue).dim);
    // The list names juce::Component* explicitly because the controls have different types and
    // share just that base.
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &graph, &attack, &decay, &end, &levelBar, &level, &delay, &trig, &reset, &resetConnector})
        addAndMakeVisible(*control);
    // The first point drags the delay; the release stays infinite.
    graph.showDelayHandle = true;
    graph.setRelease(127);
}

// The seven parameters have one type, so swapped arguments still compile. Check the order against
// the two calls in setupIds whenever it changes.
void FmTonePanel::EnvelopePanel::bindParameters(const ParameterPtr& attackParameter, const ParameterPtr& decayParameter,
                                                const ParameterPtr& endParameter, const ParameterPtr& levelParameter,
                                                const ParameterPtr& delayParameter,
                                                const ParameterPtr& envResetParameter,
                                                const ParameterPtr& trigParameter)
{
    quillon2::bindTextBoxModSlider(attack, attackParameter);
    quillon2::bindTextBoxModSlider(decay, decayParameter);
    quillon2::bindTextBoxModSlider(end, endParameter);
    // The graph shares its parameters with the text boxes and buttons, so both show the same
    // values. It is not given the level, which has its own bar beside it.
    bindFmEnvelopeGraph(graph, attackParameter, decayParameter, endParameter, delayParameter, envResetParameter,
                        trigParameter);
    bindLevelBar(levelBar, levelParameter);
    quillon2::bindTextBoxModSlider(level, levelParameter);
    quillon2::bindTextBoxModSlider(delay, delayParameter);
    quillon2::bindLabeledOnOffButton(reset, envResetParameter);
    quillon2::bindLabeledOnOffButton(trig, trigParameter);
}

void FmTonePanel::EnvelopePanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The height is handed out from the bottom: the control strip first, then the title, and the
    // graph gets what is left. At h = 200 the strip starts at 152, the title ends at 20 and the
    // graph is 152 - 20 - 16 = 116 px high.
    const int b = std::min(h, kBottomRowHeight);
    const int d = h - b;
    const int ht = std::min(d, kTitleHeight);
    // The title text is 12 px high and sits at the bottom of its 20 px band, just above the graph.
    const int lt = std::min(ht, 12);
    titleLabel.setBounds(0, ht - lt, w, lt);
    const int graphHeight = max0(d - ht - 16);
    const int gw = max0(w - 16);
    // The level bar takes up to 32 px off the right of the graph's area. At w = 300 the graph
    // covers 8 to 260 and the bar 260 to 292, which leaves 8 px at each side.
    const int bw = std::min(gw, 32);
    graph.setBounds(8, ht + 8, gw - bw, graphHeight);
    levelBar.setBounds(gw - bw + 8, ht + 8, bw, graphHeight);
    // The order of the entries is the order on screen from left to right. Reset stands between
    // attack and decay so that the connector can tie it to the attack box.
    vostrel::layoutLabelsAndShortComponents(Orientation::horizontal, {0, d, w, max0(b - 4)},
                                            {{&delayLabel, &delay, std::nullopt},
                                             {&attackLabel, &attack, std::nullopt},
                                             {&resetLabel, &reset, std::nullopt},
                                             {&decayLabel, &decay, std::nullopt},
                                             {&endLabel, &end, std::nullopt},
                                             {&trigLabel, &trig, std::nullopt},
                                             {&levelLabel, &level, std::nullopt}});
    // Takes the attack and reset controls as its two ends, so it must come after the call that
    // places them.
    vostrel::setConnectorLineBounds(resetConnector, attack, reset);
}

// ---- the panel

FmTonePanel::FmTonePanel()
    : waveformDisplay(makeWaveformPicture()), feedbackDisplay(makePaintVisualizer(drawFeedbackVisual, 2)),
      detuneDisplay(makePaintVisualizer(drawDetuneVisual, 2)), algorithmDisplay(makeAlgorithmPicture())
{
    for (auto* label : {&algorithmLabel, &ratiosLabel, &ratioOffsetLabel, &ratioCLabel, &ratioALabel, &ratioB1Label,
                        &ratioB2Label, &harmonicsLabel, &detuneLabel, &feedbackLabel, &offsetCLabel, &offsetALabel,
                        &offsetB1Label, &offsetB2Label, &phaseResetLabel, &mixLabel, &keyTrackingLabel,
                        &operatorALabel, &operatorB1Label, &operatorB2Label})
    {
        addAndMakeVisible(*label);
        label->setJustificationType(juce::Justification::centredTop);
    }
    // These five are section titles and swap the centredTop given above for the title style, so
    // this loop must come second.
    for (auto* title : {&algorithmLabel, &ratiosLabel, &ratioOffsetLabel, &keyTrackingLabel, &phaseResetLabel})
        titleInSectionColour(*title, *this);

    // Later children lie in front of earlier ones. The arrows share the area of the algorithm
    // picture, so they must come after it to be seen and to receive clicks.
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &waveformDisplay, &feedbackDisplay, &detuneDisplay, &algorithmDisplay, &mixSlider, &algorithmSelector,
             &nextAlgorithmButton, &previousAlgorithmButton})
        addAndMakeVisible(*control);
    // The buttons are numbered from 1, while the pictures of makeAlgorithmIcons start at index 0.
    for (int i = 1; i <= kAlgorithmCount; ++i)
        algorithmSelector.addTextButton(juce::String(i));
    // gap is a plain field, so changing it does not redraw the selector; the repaint has to be
    // asked for.
    algorithmSelector.gap = 0;
    algorithmSelector.repaint();

    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &ratioC, &ratioA, &ratioB1, &ratioB2, &ratioCModulation, &ratioAModulation, &ratioB1Modulation,
             &ratioB2Modulation, &offsetC, &offsetA, &offsetB1, &offsetB2, &harmonicsValue, &detuneValue,
             &feedbackValue, &mixValue, &phaseReset, &envelopeA, &envelopeB})
        addAndMakeVisible(*control);
    for (auto* wide : {&offsetC, &offsetA, &offsetB1, &offsetB2, &harmonicsValue, &detuneValue})
        wide->style.boxSize = kWideTextBox;

    // Bars and text boxes alike go through addKeyScalingControl, so the explanation appears over
    // either of them.
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &keyScalingABar, &keyScalingB1Bar, &keyScalingB2Bar, &keyScalingA, &keyScalingB1, &keyScalingB2})
        addKeyScalingControl(*control);
}

FmTonePanel::~FmTonePanel() = default;

// Takes any component, so whether it can carry a tooltip is found out at run time. One that cannot
// is still added and shown, just without the text.
void FmTonePanel::addKeyScalingControl(juce::Component& control)
{
    addAndMakeVisible(control);
    if (auto* tooltipClient = dynamic_cast<juce::SettableTooltipClient*>(&control))
        tooltipClient->setTooltip(kKeyScalingTooltip);
}

// The parameters are told apart by position alone, and their order varies between groups: the
// ratios come as A, B, C but the offsets as C, A, B1, B2. A mix-up compiles and shows up as a
// control that moves the wrong value.
void FmTonePanel::setupIds(const ParameterPtr& ratioAParameter, const ParameterPtr& ratioBParameter,
                           const ParameterPtr& ratioCParameter, const ParameterPtr& harmonics,
                           const ParameterPtr& detune, const ParameterPtr& feedback, const ParameterPtr& aAttack,
                           const ParameterPtr& aDecay, const ParameterPtr& aEnd, const ParameterPtr& aLevel,
                           const ParameterPtr& aDelay, const ParameterPtr& aEnvReset, const ParameterPtr& aTrig,
                           const ParameterPtr& bAttack, const ParameterPtr& bDecay, const ParameterPtr& bEnd,
                           const ParameterPtr& bLevel, const ParameterPtr& bDelay, const ParameterPtr& bEnvReset,
                           const ParameterPtr& bTrig, const ParameterPtr& phaseResetParameter,
                           const ParameterPtr& algorithm, const ParameterPtr& mix, const ParameterPtr& offsetCParameter,
                           const ParameterPtr& offsetAParameter, const ParameterPtr& offsetB1Parameter,
                           const ParameterPtr& offsetB2Parameter, const ParameterPtr& keyScalingAParameter,
                           const ParameterPtr& keyScalingB1Parameter, const ParameterPtr& keyScalingB2Parameter)
{
    bindRatioSlider(ratioA, ratioAParameter);
    bindModulationBar(ratioAModulation, ratioAParameter);
    // One value holds both B ratios: its text is "B2/B1".
    bindRatioSlider(ratioB1, ratioBParameter);
    // Both boxes are bound to the same parameter, so a change made in either one is a change to
    // the shared B value.
    bindRatioSlider(ratioB2, ratioBParameter);
    // The parts are counted from 0 in the order of the text, so B2 is part 0 and B1 part 1.
    showRatioPart(ratioB1, 1);
    showRatioPart(ratioB2, 0);
    // With one parameter behind both B ratios, their two modulation bars are bound to the same
    // source.
    bindModulationBar(ratioB1Modulation, ratioBParameter);
    bindModulationBar(ratioB2Modulation, ratioBParameter);
    bindRatioSlider(ratioC, ratioCParameter);
    bindModulationBar(ratioCModulation, ratioCParameter);

    quillon2::bindTextBoxModSlider(harmonicsValue, harmonics);
    // The picture and the text box follow one parameter, so dragging the picture and editing the
    // number come to the same thing. Detune and feedback are paired in the same way.
    bindDisplay(waveformDisplay, harmonics);
    quillon2::bindTextBoxModSlider(detuneValue, detune);
    bindDisplay(detuneDisplay, detune);
    quillon2::bindTextBoxModSlider(feedbackValue, feedback);
    bindDisplay(feedbackDisplay, feedback);

    envelopeA.bindParameters(aAttack, aDecay, aEnd, aLevel, aDelay, aEnvReset, aTrig);
    envelopeB.bindParameters(bAttack, bDecay, bEnd, bLevel, bDelay, bEnvReset, bTrig);

    bindPhaseReset(phaseReset, phaseResetParameter);

    // Four controls share the algorithm parameter: the numbered selector, the picture and the two
    // arrows. The arrow calls differ only in the button, so the direction has to come from the
    // button itself.
    bindAlgorithmSelector(algorithmSelector, algorithm);
    bindDisplay(algorithmDisplay, algorithm);
    bindAlgorithmArrow(nextAlgorithmButton, algorithm);
    bindAlgorithmArrow(previousAlgorithmButton, algorithm);

    quillon2::bindTextBoxModSlider(mixValue, mix);
    bindMixSlider(mixSlider, mix);

    quillon2::bindTextBoxModSlider(offsetC, offsetCParameter);
    quillon2::bindTextBoxModSlider(offsetA, offsetAParameter);
    quillon2::bindTextBoxModSlider(offsetB1, offsetB1Parameter);
    quillon2::bindTextBoxModSlider(offsetB2, offsetB2Parameter);

    // Each key scaling value has a bar in the upper part of its section and a text box in the
    // strip below; resized() lists both in the order A, B1, B2.
    bindLevelBar(keyScalingABar, keyScalingAParameter);
    quillon2::bindTextBoxModSlider(keyScalingA, keyScalingAParameter);
    bindLevelBar(keyScalingB1Bar, keyScalingB1Parameter);
    quillon2::bindTextBoxModSlider(keyScalingB1, keyScalingB1Parameter);
    bindLevelBar(keyScalingB2Bar, keyScalingB2Parameter);
    quillon2::bindTextBoxModSlider(keyScalingB2, keyScalingB2Parameter);
}

void FmTonePanel::resized()
{
    // The list is rebuilt on each resize. Without the clear, paint() would go on filling
    // rectangles from earlier sizes.
    sectionAreas.clear();
    const juce::Rectangle<int> content(kMargin, kMargin, max0(getWidth() - 2 * kMargin),
                                       max0(getHeight() - 2 * kMargin));
    std::array<juce::Rectangle<int>, 4> columns;
    // The three fixed columns take 170 + 272 + 174 = 616 px besides the gaps. The third, which
    // holds the envelopes, is the one that grows and shrinks with the panel.
    vostrel::splitRectangle(content,
                            std::array<SliceItem, 4>{{{kAlgorithmColumnWidth, SliceItem::fixed},
                                                      {kRatioColumnWidth, SliceItem::fixed},
                                                      {1, SliceItem::proportional},
                                                      {kToneColumnWidth, SliceItem::fixed}}},
                            columns, Orientation::horizontal, kColumnGap);

    // The algorithm column: title, selector, picture with its arrows, mix.
    const auto c0 = columns[0];
    sectionAreas.push_back(c0);
    const int x0 = c0.getX();
    const int y0 = c0.getY();
    const int w0 = c0.getWidth();
    const int h0 = c0.getHeight();
    const int t = std::min(h0, kTitleHeight);
    algorithmLabel.setBounds(x0, y0, w0, t);
    // r is the height still free below what has been placed. Each block takes the smaller of r and
    // its wish, so in a low column the later blocks shrink to 0 rather than go negative.
    int r = h0 - t;
    algorithmSelector.buttonBounds = {0, 0, max0(w0 - 2) / kAlgorithmCount, kSelectorHeight};
    algorithmSelector.repaint();
    const int g1 = std::min(r, 4);
    r -= g1;
    const int s = std::min(r, kSelectorHeight);
    algorithmSelector.setBounds(x0 + 4, y0 + t + g1, max0(w0 - 8), max0(s));
    r -= s;
    const int yA = y0 + t + g1 + s;
    // From here r stays fixed and the blocks are measured up from the bottom: margin, mix rows,
    // mix caption, gap, and the picture takes the rest. With h0 = 400, r is 356 and the picture
    // gets 356 - 4 - 40 - 14 - 8 = 290.
    const int g2 = std::min(r, 4);
    const int m = std::min(r - g2, 2 * kMixRowHeight);
    // The two mix rows keep their full height. When less than 40 px is left, the negative last
    // term centres them on the space there is.
    const int yM = yA + r - g2 - m + (m - 2 * kMixRowHeight) / 2;
    mixSlider.setBounds(x0 + (w0 - kMixWidth) / 2, yM, kMixWidth, kMixRowHeight);
    mixValue.setBounds(x0 + (w0 - kMixWidth) / 2, yM + kMixRowHeight, kMixWidth, kMixRowHeight);
    const int l = std::min(r - g2 - m, kMixLabelHeight);
    mixLabel.setBounds(x0 + (w0 - kMixLabelWidth) / 2, yA + r - g2 - m - l + (l - kMixLabelHeight) / 2, kMixLabelWidth,
                       kMixLabelHeight);
    const int g3 = std::min(r - g2 - m - l, 8);
    const int e = r - g2 - m - l - g3;
    algorithmDisplay.setBounds(x0, yA, w0, e);
    // Both arrows sit 6 px from the column's edges. At w0 = 170 the right one starts at 166 - 20 +
    // 2 = 148 and ends at 164, and the left one starts at 4 + 2 = 6.
    const int a = max0(w0 - 4);
    const int c = std::min(a, 20);
    const int yR = yA + (e - kArrowHeight) / 2 + kArrowDrop;
    nextAlgorithmButton.setBounds(x0 + a - c + (c - kArrowWidth) / 2, yR, kArrowWidth, kArrowHeight);
    previousAlgorithmButton.setBounds(x0 + 4 + (c - kArrowWidth) / 2, yR, kArrowWidth, kArrowHeight);

    // The ratio column: ratios and offsets in the upper section, key
    // tracking in the lower one. The ratio cells stay inside their section,
    // so that at any height they leave the key tracking's caption free.
    const auto c1 = halves(columns[1], Orientation::vertical, kColumnGap);
    sectionAreas.push_back(c1[0]);
    sectionAreas.push_back(c1[1]);
    const auto ratioParts = halves({c1[0].getX() + kRatioInset, c1[0].getY(), max0(c1[0].getWidth() - 2 * kRatioInset),
                                    c1[0].getHeight()},
                                   Orientation::horizontal, 0);
    const auto left = ratioParts[0];
    const int lt = std::min(left.getHeight(), kTitleHeight);
    ratiosLabel.setBounds(left.getX(), left.getY(), left.getWidth(), lt);
    const int q = left.getHeight() - lt;
    const int h1 = std::min(q, kRatioRowHeight);
    // In a column 272 px wide this half is 120 px, less than the 152 px block, so u lies 16 px
    // left of it. The block's blank margins hang over the sides and the captions fill exactly 0 to
    // 120.
    const int u = left.getX() + (left.getWidth() - kRatioCellsWidth) / 2;
    // In a full row the last term is 0 and the cells start 28 px below the section's top. With
    // less than 70 px to spare it turns negative and moves the cells up by half of what is
    // missing.
    const int row1 = left.getY() + lt + 8 + (h1 - kRatioRowHeight) / 2;
    // With full rows this is 20 + 70 + 8 = 98 px below the section's top. If the section is only
    // 120 px high, 30 px remain for the row and it moves up by 20 to 78, where the 40 px cell
    // still ends inside.
    const int row2 = left.getY() + lt + h1 + 8 + (std::min(q - h1, kRatioRowHeight) - kRatioRowHeight) / 2;
    // The caption, box and bar have fixed offsets from the row. ratioOutline repeats this geometry
    // from the box's side, so moving one of them means adjusting the outline and the gaps in
    // paint().
    const auto ratioCell = [u](int dx, int y, juce::Component& caption, juce::Component& box,
                               juce::Component& bar) {
        caption.setBounds(u + 16 + dx, y, 52, 10);
        box.setBounds(u + 18 + dx, y + 14, 48, 20);
        bar.setBounds(u + 30 + dx, y + 32, 24, 8);
    };
    constexpr int kRightCell = 68;
    ratioCell(0, row1, ratioALabel, ratioA, ratioAModulation);
    // B2 must stand directly above B1, because paint() joins their outlines with a vertical line
    // at B1's centre.
    ratioCell(kRightCell, row1, ratioB2Label, ratioB2, ratioB2Modulation);
    ratioCell(0, row2, ratioCLabel, ratioC, ratioCModulation);
    ratioCell(kRightCell, row2, ratioB1Label, ratioB1, ratioB1Modulation);

    const auto right = ratioParts[1];
    ratioOffsetLabel.setBounds(right.getX() + 8, right.getY() + 4, right.getWidth(), 16);
    const int offsetRowWidth = max0(max0(right.getWidth() - 14) - 2);
    // The offset rows start at 28 and 98 px, level with the two ratio rows when those have their
    // full height. The operators are also in the same places: A and B2 above, C and B1 below.
    juce::Rectangle<int> offsetRow1(right.getX() + 2, right.getY() + 28, offsetRowWidth, 50);
    layoutRatioOffsetCell(offsetALabel, offsetA, offsetRow1);
    layoutRatioOffsetCell(offsetB2Label, offsetB2, offsetRow1);
    juce::Rectangle<int> offsetRow2(right.getX() + 2, right.getY() + 98, offsetRowWidth, 50);
    layoutRatioOffsetCell(offsetCLabel, offsetC, offsetRow2);
    layoutRatioOffsetCell(offsetB1Label, offsetB1, offsetRow2);

    const auto k = c1[1];
    keyTrackingLabel.setBounds(k.getX(), k.getY(), k.getWidth(), std::min(k.getHeight(), kTitleHeight));
    // The strip with the text boxes is reserved first and the bars get the rest. In a section 200
    // px high the bars run from 16 to 144 and the strip starts at 152.
    const int b = std::min(k.getHeight(), kBottomRowHeight);
    vostrel::layoutLabelsAndShortComponents(
        Orientation::horizontal,
        {k.getX() + 8, k.getY() + 16, max0(k.getWidth() - 16), max0(max0(k.getHeight() - b - 16) - 8)},
        {{std::nullopt, &keyScalingABar, vostrel::ItemKind::bar},
         {std::nullopt, &keyScalingB1Bar, vostrel::ItemKind::bar},
         {std::nullopt, &keyScalingB2Bar, vostrel::ItemKind::bar}});
    vostrel::layoutLabelsAndShortComponents(
        Orientation::horizontal, {k.getX() + 10, k.getY() + k.getHeight() - b, max0(k.getWidth() - 20), max0(b - 4)},
        {{&operatorALabel, &keyScalingA, std::nullopt},
         {&operatorB1Label, &keyScalingB1, std::nullopt},
         {&operatorB2Label, &keyScalingB2, std::nullopt}});

    // The envelopes, one above the other.
    const auto c2 = halves(columns[2], Orientation::vertical, kColumnGap);
    sectionAreas.push_back(c2[0]);
    sectionAreas.push_back(c2[1]);
    // Each envelope fills its section exactly, so the background that paint() draws for the
    // section lies behind the whole envelope.
    envelopeA.setBounds(c2[0]);
    envelopeB.setBounds(c2[1]);

    // The tone column: harmonics, detune beside feedback, phase reset.
    std::array<juce::Rectangle<int>, 3> tone;
    vostrel::splitRectangle(columns[3],
                            std::array<SliceItem, 3>{{{1, SliceItem::proportional},
                                                      {1, SliceItem::proportional},
                                                      {1, SliceItem::proportional}}},
                            tone, Orientation::vertical, kColumnGap);
    // The middle third is recorded as its two halves instead of as one area, so the gap between
    // detune and feedback is not filled.
    sectionAreas.push_back(tone[0]);
    sectionAreas.push_back(tone[2]);
    const auto middle = halves(tone[1], Orientation::horizontal, kColumnGap);
    sectionAreas.push_back(middle[0]);
    sectionAreas.push_back(middle[1]);
    // The waveform is half as wide as its cell, centred.
    vostrel::layoutHeaderAndShortComponents(
        tone[0], {std::nullopt, &waveformDisplay, std::nullopt}, {{&harmonicsLabel, &harmonicsValue, std::nullopt}},
        [](juce::Rectangle<int>& bounds, juce::Rectangle<int>) {
            // Changes the picture's rectangle in place. For a width of 174 the quarter is 43, so
            // the picture starts at 51 and is 174 - 86 - 16 = 72 px wide, with 51 px left on the
            // right. Above it stay 16 px and below it 8.
            const int quarter = bounds.getWidth() / 4;
            bounds = {bounds.getX() + quarter + 8, bounds.getY() + 16, max0(bounds.getWidth() - 2 * quarter - 16),
                      max0(max0(bounds.getHeight() - 16) - 8)};
        });
    // Shared by detune and feedback so that the two neighbouring pictures get the same insets.
    const auto contentArea = [](juce::Rectangle<int>& bounds, juce::Rectangle<int>) {
        bounds = vostrel::sectionContentBounds(bounds);
    };
    vostrel::layoutHeaderAndShortComponents(middle[0], {std::nullopt, &detuneDisplay, std::nullopt},
                                            {{&detuneLabel, &detuneValue, std::nullopt}}, contentArea);
    vostrel::layoutHeaderAndShortComponents(middle[1], {std::nullopt, &feedbackDisplay, std::nullopt},
                                            {{&feedbackLabel, &feedbackValue, std::nullopt}}, contentArea);
    const auto q2 = tone[2];
    // Title, gap and control are taken from the top in turn, each limited to what remains. In a
    // section 150 px high the control starts at 20 + 18 = 38 and is 40 px high.
    const int pt = std::min(q2.getHeight(), kTitleHeight);
    phaseResetLabel.setBounds(q2.getX(), q2.getY(), q2.getWidth(), pt);
    const int pg = std::min(q2.getHeight() - pt, 18);
    phaseReset.setBounds(q2.getX(), q2.getY() + pt + pg, q2.getWidth(), std::min(q2.getHeight() - pt - pg, 40));
}

// The frame around a ratio box, reaching 4 px past each side, 10 px above and 14 px below so that
// it also encloses the modulation bar. A box of 48 x 20 gets a frame of 56 x 44. Its top edge runs
// through the caption, hence the gaps in paint().
juce::Rectangle<int> FmTonePanel::ratioOutline(juce::Rectangle<int> slider)
{
    return {slider.getX() - 4, slider.getY() - 10, max0(slider.getWidth() + 4) + 4, max0(slider.getHeight() + 10) + 14};
}

// The order of the steps matters: the backgrounds first, then the frames and the line between
// them, then the gaps painted over both. The captions are child components and are drawn after
// this, so they land in the gaps.
void FmTonePanel::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, kSectionHue);
    g.setColour(colours.dark);
    for (const auto& area : sectionAreas)
        g.fillRect(area);

    g.setColour(colours.dim);
    const auto outlineC = ratioOutline(ratioC.getBounds());
    const auto outlineA = ratioOutline(ratioA.getBounds());
    const auto outlineB1 = ratioOutline(ratioB1.getBounds());
    const auto outlineB2 = ratioOutline(ratioB2.getBounds());
    for (const auto& outline : {outlineC, outlineA, outlineB1, outlineB2})
        g.drawRect(outline.toFloat(), kOutlineThickness);
    // Runs from the bottom of B2's frame to the top of B1's, marking the two as a pair. It is
    // vertical because both cells have the same horizontal offset.
    const auto centreB1 = static_cast<float>(outlineB1.getCentreX());
    g.drawLine(centreB1, static_cast<float>(outlineB2.getBottom()), centreB1, static_cast<float>(outlineB1.getY()),
               kOutlineThickness);

    // Gaps in the top edges, where the captions stand.
    g.setColour(colours.dark);
    // The gap is 2 px high, the same as the frame's line, so just the top edge is interrupted.
    for (const auto& outline : {outlineA, outlineB2, outlineC})
        g.fillRect(outline.getCentreX() - kLabelGapWidth / 2, outline.getY(), kLabelGapWidth, 2);
    // B1's gap starts 6 px higher because the connecting line comes down to the frame at the same
    // spot. At 9 px it clears the end of that line as well as the top edge behind the caption.
    g.fillRect(outlineB1.getCentreX() - kLabelGapWidth / 2, outlineB1.getY() - 6, kLabelGapWidth, 9);
}
} // namespace linqora::marrowin::gui_widgets
