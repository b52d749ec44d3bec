/*
 * Builds a filter's editing panels and lays them out. In GenericFilterPanel the handles that hold
 * a parameter steer everything: the constructor uses them to pick controls, bindings and the
 * graph's curve, and resized() tests them again to share out the width, so a new control has to be
 * added in both places. makeGenericFilterPanel() therefore describes a machine by the handles it
 * leaves empty. FilterEnvelopePanel has a fixed set of controls instead, and its boxes, switches
 * and graph meet only in the parameters that bindParameters() gives them.
 */
#include "models/quillon2/editor/panels/FilterPanels.h"

#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/IconFonts.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
// The FILTER section's hue, whatever hue the panels are given later.
constexpr int kFilterHue = 11;

// A slider's box width by size mode: 24, 32 or 48 px.
constexpr int kSmallBox = 0;
constexpr int kMediumBox = 1;
constexpr int kWideBox = 2;

// An optional that holds a null pointer counts as absent too, so code behind this test may
// dereference the handle twice. has_value() has to come first, as an empty optional must not be
// dereferenced.
bool present(const OptionalHandle& parameter)
{
    return parameter.has_value() && *parameter != nullptr;
}

void showIcon(juce::Component& owner, widgets::SmallLabel& icon, float size, juce::Justification justification)
{
    icon.setFont(widgets::getVostrelIconFont(size));
    icon.setJustificationType(justification);
    // The icons overlap the dial's corners; a drag that starts on one still
    // turns the knob.
    icon.setInterceptsMouseClicks(false, false);
    owner.addAndMakeVisible(icon);
}
} // namespace

FilterModeKnob::FilterModeKnob() : widgets::UniversalKnob(std::nullopt)
{
    const auto size = static_cast<float>(iconSize);
    showIcon(*this, lowIcon, size, juce::Justification::bottomLeft);
    showIcon(*this, bandIcon, size, juce::Justification::centredTop);
    showIcon(*this, highIcon, size, juce::Justification::bottomRight);
    showValueLabel = false;
    valueLabel->setVisible(false);
}

void FilterModeKnob::paint(juce::Graphics& g)
{
    // The band icon takes the top row; the dial sits below it.
    juce::Graphics::ScopedSaveState state(g);
    // Moves only what the base class paints; the icons are child components with bounds of their
    // own and stay put. getDialArea() adds the same iconSize, so the two have to change together.
    g.setOrigin(0, iconSize);
    widgets::UniversalKnob::paint(g);
}

juce::Rectangle<int> FilterModeKnob::getDialArea() const
{
    // As the look-and-feel draws the dial: a square of at most 40 px, one
    // pixel below the top, centred across the knob.
    const int side = std::max(0, std::min(getHeight() - 1, 40));
    const int diameter = std::min(side, getWidth());
    // A knob 50 wide and 60 high has side 40 and diameter 40, which puts the dial at x = 5, y = 14
    // + 1 = 15. At 30 wide the diameter falls to 30 and the dial is centred in the 40 px square,
    // at y = 15 + 5 = 20.
    return {(getWidth() - diameter) / 2, iconSize + 1 + (side - diameter) / 2, diameter, diameter};
}

void FilterModeKnob::resized()
{
    widgets::UniversalKnob::resized();
    const int w = getWidth();
    const int h = getHeight();
    bandIcon.setBounds((w - iconSize) / 2, (std::min(h, iconSize) - iconSize) / 2, iconSize, iconSize);
    const auto dial = getDialArea();
    // The two lower icons share a span reaching 12 px past the dial on both sides. For a dial of
    // 40 at x = 20 the span runs from 8 to 72, with the low icon at 8 to 22 and the high icon at
    // 58 to 72. A dial under 4 px leaves less than two icon widths, and the high icon is narrowed
    // so that they don't overlap.
    const int spread = std::max(dial.getWidth() + 24, 0);
    const int left = dial.getX() - 12;
    const int top = dial.getY() - 2;
    const int height = std::max(dial.getHeight(), 0);
    const int lowWidth = std::min(spread, iconSize);
    const int highWidth = std::min(spread - lowWidth, iconSize);
    lowIcon.setBounds(left, top, lowWidth, height);
    highIcon.setBounds(left + spread - highWidth, top, highWidth, height);
}

