/*
 * Holds the parameter table and its lookups against a text listing of the same rows compiled into
 * the test. documentedRows() parses the listing anew on each call, documentedGroup() supplies the
 * group, which the listing has no column for, and the tests compare both with the table, the
 * identifiers, the wire number map and the logical sound words. documentedKeys() builds the full
 * identifier set, partly by hand and partly from the rows. Unknown numbers fall back to row 0, and
 * the tests also check whether that happens silently or with a report, for which a fixture swaps
 * the global logger.
 */
#include "models/brennic/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
// The include sits inside the declaration, so the .inc file must expand to string literals and
// nothing else; the semicolon after it closes the statement.
const char* const kDocumentedRows =
#include "models/brennic/model/data/tests/ParameterTableRows.inc"
    ;

// One parsed line of the listing. A number cell holding "-" becomes -1 and a text cell holding "-"
// becomes an empty string.
struct DocumentedRow
{
    int row = 0;
    std::string identifier; // empty for none
    int groupIndex = 0;
    int minimum = 0;
    int maximum = 0;
    int defaultValue = 0;
    int highResolution = 0;
    // Both controller numbers keep -1 when the listing has "-" in their shared cell; lsb also
    // keeps it when the cell has no slash.
    int msb = -1;
    int lsb = -1;
    int deviceNumber = -1;
    int wireNumber = 0;
    int flags = 0;
    std::string name;
    std::string section;
    std::string shortName;
    std::string sectionShortName;
};

// Strips spaces only, so a tab or carriage return stays in the cell. Text of nothing but spaces
// comes back empty; past that check at least one other character exists, so the search from the
// end cannot fail.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A lone "-" means no text. The word "dots" stands for three single 0xB7 bytes, not for the
// two-byte UTF-8 form of that character, because the comparison with the table is byte for byte.
std::string textCell(const std::string& cell)
{
    if (cell == "-")
        return {};
    if (cell == "dots")
        return "\xB7\xB7\xB7";
    return cell;
}

int numberCell(const std::string& cell)
{
    // Base 0 lets a cell be decimal or 0x hexadecimal, but a leading zero makes it octal: "010"
    // would read as 8. Only a lone "-" means absent, so "-5" still reads as minus five, while -1
    // and "-" cannot be told apart.
    return cell == "-" ? -1 : static_cast<int>(std::strtol(cell.c_str(), nullptr, 0));
}

std::vector<DocumentedRow> documentedRows()
{
    std::vector<DocumentedRow> rows;
    std::istringstream lines{kDocumentedRows};
    std::string line;
    while (std::getline(lines, line))
    {
        if (trimmed(line).empty())
            continue;
        std::vector<std::string> cells;
        std::istringstream parts{line};
        std::string cell;
        // getline yields no cell after a final '|', so a line whose last column is left entirely
        // blank counts 14 cells. Write "-" there instead.
        while (std::getline(parts, cell, '|'))
            cells.push_back(trimmed(cell));
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so the count is an EXPECT and the malformed line is then skipped before its cells
        // are indexed.
        EXPECT_EQ(cells.size(), 15u) << line;
        if (cells.size() != 15u)
            continue;
        DocumentedRow r;
        r.row = numberCell(cells[0]);
        r.identifier = textCell(cells[1]);
        r.groupIndex = numberCell(cells[2]);
        r.minimum = numberCell(cells[3]);
        r.maximum = numberCell(cells[4]);
        r.defaultValue = numberCell(cells[5]);
        r.highResolution = numberCell(cells[6]);
        if (cells[7] != "-")
        {
            // The cell is "msb" or "msb/lsb": "12/44" gives 12 and 44. Without a slash, find()
            // returns npos, substr(0, npos) takes the whole cell and lsb stays -1.
            const auto slash = cells[7].find('/');
            r.msb = numberCell(trimmed(cells[7].substr(0, slash)));
            if (slash != std::string::npos)
                r.lsb = numberCell(trimmed(cells[7].substr(slash + 1)));
        }
        r.deviceNumber = numberCell(cells[8]);
        r.wireNumber = numberCell(cells[9]);
        r.flags = numberCell(cells[10]);
        r.name = textCell(cells[11]);
        r.section = textCell(cells[12]);
        r.shortName = textCell(cells[13]);
        r.sectionShortName = textCell(cells[14]);
        rows.push_back(r);
    }
    return rows;
}

