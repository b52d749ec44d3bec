/*
 * Guards the full set of parameter keys: how many there are, how they are spelt and ordered, which
 * ones are shared with the Pembrak model, and how modulation slots map to them. Most checks reduce
 * identifiers to text with textOf, then group them with familyOf or look them up in a set from
 * textsOf. Text alone cannot show that two names mean the same object, so some tests compare
 * addresses as well. The slot tests run a table of accessor functions through valid and invalid
 * slots.
 */
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
std::string textOf(const juce::Identifier& id)
{
    return id.toString().toStdString();
}

// The CV outputs' keys begin "Cv1" .. "Cv4" with no underscore; every other
// family is the text up to its first underscore.
std::string familyOf(const std::string& text)
{
    // The test is case-sensitive, so "CV_Lfo1Speed" does not match and falls through to the
    // underscore rule. The size check comes before the read of the third character.
    // "Cv1ValueVoltageMix" gives "Cv".
    if (text.rfind("Cv", 0) == 0 && text.size() > 2 && text[2] >= '1' && text[2] <= '4')
        return "Cv";
    // Only the first underscore counts, and it stays in the result: "Click_Tonal_Enabled" gives
    // "Click_". A text without one becomes a family of its own, which the expected family counts
    // would then reject.
    const auto underscore = text.find('_');
    return underscore == std::string::npos ? text : text.substr(0, underscore + 1);
}

// A set drops order and repeats, which is enough for the membership checks here; uniqueness is
// tested separately, on the full list.
std::set<std::string> textsOf(const std::vector<juce::Identifier>& ids)
{
    std::set<std::string> texts;
    for (const auto& id : ids)
        texts.insert(textOf(id));
    return texts;
}

TEST(BrennicParameterIdentifiers, NineFamiliesOfUniqueTexts)
{
    const auto& all = allParameterIdentifiers();
    std::set<std::string> texts;
    std::map<std::string, int> families;
    for (const auto& id : all)
    {
        const auto text = textOf(id);
        EXPECT_FALSE(text.empty());
        // insert reports false in second when the text is already there, so a repeat is named at
        // once instead of only showing up as a wrong total.
        EXPECT_TRUE(texts.insert(text).second) << "twice: " << text;
        ++families[familyOf(text)];
    }
    // The nine counts add up to the 726 checked below. Adding or removing a key means changing
    // both its family's count and the total.
    const std::map<std::string, int> expected{
        {"Cv", 40},       {"Click_", 7}, {"Midi_", 31},   {"Globals_", 6}, {"Settings_", 47},
        {"CV_", 125},     {"FX_", 113},  {"Sound_", 164}, {"Kit_", 193},
    };
    // Comparing whole maps also catches a family that is not expected at all, such as one created
    // by a misspelt prefix.
    EXPECT_EQ(families, expected);
    EXPECT_EQ(texts.size(), 726u);
}

// Records a family only when it differs from the one before, so a family split into two runs
// appears twice and fails: Cv, Click_, Cv would give three entries.
TEST(BrennicParameterIdentifiers, FamiliesComeInDefinitionOrder)
{
    const std::vector<std::string> order{"Cv",  "Click_", "Midi_",  "Globals_", "Settings_",
                                         "CV_", "FX_",    "Sound_", "Kit_"};
    std::vector<std::string> seen;
    for (const auto& id : allParameterIdentifiers())
    {
        const auto family = familyOf(textOf(id));
        if (seen.empty() || seen.back() != family)
            seen.push_back(family);
    }
    EXPECT_EQ(seen, order);
}

// Each row is checked from both sides: the irregular text must exist and the regular one must not,
// so neither renaming a key nor adding a tidy twin passes.
TEST(BrennicParameterIdentifiers, IrregularSpellingsAreKept)
{
    struct Case
    {
        const char* kept;
        const char* regular; // what a tidy-up would have made of it
    };
    const std::vector<Case> cases{
        {"Cv1ValueVoltageMix", "Cv1ValueVoltageMin"},
        {"Cv2ValueVoltageMix", "Cv2ValueVoltageMin"},
        {"Cv3ValueVoltageMix", "Cv3ValueVoltageMin"},
        {"Cv4ValueVoltageMix", "Cv4ValueVoltageMin"},
        {"Click_Tonal_Enabled", "Click_TonalEnabled"},
        {"Settings_TrackKbdTransposemask", "Settings_TrackKbdTransposeMask"},
        {"FX_ReverbSendlevel", "FX_ReverbSendLevel"},
        {"CV_NoteSlidetime1", "CV_NoteSlideTime1"},
        {"CV_NoteSlidetime4", "CV_NoteSlideTime4"},
        {"FX_ExtIn1Lev", "FX_ExtIn1Level"},
        {"FX_ExtIn2Lev", "FX_ExtIn2Level"},
    };
    const auto texts = textsOf(allParameterIdentifiers());
    for (const auto& c : cases)
    {
        EXPECT_EQ(texts.count(c.kept), 1u) << c.kept;
        EXPECT_EQ(texts.count(c.regular), 0u) << c.regular;
    }
    // The table works on texts alone; these lines tie the C++ constants to the same spellings.
    EXPECT_EQ(textOf(Cv1ValueVoltageMix), "Cv1ValueVoltageMix");
    EXPECT_EQ(textOf(FX_ReverbSendlevel), "FX_ReverbSendlevel");
    EXPECT_EQ(textOf(Click_Tonal_Enabled), "Click_Tonal_Enabled");
    // The neighbours of the reverb's send level keep the capital.
    EXPECT_EQ(textOf(FX_DelaySendLevel), "FX_DelaySendLevel");
    EXPECT_EQ(textOf(FX_ChorusSendLevel), "FX_ChorusSendLevel");
}

