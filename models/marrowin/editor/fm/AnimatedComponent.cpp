/*
 * Turns mouse events on a picture into integer values and keeps them in step with bound
 * parameters. A press, drag or release goes through applyEvent, which works out a clamped value,
 * stores and shows it with setValue, then passes it to the listeners with tell. The adapter is
 * such a listener and scales the value up for its parameter; changes from the parameter come back
 * scaled down through setValue. Since setValue never tells the listeners, the two directions
 * cannot feed each other endlessly.
 */
#include "models/marrowin/editor/fm/AnimatedComponent.h"

#include "editor/components/binding/GuiParameter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace linqora::marrowin
{
namespace gui_widgets
{
namespace
{
// The hot zone is a tenth of the axis wide, centred on the value.
constexpr float kHotZoneShare = 0.1f;
// A relative drag counts in 1/256 steps per pixel.
constexpr int kDragUnit = 256;
} // namespace

// The initialisers rely on the declaration order in the class: content first, then the
// interactions read from it, then one state for each interaction. That keeps an index valid for
// both vectors.
AnimatedComponent::AnimatedComponent(std::unique_ptr<VisualizationIfc> picture)
    : content(std::move(picture)), interactions(content->getParameterInteractions()), states(interactions.size())
{
    addAndMakeVisible(*content);
    // Presses and drags on the picture are the container's.
    content->setInterceptsMouseClicks(false, false);
}

AnimatedComponent::~AnimatedComponent() = default;

// Null and already registered listeners are ignored, so a listener is told once per change however
// often it is added.
void AnimatedComponent::addListener(Listener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void AnimatedComponent::removeListener(Listener* listener)
{
    std::erase(listeners, listener);
}

void AnimatedComponent::setValue(int index, int value)
{
    if (index < 0 || index >= getNumParameters())
        return;
    auto& state = states[static_cast<size_t>(index)];
    // The inner max keeps the bounds in order, which std::clamp requires; the states are public,
    // so a range need not have come through setRange.
    state.value = std::clamp(value, state.minValue, std::max(state.minValue, state.maxValue));
    // The zone is centred on the value, so it has to be worked out again whenever the value moves.
    updateHotZone(index);
    content->setParameterValue(index, state.value);
}

// A maximum below the minimum is raised to it, so (5, 3) gives 5..5. The picture gets the new
// range before the value, and the closing setValue clamps the old value: 100 becomes 31 under
// 0..31.
void AnimatedComponent::setRange(int index, int minValue, int maxValue)
{
    if (index < 0 || index >= getNumParameters())
        return;
    auto& state = states[static_cast<size_t>(index)];
    state.minValue = minValue;
    state.maxValue = std::max(minValue, maxValue);
    content->setParameterRange(index, {state.minValue, state.maxValue});
    setValue(index, state.value);
}

int AnimatedComponent::extentAlong(int axis) const
{
    return axis == VisualizationIfc::kHorizontal ? getWidth() : getHeight();
}

int AnimatedComponent::pointerCoordinate(const juce::MouseEvent& e, int axis) const
{
    // The picture takes no clicks, so every event is the container's own.
    const auto at = e.getPosition();
    // Vertical positions count from the bottom so that moving up raises the value: at height 100,
    // y = 30 gives 70.
    return axis == VisualizationIfc::kHorizontal ? at.x : getHeight() - at.y;
}

void AnimatedComponent::updateHotZone(int index)
{
    const auto& interaction = interactions[static_cast<size_t>(index)];
    auto& state = states[static_cast<size_t>(index)];
    // Cleared first, so each early return below leaves the parameter without a zone, which
    // insideHotZone treats as inside everywhere.
    state.hasHotZone = false;
    if (interaction.axis == VisualizationIfc::kNone || interaction.relative)
        return;
    const int size = extentAlong(interaction.axis);
    const int start = static_cast<int>(std::floor(static_cast<float>(size) * interaction.startFraction));
    const int end = static_cast<int>(std::floor(static_cast<float>(size) * interaction.endFraction));
    // An empty range or a span of no pixels has no place for the value.
    if (state.maxValue == state.minValue || end == start)
        return;
    // Multiplying before the integer division keeps the precision. At width 200 with fractions 0
    // to 1, range 0..127 and value 64, p is 200 * 64 / 127 = 100 and half is 10, so the zone runs
    // from 90 up to but not including 110.
    const int p = start + (end - start) * (state.value - state.minValue) / (state.maxValue - state.minValue);
    const int half = static_cast<int>(std::floor(static_cast<float>(size) * kHotZoneShare * 0.5f));
    state.hotZone = juce::Range<int>(p - half, std::max(p + half, p - half));
    state.hasHotZone = true;
}

bool AnimatedComponent::insideHotZone(int index, const juce::MouseEvent& e) const
{
    const auto& state = states[static_cast<size_t>(index)];
    if (!state.hasHotZone)
        return true;
    return state.hotZone.contains(pointerCoordinate(e, interactions[static_cast<size_t>(index)].axis));
}

void AnimatedComponent::resized()
{
    // The zones are stored in pixels, so a new size makes them stale even though no value changed.
    for (int i = 0; i < getNumParameters(); ++i)
        updateHotZone(i);
    content->setBounds(getLocalBounds());
}

void AnimatedComponent::mouseMove(const juce::MouseEvent& e)
{
    for (int i = 0; i < getNumParameters(); ++i)
    {
        const bool inside = insideHotZone(i, e);
        auto& state = states[static_cast<size_t>(i)];
        // The picture is told only when the pointer enters or leaves a zone, not on every move.
        if (inside == state.hovering)
            continue;
        state.hovering = inside;
        content->setParameterHighlighted(i, inside);
    }
}

void AnimatedComponent::mouseExit(const juce::MouseEvent&)
{
    for (int i = 0; i < getNumParameters(); ++i)
    {
        states[static_cast<size_t>(i)].hovering = false;
        content->setParameterHighlighted(i, false);
    }
}

// A press takes hold of the absolute parameters only if it lies in the zones of all parameters. In
// a picture with one horizontal and one vertical parameter, it must therefore hit the crossing of
// both bands. Relative parameters have no zone and never block a press.
void AnimatedComponent::mouseDown(const juce::MouseEvent& e)
{
    bool allInside = true;
    // This is settled before the next loop because applyEvent moves zones, which could change the
    // answer for later parameters.
    for (int i = 0; i < getNumParameters(); ++i)
        allInside = allInside && insideHotZone(i, e);
    // The modifier is read at the press and holds for the whole drag.
    fineDrag = e.mods.isCommandDown();
    for (int i = 0; i < getNumParameters(); ++i)
    {
        auto& state = states[static_cast<size_t>(i)];
        // Recorded for every parameter, since relative drags add their distance to this value.
        state.valueAtDragStart = state.value;
        if (!interactions[static_cast<size_t>(i)].relative && allInside)
        {
            state.dragging = true;
            applyEvent(i, e);
        }
    }
}

void AnimatedComponent::mouseDrag(const juce::MouseEvent& e)
{
    for (int i = 0; i < getNumParameters(); ++i)
    {
        auto& state = states[static_cast<size_t>(i)];
        // Relative parameters start here and not in mouseDown, so a click without movement leaves
        // their value alone.
        if (interactions[static_cast<size_t>(i)].relative)
            state.dragging = true;
        if (state.dragging)
            applyEvent(i, e);
    }
}

void AnimatedComponent::mouseUp(const juce::MouseEvent& e)
{
    for (int i = 0; i < getNumParameters(); ++i)
    {
        auto& state = states[static_cast<size_t>(i)];
        if (!state.dragging)
            continue;
        // The release still applies its position as the last value; parameters that were not being
        // dragged are skipped.
        state.dragging = false;
        applyEvent(i, e);
    }
}

void AnimatedComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    for (int i = 0; i < getNumParameters(); ++i)
    {
        auto& state = states[static_cast<size_t>(i)];
        if (!state.defaultValue)
            continue;
        // Ending the drag keeps a later drag or release event from putting the pointer's value
        // over the default.
        state.dragging = false;
        setValue(i, *state.defaultValue);
        // Tells the stored value rather than the default, because setValue may have clamped it.
        tell(i, state.value);
    }
}

void AnimatedComponent::applyEvent(int index, const juce::MouseEvent& e)
{
    const auto& interaction = interactions[static_cast<size_t>(index)];
    const auto& state = states[static_cast<size_t>(index)];
    const int axis = interaction.axis;
    if (axis == VisualizationIfc::kNone)
        return;
    int next = 0;
    if (interaction.relative)
    {
        // A parameter of one value has no step to divide the drag by.
        if (state.pixelsPerStep <= 0)
            return;
        // The distance is measured from the press and not from the previous event, so rounding
        // losses do not add up over a drag.
        const int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
        const int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);
        // Upward movement counts as positive. On an axis that is neither horizontal nor vertical,
        // moving right and moving up both raise the value.
        const int d = axis == VisualizationIfc::kHorizontal ? dx : (axis == VisualizationIfc::kVertical ? -dy : dx - dy);
        const double s = fineDrag ? 1.0 : state.sensitivity;
        // For a span of 8 the adapter sets pixelsPerStep to 128 and sensitivity to 0.0625, so 40
        // pixels give 40 * 256 / 128 = 80, times 0.0625 = 5 steps. A fine drag uses 1.0 as the
        // multiplier instead.
        next = static_cast<int>(std::trunc(static_cast<double>((d * kDragUnit) / state.pixelsPerStep) * s)) +
               state.valueAtDragStart;
    }
    else
    {
        const int size = extentAlong(axis);
        const int start = static_cast<int>(std::floor(static_cast<float>(size) * interaction.startFraction));
        const int end = static_cast<int>(std::floor(static_cast<float>(size) * interaction.endFraction));
        if (end == start || state.maxValue == state.minValue)
            return;
        const int p = pointerCoordinate(e, axis);
        // At width 200 with fractions 0 to 1 and range 0..127, pointer position 50 gives 127 * 50
        // / 200 = 31.
        next = state.minValue + (state.maxValue - state.minValue) * (p - start) / (end - start);
    }
    // A drag may run past the span or the component's edge, which gives values outside the range.
    next = std::clamp(next, state.minValue, state.maxValue);
    setValue(index, next);
    tell(index, next);
}

void AnimatedComponent::tell(int index, int value)
{
    // A listener may remove itself while told.
    const auto current = listeners;
    // Walking a copy keeps the loop valid when the list changes, and the lookup skips listeners
    // removed during the round.
    for (auto* listener : current)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->animatedParameterChanged(index, value);
}
} // namespace gui_widgets

