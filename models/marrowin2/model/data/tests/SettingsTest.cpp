/*
 * Checks how a stored settings record becomes a settings_t: which values pass, which are replaced
 * and what is reported. The tests start from a byte image, change a few offsets, run the quillon2
 * reader with a format table, and compare the resulting fields or the captured report text. A
 * capture must exist before the read whose text it checks, and the text is compared in full, so an
 * extra warning fails a test too. One test goes through reception first, starting from unit byte
 * order; another reads a single image with two tables to show that the table decides the offsets.
 */
#include "foundation/ReportPrint.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageReception.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"
#include "models/quillon2/model/data/SettingsReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace linqora::marrowin2
{
namespace
{
using namespace Ferrowane;
using quillon2::Ferrowane::settings_t;
namespace fx = testing;
using fx::Order;
using fx::RecordImage;

// Stands for "no maximum to probe". INT64_MIN cannot collide with a bound in the table, whereas
// small values such as 0 and -1 do occur there as limits.
constexpr int64_t kNone = INT64_MIN;

// A version 1 record whose every checked field lies in its range.
RecordImage validSettings()
{
    RecordImage image(fx::kSettingsBytes, Order::Host);
    // Tempo and master tune need explicit values, because 0 lies below their minimums of 3600 and
    // 4000 and would add a warning to each read. Both values equal the reader's replacements, so a
    // test that must tell "read" from "replaced" has to store something else.
    image.u32(0, 1).u16(4, 14400).u16(236, 4400);
    // The sixteen track levels lie at 96, 98 and so on up to 126. The word at 128 is no longer a
    // track level and has no range to respect.
    for (size_t i = 0; i < 16; ++i)
        image.u16(96 + 2 * i, 0x6400);
    return image;
}

// Runs the quillon2 reader with the Marrowin II table and checks its result against expectRead.
// The settings are returned even after a refusal, so a caller that passes false should not rely on
// their contents.
std::unique_ptr<settings_t> read(const RecordImage& image, bool expectRead = true)
{
    auto settings = std::make_unique<settings_t>();
    // Zeroing first gives fields that the reader leaves alone a known value instead of leftovers.
    std::memset(settings.get(), 0, sizeof *settings);
    // This has to be EXPECT rather than ASSERT: a fatal gtest assertion returns without a value,
    // which a function returning a pointer does not allow.
    EXPECT_EQ(quillon2::readSettingsRecord(settings.get(), image.data(), image.size(), marrowin2SettingsFormat()),
              expectRead);
    return settings;
}

// Builds the exact line the reader reports, newline included. The number is the violated bound,
// not the stored value: a tempo of 3599 gives "WARNING: 'src->globalTempo' < min value 3600".
std::string warning(const char* name, const char* bound, int64_t value)
{
    return std::string("WARNING: '") + name + "' " + bound + " value " + std::to_string(value) + "\n";
}

// Drives one table row per checked field through values on and just outside its limits. A value on
// a limit must be kept silently; one step beyond must yield the replacement and exactly one
// warning.
TEST(Marrowin2Settings, EveryRangeCheckAtAndBeyondItsBounds)
{
    struct Case
    {
        size_t offset;
        int width; // 1 or 2; 2 signed unless the name is globalTempo's
        const char* name;
        int64_t minimum;
        int64_t maximum;
        int64_t replacement;
        // Fetches the field under test, widened to int64_t so that signed, unsigned, 8-bit and
        // 16-bit fields compare alike. The lambdas capture nothing, which is what lets them
        // convert to this plain function pointer.
        int64_t (*value)(const settings_t&);
    };
    using S = settings_t;
    // Offsets are bytes within the record, and the names must match the reader's messages letter
    // for letter, including "[i]" where it reports no index. Replacements can depend on the
    // element: midiChannel[7] falls back to its own index 7, while midiChannel[8] falls back to
    // -1, so both sides of that change have a row. The last track level is at 96 + 2 * 15 = 126
    // and lands in levels[16], because levels[0] holds the global level stored at 94.
    const Case cases[] = {
        {4, 2, "src->globalTempo", 3600, 36000, 14400, [](const S& s) -> int64_t { return s.globalTempo; }},
        {6, 1, "src->patternTempoEnabled", 0, 1, 1, [](const S& s) -> int64_t { return s.patternTempoEnabled; }},
        {7, 1, "src->activeEditTrack", 0, 15, 0, [](const S& s) -> int64_t { return s.activeEditTrack; }},
        {8, 1, "src->activeParamPage", 0, 8, 0, [](const S& s) -> int64_t { return s.activeParamPage; }},
        {9, 1, "src->activeScalePage", 0, 3, 0, [](const S& s) -> int64_t { return s.activeScalePage; }},
        {10, 1, "src->activeBank", 0, 7, 0, [](const S& s) -> int64_t { return s.activeBank; }},
        {11, 1, "src->activePattern", 0, kNone, 0, [](const S& s) -> int64_t { return s.activePattern; }},
        {16, 1, "src->midiTurboSpeed", 0, 11, 0, [](const S& s) -> int64_t { return s.midiTurboSpeed; }},
        {17, 1, "src->keyboardActive", 0, 1, 0, [](const S& s) -> int64_t { return s.keyboardActive; }},
        {18, 1, "src->activeSong", 0, 15, 0, [](const S& s) -> int64_t { return s.activeSong; }},
        {19, 1, "src->songMode", 0, 2, 0, [](const S& s) -> int64_t { return s.songMode; }},
        {20, 1, "src->clickEnabled", 0, 1, 0, [](const S& s) -> int64_t { return s.clickEnabled; }},
        {21, 1, "src->clickNumerator", 0, 15, 3, [](const S& s) -> int64_t { return s.clickNumerator; }},
        {22, 1, "src->clickDenominator", 0, 4, 2, [](const S& s) -> int64_t { return s.clickDenominator; }},
        {23, 1, "src->clickPreroll", 0, 16, 0, [](const S& s) -> int64_t { return s.clickPreroll; }},
        {24, 1, "src->clickVolume", 0, kNone, 64, [](const S& s) -> int64_t { return s.clickVolume; }},
        {25, 1, "src->clickTonalEnabled", 0, 1, 0, [](const S& s) -> int64_t { return s.clickTonalEnabled; }},
        {26, 1, "src->clickPitch", 0, kNone, 64, [](const S& s) -> int64_t { return s.clickPitch; }},
        {27, 1, "src->midiAutoChannel", -1, 15, 9, [](const S& s) -> int64_t { return s.midiAutoChannel; }},
        {28 + 7, 1, "src->midiChannel[i]", -1, 15, 7, [](const S& s) -> int64_t { return s.midiChannel[7]; }},
        {28 + 8, 1, "src->midiChannel[i]", -1, 15, -1, [](const S& s) -> int64_t { return s.midiChannel[8]; }},
        {44, 1, "src->midiChannel[FX_TRACK]", -1, 15, 8, [](const S& s) -> int64_t { return s.midiChannel[16]; }},
        {45, 1, "src->midiProgramChangeRxChannel", -1, 15, -1,
         [](const S& s) -> int64_t { return s.midiProgramChangeRxChannel; }},
        {46, 1, "src->midiProgramChangeTxChannel", -1, 15, -1,
         [](const S& s) -> int64_t { return s.midiProgramChangeTxChannel; }},
        {47, 1, "src->midiOutPortCfg", 0, 2, 0, [](const S& s) -> int64_t { return s.midiOutPortCfg; }},
        {48, 1, "src->midiThruPortCfg", 0, 2, 0, [](const S& s) -> int64_t { return s.midiThruPortCfg; }},
        {49, 1, "src->midiInputFilter", 0, 3, 3, [](const S& s) -> int64_t { return s.midiInputFilter; }},
        {50, 1, "src->midiOutputFilter", 0, 3, 1, [](const S& s) -> int64_t { return s.midiOutputFilter; }},
        {51, 1, "src->midiEncoderOutputType", 0, 1, 0, [](const S& s) -> int64_t { return s.midiEncoderOutputType; }},
        {52, 1, "src->midiSyncIn", 0, 1, 1, [](const S& s) -> int64_t { return s.midiSyncIn; }},
        {53, 1, "src->midiSyncOut", 0, 1, 0, [](const S& s) -> int64_t { return s.midiSyncOut; }},
        {54, 1, "src->midiTransportIn", 0, 1, 1, [](const S& s) -> int64_t { return s.midiTransportIn; }},
        {55, 1, "src->midiTransportOut", 0, 1, 0, [](const S& s) -> int64_t { return s.midiTransportOut; }},
        {56, 1, "src->midiProgramChangeIn", 0, 1, 0, [](const S& s) -> int64_t { return s.midiProgramChangeIn; }},
        {57, 1, "src->midiProgramChangeOut", 0, 1, 0, [](const S& s) -> int64_t { return s.midiProgramChangeOut; }},
        {58, 1, "src->midiNoteInputEnabled", 0, 1, 1, [](const S& s) -> int64_t { return s.midiNoteInputEnabled; }},
        {59, 1, "src->midiParamInputEnabled", 0, 1, 1,
         [](const S& s) -> int64_t { return s.midiParamInputEnabled; }},
        {62, 1, "src->midiNoteOutputConf", 0, 2, 1, [](const S& s) -> int64_t { return s.midiNoteOutputConf; }},
        {64, 1, "src->midiEncoderOutputConf", 0, 2, 1,
         [](const S& s) -> int64_t { return s.midiEncoderOutputConf; }},
        {65, 1, "src->midiMuteOutputConf", 0, 2, 1, [](const S& s) -> int64_t { return s.midiMuteOutputConf; }},
        {66, 1, "src->midiOutputToTrkChannel", 0, 1, 0,
         [](const S& s) -> int64_t { return s.midiOutputToTrkChannel; }},
        {68, 1, "src->quantizedLiveRecord", 0, 1, 0, [](const S& s) -> int64_t { return s.quantizedLiveRecord; }},
        {78, 1, "src->usb_to_main_volume", 0, 3, 0, [](const S& s) -> int64_t { return s.usb_to_main_volume; }},
        {87, 1, "src->stepRecordMode", 0, 1, 0, [](const S& s) -> int64_t { return s.stepRecordMode; }},
        {88, 1, "src->activePlayTrack", 0, 15, 0, [](const S& s) -> int64_t { return s.activePlayTrack; }},
        {89, 1, "src->dual_mono", 0, 1, 1, [](const S& s) -> int64_t { return s.dual_mono; }},
        {91, 1, "src->performanceMode", 0, 1, 0, [](const S& s) -> int64_t { return s.performanceMode; }},
        {94, 2, "src->globalLevels", 0, 255, 0, [](const S& s) -> int64_t { return s.levels[0]; }},
        {96 + 2 * 15, 2, "src->trackLevel[i]", 0, 0x7F00, 0x6400, [](const S& s) -> int64_t { return s.levels[16]; }},
        {236, 2, "src->masterTune", 4000, 4999, 4400, [](const S& s) -> int64_t { return s.masterTune; }},
    };
    for (const Case& c : cases)
    {
        struct Probe
        {
            int64_t stored;
            int64_t read;
            std::string text;
        };
        // For midiTurboSpeed with its range 0 to 11 the probes are 0, -1, 11 and 12: the first and
        // third are read back as stored, the other two become 0. The -1 is stored as the byte 0xFF
        // and relies on the field being read as signed.
        std::vector<Probe> probes{{c.minimum, c.minimum, ""},
                                  {c.minimum - 1, c.replacement, warning(c.name, "< min", c.minimum)}};
        // Rows without a maximum get only the two lower probes. In a signed byte 127 is the
        // largest value, so a step above it could not be stored as a positive number.
        if (c.maximum != kNone)
        {
            probes.push_back({c.maximum, c.maximum, ""});
            probes.push_back({c.maximum + 1, c.replacement, warning(c.name, "> max", c.maximum)});
        }
        for (const Probe& p : probes)
        {
            // A fresh image for each probe keeps exactly one field away from its valid value, so a
            // warning can only come from the field being probed.
            RecordImage image = validSettings();
            if (c.width == 1)
                image.u8(c.offset, static_cast<int>(p.stored));
            else
                image.u16(c.offset, static_cast<int>(p.stored));
            // The capture lives for one probe, so text from an earlier probe cannot leak into this
            // comparison.
            foundation::ScopedReportCapture capture;
            const auto settings = read(image);
            EXPECT_EQ(c.value(*settings), p.read) << c.name << " " << p.stored;
            EXPECT_EQ(capture.text(), p.text) << c.name << " " << p.stored;
        }
    }
}

// Covers what does not fit the table above: fields checked by their report alone, one byte that
// holds two values, and words that are copied or masked without a range check.
TEST(Marrowin2Settings, TheTrigAndOutputModeFieldsAndTheCopiedWords)
{
    struct Case
    {
        size_t offset;
        int stored;
        const char* name;
        int bound;
        const char* text;
    };
    // Offset 69 packs two values, the high four bits limited to 0..1 and the low four to 0..2.
    // 0x20 has a high part of 2, and 0x13 has a valid high part of 1 but a low part of 3. 0xF0
    // falls below the minimum instead of above the maximum because the byte is signed: -16 >> 4 is
    // -1.
    const Case cases[] = {
        {92, 4, "src->trigMode", 3, "> max"},
        {93, 8, "src->trigModePage", 7, "> max"},
        {69, 0x20, "src->pre_post_and_internal_output_mode >> 4", 1, "> max"},
        {69, 0x13, "src->pre_post_and_internal_output_mode & 15", 2, "> max"},
        {69, 0xF0, "src->pre_post_and_internal_output_mode >> 4", 0, "< min"},
    };
    for (const Case& c : cases)
    {
        RecordImage image = validSettings();
        image.u8(c.offset, c.stored);
        foundation::ScopedReportCapture capture;
        read(image);
        EXPECT_EQ(capture.text(), warning(c.name, c.text, c.bound)) << c.stored;
    }

    RecordImage image = validSettings();
    // 0x12 splits into 1 and 2, both within their limits. 0x8001 sets the top bit of a signed
    // 16-bit mask, hence the expected -32767.
    image.u8(69, 0x12).u16(12, 0x8001).u32(70, 0x11223344).u32(74, 0x55667788);
    image.u32(79, 0xFFFFFFFF).u32(83, 0xFFFFFFFF).u16(128, 0xBEEF).u16(234, 0x0102);
    const auto settings = read(image);
    EXPECT_EQ(settings->outputModeHigh, 1);
    EXPECT_EQ(settings->outputModeLow, 2);
    EXPECT_EQ(settings->trackMuteMask, -32767);
    EXPECT_EQ(settings->trackSoloMask, 0);
    EXPECT_EQ(settings->settingsWords[0], 0x11223344u);
    EXPECT_EQ(settings->settingsWords[1], 0x55667788u);
    // All 32 bits were stored, so the result shows which ones the reader keeps. Both masks lose
    // the top byte and bits 18 to 20; routingMask2 also loses bit 22.
    EXPECT_EQ(settings->routingMask1, 0xE3FFFFu);
    EXPECT_EQ(settings->routingMask2, 0xA3FFFFu);
    // 0xBEEF is above the track level maximum of 0x7F00 yet arrives unchanged, since words after
    // the track levels are only copied. The cast compares bits, so a negative element does not
    // make the comparison fail.
    EXPECT_EQ(static_cast<uint16_t>(settings->levels[17]), 0xBEEF);
    EXPECT_EQ(settings->levels[70], 0x0102);
}

TEST(Marrowin2Settings, A512ByteRecordReadsAndAShorterOneIsRefused)
{
    // The unit's record through reception and the model's reader.
    RecordImage unit(fx::kSettingsBytes, Order::Unit);
    // Tempo and tune are in range but differ from the replacements 14400 and 4400, so a value lost
    // on the way could not pass as a correct one. 0x7F00 is the highest level that is kept.
    unit.u32(0, 1).u16(4, 12000).u16(236, 4321).u16(96, 0x7F00);
    const auto received = receiveProjectSettings(unit.data(), unit.size());
    // Fatal, because the reader is handed this pointer next.
    ASSERT_NE(received, nullptr);
    settings_t settings{};
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readSettings(&settings, received.get()));
    EXPECT_EQ(settings.globalTempo, 12000);
    EXPECT_EQ(settings.masterTune, 4321);
    EXPECT_EQ(settings.levels[1], 0x7F00);

    EXPECT_EQ(receiveProjectSettings(unit.data(), fx::kSettingsBytes - 1), nullptr);
    RecordImage shortRecord = validSettings();
    // Only the length changes and the fields stay valid, so the refusal can come from the size
    // alone.
    shortRecord.bytes.resize(fx::kSettingsBytes - 1);
    read(shortRecord, false);

    RecordImage otherVersion = validSettings();
    otherVersion.u32(0, 2);
    // Drops whatever the earlier reads reported; the comparison below expects the version message
    // and nothing else.
    capture.clear();
    read(otherVersion, false);
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSettings() Wrong version: 2\n");
}

// Reads one image with both format tables. Master tune is 4100 at the quillon2 offset, and offset
// 236 holds 1, so each table gives a different, recognisable result.
TEST(Marrowin2Settings, AQuillon2RecordStillReadsThroughItsOwnTable)
{
    constexpr size_t kQuillon2Bytes = 16896;
    constexpr size_t kQuillon2MasterTune = 16635;
    RecordImage image(kQuillon2Bytes, Order::Host);
    image.u32(0, 1).u16(4, 14400).u16(kQuillon2MasterTune, 4100).u16(236, 1);
    image.u8(239, 8).u32(246, 100);
    auto settings = std::make_unique<settings_t>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(quillon2::readSettingsRecord(settings.get(), image.data(), image.size(),
                                             quillon2::quillon2SettingsFormat()));
    EXPECT_EQ(settings->masterTune, 4100);
    EXPECT_EQ(settings->samplerSource, 1);
    // The Marrowin II's table takes masterTune from its own offset.
    ASSERT_TRUE(quillon2::readSettingsRecord(settings.get(), image.data(), image.size(), marrowin2SettingsFormat()));
    EXPECT_EQ(settings->masterTune, 4400) << "offset 236 holds 1: replaced";
}
} // namespace
} // namespace linqora::marrowin2
