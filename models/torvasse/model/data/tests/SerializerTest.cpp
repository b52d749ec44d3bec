/*
 * These tests fill stored records in host byte order, decode them with Serializer's read and
 * convert functions, and compare both the decoded fields and the exact text reported on the way.
 * Builders supply records whose ranged fields are within limits, and a test then spoils or marks a
 * field, so a difference in the result can be traced to that field. A table of ranged fields
 * drives the limit checks through one helper; the remaining tests cover names, machine choice,
 * defaults, reordering of parameters, failures and the way back to storage. The shared parameter
 * maps are built once, before the first test of the fixture. Reports are compared as whole
 * strings, so an additional warning fails a test just as a missing one does.
 */
#include "models/torvasse/model/data/Serializer.h"

#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterMaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using namespace Torvasse;

class SerializerTest : public ::testing::Test
{
protected:
    // gtest calls this once before the fixture's first test, so the maps are shared by its tests
    // and are not rebuilt for each one. The capture is alive while they are built, which keeps it
    // separate from the captures whose text the tests compare.
    static void SetUpTestSuite()
    {
        foundation::ScopedReportCapture quiet;
        buildParameterMaps();
    }
};

// Overwrites a field by byte offset instead of by member name, so the limit table also pins where
// each field is stored. Nothing checks the offset or width against the record's size; a row must
// stay inside the record it names.
template <typename Record>
void put(Record& record, size_t offset, int width, int value)
{
    // Packed records have multi-byte fields at odd offsets, such as 2519 in the kit, so the value
    // is copied bytewise with memcpy and not stored through a wider pointer.
    auto* bytes = reinterpret_cast<uint8_t*>(&record) + offset;
    if (width == 1)
    {
        const auto v = static_cast<uint8_t>(value);
        std::memcpy(bytes, &v, 1);
    }
    else if (width == 2)
    {
        // The conversion to unsigned keeps the two's complement bits: -2 is stored as 0xFFFE and a
        // signed 16-bit field reads it as -2 again.
        const auto v = static_cast<uint16_t>(value);
        std::memcpy(bytes, &v, 2);
    }
    else
    {
        // Any width other than 1 or 2 ends here and writes four bytes.
        const auto v = static_cast<uint32_t>(value);
        std::memcpy(bytes, &v, 4);
    }
}

// Records whose every field is in range, in host order.
soundStorage_v4_t validSound(int8_t machine = 0)
{
    // Starting from zero leaves the fields not set below at defined values, so a decoded sound
    // does not depend on stack contents. Version 4 is the one readSound accepts here; version 3 is
    // reported as wrong in a later test.
    soundStorage_v4_t sound{};
    sound.head = kSoundHeadMark;
    sound.version = 4;
    sound.tail = kSoundTailMark;
    sound.setupParameters.machineType = machine;
    return sound;
}

// Builds the kit on the heap and gives it version 6 with twelve readable sounds and empty
// assignment tables. readKit decodes it without printing, which the tests rely on when they expect
// an empty capture.
std::unique_ptr<kitStorageContainer_t> validKit()
{
    auto kit = std::make_unique<kitStorageContainer_t>();
    std::memset(kit.get(), 0, sizeof *kit);
    kit->v6.version = 6;
    // Each track gets its own default machine because readKit replaces a machine the track cannot
    // play. With machine 0 everywhere, track 4 for instance would decode as machine 27 instead of
    // what was stored.
    for (int t = 0; t < 12; ++t)
        kit->v6.sounds[t] = validSound(static_cast<int8_t>(defaultMachineOfTrack(t)));
    for (int i = 0; i < 48; ++i)
    {
        // Track 255 marks an entry as unassigned. All zeros would instead be an assignment to
        // track 0.
        kit->v6.performance.entries[i] = assignmentStorage_t{0, 255, 0, -1};
        kit->v6.scenes.entries[i] = assignmentStorage_t{0, 255, 0, -1};
    }
    return kit;
}

// Zero lies within the limits of the other ranged settings in the table, but the tempo's minimum
// is 3600. It therefore needs a real value, or every settings test would print a tempo warning.
projectSettingsStorage_v3_t validSettings()
{
    projectSettingsStorage_v3_t settings{};
    settings.version = 3;
    settings.tempo = 14400;
    return settings;
}

// The ranged slot fields in the table have a minimum of 0 or -1, so a zeroed slot with the right
// version decodes without a warning.
projectGlobalsStorage_v2_t validGlobals()
{
    projectGlobalsStorage_v2_t globals{};
    globals.version = 2;
    return globals;
}

// Selects which valid record decodeWith builds and which read function it calls. A new value needs
// a case there, since that switch has no default.
enum class Kind
{
    Kit,
    Sound,
    Settings,
    Globals
};

// One ranged field: where it is stored, its limits (a field with only a
// minimum has no maximum), its replacement and where the decoded value lands.
struct RangeRow
{
    Kind kind;
    // Counted in bytes from the start of the record itself, so a kit row counts from v6 and a
    // sound row from v4.
    size_t offset;
    int width;
    bool isSigned;
    // The name exactly as the warning prints it. Array fields are reported with a literal [i], so
    // rows for different elements share a name and are told apart by their offset.
    const char* name;
    int minimum;
    // Used even when hasMaximum is false: it is then the largest value the signed byte holds, 127,
    // and must decode unchanged like any other limit.
    int maximum;
    bool hasMaximum;
    int replacement;
    // Takes all four decoded records so that rows of different kinds fit in one table; each reader
    // looks at the record of its own kind, and the others are still zeroed.
    std::function<int(const KitRecord&, const SoundRecord&, const SettingsRecord&, const GlobalsRecord&)> decoded;
};

// The decoded field a row lands in, as a reader of the four decoded records.
#define DECODED(kitName, soundName, settingsName, globalsName, expression)                                           \
    [](const KitRecord& kitName, const SoundRecord& soundName, const SettingsRecord& settingsName,                   \
       const GlobalsRecord& globalsName) {                                                                            \
        (void) kitName;                                                                                               \
        (void) soundName;                                                                                             \
        (void) settingsName;                                                                                          \
        (void) globalsName;                                                                                           \
        return static_cast<int>(expression);                                                                          \
    }
// These four wrappers decide which parameter name the row's expression can use: k for the kit, s
// for a sound or the settings, g for a global slot. The result is cast to int, so fields of
// different width and sign compare alike.
#define KIT(expression) DECODED(k, unusedSound, unusedSettings, unusedGlobals, expression)
#define SOUND(expression) DECODED(unusedKit, s, unusedSettings, unusedGlobals, expression)
#define SETTINGS(expression) DECODED(unusedKit, unusedSound, s, unusedGlobals, expression)
#define GLOBALS(expression) DECODED(unusedKit, unusedSound, unusedSettings, g, expression)

