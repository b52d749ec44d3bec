#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace linqora::marrowin
{
namespace
{
std::string textOf(const juce::Identifier& identifier)
{
    return identifier.toString().toStdString();
}

// The family of an own key, told apart the way its readers tell them: FX,
// trig portamento, filter and amp additions, the FM engine, ratio offsets,
// arpeggiator, key scaling and the kit's voice allocation.
std::string familyOf(const std::string& text)
{
    const std::pair<const char*, const char*> prefixes[] = {
        {"FX_", "fx"},
        {"Sound_TrigPortamento", "portamento"},
        {"Sound_RatioOffset", "ratio offsets"},
        {"Sound_Fm", "fm"},
        {"Sound_Arp", "arpeggiator"},
        {"Sound_DefaultArp", "arpeggiator"},
        {"Sound_KeyScaling", "key scaling"},
        {"Sound_", "filter and amp"},
        {"Kit_", "voice allocation"},
    };
    for (const auto& [prefix, family] : prefixes)
        if (text.rfind(prefix, 0) == 0)
            return family;
    return "?";
}

TEST(MarrowinParameterIdentifiers, OwnKeysComeInTheirFamiliesAndNoTextTwice)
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
        {"fx", 8},           {"portamento", 7},  {"filter and amp", 4}, {"fm", 31},
        {"ratio offsets", 4}, {"arpeggiator", 22}, {"key scaling", 3},    {"voice allocation", 21},
    };
    EXPECT_EQ(families, expected);

    // Every key the model uses, the shared ones too, is there once.
    std::set<std::string> everyText;
    for (const auto& identifier : allParameterIdentifiers())
        EXPECT_TRUE(everyText.insert(textOf(identifier)).second) << textOf(identifier) << " twice";
}

TEST(MarrowinParameterIdentifiers, ConstantsCarryTheirNameAndEqualIdentifiersMadeFromIt)
{
    const std::pair<const juce::Identifier*, const char*> cases[] = {
        {&Sound_FmPitch2_4, "Sound_FmPitch2_4"},
        {&Sound_DefaultArpNoteLength, "Sound_DefaultArpNoteLength"},
        {&Sound_ArpPatternNote16, "Sound_ArpPatternNote16"},
        {&Sound_FmABDelay, "Sound_FmABDelay"},
        {&Sound_RatioOffsetB2, "Sound_RatioOffsetB2"},
        {&FX_MasterStereoReverbSend, "FX_MasterStereoReverbSend"},
        {&Kit_VoiceReuse4, "Kit_VoiceReuse4"},
        {&Kit_VoiceAllocationVoiceSteal, "Kit_VoiceAllocationVoiceSteal"},
        // Shared keys, defined here or brought in.
        {&Sound_TrigLfoTrig, "Sound_TrigLfoTrig"},
        {&Kit_None, "Kit_None"},
        {&Settings_ActiveBank, "Settings_ActiveBank"},
        {&Sound_BreathDDestination, "Sound_BreathDDestination"},
        {&FX_MasterStereoInputPan, "FX_MasterStereoInputPan"},
    };
    for (const auto& [constant, text] : cases)
    {
        EXPECT_EQ(textOf(*constant), text);
        // A key read back from saved plug-in state finds its parameter.
        EXPECT_EQ(*constant, juce::Identifier(juce::String(text)));
    }
    for (const auto& identifier : ownParameterIdentifiers())
        EXPECT_EQ(identifier, juce::Identifier(identifier.toString()));
}

TEST(MarrowinParameterIdentifiers, EverySharedKeyIsTheConstantOfTheLibraryNamedForIt)
{
    // The libraries whose keys the Marrowin takes; each name comes from the
    // first model that has it, and none is defined twice.
    const std::set<std::string> libraries{"pembrak", "brennic", "quillon", "quillon2", "marrowin"};
    std::map<std::string, int> byLibrary;
    std::set<std::string> names;
    for (const auto& source : sharedIdentifierSources())
    {
        EXPECT_EQ(textOf(*source.identifier), source.name);
        EXPECT_TRUE(libraries.count(source.library)) << source.name << " from " << source.library;
        EXPECT_TRUE(names.insert(source.name).second) << source.name << " twice";
        byLibrary[source.library]++;
    }
    EXPECT_EQ(byLibrary["marrowin"], 11); // the record roots, the trig values, Kit_None, the active bank
    EXPECT_EQ(names.size(), 178U);
    // Keys the Marrowin shares with the Pembrak are the very same objects.
    EXPECT_EQ(&Sound_FilterFrequency, &pembrak::Sound_FilterFrequency);
    EXPECT_EQ(&FX_MasterLevel, &quillon2::FX_MasterLevel);
}
} // namespace
} // namespace linqora::marrowin

namespace linqora::marrowin
{
namespace
{
TEST(MarrowinParameterIdentifiers, TrackLookupsNameTracksOneToFourOnly)
{
    struct Lookup
    {
        const juce::Identifier& (*lookUp)(int);
        const char* stem;
    };
    const Lookup lookups[] = {
        {getKitTrackLevelIdentifier, "Kit_TrackLevel"}, {getKitPatternTrackMuteIdentifier, "Kit_PatternTrackMute"},
        {getLockedVoicesIdentifier, "Kit_LockedVoices"}, {getUnisonIdentifier, "Kit_Unison"},
        {getUnisonSpreadIdentifier, "Kit_UnisonSpread"}, {getLayerIdentifier, "Kit_Layer"},
        {getVoiceReuseIdentifier, "Kit_VoiceReuse"},
    };
    for (const auto& [lookUp, stem] : lookups)
    {
        for (int track = 0; track < kTrackCount; ++track)
            EXPECT_EQ(lookUp(track).toString(), juce::String(stem) + juce::String(track + 1));
        EXPECT_TRUE(lookUp(-1).isNull()) << stem;
        EXPECT_TRUE(lookUp(kTrackCount).isNull()) << stem;
    }
}
} // namespace
} // namespace linqora::marrowin
