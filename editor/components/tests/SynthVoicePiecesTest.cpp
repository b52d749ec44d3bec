// The pieces two models' synth voice panels share: the chip knobs' texts and
// ranges, the chip voice's rows and knob placement, and the waveform grid's
// rows, selection and change message. Each model's panel tests check them in
// place.

#include "editor/components/panels/ChipKnobs.h"
#include "editor/components/panels/WaveformSelector.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
TEST(ChipKnobs, TextsOfTheWaveformAndSpeedEndAtTheUnitsTops)
{
    struct Text
    {
        double value;
        const char* waveform;
        const char* speed;
    };
    // The values sit on both sides of the places where the texts change kind. From 29 up the
    // waveform is a pulse of value minus 28 per cent, so 56 gives 28% and 127 gives 99%, which 128
    // keeps. The speeds marked (S) begin at 57, and from 65 up the text stays the same.
    const Text texts[] = {
        {0.0, "Sine", "1 / 128T"},        {2.0, "Triangle", "1 / 64T"},      {23.0, "Noise+Square", "1 / 1."},
        {24.0, "Square+Noise", "1 Hz"},   {28.0, "Table 3", "3.13 Hz"},      {29.0, "Pulse 1%", "3.75 Hz"},
        {56.0, "Pulse 28%", "480 Hz"},    {57.0, "Pulse 29%", "240 Hz (S)"}, {65.0, "Pulse 37%", "25 Hz (S)"},
        {66.0, "Pulse 38%", "25 Hz (S)"}, {127.0, "Pulse 99%", "25 Hz (S)"}, {128.0, "Pulse 99%", "25 Hz (S)"},
    };
    for (const auto& t : texts)
    {
        EXPECT_EQ(getChipWaveformText(t.value), t.waveform) << t.value;
        EXPECT_EQ(getChipSpeedText(t.value), t.speed) << t.value;
    }
    ChipWaveformSelectorKnob waveform("Waveform");
    ChipSpeedSelectorKnob speed("Speed");
    EXPECT_EQ(waveform.getMaximum(), 127.0);
    // The speed knob stops at 65, where its last text begins, although the text function also
    // answers for higher values.
    EXPECT_EQ(speed.getMaximum(), 65.0);
    EXPECT_EQ(waveform.textFunction(29.0), "Pulse 1%");
}

TEST(ChipKnobs, TheVoiceRowsTakeTheIdentifiersInColumnOrder)
{
    // The rows keep pointers to these identifiers, as the address check below shows, so the array
    // has to outlive them.
    const juce::Identifier ids[7] = {"T", "W", "S", "D", "O2", "O3", "O4"};
    const auto rows = makeChipVoiceRows({&ids[0], &ids[1], &ids[2], &ids[3], &ids[4], &ids[5], &ids[6]});
    ASSERT_EQ(rows.size(), 7u);
    const char* captions[] = {"Tune", "Waveform", "Speed", "Decay", "Offset 2", "Offset 3", "Offset 4"};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Captions are C strings, so their characters are compared and not their addresses.
        EXPECT_STREQ(rows[i].caption, captions[i]);
        EXPECT_EQ(rows[i].id, &ids[i]);
        EXPECT_EQ(rows[i].style, BindingStyle::valueChange);
    }
    EXPECT_EQ(rows[0].kind, ControlKind::tune);
    EXPECT_STREQ(rows[4].tooltip, "Sets the offset for the second note in a chord, where 0 means "
                                  "off and lets the arp restart.");
    auto offset = rows[6].makeControl();
    EXPECT_EQ(offset->getRange(), juce::Range<double>(-24.0, 24.0));
    // The cast below is to a reference, so a control of another type throws and fails the test
    // instead of giving a null pointer to call through.
    auto decay = rows[3].makeControl();
    EXPECT_EQ(dynamic_cast<widgets::ListKnob&>(*decay).textFunction(127.0), "Inf");

    juce::Component waveform, speed;
    // The waveform knob gains 4 pixels on either side, and the speed knob gives up 4 at each end.
    // At width 100 the first spans 96 to 204 and the second 204 to 296. At width 6 the speed knob
    // would be 6 - 8 = -2 wide, and is held at 0.
    for (auto [w, wide, narrow] :
         {std::tuple{100, juce::Rectangle<int>(96, 20, 108, 57), juce::Rectangle<int>(204, 20, 92, 57)},
          std::tuple{6, juce::Rectangle<int>(96, 20, 14, 57), juce::Rectangle<int>(204, 20, 0, 57)}})
    {
        waveform.setBounds(100, 20, w, 57);
        speed.setBounds(200, 20, w, 57);
        placeChipSelectorKnobs(waveform, speed);
        EXPECT_EQ(waveform.getBounds(), wide) << w;
        EXPECT_EQ(speed.getBounds(), narrow) << w;
    }
}

