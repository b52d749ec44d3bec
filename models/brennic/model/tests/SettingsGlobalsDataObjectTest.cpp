/*
 * Checks two objects that share one test unit but obey different rules. Settings edits from a
 * widget or the host are queued, and a pass sends each as one entry, while globals refuse edits
 * and send nothing. Both are filled from the unit by updateFromDevice, which must neither call the
 * host nor echo anything back. The globals tests number the record's fields so that each value can
 * be traced to the field it was read from. A small subclass adds a ranged value to show the
 * clamping that the declared globals never need.
 */
#include "models/brennic/model/GlobalsDataObject.h"
#include "models/brennic/model/SettingsDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/tests/BrennicTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using editor_core::MachineDataObject;
using editor_core::testing::CountingHostParameter;
using testing::Entry;

int value(const MachineDataObject& object, const juce::Identifier& id)
{
    // No case here expects the lowest int, so a read that fails without writing cannot pass as a
    // match.
    int v = INT_MIN;
    EXPECT_TRUE(object.getValue(id, v)) << id.toString();
    return v;
}

// Turns the identifiers into strings so that a mismatch prints readable names. The order is kept,
// so comparing two lists compares their order too.
std::vector<std::string> textsOf(const std::vector<juce::Identifier>& ids)
{
    std::vector<std::string> texts;
    for (const auto& id : ids)
        texts.push_back(id.toString().toStdString());
    return texts;
}

struct BrennicSettingsGlobalsFixture : ::testing::Test
{
    // The clock and the unit come before the two objects built from them, so they are destroyed
    // after them.
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Brennic::Settings settings{unit.processor(), testing::manualHooks(clock)};
    Brennic::Globals globals{unit.processor(), testing::manualHooks(clock)};
};

// The index is the track number and also the track's bit in trackMuteMask: 4 is the FX track and 5
// the CV track.
const juce::Identifier* const kMutes[] = {&Settings_TrackMute1, &Settings_TrackMute2,  &Settings_TrackMute3,
                                          &Settings_TrackMute4, &Settings_TrackMuteFx, &Settings_TrackMuteCv};

