// The binding recipes on the family's real widgets: what each kind of control
// gets (change highlight, modulation display, typing off, menu, tooltip,
// wheel preference) over a handle of no data object that tells the test what
// was made; then the shared wheel preference and two controls of one
// parameter over the Quillon II's own data objects.

#include "models/quillon2/editor/adapters/BindingRecipes.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::testing::FakeParameter;
using testing::Quillon2Rig;

// It differs from the description below, so a check can tell whether the recipe replaced the
// tooltip or left it alone.
const juce::String kOwnTooltip = "The widget's own tooltip.";
const std::string kDescription = "Sets how loud the probe is.";

// The fake handle with a description of the test's choice.
struct DescribedParameter : FakeParameter
{
    // An empty optional stands for a parameter with no help text, the case in which a recipe must
    // leave the control's tooltip alone.
    std::optional<std::string> getTooltip() const override { return description; }
    std::optional<std::string> description;
};

// The probe starts at 0, so the 64 that a test sets later is a real change that its listeners
// hear. A test that needs a parameter without a range resets the range afterwards.
std::shared_ptr<DescribedParameter> makeProbe(bool described)
{
    auto parameter = std::make_shared<DescribedParameter>();
    parameter->range = juce::Range<int>(0, 127);
    parameter->highResolution = true;
    parameter->value = 0;
    parameter->modulated = true;
    if (described)
        parameter->description = kDescription;
    // Off before binding: a control that follows the preference turns its
    // wheel off at once.
    parameter->mouseWheel = false;
    return parameter;
}

// One bound control and the faces the checks read; the faces a kind lacks
// stay empty.
struct Control
{
    // Keeps the widget alive without naming its type. The functions below hold plain references to
    // that widget, so they may be called only while this owner, or a copy of it, exists.
    std::shared_ptr<void> owner;
    std::function<std::size_t()> adapters;
    // Null for a widget that takes no tooltip; the test then demands that the row doesn't expect
    // one.
    juce::SettableTooltipClient* tooltip = nullptr;
    juce::Slider* slider = nullptr;
    // Empty for a widget that is neither a knob nor a slider, so that there is no text entry to
    // ask about.
    std::function<bool()> typable;
    // The answer of typable from before the recipe ran. It tells a recipe that turned typing off
    // from a widget that never took it.
    bool typableBefore = false;
    std::function<float()> highlight;
    // The two ends of the modulation span in the order the widget stores them, so an exchange of
    // the two shows up.
    std::function<std::pair<float, float>()> modulation;
};

// Prepares one widget, runs the recipe on it and returns the means to look at the result. The
// order matters: the widget's own tooltip is set and its typing state is read before the recipe
// runs, since both serve as the state to compare with. Which faces get filled is decided at
// compile time from the widget's base classes and members, so one template serves widgets that
// have little in common.
template <typename Widget, typename Recipe>
Control bind(std::unique_ptr<Adaptable<Widget>> made, Recipe recipe)
{
    Control control;
    auto& widget = *made;
    if constexpr (std::is_base_of_v<juce::SettableTooltipClient, Widget>)
    {
        widget.setTooltip(kOwnTooltip);
        control.tooltip = &widget;
        // The sidechain band's graph covers it and shows its tooltip.
        if constexpr (std::is_base_of_v<gui_widgets::SidechainFilter, Widget>)
            control.tooltip = &widget.graph;
    }
    if constexpr (std::is_base_of_v<juce::Slider, Widget>)
        control.slider = &widget;
    // A knob is typed into through its value label, so the label is asked and not the slider's
    // text box. This branch must come ahead of the general slider one. One open way in, a single
    // click, a double click or the keyboard focus, is enough to count as typable.
    if constexpr (std::is_base_of_v<widgets::BaseKnob, Widget>)
        control.typable = [&widget] {
            return widget.valueLabel->isEditableOnSingleClick() || widget.valueLabel->isEditableOnDoubleClick() ||
                   widget.valueLabel->getWantsKeyboardFocus();
        };
    else if constexpr (std::is_base_of_v<juce::Slider, Widget>)
        control.typable = [&widget] { return widget.isTextBoxEditable(); };
    // The widget is chosen by having the field and not by its class, so a new widget with a
    // changeHighlight is covered without a change here. The cone slider keeps the same thing under
    // another name and needs its own branch.
    if constexpr (requires { widget.changeHighlight; })
        control.highlight = [&widget] { return widget.changeHighlight; };
    else if constexpr (std::is_base_of_v<brennic::ConeSlider, Widget>)
        control.highlight = [&widget] { return widget.highlight; };
    // A widget with a modulation bar inside it, such as the text-box slider, keeps the span in
    // that bar, so the bar is looked for first. The other two branches read the span from the
    // widget itself.
    if constexpr (requires { widget.modulationSlider.modulationValues; })
        control.modulation = [&widget] {
            return std::pair(widget.modulationSlider.modulationValues[0], widget.modulationSlider.modulationValues[1]);
        };
    else if constexpr (requires { widget.modulationValues; })
        control.modulation = [&widget] { return std::pair(widget.modulationValues[0], widget.modulationValues[1]); };
    else if constexpr (std::is_base_of_v<brennic::ConeSlider, Widget>)
        control.modulation = [&widget] { return std::pair(widget.modulationOffset1, widget.modulationOffset2); };
    // This has to happen before the recipe is run: afterwards the typing may already be off and
    // the earlier state is lost.
    if (control.typable)
        control.typableBefore = control.typable();

    // The recipe runs inside this call, which is why the callers' lambdas may capture their
    // parameter by reference.
    recipe(widget);
    control.adapters = [&widget] { return widget.getNumberOfAdapters(); };
    // Moving the pointer leaves the widget where it is, so the references captured above stay
    // valid. The shared pointer is made with the real type first, and so it still destroys the
    // widget properly once it is held as a pointer to void.
    control.owner = std::shared_ptr<Adaptable<Widget>>(std::move(made));
    return control;
}

