/*
 * Puts a filter panel on one sound of a MarrowinRig and checks it in both directions: values
 * entering through the rig must show in the panel's widgets, and clicks and slider moves must land
 * in the sound's stored parameters. The base fixture binds the panel once, and its helpers read
 * the stored value or press a button and drain the message queue before anything is compared. Most
 * stored values carry the shown number in the high byte, so filter type 2 is stored as 2 << 8 =
 * 512. The menu fixture adds a desktop window and a menu runner that records what would have been
 * shown.
 */
#include "models/marrowin/editor/panels/FilterPanel.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "models/marrowin/editor/panels/ModulationPopupMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::marrowin
{
namespace
{
using testing::MarrowinRig;

struct FilterPanelTest : ::testing::Test
{
    FilterPanelTest()
    {
        auto& s = sound();
        // The parameters are told apart by position alone, and resonance comes before frequency
        // here, so an exchange of two arguments would cross two sliders instead of failing to
        // build.
        panel.bindParameters(rig.make(s, Sound_FilterResonance), rig.make(s, Sound_FilterFrequency),
                             rig.make(s, Sound_FilterEnvDepth), rig.make(s, Sound_FilterType),
                             rig.make(s, Sound_FilterAttack), rig.make(s, Sound_FilterDecay),
                             rig.make(s, Sound_FilterSustain), rig.make(s, Sound_FilterRelease),
                             rig.make(s, Sound_FilterEnvelopeDelay));
        panel.setHue(11);
        panel.setBounds(0, 0, 560, 170);
        rig.tick();
    }

    // The panel is constructed on this same sound and bound to its parameters. Sound 0 stays free
    // for the test of the unbound panel.
    Marrowin::Sound& sound() { return rig.sound(1); }
    // The result is optional, and an empty optional never equals an int, so a comparison with a
    // number fails when nothing is stored.
    std::optional<int> stored(const juce::Identifier& id) { return MarrowinRig::stored(sound(), id); }

    // The unit's filter type without the panel hearing of it.
    void storeQuietly(int unitNumber) { sound().setValueFromMachine(Sound_FilterType, unitNumber << 8, false); }

    // Presses the button listed for the panel type. A type without an entry presses nothing and
    // reports nothing, so callers must pass one the selector offers.
    void pick(int panelType)
    {
        for (auto& [button, type] : panel.typeSelector.entries)
            if (type == panelType)
                click(*button);
    }

    static void click(juce::Button& button)
    {
        // JUCE posts a triggered click as a message instead of running it at once, so the queue
        // has to be drained before the caller can see the effect.
        button.triggerClick();
        testsupport::deliverQueuedMessages();
    }

    // The selector's lit buttons' types.
    std::vector<int> lit()
    {
        // Types come in the order of the selector's entries. The list is empty while the filter is
        // off, and two lit buttons would show as two elements.
        std::vector<int> types;
        for (auto& [button, type] : panel.typeSelector.entries)
            if (button->getToggleState())
                types.push_back(type);
        return types;
    }

    // Members are destroyed in reverse order: the panel goes first, while the processor it refers
    // to and the look-and-feel still exist.
    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    FilterPanel panel{*rig.processor, rig.sound(1)};
};

TEST(FilterTypeNumbers, PanelTypesToUnitNumbersAndTexts)
{
    struct Case
    {
        int panelType;
        int unitNumber;
        const char* text;
    };
    // Panel types 0, 1 and 3 have a unit number of their own. Type 7 is off, and 2 and 16 stand
    // for types without a unit number, inside and beyond the used range; these too give 0 and
    // "OFF".
    for (const auto& c : std::vector<Case>{{0, 3, "Low-Pass 4"}, {1, 1, "Low-Pass 2"}, {3, 2, "High-Pass 2"},
                                           {7, 0, "OFF"}, {2, 0, "OFF"}, {16, 0, "OFF"}})
    {
        SCOPED_TRACE(c.panelType);
        EXPECT_EQ(filter_type::unitNumberOf(c.panelType), c.unitNumber);
        EXPECT_EQ(filter_type::labelTextOf(c.panelType), c.text);
    }
}

TEST_F(FilterPanelTest, TheUnitsTypeSetsLabelButtonsAndGraphAndWritesNothing)
{
    struct Case
    {
        int unitNumber;
        int panelType;
        bool off;
        const char* text;
        std::vector<int> lit;
    };
    // Off comes second, between two real types, so the later cases also prove that the graph is
    // enabled again, the off button released and a type button lit after an off state.
    const std::vector<Case> cases{{2, 3, false, "High-Pass 2", {3}},
                                  {0, 7, true, "OFF", {}},
                                  {1, 1, false, "Low-Pass 2", {1}},
                                  {3, 0, false, "Low-Pass 4", {0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unitNumber);
        rig.fromUnit(sound(), Sound_FilterType, c.unitNumber << 8);
        EXPECT_EQ(panel.getFilterType(), c.panelType);
        EXPECT_EQ(panel.isFilterOff(), c.off);
        EXPECT_EQ(panel.typeLabel.getText(), c.text);
        EXPECT_EQ(panel.offButton.getToggleState(), c.off);
        EXPECT_EQ(lit(), c.lit);
        EXPECT_EQ(panel.filterGraph.isEnabled(), ! c.off);
        // The parameter must still hold what was put in, so a panel that answered with a different
        // value while updating its widgets would be caught here.
        EXPECT_EQ(stored(Sound_FilterType), c.unitNumber << 8);
    }
}

// The sound's range stops at 3, so such a value reaches the panel only as a
// listener call.
TEST_F(FilterPanelTest, AHighByteAboveThreeKeepsTypeAndFlag)
{
    // Starts from a real type so that there is something to keep: the call below carries 5 << 8 =
    // 1280, whose high byte 5 matches no type.
    rig.fromUnit(sound(), Sound_FilterType, 2 << 8);
    panel.valueChanged(&sound(), Sound_FilterType, 5 << 8);
    EXPECT_EQ(panel.getFilterType(), filter_type::kHighPass2);
    EXPECT_FALSE(panel.isFilterOff());
    EXPECT_EQ(lit(), std::vector<int>{filter_type::kHighPass2});
    EXPECT_EQ(panel.typeLabel.getText(), "High-Pass 2");

    // The same from the off state, where the flag is what must survive: 9 << 8 = 2304 is not zero,
    // yet it must not switch the filter on.
    rig.fromUnit(sound(), Sound_FilterType, 0);
    panel.valueChanged(&sound(), Sound_FilterType, 9 << 8);
    EXPECT_EQ(panel.getFilterType(), filter_type::kOff);
    EXPECT_TRUE(panel.isFilterOff());
    EXPECT_TRUE(panel.offButton.getToggleState());
    EXPECT_EQ(panel.typeLabel.getText(), "OFF");
}

TEST_F(FilterPanelTest, PickingATypeWritesItsUnitNumberOnceAndOffWritesEveryTime)
{
    pick(filter_type::kHighPass2);
    EXPECT_EQ(stored(Sound_FilterType), 2 << 8);
    EXPECT_EQ(panel.typeLabel.getText(), "High-Pass 2");
    EXPECT_TRUE(panel.filterGraph.isEnabled());

    // The selected type again: nothing written.
    storeQuietly(1);
    // The parameter now holds 256 while the panel still has High-Pass 2 selected. A write would
    // bring back 512, so an unchanged 256 shows that the click wrote nothing.
    pick(filter_type::kHighPass2);
    EXPECT_EQ(stored(Sound_FilterType), 1 << 8);

    click(panel.offButton);
    EXPECT_EQ(stored(Sound_FilterType), 0);
    EXPECT_TRUE(panel.offButton.getToggleState());
    EXPECT_TRUE(lit().empty());
    EXPECT_FALSE(panel.filterGraph.isEnabled());
    storeQuietly(3);
    // The panel is already off, but the parameter was quietly set to 768. Unlike a type button,
    // the off button writes regardless, which brings the value back to 0.
    click(panel.offButton);
    EXPECT_EQ(stored(Sound_FilterType), 0);
}

TEST_F(FilterPanelTest, InfiniteDecayKeepsTheFiniteValueAndGivesBack126WhenNoneWasKept)
{
    // 127 in the high byte stands for infinite. The value arrives from outside instead of through
    // the button, so no finite decay has been kept, and switching off falls back to 126 << 8 =
    // 32256, the next step below.
    rig.fromUnit(sound(), Sound_FilterDecay, 127 << 8);
    EXPECT_TRUE(panel.infiniteDecayButton.getToggleState());
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_FilterDecay), 126 << 8);

    // Now there is a finite value to keep: 40 << 8 = 10240 is replaced by 32512 on the first click
    // and comes back on the second.
    rig.fromUnit(sound(), Sound_FilterDecay, 40 << 8);
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_FilterDecay), 127 << 8);
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_FilterDecay), 40 << 8);

    rig.fromUnit(sound(), Sound_FilterRelease, 12 << 8);
    click(panel.infiniteReleaseButton);
    EXPECT_EQ(stored(Sound_FilterRelease), 127 << 8);
}

