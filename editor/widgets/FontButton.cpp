#include "editor/widgets/FontButton.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <utility>

namespace linqora::widgets
{
FontButton::FontButton(const juce::String& glyph, IconFont font)
    : juce::TextButton("FontAwesome", glyph), iconFont(std::move(font))
{
    setButtonText(glyph);
    setOpaque(true);
}

void FontButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    const bool lit = isButtonDown || getToggleState();
    LookAndFeelVostrel::drawFontButton(g, *this, isMouseOverButton, isButtonDown,
                                       lit ? fontButtonBackgroundOnColourId : fontButtonBackgroundColourId,
                                       lit ? fontButtonGlyphOnColourId : fontButtonGlyphColourId);
}

ColourfulFontButton::ColourfulFontButton(const juce::String& glyph, IconFont font) : FontButton(glyph, std::move(font))
{
}

void ColourfulFontButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    g.fillAll(vostrel->getHueColours(hue).dark);
    // Only the toggle state picks the "on" ids: a press alone keeps the
    // colours and is shown by the glyph's darkening.
    const bool on = getToggleState();
    LookAndFeelVostrel::drawFontButton(
        g, *this, isMouseOverButton, isButtonDown,
        on ? colourfulFontButtonBackgroundOnColourId : colourfulFontButtonBackgroundColourId,
        on ? colourfulFontButtonGlyphOnColourId : colourfulFontButtonGlyphColourId);
}

void ColourfulFontButton::setHue(int newHue)
{
    HasHue::setHue(newHue);
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    setColour(colourfulFontButtonBackgroundOnColourId, juce::Colour(0x00000000));
    setColour(colourfulFontButtonBackgroundColourId, juce::Colour(0x00000000));
    setColour(colourfulFontButtonGlyphColourId, dimmedHueColour(vostrel->getHueColours(hue).bright));
}

TrashbinButton::TrashbinButton() : FontButton("s", getVostrelIconFont)
{
    glyphInset = 1;
    setOpaque(false);
    setWantsKeyboardFocus(false);
    setColour(fontButtonBackgroundColourId, juce::Colour(0x00000000));
    setColour(fontButtonBackgroundOnColourId, juce::Colour(0x00000000));
}
} // namespace linqora::widgets
