/*
 * Checks the whole processor, made once by the plugin's factory function and otherwise by a rig
 * with its own plugin state. The expected figures are fixed numbers and names, so a change to the
 * buses, the modulation slots or the host parameter order shows here. One test hands a frame
 * straight to the processor and reads the realtime states it leads to; another destroys the
 * processor while a job still reads one of its sounds.
 */
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/ReportPrint.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
struct Marrowin2Rig : editor_core::testing::ModelProcessorRig<Marrowin2AudioProcessor>
{
    Marrowin2Rig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            Marrowin2AudioProcessor::Options{false})
    {
    }
};

TEST(Marrowin2AudioProcessor, TheFactorysProcessorHas21StereoBusesSixteenTracksAndTheirModulation)
{
    // Declared before the processor so that it outlives it: locals go in reverse order, and
    // reports from both construction and destruction fall within the capture.
    foundation::ScopedReportCapture quiet;
    std::unique_ptr<juce::AudioProcessor> made(createPluginFilter());
    auto* processor = dynamic_cast<Marrowin2AudioProcessor*>(made.get());
    ASSERT_NE(processor, nullptr);
    auto& p = *processor;
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{42}));
    EXPECT_EQ(p.getName(), "Marrowin II");

    // The expected names stand in bus order: index 0 is Main, 1 to 16 are the tracks and 17 to 20
    // the last four, which makes 1 + 16 + 4 = 21.
    juce::StringArray names{"Main"};
    for (int track = 1; track <= 16; ++track)
        names.add("Track " + juce::String(track));
    names.addArray(juce::StringArray{"Delay", "Reverb", "Chorus", "External Input"});
    ASSERT_EQ(p.getBusCount(false), 21);
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 21U);
    for (int bus = 0; bus < 21; ++bus)
    {
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        EXPECT_TRUE(entries[static_cast<size_t>(bus)].stereo) << bus;
    }
    EXPECT_EQ(p.getTrackCount(), 16);
    EXPECT_EQ(p.getNoteChannelRange(), std::make_pair(1, 17));

    // A track's entries are its 108 slots; its caches are the six controller
    // sources' four slots, and nothing for the LFOs.
    for (int track = 0; track < Marrowin2AudioProcessor::kTracks; ++track)
    {
        SCOPED_TRACE(track);
        EXPECT_EQ(p.getModulationStates(track).getSlotCount(), 108);
        const auto* caches = p.getModulatorCaches(track);
        ASSERT_NE(caches, nullptr);
        // Relies on the source identifiers being consecutive, with the LFOs below kSourceVelocity.
        for (int source = quillon2::kSourceLfo1; source <= quillon2::kSourceKeyTracking; ++source)
        {
            const auto* cache = caches->getCache(source);
            if (source < quillon2::kSourceVelocity)
                EXPECT_EQ(cache, nullptr) << source;
            else if (cache == nullptr)
                ADD_FAILURE() << "no cache for source " << source;
            else
                EXPECT_EQ(cache->size(), 4U) << source;
        }
    }
}

TEST(Marrowin2AudioProcessor, HostParametersComeSoundsThenEffectsKitAndSettings)
{
    Marrowin2Rig rig;
    auto& p = *rig.processor;
    const auto sources = editor_core::testing::kitHostParameterSources(p);
    const auto runs = editor_core::testing::expectHostParameterPasses(p, sources);
    EXPECT_EQ(runs.groupStarts.size(), 1U);
    const auto& parameters = p.getParameters();
    // Asserted because fixed indices follow. The sounds take 16 x 177 = 2832 parameters, so index
    // 2832 is the first effect parameter and 119 are left for effects, kit and settings.
    ASSERT_EQ(parameters.size(), 2951);
    // Rows 34 and 35 come first, then the filter types from row 36.
    EXPECT_EQ(parameters[2]->getName(100), "T1 Filter Frequency");
    EXPECT_EQ(parameters[16 * 177]->getName(100), "FX Chorus Depth");
    EXPECT_EQ(parameters.getLast()->getName(100), "T16 Solo");
}

TEST(Marrowin2AudioProcessor, AFrameFromTheDecoderReachesTheRealtimeStates)
{
    Marrowin2Rig rig;
    auto& p = *rig.processor;
    Marrowin2AudioProcessor::Packet frame{};
    // Type 3 does not end resynchronising, yet its trigs are taken: bit 15 of 0x8001 lights entry
    // 15, track 16's.
    frame.messageType = 3;
    frame.sequenceNumber = 1;
    frame.trigMask = 0x8001;
    p.processPacket(frame);
    EXPECT_EQ(p.getRealtimeStates().trigActivity[15].load(), 1.0f);
    EXPECT_TRUE(p.getPrivateDataReceiver().isResynchronising());
}

TEST(Marrowin2AudioProcessor, ItsEndAsksRunningJobsToStopAndWaitsForThemBeforeTheDataObjectsGo)
{
    auto rig = std::make_unique<Marrowin2Rig>();
    // Taken before the move, and still valid after it, because moving the unique_ptr hands over
    // the rig without relocating it. The job's read is good only while the kit lives.
    auto& sound = rig->processor->getKit().getSound(15);
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&sound] {
        int value = 0;
        return sound.getValue(Sound_AmpVolume, value);
    });
}
} // namespace
} // namespace linqora::marrowin2
