#pragma once

// The filter envelope of the filter panels: a graph with five draggable
// points, five value boxes with their live modulation displays, an "Inf"
// switch each for decay and release, and a "Reset" switch for the envelope
// restart. The panel owns it, places its controls among its own children and
// hands it the values its data-object listener reports; the half writes the
// user's edits through the panel's send function.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/QuickModal.h"
#include "editor/widgets/TextBoxSliders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// An "Inf" or "Note" switch's memory: the value in effect (0..127 units), the
// finite value to go back to, and the value meaning infinite.
struct InfinityToggle
{
    int32_t value = 0;
    int32_t lastFiniteValue = 126;
    int32_t infiniteValue = 127;

    bool isInfinite() const noexcept { return value == infiniteValue; }
    void setInfinite(bool on)
    {
        if (on == isInfinite())
            return;
        if (on)
        {
            lastFiniteValue = value;
            value = infiniteValue;
        }
        else
        {
            value = lastFiniteValue;
        }
    }
};

class FilterEnvelopeHalf : public juce::Slider::Listener
{
public:
    using Graph = widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>;
    using Send = std::function<void(const juce::Identifier&, int)>;

    struct Ids
    {
        juce::Identifier attack, decay, sustain, release, delay, restart;
    };

    // Where the lower half's caption and graph sit, relative to its top.
    struct Placement
    {
        int captionOffset = 4;
        int graphOffset = 32;
        int graphShrink = 92;
        int graphMinimumHeight = 0;
        // How far left of the Reset, decay Inf and release Inf switches
        // their connector lines start.
        std::array<int, 3> connectorOffsets{9, 9, 9};
    };

    FilterEnvelopeHalf(juce::Component& owner, Send send, juce::String caption);
    ~FilterEnvelopeHalf() override;

    // Decay and release boxes that stop at the longest finite time and show
    // the text while infinite (disabled).
    void useInfiniteText(const juce::String& text);

    // The panel's finishing touches: captions in hue 11's first colour, the
    // other labels top-centred, the connector lines in its third colour and
    // behind the switches, the first three boxes behind their neighbours.
    void finishPanel(juce::Component& panel, juce::Label& filterCaption,
                     std::initializer_list<juce::Label*> filterLabels);

    void setIds(const Ids& ids);
    const Ids& getIds() const noexcept { return ids; }
    // The five boxes' double-click values from the data object's defaults.
    void applyDefaults(const editor_core::MachineDataObject& data);
    // A value of the data object; false when the id is none of the half's.
    bool valueChanged(const juce::Identifier& id, int value);
    // The live modulation of the five envelope parameters onto their displays.
    void showModulation(WembelAudioProcessor& processor, int track, const editor_core::MachineDataObject& data);
    // The lower half's top and height within a panel of the given size.
    void layout(int width, int height, int top, int halfHeight, const Placement& placement);

    void sliderValueChanged(juce::Slider* slider) override;

    Graph envelopeGraph;
    widgets::SmallLabel attackLabel{"A"}, decayLabel{"D"}, sustainLabel{"S"}, releaseLabel{"R"};
    widgets::SmallLabel delayLabel;
    widgets::SmallLabel envelopeCaption;
    widgets::TextBoxSlider attackSlider, decaySlider, sustainSlider, releaseSlider, delaySlider;
    widgets::ModulationSlider attackDisplay, decayDisplay, sustainDisplay, releaseDisplay, delayDisplay;
    widgets::SmallLabel decayInfLabel, releaseInfLabel, restartLabel;
    widgets::LabeledOnOffButton decayInfButton, releaseInfButton, restartButton;
    InfinityToggle decayInf, releaseInf;
    std::array<widgets::RectangleWidget, 3> connectorLines;

private:
    void inputFromBox(juce::Slider& box, widgets::ModulationSlider& display, const juce::Identifier& id, int v);
    void fromGraph(juce::Slider& box, widgets::ModulationSlider& display, const juce::Identifier& id, int v,
                   juce::Button* infButton);
    void infClicked(juce::Button& button, InfinityToggle& toggle, juce::Slider& box, const juce::Identifier& id,
                    bool decay);
    void showInfinite(InfinityToggle& toggle, juce::Slider& box, juce::Button& button, int v);

    Send send;
    Ids ids;
};

// A value box's display follows the value without a repaint when unchanged.
void showOnDisplay(widgets::ModulationSlider& display, double value);
// Opens the modulation display of one parameter; nothing for a parameter
// without a number.
void showModulationOf(WembelAudioProcessor& processor, int track, const editor_core::MachineDataObject& data,
                      const juce::Identifier& id, widgets::ModulationSlider& display);
} // namespace linqora::pembrak