TEST(WaveformSelector, RowsOfTheGivenCountFromTheTop)
{
    struct Grid
    {
        int perRow, buttons, w, h, index;
        juce::Rectangle<int> box;
    };
    // The row count is the button count over the buttons per row, rounded up, and each button sits
    // 1 pixel inside its cell. In the 99 x 60 grid a cell is 33 x 20, so index 5, row 1 and column
    // 2, starts at 67, 21. A height of 58 over three rows gives whole rows of 19. In the 2 x 1
    // grid the cells shrink to nothing and the sizes stop at 0 instead of going negative.
    const Grid grids[] = {
        // Three a row: seven buttons in three rows of 20.
        {3, 7, 99, 60, 0, {1, 1, 31, 18}},
        {3, 7, 99, 60, 2, {67, 1, 31, 18}},
        {3, 7, 99, 60, 5, {67, 21, 31, 18}},
        {3, 7, 99, 60, 6, {1, 41, 31, 18}},
        {3, 2, 99, 20, 1, {34, 1, 31, 18}},
        // Two a row.
        {2, 6, 92, 58, 5, {47, 39, 44, 17}},
        {3, 7, 2, 1, 6, {1, 1, 0, 0}},
    };
    for (const auto& g : grids)
    {
        WaveformSelector selector(g.perRow, 2);
        for (int i = 0; i < g.buttons; ++i)
            selector.addButton("X", {});
        // Sizing runs the layout, so the buttons are added first for it to count them all.
        selector.setSize(g.w, g.h);
        EXPECT_EQ(selector.buttons[g.index]->getBounds(), g.box) << g.perRow << " " << g.buttons << " " << g.index;
        EXPECT_EQ(selector.buttons[0]->glyphBottomInset, 2);
    }
}

TEST(WaveformSelector, AClickSelectsAndTellsTheListenersAnIndexFromTheUnitOnlyLights)
{
    WaveformSelector selector(3, 2);
    for (const char* glyph : {"X", "Y"})
        selector.addButton(glyph, {});
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    } counter;
    selector.addChangeListener(&counter);

    selector.setSelectedIndex(1);
    EXPECT_TRUE(selector.buttons[1]->getToggleState());
    EXPECT_FALSE(selector.buttons[0]->getToggleState());
    selector.setSelectedIndex(5);
    // The index is kept as given although there are only two buttons, so code that picks a button
    // by it has to ask namesAButton first.
    EXPECT_EQ(selector.selectedIndex, 5);
    EXPECT_FALSE(selector.namesAButton());
    EXPECT_TRUE(selector.buttons[1]->getToggleState()) << "an index past the buttons lights nothing new";

    // triggerClick only posts the click, so nothing has changed until the loop runs.
    selector.buttons[0]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return counter.calls > 0; }));
    EXPECT_EQ(selector.selectedIndex, 0);
    EXPECT_TRUE(selector.buttons[0]->getToggleState());
    EXPECT_FALSE(selector.buttons[1]->getToggleState());
    // The counter is declared after the selector and destroyed before it, so it is taken off the
    // list while both still exist.
    selector.removeChangeListener(&counter);
}
} // namespace
} // namespace linqora::editor_components
