// What the models' modulation pages share: a destination menu's section and
// the grid of a page of four slots.

#include "editor/components/modulation/ModulationSlots.h"

#include <gtest/gtest.h>

#include <array>

namespace linqora::editor_components
{
namespace
{
// Three parameters with destination numbers 4, 7 and 9, named for the menu.
struct Targets : editor_core::MachineDataObject
{
    Targets()
    {
        for (auto [id, number] : {std::pair{"Alpha", 4}, std::pair{"Beta", 7}, std::pair{"Gamma", 9}})
        {
            addParameter(id, 0, {0, 32767}, false, juce::String(id) + " name");
            // The number is captured by value, so the callback doesn't depend on the loop's
            // variables.
            describeParameter(id, [number](ParameterInfo& info) { info.destinationNumber = number; });
        }
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

// The defaulted comparison lets whole item lists be compared at once, order included.
struct Item
{
    int id;
    juce::String text;
    bool ticked;
    bool operator==(const Item&) const = default;
};

struct Section
{
    juce::String title;
    bool enabled;
    bool ticked;
    std::vector<Item> items;
};

// Reads the one entry of the root menu and fails the test if there is none or a second one. The
// iterator stays on the top level, so the submenu needs its own; without a submenu the item list
// stays empty.
Section onlySection(const juce::PopupMenu& root)
{
    juce::PopupMenu::MenuItemIterator it(root);
    EXPECT_TRUE(it.next());
    const auto& item = it.getItem();
    Section section{item.text, item.isEnabled, item.isTicked, {}};
    if (item.subMenu != nullptr)
        for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next();)
            section.items.push_back({sub.getItem().itemID, sub.getItem().text, sub.getItem().isTicked});
    EXPECT_FALSE(it.next());
    return section;
}

TEST(ModulationSlots, ASectionListsItsRegisteredTargetsByNumberAndTicksTheCurrentOne)
{
    Targets data;
    struct Case
    {
        std::vector<juce::Identifier> targets;
        int current;
        bool ticked;
        std::vector<Item> items;
    };
    // An item's id is its destination number plus one, as JUCE keeps id 0 for a dismissed menu:
    // Beta's 7 becomes 8. Items follow the order of the targets given, so Beta comes before Alpha.
    // In the second case the current 7 belongs to Beta, which isn't in the section, so neither the
    // section nor an item is ticked.
    const Case cases[] = {
        {{"Beta", "Alpha"}, 4, true, {{8, "Beta name", false}, {5, "Alpha name", true}}},
        {{"Alpha", "Gamma"}, 7, false, {{5, "Alpha name", false}, {10, "Gamma name", false}}},
        // A target the object does not register is left out.
        {{"Delta", "Gamma"}, 9, true, {{10, "Gamma name", true}}},
    };
    for (const auto& c : cases)
    {
        juce::PopupMenu root;
        addDestinationSection(root, data, "Title", c.targets, c.current);
        const auto section = onlySection(root);
        EXPECT_EQ(section.title, "Title");
        EXPECT_TRUE(section.enabled);
        EXPECT_EQ(section.ticked, c.ticked) << c.current;
        EXPECT_EQ(section.items, c.items) << c.current;
    }
}

TEST(ModulationSlots, ASectionWithoutTargetsIsDisabledAndItsNamesMayBeTheOwners)
{
    Targets data;
    juce::PopupMenu root;
    // Delta is not registered, so the one target drops out and the section stays in the menu,
    // disabled and empty.
    addDestinationSection(root, data, "Empty", {"Delta"}, 0);
    const auto empty = onlySection(root);
    EXPECT_FALSE(empty.enabled);
    EXPECT_TRUE(empty.items.empty());

    juce::PopupMenu named;
    // The callback's text replaces the registered "Gamma name"; id and tick are worked out as
    // before.
    addDestinationSection(named, data, "Own", {"Gamma"}, 9,
                          [](const juce::Identifier& id) { return "SYN " + id.toString(); });
    EXPECT_EQ(onlySection(named).items, (std::vector<Item>{{10, "SYN Gamma", true}}));
}

TEST(ModulationSlots, FourSlotsFillTheCellsOfTheGrid)
{
    // The slots hold plain pointers into this array, four pieces to a slot, so it is declared
    // first and outlives them.
    std::array<juce::Component, 16> pieces;
    std::array<ModulationSlotViews, 4> slots;
    for (size_t n = 0; n < slots.size(); ++n)
        slots[n] = {&pieces[4 * n], &pieces[4 * n + 1], &pieces[4 * n + 2], &pieces[4 * n + 3]};
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        size_t slot;
        R destinationCaption, box, depthCaption, knob;
    };
    // Slots run down the left column, then down the right. With a margin of 8, 400 x 200 gives
    // cells of (400 - 16) / 2 = 192 by 92, and the captions take the top 16. The knob is centred
    // in the 76 left, at 24 + (76 - 28) / 2 = 48, while the box stays 6 below its caption, at 30.
    // For 417 x 121 the inner 401 x 105 splits into 200 + 201 and 52 + 53, so slot 4 starts at
    // 208, 60.
    const Case cases[] = {
        // 400 x 200: four 192 x 92 cells, the depth part their right 90.
        {400, 200, 0, {8, 8, 102, 16}, {12, 30, 94, 28}, {110, 8, 90, 16}, {110, 48, 90, 28}},
        {400, 200, 1, {8, 100, 102, 16}, {12, 122, 94, 28}, {110, 100, 90, 16}, {110, 140, 90, 28}},
        {400, 200, 2, {200, 8, 102, 16}, {204, 30, 94, 28}, {302, 8, 90, 16}, {302, 48, 90, 28}},
        {400, 200, 3, {200, 100, 102, 16}, {204, 122, 94, 28}, {302, 100, 90, 16}, {302, 140, 90, 28}},
        // Odd inner sizes: the left column and top row take the lower half.
        {417, 121, 3, {208, 60, 111, 16}, {212, 80, 103, 28}, {319, 60, 90, 16}, {319, 80, 90, 28}},
        // Low cells centre the box in what is left below the caption.
        {300, 76, 0, {8, 8, 52, 16}, {12, 24 + (14 - 28) / 2, 44, 28}, {60, 8, 90, 16}, {60, 24 - 7, 90, 28}},
        // Narrow cells: the depth part takes the whole cell, the box none.
        {100, 100, 2, {50, 8, 0, 16}, {54, 24 + (26 - 28) / 2, 0, 28}, {50, 8, 42, 16}, {50 + (42 - 90) / 2, 24 - 1, 90, 28}},
        // Nothing to place in: the fixed sizes stay, around the margin.
        {0, 0, 0, {8, 8, 0, 0}, {12, 8 - 14, 0, 28}, {8, 8, 0, 0}, {8 - 45, 8 - 14, 90, 28}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height) + " slot " + juce::String(c.slot + 1));
        // The same components are laid out again for each case, so the bounds must follow from the
        // given size alone, with nothing left over from the case before.
        layoutModulationSlots(c.width, c.height, slots);
        const auto& s = slots[c.slot];
        EXPECT_EQ(s.destinationCaption->getBounds(), c.destinationCaption);
        EXPECT_EQ(s.destinationBox->getBounds(), c.box);
        EXPECT_EQ(s.depthCaption->getBounds(), c.depthCaption);
        EXPECT_EQ(s.depthKnob->getBounds(), c.knob);
    }
}

TEST(ModulationSlots, FewerSlotsOrMissingPiecesPlaceWhatIsThere)
{
    juce::Component box, knob;
    // The two null captions are skipped, but their strip stays reserved: box and knob land exactly
    // where slot 1 of a full page has them. A lone slot likewise keeps a quarter cell and doesn't
    // grow to fill the page.
    const std::array<ModulationSlotViews, 1> one{{{nullptr, &box, nullptr, &knob}}};
    layoutModulationSlots(400, 200, one);
    EXPECT_EQ(box.getBounds(), juce::Rectangle<int>(12, 30, 94, 28));
    EXPECT_EQ(knob.getBounds(), juce::Rectangle<int>(110, 48, 90, 28));
}
} // namespace
} // namespace linqora::editor_components
