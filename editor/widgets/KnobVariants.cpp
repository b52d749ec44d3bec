/*
 * Builds the knobs that write their own value text instead of leaving it to the base knob's label.
 * ListKnob, and UniversalKnob when given an icon, draw text and icon in paint. The high-resolution
 * knobs put an editable label of their own over the same place and keep the exact number in
 * highResValue, from which the text is made. Dragging reaches that number through snapValue,
 * typing through applyTypedValue and code through setHighResValue. PerformanceKnob only switches
 * between two ranges.
 */
#include "editor/widgets/KnobVariants.h"

#include "editor/widgets/KnobValueTexts.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace linqora::widgets
{
namespace
{
// The look-and-feel's ordinary text colour; the graphics context's current
// colour under any other look-and-feel.
void useDefaultTextColour(juce::Graphics& g, juce::Component& component)
{
    if (auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&component.getLookAndFeel()))
        g.setColour(vostrel->colourScheme.getUIColour(juce::LookAndFeel_V4::ColourScheme::UIColour::defaultText));
}

// The path is taken by value because it is transformed in place. An empty path or area is left
// out, as there is no size to scale from or to; otherwise the proportions are kept.
void fillIcon(juce::Graphics& g, juce::Path icon, juce::Rectangle<float> area)
{
    if (icon.isEmpty() || area.isEmpty())
        return;
    icon.applyTransform(icon.getTransformToScaleToFit(area, true));
    g.fillPath(icon);
}

// Rounds up so that the text area is not a fraction of a pixel too narrow, which could make
// drawText shorten the text.
int textWidth(const juce::Font& font, const juce::String& text)
{
    return static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
}
} // namespace

ListKnob::ListKnob(const juce::String& name, int maximumIndex, std::function<juce::String(double)> text,
                   std::function<juce::Path(double)> icon)
    : UnidirectionalKnob(name), textFunction(std::move(text)), iconFunction(std::move(icon))
{
    setRange(0.0, static_cast<double>(maximumIndex), 1.0);
    textFont = juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(fontPointHeightOf(*this));
    // The base label is switched off because paint draws the text itself, together with the icon.
    showValueLabel = false;
    valueLabel->setVisible(false);
}

void ListKnob::paint(juce::Graphics& g)
{
    BaseKnob::paint(g);
    if (!isEnabled() || !textFunction)
        return;
    const auto text = textFunction(getValue());
    const auto box = getValueLabelBounds().translated(0, 2);
    useDefaultTextColour(g, *this);
    const int w = textWidth(textFont, text);
    juce::Rectangle<int> textArea(box.getX() + (box.getWidth() - w) / 2, box.getY(), w, box.getHeight());
    if (iconFunction)
    {
        // Icon and text stay centred as a pair: in a box 40 wide at x 0, a text 20 wide starts at
        // 10, the icon takes 5 to 11 and the text moves to 15 to 35.
        fillIcon(g, iconFunction(getValue()),
                 juce::Rectangle<int>(textArea.getX() - 5, box.getY(), 6, box.getHeight()).toFloat());
        textArea.translate(5, 0);
    }
    g.setFont(textFont);
    g.drawText(text, textArea, juce::Justification::centred, true);
}

void ListKnob::resized()
{
    BaseKnob::resized();
}

// Nothing of the base class's handling runs here; the text comes and goes through the isEnabled
// test in paint.
void ListKnob::enablementChanged() {}

void ListKnob::setCompact(bool isCompact)
{
    BaseKnob::setCompact(isCompact);
    // Read after the base call, so that the drawn text takes the height the label has in the new
    // mode.
    textFont = textFont.withHeight(valueLabel->getFont().getHeight());
}

// The optional has three cases: none leaves the value to the base label, a filled function draws
// icon and text in paint, and an empty function inside it draws the text alone.
UniversalKnob::UniversalKnob(std::optional<std::function<juce::Path(double)>> icon) : iconFunction(std::move(icon))
{
    setRange(0.0, 127.0, 1.0);
    // Both a double click and a click with Alt held return the knob to 0.
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    if (iconFunction)
    {
        showValueLabel = false;
        valueLabel->setVisible(false);
    }
}