// The arguments are moved into the const members, so the body must read the members and not the
// emptied parameters. filterTypeSwitch is declared after the selector and the graph its callback
// uses, so it is destroyed before them.
GenericFilterPanel::GenericFilterPanel(OptionalHandle frequencyParameter, OptionalHandle resonanceParameter,
                                       OptionalHandle envDepthParameter, OptionalHandle keyTrackingParameter,
                                       OptionalHandle filterTypeParameter, OptionalHandle gainParameter,
                                       OptionalHandle qParameter, OptionalHandle filterModeParameter,
                                       OptionalHandle feedbackParameter, OptionalHandle lpfParameter,
                                       std::uint8_t combFlag)
    : filterTypeSelector(std::vector<vostrel::MultiModeFilterType>{0, 4, filter_curve::kOff}),
      frequency(std::move(frequencyParameter)), resonance(std::move(resonanceParameter)),
      envDepth(std::move(envDepthParameter)), keyTracking(std::move(keyTrackingParameter)),
      filterType(std::move(filterTypeParameter)), gain(std::move(gainParameter)), q(std::move(qParameter)),
      filterMode(std::move(filterModeParameter)), feedback(std::move(feedbackParameter)), lpf(std::move(lpfParameter)),
      filterTypeSwitch([this](int) { showSelectedFilterType(); })
{
    // Frequency is shown even without a parameter; only the binding depends on it.
    addAndMakeVisible(frequencyLabel);
    addAndMakeVisible(frequencySlider);
    frequencySlider.style.boxSize = kWideBox;
    if (present(frequency))
        bindTextBoxModSlider(frequencySlider, *frequency);

    // Each row ties a handle to its label and box by pointer, so the loop works on the members
    // themselves. A control whose handle is absent is never added to the panel.
    const std::pair<const OptionalHandle*, std::pair<widgets::SmallLabel*, Adaptable<gui_widgets::TextBoxModSlider>*>>
        optionalColumns[] = {{&resonance, {&resonanceLabel, &resonanceSlider}},
                             {&gain, {&gainLabel, &gainSlider}},
                             {&feedback, {&feedbackLabel, &feedbackSlider}},
                             {&q, {&qLabel, &qSlider}},
                             {&lpf, {&lpfLabel, &lpfSlider}}};
    for (const auto& [parameter, controls] : optionalColumns)
    {
        if (!present(*parameter))
            continue;
        addAndMakeVisible(*controls.first);
        addAndMakeVisible(*controls.second);
        controls.second->style.boxSize = kMediumBox;
        bindTextBoxModSlider(*controls.second, **parameter);
    }

    // Like frequency, these two are shown in any case and bound only when their handle is present.
    for (auto [label, slider, parameter] : {std::tuple{&envDepthLabel, &envDepthSlider, &envDepth},
                                            std::tuple{&keyTrackingLabel, &keyTrackingSlider, &keyTracking}})
    {
        addAndMakeVisible(*label);
        addAndMakeVisible(*slider);
        slider->style.boxSize = kMediumBox;
        if (present(*parameter))
            bindTextBoxModSlider(*slider, **parameter);
    }

    addAndMakeVisible(graph);
    graph.setTooltip("Click and drag to change cutoff frequency and resonance of the filter.");
    graph.repaint();

    // The first handle found decides, so a type parameter wins over a mode, a mode over a gain and
    // a gain over a feedback. For feedback the flag is added to the curve number: 20 + 0 is kComb
    // and 20 + 1 is kCombPlus, so the flag must be 0 or 1.
    if (present(filterType))
    {
        addAndMakeVisible(filterTypeSelector);
        bindSelectFilterType(filterTypeSelector, *filterType);
        // The selector is bound before this, because the callback takes the type from the selector
        // and ignores the value it is passed.
        bindFunctionWrapper(filterTypeSwitch, *filterType);
    }
    else if (present(filterMode))
    {
        addAndMakeVisible(filterTypeLabel);
        addAndMakeVisible(filterModeKnob);
        filterModeKnob.setCompact(true);
        filterModeKnob.setColour(widgets::BaseKnob::backgroundColourId, paletteColour(*this, kFilterHue, 3));
        bindFilterModeKnob(filterModeKnob, *filterMode);
        graph.setFilterType(filter_curve::kMultimode);
    }
    else if (present(gain))
        graph.setFilterType(filter_curve::kEqualiser);
    else if (present(feedback))
        graph.setFilterType(filter_curve::kComb + combFlag);
    else
        graph.setFilterType(filter_curve::kFourPole);

    for (auto* label : {&filterTypeLabel, &frequencyLabel, &resonanceLabel, &envDepthLabel, &keyTrackingLabel,
                        &gainLabel, &qLabel, &feedbackLabel, &lpfLabel})
        label->setJustificationType(juce::Justification::centredTop);

    // Absent handles are passed along as they are. The filter type isn't among the arguments; the
    // graph learns it through showSelectedFilterType().
    bindMultimodeFilterComponent(graph, frequency, resonance, gain, q, filterMode, feedback, lpf);

    // The true asks for the mouse events of all nested children as well, so the panel also hears
    // clicks that land on its boxes and graph.
    addMouseListener(this, true);
}

