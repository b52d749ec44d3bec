/*
 * Checks how Serializer decodes stored records into working records: bounds with their defaults,
 * version numbers, slot placement and the destinations of trig modifiers. The tests start from
 * records the readers accept, change a field or a few, run the reader and compare the decoded
 * values, mostly together with the lines a ScopedReportCapture collected. The bounds are driven by
 * a table, where each row says how to store a value, which reader to run and where the result
 * lands. Tests that make a reader fall back to default records build the shared parameter maps
 * first, because those defaults are read from them.
 */
#include "foundation/ReportPrint.h"
#include "models/pembrak/model/data/Serializer.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

namespace linqora::pembrak
{
namespace
{
using Wembel::kitStorage_v11_t;
using Wembel::projectSettingsStorage_v3_t;
using Wembel::soundStorage_v7_t;

// Stored records whose every checked field is in range, so that a test
// sees only the prints of the field it changes.
soundStorage_v7_t validSound()
{
    // The record is value-initialised, so only the fields for which zero is not acceptable are set
    // afterwards. A play mode of 0, for example, lies below its minimum of 2 and would add a
    // warning to every sound test.
    soundStorage_v7_t sound{};
    sound.version = 7;
    sound.playParameters.playMode = 2;
    return sound;
}

// Builds a kit that readKit accepts without printing anything, which the kit rows rely on when
// they expect an empty capture.
std::unique_ptr<kitStorage_v11_t> validKit()
{
    auto kit = std::make_unique<kitStorage_v11_t>();
    kit->version = 11;
    // A sound with a refused version does not make readKit fail. It prints an error and is
    // replaced by a default sound, so each sound has to be valid here or the kit tests would see
    // extra lines.
    for (auto& sound : kit->sounds)
        sound = validSound();
    // The effects block carries its own version, separate from the kit's. readFxParams refuses
    // version 1, for instance, and readKit would then print an error and use default effects
    // values.
    kit->fx.version = 2;
    return kit;
}

// The default records read the parameter maps; building them prints the
// table's own report, which is not what these tests look at.
void buildParameterMapsQuietly()
{
    // Lives until the function returns, so whatever the build prints is collected here and
    // dropped. It has to be declared before the build starts. The check below keeps a later test
    // from building the maps again, since they outlive a single test.
    foundation::ScopedReportCapture buildReport;
    if (! parameterMapsBuilt())
        buildParameterMaps();
}

projectSettingsStorage_v3_t validSettings()
{
    projectSettingsStorage_v3_t settings{};
    settings.version = 3;
    // Zero would be below the minimum of 3600 and print a warning in every settings test, so the
    // tempo is set to its own default.
    settings.globalTempo = 14400;
    return settings;
}

// Tells readWith which Serializer function to run for a row. It has to agree with the record that
// the row's store and decoded functions use, otherwise the changed field is never read.
enum class Reader
{
    sound,
    kit,
    trigModifier,
    settings
};

// One checked field: how to store a value in the stored record and where
// the decoded value lands.
struct RangeRow
{
    // The text the reader quotes in its warning, compared character for character. It does not
    // identify a row: 'src->values[i]' stands for two elements, and 'src->trackLevel[i]' occurs
    // for both the kit and the settings.
    const char* expression;
    Reader reader;
    // Both bounds are inclusive. An empty one means that the test skips that side altogether, both
    // the value at the bound and the one beyond it.
    std::optional<int> min;
    std::optional<int> max;
    // What the decoded field must hold after a value beyond either bound. Values are replaced, not
    // clamped: a transpose of 61 becomes 0, not 60.
    int defaultValue;
    // Takes all four stored records although a row changes just one, so that every row has the
    // same signature and fits in one table.
    std::function<void(soundStorage_v7_t&, kitStorage_v11_t&, trigModifierStorage_t&, projectSettingsStorage_v3_t&,
                       int)>
        store;
    // Converts the decoded field to int, so that fields of different widths and enumerations can
    // be compared with the bounds in the same way.
    std::function<int(const sound_t&, const kit_t&, const trigModifier_t&, const projectSettings_t&)> decoded;
};

// The argument may be a nested member or an array element. For an element such as trackLevel[6],
// decltype yields a reference type, and casting an int to that would not compile, hence the
// remove_cvref_t. The cast also narrows the value to the stored width, so a -1 put in an unsigned
// word is stored as 0xFFFF.
#define SOUND(field)                                                                                                   \
    [](soundStorage_v7_t& s, kitStorage_v11_t&, trigModifierStorage_t&, projectSettingsStorage_v3_t&, int v) {        \
        s.field = static_cast<std::remove_cvref_t<decltype(s.field)>>(v);                                                                   \
    }
#define KIT(field)                                                                                                     \
    [](soundStorage_v7_t&, kitStorage_v11_t& k, trigModifierStorage_t&, projectSettingsStorage_v3_t&, int v) {        \
        k.field = static_cast<std::remove_cvref_t<decltype(k.field)>>(v);                                                                   \
    }
#define TRIG(field)                                                                                                    \
    [](soundStorage_v7_t&, kitStorage_v11_t&, trigModifierStorage_t& m, projectSettingsStorage_v3_t&, int v) {        \
        m.field = static_cast<std::remove_cvref_t<decltype(m.field)>>(v);                                                                   \
    }
#define SETTINGS(field)                                                                                                \
    [](soundStorage_v7_t&, kitStorage_v11_t&, trigModifierStorage_t&, projectSettingsStorage_v3_t& p, int v) {        \
        p.field = static_cast<std::remove_cvref_t<decltype(p.field)>>(v);                                                                   \
    }
// The output macros name the field separately from the input macros because the layouts differ.
// setupParameters.transpose is decoded to plain transpose, and the settings' midiChannel[12] ends
// up in fxTrackMidiChannel.
#define SOUND_OUT(field) [](const sound_t& s, const kit_t&, const trigModifier_t&, const projectSettings_t&) { return int(s.field); }
#define KIT_OUT(field) [](const sound_t&, const kit_t& k, const trigModifier_t&, const projectSettings_t&) { return int(k.field); }
#define TRIG_OUT(field) [](const sound_t&, const kit_t&, const trigModifier_t& m, const projectSettings_t&) { return int(m.field); }
#define SETTINGS_OUT(field) [](const sound_t&, const kit_t&, const trigModifier_t&, const projectSettings_t& p) { return int(p.field); }

// The table behind the bounds test. A new checked field needs a row here with the exact text of
// its warning, and a bound may be given only if the value one step beyond it fits the stored type.
// Otherwise the store function would wrap it to some other value.
std::vector<RangeRow> rangeRows()
{
    // The columns are warning text, reader, minimum, maximum, default, store and decoded. Array
    // fields are sampled at chosen elements, and the default can depend on the element: trig
    // modifier value 0 falls back to 16 and value 3 to 127, while MIDI channels 4 and 11 fall back
    // to their own index and element 12 falls back to 8.
    return {
        {"src->setupParameters.machineType", Reader::sound, -1, 44, 0, SOUND(setupParameters.machineType), SOUND_OUT(machineType)},
        {"src->setupParameters.velocityVolMode", Reader::sound, 0, 3, 2, SOUND(setupParameters.velocityVolMode), SOUND_OUT(velocityVolMode)},
        {"src->setupParameters.envResetMask", Reader::sound, 0, 3, 0, SOUND(setupParameters.envResetMask), SOUND_OUT(envResetMask)},
        {"src->setupParameters.filterKeyTracking", Reader::sound, 0, 100, 0, SOUND(setupParameters.filterKeyTracking), SOUND_OUT(filterKeyTracking)},
        {"src->setupParameters.transposable", Reader::sound, 0, 1, 1, SOUND(setupParameters.transposable), SOUND_OUT(transposable)},
        {"src->setupParameters.pitchbend_depth", Reader::sound, 0, 60, 2, SOUND(setupParameters.pitchbend_depth), SOUND_OUT(pitchbend_depth)},
        {"src->setupParameters.transpose", Reader::sound, -60, 60, 0, SOUND(setupParameters.transpose), SOUND_OUT(transpose)},
        {"src->playMode", Reader::sound, 2, 3, 2, SOUND(playParameters.playMode), SOUND_OUT(playMode)},
        {"src->mono_note_priority", Reader::sound, 0, 2, 0, SOUND(playParameters.mono_note_priority), SOUND_OUT(mono_note_priority)},
        {"src->portamentoAmount", Reader::sound, 0, 100, 100, SOUND(playParameters.portamentoAmount), SOUND_OUT(portamentoAmount)},
        {"src->portamentoType", Reader::sound, 0, 2, 0, SOUND(playParameters.portamentoType), SOUND_OUT(portamentoType)},
        {"src->portamentoStyle", Reader::sound, 0, 1, 0, SOUND(playParameters.portamentoStyle), SOUND_OUT(portamentoStyle)},
        {"src->portamentoSlope", Reader::sound, 0, 1, 1, SOUND(playParameters.portamentoSlope), SOUND_OUT(portamentoSlope)},
        {"src->portamentoGating", Reader::sound, 0, 1, 0, SOUND(playParameters.portamentoGating), SOUND_OUT(portamentoGating)},

        {"src->trackLevel[i]", Reader::kit, 0, 32512, 25600, KIT(trackLevel[6]), KIT_OUT(trackLevel[6])},
        {"src->track_mute_from_main_mask", Reader::kit, -1, std::nullopt, -1, KIT(tail.track_mute_from_main_mask), KIT_OUT(track_mute_from_main_mask)},
        {"src->track_mute_from_fx_mask", Reader::kit, -1, 16383, -1, KIT(tail.track_mute_from_fx_mask), KIT_OUT(track_mute_from_fx_mask)},

        {"src->trig", Reader::trigModifier, 0, 1, 1, TRIG(trig), TRIG_OUT(trig)},
        {"src->param_idx", Reader::trigModifier, 0, 32, 0, TRIG(param_idx), TRIG_OUT(param_idx)},
        {"src->values[i]", Reader::trigModifier, 0, std::nullopt, 16, TRIG(values[0]), TRIG_OUT(values[0])},
        {"src->values[i]", Reader::trigModifier, 0, std::nullopt, 127, TRIG(values[3]), TRIG_OUT(values[3])},

        {"src->globalTempo", Reader::settings, 3600, 36000, 14400, SETTINGS(globalTempo), SETTINGS_OUT(globalTempo)},
        {"src->patternTempoEnabled", Reader::settings, 0, 1, 1, SETTINGS(patternTempoEnabled), SETTINGS_OUT(patternTempoEnabled)},
        {"src->activeEditTrack", Reader::settings, 0, 12, 0, SETTINGS(activeEditTrack), SETTINGS_OUT(activeEditTrack)},
        {"src->activePlayTrack", Reader::settings, 0, 12, 0, SETTINGS(activePlayTrack), SETTINGS_OUT(activePlayTrack)},
        {"src->activeParamPage", Reader::settings, 0, 8, 0, SETTINGS(activeParamPage), SETTINGS_OUT(activeParamPage)},
        {"src->activeScalePage", Reader::settings, 0, 3, 0, SETTINGS(activeScalePage), SETTINGS_OUT(activeScalePage)},
        {"src->activeBank", Reader::settings, 0, 7, 0, SETTINGS(activeBank), SETTINGS_OUT(activeBank)},
        {"src->activePattern", Reader::settings, 0, std::nullopt, 0, SETTINGS(activePattern), SETTINGS_OUT(activePattern)},
        {"src->midiTurboSpeed", Reader::settings, 0, 11, 0, SETTINGS(midiTurboSpeed), SETTINGS_OUT(midiTurboSpeed)},
        {"src->keyboardActive", Reader::settings, 0, 1, 0, SETTINGS(keyboardActive), SETTINGS_OUT(keyboardActive)},
        {"src->activeSong", Reader::settings, 0, 15, 0, SETTINGS(activeSong), SETTINGS_OUT(activeSong)},
        {"src->songMode", Reader::settings, 0, 2, 0, SETTINGS(songMode), SETTINGS_OUT(songMode)},
        {"src->clickEnabled", Reader::settings, 0, 1, 0, SETTINGS(clickEnabled), SETTINGS_OUT(clickEnabled)},
        {"src->clickNumerator", Reader::settings, 0, 15, 3, SETTINGS(clickNumerator), SETTINGS_OUT(clickNumerator)},
        {"src->clickDenominator", Reader::settings, 0, 4, 2, SETTINGS(clickDenominator), SETTINGS_OUT(clickDenominator)},
        {"src->clickPreroll", Reader::settings, 0, 16, 0, SETTINGS(clickPreroll), SETTINGS_OUT(clickPreroll)},
        {"src->clickVolume", Reader::settings, 0, std::nullopt, 64, SETTINGS(clickVolume), SETTINGS_OUT(clickVolume)},
        {"src->clickTonalEnabled", Reader::settings, 0, 1, 0, SETTINGS(clickTonalEnabled), SETTINGS_OUT(clickTonalEnabled)},
        {"src->clickPitch", Reader::settings, 0, std::nullopt, 64, SETTINGS(clickPitch), SETTINGS_OUT(clickPitch)},
        {"src->midiAutoChannel", Reader::settings, -1, 15, 9, SETTINGS(midiAutoChannel), SETTINGS_OUT(midiAutoChannel)},
        {"src->midiChannel[i]", Reader::settings, -1, 15, 4, SETTINGS(midiChannel[4]), SETTINGS_OUT(midiChannel[4])},
        {"src->midiChannel[i]", Reader::settings, -1, 15, 11, SETTINGS(midiChannel[11]), SETTINGS_OUT(midiChannel[11])},
        {"src->midiChannel[FX_TRACK]", Reader::settings, -1, 15, 8, SETTINGS(midiChannel[12]), SETTINGS_OUT(fxTrackMidiChannel)},
        {"src->midiProgramChangeRxChannel", Reader::settings, -1, 15, -1, SETTINGS(midiProgramChangeRxChannel), SETTINGS_OUT(midiProgramChangeRxChannel)},
        {"src->midiProgramChangeTxChannel", Reader::settings, -1, 15, -1, SETTINGS(midiProgramChangeTxChannel), SETTINGS_OUT(midiProgramChangeTxChannel)},
        {"src->midiOutPortCfg", Reader::settings, 0, 2, 0, SETTINGS(midiOutPortCfg), SETTINGS_OUT(midiOutPortCfg)},
        {"src->midiThruPortCfg", Reader::settings, 0, 2, 0, SETTINGS(midiThruPortCfg), SETTINGS_OUT(midiThruPortCfg)},
        {"src->midiInputFilter", Reader::settings, 0, 3, 3, SETTINGS(midiInputFilter), SETTINGS_OUT(midiInputFilter)},
        {"src->midiOutputFilter", Reader::settings, 0, 3, 1, SETTINGS(midiOutputFilter), SETTINGS_OUT(midiOutputFilter)},
        {"src->midiEncoderOutputType", Reader::settings, 0, 1, 0, SETTINGS(midiEncoderOutputType), SETTINGS_OUT(midiEncoderOutputType)},
        {"src->midiSyncIn", Reader::settings, 0, 1, 1, SETTINGS(midiSyncIn), SETTINGS_OUT(midiSyncIn)},
        {"src->midiSyncOut", Reader::settings, 0, 1, 0, SETTINGS(midiSyncOut), SETTINGS_OUT(midiSyncOut)},
        {"src->midiTransportIn", Reader::settings, 0, 1, 1, SETTINGS(midiTransportIn), SETTINGS_OUT(midiTransportIn)},
        {"src->midiTransportOut", Reader::settings, 0, 1, 0, SETTINGS(midiTransportOut), SETTINGS_OUT(midiTransportOut)},
        {"src->midiProgramChangeIn", Reader::settings, 0, 1, 0, SETTINGS(midiProgramChangeIn), SETTINGS_OUT(midiProgramChangeIn)},
        {"src->midiProgramChangeOut", Reader::settings, 0, 1, 0, SETTINGS(midiProgramChangeOut), SETTINGS_OUT(midiProgramChangeOut)},
        {"src->midiNoteInputEnabled", Reader::settings, 0, 1, 1, SETTINGS(midiNoteInputEnabled), SETTINGS_OUT(midiNoteInputEnabled)},
        {"src->midiParamInputEnabled", Reader::settings, 0, 1, 1, SETTINGS(midiParamInputEnabled), SETTINGS_OUT(midiParamInputEnabled)},
        {"src->midiNoteOutputConf", Reader::settings, 0, 2, 1, SETTINGS(midiNoteOutputConf), SETTINGS_OUT(midiNoteOutputConf)},
        {"src->midiEncoderOutputConf", Reader::settings, 0, 2, 1, SETTINGS(midiEncoderOutputConf), SETTINGS_OUT(midiEncoderOutputConf)},
        {"src->midiMuteOutputConf", Reader::settings, 0, 2, 1, SETTINGS(midiMuteOutputConf), SETTINGS_OUT(midiMuteOutputConf)},
        {"src->midiOutputToTrkChannel", Reader::settings, 0, 1, 0, SETTINGS(midiOutputToTrkChannel), SETTINGS_OUT(midiOutputToTrkChannel)},
        {"src->quantizedLiveRecord", Reader::settings, 0, 1, 0, SETTINGS(quantizedLiveRecord), SETTINGS_OUT(quantizedLiveRecord)},
        {"src->stepRecordMode", Reader::settings, 0, 1, 0, SETTINGS(stepRecordMode), SETTINGS_OUT(stepRecordMode)},
        {"src->pre_post_and_internal_output_mode >> 4", Reader::settings, 0, 1, 0,
         [](soundStorage_v7_t&, kitStorage_v11_t&, trigModifierStorage_t&, projectSettingsStorage_v3_t& p, int v) {
             // Multiplying by 16 moves the value into the high nibble. 2 becomes 0x20, which is
             // above the maximum of 1, and -1 becomes 0xF0, which the reader's shift turns back
             // into -1 because the byte is signed. The zero low nibble is in range, so the other
             // check of this byte stays silent.
             p.pre_post_and_internal_output_mode = static_cast<int8_t>(v * 16); // low nibble 0
         },
         SETTINGS_OUT(outputModeHigh)},
        {"src->pre_post_and_internal_output_mode & 15", Reader::settings, std::nullopt, 2, 1,
         [](soundStorage_v7_t&, kitStorage_v11_t&, trigModifierStorage_t&, projectSettingsStorage_v3_t& p, int v) {
             // Masking with 15 cannot give a negative number, which is why this row has no
             // minimum. The test stores 2, which is kept, and 3, which is replaced by 1. Both
             // leave the high nibble at 0 and so raise no second warning.
             p.pre_post_and_internal_output_mode = static_cast<int8_t>(v); // high nibble 0
         },
         SETTINGS_OUT(outputModeLow)},
        {"src->usb_to_main_volume", Reader::settings, 0, 3, 0, SETTINGS(usb_to_main_volume), SETTINGS_OUT(usb_to_main_volume)},
        {"src->track_mute_from_main_mask", Reader::settings, 0, std::nullopt, 0, SETTINGS(track_mute_from_main_mask), SETTINGS_OUT(track_mute_from_main_mask)},
        {"src->track_mute_from_fx_mask", Reader::settings, 0, 16383, 0, SETTINGS(track_mute_from_fx_mask), SETTINGS_OUT(track_mute_from_fx_mask)},
        {"src->dual_mono", Reader::settings, 0, 1, 1, SETTINGS(dual_mono), SETTINGS_OUT(dual_mono)},
        {"src->globalLevels", Reader::settings, 0, 255, 0, SETTINGS(levels.globalLevels), SETTINGS_OUT(levels.globalLevels)},
        {"src->trackLevel[i]", Reader::settings, 0, 32512, 25600, SETTINGS(levels.trackLevel[12]), SETTINGS_OUT(levels.trackLevel[12])},
    };
}

// What one run of a reader produced: the printed lines, without their line ends, in the order they
// were printed, and the row's field after decoding.
struct Outcome
{
    std::vector<std::string> printed;
    int decoded = 0;
};

// Runs one reader on fresh records in which only the row's field differs from a valid state.
// Nothing carries over between calls, so any printed line comes from the value under test.
Outcome readWith(const RangeRow& row, int value)
{
    auto sound = validSound();
    auto kit = validKit();
    trigModifierStorage_t modifier{};
    auto settings = validSettings();
    row.store(sound, *kit, modifier, settings, value);

    sound_t soundOut{};
    auto kitOut = std::make_unique<kit_t>();
    trigModifier_t modifierOut{};
    projectSettings_t settingsOut{};
    // Started after the records are prepared, so that only prints from the reader itself are
    // collected.
    foundation::ScopedReportCapture capture;
    bool read = false;
    switch (row.reader)
    {
        case Reader::sound: read = Serializer::readSound(&soundOut, &sound); break;
        case Reader::kit: read = Serializer::readKit(kitOut.get(), kit.get()); break;
        case Reader::trigModifier: read = Serializer::readTrigModifier(&modifierOut, &modifier); break;
        case Reader::settings: read = Serializer::readSettings(&settingsOut, &settings); break;
    }
    // This expectation does not stop the function, so an outcome is returned even when the reader
    // refuses the record, and the caller's comparisons still run.
    EXPECT_TRUE(read) << "out-of-range values never make a reader fail";
    // The lines are copied into the result before the capture is destroyed at the end of the
    // function.
    return {capture.lines(), row.decoded(soundOut, *kitOut, modifierOut, settingsOut)};
}

// For each bound a row has, the value at the bound must be kept silently, and the next value
// beyond it must print exactly one warning and decode to the default. For the tempo, 3600 is kept,
// while 3599 prints the minimum warning and gives 14400.
TEST(Serializer, EveryRangeRowAtBelowAndAboveItsBounds)
{
    for (const auto& row : rangeRows())
    {
        SCOPED_TRACE(row.expression);
        const std::string name = row.expression;
        if (row.min)
        {
            const auto at = readWith(row, *row.min);
            // The message is evaluated only if the expectation fails, which means the list has an
            // entry, so front() is not called on an empty list.
            EXPECT_TRUE(at.printed.empty()) << at.printed.front();
            EXPECT_EQ(at.decoded, *row.min);
            const auto below = readWith(row, *row.min - 1);
            EXPECT_EQ(below.printed,
                      std::vector<std::string>{"WARNING: '" + name + "' < min value " + std::to_string(*row.min)});
            EXPECT_EQ(below.decoded, row.defaultValue);
        }
        if (row.max)
        {
            const auto at = readWith(row, *row.max);
            EXPECT_TRUE(at.printed.empty()) << at.printed.front();
            EXPECT_EQ(at.decoded, *row.max);
            // For the tempo this stores 36001, which must decode to 14400. The expected list holds
            // one line, so a second warning from any other field would also fail the row.
            const auto above = readWith(row, *row.max + 1);
            EXPECT_EQ(above.printed,
                      std::vector<std::string>{"WARNING: '" + name + "' > max value " + std::to_string(*row.max)});
            EXPECT_EQ(above.decoded, row.defaultValue);
        }
    }
}

// The same message goes both to the report and to the log, where the level is put in front of it.
// Out-of-range values are logged as warnings and the reader still succeeds, while a wrong version
// is logged as an error and the reader returns false.
TEST(Serializer, WarningsAlsoReachTheLog)
{
    foundation::testing::LogCapture log;
    auto settings = validSettings();
    settings.globalTempo = 36001;
    projectSettings_t out{};
    // Takes the printed report while the log is checked, which shows that capturing the report
    // does not keep the message from the log.
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readSettings(&out, &settings));
    EXPECT_TRUE(log.has("warning WARNING: 'src->globalTempo' > max value 36000"));
    settings.version = 4;
    EXPECT_FALSE(Serializer::readSettings(&out, &settings));
    EXPECT_TRUE(log.has("error ERROR! Serializer::readSettings() Wrong version: 4"));
}

// Uses raw byte patterns with the top bit set to show that the range check sees them as signed
// numbers. An unsigned reading would turn the accepted transpose of -60 into 196, above the
// maximum.
TEST(Serializer, SignedBytesAndWordsCountAsNegative)
{
    struct Case
    {
        std::string name;
        std::function<void(soundStorage_v7_t&)> store;
        std::function<int(const sound_t&)> decoded;
        int expected;
        std::vector<std::string> printed;
    };
    // The signed value is the byte minus 256: 0xC4 is 196, so -60, exactly the minimum of
    // transpose. 0xFE is -2, one below the minimum of the machine type, and decodes to 0 rather
    // than to the bound of -1.
    const std::vector<Case> cases = {
        {"machine type byte 0xFF is -1, accepted", [](auto& s) { s.setupParameters.machineType = int8_t(-1); },
         [](const auto& d) { return int(d.machineType); }, -1, {}},
        {"machine type byte 0xFE is -2", [](auto& s) { s.setupParameters.machineType = int8_t(-2); },
         [](const auto& d) { return int(d.machineType); }, 0,
         {"WARNING: 'src->setupParameters.machineType' < min value -1"}},
        {"transpose byte 0xC4 is -60, accepted", [](auto& s) { s.setupParameters.transpose = int8_t(0xC4 - 256); },
         [](const auto& d) { return int(d.transpose); }, -60, {}},
        {"play mode 0", [](auto& s) { s.playParameters.playMode = 0; }, [](const auto& d) { return d.playMode; }, 2,
         {"WARNING: 'src->playMode' < min value 2"}},
        {"portamento amount byte 0x80 is negative", [](auto& s) { s.playParameters.portamentoAmount = int8_t(-128); },
         [](const auto& d) { return int(d.portamentoAmount); }, 100, {"WARNING: 'src->portamentoAmount' < min value 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto sound = validSound();
        c.store(sound);
        sound_t out{};
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(Serializer::readSound(&out, &sound));
        EXPECT_EQ(c.decoded(out), c.expected);
        EXPECT_EQ(capture.lines(), c.printed);
    }
}

// Stored values are kept in a different order from the slots of the decoded sound. The test covers
// that reordering, the translation of destinations from stored indexes to slots, and the name
// filter.
TEST(Serializer, SoundValuesLandInTheirSlots)
{
    auto sound = validSound();
    // Each stored word contains its own index, so a value found in a slot shows which stored
    // position it came from.
    for (size_t j = 0; j < 72; ++j)
        sound.values[j] = static_cast<uint16_t>(0x1000 + j);
    // A destination is held in the high byte, so 0x0200 names stored index 2. That parameter lives
    // in slot 9, and the decoded destination must therefore be 9 * 256, or 0x0900.
    sound.values[7] = 0x0200;  // LFO1 destination: stored index 2
    sound.values[8] = 0x3600;  // LFO2 destination: stored index 54, beyond the table
    // As a signed 16-bit number 0xFF80 is -128. The flat list of modulations is decoded into rows
    // of four, so entry 23 becomes [5][3] and entry 22 becomes [5][2].
    sound.modulation[0] = {0xFF80, 2};
    sound.modulation[1] = {0x0100, 54};
    sound.modulation[23] = {0x0200, 0x90};
    sound.modulation[22] = {0x0300, 53};
    sound.tags = 0x80000001;
    // Seven bytes leave out the terminator, so the end of the text comes from the zeroed rest of
    // the name. The byte 0xE9 is dropped, not replaced, and the space after it is kept.
    std::memcpy(sound.name, "kick\xE9 1", 7);
    sound_t out{};
    ASSERT_TRUE(Serializer::readSound(&out, &sound));
    EXPECT_EQ(out.slots[9], 0x1002) << "stored index 2";
    // The order is not a plain shift: stored index 36 goes to slot 37, while slot 36 is filled
    // from stored index 53.
    EXPECT_EQ(out.slots[37], 0x1000 + 36) << "stored index 36";
    EXPECT_EQ(out.slots[36], 0x1000 + 53) << "stored index 53";
    EXPECT_EQ(out.slots[4], 0x0900) << "the LFO1 destination names slot 9";
    EXPECT_EQ(out.slots[12], 0) << "a destination beyond the stored indexes";
    // The stored words from index 54 on are not zero, so these slots also show that a sound does
    // not copy its surplus words.
    for (int s = 54; s < kRecordSlots; ++s)
        EXPECT_EQ(out.slots[s], 0) << "slot " << s;
    EXPECT_EQ(out.modulation[0][0].depth, -128);
    EXPECT_EQ(out.modulation[0][0].destination, 9);
    EXPECT_EQ(out.modulation[0][1].destination, 0) << "code 54";
    EXPECT_EQ(out.modulation[5][3].destination, 0) << "code 0x90";
    EXPECT_EQ(out.modulation[5][2].destination, 36) << "code 53";
    EXPECT_EQ(out.tags, 0x80000001u);
    EXPECT_EQ(std::string(out.name), "KICK 1") << "upper case, and only the unit's characters";
}

// The effects block and the MIDI setups share the stored layout but use different tables to place
// their values, so each is filled with its own base number to tell them apart.
TEST(Serializer, FxAndMidiSetupValuesLandInTheirSlots)
{
    auto kit = validKit();
    for (size_t j = 0; j < 72; ++j)
        kit->fx.values[j] = static_cast<uint16_t>(0x2000 + j);
    // The high byte 0x44 is 68, and stored index 68 belongs to slot 55 in the effects table. Slot
    // 4 must therefore hold 55 * 256. A sound has no such index, since its table ends before 54.
    kit->fx.values[7] = 0x4400; // stored index 68
    for (size_t j = 0; j < 72; ++j)
        kit->midiSetups[3].values[j] = static_cast<uint16_t>(0x3000 + j);
    kit->midiSetups[3].values[8] = 0x2900; // stored index 41, beyond the table
    kit->midiSetups[3].extra = -2;
    auto out = std::make_unique<kit_t>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readKit(out.get(), kit.get()));
    EXPECT_EQ(out->fx.slots[25], 0x2000 + 25);
    EXPECT_EQ(out->fx.slots[27], 0x2000 + 26);
    EXPECT_EQ(out->fx.slots[56], 0x2000 + 52);
    EXPECT_EQ(out->fx.slots[53], 0x2000 + 66);
    EXPECT_EQ(out->fx.slots[55], 0x2000 + 68);
    // Slots 26 and 70 have no stored value behind them and stay zero, even though every stored
    // word here is non-zero.
    EXPECT_EQ(out->fx.slots[26], 0);
    EXPECT_EQ(out->fx.slots[70], 0);
    EXPECT_EQ(out->fx.slots[4], 55 * 256);
    // For the MIDI setups index 40 still has a slot and index 41 does not. The destination that
    // names 41 therefore decodes to 0 in slot 12.
    EXPECT_EQ(out->midiSetups[3].slots[40], 0x3000 + 40);
    EXPECT_EQ(out->midiSetups[3].slots[12], 0);
    EXPECT_EQ(out->midiSetups[3].slots[41], 0);
    EXPECT_EQ(out->midiSetups[3].extra, -2);
    // A destination beyond the table is set to zero without a warning, unlike a field that fails a
    // range check.
    EXPECT_EQ(capture.text(), "");
}

// The version must match exactly: older numbers such as 10 for a kit and a newer one such as 4 for
// the settings are refused alike. Each block has its own scope, so its capture ends before the
// next one begins.
TEST(Serializer, WrongVersionsLeaveTheDestinationUntouched)
{
    {
        auto kit = validKit();
        kit->version = 10;
        auto out = std::make_unique<kit_t>();
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(Serializer::readKit(out.get(), kit.get()));
        EXPECT_EQ(capture.text(), "ERROR! Serializer::readKit() Wrong version: 10\n");
        // The destination started out zeroed, so comparing it byte by byte with a zero kit shows
        // that nothing was written before the version was refused.
        const kit_t zero{};
        EXPECT_EQ(std::memcmp(out.get(), &zero, sizeof zero), 0);
    }
    {
        auto sound = validSound();
        sound.version = 6;
        sound_t out{};
        // A non-zero mark, since a reader that cleared its destination before checking the version
        // would otherwise go unnoticed.
        out.tags = 42;
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(Serializer::readSound(&out, &sound));
        EXPECT_EQ(capture.text(), "ERROR! Serializer::readSound() Wrong version: 6\n");
        EXPECT_EQ(out.tags, 42u);
    }
    {
        fxParamsStorage_t fx{};
        fx.version = 1;
        fxParams_t out{};
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(Serializer::readFxParams(&out, &fx));
        EXPECT_EQ(capture.text(), "ERROR! Serializer::readFxParams() Wrong version: 1\n");
    }
    {
        auto settings = validSettings();
        settings.version = 4;
        projectSettings_t out{};
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(Serializer::readSettings(&out, &settings));
        EXPECT_EQ(capture.text(), "ERROR! Serializer::readSettings() Wrong version: 4\n");
    }
    // With null for both pointers the readers return false instead of reading through them. The
    // trig modifier has no version check here, so null is the one case in these tests where its
    // reader fails.
    EXPECT_FALSE(Serializer::readKit(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readSound(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readSettings(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readTrigModifier(nullptr, nullptr));
    EXPECT_FALSE(convertStoredModulationSlots(nullptr, nullptr));
}

TEST(Serializer, ATrigModifierOutOfRangeEverywhereTakesEveryDefault)
{
    // 40 is above the maximum of 32 for the parameter index and 3 is above 1 for trig. The four
    // values have the top bit of their low byte set, which makes them negative.
    const trigModifierStorage_t stored{40, 3, {0x90, 0x85, 0x86, 0xFF}};
    trigModifier_t out{};
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readTrigModifier(&out, &stored));
    EXPECT_EQ(out.param_idx, 0);
    EXPECT_EQ(out.trig, 1);
    EXPECT_EQ((std::vector<int>{out.values[0], out.values[1], out.values[2], out.values[3]}),
              (std::vector<int>{16, 32, 64, 127}));
    // One warning for the parameter index, one for trig and one for each of the four values. Every
    // field is checked on its own, so a bad one does not stop the checks that follow.
    EXPECT_EQ(capture.lines().size(), 6u);
    EXPECT_EQ(capture.countLinesContaining("'src->values[i]' < min value 0"), 4);

    // Only the low byte of a value word counts: 0x7F05 decodes to 5 and 0x0100 to 0, and neither
    // is out of range.
    const trigModifierStorage_t highByteIgnored{0, 0, {0x7F05, 0x0100, 0, 0}};
    trigModifier_t kept{};
    ASSERT_TRUE(Serializer::readTrigModifier(&kept, &highByteIgnored));
    EXPECT_EQ(kept.values[0], 5);
    EXPECT_EQ(kept.values[1], 0);
}

// One stored byte holds two independent settings, checked separately with the high nibble first.
// The second half covers fields that are copied without a range check.
TEST(Serializer, OutputModeNibblesAndMutes)
{
    struct Case
    {
        uint8_t byte;
        int high;
        int low;
        std::vector<std::string> printed;
    };
    // 0x23 splits into 2 and 3, both too large, so both defaults and both warnings appear. 0x80 is
    // -128 as a signed byte, and shifting it right by 4 gives -8, which is below the minimum,
    // while its low nibble is a valid 0.
    const Case cases[] = {
        {0x23, 0, 1,
         {"WARNING: 'src->pre_post_and_internal_output_mode >> 4' > max value 1",
          "WARNING: 'src->pre_post_and_internal_output_mode & 15' > max value 2"}},
        {0x12, 1, 2, {}},
        {0x80, 0, 0, {"WARNING: 'src->pre_post_and_internal_output_mode >> 4' < min value 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.byte);
        auto settings = validSettings();
        settings.pre_post_and_internal_output_mode = static_cast<int8_t>(c.byte);
        projectSettings_t out{};
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(Serializer::readSettings(&out, &settings));
        EXPECT_EQ(out.outputModeHigh, c.high);
        EXPECT_EQ(out.outputModeLow, c.low);
        EXPECT_EQ(capture.lines(), c.printed);
    }

    // These values would be far outside a typical range, yet they come through unchanged.
    // usb_cc_mode_in keeps 0xBEEF as a positive number, whereas the mute mask is treated as signed
    // and -1 stays -1 instead of becoming 65535.
    auto settings = validSettings();
    settings.trackMuteMask = 0x0005;
    settings.unread14 = 0xFFFF;
    settings.usb_cc_mode_in = 0xBEEF;
    settings.levels.further[69] = 0x1234;
    projectSettings_t out{};
    ASSERT_TRUE(Serializer::readSettings(&out, &settings));
    EXPECT_EQ(out.trackMuteMask, 5);
    EXPECT_EQ(out.trackSoloMask, 0) << "whatever offset 14 holds";
    EXPECT_EQ(out.usb_cc_mode_in, 0xBEEF);
    EXPECT_EQ(out.levels.further[69], 0x1234);
    settings.trackMuteMask = int16_t(-1);
    ASSERT_TRUE(Serializer::readSettings(&out, &settings));
    EXPECT_EQ(out.trackMuteMask, -1) << "sign-extended";
}

// A bad sound costs only itself: readKit still returns true, prints the one error and puts the
// default sound for that track in its place.
TEST(Serializer, AKitWithAWrongThirdSoundGetsThatTracksDefaultSound)
{
    buildParameterMapsQuietly();
    auto kit = validKit();
    kit->sounds[2].version = 6;
    // This machine type would be valid, so finding 7 in the result shows that nothing is taken
    // from a record whose version was refused.
    kit->sounds[2].setupParameters.machineType = 3;
    auto out = std::make_unique<kit_t>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readKit(out.get(), kit.get()));
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"ERROR! Serializer::readSound() Wrong version: 6"});
    const sound_t& sound = out->sounds[2];
    EXPECT_EQ(sound.machineType, 7) << "track 3's default machine";
    EXPECT_EQ(sound.velocityVolMode, 2);
    EXPECT_EQ(sound.transposable, 1);
    EXPECT_EQ(sound.pitchbend_depth, 2);
    EXPECT_EQ(sound.playMode, 2);
    EXPECT_EQ(sound.portamentoAmount, 100);
    EXPECT_EQ(sound.slots[1], 28672) << "LFO1 speed";
    EXPECT_EQ(sound.slots[2], 256) << "LFO1 multiplier, the long range";
    EXPECT_EQ(sound.slots[10], 768) << "LFO2 multiplier";
    EXPECT_EQ(sound.slots[38], 32512) << "filter width, a digital machine's slot";
    EXPECT_EQ(out->sounds[1].machineType, 0) << "the other sounds are read as stored";
}

// Checks the default records directly and then through a kit whose effects and first MIDI setup
// have a refused version. Some defaults depend on the machine type passed in, so the same slot is
// compared for different machines.
TEST(Serializer, DefaultRecordsTakeTheTablesDefaults)
{
    buildParameterMapsQuietly();
    sound_t digital{};
    fillDefaultSound(&digital, 4);
    EXPECT_EQ(digital.slots[50], 256) << "machines 4, 5, 20 and 37 take the amp mode of row 83";
    sound_t other{};
    fillDefaultSound(&other, 7);
    EXPECT_EQ(other.slots[50], 0) << "row 84";
    sound_t analog{};
    fillDefaultSound(&analog, 8);
    EXPECT_EQ(analog.slots[38], 0) << "no filter width outside the digital machines";
    sound_t bassDrum{};
    fillDefaultSound(&bassDrum, 0);
    EXPECT_EQ(bassDrum.slots[18], 16384) << "the machine's own tune";

    auto kit = validKit();
    kit->fx.version = 1;
    kit->midiSetups[0].version = 1;
    // Set to a non-zero value so that the 0 expected below can only come from the default record,
    // not from the stored one.
    kit->midiSetups[0].extra = 9;
    auto out = std::make_unique<kit_t>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readKit(out.get(), kit.get()));
    // The effects and the MIDI setup report a wrong version with the same text, so two identical
    // lines are expected, one for each.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"ERROR! Serializer::readFxParams() Wrong version: 1",
                                                          "ERROR! Serializer::readFxParams() Wrong version: 1"}));
    EXPECT_EQ(out->fx.slots[24], 28160) << "delay mix volume";
    EXPECT_EQ(out->fx.slots[1], 28672);
    EXPECT_EQ(out->fx.slots[2], 256);
    EXPECT_EQ(out->midiSetups[0].slots[2], 256) << "the MIDI setup's short multiplier";
    EXPECT_EQ(out->midiSetups[0].slots[10], 768);
    EXPECT_EQ(out->midiSetups[0].extra, 0);

    // Null must simply be ignored. There is no expectation to check, as the calls pass by
    // returning.
    fillDefaultSound(nullptr, 0);
    fillDefaultFxParams(nullptr);
    fillDefaultTrackMidi(nullptr);
}

