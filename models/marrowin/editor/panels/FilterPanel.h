#pragma once

// The "MULTI-MODE FILTER" section of a Marrowin track tab. Its left half is
// the filter: the type buttons with an "OFF" button, the current type's
// name, the frequency, resonance and envelope-depth boxes and a response
// graph whose point drags frequency and resonance. Its right half is the
// filter envelope: delay, attack, decay, sustain and release boxes, the two
// infinite-time switches and an envelope graph.
//
// The panel keeps the filter type itself: the unit numbers its types (0 off,
// 1 low-pass 2, 2 high-pass, 3 low-pass 4) unlike the widgets (0 low-pass 4,
// 1 low-pass 2, 3 high-pass, 7 off). Bound once by its owner; until then it
// watches nothing and writes nothing. A right click on any of the eight
// boxes opens the Marrowin's modulation menu with every submenu, the menu of
// the base/width and amp panels; the switches and graphs open none.
// Message thread only.

#include "models/marrowin/editor/panels/ModulationPopupMenu.h"
#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/ValueAdapters.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

// The unit's filter type numbers and the widgets' ones.
namespace filter_type
{
constexpr int kLowPass4 = 0;
constexpr int kLowPass2 = 1;
constexpr int kHighPass2 = 3;
constexpr int kOff = 7;

// The unit's number of a panel type: 0 gives 3, 1 gives 1, 3 gives 2, any
// other 0 (off).
int unitNumberOf(int panelType);
// "Low-Pass 4", "Low-Pass 2", "High-Pass 2", "OFF" for any other.
juce::String labelTextOf(int panelType);
} // namespace filter_type

class FilterPanel : public vostrel::Panel,
                    public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                    public foundation::SafeChangeListener,
                    public juce::Button::Listener
{
public:
    using Handle = std::shared_ptr<editor_components::GuiParameterIfc>;
    using EnvelopeGraph = widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>;

    static constexpr int kInset = 8;
    static constexpr int kHalfGap = 6;

    FilterPanel(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& sound);
    ~FilterPanel() override;

    void bindParameters(Handle resonance, Handle frequency, Handle envDepth, Handle type, Handle attack,
                        Handle decay, Handle sustain, Handle release, Handle envDelay);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void setHue(int newHue) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    // A right click on a bound box: its parameter's modulation menu.
    void mouseDown(const juce::MouseEvent& e) override;

    ModulationPopupMenu& getModulationMenu() noexcept { return modulationMenu; }
    int getFilterType() const noexcept { return filterType; }
    bool isFilterOff() const noexcept { return filterOff; }

    widgets::SmallLabel frequencyLabel;
    widgets::SmallLabel resonanceLabel;
    widgets::SmallLabel envDepthLabel;
    editor_components::Adaptable<vostrel::SelectFilterType> typeSelector;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> resonanceSlider;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> frequencySlider;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> envDepthSlider;
    editor_components::Adaptable<vostrel::MultimodeFilterComponent> filterGraph;
    editor_components::Adaptable<widgets::ColorfulActionButton> offButton;
    editor_components::Adaptable<quillon2::FunctionWrapper> typeFollower;
    editor_components::Adaptable<EnvelopeGraph> envelopeGraph;
    widgets::SmallLabel delayLabel;
    widgets::SmallLabel attackLabel;
    widgets::SmallLabel decayLabel;
    widgets::SmallLabel sustainLabel;
    widgets::SmallLabel releaseLabel;
    widgets::SmallLabel infiniteDecayLabel;
    widgets::SmallLabel infiniteReleaseLabel;
    editor_components::Adaptable<widgets::LabeledOnOffButton> infiniteDecayButton;
    editor_components::Adaptable<widgets::LabeledOnOffButton> infiniteReleaseButton;
    widgets::RectangleWidget decayLine;
    widgets::RectangleWidget releaseLine;
    widgets::SmallLabel typeLabel;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> delaySlider;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> attackSlider;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> decaySlider;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> sustainSlider;
    editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider> releaseSlider;

    juce::Rectangle<int> getLeftArea() const noexcept { return leftArea; }
    juce::Rectangle<int> getRightArea() const noexcept { return rightArea; }

private:
    // Type and off flag from a unit number; a number the unit does not have
    // keeps the type and derives the flag from it.
    void takeUnitNumber(int unitNumber);
    void followSelectedType();
    void refresh();

    juce::Identifier typeId;
    ModulationPopupMenu modulationMenu;
    // The boxes in the order a right click looks them up, with their
    // parameters; empty until bound.
    std::vector<std::pair<juce::Component*, juce::Identifier>> menuBoxes;
    int filterType = filter_type::kLowPass4;
    bool filterOff = false;
    int pendingHue = 17;
    juce::Rectangle<int> leftArea;
    juce::Rectangle<int> rightArea;
};
} // namespace linqora::marrowin
