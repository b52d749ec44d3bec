/*
 * Turns a stream of samples into the column extents of a scrolling waveform. processBlocks takes
 * whole blocks from the ring, reduces each to a clamped minimum and maximum and writes that pair
 * into a circular history. rebuildPoints then walks the history from the write position onwards
 * and passes each column through the subclass's extentOf. Both need a block size above 0 and a
 * non-empty area first, or there is nothing to fill. Changing colours, bounds or scale goes
 * through rebuildLocked, which blanks the history whenever it has a column count to apply.
 */
#include "models/solvenar/editor/shared/WaveformPathGenerators.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenar
{
namespace
{
// Thickness of the one-sided traces, in the -1..1 range.
constexpr float kTraceThickness = 0.01f;
constexpr double kGradientMiddle = 0.5;
} // namespace

WaveformPathGeneratorBase::WaveformPathGeneratorBase(int group) : group(group) {}

void WaveformPathGeneratorBase::reset()
{
    SampleRing::reset();
    // Only the atomic position is touched here, because this runs without the mutex that the
    // history vector needs.
    historyPosition.store(0);
}

void WaveformPathGeneratorBase::setRate(int newRate)
{
    std::lock_guard lock(mutex);
    rate.store(newRate);
}

void WaveformPathGeneratorBase::setBlockSize(int samples)
{
    std::lock_guard lock(mutex);
    // A negative size counts as 0. The empty block then stops processBlocks from consuming and
    // keeps availableBlocks from dividing by zero.
    block.resize(static_cast<size_t>(std::max(0, samples)), 0.0f);
}

int WaveformPathGeneratorBase::getBlockSize() const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(block.size());
}

void WaveformPathGeneratorBase::setColours(juce::Colour middle, juce::Colour end)
{
    std::lock_guard lock(mutex);
    middleColour = middle;
    endColour = end;
    rebuildLocked();
}

void WaveformPathGeneratorBase::setBounds(juce::Rectangle<int> area)
{
    std::lock_guard lock(mutex);
    bounds = area;
    rebuildLocked();
}

void WaveformPathGeneratorBase::setScale(float newScale)
{
    std::lock_guard lock(mutex);
    scale = newScale;
    rebuildLocked();
}

void WaveformPathGeneratorBase::rebuild()
{
    std::lock_guard lock(mutex);
    rebuildLocked();
}

void WaveformPathGeneratorBase::rebuildLocked()
{
    // Ties to even, as all pixel arithmetic here.
    const int columns = static_cast<int>(std::nearbyint(static_cast<float>(bounds.getWidth()) * scale));
    // 201 px at scale 0.5 is 100.5 and gives 100 columns. A width that rounds to 0 leaves the old
    // history, position and points as they were.
    if (columns > 0)
    {
        history.assign(static_cast<size_t>(columns), Column{});
        // A position past the new end would write outside the history.
        if (historyPosition.load() >= columns)
            historyPosition.store(0);
        // Resized but not recomputed: earlier extents stay until rebuildPoints runs, although the
        // history is already blank.
        points.resize(static_cast<size_t>(columns));
    }
    // An empty area keeps the previous gradient, which has no colours until the first non-empty
    // bounds; drawColourLocked relies on that.
    if (bounds.getWidth() > 0 && bounds.getHeight() > 0)
    {
        const auto top = static_cast<float>(bounds.getY());
        fillGradient = juce::ColourGradient(endColour, 0.0f, top, endColour, 0.0f,
                                            top + static_cast<float>(bounds.getHeight()), false);
        // The end colour sits at both the top and the bottom, so stop 0, which drawColourLocked
        // reads, is the end colour.
        fillGradient.addColour(kGradientMiddle, middleColour);
    }
}

juce::Rectangle<int> WaveformPathGeneratorBase::getBounds() const
{
    std::lock_guard lock(mutex);
    return bounds;
}

juce::Colour WaveformPathGeneratorBase::getDrawColour() const
{
    std::lock_guard lock(mutex);
    return drawColourLocked();
}

