/*
 * Drives the audio device settings panel through its own controls, on virtual devices and a
 * hand-moved timer, so no sound hardware or waiting for real seconds is involved. A test opens a
 * device on the bench, builds a selector over the bench's manager, then clicks or selects and
 * compares the boxes, the channel list and the manager's state. The manager reports changes by
 * message, so tests that look at the panel after a change pump the message loop first. The bench
 * also counts opens and control panel shows, which tells a reopened device from one left alone.
 */
#include "standalone/AudioDeviceSettings.h"

#include "DialogTestBench.h"
#include "editor/widgets/midi/MidiDeviceLists.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::standalone
{
namespace
{
using ChannelList = AudioDeviceSettingsPanel::ChannelSelectorListBox;

// A null box gives an empty list, so an expected list of {} matches both a box the panel did not
// make and a box without items.
juce::StringArray itemTexts(const juce::ComboBox* box)
{
    juce::StringArray texts;
    if (box != nullptr)
        for (int i = 0; i < box->getNumItems(); ++i)
            texts.add(box->getItemText(i));
    return texts;
}

class AudioDeviceSettingsTest : public ::testing::Test
{
protected:
    // The default limit of 256 samples is what cuts the size lists below. The timer hooks replace
    // real time, so periodic work runs when the test advances the timer.
    std::unique_ptr<VostrelAudioDeviceSelectorComponent> makeSelector(int maxBufferSize = 256)
    {
        auto selector = std::make_unique<VostrelAudioDeviceSelectorComponent>(
            bench.manager, 0, 2, true, false, true, false, maxBufferSize, timer.hooks());
        selector->setSize(450, 600);
        return selector;
    }

    // Lets the device manager's change message reach the panel.
    void settle()
    {
        // The condition is never true, so this pumps for the full 50 ms. It suits checks where
        // there is no single event to wait for.
        testsupport::pumpMessagesUntil([] { return false; }, std::chrono::milliseconds(50));
    }

    std::vector<bool> ticks(ChannelList& list)
    {
        std::vector<bool> rows;
        for (int row = 0; row < list.getRowNames().size(); ++row)
            rows.push_back(list.isRowTicked(row));
        return rows;
    }

    // Both outlive the selectors, which are local to the test bodies and are built on this manager
    // and these timer hooks.
    vostrel::testing::DialogTestBench bench;
    foundation::testing::ManualTimer timer;
};
} // namespace

TEST_F(AudioDeviceSettingsTest, TheBoxesOfferTheDevicesRatesAndTheSizesUpToTheLargest)
{
    struct Case
    {
        const char* device;
        double rate;
        int bufferSize;
        juce::StringArray rates;
        juce::StringArray sizes;
    };
    // The times are samples divided by rate: 64 / 44100 is 1.45 ms, shown as 1.5, and 64 / 48000
    // is 1.33 ms, shown as 1.3. The large-buffer device has no size within the limit of 256, hence
    // the empty list. The unclocked device reports no rate, and its times come out as for 48000:
    // 128 / 48000 is 2.67 ms, shown as 2.7.
    const std::vector<Case> cases{
        {"Virtual Output", 44100.0, 128, {"44100 Hz", "48000 Hz"},
         {"64 samples (1.5 ms)", "128 samples (2.9 ms)", "256 samples (5.8 ms)"}},
        {"Virtual Output", 48000.0, 256, {"44100 Hz", "48000 Hz"},
         {"64 samples (1.3 ms)", "128 samples (2.7 ms)", "256 samples (5.3 ms)"}},
        {"Virtual Large Buffers", 48000.0, 512, {"44100 Hz", "48000 Hz"}, {}},
        {"Virtual Unclocked", 0.0, 128, {}, {"128 samples (2.7 ms)", "256 samples (5.3 ms)"}},
    };
    for (const auto& c : cases)
    {
        // An empty string means the device opened; otherwise the manager returns its error text.
        ASSERT_EQ(bench.open(c.device, c.rate, c.bufferSize), "") << c.device;
        auto selector = makeSelector();
        auto* panel = selector->getPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getOutputDeviceBox()->getText(), c.device);
        EXPECT_EQ(itemTexts(panel->getOutputDeviceBox()).joinIntoString("|"),
                  "Virtual Output|Virtual 12 Outputs|Virtual Large Buffers|Virtual Output With Panel|"
                  "Virtual Unclocked|<< none >>");
        EXPECT_EQ(itemTexts(panel->getSampleRateBox()), c.rates) << c.device << " " << c.rate;
        EXPECT_EQ(itemTexts(panel->getBufferSizeBox()), c.sizes) << c.device << " " << c.rate;
        if (!c.sizes.isEmpty())
        {
            // The item id is the buffer size itself, not a position in the list.
            EXPECT_EQ(panel->getBufferSizeBox()->getSelectedId(), c.bufferSize);
        }
        EXPECT_EQ(panel->getControlPanelButton(), nullptr);
        EXPECT_TRUE(panel->getTestButton()->isEnabled());
        EXPECT_EQ(selector->getDeviceTypeBox().getText(), "Virtual");
    }
}

