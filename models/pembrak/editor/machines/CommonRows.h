#pragma once

// Rows and tooltips that the tables of many machine panels share.

#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
inline constexpr const char* kOverdriveTooltip =
    "Sets the overdrive (gain increase boost of the amp), located before the multi-mode filter in the signal path.";
inline constexpr const char* kDecayPhaseTooltip = "Sets the length of the decay phase.";

// The high-resolution Tune knob (always bound by its value-change function).
inline ColumnRow tuneRow(const juce::Identifier& id, const char* tooltip)
{
    return {"Tune", ControlKind::tune, &id, tooltip};
}

// A 7-bit knob heard by the panel.
inline ColumnRow knobRow(const char* caption, const juce::Identifier& id, const char* tooltip, int captionGrowth = 0)
{
    return {caption, ControlKind::knob, &id, tooltip, BindingStyle::listener, captionGrowth};
}

// A bipolar knob heard by the panel.
inline ColumnRow bipolarRow(const char* caption, const juce::Identifier& id, const char* tooltip)
{
    return {caption, ControlKind::bipolarKnob, &id, tooltip, BindingStyle::listener};
}

// The Overdrive slider, which edits the machine's level parameter.
inline ColumnRow overdriveRow(const juce::Identifier& level, BindingStyle style = BindingStyle::listener)
{
    return {"Overdrive", ControlKind::overdrive, &level, kOverdriveTooltip, style};
}
} // namespace linqora::pembrak