const std::vector<RangeRow>& rangeRows()
{
    // Static, so the table and its function objects are built on the first call and then shared by
    // reference. Array fields are sampled: track levels at 20 and 44 are elements 0 and 12, two
    // bytes apart. In a target group the tracks follow four 3-byte targets, hence the + 12, and +
    // 15 is the fourth track. The MIDI channel rows show a replacement that depends on the
    // element: 0, 3 and 12 for channels 0, 3 and 12.
    static const std::vector<RangeRow> rows{
        // Kit.
        {Kind::Kit, 20, 2, true, "src->trackLevel[i]", 0, 32512, true, 25600, KIT(k.trackLevels[0])},
        {Kind::Kit, 44, 2, true, "src->trackLevel[i]", 0, 32512, true, 25600, KIT(k.trackLevels[12])},
        {Kind::Kit, 2519, 2, true, "src->activeScene", -1, 11, true, -1, KIT(k.activeScene)},
        {Kind::Kit, 2521, 2, true, "src->trackMuteFromMainMask", -1, 4095, true, -1, KIT(k.trackMuteFromMainMask)},
        {Kind::Kit, 2523, 2, true, "src->trackMuteFromFxMask", -1, 4095, true, -1, KIT(k.trackMuteFromFxMask)},
        {Kind::Kit, 2525, 2, true, "src->retrigAlwaysActiveMask", 0, 8191, true, 0, KIT(k.retrigAlwaysActiveMask)},
        {Kind::Kit, 2575, 2, true, "src->quickPerfSelection", 0, 4095, true, 1, KIT(k.quickPerfSelection)},
        {Kind::Kit, 2578 + 12, 1, true, "src->tracks[i]", 0, 12, true, 0, KIT(k.targetGroups[0].tracks[0])},
        {Kind::Kit, 2594 + 15, 1, true, "src->tracks[i]", 0, 12, true, 0, KIT(k.targetGroups[1].tracks[3])},
        // Sound.
        {Kind::Sound, 124, 1, true, "src->setupParameters.machineType", -1, 52, true, 0, SOUND(s.machineType)},
        // Project settings.
        {Kind::Settings, 4, 2, false, "src->tempo", 3600, 36000, true, 14400, SETTINGS(s.tempo)},
        {Kind::Settings, 6, 1, true, "src->activeEditTrack", 0, 12, true, 0, SETTINGS(s.activeEditTrack)},
        {Kind::Settings, 7, 1, true, "src->activePlayTrack", 0, 12, true, 0, SETTINGS(s.activePlayTrack)},
        {Kind::Settings, 8, 1, true, "src->activeSynthParamPage", 0, 5, true, 0, SETTINGS(s.activeSynthParamPage)},
        {Kind::Settings, 9, 1, true, "src->activeFxParamPage", 0, 5, true, 0, SETTINGS(s.activeFxParamPage)},
        {Kind::Settings, 10, 1, true, "src->activeScalePage", 0, 3, true, 0, SETTINGS(s.activeScalePage)},
        {Kind::Settings, 11, 1, true, "src->activeBankGroup", 0, 1, true, 0, SETTINGS(s.activeBankGroup)},
        {Kind::Settings, 12, 2, true, "src->trackMuteMask", 0, 8191, true, 0, SETTINGS(s.trackMuteMask)},
        {Kind::Settings, 14, 2, true, "src->trackSoloMask", 0, 8191, true, 0, SETTINGS(s.trackSoloMask)},
        {Kind::Settings, 16, 2, true, "src->activeSong", 0, 15, true, 0, SETTINGS(s.activeSong)},
        {Kind::Settings, 18, 4, true, "src->songMode", 0, 2, true, 0, SETTINGS(s.songMode)},
        {Kind::Settings, 22, 1, true, "src->patternChangeMode", 0, 2, true, 0, SETTINGS(s.patternChangeMode)},
        {Kind::Settings, 23, 1, true, "src->midiTurboSpeed", 0, 11, true, 0, SETTINGS(s.midiTurboSpeed)},
        {Kind::Settings, 24, 1, true, "src->globalSlot", 0, 3, true, 0, SETTINGS(s.globalSlot)},
        {Kind::Settings, 25, 1, true, "src->gridMode", 0, 1, true, 0, SETTINGS(s.gridMode)},
        {Kind::Settings, 26, 1, true, "src->fixedVelocityEnabled", 0, 1, true, 0, SETTINGS(s.fixedVelocityEnabled)},
        {Kind::Settings, 27, 1, true, "src->fixedVelocity", 0, 127, false, 100, SETTINGS(s.fixedVelocity)},
        {Kind::Settings, 28, 1, true, "src->samplerSource", 0, 14, true, 0, SETTINGS(s.samplerSource)},
        {Kind::Settings, 29, 1, true, "src->samplerThreshold", 0, 127, false, 0, SETTINGS(s.samplerThreshold)},
        {Kind::Settings, 30, 1, true, "src->samplerMonitor", 0, 1, true, 0, SETTINGS(s.samplerMonitor)},
        {Kind::Settings, 2079, 1, true, "src->patternTempoEnabled", 0, 1, true, 1, SETTINGS(s.patternTempoEnabled)},
        {Kind::Settings, 2080, 1, true, "src->samplerRecLenLog2", 0, 8, true, 8, SETTINGS(s.samplerRecLenLog2)},
        // One global slot.
        {Kind::Globals, 4, 1, true, "src->clickEnabled", 0, 1, true, 0, GLOBALS(g.clickEnabled)},
        {Kind::Globals, 5, 1, true, "src->clickNumerator", 0, 15, true, 3, GLOBALS(g.clickNumerator)},
        {Kind::Globals, 6, 1, true, "src->clickDenominator", 0, 4, true, 2, GLOBALS(g.clickDenominator)},
        {Kind::Globals, 7, 1, true, "src->clickPreroll", 0, 16, true, 0, GLOBALS(g.clickPreroll)},
        {Kind::Globals, 8, 1, true, "src->clickVolume", 0, 127, false, 64, GLOBALS(g.clickVolume)},
        {Kind::Globals, 9, 1, true, "src->clickTonalEnabled", 0, 1, true, 0, GLOBALS(g.clickTonalEnabled)},
        {Kind::Globals, 10, 1, true, "src->clickPitch", 0, 127, false, 64, GLOBALS(g.clickPitch)},
        {Kind::Globals, 11, 1, true, "src->midiAutoChannel", -1, 15, true, 8, GLOBALS(g.midiAutoChannel)},
        {Kind::Globals, 12, 1, true, "src->midiChannel[i]", -1, 15, true, 0, GLOBALS(g.midiChannel[0])},
        {Kind::Globals, 15, 1, true, "src->midiChannel[i]", -1, 15, true, 3, GLOBALS(g.midiChannel[3])},
        {Kind::Globals, 24, 1, true, "src->midiChannel[i]", -1, 15, true, 12, GLOBALS(g.midiChannel[12])},
        {Kind::Globals, 25, 1, true, "src->midiProgramChangeRxChannel", -1, 15, true, -1, GLOBALS(g.midiProgramChangeRxChannel)},
        {Kind::Globals, 26, 1, true, "src->midiProgramChangeTxChannel", -1, 15, true, -1, GLOBALS(g.midiProgramChangeTxChannel)},
        {Kind::Globals, 27, 1, true, "src->midiPerfChannel", -1, 15, true, 7, GLOBALS(g.midiPerfChannel)},
        {Kind::Globals, 28, 1, true, "src->midiOutPortCfg", 0, 2, true, 0, GLOBALS(g.midiOutPortCfg)},
        {Kind::Globals, 29, 1, true, "src->midiThruPortCfg", 0, 2, true, 0, GLOBALS(g.midiThruPortCfg)},
        {Kind::Globals, 30, 1, true, "src->midiInputFilter", 0, 3, true, 3, GLOBALS(g.midiInputFilter)},
        {Kind::Globals, 31, 1, true, "src->midiOutputFilter", 0, 3, true, 1, GLOBALS(g.midiOutputFilter)},
        {Kind::Globals, 32, 1, true, "src->midiEncoderOutputType", 0, 1, true, 1, GLOBALS(g.midiEncoderOutputType)},
        {Kind::Globals, 33, 1, true, "src->midiSyncIn", 0, 1, true, 1, GLOBALS(g.midiSyncIn)},
        {Kind::Globals, 34, 1, true, "src->midiSyncOut", 0, 1, true, 0, GLOBALS(g.midiSyncOut)},
        {Kind::Globals, 35, 1, true, "src->midiTransportIn", 0, 1, true, 1, GLOBALS(g.midiTransportIn)},
        {Kind::Globals, 36, 1, true, "src->midiTransportOut", 0, 1, true, 0, GLOBALS(g.midiTransportOut)},
        {Kind::Globals, 37, 1, true, "src->midiProgramChangeIn", 0, 1, true, 0, GLOBALS(g.midiProgramChangeIn)},
        {Kind::Globals, 38, 1, true, "src->midiProgramChangeOut", 0, 1, true, 0, GLOBALS(g.midiProgramChangeOut)},
        {Kind::Globals, 39, 1, true, "src->midiNoteInputEnabled", 0, 1, true, 1, GLOBALS(g.midiNoteInputEnabled)},
        {Kind::Globals, 40, 1, true, "src->midiParamInputEnabled", 0, 1, true, 1, GLOBALS(g.midiParamInputEnabled)},
        {Kind::Globals, 41, 1, true, "src->midiArpeggiatorOutputConf", 0, 2, true, 0, GLOBALS(g.midiArpeggiatorOutputConf)},
        {Kind::Globals, 42, 1, true, "src->midiPadTrigOutputConf", 0, 2, true, 1, GLOBALS(g.midiPadTrigOutputConf)},
        {Kind::Globals, 43, 1, true, "src->midiPadPressureOutputConf", 0, 2, true, 1, GLOBALS(g.midiPadPressureOutputConf)},
        {Kind::Globals, 44, 1, true, "src->midiEncoderOutputConf", 0, 2, true, 0, GLOBALS(g.midiEncoderOutputConf)},
        {Kind::Globals, 45, 1, true, "src->midiMuteOutputConf", 0, 2, true, 1, GLOBALS(g.midiMuteOutputConf)},
        {Kind::Globals, 46, 1, true, "src->midiOutputToTrkChannel", 0, 1, true, 0, GLOBALS(g.midiOutputToTrkChannel)},
        {Kind::Globals, 47, 1, true, "src->kitReloadOnKitChange", 0, 1, true, 0, GLOBALS(g.kitReloadOnKitChange)},
        {Kind::Globals, 48, 1, true, "src->quantizedLiveRecord", 0, 1, true, 0, GLOBALS(g.quantizedLiveRecord)},
        {Kind::Globals, 49, 1, true, "src->stepRecordMode", 0, 1, true, 0, GLOBALS(g.stepRecordMode)},
        {Kind::Globals, 50, 2, true, "src->trackMuteFromMainMask", 0, 4095, true, 0, GLOBALS(g.trackMuteFromMainMask)},
        {Kind::Globals, 52, 2, true, "src->trackMuteFromFxMask", 0, 4095, true, 0, GLOBALS(g.trackMuteFromFxMask)},
        {Kind::Globals, 70, 1, true, "src->auto_trk_switch", 0, 1, true, 1, GLOBALS(g.auto_trk_switch)},
        {Kind::Globals, 73, 1, true, "src->usb_to_main_volume", 0, 3, true, 0, GLOBALS(g.usb_to_main_volume)},
        {Kind::Globals, 74, 1, true, "src->int_to_usb_volume", 0, 5, true, 0, GLOBALS(g.int_to_usb_volume)},
    };
    return rows;
}

