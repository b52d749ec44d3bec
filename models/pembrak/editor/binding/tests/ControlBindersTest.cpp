/*
 * Checks the slot layout and the section lookup against expected lists, and the button handlers by
 * calling onClick directly. The on/off and reset handlers write through a panel stub into a sound
 * of the processor rig, and the test reads the value back from that sound. The selector's change
 * messages are flushed by hand, so the test needs no running message loop. The last test compares
 * caption colours in both modes.
 */
#include "models/pembrak/editor/binding/ControlBinders.h"
#include "models/pembrak/editor/binding/PanelSupport.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
TEST(LayoutInLine, FixedSlotsTakeTheirAmountAndProportionalOnesShareTheRest)
{
    using S = LineSlot;
    struct Case
    {
        int width;
        std::array<LineSlot, 8> slots;
        std::vector<int> widths; // of the first slots
        int left;
    };
    // In the first case 300 - 100 leaves 200, shared 1 to 2 as 66 and 133 with one pixel over.
    // Slots not listed default to fixed with amount 0, hence the empty fourth. In the second, 100
    // - 50 - 20 leaves 30, shared as 15 and 15 although a fixed slot lies between them.
    const std::vector<Case> cases{
        {300, {S{100, S::fixed}, S{1, S::proportional}, S{2, S::proportional}}, {100, 66, 133, 0}, 1},
        {100, {S{50, S::fixed}, S{1, S::proportional}, S{20, S::fixed}, S{1, S::proportional}}, {50, 15, 20, 15}, 0},
        // Fixed amounts beyond the width leave the proportional slots empty.
        {100, {S{80, S::fixed}, S{1, S::proportional}, S{40, S::fixed}}, {80, 0, 20}, 0},
    };
    for (const auto& c : cases)
    {
        juce::Rectangle<int> area(10, 5, c.width, 20);
        std::array<juce::Rectangle<int>, 8> out;
        layoutInLine(area, c.slots, out);
        // Advances by the expected widths, so each slot must start exactly where the one before it
        // ended.
        int x = 10;
        for (size_t i = 0; i < c.widths.size(); ++i)
        {
            EXPECT_EQ(out[i], juce::Rectangle<int>(x, 5, c.widths[i], 20)) << c.width << " slot " << i;
            x += c.widths[i];
        }
        EXPECT_EQ(area.getWidth(), c.left) << c.width;
    }
    // A slot of another kind keeps its output as it was.
    juce::Rectangle<int> area(0, 0, 50, 10);
    std::array<juce::Rectangle<int>, 8> out;
    out[1] = {1, 2, 3, 4};
    // Kind 7 is neither fixed nor proportional. Only the first slot is cut off, so the area's left
    // edge ends at 10 rather than 20.
    layoutInLine(area, {S{10, S::fixed}, S{10, 7}}, out);
    EXPECT_EQ(out[1], juce::Rectangle<int>(1, 2, 3, 4));
    EXPECT_EQ(area.getX(), 10);
}

// Offers what the handler templates ask of a panel: the data object, through the listener base,
// and a selected waveform index.
struct PanelStub : editor_core::MachineDataObject::Listener<int>
{
    PanelStub(WembelAudioProcessor& processor, editor_core::MachineDataObject* object)
        : Listener(processor, object, {})
    {
    }
    int getSelectedWaveformIndex() const { return waveform; }
    int waveform = 2;
};

