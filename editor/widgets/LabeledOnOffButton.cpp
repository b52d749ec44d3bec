/*
 * Paints a slide switch from the button's toggle state, hue and enablement, and keeps right-button
 * events away from juce::Button. The toggle state lives in the base class, which flips it on a
 * click; painting reads it afresh each time. Geometry is worked out from the current bounds at
 * every paint, so nothing has to be updated on a resize.
 */
#include "editor/widgets/LabeledOnOffButton.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
constexpr int kTrackLength = 24;
constexpr int kTrackThickness = 9;
constexpr int kKnobLength = 12;

// Centred when the button is shorter than the track, flush with its end otherwise.
int trackStart(int size)
{
    // A size of 40 gives 16, so the track ends exactly at 40; a size of 20 gives -2, so 2 px are
    // cut off at both ends.
    return size < kTrackLength ? (size - kTrackLength) / 2 : size - kTrackLength;
}
} // namespace

LabeledOnOffButton::LabeledOnOffButton(const juce::String& name) : juce::Button(name)
{
    // paintButton ignores the hover and press flags, so repainting on mouse activity would change
    // nothing.
    setRepaintsOnMouseActivity(false);
    setOpaque(true);
    setClickingTogglesState(true);
    // A colour set on the component itself takes precedence over the look-and-feel's colour for
    // the same id.
    setColour(labeledOnOffButtonBackgroundColourId, juce::Colour(0xff1e1e1e));
}

void LabeledOnOffButton::paintButton(juce::Graphics& g, bool, bool)
{
    // The hue colours and the font size come from this look-and-feel; under another one nothing is
    // painted.
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    // Fades the track and the knob of a disabled switch, while the caption keeps its full colour.
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    const auto& colours = vostrel->getHueColours(hue);
    const bool on = getToggleState();
    const int w = getWidth();
    const int h = getHeight();

    g.setFont(juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(vostrel->fontPointHeight));
    g.fillAll(findColour(labeledOnOffButtonBackgroundColourId));
    g.setColour(findColour(labeledOnOffButtonTextColourId));
    g.drawText(getButtonText(), getLocalBounds(),
               vertical ? juce::Justification::centredTop : juce::Justification::centredLeft, true);

    const auto track = vertical ? juce::Rectangle<int>((w - kTrackThickness) / 2, trackStart(h), kTrackThickness,
                                                       kTrackLength)
                                : juce::Rectangle<int>(trackStart(w), (h - kTrackThickness) / 2, kTrackLength,
                                                       kTrackThickness);
    g.setColour((on ? colours.dim : findColour(labeledOnOffButtonTrackColourId)).withMultipliedAlpha(alpha));
    g.fillRect(track);

    juce::Colour knobColour;
    juce::Rectangle<int> knob;
    if (on)
    {
        knobColour = colours.bright.withMultipliedAlpha(alpha);
        // The knob fills one half of the track: for a horizontal track from 16 to 40 it covers 28
        // to 40 when on and 16 to 28 when off.
        knob = vertical ? track.withHeight(kKnobLength) : track.withTrimmedLeft(kTrackLength - kKnobLength);
    }
    else
    {
        // The knob of a switch that is off is a shade darker than its colour id.
        const auto base = findColour(labeledOnOffButtonKnobColourId);
        // Truncates after scaling, so a channel of 200 becomes 142; the alpha is passed on
        // unscaled.
        const auto darken = [](juce::uint8 c) { return static_cast<juce::uint8>(static_cast<float>(c) * 0.71428573f); };
        knobColour = juce::Colour(darken(base.getRed()), darken(base.getGreen()), darken(base.getBlue()),
                                  base.getAlpha())
                         .withMultipliedAlpha(alpha);
        knob = vertical ? track.withTrimmedTop(kTrackLength - kKnobLength) : track.withWidth(kKnobLength);
    }
    g.setColour(knobColour);
    g.fillRect(knob);
}

void LabeledOnOffButton::colourChanged()
{
    repaint();
}

void LabeledOnOffButton::mouseDown(const juce::MouseEvent& e)
{
    // Returning before the base class sees the press means that no button-down state and no click
    // can arise from it.
    if (e.mods.isRightButtonDown())
        return;
    juce::Button::mouseDown(e);
}

void LabeledOnOffButton::mouseUp(const juce::MouseEvent& e)
{
    // In JUCE a release event still carries the button that was let go, so the same test
    // recognises the end of a right-button press.
    if (e.mods.isRightButtonDown())
        return;
    juce::Button::mouseUp(e);
}
} // namespace linqora::widgets
