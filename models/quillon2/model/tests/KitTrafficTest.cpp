#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2::Ferrowane
{
namespace
{
using testing::Entry;
using testing::KitObjects;

TEST_F(KitObjects, EachValueLeavesAsOneEntryOfItsObjectsKind)
{
    struct Case
    {
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        int value;
        Entry expected; // kind, index, first word, Lq id, value
    };
    const Case cases[] = {
        {&kit, Kit_PatternTrackMute3, 256, {45, 0, 2, 9, 256}},
        {&kit, Kit_PatternTrackMute16, 256, {45, 0, 15, 9, 256}},
        {&kit, Kit_TrackLevel1, 25600, {15, 0, 0, 10, 25600}},
        {&kit, Kit_TrackLevel16, 0x7F00, {15, 0, 15, 10, 0x7F00}},
        {&kit.getFx(), FX_DelayTime, 5888, {9, 16, 16, 112, 5888}},
        {&kit.getFx(), FX_MasterLevel, 0x4000, {9, 16, 16, 158, 0x4000}},
        {&kit.getFx(), FX_None, 0x100, {9, 16, 16, 19, 0x100}},
        {&settings, Settings_TrackSolo4, 256, {27, 0, 3, 7, 256}},
        {&settings, editor_core::getTrackMuteIdentifier(15, 16), 256, {27, 0, 15, 8, 256}},
        {&settings, Settings_TrackLevel16, 0x3000, {27, 0, 15, 10, 0x3000}},
        {&settings, Settings_GlobalModeMask, 6, {27, 0, 0, 16, 6}},
        {&settings, Settings_ActiveEditTrack, 0x300, {27, 0, 0, 15, 0x300}},
        // The framework's own registration has no Lq id and still goes.
        {&settings, Settings_ActiveSynthParamPage, 7, {27, 0, 0, 0, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        c.object->setValueFromMachine(c.id, c.value, false);
        EXPECT_TRUE(c.object->transmitToMachine(c.id));
        const auto entries = unit.takeEntries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], c.expected);
        EXPECT_TRUE(unit.takeRecords().empty());
    }
}

TEST_F(KitObjects, NothingLeavesForAnEmptyOrUnknownIdentifier)
{
    EXPECT_FALSE(kit.transmitValueToMachine({}, 5));
    EXPECT_FALSE(kit.getFx().transmitValueToMachine({}, 5));
    EXPECT_FALSE(kit.getFx().transmitToMachine(juce::Identifier("FX_Unknown")));
    EXPECT_FALSE(settings.transmitValueToMachine({}, 5));
    EXPECT_FALSE(settings.transmitToMachine({}));
    EXPECT_FALSE(settings.transmitToMachine(juce::Identifier("Settings_Unknown")));
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}

// The payload of the kit setup record for a name field: the name's bytes,
// zero up to 16, then the two arrays of zeros.
std::vector<uint8_t> kitSetupPayload(const std::string& field)
{
    std::vector<uint8_t> payload(80, 0);
    std::copy(field.begin(), field.end(), payload.begin());
    return payload;
}

TEST_F(KitObjects, TheNameAndTheRoutingMaskLeaveAsWholeRecords)
{
    struct Case
    {
        const char* what;
        std::function<bool()> send;
        int type;
        int argument;
        std::vector<uint8_t> payload;
    };
    const Case cases[] = {
        // The user's edit on its way through the framework.
        {"typed name", [&] { return kit.setValueFromGui2(Kit_Name, "kick kit"); }, 16, 0, kitSetupPayload("KICK KIT")},
        // A name the unit gave whole: cut to the field, no terminator.
        {"long name",
         [&] {
             kit.setStringValueFromMachine(Kit_Name, "abcdefghijklmnopqrst");
             return kit.transmitToMachine(Kit_Name);
         },
         16, 0, kitSetupPayload("ABCDEFGHIJKLMNOP")},
        {"mask 5",
         [&] {
             kit.getFx().setValueFromMachine(FX_IdCompressorRoutingMask, 5, false);
             return kit.getFx().transmitToMachine(FX_IdCompressorRoutingMask);
         },
         10, 16, {0x00, 0x00, 0x00, 0x05}},
        // Every bit of the word counts, the sign bit too.
        {"mask with the top bit",
         [&] {
             kit.getFx().setValueFromMachine(FX_IdCompressorRoutingMask, static_cast<int>(0x80010002u), false);
             return kit.getFx().transmitToMachine(FX_IdCompressorRoutingMask);
         },
         10, 16, {0x80, 0x01, 0x00, 0x02}},
    };
    uint32_t lastSeqNr = 0;
    bool first = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.send());
        const auto records = unit.takeRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].header.cmd, 16);
        EXPECT_EQ(records[0].header.type, c.type);
        EXPECT_EQ(records[0].header.index, c.argument);
        EXPECT_EQ(records[0].expanded(), c.payload);
        // Each record takes the link's next transaction number.
        if (! first)
        {
            EXPECT_EQ(records[0].header.seqNr, lastSeqNr + 1);
        }
        lastSeqNr = records[0].header.seqNr;
        first = false;
        EXPECT_TRUE(unit.takeEntries().empty());
    }
}

TEST_F(KitObjects, TheFxTrackOffersItsPagesAsDestinationGroups)
{
    auto& fx = kit.getFx();
    std::vector<std::string> titles;
    for (const auto& group : fx.getParameterGroups(FX_DelayTime, 0))
        titles.push_back(group.title.toStdString());
    const std::vector<std::string> pages{"None", "Chorus", "Delay", "Reverb", "Ext-in", "Master", "Master"};
    EXPECT_EQ(titles, pages);

    // The compressor's and the master's rows are no modulation destinations:
    // a list leaves both groups out.
    const auto groups = fx.buildParameterGroupList(FX_DelayTime, 0);
    titles.clear();
    for (const auto& [title, items] : groups)
        titles.push_back(title.toStdString());
    const std::vector<std::string> listed{"None", "Chorus", "Delay", "Reverb", "Ext-in"};
    ASSERT_EQ(titles, listed);
    // An item is the parameter's block index and its display name.
    const auto& delay = groups[2].second;
    const auto time = std::find_if(delay.begin(), delay.end(),
                                   [](const auto& item) { return item.second == "Delay Delay Time"; });
    ASSERT_NE(time, delay.end());
    EXPECT_EQ(time->first, 32);
    EXPECT_EQ(fx.getTrackIndex(), std::optional<int>(16));
}
} // namespace
} // namespace linqora::quillon2::Ferrowane