#undef KIT
#undef SOUND
#undef SETTINGS
#undef GLOBALS
#undef DECODED

// Stores value in the row's field of a valid record, decodes the record and
// answers the decoded field and what was printed.
std::pair<int, std::string> decodeWith(const RangeRow& row, int value)
{
    // The records are cleared before decoding, so a field the reader fails to write shows up as 0
    // and not as a chance match.
    auto kitRecord = std::make_unique<KitRecord>();
    std::memset(kitRecord.get(), 0, sizeof *kitRecord);
    SoundRecord soundRecord{};
    SettingsRecord settingsRecord{};
    GlobalsRecord globalsRecord{};
    // Opened before the read so that its warnings are collected, and kept until the return
    // statement has taken the text.
    foundation::ScopedReportCapture capture;
    switch (row.kind)
    {
    case Kind::Kit:
    {
        auto kit = validKit();
        // The value goes in after the valid record is complete, so it is the one departure from it
        // and the printed text can be blamed on this row.
        put(kit->v6, row.offset, row.width, value);
        EXPECT_TRUE(Serializer::readKit(kitRecord.get(), kit.get()));
        break;
    }
    case Kind::Sound:
    {
        soundStorageContainer_t sound{};
        sound.v4 = validSound();
        put(sound.v4, row.offset, row.width, value);
        EXPECT_TRUE(Serializer::readSound(&soundRecord, &sound));
        break;
    }
    case Kind::Settings:
    {
        auto settings = std::make_unique<projectSettingsStorage_v3_t>(validSettings());
        put(*settings, row.offset, row.width, value);
        EXPECT_TRUE(Serializer::readSettings(&settingsRecord, settings.get()));
        break;
    }
    case Kind::Globals:
    {
        auto globals = validGlobals();
        put(globals, row.offset, row.width, value);
        EXPECT_TRUE(Serializer::readGlobals(&globalsRecord, &globals));
        break;
    }
    }
    // Both parts of the pair are built before the locals are destroyed, so the reader still sees
    // live records and text() a live capture.
    return {row.decoded(*kitRecord, soundRecord, settingsRecord, globalsRecord), capture.text()};
}