// The table's order of groups.
int documentedGroup(int row)
{
    struct Span
    {
        int first;
        int last;
        int group;
    };
    // Both ends are inclusive and the spans join without a gap from row 0 to row 286. A group need
    // not be one run of rows: group 2 covers rows 0, 36 and 276 to 285, and group 5 covers 266 to
    // 275 and 286.
    static const std::vector<Span> spans{
        {0, 0, 2},     {1, 10, 3},    {11, 18, 0},    {19, 29, 6},    {30, 35, 4},  {36, 36, 2},
        {37, 139, 1},  {140, 196, 7}, {197, 265, 8},  {266, 275, 5},  {276, 285, 2}, {286, 286, 5},
    };
    for (const auto& span : spans)
        if (row >= span.first && row <= span.last)
            return span.group;
    // No span matched. Row 287, for instance, ends here.
    return -1;
}

TEST(BrennicParameterTable, EveryRowIsAsDocumented)
{
    const auto rows = documentedRows();
    // Stops the test on a size mismatch, since the loop indexes the table with positions taken
    // from the listing.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kParameterTableSize));
    const auto table = parameterDescriptionTable();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& expected = rows[i];
        // Position and row number must agree. Otherwise one misplaced line would make all later
        // comparisons fail against the wrong row.
        ASSERT_EQ(expected.row, static_cast<int>(i)) << "the documented rows are in order";
        const auto& got = table[i];
        SCOPED_TRACE("row " + std::to_string(expected.row) + " " + expected.name);
        EXPECT_EQ(got.group, documentedGroup(expected.row));
        EXPECT_EQ(got.groupIndex, expected.groupIndex);
        EXPECT_EQ(got.minimum, expected.minimum);
        EXPECT_EQ(got.maximum, expected.maximum);
        EXPECT_EQ(got.defaultValue, expected.defaultValue);
        EXPECT_EQ(got.highResolution, expected.highResolution);
        EXPECT_EQ(got.msbController(), expected.msb);
        EXPECT_EQ(got.lsbController(), expected.lsb);
        // The packed form has the LSB controller in the upper 16 bits and the MSB controller in
        // the lower 16. With 12 and 44 it is 44 * 65536 + 12 = 2883596. With 12 alone the upper
        // half is 0xFFFF, giving 0xFFFF000C, or -65524 as an int. With neither, the whole value is
        // -1.
        const int controllers = expected.msb < 0 && expected.lsb < 0
                                    ? -1
                                    : static_cast<int>((static_cast<unsigned>(expected.lsb < 0 ? 0xFFFF : expected.lsb) << 16) |
                                                       static_cast<unsigned>(expected.msb));
        EXPECT_EQ(got.midiControllers, controllers);
        EXPECT_EQ(got.deviceNumber, expected.deviceNumber);
        EXPECT_EQ(got.wireNumber, expected.wireNumber);
        EXPECT_EQ(got.modulationFlags, expected.flags);
        EXPECT_EQ(std::string(got.name), expected.name);
        EXPECT_EQ(std::string(got.section), expected.section);
        EXPECT_EQ(std::string(got.shortName), expected.shortName);
        EXPECT_EQ(std::string(got.sectionShortName), expected.sectionShortName);
        // Compares addresses: the lookup must return a reference to the table's own row, not to an
        // equal copy.
        EXPECT_EQ(&getParameterDescription(expected.row), &got);
    }
}

TEST(BrennicParameterTable, TheDocumentedIdentifiersAreKeys)
{
    std::set<std::string> keys;
    for (const auto& id : allParameterIdentifiers())
        keys.insert(id.toString().toStdString());
    for (const auto& row : documentedRows())
    {
        // Rows may have no identifier; they have nothing to look up.
        if (row.identifier.empty())
            continue;
        EXPECT_EQ(keys.count(row.identifier), 1u) << row.identifier;
    }
}

