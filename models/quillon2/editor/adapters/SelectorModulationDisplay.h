#pragma once

// How a radio selector (a few discrete values, one button each) shows the
// unit's live modulation of its parameter: besides the selected button, the
// buttons at the two ends of the modulation span light in the selector's
// hue. An offset of 1.0 is 127 steps of the parameter's coarse scale, so an
// end lands on the button that many steps from the selected one, held to the
// row. The selector's hue is applied again first, which takes the light off
// the buttons an earlier span lit.
//
// Message thread only (the modulation timer's callbacks run there).

#include "editor/widgets/Selectors.h"

#include <utility>

namespace linqora::quillon2
{
class SelectorModulationDisplay
{
public:
    explicit SelectorModulationDisplay(widgets::RadioButtonSelector& selector) : selector(selector) {}

    // (start, end) as a modulation range reports it (start <= 0 <= end).
    // The same range as last time does nothing; a NaN never counts as the
    // same, and an end that is NaN lights no button.
    void setModulationValue(float start, float end);

    // The range last shown, (0, 0) before the first.
    std::pair<float, float> getModulationValue() const noexcept { return modulationValue; }

    // The button an end of the span lands on: offset x 127 steps from the
    // selected index, held to 0 .. buttons - 1 and truncated; -1 for a NaN
    // offset or a row without buttons.
    static int buttonForOffset(float offset, int selectedIndex, int buttons);

    // Applies the selector's hue again and lights the buttons of both ends,
    // whatever was shown before.
    static void lightSpan(widgets::RadioButtonSelector& row, float start, float end);

private:
    widgets::RadioButtonSelector& selector;
    std::pair<float, float> modulationValue{0.0f, 0.0f};
};

// A radio selector as the modulation updater's display:
// editor_components::RealtimeModulationUpdater<widgets::TriggerModeSelector,
// SelectorModulationSpan>. The updater itself leaves out a span equal to the
// last one.
struct SelectorModulationSpan
{
    static void show(widgets::RadioButtonSelector& row, float low, float high)
    {
        SelectorModulationDisplay::lightSpan(row, low, high);
    }
};
} // namespace linqora::quillon2
