/*
 * Gives a test process its own throwaway home, config, runtime and temp folders by making a tree
 * under the system temp folder and pointing environment variables at it. install() fills one
 * process-wide record, current() hands it out and remove() deletes the tree, so install() has to
 * come first.
 */
#include "linqora/testing/TestDirs.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace linqora::testsupport
{
namespace
{
TestDirs gDirs;
bool gInstalled = false;

std::filesystem::path systemTemp()
{
    // The caller's TMPDIR is where the tree goes; it is replaced afterwards.
    if (const char* t = std::getenv("TMPDIR"); t != nullptr && *t != '\0')
        return t;
    return "/tmp";
}

void exportPath(const char* name, const std::filesystem::path& p)
{
    ::setenv(name, p.c_str(), 1);
}
} // namespace

TestDirs& TestDirs::install()
{
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // folder name afterwards.
    auto pattern = (systemTemp() / "linqora-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create the test folder " + pattern);

    gDirs.root = pattern;
    gDirs.home = gDirs.root / "home";
    gDirs.config = gDirs.home / ".config";
    gDirs.runtime = gDirs.root / "run";
    gDirs.temp = gDirs.root / "tmp";
    for (const auto& p : {gDirs.home, gDirs.config, gDirs.runtime, gDirs.temp})
        std::filesystem::create_directories(p);
    // The XDG base directory specification demands owner-only access (0700) for a runtime folder.
    std::filesystem::permissions(gDirs.runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);

    exportPath("HOME", gDirs.home);
    exportPath("XDG_CONFIG_HOME", gDirs.config);
    exportPath("XDG_RUNTIME_DIR", gDirs.runtime);
    exportPath("TMPDIR", gDirs.temp);
    gInstalled = true;
    return gDirs;
}

const TestDirs& TestDirs::current()
{
    if (! gInstalled)
        throw std::logic_error("TestDirs::install() has not run");
    return gDirs;
}

void TestDirs::remove()
{
    if (! gInstalled || std::getenv("LINQORA_KEEP_TEST_DIRS") != nullptr)
        return;
    // With an error_code, remove_all reports a failed deletion there instead of throwing, so
    // leftovers do not end the test run.
    std::error_code ec;
    std::filesystem::remove_all(gDirs.root, ec);
    gInstalled = false;
}

std::filesystem::path familyFolder()
{
    return TestDirs::current().config / "Vostrel Linqora";
}

std::filesystem::path currentExecutable()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}
} // namespace linqora::testsupport
