// What each binding recipe leaves behind: how many listener entries each of
// its parameters gains, how many remove functions the wrapper keeps, which
// parameters it keeps and in which order, and that going, the wrapper takes
// every listener entry and modulation callback with it. Over handles of no
// data object, so the counts are the recipes' own.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/panels/AmpEnvelopePanels.h"
#include "models/quillon2/editor/panels/FilterPanels.h"
#include "models/quillon2/editor/panels/SampleOverlayAdapters.h"
#include "models/quillon2/editor/adapters/TrackVolumeSlider.h"

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::testing::FakeParameter;
using Parameters = std::vector<std::shared_ptr<FakeParameter>>;

// A bound wrapper, its type forgotten.
struct Bound
{
    // The type-erased pointer still destroys the wrapper as the type it was made with, because the
    // shared pointer's control block remembers how. Once a row's bind has returned this is the one
    // strong reference the test holds, so resetting it destroys the wrapper unless a recipe's own
    // objects share it.
    std::shared_ptr<void> owner;
    // Both getters read the live wrapper when called instead of a count stored at binding time, so
    // they may be called just as long as owner is set.
    std::function<std::size_t()> removes;
    std::function<std::vector<std::shared_ptr<GuiParameterIfc>>()> kept;
};

// Runs the recipe at once on a freshly made wrapper and hands back the three things a row is
// checked by. Recipe is deduced from the lambda, and because the call happens here the lambdas in
// the catalogue can capture the handles by reference.
template <typename Widget, typename Recipe>
Bound bind(std::shared_ptr<Adaptable<Widget>> widget, Recipe recipe)
{
    // The recipe gets the wrapper by reference and the wrapper itself has to hold whatever undoes
    // the binding, as nothing else of the binding is returned from here.
    recipe(*widget);
    // The getters capture the bare pointer so that they do not share ownership; the wrapper's
    // lifetime stays with owner.
    auto* raw = widget.get();
    return {widget, [raw] { return raw->getNumberOfAdapters(); }, [raw] { return raw->getParameters(); }};
}

template <typename Widget, typename... Args>
std::shared_ptr<Adaptable<Widget>> make(Args&&... args)
{
    // The arguments pass through a forwarding template, which cannot deduce a type from a braced
    // list. That is why the rows write out std::vector and the item types where a widget takes
    // lists.
    return std::make_shared<Adaptable<Widget>>(std::forward<Args>(args)...);
}

// One row of the table. The number of handles, the length of listeners and the largest index used
// in bind and kept must agree: a row with four handles has four listener counts and uses p[0] to
// p[3].
struct Registration
{
    // Shown by SCOPED_TRACE with a failure, so two rows of the same recipe add what sets them
    // apart. Just the pointer is stored, which suits string literals.
    const char* recipe;
    // How many handles the row is given.
    int handles;
    // Called with a vector of exactly `handles` entries; an index past that would read outside the
    // vector.
    std::function<Bound(const Parameters&)> bind;
    // Per handle, in order, the listener entries it gains.
    std::vector<std::size_t> listeners;
    // Not the sum of the listener entries. The envelope graph's four handles gain one entry apiece
    // while the wrapper keeps a single remove function; the selectors keep three for a single
    // entry.
    std::size_t removes;
    // The handles the wrapper keeps, by index, in its order.
    std::vector<int> kept;
};

// The single-parameter recipes with a value adapter, the change highlight,
// the modulation display and the menu.
template <typename Widget, typename Recipe>
Registration fourStep(const char* name, Recipe recipe)
{
    // The value adapter and the highlight are the two listener entries on the one handle; the
    // modulation display and the menu bring the remove functions to four without adding an entry.
    // The handle is kept once although two adapters listen to it. The recipe is copied into the
    // row because the row outlives this call, while the inner lambda may use references as bind
    // runs it immediately.
    return {name, 1, [recipe](const Parameters& p) { return bind(make<Widget>(), [&](auto& w) { recipe(w, p[0]); }); },
            {2}, 4, {0}};
}

