#pragma once

// The track level fader of a sound's amp section: a thin vertical bar in the
// section's colours with a 4 px thumb. A range that reaches below zero (a
// level around a centre) fills from the bar's middle to the thumb, any other
// from the bottom up to it. A change of its parameter lights it up towards
// white for the change highlight to fade; it shows no live modulation, the
// unit modulates no track level.
//
// Its recipe is the drawn sliders' without the modulation display. In a
// label-and-control row it takes a knob's cell: name ItemKind::knob in its
// item, as the layout routines do not know this library's widgets. Message
// thread only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/binding/ParameterUpdaters.h"
#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::quillon2
{
class TrackVolumeSlider : public widgets::BaseSlider, public widgets::HasHue
{
public:
    static constexpr juce::uint32 kThumbColour = 0xFFF0F0F0;

    TrackVolumeSlider();
    // A bar and thumb of other sizes (the FM drum's mix faders).
    TrackVolumeSlider(int barWidthInPixels, int thumbHeightInPixels);

    // A negative step restarts the highlight at 1; any other lowers it by the
    // step while it is not below 0. False once it is, when nothing repaints.
    bool updateChangeHighlight(float step);

    // The bar as paint draws it, in the slider's own coordinates.
    juce::Rectangle<int> getBarBounds();
    // The thumb's top edge, counted from the bar's top.
    int getThumbOffset() const;

    void paint(juce::Graphics& g) override;
    // What paint draws, pressed or not: a pressed fader's track goes grey
    // and its fill near-white.
    void paintBar(juce::Graphics& g, bool pressed);

    int barWidth = 8;
    int thumbHeight = 4;
    float changeIndication = 0.0f;
};

template <ParameterHandle P>
void bindTrackVolumeSlider(Adaptable<TrackVolumeSlider>& slider, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<BaseSliderAdapter>(slider, parameter);
    addChangeIndication(slider, parameter);
    lockTextBox(slider);
    addMenu(slider, parameter);
    describe(slider, *parameter);
    followWheelPreference(slider, *parameter);
}
} // namespace linqora::quillon2
