/*
 * Sorts the parameters a source kind may target into groups, then couples one slot's box and depth
 * knobs to two settings in the data object. Nothing is bound until setDestination names the depth
 * and destination identifiers; before that the handlers find null identifiers and write nothing.
 * User changes leave through comboBoxChanged and knobValueChanged, and stored values return
 * through valueChanged, which sets the box silently so that it does not write back. The menu is
 * rebuilt from the stored slot value rather than from the box's selection.
 */
#include "models/solvenar/editor/shared/DestinationTrack.h"

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
// The slot's raw value carries the target number above its low eight bits: raw 0x0500 gives target
// 5.
constexpr int kTargetShift = 8;
constexpr const char* kDepthTooltip = "Change the depth of the parameter.";
constexpr int kKnobTop = 1;

// Narrow rows can make a computed width negative; it becomes 0 here.
juce::Rectangle<int> sized(int x, int y, int w, int h) { return {x, y, std::max(0, w), std::max(0, h)}; }
} // namespace

DestinationData::DestinationData(const SolvenarDataObject& data, const SolvenarEditorModel& model, int sourceKind)
{
    // A parameter qualifies only with a device number of 0 or more and a known range. The model is
    // asked about those alone, and a group comes into being with its first accepted parameter, so
    // no group is empty.
    std::vector<juce::Identifier> kept;
    for (const auto& id : data.getAllParameterIds())
        if (int low = 0, high = 0; data.deviceNumberOf(id) >= 0 && data.getRange(id, low, high))
            kept.push_back(id);
    for (const auto& id : kept)
        if (model.isTargetOf(data, sourceKind, id))
            groups[data.getGroupName(id)].add(id);
}

juce::Array<juce::Identifier> DestinationData::getParameters(const juce::String& group) const
{
    // An unknown group yields an empty array, and the lookup adds no entry to the map.
    const auto found = groups.find(group);
    return found != groups.end() ? found->second : juce::Array<juce::Identifier>();
}

DestinationTrack::DestinationTrack(SolvenarProcessorBase& processor, const juce::String& labelText,
                                   SolvenarDataObject& dataObject, const SolvenarEditorModel& editorModel,
                                   int sourceKind, const juce::String& labelTooltip, bool inRows, float proportion)
    : editor_core::MachineDataObject::Listener<int>(processor, &dataObject, {}), label(labelText),
      highResKnob(juce::String()), popupMenu(dataObject, editorModel), data(dataObject), model(editorModel),
      destinations(dataObject, editorModel, sourceKind), rowLayout(inRows), labelProportion(proportion)
{
    addAndMakeVisible(destinationBox);
    label.setJustificationType(rowLayout ? juce::Justification::centredLeft : juce::Justification::centredTop);
    label.setTooltip(labelTooltip);
    addAndMakeVisible(label);

    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    // Both knobs get the same setup and the same wheel preference, so showHighResKnob only has to
    // swap visibility. They are added hidden, and the plain one is shown after the loop.
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&depthKnob), static_cast<widgets::BaseKnob*>(&highResKnob)})
    {
        knob->setCompact(true);
        knob->setValueLabelPosition(rowLayout ? juce::Justification::centredRight : juce::Justification::centred);
        knob->setTooltip(kDepthTooltip);
        knob->referToValue(wheel);
        knob->addListener(this);
        addChildComponent(knob);
    }
    depthKnob.setVisible(true);

    // With nested children included, presses on the box and knobs reach mouseDown too; without it
    // a right click on them would not open the parameter menu.
    addMouseListener(this, true);
    destinationBox.addListener(this);
}

DestinationTrack::~DestinationTrack()
{
    destinationBox.removeListener(this);
    depthKnob.removeListener(this);
    highResKnob.removeListener(this);
}

bool DestinationTrack::isRegisteredNumber(int number) const
{
    return data.getIdentifierForDeviceNumber(number).isValid();
}

void DestinationTrack::setDestination(const juce::Identifier& depth, const juce::Identifier& destination)
{
    // The identifiers are stored before they are watched, because valueChanged recognises a value
    // by comparing its identifier with these two. The ranges also go to the knobs before any
    // watched value can arrive.
    depthId.store(depth);
    destinationId.store(destination);
    applyParameterRangeToKnob(depthKnob, data, depth);
    applyParameterRangeToKnob(highResKnob, data, depth);
    if (int raw = 0; data.getValue(destination, raw))
        if (const int number = data.unscaleValue(destination, raw); isRegisteredNumber(number))
            destinationBox.setSelectedId(number, juce::dontSendNotification);
    addParameterIds({depth, destination});
    updateDestinationList();
}