std::vector<Registration> catalogue()
{
    using P = const Parameters&;
    // The numbers are written by hand and not computed from the recipes. A recipe that gains or
    // loses an adapter therefore fails its row until the row's listeners, removes and kept are
    // changed with it.
    return {
        fourStep<gui_widgets::TextBoxModSlider>("bindTextBoxModSlider",
                                                [](auto& w, auto& p) { bindTextBoxModSlider(w, p); }),
        fourStep<widgets::UniversalKnob>("bindUniversalKnob", [](auto& w, auto& p) { bindUniversalKnob(w, p); }),
        fourStep<widgets::FadeSlider>("bindFadeSlider", [](auto& w, auto& p) { bindFadeSlider(w, p); }),
        fourStep<FilterModeKnob>("bindFilterModeKnob", [](auto& w, auto& p) { bindFilterModeKnob(w, p); }),
        fourStep<widgets::CircleSlider>("bindCircleSlider", [](auto& w, auto& p) { bindCircleSlider(w, p); }),
        fourStep<widgets::CubeSlider>("bindCubeSlider", [](auto& w, auto& p) { bindCubeSlider(w, p); }),
        fourStep<widgets::ReverbDecayKnob>("bindReverbDecayKnob",
                                           [](auto& w, auto& p) { bindReverbDecayKnob(w, p); }),
        {"bindComboBox", 1,
         [](P p) { return bind(make<juce::ComboBox>(), [&](auto& w) { bindComboBox(w, p[0]); }); }, {1}, 2, {0}},
        // The values go to the adapter only.
        {"bindComboBox, with values", 1,
         [](P p) {
             // The expected numbers equal those of the row without values: passing {6, 4} adds no
             // listener entry, no remove function and no kept parameter.
             return bind(make<juce::ComboBox>(), [&](auto& w) { bindComboBox(w, p[0], std::vector<int>{6, 4}); });
         },
         {1}, 2, {0}},
        {"bindDottedRadioButtonGroupSelector", 1,
         [](P p) {
             // One listener entry with two remove functions, against two with four in the
             // four-step rows: this binding puts a single adapter on the handle.
             return bind(make<widgets::DottedRadioButtonGroupSelector>(),
                         [&](auto& w) { bindDottedRadioButtonGroupSelector(w, p[0]); });
         },
         {1}, 2, {0}},
        fourStep<widgets::OverdriveSlider>("bindOverdriveSlider",
                                           [](auto& w, auto& p) { bindOverdriveSlider(w, p); }),
        fourStep<brennic::ConeSlider>("bindConeSlider", [](auto& w, auto& p) { bindConeSlider(w, p); }),
        // No modulation display: the unit modulates no track level.
        {"bindTrackVolumeSlider", 1,
         [](P p) {
             // Still two listener entries, as in the four-step rows, but three remove functions
             // instead of four. The difference is the display's.
             return bind(make<TrackVolumeSlider>(), [&](auto& w) { bindTrackVolumeSlider(w, p[0]); });
         },
         {2}, 3, {0}},
        {"bindSidechainFilter", 1,
         [](P p) {
             return bind(make<gui_widgets::SidechainFilter>(), [&](auto& w) { bindSidechainFilter(w, p[0]); });
         },
         {1}, 2, {0}},
        {"bindKneeGraph", 2,
         [](P p) { return bind(make<torvasse::KneeGraph>(), [&](auto& w) { bindKneeGraph(w, p[0], p[1]); }); },
         {1, 1}, 1, {0, 1}},
        // The MIDI machine type is the adapter's alone.
        {"bindRoutingButtons", 4,
         [](P p) {
             using Info = gui_widgets::RoutingButtons::RouteGroupInfo;
             // Made outside the bind call so that the nested item lists stay readable. The local
             // pointer ends with this lambda, which leaves the returned Bound as holder of the
             // wrapper.
             auto matrix = make<gui_widgets::RoutingButtons>(
                 "COMP", std::vector<std::vector<gui_widgets::RoutingButtons::RowItemInfo>>{
                             {Info{juce::String("T"), {{"1", 0}, {"2", 1}}, 0}}});
             return bind(matrix, [&](auto& w) {
                 // Two handles go in alone and two as a list. The wrapper keeps them in one flat
                 // order, the single ones first and then the list, hence {0, 1, 2, 3}; the
                 // trailing 5 adds nothing to any count.
                 bindRoutingButtons(w, p[0], p[1], std::vector<std::shared_ptr<FakeParameter>>{p[2], p[3]}, 5);
             });
         },
         {1, 1, 1, 1}, 1, {0, 1, 2, 3}},
        {"bindVolumeSlider", 1,
         [](P p) { return bind(make<widgets::VolumeSlider>(), [&](auto& w) { bindVolumeSlider(w, p[0]); }); }, {1}, 2,
         {0}},
        {"bindPanSlider", 1,
         [](P p) { return bind(make<widgets::PanSlider>(), [&](auto& w) { bindPanSlider(w, p[0]); }); }, {1}, 2, {0}},
        {"bindLabeledOnOffButton", 1,
         [](P p) {
             return bind(make<widgets::LabeledOnOffButton>("On"), [&](auto& w) { bindLabeledOnOffButton(w, p[0]); });
         },
         {1}, 2, {0}},
        {"bindChannelButton", 1,
         [](P p) { return bind(make<widgets::ChannelButton>(), [&](auto& w) { bindChannelButton(w, p[0]); }); }, {1},
         2, {0}},
        {"bindLabeledOnOffButtonWithParamAdapter", 1,
         [](P p) {
             return bind(make<widgets::LabeledOnOffButton>("Inf"), [&](auto& w) {
                 // The adapter object is an extra argument of the recipe; the counts are the same
                 // as for bindLabeledOnOffButton without one.
                 bindLabeledOnOffButtonWithParamAdapter(w, DecayParamAdapter{{0, 126, 127}}, p[0]);
             });
         },
         {1}, 2, {0}},
        {"bindTriggerModeSelector", 1,
         [](P p) {
             // Three remove functions beside a single listener entry. The highlight does not show
             // up as a second entry here, so the counts of the four-step rows must not be assumed
             // for the selectors.
             return bind(make<widgets::TriggerModeSelector>(), [&](auto& w) { bindTriggerModeSelector(w, p[0]); });
         },
         {1}, 3, {0}},
        {"bindAmpModeButtonGroup", 1,
         [](P p) {
             return bind(make<gui_widgets::AmpEnvelopePanel::AmpModeButtonGroup>(),
                         [&](auto& w) { bindAmpModeButtonGroup(w, p[0]); });
         },
         {1}, 3, {0}},
        {"bindSelectLFOWaveform", 1,
         [](P p) { return bind(make<widgets::SelectLFOWaveform>(), [&](auto& w) { bindSelectLFOWaveform(w, p[0]); }); },
         {1}, 3, {0}},
        {"bindSelectFilterType", 1,
         [](P p) {
             // The list of types belongs to the widget's constructor and not to the recipe, so it
             // has no part in the counts.
             return bind(make<vostrel::SelectFilterType>(std::vector<int>{0, 4, 7}),
                         [&](auto& w) { bindSelectFilterType(w, p[0]); });
         },
         {1}, 2, {0}},
        {"bindHPFilter", 1,
         [](P p) { return bind(make<widgets::HPFilter>(), [&](auto& w) { bindHPFilter(w, p[0]); }); }, {1}, 2, {0}},
        {"bindChorusGraph", 1,
         [](P p) { return bind(make<brennic::ChorusGraph>(), [&](auto& w) { bindChorusGraph(w, p[0]); }); }, {1}, 2,
         {0}},
        {"bindFunctionWrapper", 1,
         [](P p) {
             // The callback is empty because the row counts registrations; no value is sent
             // through the wrapper. One entry and one remove function are the smallest counts in
             // the table.
             return bind(make<FunctionWrapper>([](int) {}), [&](auto& w) { bindFunctionWrapper(w, p[0]); });
         },
         {1}, 1, {0}},
        {"bindBPFilter", 2,
         [](P p) { return bind(make<widgets::BPFilter>(), [&](auto& w) { bindBPFilter(w, p[0], p[1]); }); }, {1, 1}, 1,
         {0, 1}},
        {"bindShelvingFilter", 2,
         [](P p) {
             return bind(make<widgets::ShelvingFilter>(), [&](auto& w) { bindShelvingFilter(w, p[0], p[1]); });
         },
         {1, 1}, 1, {0, 1}},
        {"bindLFOVisualizer", 2,
         [](P p) { return bind(make<widgets::LFOVisualizer>(), [&](auto& w) { bindLFOVisualizer(w, p[0], p[1]); }); },
         {1, 1}, 1, {0, 1}},
        {"bindAmpEnvelopeGraph", 4,
         [](P p) {
             // One remove function answers for all four handles, so clearing the wrapper has to
             // empty four listener lists through it. The teardown check in the test looks at the
             // handles one by one for this reason.
             return bind(make<widgets::AmpEnvelopeGraph>(),
                         [&](auto& w) { bindAmpEnvelopeGraph(w, p[0], p[1], p[2], p[3]); });
         },
         {1, 1, 1, 1}, 1, {0, 1, 2, 3}},
        // The fifth value of the delay graph has no parameter.
        {"bindDelayRingGraph", 4,
         [](P p) {
             return bind(make<widgets::DelayRingGraph>(),
                         [&](auto& w) { bindDelayRingGraph(w, p[0], p[1], p[2], p[3]); });
         },
         {1, 1, 1, 1}, 1, {0, 1, 2, 3}},
        {"bindEnvelopePanelGraph, five", 5,
         [](P p) {
             // The recipe takes its handles as separate arguments, and kept has to repeat the
             // argument order, not merely the same set.
             return bind(make<EnvelopePanelGraphWidget>(),
                         [&](auto& w) { bindEnvelopePanelGraph(w, p[0], p[1], p[2], p[3], p[4]); });
         },
         {1, 1, 1, 1, 1}, 1, {0, 1, 2, 3, 4}},
        {"bindEnvelopePanelGraph, six", 6,
         [](P p) {
             // The same recipe with a sixth handle: one more listener entry and one more kept
             // parameter, while the remove functions stay at one.
             return bind(make<EnvelopePanelGraphWidget>(),
                         [&](auto& w) { bindEnvelopePanelGraph(w, p[0], p[1], p[2], p[3], p[4], p[5]); });
         },
         {1, 1, 1, 1, 1, 1}, 1, {0, 1, 2, 3, 4, 5}},
        // Three of the seven present: the empty ones are passed over.
        {"bindMultimodeFilterComponent, three of seven", 3,
         [](P p) {
             return bind(make<vostrel::MultimodeFilterComponent>(), [&](auto& w) {
                 // The handles sit at the first, third and sixth of the seven places. The kept
                 // list closes the gaps, so the order is {0, 1, 2} and holds no null entries for
                 // the four empty places.
                 bindMultimodeFilterComponent(w, p[0], std::nullopt, p[1], std::nullopt, std::nullopt, p[2],
                                              std::nullopt);
             });
         },
         {1, 1, 1}, 1, {0, 1, 2}},
        {"bindSliceSampleOverlay", 2,
         [](P p) {
             return bind(make<SliceSampleOverlay>(), [&](auto& w) { bindSliceSampleOverlay(w, p[0], p[1]); });
         },
         {1, 1}, 1, {0, 1}},
        {"bindGridSampleOverlay", 3,
         [](P p) {
             return bind(make<GridSampleOverlay>(), [&](auto& w) { bindGridSampleOverlay(w, p[0], p[1], p[2]); });
         },
         {1, 1, 1}, 1, {0, 1, 2}},
        {"bindStartLoopGraphOverlay", 4,
         [](P p) {
             return bind(make<StartLoopGraphOverlay>(),
                         [&](auto& w) { bindStartLoopGraphOverlay(w, p[0], p[1], p[2], p[3]); });
         },
         {1, 1, 1, 1}, 1, {0, 1, 2, 3}},
        // Without a loop or bars: only the two given are kept.
        {"bindStartLoopGraphOverlay, start and length", 2,
         [](P p) {
             return bind(make<StartLoopGraphOverlay>(),
                         [&](auto& w) { bindStartLoopGraphOverlay(w, p[0], p[1], std::nullopt, std::nullopt); });
         },
         {1, 1}, 1, {0, 1}},
        {"bindDestinationBox", 5,
         [](P p) {
             return bind(make<juce::ComboBox>(), [&](auto& w) {
                 // The three single handles come before the listed ones in the kept order, which
                 // makes five entries on five handles.
                 bindDestinationBox(w, p[0], p[1], p[2], std::vector<std::shared_ptr<FakeParameter>>{p[3], p[4]});
             });
         },
         {1, 1, 1, 1, 1}, 1, {0, 1, 2, 3, 4}},
        // A handle given alone and again in the list: kept once, heard twice.
        {"bindDestinationBox, the destination also listed", 4,
         [](P p) {
             return bind(make<juce::ComboBox>(), [&](auto& w) {
                 // Five arguments over four handles. p[0] gains two listener entries, the others
                 // one, and it keeps its first place in {0, 1, 2, 3} instead of appearing again at
                 // the end.
                 bindDestinationBox(w, p[0], p[1], p[2], std::vector<std::shared_ptr<FakeParameter>>{p[3], p[0]});
             });
         },
         {2, 1, 1, 1}, 1, {0, 1, 2, 3}},
    };
}

