/*
 * Paints the shared pad face first, then writes the track's name over it in the colour that
 * paintPadFace returned.
 */
#include "models/torvasse/editor/common/PadButton.h"

#include "editor/components/header/PadFace.h"
#include "models/torvasse/model/KitDataObject.h"

#include <algorithm>

namespace linqora::torvasse
{
PadButton::PadButton(const juce::String& name, const juce::String& text) : juce::Button(name), label(text) {}

void PadButton::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    // A pad still held counts as unlit once the pointer has left it.
    g.setColour(editor_components::paintPadFace(g, getLocalBounds(), isMouseOver && isButtonDown));
    // Below two pixels the size stays 0 instead of going negative.
    const juce::Rectangle<int> r(1, 1, std::max(0, getWidth() - 2), std::max(0, getHeight() - 2));
    g.drawText(label, r, juce::Justification::centred, true);
}

std::unique_ptr<juce::Button> makePadButton(int track)
{
    return std::make_unique<PadButton>("pad" + juce::String(track), Torvasse::getTrackName(track));
}
} // namespace linqora::torvasse
