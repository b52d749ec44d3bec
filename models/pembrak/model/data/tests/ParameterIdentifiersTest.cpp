/*
 * Pins the pool of parameter identifiers: how many there are, how their texts are formed, and that
 * a constant and an identifier made elsewhere from the same text are one pooled string. The pool's
 * order matters too, because the machine groups are located as the stretch between two known
 * members. The series lookups of the kit are checked at their ends, where an index outside the
 * series must give a null identifier.
 */
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

namespace linqora::pembrak
{
namespace
{
std::string textOf(const juce::Identifier& id)
{
    return id.toString().toStdString();
}

TEST(ParameterIdentifiers, VocabularyIsSixHundredSixUniqueTextsInFourFamilies)
{
    const auto& all = allParameterIdentifiers();
    ASSERT_EQ(all.size(), 606u);

    std::set<std::string> texts;
    std::map<std::string, int> families;
    std::size_t shortest = 1000, longest = 0;
    std::string longestText;
    for (const auto& id : all)
    {
        const auto text = textOf(id);
        EXPECT_TRUE(texts.insert(text).second) << "twice: " << text;
        // The parameter is unsigned char because std::isalnum is undefined for negative values,
        // which a plain char can hold.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            << text;
        shortest = std::min(shortest, text.size());
        if (text.size() > longest)
        {
            longest = text.size();
            longestText = text;
        }
        // The + 1 keeps the underscore in the key, so FX_Lfo1Speed counts under "FX_". A text
        // without an underscore would wrap npos to 0, count under an empty key and fail the
        // comparison below.
        families[text.substr(0, text.find('_') + 1)]++;
    }
    EXPECT_EQ(shortest, 7u);
    EXPECT_EQ(longest, 33u);
    EXPECT_EQ(longestText, "Settings_ExternalInMonoStereoMode");
    // The four families add up to the whole pool: 72 + 433 + 53 + 48 = 606. A new identifier
    // changes both numbers.
    EXPECT_EQ(families, (std::map<std::string, int>{{"FX_", 72}, {"Sound_", 433}, {"Kit_", 53}, {"Settings_", 48}}));
}

TEST(ParameterIdentifiers, ConstantsAreThePooledIdentifiersOfTheirTexts)
{
    // Data objects key their maps by identity: a lookup built from the same
    // text elsewhere (the editor core's settings lookups) must land on the
    // same pooled string.
    EXPECT_EQ(juce::Identifier("Sound_FilterFrequency"), Sound_FilterFrequency);
    EXPECT_EQ(juce::Identifier("Sound_FilterFrequency").getCharPointer().getAddress(),
              Sound_FilterFrequency.getCharPointer().getAddress());
    EXPECT_EQ(textOf(Sound_Portamento_Time), "Sound_Portamento_Time");
    EXPECT_EQ(textOf(Sound_SuperSawDeune), "Sound_SuperSawDeune");
    // Differ only in case, and are two values of two objects.
    EXPECT_NE(Kit_TrackLevelFx, Settings_TrackLevelFX);
    EXPECT_NE(FX_Lfo1Speed, Sound_Lfo1Speed);
}

TEST(ParameterIdentifiers, CommonGroupsAndMachineGroupsOfTheSound)
{
    const auto& all = allParameterIdentifiers();
    const auto first = std::find(all.begin(), all.end(), Sound_MCKickTune);
    const auto last = std::find(all.begin(), all.end(), Sound_SpTwinshotDecay);
    // Both ends must be found before the subtraction below means anything.
    ASSERT_NE(first, all.end());
    ASSERT_NE(last, all.end());
    EXPECT_EQ(last - first + 1, 315) << "the machine groups";
    const auto sounds = std::count_if(all.begin(), all.end(),
                                      [](const juce::Identifier& id) { return id.toString().startsWith("Sound_"); });
    // 433 sound identifiers less the 315 of the machines leave 118.
    EXPECT_EQ(sounds - 315, 118) << "the sound's common groups";
}

TEST(ParameterIdentifiers, KitSeriesLookupsEndWithTheirSeries)
{
    using Lookup = const juce::Identifier& (*)(unsigned);
    struct Case
    {
        const char* name;
        Lookup lookup;
        unsigned index;
        juce::Identifier expected;
    };
    // Each series has 13 members, so index 12 is the last and 13 the first outside. The track
    // levels end with the FX track instead of a number 13. The -1 wraps to the largest unsigned
    // value and must be refused like any other index beyond the end.
    const Case cases[] = {
        {"track level", getTrackLevelIdentifier, 0, Kit_TrackLevel1},
        {"track level", getTrackLevelIdentifier, 11, Kit_TrackLevel12},
        {"track level", getTrackLevelIdentifier, 12, Kit_TrackLevelFx},
        {"track level", getTrackLevelIdentifier, 13, {}},
        {"track level", getTrackLevelIdentifier, static_cast<unsigned>(-1), {}},
        {"layer mask", getLayerMaskIdentifier, 0, Kit_LayerMask1},
        {"layer mask", getLayerMaskIdentifier, 12, Kit_LayerMask13},
        {"layer mask", getLayerMaskIdentifier, 13, {}},
        {"choke mask", getChokeMaskIdentifier, 4, Kit_ChokeMask5},
        {"choke mask", getChokeMaskIdentifier, 12, Kit_ChokeMask13},
        {"choke mask", getChokeMaskIdentifier, 13, {}},
    };
    for (const auto& c : cases)
    {
        const auto& got = c.lookup(c.index);
        EXPECT_EQ(got, c.expected) << c.name << " " << c.index;
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.name << " " << c.index;
    }
    // Compares addresses, so a lookup that returned a fresh object on each call would fail.
    EXPECT_EQ(&getTrackLevelIdentifier(5), &getTrackLevelIdentifier(5)) << "one table, built once";
}
} // namespace
} // namespace linqora::pembrak
