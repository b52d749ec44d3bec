#include "models/pembrak/editor/track/SoundNamePanel.h"

#include "editor/components/testsupport/SoundNameTesting.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// "Save..." opens the tag panel's call-out inside the scaled main content,
// pointing at the button where the content draws it.
TEST(SoundNameSaveDisplayTest, SaveOpensTheTagPanelAtTheButtonInsideTheScaledContent)
{
    testing::PembrakRig rig;
    editor_components::testing::expectSaveOpensTheTagPanelAtItsButton<SoundNamePanel>(
        [&] { return std::make_unique<SoundNamePanel>(*rig.processor, 3); }, 3, {30, 60, 636, 116});
}
} // namespace
} // namespace linqora::pembrak
