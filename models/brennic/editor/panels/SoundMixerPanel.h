#pragma once

// The "AMP" group of a track's sound: the sends to the three effects, the amp
// volume, the pan, the accent level, the track's level (which the kit holds,
// not the sound) and the velocity-to-volume curve. Every control writes its
// word when the user moves it and follows the unit's value without writing it
// back; the sends and knobs light up on a change. A right click on a send, the
// amp volume or the pan opens that parameter's modulation menu; the accent,
// the track level and the curve button have none. Nothing is written before
// bindParameters. Message thread only.
//
// `VelButtonCombo` is the small combo-like button that picks the curve (off,
// logarithmic, linear, exponential) from a menu of four entries, the curves
// drawn as glyphs of the icon font.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/Labels.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/brennic/editor/panels/SoundPanel.h"
#include "models/brennic/widgets/ConeSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::brennic
{
namespace Brennic
{
class Kit;
class Sound;
} // namespace Brennic

class VelButtonCombo : public juce::Component,
                       public juce::SettableTooltipClient,
                       public foundation::SafeChangeBroadcaster
{
public:
    enum Curve
    {
        off,
        logarithmic,
        linear,
        exponential
    };
    static constexpr int kArrowWidth = 26;
    static constexpr float kTextInset = 7.5f;
    static constexpr float kDisabledArrowAlpha = 0.3f;

    // One curve of the menu, its glyph brighter and larger for the current one.
    class FontPopupOption : public juce::PopupMenu::CustomComponent
    {
    public:
        static constexpr int kIdealWidth = 30;
        static constexpr int kIdealHeight = 28;

        FontPopupOption(const juce::String& glyph, bool isCurrent);

        void getIdealSize(int& idealWidth, int& idealHeight) override;
        void paint(juce::Graphics& g) override;

        const juce::String glyph;
        const bool current;
    };

    VelButtonCombo();

    // The curve shown (0..3), as the unit holds it; repaints.
    void setValue(int curve);
    int getValue() const noexcept { return value; }
    bool isMenuOpen() const noexcept { return menuOpen; }
    // "OFF" in the text font, a curve in the icon font.
    juce::Font fontFor(int curve) const;
    const juce::String& textOf(int curve) const { return texts[juce::jlimit(0, texts.size() - 1, curve)]; }

    // A left press on the enabled button opens the menu once the press is
    // over; a choice (also of the current curve) is broadcast, a dismissed
    // menu changes nothing.
    void mouseDown(const juce::MouseEvent& e) override;
    void showPopup();
    void paint(juce::Graphics& g) override;

private:
    juce::Font textFont{"Grotesk Text 55", 12.0f, juce::Font::plain};
    int value = off;
    juce::StringArray texts{"OFF", "m", "n", "o"};
    bool menuOpen = false;
};

class SoundMixerPanel : public SoundPanel
{
public:
    static constexpr int kSources = 0x3E00;

    SoundMixerPanel(BrennicAudioProcessor& processor, Brennic::Sound& sound);
    ~SoundMixerPanel() override;

    // The sound's parameters and the kit's level of the sound's track ("Kit_
    // TrackLevel1".."4"; an empty one leaves the level knob unbound). The
    // sends, the amp volume and the level show their stored values at once,
    // the rest with the first tick.
    void bindParameters(Brennic::Sound& sound, const juce::Identifier& trackLevel);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void trackLevelChanged(const juce::Identifier& id, int value);
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void resized() override;

    widgets::SmallLabel delayCaption{"Delay"}, chorusCaption{"Chorus"}, reverbCaption{"Reverb"};
    widgets::CircleSlider delaySend;
    widgets::CubeSlider reverbSend;
    ConeSlider chorusSend;
    widgets::SmallLabel panCaption{"Pan"}, accentCaption{"Accent"}, ampVolumeCaption{"Amp Volume"},
        trackLevelCaption{"Track Level"};
    widgets::DuodirectionalKnob panKnob{"Pan"};
    widgets::UnidirectionalKnob accentKnob{"Accent"};
    widgets::UnidirectionalKnob ampVolumeKnob;
    widgets::UnidirectionalKnob trackLevelKnob;
    widgets::SmallLabel velocityCaption{"Velocity to Volume"};
    VelButtonCombo velocityButton;

private:
    // The kit's half: the track level.
    class TrackLevelListener : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
    {
    public:
        TrackLevelListener(SoundMixerPanel& owner, BrennicAudioProcessor& processor, Brennic::Kit& kit);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override
        {
            owner.trackLevelChanged(id, value);
        }

    private:
        SoundMixerPanel& owner;
    };

    void addSend(juce::Slider& send, const juce::String& tooltip);

    juce::Identifier chorusSendId, delaySendId, reverbSendId, ampVolumeId, trackLevelId;
    juce::Identifier panId, accentId, velocityModeId;
    Brennic::Kit& kit;
    TrackLevelListener kitListener;
};
} // namespace linqora::brennic