TEST_F(AudioDeviceSettingsTest, TwelveOutputsAreSixPairsOfWhichAtMostThreeAreOnAndTheLastStays)
{
    ASSERT_EQ(bench.open("Virtual 12 Outputs", 48000.0, 128), "");
    auto selector = makeSelector();
    auto* list = selector->getPanel()->getOutputChannelList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRowNames().joinIntoString("|"),
              "Output 1 + 2|Output 3 + 4|Output 5 + 6|Output 7 + 8|Output 9 + 10|Output 11 + 12");
    // Opening with the default channels turns on the first pair, which is the starting point for
    // the steps below.
    EXPECT_EQ(ticks(*list), (std::vector<bool>{true, false, false, false, false, false}));

    struct Step
    {
        int row;
        std::vector<bool> after;
    };
    // The steps build on each other, as one list is used throughout. With pairs 0, 3 and 5 on,
    // turning on 1 would make four; 0 lies before 1 and goes, leaving 1, 3 and 5. Turning on 0
    // then finds none before it, so the highest, 5, goes. Turning off the single pair left has no
    // effect.
    const std::vector<Step> steps{
        {3, {true, false, false, true, false, false}},
        {5, {true, false, false, true, false, true}},
        {1, {false, true, false, true, false, true}}, // the lowest on lies before: it goes
        {0, {true, true, false, true, false, false}}, // none on lies before: the highest goes
        {0, {false, true, false, true, false, false}},
        {1, {false, false, false, true, false, false}},
        {3, {false, false, false, true, false, false}}, // the last pair stays on
    };
    for (const auto& [row, after] : steps)
    {
        list->flipEnablement(row);
        EXPECT_EQ(ticks(*list), after) << "after row " << row;
        // The device is read again after each flip, so the ticks are compared with what is really
        // open. Pair 3, for example, is channels 6 and 7, and both must be on for it to count.
        const auto active = bench.manager.getCurrentAudioDevice()->getActiveOutputChannels();
        for (int pair = 0; pair < 6; ++pair)
            EXPECT_EQ(active[pair * 2] && active[pair * 2 + 1], static_cast<bool>(after[static_cast<size_t>(pair)]))
                << "pair " << pair << " after row " << row;
    }
}

TEST_F(AudioDeviceSettingsTest, PairNamesDropTheCommonWordsOfTheSecond)
{
    struct Case
    {
        const char* first;
        const char* second;
        const char* pair;
    };
    // Whole words are compared, not characters: "Output 11" and "Output 12" give "Output 11 + 12"
    // and not "Output 11 + 2". Blanks at the ends are trimmed, and names with no common word are
    // both kept in full.
    for (const auto& [first, second, pair] : std::vector<Case>{{"Output 1", "Output 2", "Output 1 + 2"},
                                                              {"Output 11", "Output 12", "Output 11 + 12"},
                                                              {"Main L", "Main R", "Main L + R"},
                                                              {" Out 1 ", " Out 2", "Out 1 + 2"},
                                                              {"Left", "Right", "Left + Right"}})
        EXPECT_EQ(ChannelList::getNameForChannelPair(first, second), pair);
}

TEST_F(AudioDeviceSettingsTest, AFailedChangeFillsTheRedLineAndChoosingNoneEmptiesTheBoxes)
{
    ASSERT_EQ(bench.open("Virtual Output"), "");
    auto selector = makeSelector();
    auto* panel = selector->getPanel();
    // The fault is tied to this one device name, so the first device can still be opened again
    // further down.
    bench.bench->setOpenFault("Virtual 12 Outputs", "Device busy");
    foundation::testing::LogCapture log;

    // Item ids count from 1 in list order, so 2 is "Virtual 12 Outputs". The synchronous
    // notification runs the change inside this call, and the error text can be read on the next
    // line.
    panel->getOutputDeviceBox()->setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(panel->getErrorText(), "Device busy");
    EXPECT_EQ(log.count("info outputDeviceName: Virtual 12 Outputs, inputDeviceName: , sampleRate: 44100, bufferSize: "
                        "128, inputChannels: 0, useDefaultInputChannels: true, outputChannels: 3, "
                        "useDefaultOutputChannels: true,"),
              1);
    // The boxes are rebuilt when the manager's change message arrives, so they are checked only
    // after pumping.
    settle();
    EXPECT_EQ(panel->getOutputDeviceBox()->getSelectedId(), -1) << "nothing is open";
    EXPECT_EQ(panel->getSampleRateBox(), nullptr);

    // The next change replaces the red line.
    panel->getOutputDeviceBox()->setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(panel->getErrorText(), "");
    settle();
    EXPECT_NE(panel->getSampleRateBox(), nullptr);

    // The id -1 belongs to the "<< none >>" entry, the same id the box showed when the failed
    // change had left nothing open.
    panel->getOutputDeviceBox()->setSelectedId(-1, juce::sendNotificationSync);
    settle();
    EXPECT_EQ(panel->getSampleRateBox(), nullptr);
    EXPECT_EQ(panel->getBufferSizeBox(), nullptr);
    EXPECT_EQ(panel->getOutputChannelList(), nullptr);
    EXPECT_EQ(panel->getOutputDeviceBox()->getText(), "<< none >>");
    EXPECT_FALSE(panel->getTestButton()->isEnabled());
}

