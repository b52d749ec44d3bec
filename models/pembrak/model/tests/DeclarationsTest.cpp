/*
 * Checks what the kit, its twelve sounds, the FX and the settings declare, and what they send. The
 * first tests compare the ids the objects hold with the shared vocabulary and the parameter table:
 * kinds, order, host groups, ranges, defaults and flags. The later ones send values through a test
 * unit link and read back the entries and records that arrive, first by direct calls, then through
 * a queue pass run by hand, and last with the objects' own threads running. All use one fixture,
 * whose link is emptied by each take.
 */
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/SettingsDataObject.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterLists.h"
#include "linqora/testing/WaitFor.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace linqora::pembrak::Wembel
{
namespace
{
using testing::Entry;

// How a parameter is declared, as far as the object's public calls reveal it. Each id must have
// the same kind in every object that holds it.
enum class Kind
{
    text,
    table,
    // A range is given with the declaration, with no row in the parameter table.
    explicitRange,
    // Neither text, table row nor range; Settings_GridMode is one.
    unranged,
};

// The order of the questions matters. Table parameters answer getRange as well, so the table has
// to be asked about before the range, or they would all count as explicit ranges. The id must be
// one the object holds, since the info is used without a null check.
Kind kindOf(const WembelDataObject& object, const juce::Identifier& id)
{
    juce::String text;
    if (object.getStringValue(id, text))
        return Kind::text;
    if (object.getParameterInfo(id)->logicalNumber >= 0)
        return Kind::table;
    int min = 0, max = 0;
    return object.getRange(id, min, max) ? Kind::explicitRange : Kind::unranged;
}

// Built on first use: the identifiers are another file's statics.
const std::vector<juce::Identifier>& notHeld()
{
    static const std::vector<juce::Identifier> ids{
        FX_DistAmount,     FX_DistSymmetry,          FX_DelayOverdrive,        FX_DelayDistComp,
        FX_ReverbDistComp, FX_MasterDualMono,        Settings_Tempo,           Settings_ActivePlayTrack,
        Settings_ActiveSynthParamPage, Settings_ActiveScalePage, Settings_ActiveBankGroup, Settings_MidiTurboSpeed};
    return ids;
}

// The vocabulary's identifiers of a family that some object holds.
std::set<juce::String> heldFamily(const char* prefix)
{
    std::set<juce::String> ids;
    // Filtering out notHeld leaves what the objects are expected to hold, so a new identifier in
    // the vocabulary makes these tests fail until an object declares it or it is added to that
    // list.
    for (const auto& id : allParameterIdentifiers())
        if (id.toString().startsWith(prefix)
            && std::find(notHeld().begin(), notHeld().end(), id) == notHeld().end())
            ids.insert(id.toString());
    return ids;
}

// A set forgets both order and repetition, so callers that care about double registration also
// compare the size of the original vector.
std::set<juce::String> textsOf(const std::vector<juce::Identifier>& ids)
{
    std::set<juce::String> texts;
    for (const auto& id : ids)
        texts.insert(id.toString());
    return texts;
}

// GoogleTest makes a new fixture for each test, so every test starts with freshly constructed
// objects still at their initial values.
struct Objects : ::testing::Test
{
    void SetUp() override { testing::buildMapsQuietly(); }

    // Fifteen objects: the kit, its FX, the settings and one sound per track. The sounds share
    // nearly all their ids, so whoever counts over this list has to merge by id.
    std::vector<const WembelDataObject*> all() const
    {
        std::vector<const WembelDataObject*> list{&kit, &kit.getFx(), &settings};
        for (int track = 0; track < 12; ++track)
            list.push_back(&kit.getSound(track));
        return list;
    }

    // The order of these members is needed: the kit and the settings are constructed with the
    // clock, the link and the bank, so those come first, and destruction in reverse order keeps
    // them alive until both objects are gone.
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    GlobalSampleBank bank;
    editor_core::StoppedFirst<Kit> kit{unit.processor(), testing::manualHooks(clock)};
    editor_core::StoppedFirst<Settings> settings{unit.processor(), &bank, testing::manualHooks(clock)};
};

TEST_F(Objects, TogetherTheyHoldTheVocabularyByKind)
{
    // Keyed by id text, so a parameter that all twelve sounds declare is counted once.
    std::map<juce::String, Kind> kinds;
    for (const auto* object : all())
        for (const auto& id : object->getAllParameterIds())
        {
            const Kind kind = kindOf(*object, id);
            // emplace keeps an existing entry, so a later object's kind is compared with the one
            // the first holder gave.
            const auto [entry, added] = kinds.emplace(id.toString(), kind);
            EXPECT_EQ(entry->second, kind) << id.toString() << " is declared two ways";
        }
    std::map<Kind, int> counts;
    for (const auto& [id, kind] : kinds)
        ++counts[kind];
    // The two texts are the kit's name and the sound's name. The four counts add up to 594, which
    // is also 53 for the kit, 66 for the FX, 42 for the settings and 433 for the sounds, where
    // each sound holds 432 and the two filter types are split between tracks.
    EXPECT_EQ(counts[Kind::text], 2);
    EXPECT_EQ(counts[Kind::table], 490);
    EXPECT_EQ(counts[Kind::explicitRange], 98);
    EXPECT_EQ(counts[Kind::unranged], 4);

    // What no object holds is exactly the twelve, and none of them holds a value.
    std::set<juce::String> held;
    for (const auto& [id, kind] : kinds)
        held.insert(id);
    std::set<juce::String> vocabulary;
    for (const char* prefix : {"FX_", "Sound_", "Kit_", "Settings_"})
        for (const auto& id : heldFamily(prefix))
            vocabulary.insert(id);
    // Comparing the sets names the ids that differ. The size check after it also catches what the
    // four prefixes would miss, such as an identifier outside these families: 594 held and 12 not
    // held must be the whole vocabulary.
    EXPECT_EQ(held, vocabulary);
    EXPECT_EQ(held.size() + notHeld().size(), allParameterIdentifiers().size());
    for (const auto* object : all())
        for (const auto& id : notHeld())
        {
            int value = 0;
            juce::String text;
            EXPECT_FALSE(object->getValue(id, value) || object->getStringValue(id, text)) << id.toString();
        }
}

TEST_F(Objects, EachObjectHoldsItsFamily)
{
    auto soundFamily = [](int track) {
        auto ids = heldFamily("Sound_");
        // Tracks 0 to 7 hold the digital filter type and 8 to 11 the analog one, so the one the
        // track lacks is taken out, leaving 432 of 433.
        ids.erase(track < 8 ? Sound_AnalogFilterType.toString() : Sound_DigitalFilterType.toString());
        return ids;
    };
    for (int track = 0; track < 12; ++track)
    {
        const auto ids = kit.getSound(track).getAllParameterIds();
        EXPECT_EQ(textsOf(ids), soundFamily(track)) << track;
        // The set comparison above would hide an id registered twice; the vector's size would not.
        EXPECT_EQ(ids.size(), 432u) << "registered once each";
        int value = 0;
        // Reading a parameter that the object doesn't declare fails, so the result of getValue
        // itself tells which filter type the track has.
        EXPECT_EQ(kit.getSound(track).getValue(Sound_DigitalFilterType, value), track <= 7) << track;
        EXPECT_EQ(kit.getSound(track).getValue(Sound_AnalogFilterType, value), track >= 8) << track;
    }
    const std::tuple<const WembelDataObject*, const char*, size_t> families[] = {
        {&kit.getFx(), "FX_", 66}, {&kit, "Kit_", 53}, {&settings, "Settings_", 42}};
    for (const auto& [object, prefix, count] : families)
    {
        const auto ids = object->getAllParameterIds();
        EXPECT_EQ(textsOf(ids), heldFamily(prefix)) << prefix;
        EXPECT_EQ(ids.size(), count) << prefix;
    }
}

// Positions are checked as well as contents, because code that walks the ids or creates host
// parameters from them depends on this order.
TEST_F(Objects, RegistrationOrderAndHostGroups)
{
    // The kit and the settings, in full.
    std::vector<juce::Identifier> kitOrder{Kit_Name, Kit_RetrigAlwaysActiveMask};
    // Thirteen levels, the last one for the FX track, bring the list to 15 ids, so the pattern
    // mutes start at 15. Twelve mutes lead to the layer masks at 27, and thirteen of those to the
    // choke masks at 40.
    for (unsigned t = 0; t <= 12; ++t)
        kitOrder.push_back(getTrackLevelIdentifier(t));
    const auto kitIds = kit.getAllParameterIds();
    // This must stop the test on failure, as the comparison and the fixed indexes below would
    // otherwise read past the end of a shorter list.
    ASSERT_EQ(kitIds.size(), 53u);
    EXPECT_TRUE(std::equal(kitOrder.begin(), kitOrder.end(), kitIds.begin()));
    EXPECT_EQ(kitIds[15], Kit_TrackPatternMute1);
    EXPECT_EQ(kitIds[27], getLayerMaskIdentifier(0));
    EXPECT_EQ(kitIds[40], getChokeMaskIdentifier(0));
    EXPECT_EQ(kitIds[52], Kit_ChokeMask13);

    const auto settingsIds = settings.getAllParameterIds();
    const std::vector<juce::Identifier> settingsStart{Settings_ActiveEditTrack, Settings_GridMode, Settings_GlobalSlot,
                                                      Settings_TrackMute1};
    EXPECT_TRUE(std::equal(settingsStart.begin(), settingsStart.end(), settingsIds.begin()));
    // Three single parameters and twelve mutes come before the solos at 15; twelve solos end at
    // 27, and twelve track levels run from 28 to 39.
    EXPECT_EQ(settingsIds[15], Settings_TrackSolo1);
    EXPECT_EQ(settingsIds[27], Settings_ExternalInMonoStereoMode);
    EXPECT_EQ(settingsIds[28], Settings_TrackLevel1);
    EXPECT_EQ(settingsIds[40], Settings_TrackLevelFX);
    EXPECT_EQ(settingsIds[41], Settings_GlobalModeMask);

    // A sound: landmarks of its order.
    const auto soundIds = kit.getSound(0).getAllParameterIds();
    // Gives the position of an id, or the list's size of 432 when it is missing, which matches
    // none of the fixed positions expected below.
    auto at = [&](const juce::Identifier& id) { return std::find(soundIds.begin(), soundIds.end(), id) - soundIds.begin(); };
    EXPECT_EQ(at(Sound_Name), 0);
    EXPECT_EQ(at(Sound_SampleFileSize), 8);
    EXPECT_EQ(at(Sound_FilterFrequency), 9);
    EXPECT_LT(at(Sound_MCBitsDecay), at(Sound_Velocity));
    EXPECT_EQ(at(Sound_Aftertouch), at(Sound_Velocity) + 9) << "velocity, then aftertouch";
    EXPECT_EQ(at(Sound_DigitalFilterType), at(Sound_KeyTrackingDDestination) + 1);
    EXPECT_EQ(at(Sound_Portamento_Enabled), at(Sound_DigitalFilterType) + 1);
    EXPECT_EQ(at(Sound_FilterEnvRestart), at(Sound_FilterKeyTracking) + 1);
    EXPECT_EQ(at(Sound_SuperSawTune), at(Sound_FilterEnvRestart) + 1);
    // The last of the 432 ids.
    EXPECT_EQ(at(Sound_None), 431);

    // Host parameters by group: the processor creates them in this order.
    const std::tuple<const WembelDataObject*, int, size_t, juce::Identifier> groups[] = {
        {&kit.getSound(0), 0, 282, Sound_FilterFrequency}, {&kit.getSound(0), 1, 12, Sound_BdHardTune},
        {&kit.getSound(0), 2, 2, Sound_Portamento_Enabled}, {&kit.getSound(0), 3, 1, Sound_FilterEnvRestart},
        {&kit.getSound(0), 4, 1, Sound_DigitalFilterType},  {&kit.getSound(9), 4, 1, Sound_AnalogFilterType},
        {&kit.getSound(0), 5, 16, Sound_SuperSawTune},      {&kit.getSound(0), 6, 32, Sound_SyChipTune},
        {&kit.getSound(0), 7, 8, Sound_SpTwinshotTune1},    {&kit.getFx(), 0, 63, FX_DelayTime},
        {&kit.getFx(), 2, 1, FX_FilterEnvRestart},          {&kit.getFx(), 7, 1, FX_FilterFrequencyPan},
        {&kit, 0, 25, Kit_TrackLevel1},                     {&settings, 0, 24, Settings_TrackMute1},
    };
    // Each group is checked by its size and its first id only. Group 4 is where the sounds differ:
    // track index 0 offers the digital filter type and index 9 the analog one. The kit's 25 in
    // group 0 match its 13 levels and 12 pattern mutes.
    for (const auto& [object, group, count, first] : groups)
    {
        const auto ids = object->getParameterIds(group);
        EXPECT_EQ(ids.size(), count) << first.toString();
        // Calling front on an empty vector is undefined, so an empty group has to end the test
        // here.
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), first);
    }
    for (const auto& id : {Sound_None, Sound_ImpulseCount, Sound_Tags, Sound_VelocityADepth, Sound_Name})
        EXPECT_FALSE(kit.getSound(0).getParameterInfo(id)->exposedToHost) << id.toString();
    EXPECT_FALSE(kit.getFx().getParameterInfo(FX_None)->exposedToHost);
    // Asking for a group that has no parameters gives an empty list, not an error.
    EXPECT_TRUE(kit.getSound(0).getParameterIds(8).empty());
}

