/*
 * Checks that the process environment agrees with the folders reported by TestDirs::current(),
 * that those folders exist on disk, and that the runtime one is closed to group and others.
 */
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace linqora::testsupport
{

TEST(TestDirs, EnvironmentPointsIntoThePrivateTree)
{
    const auto& dirs = TestDirs::current();
    const std::pair<const char*, std::filesystem::path> expected[] = {
        {"HOME", dirs.home},
        {"XDG_CONFIG_HOME", dirs.config},
        {"XDG_RUNTIME_DIR", dirs.runtime},
        {"TMPDIR", dirs.temp},
    };
    for (const auto& [name, path] : expected)
    {
        const char* value = std::getenv(name);
        // Fatal on purpose: a null value must not reach the path constructor below.
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(std::filesystem::path(value), path) << name;
        EXPECT_TRUE(std::filesystem::is_directory(path)) << name;
    }
}

TEST(TestDirs, RuntimeFolderIsPrivateToTheUser)
{
    const auto perms = std::filesystem::status(TestDirs::current().runtime).permissions();
    // The mask drops set-id and sticky bits, so 01700 passes as 0700 while 0750 fails.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}
} // namespace linqora::testsupport
