/*
 * Exercises RegistryStore against the real file at its default path: typed round trips, the
 * different spellings of one key, deletion, recovery from an unreadable file, and two processes
 * writing at once. The fixture removes the store file before each case, and separate store objects
 * see each other's changes only through that file.
 */
#include "platform/registry/RegistryStore.h"

#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace linqora::registry
{

namespace
{
// Every case starts from an empty store, also when cases share a process.
class RegistryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::remove(RegistryStore().file()); }
};

TEST_F(RegistryStoreTest, ValuesKeepTheirTypeAcrossInstancesAndSitInTheFamilyFolder)
{
    RegistryStore writer;
    EXPECT_EQ(writer.file(), linqora::testsupport::familyFolder() / "Registry.txt");
    ASSERT_TRUE(writer.setValue(kDriverServiceKey, "PerformanceMode_NumTransfers", Value::dword(4)));
    ASSERT_TRUE(writer.setValue(kDriverServiceKey, "PerformanceMode_NumMilliSecondsPerTransfer", Value::qword(2)));
    // The blanks, the percent sign and the upper-case letters test the escaping of names; the line
    // break is in the data, which is stored as hex and so cannot split the line.
    ASSERT_TRUE(writer.setValue(kDriverServiceKey + std::string("\\Brennic"), "Name with spaces % and \"quotes\"",
                                Value::string("text\nwith a line break")));
    // No bytes at all: the file holds a dash in their place, and the value must come back with its
    // type and empty data.
    Value binary{ValueType::Binary, {}};
    ASSERT_TRUE(writer.setValue(kDriverServiceKey, "Empty", binary));

    RegistryStore reader;
    EXPECT_EQ(reader.getValue(kDriverServiceKey, "PerformanceMode_NumTransfers")->asDword(), 4u);
    auto qword = reader.getValue(kDriverServiceKey, "PerformanceMode_NumMilliSecondsPerTransfer");
    ASSERT_TRUE(qword);
    EXPECT_EQ(qword->type, ValueType::Qword);
    EXPECT_FALSE(qword->asDword()); // typed: a QWORD is not read as a DWORD
    EXPECT_EQ(qword->asQword(), 2u);
    EXPECT_EQ(reader.getValue(kDriverServiceKey + std::string("\\Brennic"), "name WITH spaces % and \"quotes\"")
                  ->asString(),
              "text\nwith a line break");
    EXPECT_EQ(reader.getValue(kDriverServiceKey, "Empty"), binary);
    EXPECT_FALSE(reader.getValue(kDriverServiceKey, "Missing"));
    // Only the last part of the path is listed, in the spelling it was written with.
    EXPECT_EQ(reader.subKeyNames(kDriverServiceKey), std::vector<std::string>{"Brennic"});
    // This key was never set directly; it exists because setValue adds missing parents.
    EXPECT_TRUE(reader.keyExists("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet"));
}

TEST_F(RegistryStoreTest, KernelAndUserFormsAndCaseNameTheSameKey)
{
    RegistryStore store;
    ASSERT_TRUE(store.setValue("\\Registry\\Machine\\System\\CurrentControlSet\\Services\\VOSTREL_LINQORA_USB",
                               "PerformanceMode_InitialPrepareCount", Value::dword(0)));
    EXPECT_EQ(store.getValue(kDriverServiceKey, "performancemode_initialpreparecount")->asDword(), 0u);
    // Another case and a trailing separator still reach the same key and value, so the 0 is
    // replaced by 2 and the name list below keeps one entry in its first spelling.
    ASSERT_TRUE(store.setValue("hkey_local_machine\\system\\currentcontrolset\\services\\vostrel_linqora_usb\\",
                               "PERFORMANCEMODE_INITIALPREPARECOUNT", Value::dword(2)));
    EXPECT_EQ(store.valueNames(kDriverServiceKey), std::vector<std::string>{"PerformanceMode_InitialPrepareCount"});
    EXPECT_EQ(store.getValue(kDriverServiceKey, "PerformanceMode_InitialPrepareCount")->asDword(), 2u);
    // No bogus "Registry" key from the kernel form.
    EXPECT_EQ(store.subKeyNames(""), std::vector<std::string>{"HKEY_LOCAL_MACHINE"});
}