TEST(BrennicParameterIdentifiers, AKeyRebuiltFromItsTextIsTheConstant)
{
    for (const auto& id : allParameterIdentifiers())
    {
        // Built from a string, so it goes through the identifier pool again instead of copying the
        // existing one.
        const juce::Identifier rebuilt{id.toString()};
        EXPECT_EQ(rebuilt, id) << textOf(id);
        // Equal means one pooled string, not two equal ones.
        EXPECT_EQ(rebuilt.getCharPointer().getAddress(), id.getCharPointer().getAddress()) << textOf(id);
    }
}

// Identifiers with equal text compare equal even when they are separate constants, so sharing has
// to be shown by the address of the objects themselves. The count of 108 is taken by text over the
// whole set, and the address checks sample one key each from Settings, FX, Sound and Kit.
TEST(BrennicParameterIdentifiers, TheKeysBothModelsKnowAreThePembraksObjects)
{
    const auto pembrakTexts = textsOf(pembrak::allParameterIdentifiers());
    int shared = 0;
    for (const auto& id : allParameterIdentifiers())
        if (pembrakTexts.count(textOf(id)) != 0)
            ++shared;
    EXPECT_EQ(shared, 108);

    // One object, not two constants of the same text.
    EXPECT_EQ(&Settings_Tempo, &pembrak::Settings_Tempo);
    EXPECT_EQ(&FX_DelayTime, &pembrak::FX_DelayTime);
    EXPECT_EQ(&Sound_BreathDDestination, &pembrak::Sound_BreathDDestination);
    EXPECT_EQ(&Kit_TrackLevelFx, &pembrak::Kit_TrackLevelFx);

    // Keys both models' descriptions share but the Pembrak's set lacks: the
    // Brennic's own constants, the Pembrak's set untouched.
    const std::vector<std::string> brennicOnly{
        "Settings_ActiveFxParamPage", "Settings_ActiveSong",   "Settings_SongMode",      "Settings_PatternChangeMode",
        "Sound_AccentLevel",          "Kit_Performance1Value", "Kit_Performance2Value",  "Kit_Performance3Value",
        "Kit_Performance4Value",      "Kit_Performance5Value", "Kit_Performance6Value",  "Kit_Performance7Value",
        "Kit_Performance8Value",      "Kit_Performance9Value", "Kit_Performance10Value",
    };
    // Each listed text must be missing from one set and present in the other, so adding it to the
    // Pembrak's set fails here.
    const auto brennicTexts = textsOf(allParameterIdentifiers());
    for (const auto& text : brennicOnly)
    {
        EXPECT_EQ(pembrakTexts.count(text), 0u) << text;
        EXPECT_EQ(brennicTexts.count(text), 1u) << text;
    }
    // A fixed size shows that the other model's set has not grown or shrunk, whichever key is
    // involved.
    EXPECT_EQ(pembrak::allParameterIdentifiers().size(), 606u);
}

using Accessor = const juce::Identifier& (*)(unsigned);

// Describes one accessor and the two text halves around its slot letter, so the expected key can
// be built instead of listed for every slot.
struct AccessorCase
{
    const char* name;
    // Returns a reference, which lets the test compare the identity of the returned objects and
    // not just their text.
    Accessor accessor;
    const char* stem; // family prefix and source
    const char* kind;
};