// Probes each row at its limits and one step outside them. A value at a limit must decode
// unchanged and print nothing; one outside must become the row's replacement and print one
// warning. The tempo, for example, keeps 3600 and 36000, while 3599 and 36001 both decode as
// 14400.
TEST_F(SerializerTest, EveryRangedFieldAtBelowAndAboveItsLimits)
{
    for (const auto& row : rangeRows())
    {
        // Added to each failure message, since one loop covers the whole table; the offset
        // separates rows that share a name.
        SCOPED_TRACE(std::string(row.name) + " at +" + std::to_string(row.offset));
        // The lowest value the stored type can hold: 0 for an unsigned field, -128 for a signed
        // byte, -32768 for a signed 16-bit field.
        const int typeMinimum = row.isSigned ? -(1 << (row.width * 8 - 1)) : 0;
        struct Probe
        {
            int stored, expected;
            std::string printed;
        };
        std::vector<Probe> probes{
            {row.minimum, row.minimum, ""},
            {row.maximum, row.maximum, ""},
        };
        // One below the minimum is worth storing only when the type can represent it; otherwise it
        // would wrap to a large value and test the other limit.
        if (row.minimum > typeMinimum || row.width == 4)
            probes.push_back({row.minimum - 1, row.replacement,
                              "WARNING: '" + std::string(row.name) + "' < min value " + std::to_string(row.minimum) +
                                  "\n"});
        // Skipped for the fields whose limit of 127 is also the end of a signed byte: 128 would be
        // stored as 0x80 and read back as -128, which is below the minimum.
        if (row.hasMaximum)
            probes.push_back({row.maximum + 1, row.replacement,
                              "WARNING: '" + std::string(row.name) + "' > max value " + std::to_string(row.maximum) +
                                  "\n"});
        for (const auto& probe : probes)
        {
            const auto [decoded, printed] = decodeWith(row, probe.stored);
            EXPECT_EQ(decoded, probe.expected) << "stored " << probe.stored;
            EXPECT_EQ(printed, probe.printed) << "stored " << probe.stored;
        }
    }
}

// Covers two kit fields whose decoding is more than a range check. A name is upper-cased and loses
// characters outside the device's set, with a fallback when none remain; the active scene is
// checked as if only its low byte counted.
TEST_F(SerializerTest, KitNamesAndTheActiveScene)
{
    struct NameCase
    {
        std::string stored;
        std::string decoded; // the whole 16-byte field
    };
    // An empty name stays empty, whereas a name made up only of unusable characters becomes NEW
    // KIT. The last case fills all 16 bytes and so has no terminator.
    const NameCase names[] = {
        {"", std::string(16, '\0')},
        {"!!!", std::string("NEW KIT") + std::string(9, '\0')},
        {"Snare 2!", std::string("SNARE 2") + std::string(9, '\0')},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
    };
    for (const auto& c : names)
    {
        auto kit = validKit();
        std::memcpy(kit->v6.name, c.stored.data(), c.stored.size());
        auto record = std::make_unique<KitRecord>();
        // Filled with a byte that is not zero, so the comparison of all 16 bytes proves that
        // readKit clears the rest of the name field itself.
        std::memset(record.get(), 0xEE, sizeof *record);
        ASSERT_TRUE(Serializer::readKit(record.get(), kit.get()));
        EXPECT_EQ(std::string(record->name, 16), c.decoded) << c.stored;
    }

    struct SceneCase
    {
        int stored, decoded;
        bool warns;
    };
    // The expected results follow from the low byte taken as signed: 255 is 0xFF and gives -1
    // silently, 256 is 0x0100 and gives 0, and 12 is one past the last scene, so it warns and
    // becomes -1.
    const SceneCase scenes[] = {{255, -1, false}, {12, -1, true}, {256, 0, false}, {11, 11, false}};
    for (const auto& c : scenes)
    {
        auto kit = validKit();
        kit->v6.activeScene = static_cast<int16_t>(c.stored);
        auto record = std::make_unique<KitRecord>();
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(Serializer::readKit(record.get(), kit.get()));
        EXPECT_EQ(record->activeScene, c.decoded) << c.stored;
        EXPECT_EQ(capture.text(), c.warns ? "WARNING: 'src->activeScene' > max value 11\n" : "") << c.stored;
    }
}

// readKit goes one step further than readSound: after the range check it replaces a machine that
// the track cannot play. That replacement is silent, so only the out-of-range value 53 produces
// text here.
TEST_F(SerializerTest, AKitsSoundsGetAMachineTheirTrackCanPlay)
{
    struct Case
    {
        int track, stored, decoded;
    };
    // Machine 8 shows that the answer depends on the track: track 5 keeps it, while track 8 gets
    // 27.
    std::vector<Case> cases{{4, 0, 27}, {4, 7, 7}, {0, 0, 0}, {5, 8, 8}, {8, 8, 27}, {11, 15, 15}};
    for (int t = 0; t < 12; ++t)
    {
        // On its own, readSound accepts -1 as in range; within a kit it ends as 27 on each track.
        cases.push_back({t, -1, 27});
        // 53 is above the limit, so the range check first makes it 0. Tracks 0 to 3 keep that 0,
        // and on the others it is replaced again by 27.
        cases.push_back({t, 53, t <= 3 ? 0 : 27});
    }
    for (const auto& c : cases)
    {
        auto kit = validKit();
        kit->v6.sounds[c.track].setupParameters.machineType = static_cast<int8_t>(c.stored);
        auto record = std::make_unique<KitRecord>();
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(Serializer::readKit(record.get(), kit.get()));
        EXPECT_EQ(record->sounds[c.track].machineType, c.decoded) << "track " << c.track << " machine " << c.stored;
        EXPECT_EQ(capture.text(), c.stored == 53 ? "WARNING: 'src->setupParameters.machineType' > max value 52\n" : "")
            << "track " << c.track << " machine " << c.stored;
    }
}

// One unreadable sound does not fail the kit. readKit still returns true, the error is reported
// once, and the track receives its default sound.
TEST_F(SerializerTest, ASoundThatCannotBeReadGetsItsTracksDefaultSound)
{
    auto kit = validKit();
    kit->v6.sounds[5].version = 3;
    // A machine other than the track's default 8, so the check on machineType below shows that
    // nothing of the rejected sound is used.
    kit->v6.sounds[5].setupParameters.machineType = 1;
    auto record = std::make_unique<KitRecord>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readKit(record.get(), kit.get()));
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSound() Wrong version: 3\n");

    SoundRecord expected{};
    Serializer::makeDefaultSound(&expected, 5, 8);
    // This compares every byte, including those makeDefaultSound leaves alone, such as
    // envelopeRestart. It holds only while both records start with the same contents.
    EXPECT_EQ(std::memcmp(&record->sounds[5], &expected, sizeof expected), 0);
    EXPECT_EQ(record->sounds[5].machineType, 8);
    EXPECT_EQ(record->sounds[5].parameters[10], 25088) << "the low tom's tuning";
}