TEST_F(FilterPanelTest, BoundBoxesFollowTheSound)
{
    rig.fromUnit(sound(), Sound_FilterAttack, 33 << 8);
    // The slider works in stored units, so it reads 33 << 8 = 8448 and not 33.
    EXPECT_EQ(panel.attackSlider.getValue(), 33 << 8);
    // The synchronous notification calls the slider's listeners before setValue returns, so the
    // parameter can be read without draining messages.
    panel.sustainSlider.setValue(20 << 8, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_FilterSustain), 20 << 8);
}

TEST_F(FilterPanelTest, NarrowPanelsGetEmptyHalvesAndTheOffButtonStaysNarrow)
{
    // At 16 pixels there is no room for either half. JUCE calls a rectangle empty when its width
    // or height is zero or less.
    panel.setSize(16, 100);
    EXPECT_TRUE(panel.getLeftArea().isEmpty());
    EXPECT_TRUE(panel.getRightArea().isEmpty());
    // Extra width must not go to the off button: it keeps its 32 pixels and ends exactly where the
    // type selector begins.
    panel.setSize(900, 170);
    EXPECT_EQ(panel.offButton.getWidth(), 32);
    EXPECT_EQ(panel.offButton.getRight(), panel.typeSelector.getX());
}

TEST_F(FilterPanelTest, UnboundPanelWritesNothing)
{
    // Only constructed, with bindParameters never called. It sits on sound 0, which the fixture's
    // bound panel does not use, so a changed value there could only come from this panel.
    FilterPanel unbound(*rig.processor, rig.sound(0));
    int before = -1;
    rig.sound(0).getValue(Sound_FilterType, before);
    click(unbound.offButton);
    EXPECT_EQ(MarrowinRig::stored(rig.sound(0), Sound_FilterType), before);
}

