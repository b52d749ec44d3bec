/*
 * Checks which "Load sound into" items addSoundLoadItems puts in a popup menu, going by the
 * machine number in the library entry. itemsOf copies the finished menu into plain Item values, so
 * a whole menu, order included, is compared in one step. One test runs a table of machine numbers
 * against empty menus, the other starts from a menu that already holds an item.
 */
#include "models/torvasse/editor/tables/SoundLoadMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace linqora::torvasse
{
namespace
{
struct Item
{
    int id;
    std::string text;
    bool enabled;
    bool ticked;
    // Compares all four fields, so a wrong enabled or ticked flag fails a test just as a wrong id
    // or text does.
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* os) { *os << item.id << " \"" << item.text << "\""; }

std::vector<Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    // next() has to return true before getItem() may be read; an empty menu gives an empty vector.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back({item.itemID, item.text.toStdString(), item.isEnabled, item.isTicked});
    }
    return items;
}

TEST(SoundLoadMenu, OneItemPerTrackTheSoundsMachinePlaysOn)
{
    const std::vector<std::pair<int, std::string>> tracks{
        {1, "BD 1"}, {2, "SD 2"},  {3, "RS 3"},  {4, "CP 4"},   {5, "BT 5"},   {6, "LT 6"},
        {7, "MT 7"}, {8, "HT 8"},  {9, "CH 9"},  {10, "OH 10"}, {11, "CY 11"}, {12, "CB 12"}};
    // Ids are track numbers counted from 1, hence the id - 1: on({6, 7, 8}) reads tracks[5] to
    // tracks[7] and expects "LT 6", "MT 7" and "HT 8", enabled and unticked.
    const auto on = [&](std::vector<int> ids) {
        std::vector<Item> items;
        for (const int id : ids)
            items.push_back({id, "Load sound into " + tracks[static_cast<size_t>(id - 1)].second, true, false});
        return items;
    };
    struct Case
    {
        int machine;
        std::vector<Item> items;
    };
    const Case cases[] = {
        {0, on({1, 2, 3, 4})},
        {8, on({6, 7, 8})},
        {15, on({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {6, on({3, 4})},
        {7, on({5})},
        {24, on({9, 10})},
        {25, on({11, 12})},
        {40, {}},
        {-1, {}},
        {53, {}},
    };
    for (const auto& c : cases)
    {
        juce::PopupMenu menu;
        editor_core::SoundLibraryEntry entry;
        entry.occupied = true;
        entry.kind = c.machine;
        entry.name = "KICK";
        addSoundLoadItems(menu, entry);
        EXPECT_EQ(itemsOf(menu), c.items) << "machine " << c.machine;
    }
}

TEST(SoundLoadMenu, OnlyAddsToWhatTheMenuHolds)
{
    juce::PopupMenu menu;
    menu.addItem(99, "Preview");
    editor_core::SoundLibraryEntry entry;
    entry.kind = 7;
    addSoundLoadItems(menu, entry);
    const auto items = itemsOf(menu);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 99);
    EXPECT_EQ(items[1], (Item{5, "Load sound into BT 5", true, false}));
}
} // namespace
} // namespace linqora::torvasse
