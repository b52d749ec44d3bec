/*
 * Keeps two value boxes, a draggable band-pass graph and two stored sound parameters showing the
 * same values. A stored value carries the displayed number above its low eight bits, so values
 * from the sound are shifted down and edits are shifted up. Values from the sound are shown
 * silently, while box edits and graph drags are written back. bindParameters must run first,
 * because the identifiers it sets decide which parameter a change belongs to. Apart from that, a
 * timer polls the track's modulation states and draws them on the boxes.
 */
#include "models/marrowin/editor/panels/Filter2Panel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include <algorithm>
#include <initializer_list>

namespace linqora::marrowin
{
namespace
{
constexpr int kBoxSize = 1;
// Highest hue passed to the colour lookup; paint caps larger ones to it.
constexpr int kLastHue = 17;
constexpr int kMaxWidth = 127;
} // namespace

// The listener base starts with an empty parameter list, which bindParameters fills later. The
// timer already runs from here on, whether the panel is bound or not.
Filter2Panel::Filter2Panel(MarrowinAudioProcessor& owner, editor_core::MachineDataObject& data, int trackIndex)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &data, {}), processor(owner),
      track(trackIndex), baseLabel(juce::translate("Base")), widthLabel(juce::translate("Width")),
      modulationMenu(owner.getKit(), trackIndex, ModulationPopupMenu::kAllSubmenus), sound(data)
{
    for (auto* label : {&baseLabel, &widthLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }
    baseSlider.setTooltip(juce::translate("Sets the base frequency of the bandpass"));
    widthSlider.setTooltip(juce::translate("Sets the width of the bandpass."));
    for (auto* slider : {&baseSlider, &widthSlider})
    {
        slider->style.boxSize = kBoxSize;
        slider->addListener(this);
        addAndMakeVisible(slider);
    }
    addAndMakeVisible(bandpassGraph);
    bandpassGraph.addChangeListener(this);
    // The true asks for events of nested children too. Without it a press on a box would go to the
    // box alone and mouseDown would not open the menu.
    addMouseListener(this, true);
    startTimer(kTimerMs);
}

Filter2Panel::~Filter2Panel()
{
    // Members are destroyed only after this body, so the sliders and the graph are still alive
    // while the panel is taken off them.
    stopTimer();
    removeMouseListener(this);
    bandpassGraph.removeChangeListener(this);
    baseSlider.removeListener(this);
    widthSlider.removeListener(this);
}

void Filter2Panel::bindParameters()
{
    // Both ids are stored before they are registered, since valueChanged tells the parameters
    // apart by comparing with them.
    baseId = Sound_Filter2Base;
    widthId = Sound_Filter2Width;
    addParameterIds({baseId, widthId});
    applyDoubleClickValues();
}

void Filter2Panel::applyDoubleClickValues()
{
    // Gives the displayed part of a stored value: 16384 becomes 64.
    const auto high = [](int stored) { return stored >> 8; };
    editor_components::setDoubleClickDefault(sound, widthSlider, widthId, high);
    editor_components::setDoubleClickDefault(sound, baseSlider, baseId, high);
}

void Filter2Panel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // The first change that arrives sets the double-click values again, after bindParameters has
    // done so once. The flag keeps later changes from repeating it.
    if (! defaultsApplied)
    {
        applyDoubleClickValues();
        defaultsApplied = true;
    }
    const int x = value >> 8;
    if (id == baseId)
    {
        // Without a notification sliderValueChanged does not run. If it did, it would write the
        // shifted value back and lose the low bits: 25700 shows as 100 and would return as 25600.
        baseSlider.setValue(x, juce::dontSendNotification);
        bandpassGraph.setPointPosition(0u, x);
    }
    else if (id == widthId)
    {
        widthSlider.setValue(x, juce::dontSendNotification);
        // bandWidth is a plain field, so updateUpperPoint has to follow for the upper point to
        // take the new width.
        bandpassGraph.bandWidth = x;
        bandpassGraph.updateUpperPoint();
    }
}