void UniversalKnob::paint(juce::Graphics& g)
{
    BaseKnob::paint(g);
    if (!iconFunction)
        return;
    useDefaultTextColour(g, *this);
    const auto text = formatValue(getValue());
    const auto font = valueLabel->getFont();
    const int h = static_cast<int>(font.getHeight());
    const int w = textWidth(font, text);
    const auto box = getValueLabelBounds();
    const int fitted = std::min(box.getHeight(), h);
    const int x = box.getX() + (box.getWidth() - w) / 2 + 5;
    // Text no taller than the box sits one pixel above its bottom. Taller text is centred on the
    // box and raised by one: with a box from 30 to 40 and a height of 14, y is 27.
    const int y = box.getY() + box.getHeight() - fitted + (fitted - h) / 2 - 1;
    g.setFont(font);
    g.drawText(text, x, y, w, h, valueLabel->getJustificationType(), true);
    if (*iconFunction)
        fillIcon(g, (*iconFunction)(getValue()), juce::Rectangle<int>(x - 10, y, 6, h).toFloat());
}

template <typename Base>
HighResolutionKnob<Base>::HighResolutionKnob(const juce::String& name) : Base(name), highResLabel({}, {})
{
    highResLabel.setMinimumHorizontalScale(1.0f);
    // The last argument is false, so leaving the editor keeps what was typed instead of discarding
    // it.
    highResLabel.setEditable(true, true, false);
    highResLabel.setFont(this->valueLabel->getFont());
    highResLabel.setJustificationType(juce::Justification::centred);
    highResLabel.setBorderSize(juce::BorderSize<int>(0));
    highResLabel.setText("0.00", juce::dontSendNotification);
    highResLabel.addListener(this);
    this->addAndMakeVisible(highResLabel);
    this->valueLabel->setVisible(false);
    this->showValueLabel = false;
}

template <typename Base>
HighResolutionKnob<Base>::~HighResolutionKnob()
{
    highResLabel.removeListener(this);
}

template <typename Base>
void HighResolutionKnob<Base>::mouseMove(const juce::MouseEvent& e)
{
    this->repaint();
    // Goes straight to juce::Slider, so Base's own handler does not run; mouseUp does the same.
    juce::Slider::mouseMove(e);
}

template <typename Base>
void HighResolutionKnob<Base>::mouseDrag(const juce::MouseEvent& e)
{
    if (this->isEnabled())
        Base::mouseDrag(e);
}

template <typename Base>
void HighResolutionKnob<Base>::mouseUp(const juce::MouseEvent& e)
{
    highResLabel.setText(this->getTextFromValue(highResValue), juce::dontSendNotification);
    this->repaint();
    juce::Slider::mouseUp(e);
}

template <typename Base>
void HighResolutionKnob<Base>::enablementChanged()
{
    juce::Slider::enablementChanged();
    highResLabel.setVisible(this->isEnabled());
}

template <typename Base>
void HighResolutionKnob<Base>::paint(juce::Graphics& g)
{
    BaseKnob::paint(g);
    // Copied on every paint, so the label follows the knob's text colour whenever that changes.
    highResLabel.setColour(juce::Label::textColourId, this->findColour(BaseKnob::valueTextColourId));
    highResLabel.setColour(juce::Label::textWhenEditingColourId, this->findColour(BaseKnob::valueTextColourId));
}

template <typename Base>
void HighResolutionKnob<Base>::resized()
{
    BaseKnob::resized();
    // The widening applies to each side, so a value of 8 makes the label 16 pixels wider.
    highResLabel.setBounds(this->getValueLabelBounds().translated(0, 2).expanded(labelWidening, 0));
}

template <typename Base>
void HighResolutionKnob<Base>::valueChanged()
{
    // The text comes from highResValue, not from getValue(), so code that changes the number must
    // set highResValue before calling this.
    highResLabel.setText(this->getTextFromValue(highResValue), juce::dontSendNotification);
}

// The slider asks here for the value to use while it is being moved. Returning it unchanged means
// no snapping; the call serves to record the exact number and refresh the label.
template <typename Base>
double HighResolutionKnob<Base>::snapValue(double attemptedValue, juce::Slider::DragMode)
{
    highResValue = attemptedValue;
    valueChanged();
    return attemptedValue;
}

template <typename Base>
void HighResolutionKnob<Base>::setTooltip(const juce::String& newTooltip)
{
    BaseKnob::setTooltip(newTooltip);
    highResLabel.setTooltip(newTooltip);
}

template <typename Base>
void HighResolutionKnob<Base>::applyTypedValue(double value)
{
    highResValue = value;
    this->setValueFromModel(value, juce::dontSendNotification);
    valueChanged();
    this->repaint();
    // The number is copied before the listeners hear of it, since one of them may set highResValue
    // again; the second valueChanged then shows whatever it holds. The value was set without a
    // notification, so onValueChange has to be called by hand.
    const double typed = highResValue;
    this->tellListeners(typed);
    valueChanged();
    if (this->onValueChange)
        this->onValueChange();
    this->repaint();
}

// The template's members are defined in this source file, so a knob on another base needs its own
// line here to link.
template class HighResolutionKnob<DuodirectionalKnob>;
template class HighResolutionKnob<UnidirectionalKnob>;

