#pragma once

#include <filesystem>
#include <string>

namespace linqora::testsupport
{
// The private folders of the running test process. Every test binary's main
// creates them before any test runs and points HOME, XDG_CONFIG_HOME,
// XDG_RUNTIME_DIR and TMPDIR at them, so no test sees the real user's files
// and CTest can run cases in parallel.
struct TestDirs
{
    std::filesystem::path root;
    std::filesystem::path home;
    std::filesystem::path config;
    std::filesystem::path runtime;
    std::filesystem::path temp;

    // Creates a fresh tree under the system's temporary folder and exports it.
    static TestDirs& install();
    // The tree of this process; install() must have run.
    static const TestDirs& current();
    // Removes the tree (kept when LINQORA_KEEP_TEST_DIRS is set).
    static void remove();
};

// The family folder every program of the system uses for preferences and logs,
// inside this test's private config folder.
std::filesystem::path familyFolder();

// The running test binary's path, for tests that start a second process of it.
std::filesystem::path currentExecutable();
} // namespace linqora::testsupport
