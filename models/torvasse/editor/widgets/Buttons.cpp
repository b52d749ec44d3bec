/*
 * Three kinds of button that differ in how much drawing they take over. The preview button paints
 * just its icon and a cell divider, the edit button supplies a glyph and colours and leaves the
 * drawing to its font-button base, and the scene button paints its whole box from its toggle
 * state. Icon and box colours are looked up at paint time, while the scene button's TextButton
 * colours are copies refreshed when the look-and-feel changes.
 */
#include "models/torvasse/editor/widgets/Buttons.h"

#include "models/torvasse/editor/widgets/WidgetColours.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>

namespace linqora::torvasse
{
const juce::Path& getPlayIcon()
{
    static const juce::Path icon = []
    {
        juce::Path path;
        path.setUsingNonZeroWinding(true);
        path.startNewSubPath(3.919307f, 5.323267f);
        path.lineTo(3.919307f, 10.684158f);
        path.lineTo(8.647830f, 7.954144f);
        path.closeSubPath();
        return path;
    }();
    return icon;
}

PreviewButton::PreviewButton() : juce::TextButton(juce::String())
{
    setWantsKeyboardFocus(false);
    setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    setTooltip("Click and hold this button to preview the sample. The sample "
               "will continue playing until you release "
               "the mouse button.");
}

juce::Colour PreviewButton::iconColour(bool isMouseOverButton, bool isButtonDown) const
{
    // Brightness changes only under the mouse: a base of 0.9 becomes 0.72 when pressed and 1.17,
    // capped to 1, when merely hovered. Pressing and then dragging off the button gives the plain
    // colour again.
    auto colour = widgetColour(*this, previewButtonColourId);
    if (isMouseOverButton)
        colour = colour.withBrightness(std::min(1.0f, colour.getBrightness() * (isButtonDown ? 0.8f : 1.3f)));
    return colour;
}

void PreviewButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    g.setColour(iconColour(isMouseOverButton, isButtonDown));
    // Height plays no part here: the doubled triangle spans about 6 to 16 pixels from the top
    // whatever the button's size.
    g.fillPath(getPlayIcon(),
               juce::AffineTransform::scale(2.0f).translated(static_cast<float>(getWidth()) * 0.25f, -5.0f));
    if (getHeight() > 1)
    {
        // A hairline between neighbouring table cells.
        g.setColour(juce::Colour(0x33000000));
        g.fillRect(getWidth() - 1, 1, 1, getHeight() - 1);
    }
}

EditButton::EditButton(int index)
    : widgets::FontButton(juce::String::charToString(static_cast<juce::juce_wchar>(0xf044)), &widgets::getFontAwesome),
      index(index)
{
    setClickingTogglesState(true);
    // Both backgrounds are transparent, so the glyph's colour is what shows the toggle state.
    setColour(widgets::fontButtonBackgroundColourId, juce::Colours::transparentBlack);
    setColour(widgets::fontButtonBackgroundOnColourId, juce::Colours::transparentBlack);
    setColour(widgets::fontButtonGlyphColourId, juce::Colour(0xff787878));
    setColour(widgets::fontButtonGlyphOnColourId, juce::Colour(0xfff0f0f0));
}

SceneButton::SceneButton(int sceneNumber) : juce::TextButton(juce::String()), sceneNumber(sceneNumber)
{
    setComponentID("selectorbtn");
    setWantsKeyboardFocus(false);
    setClickingTogglesState(true);
    // Opaque tells JUCE not to paint what lies behind, so paint must cover the whole area in both
    // states.
    setOpaque(true);
    copyLookAndFeelColours();
}

void SceneButton::copyLookAndFeelColours()
{
    // Under any other look-and-feel the cast gives null and the colours set earlier stay in place.
    auto* vostrel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    setColour(juce::TextButton::buttonColourId, vostrel->findColour(sceneButtonColourId));
    setColour(juce::TextButton::buttonOnColourId, vostrel->findColour(sceneButtonOnColourId));
    setColour(juce::TextButton::textColourOffId, vostrel->findColour(sceneButtonTextColourId));
    setColour(juce::TextButton::textColourOnId, vostrel->findColour(sceneButtonTextOnColourId));
}

void SceneButton::lookAndFeelChanged()
{
    juce::TextButton::lookAndFeelChanged();
    copyLookAndFeelColours();
}

void SceneButton::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (getToggleState())
    {
        // The button is opaque: the corners the rounded fill leaves get the
        // off fill.
        g.fillAll(widgetColour(*this, sceneButtonColourId));
        g.setColour(widgetColour(*this, sceneButtonOnColourId));
        g.fillRoundedRectangle(bounds, 4.0f);
        return;
    }
    g.fillAll(widgetColour(*this, sceneButtonColourId));
    g.setColour(juce::Colour(0xff656565));
    // The 2 pixel inset keeps the 2 pixel stroke inside the bounds; a 30 pixel wide button gets a
    // 26 pixel outline, and sizes under 4 give zero, not a negative length.
    g.drawRoundedRectangle(2.0f, 2.0f, std::max(bounds.getWidth() - 4.0f, 0.0f),
                           std::max(bounds.getHeight() - 4.0f, 0.0f), 4.0f, 2.0f);
}
} // namespace linqora::torvasse
