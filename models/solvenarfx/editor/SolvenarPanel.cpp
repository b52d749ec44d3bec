/*
 * Sets the four analog sections side by side in columns of fixed width, handed out from the left
 * until the panel's width is used up, and draws the separator lines at fixed positions.
 */
#include "models/solvenarfx/editor/SolvenarPanel.h"

#include <array>

namespace linqora::solvenarfx
{
namespace
{
constexpr int kMargin = 8;
constexpr int kColumnGap = 8;
constexpr int kCharacterColumn = 205;
constexpr int kFilterColumn = 357;
constexpr int kEqualizerColumn = 155;
constexpr int kGateColumn = 312;
} // namespace

SolvenarPanel::SolvenarPanel(SolvenarAudioProcessor& processor)
    : character(processor), equalizer(processor), filter(processor), gate(processor)
{
    for (juce::Component* section : std::array<juce::Component*, 4>{&character, &equalizer, &filter, &gate})
        addAndMakeVisible(section);
}

void SolvenarPanel::paint(juce::Graphics& g)
{
    if (getHeight() <= 0)
        return;
    g.setColour(juce::Colour(kSeparatorColour));
    // At full width the lines fall right after the character column (205), on the last pixel of
    // the second gap (577) and on the last pixel of the equalizer column (732). Changing a column
    // width means changing kSeparators too.
    for (const int x : kSeparators)
        g.fillRect(x, 0, 1, getHeight());
}

void SolvenarPanel::resized()
{
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    int left = getWidth();
    int x = 0;
    // Each column takes up to its width of what is left.
    const auto take = [&](int wanted) {
        // In a panel 400 wide the character takes 205, the gap 8 and the filter the remaining 187;
        // later columns get width 0.
        const int taken = std::min(std::max(left, 0), wanted);
        left -= taken;
        const int at = x;
        x += taken;
        return std::pair{at, taken};
    };
    const auto [characterX, characterWidth] = take(kCharacterColumn);
    character.setBounds(characterX + kMargin, kMargin, std::max(characterWidth - 2 * kMargin, 0), h);
    take(kColumnGap);
    const auto [filterX, filterWidth] = take(kFilterColumn);
    // The filter fills its column because the gaps on both sides replace the inset the other
    // sections take.
    filter.setBounds(filterX, kMargin, filterWidth, h);
    take(kColumnGap);
    const auto [equalizerX, equalizerWidth] = take(kEqualizerColumn);
    equalizer.setBounds(equalizerX + kMargin, kMargin, std::max(equalizerWidth - 2 * kMargin, 0), h);
    const auto [gateX, gateWidth] = take(kGateColumn);
    gate.setBounds(gateX + kMargin, kMargin, std::max(gateWidth - 2 * kMargin, 0), h);
}
} // namespace linqora::solvenarfx
