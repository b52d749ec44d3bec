/*
 * Builds the cell font once for all paints, draws the line between cells, and reads a dropped
 * sample's numbers from text, giving 0 rather than an error when there are no digits.
 */
#include "models/torvasse/editor/sampletables/TableDrawing.h"

#include <cstdint>

namespace linqora::torvasse
{
const juce::Font& cellFont()
{
    static const juce::Font font = juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(10.0f);
    return font;
}

void drawCellSeparator(juce::Graphics& g, int width, int height)
{
    g.setColour(juce::Colours::black.withAlpha(0.2f));
    g.fillRect(width - 1, 0, 1, height);
}

int parseLow32(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    // Unsigned arithmetic wraps: what stays is the low 32 bits.
    uint32_t value = 0;
    // Overflow is expected: "2670607617" comes out as -1624359679, the same 32 bits read as a
    // signed int.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + static_cast<uint32_t>(*p - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}
} // namespace linqora::torvasse