TEST_F(Objects, DeclarationsTakeTheirRangesDefaultsNamesAndTracks)
{
    // The full int range stands for a parameter that has a range but no real limit. That is
    // different from an unranged one, for which getRange returns false.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case
    {
        const WembelDataObject* object;
        juce::Identifier id;
        // initial is expected both as the current value of an untouched object and as its default.
        int min, max, initial;
        const char* displayName;
        // The track index counts from zero and is -1 when the parameter belongs to no single
        // track, while display names count from one: index 12, the FX level, shows as T13.
        int track;
        int deviceId;
        // The row number in the parameter table. Parameters without a row have -1 here and 0 as
        // their device id.
        int logicalId;
    };
    const Sound& sound = kit.getSound(0);
    // Many table values carry their step in the high byte: 32512 is 127 * 256, 25600 is 100 * 256,
    // and a switch runs from 0 to 256. Defaults may lie between steps, as 15488 is 60.5 * 256. The
    // LFO speed goes up to 32766, so it uses the low byte too.
    const Case cases[] = {
        {&sound, Sound_Tags, kMin, kMax, 0, "Sound_Tags", -1, 0, -1},
        {&sound, Sound_MachineType, 0, 44, 1, "Sound_MachineType", -1, 0, -1},
        {&sound, Sound_VelocityVolMode, 0, 3, 2, "Sound_VelocityVolMode", -1, 0, -1},
        {&sound, Sound_PlayMode, 2, 3, 0, "Sound_PlayMode", -1, 0, -1},
        {&sound, Sound_Transpose, -60, 60, 0, "Sound_Transpose", -1, 0, -1},
        {&sound, Sound_Velocity, 0, 32512, 0, "Sound_Velocity", -1, 0, -1},
        {&sound, Sound_VelocityADepth, -32768, 32512, 0, "Velocity Depth 1", -1, 0, -1},
        {&sound, Sound_KeyTrackingDDestination, 0, 32512, 0, "Key Tracking Destination 4", -1, 0, -1},
        {&sound, Sound_FilterFrequency, 0, 32512, 32512, "Filter Frequency", -1, 60, 58},
        {&sound, Sound_BdHardTune, 10240, 22528, 15488, "BDHD Tune", -1, 400, 270},
        {&sound, Sound_Lfo1Speed, 0, 32766, 28672, "LFO1 Speed", -1, 210, 86},
        {&sound, Sound_Lfo1Waveform, 0, 1536, 256, "LFO1 Waveform", -1, 214, 90},
        {&sound, Sound_DigitalFilterType, 0, 1792, 0, "Filter Filter Type", -1, 63, 62},
        {&sound, Sound_None, 0, 32512, 0, "None", -1, 35, 19},
        {&kit.getSound(8), Sound_AnalogFilterType, 0, 1792, 0, "Filter Filter Type", -1, 62, 61},
        {&kit.getFx(), FX_DelayTime, 0, 32512, 0, "Delay Delay Time", -1, 100, 106},
        {&kit.getFx(), FX_Lfo1Speed, 0, 32766, 28672, "LFO1 Speed", -1, 210, 86},
        {&kit, Kit_RetrigAlwaysActiveMask, -1, 14, -1, "Kit_RetrigAlwaysActiveMask", -1, 0, -1},
        {&kit, Kit_TrackLevel1, 0, 32512, 25600, "T1 Track Level", 0, 10, 10},
        {&kit, Kit_TrackLevelFx, 0, 32512, 25600, "T13 Track Level", 12, 10, 10},
        {&kit, Kit_TrackPatternMute12, 0, 256, 0, "T12 Pattern Mute", 11, 16, 9},
        {&kit, Kit_LayerMask7, kMin, kMax, 0, "Track Layers", -1, 0, -1},
        {&kit, Kit_ChokeMask13, kMin, kMax, 0, "Track Chokes", -1, 0, -1},
        {&settings, Settings_ActiveEditTrack, 0, 3840, 0, "Active Track", -1, 15, 15},
        {&settings, Settings_TrackMute4, 0, 256, 0, "T4 Mute", 3, 9, 8},
        {&settings, Settings_TrackSolo12, 0, 256, 0, "T12 Solo", 11, 8, 7},
        {&settings, Settings_ExternalInMonoStereoMode, 0, 1, 1, "Settings_ExternalInMonoStereoMode", -1, 0, -1},
        {&settings, Settings_TrackLevelFX, 0, 32512, 25600, "T13 Track Level", 12, 10, 10},
        {&settings, Settings_GlobalModeMask, 0, 32512, 0, "Global Mix Mode", -1, 17, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        // The names keep apart two values that must agree: value is what the object holds now,
        // fallback what it reports as the default.
        int min = 0, max = 0, value = 0, fallback = 0;
        ASSERT_TRUE(c.object->getRange(c.id, min, max));
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
        ASSERT_TRUE(c.object->getValue(c.id, value));
        EXPECT_EQ(value, c.initial);
        ASSERT_TRUE(c.object->getDefaultValue(c.id, fallback));
        EXPECT_EQ(fallback, c.initial);
        EXPECT_EQ(c.object->getParameterName(c.id), juce::String(c.displayName));
        const auto info = c.object->getParameterInfo(c.id);
        EXPECT_EQ(info->trackIndex, c.track);
        EXPECT_EQ(info->deviceParameterId, c.deviceId);
        EXPECT_EQ(info->logicalNumber, c.logicalId);
    }
    juce::String text;
    ASSERT_TRUE(kit.getStringValue(Kit_Name, text));
    EXPECT_EQ(text, "NEW KIT");
    ASSERT_TRUE(sound.getStringValue(Sound_Name, text));
    EXPECT_EQ(text, "NEW SOUND");
    for (const auto& id : {Settings_GridMode, Settings_GlobalSlot})
    {
        // value starts at -1, so the 0 expected below has to come from the object and not from the
        // variable.
        int min = 0, max = 0, value = -1;
        EXPECT_FALSE(settings.getRange(id, min, max));
        ASSERT_TRUE(settings.getValue(id, value));
        EXPECT_EQ(value, 0);
    }
}

TEST_F(Objects, EachMachinesSectionHoldsThatMachinesList)
{
    // The rows a sound declares for a machine are the machine's panel list
    // and the nine rows that no controller reaches.
    const Sound& sound = kit.getSound(0);
    // Totals over all machines. They catch a row that moves to another section or loses its
    // controller, even where the lists of single machines still agree.
    size_t machineIds = 0;
    size_t unreachable = 0;
    for (int type = 0; type < kMachineTypeCount; ++type)
    {
        const auto ids = sound.getSectionIds(type);
        std::vector<juce::Identifier> reachable;
        for (const auto& id : ids)
        {
            // Ids in a machine's section are expected to have a table row, so the row number is
            // used without checking for -1.
            const auto& row = getParameterTableEntry(sound.getParameterInfo(id)->logicalNumber);
            // A row counts as reachable with either a control change or an NRPN; only rows with
            // neither are left out of the panel lists.
            if (row.hasControlChange() || row.hasNrpn())
                reachable.push_back(id);
            else
                ++unreachable;
        }
        EXPECT_EQ(textsOf(reachable), textsOf(getMachineParameterIds(type))) << type;
        machineIds += ids.size();
        // Goes over all ids, including the unreachable ones, so the nine rows missing from the
        // panel lists are still tied to the right machine.
        for (const auto& id : ids)
            EXPECT_EQ(getParameterTableEntry(sound.getParameterInfo(id)->logicalNumber).section, type);
    }
    // 315 declared rows, of which 9 are unreachable, leave 306 for the panel lists.
    EXPECT_EQ(machineIds, 315u);
    EXPECT_EQ(unreachable, 9u);
    EXPECT_EQ(textsOf(kit.getFx().getSectionIds(kSectionFxDelay)).size(), 9u);
}

TEST_F(Objects, TheRowsFlagsGoIntoTheRecords)
{
    // Table parameters carry their row's flags; on the pages of modulation
    // destinations that is 0xE00 unless the row says 0.
    for (const auto* object : all())
        for (const auto& id : object->getAllParameterIds())
        {
            const auto info = object->getParameterInfo(id);
            // A parameter without a table row has no flags to copy, so its mask stays 0.
            if (info->logicalNumber < 0)
                EXPECT_EQ(info->availabilityMask, 0) << id.toString();
            else
                EXPECT_EQ(info->availabilityMask, getParameterTableEntry(info->logicalNumber).flags) << id.toString();
        }
    // The filter page is walked with a sound from each side of the filter type split, index 0 and
    // index 8, because neither sound holds both types.
    const std::pair<const WembelDataObject*, const std::vector<juce::Identifier>*> pages[] = {
        {&kit.getSound(0), &soundAmpDestinationIds},  {&kit.getSound(0), &soundFilterDestinationIds},
        {&kit.getSound(8), &soundFilterDestinationIds}, {&kit.getSound(0), &soundFilterBaseWidthDestinationIds},
        {&kit.getSound(0), &soundNoneDestinationIds}, {&kit.getFx(), &fxAmpDestinationIds},
        {&kit.getFx(), &fxFilterDestinationIds},      {&kit.getFx(), &fxDelayDestinationIds},
        {&kit.getFx(), &fxReverbDestinationIds},      {&kit.getFx(), &fxExtInDestinationIds},
        {&kit.getFx(), &fxNoneDestinationIds},
    };
    std::set<juce::String> zero;
    int declared = 0;
    for (const auto& [object, page] : pages)
        for (const auto& id : *page)
        {
            const auto info = object->getParameterInfo(id);
            // A destination page may list ids the object doesn't declare; for those the info is
            // empty and the entry is skipped.
            if (! info)
                continue;
            ++declared;
            EXPECT_TRUE(info->availabilityMask == 0xE00 || info->availabilityMask == 0) << id.toString();
            if (info->availabilityMask == 0)
                zero.insert(id.toString());
        }
    // Since undeclared ids are skipped, the loop could pass without checking anything. This makes
    // sure that a good number were really compared.
    EXPECT_GT(declared, 50);
    // Exactly one destination is allowed a mask of 0, however many pages list it. A second row
    // losing its flags would appear in the set by name.
    EXPECT_EQ(zero, (std::set<juce::String>{Sound_AmpMode.toString()}));
}

TEST_F(Objects, RealtimeEntriesOfEveryObject)
{
    auto* self = this;
    struct Case
    {
        const char* what;
        std::function<bool()> send;
        // The fields are the kind, the object's index, the track, the device parameter id and the
        // value. The kind depends on the sender: 25 for settings, 14 for the kit, 8 for the FX and
        // 5 for a sound, while the kit's pattern mutes go out as 37.
        Entry expected;
    };
    // Track numbers in the names count from one and the indexes from zero, so track3 sends index 2
    // and track12 sends index 11.
    Sound& track3 = kit.getSound(2);
    Sound& track12 = kit.getSound(11);
    // An id the object doesn't declare, or one without a table row, is still sent, with parameter
    // id 0. The kit and the settings then send track 0, while the FX and the sounds keep their
    // own. The value is cut to its low 16 bits: 0x12345 becomes 0x2345, and -5888 becomes 65536 -
    // 5888 = 0xE900.
    const Case cases[] = {
        {"settings mute 4", [self] { return self->settings.transmitValueToMachine(Settings_TrackMute4, 256); },
         {25, 0, 3, 9, 256}},
        {"settings FX level", [self] { return self->settings.transmitValueToMachine(Settings_TrackLevelFX, 1); },
         {25, 0, 12, 10, 1}},
        {"settings, undeclared", [self] { return self->settings.transmitValueToMachine(Settings_Tempo, 7); },
         {25, 0, 0, 0, 7}},
        {"kit FX level", [self] { return self->kit.transmitValueToMachine(Kit_TrackLevelFx, 100); },
         {14, 0, 12, 10, 100}},
        {"kit level 3", [self] { return self->kit.transmitValueToMachine(Kit_TrackLevel3, 5); }, {14, 0, 2, 10, 5}},
        {"kit pattern mute 1", [self] { return self->kit.transmitValueToMachine(Kit_TrackPatternMute1, 256); },
         {37, 0, 0, 16, 256}},
        {"kit pattern mute 12", [self] { return self->kit.transmitValueToMachine(Kit_TrackPatternMute12, 0); },
         {37, 0, 11, 16, 0}},
        {"kit, undeclared", [self] { return self->kit.transmitValueToMachine(FX_DelayTime, 9); }, {14, 0, 0, 0, 9}},
        {"kit mask, no row", [self] { return self->kit.transmitValueToMachine(Kit_LayerMask2, 0x12345); },
         {14, 0, 0, 0, 0x2345}},
        {"FX LFO1 speed", [self] { return self->kit.getFx().transmitValueToMachine(FX_Lfo1Speed, 0x4000); },
         {8, 12, 12, 210, 0x4000}},
        {"FX, undeclared", [self] { return self->kit.getFx().transmitValueToMachine(Sound_Lfo1Speed, 3); },
         {8, 12, 12, 0, 3}},
        {"track 3 LFO1 speed", [&track3] { return track3.transmitValueToMachine(Sound_Lfo1Speed, 0x4000); },
         {5, 2, 2, 210, 0x4000}},
        {"a negative value", [&track12] { return track12.transmitValueToMachine(Sound_Transpose, -5888); },
         {5, 11, 11, 0, 0xE900}},
        {"sound, undeclared", [&track12] { return track12.transmitValueToMachine(Kit_Name, 1); },
         {5, 11, 11, 0, 1}},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(c.send()) << c.what;
        // Taking the entries empties the link, so each case sees only its own entry, and an extra
        // one would fail the comparison.
        EXPECT_EQ(unit.takeEntries(), std::vector<Entry>{c.expected}) << c.what;
    }

    // An empty identifier is never sent.
    EXPECT_FALSE(kit.transmitValueToMachine(juce::Identifier(), 1));
    EXPECT_FALSE(settings.transmitValueToMachine(juce::Identifier(), 1));
    EXPECT_FALSE(kit.getFx().transmitValueToMachine(juce::Identifier(), 1));
    EXPECT_FALSE(track3.transmitValueToMachine(juce::Identifier(), 1));
    // Checks both ways out, so a refused id doesn't turn up as a whole record either.
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(Objects, AChangeFromTheEditorReachesTheUnitThroughTheWorker)
{
    // A widget's change goes through the object's queue; its pass sends the
    // entry, and the same value again costs nothing.
    Sound& sound = kit.getSound(6);
    ASSERT_TRUE(sound.setValueFromGui(Sound_AmpVolume, 1000));
    // No thread runs in this test, so the pass is called by hand and the result is there as soon
    // as it returns.
    EXPECT_EQ(sound.processPendingUpdates(), std::nullopt);
    const auto entries = unit.takeEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, 5);
    EXPECT_EQ(entries[0].index, 6);
    EXPECT_EQ(entries[0].value, 1000);
    // The change is accepted again although the value is the same; it is the pass that finds
    // nothing new to send.
    ASSERT_TRUE(sound.setValueFromGui(Sound_AmpVolume, 1000));
    sound.processPendingUpdates();
    EXPECT_TRUE(unit.takeEntries().empty());

    // A value outside the table goes as the sound's record.
    ASSERT_TRUE(sound.setValueFromGui(Sound_Transpose, 7));
    // Sound_Transpose has no table row, so there is no parameter id for an entry and the pass
    // sends a record instead.
    sound.processPendingUpdates();
    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);
    // The transposition is expected at byte 28 of the payload. at() throws if the payload is
    // shorter, so a short record fails the test instead of being read past its end.
    EXPECT_EQ(records[0].payload.at(28), 7);
}

