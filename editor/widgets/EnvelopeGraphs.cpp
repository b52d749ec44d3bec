#include "editor/widgets/EnvelopeGraphs.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include "foundation/VostrelLogger.h"

#include <cmath>
#include <limits>

namespace linqora::widgets
{
namespace
{
enum PanelHandle : size_t
{
    delayHandle,
    attackHandle,
    decayHandle,
    sustainHandle,
    releaseHandle
};

// The visible handle nearest to the pointer, the first one on ties, handle 0
// when none is visible.
template <typename Handles>
size_t nearestVisible(const Handles& handles, juce::Point<float> pointer)
{
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < handles.size(); ++i)
    {
        if (!handles[i].visible)
            continue;
        const float distance = pointer.getDistanceFrom({handles[i].x, handles[i].y});
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

template <typename Handles>
void clearHover(Handles& handles)
{
    for (auto& handle : handles)
        handle.hovered = false;
}

const HueColours& rowOf(int hue) { return graphHueRow(std::min(hue, 17)); }
} // namespace

// ---- the amp envelope

AmpEnvelopeGraph::AmpEnvelopeGraph()
{
    for (auto& handle : handles)
        handle.diameter = 6.0f;
    setOpaque(true);
}

void AmpEnvelopeGraph::setModeText(const juce::String& text)
{
    modeText = text;
    repaint();
}

juce::Point<float> AmpEnvelopeGraph::toPixels(float x, float y) const
{
    const float w = static_cast<float>(std::max(0, getWidth() - 2 * margin));
    const float h = static_cast<float>(std::max(0, getHeight() - 2 * margin));
    const float m = static_cast<float>(margin);
    return {m + w * x, m + h * (flipped ? 1.0f - y : y)};
}

juce::Path AmpEnvelopeGraph::createEnvelopePath()
{
    const float w = stageWidth;
    const float a = attack / 127.0f;
    const float h = hold / 127.0f;
    const float d = decay / 127.0f;
    auto place = [&](int index, float x, float y, bool visible) {
        const auto at = toPixels(x, y);
        handles[static_cast<size_t>(index)].x = at.x;
        handles[static_cast<size_t>(index)].y = at.y;
        handles[static_cast<size_t>(index)].visible = visible;
    };

    juce::Path path;
    path.startNewSubPath(toPixels(0.0f, 1.0f));
    path.lineTo(toPixels(w * a, 0.0f));
    place(attackHandle, w * a, 0.0f, true);
    float l = w * h + w * a;
    float m = w * d + l;
    if (h != holdOffValue)
        place(holdHandle, l, 0.0f, true);
    else
    {
        handles[static_cast<size_t>(holdHandle)].visible = false;
        // An automatic hold is drawn one full stage wide.
        if (h == 0.0f)
        {
            l += w;
            m += w;
        }
    }
    path.lineTo(toPixels(l, 0.0f));
    if (d != decayInfiniteValue)
    {
        const auto control = toPixels(l, 1.0f);
        const auto end = toPixels(m, 1.0f);
        path.quadraticTo(control, end);
        path.lineTo(toPixels(1.0f, 1.0f));
        place(decayHandle, m, 1.0f, true);
    }
    else
    {
        path.lineTo(toPixels(1.0f, 0.0f));
        path.lineTo(toPixels(1.5f, 0.0f));
        path.lineTo(toPixels(1.5f, 1.0f));
        handles[static_cast<size_t>(decayHandle)].visible = false;
    }
    return path;
}

void AmpEnvelopeGraph::paint(juce::Graphics& g)
{
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    const auto& row = rowOf(hue);
    g.fillAll(row.dark);
    const auto path = createEnvelopePath();
    g.setColour(row.dim);
    g.strokePath(path, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const float innerWidth = static_cast<float>(std::max(0, getWidth() - 2 * margin));
    if (hold / 127.0f == holdOffValue)
    {
        g.setFont(juce::Font("Grotesk Text 55", 20.0f, juce::Font::plain).withPointHeight(vostrel->fontPointHeight));
        const int centre =
            static_cast<int>((stageWidth * attack / 127.0f + stageWidth / 2.0f) * innerWidth + static_cast<float>(margin));
        const int textWidth = std::max(1, getWidth());
        // Centred vertically in the inner area.
        g.drawText(modeText,
                   juce::Rectangle<int>(centre - textWidth / 2, margin, textWidth, std::max(0, getHeight() - 2 * margin)),
                   juce::Justification::centred, false);
    }
    const bool pressed = isMouseButtonDown();
    for (const auto& handle : handles)
        if (handle.visible)
            drawControlPoint(handle, g, row.bright, pressed);
    if (markerVisible)
    {
        const float m = static_cast<float>(margin);
        const float y0 = flipped ? m : static_cast<float>(getHeight() - margin);
        g.setColour(row.dim);
        g.drawEllipse(m - 2.0f, y0 - 2.0f, 4.0f, 4.0f, 4.0f);
        g.setColour(row.bright);
        g.drawEllipse(m - 1.5f, y0 - 1.5f, 3.0f, 3.0f, 3.0f);
    }
}

void AmpEnvelopeGraph::hoverNearest(const juce::MouseEvent& e)
{
    clearHover(handles);
    if (getLocalBounds().contains(e.getPosition()))
    {
        createEnvelopePath();
        handles[nearestVisible(handles, e.position)].hovered = true;
    }
    repaint();
}

void AmpEnvelopeGraph::mouseMove(const juce::MouseEvent& e) { hoverNearest(e); }
void AmpEnvelopeGraph::mouseEnter(const juce::MouseEvent&)
{
    clearHover(handles);
    repaint();
}

void AmpEnvelopeGraph::mouseExit(const juce::MouseEvent&)
{
    clearHover(handles);
    repaint();
}

void AmpEnvelopeGraph::mouseDown(const juce::MouseEvent& e)
{
    if (!getLocalBounds().contains(e.getPosition()))
        return;
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i].hovered)
        {
            const int index = static_cast<int>(i);
            dragStart = index == attackHandle ? attack : index == holdHandle ? hold : decay;
            break;
        }
    armed = true;
}

void AmpEnvelopeGraph::mouseDrag(const juce::MouseEvent& e)
{
    if (!armed)
        return;
    const float innerWidth = static_cast<float>(std::max(0, getWidth() - 2 * margin));
    // Without inner width a pixel has no value: nothing to change.
    if (innerWidth <= 0.0f || stageWidth <= 0.0f)
        return;
    for (size_t i = 0; i < handles.size(); ++i)
    {
        if (!handles[i].hovered || !handles[i].visible)
            continue;
        const float dx = static_cast<float>(juce::roundToInt(e.position.x - e.mouseDownPosition.x));
        const float v = static_cast<float>(dragStart) + dx * 127.0f / (innerWidth * stageWidth);
        const int index = static_cast<int>(i);
        if (index == attackHandle)
        {
            attack = juce::jlimit(0.0f, 127.0f, v);
            if (onAttackChanged)
                onAttackChanged();
        }
        else if (index == holdHandle)
        {
            // A drag never reaches the off value.
            const float lo = holdOffValue * 127.0f < 1.0f ? 1.0f : 0.0f;
            const float hi = holdOffValue * 127.0f > 126.0f ? 126.0f : 127.0f;
            hold = juce::jlimit(lo, hi, juce::jlimit(0.0f, 127.0f, v));
            if (onHoldChanged)
                onHoldChanged();
        }
        else
        {
            // Nor infinite.
            decay = juce::jlimit(0.0f, 126.0f, juce::jlimit(0.0f, 127.0f, v));
            if (onDecayChanged)
                onDecayChanged();
        }
        break;
    }
    repaint();
}

// ---- the envelope panels' graph

template <typename EnvelopeData>
EnvelopePanelGraph<EnvelopeData>::EnvelopePanelGraph()
    : shape(makeEnvelopeShape(envelope, envelope.releaseInfinite(), envelope.decayInfinite()))
{
    for (auto& handle : shape.handles)
        handle.hovered = false;
    setOpaque(true);
}

template <typename EnvelopeData>
juce::AffineTransform EnvelopePanelGraph<EnvelopeData>::unitToPixels() const
{
    const float w = static_cast<float>(innerWidth());
    const float h = static_cast<float>(innerHeight());
    const float m = static_cast<float>(margin);
    if (flipped)
        return juce::AffineTransform(w, 0.0f, m, 0.0f, -h, m + h);
    return juce::AffineTransform(w, 0.0f, m, 0.0f, h, m);
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::updateShape()
{
    const bool releaseInfinite = envelope.releaseInfinite();
    const bool decayInfinite = envelope.decayInfinite();
    auto fresh = makeEnvelopeShape(envelope, releaseInfinite, decayInfinite);
    outline = fresh.outline;
    outline.applyTransform(unitToPixels());

    auto& own = shape.handles;
    own.resize(5);
    own[delayHandle].visible = showDelayHandle;
    own[decayHandle].visible = !decayInfinite;
    own[sustainHandle].visible = !decayInfinite;
    own[releaseHandle].visible = !decayInfinite && !releaseInfinite;
    const auto transform = unitToPixels();
    for (size_t i = 0; i < own.size() && i < fresh.handles.size(); ++i)
    {
        auto at = juce::Point<float>(fresh.handles[i].x, fresh.handles[i].y).transformedBy(transform);
        own[i].x = at.x;
        own[i].y = at.y;
        own[i].diameter = fresh.handles[i].diameter;
        own[i].vertical = fresh.handles[i].vertical;
    }
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::resized()
{
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setDecay(int value)
{
    envelope.decay = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setSustain(int value)
{
    envelope.sustain = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setRelease(int value)
{
    envelope.release = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setDelay(int value)
{
    envelope.delay = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setMarkerVisible(bool visible)
{
    markerVisible = visible;
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::paint(juce::Graphics& g)
{
    const auto& row = rowOf(hue);
    g.fillAll(row.dark);
    if (!g.getClipBounds().isEmpty() && !outline.isEmpty())
    {
        g.setColour(row.dim);
        g.strokePath(outline, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    for (const auto& handle : shape.handles)
        if (handle.visible)
            drawControlPoint(handle, g, row.bright, dragging);
    if (!envelope.skipNoteHold && shape.handles.size() > attackHandle)
    {
        const auto& attack = shape.handles[attackHandle];
        g.setColour(row.bright);
        g.drawText("Note",
                   juce::Rectangle<float>(attack.x + attack.diameter / 2.0f, attack.y + attack.diameter / 2.0f, 30.0f,
                                          12.0f),
                   juce::Justification::centred, false);
    }
    if (markerVisible)
    {
        const float m = static_cast<float>(margin);
        g.setColour(row.bright);
        g.drawEllipse(m - 1.5f, static_cast<float>(getHeight()) - m - 1.5f, 3.0f, 3.0f, 3.0f);
    }
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseMove(const juce::MouseEvent& e)
{
    clearHover(shape.handles);
    if (getLocalBounds().contains(e.getPosition()) && !shape.handles.empty())
        shape.handles[nearestVisible(shape.handles, e.position)].hovered = true;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseEnter(const juce::MouseEvent&)
{
    clearHover(shape.handles);
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseExit(const juce::MouseEvent&)
{
    clearHover(shape.handles);
    repaint();
}

template <typename EnvelopeData>
int EnvelopePanelGraph<EnvelopeData>::grabbedHandle() const
{
    for (size_t i = 0; i < shape.handles.size(); ++i)
        if (shape.handles[i].hovered && shape.handles[i].visible)
            return static_cast<int>(i);
    return -1;
}

template <typename EnvelopeData>
int* EnvelopePanelGraph<EnvelopeData>::valueOf(size_t handle)
{
    switch (handle)
    {
    case delayHandle:
        return &envelope.delay;
    case attackHandle:
        return &envelope.attack;
    case decayHandle:
        return &envelope.decay;
    case sustainHandle:
        return &envelope.sustain;
    case releaseHandle:
        return &envelope.release;
    default:
        return nullptr;
    }
}

template <typename EnvelopeData>
EnvelopeValueRange EnvelopePanelGraph<EnvelopeData>::rangeOf(size_t handle) const
{
    switch (handle)
    {
    case delayHandle:
        return envelope.delayRange;
    case attackHandle:
        return envelope.attackRange;
    case decayHandle:
        return envelope.decayRange;
    case releaseHandle:
        return envelope.releaseRange;
    default:
        return {0, 127};
    }
}

template <typename EnvelopeData>
const std::function<void()>& EnvelopePanelGraph<EnvelopeData>::callbackOf(size_t handle) const
{
    switch (handle)
    {
    case delayHandle:
        return onDelayChanged;
    case attackHandle:
        return onAttackChanged;
    case decayHandle:
        return onDecayChanged;
    case sustainHandle:
        return onSustainChanged;
    default:
        return onReleaseChanged;
    }
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseDown(const juce::MouseEvent& e)
{
    if (!getLocalBounds().contains(e.getPosition()))
        return;
    const int handle = grabbedHandle();
    if (handle >= 0)
        dragStart = *valueOf(static_cast<size_t>(handle));
    else if (auto logger = foundation::getGlobalLogger())
        logger->error("No such parameter target.");
    armed = true;
    dragging = true;
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseDrag(const juce::MouseEvent& e)
{
    if (!armed)
        return;
    dragging = true;
    const int grabbed = grabbedHandle();
    if (grabbed >= 0)
    {
        const auto handle = static_cast<size_t>(grabbed);
        // A graph without inner room (width, or height for the sustain) has
        // no value per pixel: the drag changes nothing.
        const int room = handle == sustainHandle ? innerHeight() : innerWidth();
        if (room > 0)
        {
            int value = 0;
            if (handle == sustainHandle)
            {
                float dy = static_cast<float>(juce::roundToInt(e.position.y - e.mouseDownPosition.y));
                if (flipped)
                    dy = -dy;
                value = juce::jlimit(0, 127,
                                     dragStart - static_cast<int>(std::trunc(std::trunc(dy * 127.0f) /
                                                                             static_cast<float>(room))));
            }
            else
            {
                const float dx = static_cast<float>(juce::roundToInt(e.position.x - e.mouseDownPosition.x));
                const auto range = rangeOf(handle);
                value = juce::jlimit(range.min, range.max,
                                     dragStart + static_cast<int>(std::trunc(dx * 127.0f /
                                                                             (static_cast<float>(room) * 0.2f))));
            }
            *valueOf(handle) = value;
            if (const auto& callback = callbackOf(handle))
                callback();
        }
    }
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

template class EnvelopePanelGraph<EnvDataInfDecayInfRelease>;
} // namespace linqora::widgets