// Machine 8 serves three tracks, with tunings and envelopes that depend on the track. The test
// then checks a complete default sound for machine 9, and finally a machine number without
// defaults and a null destination.
TEST_F(SerializerTest, DefaultSoundsOfTheTomTracks)
{
    struct Case
    {
        int track;
        uint16_t tune, decay, sweepDepth, sweepTime, noiseLevel;
    };
    const Case cases[] = {
        {5, 25088, 13312, 9216, 8704, 21760}, // LT
        {6, 27648, 17920, 10752, 7424, 25600}, // MT: the machine's own defaults
        {7, 29184, 22784, 12800, 6912, 25600}, // HT
    };
    for (const auto& c : cases)
    {
        SoundRecord sound{};
        // makeDefaultSound does not set this field, so a caller that needs a known value must set
        // it; the mark of 2 has to survive the call.
        sound.envelopeRestart = 2;
        Serializer::makeDefaultSound(&sound, c.track, 8);
        EXPECT_EQ(sound.machineType, 8);
        EXPECT_EQ(sound.parameters[9], 25600) << c.track;
        EXPECT_EQ(sound.parameters[10], c.tune) << c.track;
        EXPECT_EQ(sound.parameters[11], c.decay) << c.track;
        EXPECT_EQ(sound.parameters[12], c.sweepDepth) << c.track;
        EXPECT_EQ(sound.parameters[13], c.sweepTime) << c.track;
        EXPECT_EQ(sound.parameters[14], 1280) << c.track;
        EXPECT_EQ(sound.parameters[15], c.noiseLevel) << c.track;
        EXPECT_EQ(sound.parameters[16], 16384) << c.track;
        EXPECT_EQ(sound.envelopeRestart, 2) << "left as it was";
    }

    SoundRecord sound{};
    Serializer::makeDefaultSound(&sound, 0, 9);
    EXPECT_EQ(sound.tags, 0u);
    EXPECT_EQ(std::string(sound.name, 16), std::string(16, '\0'));
    EXPECT_EQ(sound.velocityVolumeMode, 1);
    EXPECT_EQ(sound.chromaticFlags, 3);
    EXPECT_EQ(sound.legacyFxSend, 0);
    // Indexed by logical parameter. Positions 9 to 16 are the machine's own, here 25600, 16384,
    // 8192, 16384 and four zeros; the others do not come from the machine's section.
    const uint16_t expected[42] = {0,     1024,  0,     0,     0,     28672, 16384, 0,     16384, 25600, 16384,
                                   8192,  16384, 0,     0,     0,     0,     16384, 16384, 0,     0,     0,
                                   30720, 0,     25600, 16384, 0,     16384, 0,     16384, 32512, 0,     0,
                                   0,     0,     32512, 0,     28160, 16384, 8192,  0,     0};
    for (int l = 0; l < 42; ++l)
        EXPECT_EQ(sound.parameters[l], expected[l]) << "L " << l;
    EXPECT_EQ(sound.sampleReference.words[0], 0xFFFFFFFFu);
    EXPECT_EQ(sound.sampleReference.words[1], 0u);
    const uint8_t velocityDestinations[4] = {0, 30, 31, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sound.velocityModulation[i].depth, 0);
        EXPECT_EQ(sound.velocityModulation[i].destination, velocityDestinations[i]);
        // Of the eight modulation slots only the first aftertouch slot has a depth by default,
        // 0x1000 or 16 * 256, aimed at logical parameter 30.
        EXPECT_EQ(sound.aftertouchModulation[i].depth, i == 0 ? 0x1000 : 0);
        EXPECT_EQ(sound.aftertouchModulation[i].destination, i == 0 ? 30 : 0);
    }

    // Machine 60 is beyond the highest valid number, 52. Its machine section, positions 9 to 16,
    // must come out as zeros.
    SoundRecord unknown{};
    Serializer::makeDefaultSound(&unknown, 0, 60);
    for (int l = 9; l <= 16; ++l)
        EXPECT_EQ(unknown.parameters[l], 0) << l;
    // Passes if it returns at all: a null destination must be ignored.
    Serializer::makeDefaultSound(nullptr, 0, 0);
}