int AnimatedComponentAdapter::pixelsPerStepFor(int span)
{
    // A span of 0 gives 0, which applyEvent takes as nothing to drag. Span 15 gives 240 and span
    // 16 gives 256, so the two forms meet without a jump.
    return span > 15 ? 256 : 16 * span;
}

double AnimatedComponentAdapter::sensitivityFor(int span)
{
    const double share = static_cast<double>(span) / 128.0;
    if (share < 1.0)
        return share;
    // The fraction is dropped before rounding up to a power of two, so a span of 300 gives 2 and a
    // span of 384 gives 4.
    const auto whole = static_cast<std::uint32_t>(span / 128);
    std::uint32_t power = 1;
    // Stopping at the top bit matters because one more shift would make power 0 and the loop would
    // not end.
    while (power < whole && power != 0x80000000u)
        power <<= 1;
    return static_cast<double>(power);
}

AnimatedComponentAdapter::AnimatedComponentAdapter(gui_widgets::AnimatedComponent& shown, GuiParameterIfc& parameter)
    : AnimatedComponentAdapter(shown, std::vector<GuiParameterIfc*>{&parameter})
{
}

AnimatedComponentAdapter::AnimatedComponentAdapter(gui_widgets::AnimatedComponent& shown, GuiParameterIfc& first,
                                                   GuiParameterIfc& second)
    : AnimatedComponentAdapter(shown, std::vector<GuiParameterIfc*>{&first, &second})
{
}