// One recipe and what it is expected to do. The six flags at the end of each table entry are given
// by position, in the order of the fields here, so a flag added or moved here must be added or
// moved in every entry. Indication, modulation and menu each cost the control one adapter; typing,
// tooltip and wheel cost none.
struct Row
{
    const char* recipe;
    // Builds a new widget at each call, so no state is carried from one probe to the next.
    std::function<Control(const std::shared_ptr<DescribedParameter>&)> make;
    // The control lights up when the value changes; this takes a second listener on the parameter
    // beside the value adapter.
    bool indication;
    // The control shows the modulation span; this takes a callback on the parameter and not a
    // listener.
    bool modulation;
    // True when the recipe must turn typing off. False doesn't mean that typing is on, but that
    // the recipe leaves it as the widget had it.
    bool textEntryOff;
    bool menu;
    // True when the parameter's description must replace the widget's own tooltip. Without a
    // description the own one stays in either case.
    bool tooltip;
    // True when the control must follow the mouse wheel preference, which the probe reports as
    // off.
    bool wheel;
};

std::unique_ptr<Adaptable<widgets::RadioButtonSelector>> makeModeRow()
{
    auto row = std::make_unique<Adaptable<widgets::RadioButtonSelector>>("Mode");
    for (const char* mode : {"A", "B", "C"})
        row->addTextButton(mode);
    return row;
}

// A matrix of two paired inputs and two tracks, ids 0 to 3.
std::unique_ptr<Adaptable<gui_widgets::RoutingButtons>> makeMatrix()
{
    using Info = gui_widgets::RoutingButtons::RouteGroupInfo;
    // The last number of a group is 1 for the paired inputs and 0 for the tracks, which stand
    // alone. The ids run on through both groups, so the first track has id 2 and not 0.
    return std::make_unique<Adaptable<gui_widgets::RoutingButtons>>(
        "COMP", std::vector<std::vector<gui_widgets::RoutingButtons::RowItemInfo>>{
                    {Info{juce::String("IN"), {{"1", 0}, {"2", 1}}, 1},
                     Info{juce::String("T"), {{"1", 2}, {"2", 3}}, 0}}});
}

