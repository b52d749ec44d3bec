/*
 * Checks the file helpers on the real file system, under the folder TMPDIR names: modification
 * times in milliseconds, folders open to their owner only, and files filled with zeros. Each test
 * prepares a path with the standard library or plain system calls, runs the helper on it and looks
 * at the outcome by another route, such as lstat or std::filesystem. The helpers that create
 * something answer 0 on success, while the one that reads a time answers 0 for a missing file.
 */
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace linqora::os
{
namespace
{
namespace fs = std::filesystem;

// Every test has a private TMPDIR (testsupport's main).
fs::path scratch(const char* name)
{
    const char* temp = std::getenv("TMPDIR");
    return fs::path(temp != nullptr ? temp : "/tmp") / name;
}

void write(const fs::path& path, const std::string& text)
{
    // The temporary stream ends with the statement, which flushes and closes the file: its content
    // and time are in place on return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int modeOf(const fs::path& path)
{
    // lstat describes a link itself, not what it points to. The mask drops the file type and keeps
    // the permission, setuid, setgid and sticky bits.
    struct stat status{};
    ::lstat(path.c_str(), &status);
    return static_cast<int>(status.st_mode & 07777);
}
} // namespace

TEST(Files, TheModificationTimeHasMilliseconds)
{
    const auto path = scratch("mtime");
    write(path, "one");

    // A time set to the nanosecond reads back to its millisecond.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 123'456'789}};
    // UTIME_OMIT leaves the access time alone. The 123,456,789 nanoseconds come back as 123
    // milliseconds, the rest cut off.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(fileModificationTimeMs(path.c_str()), 1'700'000'000'123);

    // Two writes within one second have different times.
    write(path, "two");
    const int64_t first = fileModificationTimeMs(path.c_str());
    int64_t second = first;
    // File systems may stamp files from a clock that moves in steps of some milliseconds, so a
    // write right after another can carry the same time. The loop writes until the time moves on,
    // for a second at most.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (second == first && std::chrono::steady_clock::now() < giveUp)
    {
        write(path, "three");
        second = fileModificationTimeMs(path.c_str());
    }
    EXPECT_GT(second, first);
    // A time kept in whole seconds would have moved by 1000 at least.
    EXPECT_LT(second - first, 1000);

    EXPECT_EQ(fileModificationTimeMs(scratch("missing").c_str()), 0);
}

TEST(Files, AnOwnerOnlyFolderIsMadeOrRepairedAndAnythingElseRefused)
{
    const auto fresh = scratch("fresh");
    EXPECT_EQ(ensureOwnerOnlyFolder(fresh.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_EQ(modeOf(fresh), 0700);

    const auto open = scratch("open");
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    EXPECT_EQ(ensureOwnerOnlyFolder(open.c_str()), 0);
    EXPECT_EQ(modeOf(open), 0700) << "others keep their access";

    const auto file = scratch("file");
    write(file, "x");
    const auto link = scratch("link");
    // The link leads to a folder that passes by itself, so a refusal can only come from the link.
    fs::create_directory_symlink(fresh, link);
    EXPECT_EQ(ensureOwnerOnlyFolder(file.c_str()), kNotAnOwnFolder);
    EXPECT_EQ(ensureOwnerOnlyFolder(link.c_str()), kNotAnOwnFolder);
    // Only the last part of the path is made; a missing parent is the system's own error, not
    // kNotAnOwnFolder.
    EXPECT_EQ(ensureOwnerOnlyFolder(scratch("no/such/parent").c_str()), ENOENT);
}

TEST(Files, AZeroFilledFileIsMadeAfreshAndALinkInItsPlaceIsNotFollowed)
{
    const auto path = scratch("block");
    // Longer than the size asked for below and full of 'x', so a leftover length or leftover bytes
    // would show.
    write(path, std::string(200'000, 'x'));
    constexpr std::size_t kSize = 114'717;
    ASSERT_EQ(createZeroFilledFile(path.c_str(), kSize), 0);
    EXPECT_EQ(fs::file_size(path), kSize);
    EXPECT_EQ(modeOf(path), 0600);
    std::ifstream in(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, std::string(kSize, '\0'));

    const auto target = scratch("target");
    write(target, "keep");
    const auto link = scratch("linked-block");
    fs::create_symlink(target, link);
    // The 16 bytes must land in a new regular file at the link's path, leaving the 4 bytes of
    // "keep" in the target.
    ASSERT_EQ(createZeroFilledFile(link.c_str(), 16), 0);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(fs::file_size(link), 16u);
    EXPECT_EQ(fs::file_size(target), 4u) << "the link was followed";

    EXPECT_EQ(createZeroFilledFile(scratch("no/such/block").c_str(), 16), ENOENT);
}
} // namespace linqora::os