AnimatedComponentAdapter::AnimatedComponentAdapter(gui_widgets::AnimatedComponent& shown,
                                                   std::vector<GuiParameterIfc*> bound)
    : component(shown), parameters(std::move(bound))
{
    // The factors are needed before any value is converted, and they share their index with the
    // parameters.
    for (auto* each : parameters)
        factors.push_back(editor_components::getValueStep(*each));
    component.addListener(this);
    // Stops at the shorter of the two lists, so surplus parameters or picture points stay unbound.
    // None of these calls tells listeners, so setting up writes nothing back to the parameters.
    for (size_t i = 0; i < parameters.size() && static_cast<int>(i) < component.getNumParameters(); ++i)
    {
        auto& each = *parameters[i];
        const int f = factors[i];
        const int index = static_cast<int>(i);
        auto& state = component.states[i];
        if (const auto range = each.getRange())
        {
            const int r0 = range->getStart() / f;
            const int r1 = std::max(r0, range->getEnd() / f);
            // The range has to come before the value, which would otherwise be clamped to the
            // initial 0..127. With a factor of 256, a parameter range of 0..32512 is shown as
            // 0..127.
            component.setRange(index, r0, r1);
            state.pixelsPerStep = pixelsPerStepFor(r1 - r0);
            state.sensitivity = sensitivityFor(r1 - r0);
        }
        if (const auto defaultValue = each.getDefaultValue())
            state.defaultValue = *defaultValue / f;
        if (const auto value = each.getValue())
            component.setValue(index, *value / f);
    }
}

AnimatedComponentAdapter::~AnimatedComponentAdapter()
{
    component.removeListener(this);
}

void AnimatedComponentAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    const auto found = std::find(parameters.begin(), parameters.end(), source);
    if (found == parameters.end())
        return;
    const auto index = static_cast<size_t>(found - parameters.begin());
    // The integer division drops the fine part: with a factor of 256, a value of 300 is shown as
    // 1.
    component.setValue(static_cast<int>(index), value / factors[index]);
}

void AnimatedComponentAdapter::animatedParameterChanged(int index, int value)
{
    if (index < 0 || static_cast<size_t>(index) >= parameters.size())
        return;
    const auto i = static_cast<size_t>(index);
    // A shown value of 5 with a factor of 256 is written as 1280, so a drag lands on whole coarse
    // steps.
    parameters[i]->setValue(value * factors[i], this);
}
} // namespace linqora::marrowin
