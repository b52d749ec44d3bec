// "Save..." of the preset strip opens the preset tag panel of the track in a
// call-out inside the scaled main content, pointing at the button where the
// content draws it.

#include "models/quillon2/editor/panels/PresetPanel.h"

#include "editor/components/testsupport/SoundNameTesting.h"
#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::quillon2
{
namespace
{
TEST(PresetPanelSaveDisplayTest, SaveOpensThePresetTagPanelAtTheButtonInsideTheScaledContent)
{
    testing::Quillon2Rig rig;
    editor_components::testing::expectSaveOpensTheTagPanelAtItsButton<PresetPanel>(
        [&] {
            auto panel = std::make_unique<PresetPanel>(*rig.processor, rig.sound(6));
            panel->setNameIdentifier(Sound_Name);
            return panel;
        },
        6, {30, 60, 600, 60});
}
} // namespace
} // namespace linqora::quillon2
