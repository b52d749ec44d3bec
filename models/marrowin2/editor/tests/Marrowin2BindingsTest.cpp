/*
 * Binds sliders, button groups, knobs, animated displays and envelope graphs to fake parameters
 * and checks what passes between them. A test sets a value on the fake and reads the widget;
 * several also act on the widget or its listener and read the fake. Adapter and listener counts
 * show how much a binding attached. Where clean-up matters, the widget sits in an inner block and
 * the fake outside it, so the fake's listener list can be read after the widget is destroyed. Each
 * test builds its own fakes, so order does not matter.
 */
#include "models/marrowin2/editor/Marrowin2Bindings.h"

#include "models/marrowin2/editor/Marrowin2Widgets.h"
#include "models/marrowin2/editor/OscillatorDisplays.h"
#include "models/marrowin2/editor/tests/Marrowin2Testing.h"

#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
using marrowin::gui_widgets::AnimatedComponent;
using testing::Fake;
using testing::makeFake;

TEST(HorizontalSliderBindingTest, TheBoundFaderFadesOncePerChangeOnTheUpdatersTimer)
{
    // Two hand-driven timers tell the fades apart: one goes to the slider's constructor, the other
    // to the binding. Only the one handed to the binding may run after a parameter change.
    foundation::testing::ManualTimer ownTimer;
    foundation::testing::ManualTimer updaterTimer;
    Adaptable<widgets::HorizontalSlider> slider("", juce::Justification::centredLeft, ownTimer.hooks());
    auto parameter = makeFake("Kit_Value", 0, 127);
    // Set before binding, because the scroll wheel check below expects the slider to have it as
    // soon as the bind call returns.
    parameter->mouseWheel = true;
    bindHorizontalSlider(slider, parameter, updaterTimer.hooks());
    EXPECT_EQ(slider.getNumberOfAdapters(), 3u);
    EXPECT_EQ(parameter->listeners.size(), 2u) << "the value adapter and the highlight listen";
    EXPECT_TRUE(slider.getSlider().isScrollWheelEnabled());

    parameter->setValue(40, nullptr);
    EXPECT_EQ(slider.getSlider().getValue(), 40.0);
    EXPECT_EQ(slider.getSlider().changeHighlight, 1.0f);
    EXPECT_FALSE(ownTimer.isRunning()) << "the fader's own fade stays idle";
    ASSERT_TRUE(updaterTimer.isRunning());
    for (int tick = 1; tick <= 3; ++tick)
    {
        // Each interval takes 1/30 off the highlight, so three ticks lead from 1.0 to 0.9.
        updaterTimer.advance(editor_components::ParamChangedIndicationUpdater<widgets::HorizontalSlider>::kFadeIntervalMs);
        EXPECT_NEAR(slider.getSlider().changeHighlight, 1.0f - static_cast<float>(tick) / 30.0f, 1e-5f) << tick;
    }
    // After the three ticks above 27 steps remain. The cap of 40 leaves room for them and still
    // ends the loop if the timer never stops.
    for (int i = 0; i < 40 && updaterTimer.isRunning(); ++i)
        updaterTimer.advance(33);
    EXPECT_FALSE(updaterTimer.isRunning());

    // The user's move goes to the parameter, once.
    slider.getSlider().setValue(90.0, juce::sendNotificationSync);
    // The synchronous notification has run its listeners by the time setValue returns, so no
    // message loop is needed before this check.
    EXPECT_EQ(parameter->value, 90);
}

TEST(HorizontalSliderBindingTest, ADefaultFaderHasNoNameAndAnUnboundOneRunsNothing)
{
    auto parameter = makeFake("Kit_Value", 0, 127);
    {
        Adaptable<widgets::HorizontalSlider> slider;
        // Sizing triggers the layout, without which the position check below would say nothing.
        // With an empty name the slider starts at the left edge.
        slider.setSize(200, 30);
        EXPECT_TRUE(slider.getNameLabel().getText().isEmpty());
        EXPECT_EQ(slider.getNameLabel().getJustificationType(), juce::Justification::centredLeft);
        EXPECT_EQ(slider.getSlider().getX(), 0);
        EXPECT_EQ(slider.getNumberOfAdapters(), 0u);
    }
    {
        Adaptable<widgets::HorizontalSlider> slider;
        bindHorizontalSlider(slider, parameter);
        EXPECT_EQ(parameter->listeners.size(), 2u);
    }
    EXPECT_TRUE(parameter->listeners.empty()) << "a destroyed fader leaves nothing registered";
}

