/*
 * Shows and edits the thirty parameters of a drum voice in three columns: body, noise and mix. The
 * constructor styles the widgets and makes them children, bindParameters ties them to the
 * parameters, often a slider and a picture or fader to the same one, and resized places them.
 * While placing, the layout methods also record the heading and section rectangles that paint
 * fills behind the children, so those two lists are shared state, rebuilt on each resize. The
 * colours follow the panel's hue, which setHue applies to the children and paint looks up for the
 * backgrounds.
 */
#include "models/marrowin2/editor/FmDrumPanel.h"

#include "models/marrowin2/editor/MachineDrawing.h"
#include "MachinePanelPictures.h"
#include "models/marrowin2/editor/OscillatorDisplays.h"

#include "models/marrowin/editor/fm/FmBindings.h"
#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LineLayout.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <utility>

namespace linqora::marrowin2
{
namespace
{
using vostrel::LabelAndComponent;
using vostrel::Orientation;
using vostrel::SliceItem;

constexpr int kMargin = 8;
constexpr int kColumnGap = 6;
// The three column widths, the two gaps between them and the outer margins make a panel 914 px
// wide: 8 + 562 + 6 + 254 + 6 + 70 + 8. Widening one column needs a wider panel or a narrower
// neighbour.
constexpr int kBodyWidth = 562;
constexpr int kNoiseWidth = 254;
constexpr int kMixWidth = 70;
constexpr int kHeadingHeight = 20;
// These three columns and their two gaps fill the body exactly: 148 + 6 + 164 + 6 + 238 = 562.
constexpr int kAlgorithmColumnWidth = 148;
constexpr int kTuneColumnWidth = 164;
constexpr int kOperatorColumnWidth = 238;
// The fixed section heights end level in each column: 116 + 6 + 182 here, 100 + 6 + 56 + 6 + 136
// in the tune column and 162 + 6 + 136 in the noise column all give 304. With the 20 px heading,
// its gap and the margins the panel is 346 px high.
constexpr int kAlgorithmHeight = 116;
constexpr int kWavesHeight = 182;
constexpr int kTuneRowHeight = 100;
constexpr int kSweepRowHeight = 56;
constexpr int kBodyEnvelopeHeight = 136;
constexpr int kOperatorGap = 4;
constexpr int kModColumnWidth = 40;
constexpr int kModWidth = 32;
constexpr int kStripHeight = 48;
constexpr int kTitleBand = 20;
constexpr int kTitleHeight = 12;
constexpr int kSelectorInset = 4;
constexpr int kSelectorTop = 24;
constexpr int kSelectorHeight = 16;
constexpr int kDisplayTop = 40;
constexpr int kArrowWidth = 8;
constexpr int kArrowHeight = 14;
constexpr int kNextArrowFromRight = 18;
constexpr int kPreviousArrowFromLeft = 10;
// The two parts of the noise column: 84 + 6 + 164 = 254, which is kNoiseWidth.
constexpr int kKnobColumnWidth = 84;
constexpr int kFilterColumnWidth = 164;
constexpr int kFilterHeight = 162;
constexpr int kNoiseEnvelopeHeight = 136;
constexpr int kKnobRowTop = 8;
constexpr int kKnobRowHeight = 75;
constexpr int kKnobRowGap = 33;
constexpr int kButtonsGap = 24;
constexpr int kKnobCaptionWidth = 100;
constexpr int kKnobCaptionGap = 6;
constexpr int kKnobWidth = 56;
constexpr int kKnobHeight = 57;
constexpr int kMixStripGap = 17;
constexpr int kMixLabelHeight = 12;
constexpr int kMixSliderHeight = 24;
constexpr int kFaderDrop = 4;
constexpr int kFaderBarWidth = 8;
constexpr int kFaderThumbHeight = 4;
constexpr int kWideBox = 2;
constexpr int kMediumBox = 1;
// The body envelope graph's and the noise envelope's box; the waves' and
// tune's; the phase start's; the band-pass display's.
constexpr int kEnvelopeBox = 2;
constexpr int kWaveBox = 1;
constexpr int kPhaseBox = 3;
constexpr int kFilterBox = 5;
// JUCE's flags for horizontally centred (4) and bottom (16) added together.
constexpr int kJustifiedCentredBottom = 20;
constexpr int kOperatorRelease = 127;
constexpr float kHoldAsNoteLength = 1.0f;
constexpr float kWaveLineThickness = 2.0f;
// Used by the wavefold picture as well as the feedback one, so a change here reaches both.
constexpr int kFeedbackAxis = 2;
constexpr int kTuneAxis = 3;

// A titled (or untitled) group: its title in the band, its graph in the box
// of `box` cut from the space above the 48 px strip, its items in the strip.
void layoutGroup(juce::Rectangle<int> area, juce::Component* title, juce::Component& graph, int box,
                 std::vector<LabelAndComponent> items)
{
    // Without a title the label stays empty, as for the waves, the tune and the phase start; the
    // graph is the header's component either way.
    LabelAndComponent header{std::nullopt, &graph, vostrel::ItemKind::none};
    if (title != nullptr)
        header.label = title;
    vostrel::layoutHeaderAndShortComponents(area, header, std::move(items),
                                            [box](juce::Rectangle<int>& bounds, juce::Rectangle<int> available) {
                                                // bounds is the result: the graph gets the box cut
                                                // from the available space in place of the bounds
                                                // that came in.
                                                bounds = fmDrumBox(box, available);
                                            });
}

std::unique_ptr<marrowin::gui_widgets::VisualizationIfc> makeAlgorithmPictures()
{
    namespace data = machine_pictures;
    // Kept in algorithm order, since the display is bound to the algorithm parameter and a picture
    // carries no number of its own. A further algorithm needs its picture here as well as a larger
    // kAlgorithms.
    const std::pair<const char*, int> pictures[] = {
        {data::DrumAlgorithm1_svg, data::DrumAlgorithm1_svgSize},
        {data::DrumAlgorithm2_svg, data::DrumAlgorithm2_svgSize},
        {data::DrumAlgorithm3_svg, data::DrumAlgorithm3_svgSize},
        {data::DrumAlgorithm4_svg, data::DrumAlgorithm4_svgSize},
        {data::DrumAlgorithm5_svg, data::DrumAlgorithm5_svgSize},
        {data::DrumAlgorithm6_svg, data::DrumAlgorithm6_svgSize},
        {data::DrumAlgorithm7_svg, data::DrumAlgorithm7_svgSize},
    };
    return gui_widgets::makeImageVisualizer(gui_widgets::makeSvgIcons(pictures), false);
}

// Makes a new picture on each call because the display that receives it takes it over;
// cWaveDisplay and abWaveDisplay cannot share one.
std::unique_ptr<marrowin::gui_widgets::VisualizationIfc> makeHarmonicWave()
{
    return std::make_unique<marrowin::gui_widgets::WaveformComponent>(
        marrowin::gui_widgets::waveforms::harmonicWaveforms(), 0, kWaveLineThickness);
}
} // namespace

// Styles the children and adds them, but leaves them without parameters or bounds: those come from
// bindParameters and resized. Each display is given its picture here, so it has one before a
// parameter is bound to it.
FmDrumPanel::FmDrumPanel()
    : algorithmDisplay(makeAlgorithmPictures()), cWaveDisplay(makeHarmonicWave()), abWaveDisplay(makeHarmonicWave()),
      feedbackDisplay(marrowin::gui_widgets::makePaintVisualizer(marrowin::gui_widgets::drawFeedbackVisual,
                                                                 kFeedbackAxis)),
      wavefoldDisplay(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintWavefold, kFeedbackAxis)),
      tuneDisplay(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintTuneRuler, kTuneAxis)),
      phaseStartDisplay(std::make_unique<gui_widgets::PhaseStartComponent>()),
      bodyFader(kFaderBarWidth, kFaderThumbHeight), transientFader(kFaderBarWidth, kFaderThumbHeight),
      noiseFader(kFaderBarWidth, kFaderThumbHeight)
{
    const auto all = labels();
    for (size_t i = 0; i < all.size(); ++i)
    {
        // The style goes by position in labels(): 0 to 2 are the column headings, 3 to 6 the group
        // titles, which rest on the bottom of their band, and the remaining ones are captions held
        // to the top.
        const auto justification = i < 3   ? juce::Justification::centred
                                   : i < 7 ? juce::Justification(kJustifiedCentredBottom)
                                           : juce::Justification::centredTop;
        all[i]->setJustificationType(justification);
        addAndMakeVisible(*all[i]);
    }
    // "Algorithm" is a section heading too, though it sits among the captions.
    algorithmTitle.setJustificationType(juce::Justification(kJustifiedCentredBottom));

    for (int i = 1; i <= kAlgorithms; ++i)
        algorithmSelector.addTextButton(juce::String(i));
    // With no gap the buttons touch, which layoutAlgorithm counts on when it divides the
    // selector's width among them.
    algorithmSelector.gap = 0;
    algorithmSelector.labelPlacement = 4;

    for (auto* wide : {&tune, &sweepTime, &sweepDepth, &cWave, &abWave, &feedback, &wavefold, &decayA, &endA,
                       &ratioA, &decayB, &endB, &ratioB, &bodyHold, &bodyDecay, &phaseStart, &noiseHold,
                       &noiseDecay})
        wide->style.boxSize = kWideBox;
    for (auto* medium : {&base, &width})
        medium->style.boxSize = kMediumBox;

    // The operators have a decay and an end but no release parameter, and bindParameters hands
    // their graphs just those two, so the release is set once here.
    envelopeA.setRelease(kOperatorRelease);
    envelopeB.setRelease(kOperatorRelease);
    for (auto* graph : {&bodyEnvelope, &noiseEnvelope})
    {
        graph->setModeText("Note");
        graph->holdOffValue = kHoldAsNoteLength;
    }

    // The order is also the stacking order, as JUCE puts a later child in front. The two arrows
    // lie over algorithmDisplay, so they must come after it here; otherwise the picture would
    // cover them and take their clicks.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &tune, &sweepTime, &sweepDepth, &algorithmDisplay, &algorithmSelector, &nextAlgorithm,
             &previousAlgorithm, &cWave, &abWave, &feedback, &wavefold, &decayA, &endA, &ratioA, &modA, &decayB,
             &endB, &ratioB, &modB, &bodyHold, &bodyDecay, &phaseStart, &bodyLevel, &noiseReset, &ringMod,
             &noiseHold, &noiseDecay, &transient, &transientLevel, &base, &width, &grain, &noiseLevel,
             &cWaveDisplay, &abWaveDisplay, &feedbackDisplay, &wavefoldDisplay, &tuneDisplay, &phaseStartDisplay,
             &bodyEnvelope, &envelopeA, &modABar, &envelopeB, &modBBar, &noiseFilter, &noiseEnvelope, &bodyFader,
             &transientFader, &noiseFader})
        addAndMakeVisible(*child);
    // Gives the headings and the filled components their first colours, which this class sets
    // nowhere else. It comes last so that they are coloured before the panel is first shown, even
    // if the hue is never changed.
    setHue(hue);
}

