#include "linqora/testing/TestDirs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // A child started by a test with the same binary (a second process of a
    // cross-process test) inherits its parent's folders and keeps them.
    const bool isChild = std::getenv("LINQORA_TEST_CHILD") != nullptr;
    if (! isChild)
        linqora::testsupport::TestDirs::install();

    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

    if (! isChild)
        linqora::testsupport::TestDirs::remove();
    return result;
}
