/*
 * Connects a juce::Slider, an editable label and the knob's own listeners. Drags and wheel moves
 * arrive in sliderValueChanged and typed text in labelTextChanged; both pass the value on through
 * tellListeners. Device values enter by setValueFromModel, which refreshes the label itself
 * because a silent setValue brings no sliderValueChanged. The knob listens to its own label, so it
 * sets the label's text without notification; otherwise each refresh would come back as typed
 * input.
 */
#include "editor/widgets/BaseKnob.h"

#include "editor/widgets/ChangeHighlight.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>

namespace linqora::widgets
{
namespace
{
// Truncates first; a table entry or "error" for anything outside it.
std::function<juce::String(double)> tableText(std::vector<juce::String> entries)
{
    // The cast cuts toward zero: 2.9 gives entry 2, and -0.5 gives entry 0 rather than "error".
    // The returned function owns its table, so it can outlive the caller's.
    return [entries = std::move(entries)](double value) -> juce::String {
        const int index = static_cast<int>(value);
        if (index < 0 || index >= static_cast<int>(entries.size()))
            return "error";
        return entries[static_cast<size_t>(index)];
    };
}
// GCC 12 takes the iterator that juce::ListenerList::call links into the list
// for the length of the call for a dangling pointer.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
void callListeners(juce::ListenerList<BaseKnob::Listener>& listeners, BaseKnob& knob, double value)
{
    listeners.call([&knob, value](BaseKnob::Listener& l) { l.knobValueChanged(knob, value); });
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
} // namespace

const std::function<juce::String(double)> BaseKnob::valueOrInfText = [](double value) -> juce::String {
    const int v = static_cast<int>(value);
    return v == 127 ? juce::String("Inf") : juce::String(v);
};

// Counts from one: 0 reads "1" and 126 reads "127", while 127 reads "Inf" instead of 128.
const std::function<juce::String(double)> BaseKnob::valuePlusOneOrInfText = [](double value) -> juce::String {
    const int v = static_cast<int>(value);
    return v == 127 ? juce::String("Inf") : juce::String(v + 1);
};

const std::function<juce::String(double)> BaseKnob::decadeStepText =
    tableText({"0.03", "0.1", "0.3", "1", "3", "10", "30"});

const std::function<juce::String(double)> BaseKnob::rangeStepText =
    tableText({"0.1", "0.2", "0.4", "0.6", "1", "2", "A1", "A2"});

BaseKnob::BaseKnob() : juce::Slider(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
{
    // Made first: every value set from here on refreshes its text.
    valueLabel = std::make_unique<SneakyLabel>(juce::String(), juce::String());
    // Off until the wheel preference says otherwise.
    setScrollWheelEnabled(false);
    setRange(-128.0, 127.0, 1.0);
    setValueFromModel(0.0, juce::dontSendNotification);
    // Besides a double click, a single click with Alt held returns the knob to 0.
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);

    valueLabel->setMinimumHorizontalScale(1.0f);
    addAndMakeVisible(*valueLabel);
    // A double click opens the text editor, a single one does not, and losing the focus keeps what
    // was typed.
    valueLabel->setEditable(false, true, false);
    valueLabel->setFont(juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(fontPointHeightOf(*this)));
    valueLabel->setJustificationType(juce::Justification::centredBottom);
    valueLabel->setText(formatValue(getValue()), juce::dontSendNotification);
    valueLabel->setBorderSize(juce::BorderSize<int>(0));
    valueLabel->addListener(this);

    setOpaque(true);
    setSize(100, 100);
    juce::Slider::addListener(this);
}

BaseKnob::~BaseKnob()
{
    juce::Slider::removeListener(this);
    valueLabel->removeListener(this);
}

void BaseKnob::setCompact(bool isCompact)
{
    compact = isCompact;
    valueLabel->setFont(valueLabel->getFont().withPointHeight(fontPointHeightOf(*this)).withExtraKerningFactor(-0.04f));
}

void BaseKnob::setValueLabelPosition(juce::Justification position)
{
    valueLabelPosition = position;
    const auto justification = position == juce::Justification::centredRight ? juce::Justification::centredLeft
                                                                               : juce::Justification::centred;
    if (valueLabel->getJustificationType() != justification)
    {
        valueLabel->setJustificationType(justification);
        repaint();
    }
}

void BaseKnob::setValueFromModel(double value, juce::NotificationType notification)
{
    if (getThumbBeingDragged() >= 0)
        return;
    // Compared before clamping: with a range of 0..127 and the knob at 127, a device value of 200
    // lights the dial although the value stays 127.
    if (value != getValue())
        changeHighlight = 1.0f;
    setValue(std::clamp(value, getMinimum(), getMaximum()), notification);
    updateValueLabel(getValue());
    repaint();
}

juce::String BaseKnob::formatValue(double value) const
{
    // A set optional may still hold an empty function, and calling that would throw. Assigning a
    // formatter does not refresh the label; updateValueLabel or the next value does.
    if (valueFormatter && *valueFormatter)
        return juce::String::fromUTF8((*valueFormatter)(static_cast<int>(value)).c_str());
    return juce::String(value, decimalPlaces, false);
}

void BaseKnob::updateValueLabel(double value)
{
    valueLabel->setText(formatValue(value), juce::dontSendNotification);
}

bool BaseKnob::updateChangeHighlight(float step)
{
    if (!stepChangeHighlight(changeHighlight, step))
        return false;
    repaint();
    return true;
}

void BaseKnob::setModulationValues(float first, float second)
{
    if (first == modulationValues[0] && second == modulationValues[1])
        return;
    modulationValues[0] = first;
    modulationValues[1] = second;
    repaint();
}

// Centres a 42 by 18 box in a strip of the knob. A compact knob of 100 by 100 counts as 56 high,
// so the bottom strip starts at 56 - 18 = 38 and the box lies at x (100 - 42) / 2 = 29, y 38. On
// the right, a knob of 100 by 50 gives x 58, y 16. In a knob smaller than the box, the box reaches
// past the edges; a position not handled here gives an empty rectangle.
juce::Rectangle<int> BaseKnob::getValueLabelBounds() const
{
    constexpr int boxW = 42;
    constexpr int boxH = 18;
    const juce::Rectangle<int> area(0, 0, getWidth(), std::min(getHeight(), compact ? 56 : 100));
    juce::Rectangle<int> strip;
    if (valueLabelPosition == juce::Justification::centredBottom)
        strip = area.getHeight() > boxH ? area.withTop(area.getBottom() - boxH) : area;
    else if (valueLabelPosition == juce::Justification::centredRight)
        strip = area.getWidth() > boxW ? area.withLeft(area.getRight() - boxW) : area;
    else if (valueLabelPosition == juce::Justification::centred)
        strip = area;
    else
        return {};
    return {strip.getX() + (strip.getWidth() - boxW) / 2, strip.getY() + (strip.getHeight() - boxH) / 2, boxW, boxH};
}

void BaseKnob::mouseDown(const juce::MouseEvent& e)
{
    // The slider could start a drag on a right press, and setValueFromModel drops device values
    // during one.
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDown(e);
}

void BaseKnob::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDrag(e);
}

void BaseKnob::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();
    valueLabel->setColour(juce::Label::textColourId, findColour(valueTextColourId));
    valueLabel->setColour(juce::Label::textWhenEditingColourId, findColour(valueTextColourId));
}

