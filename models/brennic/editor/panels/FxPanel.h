#pragma once

// What every panel of the Brennic's FX track does alike, on the sound panels'
// base: it edits the FX data object; each of its controls stands for one
// parameter, shows the unit's word converted for it (plain x = word >> 8,
// bipolar x - 64, or the whole word) and writes the user's value converted
// back (the value truncated first). A value from the unit writes nothing and
// lights the control up; a knob or fader the user holds keeps its place, a
// send shape takes it even then. The light fades by 1/30 on the panel's 33 ms
// timer. A right press on a control of the panel's hit order opens the
// modulation menu of the FX track (page 5) for its parameter.
//
// A panel lists its controls once, in its own order (the order they are bound,
// watched and matched), each with what else it moves when the user turns it
// (a graph) and when the unit's value arrives; its binding step stores the
// identifiers and then calls listenToParameters. Until then nothing is written
// and nothing is watched. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/brennic/editor/panels/SoundPanel.h"
#include "models/brennic/widgets/ConeSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

namespace linqora::brennic
{
class FxPanel : public SoundPanel
{
public:
    // The FX track's page of the modulation menu and the sources it offers
    // ("LFO 1", "LFO 2" and "Performance").
    static constexpr ModulationPopupMenu::TargetPage kPage = 5;
    static constexpr int kSources = 0x1600;

    // How a control shows a stored word and what it writes for its value.
    struct Encoding
    {
        int (*toControl)(int stored);
        int (*toStored)(double value);
    };
    // word >> 8 shown, truncated value * 256 written.
    static const Encoding plainWord;
    // (word >> 8) - 64 shown, (truncated value + 64) * 256 written.
    static const Encoding bipolarWord;
    // The word itself, the truncated value written.
    static const Encoding wholeWord;

    // The kinds of control a panel binds: a knob (a high-resolution one takes
    // the unit's value as its own), a send shape, a fader, or a plain slider
    // that takes the value as it is, even while dragged, and has no light.
    using Control = std::variant<widgets::BaseKnob*, widgets::HighResKnob*, widgets::DrawnSlider*, ConeSlider*,
                                 widgets::VerticalSlider*, juce::Slider*>;

    struct Binding
    {
        Control control;
        // The panel's member that holds the parameter once bound.
        const juce::Identifier* id;
        Encoding encoding = plainWord;
        // With the user's value, before it is written.
        std::function<void(double)> onEdit = {};
        // With the value shown, once the unit's value reached the control.
        std::function<void(int)> onShow = {};
        bool glows = true;
    };

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void timerCallback() override;

    // The control a binding drives, as the slider that carries its value.
    static juce::Slider& sliderOf(const Control& control);

protected:
    // fx: the FX data object; sources: the menu's sub-menus.
    FxPanel(BrennicAudioProcessor& processor, editor_core::MachineDataObject& fx, int sources = kSources);

    // The panel's controls in its order, their edits written from now on;
    // called once, in the constructor.
    void bindControls(std::initializer_list<Binding> controls);
    // After the identifiers are stored: they are watched in the controls'
    // order (the next tick shows every value), and each control returns to
    // its parameter's default on a double click (or Alt-click).
    void listenToParameters();

    // A send shape: shown, 0..127 in steps of 1, with its tooltip.
    void addSend(juce::Slider& send, const juce::String& tooltip);
    // A fader: shown, 0..127, its tooltip on the fader itself; turned by the
    // wheel as the user's preference says when `wheel` is set.
    void addFader(widgets::VerticalSlider& fader, const juce::String& tooltip, bool wheel);

private:
    std::vector<Binding> bindings;
};
} // namespace linqora::brennic
