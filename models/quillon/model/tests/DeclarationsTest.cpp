/*
 * Checks what the kit, sound, FX and settings objects declare about their parameters and how they
 * take values from the unit. The first two tests read declarations only: ranges, defaults, names
 * and host exposure against the parameter table, then the order of the ids. The others write
 * through the FromMachine setters and read back, which shows which values are clamped, kept whole
 * or ignored, and how sound names enter the track names. The objects come from the QuillonObjects
 * fixture.
 */
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace linqora::quillon::Quillon
{
namespace
{
using testing::QuillonObjects;

TEST_F(QuillonObjects, TableParametersAreDeclaredFromTheirRows)
{
    // The row is the index into the parameter table, from which the device number, object id,
    // flags and fine flag are expected. The track counts from 0, so "T3" goes with 2, and -1 means
    // the parameter belongs to no track. A tag of 0 also stands for a parameter without a host
    // group.
    struct Case
    {
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        int row;
        int minimum, maximum, defaultValue;
        const char* name;
        int track;
        int tag;
        bool exposed;
    };
    Sound& sound = kit.getSound(3);
    Fx& fx = kit.getFx();
    // Most limits are whole steps of 256: 32512 is 127 * 256 and the level default 25600 is 100 *
    // 256. Row 10 appears twice, as a kit level and as a settings level, because tag, track and
    // host exposure belong to the declaring object and not to the row.
    const Case cases[] = {
        {&sound, Sound_SampleTune, 108, 1024, 22528, 16384, "Sample Tune", -1, 0, true},
        {&sound, Sound_FilterEnvDelay, 39, 0, 32512, 0, "Filter Env. Delay", -1, 3, true},
        {&sound, Sound_WarpSegSize, 120, 0, 512, 256, "Werp Segment Size", -1, 4, true},
        {&sound, Sound_Lfo2Waveform, 65, 0, 1536, 256, "LFO2 Waveform", -1, 2, true},
        {&sound, Sound_None, 17, 0, 32512, 0, "None", -1, 0, true},
        {&fx, FX_DelayTime, 70, 0, 32512, 5888, "Delay Time", -1, 0, true},
        {&fx, FX_MasterStereoInputLevel, 95, 0, 32512, 0, "Master Stereo In Level", -1, 3, true},
        {&kit, Kit_TrackLevel3, 10, 0, 32512, 25600, "T3 Track Level", 2, 0, true},
        {&kit, Kit_PatternTrackMute8, 9, 0, 256, 0, "T8 Pattern Mute", 7, 1, true},
        {&settings, Settings_ActiveEditTrack, 15, 0, 3840, 0, "T1 Active Track", 0, 0, false},
        {&settings, Settings_TrackMute16, 8, 0, 256, 0, "T16 Mute", 15, 0, true},
        {&settings, Settings_TrackSolo8, 7, 0, 256, 0, "T8 Solo", 7, 0, true},
        {&settings, Settings_GlobalModeMask, 16, 0, 7936, 0, "Global Mix Mode", -1, 1, false},
        {&settings, Settings_TrackLevel8, 10, 0, 32512, 25600, "T8 Track Level", 7, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        const auto info = c.object->getParameterInfo(c.id);
        ASSERT_TRUE(info.has_value());
        const auto& row = getParamMapEntry(c.row);
        EXPECT_EQ(info->logicalNumber, c.row);
        EXPECT_EQ(info->destinationNumber, row.deviceNumber);
        EXPECT_EQ(info->deviceParameterId, row.objectId);
        EXPECT_EQ(info->availabilityMask, row.flags);
        EXPECT_EQ(info->trackIndex, c.track);
        EXPECT_EQ(info->hostGroup.value_or(0), c.tag);
        EXPECT_EQ(info->exposedToHost, c.exposed);
        EXPECT_EQ(info->displayName.value_or(""), juce::String(c.name));
        int minimum = 0, maximum = 0, value = -1, defaultValue = -1;
        ASSERT_TRUE(c.object->getRange(c.id, minimum, maximum));
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        // Nothing has been written to these objects yet, so the current value must equal the
        // declared default.
        ASSERT_TRUE(c.object->getValue(c.id, value));
        EXPECT_EQ(value, c.defaultValue);
        ASSERT_TRUE(c.object->getDefaultValue(c.id, defaultValue));
        EXPECT_EQ(defaultValue, c.defaultValue);
        EXPECT_EQ(c.object->getHighResolutionFlag(c.id), row.fine != 0);
    }
}

TEST_F(QuillonObjects, EachObjectDeclaresItsParametersInItsOwnOrder)
{
    // The host parameters are created in this order, so a saved session's
    // parameter indexes depend on it.
    struct Case
    {
        editor_core::MachineDataObject* object;
        size_t count;
        std::vector<std::pair<size_t, juce::Identifier>> at;
    };
    // Stands for the final position in a list of any length; the loop below replaces it with size
    // - 1.
    const size_t last = static_cast<size_t>(-1);
    // The counts follow from the blocks. A kit has its name, eight levels and eight mutes, 17 in
    // all. The settings have 3 single values, 16 mutes, 8 solos, the mode mask and 8 levels, which
    // gives 36 and puts the first solo at 19 and the first level at 28.
    const Case cases[] = {
        {&kit.getSound(0),
         78,
         {{0, Sound_Name},
          {7, Sound_SampleFileSize},
          {8, Sound_SampleTune},
          {16, Sound_FilterFrequency},
          {41, Sound_None},
          {66, Sound_WarpAlgorithm},
          {67, Sound_WarpSegSize},
          {last, Sound_SliceLevel}}},
        {&kit.getFx(), 39, {{0, FX_DelayTime}, {4, FX_DelayLpFilter}, {5, FX_DelayHpFilter}, {last, FX_None}}},
        {&kit, 17, {{0, Kit_Name}, {1, Kit_TrackLevel1}, {9, Kit_PatternTrackMute1}, {last, Kit_PatternTrackMute8}}},
        {&settings,
         36,
         {{0, Settings_ActiveEditTrack},
          {2, Settings_GridMode},
          {3, Settings_TrackMute1},
          {18, Settings_TrackMute16},
          {26, Settings_TrackSolo8},
          {27, Settings_GlobalModeMask},
          {last, Settings_TrackLevel8}}},
    };
    for (const auto& c : cases)
    {
        const auto ids = c.object->getAllParameterIds();
        // Stops the test on a wrong count, since the positions below would otherwise index outside
        // the list.
        ASSERT_EQ(ids.size(), c.count);
        for (const auto& [position, id] : c.at)
            EXPECT_EQ(ids[position == last ? ids.size() - 1 : position].toString(), id.toString());
    }
    // Only the unit's sixteen mutes, eight solos and eight levels.
    for (const char* undeclared : {"Settings_TrackMute17", "Settings_TrackSolo9", "Settings_TrackLevel9",
                                   "Settings_TrackLevelFX"})
        EXPECT_FALSE(settings.getParameterInfo(juce::Identifier(undeclared))) << undeclared;
}

TEST_F(QuillonObjects, SetupValuesKeepWhatTheUnitGives)
{
    // Tags, the sample's hash and size, and the page the unit shows are kept
    // whole; the grid mode, whose meaning is not settled, keeps no value
    // from the unit at all.
    Sound& sound = kit.getSound(0);
    // Has its top bit set, so it is negative as an int; a clamp to zero or to a positive range
    // would change it.
    const int hash = static_cast<int>(0x89ABCDEFu);
    sound.setValueFromMachine(Sound_SampleFileHash, hash, false);
    sound.setValueFromMachine(Sound_Tags, std::numeric_limits<int>::min(), false);
    settings.setValueFromMachine(Settings_ActiveSynthParamPage, -7, false);
    settings.setValueFromMachine(Settings_GridMode, 3, false);
    int value = 0;
    ASSERT_TRUE(sound.getValue(Sound_SampleFileHash, value));
    EXPECT_EQ(value, hash);
    ASSERT_TRUE(sound.getValue(Sound_Tags, value));
    EXPECT_EQ(value, std::numeric_limits<int>::min());
    ASSERT_TRUE(settings.getValue(Settings_ActiveSynthParamPage, value));
    EXPECT_EQ(value, -7);
    ASSERT_TRUE(settings.getValue(Settings_GridMode, value));
    // The 3 from the unit is ignored and the value stays at its start, 0.
    EXPECT_EQ(value, 0);

    // The setup values that have a range are clamped to it.
    sound.setValueFromMachine(Sound_VelocityVolMode, 9, false);
    // 9 lies above the range and is brought down to its upper end, 3.
    ASSERT_TRUE(sound.getValue(Sound_VelocityVolMode, value));
    EXPECT_EQ(value, 3);
    juce::String text;
    ASSERT_TRUE(kit.getStringValue(Kit_Name, text));
    EXPECT_EQ(text, "NEW KIT");
    ASSERT_TRUE(sound.getStringValue(Sound_Name, text));
    EXPECT_EQ(text, "NEW SOUND");
}

TEST_F(QuillonObjects, TracksAreNamedByDefaultAndByTheirSounds)
{
    kit.getSound(0).setStringValueFromMachine(Sound_Name, "BIG KICK");
    kit.getSound(7).setStringValueFromMachine(Sound_Name, "");
    // An empty sound name drops the " - " as well, leaving "8:Cymbal". Tracks 8 to 15 are the MIDI
    // tracks A to H, 16 is the FX track, and numbers outside 0 to 16 give an empty string instead
    // of failing.
    const std::pair<int, const char*> cases[] = {
        {0, "1:Kick - BIG KICK"}, {1, "2:Snare - NEW SOUND"}, {7, "8:Cymbal"}, {8, "Midi A"},
        {15, "Midi H"},           {16, "FX"},                 {17, ""},          {-1, ""},
    };
    for (const auto& [track, name] : cases)
        EXPECT_EQ(kit.getTrackName(track), juce::String(name)) << track;
    // The free function knows no kit, so track 0 keeps its plain default although its sound was
    // renamed above.
    EXPECT_EQ(getTrackName(0), "1:Kick");
    EXPECT_EQ(getTrackName(8), "Midi A");
}
} // namespace
} // namespace linqora::quillon::Quillon