void BaseKnob::enablementChanged()
{
    juce::Slider::enablementChanged();
    // A knob that draws its own text keeps the read-out hidden for good.
    valueLabel->setVisible(showValueLabel && isEnabled());
}

void BaseKnob::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
    // The label paints after its parent, so a colour changed on the knob shows in the same pass.
    // Setting an equal colour triggers no repaint, so this does not loop.
    valueLabel->setColour(juce::Label::textColourId, findColour(valueTextColourId));
    valueLabel->setColour(juce::Label::textWhenEditingColourId, findColour(valueTextColourId));
    auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel());
    if (methods == nullptr)
        return;
    // The dial sits left of a read-out on the right; what a subclass draws
    // afterwards is in the component's own coordinates again.
    juce::Graphics::ScopedSaveState state(g);
    // In a knob of 100 by 50 this shifts by 25: what is drawn around the middle, x 50, lands on x
    // 25, the middle of the left 50 by 50 square.
    if (valueLabelPosition == juce::Justification::centredRight)
        g.setOrigin(-((getWidth() - getHeight()) / 2), 0);
    const bool mouseOver = isMouseOver();
    const bool buttonDown = isMouseButtonDown();
    methods->drawKnobTrack(g, *this, mouseOver, buttonDown);
    if (!isEnabled())
        return;
    if (getMinimum() < 0.0)
        methods->drawBipolarKnob(g, *this, mouseOver, buttonDown);
    else
        methods->drawUnipolarKnob(g, *this, mouseOver, buttonDown);
    methods->drawKnobModulationDepth(g, *this, mouseOver);
    methods->drawKnobModulationRange(g, *this, mouseOver);
}

void BaseKnob::resized()
{
    juce::Slider::resized();
    if (showValueLabel)
        valueLabel->setBounds(getValueLabelBounds().translated(0, -1));
}

void BaseKnob::sliderValueChanged(juce::Slider*)
{
    const double value = getValue();
    tellListeners(value);
    valueLabel->setText(formatValue(value), juce::dontSendNotification);
}

void BaseKnob::labelTextChanged(juce::Label* label)
{
    // getIntValue reads leading blanks, a sign and the leading digits; no
    // digits give 0, and "12.7" gives 12.
    const int typed = label->getText().getIntValue();
    const double v = std::clamp(typed, static_cast<int>(getMinimum()), static_cast<int>(getMaximum()));
    setValueFromModel(v, juce::sendNotificationAsync);
    // The slider notifies only when its value changes, so this direct call also reports the
    // current value typed again. After a real change the queued notification reaches the listeners
    // a second time.
    tellListeners(v);
    if (onValueChange)
        onValueChange();
}

void BaseKnob::tellListeners(double value)
{
    callListeners(listeners, *this, value);
}

void BaseKnob::setMouseWheelChangesValue(bool enabled)
{
    setScrollWheelEnabled(enabled);
}

void BaseKnob::setTooltip(const juce::String& newTooltip)
{
    juce::Slider::setTooltip(newTooltip);
    // JUCE asks the component under the mouse for its tooltip, and over the read-out that can be
    // the label.
    valueLabel->setTooltip(newTooltip);
}

DuodirectionalKnob::DuodirectionalKnob(const juce::String&)
{
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    setRange(-64.0, 63.0, 1.0);
}

UnidirectionalKnob::UnidirectionalKnob(const juce::String&)
{
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    // The minimum of 0 makes paint choose the unipolar dial. The 0 set by BaseKnob lies inside the
    // narrower range, so the value does not move.
    setRange(0.0, 127.0, 1.0);
}
} // namespace linqora::widgets