// The set absorbs repeats, so a name may be listed by hand and also come from a row without harm.
std::set<std::string> documentedKeys()
{
    std::set<std::string> keys;
    const auto add = [&](std::initializer_list<const char*> texts) {
        for (const auto* text : texts)
            keys.insert(text);
    };
    // Four outputs times ten kinds make 40 keys, such as "Cv1Type".
    for (int output = 1; output <= 4; ++output)
        for (const char* kind : {"Type", "Note1", "Note2", "NoteVoltage1", "NoteVoltage2", "TrigPolarity", "TrigLevel",
                                 "TrigLength", "ValueVoltageMix", "ValueVoltageMax"})
            keys.insert("Cv" + std::to_string(output) + kind);
    add({"Click_Denominator", "Click_Numerator", "Click_Pitch", "Click_Volume", "Click_Enabled", "Click_Preroll",
         "Click_Tonal_Enabled"});
    add({"Midi_AutoChannel", "Midi_Track1Channel", "Midi_Track2Channel", "Midi_Track3Channel",
         "Midi_Track4Channel", "Midi_TrackFxChannel", "Midi_TrackCvChannel", "Midi_ProgramChangeRxChannel",
         "Midi_ProgramChangeTxChannel", "Midi_PerfChannel", "Midi_OutPortCfg", "Midi_ThruPortCfg",
         "Midi_InputFilter", "Midi_OutputFilter", "Midi_EncoderOutputType", "Midi_SyncIn", "Midi_SyncOut",
         "Midi_TransportIn", "Midi_TransportOut", "Midi_ProgramChangeIn", "Midi_ProgramChangeOut",
         "Midi_NoteInputEnabled", "Midi_ParamInputEnabled", "Midi_JoystickOutputConf",
         "Midi_ArpeggiatorOutputConf", "Midi_KeyboardOutputConf", "Midi_EncoderOutputConf", "Midi_MuteOutputConf",
         "Midi_SequencerOutputConf", "Midi_OutputToTrkChannel", "Midi_TrkChannelLiveRecording"});
    add({"Globals_MasterTune", "Globals_KitReloadOnKitChange", "Globals_QuantizedLiveRecord",
         "Globals_VoiceMuteFromMainMask", "Globals_VoiceMuteFromFxMask", "Globals_MultiMap"});
    add({"Settings_Tempo", "Settings_ActiveEditTrack", "Settings_ActivePlayTrack", "Settings_ActiveSynthParamPage",
         "Settings_ActiveFxParamPage", "Settings_ActiveCvParamPage", "Settings_ActiveScalePage",
         "Settings_ActiveBankGroup", "Settings_TrackMute1", "Settings_TrackMute2", "Settings_TrackMute3",
         "Settings_TrackMute4", "Settings_TrackMuteFx", "Settings_TrackMuteCv", "Settings_ActiveSong",
         "Settings_SongMode", "Settings_Transpose", "Settings_PatternChangeMode", "Settings_MidiTurboSpeed",
         "Settings_GlobalSlot", "Settings_GridMode", "Settings_TrackKbdTransposemask", "Settings_MultiMapMode",
         "Settings_MultiMapOctave", "Settings_ExtMidiEnabled", "Settings_ExtMidiChannel",
         "Settings_ExtMidiChannelVolume"});
    for (int n = 1; n <= 10; ++n)
    {
        keys.insert("Settings_ExtMidiCcParam" + std::to_string(n));
        keys.insert("Settings_ExtMidiCcValue" + std::to_string(n));
    }
    // The track families: their machine parameters as the table names them,
    // then the modulation sources.
    for (const auto& row : documentedRows())
        if (! row.identifier.empty())
            keys.insert(row.identifier);
    // For one prefix this gives VelocityBipolar plus five sources, each with its own key and a
    // depth and destination for five slots: 1 + 5 * (1 + 10) = 56, so 168 for the three prefixes.
    for (const std::string prefix : {"CV_", "FX_", "Sound_"})
    {
        keys.insert(prefix + "VelocityBipolar");
        for (const std::string source : {"Velocity", "Aftertouch", "ModWheel", "PitchBend", "Breath"})
        {
            keys.insert(prefix + source);
            for (const char slot : std::string("ABCDE"))
            {
                keys.insert(prefix + source + slot + "Depth");
                keys.insert(prefix + source + slot + "Destination");
            }
        }
    }
    add({"Sound_Name", "Sound_Tags", "Sound_OscillatorDrift", "Sound_PortamentoMode", "Sound_LegatoMode",
         "Sound_VelocityVolMode", "Sound_ResonanceBoost"});
    add({"Kit_Name", "Kit_PolyGroup", "Kit_PolyMode", "Kit_PolyUseTrackSounds", "Kit_PolyUnisonDetune",
         "Kit_PolyUnisonPanSpread", "Kit_VoiceMuteFromMainMask", "Kit_VoiceMuteFromFxMask", "Kit_TrackLevel1",
         "Kit_TrackLevel2", "Kit_TrackLevel3", "Kit_TrackLevel4", "Kit_TrackLevelFx"});
    // Ten performances with 3 keys of their own and 3 for each of five slots: 10 * (3 + 15) = 180
    // keys, for example "Kit_Performance1ADepth".
    for (int performance = 1; performance <= 10; ++performance)
    {
        const auto stem = "Kit_Performance" + std::to_string(performance);
        for (const char* kind : {"Value", "Name", "Bipolar"})
            keys.insert(stem + kind);
        for (const char slot : std::string("ABCDE"))
            for (const char* kind : {"Destination", "Track", "Depth"})
                keys.insert(stem + slot + kind);
    }
    return keys;
}

