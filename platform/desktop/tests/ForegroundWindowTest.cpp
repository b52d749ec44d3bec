/*
 * Checks that a replaced query answers in place of the X server and that an unreachable display
 * gives none.
 */
#include "platform/desktop/ForegroundWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::desktop
{
namespace
{
TEST(ForegroundWindow, EveryQuestionReachesTheReplacedQueryAndTheDefaultComesBack)
{
    std::vector<ForegroundOwner> answers{ForegroundOwner::otherProcess, ForegroundOwner::none,
                                         ForegroundOwner::thisProcess};
    std::size_t asked = 0;
    {
        // Each call takes the next answer, so the final count shows that every question reached
        // the fake exactly once.
        ScopedForegroundWindowQuery fake([&] { return answers[asked++]; });
        for (const auto expected : answers)
            EXPECT_EQ(getForegroundWindowOwner(), expected);
    }
    EXPECT_EQ(asked, answers.size());
    // Setting an empty query returns the previous one, which reveals what the scope restored.
    EXPECT_FALSE(static_cast<bool>(setForegroundWindowQuery({}))) << "the scope put the default back";
}

TEST(ForegroundWindow, ADisplayThatCannotBeOpenedHasNoForegroundWindow)
{
    EXPECT_EQ(queryX11ForegroundWindowOwner(":64999"), ForegroundOwner::none);
}
} // namespace
} // namespace linqora::desktop
