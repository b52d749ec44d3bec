/*
 * Carries the work that parameter panels have in common: it sets up knobs and faders, moves values
 * between them and the data object, lays them out and fades their glow. A derived panel registers
 * its controls through addKnob, addSlider, setMenuOrder and setGlowing; timerCallback and
 * mouseDown then run from those lists. Values pass through write shifted left by 8.
 */
#include "models/torvasse/editor/panels/BoundPanel.h"

#include "editor/widgets/ChangeHighlight.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/editor/panels/ControlMenu.h"
#include "models/torvasse/editor/panels/PanelControls.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <algorithm>
#include <utility>

namespace linqora::torvasse
{
// The wheel member is a reference into the processor's preferences, so these must outlive the
// panel.
BoundPanel::BoundPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& dataObject, int track,
                       bool offersLfo)
    : ParameterPanel(processor, dataObject), menu(processor.getKit(), track, offersLfo),
      wheel(processor.getPreferences()->getSliderMouseWheelValue())
{
}

void BoundPanel::addKnob(widgets::BaseKnob& knob, const juce::String& tooltip)
{
    addAndMakeVisible(knob);
    knob.referToValue(wheel);
    knob.setTooltip(tooltip);
}

void BoundPanel::addSlider(widgets::VerticalSlider& slider, const juce::String& tooltip)
{
    addAndMakeVisible(slider);
    slider.referToValue(wheel);
    slider.slider->setRange(0.0, 127.0, 1.0);
    slider.slider->setTooltip(tooltip);
    slider.nameLabel.setTooltip(tooltip);
}

void BoundPanel::setGlowing(std::vector<widgets::BaseKnob*> knobs, std::vector<widgets::VerticalSlider*> sliders)
{
    // The lists hold bare pointers that timerCallback follows without a check, so the controls
    // must exist for as long as the timer runs. A second call replaces both lists.
    glowingKnobs = std::move(knobs);
    glowingSliders = std::move(sliders);
}

void BoundPanel::showFromModel(widgets::VerticalSlider& slider, int value)
{
    // The comparison has to come before setValue, which would make the two values equal and the
    // glow would never start.
    if (static_cast<double>(value) != slider.slider->getValue())
        widgets::stepChangeHighlight(slider.slider->changeHighlight, -1.0f);
    slider.setValue(value, juce::dontSendNotification);
    slider.slider->repaint();
}

void BoundPanel::writeFromUser(widgets::VerticalSlider& slider, const juce::Identifier& id)
{
    const int value = static_cast<int>(slider.slider->getValue());
    // The read-out follows the fader only when told.
    slider.valueLabel.setText(juce::String(value), juce::dontSendNotification);
    widgets::stepChangeHighlight(slider.slider->changeHighlight, -1.0f);
    write(id, value << kShift);
}

void BoundPanel::placeLowerEdge(widgets::BPFilter& graph, int value) { graph.setPointPosition(0u, value); }

void BoundPanel::setBandWidth(widgets::BPFilter& graph, int value)
{
    graph.bandWidth = value;
    // Comes after the new width is stored, since the upper point is derived from it.
    graph.updateUpperPoint();
}

void BoundPanel::takeBandDrag(widgets::BPFilter& graph, widgets::BaseKnob& highPass, const juce::Identifier& highPassId,
                              widgets::BaseKnob& lowPass, const juce::Identifier& lowPassId)
{
    constexpr int kTop = 127;
    const int band = std::clamp(graph.bandWidth, 0, kTop);
    // The knobs are set without a notification because both values are written here. A width of
    // 140 is first limited to 127 and then written as 127 << 8 = 32512.
    lowPass.setValueFromModel(band, juce::dontSendNotification);
    write(lowPassId, band << kShift);
    const int lower = graph.points[0].position;
    highPass.setValueFromModel(lower, juce::dontSendNotification);
    write(highPassId, lower << kShift);
}

void BoundPanel::stackKnobs(juce::Rectangle<int> column, std::initializer_list<Cell> cells)
{
    bool first = true;
    for (const auto& cell : cells)
    {
        // The gap goes before each pair but the first. A column 150 high gives the first pair 74,
        // then 14 to the gap and 20 to the caption, so the second knob gets the remaining 42
        // instead of 54.
        if (! std::exchange(first, false))
            column.removeFromTop(14);
        const auto caption = column.removeFromTop(20);
        cell.caption->setBounds(caption.getX() - cell.spread, caption.getY(), caption.getWidth() + 2 * cell.spread,
                                caption.getHeight());
        cell.knob->setBounds(column.removeFromTop(54));
    }
}

juce::Rectangle<int> BoundPanel::graphIn(juce::Rectangle<int> room)
{
    return {room.getX() + 8, room.getY() + 8, std::max(room.getWidth() - 16, 0), std::max(room.getHeight() - 20, 0)};
}

void BoundPanel::fillAround(juce::Graphics& g, std::initializer_list<const juce::Component*> graphs, int dx, int dy)
{
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    for (const auto* graph : graphs)
    {
        const auto box = graph->getBounds().expanded(dx, dy);
        g.fillRect(box.getX(), box.getY(), std::max(box.getWidth(), 0), std::max(box.getHeight(), 0));
    }
}

void BoundPanel::timerCallback()
{
    for (auto* knob : glowingKnobs)
        knob->updateChangeHighlight(kFadeStep);
    // The fader is stepped from outside, so the panel also repaints it, and only when the step
    // returns true.
    for (auto* slider : glowingSliders)
        if (widgets::stepChangeHighlight(slider->slider->changeHighlight, kFadeStep))
            slider->slider->repaint();
}

void BoundPanel::mouseDown(const juce::MouseEvent& event)
{
    showMenuOfControlIn(event, *this, menuOrder, pointedIdentifier, menu, data);
}
} // namespace linqora::torvasse