TEST(BrennicParameterIdentifiers, TheKeysAreExactlyTheDocumentedOnes)
{
    const auto expected = documentedKeys();
    // Counts the expected list itself. A name dropped from it, or mistyped into one already
    // present, changes the total. Adding a parameter means updating this number too.
    EXPECT_EQ(expected.size(), 726u);
    std::set<std::string> got;
    for (const auto& id : allParameterIdentifiers())
        got.insert(id.toString().toStdString());
    // The two loops check both directions, so a failure names the key that is missing or surplus
    // rather than just reporting unequal sets.
    for (const auto& text : expected)
        EXPECT_EQ(got.count(text), 1u) << "missing: " << text;
    for (const auto& text : got)
        EXPECT_EQ(expected.count(text), 1u) << "not documented: " << text;
}

TEST(BrennicParameterTable, ANumberOutsideTheTableGivesRowZero)
{
    // The last row is 286, so 287 is the first number past the end. The negative values and the
    // two int extremes check the lower bound and that no arithmetic on the number wraps it back
    // into the table.
    for (const int row : {287, 288, 1000, INT_MAX, -1, -287, INT_MIN})
    {
        const auto& got = getParameterDescription(row);
        EXPECT_EQ(&got, &parameterDescriptionTable()[0]) << row;
        EXPECT_EQ(std::string(got.name), "Invalid parameter");
        EXPECT_EQ(got.minimum, 0);
        EXPECT_EQ(got.maximum, 0);
    }
}

TEST(BrennicParameterTable, EveryRowCarriesOneOfTheKnownFlagMasks)
{
    // Masks are matched whole, not bit by bit. The values from 0x200 to 0x3E00 grow by adding the
    // next higher bit, so 0x400 alone would fail although that bit occurs in 0x600.
    const std::set<int> masks{0x0,    0x200,  0x600,   0xE00,   0x1E00,
                              0x3E00, 0x4000, 0x8000, 0x10000, 0x20000};
    for (const auto& row : parameterDescriptionTable())
        EXPECT_EQ(masks.count(row.modulationFlags), 1u) << row.name << " " << row.modulationFlags;
}

TEST(BrennicWireNumbers, EveryRowsWireNumberLeadsBackToItsRow)
{
    // Collects reports while the lookups run; the test ends by requiring that there were none.
    foundation::ScopedReportCapture capture;
    for (const auto& row : documentedRows())
    {
        // Two rows carry 0: the invalid row and "Probability"; the first keeps it.
        const int expected = row.wireNumber == 0 ? 0 : row.row;
        EXPECT_EQ(getLogicalParamIdFromLqId(row.wireNumber), expected) << "wire " << row.wireNumber;
    }
    EXPECT_EQ(getLogicalParamIdFromLqId(0), 0);
    EXPECT_EQ(getLogicalParamIdFromLqId(39), 28);
    // 360 is the highest number the map accepts; the error test below starts at 361.
    EXPECT_EQ(getLogicalParamIdFromLqId(360), 286);
    EXPECT_TRUE(capture.text().empty()) << capture.text();
}

TEST(BrennicWireNumbers, ANumberNoRowCarriesGivesRowZeroSilently)
{
    // The wire numbers in use, so that the loop can visit just the gaps between them.
    std::set<int> carried;
    for (const auto& row : documentedRows())
        carried.insert(row.wireNumber);
    foundation::ScopedReportCapture capture;
    int unused = 0;
    for (int wire = 0; wire < kWireNumberCount; ++wire)
    {
        if (carried.count(wire) != 0)
            continue;
        ++unused;
        EXPECT_EQ(getLogicalParamIdFromLqId(wire), 0) << wire;
    }
    // Without a gap in the numbering the loop would check nothing and still pass.
    EXPECT_GT(unused, 0);
    EXPECT_TRUE(capture.text().empty()) << capture.text();
}

