#pragma once

// What the two amp panels share: the amp envelope in its AHD shape (attack,
// hold, decay) and its ADSR shape, switched by a mode selector above the
// graph, with a value box and live modulation display per stage, the Note
// (hold as long as the note), Inf (no decay) and Reset (restart) switches,
// the Volume knob and the delay and reverb send sliders. The panel owns it,
// places the lower half itself and hands it the values its data-object
// listener reports; the controls write the user's edits through the panel's
// send function, which skips parameters not yet given.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/QuickModal.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"
#include "models/pembrak/editor/panels/FilterEnvelopeHalf.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// An envelope-mode selector of icon buttons; the index is the mode.
class AmpModeButtonGroup : public widgets::RadioButtonSelector
{
public:
    struct Mode
    {
        const char* glyph;
        const char* tooltip;
    };
    explicit AmpModeButtonGroup(std::initializer_list<Mode> modes);
};

// A track's AHD and ADSR.
class TrackAmpModeButtonGroup : public AmpModeButtonGroup
{
public:
    TrackAmpModeButtonGroup();
};

// The FX track's inverted AHD, AHD and ADSR.
class MasterAmpModeButtonGroup : public AmpModeButtonGroup
{
public:
    MasterAmpModeButtonGroup();
};

class AmpEnvelopeControls : public juce::Slider::Listener
{
public:
    using Send = std::function<void(const juce::Identifier&, int)>;
    using AhdGraph = widgets::AmpEnvelopeGraph;
    using AdsrGraph = widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>;

    struct Ids
    {
        juce::Identifier attack, hold, decay, sustain, release, mode, restart, volume, delaySend, reverbSend;
    };

    struct Options
    {
        // Selector indices below this show the AHD set, the others ADSR.
        int ahdModes = 1;
        // Mode 0 draws the AHD graph upside down (the inverted envelope).
        bool firstModeInverted = false;
        // A dragged AHD point moves its box with a notification, and the box
        // writes the value (once, and only when it changed); otherwise the
        // graph writes it itself.
        bool ahdGraphWritesThroughBoxes = false;
        // Width of the mode selector above the graph.
        int selectorWidth = 52;
    };

    AmpEnvelopeControls(juce::Component& owner, std::unique_ptr<AmpModeButtonGroup> selector, Send send,
                        juce::Value& mouseWheel, Options options);
    ~AmpEnvelopeControls() override;

    void setIds(const Ids& ids);
    const Ids& getIds() const noexcept { return ids; }

    // Double-click values from the data object's defaults: the three AHD
    // boxes, and with `all` also sustain, release, volume and the sends.
    void applyDefaults(const editor_core::MachineDataObject& data, bool all);
    // A value of the data object; false when the id is none of the controls'.
    bool valueChanged(const juce::Identifier& id, int value);
    // The user turned the Volume knob; false for another knob.
    bool knobEdited(widgets::BaseKnob& knob, double value);
    // The user chose a mode: written at once, and the set switches at once.
    void modeChosen();
    bool isAhd() const noexcept { return modeSelector->getSelectedIndex() < options.ahdModes; }
    // Shows the set of the selector's mode; the panel lays out again after.
    void updateModeVisibility();

    // Live modulation of the five stages, the volume and the sends.
    void showModulation(WembelAudioProcessor& processor, int track, const editor_core::MachineDataObject& data);
    // Lowers the change highlight of the Volume knob and the send sliders.
    void fadeHighlights();

    // The upper half (of the given height): title, mode selector, graphs
    // and the value row of the current mode.
    void layoutUpper(int width, int half);
    // The lower half's grid of a panel of this size (`half` its upper half's
    // proportional height, capped at the height), once the upper half is laid out.
    struct LowerGrid
    {
        int d;      // inner width
        int top;    // the lower section's top
        int m;      // the lower section's height
        int q;      // the knob row's height
        int rowTop; // the knob row's top
        int e;      // a column's width
        int third;  // the third column's width
    };
    LowerGrid layout(int width, int height, int half);
    // The sends box: 2e wide, centred in the lower section, 96 high; its
    // top for a lower section starting at `top` with `free` px above the
    // knob row.
    static int sendsBoxTop(int top, int free);

    void sliderValueChanged(juce::Slider* slider) override;
    // The Note and Inf switches' clicks, which the panel listens to; false
    // for another button.
    bool switchClicked(juce::Button* button);

    widgets::SmallLabel attackLabel, holdLabel, decayLabel, sustainLabel, releaseLabel;
    widgets::SmallLabel resetLabel, noteLabel, infLabel;
    widgets::LabeledOnOffButton resetButton, noteButton, infButton;
    AhdGraph ahdGraph;
    AdsrGraph adsrGraph;
    widgets::TextBoxSlider attackBox, holdBox, decayBox, sustainBox, releaseBox;
    widgets::ModulationSlider attackDisplay, holdDisplay, decayDisplay, sustainDisplay, releaseDisplay;
    widgets::UniHighResKnob volumeKnob{"Amp"};
    widgets::CircleSlider delaySendSlider;
    widgets::CubeSlider reverbSendSlider;
    widgets::SmallLabel titleLabel, volumeLabel, delaySendLabel, reverbSendLabel;
    InfinityToggle holdAuto, decayInf;
    // Lines to the Inf, Note and Reset switches.
    std::array<widgets::RectangleWidget, 3> connectorLines;
    std::unique_ptr<AmpModeButtonGroup> modeSelector;

private:
    void fromAhdGraph(juce::Slider& box, widgets::ModulationSlider& display, const juce::Identifier& id,
                      float graphValue, InfinityToggle* toggle);
    void fromAdsrGraph(juce::Slider& box, widgets::ModulationSlider& display, const juce::Identifier& id, int v);
    void infinityClicked(juce::Button& button, InfinityToggle& toggle, juce::Slider& box,
                         widgets::ModulationSlider& display, const juce::Identifier& id);
    void showInfinite(InfinityToggle& toggle, juce::Slider& box, juce::Button& button, int v);
    void layoutAhdRow(int top, int rowHeight, int columnsWidth);
    void layoutAdsrRow(int top, int rowHeight, int columnsWidth);

    Send send;
    Options options;
    Ids ids;
};
} // namespace linqora::pembrak
