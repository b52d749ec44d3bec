// What every model's firmware gets from the framework besides the stores:
// the sample file system's reads and slot commands, the report's line of one
// number a track, the quiet build of a data library's maps, and the byte
// forms the firmwares share. The firmware here is as small as one can be,
// its sample file system under other numbers than any model's.

#include "platform/unit/ModelFirmware.h"

#include "foundation/ReportPrint.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/EditorPeer.h"
#include "platform/unit/tests/FirmwareChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace linqora::unit
{
namespace
{
using testing::Bytes;
using testing::words32;

// unitNodes puts other nodes in front of the files, so ONE.WAV is kNodes[3] and TWO.WAV is
// kNodes[4]. The read test depends on these places.
constexpr auto kNodes = SampleFileTree::unitNodes("FOLDER", {
    {0xC0DE0001, 1000, "ONE.WAV"},
    {0xC0DE0002, 2000, "TWO.WAV", true},
});
// Types 50 to 53 are the four reads asked for below, and 54 is the type the slot commands carry.
constexpr SampleFileTree::Records kRecords{50, 51, 52, 53, 54, false};
constexpr SampleFileTree kFiles{kNodes, kRecords};

// The firmware keeps a list of what the framework hands to its overrides. The tests compare these
// lists to see whether a command was dealt with by the framework or passed on to the model.
class TinyFirmware : public ModelFirmware
{
public:
    // The session gets its three record types and an image of four bytes. With sample files there
    // are 8 slots, 0 to 7, so an assignment to slot 8 has to be refused.
    explicit TinyFirmware(bool sampleFiles = true) : ModelFirmware("tiny", {39, 40, 27}, Bytes(4, 0xAB))
    {
        if (sampleFiles)
            setSampleFiles(kFiles, 8);
    }
    // A unit without a total recall session.
    struct NoSession
    {
    };
    explicit TinyFirmware(NoSession) : ModelFirmware("tiny") {}

    std::vector<std::tuple<uint16_t, uint32_t, uint32_t>> slots; // slot, hash, size
    std::vector<uint8_t> commands;                               // what reached applyCommand

private:
    bool applyValue(uint8_t, uint16_t, uint16_t, uint16_t) override { return false; }
    void publishValue(UnitBehaviourLink&, uint8_t, uint16_t) override {}
    Outcome applyRecord(UnitBehaviourLink&, uint8_t, uint16_t, std::span<const uint8_t>) override
    {
        return Outcome::notMine;
    }
    // The command is noted before it is judged, so refused ones are in the list too. Of the
    // commands that get here, the preview alone is accepted.
    Outcome applyCommand(UnitBehaviourLink&, uint8_t command, uint8_t, uint16_t, std::span<const uint8_t>) override
    {
        commands.push_back(command);
        return outcomeOf(command == SampleFileTree::kPreview);
    }
    void publishAll(UnitBehaviourLink&) override {}
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override
    {
        lines.emplace_back("tinyTracks", perTrack(3, [](int track) { return 10 * track; }));
    }
    // A cleared slot arrives with hash and size 0. The notification gives the test something to
    // see on the link, where it expects {24, 0, 0} for an assignment and for a clear.
    void sampleSlotChanged(UnitBehaviourLink& unit, uint16_t slot, const SampleFileTree::SlotSample& sample) override
    {
        slots.emplace_back(slot, sample.hash, sample.size);
        unit.notify(24, 0, 0, 0);
    }
};

using Editor = testing::FirmwarePeer<TinyFirmware>;

// Without a session the unit publishes no session records and reports no
// session lines, and command 0x50 is the model's like any other.
TEST(ModelFirmware, AModelWithoutASessionTakesTheRecallCommandItself)
{
    auto firmware = std::make_shared<TinyFirmware>(TinyFirmware::NoSession{});
    testing::EditorPeer editor(firmware);
    EXPECT_TRUE(editor.link.records().all().empty());
    // With a session, operation 4 would start a new one with the id 77. Here the command has to
    // reach applyCommand, which refuses it, so the refused count is 1 and nothing is announced.
    editor.send(TotalRecallSession::kCommand, 0, 0, Bytes{4, 0, 0, 0, 77});
    EXPECT_EQ(firmware->commands, (std::vector<uint8_t>{TotalRecallSession::kCommand}));
    EXPECT_EQ(firmware->commandsRefused(), 1u);
    EXPECT_TRUE(editor.notifications().empty());
    std::vector<std::pair<std::string, std::string>> lines;
    firmware->describe(lines);
    for (const auto& [key, value] : lines)
        EXPECT_EQ(key.find("Session"), std::string::npos) << key;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.first == "tinyImageBytes"; }), 0);
}

