/*
 * Checks the reading of project settings records, both through the Serializer and directly through
 * the table-driven reader that takes a format. A table of rows describes the checked fields, and
 * two tests walk it: one probes the edges of each range, the other reads a record made wholly of
 * replacement values. Further tests cover cases a row cannot express, the refusal of unusable
 * records, and a second, smaller format. Images in unit order go through receiveProjectSettings
 * first, while those given straight to readSettingsRecord are in host order.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/SettingsReader.h"
#include "models/quillon2/model/data/StorageReception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace linqora::quillon2
{
namespace
{
using namespace Ferrowane;
using testing::Order;
using testing::RecordImage;

struct Read
{
    std::unique_ptr<settings_t> settings = std::make_unique<settings_t>();
    bool ok = false;
    std::string text;
};

Read readSettingsImage(const RecordImage& image)
{
    Read read;
    auto stored = receiveProjectSettings(image.data(), image.size());
    EXPECT_NE(stored, nullptr);
    std::memset(read.settings.get(), 0, sizeof(settings_t));
    // Sets a solo mask that no test stores, so the case expecting 0 proves that the reader clears
    // it and does not merely leave the zero from the memset.
    read.settings->trackSoloMask = 0x5555;
    foundation::ScopedReportCapture capture;
    read.ok = Serializer::readSettings(read.settings.get(), stored.get());
    read.text = capture.text();
    return read;
}

// The magnitude is the field's size in bytes and a negative sign marks an unsigned type.
// Signedness does not alter the bytes written; it decides which out-of-range values a field can
// hold at all.
enum Width
{
    S8 = 1,   // signed byte
    U8 = -1,  // unsigned byte
    S16 = 2,
    U16 = -2,
    S32 = 4,
};

// Stores the low bytes of the value, so -1 becomes 0xFF, 0xFFFF or 0xFFFFFFFF by width. Values
// travel as int64_t so that one type covers both the unsigned 16-bit and the signed 32-bit ranges.
void put(RecordImage& image, size_t offset, Width width, int64_t value)
{
    switch (width)
    {
        case S8:
        case U8:
            image.u8(offset, static_cast<int>(value));
            break;
        case S16:
        case U16:
            image.u16(offset, static_cast<int>(value));
            break;
        case S32:
            image.u32(offset, static_cast<uint32_t>(value));
            break;
    }
}

// One checked field: its place and width in the record, the name its warning carries, the
// inclusive range, the replacement for a value outside it, and how to fetch the converted field.
struct Row
{
    size_t offset;
    Width width;
    const char* name;
    int64_t minimum;
    int64_t maximum;
    int64_t replacement;
    std::function<int64_t(const settings_t&)> field;
};

// Brace initialisation refuses a narrowing conversion, so a member whose type does not fit int64_t
// fails to compile instead of being compared after truncation.
#define FIELD(member) [](const settings_t& s) { return int64_t{s.member}; }

// The settings' checked fields as the record lays them out.
const std::vector<Row>& settingsRows()
{
    // Built once, on the first call, and shared by reference afterwards. The offsets are
    // independent of the reader's own table, so a field moved in one and not in the other makes a
    // test fail.
    static const std::vector<Row> rows = [] {
        std::vector<Row> r = {
            {4, U16, "src->globalTempo", 3600, 36000, 14400, FIELD(globalTempo)},
            {6, S8, "src->patternTempoEnabled", 0, 1, 1, FIELD(patternTempoEnabled)},
            {7, S8, "src->activeEditTrack", 0, 15, 0, FIELD(activeEditTrack)},
            {8, S8, "src->activeParamPage", 0, 8, 0, FIELD(activeParamPage)},
            {9, S8, "src->activeScalePage", 0, 3, 0, FIELD(activeScalePage)},
            {10, S8, "src->activeBank", 0, 7, 0, FIELD(activeBank)},
            {11, S8, "src->activePattern", 0, 127, 0, FIELD(activePattern)},
            {16, S8, "src->midiTurboSpeed", 0, 11, 0, FIELD(midiTurboSpeed)},
            {17, S8, "src->keyboardActive", 0, 1, 0, FIELD(keyboardActive)},
            {18, S8, "src->activeSong", 0, 15, 0, FIELD(activeSong)},
            {19, S8, "src->songMode", 0, 2, 0, FIELD(songMode)},
            {20, S8, "src->clickEnabled", 0, 1, 0, FIELD(clickEnabled)},
            {21, S8, "src->clickNumerator", 0, 15, 3, FIELD(clickNumerator)},
            {22, S8, "src->clickDenominator", 0, 4, 2, FIELD(clickDenominator)},
            {23, S8, "src->clickPreroll", 0, 16, 0, FIELD(clickPreroll)},
            {24, S8, "src->clickVolume", 0, 127, 64, FIELD(clickVolume)},
            {25, S8, "src->clickTonalEnabled", 0, 1, 0, FIELD(clickTonalEnabled)},
            {26, S8, "src->clickPitch", 0, 127, 64, FIELD(clickPitch)},
            {27, S8, "src->midiAutoChannel", -1, 15, 9, FIELD(midiAutoChannel)},
            {44, S8, "src->midiChannel[FX_TRACK]", -1, 15, 8, FIELD(midiChannel[16])},
            {45, S8, "src->midiProgramChangeRxChannel", -1, 15, -1, FIELD(midiProgramChangeRxChannel)},
            {46, S8, "src->midiProgramChangeTxChannel", -1, 15, -1, FIELD(midiProgramChangeTxChannel)},
            {47, S8, "src->midiOutPortCfg", 0, 2, 0, FIELD(midiOutPortCfg)},
            {48, S8, "src->midiThruPortCfg", 0, 2, 0, FIELD(midiThruPortCfg)},
            {49, S8, "src->midiInputFilter", 0, 3, 3, FIELD(midiInputFilter)},
            {50, S8, "src->midiOutputFilter", 0, 3, 1, FIELD(midiOutputFilter)},
            {51, S8, "src->midiEncoderOutputType", 0, 1, 0, FIELD(midiEncoderOutputType)},
            {52, S8, "src->midiSyncIn", 0, 1, 1, FIELD(midiSyncIn)},
            {53, S8, "src->midiSyncOut", 0, 1, 0, FIELD(midiSyncOut)},
            {54, S8, "src->midiTransportIn", 0, 1, 1, FIELD(midiTransportIn)},
            {55, S8, "src->midiTransportOut", 0, 1, 0, FIELD(midiTransportOut)},
            {56, S8, "src->midiProgramChangeIn", 0, 1, 0, FIELD(midiProgramChangeIn)},
            {57, S8, "src->midiProgramChangeOut", 0, 1, 0, FIELD(midiProgramChangeOut)},
            {58, S8, "src->midiNoteInputEnabled", 0, 1, 1, FIELD(midiNoteInputEnabled)},
            {59, S8, "src->midiParamInputEnabled", 0, 1, 1, FIELD(midiParamInputEnabled)},
            {62, S8, "src->midiNoteOutputConf", 0, 2, 1, FIELD(midiNoteOutputConf)},
            {64, S8, "src->midiEncoderOutputConf", 0, 2, 1, FIELD(midiEncoderOutputConf)},
            {65, S8, "src->midiMuteOutputConf", 0, 2, 1, FIELD(midiMuteOutputConf)},
            {66, S8, "src->midiOutputToTrkChannel", 0, 1, 0, FIELD(midiOutputToTrkChannel)},
            {68, S8, "src->quantizedLiveRecord", 0, 1, 0, FIELD(quantizedLiveRecord)},
            {78, S8, "src->usb_to_main_volume", 0, 3, 0, FIELD(usb_to_main_volume)},
            {87, S8, "src->stepRecordMode", 0, 1, 0, FIELD(stepRecordMode)},
            {88, S8, "src->activePlayTrack", 0, 15, 0, FIELD(activePlayTrack)},
            {89, S8, "src->dual_mono", 0, 1, 1, FIELD(dual_mono)},
            {91, S8, "src->performanceMode", 0, 1, 0, FIELD(performanceMode)},
            {92, U8, "src->trigMode", 0, 3, 0, FIELD(trigMode)},
            {93, U8, "src->trigModePage", 0, 7, 0, FIELD(trigModePage)},
            {94, S16, "src->globalLevels", 0, 255, 0, FIELD(levels[0])},
            {236, S8, "src->samplerSource", 0, 18, 18, FIELD(samplerSource)},
            {237, S8, "src->samplerThreshold", 0, 127, 0, FIELD(samplerThreshold)},
            {238, S8, "src->samplerMonitor", 0, 1, 0, FIELD(samplerMonitor)},
            {239, S8, "src->samplerRecLenLog2", 0, 8, 8, FIELD(samplerRecLenLog2)},
            {240, S8, "src->samplerChannelMode", 0, 3, 0, FIELD(samplerChannelMode)},
            {241, S8, "src->samplerStartMode", 0, 1, 0, FIELD(samplerStartMode)},
            {242, S32, "src->samplerPreviewStartSample", 0, 2147483647, 0, FIELD(samplerPreviewStartSample)},
            {246, S32, "src->samplerPreviewEndSample", 0, 2147483647, 2147483647, FIELD(samplerPreviewEndSample)},
            {250, S8, "src->samplerPreviewLoop", 0, 1, 0, FIELD(samplerPreviewLoop)},
            {16635, S16, "src->masterTune", 4000, 4999, 4400, FIELD(masterTune)},
        };
        // Adds the per-track rows. Channels lie at 28 to 43, just before the FX track's at 44; the
        // first eight tracks fall back to their own index and the rest to -1. Levels lie two bytes
        // apart from 96 and go to levels[1] onwards, since levels[0] is the global level at 94.
        for (int i = 0; i < 16; ++i)
        {
            r.push_back({28 + static_cast<size_t>(i), S8, "src->midiChannel[i]", -1, 15, i < 8 ? i : -1,
                         [i](const settings_t& s) { return int64_t{s.midiChannel[i]}; }});
            r.push_back({96 + 2 * static_cast<size_t>(i), S16, "src->trackLevel[i]", 0, 0x7F00, 0x6400,
                         [i](const settings_t& s) { return int64_t{s.levels[1 + i]}; }});
        }
        return r;
    }();
    return rows;
}

// The largest value the stored type can hold. A range that reaches it leaves no room for a probe
// above.
int64_t typeMaximum(Width width)
{
    switch (width)
    {
        case S8:
            return 127;
        case U8:
            return 255;
        case S16:
            return 32767;
        case U16:
            return 65535;
        default:
            return 2147483647;
    }
}

// The smallest value the stored type can hold; the default branch gives 0 for both unsigned
// widths.
int64_t typeMinimum(Width width)
{
    switch (width)
    {
        case S8:
            return -128;
        case S16:
            return -32768;
        case S32:
            return -2147483647 - 1;
        default:
            return 0;
    }
}

std::string warning(const char* name, const char* relation, int64_t bound)
{
    return std::string("WARNING: '") + name + "' " + relation + " value " + std::to_string(bound) + "\n";
}

TEST(Quillon2SettingsReaderTest, EveryRangeAtBelowAndAboveItsBounds)
{
    for (const Row& row : settingsRows())
    {
        struct Probe
        {
            int64_t stored;
            int64_t expected;
            std::string text;
        };
        std::vector<Probe> probes = {{row.minimum, row.minimum, ""}, {row.maximum, row.maximum, ""}};
        // A probe outside the range is added only where the stored type can hold it. A signed byte
        // with maximum 127, such as activePattern, gets none above, and an unsigned byte with
        // minimum 0, such as trigMode, gets none below. The tempo gets both, 3599 and 36001.
        if (row.maximum < typeMaximum(row.width))
            probes.push_back({row.maximum + 1, row.replacement, warning(row.name, "> max", row.maximum)});
        if (row.minimum > typeMinimum(row.width))
            probes.push_back({row.minimum - 1, row.replacement, warning(row.name, "< min", row.minimum)});
        for (const auto& probe : probes)
        {
            // A fresh valid image keeps each probe alone, so the text can be compared whole and a
            // warning from a neighbouring field would show.
            RecordImage image = testing::validSettings(Order::Unit);
            put(image, row.offset, row.width, probe.stored);
            const Read read = readSettingsImage(image);
            EXPECT_TRUE(read.ok);
            EXPECT_EQ(row.field(*read.settings), probe.expected) << row.name << " at " << row.offset << " stored "
                                                                 << probe.stored;
            EXPECT_EQ(read.text, probe.text) << row.name << " at " << row.offset << " stored " << probe.stored;
        }
    }
}

// Fills a blank record from the format's own replacements and reads it back. The silent report
// shows that each replacement lies inside its own range, and the comparison with the rows above
// shows that both tables agree on the values.
TEST(Quillon2SettingsReaderTest, ARecordOfReplacementsReadsAsThemWithoutAWarning)
{
    RecordImage image(sizeof(projectSettingsStorage_v1_t), Order::Host);
    putReplacements(image.bytes.data(), quillon2SettingsFormat());
    auto settings = std::make_unique<settings_t>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(readSettingsRecord(settings.get(), image.data(), image.size(), quillon2SettingsFormat()));
    EXPECT_EQ(capture.text(), "");
    for (const Row& row : settingsRows())
        EXPECT_EQ(row.field(*settings), row.replacement) << row.name << " at " << row.offset;
}

TEST(Quillon2SettingsReaderTest, Edges)
{
    struct Case
    {
        std::string name;
        std::function<void(RecordImage&)> put;
        std::function<void(const settings_t&)> check;
        std::string text;
    };
    const Case cases[] = {
        {"tempo 3599", [](RecordImage& i) { i.u16(4, 3599); },
         [](const settings_t& s) { EXPECT_EQ(s.globalTempo, 14400); }, warning("src->globalTempo", "< min", 3600)},
        {"tempo 36001", [](RecordImage& i) { i.u16(4, 36001); },
         [](const settings_t& s) { EXPECT_EQ(s.globalTempo, 14400); }, warning("src->globalTempo", "> max", 36000)},
        {"track 12 and 3 channels", [](RecordImage& i) { i.u8(28 + 11, 16).u8(28 + 2, 0x80); },
         [](const settings_t& s) {
             // Track 12 has index 11 and falls back to -1, while track 3 has index 2 and falls
             // back to 2. The byte 0x80 is -128 as a signed value, hence the minimum warning,
             // which comes first because tracks are read in order and not in the order the bytes
             // were written.
             EXPECT_EQ(s.midiChannel[11], -1);
             EXPECT_EQ(s.midiChannel[2], 2);
         },
         warning("src->midiChannel[i]", "< min", -1) + warning("src->midiChannel[i]", "> max", 15)},
        {"auto channel", [](RecordImage& i) { i.u8(27, 16); },
         [](const settings_t& s) { EXPECT_EQ(s.midiAutoChannel, 9); }, warning("src->midiAutoChannel", "> max", 15)},
        {"nibbles 0x12", [](RecordImage& i) { i.u8(69, 0x12); },
         [](const settings_t& s) {
             // One byte carries two fields, checked apart: the high four bits allow 0 to 1 and the
             // low four 0 to 2, so 0x12 gives 1 and 2.
             EXPECT_EQ(s.outputModeHigh, 1);
             EXPECT_EQ(s.outputModeLow, 2);
         },
         ""},
        {"nibbles 0x23", [](RecordImage& i) { i.u8(69, 0x23); },
         [](const settings_t& s) {
             // Both halves are one over their limits, 2 and 3, and each gets its own replacement
             // and warning: 0 for the high half and 1 for the low.
             EXPECT_EQ(s.outputModeHigh, 0);
             EXPECT_EQ(s.outputModeLow, 1);
         },
         warning("src->pre_post_and_internal_output_mode >> 4", "> max", 1)
             + warning("src->pre_post_and_internal_output_mode & 15", "> max", 2)},
        {"nibbles of a negative byte", [](RecordImage& i) { i.u8(69, 0xF1); },
         [](const settings_t& s) {
             // The byte is signed, so 0xF1 is -15 and shifting it right by 4 gives -1, under the
             // minimum. The low half is masked with 15 and is a valid 1, so a single warning
             // results.
             EXPECT_EQ(s.outputModeHigh, 0);
             EXPECT_EQ(s.outputModeLow, 1);
         },
         warning("src->pre_post_and_internal_output_mode >> 4", "< min", 0)},
        {"master tune 3999", [](RecordImage& i) { i.u16(16635, 3999); },
         [](const settings_t& s) { EXPECT_EQ(s.masterTune, 4400); }, warning("src->masterTune", "< min", 4000)},
        {"master tune 5000", [](RecordImage& i) { i.u16(16635, 5000); },
         [](const settings_t& s) { EXPECT_EQ(s.masterTune, 4400); }, warning("src->masterTune", "> max", 4999)},
        {"level 0x7F01 and negative", [](RecordImage& i) { i.u16(96, 0x7F01).u16(96 + 30, 0xFFFF); },
         [](const settings_t& s) {
             // 0x7F01 is one over the maximum, and 0xFFFF reads as -1. Offset 96 + 30 is the
             // sixteenth track, which goes to levels[16].
             EXPECT_EQ(s.levels[1], 25600);
             EXPECT_EQ(s.levels[16], 25600);
         },
         warning("src->trackLevel[i]", "> max", 0x7F00) + warning("src->trackLevel[i]", "< min", 0)},
        {"preview end negative", [](RecordImage& i) { i.u32(246, 0xFFFFFFFF); },
         [](const settings_t& s) { EXPECT_EQ(s.samplerPreviewEndSample, 2147483647); },
         warning("src->samplerPreviewEndSample", "< min", 0)},
        {"mute mask sign-extended, solo mask 0", [](RecordImage& i) { i.u16(12, 0x8001).u16(14, 0x7FFF); },
         [](const settings_t& s) {
             // The 16-bit mask is widened as a signed value, so 0x8001 fills the upper half with
             // ones. The 0x7FFF stored beside it at 14 does not reach the solo mask.
             EXPECT_EQ(s.trackMuteMask, static_cast<int32_t>(0xFFFF8001));
             EXPECT_EQ(s.trackSoloMask, 0);
         },
         ""},
        {"routing masks",
         [](RecordImage& i) { i.u32(79, 0xFFFFFFFF).u32(83, 0xFFFFFFFF); },
         [](const settings_t& s) {
             // Storing all ones exposes the bits that survive. Both masks drop bits 18 to 20 and
             // everything from 24 up, and the second drops bit 22 too.
             EXPECT_EQ(s.routingMask1, 0xE3FFFFu);
             EXPECT_EQ(s.routingMask2, 0xA3FFFFu);
         },
         ""},
        {"copied words",
         [](RecordImage& i) {
             // These fields have no range and are copied as they are. Offsets 128 and 234 are 94 +
             // 2 * 17 and 94 + 2 * 70, so they reach levels[17] and levels[70], and 0xFFFE reads
             // as -2 without a warning.
             i.u32(70, 0x01020304).u32(74, 0xA0B0C0D0).u16(128, 0xFFFE).u16(234, 0x1234);
             // Sample slots take 16 bytes each from 251. The last word of slot 1023 lies at 16631
             // and ends at 16635, where the master tune begins.
             i.u32(251, 0x11111111).u32(251 + 16 * 1023 + 12, 0x99999999);
         },
         [](const settings_t& s) {
             EXPECT_EQ(s.settingsWords[0], 0x01020304u);
             EXPECT_EQ(s.settingsWords[1], 0xA0B0C0D0u);
             EXPECT_EQ(s.levels[17], -2);
             EXPECT_EQ(s.levels[70], 0x1234);
             EXPECT_EQ(s.sampleSlots[0].words[0], 0x11111111u);
             EXPECT_EQ(s.sampleSlots[1023].words[3], 0x99999999u);
         },
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordImage image = testing::validSettings(Order::Unit);
        c.put(image);
        const Read read = readSettingsImage(image);
        EXPECT_TRUE(read.ok);
        c.check(*read.settings);
        EXPECT_EQ(read.text, c.text);
    }
}

TEST(Quillon2SettingsReaderTest, OtherVersionsShortRecordsAndMissingArgumentsAreRefused)
{
    RecordImage image = testing::validSettings(Order::Host);
    auto settings = std::make_unique<settings_t>();
    std::memset(settings.get(), 0, sizeof(settings_t));
    // A tempo of 1234 lies under the minimum of 3600, so no read could produce it. Finding it
    // later proves that a refused record wrote nothing to the field.
    settings->globalTempo = 1234;
    foundation::ScopedReportCapture capture;
    foundation::testing::LogCapture log;

    // A wrong version is told through the report text, and the refusal comes before the tempo is
    // touched.
    image.u32(0, 2);
    EXPECT_FALSE(readSettingsRecord(settings.get(), image.data(), image.size(), quillon2SettingsFormat()));
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSettings() Wrong version: 2\n");
    EXPECT_EQ(settings->globalTempo, 1234);

    image.u32(0, 1);
    // One byte short of the full 16896. This refusal goes to the log and leaves the report text
    // empty, which is why the test captures the two separately.
    std::vector<uint8_t> shorter(image.bytes.begin(), image.bytes.end() - 1);
    capture.clear();
    EXPECT_FALSE(readSettingsRecord(settings.get(), shorter.data(), shorter.size(), quillon2SettingsFormat()));
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(log.count("Refused a project settings record of 16895 bytes"), 1) << log.text();
    EXPECT_EQ(settings->globalTempo, 1234);

    EXPECT_FALSE(readSettingsRecord(nullptr, image.data(), image.size(), quillon2SettingsFormat()));
    EXPECT_FALSE(readSettingsRecord(settings.get(), nullptr, image.size(), quillon2SettingsFormat()));
    // The same image and settings are accepted once both pointers are given, so the two refusals
    // above came from the null arguments. The valid image's tempo then replaces the marker.
    EXPECT_TRUE(readSettingsRecord(settings.get(), image.data(), image.size(), quillon2SettingsFormat()));
    EXPECT_EQ(settings->globalTempo, 14400);
}

// A table of the shape of a smaller model's settings: 512 bytes, the master
// tune at 236, the solo mask from a field of its own.
using namespace settings_rows;
#define HOST LINQORA_QUILLON2_SETTINGS_FIELD
// A row with times(n) stands for n equal fields in a row, stepping through the record and the
// settings together. The runs adjoin: 12 + 16 * 2 = 44, 44 + 16 = 60 and 60 + 44 * 4 = 236. With
// replacedByItsIndex the fallback is the element's position, not the 0 given in the row.
constexpr SettingsField kSmallFields[] = {
    checked<uint16_t>(4, "src->globalTempo", 3600, 36000, 14400, HOST(globalTempo)),
    checked<int8_t>(6, "src->activeEditTrack", 0, 15, 0, HOST(activeEditTrack)),
    copied<int16_t>(8, HOST(trackMuteMask)),
    copied<int16_t>(10, HOST(trackSoloMask)),
    checked<int16_t>(12, "src->trackLevel[i]", 0, 0x7F00, 0x6400, HOST(levels[1])).times(16),
    checked<int8_t>(44, "src->midiChannel[i]", -1, 15, 0, HOST(midiChannel[0])).times(16).replacedByItsIndex(),
    copied<uint32_t>(60, HOST(sampleSlots[0].words[0])).times(44),
    checked<int16_t>(236, "src->masterTune", 4000, 4999, 4400, HOST(masterTune)),
    copied<uint32_t>(508, HOST(settingsWords[0])),
};
#undef HOST
// Checked while compiling: the last field starts at 508 and takes four bytes, so it needs exactly
// 512.
static_assert(fitsRecord(kSmallFields, 512));
static_assert(! fitsRecord(kSmallFields, 511), "the last field ends at the record's end");
constexpr SettingsFormat kSmallFormat{512, 0, 1, kSmallFields};

TEST(Quillon2SettingsReaderTest, ASmallerModelsTableReadsItsOwnRecordAndNothingBeyond)
{
    RecordImage image(512, Order::Host);
    image.u32(0, 1).u16(4, 20000).u16(10, 0x0003).u16(236, 4321).u32(508, 0xDEADBEEF);
    // 99 is over the maximum of 15, so channel 5 falls back to its index, 5, and each read gives
    // one warning.
    image.u8(44 + 5, 99);
    // The record alone on the heap: a read past its end would be a fault
    // under the sanitizers, and the bytes after it in a longer buffer must
    // change nothing.
    std::vector<uint8_t> exact = image.bytes;
    // Holds the same 512 bytes followed by 0x7F up to 16896, the full size of the other format, so
    // a reader using the wrong length or table would pick up these bytes.
    std::vector<uint8_t> longer = image.bytes;
    longer.resize(16896, 0x7F);

    auto fromExact = std::make_unique<settings_t>();
    auto fromLonger = std::make_unique<settings_t>();
    // Both results start from identical zero bytes. The memcmp below covers the whole structure,
    // including padding and fields this table does not name, and would be unreliable without this.
    std::memset(fromExact.get(), 0, sizeof(settings_t));
    std::memset(fromLonger.get(), 0, sizeof(settings_t));
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(readSettingsRecord(fromExact.get(), exact.data(), exact.size(), kSmallFormat));
    ASSERT_TRUE(readSettingsRecord(fromLonger.get(), longer.data(), longer.size(), kSmallFormat));
    EXPECT_EQ(std::memcmp(fromExact.get(), fromLonger.get(), sizeof(settings_t)), 0);
    EXPECT_EQ(fromExact->globalTempo, 20000);
    EXPECT_EQ(fromExact->masterTune, 4321);
    EXPECT_EQ(fromExact->trackSoloMask, 3) << "a table that names the solo mask gives it";
    EXPECT_EQ(fromExact->midiChannel[5], 5);
    EXPECT_EQ(fromExact->settingsWords[0], 0xDEADBEEFu);
    EXPECT_EQ(fromExact->samplerPreviewEndSample, 0) << "a field of another table is not touched";
    const std::string channelWarning = warning("src->midiChannel[i]", "> max", 15);
    EXPECT_EQ(capture.text(), channelWarning + channelWarning) << "one warning per read";

    // At 511 bytes the record is shorter than its format and is refused, though the buffer above
    // longer than the format was accepted.
    exact.pop_back();
    EXPECT_FALSE(readSettingsRecord(fromExact.get(), exact.data(), exact.size(), kSmallFormat));
}
} // namespace
} // namespace linqora::quillon2
