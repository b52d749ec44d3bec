/*
 * Turns a gate record into the outline and handles that the envelope graph draws, and tells the
 * graph which field a handle changes and within what bounds. Layout, valueOf and rangeOf share one
 * handle order, so a change to it has to be made in all of them. The shared handle names come from
 * other envelopes: here attack stands for the hold, decay for the release, sustain for the closed
 * level and release for the tail.
 */
#include "models/solvenarfx/editor/GateEnvelopeGraph.h"

#include "editor/widgets/EnvelopePanelGraphDefinitions.h"

#include <array>

namespace linqora::solvenarfx
{
namespace
{
constexpr float kScale = 127.0f;
constexpr float kDelaySpan = 0.125f;
constexpr float kHoldSpan = 0.25f;
constexpr float kReleaseSpan = 0.25f;
constexpr float kWaitAfterHold = 0.125f;
constexpr float kLevelEndX = 0.7f;
constexpr float kTailSpan = 0.315f;
constexpr float kTailSpanAfterWait = 0.29f;
constexpr float kHandleDiameter = 6.0f;
constexpr size_t kHandles = 5;
} // namespace

widgets::EnvelopeShape layoutGateEnvelopeShape(const EnvDataGate& e)
{
    const float p0x = static_cast<float>(e.delay) / kScale * kDelaySpan;
    // Each time starts where the previous one ends, so a longer delay or hold shifts the points up
    // to the release end. With no delay, hold and release at 127 and an immediate release, the
    // hold ends at 0.25 and the release at 0.5.
    const float p2x = p0x + static_cast<float>(e.hold) / kScale * kHoldSpan;
    const float p7x = p2x + (e.immediate ? 0.0f : kWaitAfterHold);
    // The open gate lies at y 1, so a range of 127 gives 0 and a range of 0 leaves the line flat.
    const float level = 1.0f - static_cast<float>(e.range) / kScale;
    const juce::Point<float> p0{p0x, 1.0f};
    const juce::Point<float> p1{0.0f, 1.0f};
    const juce::Point<float> p2{p2x, 1.0f};
    const juce::Point<float> p3{p7x + static_cast<float>(e.release) / kScale * kReleaseSpan, level};
    const juce::Point<float> p4{kLevelEndX, level};
    // With a tail of 0 this point shares p4's x, and the outline returns to the open level in a
    // vertical step.
    const juce::Point<float> p5{p4.x + static_cast<float>(e.tail) / kScale * (e.immediate ? kTailSpan : kTailSpanAfterWait),
                                1.0f};
    const juce::Point<float> p6{1.0f, 1.0f};

    widgets::EnvelopeShape shape;
    shape.outline.startNewSubPath(p1);
    for (const auto& point : {p0, p2, p3, p4, p5, p6})
        shape.outline.lineTo(point);

    // The level handle sits halfway along the closed stretch: at 0.6 when the release ends at 0.5.
    const std::array<juce::Point<float>, kHandles> at{p0, p2, p3, {p3.x + (p4.x - p3.x) * 0.5f, p4.y}, p5};
    for (size_t i = 0; i < kHandles; ++i)
    {
        widgets::GraphHandle handle;
        handle.x = at[i].x;
        handle.y = at[i].y;
        handle.diameter = kHandleDiameter;
        handle.vertical = i == widgets::envelopeSustainHandle;
        shape.handles.push_back(handle);
    }
    shape.handles[widgets::envelopeDelayHandle].visible = false;
    shape.handles[widgets::envelopeAttackHandle].visible = e.holdRange.min != e.holdRange.max;
    shape.handles[widgets::envelopeReleaseHandle].visible = false;
    return shape;
}

widgets::EnvelopeShape EnvDataGate::makeShape() const { return layoutGateEnvelopeShape(*this); }

void EnvDataGate::showHandles(std::vector<widgets::GraphHandle>& handles, const widgets::EnvelopeShape& fresh,
                              bool delayHandleShown) const
{
    // Only grows the list. Handles already there keep their positions, as just the visibility is
    // written below.
    if (handles.size() < fresh.handles.size())
        handles.resize(fresh.handles.size());
    if (handles.size() > widgets::envelopeAttackHandle)
    {
        handles[widgets::envelopeDelayHandle].visible = delayHandleShown;
        handles[widgets::envelopeAttackHandle].visible = holdRange.min != holdRange.max;
    }
}

int* EnvDataGate::valueOf(size_t handle)
{
    switch (handle)
    {
    case widgets::envelopeDelayHandle: return &delay;
    case widgets::envelopeAttackHandle: return &hold;
    case widgets::envelopeDecayHandle: return &release;
    case widgets::envelopeSustainHandle: return &range;
    // The tail end has no value to drag and ends up here, so callers must expect a null pointer.
    default: return nullptr;
    }
}

widgets::EnvelopeValueRange EnvDataGate::rangeOf(size_t handle) const
{
    switch (handle)
    {
    case widgets::envelopeDelayHandle: return delayRange;
    case widgets::envelopeAttackHandle: return holdRange;
    case widgets::envelopeDecayHandle: return releaseRange;
    case widgets::envelopeReleaseHandle: return tailRange;
    // The closed level has no range field of its own and gets the full 0 to 127.
    default: return {0, 127};
    }
}
} // namespace linqora::solvenarfx

// The graph's members for this record: the constructor (and with it the
// drawing and the drags) and the layout. The template's setters of the
// other records' fields (decay, sustain) have no meaning here.
namespace linqora::widgets
{
// Members are instantiated singly because instantiating the whole class would include the decay
// and sustain setters, and this record has no such fields.
template EnvelopePanelGraph<solvenarfx::EnvDataGate>::EnvelopePanelGraph();
template void EnvelopePanelGraph<solvenarfx::EnvDataGate>::updateShape();
} // namespace linqora::widgets
