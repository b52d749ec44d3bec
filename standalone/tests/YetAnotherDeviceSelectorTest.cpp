/*
 * Checks the device combo box against the two things it is built from: the list of units the
 * engine reports and the plugin state that holds the selected uid, its name and the auto select
 * flag. A fake connection supplies the engine's answers, so the tests decide what is listed.
 * Picking an item writes to the state, and a change of the state or the list rebuilds the items.
 * Picks are sent synchronously and can be checked at once, while broadcasts arrive through the
 * message queue and have to be pumped.
 */
#include "standalone/YetAnotherDeviceSelector.h"

#include "editor/core/testing/FakeMessageConnection.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::standalone
{
namespace
{
namespace ids = foundation::ids;
using editor_link::VostrelIpcMessages::DeviceDescription;

// The list, the state and the units below use the same value, so the units made here match what
// the list and the state were set up for.
constexpr int kPembrak = 33;

// A unit with audioClients above zero counts as streaming elsewhere and is shown disabled. The uid
// identifies it; the name may be empty.
DeviceDescription unit(uint64_t uid, const char* name, uint16_t audioClients = 0)
{
    return {uid, kPembrak, name, 129, 0, audioClients};
}

// The box's items as "<id> <text> [off] [custom]" with "---" for a separator;
// the listed units (after the separator) sorted, as the engine's order is its own.
std::vector<std::string> describe(juce::ComboBox& box)
{
    std::vector<std::string> special;
    std::vector<std::string> units;
    bool afterSeparator = false;
    // Walks the popup menu rather than the box's own item calls, because separators, enabled flags
    // and custom components can be seen only there.
    for (juce::PopupMenu::MenuItemIterator it(*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
        {
            special.push_back("---");
            afterSeparator = true;
            continue;
        }
        auto text = item.text.toStdString() + (item.isEnabled ? "" : " off")
                    + (item.customComponent != nullptr ? " custom" : "");
        // Units are written without their id, so the expected lists do not depend on how ids are
        // given out. The fixed items before the separator keep theirs.
        if (afterSeparator)
            units.push_back(text);
        else
            special.push_back(std::to_string(item.itemID) + " " + text);
    }
    // Plain byte order, so capitals decide: "Live off", "Studio", "UNKNOWN NAME".
    std::sort(units.begin(), units.end());
    special.insert(special.end(), units.begin(), units.end());
    return special;
}

class YetAnotherDeviceSelectorTest : public ::testing::Test
{
protected:
    // The list needs its connection before the first refresh, so it is handed over before a test
    // body runs.
    YetAnotherDeviceSelectorTest() { list.setMessageConnection(connection); }

    // The answer must be set before refresh asks for it. No change message is sent from here, so a
    // selector that already exists needs one from the test.
    void listUnits(std::vector<DeviceDescription> units)
    {
        connection->setAnswer(true, std::move(units));
        ASSERT_TRUE(list.refresh());
    }

    // A uid of 0 means that nothing is selected. The name is kept beside the uid so that a unit
    // can still be shown when the engine no longer lists it.
    void select(uint64_t uid, const juce::String& name = {})
    {
        // Properties hold signed 64-bit values, so the uid is cast here and cast back in
        // selectedUid, which returns the same bits.
        state.setInt64Property(ids::SelectedDeviceUID, static_cast<juce::int64>(uid));
        state.setSelectedDeviceName(name);
    }

    uint64_t selectedUid() const
    {
        return static_cast<uint64_t>(state.getInt64Property(ids::SelectedDeviceUID, 0));
    }

    // Finds the id by the exact text shown. 0 is free to mean "not found", as JUCE does not allow
    // it as an item id.
    int idOf(YetAnotherDeviceSelector& selector, const juce::String& text)
    {
        auto& box = selector.getComboBox();
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText(i) == text)
                return box.getItemId(i);
        return 0;
    }

    // Declared before list, so the list is destroyed first.
    std::shared_ptr<editor_core::testing::FakeMessageConnection> connection =
        std::make_shared<editor_core::testing::FakeMessageConnection>();
    editor_core::LinqoraDeviceList list{{kPembrak}, 129};
    editor_core::PluginState state{{kPembrak}};
};
} // namespace

TEST_F(YetAnotherDeviceSelectorTest, TheItemsFollowTheSelectionTheListAndAutoSelect)
{
    struct Case
    {
        const char* what;
        std::vector<DeviceDescription> units;
        uint64_t selected;
        const char* selectedName;
        bool autoSelect;
        std::vector<std::string> items;
        const char* text;
    };
    // In the third case the unit with one client is off, and the one with an empty name appears as
    // "UNKNOWN NAME". Once a uid is selected the units are off and Unpair is added, even if the
    // engine lists none. The auto select flag alone changes only the text shown when nothing is
    // selected.
    const std::vector<Case> cases{
        {"nothing listed, auto select on", {}, 0, "", true, {"1001 Auto select custom"}, "No device selected!"},
        {"nothing listed, auto select off", {}, 0, "", false, {"1001 Auto select custom"}, "Please select device!"},
        {"two free units, one streaming elsewhere",
         {unit(0x1a2b, "Studio"), unit(0x2c3d, ""), unit(0x3e4f, "Live", 1)},
         0,
         "",
         true,
         {"1001 Auto select custom", "---", "Live off", "Studio", "UNKNOWN NAME"},
         "No device selected!"},
        {"a listed unit selected: every unit off, Unpair offered",
         {unit(0x1a2b, "Studio"), unit(0x2c3d, "Other")},
         0x1a2b,
         "Studio",
         true,
         {"1001 Auto select custom", "1002 Unpair custom", "---", "Other off", "Studio off"},
         "Studio"},
        {"a selected unit the engine does not list stays under its kept name",
         {unit(0x2c3d, "Other")},
         0x9999,
         "Gone Unit",
         false,
         {"1001 Auto select custom", "1002 Unpair custom", "---", "Gone Unit off", "Other off"},
         "Gone Unit"},
        {"a selected unit with no engine at all", {}, 0x9999, "Gone Unit", true,
         {"1001 Auto select custom", "1002 Unpair custom", "---", "Gone Unit off"}, "Gone Unit"},
    };
    for (const auto& c : cases)
    {
        listUnits(c.units);
        select(c.selected, c.selectedName);
        state.setBoolProperty(ids::AutoSelectDeviceEnabled, c.autoSelect);
        // Made after the list and the state are filled, so the items come from the constructor and
        // no messages have to be pumped.
        YetAnotherDeviceSelector selector(state, list);
        EXPECT_EQ(describe(selector.getComboBox()), c.items) << c.what;
        EXPECT_EQ(selector.getComboBox().getText(), c.text) << c.what;
        // With nothing selected the text is a prompt and not an item, so there is no id to
        // compare.
        if (c.selected != 0)
        {
            EXPECT_EQ(selector.getComboBox().getSelectedId(), idOf(selector, c.text)) << c.what;
        }
    }
}

TEST_F(YetAnotherDeviceSelectorTest, PickingAUnitSelectsItAndUnpairFreesTheOthers)
{
    listUnits({unit(0x1a2b, "Studio"), unit(0x2c3d, "Other")});
    YetAnotherDeviceSelector selector(state, list);
    auto& box = selector.getComboBox();
    foundation::testing::LogCapture log;

    // Looked up by text, because unit ids, unlike 1001 and 1002, are not fixed. The assertion
    // stops the test if the item is missing.
    const int studio = idOf(selector, "Studio");
    ASSERT_GT(studio, 0);
    // Synchronous notice runs the selector's handler inside this call, so the state and the
    // rebuilt items can be checked on the next lines.
    box.setSelectedId(studio, juce::sendNotificationSync);
    EXPECT_EQ(selectedUid(), 0x1a2bu);
    EXPECT_EQ(log.count("info Selected id is " + std::to_string(studio)), 1);
    // The log writes the uid in hexadecimal without a prefix.
    EXPECT_EQ(log.count("info Found device uid 1a2b"), 1);
    EXPECT_EQ(describe(box), (std::vector<std::string>{"1001 Auto select custom", "1002 Unpair custom", "---",
                                                       "Other off", "Studio off"}));
    EXPECT_EQ(box.getText(), "Studio");

    box.setSelectedId(YetAnotherDeviceSelector::unpairId, juce::sendNotificationSync);
    EXPECT_EQ(selectedUid(), 0u);
    // With the uid back at 0 both units can be picked again and the Unpair item has gone.
    EXPECT_EQ(describe(box), (std::vector<std::string>{"1001 Auto select custom", "---", "Other", "Studio"}));
    EXPECT_EQ(box.getText(), "No device selected!");
    // The text's own change notice arrives later and is only logged.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return log.count("info Selected id is 0") >= 1; }));
    // The late notice carries id 0, which belongs to no item, so it must not bring a selection
    // back.
    EXPECT_EQ(selectedUid(), 0u);
}

TEST_F(YetAnotherDeviceSelectorTest, AutoSelectTwiceReturnsToItsFirstValue)
{
    // Starting from both values shows that the item flips the flag rather than setting it: true
    // goes to false and back, and false to true and back.
    for (const bool first : {true, false})
    {
        state.setBoolProperty(ids::AutoSelectDeviceEnabled, first);
        YetAnotherDeviceSelector selector(state, list);
        auto& box = selector.getComboBox();
        box.setSelectedId(YetAnotherDeviceSelector::autoSelectId, juce::sendNotificationSync);
        EXPECT_EQ(state.getBoolPropertyOr(ids::AutoSelectDeviceEnabled, true), !first);
        // The prompt follows the flag: auto select off asks the user to choose, and on just
        // reports that nothing is selected.
        EXPECT_EQ(box.getText(), first ? "Please select device!" : "No device selected!");
        box.setSelectedId(YetAnotherDeviceSelector::autoSelectId, juce::sendNotificationSync);
        EXPECT_EQ(state.getBoolPropertyOr(ids::AutoSelectDeviceEnabled, true), first);
    }
}

TEST_F(YetAnotherDeviceSelectorTest, ABroadcastOfTheListOrTheStateRebuildsTheItems)
{
    YetAnotherDeviceSelector selector(state, list);
    auto& box = selector.getComboBox();
    listUnits({unit(0x1a2b, "Studio")});
    // The refresh in listUnits leaves the open selector as it was; this message is what tells it
    // to rebuild.
    list.sendChangeMessage(juce::Identifier("DeviceListChanged"));
    // JUCE does not count separators as items, so 2 means Auto select and Studio.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return box.getNumItems() == 2; }));
    EXPECT_EQ(describe(box), (std::vector<std::string>{"1001 Auto select custom", "---", "Studio"}));

    // The engine link selected the unit on its own (auto select).
    state.setInt64Property(ids::SelectedDeviceUID, 0x1a2b);
    // The state tells its listeners through the message queue, so the new text shows only after
    // pumping. No name was set here, so "Studio" comes from the listed unit.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return box.getText() == "Studio"; }));
    EXPECT_EQ(describe(box), (std::vector<std::string>{"1001 Auto select custom", "1002 Unpair custom", "---",
                                                       "Studio off"}));
}

TEST_F(YetAnotherDeviceSelectorTest, TheAutoSelectItemDrawsItsBoxBrightWhenOnAndGreyWhenOff)
{
    struct Case
    {
        bool on;
        juce::uint32 colour;
    };
    for (const auto& [on, colour] : std::vector<Case>{{true, 0xfff0f0f0}, {false, 0xffa0a0a0}})
    {
        state.setBoolProperty(ids::AutoSelectDeviceEnabled, on);
        // The item is drawn on its own, without a box or a menu, and takes its on or off look from
        // the state.
        YetAnotherDeviceSelector::AutoSelectOption option(&state);
        int width = 0;
        int height = 0;
        option.getIdealSize(width, height);
        EXPECT_EQ(width, 120);
        EXPECT_EQ(height, 18);
        // A component has no size of its own at first, so the ideal size is applied before the
        // snapshot; otherwise there would be nothing to draw.
        option.setSize(width, height);
        const auto image = option.createComponentSnapshot(option.getLocalBounds(), false);
        // The left edge of the tick box, half way down.
        EXPECT_EQ(image.getPixelAt(2, 9).getARGB(), colour) << on;
        // Nothing paints the background, so pixels outside the tick box stay transparent. Together
        // with the check above this fixes the box's left edge at x = 2.
        EXPECT_EQ(image.getPixelAt(1, 9).getAlpha(), 0) << "nothing left of the box";
    }
}
} // namespace linqora::standalone