// Every recipe, the probe as its first parameter (the graphs' further ones
// from `others`); the parameter goes in as each form a panel may hold it.
std::vector<Row> rows(std::vector<std::shared_ptr<FakeParameter>>& others)
{
    using P = const std::shared_ptr<DescribedParameter>&;
    // The entries for graphs of several parameters capture the list by reference and index it when
    // they are run. The list must therefore outlive the rows and hold at least five parameters, as
    // the six-value envelope graph reads up to others[4].
    return {
        {"bindTextBoxModSlider",
         [](P p) {
             return bind(std::make_unique<Adaptable<gui_widgets::TextBoxModSlider>>(),
                         [&](auto& w) { bindTextBoxModSlider(w, p); });
         },
         true, true, false, true, true, true},
        {"bindUniversalKnob",
         [](P p) {
             // This entry hands over a changeable pointer to the interface, where most entries
             // pass a constant pointer to the concrete type. The lambda is mutable because a
             // captured copy would otherwise be constant.
             std::shared_ptr<GuiParameterIfc> base = p;
             return bind(std::make_unique<Adaptable<widgets::UniversalKnob>>(),
                         [base](auto& w) mutable { bindUniversalKnob(w, base); });
         },
         true, true, true, true, true, true},
        {"bindFadeSlider",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::FadeSlider>>(), [&](auto& w) { bindFadeSlider(w, p); });
         },
         true, true, true, true, true, true},
        {"bindFilterModeKnob",
         [](P p) {
             // The same widget as for bindUniversalKnob, here with a recipe of its own that has to
             // give the same steps.
             return bind(std::make_unique<Adaptable<widgets::UniversalKnob>>(),
                         [&](auto& w) { bindFilterModeKnob(w, p); });
         },
         true, true, true, true, true, true},
        {"bindCircleSlider",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::CircleSlider>>(),
                         [&](auto& w) { bindCircleSlider(w, p); });
         },
         true, true, true, true, true, true},
        {"bindCubeSlider",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::CubeSlider>>(), [&](auto& w) { bindCubeSlider(w, p); });
         },
         true, true, true, true, true, true},
        {"bindOverdriveSlider",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::OverdriveSlider>>(),
                         [&](auto& w) { bindOverdriveSlider(w, p); });
         },
         true, true, true, true, true, true},
        {"bindConeSlider",
         [](P p) {
             return bind(std::make_unique<Adaptable<brennic::ConeSlider>>(), [&](auto& w) { bindConeSlider(w, p); });
         },
         true, true, true, true, true, true},
        {"bindReverbDecayKnob",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::ReverbDecayKnob>>(),
                         [&](auto& w) { bindReverbDecayKnob(w, p); });
         },
         true, true, true, true, true, true},
        {"bindVolumeSlider",
         [](P p) {
             // A volume slider gets no highlight and no modulation display. Its count is two
             // adapters, one for the value and one for the menu, and the parameter has a single
             // listener.
             return bind(std::make_unique<Adaptable<widgets::VolumeSlider>>(),
                         [&](auto& w) { bindVolumeSlider(w, p); });
         },
         false, false, true, true, true, true},
        {"bindPanSlider",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::PanSlider>>(), [&](auto& w) { bindPanSlider(w, p); });
         },
         false, false, true, true, true, true},
        {"bindLabeledOnOffButton",
         [](P p) {
             // A button is no slider, so it has neither a text entry nor a wheel to check, and
             // both flags have to be false.
             return bind(std::make_unique<Adaptable<widgets::LabeledOnOffButton>>("On"),
                         [&](auto& w) { bindLabeledOnOffButton(w, p); });
         },
         false, false, false, true, true, false},
        {"bindChannelButton",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::ChannelButton>>(),
                         [&](auto& w) { bindChannelButton(w, p); });
         },
         false, false, false, true, true, false},
        {"bindLabeledOnOffButtonWithParamAdapter",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::LabeledOnOffButton>>("Inf"), [&](auto& w) {
                 bindLabeledOnOffButtonWithParamAdapter(w, DecayParamAdapter{{0, 126, 127}}, p);
             });
         },
         false, false, false, true, true, false},
        {"bindTriggerModeSelector",
         [](P p) {
             // Modulation without a highlight: the parameter has one listener and one callback,
             // and the control three adapters, for the value, the modulation and the menu.
             return bind(std::make_unique<Adaptable<widgets::TriggerModeSelector>>(),
                         [&](auto& w) { bindTriggerModeSelector(w, p); });
         },
         false, true, false, true, false, false},
        {"bindAmpModeButtonGroup",
         [](P p) { return bind(makeModeRow(), [&](auto& w) { bindAmpModeButtonGroup(w, p); }); }, false, true, false,
         true, false, false},
        {"bindSelectLFOWaveform",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::SelectLFOWaveform>>(),
                         [&](auto& w) { bindSelectLFOWaveform(w, p); });
         },
         false, true, false, true, false, false},
        {"bindSelectFilterType",
         [](P p) {
             return bind(std::make_unique<Adaptable<vostrel::SelectFilterType>>(std::vector<int>{0, 1, 2}),
                         [&](auto& w) { bindSelectFilterType(w, p); });
         },
         false, false, false, true, false, false},
        {"bindDottedRadioButtonGroupSelector",
         [](P p) {
             return bind(std::make_unique<Adaptable<widgets::DottedRadioButtonGroupSelector>>(),
                         [&](auto& w) { bindDottedRadioButtonGroupSelector(w, p); });
         },
         false, false, false, true, true, false},
        {"bindComboBox",
         [](P p) {
             return bind(std::make_unique<Adaptable<juce::ComboBox>>(), [&](auto& w) { bindComboBox(w, p); });
         },
         false, false, false, true, true, false},
        {"bindComboBox, values first",
         [](P p) {
             // The overload that also takes a list of values; it has to give the same steps as the
             // plain one above.
             return bind(std::make_unique<Adaptable<juce::ComboBox>>(),
                         [&](auto& w) { bindComboBox(w, p, std::vector<int>{6, 4}); });
         },
         false, false, false, true, true, false},
        {"bindHPFilter",
         [](P p) {
             // A graph of a single parameter gets a menu, unlike the graphs of several parameters
             // further down.
             return bind(std::make_unique<Adaptable<widgets::HPFilter>>(), [&](auto& w) { bindHPFilter(w, p); });
         },
         false, false, false, true, true, false},
        {"bindChorusGraph",
         [](P p) {
             return bind(std::make_unique<Adaptable<brennic::ChorusGraph>>(),
                         [&](auto& w) { bindChorusGraph(w, p); });
         },
         false, false, false, true, false, false},
        {"bindBPFilter",
         [&others](P p) {
             // With two parameters the graph gets the value adapter alone, so the count is one and
             // the probe has one listener.
             return bind(std::make_unique<Adaptable<widgets::BPFilter>>(),
                         [&](auto& w) { bindBPFilter(w, p, others[0]); });
         },
         false, false, false, false, false, false},
        {"bindShelvingFilter",
         [&others](P p) {
             return bind(std::make_unique<Adaptable<widgets::ShelvingFilter>>(),
                         [&](auto& w) { bindShelvingFilter(w, p, others[0]); });
         },
         false, false, false, false, false, false},
        {"bindLFOVisualizer",
         [&others](P p) {
             return bind(std::make_unique<Adaptable<widgets::LFOVisualizer>>(),
                         [&](auto& w) { bindLFOVisualizer(w, p, others[0]); });
         },
         false, false, false, false, false, false},
        {"bindDelayRingGraph",
         [&others](P p) {
             return bind(std::make_unique<Adaptable<widgets::DelayRingGraph>>(),
                         [&](auto& w) { bindDelayRingGraph(w, p, others[0], others[1], others[2]); });
         },
         false, false, false, false, false, false},
        {"bindAmpEnvelopeGraph",
         [&others](P p) {
             return bind(std::make_unique<Adaptable<widgets::AmpEnvelopeGraph>>(),
                         [&](auto& w) { bindAmpEnvelopeGraph(w, p, others[0], others[1], others[2]); });
         },
         false, false, false, false, false, false},
        {"bindEnvelopePanelGraph, five",
         [&others](P p) {
             // Five values with the fifth from others[3]; the next entry passes one more and so
             // reaches the six-value overload.
             return bind(std::make_unique<Adaptable<EnvelopePanelGraphWidget>>(),
                         [&](auto& w) { bindEnvelopePanelGraph(w, p, others[0], others[1], others[2], others[3]); });
         },
         false, false, false, false, false, false},
        {"bindEnvelopePanelGraph, six",
         [&others](P p) {
             return bind(std::make_unique<Adaptable<EnvelopePanelGraphWidget>>(), [&](auto& w) {
                 bindEnvelopePanelGraph(w, p, others[0], others[1], others[2], others[3], others[4]);
             });
         },
         false, false, false, false, false, false},
        {"bindMultimodeFilterComponent",
         [](P p) {
             // Just the first parameter is given; the six empty optionals show that the recipe can
             // do without the rest.
             return bind(std::make_unique<Adaptable<vostrel::MultimodeFilterComponent>>(), [&](auto& w) {
                 bindMultimodeFilterComponent(w, p, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt);
             });
         },
         false, false, false, false, false, false},
        {"bindKneeGraph",
         [&others](P p) {
             return bind(std::make_unique<Adaptable<torvasse::KneeGraph>>(),
                         [&](auto& w) { bindKneeGraph(w, p, others[0]); });
         },
         false, false, false, false, false, false},
        {"bindSidechainFilter",
         [](P p) {
             // The tooltip flag is checked on the inner graph, which is where bind looks for this
             // widget.
             return bind(std::make_unique<Adaptable<gui_widgets::SidechainFilter>>(),
                         [&](auto& w) { bindSidechainFilter(w, p); });
         },
         false, false, false, true, true, false},
        {"bindRoutingButtons",
         [&others](P p) {
             // One adapter serves the mask, the pair and the listed parameters together, so the
             // control's count stays at one however long the list is.
             return bind(makeMatrix(), [&](auto& w) {
                 bindRoutingButtons(w, p, others[0], std::vector{others[1], others[2]}, 3);
             });
         },
         false, false, false, false, false, false},
        {"bindFunctionWrapper",
         [](P p) {
             return bind(std::make_unique<Adaptable<FunctionWrapper>>([](int) {}),
                         [&](auto& w) { bindFunctionWrapper(w, p); });
         },
         false, false, false, false, false, false},
        {"bindDestinationBox",
         [&others](P p) {
             // The same widget class as for bindComboBox but with neither menu nor description.
             // The combo box has a tooltip to read, so the test also proves that this recipe
             // leaves it unchanged.
             return bind(std::make_unique<Adaptable<juce::ComboBox>>(),
                         [&](auto& w) { bindDestinationBox(w, p, others[0], others[1], others); });
         },
         false, false, false, false, false, false},
    };
}

