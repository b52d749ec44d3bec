/*
 * Checks how listed slot words and cached names combine into the answers for a slot. The words
 * arrive first and the name may follow later, so a slot goes from unanswered to waiting to named.
 * The helper classes make the store call public and put a model's own name lookup ahead of the
 * cache.
 */
#include "models/torvasse/model/shared/ListedSampleSlots.h"

#include <gtest/gtest.h>

namespace linqora::torvasse::Torvasse
{
namespace
{
// What a settings object does with a record's slots.
class RecordedSlots : public ListedSampleSlots
{
public:
    using ListedSampleSlots::ListedSampleSlots;
    using ListedSampleSlots::storeSampleSlot;
};

// A model that names a slot's sample from somewhere before the cache.
class FirstNamedSlots : public RecordedSlots
{
public:
    using RecordedSlots::RecordedSlots;
    // The one hash the override answers itself; others go on to the base class.
    int firstHash = 0;

protected:
    bool getListedSampleName(int hash, juce::String& name) const override
    {
        if (hash != firstHash)
            return RecordedSlots::getListedSampleName(hash, name);
        name = "first";
        return true;
    }
};

TEST(ListedSampleSlots, AnswersEachSlotFromTheListedWordsAndTheInformationCache)
{
    RecordedSlots slots(4);
    const uint32_t named[4] = {9, 0xCAFEu, 44100, 7};
    const uint32_t waiting[4] = {9, 0xBEEFu, 22050, 7};
    slots.storeSampleSlot(1, named);
    // The hash of slot 2 is given no name below, and slot 3 is not stored at all.
    slots.storeSampleSlot(2, waiting);
    slots.getSampleInfoCache().storeName(0xCAFE, "KICK");

    juce::String name = "untouched";
    int size = -1;
    int hash = -1;
    // Slot 0 is "OFF" whether listed or not; it has no size or hash.
    EXPECT_TRUE(slots.getSampleName(0, name));
    EXPECT_EQ(name, "OFF");
    EXPECT_FALSE(slots.getSampleSize(0, size));
    // A refused question leaves the caller's variable alone, so size keeps its initial -1.
    EXPECT_EQ(size, -1);

    EXPECT_TRUE(slots.getSampleName(1, name));
    EXPECT_EQ(name, "KICK");
    EXPECT_TRUE(slots.getSampleSize(1, size));
    EXPECT_EQ(size, 44100);
    EXPECT_TRUE(slots.getSampleHash(1, hash));
    EXPECT_EQ(hash, 0xCAFE);

    // Listed, but its sample's name has not arrived.
    EXPECT_FALSE(slots.getSampleName(2, name));
    EXPECT_EQ(name, "<wait>");
    EXPECT_TRUE(slots.getSampleSize(2, size));
    EXPECT_EQ(size, 22050);

    // Not listed: nothing answered, nothing touched.
    name = "untouched";
    EXPECT_FALSE(slots.getSampleName(3, name));
    EXPECT_EQ(name, "untouched");
    EXPECT_FALSE(slots.getSampleHash(3, hash));
    // Still the hash answered for slot 1.
    EXPECT_EQ(hash, 0xCAFE);

    ListedSampleSlots::SlotWords words{};
    ASSERT_TRUE(slots.findSampleSlot(2, words));
    EXPECT_EQ(words, (ListedSampleSlots::SlotWords{9, 0xBEEFu, 22050, 7}));

    // Names are appended after what the array already holds. Slot 3 shows the waiting text here,
    // although getSampleName left its name untouched.
    juce::StringArray names{"before"};
    slots.getSampleSlotNames(names);
    EXPECT_EQ(names, (juce::StringArray{"before", "OFF", "KICK", "<wait>", "<wait>"}));
}

TEST(ListedSampleSlots, AModelsOwnNameComesBeforeTheCachesAndSlotZeroStaysOff)
{
    FirstNamedSlots slots(3);
    slots.firstHash = 0xCAFE;
    const uint32_t first[4] = {0, 0xCAFEu, 1, 0};
    const uint32_t other[4] = {0, 0xF00Du, 2, 0};
    // Slot 0 gets the very hash the override names, and must still read as OFF.
    slots.storeSampleSlot(0, first);
    slots.storeSampleSlot(1, first);
    slots.storeSampleSlot(2, other);
    // This name would show for slot 1 if the cache were asked before the override.
    slots.getSampleInfoCache().storeName(0xCAFE, "cached");
    slots.getSampleInfoCache().storeName(0xF00D, "other");

    juce::StringArray names;
    slots.getSampleSlotNames(names);
    EXPECT_EQ(names, (juce::StringArray{"OFF", "first", "other"}));
}
} // namespace
} // namespace linqora::torvasse::Torvasse
