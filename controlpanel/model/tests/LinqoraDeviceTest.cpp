/*
 * Exercises a LinqoraDevice against a fake unit whose answers the tests set, withhold or refuse. A
 * refresh copies those answers into a settings document and a last-read document, and edits go
 * into the first, so comparing the two shows what is pending. Apply turns the edited document into
 * stream settings, validates them for units with configurable channels, writes them and reads the
 * unit again; when the write fails it tries to put the old settings back. The fake records the
 * writes it took or refused in order, and the tests compare that record with the captured log.
 */
#include "controlpanel/model/LinqoraDevice.h"

#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel_model::testing
{
namespace
{
// Counts the calls, so that a test can tell one notification for a whole refresh from one for each
// property that changed.
struct CountingListener : LinqoraDevice::Listener
{
    int changes = 0;
    void deviceChanged() override { ++changes; }
};

// A captured line starts with its level. Searching with rfind from position 0 can match only at
// the start, so a warning that merely contains the word is not counted.
size_t countErrors(const foundation::testing::LogCapture& log)
{
    size_t errors = 0;
    for (const auto& line : log.lines())
        errors += line.rfind("error ", 0) == 0 ? 1 : 0;
    return errors;
}
} // namespace

// No refresh has run, so the name and UID are still placeholders although the fake has a name and
// a UID to give. Readiness and the product type are available without one.
TEST(LinqoraDevice, ValuesBeforeTheFirstRead)
{
    LinqoraDevice device(std::make_shared<FakeControlPanelDevice>());
    EXPECT_EQ(device.getInputBitDepth(), 24);
    EXPECT_EQ(device.getOutputBitDepth(), 16);
    EXPECT_EQ(device.getName(), "N/A");
    EXPECT_EQ(device.getUid(), 0u);
    EXPECT_EQ(device.getInputConfig(), 0);
    EXPECT_TRUE(device.isReady());
    EXPECT_EQ(device.getProductType(), 8);
}

TEST(LinqoraDevice, ReadsTheUnitIntoItsDocument)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    // Torvasse: Main L/R and BD 1 from the unit, an unknown code 0x99; Main FX L/R to it.
    unit->channelMaps = ChannelMaps{{0xA0, 0xA1, 0x80, 0x99, 0xFF, 0xFF, 0xFF, 0xFF},
                                    {0x46, 0x47, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    LinqoraDevice device(unit);
    CountingListener listener;
    device.addListener(&listener);
    // Capturing starts after construction, so the counts below cover the refresh alone.
    foundation::testing::LogCapture log;
    device.refresh();

    // The refresh fills many properties but tells its listeners once.
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(device.getName(), "Studio");
    EXPECT_EQ(device.getUid(), 0x1234u);
    // 0xA0, 0xA1 and 0x80 stand at places 0, 1 and 2 of this model's input list, which gives
    // 0b111. The unknown 0x99 and the empty 0xFF places set no bit.
    EXPECT_EQ(device.getInputConfig(), 0b111);
    // The output list has its own order: 0x46 and 0x47 are its places 2 and 3, hence 0b1100.
    EXPECT_EQ(device.getOutputConfig(), 0b1100);
    EXPECT_EQ(device.getDocument()[SettingsIds::osName].toString(), "1.30");
    EXPECT_EQ(device.getDocument()[SettingsIds::driverVersion].toString(), "2.25.3");
    EXPECT_TRUE(device.getDocument().isEquivalentTo(device.getLastReadDocument()));
    EXPECT_EQ(log.count("info Device name \"Studio\""), 1);
    EXPECT_EQ(log.count("debug Channel maps: from device: 0xa0, 0xa1, 0x80, 0x99, 0xff, 0xff, 0xff, 0xff, "
                        "to device: 0x46, 0x47, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff"), 1);
    // The UID is padded with zeros to 16 hex digits, so 0x1234 gets twelve of them in front.
    EXPECT_EQ(device.describe(), "\"Studio\", Torvasse, 0x0000000000001234");
    EXPECT_EQ(device.getInputChannelName(2), "BD 1");
    EXPECT_EQ(device.getOutputChannelName(11), "CY/CB 11/12");
    // An index past the end of the model's list gives an empty name instead of failing.
    EXPECT_EQ(device.getOutputChannelName(12), "");
    EXPECT_FALSE(device.hasFixedChannels());

    // An edit shows as a difference from the last read; a refresh drops it.
    device.getDocument().setProperty(SettingsIds::inputConfig, 1, nullptr);
    EXPECT_FALSE(device.getDocument().isEquivalentTo(device.getLastReadDocument()));
    device.refresh();
    EXPECT_EQ(device.getInputConfig(), 0b111);
    // The listener is declared after the device and so is destroyed before it; without this call
    // the device would be left holding a pointer to a dead object.
    device.removeListener(&listener);
}

// A code is looked up by its first match in the model's list. With each entry 0, the four zeros of
// the input map all find place 0 and set the same bit, so the mask is 1 and not 0b1111.
TEST(LinqoraDevice, RepeatedCodesSetTheirFirstEntry)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    unit->productType = 44; // every code 0
    unit->channelMaps = ChannelMaps{{0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    LinqoraDevice device(unit);
    device.refresh();
    EXPECT_EQ(device.getInputConfig(), 1);
    EXPECT_EQ(device.getOutputConfig(), 1);
}

// A refresh with no answers still completes, and each value gets its own substitute: the model's
// name for the name, 1 for the UID, "N/A" for the driver version and 0 for the bit depths. These
// differ from the values before the first read, where the UID is 0 and the input depth 24.
TEST(LinqoraDevice, FailedReadsGiveTheirFallbacks)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    unit->productType = 2;
    LinqoraDevice device(unit);
    unit->name.reset();
    unit->uid.reset();
    unit->osVersion.reset();
    unit->driverVersion.reset();
    unit->inputBitDepth.reset();
    unit->outputBitDepth.reset();
    unit->channelMaps.reset();
    foundation::testing::LogCapture log;
    device.refresh();

    EXPECT_EQ(device.getName(), "Brennic");
    EXPECT_EQ(device.getUid(), 1u);
    EXPECT_EQ(device.getDocument()[SettingsIds::driverVersion].toString(), "N/A");
    EXPECT_EQ(device.getInputBitDepth(), 0);
    EXPECT_EQ(device.getOutputBitDepth(), 0);
    // Failed channel maps leave the property out altogether, so an unread configuration differs
    // from one with no channels on, which would be 0.
    EXPECT_FALSE(device.getDocument().hasProperty(SettingsIds::inputConfig));
    EXPECT_EQ(device.describe(), "\"Brennic\", Brennic, 0x0000000000000001");
    for (const char* line : {"warning Could not get device name", "warning Could not get device UID",
                             "warning Could not get version and version name", "warning Could not get driver version ",
                             "warning Could not get input bit depth", "warning Could not get output bitdepth",
                             "error Could not read channel maps"})
        EXPECT_EQ(log.count(line), 1) << line;
}

// Each fault takes one answer away from a fresh unit, so a false result can come from that answer
// alone. No refresh is needed, since readiness is asked of the unit itself. A missing name does
// not count against it.
TEST(LinqoraDevice, ReadinessStopsAtTheFirstMissingAnswer)
{
    auto ready = std::make_shared<FakeControlPanelDevice>();
    ready->name.reset(); // the name is not part of the test
    EXPECT_TRUE(LinqoraDevice(ready).isReady());

    const std::vector<std::function<void(FakeControlPanelDevice&)>> faults = {
        [](auto& unit) { unit.driverVersion.reset(); }, [](auto& unit) { unit.inputBitDepth.reset(); },
        [](auto& unit) { unit.outputBitDepth.reset(); }, [](auto& unit) { unit.channelMaps.reset(); },
        [](auto& unit) { unit.uid.reset(); },           [](auto& unit) { unit.osVersion.reset(); }};
    for (size_t i = 0; i < faults.size(); ++i)
    {
        auto unit = std::make_shared<FakeControlPanelDevice>();
        faults[i](*unit);
        // The index in the message tells which entry of the fault list failed.
        EXPECT_FALSE(LinqoraDevice(unit).isReady()) << i;
    }
}

TEST(LinqoraDevice, DisplayNameKeepsOnlyAscii)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    // The escape \xBC ends at the h because h is no hex digit; a letter from a to f there would be
    // taken into the escape.
    unit->name = "B\xC3\xBChne 1"; // "Bühne 1"
    LinqoraDevice device(unit);
    device.refresh();
    EXPECT_EQ(device.getName(), "B\xC3\xBChne 1");
    // Both bytes of the ü are dropped and nothing takes their place, while getName keeps the full
    // text.
    EXPECT_EQ(device.getDisplayName(), "Bhne 1");

    // An empty name is treated like a failed read and gives way to the model's name.
    unit->name = "";
    device.refresh();
    EXPECT_EQ(device.getName(), "Torvasse");
    EXPECT_EQ(device.getDisplayName(), "Torvasse");
}

// The unit keeps 31 bytes of a name, which may end inside a character, and
// its texts may hold bytes of no character at all: those bytes are left out
// (JUCE's string read past the end of such a name; the fuzz target found it).
TEST(LinqoraDevice, TextsOfTheUnitKeepOnlyWholeCharacters)
{
    // The bytes the unit reports, and the text that must be left of them.
    struct Case
    {
        std::string bytes;
        std::string shown;
    };
    // The cases cover a three-byte and a four-byte character cut short, stray continuation bytes
    // in front, and a lead byte followed by an ordinary one: in "A\xC3(" the \xC3 goes and the
    // bracket stays. Control characters such as \x01 are whole characters and remain. No case
    // shrinks to nothing, because an empty name would turn into the model's name.
    const Case cases[] = {
        {"B\xC3\xBChne 1", "B\xC3\xBChne 1"},
        {"Studio \xE2\x80", "Studio "},
        {"Studio \xF0\x9F\x8E", "Studio "},
        {"\x80\x80Main\xC3", "Main"},
        {"A\xC3(\xE2\x82\xAC)", "A(\xE2\x82\xAC)"},
        {"3333333330\x01\x30\x80\x80\x80\x80\x80\x80\x80\x80", "3333333330\x01\x30"},
    };
    for (const auto& c : cases)
    {
        auto unit = std::make_shared<FakeControlPanelDevice>();
        unit->name = c.bytes;
        // Only the name inside the version is replaced, so the version itself still counts as
        // read.
        unit->osVersion->name = c.bytes;
        unit->driverVersion = c.bytes;
        LinqoraDevice device(unit);
        device.refresh();
        EXPECT_EQ(device.getName(), c.shown) << c.bytes;
        EXPECT_EQ(device.getDocument()[SettingsIds::osName].toString().toStdString(), c.shown) << c.bytes;
        EXPECT_EQ(device.getDocument()[SettingsIds::driverVersion].toString().toStdString(), c.shown) << c.bytes;
    }
}

// A unit may report a bit depth the driver's access has no index for, and
// that access throws on writing it: Apply (on the message thread) fails
// instead, whether the depth is in the new settings or in the old ones it
// reverts to (the fuzz target found the exception ending the program).
TEST(LinqoraDevice, ApplyFailsWithoutThrowingOnADepthTheAccessCannotWrite)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    unit->throwsOnUnknownBitDepths = true;
    unit->inputBitDepth = 20;
    LinqoraDevice device(unit);
    device.refresh();
    foundation::testing::LogCapture log;
    // Starts as true, so the false expected below has to come from applyConfig.
    bool applied = true;
    EXPECT_NO_THROW(applied = device.applyConfig());
    EXPECT_FALSE(applied);

    // New settings the unit refuses, and old ones of 20 bits to revert to.
    device.getDocument().setProperty(SettingsIds::inputBitDepth, 24, nullptr);
    unit->writeAnswers = {false};
    applied = true;
    EXPECT_NO_THROW(applied = device.applyConfig());
    EXPECT_FALSE(applied);
    // The first Apply's write and revert, the second's revert.
    EXPECT_EQ(log.count("error Could not write the stream settings: Unknown bit depth: 20"), 3);
    // A write that throws is not recorded, so the one entry is the refused write of the second
    // Apply.
    EXPECT_EQ(unit->written.size(), 1u);
}