FmDrumPanel::~FmDrumPanel() = default;

// The order matters for the first seven entries, three column headings and then four group titles,
// because the constructor styles by position. A new caption belongs after them. A label left out
// of this list is neither justified nor added to the panel.
std::vector<widgets::SmallLabel*> FmDrumPanel::labels()
{
    return {&bodyHeading,     &noiseHeading,        &mixHeading,       &bodyEnvelopeTitle, &operatorEnvelopesTitle,
            &noiseFilterTitle, &noiseEnvelopeTitle, &tuneLabel,        &sweepTimeLabel,    &sweepDepthLabel,
            &algorithmTitle,  &cWaveLabel,          &abWaveLabel,      &feedbackLabel,     &wavefoldLabel,
            &decayALabel,     &endALabel,           &ratioALabel,      &modALabel,         &decayBLabel,
            &endBLabel,       &ratioBLabel,         &modBLabel,        &bodyHoldLabel,     &bodyDecayLabel,
            &phaseStartLabel, &bodyLevelLabel,      &noiseResetLabel,  &ringModLabel,      &noiseHoldLabel,
            &noiseDecayLabel, &transientLabel,      &transientLevelLabel, &baseLabel,      &widthLabel,
            &grainLabel,      &noiseLevelLabel};
}

void FmDrumPanel::bindParameters(const std::array<ParameterPtr, kParameters>& p)
{
    using quillon2::bindTextBoxModSlider;
    // The names match the array by position alone and the elements share one type, so two swapped
    // names would still compile and drive each other's widgets. A wrong number of names does not
    // compile, because a structured binding must name exactly kParameters elements.
    const auto& [drumTune, sweep, sweepDepthParameter, algorithm, wave1, wave2, feedbackParameter, fold, decay1, end1,
                 ratio1, mod1, decay2, end2, ratio2, mod2, holdParameter, decayParameter, phaseWave, bodyLevelParameter,
                 noiseResetParameter, ringModParameter, noiseHoldParameter, noiseDecayParameter, transientParameter,
                 transientLevelParameter, noiseBase, noiseWidth, noiseGrain, noiseLevelParameter] = p;

    bindTextBoxModSlider(tune, drumTune);
    // The picture is bound to the slider's own parameter, so both stand for one value. The waves,
    // feedback, wavefold and phase start are paired in the same way.
    bindAnimatedComponent(tuneDisplay, drumTune);
    bindTextBoxModSlider(sweepTime, sweep);
    bindTextBoxModSlider(sweepDepth, sweepDepthParameter);

    // Four widgets work on the one algorithm parameter: the picture, the row of numbered buttons
    // and the two arrows. Both arrows are bound by the same call, so the step's direction is not
    // chosen here but belongs to the arrow objects.
    bindAnimatedComponent(algorithmDisplay, algorithm);
    marrowin::bindAlgorithmSelector(algorithmSelector, algorithm);
    marrowin::bindAlgorithmArrow(nextAlgorithm, algorithm);
    marrowin::bindAlgorithmArrow(previousAlgorithm, algorithm);

    bindTextBoxModSlider(cWave, wave1);
    bindAnimatedComponent(cWaveDisplay, wave1);
    bindTextBoxModSlider(abWave, wave2);
    bindAnimatedComponent(abWaveDisplay, wave2);
    bindTextBoxModSlider(feedback, feedbackParameter);
    bindAnimatedComponent(feedbackDisplay, feedbackParameter);
    bindTextBoxModSlider(wavefold, fold);
    bindAnimatedComponent(wavefoldDisplay, fold);

    bindTextBoxModSlider(decayA, decay1);
    bindTextBoxModSlider(endA, end1);
    // One graph draws two parameters, the same ones the decay and end boxes below it edit. The
    // ratio has no graph, and the mod value gets a level bar instead.
    bindEnvelopePanelGraph(envelopeA, decay1, end1);
    bindTextBoxModSlider(ratioA, ratio1);
    bindTextBoxModSlider(modA, mod1);
    marrowin::bindLevelBar(modABar, mod1);
    bindTextBoxModSlider(decayB, decay2);
    bindTextBoxModSlider(endB, end2);
    bindEnvelopePanelGraph(envelopeB, decay2, end2);
    bindTextBoxModSlider(ratioB, ratio2);
    bindTextBoxModSlider(modB, mod2);
    marrowin::bindLevelBar(modBBar, mod2);

    bindTextBoxModSlider(bodyHold, holdParameter);
    bindTextBoxModSlider(bodyDecay, decayParameter);
    bindAmpEnvelopeGraph(bodyEnvelope, holdParameter, decayParameter);
    bindTextBoxModSlider(phaseStart, phaseWave);
    bindAnimatedComponent(phaseStartDisplay, phaseWave);
    bindTextBoxModSlider(bodyLevel, bodyLevelParameter);
    // Each level in the mix column has two controls on one parameter, the fader and the box under
    // it. The transient and noise levels are bound likewise further down.
    quillon2::bindTrackVolumeSlider(bodyFader, bodyLevelParameter);

    quillon2::bindLabeledOnOffButton(noiseReset, noiseResetParameter);
    quillon2::bindLabeledOnOffButton(ringMod, ringModParameter);
    bindTextBoxModSlider(noiseHold, noiseHoldParameter);
    bindTextBoxModSlider(noiseDecay, noiseDecayParameter);
    bindAmpEnvelopeGraph(noiseEnvelope, noiseHoldParameter, noiseDecayParameter);
    quillon2::bindUniversalKnob(transient, transientParameter);
    bindTextBoxModSlider(transientLevel, transientLevelParameter);
    quillon2::bindTrackVolumeSlider(transientFader, transientLevelParameter);
    bindTextBoxModSlider(base, noiseBase);
    bindTextBoxModSlider(width, noiseWidth);
    // The band-pass graph needs both parameters at once, since its shape depends on where the band
    // starts and how wide it is; the base and width boxes edit the same two.
    quillon2::bindBPFilter(noiseFilter, noiseBase, noiseWidth);
    bindNoiseGrainKnob(grain, noiseGrain);
    bindTextBoxModSlider(noiseLevel, noiseLevelParameter);
    quillon2::bindTrackVolumeSlider(noiseFader, noiseLevelParameter);
}

