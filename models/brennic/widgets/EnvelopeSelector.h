#pragma once

#include "editor/widgets/EnvelopeShapes.h"
#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/LineGridComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

namespace linqora::brennic
{
// The Brennic's envelopes: only the release can be infinite (127).
using widgets::EnvDataInfRelease;

// The envelope drawing whose handles the user drags: delay, attack, decay
// and release left and right (a third of the plot's width crosses the whole
// range), the sustain up and down (the plot's height). Each drag step is
// reckoned from the value at the press, stored and told to the listeners; the
// owner writes it to the unit and feeds the unit's values back through the
// setters, which ignore a value the drawing already has.
template <typename EnvelopeData>
class EnvelopeSelector : public juce::Component, public widgets::HasHue, public juce::SettableTooltipClient
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void delayChanged(EnvelopeSelector*, int) {}
        virtual void attackChanged(EnvelopeSelector*, int) {}
        virtual void decayChanged(EnvelopeSelector*, int) {}
        virtual void sustainChanged(EnvelopeSelector*, int) {}
        virtual void releaseChanged(EnvelopeSelector*, int) {}
    };

    EnvelopeSelector();

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    void setDecay(int value);
    void setSustain(int value);
    void setRelease(int value);
    void setShape(int value);
    // Lays the record's outline and handles into the plot area.
    void updatePath();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The plot area's size: the bounds less the margin on each side.
    int plotWidth() const { return std::max(getWidth() - 2 * margin, 0); }
    int plotHeight() const { return std::max(getHeight() - 2 * margin, 0); }
    // The first handle under the pointer, -1 when none is.
    int selectedHandle() const;

    EnvelopeData envelope;
    // The outline in pixels.
    juce::Path drawnPath;
    // The last outline and handles in the unit square.
    widgets::EnvelopeShape shape;
    // The handles in pixels; `hovered` marks the one the pointer selected.
    std::vector<widgets::GraphHandle> handles;
    // The shape's restart flag (the envelope starts again from zero on a new
    // trig), kept with the shape for its owner; the outline does not show it.
    bool restart = false;
    bool markerVisible = false;
    int dragStartValue = 0;
    bool dragging = false;
    int margin = 10;
    vostrel::LineGridComponent grid;

private:
    int* fieldOf(int handle);
    void clearSelection();

    std::vector<Listener*> listeners;
};

extern template class EnvelopeSelector<EnvDataInfRelease>;
} // namespace linqora::brennic
