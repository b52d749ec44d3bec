#pragma once

// The waveform path generators: sample rings that reduce every block of a
// chosen size to one column (the block's minimum and maximum, within -1..1)
// of a circular history one column per physical pixel wide, and turn that
// history, oldest first, into the column extents the scrolling display
// draws. The four kinds differ only in how a column becomes an extent.
//
// Threads: the publisher's thread fills the ring and resets (no lock); the
// display's render thread consumes blocks and builds the points under the
// generator's mutex; the message thread configures under the same mutex
// (rate, block size, colours, bounds and scale). The visible flag, the
// lane, the line mode, the rate and the history position are atomics.

#include "models/solvenar/editor/shared/SampleRing.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace linqora::solvenar
{
class WaveformPathGeneratorBase : public SampleRing
{
public:
    struct Column
    {
        float low = 0.0f;
        float high = 0.0f;
        bool operator==(const Column&) const = default;
    };
    struct Extent
    {
        float upper = 0.0f;
        float lower = 0.0f;
        bool operator==(const Extent&) const = default;
    };

    static constexpr juce::uint32 kDefaultMiddleColour = 0xffffa500;
    static constexpr juce::uint32 kDefaultEndColour = 0xffff0000;
    static constexpr int kDefaultRate = 48000;
    // Vertical placement in the display: 1 the whole height, 2 the upper
    // half, 3 the lower half; anything else is not placed.
    static constexpr int kWholeLane = 1;
    static constexpr int kUpperLane = 2;
    static constexpr int kLowerLane = 3;

    // The group is the display's key for generators that advance together.
    explicit WaveformPathGeneratorBase(int group);
    ~WaveformPathGeneratorBase() override = default;

    // The ring is emptied and the history restarts at its first column; the
    // old columns stay until overwritten.
    void reset() override;

    int getGroup() const noexcept { return group; }

    // Message thread.
    void setRate(int rate);
    int getRate() const noexcept { return rate.load(); }
    // The samples that make one column (new samples of the block are 0).
    void setBlockSize(int samples);
    int getBlockSize() const;
    // Middle and end colours of the fill gradient; the display draws with
    // the end colour.
    void setColours(juce::Colour middle, juce::Colour end);
    // The display area in logical pixels and the physical pixels per
    // logical pixel; either change resizes (and clears) the history.
    void setBounds(juce::Rectangle<int> area);
    void setScale(float scale);
    void setVisible(bool shown) noexcept { visible.store(shown); }
    void setLane(int newLane) noexcept { lane.store(newLane); }
    void setLineMode(bool on) noexcept { lineMode.store(on); }
    // History and gradient from the current bounds, scale and colours.
    void rebuild();

    bool isVisible() const noexcept { return visible.load(); }
    int getLane() const noexcept { return lane.load(); }
    bool isLineMode() const noexcept { return lineMode.load(); }
    juce::Rectangle<int> getBounds() const;
    // The end colour once the bounds gave the gradient an area, else
    // transparent black.
    juce::Colour getDrawColour() const;
    juce::ColourGradient getFillGradient() const;

    // Render thread.
    // Whole blocks waiting in the ring; 0 while the block size is 0.
    int availableBlocks() const;
    // Consumes up to maxBlocks whole blocks, each into the next history
    // column; true when it consumed any.
    bool processBlocks(int maxBlocks);
    // The points from the history, oldest column first.
    void rebuildPoints();

    // Copies, taken under the mutex (the display and the tests).
    std::vector<Extent> getPoints() const;
    std::vector<Column> getHistory() const;
    int getHistoryPosition() const noexcept { return historyPosition.load(); }
    int getNumPoints() const;

    // Held by the caller of the render-thread reads below.
    std::mutex& getMutex() const noexcept { return mutex; }
    // Caller holds the mutex.
    const std::vector<Extent>& pointsLocked() const noexcept { return points; }
    juce::Rectangle<int> boundsLocked() const noexcept { return bounds; }
    juce::Colour drawColourLocked() const;

protected:
    // How one column becomes one extent.
    virtual Extent extentOf(Column column) const = 0;

private:
    // Caller holds the mutex.
    void buildPoints(const std::vector<Column>& columns, int count, int start);
    void rebuildLocked();

    mutable std::mutex mutex;
    const int group;
    juce::Colour middleColour{kDefaultMiddleColour};
    juce::Colour endColour{kDefaultEndColour};
    juce::ColourGradient fillGradient;
    std::atomic<int> rate{kDefaultRate};
    std::atomic<bool> visible{true};
    std::atomic<int> lane{kWholeLane};
    std::atomic<bool> lineMode{false};
    juce::Rectangle<int> bounds;
    float scale = 1.0f;
    std::vector<Column> history;
    std::atomic<int> historyPosition{0};
    std::vector<float> block;
    std::vector<Extent> points;
};

// A band between the positive and the negative peak, always touching zero.
class AudioPathGenerator final : public WaveformPathGeneratorBase
{
public:
    using WaveformPathGeneratorBase::WaveformPathGeneratorBase;

protected:
    Extent extentOf(Column column) const override;
};

// A thin trace at the larger excursion.
class BipolarPathGenerator final : public WaveformPathGeneratorBase
{
public:
    using WaveformPathGeneratorBase::WaveformPathGeneratorBase;

protected:
    Extent extentOf(Column column) const override;
};

// A thin trace of a 0..1 signal drawn over -1..1.
class UnipolarPathGenerator final : public WaveformPathGeneratorBase
{
public:
    using WaveformPathGeneratorBase::WaveformPathGeneratorBase;

protected:
    Extent extentOf(Column column) const override;
};

// A band mirrored about zero.
class EnvFollowerPathGenerator final : public WaveformPathGeneratorBase
{
public:
    using WaveformPathGeneratorBase::WaveformPathGeneratorBase;

protected:
    Extent extentOf(Column column) const override;
};
} // namespace linqora::solvenar
