/*
 * Lays out, binds and paints the page of eight value sliders and their pictures. The constructor
 * gives each view its drawing, bindParameters connects sliders and views to the same parameters,
 * and resized places everything. resized also records the section rectangles in sectionAreas,
 * which paint later fills, so the two methods depend on each other through that list. The layout
 * helpers share one scheme: a title band of up to 20 px at the top, a slider strip of up to 48 px
 * at the bottom and the picture between them.
 */
#include "models/marrowin2/editor/SwarmerPanel.h"

#include "models/marrowin2/editor/MachineDrawing.h"
#include "models/marrowin2/editor/OscillatorDisplays.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/LineLayout.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>

namespace linqora::marrowin2
{
namespace
{
using vostrel::LabelAndComponent;
using vostrel::Orientation;
using vostrel::SliceItem;

// Sizes are in pixels except for the tags, the mode and the two column weights below.
constexpr int kInset = 8;
constexpr int kGap = 6;
constexpr int kPartGap = 8;
// Weights, not pixels: the columns share the width 294 to 599, so the right one is about twice as
// wide as the left.
constexpr int kLeftWeight = 294;
constexpr int kRightWeight = 599;
constexpr int kStripHeight = 48;
constexpr int kTitleBand = 20;
constexpr int kTitleHeight = 12;
// The setup parts start a further title band below the title.
constexpr int kSetupTop = 20;
constexpr int kSideParts = 120;
constexpr int kPictureTop = 65;
constexpr int kAnimationSize = 64;
constexpr int kNoiseSideInset = 15;
constexpr int kPairsMargin = 152;
constexpr int kTuneViewWidth = 80;
constexpr int kTallViewHeight = 50;
constexpr int kWaveViewWidth = 75;
constexpr int kWaveViewHeight = 37;
constexpr int kWideBox = 2;
constexpr int kTuneTag = 3;
constexpr int kScaleTag = 2;
constexpr int kWaveMode = 0;
constexpr float kWaveLineThickness = 3.0f;

// Takes 8 px off each side and stops at zero size: a width of 30 gives 14, a width of 10 gives 0
// rather than -6.
juce::Rectangle<int> inset(juce::Rectangle<int> r)
{
    return {r.getX() + kInset, r.getY() + kInset, nonNegative(r.getWidth() - 2 * kInset),
            nonNegative(r.getHeight() - 2 * kInset)};
}

// The strip at the bottom of an area: its height and the space above it.
struct Strip
{
    // The initialisers run in the order the members are declared, so height must stay before space
    // and space before bounds. An area 200 high gives height 48, space 152 and bounds 44 high
    // starting 152 below the top; an area 30 high gives height 30, space 0 and bounds 26 high.
    explicit Strip(juce::Rectangle<int> area)
        : height(std::min(area.getHeight(), kStripHeight)), space(area.getHeight() - height),
          bounds(area.getX(), area.getY() + space, area.getWidth(), nonNegative(height - 4))
    {
    }

    int height;
    int space;
    juce::Rectangle<int> bounds;
};

void layoutPairs(juce::Rectangle<int> strip, std::vector<LabelAndComponent> pairs)
{
    vostrel::layoutLabelsAndShortComponents(Orientation::horizontal, strip, pairs);
}

// Makes a new drawing on each call, because each view owns its own; the two waveform views cannot
// share one.
std::unique_ptr<marrowin::gui_widgets::VisualizationIfc> makePrimaryWaves()
{
    return std::make_unique<marrowin::gui_widgets::WaveformComponent>(gui_widgets::waveforms::primaryWaveforms(),
                                                                      kWaveMode, kWaveLineThickness);
}
} // namespace

SwarmerPanel::SwarmerPanel()
    : tuneView(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintTuneRuler, kTuneTag)),
      swarmWaveView(makePrimaryWaves()),
      octaveView(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintOctaveScale, kScaleTag)),
      mainWaveView(makePrimaryWaves()),
      noiseView(std::make_unique<gui_widgets::NoiseModulationComponent>(
          0, 4.0f, 4.0f, std::vector<float>{}, marrowin::gui_widgets::VisualizationIfc::IntRange{})),
      animationView(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintSwarmAnimation, kScaleTag)),
      detuneAndMixView(std::make_unique<gui_widgets::DetuneAndMixComponent>())
{
    // All eight boxes get the same style before they are shown, so a slider added to the page
    // belongs in this list as well as in bindParameters and the layout.
    for (auto* slider : {&tune, &swarmWave, &octave, &mainWave, &animation, &detune, &mix, &noise})
    {
        slider->style.boxSize = kWideBox;
        addAndMakeVisible(*slider);
    }
    for (juce::Component* view : std::initializer_list<juce::Component*>{
             &tuneView, &swarmWaveView, &octaveView, &mainWaveView, &noiseView, &animationView, &detuneAndMixView})
        addAndMakeVisible(*view);
    for (auto* caption : {&tuneLabel, &swarmWaveLabel, &octaveLabel, &mainWaveLabel, &animationLabel, &detuneLabel,
                          &mixLabel, &noiseLabel})
    {
        caption->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*caption);
    }
    // The titles take the bright shade of the same fixed hue whose dark shade paint fills behind
    // them, so both must keep using kSectionHue.
    const auto& colours = widgets::hueColoursOf(*this, kSectionHue);
    for (auto* title : {&swarmTitle, &mainTitle, &setupTitle})
    {
        title->setColour(widgets::smallLabelTextColourId, colours.bright);
        title->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*title);
    }
}

