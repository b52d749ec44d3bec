/*
 * Computes what the drum machines' displays draw: waveform functions, pseudo-random spectrum
 * offsets, a recursive swarm outline, and the boxes and visibility of display parts. Nothing is
 * kept between calls; results are returned or written to the caller's vector, path or components.
 * Both spectra seed a new generator on every call, so a given vector size gives the same offsets
 * each time.
 */
#include "models/marrowin2/editor/MachineDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace linqora::marrowin2
{
namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr std::uint32_t kDriftSeed = 5;
constexpr std::uint32_t kNoiseSeed = 2;
constexpr float kDriftScatter = 0.7f;
constexpr float kDriftFalloff = 0.6f;
// Each level of the swarm is shorter by this factor and turned by pi / 4.
constexpr float kSwarmShrink = 0.7f;
constexpr float kSwarmTurn = 0.7853982f;
constexpr float kSwarmReach = 0.4f;

// The generator's words made floats by hand, so that every library gives the
// same numbers: the top 24 bits for a float, two words for the 53 bits of a
// double.
float unitFloat(std::mt19937& generator)
{
    return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

double unitDouble(std::mt19937& generator)
{
    // Two separate statements fix the order of the draws; inside one expression the order would be
    // unspecified. The 27 high bits are moved up by 2^26 to make room for the 26 low ones.
    const auto high = static_cast<double>(generator() >> 5);
    const auto low = static_cast<double>(generator() >> 6);
    return (high * 67108864.0 + low) * (1.0 / 9007199254740992.0);
}

float alternatingSign(size_t k)
{
    return k % 2 == 0 ? 1.0f : -1.0f;
}

juce::Rectangle<int> clampedSize(int x, int y, int w, int h)
{
    return {x, y, std::max(0, w), std::max(0, h)};
}

juce::Rectangle<int> centredIn(juce::Rectangle<int> cell, int w, int h)
{
    // A box larger than its cell gets a negative margin and overhangs on both sides.
    return {cell.getX() + (cell.getWidth() - w) / 2, cell.getY() + (cell.getHeight() - h) / 2, w, h};
}
} // namespace

namespace gui_widgets::waveforms
{
std::vector<marrowin::gui_widgets::Waveform> primaryWaveforms()
{
    // One cycle runs over x from 0 to 1. The second entry is a triangle in phase with the sine: 0
    // at x = 0, 1 at 0.25, 0 at 0.5 and -1 at 0.75.
    return {
        [](float x) { return std::sin(kTwoPi * x); },
        [](float x) { return std::abs(x + 0.25f - std::floor(x + 0.75f)) * 4.0f - 1.0f; },
        [](float x) { return 1.0f - 2.0f * x; },
        [](float x) { return x > 0.5f ? -1.0f : 1.0f; },
    };
}
} // namespace gui_widgets::waveforms

void makeDriftSpectrum(std::vector<float>& offsets)
{
    // Without this return, back() below would be undefined on an empty vector.
    if (offsets.empty())
        return;
    std::mt19937 generator(kDriftSeed);
    const auto n = static_cast<float>(offsets.size());
    for (size_t k = 0; k < offsets.size(); ++k)
    {
        const float r = unitFloat(generator) * kDriftScatter;
        // The bound falls linearly with k: for n = 4 the factor is 0.75 at k = 0 and 0.3 at k = 3.
        offsets[k] = r * ((n - static_cast<float>(k) + 1.0f) * kDriftFalloff / n) * alternatingSign(k);
    }
    offsets.back() = 0.0f;
}

void makeNoiseModulationSpectrum(std::vector<float>& offsets)
{
    std::mt19937 generator(kNoiseSeed);
    const auto n = static_cast<float>(offsets.size());
    for (size_t k = 0; k < offsets.size(); ++k)
    {
        // The window is 0 at k = 0 and peaks at n / 2. An empty vector skips the loop, so n is
        // never a zero divisor.
        const float window = std::sin(static_cast<float>(k) * kPi / n);
        offsets[k] = static_cast<float>(unitDouble(generator)) * window * alternatingSign(k);
    }
}

// Continues the path from its current point. With remaining 1 and step and scale 0.4, remaining
// runs 1, 0.6, 0.32, 0.124, 0, which draws four levels.
void addSwarmBranch(const SwarmContext& context, float remaining, float step, float scale, float angle)
{
    if (remaining <= 0.0f)
        return;
    const float cx = context.centre.x;
    const float cy = context.centre.y;
    const float dx = std::sin(angle) * (step / kSwarmReach) * (context.width - 3.0f) * 0.5f;
    const float dy = std::cos(angle) * (step / kSwarmReach) * (context.height - 9.0f) * 0.5f;
    context.path.lineTo(cx + dx, cy - dy);
    const float next = scale * kSwarmShrink;
    // Capping the length at what is left makes the last level use up the remainder exactly, so the
    // recursion stops.
    const float length = std::min(next, remaining - step);
    const float f = length / scale;
    context.path.lineTo(cx + f * dx * 0.5f, cy - f * dy * 0.5f);
    addSwarmBranch(context, remaining - step, length, next, angle + kSwarmTurn);
    // Drawn after the deeper levels, mirroring the points before them, so the outline stays
    // symmetric about the centre.
    context.path.lineTo(cx - f * dx * 0.5f, cy + f * dy * 0.5f);
    context.path.lineTo(cx - dx, cy + dy);
}

juce::Rectangle<int> wavetoneOscillatorBox(int part, juce::Rectangle<int> cell)
{
    constexpr int kBoxHeight = 50;
    constexpr int kWidths[] = {64, 48, 48, 112, 8};
    if (part < 1 || part > 5)
        return cell;
    return centredIn(cell, kWidths[part - 1], kBoxHeight);
}

juce::Rectangle<int> fmDrumBox(int part, juce::Rectangle<int> cell)
{
    const int x = cell.getX();
    const int y = cell.getY();
    const int w = cell.getWidth();
    const int h = cell.getHeight();
    switch (part)
    {
    case 1:
        return clampedSize(x + 8, y + 8, w - 16, h - 12);
    case 2:
        return clampedSize(x + 8, y + 8, w - 16, h - 16);
    case 3:
    {
        const int s = w - 32;
        // A centred square with 10 px cut off its top: a 100 by 80 cell at the origin gives x 16,
        // y 16, 68 by 58.
        return clampedSize(x + (w - s) / 2, y + (h - s) / 2 + 10, s, s - 10);
    }
    case 5:
        return clampedSize(x + 16, y + 16, w - 32, h - 32);
    default:
        return cell;
    }
}

void showOscillatorMode(juce::Component& first, juce::Component& second, int mode)
{
    // Any mode other than 0 or 1 hides both components.
    first.setVisible(mode == 0);
    second.setVisible(mode == 1);
}
std::array<juce::Rectangle<int>, 2> splitHalves(juce::Rectangle<int> area, vostrel::internal::Orientation orientation,
                                                int gap)
{
    using vostrel::SliceItem;
    return splitParts<2>(area, {{{1, SliceItem::proportional}, {1, SliceItem::proportional}}}, orientation, gap);
}
} // namespace linqora::marrowin2
