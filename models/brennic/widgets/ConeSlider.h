#pragma once

#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace linqora::brennic
{
// A level drawn as an upright cone that fills from its base towards its apex
// as the value rises, its value box below. A value from the unit lights it up
// (towards white) for the owner's timer to fade; a modulation overlay shows
// the value moved by the two offsets.
class ConeSlider : public widgets::BaseSlider, public widgets::HasHue
{
public:
    ConeSlider();

    // A new value lights the cone up; the value is limited to the range and set
    // with the caller's notification.
    void setValueFromModel(double value, juce::NotificationType notification);
    // A negative step restarts the highlight at 1; any other lowers it by the
    // step while it is not below 0. False once it is, when nothing changes.
    bool updateChangeHighlight(float step);
    // Offsets in proportions of the range; repaints when either changed.
    void setModulationValues(std::pair<float, float> offsets);

    void paint(juce::Graphics& g) override;

    float highlight = 0.0f;
    float modulationOffset1 = 0.0f;
    float modulationOffset2 = 0.0f;
};
} // namespace linqora::brennic
