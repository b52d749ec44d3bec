/*
 * Builds, binds and lays out two modulator panels: one for an LFO with its waveform display, and
 * one for a list of destination and depth pairs. LfoPanel creates its controls first and gets its
 * parameters later through bindParameters, while GenericModulatorPanel binds each control as it
 * builds it. The waveform parameter feeds the selector, the display and a switch that calls
 * showWaveform, which swaps the start phase and slew knobs lying on the same spot. A timer polls
 * the live value function, if there is one, and passes the result to the display. Each resized()
 * derives all positions afresh from the panel's size.
 */
#include "models/quillon2/editor/adapters/LfoPanels.h"

#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/LineLayout.h"
#include "editor/widgets/StockValueTexts.h"

#include <algorithm>
#include <array>

namespace linqora::quillon2
{
// The handle is dereferenced at once, so destination must not be null.
std::shared_ptr<DestinationBoxAdapter> makeDestinationBoxAdapter(juce::ComboBox& box,
                                                                 const std::shared_ptr<GuiParameterIfc>& destination,
                                                                 const ParameterHandles& alsoHeard)
{
    return DestinationBoxAdapter::create(box, *destination, alsoHeard);
}
} // namespace linqora::quillon2

namespace linqora::quillon2::gui_widgets
{
namespace
{
// The multiplier is a coarse value: its icon goes by the step it stands on.
juce::Path multiplierIcon(double value)
{
    // One step is 256 units of the parameter, so a value of 768 asks for the icon of 3.0.
    return widgets::valueGroupIcon(value / 256.0);
}
} // namespace

// The switch's callback captures this, so the panel has to stay at one address for as long as the
// switch can call it.
LfoPanel::LfoPanel(int slewWaveformIndex, std::function<float()> liveValueFunction)
    : multiplierKnob(std::function<juce::Path(double)>(multiplierIcon)),
      waveformSwitch([this](int waveform) { showWaveform(waveform); }), slewWaveform(slewWaveformIndex),
      liveValue(std::move(liveValueFunction))
{
    // A signed range with 0 as the resting value, set without notification so that no listener
    // takes it for a user's change.
    fadeKnob.setRange(-64.0, 63.0, 1.0);
    fadeKnob.setValue(0.0, juce::dontSendNotification);

    addAndMakeVisible(speedKnob);
    addAndMakeVisible(startPhaseKnob);
    // Added hidden, because it shares its place with the start phase knob; showWaveform makes it
    // visible when the waveform calls for it.
    addChildComponent(slewKnob);
    addAndMakeVisible(multiplierKnob);
    addAndMakeVisible(depthKnob);
    addAndMakeVisible(fadeKnob);
    addAndMakeVisible(destinationBox);
    addAndMakeVisible(waveformDisplay);

    waveformDisplay.showCurrentValue = true;
    waveformDisplay.repaint();
    waveformDisplay.setTooltip("Click and drag to change the start phase of the LFO.");
    waveformDisplay.graph.showGrid = false;

    addAndMakeVisible(waveformSelector);
    addAndMakeVisible(triggerModeSelector);
    triggerModeSelector.labelPlacement = 4;
    triggerModeSelector.buttonBounds = {0, 0, 33, 12};
    triggerModeSelector.gap = 0;

    for (auto* label : {&speedLabel, &multiplierLabel, &startPhaseLabel, &fadeLabel, &destinationLabel, &depthLabel})
    {
        addAndMakeVisible(*label);
        label->setJustificationType(juce::Justification::centredTop);
    }

    // The second argument extends this to all nested children, so the panel's own mouse handlers
    // also hear events that land on its knobs and boxes.
    addMouseListener(this, true);

    // Without a live value function no timer runs and the display gets no current value from this
    // panel.
    if (liveValue)
        startTimer(kLiveValueIntervalMs);
}

LfoPanel::~LfoPanel()
{
    // Ends the ticks before the members that timerCallback uses are destroyed.
    stopTimer();
}

void LfoPanel::bindParameters(const std::shared_ptr<GuiParameterIfc>& speed,
                              const std::shared_ptr<GuiParameterIfc>& multiplier,
                              const std::shared_ptr<GuiParameterIfc>& fade,
                              const std::shared_ptr<GuiParameterIfc>& triggerMode,
                              const std::shared_ptr<GuiParameterIfc>& startPhase,
                              const std::optional<std::shared_ptr<GuiParameterIfc>>& slewParameter,
                              const std::shared_ptr<GuiParameterIfc>& waveform,
                              const std::shared_ptr<GuiParameterIfc>& destination,
                              const std::shared_ptr<GuiParameterIfc>& depth,
                              const std::shared_ptr<GuiParameterIfc>& machineType,
                              const std::shared_ptr<GuiParameterIfc>& filterMachineType,
                              const ParameterHandles& alsoHeard)
{
    bindUniversalKnob(speedKnob, speed);
    bindUniversalKnob(multiplierKnob, multiplier);
    bindFadeSlider(fadeKnob, fade);
    bindUniversalKnob(startPhaseKnob, startPhase);
    // Both an empty optional and a null handle mean that this LFO has no slew; the member then
    // stays unset and the knob unbound.
    if (slewParameter.has_value() && *slewParameter != nullptr)
    {
        // Has to be set before the waveform switch is bound at the end, since showWaveform does
        // nothing while slew is empty.
        slew = slewParameter;
        bindUniversalKnob(slewKnob, *slew);
    }
    bindUniversalKnob(depthKnob, depth);
    bindSelectLFOWaveform(waveformSelector, waveform);
    bindTriggerModeSelector(triggerModeSelector, triggerMode);
    bindLFOVisualizer(waveformDisplay, waveform, triggerMode);
    // The two machine types are used for the destination box alone.
    bindDestinationBox(destinationBox, destination, machineType, filterMachineType, alsoHeard);
    bindFunctionWrapper(waveformSwitch, waveform);
}

void LfoPanel::showWaveform(int waveform)
{
    // Without a slew parameter the start phase knob and its caption stay in place for every
    // waveform.
    if (! slew.has_value())
        return;
    const bool showsSlew = waveform == slewWaveform;
    // One caption serves both knobs, so its text has to change together with their visibility.
    startPhaseLabel.setText(showsSlew ? "Slew" : "Start Phase", juce::dontSendNotification);
    slewKnob.setVisible(showsSlew);
    startPhaseKnob.setVisible(! showsSlew);
}

void LfoPanel::timerCallback()
{
    // The display itself skips a value equal to the one it shows (a NaN is
    // never equal), so a standing LFO costs no paints.
    if (liveValue)
        waveformDisplay.setCurrentValue(liveValue());
}

void LfoPanel::paint(juce::Graphics& g)
{
    FilledPanel::paint(g);
    // Drawn over the panel's background but beneath the child components, which paint later. The
    // rectangle comes from the last resized().
    g.setColour(paletteColour(*this, kLeftColumnHue, 3));
    g.fillRect(leftColumn);
}

void LfoPanel::resized()
{
    using vostrel::SliceItem;
    using Orientation = vostrel::internal::Orientation;

    // An 8 px margin on every side; the clamps keep a panel smaller than 16 px from producing
    // negative sizes.
    const juce::Rectangle<int> area(8, 8, std::max(getWidth() - 16, 0), std::max(getHeight() - 16, 0));
    std::array<juce::Rectangle<int>, 3> columns;
    // What the fixed left column leaves is shared 2 to 3: with 500 px left over, the middle gets
    // 200 and the right 300.
    vostrel::splitRectangle(area,
                            std::array<SliceItem, 3>{SliceItem{kLeftColumnWidth, SliceItem::fixed},
                                                     SliceItem{2, SliceItem::proportional},
                                                     SliceItem{3, SliceItem::proportional}},
                            columns, Orientation::horizontal, 0);
    const auto [left, middle, right] = columns;

    leftColumn = left;
    std::array<juce::Rectangle<int>, 3> rows;
    vostrel::splitRectangle(left,
                            std::array<SliceItem, 3>{SliceItem{20, SliceItem::fixed},
                                                     SliceItem{1, SliceItem::proportional},
                                                     SliceItem{20, SliceItem::fixed}},
                            rows, Orientation::vertical, 0);
    // The selector gives up 2 px on its left side, while the trigger mode selector below keeps its
    // left edge and gives them up on the right.
    waveformSelector.setBounds(rows[0].getX() + 2, rows[0].getY(), std::max(rows[0].getWidth() - 2, 0),
                               rows[0].getHeight());
    waveformDisplay.setBounds(rows[1].reduced(8));
    triggerModeSelector.setBounds(rows[2].withWidth(std::max(rows[2].getWidth() - 2, 0)));

    // Limited to the column's width so the widths below cannot go negative: a 5 px column gives an
    // inset of 5 and a width of 0.
    const int inset = std::min(middle.getWidth(), 8);
    destinationBox.setBounds(middle.getX() + inset, middle.getY() + (middle.getHeight() - 24) / 2,
                             middle.getWidth() - inset, 24);
    // From 32 px of column height on, the label sits 12 px down. Below that it is centred in the
    // room left under those 12 px: a height of 26 leaves 14, which gives -3 and puts the label 9
    // px down.
    const int labelRoom = middle.getHeight() < 32 ? middle.getHeight() - 12 : 20;
    destinationLabel.setBounds(middle.getX() + inset, middle.getY() + 12 + (std::max(labelRoom, 0) - 20) / 2,
                               middle.getWidth() - inset, 20);

    // Five equal shares, so a 300 px column gives each knob 60 px. The slew knob is left out, as a
    // sixth item would narrow all the others.
    vostrel::layoutLabelsAndTallComponents(Orientation::horizontal, right,
                                           {{&depthLabel, &depthKnob, std::nullopt},
                                            {&startPhaseLabel, &startPhaseKnob, std::nullopt},
                                            {&fadeLabel, &fadeKnob, std::nullopt},
                                            {&speedLabel, &speedKnob, std::nullopt},
                                            {&multiplierLabel, &multiplierKnob, std::nullopt}});
    // Copied after the layout has placed the start phase knob, so showWaveform can swap the two by
    // visibility alone, with no new layout.
    slewKnob.setBounds(startPhaseKnob.getBounds());
}

GenericModulatorPanel::GenericModulatorPanel(const std::vector<DestinationPair>& pairs,
                                             const std::shared_ptr<GuiParameterIfc>& machineType,
                                             const std::shared_ptr<GuiParameterIfc>& filterMachineType,
                                             const ParameterHandles& alsoHeard)
{
    int n = 0;
    // Each pass adds one entry to all four vectors, and resized() relies on that by using one
    // index for them all. The controls live on the heap, so growing a vector moves only pointers
    // and each control keeps the address its parent knows it by.
    for (const auto& pair : pairs)
    {
        ++n;
        auto destinationLabel = std::make_unique<widgets::SmallLabel>("Destination " + juce::String(n));
        addAndMakeVisible(*destinationLabel);
        destinationLabel->setJustificationType(juce::Justification::centredTop);
        destinationLabels.push_back(std::move(destinationLabel));

        auto depthLabel = std::make_unique<widgets::SmallLabel>("Depth " + juce::String(n));
        addAndMakeVisible(*depthLabel);
        depthLabel->setJustificationType(juce::Justification::centredTop);
        depthLabels.push_back(std::move(depthLabel));

        auto depthKnob = std::make_unique<Adaptable<widgets::UniversalKnob>>();
        addAndMakeVisible(*depthKnob);
        depthKnob->setValueLabelPosition(juce::Justification::centredRight);
        bindUniversalKnob(*depthKnob, pair.depth);
        depthKnobs.push_back(std::move(depthKnob));

        auto destinationBox = std::make_unique<Adaptable<juce::ComboBox>>();
        addAndMakeVisible(*destinationBox);
        bindDestinationBox(*destinationBox, pair.destination, machineType, filterMachineType, alsoHeard);
        destinationBoxes.push_back(std::move(destinationBox));
    }
}

void GenericModulatorPanel::resized()
{
    const int contentWidth = std::max(getWidth() - 16, 0);
    const int contentHeight = std::max(getHeight() - 16, 0);
    const int pairs = static_cast<int>(depthKnobs.size());
    // Every source of the unit has four destinations, two rows of two; one
    // alone still gets a row.
    const int rows = std::max(pairs / 2, 1);
    // Four pairs in 160 px of content give two rows of 80 px; the division by 2 makes each cell
    // half the content width.
    const int r = contentHeight / rows;
    const int e = contentWidth / 2;

    // Each cell has the depth knob on the right and the destination on the left, 2 px apart. An 80
    // px row splits into 4 px of space, 12 px of label and m = 64 for the controls.
    const int l = std::min(e, kDepthKnobWidth);
    const int t = std::min(r, 4);
    const int lh = std::min(r - t, 12);
    const int m = r - t - lh;
    const int dl = std::max(e - l - 2, 0);
    // The 24 px box is centred while m is below 40 and stays 8 px down from there on. The two
    // rules meet at 40, where centring gives 8 as well, so the box does not jump during a resize.
    const int q = m < 40 ? (m - 24) / 2 : 8;

    int x = 8;
    int y = 8;
    int remaining = contentHeight;
    for (size_t i = 0; i < depthKnobs.size(); ++i)
    {
        // Cells fill downwards first. With 160 px and rows of 80, nothing remains after two pairs,
        // so the third starts at the top of the right half.
        if (remaining < r)
        {
            x += e;
            y = 8;
            remaining = contentHeight;
        }
        depthLabels[i]->setBounds(x + e - l, y + t, l, lh);
        // Normally flush with the cell's right edge. In a cell narrower than the knob, l equals e
        // and the negative half difference centres the knob, so it overhangs both sides evenly.
        depthKnobs[i]->setBounds(x + e - l + (e < kDepthKnobWidth ? e - kDepthKnobWidth : 0) / 2,
                                 y + t + lh + (m - kDepthKnobHeight) / 2, kDepthKnobWidth, kDepthKnobHeight);
        destinationLabels[i]->setBounds(x, y + t, dl, lh);
        // Inset 4 px on both sides of the label's width: a dl of 100 gives a box 92 px wide.
        destinationBoxes[i]->setBounds(x + 4, y + t + lh + q, std::max(dl - 8, 0), 24);
        y += r;
        remaining -= r;
    }
}
} // namespace linqora::quillon2::gui_widgets