TEST(ButtonHandlers, OnOffAndResetWriteOnlyWithAnIdentifierAndAnObject)
{
    testing::PembrakRig rig;
    Wembel::Sound& sound = rig.processor->getWembelInterface().getKit().getSound(0);
    PanelStub panel(*rig.processor, &sound);
    PanelStub detached(*rig.processor, nullptr);
    // A named local, because the handler keeps the identifier's address and reads it at each
    // click.
    const juce::Identifier punch = Sound_MCKickPunch;
    const juce::Identifier none;
    juce::ToggleButton button;
    auto read = [&](const juce::Identifier& id) {
        // Starts at -1, so a read that fills in nothing is not mistaken for the 0 of an off
        // button.
        int value = -1;
        sound.getValue(id, value);
        return value;
    };

    setOnOffButtonHandler(button, &panel, punch);
    // The state is set silently and onClick called by hand, so the handler runs once per step.
    button.setToggleState(true, juce::dontSendNotification);
    button.onClick();
    EXPECT_EQ(read(punch), 256);
    button.setToggleState(false, juce::dontSendNotification);
    button.onClick();
    EXPECT_EQ(read(punch), 0);
    // Each pass lacks one thing: first the identifier, then the data object. The button is on, so
    // a write would store 256; the 0 left from above shows that none happened.
    for (PanelStub* p : {&panel, &detached})
    {
        setOnOffButtonHandler(button, p, p == &panel ? none : punch);
        button.setToggleState(true, juce::dontSendNotification);
        button.onClick();
        EXPECT_EQ(read(punch), 0);
    }

    setWaveformResetHandler(button, &panel, Sound_VCOWaveform1);
    button.setToggleState(true, juce::dontSendNotification);
    button.onClick();
    // Waveform 2 moves to 8 while the button is on, stored as 2048; switched off, it returns to 2,
    // stored as 512.
    EXPECT_EQ(read(Sound_VCOWaveform1), (2 + 6) * 256);
    button.setToggleState(false, juce::dontSendNotification);
    button.onClick();
    EXPECT_EQ(read(Sound_VCOWaveform1), 2 * 256);
}

// A selector as the sub-oscillator's: it keeps the index and broadcasts.
struct Selector : juce::ChangeBroadcaster
{
    void setSelectedIndex(int index) { selected = index; }
    int selected = -1;
};

struct Heard : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

TEST(ButtonHandlers, ASelectorsButtonsSelectTheirPositionAndTellItsListenersLater)
{
    // The change broadcaster delivers its messages through the message manager, so it has to exist
    // first.
    juce::MessageManager::getInstance();
    Selector selector;
    Heard heard;
    selector.addChangeListener(&heard);
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    for (const char* name : {"Sub Oscillator -2", "Sub Oscillator -1", "Sub Oscillator 0"})
        buttons.push_back(std::make_unique<juce::TextButton>(name));
    setSelectorButtonHandlers(selector, buttons);
    // Clicked out of order, so a handler that held anything but its own position would be noticed.
    for (int position : {2, 0, 1})
    {
        buttons[static_cast<size_t>(position)]->onClick();
        EXPECT_EQ(selector.selected, position);
    }
    // Nothing has been delivered yet. The three pending changes are then merged into a single
    // callback by the dispatch.
    EXPECT_EQ(heard.count, 0);
    selector.dispatchPendingMessages();
    EXPECT_EQ(heard.count, 1);
    // The listener is destroyed before the selector, being declared after it, so it is removed
    // while both still exist.
    selector.removeChangeListener(&heard);
}

TEST(DestinationSections, EachTypeListsItsSectionsInMenuOrder)
{
    EXPECT_EQ(getDestinationSections(0), (std::vector<int>{8, 4, 1}));
    EXPECT_EQ(getDestinationSections(5), (std::vector<int>{16, 32, 8, 2, 1}));
    EXPECT_EQ(getDestinationSections(8), (std::vector<int>{16, 32, 64, 128, 512, 2, 1}));
    // The values 9 and -1 lie just outside the known types 0 to 8, one at each end.
    EXPECT_TRUE(getDestinationSections(9).empty());
    EXPECT_TRUE(getDestinationSections(-1).empty());
}

TEST(ColourScheme, GlobalModeInvertsTheCaptions)
{
    juce::Label a, b;
    setColourScheme(true, {&a, &b});
    EXPECT_EQ(b.findColour(0x200111F), juce::Colour(0xFFFAFAFA));
    EXPECT_EQ(b.findColour(0x200110E), juce::Colour(0xFF1E1E1E));
    // Leaving global mode has to replace both colours again: the first id goes from light to
    // transparent, the second from dark to light.
    setColourScheme(false, {&a, &b});
    EXPECT_EQ(a.findColour(0x200111F), juce::Colours::transparentBlack);
    EXPECT_EQ(a.findColour(0x200110E), juce::Colour(0xFFFAFAFA));
}
} // namespace
} // namespace linqora::pembrak
