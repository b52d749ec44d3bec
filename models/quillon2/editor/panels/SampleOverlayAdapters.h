#pragma once

// The sample preview's overlays on their parameters: the slice machine's grid
// and selection, the manual-slice machine's selection, and the start, end,
// loop and bar markers, which a drag also writes back. As with the other
// graph adapters: overlay and parameters are held by reference, steps and
// ranges are read once at construction, edits name the adapter as their
// source, and values from the handles reach the overlay without anything
// being sent back. Message thread only.

#include "models/quillon2/editor/panels/SampleWaveform.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/GraphAdapters.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"

#include <memory>
#include <optional>
#include <utility>

namespace linqora::quillon2
{
// The selected slice and the number that play, in their parameters' steps;
// the grid parameter picks the cell count 4, 8, 16, ... Nothing back.
class GridSampleOverlayAdapter : public GuiParameterIfc::Listener
{
public:
    GridSampleOverlayAdapter(GridSampleOverlay& overlay, GuiParameterIfc& slice, GuiParameterIfc& sliceLength,
                             GuiParameterIfc& grid);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    GridSampleOverlay& overlay;
    GuiParameterIfc& slice;
    GuiParameterIfc& sliceLength;
    GuiParameterIfc& grid;
    const int sliceStep;
    const int lengthStep;
    const int gridStep;
};

// The selected slice and the number that play, in their parameters' steps.
// Nothing back.
class SliceSampleOverlayAdapter : public GuiParameterIfc::Listener
{
public:
    SliceSampleOverlayAdapter(SliceSampleOverlay& overlay, GuiParameterIfc& slice, GuiParameterIfc& sliceLength);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    SliceSampleOverlay& overlay;
    GuiParameterIfc& slice;
    GuiParameterIfc& sliceLength;
    const int sliceStep;
    const int lengthStep;
};

// Start, length and loop mapped from their ranges onto the overlay's 0..120
// in whole units, and the bars as 2 to the power of the value in its step.
// A drag of a marker writes its value mapped back. Any of the four may be
// absent; an absent one is never matched and gets no drag callback. The
// callbacks point at the adapter, which the wrapper drops before the overlay.
class StartLoopGraphOverlayAdapter : public GuiParameterIfc::Listener
{
public:
    static constexpr double kScaleMin = 0.0;
    static constexpr double kScaleMax = 120.0;

    StartLoopGraphOverlayAdapter(StartLoopGraphOverlay& overlay, OptionalParameter start, OptionalParameter length,
                                 OptionalParameter loop, OptionalParameter bars);
    ~StartLoopGraphOverlayAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    struct Mapped
    {
        GuiParameterIfc* parameter = nullptr;
        std::pair<double, double> range;
    };
    static Mapped mappedOf(const OptionalParameter& parameter);
    float toScale(const Mapped& mapped, int value) const;
    void write(const Mapped& mapped, float shown);

    StartLoopGraphOverlay& overlay;
    const Mapped start;
    const Mapped length;
    const Mapped loop;
    GuiParameterIfc* const bars;
    const int barsStep;
};

// The recipes of the three overlays: each makes its adapter and hands it to
// the wrapper with the parameters it serves. They set no tooltip and add no
// menu: the overlays lie over each other and show several parameters.

template <ParameterHandle S, ParameterHandle L, ParameterHandle G>
void bindGridSampleOverlay(Adaptable<GridSampleOverlay>& overlay, S&& slice, L&& sliceLength, G&& grid)
{
    recipe_detail::addValueAdapter<GridSampleOverlayAdapter>(overlay, slice, sliceLength, grid);
}

template <ParameterHandle S, ParameterHandle L>
void bindSliceSampleOverlay(Adaptable<SliceSampleOverlay>& overlay, S&& slice, L&& sliceLength)
{
    recipe_detail::addValueAdapter<SliceSampleOverlayAdapter>(overlay, slice, sliceLength);
}

// Start, length, loop and bars, any of them empty (a machine without a loop
// or bars). A present start, length or loop without a range leaves the
// overlay unbound: its markers would all sit at the left edge.
void bindStartLoopGraphOverlay(Adaptable<StartLoopGraphOverlay>& overlay, const OptionalHandle& start,
                               const OptionalHandle& length, const OptionalHandle& loop, const OptionalHandle& bars);
} // namespace linqora::quillon2