TEST_F(AudioDeviceSettingsTest, ADeviceWithAControlPanelOffersItAndAReset)
{
    ASSERT_EQ(bench.open("Virtual Output With Panel", 48000.0, 128), "");
    auto selector = makeSelector();
    auto* panel = selector->getPanel();
    ASSERT_NE(panel->getControlPanelButton(), nullptr);
    ASSERT_NE(panel->getResetButton(), nullptr);
    // Taken after the device has been opened, so the later counts are differences and do not
    // depend on how many opens the set-up needed.
    const int opens = bench.bench->opens();

    bench.bench->setControlPanelChangesSettings(false);
    // triggerClick posts the click as a message, so the handler runs once the loop is pumped and
    // not in this call.
    panel->getControlPanelButton()->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return bench.bench->controlPanelShows() == 1; }));
    EXPECT_EQ(bench.bench->opens(), opens) << "an unchanged device is left alone";

    bench.bench->setControlPanelChangesSettings(true);
    panel->getControlPanelButton()->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return bench.bench->controlPanelShows() == 2; }));
    EXPECT_EQ(bench.bench->opens(), opens + 1) << "a changed device is opened again";

    panel->getResetButton()->triggerClick();
    // Two more opens than at the start: one after the changed control panel settings and one from
    // this reset. The name check then shows that the reset came back to the same device.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return bench.bench->opens() == opens + 2; }));
    EXPECT_EQ(bench.manager.getAudioDeviceSetup().outputDeviceName, "Virtual Output With Panel");
}

TEST_F(AudioDeviceSettingsTest, TheTestButtonsToneReachesTheOutputs)
{
    // At 48000 Hz, 750 blocks of 64 samples are 48000 samples, exactly one second.
    ASSERT_EQ(bench.open("Virtual Output", 48000.0, 64), "");
    auto selector = makeSelector();
    // 750 whole blocks a second keep the meter's seconds on the tone's.
    ASSERT_TRUE(bench.bench->step(750));
    selector->getPanel()->getTestButton()->triggerClick();
    // Blocks advance only when the test steps them, so the condition itself steps another second
    // at each try until the tone is loud enough on the meter.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
        bench.bench->step(750);
        return bench.bench->meter(0).peak > 0.4f;
    }));
    EXPECT_NEAR(bench.bench->meter(0).frequency, 440.0, 1.0);
}

TEST_F(AudioDeviceSettingsTest, ANewMidiInputIsListedAtTheNextTick)
{
    // The service captures this array by reference, so adding to it or removing from it acts like
    // plugging a device in or out. It must therefore be declared before the service.
    juce::Array<juce::MidiDeviceInfo> inputs;
    inputs.add(juce::MidiDeviceInfo("Keys", "keys-1"));
    widgets_midi::ScopedMidiDeviceService service({[&] { return inputs; }, [] { return juce::Array<juce::MidiDeviceInfo>{}; }});
    auto selector = makeSelector();
    auto* list = selector->getMidiInputList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getDevices().size(), 1);

    inputs.add(juce::MidiDeviceInfo("Pads", "pads-1"));
    // The two advances pin the interval: nothing has changed after 999 ms, and the list is renewed
    // at 1000.
    timer.advance(999);
    EXPECT_EQ(list->getDevices().size(), 1);
    timer.advance(1);
    ASSERT_EQ(list->getDevices().size(), 2);
    EXPECT_EQ(list->getDevices()[1].name, "Pads");

    // Removing the first input checks that a tick also drops devices that have gone, and not just
    // adds new ones.
    inputs.remove(0);
    timer.advance(1000);
    ASSERT_EQ(list->getDevices().size(), 1);
    EXPECT_EQ(list->getDevices()[0].name, "Pads");
}
} // namespace linqora::standalone
