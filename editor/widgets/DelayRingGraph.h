#pragma once

#include "editor/widgets/HasHue.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::widgets
{
// The delay panels' picture of a delay: a time axis (one pixel per delay-time
// unit, 128 a whole note), a row of rings for the repeats spaced by the delay
// time and sized by the feedback, moved up or down by the stereo width and
// alternating with ping-pong, and a label naming the delay time as a note
// value or a number. The panel sets the values; a drag sets the delay time
// from the pointer's x (the first ring follows it) and raises or lowers the
// feedback by one per pixel moved up or down, and each drag step sends a
// change message.
class DelayRingGraph : public juce::Component,
                       public foundation::SafeChangeBroadcaster,
                       public juce::SettableTooltipClient,
                       public HasHue
{
public:
    // One repeat as drawn, relative to the vertical centre.
    struct Ring
    {
        float x;
        float y;
        float size;
        // Bigger than the first ring: the feedback makes repeats grow.
        bool growing;
    };

    DelayRingGraph();

    void paint(juce::Graphics& g) override;
    void setHue(int newHue) override;

    // Clamped to 1..128, 0..198 and -64..63; each repaints.
    void setDelayTime(double value);
    void setFeedback(double value);
    void setWidth(double value);
    // Clamped to 0..127; kept for the owner, not drawn.
    void setOverdrive(double value);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    // The repeats the current values and size give, in drawing order.
    std::vector<Ring> layoutRings() const;
    // "Note: 1/8" for a delay time with a note name, else "Time: " and the number.
    juce::String labelText() const;

    void drawGrid(juce::Graphics& g);
    void drawRings(juce::Graphics& g);
    void drawLabels(juce::Graphics& g);

    double delayTime = 32.0;
    double feedback = 32.0;
    double width = 0.0;
    double overdrive = 0.0;
    // Halo amount; 1 and above draws a halo round every ring.
    double send = 0.0;
    bool pingPong = false;

    juce::Colour ringColour{0xffffffff};
    juce::Colour haloColour{0xff000000};
    juce::Colour growthColour{0xffff0000};
    juce::Colour backgroundColour{0xff0000ff};

private:
    double feedbackAtDragStart = 0.0;
};
} // namespace linqora::widgets
