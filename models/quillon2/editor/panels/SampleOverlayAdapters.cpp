/*
 * Carries parameter values to the sample overlays and, for the start, length and loop markers,
 * dragged positions back to the parameters. Each parameterValueChanged finds the speaker by
 * comparing the source's address with the parameters it holds, then divides the value by that
 * parameter's step or maps it from its range before calling a setter. Only
 * StartLoopGraphOverlayAdapter installs callbacks, and its destructor takes them out again.
 * bindStartLoopGraphOverlay checks the handles first, so that adapter is built only from
 * parameters it can map.
 */
#include "models/quillon2/editor/panels/SampleOverlayAdapters.h"

#include "editor/components/binding/GuiParameter.h"

#include <algorithm>

namespace linqora::quillon2
{
namespace
{
// 2 to the power of the exponent, the exponent kept where an int holds the
// result.
int powerOfTwo(int exponent) { return 1 << std::clamp(exponent, 0, 30); }

// The number of slices that play: the parameter holds one less.
int playedCount(int value, int step) { return value / step + 1; }
} // namespace

// The steps are divisors in parameterValueChanged, so none of them may be zero.
GridSampleOverlayAdapter::GridSampleOverlayAdapter(GridSampleOverlay& shown, GuiParameterIfc& selected,
                                                   GuiParameterIfc& played, GuiParameterIfc& cells)
    : overlay(shown), slice(selected), sliceLength(played), grid(cells),
      sliceStep(editor_components::getValueStep(selected)), lengthStep(editor_components::getValueStep(played)),
      gridStep(editor_components::getValueStep(cells))
{
}

// With steps of 128, the value 384 selects slice 3, or as a length lets 384 / 128 + 1 = 4 slices
// play; a grid value of 256 gives 2 to the power of 4, which is 16 cells. A value between two
// steps counts as the lower one. A source that is none of the three changes nothing.
void GridSampleOverlayAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // The overlay's setters repaint.
    if (source == &slice)
        overlay.setSelectedSlice(value / sliceStep);
    else if (source == &sliceLength)
        overlay.setSliceCount(playedCount(value, lengthStep));
    else if (source == &grid)
        // The smallest grid has four cells.
        overlay.setCellCount(powerOfTwo(value / gridStep + 2));
}

// ---------------------------------------------------------------------------

SliceSampleOverlayAdapter::SliceSampleOverlayAdapter(SliceSampleOverlay& shown, GuiParameterIfc& selected,
                                                     GuiParameterIfc& played)
    : overlay(shown), slice(selected), sliceLength(played), sliceStep(editor_components::getValueStep(selected)),
      lengthStep(editor_components::getValueStep(played))
{
}

// A length value of 0 still means one playing slice, because playedCount adds one after the
// division.
void SliceSampleOverlayAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    if (source == &slice)
        overlay.setSelectedSlice(value / sliceStep);
    else if (source == &sliceLength)
        overlay.setSliceCount(playedCount(value, lengthStep));
}

// ---------------------------------------------------------------------------

StartLoopGraphOverlayAdapter::Mapped StartLoopGraphOverlayAdapter::mappedOf(const OptionalParameter& parameter)
{
    // The empty result has a null parameter, which is how the rest of the adapter recognises an
    // absent marker.
    if (! parameter)
        return {};
    return {&parameter->get(), rangeOf(parameter->get())};
}

StartLoopGraphOverlayAdapter::StartLoopGraphOverlayAdapter(StartLoopGraphOverlay& shown, OptionalParameter startValue,
                                                           OptionalParameter lengthValue, OptionalParameter loopValue,
                                                           OptionalParameter barsValue)
    : overlay(shown), start(mappedOf(startValue)), length(mappedOf(lengthValue)), loop(mappedOf(loopValue)),
      bars(barsValue ? &barsValue->get() : nullptr),
      barsStep(barsValue ? editor_components::getValueStep(barsValue->get()) : 1)
{
    // The callback brings no position with it: it reads the marker from the overlay at the time of
    // the call.
    if (start.parameter != nullptr)
        overlay.onStartChanged = [this] { write(start, overlay.getStart()); };
    if (length.parameter != nullptr)
        overlay.onLengthChanged = [this] { write(length, overlay.getLength()); };
    if (loop.parameter != nullptr)
        overlay.onLoopChanged = [this] { write(loop, overlay.getLoop()); };
}

StartLoopGraphOverlayAdapter::~StartLoopGraphOverlayAdapter()
{
    // The callbacks hold a pointer to this adapter, and the overlay lives on after it. Without
    // this a later drag would call into a destroyed object.
    overlay.onStartChanged = nullptr;
    overlay.onLengthChanged = nullptr;
    overlay.onLoopChanged = nullptr;
}

// On a range of 0..240 the value 61 maps to 30.5 and is shown as 30; writing that 30 back gives
// 60. A trip through the scale can therefore change a value, which is why only drags write.
float StartLoopGraphOverlayAdapter::toScale(const Mapped& mapped, int value) const
{
    // Whole units of the scale: three overview columns each.
    return static_cast<float>(
        static_cast<int>(mapLinear(value, mapped.range.first, mapped.range.second, kScaleMin, kScaleMax)));
}

void StartLoopGraphOverlayAdapter::write(const Mapped& mapped, float shown)
{
    // Dropping the fraction keeps drags on the same whole units that toScale shows: 60.9 becomes
    // 60, which on a range of 0..240 writes 120.
    const auto unit = static_cast<int>(shown);
    mapped.parameter->setValue(
        static_cast<int>(mapLinear(unit, kScaleMin, kScaleMax, mapped.range.first, mapped.range.second)), this);
}

void StartLoopGraphOverlayAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // Absent parameters are kept as null pointers, so a null source would match the first absent
    // one and be mapped through its empty range.
    if (source == nullptr)
        return;
    // The setters store and repaint only a value that differs.
    if (source == start.parameter)
        overlay.setStart(toScale(start, value));
    else if (source == length.parameter)
        overlay.setLength(toScale(length, value));
    else if (source == loop.parameter)
        overlay.setLoop(toScale(loop, value));
    else if (source == bars)
        overlay.setBarCount(powerOfTwo(value / barsStep));
}

// ---------------------------------------------------------------------------

void bindStartLoopGraphOverlay(Adaptable<StartLoopGraphOverlay>& overlay, const OptionalHandle& start,
                               const OptionalHandle& length, const OptionalHandle& loop, const OptionalHandle& bars)
{
    // A handle can be missing in two ways, as an empty optional or as an optional that holds null;
    // both count as absent.
    const auto present = [](const OptionalHandle& handle) { return handle.has_value() && *handle != nullptr; };
    // This has to come before the adapter is made, because its constructor reads these ranges
    // through rangeOf. The bars are left out of the test, since only their step is used.
    for (const auto* mapped : {&start, &length, &loop})
        if (present(*mapped) && ! (**mapped)->getRange())
            return;
    const auto role = [&](const OptionalHandle& handle) -> OptionalParameter {
        if (! present(handle))
            return std::nullopt;
        return std::ref(**handle);
    };
    // The adapter gets plain references, while the wrapper gets the handles themselves, the empty
    // ones included.
    overlay.addAdapterAndParameters(
        std::make_shared<StartLoopGraphOverlayAdapter>(overlay, role(start), role(length), role(loop), role(bars)),
        start, length, loop, bars);
}
} // namespace linqora::quillon2
