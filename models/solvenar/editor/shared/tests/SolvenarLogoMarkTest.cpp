/*
 * Checks that the logo's path has an area, which also keeps the division from a zero height, and
 * is about as wide as high.
 */
#include "models/solvenar/editor/shared/SolvenarLogoMark.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
TEST(SolvenarLogoMark, TheBuiltInDrawingGivesARoundOutline)
{
    const auto bounds = makeSolvenarLogoMark().getBounds();
    ASSERT_FALSE(bounds.isEmpty());
    EXPECT_NEAR(bounds.getWidth() / bounds.getHeight(), 1.0f, 0.1f) << "round: as wide as high";
}
} // namespace
} // namespace linqora::solvenar