GenericFilterPanel::~GenericFilterPanel()
{
    removeMouseListener(this);
}

void GenericFilterPanel::showSelectedFilterType()
{
    // The selector's type numbers serve directly as the graph's curve numbers, so 0, 4 and 7 go
    // through unchanged.
    const auto type = filterTypeSelector.getSelectedFilterType();
    graph.setFilterType(type);
    graph.setEnabled(type != filter_curve::kOff);
}

void GenericFilterPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // The slider row at the bottom; lower than the strip, the whole panel is
    // the row.
    const int strip = std::min(h, kStripHeight);
    // Centres the 36 px row in the strip less 4 px: at a height of 200 the strip starts at 152 and
    // the row at 152 + (44 - 36) / 2 = 156.
    const int rowY = (h - strip) + (std::max(strip - 4, 0) - kRowHeight) / 2;

    int graphY = 16;
    int graphWidth = std::max(w - 16, 0);
    int graphHeight = std::max(std::max(h - strip - 16, 0) - 8, 0);

    if (present(filterType))
    {
        // The type buttons take up to 20 px off the top of the graph. In a panel of 300 by 200
        // they sit at x = 95, y = 8, and the graph shrinks from 128 px at y = 16 to 108 px at y =
        // 36.
        const int s = std::min(graphHeight, 20);
        filterTypeSelector.setBounds((graphWidth - 110) / 2 + 8, (s - 20) / 2 + 8, 110, 20);
        graphY += s;
        graphHeight -= s;
    }

    int columns = 0;
    for (const auto* parameter : {&frequency, &resonance, &envDepth, &keyTracking, &gain, &q, &feedback, &lpf})
        columns += present(*parameter) ? 1 : 0;
    // Avoids dividing by zero below; without any of these parameters the row and the graph get no
    // bounds here.
    if (columns == 0)
        return;
    // The fraction is cut off: at a panel width of 300 the graph width is 284, giving 71 px for
    // four columns and 56 px for five.
    const int u = static_cast<int>(static_cast<float>(graphWidth) * (1.0f / static_cast<float>(columns)));

    int next = 0;
    const auto place = [&](widgets::SmallLabel& label, gui_widgets::TextBoxModSlider& slider, int x, int width) {
        vostrel::layoutLabelsAndShortComponents({x, rowY, width, kRowHeight}, label, slider);
    };
    // Takes the next free column and moves `next` past it. The width is capped at what is left, so
    // `next` can't run beyond the panel.
    const auto column = [&](widgets::SmallLabel& label, gui_widgets::TextBoxModSlider& slider) {
        const int width = std::min(w - next, u);
        place(label, slider, next, width);
        next += width;
    };

    // The 16 px taken off for graphWidth go to the frequency box. With four columns at a width of
    // 300 that is 87 + 3 * 71 = 300, the full panel.
    const int frequencyWidth = std::min(w, u + 16);
    place(frequencyLabel, frequencySlider, 0, frequencyWidth);
    next = frequencyWidth;

    // One column for whichever of the three is found first, then one for Q or LPF. The panels from
    // makeGenericFilterPanel() hold at most one handle of each group, so the columns counted match
    // those placed.
    if (present(resonance))
        column(resonanceLabel, resonanceSlider);
    else if (present(gain))
        column(gainLabel, gainSlider);
    else if (present(feedback))
        column(feedbackLabel, feedbackSlider);

    if (present(q))
        column(qLabel, qSlider);
    else if (present(lpf))
        column(lpfLabel, lpfSlider);

    // The env. depth box reaches 4 px into its neighbours on both sides.
    const int depthWidth = std::min(w - next, u);
    // `next` moves on by the plain column width, so the overlap doesn't shift key tracking: from
    // next = 158 and a width of 71 the box spans 154 to 233, and the next column starts at 229.
    place(envDepthLabel, envDepthSlider, next - 4, std::max(depthWidth + 8, 0));
    next += depthWidth;

    column(keyTrackingLabel, keyTrackingSlider);

    if (present(filterMode) && !present(filterType))
    {
        // The knob's width comes off the graph. At a panel width of 300 with four columns the knob
        // is 79 wide at x = 219, and the graph keeps 205 px from x = 8 to 213, which leaves a gap
        // of 6.
        const int knobWidth = std::min(graphWidth, u + 8);
        const int x = graphWidth - knobWidth + 14;
        const int labelHeight = std::min(graphHeight, 12);
        filterTypeLabel.setBounds(x, graphY - 8, knobWidth, labelHeight);
        filterModeKnob.setBounds(x, graphY - 8 + labelHeight, knobWidth, graphHeight - labelHeight);
        graphWidth -= knobWidth;
    }

    // Comes last, since the type buttons and the mode knob have by now taken their share of the
    // graph's area.
    graph.setBounds(8, graphY, graphWidth, graphHeight);
}

