/*
 * Checks that the components model hands out the processor's own objects and gives the right
 * answers for this model's four tracks. Sounds, settings, library and pool are compared by
 * address, so a model that returned equal copies would fail.
 */
#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::marrowin
{
namespace
{
TEST(MarrowinComponentsModel, FourTracksTheirNamesSoundsTheFmMachineAndTheInterfacesLibrary)
{
    editor_core::testing::ModelProcessorRig<MarrowinAudioProcessor> rig(
        std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
        MarrowinAudioProcessor::Options{false});
    auto& processor = *rig.processor;
    auto* model = processor.getComponentsModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNumTracks(), 4);
    // Edits made through the model have to reach the kit that the processor plays from, which
    // holds only if both refer to the same sound object.
    for (int track = 0; track < 4; ++track)
        EXPECT_EQ(&model->getTrackSound(track), &processor.getKit().getSound(track)) << track;
    EXPECT_EQ(&model->getSettings(), &processor.getSettings());
    EXPECT_EQ(&model->getSoundLibrary(), &processor.getMarrowinInterface().getSoundLibrary());
    EXPECT_EQ(&model->getSoundPool(), &processor.getMarrowinInterface().getSoundPool());
    // The two calls differ only in their first argument, so the answer must depend on it.
    EXPECT_TRUE(model->machineRunsOnTrack(0, 2));
    EXPECT_FALSE(model->machineRunsOnTrack(1, 2));
    EXPECT_EQ(model->getIdentifiers().soundName, Sound_Name);
    // The tracks' own names, a track outside the kit the nearest one's.
    EXPECT_EQ(model->getTrackShortName(0), "TR 1");
    EXPECT_EQ(model->getTrackShortName(3), "TR 4");
    EXPECT_EQ(model->getTrackShortName(7), "TR 4");
}
} // namespace
} // namespace linqora::marrowin
