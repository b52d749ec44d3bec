#pragma once

// The building blocks of a sound's FILTER section.
//
// GenericFilterPanel: one panel per filter machine, made from the machine's
// parameters (each optional; a control without its parameter is neither
// shown nor bound): the response graph with a row of value boxes under it,
// and, by machine, the legacy filter's type buttons above the graph or the
// multimode filter's mode knob right of it. makeGenericFilterPanel picks the
// parameters a machine has out of a full set.
//
// FilterModeKnob: the multimode filter's continuous mode, a knob with three
// filter-shape icons around it.
//
// gui_widgets::FilterEnvelopePanel: the filter envelope, a graph with its
// delay point over a row of delay, attack, decay, sustain and release boxes
// with the envelope-reset and the two infinite-time switches.
//
// A machine's panel binds the handles it is made from; the envelope panel
// is made empty and bound afterwards. Message thread only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/ValueAdapters.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/QuickModal.h"
#include "editor/widgets/Selectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace linqora::quillon2
{
// The knob of the multimode filter's mode: its dial drawn one icon lower,
// the low-pass icon at the dial's lower left, the band icon above it and the
// high-pass icon at its lower right. Its own read-out stays hidden: the
// icons say what the position means.
class FilterModeKnob : public widgets::UniversalKnob
{
public:
    static constexpr int kIconSize = 14;

    FilterModeKnob();

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The square the dial is drawn in, in the knob's own coordinates (so
    // already one icon lower).
    juce::Rectangle<int> getDialArea() const;

    int iconSize = kIconSize;
    widgets::SmallLabel lowIcon{"k"};
    widgets::SmallLabel bandIcon{"f"};
    widgets::SmallLabel highIcon{"i"};
};

// The response graph's curve kinds the panels choose besides the filter
// types themselves.
namespace filter_curve
{
constexpr int kFourPole = 16;
constexpr int kEqualiser = 18;
constexpr int kMultimode = 19;
constexpr int kComb = 20;
constexpr int kCombPlus = 21;
// The legacy filter's "OFF" type: the graph goes grey.
constexpr int kOff = 7;
} // namespace filter_curve

class GenericFilterPanel : public FilledPanel
{
public:
    static constexpr int kStripHeight = 48;
    static constexpr int kRowHeight = 36;

    // Frequency, env. depth and key tracking are always given; the comb flag
    // chooses the comb-plus curve for a panel with feedback.
    GenericFilterPanel(OptionalHandle frequency, OptionalHandle resonance, OptionalHandle envDepth,
                       OptionalHandle keyTracking, OptionalHandle filterType, OptionalHandle gain, OptionalHandle q,
                       OptionalHandle filterMode, OptionalHandle feedback, OptionalHandle lpf, std::uint8_t combFlag);
    ~GenericFilterPanel() override;

    void resized() override;

    widgets::SmallLabel filterTypeLabel{"Filter Type"};
    widgets::SmallLabel frequencyLabel{"Frequency"};
    widgets::SmallLabel resonanceLabel{"Resonance"};
    widgets::SmallLabel envDepthLabel{"Env. Depth"};
    widgets::SmallLabel keyTrackingLabel{"Key Tr."};
    widgets::SmallLabel gainLabel{"Gain"};
    widgets::SmallLabel qLabel{"Q"};
    widgets::SmallLabel feedbackLabel{"Feedback"};
    widgets::SmallLabel lpfLabel{"LPF"};

    Adaptable<FilterModeKnob> filterModeKnob;
    Adaptable<vostrel::SelectFilterType> filterTypeSelector;

    Adaptable<gui_widgets::TextBoxModSlider> frequencySlider;
    Adaptable<gui_widgets::TextBoxModSlider> resonanceSlider;
    Adaptable<gui_widgets::TextBoxModSlider> envDepthSlider;
    Adaptable<gui_widgets::TextBoxModSlider> keyTrackingSlider;
    Adaptable<gui_widgets::TextBoxModSlider> gainSlider;
    Adaptable<gui_widgets::TextBoxModSlider> qSlider;
    Adaptable<gui_widgets::TextBoxModSlider> feedbackSlider;
    Adaptable<gui_widgets::TextBoxModSlider> lpfSlider;

    const OptionalHandle frequency;
    const OptionalHandle resonance;
    const OptionalHandle envDepth;
    const OptionalHandle keyTracking;
    const OptionalHandle filterType;
    const OptionalHandle gain;
    const OptionalHandle q;
    const OptionalHandle filterMode;
    const OptionalHandle feedback;
    const OptionalHandle lpf;

    Adaptable<vostrel::MultimodeFilterComponent> graph;
    // Follows the legacy filter's type: the graph draws the selected type's
    // curve, greyed out while the filter is off.
    Adaptable<FunctionWrapper> filterTypeSwitch;

private:
    void showSelectedFilterType();
};

// The filter machines in the order of the sound's filter machine type.
enum class FilterMachine : std::uint8_t
{
    multimode = 0,
    fourPoleLowPass = 1,
    equalizer = 2,
    comb = 3,
    legacy = 4,
    combPlus = 5
};

// Every parameter a filter panel can take, in the panel constructor's order.
struct FilterPanelParameters
{
    OptionalHandle frequency;
    OptionalHandle resonance;
    OptionalHandle envDepth;
    OptionalHandle keyTracking;
    OptionalHandle filterSwitch;
    OptionalHandle gain;
    OptionalHandle eqMode;
    OptionalHandle mode;
    OptionalHandle feedback;
    OptionalHandle lowPass;
};

// The panel of one machine from the parameters that machine has; whatever
// else `parameters` holds is left out. The comb flag counts for the comb
// plus only (the filter section passes true).
std::unique_ptr<GenericFilterPanel> makeGenericFilterPanel(FilterMachine machine,
                                                           const FilterPanelParameters& parameters,
                                                           bool combPlusFlag);
} // namespace linqora::quillon2