// Modifiers 2 and 3 get a destination slot worked out for each track from that track's machine.
// Modifiers 0 and 1 hold the same parameter index but keep 0 throughout, so the position in the
// list decides, not the contents.
TEST(Serializer, TheLastTwoTrigModifiersFindTheirParameterOnEveryTrack)
{
    buildParameterMapsQuietly();
    auto kit = validKit();
    // Machine type -1 is accepted by the range check and kept, and it gives the destination -1.
    // Type 34 gives 0 instead, so code using the slots has to tell "no machine" from "no
    // parameter".
    kit->sounds[5].setupParameters.machineType = -1;
    kit->sounds[6].setupParameters.machineType = 34;
    for (size_t i = 0; i < 4; ++i)
        kit->tail.trigModifiers[i] = {1, 1, {0, 0, 0, 0}};
    auto out = std::make_unique<kit_t>();
    ASSERT_TRUE(Serializer::readKit(out.get(), kit.get()));
    for (size_t i = 2; i < 4; ++i)
    {
        const auto& modifier = out->trigModifiers[i];
        EXPECT_EQ(modifier.destinationSlot[0], 18) << "the bass drum's tune";
        EXPECT_EQ(modifier.destinationSlot[5], -1) << "a track without a machine";
        EXPECT_EQ(modifier.destinationSlot[6], 0) << "the disabled machine's None";
        EXPECT_EQ(modifier.destinationSlot[12], 0) << "the FX track's None";
    }
    // Thirteen entries: twelve tracks with sounds, and the FX track at index 12.
    for (size_t i = 0; i < 2; ++i)
        for (int t = 0; t < 13; ++t)
            EXPECT_EQ(out->trigModifiers[i].destinationSlot[t], 0);
}