void DestinationTrack::showHighResKnob()
{
    // The swap is one-way: no method here brings the plain knob back.
    depthKnob.setVisible(false);
    highResKnob.setVisible(true);
    highResShown = true;
    repaint();
}

widgets::BaseKnob& DestinationTrack::getActiveKnob() noexcept
{
    return highResShown ? static_cast<widgets::BaseKnob&>(highResKnob) : depthKnob;
}

void DestinationTrack::updateDestinationList()
{
    int raw = 0;
    // An unreadable slot counts as raw 0 and is therefore shown as None.
    if (! data.getValue(getDestinationId(), raw))
        raw = 0;
    const int target = raw >> kTargetShift;

    auto* root = destinationBox.getRootMenu();
    // The menu is emptied first, or each call would append the groups again. Groups follow in the
    // map's name order without the hidden one, and None comes last, ticked only when the whole raw
    // value is 0.
    root->clear();
    for (const auto& [group, parameters] : destinations.getGroups())
        if (group != kHiddenGroup)
            model.addDestinationGroup(data, *root, group, parameters, target);
    root->addItem(kNoneItem, "None", true, raw == 0);
    if (raw == 0)
        destinationBox.setSelectedId(kNoneItem, juce::dontSendNotification);
}

void DestinationTrack::comboBoxChanged(juce::ComboBox* box)
{
    const auto destination = getDestinationId();
    const int id = box->getSelectedId();
    // Id 0 is the combo box's "nothing selected", not device number 0.
    if (id == 0 || destination.isNull() || getDataObject() == nullptr)
        return;
    // None must be handled before the registration test, since its item id is a menu marker and
    // not a device number to be scaled.
    if (id == kNoneItem)
    {
        // An empty slot names device number 0 even where the empty
        // parameter is not registered.
        const int none = std::max(0, data.deviceNumberOf(model.getNoneParameter()));
        setValueFromGui(destination, data.scaleValue(destination, none));
        return;
    }
    if (! isRegisteredNumber(id))
        return;
    setValueFromGui(destination, data.scaleValue(destination, id));
    updateDestinationList();
}

void DestinationTrack::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    knob.updateChangeHighlight(-1.0f);
    // The value is scaled as a double, not first rounded to a whole number, so the fine steps of
    // the high-resolution knob are not lost here.
    if (const auto depth = getDepthId(); depth.isValid())
        setValueFromGui(depth, data.scaleDoubleValue(depth, value));
}

void DestinationTrack::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    const int v = data.unscaleValue(id, raw);
    if (id == getDepthId())
    {
        // Both knobs follow the depth, hidden or not, so the right value is there whichever one is
        // showing.
        depthKnob.setValueFromModel(v, juce::dontSendNotification);
        highResKnob.setHighResValue(v);
    }
    else if (id == getDestinationId() && isRegisteredNumber(v))
    {
        destinationBox.setSelectedId(v, juce::dontSendNotification);
        updateDestinationList();
    }
}

void DestinationTrack::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    // The press may come from a child with its own coordinates, so the hit test uses screen
    // positions. Both knobs share the same bounds, which makes the hidden one harmless in the
    // test.
    const auto at = e.getScreenPosition();
    juce::Identifier id;
    if (depthKnob.getScreenBounds().contains(at) || highResKnob.getScreenBounds().contains(at))
        id = getDepthId();
    else if (destinationBox.getScreenBounds().contains(at))
        id = getDestinationId();
    if (id.isValid())
        popupMenu.showForParameter(id);
}

void DestinationTrack::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (! rowLayout)
    {
        // Outside the row layout only the box is used, centred vertically: at height 40 it starts
        // at 8. Empty bounds keep the label and knobs from drawing or taking clicks.
        label.setBounds({});
        depthKnob.setBounds({});
        highResKnob.setBounds({});
        destinationBox.setBounds(0, (h - kBoxHeight) / 2, w, kBoxHeight);
        return;
    }
    // The label takes its share first, the knob up to 68 px of the rest, and the box what remains.
    // At width 400 and proportion 0.25 the label is 100 wide, the knob starts at 332 and the box
    // is 400 - 100 - 68 - 8 = 224 wide. At width 100 and proportion 0.5 the knob gets 50 and the
    // box would be -8, so it becomes 0.
    const int hb = std::min(h, kRowHeight);
    const int lw = std::min(w, juce::roundToInt(static_cast<float>(w) * labelProportion));
    const int kw = std::min(w - lw, kKnobWidth);
    label.setBounds(sized(0, 0, lw, hb));
    depthKnob.setBounds(sized(w - kw, kKnobTop, kw, hb));
    highResKnob.setBounds(sized(w - kw, kKnobTop, kw, hb));
    destinationBox.setBounds(sized(lw, 0, w - lw - kw - kKnobGap, hb));
}
} // namespace linqora::solvenar