SwarmerPanel::~SwarmerPanel() = default;

void SwarmerPanel::bindParameters(const std::array<ParameterPtr, kParameters>& p)
{
    using quillon2::bindTextBoxModSlider;
    // The names are matched to the array by position alone, so the order must stay the one given
    // in the header. The number of names must equal kParameters, or this does not compile. The
    // array is const, so handing a parameter to a slider cannot empty it before the picture takes
    // the same one.
    const auto& [tuneParameter, swarmWaveParameter, subOctave, mainWaveParameter, animationParameter, detuneParameter,
                 mixParameter, noiseParameter] = p;
    bindTextBoxModSlider(tune, tuneParameter);
    bindAnimatedComponent(tuneView, tuneParameter);
    bindTextBoxModSlider(swarmWave, swarmWaveParameter);
    bindAnimatedComponent(swarmWaveView, swarmWaveParameter);
    bindTextBoxModSlider(octave, subOctave);
    bindAnimatedComponent(octaveView, subOctave);
    bindTextBoxModSlider(mainWave, mainWaveParameter);
    bindAnimatedComponent(mainWaveView, mainWaveParameter);
    bindTextBoxModSlider(animation, animationParameter);
    bindAnimatedComponent(animationView, animationParameter);
    bindTextBoxModSlider(detune, detuneParameter);
    bindTextBoxModSlider(mix, mixParameter);
    // This picture shows two values at once, so it takes both parameters, while detune and mix
    // each keep a slider of their own.
    bindAnimatedComponent(detuneAndMixView, detuneParameter, mixParameter);
    bindTextBoxModSlider(noise, noiseParameter);
    bindAnimatedComponent(noiseView, noiseParameter);
}

void SwarmerPanel::paint(juce::Graphics& g)
{
    // Uses the fixed section hue and not the panel's own. The gaps between the areas are left
    // unfilled here.
    g.setColour(widgets::hueColoursOf(*this, kSectionHue).dark);
    for (const auto& area : sectionAreas)
        g.fillRect(area);
}

void SwarmerPanel::resized()
{
    // Cleared first because each pass appends four areas: the setup column here, then the lower
    // and the two upper boxes in layoutOscillators. Without this, every resize would leave the old
    // rectangles to be painted too.
    sectionAreas.clear();
    const auto columns = splitParts<2>(
        inset(getLocalBounds()), {{{kLeftWeight, SliceItem::proportional}, {kRightWeight, SliceItem::proportional}}},
        Orientation::horizontal, kGap);
    sectionAreas.push_back(columns[1]);
    layoutSetup(columns[1]);
    layoutOscillators(columns[0]);
}

void SwarmerPanel::layoutSetup(juce::Rectangle<int> column)
{
    const auto area = inset(column);
    const Strip strip(area);
    // The title sits on the bottom edge of its band: with t = 20 it starts 20 - 12 = 8 px down and
    // is 12 px high. In a smaller area both shrink to t, so the title never runs into the strip.
    const int t = std::min(strip.space, kTitleBand);
    setupTitle.setBounds(area.getX(), area.getY() + t - std::min(t, kTitleHeight), area.getWidth(),
                         std::min(t, kTitleHeight));

    // Leaves 20 px free above and below the three parts. An area 384 high has space 336, so the
    // parts start at 20 + 20 = 40 and are 336 - 20 - 40 = 276 high, ending 20 px above the bottom
    // strip.
    const auto parts = splitParts<3>(
        {area.getX(), area.getY() + t + kSetupTop, area.getWidth(), nonNegative(strip.space - t - 2 * kSetupTop)},
        {{{kSideParts, SliceItem::fixed}, {1, SliceItem::proportional}, {kSideParts, SliceItem::fixed}}},
        Orientation::horizontal, kPartGap);

    // The outer parts have slider strips of their own, so their sliders sit higher than detune and
    // mix. For a part 276 high the space is 228 and c is 65, which puts the 64 px picture at 65 +
    // (228 - 65 - 64) / 2 = 114.
    const auto& first = parts[0];
    const Strip firstStrip(first);
    const int c = std::min(firstStrip.space, kPictureTop);
    layoutPairs(firstStrip.bounds, {{&animationLabel, &animation, std::nullopt}});
    animationView.setBounds(first.getX() + (first.getWidth() - kAnimationSize) / 2,
                            first.getY() + c + (firstStrip.space - c - kAnimationSize) / 2, kAnimationSize,
                            kAnimationSize);

    // The picture keeps its fixed size whatever the room. In a part narrower than 320 the offset
    // turns negative and it hangs over both sides equally.
    const auto& middle = parts[1];
    detuneAndMixView.setBounds(middle.getX() + (middle.getWidth() - kDetuneAndMixWidth) / 2,
                               middle.getY() + kInset +
                                   (nonNegative(middle.getHeight() - kInset) - kDetuneAndMixHeight) / 2,
                               kDetuneAndMixWidth, kDetuneAndMixHeight);

    // Unlike the animation, this picture stretches: with the same 276 px part it is 120 - 30 = 90
    // wide and 228 - 65 = 163 high.
    const auto& last = parts[2];
    const Strip lastStrip(last);
    const int c2 = std::min(lastStrip.space, kPictureTop);
    layoutPairs(lastStrip.bounds, {{&noiseLabel, &noise, std::nullopt}});
    noiseView.setBounds(last.getX() + kNoiseSideInset, last.getY() + c2,
                        nonNegative(last.getWidth() - 2 * kNoiseSideInset), nonNegative(lastStrip.space - c2));

    // The area's own bottom strip, narrowed by 152 px on each side: an area 583 wide leaves 279 px
    // for the two sliders.
    layoutPairs({area.getX() + kPairsMargin, area.getY() + strip.space, nonNegative(area.getWidth() - 2 * kPairsMargin),
                 nonNegative(strip.height - 4)},
                {{&detuneLabel, &detune, std::nullopt}, {&mixLabel, &mix, std::nullopt}});
}