juce::Colour WaveformPathGeneratorBase::drawColourLocked() const
{
    return fillGradient.getNumColours() > 0 ? fillGradient.getColour(0) : juce::Colours::transparentBlack;
}

juce::ColourGradient WaveformPathGeneratorBase::getFillGradient() const
{
    std::lock_guard lock(mutex);
    return fillGradient;
}

int WaveformPathGeneratorBase::availableBlocks() const
{
    std::lock_guard lock(mutex);
    // Rounds down: 700 waiting samples with a block of 256 are 2 whole blocks.
    return block.empty() ? 0 : waiting() / static_cast<int>(block.size());
}

bool WaveformPathGeneratorBase::processBlocks(int maxBlocks)
{
    std::lock_guard lock(mutex);
    const int size = static_cast<int>(block.size());
    bool consumed = false;
    for (int n = 0; n < maxBlocks && size > 0; ++n)
    {
        if (! take(block.data(), size))
            break;
        consumed = true;
        // Without a history the block is still used up and counts as consumed; only the column is
        // dropped.
        if (history.empty())
            continue;
        const auto [lowest, highest] = std::minmax_element(block.begin(), block.end());
        // Both ends within -1..1: a block entirely above 1 would otherwise
        // reach out of its lane into the one above.
        const float low = std::clamp(*lowest, -1.0f, 1.0f);
        // Raising the maximum to low covers a block wholly below -1: -3 to -2 becomes -1 and -1,
        // not an inverted column.
        const float high = std::max(std::min(*highest, 1.0f), low);
        int position = historyPosition.load();
        history[static_cast<size_t>(position)] = Column{low, high};
        if (++position >= static_cast<int>(history.size()))
            position = 0;
        // Stored only after the wrap, so a lock-free reader does not see a position equal to the
        // history size.
        historyPosition.store(position);
    }
    return consumed;
}

void WaveformPathGeneratorBase::rebuildPoints()
{
    std::lock_guard lock(mutex);
    buildPoints(history, static_cast<int>(history.size()), historyPosition.load());
}

// The start is the next column to be overwritten, hence the oldest. With 4 columns and start 3 the
// order is 3, 0, 1, 2; a count of 0 skips the loop and so the modulo.
void WaveformPathGeneratorBase::buildPoints(const std::vector<Column>& columns, int count, int start)
{
    points.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points[static_cast<size_t>(i)] = extentOf(columns[static_cast<size_t>((start + i) % count)]);
}

std::vector<WaveformPathGeneratorBase::Extent> WaveformPathGeneratorBase::getPoints() const
{
    std::lock_guard lock(mutex);
    return points;
}

std::vector<WaveformPathGeneratorBase::Column> WaveformPathGeneratorBase::getHistory() const
{
    std::lock_guard lock(mutex);
    return history;
}

int WaveformPathGeneratorBase::getNumPoints() const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(points.size());
}

WaveformPathGeneratorBase::Extent AudioPathGenerator::extentOf(Column column) const
{
    // A column of 0.2 to 0.6 gives 0.6 down to 0, since its low end is pulled to zero.
    return {std::max(column.high, 0.0f), std::min(column.low, 0.0f)};
}

WaveformPathGeneratorBase::Extent BipolarPathGenerator::extentOf(Column column) const
{
    // -0.8 to 0.5 gives -0.8; on a tie such as -0.5 to 0.5 the high end wins.
    const float v = std::abs(column.low) > column.high ? column.low : column.high;
    return {v, v - kTraceThickness};
}

WaveformPathGeneratorBase::Extent UnipolarPathGenerator::extentOf(Column column) const
{
    // Maps 0 to -1, 0.5 to 0 and 1 to 1, using the block's maximum alone.
    const float v = column.high * 2.0f - 1.0f;
    return {v, v - kTraceThickness};
}

WaveformPathGeneratorBase::Extent EnvFollowerPathGenerator::extentOf(Column column) const
{
    return {column.high, -column.high};
}
} // namespace linqora::solvenar