HighResKnob::HighResKnob(const juce::String& name) : HighResolutionKnob<DuodirectionalKnob>(name)
{
    // An interval of 0 makes the range continuous instead of stepping through whole numbers.
    setRange(0.0, 32766.0, 0.0);
    stepsPerUnit = 128.0;
    highResValue = 0.0;
    setValueFromModel(0.0, juce::dontSendNotification);
}

juce::String HighResKnob::getTextFromValue(double value)
{
    // Position 16384 reads as zero and 128 steps make one unit: 16584 gives b = 200, whole 1 and
    // 72 * 100 / 128 = 56, so "1.56".
    const int b = static_cast<int>(value - getMinimum()) - 16384;
    if (b == 0)
        return "0.00";
    const int magnitude = std::abs(b);
    const int whole = magnitude / 128;
    int hundredths = std::abs((b % 128) * 100 / 128);
    // One step from zero would come out as 0 hundredths; it is raised to 1, so only the centre
    // reads "0.00".
    if (magnitude < 8)
        hundredths = std::max(hundredths, 1);
    if (b < 0)
        return juce::String::formatted("%s%d.%02d", "-", whole, hundredths);
    return juce::String::formatted("%d.%02d", whole, hundredths);
}

void HighResKnob::labelTextChanged(juce::Label* label)
{
    if (label != &highResLabel)
    {
        BaseKnob::labelTextChanged(label);
        return;
    }
    const double s = stepsPerUnit;
    const double t = label->getText().getDoubleValue() * s;
    // Half the range is 16383. Typing 1.5 gives 192 steps, and 16383 + 192 + 1.28 is floored to
    // 16576, which reads back as "1.50".
    double v = t + (getMaximum() - getMinimum()) / 2.0;
    // Typed positive values land on their step, not one below it.
    if (t >= 0.0)
        v += s * 0.01;
    v = std::floor(std::clamp(v, getMinimum(), getMaximum()));
    applyTypedValue(v);
}

void HighResKnob::setValueLabelPosition(juce::Justification position)
{
    valueLabelPosition = position;
    // With the label on the right, the text is left-justified so that it starts beside the knob.
    const auto justification = position == juce::Justification::centredRight ? juce::Justification::centredLeft
                                                                               : juce::Justification::centred;
    valueLabel->setJustificationType(justification);
    highResLabel.setJustificationType(justification);
    repaint();
}

// Unlike applyTypedValue, this tells neither the listeners nor onValueChange. highResValue takes
// the number as it is, so the caller keeps it within the range.
void HighResKnob::setHighResValue(double value)
{
    highResValue = value;
    setValueFromModel(value, juce::dontSendNotification);
    valueChanged();
    repaint();
}

UniHighResKnob::UniHighResKnob(const juce::String& name) : HighResolutionKnob<UnidirectionalKnob>(name)
{
    // The top is 127 * 256, so the knob spans 0 to 127 whole units.
    setRange(0.0, 32512.0, 0.0);
    stepsPerUnit = 256.0;
    labelWidening = 8;
    highResLabel.setText("0.00", juce::dontSendNotification);
}

juce::String UniHighResKnob::getTextFromValue(double value)
{
    return formatFixedPointValue(static_cast<int>(value));
}

void UniHighResKnob::labelTextChanged(juce::Label* label)
{
    if (label != &highResLabel)
    {
        BaseKnob::labelTextChanged(label);
        return;
    }
    const double s = stepsPerUnit;
    // Clamped in units before scaling: 200 becomes 127 and is stored as 32512, while 1.5 becomes
    // 384.
    const double typed = std::clamp(label->getText().getDoubleValue(), getMinimum() / s, getMaximum() / s);
    applyTypedValue(typed * s);
}

PerformanceKnob::PerformanceKnob() { setRange(0.0, 127.0, 1.0); }

void PerformanceKnob::setBipolar(bool shouldBeBipolar)
{
    if (shouldBeBipolar != bipolar)
    {
        // Read before setRange, which pulls the value into the new range: 100 would already have
        // become 63. The shift by 64 keeps the pointer's place, so 100 turns into 36 and back.
        const double position = getValue();
        if (shouldBeBipolar)
            setRange(-64.0, 63.0, 1.0);
        else
            setRange(0.0, 127.0, 1.0);
        setValueFromModel(shouldBeBipolar ? position - 64.0 : position + 64.0, juce::dontSendNotification);
        bipolar = shouldBeBipolar;
    }
    // The repaint and the change message follow every call, even one that leaves the mode as it
    // was.
    repaint();
    sendChangeMessage(juce::Identifier());
}
} // namespace linqora::widgets
