#pragma once

// The small pure functions the machine panels draw and place their children
// with: the four primary waveforms, the two fixed spectra the drift and noise
// pictures scatter their dots by, the swarm figure, the boxes the panels'
// layouts cut from their cells and the oscillator panel's mode switch. They
// keep nothing. Message thread only (the spectra are plain computations and
// run anywhere).

#include "models/marrowin/editor/fm/FmDisplays.h"

#include "editor/widgets/LineLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace linqora::marrowin2
{
namespace gui_widgets::waveforms
{
// Sine, triangle, falling saw and square over the phase 0..1, each in -1..1.
std::vector<marrowin::gui_widgets::Waveform> primaryWaveforms();
} // namespace gui_widgets::waveforms

// Fills `offsets` with the drift picture's fixed scatter: the same numbers
// for the same size on every call, alternating in sign, shrinking towards the
// end, the last one 0.
void makeDriftSpectrum(std::vector<float>& offsets);
// Fills `offsets` with the noise picture's fixed scatter: alternating signs
// under a half sine window (so the first is 0), the same on every call.
void makeNoiseModulationSpectrum(std::vector<float>& offsets);

// Where a swarm figure is drawn: the path it grows, the centre of the figure
// and the size of the area it spreads over.
struct SwarmContext
{
    juce::Path& path;
    juce::Point<float> centre;
    float width = 0.0f;
    float height = 0.0f;
};
// One branch of the swarm: out from the centre along `angle` and back through
// it to the other side, with a shorter branch turned by a quarter of pi
// inside it while `remaining` lasts. The path must have a current point.
void addSwarmBranch(const SwarmContext& context, float remaining, float step, float scale, float angle);

// The boxes the wavetone oscillator panel centres in its cells: part 1 the
// 64 x 50 waveform, 2 and 3 48 x 50, 4 112 x 50, 5 an 8 x 50 marker; any
// other part keeps the cell.
juce::Rectangle<int> wavetoneOscillatorBox(int part, juce::Rectangle<int> cell);
// The FM drum panel's boxes: part 1 inset 8 px (4 at the bottom), 2 inset
// 8 px, 3 a box about as high as it is wide, 10 px down, 5 inset 16 px; any
// other part keeps the cell. A size that would be negative is 0.
juce::Rectangle<int> fmDrumBox(int part, juce::Rectangle<int> cell);

// A size the panels compute: 0 where it would be negative.
constexpr int nonNegative(int size) { return std::max(0, size); }

// The panels' cuts: the parts of `area` in order along the axis, `gap`
// pixels apart (vostrel::splitRectangle's rules), and two equal ones.
template <std::size_t N>
std::array<juce::Rectangle<int>, N> splitParts(juce::Rectangle<int> area,
                                               const std::array<vostrel::SliceItem, N>& parts,
                                               vostrel::internal::Orientation orientation, int gap)
{
    std::array<juce::Rectangle<int>, N> slices;
    vostrel::splitRectangle(area, parts, slices, orientation, gap);
    return slices;
}
std::array<juce::Rectangle<int>, 2> splitHalves(juce::Rectangle<int> area, vostrel::internal::Orientation orientation,
                                                int gap);

// The oscillator panel's two alternative controls: the first shows for mode
// 0, the second for mode 1, neither for any other value.
void showOscillatorMode(juce::Component& first, juce::Component& second, int mode);
} // namespace linqora::marrowin2
