/*
 * Checks that a combo box choice becomes a zero-based mode, and that a gain setting survives the
 * trip into its stored value and back.
 */
#include "models/solvenar/editor/shared/SolvenarEditorModel.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
TEST(FollowerModeTest, TheChosenItemNamesTheModeFromOne)
{
    juce::ComboBox box;
    juce::ComboBox other;
    for (int id = 1; id <= 3; ++id)
        box.addItem(juce::String(id), id);
    // Seven cannot come from ids 1 to 3, so finding it afterwards proves that a refused choice
    // left the mode untouched.
    int mode = 7;
    EXPECT_FALSE(FollowerMode::takeChoice(&box, box, mode)) << "no item chosen yet";
    EXPECT_EQ(mode, 7);
    box.setSelectedId(3, juce::dontSendNotification);
    EXPECT_FALSE(FollowerMode::takeChoice(&other, box, mode)) << "another box changed";
    EXPECT_EQ(mode, 7);
    EXPECT_TRUE(FollowerMode::takeChoice(&box, box, mode));
    EXPECT_EQ(mode, 2);
    box.setSelectedId(1, juce::dontSendNotification);
    EXPECT_TRUE(FollowerMode::takeChoice(&box, box, mode));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(FollowerMode::fromValue(FollowerMode{2, FollowerMode::kLargestGain}.toValue()).gain,
              FollowerMode::kLargestGain);
}
} // namespace
} // namespace linqora::solvenar