TEST(ModelFirmware, TheSampleFileSystemAnswersItsReadsUnderTheModelsNumbers)
{
    Editor editor;
    // Types 50 and 51 find a file by hash and size together. Types 52 and 53 go by a number
    // counted from 1, so 3 is answered with kNodes[2].
    const std::vector<std::tuple<uint8_t, Bytes, Bytes>> reads{
        {50, words32({0xC0DE0002, 2000}), kFiles.fileInfoOf(kNodes[4])},
        {51, words32({0xC0DE0001, 1000}), kFiles.waveformOf(kNodes[3])},
        {52, words32({3, 0}), kFiles.fileInfoOf(kNodes[2])},
        {53, words32({2, 0}), *kFiles.listingOf(2)},
    };
    for (const auto& [type, words, bytes] : reads)
    {
        SCOPED_TRACE(int{type});
        const auto answer = editor.answer(type, 0, words);
        EXPECT_EQ(answer.command, UnitBulkLink::kCommandReadResponse);
        EXPECT_EQ(answer.payload, bytes);
    }
    // A size of 2001 does not match the file although its hash does, and number 4 is a file, which
    // has no listing.
    editor.expectRefused({{50, words32({0xC0DE0002, 2001})}, {53, words32({4, 0})}});

    // Without a sample file system the same read is the records'.
    testing::EditorPeer plain(std::make_shared<TinyFirmware>(false));
    // The same type number now holds an ordinary record, so the read must bring back its two bytes
    // and no listing.
    plain.link.records().set(53, 0, Bytes{9, 9});
    EXPECT_EQ(plain.read(53, 0, words32({2, 0})), (Bytes{9, 9}));
}

TEST(ModelFirmware, SlotCommandsTheTreeTakesAreCountedAndHandedToTheModel)
{
    using Slots = std::vector<std::tuple<uint16_t, uint32_t, uint32_t>>;
    // What the model was given: the slots changed, or the command itself.
    const auto given = [](Slots slots, std::vector<uint8_t> commands) {
        // The checks run after given has returned, so the lambda keeps copies of both lists.
        return [=](Editor& e) {
            EXPECT_EQ(e.firmware().slots, slots);
            EXPECT_EQ(e.firmware().commands, commands);
        };
    };
    const Bytes two = words32({0xC0DE0002, 2000});
    // Commands 67 and 66 on type 54 are the tree's own. If the slot or the file key is wrong the
    // tree refuses them itself, so the model gets neither a slot nor a command. The same 67 on
    // type 34, or 68 on type 54, goes to the model, which refuses it.
    const std::vector<testing::CommandCase<Editor>> cases{
        {"assign a file", 67, 54, 3, two, {{24, 0, 0}}, true, given({{3, 0xC0DE0002, 2000}}, {})},
        {"clear a slot", 66, 54, 7, {}, {{24, 0, 0}}, true, given({{7, 0, 0}}, {})},
        {"assign past the slots", 67, 54, 8, two, {}, false, given({}, {})},
        {"assign a key of no file", 67, 54, 3, words32({0xC0DE0002, 1}), {}, false, given({}, {})},
        {"the load command of another area", 67, 34, 3, two, {}, false, given({}, {67})},
        {"another command on the slots' area", 68, 54, 3, {}, {}, false, given({}, {68})},
        {"the preview", 52, 0, 0, Bytes(10, 0), {}, true, given({}, {52})},
    };
    testing::expectCommands(cases);
}

