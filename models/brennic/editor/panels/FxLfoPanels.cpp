/*
 * Builds the editor for the FX track's two LFOs and keeps controls, waveform graph and stored
 * values in step. The constructor ties sliders and knobs to identifier members that are filled in
 * later, by setParameterIds, which then starts listening. From there a user's change goes out
 * through the bound controls or, for the two button rows, through changeListenerCallback; values
 * coming in arrive at valueChanged, which handles waveform and trigger mode itself and hands the
 * rest to FxPanel. The graph is fed from both directions. DoubleLfoPanel holds two such panels,
 * sets up their destination boxes and splits its width between them.
 */
#include "models/brennic/editor/panels/FxLfoPanels.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/brennic/editor/panels/LfoGraph.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
// Bounds the index given to the waveform row in valueChanged: 0 to 6 select a button.
constexpr int kWaveformCount = 7;
// The hue the FX tab gives its LFOs; the title is drawn in it from the start.
constexpr int kTitleHue = 12;

// Keeps the subtractions in resized from giving a negative size: with d at 0, d - 8 becomes 0, not
// -8.
int atLeastZero(int value) { return std::max(value, 0); }
} // namespace

// Both destination boxes start on the same identifier; setParameterIds gives each its own before
// the panel listens.
FxLFOPanel::FxLFOPanel(BrennicAudioProcessor& processor, BrennicDataObject& fx, int sources)
    : FxPanel(processor, fx, sources), visualizer(),
      destinationA(processor, fx, Sound_Lfo1Dest1),
      destinationB(processor, fx, Sound_Lfo1Dest1),
      multiplierSlider(widgets::valueGroupIcon)
{
    addAndMakeVisible(visualizer);
    visualizer.setTooltip(juce::translate("The LFO waveform. Drag horizontally to change start phase position."));
    visualizer.graph.showGrid = false;

    // Value boxes in the wider bracket; none turns with the wheel.
    const auto addBox = [this](widgets::TextBoxSlider& box, double low, double high, const char* tooltip) {
        addAndMakeVisible(box);
        box.setRange(low, high, 1.0);
        // The step of 1.0 keeps each box on whole numbers, so the cast to int in the start phase
        // binding below loses nothing.
        box.boxSize = 1;
        box.setTooltip(juce::translate(tooltip));
    };
    addBox(startPhaseSlider, 0.0, 127.0, "Sets the wave phase where the LFO will start when trigged.");
    addBox(multiplierSlider, 0.0, kMultiplierTop,
           "Sets LFO sync mode, and multiplies the speed by an integer factor. Prefix (x) syncs the LFO to the "
           "tempo and (.) lets the LFO run free.");
    multiplierSlider.textFromValueFunction = widgets::powerOfTwoText;
    addBox(speedSlider, -64.0, 63.0,
           "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using "
           "negative values.");

    // Bare buttons: the row has no caption of its own.
    addAndMakeVisible(triggerSelector);
    triggerSelector.label.setText({}, juce::dontSendNotification);
    triggerSelector.labelPlacement = 4;
    triggerSelector.buttonBounds = {0, 0, 36, 24};
    // Paired with the removal in the destructor, as is the waveform row's registration below.
    triggerSelector.addChangeListener(this);

    addBox(fadeSlider, -64.0, 63.0,
           "Fades the LFO modulation in or out. Positive values for fade-out, negative values for fade-in. Mid "
           "position results in no fade in/out.");

    addAndMakeVisible(destinationA);
    destinationA.setTooltip(juce::translate("Selects the first of the two available destinations for the LFO."));
    addAndMakeVisible(destinationB);
    destinationB.setTooltip(juce::translate("Selects the second of the two available destinations for the LFO."));

    addAndMakeVisible(waveformSelector);
    // The starting button is chosen before the panel listens to the row, so this choice is not
    // taken for the user's.
    waveformSelector.setSelectedWaveform(0, false);
    waveformSelector.addChangeListener(this);

    for (auto* depth : {&depth1Knob, &depth2Knob})
    {
        addAndMakeVisible(*depth);
        // The knob's range is that of the stored word itself, in steps of 0.01; the top stays
        // below 32767 and so fits a signed 16-bit word.
        depth->setRange(0.0, kDepthTop, 0.01);
        depth->setValueLabelPosition(juce::Justification::centredRight);
        depth->referToValue(wheelSetting());
    }

    // Each row joins a control, the address of its identifier and the form of its word. The
    // address matters: the identifiers are still unset here, and setParameterIds fills the same
    // members later. Only the start phase carries two more functions, so that the graph moves both
    // when the user turns the box and when a value comes in.
    bindControls({{&speedSlider, &speedId, bipolarWord},
                  {&multiplierSlider, &multiplierId, plainWord},
                  {&fadeSlider, &fadeId, bipolarWord},
                  {&startPhaseSlider, &startPhaseId, plainWord,
                   [this](double x) { lfo_graph::showStartPhase(visualizer, static_cast<int>(x)); },
                   [this](int shown) { lfo_graph::showStartPhase(visualizer, shown); }},
                  {&depth1Knob, &depth1Id, wholeWord},
                  {&depth2Knob, &depth2Id, wholeWord}});

    addCaptions({&startPhaseCaption, &fadeCaption, &multiplierCaption, &speedCaption, &destinationCaption,
                 &depthCaption, &title});
    destinationCaption.setJustificationType(juce::Justification::centredLeft);
    depthCaption.setJustificationType(juce::Justification::centredLeft);
    title.setJustificationType(juce::Justification::topLeft);
    // These colours come from the fixed kTitleHue. Of the button colours, the setHue override
    // below changes only the one for the on state.
    const auto& titleHue = widgets::hueColoursOf(*this, kTitleHue);
    title.setColour(juce::Label::textColourId, titleHue.bright);
    for (auto* box : {&destinationA, &destinationB})
    {
        box->button.setColour(widgets::actionButtonColourId, titleHue.dim);
        box->button.setColour(widgets::actionButtonTextColourId, titleHue.bright);
    }

    // The graph stands for the waveform here; parameterUnder splits it.
    setMenuOrder({{&multiplierSlider, &multiplierId},
                  {&speedSlider, &speedId},
                  {&startPhaseSlider, &startPhaseId},
                  {&depth1Knob, &depth1Id},
                  {&depth2Knob, &depth2Id},
                  {&visualizer, &waveformId},
                  {&fadeSlider, &fadeId},
                  {&triggerSelector, &triggerId}});
}

