/*
 * Turns a position into its read-out by indexing a table that is built once, at the first call,
 * and printing the entry found.
 */
#include "models/quillon/editor/common/CompressorTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace linqora::quillon
{
namespace
{
constexpr int kPositions = 128;
constexpr double kTopDecibels = 24.0;

// The unit's table: one value in tenths of a decibel per position.
const std::array<double, kPositions>& makeupGainTable()
{
    static const auto table = [] {
        std::array<double, kPositions> values{};
        // Position 1 gives 240 / 127 = 1.89 tenths, rounded to 2 and stored as 0.2.
        for (int i = 0; i < kPositions; ++i)
            values[static_cast<size_t>(i)] = std::round(i * kTopDecibels * 10.0 / (kPositions - 1)) / 10.0;
        return values;
    }();
    return table;
}
} // namespace

juce::String makeupGainText(double position)
{
    // Keeps the index inside the table: 130.0 reads entry 127.
    const int index = std::clamp(static_cast<int>(position), 0, kPositions - 1);
    char text[32];
    std::snprintf(text, sizeof(text), "%g dB", makeupGainTable()[static_cast<size_t>(index)]);
    return text;
}
} // namespace linqora::quillon
