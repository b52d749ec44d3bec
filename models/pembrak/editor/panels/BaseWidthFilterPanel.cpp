/*
 * Keeps a band-pass graph, two number boxes and two stored parameters showing the same base and
 * width. A stored value carries its number in the high byte, so the code shifts right by 8 on the
 * way in and multiplies by 256 on the way out. Model changes arrive in valueChanged and are shown
 * without notification. Edits arrive in sliderValueChanged or, from the graph, in
 * changeListenerCallback, and leave through setValueFromGui. setParameterIds has to run first, as
 * both directions work with the ids it stores.
 */
#include "models/pembrak/editor/panels/BaseWidthFilterPanel.h"

#include "editor/components/panels/EnvelopeFills.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/editor/panels/FilterEnvelopeHalf.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr int kCaptionColourId = 0x200110E;
constexpr int kCaptionHue = 11;
} // namespace

BaseWidthFilterPanel::BaseWidthFilterPanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& data,
                                           Wembel::trackID_enum trackIndex)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &data, {}), processor(owner), track(trackIndex),
      titleLabel(juce::translate("Base-Width Filter")), baseLabel(juce::translate("Base")),
      widthLabel(juce::translate("Width")), dataObject(data), modulationMenu(owner, trackIndex, true, true)
{
    addAndMakeVisible(bandPassGraph);
    bandPassGraph.addChangeListener(this);

    const auto baseTip = juce::translate("Sets the base cutoff frequency for the filter.");
    const auto widthTip = juce::translate("Sets the higher cutoff frequency for the filter based on filter width.");
    baseLabel.setTooltip(baseTip);
    baseSlider.setTooltip(baseTip);
    baseDisplay.setTooltip(baseTip);
    widthLabel.setTooltip(widthTip);
    widthSlider.setTooltip(widthTip);
    widthDisplay.setTooltip(widthTip);

    for (auto* child : std::initializer_list<juce::Component*>{&baseLabel, &widthLabel, &baseSlider, &widthSlider,
                                                               &baseDisplay, &widthDisplay})
        addAndMakeVisible(child);
    for (auto* box : {&baseSlider, &widthSlider})
    {
        // Whole steps from 0 to 127 match the high byte of a stored value, so the largest value
        // written from a box is 127 * 256 = 32512.
        box->setRange(0.0, 127.0, 1.0);
        box->boxSize = 0;
        box->addListener(this);
    }
    baseLabel.setJustificationType(juce::Justification::centredTop);
    widthLabel.setJustificationType(juce::Justification::centredTop);
    addAndMakeVisible(titleLabel);
    titleLabel.setJustificationType(juce::Justification::centredBottom);
    titleLabel.setColour(kCaptionColourId, widgets::hueColoursOf(*this, kCaptionHue).bright);

    // With true the panel also hears clicks that land on its children, which mouseDown needs for a
    // right click on a box.
    addMouseListener(this, true);
    startTimer(33);
}

BaseWidthFilterPanel::~BaseWidthFilterPanel()
{
    stopTimer();
    removeMouseListener(this);
    bandPassGraph.removeChangeListener(this);
    baseSlider.removeListener(this);
    widthSlider.removeListener(this);
}

void BaseWidthFilterPanel::setParameterIds(const juce::Identifier& base, const juce::Identifier& width)
{
    // Stored before watching starts, because valueChanged tells the two parameters apart by
    // comparing with these members.
    baseId = base;
    widthId = width;
    addParameterIds({base, width});
    for (const auto& [box, id] : {std::pair<juce::Slider*, juce::Identifier>{&baseSlider, base}, {&widthSlider, width}})
    {
        int value = 0;
        // A default of 16384 makes 64 the value that a double click or an Alt-click returns to. A
        // parameter without a default leaves the box as it was.
        if (id.isValid() && dataObject.getDefaultValue(id, value))
            box->setDoubleClickReturnValue(true, value >> 8, juce::ModifierKeys::altModifier);
    }
}

void BaseWidthFilterPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // baseId and widthId are null until setParameterIds, so a null id would otherwise match the
    // base branch below.
    if (! id.isValid())
        return;
    const int v = value >> 8;
    if (id == baseId)
    {
        baseSlider.setValue(v, juce::dontSendNotification);
        showOnDisplay(baseDisplay, v);
        bandPassGraph.setPointPosition(0u, v);
    }
    else if (id == widthId)
    {
        widthSlider.setValue(v, juce::dontSendNotification);
        showOnDisplay(widthDisplay, v);
        bandPassGraph.bandWidth = v;
        bandPassGraph.updateUpperPoint();
    }
}

// Takes an edit of a box to its display, the graph and the model. The written value has a zero low
// byte: a stored 16500 shows as 64, and a step to 65 stores 16640.
void BaseWidthFilterPanel::sliderValueChanged(juce::Slider* slider)
{
    const int v = static_cast<int>(slider->getValue());
    if (slider == &baseSlider)
    {
        showOnDisplay(baseDisplay, v);
        bandPassGraph.setPointPosition(0u, v);
        setValueFromGui(baseId, v * 256);
    }
    else if (slider == &widthSlider)
    {
        showOnDisplay(widthDisplay, v);
        bandPassGraph.bandWidth = v;
        bandPassGraph.updateUpperPoint();
        setValueFromGui(widthId, v * 256);
    }
}

void BaseWidthFilterPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &bandPassGraph || bandPassGraph.points.empty())
        return;
    const int base = bandPassGraph.points[0].position;
    const int width = std::clamp(bandPassGraph.bandWidth, 0, 127);
    // The broadcast does not say which edge moved, so both values are shown and written. Without
    // dontSendNotification each box would call sliderValueChanged, which pushes the value back
    // into the graph.
    baseSlider.setValue(base, juce::dontSendNotification);
    widthSlider.setValue(width, juce::dontSendNotification);
    setValueFromGui(baseId, base * 256);
    setValueFromGui(widthId, width * 256);
}

void BaseWidthFilterPanel::timerCallback()
{
    // The track reported by the data object wins; the one given to the constructor serves only
    // when the object reports none.
    const int trackOfObject = dataObject.getTrackIndex().value_or(track);
    showModulationOf(processor, trackOfObject, dataObject, baseId, baseDisplay);
    showModulationOf(processor, trackOfObject, dataObject, widthId, widthDisplay);
}

void BaseWidthFilterPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    // The click may have come from a child and carry that child's coordinates, while the box
    // bounds tested below are relative to the panel.
    const auto point = e.getEventRelativeTo(this).getPosition();
    juce::Identifier id;
    if (baseSlider.getBounds().contains(point))
        id = baseId;
    else if (widthSlider.getBounds().contains(point))
        id = widthId;
    if (! id.isValid())
        return;
    modulationMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(dataObject, modulationMenu, *this);
}

void BaseWidthFilterPanel::paint(juce::Graphics& g)
{
    editor_components::paintBaseWidthFilterFill(g, *this, hue);
}

void BaseWidthFilterPanel::resized()
{
    const auto size = [](int value) { return std::max(0, value); };
    const int p = size(getWidth() - 16);
    const int q = size(getHeight() - 8);
    const int t = std::min(q, 20);
    titleLabel.setBounds(8, 8, p, t);
    // The boxes get up to 52 pixels at the bottom. At 200 by 200, p is 184, q 192, t 20 and s 52,
    // which gives x0 = 30 and y0 = 144, with the graph from 18 to 140. With less room y0 moves up
    // by half the shortfall: at a height of 60, s is 32 and y0 is 14.
    const int s = std::min(q - t, 52);
    const int y0 = t + 4 + (q - t - s) + std::min(s - 52, 0) / 2;
    const int x0 = (p - 140) / 2 + 8;
    baseLabel.setBounds(x0, y0, 68, 12);
    baseSlider.setBounds(x0, y0 + 12, 68, 28);
    baseDisplay.setBounds(x0 + 21, y0 + 34, 26, 8);
    widthLabel.setBounds(x0 + 72, y0, 68, 12);
    widthSlider.setBounds(x0 + 72, y0 + 12, 68, 28);
    widthDisplay.setBounds(x0 + 93, y0 + 34, 26, 8);
    bandPassGraph.setBounds(16, t - 2, size(p - 16), std::max(q - t - s - 16, 0) + 18);
}
} // namespace linqora::pembrak
