/*
 * Pins the keys of the parameter identifiers: their texts, their number per family or source
 * library, and which constants are the very objects of another library. The tests walk the
 * header's lists of own, whole and shared keys, turn each key into text with textOf, and hold
 * counts and sets against fixed tables. A key that is added, dropped or moved to another library
 * has to be matched in those counts.
 */
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace linqora::marrowin2
{
namespace
{
std::string textOf(const juce::Identifier& identifier)
{
    return identifier.toString().toStdString();
}

// The family of an own key, told apart by its machine word or kit prefix.
std::string familyOf(const std::string& text)
{
    // The first prefix that fits wins, so Kit_LayerMask has to stand before the shorter Kit_. With
    // the two swapped, the three layer masks would count as voice allocation, 67 instead of 64.
    const std::pair<const char*, const char*> prefixes[] = {
        {"Sound_Fm", "fm tone"},       {"Sound_Va", "wavetone"},        {"Sound_Drum", "fm drum"},
        {"Sound_Swarmer", "swarmer"},  {"Kit_LayerMask", "layer masks"}, {"Kit_", "voice allocation"},
    };
    for (const auto& [prefix, family] : prefixes)
        if (text.rfind(prefix, 0) == 0)
            return family;
    // A key of no known family gets an entry of its own in the count, which the expected map
    // lacks, so the comparison fails.
    return "?";
}

TEST(Marrowin2ParameterIdentifiers, OwnKeysComeInTheirFamiliesAndNoTextTwice)
{
    std::map<std::string, int> families;
    std::set<std::string> texts;
    for (const auto& identifier : ownParameterIdentifiers())
    {
        const auto text = textOf(identifier);
        EXPECT_TRUE(texts.insert(text).second) << text << " twice";
        families[familyOf(text)]++;
    }
    const std::map<std::string, int> expected{
        {"fm tone", 14}, {"wavetone", 25}, {"fm drum", 30}, {"swarmer", 8}, {"layer masks", 3}, {"voice allocation", 64},
    };
    EXPECT_EQ(families, expected);

    // Every key the model uses, the borrowed ones too, is there once: no own
    // key repeats a borrowed one.
    std::set<std::string> everyText;
    for (const auto& identifier : allParameterIdentifiers())
        EXPECT_TRUE(everyText.insert(textOf(identifier)).second) << textOf(identifier) << " twice";
}

TEST(Marrowin2ParameterIdentifiers, ConstantsCarryTheirNameAndEqualIdentifiersMadeFromIt)
{
    const std::pair<const juce::Identifier*, const char*> cases[] = {
        {&Sound_FmAbLevel, "Sound_FmAbLevel"},
        {&Sound_FmAbDelay, "Sound_FmAbDelay"},
        {&Sound_FmPitch24, "Sound_FmPitch24"},
        {&Sound_FmB2KeyScale, "Sound_FmB2KeyScale"},
        {&Sound_VaMasterTuneFine, "Sound_VaMasterTuneFine"},
        {&Sound_DrumPhaseWave1, "Sound_DrumPhaseWave1"},
        {&Sound_SwarmerWaveSwarm, "Sound_SwarmerWaveSwarm"},
        {&Kit_LayerMask14, "Kit_LayerMask14"},
        {&Kit_VoiceReuse16, "Kit_VoiceReuse16"},
        {&Kit_VoiceAmount1, "Kit_VoiceAmount1"},
        // Borrowed keys.
        {&Sound_FmAlgorithm, "Sound_FmAlgorithm"},
        {&FX_CompressorRatio, "FX_CompressorRatio"},
        {&Sound_Lfo3Depth, "Sound_Lfo3Depth"},
        {&Settings_TrackSolo16, "Settings_TrackSolo16"},
        {&Kit_None, "Kit_None"},
    };
    for (const auto& [constant, text] : cases)
    {
        // The constant is checked as text first, then against an identifier made afresh from that
        // text: juce pools the strings, so equal text has to lead to an equal identifier.
        EXPECT_EQ(textOf(*constant), text);
        // A key read back from saved plug-in state finds its parameter.
        EXPECT_EQ(*constant, juce::Identifier(juce::String(text)));
    }
    for (const auto& identifier : ownParameterIdentifiers())
        EXPECT_EQ(identifier, juce::Identifier(identifier.toString()));
}

TEST(Marrowin2ParameterIdentifiers, SecondGenerationNamesAreKeysOfTheirOwn)
{
    // Identifiers are case-sensitive, so Ab and AB are two keys. Each constant is held against the
    // library's namesake, and two of the three also against an identifier made from the other
    // spelling.
    EXPECT_NE(Sound_FmAbLevel, marrowin::Sound_FmABLevel);
    EXPECT_NE(Sound_FmAbLevel, juce::Identifier("Sound_FmABLevel"));
    EXPECT_NE(Sound_FmAbDelay, marrowin::Sound_FmABDelay);
    EXPECT_NE(Sound_FmPitch24, marrowin::Sound_FmPitch2_4);
    EXPECT_NE(Sound_FmPitch24, juce::Identifier("Sound_FmPitch2_4"));
}

TEST(Marrowin2ParameterIdentifiers, EveryBorrowedKeyIsTheConstantOfTheLibraryNamedForIt)
{
    std::map<std::string, int> byLibrary;
    std::set<std::string> names;
    for (const auto& source : sharedIdentifierSources())
    {
        EXPECT_EQ(textOf(*source.identifier), source.name);
        EXPECT_TRUE(names.insert(source.name).second) << source.name << " twice";
        byLibrary[source.library]++;
    }
    // The six counts add up to 351 borrowed keys. A key taken from another library changes two of
    // them even when its name stays the same.
    const std::map<std::string, int> expected{
        {"pembrak", 187}, {"torvasse", 5}, {"brennic", 8}, {"quillon", 15}, {"quillon2", 91}, {"marrowin", 45},
    };
    EXPECT_EQ(byLibrary, expected);

    // The very objects of the libraries named, so both FM models hold the
    // same constant where they share a key.
    const std::pair<const juce::Identifier*, const juce::Identifier*> same[] = {
        {&Sound_FilterAttack, &pembrak::Sound_FilterAttack},
        {&FX_CompressorThreshold, &torvasse::FX_CompressorThreshold},
        {&FX_DelayMode, &brennic::FX_DelayMode},
        {&FX_CompressorDryWetMix, &quillon::FX_CompressorDryWetMix},
        {&Sound_LegacyFilterSwitch, &quillon2::Sound_LegacyFilterSwitch},
        {&Kit_VoiceReuse4, &marrowin::Kit_VoiceReuse4},
        {&Settings_ActiveBank, &marrowin::Settings_ActiveBank},
        {&Settings_ActiveFxParamPage, &marrowin::Settings_ActiveFxParamPage},
    };
    // Both sides are pointers, so this compares addresses: a copy with the same text would be
    // equal as an identifier and still fail here.
    for (const auto& [ours, theirs] : same)
        EXPECT_EQ(ours, theirs) << textOf(*ours);
}
TEST(Marrowin2ParameterIdentifiers, TheKitsTrackFamiliesAreLookedUpByTrack)
{
    const std::pair<const juce::Identifier& (*)(int), const char*> families[] = {
        {getKitLayerMaskIdentifier, "Kit_LayerMask"},     {getKitLockedVoicesIdentifier, "Kit_LockedVoices"},
        {getKitUnisonIdentifier, "Kit_Unison"},           {getKitUnisonSpreadIdentifier, "Kit_UnisonSpread"},
        {getKitVoiceReuseIdentifier, "Kit_VoiceReuse"},   {getKitVoiceAmountIdentifier, "Kit_VoiceAmount"},
    };
    for (const auto& [lookup, name] : families)
    {
        // Tracks count from 0 in the call and from 1 in the key: track 0 gives Kit_LayerMask1,
        // track 15 gives Kit_LayerMask16.
        for (int track = 0; track < kTrackCount; ++track)
            EXPECT_EQ(lookup(track).toString(), juce::String(name) + juce::String(track + 1)) << name;
        // One step outside either end gives a null identifier, so a caller can tell a wrong track
        // by testing the result.
        EXPECT_TRUE(lookup(-1).isNull()) << name;
        EXPECT_TRUE(lookup(kTrackCount).isNull()) << name;
    }
    EXPECT_EQ(getKitLayerMaskIdentifier(0), Kit_LayerMask1);
    EXPECT_EQ(getKitVoiceAmountIdentifier(15), Kit_VoiceAmount16);
}
} // namespace
} // namespace linqora::marrowin2
