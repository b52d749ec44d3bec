/*
 * Draws the FM panel's pictures from integer parameter values. A container hands each picture a
 * range and a value, and a new value asks for a repaint. The waveform samples its functions into
 * tables in resized(); paint() then crossfades two neighbouring tables and strokes the result
 * through pathTransform, so it needs a size before it can show a curve. The image and painted
 * pictures keep the raw value and range and work out what to show while painting. The functions at
 * the end build the harmonic waveforms, whose list order decides which value shows which shape.
 */
#include "models/marrowin/editor/fm/FmDisplays.h"

#include "FmAlgorithmData.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace linqora::marrowin::gui_widgets
{
namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kModeOneHeightScale = 0.8f;
// Divides a channel's distance from 255, so a larger number lightens more and 1 would change
// nothing.
constexpr float kMarkerLightening = 1.5f;
constexpr float kPictureThickness = 2.0f;
// Centred and drawn at the picture's own size.
constexpr int kAlgorithmPlacement = juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize;

// Harmonic n at phase x, where x from 0 to 1 is one period of the fundamental. For a whole n the
// curve starts and ends at 0, so sums of these close at both ends of the picture.
float s(int n, float x)
{
    return std::sin(static_cast<float>(n) * kTwoPi * x);
}

juce::PathStrokeType pictureStroke(float thickness)
{
    return juce::PathStrokeType(thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

// Moves each channel a third of the way to 255 and keeps alpha. A channel of 105 is 150 short of
// 255; 150 / 1.5 = 100, so it becomes 155. 255 stays 255, so the cast to uint8 cannot overflow.
juce::Colour lightened(juce::Colour colour)
{
    const auto lift = [](juce::uint8 c) {
        return static_cast<juce::uint8>(255.0f - (255.0f - static_cast<float>(c)) / kMarkerLightening);
    };
    return juce::Colour(lift(colour.getRed()), lift(colour.getGreen()), lift(colour.getBlue()), colour.getAlpha());
}
} // namespace

float normalisedIn(VisualizationIfc::IntRange range, int value)
{
    // A default IntRange is 0..0, so this also covers a picture whose range has not been set yet
    // and avoids dividing by zero.
    if (range.max <= range.min)
        return 0.0f;
    // Value 13 in 0..52 gives 0.25. The clamp below matters to interpolateWaveforms, whose weights
    // add up to a crossfade only for positions within 0..1.
    const float v = static_cast<float>(value - range.min) / static_cast<float>(range.max - range.min);
    return std::clamp(v, 0.0f, 1.0f);
}

// ---- the waveform

std::vector<std::vector<float>> sampleWaveforms(const std::vector<Waveform>& functions, int width)
{
    std::vector<std::vector<float>> tables;
    tables.reserve(functions.size());
    // A negative width would become a huge size_t when the table is allocated.
    const int count = std::max(0, width);
    for (const auto& f : functions)
    {
        // The phases run from 0 up to, but not including, 1: a width of 4 samples 0, 0.25, 0.5 and
        // 0.75. Phase 1 is left out because it is the start of the next period.
        std::vector<float> table(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            table[static_cast<size_t>(i)] = f(static_cast<float>(i) / static_cast<float>(count));
        // The plain maximum, not the largest magnitude: every table peaks at
        // the top edge.
        const float largest = table.empty() ? 0.0f : *std::max_element(table.begin(), table.end());
        // At width 1 the one sample is taken at phase 0, where a sum of sines is 0, and scaling by
        // 1 / 0 would fill the table with invalid numbers.
        if (largest > 0.0f)
            for (auto& sample : table)
                sample *= 1.0f / largest;
        tables.push_back(std::move(table));
    }
    return tables;
}

// Scales position to a fractional table index and weights the two tables around it. With 53
// tables, 0.25 gives b = 13, which is table 13 alone; b = 13.25 would mix 0.75 of table 13 with
// 0.25 of table 14.
std::vector<float> interpolateWaveforms(const std::vector<std::vector<float>>& tables, float position)
{
    if (tables.empty())
        return {};
    const size_t n = tables.size();
    const float b = static_cast<float>(n - 1) * position;
    const auto j = static_cast<size_t>(std::floor(std::max(0.0f, b)));
    // Both indices stop at the last table. At position 1, j is already n - 1 and j + 1 would be
    // past the end; the upper weight is 0 there, so the repeated table adds nothing.
    const auto& lower = tables[std::min(n - 1, j)];
    const auto& upper = tables[std::min(n - 1, j + 1)];
    const float lowerWeight = static_cast<float>(j + 1) - b;
    const float upperWeight = b - static_cast<float>(j);
    // The shorter length keeps the loop inside both tables should they differ in size.
    std::vector<float> samples(std::min(lower.size(), upper.size()));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = lowerWeight * lower[i] + upperWeight * upper[i];
    return samples;
}

WaveformComponent::WaveformComponent(std::vector<Waveform> functions, int displayMode, float thickness)
    : waveforms(std::move(functions)), mode(displayMode), lineThickness(thickness)
{
}

// The order of the entries is the parameter index: 0 picks the waveform, 1 moves the split. The
// split follows the pointer's position, and its fractions match the limits setParameterValue uses,
// so the marker stays under the pointer.
std::vector<VisualizationIfc::ParameterInteraction> WaveformComponent::getParameterInteractions() const
{
    if (mode == 1)
        return {{kVertical, 0.0f, 1.0f, true}, {kHorizontal, splitMin, splitMax, false}};
    return {{kVertical, 0.0f, 1.0f, true}};
}

void WaveformComponent::setParameterValue(int index, int value)
{
    if (index == 1)
    {
        // Maps range1 onto splitMin..splitMax: value 25 in 0..100 gives 0.92 * 0.25 + 0.04 = 0.27.
        // An empty range has no span to divide by and puts the split at splitMin.
        const int span = range1.max - range1.min;
        splitPosition = span != 0 ? (splitMax - splitMin) * static_cast<float>(value - range1.min) /
                                            static_cast<float>(span) +
                                        splitMin
                                  : splitMin;
    }
    else
    {
        position = normalisedIn(range0, value);
    }
    repaint();
}

// Stores the range without recomputing position or splitPosition, so a new range takes effect with
// the next setParameterValue. Set the range before the value.
void WaveformComponent::setParameterRange(int index, IntRange range)
{
    (index == 1 ? range1 : range0) = range;
}

void WaveformComponent::setParameterHighlighted(int index, bool highlighted)
{
    // Parameter 0 has no marker of its own to highlight, so a repaint would change nothing.
    if (index != 1)
        return;
    splitHighlighted = highlighted;
    repaint();
}

// The tables hold one sample per pixel, so they are rebuilt here whenever the width changes, along
// with the transform that depends on both dimensions.
void WaveformComponent::resized()
{
    const int w = getWidth();
    sampledWaveforms = sampleWaveforms(waveforms, w);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(getHeight());
    // Leaves half a line width free at each side so the stroke is not cut off. For 100 px and a 2
    // px line, k = 0.98 and the offset is 1, so x = 0 lands on 1 and x = 100 on 99.
    const float k = w > 0 ? (fw - lineThickness) / fw : 1.0f;
    // Half the height a sample of 1 covers. At 50 px and a 2 px line it is 24, or 19.2 in mode 1.
    // The transform negates it because y grows downwards on screen.
    const float d = (fh - lineThickness) / 2.0f * (mode == 1 ? kModeOneHeightScale : 1.0f);
    pathTransform = juce::AffineTransform(k, 0.0f, (1.0f - k) * fw / 2.0f, 0.0f, -d, fh / 2.0f);
}

std::vector<float> WaveformComponent::currentSamples() const
{
    return interpolateWaveforms(sampledWaveforms, position);
}

// Builds the curve with x in pixels and y as the raw sample, and applies pathTransform once at the
// end. The path starts and finishes on the zero line.
juce::Path WaveformComponent::makePath() const
{
    const auto samples = currentSamples();
    const float w = static_cast<float>(getWidth());
    juce::Path path;
    path.startNewSubPath(0.0f, 0.0f);
    if (mode == 1)
    {
        // The samples before the first negative one are squeezed or stretched to end near the
        // split. With 100 samples of a sine and a split of 0.25, the step is 0.5, so the 50
        // samples of the first half take 25 px, a quarter of the width.
        float x = 0.0f;
        const float step = 2.0f * splitPosition;
        size_t i = 0;
        for (; i < samples.size() && samples[i] >= 0.0f; ++i)
        {
            path.lineTo(x, samples[i]);
            x += step;
        }
        x -= step * splitPosition;
        const size_t rest = samples.size() - i;
        // Spreads the remaining samples so that the last one lands on w. With one sample or none
        // left there is no interval to divide, and the step is 0.
        const float step2 = rest > 1 ? (w - x) / static_cast<float>(rest - 1) : 0.0f;
        for (; i < samples.size(); ++i)
        {
            path.lineTo(x, samples[i]);
            x += step2;
        }
        // The loop has moved x one step past the last sample; stepping back makes the closing line
        // drop straight down from that sample.
        x -= step2;
        path.lineTo(x, 0.0f);
    }
    else
    {
        for (size_t i = 0; i < samples.size(); ++i)
            path.lineTo(static_cast<float>(i), samples[i]);
        path.lineTo(w - 1.0f, 0.0f);
    }
    path.applyTransform(pathTransform);
    return path;
}

void WaveformComponent::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    // Below 2 px there is no period to draw: one sample, always 0.
    if (getWidth() < 2 || sampledWaveforms.empty())
        return;
    g.setColour(colours.dim);
    g.strokePath(makePath(), pictureStroke(lineThickness));
    if (mode != 1)
        return;
    // Drawn after the curve so that the marker lies on top. Highlighting both lightens it and
    // doubles its thickness.
    const float x = static_cast<float>(getWidth()) * splitPosition;
    g.setColour(splitHighlighted ? lightened(colours.medium) : colours.medium);
    g.drawLine(x, 0.0f, x, static_cast<float>(getHeight()), markerThickness * (splitHighlighted ? 2.0f : 1.0f));
}

// ---- the algorithm pictures

ImageVisualizer::ImageVisualizer(std::vector<std::unique_ptr<widgets::SvgIcon>> pictures) : icons(std::move(pictures))
{
    // An opaque component must cover its whole area itself, since JUCE does not paint what lies
    // behind it. That is why paint() begins with fillAll.
    setOpaque(true);
    // The icons are added without being made visible, so JUCE does not paint them on its own;
    // paint() draws the chosen one directly.
    for (auto& icon : icons)
        addChildComponent(*icon);
}

std::vector<VisualizationIfc::ParameterInteraction> ImageVisualizer::getParameterInteractions() const
{
    return {{kVertical, 0.0f, 1.0f, true}};
}

void ImageVisualizer::setParameterValue(int, int newValue)
{
    value = newValue;
    repaint();
}

void ImageVisualizer::setParameterRange(int, IntRange newRange)
{
    range = newRange;
    repaint();
}

void ImageVisualizer::resized()
{
    // Each icon fills the component from its origin, so its paint() can be called with this
    // component's Graphics without shifting it first.
    for (auto& icon : icons)
        icon->setBounds(getLocalBounds());
}

int ImageVisualizer::shownIndex() const
{
    const int n = static_cast<int>(icons.size());
    if (range.max <= range.min || n == 0)
        return 0;
    const int clamped = std::clamp(value, range.min, range.max);
    // The multiplication comes before the integer division; the other way round the result would
    // be 0 below range.max. With 8 pictures and a range of 0..127, value 64 gives 7 * 64 / 127 =
    // 3.
    return std::max(n - 1, 0) * (clamped - range.min) / (range.max - range.min);
}

void ImageVisualizer::paint(juce::Graphics& g)
{
    g.fillAll(widgets::hueColoursOf(*this, hue).dark);
    // shownIndex() returns 0 for an empty list as well, which would be out of bounds below.
    if (icons.empty())
        return;
    icons[static_cast<size_t>(shownIndex())]->paint(g);
}

// Position in the list is what ImageVisualizer selects by, so the table below must stay in
// algorithm order: entry 0 is algorithm 1.
std::vector<std::unique_ptr<widgets::SvgIcon>> makeAlgorithmIcons()
{
    namespace data = fm_resources;
    const std::pair<const char*, int> pictures[] = {
        {data::Algorithm1_svg, data::Algorithm1_svgSize}, {data::Algorithm2_svg, data::Algorithm2_svgSize},
        {data::Algorithm3_svg, data::Algorithm3_svgSize}, {data::Algorithm4_svg, data::Algorithm4_svgSize},
        {data::Algorithm5_svg, data::Algorithm5_svgSize}, {data::Algorithm6_svg, data::Algorithm6_svgSize},
        {data::Algorithm7_svg, data::Algorithm7_svgSize}, {data::Algorithm8_svg, data::Algorithm8_svgSize},
    };
    std::vector<std::unique_ptr<widgets::SvgIcon>> icons;
    for (const auto& [bytes, size] : pictures)
    {
        auto icon = std::make_unique<widgets::SvgIcon>(bytes, static_cast<size_t>(size));
        icon->placement = kAlgorithmPlacement;
        icons.push_back(std::move(icon));
    }
    return icons;
}

// ---- the painted pictures

PaintVisualizer::PaintVisualizer(Painter paintFunction, int dragAxis) : painter(std::move(paintFunction)), axis(dragAxis)
{
    // Makes the painter responsible for filling the entire component; both draw functions below
    // start from a dark fill.
    setOpaque(true);
}

std::vector<VisualizationIfc::ParameterInteraction> PaintVisualizer::getParameterInteractions() const
{
    return {{axis, 0.0f, 1.0f, true}};
}

void PaintVisualizer::setParameterValue(int, int newValue)
{
    value = newValue;
    repaint();
}

void PaintVisualizer::setParameterRange(int, IntRange newRange)
{
    range = newRange;
    repaint();
}

void PaintVisualizer::paint(juce::Graphics& g)
{
    if (painter)
        painter(g, *this);
}

std::unique_ptr<PaintVisualizer> makePaintVisualizer(PaintVisualizer::Painter painter, int axis)
{
    return std::make_unique<PaintVisualizer>(std::move(painter), axis);
}

// v bends the lines through an angle theta that falls from a quarter turn at 0 to zero at 1. At v
// = 0 the lines are flat, at y = -0.5, 0 and 0.5. Squaring 1 - v puts most of the bending at small
// values: v = 0.5 leaves 22.5 of the 90 degrees.
juce::Path makeDetunePath(float v)
{
    const float theta = (1.0f - v) * (1.0f - v) * juce::MathConstants<float>::halfPi;
    const float sn = std::sin(theta);
    const float c = std::cos(theta);
    const float k = c * c - 2.0f * c;
    juce::Path path;
    const auto curve = [&path](juce::Point<float> from, juce::Point<float> c1, juce::Point<float> c2,
                               juce::Point<float> to) {
        path.startNewSubPath(from);
        path.cubicTo(c1, c2, to);
    };
    // For v in 0..1 the ends of the curves lie outside -1..1, so the lines run off the picture's
    // edges instead of stopping inside it.
    const juce::Point<float> a0{2.5f, k / 2.0f - 0.5f}, a1{sn / 4.0f + 1.0f, k - 0.5f}, a2{-sn / 4.0f, -k - 0.5f},
        a3{-2.0f * sn, -2.0f * c - 0.5f};
    curve(a0, a1, a2, a3);
    curve({-(2.0f * sn + 0.5f), -2.0f * c}, {-(sn / 4.0f + 0.5f), -k}, {sn / 4.0f + 0.5f, k}, {2.0f * sn + 0.5f, 2.0f * c});
    // The third line is the first one mirrored through the centre, which keeps the picture
    // symmetric.
    curve(-a0, -a1, -a2, -a3);
    return path;
}

void drawDetuneVisual(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = widgets::hueColoursOf(visualizer, visualizer.hue);
    g.fillAll(colours.dark);
    const float w = static_cast<float>(visualizer.getWidth());
    const float h = static_cast<float>(visualizer.getHeight());
    auto path = makeDetunePath(normalisedIn(visualizer.range, visualizer.value));
    // Maps -1..1 to the full width and height. The path is transformed before it is stroked, so
    // the line keeps its 2 px thickness at any size.
    path.applyTransform(juce::AffineTransform(w / 2.0f, 0.0f, w / 2.0f, 0.0f, h / 2.0f, h / 2.0f));
    g.setColour(colours.dim);
    g.strokePath(path, pictureStroke(kPictureThickness));
}

// Enough squares to reach the centre when each is 8 px smaller than the last. At width 64, v = 0
// gives 2 + 0 + 1 = 3 for a side of 16 (16, 8, 0), and v = 1 gives 2 + 6 + 1 = 9 for a side of 64.
int feedbackSquareCount(int width, float v)
{
    const float eighth = static_cast<float>(width) / 8.0f;
    return static_cast<int>(std::ceil(eighth * 0.25f)) +
           static_cast<int>(std::floor(std::ceil(eighth * 0.75f) * v)) + 1;
}

void drawFeedbackVisual(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = widgets::hueColoursOf(visualizer, visualizer.hue);
    const int w = visualizer.getWidth();
    const int h = visualizer.getHeight();
    const auto range = visualizer.range;
    // Not clamped: a value past the range draws past the picture's size.
    const float v = range.max != range.min ? static_cast<float>(visualizer.value - range.min) /
                                                 static_cast<float>(range.max - range.min)
                                           : 0.0f;
    // Restores the Graphics when the function returns, so the rotation does not leak into later
    // drawing.
    juce::Graphics::ScopedSaveState state(g);
    g.addTransform(juce::AffineTransform::rotation(juce::MathConstants<float>::pi / 4.0f, static_cast<float>(w) / 2.0f,
                                                   static_cast<float>(h) / 2.0f));
    // fillAll covers the clip region, so the background reaches the component's corners even
    // though the coordinates are turned by 45 degrees.
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    const float side = (0.75f * v + 0.25f) * static_cast<float>(w);
    const float x0 = static_cast<float>(w / 2) - side / 2.0f;
    const float y0 = static_cast<float>(h / 2) - side / 2.0f;
    const int count = feedbackSquareCount(w, v);
    for (int i = 0; i < count; ++i)
    {
        // Moving each side in by 4 px with a 2 px line leaves 2 px between neighbouring squares.
        const float inset = 4.0f * static_cast<float>(i);
        // Rounding up in the count can ask for one square too many: at width 60 and v = 1 the
        // ninth would be 60 - 64 = -4 px wide.
        const float size = std::max(0.0f, side - 8.0f * static_cast<float>(i));
        g.drawRect(juce::Rectangle<float>(x0 + inset, y0 + inset, size, size), kPictureThickness);
    }
}

// ---- the harmonic waveforms

namespace waveforms
{
float sineWithOddHarmonics(float x, int bound, int skipped)
{
    float sum = s(1, x);
    // The loop starts at 5, so the third harmonic is absent whatever `skipped` is.
    for (int i = 5; i <= bound; i += 2)
        if (i != skipped)
            sum += s(i, x) / static_cast<float>(i);
    return sum;
}

float sineWithHarmonicSeries(float x, int n)
{
    constexpr int series[] = {4, 7, 10, 13};
    float sum = s(1, x);
    // The bound of 4 is the length of the series; a larger n would read past it.
    for (int i = 0; i < std::min(n, 4); ++i)
        sum += s(series[i], x) / static_cast<float>(series[i]);
    return sum;
}

// The comments on the loops below give the numbers w1 to w27 by position. Inserting or moving an
// entry shifts the later ones and changes what each harmonics value shows.
std::vector<Waveform> harmonicWaveforms()
{
    std::vector<Waveform> list;
    list.emplace_back([](float x) { return s(1, x); });
    // w2 to w8: harmonics 1 to n, each at 1 / i. The loop variable is captured by value because
    // the functions run long after the loop has ended.
    for (int n = 2; n <= 8; ++n)
        list.emplace_back([n](float x) {
            float sum = 0.0f;
            for (int i = 1; i <= n; ++i)
                sum += s(i, x) / static_cast<float>(i);
            return sum;
        });
    // w9 to w13: the fundamental plus harmonics k to 8, so w9 lacks just the second and w13 has 1,
    // 7 and 8.
    for (int k = 3; k <= 7; ++k)
        list.emplace_back([k](float x) {
            float sum = s(1, x);
            for (int i = 8; i >= k; --i)
                sum += s(i, x) / static_cast<float>(i);
            return sum;
        });
    list.emplace_back([](float x) { return s(1, x) + s(8, x) / 8.0f; });
    list.emplace_back([](float x) { return s(1, x) + s(8, x) / 8.0f + s(3, x) / 3.0f; });
    // w16 to w20: odd harmonics up to m, from 1 and 3 to 1 through 11.
    for (int m = 3; m <= 11; m += 2)
        list.emplace_back([m](float x) {
            float sum = 0.0f;
            for (int i = 1; i <= m; i += 2)
                sum += s(i, x) / static_cast<float>(i);
            return sum;
        });
    list.emplace_back([](float x) { return sineWithOddHarmonics(x, 11, 0); });
    list.emplace_back([](float x) { return s(1, x) + s(5, x) / 5.0f; });
    list.emplace_back([](float x) { return sineWithOddHarmonics(x, 9, 7); });
    list.emplace_back([](float x) { return sineWithOddHarmonics(x, 11, 7); });
    // w25 to w27: the fundamental with 4, then 4 and 7, then 4, 7 and 10.
    for (int n = 1; n <= 3; ++n)
        list.emplace_back([n](float x) { return sineWithHarmonicSeries(x, n); });
    return list;
}

std::vector<Waveform> mirroredHarmonicWaveforms()
{
    const auto forward = harmonicWaveforms();
    // Stopping one short of rend() drops w1 from the reversed half, so the sine appears once: 26 +
    // 27 = 53 entries with w1 at index 26, which is position 0.5.
    std::vector<Waveform> list(forward.rbegin(), forward.rend() - 1);
    list.insert(list.end(), forward.begin(), forward.end());
    return list;
}
} // namespace waveforms
} // namespace linqora::marrowin::gui_widgets
