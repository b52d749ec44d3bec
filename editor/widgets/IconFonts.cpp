/*
 * Wraps two embedded typefaces in fonts of a wanted height: the typeface is shared between calls,
 * while the font around it is made anew each time.
 */
#include "editor/widgets/IconFonts.h"

#include "IconFontData.h"
#include "WidgetFontData.h"

namespace linqora::widgets
{
namespace
{
juce::Font fontOn(const juce::Typeface::Ptr& typeface, float height)
{
    juce::Font font(typeface);
    font.setHeight(height);
    return font;
}
} // namespace

juce::Font getFontAwesome(float height)
{
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor(
        font_data::fontawesomewebfont_ttf, static_cast<size_t>(font_data::fontawesomewebfont_ttfSize));
    return fontOn(typeface, height);
}

juce::Font getVostrelIconFont(float height)
{
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor(
        icon_font_data::FontVostrel_ttf, static_cast<size_t>(icon_font_data::FontVostrel_ttfSize));
    return fontOn(typeface, height);
}

void drawIconGlyph(juce::Graphics& g, int x, float size, const juce::String& glyphs, const juce::Font& font)
{
    // The cast drops the fraction, so a size of 15.8 gives a 15-pixel square, while the glyph
    // keeps the height its font was made with.
    const auto side = static_cast<int>(size);
    g.setFont(font);
    g.drawText(glyphs, x, 0, side, side, juce::Justification::centred, false);
}
} // namespace linqora::widgets
