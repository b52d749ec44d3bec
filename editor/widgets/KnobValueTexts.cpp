#include "editor/widgets/KnobValueTexts.h"

#include "foundation/FixedPointText.h"

#include <algorithm>

namespace linqora::widgets
{
namespace
{
constexpr int kFixedPointUnit = 256; // the 8.8 words: one whole step
} // namespace

juce::String formatFixedPointValue(int value)
{
    return foundation::formatFixedPoint(value, kFixedPointUnit);
}

namespace
{
// The multiplier in 1/4096 steps, which holds every entry exactly (the
// smallest step is 1/16 of a sixteenth), so the rounding below is exact.
long long multiplierIn4096ths(int index)
{
    if (index < 16)
        return (index + 1) * 256LL;
    const int group = (index - 16) / 16;
    const long long base = 4096LL << group;
    return base + (index - 15 - 16 * group) * (base / 16);
}

// Rounds value / 4096 half up to `decimals` places and writes it.
juce::String roundedText(long long in4096ths, int decimals)
{
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long scaled = (in4096ths * scale * 2 + 4096) / (4096 * 2);
    const long long whole = scaled / scale;
    const long long fraction = scaled % scale;
    juce::String text = whole == 0 && decimals == 3 ? juce::String() : juce::String(whole);
    if (decimals > 0)
        text << "." << juce::String(fraction).paddedLeft('0', decimals);
    return text;
}
} // namespace

const std::function<juce::String(double)> multiplierValueText = [](double value) -> juce::String {
    const int index = std::clamp(static_cast<int>(value), 0, 127);
    if (index == 0)
        return "Off";
    const long long v = multiplierIn4096ths(index);
    if (v >= 100 * 4096LL)
        return roundedText(v, 0);
    if (v >= 10 * 4096LL)
        return roundedText(v, 1);
    if (v >= 4096LL)
        return roundedText(v, 2);
    return roundedText(v, 3);
};
} // namespace linqora::widgets
