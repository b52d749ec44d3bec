// What the shared components read of the Quillon II: sixteen tracks with
// their presets, the settings' edit track, the interface's pool and library,
// and which machine types a track takes.

#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::quillon2
{
namespace
{
struct Quillon2ComponentsModelTest : ::testing::Test
{
    editor_core::testing::ModelProcessorRig<Quillon2AudioProcessor> rig{
        std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
        Quillon2AudioProcessor::Options{false}};
    // Has to follow rig: members are initialised in declaration order, and the reference is taken
    // from the processor that rig has already built.
    editor_core::ComponentsModelInterface& model = *rig.processor->getComponentsModel();
};

TEST_F(Quillon2ComponentsModelTest, SixteenTracksEachWithItsPresetTheNearestOutsideTheKit)
{
    EXPECT_EQ(model.getNumTracks(), 16);
    struct Case
    {
        int track;
        int kitTrack;
        const char* name;
    };
    // Out-of-range tracks are clamped: 16 gives sound 15 and -1 gives sound 0. The name follows
    // the clamped index and counts from one, hence TRK 16 and TRK 1.
    const Case cases[] = {{0, 0, "TRK 1"}, {9, 9, "TRK 10"}, {15, 15, "TRK 16"}, {16, 15, "TRK 16"}, {-1, 0, "TRK 1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        // Compares addresses, so an equal copy of the sound would not pass; the interface has to
        // hand out the kit's own object.
        EXPECT_EQ(&model.getTrackSound(c.track), &rig.processor->getKit().getSound(c.kitTrack));
        EXPECT_EQ(model.getTrackShortName(c.track), c.name);
    }
}

TEST_F(Quillon2ComponentsModelTest, TheSettingsPoolLibraryAndIdentifiersAreTheUnits)
{
    auto& device = rig.processor->getQuillon2Interface();
    EXPECT_EQ(&model.getSettings(), &rig.processor->getSettings());
    EXPECT_EQ(&model.getSoundPool(), &device.getSoundPool());
    EXPECT_EQ(&model.getSoundLibrary(), &device.getSoundLibrary());
    EXPECT_EQ(model.getIdentifiers().soundName, Sound_Name);
    EXPECT_EQ(model.getIdentifiers().soundTags, Sound_Tags);
    EXPECT_EQ(model.getIdentifiers().activeEditTrack, Settings_ActiveEditTrack);
}

TEST_F(Quillon2ComponentsModelTest, AnyOfTheSevenMachinesRunsOnAnyTrack)
{
    struct Case
    {
        int machine;
        int track;
        bool runs;
    };
    // Machines 0 to 6 and tracks 0 to 15 are valid. Each failing row breaks just one of the two
    // ranges, so the bounds are tested separately: 7 on track 0 fails for the machine, 2 on track
    // 16 for the track.
    const Case cases[] = {{0, 0, true},   {6, 15, true},  {5, 3, true},   {7, 0, false},
                          {255, 2, false}, {-1, 2, false}, {2, 16, false}, {2, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(model.machineRunsOnTrack(c.machine, c.track), c.runs) << c.machine << " on " << c.track;
}
} // namespace
} // namespace linqora::quillon2