// The first argument selects a machine's row and the second is a modifier's parameter index. The
// result is a parameter number, not a slot: row 0 with index 1 gives 158, while the kit test above
// finds slot 18 for that same pair.
TEST(Serializer, ModifierDestinationsFollowTheMachine)
{
    for (int row = 0; row < kModifierDestinationRows; ++row)
        EXPECT_EQ(modifierDestination(row, 0), 19) << "row " << row;
    EXPECT_EQ(modifierDestination(0, 1), 158);
    EXPECT_EQ(modifierDestination(0, 3), 164);
    EXPECT_EQ(modifierDestination(44, 2), 504);
    // Index 10 gives 62 or 61 depending on the row, so this destination cannot be taken from one
    // row for all machines.
    EXPECT_EQ(modifierDestination(0, 10), 62);
    EXPECT_EQ(modifierDestination(8, 10), 61);
    EXPECT_EQ(modifierDestination(36, 10), 62);
    EXPECT_EQ(modifierDestination(39, 10), 61);
    EXPECT_EQ(modifierDestination(0, 32), 104);
    // Row 34 belongs to the disabled machine, and even its later columns give 19, the same number
    // that column 0 gives in every row.
    EXPECT_EQ(modifierDestination(34, 4), 19);
    EXPECT_EQ(modifierDestination(34, 32), 19);
    EXPECT_EQ(modifierDestination(35, 18), 19);
    EXPECT_EQ(modifierDestination(35, 19), 86);
    // Both ends of this stretch are the index plus 134: 4 gives 138 and 18 gives 152. From index
    // 19 the row agrees with row 35 again, at 86.
    EXPECT_EQ(modifierDestination(45, 4), 138);
    EXPECT_EQ(modifierDestination(45, 18), 152);
    EXPECT_EQ(modifierDestination(45, 19), 86);
    // Arguments outside the table give 0 instead of reading past it. The last valid parameter
    // index is 32, matching the range check on param_idx, and 0 differs from the 19 that valid
    // rows use for index 0.
    EXPECT_EQ(modifierDestination(46, 0), 0);
    EXPECT_EQ(modifierDestination(0, 33), 0);
}
} // namespace
} // namespace linqora::pembrak