TEST_F(Objects, TheObjectsOwnThreadsSendWhatTheEditorChanges)
{
    // Each object's thread takes the editor's changes off its queue.
    Sound& sound = kit.getSound(3);
    // From here on the queues are emptied by three threads, and the test must not call
    // processPendingUpdates itself.
    sound.startThread();
    kit.startThread();
    settings.startThread();
    ASSERT_TRUE(sound.setValueFromGui(Sound_FilterResonance, 2000));
    ASSERT_TRUE(kit.setValueFromGui(Kit_TrackPatternMute2, 256));
    ASSERT_TRUE(settings.setValueFromGui(Settings_TrackSolo7, 256));

    std::vector<Entry> seen;
    // The three entries can arrive in any order and over several polls. Each takeEntries empties
    // the link, so what it returns is collected in seen and nothing is lost between polls.
    ASSERT_TRUE(testsupport::waitFor([&] {
        for (const auto& entry : unit.takeEntries())
            seen.push_back(entry);
        return seen.size() >= 3;
    }));
    // Sorting by kind gives a fixed order whichever thread was first. It is enough because the
    // three kinds, 5, 25 and 37, are all different.
    std::sort(seen.begin(), seen.end(), [](const Entry& a, const Entry& b) { return a.kind < b.kind; });
    EXPECT_EQ(seen, (std::vector<Entry>{{5, 3, 3, 61, 2000}, {25, 0, 6, 8, 256}, {37, 0, 1, 16, 256}}));
    // The threads are ended here, while the link and the clock they work with still exist.
    sound.stopThreadGracefully();
    kit.stopThreadGracefully();
    settings.stopThreadGracefully();
}
} // namespace
} // namespace linqora::pembrak::Wembel
