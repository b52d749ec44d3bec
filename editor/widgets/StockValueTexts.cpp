#include "editor/widgets/StockValueTexts.h"

#include "editor/widgets/IconPaths.h"

#include <array>
#include <cmath>

namespace linqora::widgets
{
namespace
{
// The group icons, drawn on the unit square as one, two and three upright
// bars; kept in juce::Path's binary stream format, made once from the text.
const std::array<juce::MemoryBlock, 3>& groupIconData()
{
    static const std::array<juce::MemoryBlock, 3> data = [] {
        const char* texts[] = {
            "m 0.4 0 l 0.6 0 l 0.6 1 l 0.4 1 z",
            "m 0.2 0 l 0.4 0 l 0.4 1 l 0.2 1 z m 0.6 0 l 0.8 0 l 0.8 1 l 0.6 1 z",
            "m 0.05 0 l 0.25 0 l 0.25 1 l 0.05 1 z m 0.4 0 l 0.6 0 l 0.6 1 l 0.4 1 z "
            "m 0.75 0 l 0.95 0 l 0.95 1 l 0.75 1 z",
        };
        std::array<juce::MemoryBlock, 3> blocks;
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            juce::Path path;
            path.restoreFromString(texts[i]);
            juce::MemoryOutputStream out(blocks[i], false);
            path.writePathToStream(out);
        }
        return blocks;
    }();
    return data;
}
} // namespace

const std::function<juce::String(double)> powerOfTwoText = [](double value) {
    const int power = static_cast<int>(std::trunc(value)) % 12;
    if (power == 10)
        return juce::String("1k");
    if (power == 11)
        return juce::String("2k");
    return juce::String(power < 0 ? 0 : 1 << power);
};

const std::function<juce::Path(double)> valueGroupIcon = [](double value) {
    const int group = static_cast<int>(std::trunc(value)) / 12;
    const auto& data = groupIconData();
    if (group < 0 || group >= static_cast<int>(data.size()))
        return juce::Path();
    const auto& block = data[static_cast<size_t>(group)];
    return createPathFromData(block.getData(), block.getSize());
};

const std::function<juce::String(double)> percentOf64Text = [](double value) {
    return juce::String(static_cast<int>(std::trunc(value)) * 100 / 64);
};
} // namespace linqora::widgets
