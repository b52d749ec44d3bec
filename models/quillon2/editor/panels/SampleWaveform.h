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
#include "models/torvasse/model/shared/SampleCaches.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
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
// taken when the pointer moves), and the play position.
class StartLoopGraphOverlay : public juce::Component, public widgets::HasHue
{
public:
    // 0 none, 1 start, 2 end, 3 loop.
    using Marker = widgets::OverviewMarker;
    using enum widgets::OverviewMarker;

    // Called on each drag step of the marker, after the overlay stored its
    // new value. The end marker moves the length.
    std::function<void()> onStartChanged, onLengthChanged, onLoopChanged;

    // A different value is stored and repainted; an equal one changes nothing.
    void setStart(float newStart);
    void setLength(float newLength);
    // 0 draws no loop marker.
    void setLoop(float newLoop);
    // 0..1 of the width; the panel's timer writes it.
    void setPlayPosition(float newPosition);
    // The number of bar intervals ticked between start and end; none (or 0)
    // ticks nothing.
    void setBarCount(std::optional<int> newCount);

    float getStart() const noexcept { return start; }
    // From the start.
    float getLength() const noexcept { return length; }
    float getLoop() const noexcept { return loop; }
    float getPlayPosition() const noexcept { return position; }
    std::optional<int> getBarCount() const noexcept { return barCount; }
    // The marker the pointer took, a Marker.
    int getGrabbedMarker() const noexcept { return grabbed; }

    // The full scale of each value: a value at its maximum lies at the width.
    float startMaximum = 120.0f, lengthMaximum = 120.0f, loopMaximum = 120.0f;

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    float xOfStart() const;
    float xOfEnd() const;
    float xOfLoop() const;
    // The grabbed marker's value, its maximum and its callback.
    float* grabbedValue();
    float grabbedMaximum() const;
    void tellGrabbedChanged() const;

    float start = 0.0f;
    float length = 120.0f;
    float loop = 0.0f;
    float position = 0.0f;
    std::optional<int> barCount;
    float dragOrigin = 0.0f;
    int grabbed = noMarker;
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