void FmDrumPanel::setHue(int newHue)
{
    // The base class goes first because the colour lookup below reads the member hue, not newHue.
    // In the other order the children would be given the colours of the previous hue.
    vostrel::Panel::setHue(newHue);
    const auto& colours = widgets::hueColoursOf(*this, hue);
    for (auto* heading : {&bodyHeading, &noiseHeading, &mixHeading, &algorithmTitle, &bodyEnvelopeTitle,
                          &operatorEnvelopesTitle, &noiseFilterTitle, &noiseEnvelopeTitle})
        heading->setColour(widgets::smallLabelTextColourId, colours.medium);
    // These three sit on sections that paint fills with the same dark colour, so their backgrounds
    // merge with the section around them. The colour id is the knobs', but the algorithm picture
    // is given it too.
    for (juce::Component* filled : std::initializer_list<juce::Component*>{&algorithmDisplay, &transient, &grain})
        filled->setColour(widgets::BaseKnob::backgroundColourId, colours.dark);
}

// JUCE paints a component before its children, so these fills lie behind the labels and graphs.
// The rectangles are those of the last resized; until that has run the lists are empty and nothing
// is filled.
void FmDrumPanel::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.setColour(colours.dim);
    for (const auto& area : headingAreas)
        g.fillRect(area);
    g.setColour(colours.dark);
    for (const auto& area : sectionAreas)
        g.fillRect(area);
}

