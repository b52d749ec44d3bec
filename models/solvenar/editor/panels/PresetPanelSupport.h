#pragma once

// What the Solvenar's preset panels share: the live modulation ring of a
// control's parameter, a hue's colour as the look-and-feel gives it, the
// right click that opens a control's parameter menu, and the pixel helpers
// of their layouts. Message thread only.

#include "models/solvenar/editor/shared/ModulationPopupMenu.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace linqora::solvenar
{
// The panels poll the unit's live values at this period.
inline constexpr int kPanelTimerMs = 33;
// A change highlight fades out over thirty ticks.
inline constexpr float kHighlightFadeStep = 1.0f / 30.0f;
// A user's change restarts the highlight.
inline constexpr float kHighlightRestart = -1.0f;
// The working area's margin of every panel.
inline constexpr int kPanelMargin = 8;

// The realtime modulation pair of a parameter ((0, 0) for one the data
// object does not register).
std::pair<float, float> modulationRangeOf(SolvenarAudioProcessor& processor, const SolvenarDataObject& data,
                                          const juce::Identifier& id);
// Hands the pair to the knob.
void showModulation(widgets::BaseKnob& knob, SolvenarAudioProcessor& processor, const SolvenarDataObject& data,
                    const juce::Identifier& id);

// Fills the part of the panel around `around`, grown by the margins, with
// the dark colour of the panel's hue: the plate a panel's graph sits on.
void paintPlate(juce::Graphics& g, const vostrel::Panel& panel, juce::Rectangle<int> around, int side, int above,
                int below);

// A unit's value on a unipolar high-resolution knob: the value, the dial
// and the read-out, without notification.
void showHighResValue(widgets::UniHighResKnob& knob, int value);

// Bounds whose negative sizes are clamped to 0.
inline juce::Rectangle<int> sized(int x, int y, int w, int h) { return {x, y, std::max(0, w), std::max(0, h)}; }
} // namespace linqora::solvenar