TEST(ModelFirmware, TheReportGivesOneNumberATrackInTrackOrder)
{
    Editor editor;
    std::vector<std::pair<std::string, std::string>> lines;
    editor.firmware().describe(lines);
    // Taking the front of an empty vector is undefined, so the test has to stop here if there are
    // no lines.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), std::make_pair(std::string("tinyTracks"), std::string("0 10 20")));
}

// The count lives outside the test because built and build are plain functions without arguments.
int builds = 0;
bool built()
{
    return builds > 0;
}
// The remark gives the build something to print, without which the quiet part of the test would
// show nothing.
void build()
{
    ++builds;
    foundation::printReport("a remark on the table\n");
}

TEST(ModelFirmware, AQuietBuildRunsOnceAndPrintsNothing)
{
    foundation::ScopedReportCapture capture;
    // The first call finds built() false and builds; the second finds it true and leaves the count
    // at 1.
    buildQuietly(&built, &build);
    buildQuietly(&built, &build);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(capture.text(), "");
    // The sink it replaced is back.
    foundation::printReport("after\n");
    EXPECT_EQ(capture.text(), "after\n");
}

TEST(RecordBytes, ABitOfAMaskIsSetOrClearedAlone)
{
    // Bit 15 is the sign bit of an int16_t, so setting it in 0 gives -32768 and clearing it in -1
    // gives 0x7FFF. Clearing bit 3 of 0x81, which is not set, changes nothing.
    EXPECT_EQ(withBit(int16_t{0}, 15, true), int16_t{-32768});
    EXPECT_EQ(withBit(int16_t{-1}, 15, false), int16_t{0x7FFF});
    EXPECT_EQ(withBit(uint16_t{0x0101}, 8, false), uint16_t{0x0001});
    EXPECT_EQ(withBit(uint8_t{0x80}, 0, true), uint8_t{0x81});
    EXPECT_EQ(withBit(uint8_t{0x81}, 3, false), uint8_t{0x81});
}

TEST(RecordBytes, OneWordRecordsAreBigEndianAndTheLastIndexOfAValueIsTheOneKept)
{
    EXPECT_EQ(bigEndianRecord32(0x00FF0102), (std::vector<uint8_t>{0x00, 0xFF, 0x01, 0x02}));
    EXPECT_EQ(bigEndianRecord16(0x8001), (std::vector<uint8_t>{0x80, 0x01}));
    // 3 is at places 1 and 4 and 0 at 0, 2 and 5, so the answers are 4 and 5. A value that is
    // missing gives -1.
    const std::array<uint8_t, 6> table{0, 3, 0, 5, 3, 0};
    EXPECT_EQ(lastIndexOf(table, 3), 4);
    EXPECT_EQ(lastIndexOf(table, 0), 5);
    EXPECT_EQ(lastIndexOf(table, 5), 3);
    EXPECT_EQ(lastIndexOf(table, 7), -1);
}

TEST(RecordBytes, ARecordIsTheFirstBytesOfAPayloadLongEnough)
{
    // Made of bytes alone, the record has no padding and takes exactly 4 bytes: a payload of 3 is
    // too short, and one of 5 has its last byte left out.
    struct Record
    {
        uint8_t first;
        uint8_t second[3];
    };
    EXPECT_FALSE(recordOf<Record>(Bytes{1, 2, 3}));
    const auto record = recordOf<Record>(Bytes{1, 2, 3, 4, 5});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->first, 1);
    EXPECT_EQ(record->second[2], 4);
}
} // namespace
} // namespace linqora::unit
