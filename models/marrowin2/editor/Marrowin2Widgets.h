#pragma once

// The Marrowin II's own widgets beside the family's and the Marrowin's FM
// pictures: the FM drum's noise grain knob, the start-phase picture of an
// operator, the factory of the panels' picture switches and the separator
// line of the effect panels. Message thread only.

#include "models/marrowin/editor/fm/FmDisplays.h"

#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/SmallIndicators.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace linqora::marrowin2
{
// A knob over a small disc of noise grains: many dots at the minimum, few at
// the maximum, always the same pattern.
class NoiseGrainKnob : public widgets::UniversalKnob
{
public:
    static constexpr int kGrainPoints = 140;
    static constexpr int kFewestGrains = 10;
    static constexpr int kGrainDiameter = 32;
    // The disc sits this far above the knob's centre.
    static constexpr int kGrainLift = 7;
    static constexpr float kGrainDotSize = 4.0f;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // How many grains the value shows: 140 at the range minimum, 10 at the
    // maximum.
    int shownGrainCount() const;

    juce::Rectangle<float> grainCircle;
    juce::Path grainClip;
    std::array<juce::Point<float>, kGrainPoints> grainPoints{};
};

namespace gui_widgets
{
using marrowin::gui_widgets::ImageVisualizer;
using marrowin::gui_widgets::VisualizationIfc;

// An operator's start phase as a marker on a rising ramp: solid after the
// start phase, dashed before it; dragged right or up it rises.
class PhaseStartComponent : public VisualizationIfc, public widgets::HasHue
{
public:
    std::vector<ParameterInteraction> getParameterInteractions() const override;
    void setParameterValue(int index, int value) override;
    void setParameterRange(int index, IntRange range) override;
    void setParameterHighlighted(int, bool) override {}

    void paint(juce::Graphics& g) override;

    // The marker's foot and its height on the ramp, in drawing coordinates
    // (the drawing is moved by (5, -5) in the component).
    juce::Point<float> markerFoot() const;
    juce::Point<float> markerTop() const;

    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

// The pictures of embedded SVG files (bytes and size each), in order.
std::vector<std::unique_ptr<widgets::SvgIcon>> makeSvgIcons(std::span<const std::pair<const char*, int>> files);

// A picture switch over the images, which it takes; stretched to fit when
// `stretch`, else drawn at their size; both centred.
std::unique_ptr<ImageVisualizer> makeImageVisualizer(std::vector<std::unique_ptr<widgets::SvgIcon>> images,
                                                     bool stretch);
} // namespace gui_widgets

// The vertical line between two sections of an effect panel: midway between
// them, 16 px shorter than their joint height at either end.
void drawSeparatorBetween(juce::Graphics& g, juce::Rectangle<int> left, juce::Rectangle<int> right,
                          float thickness);
} // namespace linqora::marrowin2
