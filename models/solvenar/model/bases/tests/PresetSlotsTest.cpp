/*
 * Checks the preset slot helpers from the wire up to the pool. Commands are written through a
 * simulated unit link and read back as records, stored names are cut out of fixed character
 * fields, and a pool is filled with names while a listener records what it announces. That last
 * test needs a running message loop, since the announcement arrives through it.
 */
#include "editor/core/TransmittingDataObject.h"
#include "editor/core/testing/UnitLink.h"
#include "models/solvenar/model/bases/PresetSlots.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace linqora::solvenar
{
namespace
{
TEST(PresetSlots, ACommandIsOneHeaderOnlyTransactionOnTheRecordChannel)
{
    editor_core::testing::UnitLink unit;
    // The first number travels in the header's type and the second in its index. A load has no
    // second slot, and kNoSlot shows up there as 0xFFFF.
    ASSERT_TRUE(writePresetSlotCommand(unit.processor(), PresetSlotIfc::kLoadCommand, 3, PresetSlotIfc::kNoSlot));
    ASSERT_TRUE(writePresetSlotCommand(unit.processor(), PresetSlotIfc::kStoreCommand, 3, 5));
    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].header.cmd, 67);
    EXPECT_EQ(records[0].header.type, 3);
    EXPECT_EQ(records[0].header.index, 0xFFFF);
    EXPECT_TRUE(records[0].payload.empty());
    EXPECT_EQ(records[1].header.cmd, 68);
    EXPECT_EQ(records[1].header.index, 5);
    // Sequence numbers must grow in the order of the calls.
    EXPECT_GT(records[1].header.seqNr, records[0].header.seqNr);
}

TEST(PresetSlots, AStoredNameEndsAtItsFirstZeroOrItsLength)
{
    // Fills the field with no terminator, so a reader that relied on a zero would run past the
    // array.
    const char full[32] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
                           'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(storedPresetName(full, sizeof full), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
    // The 'x' behind the zero must not reach the name.
    const char shortName[32] = {'I', 'n', 'i', 't', 0, 'x'};
    EXPECT_EQ(storedPresetName(shortName, sizeof shortName), "Init");
    const char empty[32] = {};
    EXPECT_EQ(storedPresetName(empty, sizeof empty), "");
}

// Satisfies the pool's constructor; refusing every command means the test exercises the names
// alone.
struct NoSlots : PresetSlotIfc
{
    bool storePreset(int) override { return false; }
    bool loadPreset(int) override { return false; }
    bool clearPreset() override { return false; }
    bool sendPresetSlotCommand66(int) override { return false; }
    void updatePresetListAsync() override {}
};

struct Announcements : foundation::SafeChangeListener
{
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        messages.push_back(source->getCurrentMessage().toString().toStdString());
    }
    std::vector<std::string> messages;
};

TEST(PresetSlots, ThePoolHoldsItsSlotCountTakesTheNamesInSlotOrderAndAnnouncesThem)
{
    // Creates the message manager on this thread before anything is posted to it.
    juce::MessageManager::getInstance();
    NoSlots slots;
    PresetPool pool(slots, 512);
    EXPECT_EQ(&pool.getSlots(), &slots);
    Announcements announced;
    pool.addChangeListener(&announced);
    std::vector<juce::String> names(512);
    names[0] = "Init";
    names[511] = "Last";
    pool.applyNames(names);
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Posted after applyNames, so once this marker has run, messages queued earlier have been
    // delivered. The flag is shared because the callback holds its own reference.
    juce::MessageManager::callAsync([done] { done->store(true); });
    while (! done->load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    // One announcement with an empty message covers the whole list, not one for each of the 512
    // names.
    EXPECT_EQ(announced.messages, std::vector<std::string>{""});

    const auto entries = pool.getEntries();
    ASSERT_EQ(entries.size(), 512u);
    EXPECT_EQ(entries[0].name, "Init");
    EXPECT_EQ(entries[511].name, "Last");
    EXPECT_EQ(entries[5].name, "");
    // Slots that were given an empty name, such as 5, still count as occupied.
    for (const auto& e : entries)
    {
        EXPECT_TRUE(e.occupied);
        EXPECT_FALSE(e.flag);
        EXPECT_EQ(e.kind, -1);
        EXPECT_EQ(e.tags, 0);
    }
    // The listener is destroyed before the pool, being declared later, so it must be taken off
    // first.
    pool.removeChangeListener(&announced);
}
} // namespace
} // namespace linqora::solvenar