// Stored and logical parameter orders differ, so each stored value carries its own index and can
// be recognised wherever it lands. Parameter numbers held inside the sound, in the LFO destination
// and the modulation slots, have to be translated with the same mapping.
TEST_F(SerializerTest, ASoundsValuesGoToTheirLogicalPositions)
{
    soundStorageContainer_t stored{};
    stored.v4 = validSound(13);
    for (int s = 0; s < 48; ++s)
        stored.v4.values[s] = static_cast<uint16_t>(1000 + s);
    // The destination is held in the high byte: 0x14 is stored parameter 20, which is logical 30,
    // so the decoded word is 30 * 256.
    stored.v4.values[36] = 0x1400; // LFO aimed at stored 20, the filter frequency
    stored.v4.tags = 0x01020304;
    std::memcpy(stored.v4.name, "kick", 4);
    stored.v4.setupParameters.flags = 0x96; // 10 01 01 10
    for (int w = 0; w < 4; ++w)
        stored.v4.sampleReference[w] = static_cast<uint32_t>(0x100 + w);
    // Depths are stored as a signed byte and decoded times 256: -3 becomes -768 and -128 becomes
    // -32768. Destinations are translated, 20 to 30 and 36 to 4, and -1, which names no parameter,
    // becomes 0.
    stored.v4.velocityModulation[0] = {-3, 20};
    stored.v4.velocityModulation[1] = {127, -1};
    stored.v4.aftertouchModulation[3] = {-128, 36};

    SoundRecord sound{};
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readSound(&sound, &stored));
    EXPECT_EQ(capture.text(), "");
    // For each logical position, the stored index its value comes from: entry 30 is 20, so
    // parameters[30] must be 1020. The -1 at position 4 excludes the LFO destination, stored at
    // 36, because its content is translated and not just moved.
    const int storageOf[42] = {41, 34, 37, 39, -1, 33, 35, 38, 40, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                               12, 13, 14, 15, 23, 16, 18, 17, 19, 20, 21, 22, 24, 25, 26, 27, 31, 30, 32, 28, 29};
    for (int l = 0; l < 42; ++l)
    {
        if (storageOf[l] >= 0)
        {
                EXPECT_EQ(sound.parameters[l], 1000 + storageOf[l]) << "L " << l;
        }
    }
    EXPECT_EQ(sound.parameters[4], 30 * 256) << "the destination in logical order";
    EXPECT_EQ(sound.tags, 0x01020304u);
    // Five characters are compared so that the terminator after KICK is checked as well.
    EXPECT_EQ(std::string(sound.name, 5), std::string("KICK\0", 5));
    EXPECT_EQ(sound.machineType, 13);
    EXPECT_EQ(sound.velocityVolumeMode, 2);
    EXPECT_EQ(sound.chromaticFlags, 1);
    EXPECT_EQ(sound.legacyFxSend, 1);
    EXPECT_EQ(sound.envelopeRestart, 2);
    // Stored value 10 is the sample slot and still holds 1010 here, so the reference is carried
    // over as stored. With slot 0 it is replaced, as checked further down.
    EXPECT_EQ(sound.sampleReference.words[0], 0x100u) << "the sample slot is not 0";
    EXPECT_EQ(sound.sampleReference.words[3], 0x103u);
    EXPECT_EQ(sound.velocityModulation[0].depth, -768);
    EXPECT_EQ(sound.velocityModulation[0].destination, 30);
    EXPECT_EQ(sound.velocityModulation[1].depth, 127 * 256);
    EXPECT_EQ(sound.velocityModulation[1].destination, 0);
    EXPECT_EQ(sound.aftertouchModulation[3].depth, -32768);
    EXPECT_EQ(sound.aftertouchModulation[3].destination, 4);

    struct LfoCase
    {
        uint16_t stored, decoded;
    };
    // The high byte picks the parameter: 0x00 is logical 9, 0x29 (41) is logical 0, and 0x2A (42)
    // and 0xFF lie past the last stored position and give 0. In 0x24FF the low byte is dropped,
    // leaving 0x24 (36), which is logical 4.
    const LfoCase lfo[] = {{0x0000, 9 * 256}, {0x2900, 0}, {0x2A00, 0}, {0xFF00, 0}, {0x24FF, 4 * 256}};
    for (const auto& c : lfo)
    {
        stored.v4.values[36] = c.stored;
        ASSERT_TRUE(Serializer::readSound(&sound, &stored));
        EXPECT_EQ(sound.parameters[4], c.decoded) << c.stored;
    }

    // With sample slot 0 the stored reference words are ignored: the first becomes all ones and
    // the others zero, although 0x100 to 0x103 are still in the record.
    stored.v4.values[10] = 0; // the sample slot
    stored.v4.name[0] = '?';
    // The stored name is now ?!ck. The question mark belongs to the device's character set and
    // stays; the exclamation mark does not and is dropped, and the rest closes up.
    stored.v4.name[1] = '!';
    ASSERT_TRUE(Serializer::readSound(&sound, &stored));
    EXPECT_EQ(sound.sampleReference.words[0], 0xFFFFFFFFu);
    EXPECT_EQ(sound.sampleReference.words[1], 0u);
    EXPECT_EQ(sound.sampleReference.words[2], 0u);
    EXPECT_EQ(sound.sampleReference.words[3], 0u);
    EXPECT_EQ(std::string(sound.name, 4), std::string("?CK\0", 4));

    std::memcpy(stored.v4.name, "!!!!", 4);
    // The rest of the name is cleared so that no usable character is left, which is what brings in
    // the fallback name SOUND.
    std::memset(stored.v4.name + 4, 0, 12);
    ASSERT_TRUE(Serializer::readSound(&sound, &stored));
    EXPECT_EQ(std::string(sound.name, 6), std::string("SOUND\0", 6));
}

// The effects have their own mapping, with 38 logical parameters instead of a sound's 42. The
// destination 0x1D00 names stored 29, which is logical 5 here, so the sound mapping would give a
// wrong answer.
TEST_F(SerializerTest, FxValuesGoToTheirLogicalPositions)
{
    fxSetupStorageContainer_t stored{};
    for (int s = 0; s < 48; ++s)
        stored.v0.values[s] = static_cast<uint16_t>(2000 + s);
    stored.v0.values[32] = 0x1D00; // stored 29: the LFO speed
    FxRecord fx{};
    ASSERT_TRUE(Serializer::readFxParams(&fx, &stored));
    const int storageOf[38] = {37, 30, 33, 35, -1, 29, 31, 34, 36, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                               10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    for (int l = 0; l < 38; ++l)
    {
        if (storageOf[l] >= 0)
        {
                EXPECT_EQ(fx.values[l], 2000 + storageOf[l]) << "L " << l;
        }
    }
    EXPECT_EQ(fx.values[4], 5 * 256);
    // The decoded record has room for 42 values, but the effects use 38; the last four must be
    // zero and not take over stored values 38 to 41.
    for (int l = 38; l < 42; ++l)
        EXPECT_EQ(fx.values[l], 0) << l;
}

// As with a single bad sound, an unreadable effects block does not fail the kit: the error is
// reported, defaults are filled in and readKit returns true.
TEST_F(SerializerTest, AKitWhoseFxCannotBeReadGetsTheFxDefaults)
{
    auto kit = validKit();
    kit->v6.fx.version = 1;
    auto record = std::make_unique<KitRecord>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readKit(record.get(), kit.get()));
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readFxParams() Wrong version: 1\n");
    EXPECT_EQ(record->fx.values[9], 5888);
    EXPECT_EQ(record->fx.values[20], 10240);
    EXPECT_EQ(record->fx.values[29], 0);
    EXPECT_EQ(record->fx.values[37], 16384);
    EXPECT_EQ(record->fx.values[5], 28672);
}