FxLFOPanel::~FxLFOPanel()
{
    // The rows are members and still alive in this body, so both registrations can be taken back
    // before anything is destroyed.
    waveformSelector.removeChangeListener(this);
    triggerSelector.removeChangeListener(this);
}

// The order of steps matters: storeParameterIds fills waveformId and triggerId, which
// addParameterIds then reads, and listening starts once everything is in place. The two
// destinations go to their boxes and not to the stored set. All ten arguments have one type, so
// the compiler will not notice two that are swapped.
void FxLFOPanel::setParameterIds(const juce::Identifier& waveform, const juce::Identifier& depth1,
                                 const juce::Identifier& depth2, const juce::Identifier& destination1,
                                 const juce::Identifier& destination2, const juce::Identifier& speed,
                                 const juce::Identifier& multiplier, const juce::Identifier& startPhase,
                                 const juce::Identifier& fade, const juce::Identifier& triggerMode)
{
    storeParameterIds(waveform, depth1, depth2, speed, multiplier, startPhase, fade, triggerMode);
    destinationA.setDestination(destination1);
    destinationB.setDestination(destination2);
    // The selectors are the panel's own; the scheme watches the rest.
    addParameterIds({waveformId, triggerId});
    listenToParameters();
}

void FxLFOPanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    // A null id would compare equal to waveformId while that is still unset, and be taken for a
    // waveform.
    if (id.isNull())
        return;
    if (id == waveformId)
    {
        const int index = unipolar(value);
        // The row has no button for a waveform it does not know; the graph
        // then draws no curve.
        if (index >= 0 && index < kWaveformCount)
            waveformSelector.setSelectedWaveform(index, false);
        // Called outside the range check, so an index of 7 still reaches the graph while the row
        // keeps its previous button.
        lfo_graph::showWaveform(visualizer, index);
    }
    else if (id == triggerId)
    {
        const int mode = unipolar(value);
        lfo_graph::showTriggerMode(visualizer, mode);
        // The row only follows here; if it reported this as a change, changeListenerCallback would
        // write the same mode again.
        triggerSelector.setSelectedIndex(mode, false);
    }
    else
        FxPanel::valueChanged(source, id, value);
}

void FxLFOPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &triggerSelector)
        // The graph follows once the value comes back.
        write(triggerId, toStored(triggerSelector.getSelectedIndex()));
    else if (source == &waveformSelector)
    {
        // The graph is drawn from the row's own index before the write, so it does not wait for
        // the value to return; valueChanged later shows the same index again.
        const int index = waveformSelector.getSelectedWaveform();
        lfo_graph::showWaveform(visualizer, index);
        write(waveformId, toStored(index));
    }
}

juce::Identifier FxLFOPanel::parameterUnder(const juce::MouseEvent& event) const
{
    // The base finds the control under the mouse. Only the graph's answer, waveformId, needs
    // splitting by height; the null test keeps an unbound panel, where both identifiers are null,
    // out of that branch.
    juce::Identifier id = FxPanel::parameterUnder(event);
    if (! id.isNull() && id == waveformId)
        return lfo_graph::parameterAt(visualizer, event.getScreenPosition(), waveformId, startPhaseId);
    return id;
}

void FxLFOPanel::setHue(int newHue)
{
    // The base takes the new hue first, so the backdrop read next belongs to it.
    FxPanel::setHue(newHue);
    const juce::Colour backdrop = backdropColour();
    for (auto* depth : {&depth1Knob, &depth2Knob})
        depth->setColour(widgets::BaseKnob::backgroundColourId, backdrop);
    for (auto* box : {&destinationA, &destinationB})
        box->button.setColour(widgets::actionButtonOnColourId, backdrop);
}

