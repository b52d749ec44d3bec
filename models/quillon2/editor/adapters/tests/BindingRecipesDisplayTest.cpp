// The menu a recipe gives a control, opened the way the window system hands
// a right click to JUCE: through the window's peer to the control under the
// pointer (or its child, as the text-box slider's bar).

#include "models/quillon2/editor/adapters/BindingRecipes.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::quillon2
{
namespace
{
// The bound controls are declared after the rig and the window, so they are destroyed before
// either. The rig's parameters therefore outlive the adapters that a test hangs on these controls.
class BindingRecipesDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setOpaque(true);
        window.setBounds(100, 100, 400, 200);
        for (auto* control : std::initializer_list<juce::Component*>{&knob, &box, &button, &band})
            window.addAndMakeVisible(control);
        knob.setBounds(10, 10, 60, 60);
        box.setBounds(100, 10, 60, 30);
        button.setBounds(200, 10, 40, 20);
        band.setBounds(260, 10, 120, 80);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        // The right click goes through the window's peer, so no test may start before the window
        // has one and is showing; both can need messages to be handled first.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([this] { return window.isShowing() && window.getPeer(); }));
    }

    void TearDown() override { window.removeFromDesktop(); }

    // A right press and its release at a point of `on`.
    void rightClick(juce::Component& on, juce::Point<int> at)
    {
        editor_components::testing::rightClickThroughPeer(window, on, at, time);
    }

    testing::Quillon2Rig rig;
    editor_components::testing::RecordingRunner runner;
    // It refers to the runner, so it must be declared after it and destroyed before it.
    editor_components::ScopedMenuRunner scoped{runner};
    juce::Component window;
    Adaptable<widgets::UniversalKnob> knob;
    Adaptable<gui_widgets::TextBoxModSlider> box;
    Adaptable<widgets::ChannelButton> button;
    Adaptable<widgets::BPFilter> band;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(BindingRecipesDisplayTest, ARightClickOpensTheMenuOfEveryControlWhoseRecipeGivesOneAndOfNoGraphOfTwo)
{
    const auto volume = rig.make(rig.sound(2), Sound_AmpVolume);
    const auto pan = rig.make(rig.sound(2), Sound_AmpPan);
    bindUniversalKnob(knob, volume);
    bindTextBoxModSlider(box, pan);
    bindChannelButton(button, volume);
    // Two parameters go to one graph here, and this is the control whose recipe gives no menu,
    // hence the 0 in its case below.
    bindBPFilter(band, volume, pan);

    struct Case
    {
        const char* what;
        juce::Component* on;
        // The point is counted from the control's own corner, not the window's: {60, 40} is the
        // middle of the 120 x 80 band.
        juce::Point<int> at;
        int opened;
    };
    const Case cases[] = {
        {"the knob", &knob, {30, 30}, 1},
        {"the text-box slider's bar", &box.modulationSlider, {5, 1}, 1},
        {"the channel button", &button, {10, 10}, 1},
        {"the band of two parameters", &band, {60, 40}, 0},
    };
    for (const auto& c : cases)
    {
        // One runner counts for the whole loop, so each case is judged by the difference it makes.
        const int before = runner.shown;
        rightClick(*c.on, c.at);
        EXPECT_EQ(runner.shown - before, c.opened) << c.what;
        // An open menu is closed before the next click; in JUCE, 0 is the result of a menu left
        // without a choice.
        if (runner.shown > before)
            runner.answer(0);
    }
}
} // namespace
} // namespace linqora::quillon2
