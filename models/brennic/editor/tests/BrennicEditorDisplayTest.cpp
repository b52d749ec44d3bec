#include "models/brennic/editor/tests/BrennicEditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"

#include <gtest/gtest.h>

namespace linqora::brennic::testing
{
namespace
{
using R = juce::Rectangle<int>;

// The standalone program's header with the capture button, and the welcome
// screen of a plug-in.
TEST(BrennicEditorStandalone, TheCaptureButtonSitsLeftOfTheKeyboardToggle)
{
    editor_window::testing::expectTheStandaloneHeaderAndThePlugInsWelcome<BrennicEditorRig>(
        {R(919, 0, 40, 32), R(879, 2, 40, 30), R(727, 0, 160, 32)});
}
} // namespace
} // namespace linqora::brennic::testing
