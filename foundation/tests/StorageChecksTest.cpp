/*
 * Exercises the helpers that check and upgrade stored records: range checks, name filtering,
 * version reports and chains of upgrade steps. Most of them report trouble as printed text, so a
 * capture is opened around the call and the exact text is compared along with the result. The
 * upgrade tests use a small union of two record versions and two step functions that return null
 * when the container is not at the version they start from. Chaining the two steps takes a record
 * from version 1 to 3.
 */
#include "foundation/StorageChecks.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace linqora::foundation
{
namespace
{
TEST(StorageChecks, AFieldOutOfRangeIsReplacedAndNamedWithTheBoundItBroke)
{
    struct Case
    {
        int64_t value;
        int64_t expected;
        const char* printed;
    };
    // Bounds 3600..36000, replacement 12000, as a tempo.
    const Case cases[] = {
        {3600, 3600, ""},
        {36000, 36000, ""},
        {3599, 12000, "WARNING: 'src->globalTempo' < min value 3600\n"},
        {36001, 12000, "WARNING: 'src->globalTempo' > max value 36000\n"},
        {-1, 12000, "WARNING: 'src->globalTempo' < min value 3600\n"},
    };
    for (const auto& [value, expected, printed] : cases)
    {
        // A new capture for each case, so the text compared below comes from this case alone.
        const ScopedReportCapture capture;
        // Both bounds belong to the range. A value outside is replaced by the given 12000 and not
        // moved to the nearest bound: 36001 does not become 36000.
        EXPECT_EQ(checkedRange(value, "src->globalTempo", 3600, 36000, 12000), expected) << value;
        EXPECT_EQ(capture.text(), printed) << value;
    }
}

TEST(StorageChecks, AStoredNameIsFilteredIntoAZeroFilledField)
{
    char stored[16];
    // Exactly 16 bytes: the name, its terminator and eleven bytes of leftovers, which must not
    // reach the field.
    std::memcpy(stored, "bass\0junkjunkjun", 16);
    char field[16];
    // Filled with a visible character so that the zeros checked below must have been written by
    // the call.
    std::memset(field, 'x', sizeof field);
    readStoredName(field, stored);
    EXPECT_STREQ(field, "BASS");
    for (size_t i = 4; i < sizeof field; ++i)
        EXPECT_EQ(field[i], '\0') << i;
}

TEST(StorageChecks, VersionAndUpgradeReportsReadAsTheUnitsTexts)
{
    const ScopedReportCapture capture;
    reportWrongVersion("readKit", 12);
    reportNotFullyUpgraded();
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readKit() Wrong version: 12\nNot fully upgraded! (missing code?)\n");
}
// A container of two versions, as the models' record containers are.
struct Older
{
    uint32_t version;
    uint16_t value;
};
struct Newer
{
    uint32_t version;
    uint32_t value;
};
// Both versions begin with a uint32_t version, so the version can be read through either member,
// whichever was written last.
union Container
{
    Older older;
    Newer newer;
    uint8_t bytes[sizeof(Newer)];
};

// Null means the step does not apply and the container stays as it is. The new record is built
// apart from the container, so the old value is read before anything overwrites it: version 1 with
// 21 becomes version 2 with 42.
std::shared_ptr<Newer> raise(const Container& container)
{
    if (container.older.version != 1)
        return nullptr;
    return std::make_shared<Newer>(Newer{2, container.older.value * 2u});
}

TEST(StorageChecks, AnUpgradeChainTakesTheStepsItsVersionAllowsAndSaysWhenItStopsShort)
{
    Container container{};
    container.older = {1, 21};
    applyUpgradeStep(container, raise);
    EXPECT_EQ(container.newer.version, 2U);
    EXPECT_EQ(container.newer.value, 42U);
    // At version 2 the step does not apply and leaves the record.
    applyUpgradeStep(container, raise);
    EXPECT_EQ(container.newer.value, 42U);

    const ScopedReportCapture capture;
    EXPECT_TRUE(reachedVersion(2, 2));
    EXPECT_EQ(capture.text(), "");
    EXPECT_FALSE(reachedVersion(1, 2));
    EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\n");
}
std::shared_ptr<Newer> raiseAgain(const Container& container)
{
    if (container.newer.version != 2)
        return nullptr;
    return std::make_shared<Newer>(Newer{3, container.newer.value + 1});
}

uint32_t versionOf(const Container& container)
{
    return container.newer.version;
}

TEST(StorageChecks, AWholeChainRunsFromWhereverTheContainerStands)
{
    struct Case
    {
        Container start;
        uint32_t current;
        bool reached;
        uint32_t value;
        const char* printed;
    };
    // The first case takes both steps, 21 * 2 = 42 and then 42 + 1 = 43. The second already stands
    // at version 2 and takes the last step alone, 21 + 1 = 22. The third asks for version 4, which
    // no step reaches.
    Case cases[] = {
        {{}, 3, true, 43, ""},
        {{}, 3, true, 22, ""},
        {{}, 4, false, 43, "Not fully upgraded! (missing code?)\n"},
    };
    // Set here because plain braces in the table would initialise the union's first member, and
    // the second case needs the newer one.
    cases[0].start.older = {1, 21};
    cases[1].start.newer = {2, 21};
    cases[2].start.older = {1, 21};
    for (auto& c : cases)
    {
        const ScopedReportCapture capture;
        EXPECT_EQ(runUpgradeChain(&c.start, versionOf, c.current, raise, raiseAgain), c.reached);
        // Also holds for the chain that stops short: the steps that did apply stay in the
        // container.
        EXPECT_EQ(c.start.newer.value, c.value);
        EXPECT_EQ(capture.text(), c.printed);
    }
    EXPECT_FALSE(runUpgradeChain(static_cast<Container*>(nullptr), versionOf, 3, raise, raiseAgain));
}

TEST(StorageChecks, ARecordAtAnotherVersionIsNamedByItsReader)
{
    const ScopedReportCapture capture;
    EXPECT_TRUE(atReadersVersion("readSound", 3, 3));
    EXPECT_EQ(capture.text(), "");
    EXPECT_FALSE(atReadersVersion("readSound", 2, 3));
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSound() Wrong version: 2\n");
}
} // namespace
} // namespace linqora::foundation
