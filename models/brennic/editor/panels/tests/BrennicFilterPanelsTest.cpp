/*
 * Checks the two filter panels against one sound, from control to word and from word back to
 * control. Frequencies use the whole word as an 8.8 number, resonance sits in the high byte, and
 * the overdrive, keytrack and envelope depth knobs show that byte less 64. Each graph follows the
 * words too, and a drag or a choice made there or on the type selector is written once its queued
 * messages are delivered. A panel has to be bound before its controls write or open menus. The
 * last test renders both panels to picture files.
 */
#include "models/brennic/editor/panels/FilterPanels.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

// Zero-based, so the popup menus report page 3 for this track.
constexpr int kTrack = 2;

// Makes either filter panel on one shared sound. Two panels of a test thus work on the same model,
// each with its own set of parameters.
struct BrennicFilterPanels : testing::SoundPanelFixture
{
    Brennic::Sound& sound = kit.getSound(kTrack);

    // Works for both panel types because they take the same constructor arguments and both have
    // bindParameters. Passing false leaves out the binding.
    template <typename Panel>
    std::unique_ptr<Panel> make(bool bind = true)
    {
        auto panel = std::make_unique<Panel>(*rig.processor, sound);
        if (bind)
            panel->bindParameters();
        shown(*panel, 560, 124);
        return panel;
    }

