/*
 * Checks the handle through which the editor's controls read, write and follow one parameter of a
 * sound, the kit, the settings or the FX track. The rig supplies the processor and the data
 * objects and makes the handles. A write reaches the listeners directly, except the one named as
 * its source, and a tick reports the changed value to all of them, the source included. Modulation
 * takes a separate path: callbacks register with the states of the sound's own track under the
 * parameter's destination number, and a run of those states' timer reports the span.
 */
#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"

#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using testing::Heard;
using testing::Quillon2Rig;
using editor_components::GuiParameterIfc;

struct Quillon2GuiParameterTest : ::testing::Test
{
    Quillon2Rig rig;

    // The modulation entries that follow `destination`, track by track.
    std::vector<int> listenersAt(int destination)
    {
        // One count per track, with the track as index, so comparing the whole vector also shows a
        // registration that landed on the wrong track.
        std::vector<int> counts;
        for (int track = 0; track < kModulatedTracks; ++track)
            counts.push_back(rig.processor->getModulationStates(track).getListenerCount(destination));
        return counts;
    }

    // The unit's modulation of one entry of a track as the decoder leaves it
    // for the states' timer, which then runs once.
    void modulate(int track, int destination, float value)
    {
        auto& states = rig.processor->getModulationStates(track);
        // The order matters: the value must be in place before accumulate() takes it into the
        // span, and the span must be there before the timer reports it. The timer is called by
        // hand, so the test waits for nothing.
        states.setValue(destination, value);
        states.accumulate();
        states.timerCallback();
    }

    // Gives -1 for an identifier the object does not know, which the callers' range checks then
    // reject.
    int destinationOf(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        const auto info = data.getParameterInfo(id);
        return info ? info->destinationNumber : -1;
    }
};

TEST_F(Quillon2GuiParameterTest, ACoarseParameterStepsBy256AndAFineOrUndeclaredOneBy1)
{
    struct Case
    {
        juce::Identifier id;
        std::optional<bool> highResolution;
        int step;
    };
    // An identifier the sound does not know has no resolution at all, nullopt and not false, and
    // steps by 1 like a fine one.
    const Case cases[] = {
        {Sound_AmpVolume, false, 256},
        {Sound_MultiModeFilterFrequency, true, 1},
        {juce::Identifier("Sound_NoSuchParameter"), std::nullopt, 1},
    };
    for (const auto& c : cases)
    {
        const auto parameter = rig.make(rig.sound(0), c.id);
        EXPECT_EQ(parameter->isHighResolution(), c.highResolution) << c.id.toString();
        EXPECT_EQ(editor_components::getValueStep(*parameter), c.step) << c.id.toString();
    }
    // 32512 is 127 * 256, so the top of the range is itself a whole coarse step.
    EXPECT_EQ(rig.make(rig.sound(0), Sound_AmpVolume)->getRange(), std::optional(juce::Range<int>(0, 32512)));
}

TEST_F(Quillon2GuiParameterTest, AWriteTellsTheOthersAtOnceAndItsSourceOnTheNextTick)
{
    auto& sound = rig.sound(2);
    const auto parameter = rig.make(sound, Sound_AmpVolume);
    auto a = std::make_shared<Heard>();
    auto b = std::make_shared<Heard>();
    parameter->addListener(a);
    parameter->addListener(b);
    // Gets the first report out of the way, so that what is heard later comes from the edits.
    rig.tick();
    const int initial = *parameter->getValue();
    EXPECT_EQ(a->take(), std::vector<int>{initial}) << "the first tick reports the value unasked";
    EXPECT_EQ(b->take(), std::vector<int>{initial});

    // Has to differ from the value the sound starts with, or there would be no change to report.
    // Both candidates are whole coarse steps, 50 * 256 and 51 * 256.
    const int edited = initial == 12800 ? 13056 : 12800;
    // Naming `a` as the source leaves it out of the direct round, as a control needs no echo of
    // its own edit while it is still making it.
    parameter->setValue(edited, a.get());
    EXPECT_TRUE(a->take().empty());
    // Looked at before take(), which empties the record.
    ASSERT_EQ(b->sources, std::vector<GuiParameterIfc*>{parameter.get()});
    EXPECT_EQ(b->take(), std::vector<int>{edited});
    int stored = 0;
    ASSERT_TRUE(sound.getValue(Sound_AmpVolume, stored));
    EXPECT_EQ(stored, edited);

    rig.tick();
    // The tick makes no exception for the source, so `a` gets the value now and `b` hears the same
    // one a second time.
    EXPECT_EQ(a->take(), std::vector<int>{edited});
    EXPECT_EQ(b->take(), std::vector<int>{edited});
    rig.tick();
    EXPECT_TRUE(a->take().empty()) << "nothing changed since";

    // Without a source every listener hears it at once.
    parameter->setValue(initial, nullptr);
    EXPECT_EQ(a->take(), std::vector<int>{initial});
    EXPECT_EQ(b->take(), std::vector<int>{initial});
}

