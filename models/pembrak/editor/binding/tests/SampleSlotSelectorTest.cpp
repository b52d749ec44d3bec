/*
 * Checks the sample chooser, which joins a slot box and a play direction box into one parameter
 * value, and the slot box's limited refresh of its sample names. A small settings type supplies
 * the names and counts how often they are read, which shows how many refreshes really ran. The
 * binding test adds a real sound, so it can see what a user's choice stores and that merely
 * showing a value stores nothing.
 */
#include "models/pembrak/editor/binding/SampleSlotSelector.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// A sample listing the test fills, announcing nothing by itself.
struct TestSettings : foundation::SafeChangeBroadcaster
{
    // Even positions get a name such as Smp0 or Smp2, odd ones the text ---, so neighbouring items
    // can be told apart.
    explicit TestSettings(int count)
    {
        for (int i = 0; i < count; ++i)
            names.add(i % 2 == 0 ? "Smp" + juce::String(i) : "---");
    }
    int getNumSamples() const { return names.size(); }
    void getSampleNames(juce::StringArray& out) const
    {
        // Counts refreshes. It is mutable because reading the names is a const call.
        ++reads;
        out.addArray(names);
    }
    juce::StringArray names;
    mutable int reads = 0;
};

using Chooser = SampleSelectionAndPlayModeComponent<TestSettings>;

std::vector<juce::String> itemTexts(const juce::ComboBox& box)
{
    std::vector<juce::String> texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.push_back(box.getItemText(i));
    return texts;
}

// Gives the binding a panel tied to a data object; the inherited constructor is enough.
struct PanelStub : editor_core::MachineDataObject::Listener<int>
{
    using Listener::Listener;
};

TEST(SampleChooser, ValuesPackSlotAndDirectionAroundTheListingSize)
{
    juce::MessageManager::getInstance();
    TestSettings settings(8);
    Chooser chooser(settings);
    struct Case
    {
        int value, slotItem, mode;
    };
    // With 8 samples, values below 8 play in reverse and count the slots backwards: 3 is item 8 -
    // 3 = 5. Values from 8 up play forward: 15 is item 15 - 7 = 8. The two halves therefore meet
    // at the first slot, with 7 and 8.
    const std::vector<Case> cases{{0, 8, Chooser::kReverse}, {7, 1, Chooser::kReverse}, {8, 1, Chooser::kForward},
                                  {15, 8, Chooser::kForward}, {3, 5, Chooser::kReverse}};
    for (const auto& c : cases)
    {
        chooser.showValue(c.value);
        EXPECT_EQ(chooser.sampleBox.combo.getSelectedId(), c.slotItem) << c.value;
        EXPECT_EQ(chooser.playModeBox.getSelectedId(), c.mode) << c.value;
        // Reading the boxes back must give the value that was shown, so the packing loses nothing.
        EXPECT_EQ(chooser.getValue(), std::optional<int>(c.value));
    }
}

TEST(SampleChooser, TheBindingWritesTheUsersChoiceAndNothingWithoutOne)
{
    testing::PembrakRig rig;
    Wembel::Sound& sound = rig.processor->getWembelInterface().getKit().getSound(0);
    PanelStub panel(*rig.processor, &sound, {});
    TestSettings settings(8);
    Chooser chooser(settings);
    const juce::Identifier slot = Sound_SpTwinshotSlot1;
    std::vector<double> heard;
    setOnValueChanged(chooser, &panel, slot, [&](double v) { heard.push_back(v); });
    // A starting value of 768 that differs from what the choices below store, so an unwanted write
    // would be noticed.
    sound.setValueFromGui(slot, 0x300);

    // Only a slot: no value, nothing written or heard.
    chooser.sampleBox.combo.setSelectedId(1, juce::sendNotificationSync);
    int value = -1;
    ASSERT_TRUE(sound.getValue(slot, value));
    EXPECT_EQ(value, 0x300);
    EXPECT_TRUE(heard.empty());

    chooser.playModeBox.setSelectedId(Chooser::kForward, juce::sendNotificationSync);
    ASSERT_TRUE(sound.getValue(slot, value));
    // First slot forward is 8, stored as 8 * 256 = 2048. The slot chosen earlier counts as soon as
    // a direction joins it.
    EXPECT_EQ(value, 2048);
    chooser.playModeBox.setSelectedId(Chooser::kReverse, juce::sendNotificationSync);
    ASSERT_TRUE(sound.getValue(slot, value));
    EXPECT_EQ(value, 7 * 256);
    // The callback hears the packed value itself, before it is multiplied by 256.
    EXPECT_EQ(heard, (std::vector<double>{8, 7}));

    // Shown values are not written back.
    chooser.showValue(12);
    // Had the shown 12 been written back, the slot would now hold 12 * 256 = 3072.
    ASSERT_TRUE(sound.getValue(slot, value));
    EXPECT_EQ(value, 7 * 256);
}

