#pragma once

#include "editor/widgets/BaseSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The flat, self-painted controls of a mixer's track strip.

// The stereo position, -64..63: a grey bar from the centre to a white thumb,
// and a red marker above the thumb.
class PanSlider : public BaseSlider
{
public:
    PanSlider();
    void paint(juce::Graphics& g) override;

    juce::Colour backgroundColour{0xff252525};
};

// The level, 0..127: a grey level under a white 12-px handle.
class VolumeSlider : public BaseSlider
{
public:
    VolumeSlider();
    void paint(juce::Graphics& g) override;
};

// The mute toggle: its text on a red fill while on, on dark grey while off.
class ChannelButton : public juce::Button
{
public:
    explicit ChannelButton(const juce::String& text = "M");
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

    juce::Colour onColour{0xffdf575e};
};
} // namespace linqora::widgets