// A record read at top level with the wrong version returns false, reports the version once and
// leaves the destination untouched. A null pointer also returns false, but prints nothing.
TEST_F(SerializerTest, WrongVersionsAndMissingRecordsChangeNothing)
{
    struct Case
    {
        std::function<bool(uint8_t* destination)> read;
        // Size of the decoded record, not of the stored one; it sets how large the marked
        // destination is.
        size_t size;
        const char* printed;
    };
    auto kit = validKit();
    kit->v6.version = 5;
    soundStorageContainer_t sound{};
    sound.v4 = validSound();
    // Version 4 with its bytes reversed, 67108864 in decimal. The reader does not swap bytes
    // itself, so records must be in host order before they reach it.
    sound.v4.version = 0x00000004u << 24;
    fxSetupStorageContainer_t fx{};
    fx.v0.version = 2;
    auto settings = std::make_unique<projectSettingsStorage_v3_t>(validSettings());
    settings->version = 2;
    auto globals = validGlobals();
    globals.version = 3;
    // The lambdas hold references to the records above, which therefore have to outlive this
    // array.
    const Case cases[] = {
        {[&](uint8_t* d) { return Serializer::readKit(reinterpret_cast<KitRecord*>(d), kit.get()); }, sizeof(KitRecord),
         "ERROR! Serializer::readKit() Wrong version: 5\n"},
        {[&](uint8_t* d) { return Serializer::readSound(reinterpret_cast<SoundRecord*>(d), &sound); },
         sizeof(SoundRecord), "ERROR! Serializer::readSound() Wrong version: 67108864\n"},
        {[&](uint8_t* d) { return Serializer::readFxParams(reinterpret_cast<FxRecord*>(d), &fx); }, sizeof(FxRecord),
         "ERROR! Serializer::readFxParams() Wrong version: 2\n"},
        {[&](uint8_t* d) { return Serializer::readSettings(reinterpret_cast<SettingsRecord*>(d), settings.get()); },
         sizeof(SettingsRecord), "ERROR! Serializer::readSettings() Wrong version: 2\n"},
        {[&](uint8_t* d) { return Serializer::readGlobals(reinterpret_cast<GlobalsRecord*>(d), &globals); },
         sizeof(GlobalsRecord), "ERROR! Serializer::readGlobals() Wrong version: 3\n"},
    };
    for (const auto& c : cases)
    {
        // Every byte is marked, so the comparison after the call finds a write anywhere in the
        // destination, even one made before the version was rejected.
        std::vector<uint8_t> destination(c.size, 0xA5);
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(c.read(destination.data()));
        EXPECT_EQ(capture.text(), c.printed);
        EXPECT_EQ(destination, std::vector<uint8_t>(c.size, 0xA5)) << c.printed;
    }

    foundation::ScopedReportCapture capture;
    KitRecord* noKit = nullptr;
    EXPECT_FALSE(Serializer::readKit(noKit, kit.get()));
    // The temporary record lives until the end of the full expression, so the destination is valid
    // during the call and the null source alone causes the refusal.
    EXPECT_FALSE(Serializer::readKit(std::make_unique<KitRecord>().get(),
                                     static_cast<const kitStorageContainer_t*>(nullptr)));
    SoundRecord decoded{};
    EXPECT_FALSE(Serializer::readSound(&decoded, static_cast<const soundStorageContainer_t*>(nullptr)));
    EXPECT_FALSE(Serializer::readFxParams(nullptr, &fx));
    EXPECT_FALSE(Serializer::readSettings(nullptr, settings.get()));
    EXPECT_FALSE(Serializer::readGlobals(nullptr, &globals));
    // The conversion helpers for parts of a record refuse null in the same way, in both
    // directions, and clearSceneSlots simply returns.
    EXPECT_FALSE(foundation::convertModulationSlots(nullptr, sound.v4.velocityModulation, soundStorageToLogical));
    EXPECT_FALSE(Serializer::convertTrackEntries(nullptr, &kit->v6.targetGroups[0]));
    EXPECT_FALSE(Serializer::convertPerformanceSlots(nullptr, &kit->v6.performance));
    EXPECT_FALSE(Serializer::convertKitSlots(nullptr, &kit->v6.scenes));
    EXPECT_FALSE(Serializer::writePerformanceSlots(&kit->v6.performance, nullptr));
    EXPECT_FALSE(Serializer::writeSceneSlots(nullptr, nullptr));
    Serializer::clearSceneSlots(nullptr);
    EXPECT_EQ(capture.text(), "");
}

// Scene and performance entries share one format and must decode alike. The value is multiplied by
// 256, track and number are kept, and the parameter is translated with the mapping of its track:
// tracks 0 to 11 use the sound order, track 12 the effects order.
TEST_F(SerializerTest, AssignmentsBetweenStoredAndLogicalOrder)
{
    struct Case
    {
        assignmentStorage_t stored;
        SetupSlot decoded;
    };
    // Stored 32 on track 12 is effects parameter 4, and stored 20 on track 2 is sound parameter
    // 30. Tracks 255 and 13 have no mapping and yield 0, as does the parameter -1. Stored 41 on a
    // sound track also yields 0, but there it is a genuine parameter.
    const Case cases[] = {
        {{-1, 12, 32, 3}, {-256, 12, 4, 3}},
        {{5, 255, 20, 7}, {1280, 255, 0, 7}},
        {{0, 12, 29, 0}, {0, 12, 5, 0}},
        {{64, 3, 41, 11}, {16384, 3, 0, 11}},
        {{100, 0, 20, 2}, {25600, 0, 30, 2}},
        {{-128, 11, 36, 1}, {-32768, 11, 4, 1}},
        {{1, 13, 5, 4}, {256, 13, 0, 4}},
        {{1, 2, -1, 4}, {256, 2, 0, 4}},
    };
    sceneStorage_v0_t scene{};
    auto performance = std::make_unique<perfParamStorage_v0_t>();
    std::memset(performance.get(), 0, sizeof *performance);
    int i = 0;
    for (const auto& c : cases)
    {
        scene.entries[i] = c.stored;
        performance->entries[i] = c.stored;
        ++i;
    }
    // Left uninitialised, as the conversions fill all 48 slots; the loop below compares only those
    // that come from the cases.
    SetupSlot scenes[48], performances[48];
    ASSERT_TRUE(Serializer::convertKitSlots(scenes, &scene));
    ASSERT_TRUE(Serializer::convertPerformanceSlots(performances, performance.get()));
    i = 0;
    for (const auto& c : cases)
    {
        for (const SetupSlot& slot : {scenes[i], performances[i]})
        {
            EXPECT_EQ(slot.value, c.decoded.value) << i;
            EXPECT_EQ(slot.track, c.decoded.track) << i;
            EXPECT_EQ(slot.parameter, c.decoded.parameter) << i;
            EXPECT_EQ(slot.number, c.decoded.number) << i;
        }
        ++i;
    }

    // And back: the first case is the one the editor sends as it came.
    sceneStorage_v0_t written{};
    // Writing reverses the scaling and the mapping, but the result is not always the original:
    // entry 1 was stored with parameter 20 on track 255 and comes back with 0.
    ASSERT_TRUE(Serializer::writeSceneSlots(&written, scenes));
    EXPECT_EQ(written.entries[0].value, -1);
    EXPECT_EQ(written.entries[0].track, 12);
    EXPECT_EQ(written.entries[0].parameter, 32);
    EXPECT_EQ(written.entries[0].number, 3);
    EXPECT_EQ(written.entries[4].parameter, 20) << "sound logical 30 is stored 20";
    EXPECT_EQ(written.entries[1].parameter, 0) << "an empty entry carries no parameter";
    EXPECT_EQ(written.entries[3].parameter, 41) << "logical 0 is stored 41";

    auto sent = std::make_unique<perfParamStorage_v0_t>();
    std::memset(sent.get(), 0, sizeof *sent);
    ASSERT_TRUE(Serializer::writePerformanceSlots(sent.get(), performances));
    // Both writers must produce identical entries from identical slots. The performance record
    // also has bytes before and after its entries, and the next two checks require the writer to
    // leave them alone.
    EXPECT_EQ(std::memcmp(sent->entries, written.entries, sizeof written.entries), 0);
    EXPECT_EQ(std::memcmp(sent->head, std::vector<uint8_t>(16, 0).data(), 16), 0);
    EXPECT_EQ(std::memcmp(sent->tail, std::vector<uint8_t>(21, 0).data(), 21), 0);

    SetupSlot cleared[48];
    // Clearing fills the slots with 0xFF, so a cleared slot has track 255, the mark of an
    // unassigned entry. It is not the same as a zeroed slot, which would point at track 0.
    Serializer::clearPerformanceSlots(cleared);
    const auto* bytes = reinterpret_cast<const uint8_t*>(cleared);
    for (size_t b = 0; b < sizeof cleared; ++b)
        ASSERT_EQ(bytes[b], 0xFF) << b;
}