// Cuts the heading off the top of a column, records its area for paint and returns the space left
// for the sections. From a column of 330 px, 20 go to the heading and 6 to the gap, which leaves
// 304.
juce::Rectangle<int> FmDrumPanel::takeHeading(juce::Rectangle<int> column, juce::Component& heading)
{
    const auto parts = splitParts<2>(column, {{{kHeadingHeight, SliceItem::fixed}, {1, SliceItem::proportional}}},
                                     Orientation::vertical, kColumnGap);
    heading.setBounds(parts[0]);
    headingAreas.push_back(parts[0]);
    return parts[1];
}

void FmDrumPanel::resized()
{
    // The layout methods below only append to these lists. Without clearing them first, the
    // rectangles of earlier sizes would stay and paint would go on filling them.
    headingAreas.clear();
    sectionAreas.clear();
    // A panel of 914 by 346 px leaves 898 by 330 here. nonNegative is for a panel smaller than its
    // margins: a width of 10 would otherwise come out as -6.
    const juce::Rectangle<int> area(kMargin, kMargin, nonNegative(getWidth() - 2 * kMargin),
                                    nonNegative(getHeight() - 2 * kMargin));
    const auto columns = splitParts<3>(
        area, {{{kBodyWidth, SliceItem::fixed}, {kNoiseWidth, SliceItem::fixed}, {kMixWidth, SliceItem::fixed}}},
        Orientation::horizontal, kColumnGap);
    layoutBody(columns[0]);
    layoutNoise(columns[1]);
    layoutMix(columns[2]);
}