struct BindingRecipesTest : ::testing::Test
{
    // The widgets ask the desktop for the default look and feel. The desktop doesn't own the
    // object it is given, so TearDown has to take it back before this fixture, and the object with
    // it, is destroyed.
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    widgets::LookAndFeelVostrel lookAndFeel;
};

// Runs the whole table twice, with and without a description, on a fresh probe and a fresh widget
// each time. It first counts what the recipe attached, then changes the value and the modulation
// and reads the widget's faces. The faces a widget lacks are checked too, so a row can't claim a
// step that nothing here would notice.
TEST_F(BindingRecipesTest, EachRecipeGivesItsKindOfControlItsSteps)
{
    std::vector<std::shared_ptr<FakeParameter>> others;
    for (const char* id : {"Fake_Second", "Fake_Third", "Fake_Fourth", "Fake_Fifth", "Fake_Sixth"})
    {
        others.push_back(std::make_shared<FakeParameter>(id));
        // The further parameters need a range as well, since a graph over one without a range may
        // stay unbound and would then fail the adapter count.
        others.back()->range = juce::Range<int>(0, 127);
    }
    for (const bool described : {true, false})
        for (const auto& row : rows(others))
        {
            SCOPED_TRACE(std::string(row.recipe) + (described ? ", described" : ", no description"));
            const auto parameter = makeProbe(described);
            const auto control = row.make(parameter);

            // The value adapter and the highlight listen; nothing else does.
            EXPECT_EQ(parameter->listeners.size(), 1u + (row.indication ? 1u : 0u));
            // Modulation is reported through this separate list, so it doesn't add to the
            // listeners counted above.
            EXPECT_EQ(parameter->callbacks.size(), row.modulation ? 1u : 0u);
            // The value adapter is the 1u. The text-box slider adds highlight, modulation and menu
            // and comes to four; the volume slider adds the menu and comes to two; a graph such as
            // the band stays at one.
            EXPECT_EQ(control.adapters(),
                      1u + (row.indication ? 1u : 0u) + (row.modulation ? 1u : 0u) + (row.menu ? 1u : 0u));

            // The probe held 0, so this is a change. It must set the highlight to 1 where the
            // recipe gave one, and leave it at 0 on a widget that has the field but wasn't given
            // the step.
            parameter->setValue(64, nullptr);
            if (control.highlight)
            {
                EXPECT_EQ(control.highlight(), row.indication ? 1.0f : 0.0f);
            }
            // Two different values, one of them negative, so exchanged ends or a lost sign would
            // fail the comparison below.
            parameter->modulate(-0.25f, 0.5f);
            if (control.modulation)
            {
                EXPECT_EQ(control.modulation(),
                          row.modulation ? std::pair(-0.25f, 0.5f) : std::pair(0.0f, 0.0f));
            }

            if (control.typable)
            {
                if (row.textEntryOff)
                {
                    // Guards the check below against passing for nothing: had the widget never
                    // taken typing, its being off would say nothing about the recipe.
                    EXPECT_TRUE(control.typableBefore) << "the widget takes typing until bound";
                }
                // Where the recipe has no such step the state must equal the one from before, be
                // it on or off.
                EXPECT_EQ(control.typable(), row.textEntryOff ? false : control.typableBefore);
            }
            else
            {
                // A widget with no text entry can't have it turned off, so a true flag here would
                // be an error in the table.
                EXPECT_FALSE(row.textEntryOff);
            }

            if (control.tooltip != nullptr)
            {
                // The new text is expected when two things hold together: the recipe has the step
                // and the probe has a description. In the other three combinations the widget's
                // own tooltip must still be there.
                EXPECT_EQ(control.tooltip->getTooltip(),
                          row.tooltip && described ? juce::String(kDescription) : kOwnTooltip);
            }
            else
            {
                EXPECT_FALSE(row.tooltip);
            }

            if (control.slider != nullptr)
            {
                // A JUCE slider starts with its wheel on, while the probe reports the preference
                // as off. A wheel that is off therefore shows that the recipe applied the
                // preference while binding.
                EXPECT_EQ(control.slider->isScrollWheelEnabled(), ! row.wheel);
            }
            else
            {
                EXPECT_FALSE(row.wheel);
            }
        }
}