std::unique_ptr<GenericFilterPanel> makeGenericFilterPanel(FilterMachine machine,
                                                           const FilterPanelParameters& p,
                                                           bool combPlusFlag)
{
    // Fills the places of parameters a machine lacks. The constructor takes ten handles of one
    // type, so two swapped arguments would still compile; their positions have to be checked by
    // hand.
    const OptionalHandle none;
    switch (machine)
    {
    case FilterMachine::multimode:
        return std::make_unique<GenericFilterPanel>(p.frequency, p.resonance, p.envDepth, p.keyTracking, none, none,
                                                    none, p.mode, none, none, std::uint8_t{0});
    case FilterMachine::fourPoleLowPass:
        return std::make_unique<GenericFilterPanel>(p.frequency, p.resonance, p.envDepth, p.keyTracking, none, none,
                                                    none, none, none, none, std::uint8_t{0});
    // The equaliser's eqMode goes in the Q place and so gets the box labelled Q.
    case FilterMachine::equalizer:
        return std::make_unique<GenericFilterPanel>(p.frequency, none, p.envDepth, p.keyTracking, none, p.gain,
                                                    p.eqMode, none, none, none, std::uint8_t{0});
    case FilterMachine::comb:
        return std::make_unique<GenericFilterPanel>(p.frequency, none, p.envDepth, p.keyTracking, none, none, none,
                                                    none, p.feedback, p.lowPass, std::uint8_t{0});
    // The only machine that fills the filter type place, which is what brings up the type buttons.
    case FilterMachine::legacy:
        return std::make_unique<GenericFilterPanel>(p.frequency, p.resonance, p.envDepth, p.keyTracking,
                                                    p.filterSwitch, none, none, none, none, none, std::uint8_t{0});
    case FilterMachine::combPlus:
        return std::make_unique<GenericFilterPanel>(p.frequency, none, p.envDepth, p.keyTracking, none, none, none,
                                                    none, p.feedback, p.lowPass,
                                                    static_cast<std::uint8_t>(combPlusFlag ? 1 : 0));
    }
    // Reached only by a value outside the enumerators, such as 6 cast to FilterMachine; the caller
    // then gets a null pointer.
    return nullptr;
}
} // namespace linqora::quillon2