// Tracks 0 to 5 have a mute. The number after them and -1, which turns into the largest unsigned
// value, both give empty text.
TEST(BrennicTrackMuteIdentifier, NamesTheSixTracksAndNothingBeyond)
{
    struct Case
    {
        unsigned track;
        const char* text;
    };
    const Case cases[] = {
        {0, "Settings_TrackMute1"},  {3, "Settings_TrackMute4"}, {4, "Settings_TrackMuteFx"},
        {5, "Settings_TrackMuteCv"}, {6, ""},                    {static_cast<unsigned>(-1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Brennic::getTrackMuteIdentifier(c.track).toString(), juce::String(c.text)) << c.track;
}

TEST_F(BrennicSettingsGlobalsFixture, SettingsDeclareTheEditTrackTheSixMutesAndTheGlobalSlot)
{
    EXPECT_EQ(textsOf(settings.getAllParameterIds()),
              (std::vector<std::string>{"Settings_ActiveEditTrack", "Settings_TrackMute1", "Settings_TrackMute2",
                                        "Settings_TrackMute3", "Settings_TrackMute4", "Settings_TrackMuteFx",
                                        "Settings_TrackMuteCv", "Settings_GlobalSlot"}));
    // The host's list holds the mutes alone. The edit track and the global slot are declared but
    // left out of it.
    EXPECT_EQ(textsOf(settings.getParameterIds(0)),
              (std::vector<std::string>{"Settings_TrackMute1", "Settings_TrackMute2", "Settings_TrackMute3",
                                        "Settings_TrackMute4", "Settings_TrackMuteFx", "Settings_TrackMuteCv"}));

    struct Case
    {
        juce::Identifier id;
        const char* hostName;
        int row, wireNumber, track;
        bool exposedToHost;
        int max;
    };
    // The six mutes share row 31 and wire number 41, so the track is what tells them apart. The
    // edit track has a display name although it is not offered to the host.
    const Case cases[] = {
        {Settings_ActiveEditTrack, "Active Track", 36, 46, -1, false, 1280},
        {Settings_TrackMute1, "T1 Track Mute", 31, 41, 0, true, 256},
        {Settings_TrackMute2, "T2 Track Mute", 31, 41, 1, true, 256},
        {Settings_TrackMute3, "T3 Track Mute", 31, 41, 2, true, 256},
        {Settings_TrackMute4, "T4 Track Mute", 31, 41, 3, true, 256},
        {Settings_TrackMuteFx, "T5 Track Mute", 31, 41, 4, true, 256},
        {Settings_TrackMuteCv, "T6 Track Mute", 31, 41, 5, true, 256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        const auto info = settings.getParameterInfo(c.id);
        ASSERT_TRUE(info);
        EXPECT_EQ(settings.getParameterName(c.id), juce::String(c.hostName));
        EXPECT_EQ(info->logicalNumber, c.row);
        EXPECT_EQ(info->deviceParameterId, c.wireNumber);
        EXPECT_EQ(info->trackIndex, c.track);
        EXPECT_EQ(info->exposedToHost, c.exposedToHost);
        int min = -1, max = -1;
        ASSERT_TRUE(settings.getRange(c.id, min, max));
        EXPECT_EQ(std::pair(min, max), std::pair(0, c.max));
        EXPECT_EQ(value(settings, c.id), 0);
    }
    // The first of the six mutes keeps the shared row.
    EXPECT_EQ(settings.getIdentifierForRowNumber(31), Settings_TrackMute1);

    int min = 0, max = 0;
    // The global slot is declared without a range, which sets it apart from the seven parameters
    // in the table.
    EXPECT_FALSE(settings.getRange(Settings_GlobalSlot, min, max));
    EXPECT_EQ(value(settings, Settings_GlobalSlot), 0);
}

TEST_F(BrennicSettingsGlobalsFixture, GlobalsDeclareTheirValuesUnrangedWithTheirInitialValues)
{
    struct Declared
    {
        std::string name;
        int initialValue;
    };
    std::vector<Declared> expected;
    // These ten names repeat for each CV output with its number in front, so output 2's
    // "TrigLength" is "Cv2TrigLength", at position 10 + 5 = 15 of the whole list.
    const Declared perOutput[] = {
        {"Type", 0},           {"Note1", 60},        {"Note2", 72},       {"NoteVoltage1", 0},
        {"NoteVoltage2", 1000}, {"TrigLength", 32},   {"TrigLevel", 5000}, {"TrigPolarity", 1},
        {"ValueVoltageMix", 0}, {"ValueVoltageMax", 5000},
    };
    for (int output = 1; output <= 4; ++output)
        for (const auto& d : perOutput)
            expected.push_back({"Cv" + std::to_string(output) + d.name, d.initialValue});
    const Declared rest[] = {
        {"Click_Denominator", 4},
        {"Click_Numerator", 4},
        {"Click_Pitch", 1300},
        {"Click_Volume", 64},
        {"Click_Enabled", 0},
        {"Click_Preroll", 0},
        {"Click_Tonal_Enabled", 0},
        {"Midi_AutoChannel", 9},
        {"Midi_Track1Channel", 0},
        {"Midi_Track2Channel", 1},
        {"Midi_Track3Channel", 2},
        {"Midi_Track4Channel", 3},
        {"Midi_TrackFxChannel", 4},
        {"Midi_TrackCvChannel", 5},
        {"Midi_ProgramChangeRxChannel", -1},
        {"Midi_ProgramChangeTxChannel", -1},
        {"Midi_PerfChannel", 8},
        {"Midi_OutPortCfg", 0},
        {"Midi_ThruPortCfg", 0},
        {"Midi_InputFilter", 3},
        {"Midi_OutputFilter", 3},
        {"Midi_EncoderOutputType", 0},
        {"Midi_SyncIn", 1},
        {"Midi_SyncOut", 1},
        {"Midi_TransportIn", 1},
        {"Midi_TransportOut", 1},
        {"Midi_ProgramChangeIn", 1},
        {"Midi_ProgramChangeOut", 1},
        {"Midi_NoteInputEnabled", 1},
        {"Midi_ParamInputEnabled", 1},
        {"Midi_JoystickOutputConf", 0},
        {"Midi_ArpeggiatorOutputConf", 0},
        {"Midi_KeyboardOutputConf", 0},
        {"Midi_EncoderOutputConf", 0},
        {"Midi_MuteOutputConf", 0},
        {"Midi_SequencerOutputConf", 0},
        {"Midi_OutputToTrkChannel", 0},
        {"Globals_MasterTune", 4400},
        {"Globals_KitReloadOnKitChange", 0},
        {"Globals_QuantizedLiveRecord", 0},
        {"Globals_VoiceMuteFromMainMask", 0},
        {"Globals_VoiceMuteFromFxMask", 0},
        {"Midi_TrkChannelLiveRecording", 0},
        {"Globals_MultiMap", 0},
    };
    expected.insert(expected.end(), std::begin(rest), std::end(rest));

    const auto ids = globals.getAllParameterIds();
    // Has to end the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(ids.size(), expected.size());
    for (size_t i = 0; i < ids.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(ids[i].toString().toStdString(), expected[i].name) << "at " << i;
        EXPECT_EQ(value(globals, ids[i]), expected[i].initialValue);
        int min = 0, max = 0, def = 0;
        EXPECT_FALSE(globals.getRange(ids[i], min, max));
        // An initial value is not reported as a default: the read above succeeds, yet there is no
        // default to ask for.
        EXPECT_FALSE(globals.getDefaultValue(ids[i], def));
    }
    EXPECT_TRUE(globals.getParameterIds(0).empty());
    // Until a record arrives the block must read as zeros rather than as whatever was in memory.
    const auto block = globals.getMultiMap();
    const std::vector<uint8_t> zero(Brennic::Globals::kMultiMapBytes, 0);
    EXPECT_EQ(std::memcmp(block.data(), zero.data(), zero.size()), 0);
}

TEST_F(BrennicSettingsGlobalsFixture, SettingsEditsLeaveAsOneEntryOfKind25)
{
    struct Case
    {
        const char* what;
        juce::Identifier id;
        bool fromHost; // else from a widget
        int widgetValue;
        float hostValue;
        Entry expected;
    };
    // The entry ends with track, wire number and value. A mute is 256 when on, so the host's 1.0
    // becomes 256 and a widget's 999 is clamped to 256. The edit track is declared with track -1
    // and goes out as track 0, with its 5 unscaled.
    const Case cases[] = {
        {"mute the FX track", Settings_TrackMuteFx, false, 256, 0, {25, 0, 4, 41, 256}},
        {"edit the CV track", Settings_ActiveEditTrack, false, 5, 0, {25, 0, 0, 46, 5}},
        {"a widget's mute past its range", Settings_TrackMute2, false, 999, 0, {25, 0, 1, 41, 256}},
        {"the host mutes the CV track", Settings_TrackMuteCv, true, 0, 1.0f, {25, 0, 5, 41, 256}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.fromHost)
            settings.setValueFromHost(c.id, c.hostValue);
        else
            ASSERT_TRUE(settings.setValueFromGui(c.id, c.widgetValue));
        // Running the pass inside the loop keeps the cases apart, so each comparison sees the
        // entry of its own edit.
        settings.processPendingUpdates();
        EXPECT_EQ(unit.takeEntries(), std::vector<Entry>{c.expected});
    }
    EXPECT_TRUE(unit.takeRecords().empty());
}

// An empty identifier and a setting this object does not declare are both refused. The kit differs
// here: its transmitToMachine answers an unknown identifier with the setup record.
TEST_F(BrennicSettingsGlobalsFixture, SettingsSendNothingForANameTheyDoNotHold)
{
    EXPECT_FALSE(settings.transmitToMachine(juce::Identifier()));
    EXPECT_FALSE(settings.transmitValueToMachine(juce::Identifier(), 256));
    EXPECT_FALSE(settings.transmitToMachine(Settings_Tempo));
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(BrennicSettingsGlobalsFixture, SettingsFollowTheRecordWithoutTellingTheHost)
{
    std::vector<CountingHostParameter> hostParameters(std::size(kMutes));
    for (size_t track = 0; track < std::size(kMutes); ++track)
        settings.setHostParameter(*kMutes[track], &hostParameters[track]);

    // Sets all six mutes first. The mutes start at 0, so without this step a second record that
    // failed to clear tracks 1 to 4 would go unnoticed.
    settings_t allMuted{};
    allMuted.trackMuteMask = 0b111111;
    ASSERT_TRUE(settings.updateFromDevice(allMuted));

    settings_t record{};
    record.activeEditTrack = 4;
    // Bits 0 and 5 are set, so the first track and the CV track read 256 and the four between them
    // go back to 0.
    record.trackMuteMask = 0b100001;
    record.globalSlot = 7;
    ASSERT_TRUE(settings.updateFromDevice(record));

    EXPECT_EQ(value(settings, Settings_ActiveEditTrack), 4);
    const int muted[] = {256, 0, 0, 0, 0, 256};
    for (size_t track = 0; track < std::size(kMutes); ++track)
    {
        EXPECT_EQ(value(settings, *kMutes[track]), muted[track]) << "track " << track;
        EXPECT_EQ(hostParameters[track].calls, 0) << "track " << track;
    }
    EXPECT_EQ(value(settings, Settings_GlobalSlot), 0) << "kept nowhere";
    // A change queued by mistake would not show until a pass has run, so one is run before the
    // link is checked.
    settings.processPendingUpdates();
    EXPECT_TRUE(unit.takeEntries().empty());
    // The counters are local to this test while the settings belong to the fixture and live
    // longer, so the pointers are taken back first.
    for (const auto* mute : kMutes)
        settings.setHostParameter(*mute, nullptr);
}

// Every 32-bit value of the record before its multi-map numbered from
// kFirstNumber up, so that no two fields hold the same value.
constexpr int32_t kFirstNumber = 10000;
// The numbered span runs from clickEnabled up to the multi-map. Fields outside it stay 0, below
// the first number, so a value read from there fails the range check.
constexpr size_t kFirstValue = offsetof(globals_t, clickEnabled);
constexpr size_t kValuesEnd = offsetof(globals_t, multiMapEntries);
// The span must be a whole number of 32-bit values, or the count below would drop the bytes left
// over.
static_assert((kValuesEnd - kFirstValue) % sizeof(int32_t) == 0);
constexpr int kNumberedValues = static_cast<int>((kValuesEnd - kFirstValue) / sizeof(int32_t));

// Fills the record by position instead of by field name. A field's number is 10000 plus its
// distance from clickEnabled in 32-bit steps, so the one right after clickEnabled holds 10001.
globals_t numberedRecord()
{
    globals_t record{};
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (int n = 0; n < kNumberedValues; ++n)
    {
        const int32_t number = kFirstNumber + n;
        // Copying the bytes avoids writing through an int32_t pointer made from the record's
        // address, which the language's aliasing rules do not allow in general.
        std::memcpy(bytes + kFirstValue + static_cast<size_t>(n) * sizeof number, &number, sizeof number);
    }
    return record;
}

TEST_F(BrennicSettingsGlobalsFixture, GlobalsTakeEachValueFromItsOwnFieldOfTheRecord)
{
    CountingHostParameter volume;
    globals.setHostParameter(Click_Volume, &volume);
    const globals_t record = numberedRecord();
    ASSERT_TRUE(globals.updateFromDevice(record));

    std::set<int> seen;
    for (const auto& id : globals.getAllParameterIds())
    {
        // The multi-map's value is a count of records received and not a field, so it would fall
        // outside the numbered range.
        if (id == Globals_MultiMap)
            continue;
        const int v = value(globals, id);
        EXPECT_GE(v, kFirstNumber) << id.toString();
        EXPECT_LT(v, kFirstNumber + kNumberedValues) << id.toString();
        // Every field has its own number, so a second insert of the same number means that two
        // identifiers were read from one field.
        EXPECT_TRUE(seen.insert(v).second) << id.toString() << " shares its field";
    }
    // One value for each identifier except the skipped multi-map, which shows that the loop left
    // out no other.
    EXPECT_EQ(seen.size(), globals.getAllParameterIds().size() - 1);
    // What the object does not keep.
    EXPECT_EQ(seen.count(record.stepRecordMode), 0u);
    for (const auto& output : record.cvSettings)
        for (const int32_t spare : output.zero)
            EXPECT_EQ(seen.count(spare), 0u);

    // Where the two orders of a CV output's values and the per-track
    // channels are easy to mix up.
    struct Case
    {
        juce::Identifier id;
        int32_t field;
    };
    // The names count from 1 and the fields from 0, so Cv2Note2 is note1 of cvSettings[1], and
    // Cv2NoteVoltage1 is volt0 of the same output. The uniqueness check above would not notice two
    // fields swapped with each other, but these pairs do.
    const Case cases[] = {
        {Cv1Type, record.cvSettings[0].type},
        {Cv2Note2, record.cvSettings[1].note1},
        {Cv2NoteVoltage1, record.cvSettings[1].volt0},
        {Cv3TrigLength, record.cvSettings[2].trigLength},
        {Cv3TrigPolarity, record.cvSettings[2].trigPolarity},
        {Cv4ValueVoltageMix, record.cvSettings[3].valueRangeMin},
        {Cv4ValueVoltageMax, record.cvSettings[3].valueRangeMax},
        {Midi_Track1Channel, record.midiChannel[0]},
        {Midi_TrackFxChannel, record.midiChannel[4]},
        {Midi_TrackCvChannel, record.midiChannel[5]},
        {Click_Denominator, record.clickDenominator},
        {Globals_MasterTune, record.masterTune},
        {Midi_TrkChannelLiveRecording, record.midiTrkChannelLiveRecording},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(globals, c.id), c.field) << c.id.toString();

    EXPECT_EQ(volume.calls, 0);
    // The counter is about to go out of scope while the globals live on in the fixture.
    globals.setHostParameter(Click_Volume, nullptr);
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(BrennicSettingsGlobalsFixture, GlobalsClampNothing)
{
    struct Case
    {
        const char* what;
        juce::Identifier id;
        // A pointer to a member lets each row name the one field it sets, while the loop stays the
        // same for all of them.
        int32_t globals_t::*field;
        int32_t stored;
    };
    // The values go well past the usual settings in both directions, up to the largest 32-bit int.
    // Since the globals have no ranges, each must come back exactly as stored.
    const Case cases[] = {
        {"master tune", Globals_MasterTune, &globals_t::masterTune, 9999},
        {"click volume", Click_Volume, &globals_t::clickVolume, -300},
        {"program change channel off", Midi_ProgramChangeRxChannel, &globals_t::midiProgramChangeRxChannel, -1},
        {"a whole mask", Globals_VoiceMuteFromMainMask, &globals_t::voiceMuteFromMainMask, 0x7FFFFFFF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        globals_t record{};
        record.*c.field = c.stored;
        ASSERT_TRUE(globals.updateFromDevice(record));
        EXPECT_EQ(value(globals, c.id), c.stored);
    }
}

TEST_F(BrennicSettingsGlobalsFixture, EachGlobalsRecordCopiesItsMultiMapAndCountsIt)
{
    struct Case
    {
        int8_t pattern; // every entry's bytes start from it
        int count;
    };
    // The third record repeats the first one's bytes and must still raise the count to 3, so the
    // count follows the records received and not changes in their contents. The negative start
    // checks that signed bytes survive the copy.
    const Case cases[] = {{1, 1}, {-40, 2}, {1, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        globals_t record{};
        record.masterTune = 4400;
        auto* entries = reinterpret_cast<int8_t*>(record.multiMapEntries);
        // Neighbouring bytes differ, so a shifted copy would not compare equal. A sum beyond 127
        // wraps round in the cast.
        for (int i = 0; i < Brennic::Globals::kMultiMapBytes; ++i)
            entries[i] = static_cast<int8_t>(c.pattern + i);
        ASSERT_TRUE(globals.updateFromDevice(record));

        EXPECT_EQ(value(globals, Globals_MultiMap), c.count);
        const auto block = globals.getMultiMap();
        EXPECT_EQ(std::memcmp(block.data(), record.multiMapEntries, Brennic::Globals::kMultiMapBytes), 0);
    }
}

TEST_F(BrennicSettingsGlobalsFixture, AnUnrangedValueIsRefusedToTheEditorAndNeverReachesTheUnit)
{
    // Without a range the setter refuses the edit, so the initial 64 stays in place. The settings'
    // global slot follows the same rule.
    EXPECT_FALSE(globals.setValueFromGui(Click_Volume, 100));
    EXPECT_FALSE(settings.setValueFromGui(Settings_GlobalSlot, 2));
    EXPECT_EQ(value(globals, Click_Volume), 64);
    EXPECT_EQ(value(settings, Settings_GlobalSlot), 0);
    // Both passes are run to show that the refused edits were not queued either.
    globals.processPendingUpdates();
    settings.processPendingUpdates();
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());

    // Asking for the send directly gets no further: both calls give false and the link stays
    // empty.
    EXPECT_FALSE(globals.transmitToMachine(Globals_MasterTune));
    EXPECT_FALSE(globals.transmitValueToMachine(Globals_MasterTune, 4400));
    EXPECT_TRUE(unit.takeEntries().empty());
}

// The globals' rule for a value with a range, on a globals object that has
// one.
class GlobalsWithARange : public Brennic::Globals
{
public:
    static inline const juce::Identifier kProbe{"Test_RangedGlobal"};

    GlobalsWithARange(editor_core::AsyncIoProcessor& io, Hooks hooks) : Globals(io, std::move(hooks))
    {
        // The one ranged value, 0 to 100, is added after the base constructor has declared the
        // usual ones. Those have no range, so clamping could not be seen on them.
        addPlainParameter(kProbe, 0, {0, 100});
    }
};

TEST(BrennicGlobalsRanges, ARangedValueIsClampedAndTheHostIsNotTold)
{
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    GlobalsWithARange globals(unit.processor(), testing::manualHooks(clock));
    CountingHostParameter probe;
    globals.setHostParameter(GlobalsWithARange::kProbe, &probe);

    struct Case
    {
        int given, stored;
    };
    // 500 is held at the top, 100, and -5 at the bottom, 0, while 42 lies inside the range and is
    // stored unchanged.
    for (const auto& c : {Case{500, 100}, Case{-5, 0}, Case{42, 42}})
    {
        globals.setOrStoreValue(GlobalsWithARange::kProbe, c.given);
        EXPECT_EQ(value(globals, GlobalsWithARange::kProbe), c.stored) << c.given;
    }
    EXPECT_EQ(probe.calls, 0);
    // The probe is declared after the globals and so is destroyed before them. Taking the pointer
    // back keeps the globals from holding one to a dead object.
    globals.setHostParameter(GlobalsWithARange::kProbe, nullptr);
}
} // namespace
} // namespace linqora::brennic
