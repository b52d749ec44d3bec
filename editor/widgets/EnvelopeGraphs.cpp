/*
 * Draws and edits the amp envelope, and instantiates the panel graph for three records.
 * createEnvelopePath turns attack, hold and decay into an outline and places the handles on the
 * way, so painting and hover picking both run it first. A pointer move marks the nearest visible
 * handle as hovered, a press stores that handle's value, and a drag adds the pointer's offset to
 * the stored value before calling the matching callback. The hovered flag is what links these
 * steps.
 */
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/EnvelopePanelGraphDefinitions.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>

namespace linqora::widgets
{
namespace
{
using envelope_graph_detail::clearHover;
using envelope_graph_detail::nearestVisible;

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

// Maps unit coordinates into the area inside the margin: y 0 is the top and 1 the bottom, the
// other way round when flipped. At width 200 and margin 10, x 0.5 lands on 10 + 180 * 0.5 = 100.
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
    // l is the end of the hold, m the end of the decay. With stage width 0.33, attack 127, hold 0
    // as the off value and decay 127, they start at 0.33 and 0.66; the automatic stage then moves
    // them to 0.66 and 0.99, still short of the right edge.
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
        // The control point lies straight below the hold's end, so the decay falls steeply at
        // first and flattens out towards its own end.
        const auto control = toPixels(l, 1.0f);
        const auto end = toPixels(m, 1.0f);
        path.quadraticTo(control, end);
        path.lineTo(toPixels(1.0f, 1.0f));
        place(decayHandle, m, 1.0f, true);
    }
    else
    {
        // An infinite decay keeps its level past the right edge. The closing drop sits at 1.5
        // inner widths, which at width 200 and margin 10 is pixel 280, out of view.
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
    // Rebuilt on each paint because the owner writes the values straight into the fields; the call
    // also places the handles drawn further down.
    const auto path = createEnvelopePath();
    g.setColour(row.dim);
    g.strokePath(path, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const float innerWidth = static_cast<float>(std::max(0, getWidth() - 2 * margin));
    if (hold / 127.0f == holdOffValue)
    {
        g.setFont(juce::Font("Grotesk Text 55", 20.0f, juce::Font::plain).withPointHeight(vostrel->fontPointHeight));
        // Middle of the automatic hold stage: attack 127 at inner width 180 gives (0.33 + 0.165) *
        // 180 + 10, cut to 99.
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
        // The returned path is dropped: the call is for the handle positions and visible flags,
        // which must match the current values before the nearest one is picked. The attack handle
        // is visible at every value, so there is one to find.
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
        // Counted from the press rather than from the last event, so rounding does not add up over
        // a drag. At inner width 200 a stage is 66 pixels, and a drag of 33 pixels adds 33 * 127 /
        // 66 = 63.5.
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
            // An off value of 0 leaves the range 1 to 127, an off value of 1 leaves 0 to 126.
            // Reaching it would hide the hold handle, and the visible test above would then end
            // the drag.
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

// ---- the envelope panels' graph (EnvelopePanelGraphDefinitions.h)

template class EnvelopePanelGraph<EnvDataInfDecayInfRelease>;
template class EnvelopePanelGraph<EnvDataInfRelease>;
template class EnvelopePanelGraph<EnvDataNoAttackInfRelease>;
} // namespace linqora::widgets