// The panel in a window of its own, right clicks delivered through its peer
// as the window system hands them over: every listener of the press hears
// it, so a second menu would show as a second showing.
struct FilterPanelMenuTest : FilterPanelTest
{
    void SetUp() override
    {
        window.setBounds(100, 100, panel.getWidth(), panel.getHeight());
        window.addAndMakeVisible(panel);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        // Clicks travel through the peer, so the window must have one and be showing first. A
        // failed assertion in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([this] { return window.isShowing() && window.getPeer(); }));
    }

    void TearDown() override
    {
        // The window belongs to this fixture and the panel to its base, so the window is destroyed
        // first. Taking the panel out beforehand ends the parent link while both are alive.
        window.removeFromDesktop();
        window.removeChildComponent(&panel);
    }

    void rightClick(juce::Component& on)
    {
        editor_components::testing::rightClickThroughPeer(window, on, on.getLocalBounds().getCentre(), time);
    }

    // Picks the entries that have id 0 and a submenu title, and returns the titles in menu order.
    // Entries with an id are choices and are passed over.
    static std::vector<juce::String> submenusOf(const juce::PopupMenu& menu)
    {
        std::vector<juce::String> titles;
        for (const auto& entry : editor_components::testing::flatten(menu))
            if (entry.id == 0 && entry.subMenu.isNotEmpty())
                titles.push_back(entry.subMenu);
        return titles;
    }

