/*
 * Checks what the components model hands to the interface against the processor it comes from.
 * Sounds, settings, library and pool are compared by address, so a copy with equal contents would
 * fail. The remaining checks cover machine limits, parameter identifiers and the track names,
 * which count from 1 while the indices count from 0.
 */
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::marrowin2
{
namespace
{
TEST(Marrowin2ComponentsModel, SixteenTracksTheirNamesSoundsFiveMachinesAndTheInterfacesLibrary)
{
    editor_core::testing::ModelProcessorRig<Marrowin2AudioProcessor> rig(
        std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
        Marrowin2AudioProcessor::Options{false});
    auto& processor = *rig.processor;
    auto* model = processor.getComponentsModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNumTracks(), 16);
    for (int track = 0; track < 16; ++track)
        EXPECT_EQ(&model->getTrackSound(track), &processor.getKit().getSound(track)) << track;
    // A track outside the kit takes the nearest sound.
    EXPECT_EQ(&model->getTrackSound(16), &processor.getKit().getSound(15));
    EXPECT_EQ(&model->getTrackSound(-1), &processor.getKit().getSound(0));
    EXPECT_EQ(&model->getSettings(), &processor.getSettings());
    // The cast gives both sides the same pointer type; a base part may lie at another address than
    // the whole object.
    EXPECT_EQ(&model->getSettingsBroadcaster(),
              static_cast<foundation::SafeChangeBroadcaster*>(&processor.getSettings()));
    EXPECT_EQ(&model->getSoundLibrary(), &processor.getMarrowin2Interface().getSoundLibrary());
    EXPECT_EQ(&model->getSoundPool(), &processor.getMarrowin2Interface().getSoundPool());

    // FM tone, wavetone, FM drum, swarmer and MIDI run on any track; nothing else.
    for (int machine : {0, 4})
        EXPECT_TRUE(model->machineRunsOnTrack(machine, 9)) << machine;
    // The two values just outside the range 0 to 4, so an error of one at either end shows.
    for (int machine : {-1, 5})
        EXPECT_FALSE(model->machineRunsOnTrack(machine, 9)) << machine;

    EXPECT_EQ(model->getIdentifiers().soundName, Sound_Name);
    EXPECT_EQ(model->getIdentifiers().soundTags, Sound_Tags);
    EXPECT_EQ(model->getIdentifiers().activeEditTrack, Settings_ActiveEditTrack);
    EXPECT_EQ(model->getTrackShortName(0), "TRK 1");
    EXPECT_EQ(model->getTrackShortName(15), "TRK 16");
}
} // namespace
} // namespace linqora::marrowin2