// Some controls have a child component with a tooltip of its own, which hides the outer one while
// the pointer is over it. The description must therefore be set on the child as well.
TEST_F(BindingRecipesTest, TheDescriptionAlsoReachesTheTextBoxSlidersBarAndTheKnobsReadOut)
{
    const auto parameter = makeProbe(true);
    Adaptable<gui_widgets::TextBoxModSlider> slider;
    bindTextBoxModSlider(slider, parameter);
    EXPECT_EQ(slider.modulationSlider.getTooltip(), juce::String(kDescription));

    Adaptable<widgets::UniversalKnob> knob;
    // The handle is passed as a constant pointer to the concrete type, so the recipe has to accept
    // that form without a cast by the caller.
    bindUniversalKnob(knob, std::as_const(parameter));
    EXPECT_EQ(knob.valueLabel->getTooltip(), juce::String(kDescription));

    // A pan slider keeps the tooltip its own constructor gave it when the
    // parameter has none.
    Adaptable<widgets::PanSlider> pan;
    // Read before binding, as there is nothing to compare with afterwards. The assertion that
    // follows rules out an empty text, with which the comparison would prove little.
    const auto own = pan.getTooltip();
    ASSERT_TRUE(own.isNotEmpty());
    bindPanSlider(pan, makeProbe(false));
    EXPECT_EQ(pan.getTooltip(), own);
}