TEST_F(Quillon2GuiParameterTest, AListenerAddedTwiceHearsTwiceAndOneRemovalDropsBoth)
{
    const auto parameter = rig.make(rig.kit(), Kit_TrackLevel1);
    auto a = std::make_shared<Heard>();
    auto b = std::make_shared<Heard>();
    parameter->addListener(a);
    parameter->addListener(b);
    // Not merged with the first entry: one write calls `a` twice.
    parameter->addListener(a);
    parameter->setValue(3, nullptr);
    EXPECT_EQ(a->take(), (std::vector<int>{3, 3}));
    EXPECT_EQ(b->take(), std::vector<int>{3});

    // Takes out every entry of `a` and leaves `b`, which was added between the two, in place.
    parameter->removeListener(a);
    parameter->setValue(5, nullptr);
    EXPECT_TRUE(a->take().empty());
    EXPECT_EQ(b->take(), std::vector<int>{5});
    parameter->removeListener(std::make_shared<Heard>()); // never added: ignored
    parameter->setValue(7, nullptr);
    EXPECT_EQ(b->take(), std::vector<int>{7});
}

TEST_F(Quillon2GuiParameterTest, ASoundsParameterFollowsItsDestinationOnItsOwnTrackUntilRemoved)
{
    for (const int track : {0, 9, 15})
    {
        SCOPED_TRACE(track);
        const auto parameter = rig.make(rig.sound(track), Sound_AmpVolume);
        const int destination = destinationOf(rig.sound(track), Sound_AmpVolume);
        // A number outside the modulation entries could not be followed, so the rest of the test
        // rests on this range.
        ASSERT_GE(destination, 0);
        ASSERT_LT(destination, Quillon2AudioProcessor::kModulationEntries);
        EXPECT_TRUE(parameter->supportsRealtimeModulation());

        std::vector<std::pair<float, float>> first, second;
        const auto one = parameter->addRealtimeModulationCallback(
            [&](float low, float high) { first.emplace_back(low, high); });
        const auto two = parameter->addRealtimeModulationCallback(
            [&](float low, float high) { second.emplace_back(low, high); });
        // Each registration gets a handle of its own, even on the same parameter, so that one can
        // be removed without the other.
        ASSERT_TRUE(one.isValid());
        ASSERT_TRUE(two.isValid());
        EXPECT_NE(one, two);
        // Zero everywhere but on the sound's own track, where both callbacks count.
        std::vector<int> expected(kModulatedTracks, 0);
        expected[static_cast<size_t>(track)] = 2;
        EXPECT_EQ(listenersAt(destination), expected);

        modulate(track, destination, -0.25f);
        // The span reaches from the value to the rest position 0: -0.25 is reported as low -0.25
        // and high 0.
        EXPECT_EQ(first, (std::vector<std::pair<float, float>>{{-0.25f, 0.0f}}));
        EXPECT_EQ(second, first);
        // Another track's modulation of the same entry is not this sound's.
        modulate((track + 1) % kModulatedTracks, destination, 0.5f);
        EXPECT_EQ(first.size(), 1u);

        // The handle picks out the first callback; the second stays registered and goes on being
        // called.
        parameter->removeRealtimeModulationCallback(one);
        expected[static_cast<size_t>(track)] = 1;
        EXPECT_EQ(listenersAt(destination), expected);
        modulate(track, destination, 0.75f);
        EXPECT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 2u);
        // Had the earlier low end been kept, this would be -0.25 to 0.75 instead of 0 to 0.75.
        EXPECT_EQ(second.back(), std::make_pair(0.0f, 0.75f)) << "the span starts afresh once shown";

        parameter->removeRealtimeModulationCallback(one); // removed already: ignored
        parameter->removeRealtimeModulationCallback({});  // names none: ignored
        parameter->removeRealtimeModulationCallback(two);
        // With both handles removed no registration is left behind, and the vectors the callbacks
        // refer to can go out of scope.
        EXPECT_EQ(listenersAt(destination), std::vector<int>(kModulatedTracks, 0));
    }
}