// Unlike an assignment, a target's 16-bit value is copied without scaling, so 0xFFFF survives. Its
// parameter is translated in sound order: 20 becomes 30, and 50, which is past the last stored
// position, becomes 0.
TEST_F(SerializerTest, TargetGroupsKeepTheirValues)
{
    auto kit = validKit();
    kit->v6.targetGroups[0].targets[0] = {0x1234, 20};
    kit->v6.targetGroups[0].targets[3] = {0xFFFF, 50};
    kit->v6.targetGroups[0].tracks[1] = 12;
    // Only the tracks are range-checked: 12 is the highest allowed, while -1 is replaced by 0 and
    // causes the single warning expected below.
    kit->v6.targetGroups[0].tracks[2] = -1;
    auto record = std::make_unique<KitRecord>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readKit(record.get(), kit.get()));
    EXPECT_EQ(record->targetGroups[0].targets[0].value, 0x1234);
    EXPECT_EQ(record->targetGroups[0].targets[0].parameter, 30);
    EXPECT_EQ(record->targetGroups[0].targets[3].value, 0xFFFF);
    EXPECT_EQ(record->targetGroups[0].targets[3].parameter, 0);
    EXPECT_EQ(record->targetGroups[0].tracks[1], 12);
    EXPECT_EQ(record->targetGroups[0].tracks[2], 0);
    EXPECT_EQ(capture.text(), "WARNING: 'src->tracks[i]' < min value 0\n");
}

// Covers data that passes through unchanged: the kit's reserved bytes and extra field, the
// settings' sample slots and two bytes of a global slot. The slot's name is the exception and is
// normalised like the others.
TEST_F(SerializerTest, TheKitsCarriedBytesAndSettingsSlots)
{
    auto kit = validKit();
    // The pattern differs at each position and ends at 47 * 5 = 235, which still fits in a byte,
    // so a shifted copy would be noticed.
    for (int b = 0; b < 48; ++b)
        kit->v6.reserved[b] = static_cast<uint8_t>(b * 5);
    kit->v6.extra = -7;
    auto record = std::make_unique<KitRecord>();
    ASSERT_TRUE(Serializer::readKit(record.get(), kit.get()));
    for (int b = 0; b < 48; ++b)
        EXPECT_EQ(record->reserved[b], b * 5) << b;
    EXPECT_EQ(record->extra, -7);

    auto settings = std::make_unique<projectSettingsStorage_v3_t>(validSettings());
    // Each of the 512 words is unique, which exposes swapped slots or words. The top bit is set so
    // that a path through a narrower type would alter the value.
    for (int slot = 0; slot < 128; ++slot)
        for (int w = 0; w < 4; ++w)
            settings->sampleSlots[slot][w] = static_cast<uint32_t>(slot * 4 + w + 0x80000000u);
    auto decoded = std::make_unique<SettingsRecord>();
    ASSERT_TRUE(Serializer::readSettings(decoded.get(), settings.get()));
    for (int slot = 0; slot < 128; ++slot)
        for (int w = 0; w < 4; ++w)
            ASSERT_EQ(decoded->sampleSlots[slot][w], static_cast<uint32_t>(slot * 4 + w + 0x80000000u));

    auto globals = validGlobals();
    std::memcpy(globals.name, "slot 1", 6);
    // 200 is above the range of a signed byte and must arrive as 200: this field is neither
    // checked nor limited.
    globals.usb_cc_mode_in = 200;
    globals.usb_cc_mode_out = 7;
    GlobalsRecord slot{};
    ASSERT_TRUE(Serializer::readGlobals(&slot, &globals));
    EXPECT_EQ(std::string(slot.name, 7), std::string("SLOT 1\0", 7));
    EXPECT_EQ(slot.usb_cc_mode_in, 200);
    EXPECT_EQ(slot.usb_cc_mode_out, 7);
    // Once the name is reduced to characters outside the set, nothing usable is left and the slot
    // gets its own fallback, GLOBAL SLOT.
    std::memcpy(globals.name, "***", 3);
    std::memset(globals.name + 3, 0, 13);
    ASSERT_TRUE(Serializer::readGlobals(&slot, &globals));
    EXPECT_EQ(std::string(slot.name, 12), std::string("GLOBAL SLOT\0", 12));
}

// convertDeviceName writes only the characters it keeps, so the caller must supply a field that is
// already zeroed. The fields here are filled with x instead to show which bytes it touches. It
// needs no parameter maps, hence a plain TEST outside the fixture.
TEST(DeviceName, ConvertsIntoAZeroedField)
{
    EXPECT_EQ(getDeviceNameCharacterSet(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ+-=&/#@?%$0123456789~ ");
    EXPECT_EQ(getDeviceNameCharacterSet().size(), 48u);
    struct Case
    {
        std::string stored;
        bool result;
        std::string field;
    };
    // An empty name succeeds and writes one terminator. A name with no usable character fails and
    // leaves the field alone, which lets callers choose a fallback. Snare 2! writes seven
    // characters and no terminator after them.
    const Case cases[] = {
        {"", true, std::string("\0xxxxxxxxxxxxxxx", 16)},
        {"!!!", false, std::string(16, 'x')},
        {"Snare 2!", true, std::string("SNARE 2") + std::string(9, 'x')},
        {"abcdefghijklmnop", true, "ABCDEFGHIJKLMNOP"},
    };
    for (const auto& c : cases)
    {
        char stored[16] = {};
        std::memcpy(stored, c.stored.data(), c.stored.size());
        // One byte longer than a name, so the last check catches a terminator written behind a
        // full 16-character name.
        char field[17];
        std::memset(field, 'x', sizeof field);
        EXPECT_EQ(convertDeviceName(field, stored), c.result) << c.stored;
        EXPECT_EQ(std::string(field, 16), c.field) << c.stored;
        EXPECT_EQ(field[16], 'x') << c.stored;
    }
}
} // namespace
} // namespace linqora::torvasse
