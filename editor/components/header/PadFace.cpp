/*
 * Paints a pad's rounded background in one of two fill and line pairs, chosen by whether the pad
 * is pressed.
 */
#include "editor/components/header/PadFace.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace
{
constexpr float kCornerRadius = 4.0f;
constexpr float kOutlineThickness = 2.0f;
constexpr int kInset = 1;
} // namespace

juce::Colour paintPadFace(juce::Graphics& g, juce::Rectangle<int> padBounds, bool pressed)
{
    // The outline is centred on the edge of the face, so one of its two pixels lies outside; the
    // inset keeps that pixel within the pad. A 40 by 30 pad gets a 38 by 28 face.
    const juce::Rectangle<float> face(static_cast<float>(padBounds.getX() + kInset),
                                      static_cast<float>(padBounds.getY() + kInset),
                                      static_cast<float>(std::max(0, padBounds.getWidth() - 2 * kInset)),
                                      static_cast<float>(std::max(0, padBounds.getHeight() - 2 * kInset)));
    const juce::Colour line(pressed ? kPadPressedLine : kPadIdleLine);
    g.setColour(juce::Colour(pressed ? kPadPressedFill : kPadIdleFill));
    g.fillRoundedRectangle(face, kCornerRadius);
    g.setColour(line);
    g.drawRoundedRectangle(face, kCornerRadius, kOutlineThickness);
    return line;
}
} // namespace linqora::editor_components
