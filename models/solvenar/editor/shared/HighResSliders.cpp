/*
 * Mirrors a fader's raw integer value as text and, in the meter form, paints the fader as a thin
 * bar with a thumb. Values from the unit enter through setValue, which refreshes the text and then
 * moves the fader. Drags come back through sliderValueChanged, and typed text goes through
 * labelTextChanged into the fader. In the meter form paint leaves the thumb's path and colour
 * behind for paintOverChildren, because the level meter is a child and covers what paint draws.
 */
#include "models/solvenar/editor/shared/HighResSliders.h"

#include "editor/widgets/KnobValueTexts.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
constexpr float kPressedBrightness = 0.7f;
constexpr float kHoverBrightness = 1.3f;
// 191 of 255, about three quarters opaque, so the meter's level still shows through the thumb.
constexpr juce::uint8 kThumbOverlayAlpha = 0xbf;
} // namespace

VerticalHighResSlider::VerticalHighResSlider(juce::String name, std::unique_ptr<ExtendedSlider> fader)
    : VerticalSlider(std::move(name), std::move(fader))
{
    slider->setRange(0.0, kMaximumRaw, 0.0);
    slider->addListener(this);
    slider->setScrollWheelEnabled(false);
    slider->textFromValueFunction = [](double value) { return widgets::formatFixedPointValue(static_cast<int>(value)); };
    // Typed numbers are read in the read-out's units; an owner that shows
    // other units gives the fader the matching reading.
    slider->valueFromTextFunction = [](const juce::String& text) {
        // Text with no number in it reads as 0 and negatives are raised to 0. Typing 1.5 gives
        // 384; typing 200 is cut to 127.99, which gives 32765 after the fraction is dropped.
        const double typed = std::max(text.getDoubleValue(), 0.0);
        return static_cast<double>(static_cast<int>(std::min(typed, kMaximumTyped) * kRawPerUnit));
    };
}

VerticalHighResSlider::~VerticalHighResSlider() { slider->removeListener(this); }

void VerticalHighResSlider::updateLabel(int raw, juce::NotificationType notification)
{
    valueLabel.setText(slider->getTextFromValue(raw), notification);
}

void VerticalHighResSlider::setValue(int raw, juce::NotificationType notification)
{
    updateLabel(raw, notification);
    // JUCE reports -1 when no thumb is held. During a drag only the text follows the unit, so the
    // thumb is not pulled from under the user's pointer.
    if (slider->getThumbBeingDragged() < 0)
        slider->setValueFromModel(raw, notification);
}

void VerticalHighResSlider::sliderValueChanged(juce::Slider* changed)
{
    // Silent, so that text written because the fader moved is not taken for typed text and sent
    // back to the fader.
    updateLabel(static_cast<int>(changed->getValue()), juce::dontSendNotification);
}

void VerticalHighResSlider::labelTextChanged(juce::Label*)
{
    // Within the fader's own range, whatever units its owner gave it.
    const double raw = std::clamp(slider->getValueFromText(valueLabel.getText()), slider->getMinimum(),
                                  slider->getMaximum());
    if (raw != slider->getValue())
        slider->changeHighlight = 1.0f;
    slider->setValue(raw, juce::sendNotificationAsync);
}

VerticalHighResMeterSlider::MeterSlider::MeterSlider() : levelMeter(std::make_shared<widgets::PlainVerticalLevelMeter>())
{
    addAndMakeVisible(*levelMeter);
    // Mouse events pass through to the fader, which the meter would otherwise block along its
    // middle.
    levelMeter->setInterceptsMouseClicks(false, false);
}

void VerticalHighResMeterSlider::MeterSlider::resized()
{
    ExtendedSlider::resized();
    levelMeter->setBounds((getWidth() - kBarWidth) / 2, 0, kBarWidth, getHeight());
    thumbThickness = kThumbThicknessRatio * static_cast<float>(getHeight());
    // The stroke's thickness is fixed when it is built, so each new height needs a new one: 200
    // pixels give a thumb 6 pixels thick.
    strokeType = juce::PathStrokeType(thumbThickness, juce::PathStrokeType::curved, juce::PathStrokeType::square);
}