TEST_F(Quillon2GuiParameterTest, KitSettingsAndFxParametersAndOnesWithoutANumberNeverRegister)
{
    auto& processor = *rig.processor;
    struct Case
    {
        const char* what;
        editor_core::MachineDataObject* data;
        juce::Identifier id;
    };
    // The kit and the settings have no track (nor destination numbers); the
    // FX track is track 16.
    const Case cases[] = {
        {"kit", &rig.kit(), Kit_TrackLevel1},
        {"settings", &processor.getSettings(), Settings_ActiveEditTrack},
        {"FX track", &rig.kit().getFx(), FX_DelayTime},
        {"no destination number", &rig.sound(4), Sound_Portamento_Type},
        {"unknown to the sound", &rig.sound(4), juce::Identifier("Sound_NoSuchParameter")},
    };
    // Every case must be refused in the same way: no support reported, an invalid handle returned
    // and no callback made.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto parameter = rig.make(*c.data, c.id);
        EXPECT_FALSE(parameter->supportsRealtimeModulation());
        const int destination = destinationOf(*c.data, c.id);
        bool called = false;
        const auto handle = parameter->addRealtimeModulationCallback([&](float, float) { called = true; });
        EXPECT_FALSE(handle.isValid());
        // Without a usable number there is no entry to look at, so the registrations are checked
        // only where one exists.
        if (destination >= 0 && destination < Quillon2AudioProcessor::kModulationEntries)
        {
            EXPECT_EQ(listenersAt(destination), std::vector<int>(kModulatedTracks, 0)) << destination;
            // Every track is modulated, so a callback registered on any of them by mistake would
            // be called.
            for (int track = 0; track < kModulatedTracks; ++track)
                modulate(track, destination, 0.5f);
        }
        EXPECT_FALSE(called);
        // Callers need not check the handle first: removing an invalid one has no effect.
        parameter->removeRealtimeModulationCallback(handle);
    }
    // The FX track's parameter has a number the entries hold: its track, 16,
    // is what keeps it out.
    const int fxDestination = destinationOf(rig.kit().getFx(), FX_DelayTime);
    // Makes sure the case above is refused because of the track and not for want of a usable
    // number.
    EXPECT_GE(fxDestination, 0);
    EXPECT_LT(fxDestination, Quillon2AudioProcessor::kModulationEntries);
    EXPECT_EQ(rig.kit().getFx().getTrackIndex(), std::optional<int>(16));
}

TEST_F(Quillon2GuiParameterTest, ASlotIsPointedAtAParameterByItsDestinationNumberTimes256)
{
    // LFO1 may modulate where LFO2 points: LFO2's destination is number 12.
    auto& sound = rig.sound(1);
    const auto parameter = rig.make(sound, Sound_Lfo2Destination);
    // The worked number for this test: 12 * 256 = 3072 is what the slot has to hold in the end.
    ASSERT_EQ(parameter->getDestinationNumber(), std::optional<int>(12));
    int slot = -1;
    ASSERT_TRUE(sound.getValue(Sound_Lfo1Destination, slot));
    // If the slot already pointed there, the assignment below would prove nothing.
    ASSERT_NE(slot, 3072);

    // The handle is the target and the argument the slot that is changed: LFO1's slot receives
    // LFO2's number, and LFO2's own value is not what is written.
    parameter->assignToModulationSlot(Sound_Lfo1Destination);
    ASSERT_TRUE(sound.getValue(Sound_Lfo1Destination, slot));
    EXPECT_EQ(slot, 3072);

    // A parameter the sound does not know points no slot.
    int before = -1;
    ASSERT_TRUE(sound.getValue(Sound_Lfo3Destination, before));
    // There is no destination number to write, so the slot must keep the value read just before.
    rig.make(sound, juce::Identifier("Sound_NoSuchParameter"))->assignToModulationSlot(Sound_Lfo3Destination);
    ASSERT_TRUE(sound.getValue(Sound_Lfo3Destination, slot));
    EXPECT_EQ(slot, before);
}

TEST_F(Quillon2GuiParameterTest, ASoundsParameterOffersTheSourcesThatReachItAndAKitsNone)
{
    const auto volume = rig.make(rig.sound(3), Sound_AmpVolume)->getModulationSlotGroups();
    std::vector<std::string> names;
    for (const auto& source : volume)
        names.push_back(source.sourceName);
    EXPECT_EQ(names, (std::vector<std::string>{"LFO1", "LFO2", "LFO3", "Velocity", "Pitch Bend", "Mod Wheel",
                                               "Breath", "Aftertouch", "Key Tracking"}));
    // Fixes the size before the entries are indexed; a source may have one slot, as LFO1 does, or
    // several, as Velocity does with four.
    ASSERT_EQ(volume.size(), 9u);
    ASSERT_EQ(volume[0].slots.size(), 1u);
    // A slot is a pair with its identifier first, and that is what assignToModulationSlot takes.
    EXPECT_EQ(volume[0].slots[0].first, Sound_Lfo1Destination);
    EXPECT_EQ(volume[3].slots.size(), 4u);
    // The opposite direction: a parameter that is itself a slot lists the destinations it can
    // point at.
    EXPECT_FALSE(rig.make(rig.sound(3), Sound_Lfo1Destination)->getModulationDestinations().empty());

    // A kit's parameter has no sources, and the result is an empty list.
    EXPECT_TRUE(rig.make(rig.kit(), Kit_TrackLevel1)->getModulationSlotGroups().empty());
}
} // namespace
} // namespace linqora::quillon2
