#pragma once

// The +FX editor's small controls: the arrow between two effects of the
// effects list, the mute toggle of an effect slot in the chain's minimap, and
// the waveform panel's buttons and selectors (a segment of a radio selector,
// a check-box toggle, the freeze button, the channel and speed selectors
// stacked as rows). Colour ids 0x300002 and 0x300003 are the buttons' fill
// and text, found on the button, its parents or the look-and-feel.
//
// Threads: message thread.

#include "models/solvenar/editor/shared/WaveformSelectors.h"

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::solvenarfx
{
// The buttons' colour ids.
inline constexpr int kButtonFillColourId = 0x300002;
inline constexpr int kButtonTextColourId = 0x300003;

// A right-pointing arrow centred in the band it separates.
class EffectListSeparator : public juce::Component
{
public:
    static constexpr juce::uint32 kArrowColour = 0xFF585858;
    static constexpr int kArrowLength = 20;
    static constexpr float kLineThickness = 2.0f;
    static constexpr float kHeadSize = 7.0f;

    void paint(juce::Graphics& g) override;

    int bandHeight = 0;
};

// On: the slot is muted, drawn as a grey muted speaker; off: a light speaker.
class MinimapMuteButton : public juce::Button
{
public:
    static constexpr float kGlyphHeight = 16.0f;
    static constexpr juce::uint32 kMutedColour = 0xFF646464;
    static constexpr juce::uint32 kPlayingColour = 0xFFF0F0F0;
    static constexpr const char* kMutedGlyph = "G";
    static constexpr const char* kPlayingGlyph = "F";

    MinimapMuteButton();
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

// A segment of a radio selector: filled while on, faint while off, its name
// centred.
class SimpleSelectorButton : public juce::Button, public widgets::HasHue
{
public:
    static constexpr int kHue = 9;
    static constexpr juce::uint8 kOffAlpha = 41;
    static constexpr float kFontPoints = 11.0f;

    explicit SimpleSelectorButton(const juce::String& text);
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

// A square box, filled while on and outlined while off, its name beside it.
class SimpleOnOffButton : public juce::Button, public widgets::HasHue
{
public:
    static constexpr int kHue = 9;
    static constexpr int kBoxSize = 20;
    static constexpr float kOutline = 2.0f;
    static constexpr int kTextLeft = 24;
    static constexpr float kFontPoints = 11.0f;

    explicit SimpleOnOffButton(const juce::String& text);
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

// Filled faintly while frozen, outlined otherwise.
class FreezeButton : public juce::Button
{
public:
    static constexpr juce::uint32 kFrameColour = 0x57F0F0F0;
    static constexpr juce::uint32 kTextColour = 0xFFF0F0F0;

    explicit FreezeButton(const juce::String& text);
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

// Selector buttons stacked from the top, 20 pixels high and 24 apart; when
// the selector is too short the last ones shrink to what is left.
class StackedSelector : public solvenar::WaveformSelectorBase
{
public:
    static constexpr juce::uint32 kFill = 0xADFFFFFF;
    static constexpr juce::uint32 kText = 0xFF000000;
    static constexpr int kRowPitch = 24;
    static constexpr int kRowGap = 4;

    void resized() override;

protected:
    explicit StackedSelector(int radioGroup);
    void addSelectorButton(const juce::String& text);
};

// "L+R", "L", "R", made by rebuild.
class ChannelSelector : public StackedSelector
{
public:
    static constexpr int kRadioGroup = 1;

    ChannelSelector();
    // Adds the three buttons; buttons already there stay.
    void rebuild();
};

// "Fast", "Medium", "Slow".
class SpeedSelector : public StackedSelector
{
public:
    static constexpr int kRadioGroup = 2;

    SpeedSelector();
};
} // namespace linqora::solvenarfx
