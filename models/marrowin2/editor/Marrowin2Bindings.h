#pragma once

// How the Marrowin II's controls meet their parameters: one bind call per
// widget kind, each making that kind's fixed set of adapters (the value
// adapter, the change highlight where the widget shows one, the right-click
// parameter menu last) and handing them to the widget's wrapper with the
// parameters they follow; and the pair adapter of the pictures that one
// drag moves two parameters with. A panel is built empty and bound once;
// the wrapper drops its adapters before the widget goes, and one never bound
// runs nothing. Message thread only.

#include "models/marrowin2/editor/Marrowin2Adapters.h"
#include "models/marrowin2/editor/Marrowin2Widgets.h"
#include "models/marrowin2/editor/OscillatorButtonGroups.h"

#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/marrowin/editor/fm/FmBindings.h"
#include "models/quillon2/editor/adapters/GraphAdapters.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/MultiSelectionButtonGroupAdapter.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/HorizontalSlider.h"
#include "foundation/HookableTimer.h"

#include <memory>
#include <vector>

namespace linqora::marrowin2
{
using editor_components::Adaptable;
using ParameterPtr = std::shared_ptr<GuiParameterIfc>;
using NoAttackEnvelopeGraph = widgets::EnvelopePanelGraph<widgets::EnvDataNoAttackInfRelease>;

// The fader: value, change highlight (its fade on `fadeTimer`, the fader's
// own timer idle from now on), menu; the wheel follows the preference.
void bindHorizontalSlider(Adaptable<widgets::HorizontalSlider>& slider, const ParameterPtr& parameter,
                          foundation::TimerHooks fadeTimer = {});
// The locked-voices fader of one track: every adapter follows this track's
// handle and all sixteen (this track's among them). The free count is right
// from the binding on.
void bindLockedVoicesSlider(Adaptable<widgets::HorizontalSlider>& slider, const ParameterPtr& parameter,
                            const std::vector<ParameterPtr>& allTracks, foundation::TimerHooks fadeTimer = {});
// The grain knob: the family's knob recipe.
void bindNoiseGrainKnob(Adaptable<NoiseGrainKnob>& knob, const ParameterPtr& parameter);
// A single-choice group: its selection on the parameter, menu.
template <typename Group>
void bindSingleSelectionButtonGroup(Adaptable<Group>& group, const ParameterPtr& parameter);
// A group of independent buttons (the layer mask): the mask on the
// parameter, bit i for button i, menu. The adapter listens to the group
// before anything else is made.
template <typename Group>
void bindLayerMaskButtonGroup(Adaptable<Group>& group, const ParameterPtr& parameter);
// A picture of one parameter (the FM pictures' binding), or of two.
void bindAnimatedComponent(Adaptable<marrowin::gui_widgets::AnimatedComponent>& display,
                           const ParameterPtr& parameter);
void bindAnimatedComponent(Adaptable<marrowin::gui_widgets::AnimatedComponent>& display, const ParameterPtr& first,
                           const ParameterPtr& second);
// The amp envelope picture over two values (the second and third slots) or
// three (the first three).
void bindAmpEnvelopeGraph(Adaptable<widgets::AmpEnvelopeGraph>& graph, const ParameterPtr& first,
                          const ParameterPtr& second);
void bindAmpEnvelopeGraph(Adaptable<widgets::AmpEnvelopeGraph>& graph, const ParameterPtr& first,
                          const ParameterPtr& second, const ParameterPtr& third);
// The envelope without an attack: its decay and its sustain.
void bindEnvelopePanelGraph(Adaptable<NoAttackEnvelopeGraph>& graph, const ParameterPtr& decay,
                            const ParameterPtr& sustain);

// ---- templates

template <typename Group>
void bindSingleSelectionButtonGroup(Adaptable<Group>& group, const ParameterPtr& parameter)
{
    group.addAdapterAndParameters(
        std::make_shared<SingleSelectionButtonGroupAdapter>(static_cast<SingleSelectionButtonGroupIfc&>(group),
                                                            *parameter),
        parameter);
    marrowin::binding_detail::addMenu(group, parameter);
}

template <typename Group>
void bindLayerMaskButtonGroup(Adaptable<Group>& group, const ParameterPtr& parameter)
{
    auto& face = static_cast<editor_components::MultiSelectionButtonGroupIfc&>(group);
    auto mask = std::make_shared<editor_components::MultiSelectionButtonGroupAdapter>(face, *parameter, nullptr, false);
    face.addListener(mask.get());
    group.addAdapterAndParameters(mask, parameter);
    marrowin::binding_detail::addMenu(group, parameter);
}
} // namespace linqora::marrowin2