TEST_F(RegistryStoreTest, DeletingValuesAndKeys)
{
    RegistryStore store;
    ASSERT_TRUE(store.setValue(kDriverServiceKey, "A", Value::dword(1)));
    ASSERT_TRUE(store.setValue(kDriverServiceKey + std::string("\\Sub"), "B", Value::dword(2)));
    EXPECT_TRUE(store.deleteValue(kDriverServiceKey, "a"));
    // The second attempt finds the key but no value, which counts as false.
    EXPECT_FALSE(store.deleteValue(kDriverServiceKey, "a"));
    EXPECT_TRUE(store.deleteKey(kDriverServiceKey));
    EXPECT_FALSE(store.keyExists(kDriverServiceKey));
    // The subkey went with its parent, though only the parent was named.
    EXPECT_FALSE(store.getValue(kDriverServiceKey + std::string("\\Sub"), "B"));
    EXPECT_FALSE(store.deleteKey(kDriverServiceKey));
}

TEST_F(RegistryStoreTest, ADamagedFileReadsAsEmptyAndIsKeptBesideBeforeTheNextWrite)
{
    RegistryStore store;
    // No store call has written yet, so the folder may not exist.
    std::filesystem::create_directories(store.file().parent_path());
    {
        // The inner block closes the stream, so the text is in the file before the store reads it.
        // Its first line is not the expected header, which makes the parse fail.
        std::ofstream out(store.file());
        out << "not a registry file\n";
    }
    EXPECT_FALSE(store.getValue(kDriverServiceKey, "A"));
    // The read above left the file as it was; this first change copies it aside and then replaces
    // it.
    ASSERT_TRUE(store.setValue(kDriverServiceKey, "A", Value::dword(7)));
    EXPECT_EQ(store.getValue(kDriverServiceKey, "A")->asDword(), 7u);
    EXPECT_TRUE(std::filesystem::exists(store.file().string() + ".damaged"));
}

TEST_F(RegistryStoreTest, ConcurrentWritersFromTwoProcessesLoseNoValue)
{
    RegistryStore store;
    ASSERT_TRUE(store.createKey(kDriverServiceKey));
    constexpr int kPerWriter = 40;
    // Each setValue reads, changes and rewrites the whole file. Without the exclusive lock, two
    // overlapping calls would start from the same contents and the later rename would drop the
    // other's value.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed check in the child would be recorded only in its own memory, so it reports through
    // its exit status. With _exit it leaves without running the exit handlers inherited from the
    // test program.
    if (child == 0)
    {
        RegistryStore own;
        bool ok = true;
        // The call stands before "&& ok", so the remaining values are still written after a
        // failure.
        for (int i = 0; i < kPerWriter; ++i)
            ok = own.setValue(kDriverServiceKey, "child" + std::to_string(i), Value::dword(uint32_t(i))) && ok;
        ::_exit(ok ? 0 : 1);
    }
    for (int i = 0; i < kPerWriter; ++i)
        ASSERT_TRUE(store.setValue(kDriverServiceKey, "parent" + std::to_string(i), Value::dword(uint32_t(i))));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // 40 values from each side make 80; a lost update would leave fewer.
    EXPECT_EQ(store.valueNames(kDriverServiceKey).size(), size_t(2 * kPerWriter));
    for (int i = 0; i < kPerWriter; ++i)
        EXPECT_EQ(store.getValue(kDriverServiceKey, "child" + std::to_string(i))->asDword(), uint32_t(i));
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(store.file().parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
}
} // namespace
} // namespace linqora::registry
