// "Save..." of the Quillon's sound name strip opens the tag panel of the
// track's sound in a call-out inside the scaled main content, pointing at the
// button where the content draws it.

#include "models/quillon/editor/panels/SoundNamePanel.h"

#include "editor/components/testsupport/SoundNameTesting.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"

#include <gtest/gtest.h>

namespace linqora::quillon
{
namespace
{
TEST(QuillonSoundNameSaveDisplayTest, SaveOpensTheTagPanelAtTheButtonInsideTheScaledContent)
{
    testing::QuillonRig rig;
    editor_components::testing::expectSaveOpensTheTagPanelAtItsButton<SoundNamePanel>(
        [&] {
            auto panel = std::make_unique<SoundNamePanel>(*rig.processor, 3);
            panel->setNameIdentifier();
            return panel;
        },
        3, {30, 60, 600, 80});
}
} // namespace
} // namespace linqora::quillon