void FxLFOPanel::paint(juce::Graphics& g) { g.fillAll(backdropColour()); }

void FxLFOPanel::resized()
{
    // Traced for 400 by 200: the left column is 180 wide and the right 220, of which the depths
    // take 88 and the destinations 132. The graph lies at y 48 and is 124 high, and the value
    // boxes' row starts at y 168.
    const int width = getWidth();
    const int height = getHeight();

    // The waveform column on the left; a panel too narrow for it gives it no
    // room rather than a place left of its edge.
    const int left = atLeastZero(std::min(width, width / 2 - 20));
    const int d = atLeastZero(left - 8);
    const int e = std::min(height, 20);
    const int row = std::min(height - e, 20);
    const int z = std::min(height - e - row, 20);
    title.setBounds(4, 4, atLeastZero(d - 8), atLeastZero(e - 8));
    waveformSelector.setBounds(4, e, atLeastZero(d - 8), row);
    triggerSelector.setBounds(4, height - z, atLeastZero(d - 4), z);
    visualizer.setBounds(8, e + row + 8, atLeastZero(d - 16), atLeastZero(height - e - row - z - 16));

    // On the right the destinations with their depths, under them the row of
    // value boxes.
    const int right = width - left;
    const int n = std::min(right, 88);
    const int boxes = right - n;
    // Each height takes at most what the ones before it left, so the value boxes give way first:
    // at height 100 the second destination row gets 32 and the boxes 0. They have their full 32
    // from height 144 on.
    const int s = std::min(height - 20, 4);
    const int k1 = std::min(height - 20 - s, 44);
    const int k2 = std::min(height - 20 - s - k1, 44);
    const int g = std::min(height - 20 - s - k1 - k2, 32);
    const int yb = height - g;
    // Whole division can leave up to 3 pixels free at the right edge: 223 gives four columns of
    // 55.
    const int q = right / 4;
    const int u = std::min(g, 12);

    destinationCaption.setBounds(left, 0, boxes, e);
    depthCaption.setBounds(left + boxes + 4, 0, atLeastZero(n - 4), e);
    destinationA.setBounds(left, 20 + s + (k1 - 21) / 2, boxes, 21);
    depth1Knob.setBounds(left + boxes + 4, 20 + s + 8, atLeastZero(n - 8), atLeastZero(k1 - 16));
    destinationB.setBounds(left, 20 + s + k1 + (k2 - 21) / 2, boxes, 21);
    depth2Knob.setBounds(left + boxes + 4, 20 + s + k1 + 8, atLeastZero(n - 8), atLeastZero(k2 - 16));

    const std::pair<juce::Label*, juce::Slider*> columns[] = {{&speedCaption, &speedSlider},
                                                              {&multiplierCaption, &multiplierSlider},
                                                              {&startPhaseCaption, &startPhaseSlider},
                                                              {&fadeCaption, &fadeSlider}};
    int x = left;
    for (const auto& [caption, slider] : columns)
    {
        const int columnWidth = std::min(q, atLeastZero(left + right - x));
        caption->setBounds(x, yb, columnWidth, u);
        // The caption is served first: a row of 32 splits into 12 and 20, one of 10 leaves the
        // slider nothing.
        slider->setBounds(x, yb + u, columnWidth, std::min(g - u, 20));
        x += columnWidth;
    }
}

// ---------------------------------------------------------------------------

DoubleLfoPanel::DoubleLfoPanel(BrennicAudioProcessor& processor, BrennicDataObject& fx)
    : lfo1(processor, fx, kFirstSources), lfo2(processor, fx, kSecondSources)
{
    // Neither panel has its parameters yet; the owner still has to call setParameterIds on lfo1
    // and on lfo2.
    addAndMakeVisible(lfo1);
    addAndMakeVisible(lfo2);
    // The boxes list the destinations of their own LFO on the FX track.
    for (auto* box : {&lfo1.destinationA, &lfo1.destinationB})
        box->setSourceType(5);
    for (auto* box : {&lfo2.destinationA, &lfo2.destinationB})
        box->setSourceType(6);
    for (auto* box : {&lfo1.destinationA, &lfo1.destinationB, &lfo2.destinationA, &lfo2.destinationB})
        box->setPage(4);
    // Every FxLFOPanel starts with the title "FX LFO 1", so the second has to be renamed.
    lfo1.title.setText("FX LFO 1", juce::dontSendNotification);
    lfo2.title.setText("FX LFO 2", juce::dontSendNotification);
}

void DoubleLfoPanel::resized()
{
    // An 8 pixel margin all round and 8 between the panels: at width 416 the first spans 8 to 204
    // and the second 212 to 408. An odd pixel goes to the second.
    const int w = std::max(getWidth() - 16, 0);
    const int h = std::max(getHeight() - 16, 0);
    const int a = w / 2;
    lfo1.setBounds(8, 8, std::max(a - 4, 0), h);
    lfo2.setBounds(a + 12, 8, std::max(w - a - 4, 0), h);
}
} // namespace linqora::brennic