// The adapters belong to the wrapper around the widget, and their lifetime ends with it. If one
// stayed registered, the parameter would go on calling an adapter of a widget that no longer
// exists.
TEST_F(BindingRecipesTest, AConeSlidersTwoListenersGoWithItsWrapper)
{
    const auto parameter = makeProbe(false);
    auto cone = std::make_unique<Adaptable<brennic::ConeSlider>>();
    bindConeSlider(*cone, parameter);
    // The value adapter and the highlight; the modulation display and the
    // menu are no listeners.
    EXPECT_EQ(parameter->listeners.size(), 2u);
    EXPECT_EQ(parameter->callbacks.size(), 1u);
    // The value, the highlight, the modulation display and the menu. Only the first two are among
    // the listeners above, and the third is the single callback.
    EXPECT_EQ(cone->getNumberOfAdapters(), 4u);
    // The parameter is still held by the test, so its two lists can be read after the widget is
    // gone.
    cone.reset();
    EXPECT_TRUE(parameter->listeners.empty());
    EXPECT_TRUE(parameter->callbacks.empty());
}

// A panel may set its tooltip before it binds the control. The recipe must overwrite that text
// when the parameter has a description and must not blank it when there is none.
TEST_F(BindingRecipesTest, AParameterWithoutADescriptionLeavesThePanelsTooltip)
{
    const juce::String panelTooltip = "Visual representation of the sidechain filter.";
    for (const bool described : {false, true})
    {
        SCOPED_TRACE(described);
        Adaptable<gui_widgets::SidechainFilter> graph;
        // The text is set on the outer widget but read from the inner graph below, so the widget
        // has to pass it on.
        graph.setTooltip(panelTooltip);
        bindSidechainFilter(graph, makeProbe(described));
        EXPECT_EQ(graph.graph.getTooltip(), described ? juce::String(kDescription) : panelTooltip);

        Adaptable<widgets::DottedRadioButtonGroupSelector> selector;
        selector.setTooltip(kOwnTooltip);
        bindDottedRadioButtonGroupSelector(selector, makeProbe(described));
        EXPECT_EQ(selector.getTooltip(), described ? juce::String(kDescription) : kOwnTooltip);
    }
}

// A single adapter listens to several parameters here. The test follows what it holds, what it
// hears and what is left after the matrix is gone.
TEST_F(BindingRecipesTest, TheRoutingMatrixListensToTheMaskThePairAndEachTracksMachine)
{
    const auto mask = makeProbe(false);
    const auto dualMono = makeProbe(false);
    // The list is indexed by button id and not by track: machines[2] belongs to button 2, the
    // first track. A null entry, as for button 1, is a button with no machine to watch.
    std::vector<std::shared_ptr<DescribedParameter>> machines{makeProbe(false), nullptr, makeProbe(false)};
    auto matrix = makeMatrix();
    bindRoutingButtons(*matrix, mask, dualMono, machines, 3);

    // The final 3 of the call above is the machine value that greys a button out, as the changes
    // to machines[2] below show.
    EXPECT_EQ(matrix->getNumberOfAdapters(), 1u);
    for (const auto& parameter : {mask, dualMono, machines[0], machines[2]})
        EXPECT_EQ(parameter->listeners.size(), 1u);
    // The order expected is the mask, the pair and then the list from front to back, with the null
    // entry left out.
    const std::vector<GuiParameterIfc*> held{mask.get(), dualMono.get(), machines[0].get(), machines[2].get()};
    std::vector<GuiParameterIfc*> kept;
    for (const auto& parameter : matrix->getParameters())
        kept.push_back(parameter.get());
    EXPECT_EQ(kept, held);

    // The machine type greys out the button of a track that has it.
    machines[2]->setValue(3, nullptr);
    // State 2 is the greyed-out look, taken on because the value equals the 3 given at binding.
    // Any other value, such as the 1 set next, has to bring the button back to 0.
    EXPECT_EQ(matrix->buttonsById.at(2).button->state, 2);
    machines[2]->setValue(1, nullptr);
    EXPECT_EQ(matrix->buttonsById.at(2).button->state, 0);

    // All four parameters outlive the matrix, and none may keep a listener to it.
    matrix.reset();
    for (const auto& parameter : {mask, dualMono, machines[0], machines[2]})
        EXPECT_TRUE(parameter->listeners.empty());

    // A parameter given alone and in the list is held once and heard twice.
    auto again = makeMatrix();
    bindRoutingButtons(*again, mask, dualMono, std::vector{mask, machines[0]}, 3);
    // Four pointers go in, the mask, the pair, the mask again and machines[0], but they are three
    // different parameters.
    EXPECT_EQ(again->getParameters().size(), 3u);
    // The mask is listened to once as the mask and once as the machine of button 0. Both
    // registrations have to go when the matrix does, which the empty list below confirms.
    EXPECT_EQ(mask->listeners.size(), 2u);
    again.reset();
    EXPECT_TRUE(mask->listeners.empty());
}