// CV and Sound have a destination and a depth for each of five sources, while FX has destinations
// only, which makes 25 rows.
const std::vector<AccessorCase>& accessorCases()
{
    static const std::vector<AccessorCase> cases{
        {"CvVelocityDestination", Brennic::getCvVelocityDestinationIdentifier, "CV_Velocity", "Destination"},
        {"CvVelocityDepth", Brennic::getCvVelocityDepthIdentifier, "CV_Velocity", "Depth"},
        {"CvPitchBendDestination", Brennic::getCvPitchBendDestinationIdentifier, "CV_PitchBend", "Destination"},
        {"CvPitchBendDepth", Brennic::getCvPitchBendDepthIdentifier, "CV_PitchBend", "Depth"},
        {"CvModWheelDestination", Brennic::getCvModWheelDestinationIdentifier, "CV_ModWheel", "Destination"},
        {"CvModWheelDepth", Brennic::getCvModWheelDepthIdentifier, "CV_ModWheel", "Depth"},
        {"CvBreathDestination", Brennic::getCvBreathDestinationIdentifier, "CV_Breath", "Destination"},
        {"CvBreathDepth", Brennic::getCvBreathDepthIdentifier, "CV_Breath", "Depth"},
        {"CvAftertouchDestination", Brennic::getCvAftertouchDestinationIdentifier, "CV_Aftertouch", "Destination"},
        {"CvAftertouchDepth", Brennic::getCvAftertouchDepthIdentifier, "CV_Aftertouch", "Depth"},
        {"FxVelocityDestination", Brennic::getFxVelocityDestinationIdentifier, "FX_Velocity", "Destination"},
        {"FxPitchBendDestination", Brennic::getFxPitchBendDestinationIdentifier, "FX_PitchBend", "Destination"},
        {"FxModWheelDestination", Brennic::getFxModWheelDestinationIdentifier, "FX_ModWheel", "Destination"},
        {"FxBreathDestination", Brennic::getFxBreathDestinationIdentifier, "FX_Breath", "Destination"},
        {"FxAftertouchDestination", Brennic::getFxAftertouchDestinationIdentifier, "FX_Aftertouch", "Destination"},
        {"SoundVelocityDestination", Brennic::getSoundVelocityDestinationIdentifier, "Sound_Velocity", "Destination"},
        {"SoundVelocityDepth", Brennic::getSoundVelocityDepthIdentifier, "Sound_Velocity", "Depth"},
        {"SoundPitchBendDestination", Brennic::getSoundPitchBendDestinationIdentifier, "Sound_PitchBend",
         "Destination"},
        {"SoundPitchBendDepth", Brennic::getSoundPitchBendDepthIdentifier, "Sound_PitchBend", "Depth"},
        {"SoundModWheelDestination", Brennic::getSoundModWheelDestinationIdentifier, "Sound_ModWheel", "Destination"},
        {"SoundModWheelDepth", Brennic::getSoundModWheelDepthIdentifier, "Sound_ModWheel", "Depth"},
        {"SoundBreathDestination", Brennic::getSoundBreathDestinationIdentifier, "Sound_Breath", "Destination"},
        {"SoundBreathDepth", Brennic::getSoundBreathDepthIdentifier, "Sound_Breath", "Depth"},
        {"SoundAftertouchDestination", Brennic::getSoundAftertouchDestinationIdentifier, "Sound_Aftertouch",
         "Destination"},
        {"SoundAftertouchDepth", Brennic::getSoundAftertouchDepthIdentifier, "Sound_Aftertouch", "Depth"},
    };
    return cases;
}

TEST(BrennicModulationSlotLookups, SlotsAToEGiveTheirKeysAndLaterSlotsTheOneEmptyIdentifier)
{
    const auto allTexts = textsOf(allParameterIdentifiers());
    // Set by the first accessor's first invalid slot, then compared with every later invalid
    // result across all accessors.
    const juce::Identifier* empty = nullptr;
    for (const auto& c : accessorCases())
    {
        SCOPED_TRACE(c.name);
        for (unsigned slot = 0; slot < 5; ++slot)
        {
            // Slot 2 of CvVelocityDepth gives "CV_Velocity" + 'C' + "Depth". The cast is required
            // because 'A' + slot is an unsigned number, which cannot be appended to a string as a
            // character.
            const std::string expected = std::string(c.stem) + static_cast<char>('A' + slot) + c.kind;
            // Must stay a reference: a copy would have its own address and break the identity
            // check below.
            const auto& got = c.accessor(slot);
            EXPECT_EQ(textOf(got), expected);
            EXPECT_EQ(allTexts.count(expected), 1u) << expected;
            // The same key object each call: the table is built once.
            EXPECT_EQ(&c.accessor(slot), &got);
        }
        // 5 is the first slot after E. Converting -1 to unsigned gives the same value as UINT_MAX,
        // so a caller's wrapped negative slot is covered too.
        for (const unsigned slot : {5u, 6u, 100u, static_cast<unsigned>(-1), UINT_MAX})
        {
            const auto& got = c.accessor(slot);
            EXPECT_TRUE(got.isNull()) << slot;
            EXPECT_TRUE(got.toString().isEmpty()) << slot;
            if (empty == nullptr)
                empty = &got;
            EXPECT_EQ(&got, empty) << "every lookup shares one empty identifier";
        }
    }
}

// Slots 0, 2 and 4 stand for A, C and E. This links the accessors to the named constants, where
// the test above knows only texts.
TEST(BrennicModulationSlotLookups, TheSlotKeysAreTheConstants)
{
    EXPECT_EQ(Brennic::getSoundVelocityDepthIdentifier(0), Sound_VelocityADepth);
    EXPECT_EQ(Brennic::getSoundVelocityDepthIdentifier(4), Sound_VelocityEDepth);
    EXPECT_EQ(Brennic::getCvBreathDestinationIdentifier(2), CV_BreathCDestination);
    EXPECT_EQ(Brennic::getFxAftertouchDestinationIdentifier(4), FX_AftertouchEDestination);
}
} // namespace
} // namespace linqora::brennic
