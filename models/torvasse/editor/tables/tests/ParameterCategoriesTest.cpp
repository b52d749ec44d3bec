/*
 * Checks which parameter categories a track kind offers, and the title and identifier list behind
 * a category. Tables of cases go through three lookups: categories by kind, title by category and
 * machine number, and identifiers by category, FX flag and machine number. The machine category
 * has its own test, as its answers depend on the machine number. For the others the tests pass
 * machine 0.
 */
#include "models/torvasse/editor/tables/ParameterCategories.h"

#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::torvasse
{
namespace
{
using C = ParameterCategory;

TEST(ParameterCategories, MenusByKind)
{
    struct Case
    {
        int kind;
        std::vector<int> categories;
    };
    // Kinds 1 and 3 are kinds 0 and 2 with the LFO added at the end. The numbers just outside, 4
    // and -1, give an empty menu. The vectors are compared whole, so the order counts too.
    const Case cases[] = {
        {0, {C::Machine, C::Sample, C::Filter, C::Amp}},
        {1, {C::Machine, C::Sample, C::Filter, C::Amp, C::Lfo}},
        {2, {C::Delay, C::Reverb, C::Dist, C::Compressor}},
        {3, {C::Delay, C::Reverb, C::Dist, C::Compressor, C::Lfo}},
        {4, {}},
        {-1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getParameterCategories(c.kind), c.categories) << c.kind;
}

TEST(ParameterCategories, TitlesAndListsOnASoundTrackAndTheFxTrack)
{
    struct Case
    {
        int category;
        const char* title;
        size_t onSound;
        size_t onFx;
        const juce::Identifier* first; // of whichever list is not empty
        const juce::Identifier* last;
    };
    const Case cases[] = {
        {C::Sample, "Sample", 8, 0, &Sound_SampleTune, &Sound_SampleLevel},
        {C::Amp, "Amp", 9, 0, &Sound_AmpAttack, &Sound_AmpReverbSend},
        {C::Filter, "Filter", 8, 0, &Sound_FilterEnvDepth, &Sound_FilterResonance},
        {C::Delay, "Delay", 0, 8, &FX_DelayTime, &FX_DelayVolume},
        {C::Reverb, "Reverb", 0, 7, &FX_ReverbPreDelay, &FX_ReverbVolume},
        {C::Dist, "Dist", 0, 5, &FX_DistAmount, &FX_ReverbDistComp},
        {C::Compressor, "Compressor", 0, 8, &FX_CompressorThreshold, &FX_CompressorVolume},
        {C::Empty, "Empty", 0, 0, nullptr, nullptr},
        {3, "Error", 0, 0, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(getParameterCategoryTitle(c.category, 0), juce::String(c.title));
        const auto sound = getParameterCategoryIdentifiers(c.category, false, 0);
        const auto fx = getParameterCategoryIdentifiers(c.category, true, 0);
        EXPECT_EQ(sound.size(), c.onSound);
        EXPECT_EQ(fx.size(), c.onFx);
        // At most one of the two lists is filled in these cases, so this picks the one to check.
        // When both are empty it is the empty fx list, and front() is not reached.
        const auto& list = sound.empty() ? fx : sound;
        if (c.first != nullptr && ! list.empty())
        {
            EXPECT_EQ(list.front(), *c.first);
            EXPECT_EQ(list.back(), *c.last);
        }
    }
    // The LFO is the track's own.
    const auto soundLfo = getParameterCategoryIdentifiers(C::Lfo, false, 0);
    const auto fxLfo = getParameterCategoryIdentifiers(C::Lfo, true, 0);
    // The sizes are asserted, so that front() and index 6 below read elements that exist.
    ASSERT_EQ(soundLfo.size(), 7u);
    ASSERT_EQ(fxLfo.size(), 8u);
    EXPECT_EQ(soundLfo.front(), Sound_LfoMult);
    EXPECT_EQ(fxLfo.front(), FX_LfoSpeed);
    EXPECT_EQ(fxLfo[6], FX_LfoDest);
}

TEST(ParameterCategories, TheMachinesCategoryIsTheSoundsMachine)
{
    // Each number must give the same answer through the category as from the model directly,
    // including -1. On the FX track the machine category has no identifiers for these numbers.
    for (const int machine : {0, 8, 27, 34, 52, 53, -1})
    {
        SCOPED_TRACE(machine);
        EXPECT_EQ(getParameterCategoryTitle(C::Machine, machine), Torvasse::getMachineCodeAndName(machine).first);
        EXPECT_EQ(getParameterCategoryIdentifiers(C::Machine, false, machine),
                  Torvasse::getMachineParameterIds(machine));
        EXPECT_TRUE(getParameterCategoryIdentifiers(C::Machine, true, machine).empty());
    }
    EXPECT_EQ(getParameterCategoryTitle(C::Machine, 53), "Incomplete mapping");
    EXPECT_EQ(getParameterCategoryIdentifiers(C::Machine, false, 2).size(), 8u);
}
} // namespace
} // namespace linqora::torvasse