// A graph maps values from the parameter's range onto its own scale, which can't be done without a
// range. The recipe must then attach nothing at all, and not a part of it.
TEST_F(BindingRecipesTest, AGraphOverAParameterWithoutARangeStaysUnbound)
{
    const auto ranged = makeProbe(false);
    const auto unranged = makeProbe(false);
    unranged->range.reset();

    Adaptable<widgets::BPFilter> band;
    bindBPFilter(band, ranged, unranged);
    EXPECT_EQ(band.getNumberOfAdapters(), 0u);
    // The parameter that does have a range is left alone too, so a refused binding leaves no
    // listener behind.
    EXPECT_TRUE(ranged->listeners.empty());

    Adaptable<widgets::DelayRingGraph> rings;
    // The same ranged parameter fills the other three places, so the first one, without a range,
    // is the sole reason for refusing.
    bindDelayRingGraph(rings, unranged, ranged, ranged, ranged);
    EXPECT_EQ(rings.getNumberOfAdapters(), 0u);
    EXPECT_TRUE(ranged->listeners.empty());

    // The mode is read in steps: it needs no range.
    bindDelayRingGraph(rings, ranged, ranged, ranged, unranged);
    // The same widget that was refused above can be bound now, and it has one adapter, so the
    // first attempt left nothing on it.
    EXPECT_EQ(rings.getNumberOfAdapters(), 1u);
    EXPECT_EQ(unranged->listeners.size(), 1u);
}

// One set of parameters goes to both overloads. The parameter in the fifth place, values[4], means
// the mode flag in the short form and the delay in the long one, and mixing them up would draw a
// flag as a time.
TEST_F(BindingRecipesTest, TheFiveValueEnvelopeGraphHasNoDelayTheSixValueOneShowsIt)
{
    std::vector<std::shared_ptr<DescribedParameter>> values;
    for (int i = 0; i < 6; ++i)
        values.push_back(makeProbe(false));
    Adaptable<EnvelopePanelGraphWidget> five, six;
    // The fifth of the short form is the mode flag: not drawn as the delay.
    bindEnvelopePanelGraph(five, values[0], values[1], values[2], values[3], values[4]);
    bindEnvelopePanelGraph(six, values[0], values[1], values[2], values[3], values[4], values[5]);
    // The drag callback doubles as the sign of a bound delay: it is empty when the graph was given
    // none.
    EXPECT_FALSE(static_cast<bool>(five.onDelayChanged));
    ASSERT_TRUE(static_cast<bool>(six.onDelayChanged));
    values[4]->setValue(127, nullptr);
    // The parameter's range is 0 to 127 and the graph shows 127 for its top value, so the delay is
    // drawn on the same scale.
    EXPECT_EQ(six.envelope.delay, 127);
    // Each graph holds every parameter it was given, in order.
    EXPECT_EQ(five.getParameters().size(), 5u);
    EXPECT_EQ(six.getParameters().size(), 6u);
    // The count alone would miss two parameters that changed places, so the fifth is compared by
    // identity.
    EXPECT_EQ(six.getParameters()[4].get(), values[4].get());
}

// The modulation of a row of buttons is shown by lighting the two buttons at the ends of the span.
// Which ones they are follows from the selected waveform, the offset and the parameter's range.
TEST_F(BindingRecipesTest, TheLFOWaveformButtonsLightAtTheEndsOfTheSpan)
{
    const auto parameter = makeProbe(false);
    Adaptable<widgets::SelectLFOWaveform> selector;
    selector.setHue(6);
    bindSelectLFOWaveform(selector, parameter);
    parameter->setValue(2, nullptr);
    ASSERT_EQ(selector.getSelectedWaveform(), 2);
    // Reads the colour anew at each call, so the same lambda serves before and after a modulation.
    const auto glyph = [&](int index) {
        return selector.waveformButtons[static_cast<size_t>(index)]->findColour(
            widgets::colourfulFontButtonGlyphColourId);
    };
    // Button 1 is a fair sample of the unlit colour: the selected waveform is 2 and no modulation
    // has arrived yet. The assertion below makes sure that lit and unlit can be told apart.
    const auto plain = glyph(1);
    const auto lit = lookAndFeel.getHueColours(selector.hue).bright;
    ASSERT_NE(plain, lit);

    // 0.73 and 4.54 steps from the selected waveform.
    parameter->modulate(-0.01f, 0.02f);
    // The offsets are shares of the range of 127: 2 - 0.01 x 127 = 0.73 and 2 + 0.02 x 127 = 4.54.
    // The fraction is cut off, not rounded, so buttons 0 and 4 light up. The ones between them,
    // the selected one included, stay plain.
    for (int index = 0; index < static_cast<int>(selector.waveformButtons.size()); ++index)
        EXPECT_EQ(glyph(index) == lit, index == 0 || index == 4) << index;
    // A span of nothing lights the selected one alone; the earlier ends go out.
    parameter->modulate(0.0f, 0.0f);
    // Both ends now fall on 2. This also shows that the buttons lit before are set back, which a
    // recipe that just lit new ones would fail to do.
    for (int index = 0; index < static_cast<int>(selector.waveformButtons.size()); ++index)
        EXPECT_EQ(glyph(index) == lit, index == 2) << index;
}

// Over the Quillon II's own processor and sounds.
struct BoundOnTheUnitTest : BindingRecipesTest
{
    // Declared in the derived fixture, so it is destroyed before the look and feel of the base.
    Quillon2Rig rig;
};

