/*
 * Pins down how a unit's state number becomes table cells, tooltips, balloon text, the tray
 * tooltip and help messages. The tests build units with entry() and pass them to the table's
 * model, the free text functions or a HelpMessageList, then compare the results, mostly as whole
 * strings. They share one grouping of the states: 4 to 9 are faults, 10 is drawn in red without
 * being a fault, and numbers outside 0 to 10 read as idle. Changing a wording or a state's group
 * therefore touches several tables here.
 */
#include "engine/window/DevicesTab.h"
#include "engine/window/DeviceStateTexts.h"
#include "engine/window/HelpMessageList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace linqora::engine_window
{
namespace
{
using engine_app::ConnectedDeviceEntry;

// The version is fixed and the product type defaults to 33, so entries in a test differ just in
// the values it spells out.
ConnectedDeviceEntry entry(const juce::String& name, int32_t state, int32_t productType = 33)
{
    return {name, productType, "1.10", state};
}

// What the table and the tray say of a unit in each state.
TEST(DeviceStateTexts, EveryStateHasItsWordTooltipAndBalloonLine)
{
    struct Case
    {
        int32_t state;
        const char* cell;
        const char* tooltip;
        const char* balloon; // for a unit named Pembrak; empty: none
        bool red;
    };
    // State 10 shares the tooltip of 8 but has its own word and no balloon line. The last two rows
    // lie just outside the known range on either side and must read exactly like state 2.
    const Case cases[] = {
        {0, "initializing", "Initializing the device", "", false},
        {1, "measuring", "Measuring latency for the device", "", false},
        {2, "idle", "No plugin is connected to the device", "", false},
        {3, "active", "A plugin is connected to the device", "", false},
        {4, "Fault",
         "A fault occurred while communicating with the device, please reconnect the USB cable or restart the device",
         "A fault occurred while communicating with \"Pembrak\"", true},
        {5, "Fault", "Latency measurement failed, please reconnect the USB cable or restart the device",
         "Latency measurement failed for \"Pembrak\"", true},
        {6, "Fault", "Unreliable latency measurement result, please reconnect the USB cable or restart the device",
         "Unreliable latency measurement result for \"Pembrak\"", true},
        {7, "Fault", "The measured latency is too high, please reconnect the USB cable or restart the device",
         "The measured latency is too high for \"Pembrak\"", true},
        {8, "incompatible", "The firmware is incompatible, please update to a suitable version",
         "The firmware in \"Pembrak\" is incompatible. Please update to a suitable version", true},
        {9, "Not in Linqora mode",
         "The device is not in Linqora mode. Please navigate to the device USB settings page and set the device to "
         "Linqora mode",
         "\"Pembrak\" is not in Linqora Mode. Please navigate to your device USB settings and change to Linqora mode",
         true},
        {10, "Update firmware", "The firmware is incompatible, please update to a suitable version", "", true},
        {11, "idle", "No plugin is connected to the device", "", false},
        {-1, "idle", "No plugin is connected to the device", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        ConnectedDevicesListBoxModel model;
        model.entries = {entry("Pembrak", c.state)};
        EXPECT_EQ(model.getCellText(0, ConnectedDevicesListBoxModel::statusColumn), c.cell);
        EXPECT_EQ(model.getCellTooltip(0, ConnectedDevicesListBoxModel::statusColumn), c.tooltip);
        EXPECT_EQ(balloonLineFor(c.state, "Pembrak"), c.balloon);
        EXPECT_EQ(model.getTextColour(0) == juce::Colour(0xffff0000), c.red);
        // Red text and fault are separate questions: state 10 is red but not a fault, so neither
        // may be derived from the other.
        EXPECT_EQ(isFaultState(c.state), c.state >= 4 && c.state <= 9);
    }
}

TEST(DeviceStateTexts, TheTableShowsNameModelAndVersionAndTipsThem)
{
    ConnectedDevicesListBoxModel model;
    model.entries = {entry("Studio", 2, 33), entry("Booting", 0, 2)};
    EXPECT_EQ(model.getNumRows(), 2);
    EXPECT_EQ(model.getCellText(0, ConnectedDevicesListBoxModel::nameColumn), "Studio");
    EXPECT_EQ(model.getCellText(0, ConnectedDevicesListBoxModel::typeColumn), "Pembrak");
    EXPECT_EQ(model.getCellText(0, ConnectedDevicesListBoxModel::versionColumn), "1.10");
    EXPECT_EQ(model.getCellTooltip(0, ConnectedDevicesListBoxModel::nameColumn), "Studio");
    EXPECT_EQ(model.getCellTooltip(0, ConnectedDevicesListBoxModel::versionColumn), "1.10");
    // The model column is the one without a tip.
    EXPECT_EQ(model.getCellTooltip(0, ConnectedDevicesListBoxModel::typeColumn), "");
    // A unit still initializing has no name in the table yet, but its tip has.
    EXPECT_EQ(model.getCellText(1, ConnectedDevicesListBoxModel::nameColumn), "");
    EXPECT_EQ(model.getCellTooltip(1, ConnectedDevicesListBoxModel::nameColumn), "Booting");
    EXPECT_EQ(model.getCellText(1, ConnectedDevicesListBoxModel::typeColumn), "Brennic");
    // With two entries, row 2 is one past the end and row -1 one before the start. Both must give
    // empty text instead of reading outside the entries, since JUCE may ask a table model about
    // rows it does not have. Column 5 is checked the same way.
    for (const int column : {1, 2, 3, 4})
    {
        EXPECT_EQ(model.getCellText(2, column), "");
        EXPECT_EQ(model.getCellTooltip(-1, column), "");
    }
    EXPECT_EQ(model.getCellText(0, 5), "");
}

TEST(DeviceStateTexts, BalloonNamesAreQuotedOnceAndHelpNamesAlways)
{
    struct Case
    {
        const char* name;
        const char* balloonQuoted;
    };
    // A quote is added just on the side where it is missing. An empty name and a name that is a
    // single quote both end up as a bare pair of quotes.
    const Case cases[] = {
        {"Pembrak", "\"Pembrak\""},
        {"\"Pembrak\"", "\"Pembrak\""},
        {"\"Pembrak", "\"Pembrak\""},
        {"Pembrak\"", "\"Pembrak\""},
        {"", "\"\""},
        {"\"", "\"\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quoteForBalloon(c.name), c.balloonQuoted);
    }
    // The help text wraps the name without looking at it, so a name that brings its own quotes
    // shows them doubled.
    EXPECT_EQ(faultMessageText({0, "\"Pembrak\"", 33}),
              "A fault occurred while communicating with \"\"Pembrak\"\", restart \"\"Pembrak\"\".");
}

// The help text of each fault, with the first generation's extra advice.
TEST(DeviceStateTexts, HelpMessagesAdviseTheFirstGenerationOnBitDepth)
{
    const std::string advice = "try lowering the bit depth and/or the amount of channels used, and then ";
    struct Case
    {
        int32_t state;
        std::string withoutAdvice; // product type 3
        bool advised;              // types 2, 5 and 8 get the advice before "please restart"
    };
    const Case cases[] = {
        {4, "A fault occurred while communicating with \"U\", restart \"U\".", false},
        {5, "\"U\"'s latency measurement failed, please restart \"U\".", true},
        {6, "\"U\" got an unreliable latency measurement result, please restart \"U\".", true},
        {7, "\"U\"'s measured latency is too high, please restart \"U\".", true},
        {8, "\"U\"'s firmware is incompatible, please update to a suitable version.", false},
        {9,
         "\"U\" is not in Linqora Mode. Please navigate to \"U\"'s USB settings page and set the device to Linqora mode",
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        // A help message counts its kinds from 0 where the fault states start at 4, so state 5 is
        // passed as kind 1.
        EXPECT_EQ(faultMessageText({c.state - 4, "U", 3}).toStdString(), c.withoutAdvice);
        std::string advised = c.withoutAdvice;
        // The expected text is built from the plain one: for state 5 it becomes "latency
        // measurement failed, try lowering ... and then please restart". The condition is needed
        // because the other texts do not contain "please restart", and inserting at the position
        // of a failed search would throw.
        if (c.advised)
            advised.insert(advised.find("please restart"), advice);
        for (const int32_t productType : {2, 5, 8})
            EXPECT_EQ(faultMessageText({c.state - 4, "U", productType}).toStdString(), advised) << productType;
        for (const int32_t productType : {1, 3, 11, 33, 44})
            EXPECT_EQ(faultMessageText({c.state - 4, "U", productType}).toStdString(), c.withoutAdvice)
                << productType;
    }
}

TEST(DeviceStateTexts, TheBalloonListsEachFaultAndAdvisesReconnectingUnlessFirmwareOrModeIsTheCause)
{
    struct Case
    {
        std::vector<ConnectedDeviceEntry> faulted;
        std::string text;
    };
    // The closing advice turns plural with two units. It is left out as soon as one unit has state
    // 8 or 9, even if another, like A with state 7, would have earned it alone. No units give an
    // empty text, not the advice by itself.
    const Case cases[] = {
        {{entry("Pembrak", 4)},
         "A fault occurred while communicating with \"Pembrak\". \n"
         "Please reconnect the USB cable or restart the device."},
        {{entry("A", 5), entry("B", 6)},
         "Latency measurement failed for \"A\". \nUnreliable latency measurement result for \"B\". \n"
         "Please reconnect the USB cables or restart the devices."},
        {{entry("A", 7), entry("B", 8)},
         "The measured latency is too high for \"A\". \n"
         "The firmware in \"B\" is incompatible. Please update to a suitable version. \n"},
        {{entry("A", 9)},
         "\"A\" is not in Linqora Mode. Please navigate to your device USB settings and change to Linqora mode. \n"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faultBalloonText(c.faulted).toStdString(), c.text);
}

TEST(DeviceStateTexts, TheTooltipSaysFaultOverActiveOverIdle)
{
    EXPECT_EQ(trayTooltipFor({}), "Engine: Idle");
    // State 10 does not count as a fault here either, so the tooltip stays at idle although the
    // table draws that unit in red.
    EXPECT_EQ(trayTooltipFor({entry("A", 2), entry("B", 10)}), "Engine: Idle");
    EXPECT_EQ(trayTooltipFor({entry("A", 3), entry("B", 2)}), "Engine: Active");
    // One faulted unit outweighs an active one, whatever their order in the list.
    EXPECT_EQ(trayTooltipFor({entry("A", 3), entry("B", 9)}), "Engine: Fault");
}

TEST(DeviceStateTexts, TheFaultSignatureFollowsTheFaultedNamesNotTheirFaults)
{
    // The signature identifies the set of faulted names. Other faults on the same units, or the
    // same units in another order, must leave it unchanged, while a missing or different name must
    // change it. No faulted units give 0.
    const auto ab = faultSignature({entry("A", 4), entry("B", 5)});
    EXPECT_EQ(faultSignature({entry("A", 7), entry("B", 9)}), ab);
    EXPECT_EQ(faultSignature({entry("B", 4), entry("A", 5)}), ab);
    EXPECT_NE(faultSignature({entry("A", 4)}), ab);
    EXPECT_NE(faultSignature({entry("A", 4), entry("C", 5)}), ab);
    EXPECT_EQ(faultSignature({}), 0u);
    // h = h * 101 + c over the characters: "A" is 65, and one unit adds 1.
    EXPECT_EQ(faultSignature({entry("A", 4)}), 1u ^ 65u);
    // States 3 and 10 are filtered out, and the matcher also checks that the remaining units keep
    // their order.
    EXPECT_THAT(faultedEntries({entry("A", 3), entry("B", 4), entry("C", 10), entry("D", 9)}),
                ::testing::ElementsAre(entry("B", 4), entry("D", 9)));
}

TEST(DeviceStateTexts, LimitsCutWholeCharacters)
{
    EXPECT_EQ(limitToUtf16Units("Engine: Idle", 127), "Engine: Idle");
    EXPECT_EQ(limitToUtf16Units("abcdef", 3), "abc");
    // U+1F600 takes two units: it does not fit into the third alone.
    const juce::String withPair = juce::String("ab") + juce::String::charToString(0x1F600) + "c";
    // The string has five units: a, b, the two of the pair, and c. A limit of 3 would cut the pair
    // in half, so the whole character is dropped and the result is shorter than the limit allows.
    EXPECT_EQ(limitToUtf16Units(withPair, 3), "ab");
    // The limit counts units but substring counts characters, so four units equal the first three
    // characters: a, b and the pair.
    EXPECT_EQ(limitToUtf16Units(withPair, 4), withPair.substring(0, 3));
}

// Help messages: one per faulted unit, names descending; a dismissed one
// returns with the next overview while its unit is still faulted.
TEST(HelpMessages, FollowTheOverviewInNameOrderAndComeBackAfterDismissal)
{
    HelpMessageList list;
    // A appears twice with the same fault and must yield a single message. C is idle and D has
    // state 10, so neither gets one, which leaves B and A in descending order.
    list.setDevices({entry("A", 4), entry("B", 5), entry("C", 2), entry("D", 10), entry("A", 4)});
    std::vector<std::string> names;
    for (const auto& message : list.getMessages())
        names.push_back(message.deviceName.toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(list.getNumRows(), 2);

    // The rows show the messages in that order.
    std::unique_ptr<juce::Component> row(list.refreshComponentForRow(0, false, nullptr));
    // Passing null makes the list create a component, which the caller then owns.
    auto* first = dynamic_cast<HelpMessageComponent*>(row.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text.getText(), "\"B\"'s latency measurement failed, please restart \"B\".");
    EXPECT_EQ(first->dismissButton.getButtonText(), "Q");
    // A row reused for another message takes its text; a row past the end goes.
    auto* reused = list.refreshComponentForRow(1, false, row.release());
    ASSERT_EQ(reused, first);
    EXPECT_EQ(first->message.deviceName, "A");
    // For a row that does not exist the contract asks the list to delete the component and return
    // null, so first and reused must not be touched after this.
    EXPECT_EQ(list.refreshComponentForRow(2, false, reused), nullptr);

    // The same unit with two faults in one overview keeps both (name and kind make a message).
    list.setDevices({entry("A", 4), entry("A", 6)});
    EXPECT_EQ(list.getNumRows(), 2);

    list.setDevices({entry("A", 4), entry("B", 5)});
    // Kind 0 is state 4, so this matches A's message by kind and name and leaves B's alone.
    list.dismiss({0, "A", 33});
    ASSERT_EQ(list.getNumRows(), 1);
    EXPECT_EQ(list.getMessages().begin()->deviceName, "B");
    // B has recovered and loses its message. A is still faulted, so its dismissed message returns:
    // a dismissal lasts just until the next overview.
    list.setDevices({entry("A", 4), entry("B", 2)});
    ASSERT_EQ(list.getNumRows(), 1);
    EXPECT_EQ(list.getMessages().begin()->deviceName, "A");
}

TEST(HelpMessages, TheDismissButtonRemovesItsRowAndShrinksTheList)
{
    juce::Component parent;
    parent.setSize(502, 400);
    HelpMessageList list;
    parent.addAndMakeVisible(list);
    // A list box creates components for the rows in view, so without room for two rows
    // getComponentForRowNumber could return null.
    list.setBounds(12, 0, 478, 2 * HelpMessageList::kRowHeight);
    list.setDevices({entry("A", 4), entry("B", 5)});
    auto* row = dynamic_cast<HelpMessageComponent*>(list.getComponentForRowNumber(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->message.deviceName, "B");
    // Calling the handler directly avoids the need for a message loop. Afterwards the test reads
    // the list alone, because the row's component may by then be gone or show another message.
    row->dismissButton.onClick();
    ASSERT_EQ(list.getNumRows(), 1);
    EXPECT_EQ(list.getMessages().begin()->deviceName, "A");
}
} // namespace
} // namespace linqora::engine_window
