/*
 * Checks the audio processor as a host meets it: buses, modulation tables, host parameters,
 * incoming MIDI and teardown. The first test builds the processor through the plugin factory; the
 * others take it from a rig that holds it and was given its plugin state. The longer comparisons
 * are left to shared checks, which receive the rig or its processor along with the rows or the
 * callback particular to this model. The teardown test gives its rig away, because the destruction
 * itself is under test.
 */
#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::quillon2
{
namespace
{
struct Quillon2Rig : editor_core::testing::ModelProcessorRig<Quillon2AudioProcessor>
{
    Quillon2Rig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            Quillon2AudioProcessor::Options{false})
    {
    }
};

TEST(Quillon2AudioProcessor, TheFactorysProcessorHasTwentyOneStereoBusesSixteenTracksAndTheirModulation)
{
    // Stands before the processor, so it is destroyed after it and spans both construction and
    // destruction.
    foundation::ScopedReportCapture quiet;
    std::unique_ptr<juce::AudioProcessor> made(createPluginFilter());
    auto* processor = dynamic_cast<Quillon2AudioProcessor*>(made.get());
    ASSERT_NE(processor, nullptr);
    auto& p = *processor;
    EXPECT_EQ(getCompatibleProductTypes(), std::set<int>{39});
    EXPECT_EQ(p.getName(), "Quillon II");

    // The list is in bus order: Main is 0, the tracks are 1 to 16 and the last four are 17 to 20,
    // so 1 + 16 + 4 gives the 21 buses asserted below.
    juce::StringArray names{"Main"};
    for (int track = 1; track <= 16; ++track)
        names.add("Track " + juce::String(track));
    names.addArray(juce::StringArray{"Delay", "Reverb", "Chorus", "External Input"});
    ASSERT_EQ(p.getBusCount(false), 21);
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 21u);
    for (int bus = 0; bus < 21; ++bus)
    {
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        EXPECT_TRUE(entries[static_cast<size_t>(bus)].stereo) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].deviceChannelOffset, 2 * bus) << bus;
    }
    EXPECT_EQ(entries.back().deviceChannelOffset + 2, 42) << "the unit's forty-two channels";
    EXPECT_EQ(p.getDeviceChannelNames(), (juce::StringArray{"Main L", "Main R", "Delay L", "Delay R", "Reverb L",
                                                            "Reverb R", "Chorus L", "Chorus R"}));

    EXPECT_EQ(p.getTrackCount(), 16);
    EXPECT_EQ(p.getNoteChannelRange(), std::make_pair(1, 17));

    // A track's entries are its destination indices; its caches are the
    // six controller sources' four slots, and nothing for the LFOs.
    for (int track = 0; track < Quillon2AudioProcessor::kTracks; ++track)
    {
        SCOPED_TRACE(track);
        EXPECT_EQ(p.getModulationStates(track).getSlotCount(), 90);
        const auto* caches = p.getModulatorCaches(track);
        ASSERT_NE(caches, nullptr);
        // Relies on the LFO constants coming before kSourceVelocity and the controllers running
        // from there to kSourceKeyTracking. A missing controller cache is recorded as a failure
        // instead of being dereferenced, and the loop goes on.
        for (int source = kSourceLfo1; source <= kSourceKeyTracking; ++source)
        {
            const auto* cache = caches->getCache(source);
            if (source < kSourceVelocity)
                EXPECT_EQ(cache, nullptr) << source;
            else if (cache == nullptr)
                ADD_FAILURE() << "no cache for source " << source;
            else
                EXPECT_EQ(cache->size(), 4u) << source;
        }
    }
}

TEST(Quillon2AudioProcessor, HostParametersComeGroupByGroupTracksThenFxKitAndSettings)
{
    Quillon2Rig rig;
    auto& p = *rig.processor;
    const auto sources = editor_core::testing::kitHostParameterSources(p);
    const auto runs = editor_core::testing::expectHostParameterPasses(p, sources);
    ASSERT_FALSE(runs.groupStarts.empty());
    for (size_t source = 0; source < sources.size(); ++source)
        EXPECT_TRUE(runs.sourceStarts[source].has_value()) << "every object has host parameters: " << source;
    // The last sound's parameters come before the FX track's.
    EXPECT_LT(*runs.sourceStarts[15], *runs.sourceStarts[16]);
}

TEST(Quillon2AudioProcessor, HostMidiBecomesTheUnitsNotesAndTheControllersOfItsSixteenTracks)
{
    Quillon2Rig rig;
    // Each row pairs a host message with the sends expected of it. For controllers the low status
    // nibble is the track counted from zero, so 0xBC goes to track 12. Seven-bit values are
    // multiplied by 256, 64 becoming 16384, and the 14-bit bend is doubled: 0x7F, 0x7F is 16383
    // and gives 32766. A note-on with velocity 0 and the clock byte 0xF8 send nothing.
    editor_core::testing::expectHostMidiSends(rig,
                                              {
                                                  // Channel 16: its note-ons with a velocity are the unit's notes.
                                                  {{0x9F, 36, 100}, {{3, 36}}},
                                                  {{0x9F, 36, 0}, {}},
                                                  // Channels 1 to 16: pressure 1, wheel 2, bend 4, breath 8.
                                                  {{0xD0, 64}, {{2, 0, 1, 16384}}},
                                                  {{0xBC, 1, 10}, {{2, 12, 2, 2560}}},
                                                  {{0xEE, 0x7F, 0x7F}, {{2, 14, 4, 32766}}},
                                                  {{0xDF, 64}, {{2, 15, 1, 16384}}},
                                                  {{0xBF, 2, 5}, {{2, 15, 8, 1280}}},
                                                  {{0xF8}, {}},
                                              },
                                              162);
}

TEST(Quillon2AudioProcessor, ItsEndAsksRunningJobsToStopAndWaitsForThemBeforeTheDataObjectsGo)
{
    auto rig = std::make_unique<Quillon2Rig>();
    // The reference points into the processor's kit, so it is usable only until the teardown
    // destroys that kit. The callback's read therefore has to happen while the sound still exists.
    auto& sound = rig->processor->getKit().getSound(15);
    // Moving the rig hands over its sole ownership, so the check can destroy the processor while a
    // job is still running.
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&sound] {
        // What a job's read applies when its wait ends.
        int value = 0;
        return sound.getValue(juce::Identifier("Sound_AmpVolume"), value);
    });
}
} // namespace
} // namespace linqora::quillon2