namespace linqora::quillon2::gui_widgets
{
namespace
{
// The infinite-time switches' value map: off gives back the remembered time
// (126 when none was remembered), on is 127.
template <typename Values>
ParamAdapter<int> infiniteTime()
{
    // Works for a type that has these three fields and converts to ParamAdapter<int>. Each call
    // starts from a new object, so decay and release don't share a remembered time.
    Values values;
    values.current = 0;
    values.remembered = 126;
    values.onValue = 127;
    return values;
}
} // namespace

FilterEnvelopePanel::FilterEnvelopePanel()
{
    for (auto* slider : {&attackSlider, &decaySlider, &sustainSlider, &releaseSlider, &delaySlider})
        addAndMakeVisible(*slider);
    addAndMakeVisible(resetSwitch);
    for (auto* toggle : {&infiniteDecaySwitch, &infiniteReleaseSwitch})
    {
        addAndMakeVisible(*toggle);
        toggle->setToggleable(true);
    }
    addAndMakeVisible(graph);
    graph.setTooltip("Click and drag to edit the control points of the envelope.");
    graph.showDelayHandle = true;
    for (auto* label : {&attackLabel, &decayLabel, &sustainLabel, &releaseLabel, &resetLabel, &infiniteDecayLabel,
                        &infiniteReleaseLabel, &delayLabel})
    {
        addAndMakeVisible(*label);
        label->setJustificationType(juce::Justification::centredTop);
    }
    for (auto* line : {&attackLine, &decayLine, &releaseLine})
    {
        addAndMakeVisible(*line);
        colourConnectorLine(*line, kFilterHue);
    }
    addMouseListener(this, true);
}

FilterEnvelopePanel::~FilterEnvelopePanel()
{
    removeMouseListener(this);
}

// Decay and release are each bound three times, to a box, a switch and the graph, so those
// controls all edit one parameter. The handles must not be moved from before the graph, bound
// last, has received them.
void FilterEnvelopePanel::bindParameters(std::shared_ptr<GuiParameterIfc> attack, std::shared_ptr<GuiParameterIfc> decay,
                                         std::shared_ptr<GuiParameterIfc> sustain,
                                         std::shared_ptr<GuiParameterIfc> release,
                                         std::shared_ptr<GuiParameterIfc> delay, std::shared_ptr<GuiParameterIfc> reset)
{
    bindTextBoxModSlider(attackSlider, attack);
    bindTextBoxModSlider(decaySlider, decay);
    bindLabeledOnOffButtonWithParamAdapter(infiniteDecaySwitch, infiniteTime<DecayParamAdapter>(), decay);
    bindTextBoxModSlider(sustainSlider, sustain);
    bindTextBoxModSlider(releaseSlider, release);
    bindLabeledOnOffButtonWithParamAdapter(infiniteReleaseSwitch, infiniteTime<ReleaseParamAdapter>(), release);
    bindTextBoxModSlider(delaySlider, delay);
    bindLabeledOnOffButton(resetSwitch, reset);
    bindEnvelopePanelGraph(graph, attack, decay, sustain, release, delay, reset);
}

void FilterEnvelopePanel::resized()
{
    const vostrel::LabelAndComponent header{std::nullopt, &graph, std::nullopt};
    // The order here is the order of the columns. Reset follows attack and each infinite-time
    // switch follows its own box, so every connector line joins two neighbours.
    std::vector<vostrel::LabelAndComponent> row{
        {&delayLabel, &delaySlider, std::nullopt},          {&attackLabel, &attackSlider, std::nullopt},
        {&resetLabel, &resetSwitch, std::nullopt},          {&decayLabel, &decaySlider, std::nullopt},
        {&infiniteDecayLabel, &infiniteDecaySwitch, std::nullopt}, {&sustainLabel, &sustainSlider, std::nullopt},
        {&releaseLabel, &releaseSlider, std::nullopt},      {&infiniteReleaseLabel, &infiniteReleaseSwitch, std::nullopt}};
    vostrel::layoutHeaderAndShortComponents(
        getLocalBounds(), header, std::move(row),
        [](juce::Rectangle<int>& bounds, juce::Rectangle<int>) { bounds = vostrel::sectionContentBounds(bounds); });
    // The lines take their place from the controls they join, so this has to follow the layout
    // above; done earlier, they would be set from the old bounds.
    vostrel::setConnectorLineBounds(attackLine, attackSlider, resetSwitch);
    vostrel::setConnectorLineBounds(decayLine, decaySlider, infiniteDecaySwitch);
    vostrel::setConnectorLineBounds(releaseLine, releaseSlider, infiniteReleaseSwitch);
}
} // namespace linqora::quillon2::gui_widgets
