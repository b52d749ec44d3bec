/*
 * Reads stored settings, kits and sounds into records and checks both the values and the exact
 * report text. A test starts from a valid wire image, overwrites a few bytes, passes it through
 * the receive function and hands the result to the Serializer. A value out of range is replaced
 * and reported while the read still succeeds; a wrong version or a null argument makes it return
 * false. Inside a kit, a part with a wrong version takes its defaults and the kit goes on. Report
 * captures have to exist before the read whose text they check.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/StorageReception.h"
#include "foundation/ModulationSlots.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace linqora::quillon
{
namespace
{
using namespace Quillon;
using testing::validKit;
using testing::validSettings;
using testing::WireImage;

// Marks a row without an upper limit to test. The number is far above what one byte or 16 bits can
// hold, so it cannot be mistaken for a real maximum.
constexpr int kNone = 1 << 30;

// Runs the whole path from wire bytes to record and returns a copy. It uses EXPECT because
// GoogleTest's fatal ASSERT macros only work in functions that return void.
SettingsRecord readSettingsImage(const WireImage& image, bool expectRead = true)
{
    auto stored = receiveSettingsStorage(image.data(), image.bytes.size());
    EXPECT_NE(stored, nullptr);
    auto record = std::make_unique<SettingsRecord>();
    EXPECT_EQ(Serializer::readSettings(record.get(), stored.get()), expectRead);
    return *record;
}

// One range rule of the stored settings: where the value lies, what it may be and what takes its
// place. The name is a bare pointer, so its text must outlive the row.
struct SettingsRow
{
    size_t offset;
    int width; // 1 signed byte, 2 int16, -2 uint16
    const char* name;
    int minimum;
    int maximum;
    // Used for violations on either side, and it is not the nearest bound: a tempo of 36001
    // becomes 14400, not 36000.
    int replacement;
    std::function<int(const SettingsRecord&)> field;
};

// Makes a reader for one member. The cast to int lets members of different widths share one
// function type and keeps the sign of values such as -1.
#define FIELD(member) [](const SettingsRecord& r) { return static_cast<int>(r.member); }

std::vector<SettingsRow> settingsRows()
{
    // The names are the spellings found in the reports, which can differ from the record's
    // members: offset 0x84D is reported as globalLevels but read into globalModeMask. Changing one
    // here breaks the text comparison, not the value check.
    std::vector<SettingsRow> rows = {
        {0x004, -2, "src->globalTempo", 3600, 36000, 14400, FIELD(globalTempo)},
        {0x006, 1, "src->patternTempoEnabled", 0, 1, 1, FIELD(patternTempoEnabled)},
        {0x007, 1, "src->activeTrack", 0, 15, 0, FIELD(activeTrack)},
        {0x008, 1, "src->activeParamPage", 0, 7, 0, FIELD(activeParamPage)},
        {0x009, 1, "src->activeScalePage", 0, 3, 0, FIELD(activeScalePage)},
        {0x00A, 1, "src->activeBank", 0, 7, 0, FIELD(activeBank)},
        {0x00B, 1, "src->activePattern", 0, kNone, 0, FIELD(activePattern)},
        {0x010, 1, "src->midiTurboSpeed", 0, 11, 0, FIELD(midiTurboSpeed)},
        {0x012, 1, "src->clickEnabled", 0, 1, 0, FIELD(clickEnabled)},
        {0x013, 1, "src->clickNumerator", 0, 15, 3, FIELD(clickNumerator)},
        {0x014, 1, "src->clickDenominator", 0, 4, 2, FIELD(clickDenominator)},
        {0x015, 1, "src->clickPreroll", 0, 16, 0, FIELD(clickPreroll)},
        {0x016, 1, "src->clickVolume", 0, kNone, 64, FIELD(clickVolume)},
        {0x017, 1, "src->clickTonalEnabled", 0, 1, 0, FIELD(clickTonalEnabled)},
        {0x018, 1, "src->clickPitch", 0, kNone, 64, FIELD(clickPitch)},
        {0x019, 1, "src->midiAutoChannel", -1, 15, 9, FIELD(midiAutoChannel)},
        {0x02A, 1, "src->midiChannel[FX_TRACK]", -1, 15, 8, FIELD(midiChannelFxTrack)},
        {0x02B, 1, "src->midiProgramChangeRxChannel", -1, 15, -1, FIELD(midiProgramChangeRxChannel)},
        {0x02C, 1, "src->midiProgramChangeTxChannel", -1, 15, -1, FIELD(midiProgramChangeTxChannel)},
        {0x02D, 1, "src->midiOutPortCfg", 0, 2, 0, FIELD(midiOutPortCfg)},
        {0x02E, 1, "src->midiThruPortCfg", 0, 2, 0, FIELD(midiThruPortCfg)},
        {0x02F, 1, "src->midiInputFilter", 0, 3, 3, FIELD(midiInputFilter)},
        {0x030, 1, "src->midiOutputFilter", 0, 3, 1, FIELD(midiOutputFilter)},
        {0x031, 1, "src->midiEncoderOutputType", 0, 1, 0, FIELD(midiEncoderOutputType)},
        {0x032, 1, "src->midiSyncIn", 0, 1, 1, FIELD(midiSyncIn)},
        {0x033, 1, "src->midiSyncOut", 0, 1, 0, FIELD(midiSyncOut)},
        {0x034, 1, "src->midiTransportIn", 0, 1, 1, FIELD(midiTransportIn)},
        {0x035, 1, "src->midiTransportOut", 0, 1, 0, FIELD(midiTransportOut)},
        {0x036, 1, "src->midiProgramChangeIn", 0, 1, 0, FIELD(midiProgramChangeIn)},
        {0x037, 1, "src->midiProgramChangeOut", 0, 1, 0, FIELD(midiProgramChangeOut)},
        {0x038, 1, "src->midiNoteInputEnabled", 0, 1, 1, FIELD(midiNoteInputEnabled)},
        {0x039, 1, "src->midiParamInputEnabled", 0, 1, 1, FIELD(midiParamInputEnabled)},
        {0x03C, 1, "src->midiNoteOutputConf", 0, 2, 1, FIELD(midiNoteOutputConf)},
        {0x03E, 1, "src->midiEncoderOutputConf", 0, 2, 1, FIELD(midiEncoderOutputConf)},
        {0x03F, 1, "src->midiMuteOutputConf", 0, 2, 1, FIELD(midiMuteOutputConf)},
        {0x040, 1, "src->midiOutputToTrkChannel", 0, 1, 0, FIELD(midiOutputToTrkChannel)},
        {0x042, 1, "src->quantizedLiveRecord", 0, 1, 0, FIELD(quantizedLiveRecord)},
        {0x043, 1, "src->samplerSource", 0, 16, 2, FIELD(samplerSource)},
        {0x044, 1, "src->samplerThreshold", 0, kNone, 0, FIELD(samplerThreshold)},
        {0x045, 1, "src->samplerMonitor", 0, 1, 0, FIELD(samplerMonitor)},
        {0x847, 1, "src->usb_to_main_volume", 0, 3, 0, FIELD(usbToMainVolume)},
        {0x848, 2, "src->track_mute_from_main_mask", 0, 1023, 0, FIELD(trackMuteFromMainMask)},
        {0x84A, 2, "src->track_mute_from_fx_mask", 0, 511, 0, FIELD(trackMuteFromFxMask)},
        {0x84C, 1, "src->stepRecordMode", 0, 1, 0, FIELD(stepRecordMode)},
        {0x84D, 1, "src->globalLevels", 0, 31, 0, FIELD(globalModeMask)},
        {0x8A6, 1, "src->activeSong", 0, 15, 0, FIELD(activeSong)},
        {0x8A7, 1, "src->songMode", 0, 2, 0, FIELD(songMode)},
        {0x8A8, 1, "src->keyboardActive", 0, 1, 0, FIELD(keyboardActive)},
        {0x8A9, 1, "src->samplerRecLenLog2", 0, 8, 8, FIELD(samplerRecLenLog2)},
    };
    // The channels fill 0x01A to 0x029, right below the FX track's byte at 0x02A. The first eight
    // fall back to their own index and the others to -1, so a bad entry 3 becomes 3 and a bad
    // entry 10 becomes -1.
    for (int i = 0; i < 16; ++i)
    {
        // Static, because the rows keep only the c_str() pointer and are used after this function
        // has returned. Another call assigns the strings again, so use the rows of one call before
        // making the next.
        static std::string names[16];
        names[i] = "src->midiChannel[" + std::to_string(i) + "]";
        rows.push_back({0x01A + static_cast<size_t>(i), 1, names[i].c_str(), -1, 15, i < 8 ? i : -1,
                        [i](const SettingsRecord& r) { return r.midiChannel[i]; }});
    }
    // Levels are two bytes apart, so the last one lies at 0x84E + 14 = 0x85C and ends where the
    // input FX words begin. The names are static for the same reason as above.
    for (int i = 0; i < 8; ++i)
    {
        static std::string names[8];
        names[i] = "src->trackLevel[" + std::to_string(i) + "]";
        rows.push_back({0x84E + 2 * static_cast<size_t>(i), 2, names[i].c_str(), 0, 0x7F00, 0x6400,
                        [i](const SettingsRecord& r) { return r.trackLevels[i]; }});
    }
    return rows;
}

// Only the size matters for writing, so 2 and -2 share the 16-bit branch. The sign in the width
// documents how the reader takes the value.
void put(WireImage& image, const SettingsRow& row, int value)
{
    if (row.width == 1)
        image.u8(row.offset, value);
    else
        image.u16(row.offset, value);
}

// Probes each rule at its minimum, at its maximum, one above and one below. For
// patternTempoEnabled, 0 and 1 are kept silently, while 2 and -1 both become 1 and each gives one
// warning.
TEST(QuillonSerializerTest, EverySettingsRangeAtBelowAndAboveItsBounds)
{
    for (const auto& row : settingsRows())
    {
        struct Probe
        {
            int stored;
            int expected;
            std::string text;
        };
        std::vector<Probe> probes = {{row.minimum, row.minimum, ""}};
        if (row.maximum != kNone)
        {
            probes.push_back({row.maximum, row.maximum, ""});
            probes.push_back({row.maximum + 1, row.replacement,
                              std::string("WARNING: '") + row.name + "' > max value " + std::to_string(row.maximum)
                                  + "\n"});
        }
        else
        {
            // With no limit of its own, such a byte can still hold 127 at most. Storing 128 would
            // read back as -128 and break the minimum instead, which is the clickVolume case in
            // SettingsEdges.
            probes.push_back({127, 127, ""});
        }
        // The minimum may itself be negative: for the MIDI channels -1 is valid and this probe
        // stores -2.
        probes.push_back({row.minimum - 1, row.replacement,
                          std::string("WARNING: '") + row.name + "' < min value " + std::to_string(row.minimum)
                              + "\n"});
        for (const auto& probe : probes)
        {
            // A fresh valid image per probe keeps the violations apart, so the text must hold
            // exactly one warning or none at all.
            WireImage image = validSettings();
            put(image, row, probe.stored);
            foundation::ScopedReportCapture capture;
            const SettingsRecord record = readSettingsImage(image);
            EXPECT_EQ(row.field(record), probe.expected) << row.name << " stored " << probe.stored;
            EXPECT_EQ(capture.text(), probe.text) << row.name << " stored " << probe.stored;
        }
    }
}

// Covers what the range table cannot express: two fields packed into one byte, a mask that is
// taken without a check, and bit patterns whose meaning depends on the sign.
TEST(QuillonSerializerTest, SettingsEdges)
{
    struct Case
    {
        size_t offset;
        // Here 2 stands for any 16-bit field, signed or not, since it only selects how the value
        // is written.
        int width;
        // The same bits can break opposite bounds. 0xFFFF in the tempo reads as 65535 and is above
        // 36000, while -1 in a mute mask is read as signed and falls below 0.
        int stored;
        std::function<int(const SettingsRecord&)> field;
        int expected;
        std::string text;
    };
    // The byte at 0x846 holds prePostMode in the upper four bits and internalOutputMode in the
    // lower four, each checked separately. 0x25 gives 2 and 5, both too large, so they become 0
    // and 1 with the upper half reported first. 0xF1 is a negative byte, so its shift by four
    // gives -1, below the minimum, while the lower half 1 is kept. The word at 0x00C is unchecked
    // and feeds the mute mask only, so the solo mask stays 0.
    const Case cases[] = {
        {0x004, 2, 36001, FIELD(globalTempo), 14400, "WARNING: 'src->globalTempo' > max value 36000\n"},
        {0x004, 2, 3599, FIELD(globalTempo), 14400, "WARNING: 'src->globalTempo' < min value 3600\n"},
        {0x004, 2, 0xFFFF, FIELD(globalTempo), 14400, "WARNING: 'src->globalTempo' > max value 36000\n"},
        {0x024, 1, -2, [](const SettingsRecord& r) { return r.midiChannel[10]; }, -1,
         "WARNING: 'src->midiChannel[10]' < min value -1\n"},
        {0x01D, 1, 16, [](const SettingsRecord& r) { return r.midiChannel[3]; }, 3,
         "WARNING: 'src->midiChannel[3]' > max value 15\n"},
        {0x846, 1, 0x25, FIELD(prePostMode), 0,
         "WARNING: 'src->pre_post_and_internal_output_mode >> 4' > max value 1\n"
         "WARNING: 'src->pre_post_and_internal_output_mode & 15' > max value 2\n"},
        {0x846, 1, 0x25, FIELD(internalOutputMode), 1,
         "WARNING: 'src->pre_post_and_internal_output_mode >> 4' > max value 1\n"
         "WARNING: 'src->pre_post_and_internal_output_mode & 15' > max value 2\n"},
        {0x846, 1, 0x22, FIELD(internalOutputMode), 2,
         "WARNING: 'src->pre_post_and_internal_output_mode >> 4' > max value 1\n"},
        {0x846, 1, 0x15, FIELD(internalOutputMode), 1,
         "WARNING: 'src->pre_post_and_internal_output_mode & 15' > max value 2\n"},
        {0x846, 1, 0x12, FIELD(prePostMode), 1, ""},
        {0x846, 1, 0xF1, FIELD(prePostMode), 0,
         "WARNING: 'src->pre_post_and_internal_output_mode >> 4' < min value 0\n"},
        {0x846, 1, 0xF1, FIELD(internalOutputMode), 1,
         "WARNING: 'src->pre_post_and_internal_output_mode >> 4' < min value 0\n"},
        {0x848, 2, -1, FIELD(trackMuteFromMainMask), 0,
         "WARNING: 'src->track_mute_from_main_mask' < min value 0\n"},
        {0x84A, 2, -1, FIELD(trackMuteFromFxMask), 0, "WARNING: 'src->track_mute_from_fx_mask' < min value 0\n"},
        {0x00C, 2, -1, FIELD(trackMuteMask), -1, ""},
        {0x00C, 2, 0x8001, FIELD(trackSoloMask), 0, ""},
        {0x016, 1, 0x80, FIELD(clickVolume), 64, "WARNING: 'src->clickVolume' < min value 0\n"},
    };
    for (const auto& c : cases)
    {
        WireImage image = validSettings();
        if (c.width == 1)
            image.u8(c.offset, c.stored);
        else
            image.u16(c.offset, c.stored);
        foundation::ScopedReportCapture capture;
        const SettingsRecord record = readSettingsImage(image);
        EXPECT_EQ(c.field(record), c.expected) << c.offset << " " << c.stored;
        EXPECT_EQ(capture.text(), c.text) << c.offset << " " << c.stored;
    }
}

TEST(QuillonSerializerTest, StorageTextsAreAlsoLoggedAsWarnings)
{
    WireImage image = validSettings();
    image.u16(0x004, 36001);
    foundation::testing::LogCapture log;
    foundation::ScopedReportCapture capture;
    readSettingsImage(image);
    // The first "warning" is the log level and the second belongs to the text. The log is searched
    // without the line break that the report carries.
    EXPECT_EQ(log.count("warning WARNING: 'src->globalTempo' > max value 36000"), 1) << log.text();
    // The size is checked on reception, so a refused block gives null and never reaches the
    // Serializer.
    EXPECT_EQ(receiveSettingsStorage(image.data(), 2559), nullptr);
    EXPECT_EQ(log.count("warning Refused a settings record of 2559 bytes"), 1) << log.text();
}

TEST(QuillonSerializerTest, SettingsCopiesSlotsAndGlobalFxAndRefusesOtherVersions)
{
    WireImage image = validSettings();
    // Slots are 16 bytes each, so slot 3 starts at 0x046 + 48, and its words 1 and 2 lie 4 and 8
    // bytes further on.
    image.u32(0x046 + 16 * 3, 1).u32(0x046 + 16 * 3 + 4, 0xCAFEF00D).u32(0x046 + 16 * 3 + 8, 4096);
    // Two of these are the last words of their blocks: 0x872 + 18 is compressor word 9, just
    // before the delay block at 0x886, and 0x886 + 14 is delay word 7, just before the reverb
    // block at 0x896.
    image.u16(0x85E, 0x1111).u16(0x872 + 18, 0x2222).u16(0x886 + 14, 0x3333).u16(0x896, 0x4444);
    const SettingsRecord record = readSettingsImage(image);
    EXPECT_EQ(record.sampleSlots[3].words[1], 0xCAFEF00Du);
    EXPECT_EQ(record.sampleSlots[3].words[2], 4096u);
    EXPECT_EQ(record.inputFx[0], 0x1111);
    EXPECT_EQ(record.compressorFx[9], 0x2222);
    EXPECT_EQ(record.delayFx[7], 0x3333);
    EXPECT_EQ(record.reverbFx[0], 0x4444);

    image.u32(0, 6);
    foundation::ScopedReportCapture capture;
    auto stored = receiveSettingsStorage(image.data(), image.bytes.size());
    auto untouched = std::make_unique<SettingsRecord>();
    // A value that no read could leave behind: it is below the minimum of 3600 and differs from
    // the replacement 14400. Finding it afterwards proves that the refused read wrote nothing
    // here.
    untouched->globalTempo = 1234;
    EXPECT_FALSE(Serializer::readSettings(untouched.get(), stored.get()));
    EXPECT_EQ(untouched->globalTempo, 1234);
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSettings() Wrong version: 6\n");
    EXPECT_FALSE(Serializer::readSettings(nullptr, stored.get()));
}

SoundRecord readSoundImage(const WireImage& image)
{
    auto stored = receiveSoundStorage(image.data(), image.bytes.size());
    SoundRecord record{};
    EXPECT_TRUE(Serializer::readSound(&record, stored.get()));
    return record;
}

// Each word carries its own device number, so a value that lands in the wrong place names the
// device it came from. Devices 4 and 12 are left out because their words hold an LFO destination,
// which is translated and not copied.
TEST(QuillonSerializerTest, SoundWordsLandOnTheirDevices)
{
    WireImage image(160);
    testing::putValidSound(image, 0);
    for (int device = 0; device <= 45; ++device)
        if (device != 4 && device != 12)
            image.u16(testing::soundWordOffset(device), 0x100 + device);
    // These two words belong to no device. The zero check from device 46 upwards would show them
    // if they were read as further values.
    image.u16(0x78, 0xBEEF).u16(0x7A, 0xBEEF);
    const SoundRecord record = readSoundImage(image);
    for (int device = 0; device <= 45; ++device)
    {
        if (device == 4 || device == 12)
            continue;
        EXPECT_EQ(record.values[device], 0x100 + device) << device;
    }
    for (int device = 46; device < kDeviceParameters; ++device)
        EXPECT_EQ(record.values[device], 0) << device;
}

// The upper byte of the word is a signed position in a list of destinations, and reading turns it
// into a device number, again in the upper byte. Sounds and MIDI setups use different lists, so
// the same position can give different devices.
TEST(QuillonSerializerTest, LfoDestinationPositionsBecomeDeviceNumbers)
{
    struct Case
    {
        int position;
        uint16_t sound;
        uint16_t midi;
    };
    // Position 40 becomes device 41 (0x29) in a sound but 40 (0x28) in a MIDI setup. Position 45
    // still gives device 37 (0x25) in a sound and nothing in a MIDI setup. Past the end of the
    // list, or below zero, the result is 0.
    const Case cases[] = {{40, 0x2900, 0x2800}, {45, 0x2500, 0}, {2, 0x0900, 0x0900}, {41, 0x2A00, 0},
                          {46, 0, 0},           {-1, 0, 0},      {-128, 0, 0},        {0, 0, 0}};
    for (const auto& c : cases)
    {
        WireImage image(160);
        testing::putValidSound(image, 0);
        // The low byte 0x12 must disappear, as the expected words all end in 00. The mask keeps a
        // negative position within one byte, so -1 is stored as 0xFF.
        image.u16(testing::soundWordOffset(4), (c.position & 0xFF) << 8 | 0x12);
        image.u16(testing::soundWordOffset(12), (c.position & 0xFF) << 8);
        const SoundRecord sound = readSoundImage(image);
        EXPECT_EQ(sound.values[4], c.sound) << c.position;
        EXPECT_EQ(sound.values[12], c.sound) << c.position;

        WireImage kit = validKit();
        // MIDI setups are 108 bytes each, so this is the word of device 4 in setup 2.
        kit.u16(0x590 + 108 * 2 + testing::midiWordOffset(4), (c.position & 0xFF) << 8);
        auto stored = receiveKitStorage(kit.data(), kit.bytes.size());
        auto record = std::make_unique<KitRecord>();
        ASSERT_TRUE(Serializer::readKit(record.get(), stored.get(), StorageDefaults{}));
        EXPECT_EQ(record->midi[2].values[4], c.midi) << c.position;
    }
}

TEST(QuillonSerializerTest, SoundSetupFieldsAndModulationSlots)
{
    WireImage image(160);
    testing::putValidSound(image, 0);
    // Machine type 4 is above 3 and becomes 0. The velocity mode 0xFF reads as -1 and becomes 1,
    // not 0.
    image.u32(0x08, 0x80000001).u8(0x7C, 4).u8(0x7D, 0xFF).u8(0x7E, 3);
    // Four pairs of depth and destination position. The depth is a signed byte that moves to the
    // upper half of a 16-bit value: 2 gives 512 and 0x80 gives -32768. Positions follow the
    // sound's list, so 40 gives device 41 and 5 gives device 3, while 46 and 0xFF lie outside it
    // and give 0.
    image.u8(0x94, 2).u8(0x95, 40).u8(0x96, 1).u8(0x97, 46).u8(0x98, 0x80).u8(0x99, 0xFF).u8(0x9A, 3).u8(0x9B, 5);
    foundation::ScopedReportCapture capture;
    const SoundRecord record = readSoundImage(image);
    EXPECT_EQ(record.tags, 0x80000001u);
    EXPECT_EQ(record.machineType, 0);
    EXPECT_EQ(record.velocityVolMode, 1);
    EXPECT_EQ(record.envResetMask, 3);
    EXPECT_EQ(capture.text(), "WARNING: 'src->setupParameters.machineType' > max value 3\n"
                              "WARNING: 'src->setupParameters.velocityVolMode' < min value 0\n");
    const int depths[4] = {512, 256, -32768, 768};
    const int destinations[4] = {41, 0, 0, 3};
    for (int i = 0; i < 4; ++i)
    {
        ModulationSlot slot;
        // Copies the bytes out so that they can be read as a ModulationSlot without a pointer cast
        // between types.
        std::memcpy(&slot, &record.modulation[i], sizeof slot);
        EXPECT_EQ(int{slot.depth}, depths[i]) << i;
        EXPECT_EQ(int{slot.destination}, destinations[i]) << i;
    }
}

// The table's length sets the valid positions: with three entries, 0 gives 7 and 2 gives 9, but 3
// and -1 give destination 0. The depth is kept even then, so the last slot still has -256.
TEST(QuillonSerializerTest, ModulationSlotsThroughTheGivenTable)
{
    const modulationStorage_t stored[4] = {{1, 0}, {2, 2}, {3, 3}, {-1, -1}};
    const std::array<uint8_t, 3> table = {7, 8, 9};
    ModulationSlot slots[4];
    ASSERT_TRUE(foundation::convertModulationSlots(slots, stored, table));
    const int depths[4] = {256, 512, 768, -256};
    const int destinations[4] = {7, 9, 0, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(int{slots[i].depth}, depths[i]) << i;
        EXPECT_EQ(int{slots[i].destination}, destinations[i]) << i;
    }
    EXPECT_FALSE(foundation::convertModulationSlots(slots, nullptr, table));
}

// The word of device 20 decides whether the stored reference counts. With 0 the result is -1, 0,
// 0, 0 although all four words in the image are filled; with 0x0100 they are carried over
// unchanged.
TEST(QuillonSerializerTest, SampleReferenceFollowsTheSampleSlot)
{
    for (int slot : {0, 0x0100})
    {
        WireImage image(160);
        testing::putValidSound(image, 0);
        image.u16(testing::soundWordOffset(20), slot);
        image.u32(0x84, 7).u32(0x88, 0xAABBCCDD).u32(0x8C, 1000).u32(0x90, 9);
        const SoundRecord record = readSoundImage(image);
        if (slot == 0)
        {
            EXPECT_EQ(record.sampleReference[0], -1);
            EXPECT_EQ(record.sampleReference[1], 0);
            EXPECT_EQ(record.sampleReference[2], 0);
            EXPECT_EQ(record.sampleReference[3], 0);
        }
        else
        {
            EXPECT_EQ(record.sampleReference[0], 7);
            EXPECT_EQ(static_cast<uint32_t>(record.sampleReference[1]), 0xAABBCCDDu);
            EXPECT_EQ(record.sampleReference[2], 1000);
            EXPECT_EQ(record.sampleReference[3], 9);
        }
    }
}

// The filter turns small letters into capitals and drops control characters. The fallback names
// KIT and SOUND appear only when stored characters were all dropped; a name that is empty from the
// start stays empty.
TEST(QuillonSerializerTest, NamesThroughTheUnitsFilter)
{
    struct Case
    {
        std::string stored;
        std::string kit;
        std::string sound;
    };
    const Case cases[] = {{"", "", ""},
                          {"my kit", "MY KIT", "MY KIT"},
                          {"\x01\x02\x03", "KIT", "SOUND"},
                          {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}};
    for (const auto& c : cases)
    {
        WireImage kit = validKit();
        for (size_t i = 0; i < c.stored.size(); ++i)
        {
            kit.u8(0x004 + i, c.stored[i]);
            kit.u8(0x024 + 0x0C + i, c.stored[i]);
        }
        auto stored = receiveKitStorage(kit.data(), kit.bytes.size());
        auto record = std::make_unique<KitRecord>();
        ASSERT_TRUE(Serializer::readKit(record.get(), stored.get(), StorageDefaults{}));
        // A name of 16 characters fills the field and leaves no room for a terminator, so the
        // length has to be bounded.
        EXPECT_EQ(std::string(record->name, strnlen(record->name, 16)), c.kit);
        EXPECT_EQ(std::string(record->sounds[0].name, strnlen(record->sounds[0].name, 16)), c.sound);
    }
}

// A kit survives damaged parts: three of them carry a wrong version here, yet readKit returns true
// and fills each from the defaults. Level 0x7F00 is the highest accepted, and 0x7F01 becomes
// 0x6400.
TEST(QuillonSerializerTest, KitMasksLevelsAndFailedParts)
{
    WireImage kit = validKit();
    kit.u16(0x8F0, 0xFFFF).u16(0x8F2, 512).u16(0x014 + 2 * 5, 0x7F01).u16(0x014, 0x7F00);
    kit.u32(0x024 + 160 * 6 + 4, 2); // sound of track 6 at an old version
    kit.u32(0x524, 2);               // FX record at an old version
    kit.u32(0x590 + 108 * 7, 0);     // MIDI setup 7 at an old version
    // Written into the refused FX record on purpose: device 0 must come out as 0 from the
    // defaults, not as 0x1234.
    kit.u16(0x524 + 0x04, 0x1234);
    auto stored = receiveKitStorage(kit.data(), kit.bytes.size());

    // Distinct values show where each fallback came from. The sound of track 6 is filled from
    // sound[0], so that first index is not the track number.
    StorageDefaults defaults;
    defaults.sound[0][20] = 0x0500;
    defaults.sound[0][40] = 0x4000;
    defaults.fx[33] = 0x2000;
    defaults.midi[17] = 0x0300;
    foundation::ScopedReportCapture capture;
    auto record = std::make_unique<KitRecord>();
    ASSERT_TRUE(Serializer::readKit(record.get(), stored.get(), defaults));
    // The kit takes this mask as stored, so 0xFFFF reads as -1 without a warning, whereas the
    // settings limit theirs to 0 to 1023. The FX mask below is checked: 512 exceeds 511 and is
    // replaced by -1.
    EXPECT_EQ(record->trackMuteFromMainMask, -1);
    EXPECT_EQ(record->trackMuteFromFxMask, -1);
    EXPECT_EQ(record->trackLevels[0], 0x7F00);
    EXPECT_EQ(record->trackLevels[5], 0x6400);
    // The exact text also fixes the order of the work: levels, sounds, FX, MIDI setups, and the
    // masks last.
    EXPECT_EQ(capture.text(), "WARNING: 'src->trackLevel[5]' > max value 32512\n"
                              "ERROR! Serializer::readSound() Wrong version: 2\n"
                              "ERROR! Serializer::readFxParams() Wrong version: 2\n"
                              "ERROR! Serializer::readMidiSetup() Wrong version: 0\n"
                              "WARNING: 'src->track_mute_from_fx_mask' > max value 511\n");
    // A default sound is more than its values. Its sample reference is -1 even though device 20
    // holds 0x0500, and modulation slots 1 and 2 already point to devices 26 and 27.
    const SoundRecord& fallback = record->sounds[6];
    EXPECT_EQ(fallback.values[20], 0x0500);
    EXPECT_EQ(fallback.values[40], 0x4000);
    EXPECT_EQ(fallback.machineType, 0);
    EXPECT_EQ(fallback.velocityVolMode, 1);
    EXPECT_EQ(fallback.sampleReference[0], -1);
    ModulationSlot slot;
    std::memcpy(&slot, &fallback.modulation[1], sizeof slot);
    EXPECT_EQ(int{slot.destination}, 26);
    std::memcpy(&slot, &fallback.modulation[2], sizeof slot);
    EXPECT_EQ(int{slot.destination}, 27);
    EXPECT_EQ(record->fx.values[33], 0x2000);
    EXPECT_EQ(record->fx.values[0], 0);
    EXPECT_EQ(record->midi[7].values[17], 0x0300);
    EXPECT_EQ(record->midi[7].value, 0);
}

TEST(QuillonSerializerTest, FxAndMidiWordsLandOnTheirDevices)
{
    WireImage kit = validKit();
    // The position in this list is the position of the word in the record. It is not a plain
    // count: devices 1 to 16 have no word, and 45 comes before 44, so word 28 at 0x3C belongs to
    // device 45.
    const int fxDevices[] = {0,  17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                             34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 44, 46, 47, 48, 49, 50, 51};
    for (size_t word = 0; word < std::size(fxDevices); ++word)
        kit.u16(0x524 + 0x04 + 2 * word, 0x200 + fxDevices[word]);
    // This is the word right after the last listed one at 0x4A. Device 52 must stay 0, so it may
    // not be read as one more value.
    kit.u16(0x524 + 0x4C, 0xBEEF);
    for (int device = 0; device <= 40; ++device)
        if (device != 4)
            kit.u16(0x590 + testing::midiWordOffset(device), 0x300 + device);
    // The word at 0x56 must not reach any device, and the one at 0x64 is the setup's separate
    // signed value, where 0xFFFE reads as -2.
    kit.u16(0x590 + 0x56, 0xBEEF).u16(0x590 + 0x64, 0xFFFE);
    auto stored = receiveKitStorage(kit.data(), kit.bytes.size());
    auto record = std::make_unique<KitRecord>();
    ASSERT_TRUE(Serializer::readKit(record.get(), stored.get(), StorageDefaults{}));
    for (int device : fxDevices)
        EXPECT_EQ(record->fx.values[device], 0x200 + device) << device;
    EXPECT_EQ(record->fx.values[52], 0);
    for (int device = 0; device <= 40; ++device)
    {
        if (device == 4)
            continue;
        EXPECT_EQ(record->midi[0].values[device], 0x300 + device) << device;
    }
    for (int device = 41; device < kDeviceParameters; ++device)
        EXPECT_EQ(record->midi[0].values[device], 0) << device;
    EXPECT_EQ(record->midi[0].value, -2);
}

TEST(QuillonSerializerTest, MissingArgumentsAndWrongKitVersion)
{
    WireImage kit = validKit();
    kit.u32(0, 9);
    auto stored = receiveKitStorage(kit.data(), kit.bytes.size());
    foundation::ScopedReportCapture capture;
    auto record = std::make_unique<KitRecord>();
    // A marker in the record; the version is checked before anything is written to the name, so it
    // must still be there.
    record->name[0] = 'Z';
    EXPECT_FALSE(Serializer::readKit(record.get(), stored.get(), StorageDefaults{}));
    EXPECT_EQ(record->name[0], 'Z');
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readKit() Wrong version: 9\n");
    // Emptied so that the last check speaks for the null calls alone: they return false without a
    // report.
    capture.clear();
    EXPECT_FALSE(Serializer::readKit(nullptr, stored.get(), StorageDefaults{}));
    // The cast gives the null a definite type, which settles the function that is meant if there
    // are overloads.
    EXPECT_FALSE(Serializer::readSound(nullptr, static_cast<const soundStorage_v3_t*>(nullptr)));
    EXPECT_FALSE(Serializer::readFxParams(nullptr, static_cast<const fxSetupStorage_v3_t*>(nullptr)));
    EXPECT_FALSE(Serializer::readMidiSetup(nullptr, nullptr));
    EXPECT_EQ(capture.text(), "");
}
} // namespace
} // namespace linqora::quillon