void FmDrumPanel::layoutBody(juce::Rectangle<int> column)
{
    const auto rest = takeHeading(column, bodyHeading);
    const auto parts = splitParts<3>(rest,
                                     {{{kAlgorithmColumnWidth, SliceItem::fixed},
                                       {kTuneColumnWidth, SliceItem::fixed},
                                       {kOperatorColumnWidth, SliceItem::fixed}}},
                                     Orientation::horizontal, kColumnGap);
    const auto first =
        splitParts<2>(parts[0], {{{kAlgorithmHeight, SliceItem::fixed}, {kWavesHeight, SliceItem::fixed}}},
                      Orientation::vertical, kColumnGap);
    // The algorithm and wave sections are recorded here, while the tune and operator columns
    // record their own in their layout methods. Adding them in both places would fill the same
    // area twice.
    sectionAreas.push_back(first[0]);
    sectionAreas.push_back(first[1]);
    layoutAlgorithm(first[0]);
    layoutWaves(first[1]);
    layoutTuneColumn(parts[1]);
    layoutOperators(parts[2]);
}

void FmDrumPanel::layoutAlgorithm(juce::Rectangle<int> section)
{
    const int x = section.getX();
    const int y = section.getY();
    const int w = section.getWidth();
    const int h = section.getHeight();
    // The title ends where its band ends: it starts at y + 8 and is 12 px high, 20 in all, with
    // the selector 4 px below.
    algorithmTitle.setBounds(x, y + kTitleBand - kTitleHeight, w, kTitleHeight);
    // Whole pixels per button: in a section 148 px wide, seven buttons get 146 / 7 = 20 px each.
    // Together they take 140 px, exactly the selector's width after its two 4 px insets.
    algorithmSelector.buttonBounds = {0, 0, nonNegative(w - 2) / kAlgorithms, kSelectorHeight};
    algorithmSelector.setBounds(x + kSelectorInset, y + kSelectorTop, nonNegative(w - 2 * kSelectorInset),
                                kSelectorHeight);
    // The title and selector use the top 40 px and 4 px stay free at the bottom, so a section of
    // 116 px leaves the picture 72. The 14 px arrows are centred on the picture, 29 px below its
    // top, not on the whole section.
    const juce::Rectangle<int> display(x, y + kDisplayTop, w, nonNegative(h - kDisplayTop - kSelectorInset));
    algorithmDisplay.setBounds(display);
    const int arrowY = display.getY() + (display.getHeight() - kArrowHeight) / 2;
    // The offset is measured to the arrow's left edge: 18 less its own width of 8 leaves 10 px at
    // the right, the same as the other arrow has at the left.
    nextAlgorithm.setBounds(x + w - kNextArrowFromRight, arrowY, kArrowWidth, kArrowHeight);
    previousAlgorithm.setBounds(x + kPreviousArrowFromLeft, arrowY, kArrowWidth, kArrowHeight);
}

