#include "editor/widgets/IconFonts.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace linqora::widgets
{
namespace
{
struct GlyphOutline
{
    juce::Path path;
};

GlyphOutline outlineOf(const juce::Font& font, juce::juce_wchar character)
{
    GlyphOutline result;
    const auto typeface = font.getTypefacePtr();
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    if (! glyphs.isEmpty())
        typeface->getOutlineForGlyph(glyphs[0], result.path);
    return result;
}

// Every icon character a widget draws: FontAwesome's arrows and the family
// font's filter curves, waveforms, bin, sample file, cross, amp envelope
// shapes, envelope shapes, sub-oscillator and oscillator sources and velocity curves.
TEST(IconFontsTest, EveryIconCharacterHasAnOutline)
{
    struct FontCase
    {
        const char* name;
        juce::Font font;
        std::vector<juce::juce_wchar> characters;
    };
    const FontCase fonts[] = {
        {"FontAwesome", getFontAwesome(20.0f), {0xf077, 0xf078, 0xf106, 0xf107}},
        {"FontVostrel",
         getVostrelIconFont(20.0f),
         {'k', 'j', 'f', 'h', 'i', 'e', 'l', '@', '0', '=', '>', 'y', 'X', '[', '~', 'z', '{', 'B', 'S', 'Y', '3', 's',
          'Q', 'O', 'P',
          '!', '"', '#', '$', '%', '&', '\'', 'a', '4', '5', 'N',
          'Z', ':', 'W',
          '?', '<', 'E', 'M', 'F', 'G',
          ']', '^', 'v', 'w', 'x', '|', '}', '1', '2', '_', '`', 'T', 'U', 'V', 'm', 'n', 'o'}},
    };
    for (const auto& f : fonts)
    {
        EXPECT_EQ(f.font.getTypefacePtr()->getName(), f.name);
        // U+E0FF is in neither font.
        const auto missing = outlineOf(f.font, 0xe0ff).path.toString();
        std::set<juce::String> shapes;
        for (const auto character : f.characters)
        {
            SCOPED_TRACE(std::string(f.name) + " U+" + juce::String::toHexString(static_cast<int>(character)).toStdString());
            const auto outline = outlineOf(f.font, character);
            // Not the font's stand-in for a character it lacks.
            EXPECT_NE(outline.path.toString(), missing);
            EXPECT_FALSE(outline.path.isEmpty());
            const auto bounds = outline.path.getBounds();
            EXPECT_GT(bounds.getWidth(), 0.2f);
            EXPECT_GT(bounds.getHeight(), 0.2f);
            shapes.insert(outline.path.toString());
        }
        // No two characters share a drawing.
        EXPECT_EQ(shapes.size(), f.characters.size());
    }

}

TEST(IconFontsTest, FontsTakeTheAskedHeightOnOneSharedTypeface)
{
    for (const float height : {9.0f, 20.0f})
    {
        EXPECT_FLOAT_EQ(getFontAwesome(height).getHeight(), height);
        EXPECT_FLOAT_EQ(getVostrelIconFont(height).getHeight(), height);
    }
    EXPECT_EQ(getVostrelIconFont(9.0f).getTypefacePtr(), getVostrelIconFont(30.0f).getTypefacePtr());
    EXPECT_EQ(getFontAwesome(9.0f).getTypefacePtr(), getFontAwesome(30.0f).getTypefacePtr());
}

// The glyph lands in its square and nowhere else.
TEST(IconFontsTest, DrawIconGlyphCentresTheGlyphInItsSquare)
{
    juce::Image image(juce::Image::ARGB, 80, 40, true);
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::white);
        drawIconGlyph(g, 30, 24.9f, "[", getVostrelIconFont(20.0f));
    }
    int inside = 0;
    int outside = 0;
    int left = 80;
    int right = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0)
            {
                (x >= 30 && x < 54 && y < 24 ? inside : outside)++;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // Centred: as much room on the left of the glyph as on its right.
    EXPECT_NEAR((left - 30) - (53 - right), 0, 2);
}
} // namespace
} // namespace linqora::widgets