// Builds fresh handles in a state where the recipes have something to register. The test keeps the
// shared pointers, so a handle can still be inspected after the wrapper bound to it is gone.
Parameters makeHandles(int count)
{
    Parameters handles;
    for (int i = 0; i < count; ++i)
    {
        // The index makes the identifiers differ within a row, Fake_0, Fake_1 and so on, so that
        // handles are not mistaken for one another by identifier.
        auto handle = std::make_shared<FakeParameter>(juce::Identifier("Fake_" + juce::String(i)));
        // The values the last test sends, 100 and 20, lie inside this range.
        handle->range = juce::Range<int>(0, 127);
        handle->highResolution = true;
        handle->value = 0;
        // Without this an empty callback list would prove nothing about the track level fader: the
        // handle has to be modulated for a missing modulation callback to be the recipe's doing.
        handle->modulated = true;
        handles.push_back(handle);
    }
    return handles;
}

struct RegistrationCatalogueTest : ::testing::Test
{
    // The default look must be in place before the first widget is constructed, which happens
    // inside the test bodies.
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    // Taken back while the member still exists, so the desktop does not keep pointing at a look
    // that is about to be destroyed.
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    widgets::LookAndFeelVostrel lookAndFeel;
};

// Checks a row in two halves: what binding added, and that destroying the wrapper takes it all
// away. The handles are shared by both halves, so the second half sees the same lists the first
// one counted.
TEST_F(RegistrationCatalogueTest, EachRecipeLeavesItsListenersRemoveFunctionsAndParameters)
{
    for (const auto& row : catalogue())
    {
        SCOPED_TRACE(row.recipe);
        // New handles for each row keep the entries of one recipe out of the next one's counts.
        const auto handles = makeHandles(row.handles);
        auto bound = row.bind(handles);

        // Guards the indexing of row.listeners below. A mismatch is a mistake in the table and
        // ends the whole test, not just this row.
        ASSERT_EQ(row.listeners.size(), handles.size());
        for (std::size_t i = 0; i < handles.size(); ++i)
        {
            EXPECT_EQ(handles[i]->listeners.size(), row.listeners[i]) << "handle " << i;
        }
        EXPECT_EQ(bound.removes(), row.removes);
        // Filled with base class pointers so it can be compared directly with what the wrapper
        // returns. Equality of shared pointers is identity, so the same handles have to come back
        // in the same order.
        std::vector<std::shared_ptr<GuiParameterIfc>> expected;
        for (const int index : row.kept)
            expected.push_back(handles[static_cast<std::size_t>(index)]);
        EXPECT_EQ(bound.kept(), expected);

        // Going, the wrapper leaves nothing of its control in any handle.
        bound = {};
        // Listeners and modulation callbacks are separate lists in a handle, and both must be
        // empty; a remove function that forgets one of them fails here.
        for (std::size_t i = 0; i < handles.size(); ++i)
        {
            EXPECT_TRUE(handles[i]->listeners.empty()) << "handle " << i;
            EXPECT_TRUE(handles[i]->callbacks.empty()) << "handle " << i;
        }
    }
}