TEST(SampleChooser, PrefixesArePaddedToTheSlotCountAndNamesFollowTheRefresh)
{
    juce::MessageManager::getInstance();
    struct Case
    {
        int slots;
        juce::String first, second, last;
    };
    // The width comes from the digits of the slot count: 127 slots need three, 5 slots one.
    for (const auto& c : std::vector<Case>{{127, "001: ", "002: ", "127: "}, {5, "1: ", "2: ", "5: "}})
    {
        TestSettings settings(c.slots);
        SampleComboBox<TestSettings> box(settings, c.slots);
        // Until the first refresh the items consist of their prefix alone, and none is selected.
        auto texts = itemTexts(box.combo);
        ASSERT_EQ(texts.size(), static_cast<size_t>(c.slots));
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.back(), c.last);
        EXPECT_EQ(box.combo.getSelectedId(), 0);

        // Selected silently before the refresh, which must change the texts without losing the
        // selection.
        box.combo.setSelectedId(2, juce::dontSendNotification);
        box.handleAsyncUpdate();
        texts = itemTexts(box.combo);
        EXPECT_EQ(texts.front(), c.first + "Smp0");
        EXPECT_EQ(texts[1], c.second + "---");
        EXPECT_EQ(box.combo.getSelectedId(), 2);

        // A listing shorter than the slots leaves the texts as they were.
        settings.names.removeRange(0, 1);
        // The listing is now one name short. The new first name would show up below if the box had
        // used it.
        settings.names.set(0, "Other");
        box.handleAsyncUpdate();
        EXPECT_EQ(itemTexts(box.combo).front(), c.first + "Smp0");
    }
}

TEST(SampleChooser, TriggersWithinAnIntervalCollapseIntoOneUpdateAtItsEnd)
{
    juce::MessageManager::getInstance();
    TestSettings settings(4);
    SampleComboBox<TestSettings> box(settings, 4);
    box.triggerUpdate();
    box.triggerUpdate();
    box.triggerUpdate();
    EXPECT_TRUE(box.isTimerRunning());
    // Delivers the first trigger's update; the other two wait for the tick.
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(settings.reads, 1);
    // Nothing is posted at this point, so the read count has to stay the same.
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(settings.reads, 1);

    box.timerCallback(); // the interval ends with a trigger pending
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(settings.reads, 2);
    EXPECT_TRUE(box.isTimerRunning());
    box.timerCallback(); // and one without
    EXPECT_FALSE(box.isTimerRunning());
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(settings.reads, 2);

    // The bank's change message triggers the chooser's refresh.
    Chooser chooser(settings);
    // Runs whatever update is still posted, so that the count taken next is a settled one.
    chooser.sampleBox.handleUpdateNowIfNeeded();
    const int before = settings.reads;
    // With the timer stopped, the trigger caused by the change message is posted at once and need
    // not wait for a tick.
    chooser.sampleBox.stopTimer();
    chooser.changeListenerCallback(&settings);
    chooser.sampleBox.handleUpdateNowIfNeeded();
    EXPECT_EQ(settings.reads, before + 1);
}

TEST(SampleChooser, TheSampleBoxTakesTheTopAndTheModeRowTheBottom)
{
    juce::MessageManager::getInstance();
    TestSettings settings(8);
    Chooser chooser(settings);
    // The odd width shows the rounding: the label gets 101 / 2 = 50 and the mode box the remaining
    // 51. Both rows are 40 high, with 20 left between them.
    chooser.setBounds(0, 0, 101, 100);
    EXPECT_EQ(chooser.sampleBox.getBounds(), juce::Rectangle<int>(0, 0, 101, 40));
    EXPECT_EQ(chooser.playModeLabel.getBounds(), juce::Rectangle<int>(0, 60, 50, 40));
    EXPECT_EQ(chooser.playModeBox.getBounds(), juce::Rectangle<int>(50, 60, 51, 40));
    EXPECT_EQ(chooser.playModeBox.getItemText(0), "Forward");
    EXPECT_EQ(chooser.playModeBox.getItemText(1), "Reverse");
}
} // namespace
} // namespace linqora::pembrak
