#pragma once

// A picture made a control: the container owns one VisualizationIfc, keeps
// an integer value per picture parameter in its range, turns drags, presses
// and double-clicks into new values, shows them on the picture and tells its
// listeners. AnimatedComponentAdapter binds it to its parameters both ways.
// Nothing moves by itself: the picture changes only when a value does.
//
// Message thread only.

#include "models/marrowin/editor/fm/FmDisplays.h"

#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace linqora::marrowin
{
namespace gui_widgets
{
class AnimatedComponent : public juce::Component, public widgets::HasHue
{
public:
    struct ParameterState
    {
        int minValue = 0;
        int maxValue = 127;
        // Multiplier of relative drags.
        double sensitivity = 1.0;
        // Divisor of relative drags, in 1/256 steps per pixel.
        int pixelsPerStep = 256;
        int value = 0;
        std::optional<int> defaultValue;
        // The band on the drag axis around the value (absolute parameters),
        // pixels counted upwards for vertical axes.
        juce::Range<int> hotZone;
        bool hasHotZone = false;
        bool hovering = false;
        bool dragging = false;
        int valueAtDragStart = 0;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The user moved parameter `index` to `value`.
        virtual void animatedParameterChanged(int index, int value) = 0;
    };

    // `content` must be a VisualizationIfc; it fills the container.
    explicit AnimatedComponent(std::unique_ptr<VisualizationIfc> content);
    ~AnimatedComponent() override;

    // Clamps, shows and stores the value; listeners are not told. An index
    // past the parameters is ignored.
    void setValue(int index, int value);
    // The range the owner gives parameter i (min above max becomes max..max);
    // the value is clamped into it.
    void setRange(int index, int minValue, int maxValue);

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    void resized() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    int getNumParameters() const { return static_cast<int>(states.size()); }
    VisualizationIfc& getContent() { return *content; }

    const std::unique_ptr<VisualizationIfc> content;
    const std::vector<VisualizationIfc::ParameterInteraction> interactions;
    std::vector<ParameterState> states;
    bool fineDrag = false;

private:
    void updateHotZone(int index);
    // The pointer along the parameter's axis: x, or the height less y.
    int pointerCoordinate(const juce::MouseEvent& e, int axis) const;
    int extentAlong(int axis) const;
    bool insideHotZone(int index, const juce::MouseEvent& e) const;
    void applyEvent(int index, const juce::MouseEvent& e);
    void tell(int index, int value);

    std::vector<Listener*> listeners;
};
} // namespace gui_widgets

using editor_components::GuiParameterIfc;

// Moves the values between the container and its parameters: a parameter
// handled in steps of 256 is shown in coarse units (value / 256) and written
// back times 256. The container's ranges, default values and drag speeds
// come from the parameters when it is made, and so do the values shown until
// the first change. Parameter i is the container's point i: the two-parameter
// form drives a picture of two points. The wrapper registers the adapter with
// its parameters and drops it before the container goes.
class AnimatedComponentAdapter : public GuiParameterIfc::Listener, public gui_widgets::AnimatedComponent::Listener
{
public:
    AnimatedComponentAdapter(gui_widgets::AnimatedComponent& component, GuiParameterIfc& parameter);
    AnimatedComponentAdapter(gui_widgets::AnimatedComponent& component, GuiParameterIfc& first,
                             GuiParameterIfc& second);
    ~AnimatedComponentAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void animatedParameterChanged(int index, int value) override;

    // 16 * span for spans up to 15, else 256.
    static int pixelsPerStepFor(int span);
    // span / 128 below 1, else the next power of two not below span / 128.
    static double sensitivityFor(int span);

private:
    AnimatedComponentAdapter(gui_widgets::AnimatedComponent& component, std::vector<GuiParameterIfc*> parameters);

    gui_widgets::AnimatedComponent& component;
    std::vector<GuiParameterIfc*> parameters;
    std::vector<int> factors;
};
} // namespace linqora::marrowin
