#include "models/torvasse/editor/common/PadButton.h"

#include "models/torvasse/model/KitDataObject.h"

#include <algorithm>

namespace linqora::torvasse
{
PadButton::PadButton(const juce::String& name, const juce::String& text) : juce::Button(name), label(text) {}

void PadButton::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    const juce::Rectangle<float> r(1.0f, 1.0f, static_cast<float>(std::max(0, getWidth() - 2)),
                                   static_cast<float>(std::max(0, getHeight() - 2)));
    const bool pressed = isMouseOver && isButtonDown;
    const juce::Colour fill(pressed ? kPressedFill : kIdleFill);
    const juce::Colour line(pressed ? kPressedLine : kIdleLine);
    g.setColour(fill);
    g.fillRoundedRectangle(r, 4.0f);
    g.setColour(line);
    g.drawRoundedRectangle(r, 4.0f, 2.0f);
    g.drawText(label, r, juce::Justification::centred, true);
}

std::unique_ptr<juce::Button> makePadButton(int track)
{
    return std::make_unique<PadButton>("pad" + juce::String(track), Torvasse::getTrackName(track));
}
} // namespace linqora::torvasse
