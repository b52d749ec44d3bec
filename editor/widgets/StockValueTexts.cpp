#include "editor/widgets/StockValueTexts.h"

#include "editor/widgets/IconPaths.h"

#include <array>
#include <cmath>

namespace linqora::widgets
{
namespace
{
// The group icons, drawn on the unit square: a cross (synced to the tempo),
// a dot (running free) and a ring; kept in juce::Path's binary stream format,
// made once from the text. The ring's hole is its inner circle drawn the
// other way round.
const std::array<juce::MemoryBlock, 3>& groupIconData()
{
    static const std::array<juce::MemoryBlock, 3> data = [] {
        const char* texts[] = {
            "m 0.15 0.05 l 0.5 0.4 l 0.85 0.05 l 0.95 0.15 l 0.6 0.5 l 0.95 0.85 l 0.85 0.95 l 0.5 0.6 "
            "l 0.15 0.95 l 0.05 0.85 l 0.4 0.5 l 0.05 0.15 z",
            "m 0.7 0.5 c 0.7 0.6105 0.6105 0.7 0.5 0.7 c 0.3895 0.7 0.3 0.6105 0.3 0.5 "
            "c 0.3 0.3895 0.3895 0.3 0.5 0.3 c 0.6105 0.3 0.7 0.3895 0.7 0.5 z",
            "m 0.9 0.5 c 0.9 0.7209 0.7209 0.9 0.5 0.9 c 0.2791 0.9 0.1 0.7209 0.1 0.5 "
            "c 0.1 0.2791 0.2791 0.1 0.5 0.1 c 0.7209 0.1 0.9 0.2791 0.9 0.5 z "
            "m 0.72 0.5 c 0.72 0.3785 0.6215 0.28 0.5 0.28 c 0.3785 0.28 0.28 0.3785 0.28 0.5 "
            "c 0.28 0.6215 0.3785 0.72 0.5 0.72 c 0.6215 0.72 0.72 0.6215 0.72 0.5 z",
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
