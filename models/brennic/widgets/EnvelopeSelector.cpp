/*
 * Shows an envelope as an outline with handles that the mouse drags to change its values. Moving
 * the mouse marks the nearest handle as hovered, pressing records that handle's value, and
 * dragging writes the new value into the envelope, tells the listeners and lays the outline out
 * again. The hovered flag is the only record of which handle is selected, so updatePath has to
 * preserve it. The setters are the owner's way in: they redraw but tell no listener.
 */
#include "models/brennic/widgets/EnvelopeSelector.h"

#include <algorithm>
#include <cmath>

namespace linqora::brennic
{
namespace
{
// The handles, in the order the outline gives them.
enum Handle
{
    // selectedHandle returns an index into the handles and fieldOf reads it as one of these, so a
    // changed order would make a drag edit the wrong value.
    delayHandle,
    attackHandle,
    decayHandle,
    sustainHandle,
    releaseHandle
};

// A hover farther than this from every handle picks none but the first.
constexpr float kFarthestHover = 4000.0f;
} // namespace

template <typename EnvelopeData>
EnvelopeSelector<EnvelopeData>::EnvelopeSelector()
{
    addAndMakeVisible(grid);
    shape = widgets::makeEnvelopeShape(envelope, envelope.release > 126, false);
    // The first size calls resized, which bounds the grid and fills the drawn path and handles, so
    // the grid is added before it.
    setSize(200, 200);
    setOpaque(true);
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::addListener(Listener* listener)
{
    // A null or already registered listener is ignored, so nobody is told twice of one change.
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::removeListener(Listener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::updatePath()
{
    auto fresh = widgets::makeEnvelopeShape(envelope, envelope.release > 126, false);
    const float m = static_cast<float>(margin);
    // Scales the shape's coordinates to the plot and shifts them by the margin: x = 0 lands at
    // margin and x = 1 at margin + plotWidth().
    const auto toPlot =
        juce::AffineTransform(static_cast<float>(plotWidth()), 0.0f, m, 0.0f, static_cast<float>(plotHeight()), m);
    drawnPath = fresh.outline;
    drawnPath.applyTransform(toPlot);
    // A handle keeps its selection across a new layout: the pointer is
    // still over it while the drag moves it.
    handles.resize(fresh.handles.size());
    for (size_t i = 0; i < fresh.handles.size(); ++i)
    {
        const auto at = juce::Point<float>(fresh.handles[i].x, fresh.handles[i].y).transformedBy(toPlot);
        handles[i].x = at.x;
        handles[i].y = at.y;
        handles[i].diameter = fresh.handles[i].diameter;
        handles[i].vertical = fresh.handles[i].vertical;
        handles[i].visible = fresh.handles[i].visible;
    }
    // Moved only now, since the loop above still reads the fresh handles.
    shape = std::move(fresh);
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::setDecay(int value)
{
    // During a drag the envelope holds the new value before the listeners hear of it, so an owner
    // that sets it back from its callback ends here. The other setters work alike.
    if (value == envelope.decay)
        return;
    envelope.decay = value;
    updatePath();
    repaint();
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::setSustain(int value)
{
    if (value == envelope.sustain)
        return;
    envelope.sustain = value;
    updatePath();
    repaint();
}

// Takes values above 126 too, which updatePath passes on as an infinite release; a drag cannot
// reach them.
template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::setRelease(int value)
{
    if (value == envelope.release)
        return;
    envelope.release = value;
    updatePath();
    repaint();
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::setShape(int value)
{
    if (value == envelope.shape)
        return;
    envelope.shape = value;
    updatePath();
    repaint();
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::resized()
{
    grid.setBounds(getLocalBounds());
    // The outline is in pixels: a new size lays it out again.
    updatePath();
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::paint(juce::Graphics& g)
{
    const auto& colours = widgets::graphHueRow(hue);
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    g.strokePath(drawnPath, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    const bool pressed = isMouseButtonDown();
    for (const auto& handle : handles)
        if (handle.visible)
            widgets::drawControlPoint(handle, g, colours.bright, pressed);
    if (markerVisible)
    {
        const float m = static_cast<float>(margin);
        g.setColour(colours.bright);
        // A 3 px ellipse stroked 3 px wide comes out as a filled dot, centred one margin in from
        // the left and bottom edges.
        g.drawEllipse(m - 1.5f, static_cast<float>(getHeight()) - m - 1.5f, 3.0f, 3.0f, 3.0f);
    }
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::clearSelection()
{
    for (auto& handle : handles)
        handle.hovered = false;
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::mouseEnter(const juce::MouseEvent&)
{
    clearSelection();
    repaint();
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::mouseExit(const juce::MouseEvent&)
{
    clearSelection();
    repaint();
}

// Selects at most one handle, the nearest visible one; on a tie the earlier wins. JUCE sends
// mouseDrag instead of this while a button is down, so the selection holds through a drag.
template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::mouseMove(const juce::MouseEvent& e)
{
    clearSelection();
    const auto at = e.position;
    const bool inside =
        at.x >= 0.0f && at.x < static_cast<float>(getWidth()) && at.y >= 0.0f && at.y < static_cast<float>(getHeight());
    if (inside && !handles.empty())
    {
        size_t nearest = 0;
        float best = kFarthestHover;
        for (size_t i = 0; i < handles.size(); ++i)
        {
            if (!handles[i].visible)
                continue;
            const float distance = at.getDistanceFrom({handles[i].x, handles[i].y});
            if (distance < best)
            {
                best = distance;
                nearest = i;
            }
        }
        handles[nearest].hovered = true;
    }
    repaint();
}

// The hovered handle's index, or -1, for which fieldOf returns null.
template <typename EnvelopeData>
int EnvelopeSelector<EnvelopeData>::selectedHandle() const
{
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i].hovered)
            return static_cast<int>(i);
    return -1;
}

template <typename EnvelopeData>
int* EnvelopeSelector<EnvelopeData>::fieldOf(int handle)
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
void EnvelopeSelector<EnvelopeData>::mouseDown(const juce::MouseEvent&)
{
    // The drag measures from this value and the press position. Adding up small moves instead
    // would lose the truncated fraction at each event.
    if (auto* field = fieldOf(selectedHandle()))
        dragStartValue = *field;
    dragging = true;
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::mouseDrag(const juce::MouseEvent& e)
{
    const int w = plotWidth();
    const int h = plotHeight();
    // Without a plot there is no value per pixel.
    if (!dragging || w <= 0 || h <= 0)
        return;
    const int handle = selectedHandle();
    if (auto* field = fieldOf(handle))
    {
        int value = 0;
        if (handle == sustainHandle)
        {
            // Screen y grows downwards, so an upward drag raises the sustain. The plot's height
            // covers the full range: with h = 180, 45 px up is -5715 / 180 = -31.75, truncated to
            // -31, and 60 becomes 91.
            const int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);
            const auto steps = std::trunc(static_cast<double>(dy) * 127.0);
            value = juce::jlimit(0, 127, dragStartValue - static_cast<int>(std::trunc(steps / h)));
        }
        else
        {
            // A third of the plot's width covers the full range of a time. With w = 200 that is 66
            // px, so 33 px right is 63.5, truncated to 63, and 20 becomes 83.
            const int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
            value = juce::jlimit(0, 127, dragStartValue + static_cast<int>(std::trunc(dx * 127.0 / (0.33 * w))));
            // A drag ends at the longest finite release; only the owner
            // makes it infinite.
            if (handle == releaseHandle)
                value = juce::jlimit(0, 126, value);
        }
        *field = value;
        // A listener may remove itself, or another one, while it is told.
        const auto told = listeners;
        // Walks the copy, because a removal would invalidate an iterator into the live list. Each
        // drag event with a selected handle tells the listeners, whether or not the value changed.
        for (auto* listener : told)
        {
            // Looks in the live list, so a listener removed by an earlier callback, and perhaps
            // already destroyed, is not called.
            if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
                continue;
            switch (handle)
            {
            case delayHandle:
                listener->delayChanged(this, value);
                break;
            case attackHandle:
                listener->attackChanged(this, value);
                break;
            case decayHandle:
                listener->decayChanged(this, value);
                break;
            case sustainHandle:
                listener->sustainChanged(this, value);
                break;
            // Only the release is left here, as fieldOf returned a field for this handle.
            default:
                listener->releaseChanged(this, value);
                break;
            }
        }
    }
    // Comes after the callbacks, so it also lays out whatever they changed in the envelope.
    updatePath();
    repaint();
}

template <typename EnvelopeData>
void EnvelopeSelector<EnvelopeData>::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

// The member definitions are in this source file, so each envelope type in use needs its
// instantiation here; another type would not link.
template class EnvelopeSelector<EnvDataInfRelease>;
} // namespace linqora::brennic