void FmDrumPanel::layoutWaves(juce::Rectangle<int> section)
{
    // Four equal cells without gaps on one shared background: a section of 148 by 182 px gives
    // cells of 74 by 91. The 48 px strip for the caption and box leaves 43 px of height for each
    // picture.
    const auto rows = splitHalves(section, Orientation::vertical, 0);
    const auto top = splitHalves(rows[0], Orientation::horizontal, 0);
    const auto bottom = splitHalves(rows[1], Orientation::horizontal, 0);
    layoutGroup(top[0], nullptr, cWaveDisplay, kWaveBox, {{&cWaveLabel, &cWave, std::nullopt}});
    layoutGroup(top[1], nullptr, abWaveDisplay, kWaveBox, {{&abWaveLabel, &abWave, std::nullopt}});
    layoutGroup(bottom[0], nullptr, feedbackDisplay, kWaveBox, {{&feedbackLabel, &feedback, std::nullopt}});
    layoutGroup(bottom[1], nullptr, wavefoldDisplay, kWaveBox, {{&wavefoldLabel, &wavefold, std::nullopt}});
}

void FmDrumPanel::layoutTuneColumn(juce::Rectangle<int> column)
{
    const auto parts = splitParts<3>(column,
                                     {{{kTuneRowHeight, SliceItem::fixed},
                                       {kSweepRowHeight, SliceItem::fixed},
                                       {kBodyEnvelopeHeight, SliceItem::fixed}}},
                                     Orientation::vertical, kColumnGap);
    // The whole row is recorded, not its halves, so tune and phase start share one background
    // although they are separate groups.
    for (const auto& part : parts)
        sectionAreas.push_back(part);
    // The 6 px gap leaves (164 - 6) / 2 = 79 px for each half.
    const auto tuneRow = splitHalves(parts[0], Orientation::horizontal, kColumnGap);
    layoutGroup(tuneRow[0], nullptr, tuneDisplay, kWaveBox, {{&tuneLabel, &tune, std::nullopt}});
    layoutGroup(tuneRow[1], nullptr, phaseStartDisplay, kPhaseBox, {{&phaseStartLabel, &phaseStart, std::nullopt}});
    vostrel::layoutLabelsAndShortComponents(
        Orientation::horizontal, parts[1],
        {{&sweepTimeLabel, &sweepTime, std::nullopt}, {&sweepDepthLabel, &sweepDepth, std::nullopt}});
    layoutGroup(parts[2], &bodyEnvelopeTitle, bodyEnvelope, kEnvelopeBox,
                {{&bodyHoldLabel, &bodyHold, std::nullopt}, {&bodyDecayLabel, &bodyDecay, std::nullopt}});
}

