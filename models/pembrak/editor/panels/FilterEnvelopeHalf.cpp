/*
 * Runs the envelope part of a filter panel: the boxes, displays, graph and switches for delay,
 * attack, decay, sustain, release and restart. The controls are members here but children of the
 * owner's component, so the owner calls layout, passes parameter changes to valueChanged and calls
 * showModulation to refresh the ranges. Edits come from a box, the graph or a switch, update the
 * other views and leave through the send function. Controls work in whole units of 0 to 127 and
 * parameters in 256ths of those, so values are shifted or multiplied by 8 bits at this border.
 * Identifiers must be set with setIds first.
 */
#include "models/pembrak/editor/panels/FilterEnvelopeHalf.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>

namespace linqora::pembrak
{
void showOnDisplay(widgets::ModulationSlider& display, double value)
{
    display.setValue(value);
}

// Both halves of the panel use this for their displays. A control whose identifier is not set is
// skipped, and when no range is returned the display keeps the one it had.
void showModulationOf(WembelAudioProcessor& processor, int track, const editor_core::MachineDataObject& data,
                      const juce::Identifier& id, widgets::ModulationSlider& display)
{
    if (! id.isValid())
        return;
    if (const auto range = getModulationDisplay(processor, track, data, id))
        display.setModulationValues(range->first, range->second);
}

// Adds the controls to the owner, which must already be a constructed component, and wires them so
// that each edit ends in send. The callbacks capture this, so the object must stay at its address
// for as long as the controls live.
FilterEnvelopeHalf::FilterEnvelopeHalf(juce::Component& owner, Send sendValue, juce::String caption)
    : delayLabel(juce::translate("Delay")), envelopeCaption(juce::translate(caption)),
      decayInfLabel(juce::translate("Inf")), releaseInfLabel(juce::translate("Inf")),
      restartLabel(juce::translate("Reset")), send(std::move(sendValue))
{
    juce::Component* children[] = {&envelopeGraph,   &attackLabel,     &decayLabel,      &sustainLabel,
                                   &releaseLabel,    &delayLabel,      &envelopeCaption, &attackSlider,
                                   &decaySlider,     &sustainSlider,   &releaseSlider,   &delaySlider,
                                   &attackDisplay,   &decayDisplay,    &sustainDisplay,  &releaseDisplay,
                                   &delayDisplay,    &decayInfLabel,   &releaseInfLabel, &decayInfButton,
                                   &releaseInfButton, &restartLabel,   &restartButton};
    for (auto* child : children)
        owner.addAndMakeVisible(child);
    for (auto& line : connectorLines)
        owner.addAndMakeVisible(line);

    envelopeGraph.setTooltip(juce::translate("Click and drag to edit the control points of the envelope."));
    delaySlider.setTooltip(juce::translate("Sets the filter envelope delay time."));
    attackSlider.setTooltip(juce::translate("Sets the filter envelope attack time."));
    decaySlider.setTooltip(juce::translate("Sets the filter envelope decay time."));
    sustainSlider.setTooltip(juce::translate("Sets the filter envelope sustain level."));
    releaseSlider.setTooltip(juce::translate("Sets the filter envelope release time."));

    // Steps of 1 keep a box on whole display units, so its value converts to int without loss.
    // useInfiniteText may narrow decay and release afterwards.
    for (auto* box : {&attackSlider, &decaySlider, &sustainSlider, &releaseSlider, &delaySlider})
    {
        box->setRange(0.0, 127.0, 1.0);
        box->addListener(this);
    }

    envelopeGraph.showDelayHandle = true;
    // The graph has already changed its own envelope when these callbacks run, so fromGraph brings
    // only the box, display and parameter up to date.
    envelopeGraph.onDelayChanged = [this] {
        fromGraph(delaySlider, delayDisplay, ids.delay, envelopeGraph.envelope.delay, nullptr);
    };
    envelopeGraph.onAttackChanged = [this] {
        fromGraph(attackSlider, attackDisplay, ids.attack, envelopeGraph.envelope.attack, nullptr);
    };
    envelopeGraph.onDecayChanged = [this] {
        // Decay and release hand over their "Inf" button as well, because dragging either to 127
        // means infinite.
        fromGraph(decaySlider, decayDisplay, ids.decay, envelopeGraph.envelope.decay, &decayInfButton);
    };
    envelopeGraph.onSustainChanged = [this] {
        fromGraph(sustainSlider, sustainDisplay, ids.sustain, envelopeGraph.envelope.sustain, nullptr);
    };
    envelopeGraph.onReleaseChanged = [this] {
        fromGraph(releaseSlider, releaseDisplay, ids.release, envelopeGraph.envelope.release, &releaseInfButton);
    };

    decayInfButton.onClick = [this] { infClicked(decayInfButton, decayInf, decaySlider, ids.decay, true); };
    releaseInfButton.onClick = [this] { infClicked(releaseInfButton, releaseInf, releaseSlider, ids.release, false); };
    restartButton.onClick = [this] {
        const bool on = restartButton.getToggleState();
        // The graph's restart marker follows the switch at once, without waiting for the parameter
        // to report back.
        envelopeGraph.setMarkerVisible(on);
        envelopeGraph.repaint();
        // On is sent as one whole display unit, 256; valueChanged accepts every non-zero value as
        // on.
        send(ids.restart, on ? 256 : 0);
    };

    envelopeCaption.setJustificationType(juce::Justification::centredBottom);
    for (auto* label : {&attackLabel, &decayLabel, &sustainLabel, &releaseLabel, &delayLabel, &decayInfLabel,
                        &releaseInfLabel, &restartLabel})
        label->setJustificationType(juce::Justification::centredTop);
}

// Child components leave their parent in their own destructors, so only the listener registrations
// are taken back here.
FilterEnvelopeHalf::~FilterEnvelopeHalf()
{
    for (auto* box : {&attackSlider, &decaySlider, &sustainSlider, &releaseSlider, &delaySlider})
        box->removeListener(this);
}

// Keeps 127 out of the boxes' own range, as that value stands for infinite and is reached through
// the "Inf" button or the graph. It replaces the 0 to 127 range from the constructor.
void FilterEnvelopeHalf::useInfiniteText(const juce::String& text)
{
    for (auto* box : {&decaySlider, &releaseSlider})
    {
        box->setRange(0.0, 126.0, 1.0);
        box->setSpecialText(text);
    }
}

// Finishing touches that need the panel's own labels and its colours. The colours are looked up
// once, with a fixed 11, so a later change of the panel's hue does not recolour the captions and
// lines here.
void FilterEnvelopeHalf::finishPanel(juce::Component& panel, juce::Label& filterCaption,
                                     std::initializer_list<juce::Label*> filterLabels)
{
    constexpr int captionColourId = 0x200110E;
    const auto colours = widgets::hueColoursOf(panel, 11);
    for (auto* caption : {&filterCaption, static_cast<juce::Label*>(&envelopeCaption)})
    {
        caption->setJustificationType(juce::Justification::centredBottom);
        caption->setColour(captionColourId, colours.bright);
    }
    for (auto* label : filterLabels)
        label->setJustificationType(juce::Justification::centredTop);
    for (auto& line : connectorLines)
        line.setColour(widgets::RectangleWidget::kColourId, colours.dim);
    for (auto& line : connectorLines)
        line.toBack();
    // toBack puts a component behind all its siblings, so the last call ends up rearmost: attack,
    // then decay, then release, with the connector lines in front of them. The lines thus stay
    // visible where they cross the edge of a box.
    releaseSlider.toBack();
    decaySlider.toBack();
    attackSlider.toBack();
}

void FilterEnvelopeHalf::setIds(const Ids& newIds)
{
    ids = newIds;
}

// Sets the value each box returns to on a double-click or an Alt-click, shifted into box units: a
// default of 16384 becomes 64. setIds must have run, since unset identifiers are skipped.
void FilterEnvelopeHalf::applyDefaults(const editor_core::MachineDataObject& data)
{
    const std::pair<juce::Slider*, juce::Identifier> boxes[] = {{&attackSlider, ids.attack},
                                                                {&decaySlider, ids.decay},
                                                                {&sustainSlider, ids.sustain},
                                                                {&releaseSlider, ids.release},
                                                                {&delaySlider, ids.delay}};
    for (const auto& [box, id] : boxes)
    {
        int value = 0;
        if (id.isValid() && data.getDefaultValue(id, value))
            box->setDoubleClickReturnValue(true, value >> 8, juce::ModifierKeys::altModifier);
    }
}

// Shows a decay or release value together with its "Inf" state. The toggle gets the value first
// because isInfinite is asked afterwards, for both the button and the box. While infinite the box
// is disabled, so the button is the way back to a finite time.
void FilterEnvelopeHalf::showInfinite(InfinityToggle& toggle, juce::Slider& box, juce::Button& button, int v)
{
    toggle.value = v;
    box.setValue(toggle.value, juce::dontSendNotification);
    button.setToggleState(toggle.isInfinite(), juce::dontSendNotification);
    box.setEnabled(! toggle.isInfinite());
}

// Shows one parameter change and returns whether the identifier belongs to the envelope, so that
// the owner can try its own controls on false. Boxes and buttons are set without notification,
// which keeps the change from being sent back.
bool FilterEnvelopeHalf::valueChanged(const juce::Identifier& id, int value)
{
    // An unset entry in ids is invalid too and would otherwise compare equal to an invalid
    // identifier.
    if (! id.isValid())
        return false;
    // Drops the fraction below a whole display unit: 16500 shows as 64, the same as 16384.
    const int v = value >> 8;
    if (id == ids.attack)
    {
        envelopeGraph.envelope.attack = v;
        // The attack is written straight into the envelope, so the shape has to be recalculated by
        // hand before the repaint.
        envelopeGraph.updateShape();
        envelopeGraph.repaint();
        attackSlider.setValue(v, juce::dontSendNotification);
        showOnDisplay(attackDisplay, attackSlider.getValue());
    }
    else if (id == ids.release)
    {
        releaseInf.value = v;
        // The display gets v itself and not the box's value: after useInfiniteText the box ends at
        // 126 and could not give back 127. Decay below does the same.
        showOnDisplay(releaseDisplay, v);
        envelopeGraph.setRelease(v);
        envelopeGraph.repaint();
        showInfinite(releaseInf, releaseSlider, releaseInfButton, v);
    }
    else if (id == ids.sustain)
    {
        envelopeGraph.setSustain(v);
        sustainSlider.setValue(v, juce::dontSendNotification);
        showOnDisplay(sustainDisplay, sustainSlider.getValue());
    }
    else if (id == ids.decay)
    {
        decayInf.value = v;
        showOnDisplay(decayDisplay, v);
        envelopeGraph.setDecay(v);
        showInfinite(decayInf, decaySlider, decayInfButton, v);
    }
    else if (id == ids.delay)
    {
        envelopeGraph.setDelay(v);
        delaySlider.setValue(v, juce::dontSendNotification);
        showOnDisplay(delayDisplay, delaySlider.getValue());
    }
    else if (id == ids.restart)
    {
        // Tests the unshifted value, so a small non-zero value such as 1 still counts as on;
        // shifted, it would be 0.
        const bool on = value != 0;
        envelopeGraph.setMarkerVisible(on);
        restartButton.setToggleState(on, juce::dontSendNotification);
    }
    else
    {
        return false;
    }
    return true;
}

// Sends nothing and leaves the values alone, so the owner can call it from a timer as often as it
// likes.
void FilterEnvelopeHalf::showModulation(WembelAudioProcessor& processor, int track,
                                        const editor_core::MachineDataObject& data)
{
    showModulationOf(processor, track, data, ids.attack, attackDisplay);
    showModulationOf(processor, track, data, ids.decay, decayDisplay);
    showModulationOf(processor, track, data, ids.sustain, sustainDisplay);
    showModulationOf(processor, track, data, ids.release, releaseDisplay);
    showModulationOf(processor, track, data, ids.delay, delayDisplay);
}

// Common path for an edit in one of the five boxes: the graph's envelope, then the display, then
// the parameter, where 64 is sent as 16384. A box that is not one of the first four is taken as
// the delay, so pass no other slider.
void FilterEnvelopeHalf::inputFromBox(juce::Slider& box, widgets::ModulationSlider& display,
                                      const juce::Identifier& id, int v)
{
    auto& envelope = envelopeGraph.envelope;
    if (&box == &attackSlider)
        envelope.attack = v;
    else if (&box == &decaySlider)
        envelope.decay = decayInf.value = v;
    else if (&box == &sustainSlider)
        envelope.sustain = v;
    else if (&box == &releaseSlider)
        envelope.release = releaseInf.value = v;
    else
        envelope.delay = v;
    // The fields above were written directly, so the curve must be rebuilt before it is drawn.
    envelopeGraph.updateShape();
    envelopeGraph.repaint();
    showOnDisplay(display, v);
    send(id, v * 256);
}

// Finds the display and identifier that belong to the moved box. Because this class sets its boxes
// without notification, updates from the parameter or the graph do not come through here and
// cannot start a loop.
void FilterEnvelopeHalf::sliderValueChanged(juce::Slider* slider)
{
    const int v = static_cast<int>(slider->getValue());
    if (slider == &attackSlider)
        inputFromBox(attackSlider, attackDisplay, ids.attack, v);
    else if (slider == &decaySlider)
        inputFromBox(decaySlider, decayDisplay, ids.decay, v);
    else if (slider == &sustainSlider)
        inputFromBox(sustainSlider, sustainDisplay, ids.sustain, v);
    else if (slider == &releaseSlider)
        inputFromBox(releaseSlider, releaseDisplay, ids.release, v);
    else if (slider == &delaySlider)
        inputFromBox(delaySlider, delayDisplay, ids.delay, v);
}

// Counterpart of inputFromBox for a drag in the graph. It does not touch the graph, which is the
// source of the value, and the box is set silently so that the value is sent once, by the last
// line.
void FilterEnvelopeHalf::fromGraph(juce::Slider& box, widgets::ModulationSlider& display,
                                   const juce::Identifier& id, int v, juce::Button* infButton)
{
    box.setValue(v, juce::dontSendNotification);
    showOnDisplay(display, v);
    // 127 lights the button and 126 puts it out again, so it follows the handle during a drag.
    if (infButton != nullptr)
        infButton->setToggleState(v == 127, juce::dontSendNotification);
    send(id, v * 256);
}

// Handles a click on either "Inf" button; the decay flag picks which field of the graph's envelope
// to write. The button has already changed its state when onClick runs, so the state read here is
// the new one.
void FilterEnvelopeHalf::infClicked(juce::Button& button, InfinityToggle& toggle, juce::Slider& box,
                                    const juce::Identifier& id, bool decay)
{
    const bool on = button.getToggleState();
    // Must come before the lines below, which take the value to draw and to send from the toggle.
    toggle.setInfinite(on);
    box.setEnabled(! on);
    box.repaint();
    if (decay)
        envelopeGraph.envelope.decay = toggle.value;
    else
        envelopeGraph.envelope.release = toggle.value;
    envelopeGraph.updateShape();
    envelopeGraph.repaint();
    send(id, toggle.value * 256);
}

// Places the controls in the owner's coordinates. The caption and graph hang from top, while the
// row of boxes is measured from the bottom of the panel. Columns have fixed x positions and do not
// stretch: the rightmost label ends at 258, so a narrower panel cuts them off.
void FilterEnvelopeHalf::layout(int width, int height, int top, int halfHeight, const Placement& placement)
{
    const auto size = [](int value) { return std::max(0, value); };
    envelopeCaption.setBounds(8, top + placement.captionOffset, size(width - 16), 20);
    // In a low panel the difference can be zero or negative, and the fixed minimum is used
    // instead: a half of 60 with a shrink of 88 would give -28.
    int graphHeight = halfHeight - placement.graphShrink;
    if (graphHeight <= 0)
        graphHeight = placement.graphMinimumHeight;
    envelopeGraph.setBounds(16, top + placement.graphOffset, size(width - 32), graphHeight);

    const int s = height - 52;
    struct Column
    {
        juce::Label& label;
        juce::Rectangle<int> labelBounds;
        juce::Slider& box;
        juce::Rectangle<int> boxBounds;
        widgets::ModulationSlider& display;
        int displayX;
    };
    // Each display is 24 wide and centred under its box by the x given last: the delay box starts
    // at 12 and is 36 wide, so its display starts at 12 + (36 - 24) / 2 = 18. Move a box and this
    // number must move with it.
    const Column columns[] = {
        {delayLabel, {12, s, 36, 12}, delaySlider, {12, s + 12, 36, 20}, delayDisplay, 18},
        {attackLabel, {48, s, 30, 12}, attackSlider, {48, s + 12, 30, 20}, attackDisplay, 51},
        {decayLabel, {106, s, 38, 12}, decaySlider, {111, s + 12, 28, 20}, decayDisplay, 113},
        {sustainLabel, {164, s, 36, 12}, sustainSlider, {164, s + 12, 36, 20}, sustainDisplay, 170},
        {releaseLabel, {196, s, 46, 12}, releaseSlider, {205, s + 12, 28, 20}, releaseDisplay, 207},
    };
    for (const auto& column : columns)
    {
        column.label.setBounds(column.labelBounds);
        column.box.setBounds(column.boxBounds);
        column.display.setBounds(column.displayX, s + 32, 24, 8);
    }

    // Labels and buttons share a centre line: the restart label spans 78 to 106 and its button 84
    // to 100, both centred on 92.
    const std::tuple<juce::Label&, int, juce::Button&, int> switches[] = {
        {restartLabel, 78, restartButton, 84}, {decayInfLabel, 144, decayInfButton, 146},
        {releaseInfLabel, 238, releaseInfButton, 240}};
    const int labelWidths[] = {28, 20, 20};
    // The index ties switches, labelWidths, connectorOffsets and connectorLines together, so all
    // four must keep the order restart, decay, release.
    for (size_t i = 0; i < 3; ++i)
    {
        auto& [label, labelX, button, buttonX] = switches[i];
        label.setBounds(labelX, s, labelWidths[i], 12);
        button.setBounds(buttonX, s + 18, 16, 8);
        // The line lies at half the button's height of 8 and starts left of it. With an offset of
        // 9 the decay line runs from 137 to 153, bridging the gap between the box ending at 139
        // and the button starting at 146.
        connectorLines[i].setBounds(buttonX - placement.connectorOffsets[i], s + 18 + 4, 16, 1);
    }
}
} // namespace linqora::pembrak