TEST(LockedVoicesBindingTest, EveryAdapterFollowsAllTracksAndTheCountIsRightAtOnce)
{
    std::vector<ParameterPtr> all;
    std::vector<std::shared_ptr<Fake>> fakes;
    for (int i = 0; i < 16; ++i)
    {
        auto fake = makeFake("Kit_LockedVoices", 0, 16);
        // Index 4 is the fifth track and holds 5, the other fifteen hold 1: 20 voices in all
        // against a limit of 16.
        fake->value = i == 4 ? 5 : 1;
        fakes.push_back(fake);
        all.push_back(fake);
    }
    // A separate object from the fake at index 4, though both hold 5. That is why the slider
    // reports 16 + 1 = 17 parameters.
    auto own = makeFake("Kit_LockedVoices5", 0, 16);
    own->value = 5;
    own->text = [](int v) { return std::to_string(v); };
    {
        Adaptable<widgets::HorizontalSlider> slider;
        bindLockedVoicesSlider(slider, own, all);
        EXPECT_EQ(slider.getNumberOfAdapters(), 3u);
        EXPECT_EQ(slider.getParameters().size(), 17u);
        EXPECT_EQ(own->listeners.size(), 2u);
        for (const auto& fake : fakes)
            EXPECT_EQ(fake->listeners.size(), 2u);
        // 16 less 15 x 1 and 5.
        own->setValue(5, nullptr);
        EXPECT_EQ(slider.getValueLabel().getText(), "5(-4)");
        // Only another track changes here: the sum falls from 20 to 19 and the bracket from -4 to
        // -3, so the label must refresh on every track's change, not just its own.
        fakes[0]->setValue(0, nullptr);
        EXPECT_EQ(slider.getValueLabel().getText(), "5(-3)");
    }
    EXPECT_TRUE(own->listeners.empty());
    for (const auto& fake : fakes)
        EXPECT_TRUE(fake->listeners.empty());
}

TEST(ButtonGroupBindingTest, TheGroupWritesAndFollowsItsParameter)
{
    // One choice is 256 parameter steps, so 0, 256 and 512 stand for buttons 0, 1 and 2.
    auto parameter = makeFake("Sound_NoiseType", 0, 2 * 256, false);
    {
        Adaptable<gui_widgets::NoiseTypeComponent> group;
        bindSingleSelectionButtonGroup(group, parameter);
        EXPECT_EQ(group.getNumberOfAdapters(), 2u);
        parameter->setValue(512, nullptr);
        EXPECT_EQ(group.getSelectedIndex(), 2);
        group.buttonClicked(&group.getButton(1));
        EXPECT_EQ(parameter->value, 256);
    }
    EXPECT_TRUE(parameter->listeners.empty());
}

// Four independent toggles as the layer mask's group offers them.
struct MaskGroup : juce::Component, editor_components::MultiSelectionButtonGroupIfc
{
    int getNumButtons() const override { return 4; }
    bool getButtonState(int index) const override { return states[static_cast<size_t>(index)]; }
    // Stores the state without telling the listeners, so a value coming from the parameter is not
    // echoed back to it.
    void setButtonState(int index, bool selected) override { states[static_cast<size_t>(index)] = selected; }
    void setButtonEnabled(int, bool) override {}
    void addListener(Listener* listener) override { listeners.push_back(listener); }
    void removeListener(Listener* listener) override { std::erase(listeners, listener); }

    std::array<bool, 4> states{};
    // Raw pointers the group does not own; a listener has to be removed before it is destroyed.
    std::vector<Listener*> listeners;
};

TEST(ButtonGroupBindingTest, TheLayerMaskWritesAndShowsItsBits)
{
    auto parameter = makeFake("Kit_LayerMask1", 0, 0xffff);
    {
        Adaptable<MaskGroup> group;
        bindLayerMaskButtonGroup(group, parameter);
        EXPECT_EQ(group.listeners.size(), 1u);
        EXPECT_EQ(group.getNumberOfAdapters(), 2u);
        parameter->setValue(0b1010, nullptr);
        // Button i shows bit i: 0b1010 has bits 1 and 3 set.
        EXPECT_EQ(group.states, (std::array<bool, 4>{false, true, false, true}));
        group.states[0] = true;
        // Changing the state alone notifies nobody, so the test calls the listener itself. Bit 0
        // joins 0b1010 and gives 0b1011.
        group.listeners.front()->buttonGroupChanged(group);
        EXPECT_EQ(parameter->value, 0b1011);
    }
    EXPECT_TRUE(parameter->listeners.empty());
}

TEST(GrainKnobBindingTest, TheKnobRecipeBindsTheGrainKnob)
{
    auto parameter = makeFake("Sound_DrumNoiseGrain", 0, 127);
    Adaptable<NoiseGrainKnob> knob;
    bindNoiseGrainKnob(knob, parameter);
    EXPECT_EQ(knob.getNumberOfAdapters(), 4u) << "value, highlight, modulation, menu";
    parameter->setValue(127, nullptr);
    EXPECT_EQ(knob.getValue(), 127.0);
    // The scale runs backwards: the highest value shows the fewest grains.
    EXPECT_EQ(knob.shownGrainCount(), NoiseGrainKnob::kFewestGrains);
}