void FmDrumPanel::layoutOperators(juce::Rectangle<int> column)
{
    sectionAreas.push_back(column);
    const int x = column.getX();
    const int y = column.getY();
    const int w = column.getWidth();
    const int h = column.getHeight();
    // The band shrinks with a very low column, which keeps h - band from going negative. At the
    // usual height the title starts at y + 8; at a height of 10 both the band and the title are 10
    // px and the blocks get nothing.
    const int band = std::min(h, kTitleBand);
    operatorEnvelopesTitle.setBounds(x, y + band - std::min(band, kTitleHeight), w, std::min(band, kTitleHeight));
    const auto blocks = splitHalves({x, y + band, w, h - band}, Orientation::vertical, kOperatorGap);

    // Pairs the widgets of one operator so that the loop lays out A and B by the same rules. The
    // graph and bar are references, which lets the loop place them through a const entry without
    // copying a component.
    struct Operator
    {
        NoAttackEnvelopeGraph& graph;
        juce::Component& bar;
        LabelAndComponent ratio, decay, end, mod;
    };
    const std::array<Operator, 2> operators{{
        {envelopeA, modABar, {&ratioALabel, &ratioA, {}}, {&decayALabel, &decayA, {}}, {&endALabel, &endA, {}},
         {&modALabel, &modA, {}}},
        {envelopeB, modBBar, {&ratioBLabel, &ratioB, {}}, {&decayBLabel, &decayB, {}}, {&endBLabel, &endB, {}},
         {&modBLabel, &modB, {}}},
    }};
    for (size_t i = 0; i < operators.size(); ++i)
    {
        const auto& op = operators[i];
        const auto parts =
            splitParts<2>(blocks[i], {{{1, SliceItem::proportional}, {kModColumnWidth, SliceItem::fixed}}},
                          Orientation::horizontal, 0);
        const auto& left = parts[0];
        const auto& right = parts[1];
        const int blockHeight = left.getHeight();
        // Worked through for a column 304 px high: 284 remain under the title band, and the 4 px
        // gap makes two blocks of 140. The strip takes the lower 48, and the graph gets 140 - 48 -
        // 16 = 76 px between its margins. In a block lower than 48 px the strip takes all of it.
        const int strip = std::min(blockHeight, kStripHeight);
        op.graph.setBounds(left.getX() + kMargin, left.getY() + kMargin, nonNegative(left.getWidth() - 2 * kMargin),
                           nonNegative(blockHeight - strip - 2 * kMargin));
        // The strip is indented by the margin on the left only and runs up to the mod column, so
        // the three boxes share 198 - 8 = 190 px.
        vostrel::layoutLabelsAndShortComponents(Orientation::horizontal,
                                                {left.getX() + kMargin, left.getY() + blockHeight - strip,
                                                 nonNegative(left.getWidth() - kMargin), nonNegative(strip - 4)},
                                                {op.ratio, op.decay, op.end});
        // The bar starts 16 px down and ends 4 px above the strip, 72 px high in a block of 140.
        // It uses 32 of the column's 40 px, which leaves 8 free at the right edge.
        op.bar.setBounds(right.getX(), right.getY() + 16, kModWidth, nonNegative(blockHeight - strip - 20));
        // Same top and height as the strip on the left, so the mod box lines up with ratio, decay
        // and end.
        vostrel::layoutLabelsAndShortComponents(
            Orientation::horizontal,
            {right.getX(), right.getY() + blockHeight - strip, kModWidth, nonNegative(strip - 4)}, {op.mod});
    }
}

