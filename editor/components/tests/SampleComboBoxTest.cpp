// The sample-slot drop-down and the capped update behind it: numbering,
// refreshes that keep the selection quietly, a bank's page of a banked slot
// table, and a burst of change reports folded into two refreshes (the
// timer's ticks called by hand, each one interval gone).

#include "editor/components/panels/SampleComboBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::editor_components
{
namespace
{
// A project's slot table: slot 0 first, names read through
// getSampleSlotNames, which appends.
struct SlotTable
{
    static constexpr int kSampleSlots = 128;
    void getSampleSlotNames(juce::StringArray& out) const
    {
        ++reads;
        out.add("OFF");
        for (int slot = 1; slot < count; ++slot)
            out.add(slot == 12 ? juce::String("<wait>") : "Smp " + juce::String(slot));
    }
    int count = kSampleSlots;
    mutable int reads = 0;
};

// A bank listed through getSampleNames, numbered from 1 by its owner.
struct Bank
{
    void getSampleNames(juce::StringArray& out) const { out.addArray(names); }
    juce::StringArray names{"Kick", "Snare", "Hat"};
};

// Eight banks of 128 slots, shown a bank at a time; slot 300 is empty.
struct BankedSlotTable
{
    void getSampleSlotNames(juce::StringArray& out) const
    {
        out.add("OFF");
        for (int slot = 1; slot < count; ++slot)
            out.add(slot == 300 ? juce::String("---") : "Smp " + juce::String(slot));
    }
    int count = 1024;
};

std::vector<juce::String> texts(const juce::ComboBox& box)
{
    std::vector<juce::String> out;
    for (int i = 0; i < box.getNumItems(); ++i)
        out.push_back(box.getItemText(i));
    return out;
}

struct ChangeCounter : juce::ComboBox::Listener
{
    void comboBoxChanged(juce::ComboBox*) override { ++changes; }
    int changes = 0;
};

struct TorvasseSampleComboBoxTest : ::testing::Test
{
    TorvasseSampleComboBoxTest() { juce::MessageManager::getInstance(); }
    SlotTable table;
    SampleComboBox<SlotTable> box{table};
};

TEST_F(TorvasseSampleComboBoxTest, ASlotTableIsNumberedFromZeroToItsLastSlotWithThreeDigits)
{
    const auto entries = texts(box.combo);
    ASSERT_EQ(entries.size(), 128u);
    const std::pair<size_t, const char*> expected[] = {{0, "000: "}, {9, "009: "}, {99, "099: "}, {127, "127: "}};
    for (const auto& [index, text] : expected)
        EXPECT_EQ(entries[index], text) << index;
    EXPECT_EQ(box.combo.getItemId(0), 1);
    EXPECT_EQ(box.combo.getItemId(127), 128);
    EXPECT_EQ(box.combo.getSelectedId(), 0);
    EXPECT_EQ(box.combo.getTooltip(), "Click to select sample slot from a list.");
    EXPECT_TRUE(box.combo.isOpaque());
    EXPECT_EQ(box.combo.backgroundColour, juce::Colour(0x00000000));
    EXPECT_TRUE(box.combo.isVisible());
    EXPECT_FALSE(box.isTimerRunning());
    EXPECT_FALSE(box.isUpdatePending());
}

TEST_F(TorvasseSampleComboBoxTest, ARefreshNamesEveryEntryAndKeepsTheSelectionQuietly)
{
    ChangeCounter counter;
    box.combo.addListener(&counter);
    box.combo.setSelectedId(8, juce::dontSendNotification);
    box.handleAsyncUpdate();
    const auto entries = texts(box.combo);
    ASSERT_EQ(entries.size(), 128u);
    EXPECT_EQ(entries[0], "000: OFF");
    EXPECT_EQ(entries[7], "007: Smp 7");
    EXPECT_EQ(entries[12], "012: <wait>");
    EXPECT_EQ(entries[127], "127: Smp 127");
    EXPECT_EQ(box.combo.getSelectedId(), 8);
    EXPECT_EQ(box.combo.getText(), "007: Smp 7");
    EXPECT_EQ(counter.changes, 0);
    box.combo.removeListener(&counter);
}

TEST_F(TorvasseSampleComboBoxTest, AShortListLeavesTheEntriesAsTheyWere)
{
    table.count = 127;
    box.handleAsyncUpdate();
    EXPECT_EQ(texts(box.combo)[5], "005: ");
    table.count = 128;
    box.handleAsyncUpdate();
    EXPECT_EQ(texts(box.combo)[5], "005: Smp 5");
    table.count = 100;
    box.handleAsyncUpdate();
    EXPECT_EQ(texts(box.combo)[5], "005: Smp 5");
}

TEST_F(TorvasseSampleComboBoxTest, TenReportsInABurstGiveOneRefreshAtOnceAndOneAnIntervalLater)
{
    // Ten reports within the first half of the interval: no tick between them.
    for (int report = 0; report < 10; ++report)
        box.triggerUpdate();
    EXPECT_EQ(box.getTimerInterval(), 100);
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(table.reads, 1) << "the first report refreshes at once";
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(table.reads, 1);

    box.timerCallback(); // 100 ms
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(table.reads, 2) << "the other nine, one refresh at the interval's end";
    box.timerCallback(); // 200 ms, nothing reported since
    box.handleUpdateNowIfNeeded();
    EXPECT_EQ(table.reads, 2);
    EXPECT_FALSE(box.isTimerRunning());
}

TEST(PagedSampleComboBox, EachPageNamesItsBanksSlotsUnderTheSameNumbersAndKeepsTheSelection)
{
    juce::MessageManager::getInstance();
    BankedSlotTable table;
    SampleComboBox<BankedSlotTable> box(table, 128, 0);
    EXPECT_EQ(box.getPage(), 0);
    EXPECT_EQ(box.getEntriesPerPage(), 128);
    ChangeCounter counter;
    box.combo.addListener(&counter);
    box.combo.setSelectedId(45, juce::dontSendNotification);

    struct Case
    {
        int page;
        size_t index;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "000: OFF"},     // the first page
        {0, 127, "127: Smp 127"},
        {1, 0, "000: Smp 128"}, // a later bank's first row is a slot like any
        {2, 44, "044: ---"},    // an empty slot
        {7, 0, "000: Smp 896"},
        {7, 127, "127: Smp 1023"}, // the last page
        {3, 5, "005: Smp 389"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " row " << c.index);
        box.setPage(c.page);
        box.handleAsyncUpdate();
        const auto entries = texts(box.combo);
        ASSERT_EQ(entries.size(), 128u);
        EXPECT_EQ(entries[c.index], c.text);
        EXPECT_EQ(box.getPage(), c.page);
        EXPECT_EQ(box.combo.getItemId(0), 1);
        EXPECT_EQ(box.combo.getSelectedId(), 45);
    }
    EXPECT_EQ(counter.changes, 0);

    // A unit listing fewer slots than a bank needs: that page leaves the
    // entries as the last one named them.
    box.setPage(1);
    box.handleAsyncUpdate();
    table.count = 300;
    box.setPage(2);
    box.handleAsyncUpdate();
    EXPECT_EQ(texts(box.combo)[0], "000: Smp 128");
    EXPECT_EQ(texts(box.combo)[44], "044: Smp 172");
    // The bank whose slots it lists is named.
    box.setPage(1);
    box.handleAsyncUpdate();
    EXPECT_EQ(texts(box.combo)[127], "127: Smp 255");
    box.combo.removeListener(&counter);
}

TEST(TorvasseSampleComboBoxBank, ABankNumberedFromOneReadsItsSampleNames)
{
    juce::MessageManager::getInstance();
    Bank bank;
    SampleComboBox<Bank> box(bank, 3);
    EXPECT_EQ(texts(box.combo), (std::vector<juce::String>{"1: ", "2: ", "3: "}));
    box.handleAsyncUpdate();
    EXPECT_EQ(texts(box.combo), (std::vector<juce::String>{"1: Kick", "2: Snare", "3: Hat"}));

    SampleComboBox<Bank> tens(bank, 10, 1);
    EXPECT_EQ(texts(tens.combo).front(), "01: ");
    EXPECT_EQ(texts(tens.combo).back(), "10: ");
}

TEST(TorvasseSampleComboBoxBank, TheBoxFillsItsAreaWithItsOwnBackground)
{
    juce::MessageManager::getInstance();
    Bank bank;
    SampleComboBox<Bank> box(bank, 3);
    box.setBounds(0, 0, 60, 20);
    EXPECT_EQ(box.combo.getBounds(), juce::Rectangle<int>(0, 0, 60, 20));
    box.combo.backgroundColour = juce::Colour(0xFF262A29);
    juce::Image image(juce::Image::ARGB, 60, 20, true);
    {
        juce::Graphics g(image);
        box.combo.paint(g);
    }
    // The corner lies outside the look's rounded box, which only grazes it.
    const auto corner = image.getPixelAt(0, 0);
    EXPECT_EQ(corner.getAlpha(), 0xFF);
    EXPECT_NEAR(corner.getRed(), 0x26, 2);
    EXPECT_NEAR(corner.getGreen(), 0x2A, 2);
    EXPECT_NEAR(corner.getBlue(), 0x29, 2);
}
} // namespace
} // namespace linqora::editor_components
