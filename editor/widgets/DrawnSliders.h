#pragma once

#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/ImprovedNoise.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::widgets
{
// What the small animated controls share: dragged like a knob, lit by a
// device change, and drawn with the effect of the two modulation offsets.
class DrawnSlider : public BaseSlider, public HasHue
{
public:
    using BaseSlider::BaseSlider;

    // A device value: a new one lights the control up; listeners hear of it
    // only when the caller asks for a notification.
    void setValueFromModel(double value, juce::NotificationType notification = juce::dontSendNotification);
    void setModulationValues(float first, float second);
    // Lowers the highlight by step (a negative step restarts it at 1); false
    // once it has fallen below 0.
    bool updateChangeHighlight(float step);
    // Typed text in device units: 256ths on the panels' 8.8 ranges.
    double getValueFromText(const juce::String& text) override;

    // The hue's bright colour (white while pressed), lit towards white.
    juce::Colour accentColour();
    const HueColours& hueColours();

    float changeHighlight = 0.0f;
    float modulationValues[2] = {0.0f, 0.0f};
};

// Concentric rings, more of them the higher the value.
class CircleSlider : public DrawnSlider
{
public:
    explicit CircleSlider(int highResolutionText = 0);
    void paint(juce::Graphics& g) override;
};

// A wire-frame cube that fills up like a glass.
class CubeSlider : public DrawnSlider
{
public:
    explicit CubeSlider(int highResolutionText = 0);
    void paint(juce::Graphics& g) override;
};

// A circle that deforms into a noisy blob as the drive rises.
class OverdriveSlider : public DrawnSlider
{
public:
    explicit OverdriveSlider(int highResolutionText = 0);
    void paint(juce::Graphics& g) override;

    std::array<juce::Point<float>, 256> circlePoints;
    std::array<juce::Point<float>, 256> blobPoints;
    ImprovedNoise noise;
};

// A knob that shows a fade-in or fade-out curve, -64..63.
class FadeSlider : public UniversalKnob
{
public:
    FadeSlider();
    void paint(juce::Graphics& g) override;
    void updateFadeShape(int value);

    juce::Path fadeShape;
};
} // namespace linqora::widgets