void SwarmerPanel::layoutOscillators(juce::Rectangle<int> column)
{
    // The lower half holds the main oscillator; the upper half is halved again into tune and swarm
    // waveform. All three are recorded for paint before their contents are placed.
    const auto rows = splitHalves(column, Orientation::vertical, kGap);
    sectionAreas.push_back(rows[1]);
    const auto upper = splitHalves(rows[0], Orientation::horizontal, kGap);
    sectionAreas.push_back(upper[0]);
    sectionAreas.push_back(upper[1]);

    // Centres a fixed-size view between top and the slider strip. With top 20, space 100 and a
    // view 50 high, it starts 20 + (100 - 20 - 50) / 2 = 35 px down. If the room is too small, the
    // view overlaps its surroundings instead of shrinking.
    const auto centred = [](juce::Component& view, juce::Rectangle<int> area, int top, int space, int w, int h) {
        view.setBounds(area.getX() + (area.getWidth() - w) / 2, area.getY() + top + (space - top - h) / 2, w, h);
    };
    {
        const auto area = inset(upper[0]);
        const Strip strip(area);
        // The tune box has no title but keeps the band free, so its picture is centred on the same
        // height as the waveform beside it.
        const int t = std::min(strip.space, kTitleBand);
        layoutPairs(strip.bounds, {{&tuneLabel, &tune, std::nullopt}});
        centred(tuneView, area, t, strip.space, kTuneViewWidth, kTallViewHeight);
    }
    {
        const auto area = inset(upper[1]);
        const Strip strip(area);
        const int t = std::min(strip.space, kTitleBand);
        layoutPairs(strip.bounds, {{&swarmWaveLabel, &swarmWave, std::nullopt}});
        centred(swarmWaveView, area, t, strip.space, kWaveViewWidth, kWaveViewHeight);
        swarmTitle.setBounds(area.getX(), area.getY() + t - std::min(t, kTitleHeight), area.getWidth(),
                             std::min(t, kTitleHeight));
    }

    const auto& lower = rows[1];
    // The title spans both cells, so its band is cut off before the split, and the cells below
    // pass 0 as their top. With u = 20 it covers 16 to 28 px below the box's top, ending exactly
    // where the cells' inset contents start (20 + 8).
    const int u = std::min(lower.getHeight(), kTitleBand);
    mainTitle.setBounds(lower.getX(), lower.getY() + kInset + u - std::min(u, kTitleHeight), lower.getWidth(),
                        std::min(u, kTitleHeight));
    const auto cells = splitHalves({lower.getX(), lower.getY() + u, lower.getWidth(), lower.getHeight() - u},
                                   Orientation::horizontal, kGap);
    {
        const auto area = inset(cells[0]);
        const Strip strip(area);
        layoutPairs(strip.bounds, {{&octaveLabel, &octave, std::nullopt}});
        centred(octaveView, area, 0, strip.space, kWaveViewWidth, kTallViewHeight);
    }
    {
        const auto area = inset(cells[1]);
        const Strip strip(area);
        layoutPairs(strip.bounds, {{&mainWaveLabel, &mainWave, std::nullopt}});
        centred(mainWaveView, area, 0, strip.space, kWaveViewWidth, kWaveViewHeight);
    }
}
} // namespace linqora::marrowin2