// The preference is one shared value that the bound controls listen to, so a change must reach
// controls that are already bound and not just those bound later.
TEST_F(BoundOnTheUnitTest, TheWheelPreferenceSwitchesEveryBoundKnobAndSliderAtOnce)
{
    auto& preference = rig.processor->getPreferences()->getSliderMouseWheelValue();
    preference = true;
    // A change of the preference travels through the message queue. Without emptying the queue
    // here, the controls could be bound while this first change is still on its way.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    const auto volume = rig.make(rig.sound(0), Sound_AmpVolume);
    // The second parameter comes from another sound, which shows that the preference is followed
    // whatever sound a control belongs to.
    const auto pan = rig.make(rig.sound(1), Sound_AmpPan);

    Adaptable<widgets::UniversalKnob> knob;
    Adaptable<widgets::CircleSlider> circle;
    Adaptable<widgets::VolumeSlider> fader;
    Adaptable<gui_widgets::TextBoxModSlider> box;
    Adaptable<widgets::PanSlider> panSlider;
    bindUniversalKnob(knob, volume);
    bindCircleSlider(circle, volume);
    bindVolumeSlider(fader, volume);
    bindTextBoxModSlider(box, pan);
    bindPanSlider(panSlider, pan);
    const std::vector<juce::Slider*> followers{&knob, &circle, &fader, &box, &panSlider};

    // A slider bound by hand keeps its own setting.
    Adaptable<widgets::CubeSlider> unbound;
    // This gives the slider the value adapter and nothing else. Following the wheel is a step of
    // the recipes, so this slider must not react.
    unbound.addAdapterAndParameters(std::make_shared<BaseSliderAdapter>(unbound, *volume), volume);
    const bool own = unbound.isScrollWheelEnabled();

    // The preference starts as true, so each of the three passes is a real change, and both
    // directions are covered.
    for (const bool enabled : {false, true, false})
    {
        SCOPED_TRACE(enabled);
        preference = enabled;
        // The controls still have the old setting until the queued change has been delivered.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        for (auto* slider : followers)
            EXPECT_EQ(slider->isScrollWheelEnabled(), enabled);
        EXPECT_EQ(unbound.isScrollWheelEnabled(), own);
    }
}

// The same rule as for the probe, here with the text that a real parameter brings along.
TEST_F(BoundOnTheUnitTest, TheSoundsHelpTextReplacesTheKnobsOwnTooltip)
{
    const auto volume = rig.make(rig.sound(0), Sound_AmpVolume);
    const auto help = volume->getTooltip();
    // This must be an assertion that ends the test, since the text is read through the optional
    // further down.
    ASSERT_TRUE(help.has_value() && ! help->empty()) << "the row has a help text";
    Adaptable<widgets::UniversalKnob> knob;
    knob.setTooltip(kOwnTooltip);
    bindUniversalKnob(knob, volume);
    // The help text is read as UTF-8, so a character outside ASCII compares correctly.
    EXPECT_EQ(knob.getTooltip(), juce::String::fromUTF8(help->c_str()));
}

// Two controls share one parameter and have no link to each other. An edit goes from one control
// into the parameter and from there to the other, so the parameter has to tell its listeners
// within the call.
TEST_F(BoundOnTheUnitTest, TwoControlsOfOneParameterFollowEachOtherAndOnlyTheKnobLightsUp)
{
    const auto volume = rig.make(rig.sound(3), Sound_AmpVolume);
    Adaptable<widgets::UniversalKnob> knob;
    Adaptable<widgets::VolumeSlider> fader;
    bindUniversalKnob(knob, volume);
    bindVolumeSlider(fader, volume);
    rig.tick();
    // Cleared by hand after the tick, so the 1 seen below can come only from the fader's edit.
    knob.changeHighlight = 0.0f;

    // The fader's edit reaches the knob at once, before any tick.
    fader.setValue(256 * 40, juce::sendNotificationSync);
    // The controls hold the parameter's value unscaled: 256 x 40 = 10240 on the fader is 10240 on
    // the knob. The synchronous notification is what lets this be read without running the message
    // loop.
    EXPECT_EQ(knob.getValue(), 256.0 * 40);
    EXPECT_EQ(knob.changeHighlight, 1.0f);

    // And the knob's the fader.
    knob.setValue(256 * 90, juce::sendNotificationSync);
    EXPECT_EQ(fader.getValue(), 256.0 * 90);
    // Checks the parameter as well, so that two controls that agree with each other but not with
    // the model would be caught.
    EXPECT_EQ(volume->getValue(), std::optional<int>(256 * 90));

    // The sound's own change lights the knob; the fader has no highlight.
    knob.changeHighlight = 0.0f;
    // Set on the parameter directly, as a change from outside the editor would be; both controls
    // have to follow it.
    volume->setValue(256 * 7, nullptr);
    EXPECT_EQ(knob.changeHighlight, 1.0f);
    EXPECT_EQ(fader.getValue(), 256.0 * 7);
    rig.tick();
}
} // namespace
} // namespace linqora::quillon2