void FmDrumPanel::layoutNoise(juce::Rectangle<int> column)
{
    const auto rest = takeHeading(column, noiseHeading);
    const auto parts =
        splitParts<2>(rest, {{{kKnobColumnWidth, SliceItem::fixed}, {kFilterColumnWidth, SliceItem::fixed}}},
                      Orientation::horizontal, kColumnGap);

    const auto& knobs = parts[0];
    sectionAreas.push_back(knobs);
    const auto placeKnob = [&knobs](juce::Component& caption, juce::Component& knob, int top) {
        const int x = knobs.getX();
        const int w = knobs.getWidth();
        // The caption is wider than the column, so the offset is negative: (84 - 100) / 2 = -8. It
        // stays centred over the knob and reaches 8 px past the column on either side.
        caption.setBounds(x + (w - kKnobCaptionWidth) / 2, top, kKnobCaptionWidth, kTitleHeight);
        const int knobTop = top + kTitleHeight + kKnobCaptionGap;
        // With the present constants 75 - 12 - 6 = 57 is just the knob's height, so the centring
        // below adds nothing. It takes effect once the row is made taller.
        const int space = kKnobRowHeight - kTitleHeight - kKnobCaptionGap;
        knob.setBounds(x + (w - kKnobWidth) / 2, knobTop + (space - kKnobHeight) / 2, kKnobWidth, kKnobHeight);
    };
    const int firstRow = knobs.getY() + kKnobRowTop;
    const int secondRow = firstRow + kKnobRowHeight + kKnobRowGap;
    placeKnob(transientLabel, transient, firstRow);
    placeKnob(grainLabel, grain, secondRow);
    // The rows hang from the top at fixed offsets: the knobs at 8 and 116 px, the buttons from
    // 215. In a column of 304 px that leaves 85 px for the two buttons above the 4 px bottom
    // margin; in a lower column this area alone shrinks, down to zero.
    const int buttonsTop = secondRow + kKnobRowHeight + kButtonsGap;
    vostrel::layoutLabelsAndShortComponents(
        Orientation::vertical,
        {knobs.getX(), buttonsTop, knobs.getWidth(), nonNegative(knobs.getBottom() - 4 - buttonsTop)},
        {{&noiseResetLabel, &noiseReset, std::nullopt}, {&ringModLabel, &ringMod, std::nullopt}});

    const auto filters =
        splitParts<2>(parts[1], {{{kFilterHeight, SliceItem::fixed}, {kNoiseEnvelopeHeight, SliceItem::fixed}}},
                      Orientation::vertical, kColumnGap);
    sectionAreas.push_back(filters[0]);
    sectionAreas.push_back(filters[1]);
    // Trimmed after the section was recorded, so the background keeps its full 162 px while the
    // content gets 160. std::min stops the trim at the height there is when the section is lower
    // than 2 px.
    layoutGroup(filters[0].withTrimmedBottom(std::min(2, filters[0].getHeight())), &noiseFilterTitle, noiseFilter,
                kFilterBox, {{&baseLabel, &base, std::nullopt}, {&widthLabel, &width, std::nullopt}});
    layoutGroup(filters[1], &noiseEnvelopeTitle, noiseEnvelope, kEnvelopeBox,
                {{&noiseHoldLabel, &noiseHold, std::nullopt}, {&noiseDecayLabel, &noiseDecay, std::nullopt}});
}

void FmDrumPanel::layoutMix(juce::Rectangle<int> column)
{
    const auto rest = takeHeading(column, mixHeading);
    sectionAreas.push_back(rest);
    // 12 px less in height is the 8 px margin above plus 4 px below, so 304 become 292.
    const juce::Rectangle<int> inner(rest.getX(), rest.getY() + kMargin, rest.getWidth(),
                                     nonNegative(rest.getHeight() - 12));
    // Three equal strips: 292 less two gaps of 17 is 258, or 86 px each. The caption takes 12 and
    // the box 24, which leaves 50 for the fader.
    const auto strips = splitParts<3>(
        inner, {{{1, SliceItem::proportional}, {1, SliceItem::proportional}, {1, SliceItem::proportional}}},
        Orientation::vertical, kMixStripGap);
    const std::array<std::tuple<juce::Component*, juce::Component*, juce::Component*>, 3> mix{{
        {&bodyLevelLabel, &bodyFader, &bodyLevel},
        {&transientLevelLabel, &transientFader, &transientLevel},
        {&noiseLevelLabel, &noiseFader, &noiseLevel},
    }};
    for (size_t i = 0; i < mix.size(); ++i)
    {
        const auto& [label, fader, slider] = mix[i];
        const auto parts = splitParts<3>(
            strips[i],
            {{{kMixLabelHeight, SliceItem::fixed}, {1, SliceItem::proportional}, {kMixSliderHeight, SliceItem::fixed}}},
            Orientation::vertical, 0);
        label->setBounds(parts[0]);
        // The fader starts 4 px lower to stay clear of the caption, and its height loses the same
        // 4 px, 46 of the 50, so that it still ends at the box below.
        fader->setBounds(parts[1].getX(), parts[1].getY() + kFaderDrop, parts[1].getWidth(),
                         nonNegative(parts[1].getHeight() - kFaderDrop));
        slider->setBounds(parts[2]);
    }
}
} // namespace linqora::marrowin2