void Filter2Panel::sliderValueChanged(juce::Slider* slider)
{
    // The cast drops any fraction, so only whole steps are stored.
    const int x = static_cast<int>(slider->getValue());
    if (slider == &baseSlider)
    {
        bandpassGraph.setPointPosition(0u, x);
        setValueFromGui(baseId, x << 8);
    }
    else if (slider == &widthSlider)
    {
        bandpassGraph.bandWidth = x;
        bandpassGraph.updateUpperPoint();
        setValueFromGui(widthId, x << 8);
    }
}

void Filter2Panel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The empty check protects the access to points[0] below.
    if (source != &bandpassGraph || bandpassGraph.points.empty())
        return;
    // The notice does not say which of the two values moved, so both are taken over and both are
    // written.
    baseSlider.setValue(bandpassGraph.points[0].position, juce::dontSendNotification);
    widthSlider.setValue(std::clamp(bandpassGraph.bandWidth, 0, kMaxWidth), juce::dontSendNotification);
    // The values are read back from the sliders, so what is stored has passed their range limits.
    // A graph width of 140 is first clamped to 127, which is stored as 32512.
    setValueFromGui(baseId, static_cast<int>(baseSlider.getValue()) << 8);
    setValueFromGui(widthId, static_cast<int>(widthSlider.getValue()) << 8);
}

void Filter2Panel::timerCallback()
{
    auto& states = processor.getModulationStates(track);
    for (const auto& [slider, slot] : {std::pair{&baseSlider, kBaseSlot}, std::pair{&widthSlider, kWidthSlot}})
    {
        // A slot the states do not hold counts as the range 0 to 0, which resets the box's
        // modulation display instead of leaving the last one standing.
        const auto [low, high] = states.holdsSlot(slot) ? states.getRange(slot) : std::pair{0.0f, 0.0f};
        if (low != 0.0f || high != 0.0f)
            states.markShown(slot);
        // The upper end is never passed below the lower one: a range of 0.5 to 0.2 is shown as 0.5
        // to 0.5.
        slider->modulationSlider.setModulationValues(low, std::max(low, high));
    }
}

void Filter2Panel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    // The event may come from a child and then has that child's coordinates, so it is converted
    // before the comparison with the boxes' bounds.
    const auto point = e.getEventRelativeTo(this).getPosition();
    juce::Identifier id;
    if (baseSlider.getBounds().contains(point))
        id = baseId;
    else if (widthSlider.getBounds().contains(point))
        id = widthId;
    // The id stays invalid for a press outside both boxes, and also before binding, when baseId
    // and widthId are still empty.
    if (! id.isValid())
        return;
    modulationMenu.setParameterName(id.toString());
    // The menu takes the destination number in the bits above the low eight, like the stored
    // values: 5 becomes 1280.
    if (const auto info = sound.getParameterInfo(id))
        modulationMenu.destinationCode = info->destinationNumber << 8;
    editor_components::showParameterPopupMenu(sound, modulationMenu, *this);
}

void Filter2Panel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, kLastHue)).dark);
    // The size is held at zero or more: an unsized panel would otherwise give a width of 0 - 16 =
    // -16.
    g.fillRect(kInset, kInset, std::max(0, getWidth() - 2 * kInset), std::max(0, getHeight() - 2 * kInset));
}

void Filter2Panel::resized()
{
    const juce::Rectangle<int> inner(kInset, kInset, std::max(0, getWidth() - 2 * kInset),
                                     std::max(0, getHeight() - 2 * kInset));
    // The graph takes the header place without a label, hence the nullopt.
    vostrel::layoutHeaderAndShortComponents(inner, {std::nullopt, &bandpassGraph, vostrel::ItemKind::none},
                                            {{&baseLabel, &baseSlider, {}}, {&widthLabel, &widthSlider, {}}}, {});
}
} // namespace linqora::marrowin
