#pragma once

// The amp envelope of a track's sound in its two shapes: attack, decay,
// sustain and release, or attack, hold and decay. The unit switches between
// them with the sound's amp mode; the container shows the panel of the
// current mode under a two-button mode row and hides the other. Each panel
// is built without parameters and bound once through the handles its owner
// makes. Message thread only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/ValueAdapters.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/QuickModal.h"
#include "editor/widgets/Selectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::quillon2
{
// The four-stage envelope: its graph with draggable points above the row of
// attack, decay, sustain and release boxes, with the envelope-reset switch
// and the switches that make the decay or the release infinite.
class AdsrAmpEnvelopePanel : public FilledPanel, private juce::Button::Listener
{
public:
    using Handle = std::shared_ptr<GuiParameterIfc>;

    AdsrAmpEnvelopePanel();

    void bindParameters(Handle attack, Handle decay, Handle sustain, Handle release, Handle reset);

    void resized() override;

    widgets::SmallLabel attackLabel{"A"};
    widgets::SmallLabel decayLabel{"D"};
    widgets::SmallLabel sustainLabel{"S"};
    widgets::SmallLabel releaseLabel{"R"};
    widgets::SmallLabel resetLabel{"Reset"};
    widgets::SmallLabel infiniteDecayLabel{"Inf"};
    widgets::SmallLabel infiniteReleaseLabel{"Inf"};

    Adaptable<widgets::LabeledOnOffButton> resetSwitch;
    Adaptable<widgets::LabeledOnOffButton> infiniteDecaySwitch;
    Adaptable<widgets::LabeledOnOffButton> infiniteReleaseSwitch;

    widgets::RectangleWidget attackLine;
    widgets::RectangleWidget decayLine;
    widgets::RectangleWidget releaseLine;

    Adaptable<EnvelopePanelGraphWidget> graph;

    Adaptable<gui_widgets::TextBoxModSlider> attackSlider;
    Adaptable<gui_widgets::TextBoxModSlider> decaySlider;
    Adaptable<gui_widgets::TextBoxModSlider> sustainSlider;
    Adaptable<gui_widgets::TextBoxModSlider> releaseSlider;

private:
    // The reset switch shows its state on the graph's marker at once, before
    // the unit answers. A listener rather than the click handler, which the
    // switch's value adapter takes over.
    void buttonClicked(juce::Button* button) override;
};

// The three-stage envelope: its graph above the row of attack, hold and
// decay boxes, with the envelope-reset switch, the switch that holds for as
// long as the note and the one that makes the decay infinite.
class AhdAmpEnvelopePanel : public FilledPanel
{
public:
    using Handle = std::shared_ptr<GuiParameterIfc>;

    AhdAmpEnvelopePanel();

    void bindParameters(Handle attack, Handle hold, Handle decay, Handle reset);

    void resized() override;

    widgets::SmallLabel attackLabel{"Attack"};
    widgets::SmallLabel holdLabel{"Hold"};
    widgets::SmallLabel decayLabel{"Decay"};
    widgets::SmallLabel resetLabel{"Reset"};
    widgets::SmallLabel noteLabel{"Note"};
    widgets::SmallLabel infiniteDecayLabel{"Inf"};

    Adaptable<widgets::LabeledOnOffButton> resetSwitch;
    Adaptable<widgets::LabeledOnOffButton> noteSwitch;
    Adaptable<widgets::LabeledOnOffButton> infiniteDecaySwitch;

    widgets::RectangleWidget attackLine;
    widgets::RectangleWidget holdLine;
    widgets::RectangleWidget decayLine;

    Adaptable<widgets::AmpEnvelopeGraph> graph;

    Adaptable<gui_widgets::TextBoxModSlider> attackSlider;
    Adaptable<gui_widgets::TextBoxModSlider> holdSlider;
    Adaptable<gui_widgets::TextBoxModSlider> decaySlider;
};
} // namespace linqora::quillon2

namespace linqora::quillon2::gui_widgets
{
// The amp section's envelope: the mode row on top and, overlapping its
// lower edge, the panel of the mode the sound has (1 the four-stage one,
// anything else the three-stage one). Neither panel shows before the mode
// first arrives.
class AmpEnvelopePanel : public FilledPanel
{
public:
    // The two-button row of the amp mode: button 0 the three-stage envelope,
    // button 1 the four-stage one.
    class AmpModeButtonGroup : public widgets::RadioButtonSelector
    {
    public:
        AmpModeButtonGroup();
    };

    using Handle = std::shared_ptr<GuiParameterIfc>;

    AmpEnvelopePanel();

    void bindParameters(Handle attack, Handle hold, Handle decay, Handle sustain, Handle release, Handle reset,
                        Handle mode);

    void resized() override;

    Adaptable<AmpModeButtonGroup> modeSelector;
    AdsrAmpEnvelopePanel adsrPanel;
    AhdAmpEnvelopePanel ahdPanel;
    Adaptable<FunctionWrapper> modeSwitch;

private:
    void showMode(int mode);
};
} // namespace linqora::quillon2::gui_widgets
