/*
 * Tests the modulation sources of a sound and what their parameters lead to. A source map pairs
 * destinations with depths slot by slot, and addModulationSourceParameters registers one source of
 * such a map on a data object. Two resolvers then read current values from the object: one swaps
 * an LFO's start phase for its slew depending on the waveform, the other turns a destination value
 * into the parameter it addresses, depending on machine and filter type. Both must cope with an
 * object that lacks the parameters they consult.
 */
#include "models/quillon2/model/common/SoundModulation.h"

#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
// A bare data object: only what a test registers on it.
class Bare : public editor_core::MachineDataObject
{
public:
    using MachineDataObject::describeParameter;
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

TEST(Quillon2SoundModulation, TheNineSourcesInTheirOrderWithTheirSlots)
{
    const std::vector<std::pair<int, juce::String>> expected{
        {0, "LFO1"},       {1, "LFO2"},   {2, "LFO3"},       {3, "Velocity"},     {4, "Pitch Bend"},
        {5, "Mod Wheel"},  {6, "Breath"}, {7, "Aftertouch"}, {8, "Key Tracking"},
    };
    EXPECT_EQ(soundModulationSourceList(), expected);
    for (const auto& [number, source] : soundModulationSources())
    {
        SCOPED_TRACE(source.name);
        // The LFOs, numbers 0 to 2, have a single slot; the controllers behind them have four,
        // named A to D.
        const size_t slots = number <= kSourceLfo3 ? 1 : 4;
        EXPECT_EQ(source.destinations.size(), slots);
        EXPECT_EQ(source.depths.size(), slots);
    }
    // Slot i pairs the i-th destination with the i-th depth.
    const auto& breath = soundModulationSources().at(kSourceBreath);
    EXPECT_EQ(breath.destinations[2], Sound_BreathCDestination);
    EXPECT_EQ(breath.depths[2], Sound_BreathCDepth);
    EXPECT_EQ(soundModulationSources().at(kSourceLfo3).destinations[0], Sound_Lfo3Destination);
}

TEST(Quillon2SoundModulation, AControllerSourceRegistersItsParametersWithFixedPointDepths)
{
    // The ranges, names and order are the editor core's; the Quillon II
    // shows each depth as 8.8 fixed point.
    Bare object;
    addModulationSourceParameters(object, soundModulationSources(), kSourcePitchBend, Sound_PitchBend);
    EXPECT_EQ(object.getParameterName(Sound_PitchBendDDepth), "Pitch Bend Depth 4");
    EXPECT_EQ(object.getParameterName(Sound_PitchBendADestination), "Pitch Bend Destination 1");
    // Four destinations, four depths and the source parameter itself make nine.
    EXPECT_EQ(object.getAllParameterIds().size(), 9u);
    const auto depthText = object.getStringFunction(Sound_PitchBendBDepth);
    ASSERT_TRUE(depthText.has_value());
    EXPECT_EQ((*depthText)(-384), "-1.50");
    EXPECT_FALSE(object.getStringFunction(Sound_PitchBendBDestination).has_value());
    EXPECT_FALSE(object.getStringFunction(Sound_PitchBend).has_value());
}

TEST(Quillon2SoundModulation, AnyTableCanBeRegisteredAndAnUnknownNumberRegistersNothing)
{
    const juce::Identifier source("Other_Source"), depth("Other_Depth"), destination("Other_Destination");
    const editor_core::ModulationSourceMap table{{12, {"Ribbon", {destination}, {depth}}}};
    Bare object;
    addModulationSourceParameters(object, table, 12, source);
    EXPECT_EQ(object.getParameterName(depth), "Ribbon Depth 1");
    EXPECT_EQ(object.getParameterName(destination), "Ribbon Destination 1");

    Bare empty;
    // Caught by hand because the message is checked as well as the type. The sources are numbered
    // 0 to 8, so 9 is the first number without an entry.
    try
    {
        addModulationSourceParameters(empty, soundModulationSources(), 9, Sound_Velocity);
        ADD_FAILURE() << "no error for source 9";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
    // The lookup has to fail before the first parameter is added; otherwise the object would be
    // left half registered.
    EXPECT_TRUE(empty.getAllParameterIds().empty());
}

TEST(Quillon2SoundModulation, AStartPhaseResolvesToItsSlewOnlyWhileItsWaveformIsRandom)
{
    Bare object;
    for (const auto& id : {Sound_Lfo1Waveform, Sound_Lfo3Waveform})
        object.addParameter(id, 0, {0, 32512}, false);

    struct Case
    {
        juce::Identifier waveform;
        int value;
        juce::Identifier asked;
        juce::Identifier resolved;
    };
    // The waveform is the high byte of the value, and 6 is random: 0x600 and 0x6FF both count,
    // while 0x5FF and 0x700 belong to its neighbours. Asking for the slew itself returns it
    // unchanged.
    const Case cases[] = {
        {Sound_Lfo1Waveform, 0x600, Sound_Lfo1Start, Sound_Lfo1Slew},
        {Sound_Lfo1Waveform, 0x6FF, Sound_Lfo1Start, Sound_Lfo1Slew},
        {Sound_Lfo1Waveform, 0x5FF, Sound_Lfo1Start, Sound_Lfo1Start},
        {Sound_Lfo1Waveform, 0x700, Sound_Lfo1Start, Sound_Lfo1Start},
        {Sound_Lfo3Waveform, 0x600, Sound_Lfo3Start, Sound_Lfo3Slew},
        {Sound_Lfo3Waveform, 0x600, Sound_Lfo3Slew, Sound_Lfo3Slew},
        // This object has no LFO2 waveform: its start phase stays itself.
        {Sound_Lfo1Waveform, 0x600, Sound_Lfo2Start, Sound_Lfo2Start},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked.toString() + " " + juce::String(c.value));
        // One object serves all cases, so a waveform keeps its value until a later case sets it
        // again.
        object.setValueFromMachine(c.waveform, c.value, false);
        EXPECT_EQ(resolveLfoStartIdentifier(object, c.asked), c.resolved);
    }

    // A model's own rules.
    const juce::Identifier start("Other_Start"), waveform("Other_Waveform"), slew("Other_Slew");
    const LfoStartRule rules[] = {{start, waveform, slew}};
    object.addParameter(waveform, 0x600, {0, 32512}, false);
    EXPECT_EQ(resolveLfoStartIdentifier(object, start, rules), slew);
    // LFO1's waveform is still 0x600 from the last case above, so the built-in rules would answer
    // with the slew. Getting the start phase back shows that the rules passed in replace them.
    EXPECT_EQ(resolveLfoStartIdentifier(object, Sound_Lfo1Start, rules), Sound_Lfo1Start);
}

TEST(Quillon2SoundModulation, ADestinationValueNamesTheFirstParameterOfItsRow)
{
    // The maps are shared by the whole process, so another test may have built them already.
    if (! parameterMapsBuilt())
        buildParameterMaps();
    const juce::Identifier destination("Probe_Destination"), machine("Probe_Machine"), filter("Probe_Filter");
    const juce::Identifier comb("Probe_Comb"), combAgain("Probe_CombAgain"), multi("Probe_Multi");
    Bare object;
    object.addParameter(destination, 0, {0, 32512}, false);
    // Filed under the rows the block maps name: 36 the multimode filter's
    // frequency, 54 the comb filter's.
    for (const auto& [id, row] : {std::pair{multi, 36}, std::pair{comb, 54}, std::pair{combAgain, 54}})
    {
        object.addParameter(id, 0, {0, 32512}, true);
        // The target is searched by logicalNumber, so it has to be set for each of the three. The
        // init capture copies row because a structured binding cannot be captured directly before
        // C++20.
        object.describeParameter(id, [row = row](auto& info) { info.logicalNumber = row; });
    }

    // Without machine and filter values the types count as 0.
    object.setValueFromMachine(destination, 36 << 8, false);
    EXPECT_EQ(modulationTargetOf(object, destination, machine, filter), multi);

    // The destination value is unchanged, but filter type 3 now maps block 36 to row 54. Two
    // parameters carry that row, and comb wins because it was registered first.
    object.addParameter(filter, 3, {0, 5}, true);
    object.addParameter(machine, 0, {0, 6}, true);
    EXPECT_EQ(modulationTargetOf(object, destination, machine, filter), comb);
    // A row without a parameter and a destination that is not registered both give the null
    // identifier, so callers have to test for it.
    object.setValueFromMachine(destination, 59 << 8, false); // a row nothing here carries
    EXPECT_EQ(modulationTargetOf(object, destination, machine, filter), juce::Identifier());
    EXPECT_EQ(modulationTargetOf(object, juce::Identifier("Probe_None"), machine, filter), juce::Identifier());
}
} // namespace
} // namespace linqora::quillon2