    int read(const juce::Identifier& id) { return BrennicPanelsRig::read(sound, id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(sound, id, value); }
};

// The knobs as a user turns them: each writes its word, and a value from
// the unit comes back to the knob.
TEST_F(BrennicFilterPanels, TheKnobsWriteAndFollowTheirWords)
{
    auto one = make<Filter1Panel>();
    auto two = make<Filter2Panel>();
    // Here turned goes in at the knob and written is the word it must produce; fromUnit is a raw
    // word coming in and shown the knob value it must produce.
    struct Case
    {
        widgets::BaseKnob* knob;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // The centred knobs store value + 64 in the high byte: overdrive -64 writes 0, keytrack 63
    // writes 127 << 8, and 0x3000, which is 48 << 8, shows as 48 - 64 = -16. Resonance has no
    // offset, so 0x2000 shows as 32. Frequency passes through unchanged.
    const Case cases[] = {
        {&one->frequencyKnob, Sound_Filter1Frequency, 12345, 12345, 0x4080, 0x4080},
        {&one->resonanceKnob, Sound_Filter1Resonance, 100, 100 << 8, 0x2000, 32},
        {&one->overdriveKnob, Sound_FilterOverdrive, -64, 0, 0x3000, -16},
        {&one->keytrackKnob, Sound_Filter1Keytrack, 63, 127 << 8, 0x6000, 32},
        {&one->envDepthKnob, Sound_Filter1EnvDepth, 0, 64 << 8, 0x0000, -64},
        {&two->frequencyKnob, Sound_Filter2Frequency, 30000, 30000, 0x1000, 0x1000},
        {&two->resonanceKnob, Sound_Filter2Resonance, 5, 5 << 8, 0x7F00, 127},
        {&two->keytrackKnob, Sound_Filter2Keytrack, -1, 63 << 8, 0x4100, 1},
        {&two->envDepthKnob, Sound_Filter2EnvDepth, 20, 84 << 8, 0x7F00, 63},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        // Notified synchronously, so the word is already written when the next line reads it.
        c.knob->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(read(c.id), c.written);
        fromUnit(c.id, c.fromUnit);
        EXPECT_EQ(c.knob->getValue(), c.shown);
        EXPECT_TRUE(c.knob->isVisible());
        EXPECT_TRUE(c.knob->compact);
    }
    // The frequency's read-out is its 8.8 value.
    EXPECT_EQ(one->frequencyKnob.highResLabel.getText(), "64.50");
    // 0x4080 is 16512, and divided by 256 it is 64.5. The graph keeps the half, just as the
    // read-out does.
    EXPECT_EQ(one->graph.frequency, 0x4080 / 256.0f);
    EXPECT_EQ(one->graph.resonance, 32.0f);
    EXPECT_EQ(two->graph.getResonance(), 127.0f);
}

TEST_F(BrennicFilterPanels, TheFourPoleGraphFollowsTheSoundAndItsDragIsWritten)
{
    auto panel = make<Filter1Panel>();
    fromUnit(Sound_Filter1Frequency, 0x4000);
    EXPECT_EQ(panel->frequencyKnob.highResValue, 16384.0);
    EXPECT_EQ(panel->frequencyKnob.getValue(), 16384.0);
    EXPECT_EQ(panel->graph.frequency, 64.0f);

    // The point dragged to 100.5 and 64.9.
    panel->graph.controlPoint.setPointX(100.5f);
    panel->graph.controlPoint.setPointY(64.9f);
    panel->graph.changeListenerCallback(&panel->graph.controlPoint);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    // 100.5 * 256 is 25728, so the frequency keeps its fraction. Resonance loses its own: 64.9
    // becomes 64 and is written as 64 << 8.
    EXPECT_EQ(read(Sound_Filter1Frequency), 25728);
    EXPECT_EQ(read(Sound_Filter1Resonance), 64 << 8);
    EXPECT_EQ(panel->frequencyKnob.highResValue, 25728.0);
    EXPECT_EQ(panel->resonanceKnob.getValue(), 64.0);

    // Any non-zero boost is on; the switch writes 0 or 1.
    fromUnit(Sound_ResonanceBoost, 2);
    EXPECT_TRUE(panel->boostButton.getToggleState());
    EXPECT_TRUE(panel->graph.resonanceBoost);
    widgets::testing::click(panel->boostButton);
    EXPECT_EQ(read(Sound_ResonanceBoost), 0);
    widgets::testing::click(panel->boostButton);
    EXPECT_EQ(read(Sound_ResonanceBoost), 1);
    fromUnit(Sound_ResonanceBoost, 0);
    EXPECT_FALSE(panel->graph.resonanceBoost);
}

// The graph gets resonance with its low byte, so 0x2080 gives 32.5. The type is taken from the
// high byte alone: 0x04FF is type 4, with the low byte neither kept nor rounded up to 5.
TEST_F(BrennicFilterPanels, TheMultimodeFiltersTypeAndResonanceKeepTheirFractions)
{
    auto panel = make<Filter2Panel>();
    fromUnit(Sound_Filter2Resonance, 0x2080);
    EXPECT_EQ(panel->graph.getResonance(), 32.5f);
    fromUnit(Sound_Filter2Type, 0x04FF);
    EXPECT_EQ(panel->typeSelector.getSelectedFilterType(), 4);
    EXPECT_EQ(panel->graph.graph.type, 4);
    fromUnit(Sound_Filter2Type, 1 << 8);
    EXPECT_EQ(panel->graph.graph.type, 1);

    // Clicks the button of the fifth entry, whose index is also the type number written to the
    // high byte.
    widgets::testing::click(*panel->typeSelector.entries[4].first);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(read(Sound_Filter2Type), 4 << 8);
    EXPECT_EQ(panel->graph.graph.type, 4);

    fromUnit(Sound_Filter2Frequency, 0x3000);
    EXPECT_EQ(panel->graph.getFrequency(), 48.0f);
    EXPECT_EQ(panel->frequencyKnob.highResValue, 12288.0);
}

// The graph has no parameter of its own and opens the frequency's menu in both panels. The boost
// button and the caption open none.
TEST_F(BrennicFilterPanels, RightClicksOpenTheMenusOfTheControlsInTheirOrder)
{
    auto one = make<Filter1Panel>();
    expectMenusAndResets(*one, sound,
                         {{&one->frequencyKnob, Sound_Filter1Frequency},
                          {&one->resonanceKnob, Sound_Filter1Resonance},
                          {&one->graph, Sound_Filter1Frequency},
                          {&one->envDepthKnob, Sound_Filter1EnvDepth},
                          {&one->keytrackKnob, Sound_Filter1Keytrack},
                          {&one->overdriveKnob, Sound_FilterOverdrive}});
    // The panel was built from the sound without a page argument, yet its menu has to name the
    // one-based track.
    EXPECT_EQ(one->getPopupMenu().getPage(), kTrack + 1);
    expectNoMenuOn(*one, {&one->boostButton, &one->frequencyCaption});

    auto two = make<Filter2Panel>();
    expectMenusAndResets(*two, sound,
                         {{&two->frequencyKnob, Sound_Filter2Frequency},
                          {&two->resonanceKnob, Sound_Filter2Resonance},
                          {&two->graph, Sound_Filter2Frequency},
                          {&two->envDepthKnob, Sound_Filter2EnvDepth},
                          {&two->keytrackKnob, Sound_Filter2Keytrack},
                          {&two->typeSelector, Sound_Filter2Type}});

    auto unbound = make<Filter1Panel>(false);
    expectNoMenuOn(*unbound, {&unbound->frequencyKnob, &unbound->graph});
    const int resonance = read(Sound_Filter1Resonance);
    // Unbound, the knob still moves its own graph, but the word in the sound stays as it was.
    unbound->resonanceKnob.setValue(7, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_Filter1Resonance), resonance);
    EXPECT_EQ(unbound->graph.resonance, 7.0f);
}

TEST_F(BrennicFilterPanels, DoubleClicksReturnToTheDefaults)
{
    auto one = make<Filter1Panel>();
    auto two = make<Filter2Panel>();
    // Uses EXPECT_TRUE because a fatal assertion can't be used in a function that returns a value.
    const auto defaultOf = [this](const juce::Identifier& id) {
        int stored = 0;
        EXPECT_TRUE(sound.getDefaultValue(id, stored)) << id.toString();
        return stored;
    };
    // The first filter's resonance returns to 0 whatever the sound's default, whereas the second
    // filter's resonance below takes the stored default.
    EXPECT_EQ(one->resonanceKnob.getDoubleClickReturnValue(), 0.0) << "the knob's own";
    EXPECT_EQ(one->overdriveKnob.getDoubleClickReturnValue(), 0.0);
    EXPECT_EQ(one->frequencyKnob.getDoubleClickReturnValue(), defaultOf(Sound_Filter1Frequency));
    // The default goes through the same shift and offset as the knob's value: a stored 64 << 8
    // would return the knob to 0.
    EXPECT_EQ(one->envDepthKnob.getDoubleClickReturnValue(), (defaultOf(Sound_Filter1EnvDepth) >> 8) - 64);
    EXPECT_EQ(two->resonanceKnob.getDoubleClickReturnValue(), defaultOf(Sound_Filter2Resonance) / 256);
    EXPECT_EQ(two->keytrackKnob.getDoubleClickReturnValue(), (defaultOf(Sound_Filter2Keytrack) >> 8) - 64);
}

TEST_F(BrennicFilterPanels, TheLayoutsPlaceTheColumns)
{
    auto one = make<Filter1Panel>();
    // 544 x 108 inside the margin: captions at y 24, knobs at 44.
    EXPECT_EQ(one->frequencyCaption.getBounds(), juce::Rectangle<int>(8, 24, 60, 20));
    EXPECT_EQ(one->frequencyKnob.getBounds(), juce::Rectangle<int>(8, 44, 60, 54));
    EXPECT_EQ(one->resonanceKnob.getBounds(), juce::Rectangle<int>(76, 44, 44, 54));
    EXPECT_EQ(one->graph.getBounds(), juce::Rectangle<int>(133, 16, 170, 92));
    EXPECT_EQ(one->overdriveKnob.getBounds(), juce::Rectangle<int>(316, 44, 44, 54));
    EXPECT_EQ(one->envDepthKnob.getBounds(), juce::Rectangle<int>(428, 44, 60, 54));
    EXPECT_EQ(one->boostButton.getBounds(), juce::Rectangle<int>(488, 24, 60, 53));
    EXPECT_TRUE(one->boostButton.vertical);

    auto two = make<Filter2Panel>();
    // The second panel is laid out at 568 wide, where its columns are symmetrical. The frequency
    // knob starts 10 from the left, the depth knob ends at 498 + 60 = 558, and the type selector
    // is centred on 184 + 100 = 284.
    two->setSize(568, 124);
    EXPECT_EQ(two->frequencyCaption.getBounds(), juce::Rectangle<int>(10, 24, 60, 20));
    EXPECT_EQ(two->resonanceKnob.getBounds(), juce::Rectangle<int>(90, 44, 60, 54));
    EXPECT_EQ(two->typeSelector.getBounds(), juce::Rectangle<int>(184, 7, 200, 20));
    // Inset by 8 from the selector on both sides, so 200 becomes 184, and starting 8 below it at 7
    // + 20 + 8 = 35.
    EXPECT_EQ(two->graph.getBounds(), juce::Rectangle<int>(192, 35, 184, 74));
    EXPECT_EQ(two->envDepthKnob.getBounds(), juce::Rectangle<int>(498, 44, 60, 54));

    // Sizes too small for the columns must still give widths and heights of zero or more: 20 by 40
    // leaves just 4 by 24 inside the margin.
    testing::expectNoNegativeSizes(*one, {{0, 0}, {20, 40}, {200, 60}});
    testing::expectNoNegativeSizes(*two, {{0, 0}, {20, 40}, {200, 60}});
}

// Produces pictures and checks no values of its own. The default look-and-feel is set before any
// panel exists.
TEST(BrennicPanelPictures, TheFilterPanels)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        // Scoped so that both panels and the rig are gone before the default look-and-feel is
        // reset.
        BrennicPanelsRig rig;
        Brennic::Sound& sound = rig.kit().getSound(0);
        // Raw words, put in the sound before the panels are built. Boost is a plain 1, the type
        // and resonances are shifted into the high byte, and the frequencies are whole 8.8 words.
        const std::pair<juce::Identifier, int> values[] = {
            {Sound_Filter1Frequency, 0x4C00}, {Sound_Filter1Resonance, 90 << 8}, {Sound_ResonanceBoost, 1},
            {Sound_FilterOverdrive, 80 << 8}, {Sound_Filter2Frequency, 0x3A00}, {Sound_Filter2Resonance, 70 << 8},
            {Sound_Filter2Type, 4 << 8},      {Sound_Filter2EnvDepth, 30 << 8}};
        for (const auto& [id, value] : values)
            sound.setValueFromMachine(id, value, false);
        Filter1Panel one(*rig.processor, sound);
        one.bindParameters();
        one.setHue(11);
        one.setSize(556, 124);
        Filter2Panel two(*rig.processor, sound);
        two.bindParameters();
        two.setHue(11);
        two.setSize(568, 124);
        rig.tick();
        widgets::testing::writePicture(one, "filter-1.png");
        widgets::testing::writePicture(two, "filter-2.png");
    }
    widgets::testing::ChangeMessageCounter::deliverPending();
    // Has to come before the local look-and-feel goes out of scope, as the desktop would otherwise
    // still be using it.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