    // Declared before the scoped runner that refers to it, so the scoped one is destroyed first
    // and never outlives its target.
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scopedRunner{runner};
    juce::Component window;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// Every box of the filter and its envelope opens the menu of the base/width
// and amp panels, once: the parameter's name, the reset, both LFOs and the
// five controller sources; a destination chosen there gets the box's
// modulation slot.
TEST_F(FilterPanelMenuTest, EveryBoxOpensTheModulationMenuOfTheOtherPanelsOnce)
{
    using editor_components::testing::MenuEntry;
    const std::pair<juce::Component*, juce::Identifier> boxes[] = {
        {&panel.frequencySlider, Sound_FilterFrequency}, {&panel.resonanceSlider, Sound_FilterResonance},
        {&panel.envDepthSlider, Sound_FilterEnvDepth},   {&panel.delaySlider, Sound_FilterEnvelopeDelay},
        {&panel.attackSlider, Sound_FilterAttack},       {&panel.decaySlider, Sound_FilterDecay},
        {&panel.sustainSlider, Sound_FilterSustain},     {&panel.releaseSlider, Sound_FilterRelease},
    };
    for (const auto& [box, id] : boxes)
    {
        SCOPED_TRACE(id.toString());
        const auto info = sound().getParameterInfo(id);
        ASSERT_TRUE(info.has_value());
        // The counter runs on over all eight boxes, so each is measured against the value before
        // its own click. Both a missing menu and a doubled one miss the exact increase of 1.
        const int shownBefore = runner.shown;
        rightClick(*box);
        ASSERT_EQ(runner.shown, shownBefore + 1);
        const auto entries = editor_components::testing::flatten(runner.last);
        ASSERT_GE(entries.size(), 2U);
        EXPECT_EQ(entries[0], (MenuEntry{{}, ModulationPopupMenu::kHeaderItem, sound().getParameterName(id), false}));
        EXPECT_EQ(entries[1], (MenuEntry{{}, ModulationPopupMenu::kResetItem, "Reset to default", true}));
        EXPECT_EQ(submenusOf(runner.last), (std::vector<juce::String>{"LFO 1", "LFO 2", "Pitch Bend", "Velocity",
                                                                      "Mod Wheel", "Breath", "Aftertouch"}));
        // Each box writes to the same slot, so it is zeroed first; otherwise the previous box's
        // destination would still be there if the answer wrote nothing.
        sound().setValueFromGui(Sound_VelocityCDestination, 0);
        // Offset 2 within the velocity items selects the C slot, which is the one cleared above
        // and read below.
        runner.answer(ModulationPopupMenu::kVelocityItems + 2);
        EXPECT_EQ(stored(Sound_VelocityCDestination), info->destinationNumber << 8);
    }
}

// The reset writes the parameter's default, a dismissal nothing; the
// infinite switches, like the amp panel's, open no menu.
TEST_F(FilterPanelMenuTest, TheResetWritesTheDefaultAndTheSwitchesOpenNoMenu)
{
    int defaultValue = 0;
    ASSERT_TRUE(sound().getDefaultValue(Sound_FilterFrequency, defaultValue));
    // Moves the value to 5120 first, so that the dismissal has a known value to leave alone before
    // the reset replaces it.
    panel.frequencySlider.setValue(20 << 8, juce::sendNotificationSync);
    ASSERT_EQ(stored(Sound_FilterFrequency), 20 << 8);
    rightClick(panel.frequencySlider);
    runner.answer(0);
    EXPECT_EQ(stored(Sound_FilterFrequency), 20 << 8);
    rightClick(panel.frequencySlider);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(stored(Sound_FilterFrequency), defaultValue);

    const int shownBefore = runner.shown;
    rightClick(panel.infiniteDecayButton);
    rightClick(panel.infiniteReleaseButton);
    rightClick(panel.filterGraph);
    EXPECT_EQ(runner.shown, shownBefore);
}

TEST_F(FilterPanelTest, Pictures)
{
    rig.fromUnit(sound(), Sound_FilterType, 2 << 8);
    rig.fromUnit(sound(), Sound_FilterFrequency, 70 << 8);
    rig.fromUnit(sound(), Sound_FilterResonance, 90 << 8);
    rig.fromUnit(sound(), Sound_FilterAttack, 20 << 8);
    rig.fromUnit(sound(), Sound_FilterDecay, 60 << 8);
    rig.fromUnit(sound(), Sound_FilterSustain, 80 << 8);
    // In its section, as the track tab holds it: the picture check looks at
    // the section's children, and a connector line is one colour throughout.
    juce::Component section;
    section.setSize(panel.getWidth(), panel.getHeight());
    section.addAndMakeVisible(panel);
    testsupport::writeAndCheckPicture(section, testing::pictureFolder(), "filter-panel-high-pass.png");
    const auto image = panel.createComponentSnapshot(panel.getLocalBounds());
    const auto line = panel.decayLine.getBounds();
    // An empty line would have no pixel of its own to sample, so the test stops here instead of
    // comparing a neighbour's colour.
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(image.getPixelAt(line.getCentreX(), line.getY()),
              panel.decayLine.findColour(widgets::RectangleWidget::kColourId));
    // Nothing covers the type buttons: the panel shows them as they draw
    // themselves (the graph's top edge lies under them).
    const auto selector = panel.typeSelector.getBounds();
    // Drawn alone, the selector shows what its pixels should be. Any pixel that differs in the
    // panel's image has been painted over by something else, and counting them gives one number on
    // failure instead of one message per pixel.
    const auto own = panel.typeSelector.createComponentSnapshot(panel.typeSelector.getLocalBounds());
    int differing = 0;
    for (int y = 0; y < selector.getHeight(); ++y)
        for (int x = 0; x < selector.getWidth(); ++x)
            differing += image.getPixelAt(selector.getX() + x, selector.getY() + y) != own.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    rig.fromUnit(sound(), Sound_FilterType, 0);
    testsupport::writeAndCheckPicture(section, testing::pictureFolder(), "filter-panel-off.png");
}
} // namespace
} // namespace linqora::marrowin