// Contrasts two recipes on one modulated handle, so the fader's missing callback cannot be blamed
// on the handle.
TEST_F(RegistrationCatalogueTest, TheTrackLevelFaderFollowsNoModulationOfAModulatedParameter)
{
    const auto handles = makeHandles(1);
    auto fader = make<TrackVolumeSlider>();
    bindTrackVolumeSlider(*fader, handles[0]);
    EXPECT_TRUE(handles[0]->callbacks.empty());
    // While a knob on the same handle does.
    auto knob = make<widgets::UniversalKnob>();
    bindUniversalKnob(*knob, handles[0]);
    // The list was empty after the fader was bound, so this single callback comes from the knob.
    EXPECT_EQ(handles[0]->callbacks.size(), 1u);
}

// Binds two controls to one handle to fix the order of adapters within a control, and to show that
// removing one control does not disturb the other.
TEST_F(RegistrationCatalogueTest, TheValueAdapterHearsFirstAndGoesFirst)
{
    const auto handles = makeHandles(1);
    auto first = make<widgets::UniversalKnob>();
    auto second = make<gui_widgets::TextBoxModSlider>();
    bindUniversalKnob(*first, handles[0]);
    bindTextBoxModSlider(*second, handles[0]);
    // Two entries per control in binding order: 0 and 1 belong to the knob, 2 and 3 to the text
    // box. The fixed indices below rely on this count.
    ASSERT_EQ(handles[0]->listeners.size(), 4u);
    // Copied before the first control goes, because removing its entries changes the handle's own
    // list.
    const auto secondsAdapters = std::vector(handles[0]->listeners.begin() + 2, handles[0]->listeners.end());

    // Among one control's adapters the value adapter is registered first, so
    // it hears a value before the highlight does.
    EXPECT_NE(dynamic_cast<UniversalKnobAdapter*>(handles[0]->listeners[0].get()), nullptr);
    // The second entry is the highlight, typed by the knob's widget, so the text box's highlight
    // could not pass for it.
    EXPECT_NE(dynamic_cast<editor_components::ParamChangedIndicationUpdater<widgets::UniversalKnob>*>(
                  handles[0]->listeners[1].get()),
              nullptr);
    // A single value has to reach both adapters: the knob takes 100 and its highlight is raised to
    // 1.
    handles[0]->setValue(100, nullptr);
    EXPECT_EQ(first->getValue(), 100.0);
    EXPECT_EQ(first->changeHighlight, 1.0f);

    // Going, the first control leaves the second's adapters in their order.
    first.reset();
    // What stood at 2 and 3 now stands at 0 and 1, the same objects in the same order.
    EXPECT_EQ(handles[0]->listeners, secondsAdapters);
    handles[0]->setValue(20, nullptr);
    // The surviving entries still work as well as being listed: the text box follows the next
    // value after the knob is gone.
    EXPECT_EQ(second->getValue(), 20.0);
}
} // namespace
} // namespace linqora::quillon2