TEST(LinqoraDevice, ApplyWritesTheEditsAndReReads)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    LinqoraDevice device(unit);
    device.refresh();
    CountingListener listener;
    // Added after the first refresh, so the single change expected below comes from Apply reading
    // the unit again; the three edits add no call.
    device.addListener(&listener);
    device.getDocument().setProperty(SettingsIds::inputConfig, 0b1111, nullptr);
    device.getDocument().setProperty(SettingsIds::outputConfig, 0b11, nullptr);
    device.getDocument().setProperty(SettingsIds::outputBitDepth, 24, nullptr);

    EXPECT_TRUE(device.applyConfig());
    ASSERT_EQ(unit->written.size(), 1u);
    // Four channels are an even number, so the map ends without a padding code.
    EXPECT_EQ(unit->written[0].fromDevice, (std::vector<uint8_t>{0xA0, 0xA1, 0x80, 0x81}));
    EXPECT_EQ(unit->written[0].outputBitDepth, 24);
    EXPECT_EQ(listener.changes, 1);
    // The re-read makes both documents equal again, so the edits no longer count as pending.
    EXPECT_TRUE(device.getDocument().isEquivalentTo(device.getLastReadDocument()));
    EXPECT_EQ(device.getInputConfig(), 0b1111);
    EXPECT_EQ(device.getOutputBitDepth(), 24);
    device.removeListener(&listener);
}