TEST(AnimatedComponentBindingTest, ACoarseParameterIsShownInStepsOf256)
{
    // Only an explicit false divides by 256, turning the maximum 32512 into 127 and the value
    // 16384 into 64. An unset flag behaves like true and passes values unchanged.
    const struct
    {
        std::optional<bool> fine;
        int divisor;
    } cases[] = {{false, 256}, {true, 1}, {std::nullopt, 1}};
    for (const auto& c : cases)
    {
        auto parameter = makeFake("Sound_Wavefold", 0, 127 * 256, c.fine);
        Adaptable<AnimatedComponent> display(std::make_unique<gui_widgets::OscillatorDriftComponent>(
            0, 4.0f, 4.0f, std::vector<float>{}, marrowin::gui_widgets::VisualizationIfc::IntRange{}));
        bindAnimatedComponent(display, parameter);
        EXPECT_EQ(display.states[0].maxValue, 127 * 256 / c.divisor) << c.divisor;
        parameter->setValue(64 * 256, nullptr);
        EXPECT_EQ(display.states[0].value, 64 * 256 / c.divisor) << c.divisor;
    }
}

TEST(AnimatedComponentBindingTest, ThePairTakesBothRangesAndValuesAtOnceAndWritesBack)
{
    auto detune = makeFake("Sound_SwarmDetune", 0, 127 * 256, false);
    // Both values are set before binding, so the picture can be right only if the bind call itself
    // pushes them.
    detune->value = 32 * 256;
    auto mix = makeFake("Sound_SwarmMix", 0, 100);
    mix->value = 50;
    auto swarm = std::make_unique<gui_widgets::DetuneAndMixComponent>();
    // Taken before the pointer is moved into the display, which then owns the component; the
    // reference is valid only while the display lives.
    auto& picture = *swarm;
    {
        Adaptable<AnimatedComponent> display(std::move(swarm));
        bindAnimatedComponent(display, detune, mix);
        EXPECT_EQ(picture.detuneRange.max, 127);
        EXPECT_EQ(picture.mixRange.max, 100);
        EXPECT_NEAR(picture.detune, 0.6f + 0.35f * 32.0f / 127.0f, 1e-6f);
        EXPECT_NEAR(picture.mix, 0.49f, 1e-6f);

        mix->setValue(100, nullptr);
        EXPECT_NEAR(picture.mix, 0.93f, 1e-6f);
        AnimatedComponent::Listener* adapter = nullptr;
        // Each pass overwrites the result, and the cast gives null for other listener types, so
        // this relies on the animated adapter being the last listener on detune.
        for (const auto& listener : detune->listeners)
            adapter = dynamic_cast<marrowin::AnimatedComponentAdapter*>(listener.get());
        ASSERT_NE(adapter, nullptr);
        // The index follows the order of the bind call: 0 is detune, scaled back up to 2560, and 1
        // is mix, written as it is.
        adapter->animatedParameterChanged(0, 10);
        EXPECT_EQ(detune->value, 10 * 256);
        adapter->animatedParameterChanged(1, 20);
        EXPECT_EQ(mix->value, 20);
    }
    EXPECT_TRUE(detune->listeners.empty());
    EXPECT_TRUE(mix->listeners.empty());
}

TEST(EnvelopeBindingTest, TheGraphsFollowTheirSlots)
{
    auto attack = makeFake("Sound_Attack", 0, 127);
    auto hold = makeFake("Sound_Hold", 0, 127);
    auto decay = makeFake("Sound_Decay", 0, 254);
    {
        Adaptable<widgets::AmpEnvelopeGraph> two;
        bindAmpEnvelopeGraph(two, hold, decay);
        hold->setValue(100, nullptr);
        decay->setValue(127, nullptr);
        EXPECT_FLOAT_EQ(two.hold, 100.0f) << "two values take the second and third slots";
        EXPECT_NEAR(two.decay, 63.5f, 1e-3f) << "254 steps onto the graph's 127";
        EXPECT_FALSE(two.onAttackChanged);

        Adaptable<widgets::AmpEnvelopeGraph> three;
        // Hold and decay now feed two graphs at once; only this one gets an attack parameter and
        // with it an attack callback.
        bindAmpEnvelopeGraph(three, attack, hold, decay);
        attack->setValue(20, nullptr);
        EXPECT_FLOAT_EQ(three.attack, 20.0f);
        EXPECT_TRUE(three.onAttackChanged);
    }

    auto sustain = makeFake("Sound_Sustain", 0, 127);
    Adaptable<NoAttackEnvelopeGraph> graph;
    graph.setSize(200, 100);
    bindEnvelopePanelGraph(graph, decay, sustain);
    EXPECT_FALSE(graph.onAttackChanged) << "no attack to drag";
    decay->setValue(254, nullptr);
    sustain->setValue(64, nullptr);
    EXPECT_EQ(graph.envelope.decay, 127);
    EXPECT_EQ(graph.envelope.sustain, 64);
    // The callback carries no value, so the binding has to read the new sustain from the graph; it
    // must be stored before the call.
    graph.envelope.sustain = 32;
    graph.onSustainChanged();
    EXPECT_EQ(sustain->value, 32);
}
} // namespace
} // namespace linqora::marrowin2
