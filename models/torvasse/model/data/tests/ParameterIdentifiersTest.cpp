/*
 * Checks the list of juce::Identifier constants as a whole and by sample. One test walks the list
 * to find repeated texts, check their prefix_Name shape and count them by prefix; another compares
 * chosen constants with literal spellings; the last rebuilds identifiers from their text and
 * expects the pooled string.
 */
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace linqora::torvasse
{
namespace
{
TEST(ParameterIdentifiers, FamiliesHaveTheirSizesAndNoTextTwice)
{
    std::map<std::string, int> families;
    std::set<std::string> texts;
    for (const auto& id : allParameterIdentifiers())
    {
        const std::string text = id.toString().toStdString();
        ASSERT_TRUE(texts.insert(text).second) << text << " twice";
        const auto underscore = text.find('_');
        // These two asserts guard the read below: without an underscore, find returns npos, and a
        // trailing underscore would leave no character to test.
        ASSERT_NE(underscore, std::string::npos) << text;
        ASSERT_LT(underscore + 1, text.size()) << text;
        // The cast matters because std::isupper is undefined for a negative char value.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text[underscore + 1]))) << text;
        ++families[text.substr(0, underscore)];
    }
    // Comparing the whole map also fails on an unexpected fifth prefix. The counts add up to 409
    // texts.
    EXPECT_EQ(families, (std::map<std::string, int>{{"Sound", 305}, {"FX", 37}, {"Kit", 30}, {"Settings", 37}}));
}

TEST(ParameterIdentifiers, TextsAreTheUnitsOwnSpellings)
{
    struct Case
    {
        const juce::Identifier& constant;
        const char* text;
    };
    const Case cases[] = {
        {Sound_XyClassicDecayTime, "Sound_XyClassicDecayTime"},
        {Sound_XtClassicSweepTime, "Sound_XtClassicSweepTime"},
        {Sound_DVCOOsc1Tune, "Sound_DVCOOsc1Tune"},
        {Sound_BdSilkyVCOClick, "Sound_BdSilkyVCOClick"},
        {Sound_SdNaturalNoiseHPF, "Sound_SdNaturalNoiseHPF"},
        {Sound_NoiseGenLPReso, "Sound_NoiseGenLPReso"},
        {Sound_DeTrackLength, "Sound_DeTrackLength"},
        {Sound_AftertouchDDestination, "Sound_AftertouchDDestination"},
        {FX_DelayPingPong, "FX_DelayPingPong"},
        {FX_None, "FX_None"},
        {Kit_Performance12Value, "Kit_Performance12Value"},
        {Kit_TrackLevelFx, "Kit_TrackLevelFx"},
        {Kit_RetrigAlwaysActiveMask, "Kit_RetrigAlwaysActiveMask"},
        {Settings_TrackSolo12, "Settings_TrackSolo12"},
        {Settings_MidiTurboSpeed, "Settings_MidiTurboSpeed"},
        {Settings_GridMode, "Settings_GridMode"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.constant.toString(), juce::String(c.text));
}

TEST(ParameterIdentifiers, AnIdentifierMadeFromItsTextIsTheSameObject)
{
    for (const auto& id : allParameterIdentifiers())
    {
        const juce::Identifier rebuilt(id.toString());
        EXPECT_EQ(rebuilt, id) << id.toString();
        // JUCE keeps one pooled copy of each identifier text and compares identifiers by its
        // address, so a second copy of a text would make equal names compare unequal.
        EXPECT_EQ(rebuilt.getCharPointer().getAddress(), id.getCharPointer().getAddress())
            << id.toString() << " is not the pooled string";
    }
    EXPECT_EQ(juce::Identifier("Sound_XyClassicDecayTime").getCharPointer().getAddress(),
              Sound_XyClassicDecayTime.getCharPointer().getAddress());
}
} // namespace
} // namespace linqora::torvasse