TEST(LinqoraDevice, ARefusedWriteRevertsAndKeepsTheEdits)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    LinqoraDevice device(unit);
    device.refresh();
    // A copy taken before Apply, since the fake's own maps may change with a write.
    const auto oldMaps = *unit->channelMaps;
    device.getDocument().setProperty(SettingsIds::inputConfig, 0b111, nullptr);
    // The answers are used in order: the new settings are refused, the revert is accepted.
    unit->writeAnswers = {false, true};
    foundation::testing::LogCapture log;

    EXPECT_FALSE(device.applyConfig());
    ASSERT_EQ(unit->written.size(), 2u);
    // The revert sends the maps as the unit reported them, empty 0xFF places included, and does
    // not rebuild them from the masks.
    EXPECT_EQ(unit->written[1].fromDevice, oldMaps.input);
    EXPECT_EQ(unit->written[1].toDevice, oldMaps.output);
    EXPECT_EQ(unit->written[1].inputBitDepth, 24);
    // Three input channels are an odd number, so the new map carries a closing 0xfe.
    EXPECT_EQ(log.count("error Could not write new config: from device: 0xa0, 0xa1, 0x80, 0xfe, bit depth: 24, "
                        "to device: 0x20, 0x21, bit depth: 16"), 1);
    // A revert that succeeds adds no error of its own.
    EXPECT_EQ(countErrors(log), 1u);
    EXPECT_EQ(device.getInputConfig(), 0b111); // still the edit

    unit->writeAnswers = {false, false};
    unit->written.clear();
    EXPECT_FALSE(device.applyConfig());
    // The log runs on from the first Apply: one error from there, then one for the refused write
    // and one for the failed revert.
    EXPECT_EQ(countErrors(log), 3u);
    EXPECT_EQ(log.count("error Could not revert to old config: from device: 0xa0, 0xa1, 0xff, 0xff, 0xff, 0xff, "
                        "0xff, 0xff, bit depth: 24, to device: 0x20, 0x21, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, "
                        "bit depth: 16"), 1);
}

