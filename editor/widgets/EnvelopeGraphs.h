#pragma once

#include "editor/widgets/EnvelopeShapes.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/LineGridComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace linqora::widgets
{
// The attack-hold-decay amp envelope of a sound: three handles dragged left
// and right, a full stage width being 127, and a mode text ("Auto") while the
// hold is at its "off" value. The owner writes the values and repaints, and
// writes the device parameters when a callback reports a drag.
class AmpEnvelopeGraph : public juce::Component, public HasHue, public juce::SettableTooltipClient
{
public:
    AmpEnvelopeGraph();

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    void setModeText(const juce::String& text);
    // The outline in pixels; also places the handles and sets which show.
    juce::Path createEnvelopePath();

    std::function<void()> onAttackChanged;
    std::function<void()> onHoldChanged;
    std::function<void()> onDecayChanged;

    std::array<GraphHandle, 3> handles;
    int attackHandle = 0;
    int holdHandle = 1;
    int decayHandle = 2;
    juce::String modeText{"Auto"};
    bool armed = false;
    double dragStart = 0.0;
    float attack = 0.0f;
    float hold = 0.0f;
    float decay = 0.0f;
    bool markerVisible = false;
    int margin = 10;
    // Share of the inner width one stage takes at 127.
    float stageWidth = 0.33f;
    // The normalised decay (decay / 127) that means infinite, and the
    // normalised hold that means "off".
    float decayInfiniteValue = 1.0f;
    float holdOffValue = 0.0f;
    bool flipped = false;

private:
    juce::Point<float> toPixels(float x, float y) const;
    void hoverNearest(const juce::MouseEvent& e);
};

// The delay-attack-decay-sustain-release envelopes of the envelope panels in
// eight kinds of outline, with five handles: 0 delay, 1 attack, 2 decay,
// 3 sustain (vertical), 4 release. The owner writes the values (the setters
// re-lay the graph out; other fields need updateShape and a repaint) and
// writes the device parameters when a callback reports a drag. The record
// type decides the shape, which handles show and what each drags
// (EnvDataInfDecayInfRelease::makeShape and the three after it); a library
// with a record of its own instantiates the graph through
// EnvelopePanelGraphDefinitions.h.
// Whether the graph writes "Note" beside the attack handle: while the
// record's envelope holds for the note. A record without that flag declares
// its own overload beside it (found through its namespace).
template <typename EnvelopeData>
bool showsNoteWord(const EnvelopeData& envelope)
{
    return !envelope.skipNoteHold;
}

template <typename EnvelopeData>
class EnvelopePanelGraph : public juce::Component, public HasHue, public juce::SettableTooltipClient
{
public:
    EnvelopePanelGraph();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    void setDecay(int value);
    void setSustain(int value);
    void setRelease(int value);
    void setDelay(int value);
    void setMarkerVisible(bool visible);
    // Rebuilds the outline and moves the handles from the record.
    void updateShape();

    std::function<void()> onDelayChanged;
    std::function<void()> onAttackChanged;
    std::function<void()> onDecayChanged;
    std::function<void()> onSustainChanged;
    std::function<void()> onReleaseChanged;

    EnvelopeData envelope;
    bool markerVisible = false;
    // In pixels.
    juce::Path outline;
    EnvelopeShape shape;
    bool armed = false;
    bool dragging = false;
    int dragStart = 0;
    // Placed by the owner.
    vostrel::LineGridComponent grid;
    int margin = 10;
    bool showDelayHandle = false;
    bool flipped = false;

private:
    int innerWidth() const { return std::max(0, getWidth() - 2 * margin); }
    int innerHeight() const { return std::max(0, getHeight() - 2 * margin); }
    juce::AffineTransform unitToPixels() const;
    const std::function<void()>& callbackOf(size_t handle) const;
    int grabbedHandle() const;
};

extern template class EnvelopePanelGraph<EnvDataInfDecayInfRelease>;
extern template class EnvelopePanelGraph<EnvDataInfRelease>;
extern template class EnvelopePanelGraph<EnvDataNoAttackInfRelease>;
} // namespace linqora::widgets