// Puts a logger that writes into a ring buffer in the global logger's place while a test runs, so
// that a test can count the warnings logged.
class BrennicWireNumberErrors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current logger must be fetched before the new one is installed, or TearDown() would
        // have nothing to go back to.
        previous = foundation::getGlobalLogger();
        foundation::installGlobalLogger(std::make_shared<spdlog::logger>("brennic-table-test", ringbuffer));
    }
    void TearDown() override { foundation::installGlobalLogger(previous); }

    // Counts lines holding both the text and "warn", which comes from the level name in the
    // formatted line. The text passed in must not contain "warn" itself, or the level would no
    // longer be checked.
    int warnings(const std::string& text) const
    {
        int found = 0;
        for (const auto& line : ringbuffer->last_formatted())
            if (line.find(text) != std::string::npos && line.find("warn") != std::string::npos)
                ++found;
        return found;
    }

    // Initialised with the fixture object, hence ready when SetUp() hands it to the logger. It
    // keeps the last 100 entries.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ringbuffer =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(100);
    std::shared_ptr<spdlog::logger> previous;
};

TEST_F(BrennicWireNumberErrors, ANumberOutsideTheMapIsReportedAndGivesRowZero)
{
    for (const int wire : {361, 362, 1000, INT_MAX, -1, -361, INT_MIN})
    {
        SCOPED_TRACE(wire);
        // A fresh buffer for each number keeps the expected count at one. The logger has to be
        // replaced along with it, since the old one still writes to the old buffer.
        ringbuffer = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(100);
        foundation::installGlobalLogger(std::make_shared<spdlog::logger>("brennic-table-test", ringbuffer));
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromLqId(wire), 0);
        // The failure must show up twice: as exactly one report line here and as one logged
        // warning below.
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"getLogicalParamIdFromLqId(): invalid param!"}));
        EXPECT_EQ(warnings("getLogicalParamIdFromLqId(): invalid param!"), 1);
    }
}

TEST(BrennicLogicalSound, EachWordNamesTheSoundParameterOfItsIndex)
{
    // Several sound rows can share a group index. The count() test keeps the first of them, and
    // rows without an identifier are left out.
    std::map<int, DocumentedRow> byIndex; // the first documented sound row of each word
    for (const auto& row : documentedRows())
        if (documentedGroup(row.row) == kGroupSound && ! row.identifier.empty() && byIndex.count(row.groupIndex) == 0)
            byIndex[row.groupIndex] = row;
    ASSERT_EQ(byIndex.size(), 101u);

    for (int word = 0; word < kLogicalSoundSize; ++word)
    {
        SCOPED_TRACE("word " + std::to_string(word));
        const auto& got = getLogicalSoundWord(word);
        const auto found = byIndex.find(word);
        // A word that no documented sound row names must be empty: row 0, a null identifier and a
        // default of 0.
        if (found == byIndex.end())
        {
            EXPECT_EQ(got.row, 0);
            EXPECT_TRUE(got.identifier.isNull());
            EXPECT_EQ(got.defaultValue, 0);
            continue;
        }
        EXPECT_EQ(got.row, found->second.row);
        EXPECT_EQ(got.identifier.toString().toStdString(), found->second.identifier);
        EXPECT_EQ(got.defaultValue, found->second.defaultValue);
    }
}

TEST(BrennicLogicalSound, TheTuneWordsAreTheCoarseTunesAndWordsOutsideHaveNone)
{
    EXPECT_EQ(getLogicalSoundWord(0).identifier, Sound_Osc1Tune);
    EXPECT_EQ(getLogicalSoundWord(0).row, 40);
    EXPECT_EQ(getLogicalSoundWord(1).identifier, Sound_Osc2Tune);
    EXPECT_EQ(getLogicalSoundWord(1).row, 53);
    // 101 is the first word without a parameter, as the 101 named words run from 0 to 100.
    // Negative and huge words must give the same empty answer rather than read outside the array.
    for (const int word : {101, 102, 103, 104, -1, INT_MAX})
    {
        EXPECT_EQ(getLogicalSoundWord(word).row, 0) << word;
        EXPECT_TRUE(getLogicalSoundWord(word).identifier.isNull()) << word;
        EXPECT_EQ(getLogicalSoundWord(word).defaultValue, 0) << word;
    }
}
} // namespace
} // namespace linqora::brennic
