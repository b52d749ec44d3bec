/*
 * Builds the complete plugin processor and checks what a host sees of it: buses, tracks, the order
 * of its parameters, the MIDI it passes on, and its destruction. The first test goes through
 * createPluginFilter, as a host does, while the others build their processor through MarrowinRig.
 * The parameter, MIDI and shutdown tests leave most of the work to shared checks of the editor
 * core and supply the numbers that belong to this model. Those numbers are fixed positions and
 * counts, so adding or moving a parameter, bus or slot has to be matched here.
 */
#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/ReportPrint.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::marrowin
{
namespace
{
struct MarrowinRig : editor_core::testing::ModelProcessorRig<MarrowinAudioProcessor>
{
    MarrowinRig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            MarrowinAudioProcessor::Options{false})
    {
    }
};

// Checks the fixed layout by index, since buses and tracks are looked up by position and a swap of
// two would otherwise pass unnoticed.
TEST(MarrowinAudioProcessor, TheFactorysProcessorHasSixStereoBusesFourTracksAndTheirModulation)
{
    // Declared before the processor and so destroyed after it: reports made during construction
    // and destruction are both captured.
    foundation::ScopedReportCapture quiet;
    std::unique_ptr<juce::AudioProcessor> made(createPluginFilter());
    // The factory returns the JUCE base class; the cast must succeed before anything below may
    // dereference the pointer, hence an ASSERT and not an EXPECT.
    auto* processor = dynamic_cast<MarrowinAudioProcessor*>(made.get());
    ASSERT_NE(processor, nullptr);
    auto& p = *processor;
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{24, 30}));
    EXPECT_EQ(p.getName(), "Marrowin");

    const juce::StringArray names{"Main", "Track 1", "Track 2", "Track 3", "Track 4", "Input"};
    ASSERT_EQ(p.getBusCount(false), 6);
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 6U);
    for (int bus = 0; bus < 6; ++bus)
    {
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        EXPECT_TRUE(p.getBus(false, bus)->isEnabledByDefault()) << bus;
        EXPECT_TRUE(entries[static_cast<size_t>(bus)].stereo) << bus;
    }
    EXPECT_EQ(p.getTrackCount(), 4);
    EXPECT_EQ(p.getNoteChannelRange(), std::make_pair(1, 5));

    // A track's entries are its slots; its caches are the five controller
    // sources' four assignments, and nothing for the LFOs.
    for (int track = 0; track < MarrowinAudioProcessor::kTracks; ++track)
    {
        SCOPED_TRACE(track);
        EXPECT_EQ(p.getModulationStates(track).getSlotCount(), 80);
        const auto* caches = p.getModulatorCaches(track);
        ASSERT_NE(caches, nullptr);
        // Relies on the source constants being consecutive, with the LFOs numbered below velocity.
        // A missing cache is recorded as a failure instead of being dereferenced, so the remaining
        // sources are still checked.
        for (int source = Marrowin::kSourceLfo1; source <= Marrowin::kSourceAftertouch; ++source)
        {
            const auto* cache = caches->getCache(source);
            if (source < Marrowin::kSourceVelocity)
                EXPECT_EQ(cache, nullptr) << source;
            else if (cache == nullptr)
                ADD_FAILURE() << "no cache for source " << source;
            else
                EXPECT_EQ(cache->size(), 4U) << source;
        }
    }
}

TEST(MarrowinAudioProcessor, HostParametersComeStageByStageSoundsThenEffectsKitAndSettings)
{
    MarrowinRig rig;
    auto& p = *rig.processor;
    const auto sources = editor_core::testing::kitHostParameterSources(p);
    // The start of each stage is an index into the processor's flat parameter list.
    const auto runs = editor_core::testing::expectHostParameterPasses(p, sources);
    // Stage 0 holds the older parameters, 1 the ratio offsets, 2 the filter
    // envelope delays and the later master parameters.
    ASSERT_EQ(runs.groupStarts.size(), 3U);
    // Stage 0 fills indices 0 to 334, stage 1 335 to 350 and stage 2 351 to 363, which gives the
    // total of 364 checked below. A parameter added to an early stage shifts the index of every
    // later one.
    EXPECT_EQ(runs.groupStarts[1], 335);
    EXPECT_EQ(runs.groupStarts[2], 335 + 16);
    const auto& parameters = p.getParameters();
    ASSERT_EQ(parameters.size(), 335 + 16 + 13);
    EXPECT_EQ(parameters.getFirst()->getName(100), "T1 Filter Frequency");
    // Index 335 is the first parameter of stage 1, so its name confirms the boundary found above.
    EXPECT_EQ(parameters[335]->getName(100), "T1 SYN Ratio C Offset");
    EXPECT_EQ(parameters.getLast()->getName(100), "FX Master In Reverb Send");
}

TEST(MarrowinAudioProcessor, HostMidiBecomesTheUnitsNotesAndTheControllersOfItsFourTracks)
{
    MarrowinRig rig;
    // Each row pairs incoming MIDI bytes with the sends expected from them. The track is the
    // channel less one, and a 7-bit value is multiplied by 256: pressure 64 becomes 16384, wheel
    // 10 becomes 2560. The bend joins both bytes to 14 bits and doubles them: 16383 becomes 32766.
    // An empty list means that nothing may be sent.
    editor_core::testing::expectHostMidiSends(rig,
                                              {
                                                  // Channel 16: its note-ons with a velocity are the unit's notes.
                                                  {{0x9F, 36, 100}, {{3, 36}}},
                                                  // Channels 1 to 4: pressure 1, wheel 2, bend 4, breath 8.
                                                  {{0xD0, 64}, {{2, 0, 1, 16384}}},
                                                  {{0xB2, 1, 10}, {{2, 2, 2, 2560}}},
                                                  {{0xE3, 0x7F, 0x7F}, {{2, 3, 4, 32766}}},
                                                  {{0xB1, 2, 5}, {{2, 1, 8, 1280}}},
                                                  // Channel 5 on is no track of the unit's.
                                                  {{0xD4, 64}, {}},
                                                  {{0xF8}, {}},
                                              },
                                              82);
}

TEST(MarrowinAudioProcessor, ItsEndAsksRunningJobsToStopAndWaitsForThemBeforeTheDataObjectsGo)
{
    auto rig = std::make_unique<MarrowinRig>();
    // The reference points into the processor, which the rig owns. Moving the unique_ptr leaves
    // the processor where it is, so the reference holds until the rig is destroyed.
    auto& sound = rig->processor->getKit().getSound(3);
    // The job reads the sound while the rig is being torn down; if the destructor did not wait,
    // the read would touch a destroyed object.
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&sound] {
        int value = 0;
        return sound.getValue(Sound_AmpVolume, value);
    });
}
} // namespace
} // namespace linqora::marrowin