namespace linqora::quillon2::gui_widgets
{
class FilterEnvelopePanel : public FilledPanel
{
public:
    FilterEnvelopePanel();
    ~FilterEnvelopePanel() override;

    // Each box, the two infinite-time switches over decay and release, the
    // reset switch and the graph over all six.
    void bindParameters(std::shared_ptr<GuiParameterIfc> attack, std::shared_ptr<GuiParameterIfc> decay,
                        std::shared_ptr<GuiParameterIfc> sustain, std::shared_ptr<GuiParameterIfc> release,
                        std::shared_ptr<GuiParameterIfc> delay, std::shared_ptr<GuiParameterIfc> reset);

    void resized() override;

    Adaptable<EnvelopePanelGraphWidget> graph;

    widgets::SmallLabel attackLabel{"A"};
    widgets::SmallLabel decayLabel{"D"};
    widgets::SmallLabel sustainLabel{"S"};
    widgets::SmallLabel releaseLabel{"R"};
    widgets::SmallLabel delayLabel{"Delay"};
    widgets::SmallLabel resetLabel{"Reset"};
    widgets::SmallLabel infiniteDecayLabel{"Inf"};
    widgets::SmallLabel infiniteReleaseLabel{"Inf"};

    Adaptable<widgets::LabeledOnOffButton> resetSwitch;
    Adaptable<widgets::LabeledOnOffButton> infiniteDecaySwitch;
    Adaptable<widgets::LabeledOnOffButton> infiniteReleaseSwitch;

    Adaptable<TextBoxModSlider> attackSlider;
    Adaptable<TextBoxModSlider> decaySlider;
    Adaptable<TextBoxModSlider> sustainSlider;
    Adaptable<TextBoxModSlider> releaseSlider;
    Adaptable<TextBoxModSlider> delaySlider;

    // Attack to reset, decay to its infinite switch, release to its.
    widgets::RectangleWidget attackLine;
    widgets::RectangleWidget decayLine;
    widgets::RectangleWidget releaseLine;
};
} // namespace linqora::quillon2::gui_widgets
