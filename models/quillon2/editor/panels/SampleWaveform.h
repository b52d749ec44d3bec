#pragma once

// The sample preview of the sample machines' panels: components stacked over
// one rectangle. At the bottom one overview graph per channel of the sample;
// above them the start, end and loop markers with the play position, the
// slice machine's equal grid and the manual-slice machine's own slices. The
// markers are on a scale of 0 up to their maxima (120 each unless told),
// three overview columns to one unit of the 0..120 scale, and reach across
// the whole width. Message thread only.

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/StartLoopMarkers.h"
#include "models/torvasse/model/shared/SampleCaches.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
// One channel's overview: its columns from low to high extreme about the
// middle, over a zero line. Opaque, and kept as an image between changes.
class StartLoopGraph : public juce::Component, public widgets::HasHue, public juce::SettableTooltipClient
{
public:
    // As the settings' waveform cache holds a channel: {low, high} pairs of
    // signed bytes, 128 the full scale, 360 across the width.
    using Overview = torvasse::Torvasse::SampleWaveformCache::Points;

    explicit StartLoopGraph(Overview columns = {});

    // Replaces the columns and repaints; an empty overview draws only the
    // background and the zero line.
    void setOverview(Overview columns);
    const Overview& getOverview() const noexcept { return overview; }

    void paint(juce::Graphics& g) override;

private:
    Overview overview;
};

// Over the graphs: what is not played shaded, the bars ticked, the start, end
// and loop markers as dashed lines that the pointer drags (the nearest one is
// taken when the pointer moves), and the play position. The markers' band is
// the whole component; a drag rounds its distance half away from zero.
class StartLoopGraphOverlay : public widgets::StartLoopMarkers
{
public:
    // The number of bar intervals ticked between start and end; none (or 0)
    // ticks nothing.
    void setBarCount(std::optional<int> newCount);
    std::optional<int> getBarCount() const noexcept { return barCount; }

    void paint(juce::Graphics& g) override;

protected:
    float xOfStart() const override;
    float xOfEnd() const override;
    float xOfLoop() const override;
    int dragWidth() const override { return getWidth(); }
    bool isInsideBand(juce::Point<float> at) const override;
    int roundDragDistance(float pixels) const override;

private:
    std::optional<int> barCount;
};

// The slice machine's equal cells: a line at every cell's left edge and at
// the right edge, and the slices that play highlighted up to the grid's end.
class GridSampleOverlay : public juce::Component, public widgets::HasHue
{
public:
    // Each setter repaints.
    void setCellCount(int count);
    // From 1; a slice outside 1..cell count highlights nothing.
    void setSelectedSlice(int slice);
    // How many cells play from the selected one.
    void setSliceCount(int count);

    int getCellCount() const noexcept { return cellCount; }
    int getSelectedSlice() const noexcept { return selectedSlice; }
    int getSliceCount() const noexcept { return sliceCount; }

    void paint(juce::Graphics& g) override;

private:
    int cellCount = 4;
    int selectedSlice = 1;
    int sliceCount = 1;
};

// The manual-slice machine's slices: a line at each slice's start and the
// slices that play highlighted from their start to their end. Positions are
// in the unit of the total length (the sample's length in frames).
class SliceSampleOverlay : public juce::Component, public widgets::HasHue
{
public:
    // A slice as the overlay reads it from the sound's slice records.
    struct Slice
    {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
    };

    // Each setter repaints. 0 draws nothing.
    void setTotalLength(int total);
    void setSlices(std::vector<Slice> newSlices);
    // Takes start and end of each record of a list of records or of pointers
    // to them (the sound's shared slice records); a null pointer is a slice
    // that plays nothing.
    template <typename Records>
    void setSliceRecords(const Records& records)
    {
        std::vector<Slice> taken;
        for (const auto& record : records)
        {
            if constexpr (requires { record->start; })
                taken.push_back(record == nullptr ? Slice{} : Slice{record->start, record->end});
            else
                taken.push_back({record.start, record.end});
        }
        setSlices(std::move(taken));
    }
    // From 1.
    void setSelectedSlice(int slice);
    // How many slices of the list play from the selected one.
    void setSliceCount(int count);

    int getTotalLength() const noexcept { return totalLength; }
    const std::vector<Slice>& getSlices() const noexcept { return slices; }
    int getSelectedSlice() const noexcept { return selectedSlice; }
    int getSliceCount() const noexcept { return sliceCount; }

    void paint(juce::Graphics& g) override;

private:
    int totalLength = 0;
    std::vector<Slice> slices;
    int selectedSlice = 1;
    int sliceCount = 1;
};
} // namespace linqora::quillon2