TEST(LinqoraDevice, ApplyRefusesBeforeWriting)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    LinqoraDevice device(unit);
    device.refresh();
    // The mask gives seven codes and one of padding. That passes at 16 bits, but 24 bits allow
    // fewer per direction.
    device.getDocument().setProperty(SettingsIds::outputConfig, 0b1111111, nullptr); // 7 at 16 bits...
    device.getDocument().setProperty(SettingsIds::outputBitDepth, 24, nullptr);     // ...and at 24 too many
    {
        // Scoped to this block so that the capture further down starts empty.
        foundation::testing::LogCapture log;
        EXPECT_FALSE(device.applyConfig());
        EXPECT_EQ(log.count("error Invalid settings. Too many output channels. Config: from device: 0xa0, 0xa1, "
                            "bit depth: 24, to device: 0x20, 0x21, 0x46, 0x47, 0x0, 0x1, 0x2, 0xfe, bit depth: 24"), 1);
    }
    EXPECT_TRUE(unit->written.empty());

    // Current settings that cannot be read: nothing written, nothing logged here.
    device.getDocument().setProperty(SettingsIds::outputConfig, 0b11, nullptr);
    unit->outputBitDepth.reset();
    foundation::testing::LogCapture log;
    EXPECT_FALSE(device.applyConfig());
    EXPECT_TRUE(unit->written.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(LinqoraDevice, FixedChannelsAreNotValidated)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    unit->productType = 33;
    LinqoraDevice device(unit);
    device.refresh();
    // Twenty channels at 24 bits break the limits for configurable units; here they are written as
    // they stand. Twenty is even, so no padding joins the map.
    device.getDocument().setProperty(SettingsIds::inputConfig, 0xFFFFF, nullptr); // 20 channels
    device.getDocument().setProperty(SettingsIds::inputBitDepth, 24, nullptr);
    EXPECT_TRUE(device.applyConfig());
    ASSERT_EQ(unit->written.size(), 1u);
    EXPECT_EQ(unit->written[0].fromDevice.size(), 20u);
}
} // namespace linqora::controlpanel_model::testing
