// The library menu of a track: banks and ranges of a listing, the texts and
// ids of its positions, and what a choice loads.

#include "models/quillon/editor/common/SoundLibraryMenu.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/components/testsupport/MenuTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace linqora::quillon
{
namespace
{
using Entries = std::vector<editor_core::SoundLibraryEntry>;

// Gives each entry its index as position and leaves the names as constructed, which the tests
// expect to show as "Empty".
Entries listing(int size)
{
    Entries entries(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        entries[static_cast<size_t>(i)].position = i;
    return entries;
}

// Every leaf item with the titles of the submenus above it, whether the item
// and each of those submenus is enabled, and whether it is ticked.
struct Leaf
{
    juce::String path;
    int id;
    bool enabled = true;
    bool ticked = false;
    bool operator==(const Leaf&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the fields in a failure message
// instead of raw bytes; the two states appear when they differ from the defaults.
void PrintTo(const Leaf& leaf, std::ostream* os)
{
    *os << "{" << leaf.path << ", " << leaf.id << (leaf.enabled ? "" : ", disabled")
        << (leaf.ticked ? ", ticked" : "") << "}";
}

// Walks the menu depth first, so leaves come out in display order. The enabled state is combined
// on the way down: an enabled item under a disabled bank is recorded as disabled.
void collectLeaves(const juce::PopupMenu& menu, const juce::String& path, bool enabled, std::vector<Leaf>& out)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
            collectLeaves(*item.subMenu, path + item.text + "/", enabled && item.isEnabled, out);
        else if (! item.isSeparator)
            out.push_back({path + item.text, item.itemID, enabled && item.isEnabled, item.isTicked});
    }
}

std::vector<Leaf> leaves(const juce::PopupMenu& menu)
{
    std::vector<Leaf> out;
    collectLeaves(menu, {}, true, out);
    return out;
}

// The titles of a menu's own entries and whether each is enabled.
std::vector<std::pair<juce::String, bool>> titles(const juce::PopupMenu& menu)
{
    std::vector<std::pair<juce::String, bool>> out;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        out.emplace_back(it.getItem().text, it.getItem().isEnabled);
    return out;
}

// Returns the submenu of the first entry with that title, or null when no entry matches or the
// match has none. The pointer belongs to the menu and must not be used after the menu is gone.
const juce::PopupMenu* subMenuOf(const juce::PopupMenu& menu, const juce::String& title)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == title)
            return it.getItem().subMenu.get();
    return nullptr;
}

const std::vector<juce::String> kBankTitles = {"A", "B", "C", "D", "E", "F", "G", "H"};

TEST(QuillonSoundLibraryMenuTest, ThirtyTwoEntriesFromTheFirstAsNumberInTheBankAndName)
{
    auto entries = listing(600);
    entries[299].name = "DEEP KICK";
    entries[300].name = "";
    // The text and id come from the record's own position, not its place in
    // the listing.
    entries[520].position = 1000;
    entries[520].name = "MOVED";
    struct Case
    {
        int first;
        std::vector<editor_components::testing::MenuItem> expected; // a few of the items, by index
        // Indexes into the returned items, parallel to the expected ones: the second expected item
        // is compared with the item at the second index.
        std::vector<int> at;
    };
    // Start 288 is 256 + 32, so its first item is number 33 of bank B. Index 8 from 512 is the
    // moved entry: position 1000 gives id 1001, and 1000 & 0xFF is 232, shown as 233.
    const Case cases[] = {
        {0, {{1, "1 - Empty", true}, {32, "32 - Empty", true}}, {0, 31}},
        {288, {{289, "33 - Empty", true}, {300, "44 - DEEP KICK", true}, {301, "45 - Empty", true}}, {0, 11, 12}},
        {512, {{513, "1 - Empty", true}, {1001, "233 - MOVED", true}}, {0, 8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        const auto items = editor_components::testing::menuItemsOf(collectSoundEntries(entries, c.first));
        ASSERT_EQ(items.size(), 32u) << "every entry, empty ones too";
        for (size_t i = 0; i < c.at.size(); ++i)
            EXPECT_EQ(items[static_cast<size_t>(c.at[i])], c.expected[i]);
        // Covers the items not spelled out above: neighbours must not share an id.
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_NE(items[i].id, items[i - 1].id);
    }
    EXPECT_EQ(editor_components::testing::menuItemsOf(collectSoundEntries(entries, 590)).size(), 10u)
        << "nothing is read past the listing";
}

TEST(QuillonSoundLibraryMenuTest, AFullLibraryGivesEightBanksOfEightRanges)
{
    auto entries = listing(2048);
    entries[299].name = "DEEP KICK";
    entries[2047].name = "LAST";
    const auto menu = buildSoundMenu(entries);

    std::vector<std::pair<juce::String, bool>> banks;
    for (const auto& title : kBankTitles)
        banks.emplace_back(title, true);
    EXPECT_EQ(titles(menu), banks);
    const std::vector<std::pair<juce::String, bool>> ranges = {
        {"1 - 32", true},    {"33 - 64", true},   {"65 - 96", true},   {"97 - 128", true},
        {"129 - 160", true}, {"161 - 192", true}, {"193 - 224", true}, {"225 - 256", true}};
    for (const auto& title : kBankTitles)
    {
        SCOPED_TRACE(title);
        const auto* bank = subMenuOf(menu, title);
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(titles(*bank), ranges);
    }

    const auto all = leaves(menu);
    ASSERT_EQ(all.size(), 2048u);
    // Depth-first order makes the ids run from 1 to 2048 without a gap, which would fail if a
    // range were skipped, repeated or out of order.
    for (size_t i = 0; i < all.size(); ++i)
    {
        ASSERT_EQ(all[i].id, static_cast<int>(i) + 1) << "each position once, in order";
        ASSERT_TRUE(all[i].enabled && ! all[i].ticked) << all[i].path;
    }
    // Position 299 is 256 + 43: bank B, where 43 falls in the range 33 - 64 as number 44.
    EXPECT_EQ(all[299], (Leaf{"B/33 - 64/44 - DEEP KICK", 300}));
    EXPECT_EQ(all[300], (Leaf{"B/33 - 64/45 - Empty", 301}));
    EXPECT_EQ(all[0], (Leaf{"A/1 - 32/1 - Empty", 1}));
    EXPECT_EQ(all[2047], (Leaf{"H/225 - 256/256 - LAST", 2048}));
}

TEST(QuillonSoundLibraryMenuTest, OnlyCompleteBanksAreFilledTheOthersShownDisabled)
{
    struct Case
    {
        int size;
        int filledBanks;
    };
    // 2100: what lies past the eighth bank is not listed.
    const Case cases[] = {{300, 1}, {255, 0}, {0, 0}, {256, 1}, {1023, 3}, {2100, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        const auto menu = buildSoundMenu(listing(c.size));
        std::vector<std::pair<juce::String, bool>> banks;
        for (size_t b = 0; b < kBankTitles.size(); ++b)
            banks.emplace_back(kBankTitles[b], static_cast<int>(b) < c.filledBanks);
        EXPECT_EQ(titles(menu), banks);
        const auto all = leaves(menu);
        ASSERT_EQ(all.size(), static_cast<size_t>(256 * c.filledBanks));
        // Sizes 0 and 255 give no leaves, and back() on an empty vector is undefined.
        if (! all.empty())
        {
            EXPECT_EQ(all.back().id, 256 * c.filledBanks);
        }
        for (size_t b = static_cast<size_t>(c.filledBanks); b < kBankTitles.size(); ++b)
            EXPECT_EQ(subMenuOf(menu, kBankTitles[b])->getNumItems(), 0);
    }
}

// Takes the machine's place and records the loads as track and position; the other calls do
// nothing.
struct RecordingLibrary : editor_core::MachineSoundLibraryIfc
{
    void storeLibrarySound(int, int) override {}
    void removeLibrarySound(int) override {}
    void refreshBank(int) override {}
    void saveTrackSound(int, int) override {}
    void loadSoundToTrack(int track, int position) override { loads.emplace_back(track, position); }
    void copyPoolSoundToLibrary(int, int) override {}
    void copyLibrarySoundToPool(int, int) override {}
    void deleteSound(int) override {}
    std::vector<std::pair<int, int>> loads;
};

struct QuillonSoundMenuTest : ::testing::Test
{
    // The library takes the machine's address and the scoped runner takes the runner, so each is
    // declared after what it refers to.
    RecordingLibrary machine;
    editor_core::SoundLibrary library{&machine, 2048};
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
    // Held by pointer so that a test can destroy the button while its menu is open.
    std::unique_ptr<juce::TextButton> button = std::make_unique<juce::TextButton>("Load...");
};

TEST_F(QuillonSoundMenuTest, AChoiceLoadsItsPositionIntoTheTrackWhileTheButtonIsLitUntilTheAnswer)
{
    struct Case
    {
        int track;
        int answer;
        std::vector<std::pair<int, int>> loads;
    };
    // Each answer is an item id, one above its position. 9000 is limited to the highest position,
    // 4095, even though this library was created with 2048. 0 is a dismissal and loads nothing.
    const Case cases[] = {{3, 300, {{3, 299}}},
                          {0, 1, {{0, 0}}},
                          {7, 2048, {{7, 2047}}},
                          {5, 9000, {{5, 4095}}},
                          {2, 0, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        machine.loads.clear();
        // The runner lives through all the cases, so its count is compared with the value before
        // this opening.
        const int shown = runner.shown;
        showSoundMenu(*button, library, machine, c.track);
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_TRUE(button->getToggleState());
        EXPECT_EQ(titles(runner.last).size(), 8u);
        EXPECT_TRUE(machine.loads.empty()) << "nothing before the answer";
        runner.answer(c.answer);
        EXPECT_FALSE(button->getToggleState());
        EXPECT_EQ(machine.loads, c.loads);
    }
}

// Keeps the placement a menu asks for.
struct PlacingRunner : editor_components::testing::RecordingRunner
{
    void showPlaced(juce::PopupMenu menu, const juce::PopupMenu::Options& asked,
                    std::function<void(int)> done) override
    {
        // Notes the options, then passes the menu and its callback on, so the base runner records
        // and answers them as usual.
        options = asked;
        show(std::move(menu), std::move(done));
    }
    juce::PopupMenu::Options options;
};

TEST(QuillonSoundMenuPlacementTest, TheMenuOpensUnderTheButtonAtLeastAsWideInOneColumnOfTallItems)
{
    RecordingLibrary machine;
    editor_core::SoundLibrary library{&machine, 2048};
    PlacingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
    juce::TextButton button("Load...");
    // The width of 70 is expected back below as the menu's minimum width, so the two must change
    // together.
    button.setBounds(470, 20, 70, 28);
    showSoundMenu(button, library, machine, 0);
    EXPECT_EQ(runner.options.getTargetComponent(), &button);
    EXPECT_EQ(runner.options.getMinimumWidth(), 70);
    EXPECT_EQ(runner.options.getMaximumNumColumns(), 1);
    EXPECT_EQ(runner.options.getStandardItemHeight(), 28);
    runner.answer(0);
}

TEST_F(QuillonSoundMenuTest, TheMenuIsTheLibrarysListingAtTheOpeningAndNothingLoadsOnceTheButtonIsGone)
{
    // 300 entries complete bank A alone, so the titles below show that the menu follows the
    // library passed in and not the fixture's full one.
    editor_core::SoundLibrary shortLibrary{&machine, 300};
    showSoundMenu(*button, shortLibrary, machine, 1);
    EXPECT_EQ(titles(runner.last), (std::vector<std::pair<juce::String, bool>>{
                                       {"A", true}, {"B", false}, {"C", false}, {"D", false},
                                       {"E", false}, {"F", false}, {"G", false}, {"H", false}}));
    // The menu is still open here. Id 12 would load position 11 if the button still existed.
    button.reset();
    runner.answer(12);
    EXPECT_TRUE(machine.loads.empty());
}
} // namespace
} // namespace linqora::quillon