void VerticalHighResMeterSlider::MeterSlider::paint(juce::Graphics& g)
{
    if (dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()) == nullptr)
        return;
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float c = w * 0.5f;
    const float b = static_cast<float>(kBarWidth);

    float brightness = 1.0f;
    if (isMouseOverOrDragging())
        brightness = isMouseButtonDown() ? kPressedBrightness : kHoverBrightness;

    const double span = getMaximum() - getMinimum();
    const float proportion = span > 0.0 ? static_cast<float>(getValue() / span) : 0.0f;
    // Half a thickness is kept free at both ends so the stroke stays inside the fader. With a
    // height of 200 and a thumb of 6, proportion 0 puts the centre at 197, 0.5 at 100 and 1 at 3.
    const float thumbY = (1.0f - proportion) * (h - thumbThickness) + thumbThickness / 2.0f;

    // Drawn before the thumb, so the thumb lies over it. With a height of 200, the thumb at 100
    // and a range of 0.1 to 0.3, the band runs from y 40 to y 80; equal ends draw nothing.
    g.setColour(colours.dark);
    g.fillRect(juce::Rectangle<float>::leftTopRightBottom(c - b, thumbY - h * meterRangeHigh, c + b,
                                                          thumbY - h * meterRangeLow));

    // The path is kept between paints for paintOverChildren, so the previous thumb has to be
    // emptied out first.
    thumbPath.clear();
    thumbPath.startNewSubPath(c - 1.5f * b, thumbY);
    thumbPath.lineTo(c + 1.5f * b, thumbY);
    const auto bright = colours.bright;
    thumbColour = bright.withBrightness(std::min(1.0f, bright.getBrightness() * brightness)).withAlpha(bright.getAlpha());
    g.setColour(thumbColour.withAlpha(1.0f));
    g.strokePath(thumbPath, strokeType);

    g.setColour(juce::Colours::white);
    g.fillRect(c - b / 2.0f, 0.0f, b, h);
}

void VerticalHighResMeterSlider::MeterSlider::paintOverChildren(juce::Graphics& g)
{
    // Empty until paint has run to its end once, for instance under another look-and-feel.
    if (thumbPath.isEmpty())
        return;
    g.setColour(thumbColour.withAlpha(kThumbOverlayAlpha));
    g.strokePath(thumbPath, strokeType);
}

VerticalHighResMeterSlider::VerticalHighResMeterSlider(juce::String name)
    : VerticalHighResMeterSlider(std::move(name), std::make_unique<MeterSlider>())
{
}

// The cast reads the inherited slider because the fader argument has already been moved from by
// then. A fader of another kind leaves meterSlider null, which the methods below check for.
VerticalHighResMeterSlider::VerticalHighResMeterSlider(juce::String name, std::unique_ptr<ExtendedSlider> fader)
    : VerticalHighResSlider(std::move(name), std::move(fader)), meterSlider(dynamic_cast<MeterSlider*>(slider.get()))
{
    if (meterSlider != nullptr)
        meterSlider->levelMeter->backgroundColour = juce::Colour(kMeterBackground);
}

void VerticalHighResMeterSlider::setMeterRange(float low, float high)
{
    if (meterSlider == nullptr || (meterSlider->meterRangeLow == low && meterSlider->meterRangeHigh == high))
        return;
    meterSlider->meterRangeLow = low;
    meterSlider->meterRangeHigh = high;
    meterSlider->repaint();
}

std::weak_ptr<widgets::PlainVerticalLevelMeter> VerticalHighResMeterSlider::getMeter() const
{
    if (meterSlider == nullptr)
        return {};
    return meterSlider->levelMeter;
}
} // namespace linqora::solvenar
