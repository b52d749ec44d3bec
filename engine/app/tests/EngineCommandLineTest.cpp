#include "engine/app/EngineCommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace linqora::engine_app
{
namespace
{
EngineCommandLine parse(const juce::StringArray& parameters)
{
    return parseCommandLine(parameters);
}

TEST(EngineCommandLine, ReadsTheSlaveCommandLineTheMasterWrites)
{
    const auto line = parse({"uid=0x1a2b", "productType=8", "bufferSize=128", "heartbeatTransmitInterval=5000",
                             "baseServerPort=46010", "sharedMemoryId=LQ0x3", "testMode=1", "testDuration=10"});
    EXPECT_EQ(line.uid, 0x1a2bu);
    EXPECT_EQ(line.productType, 8);
    EXPECT_EQ(line.bufferSize, 128);
    EXPECT_EQ(line.heartbeatTransmitInterval, std::optional<int>(5000));
    EXPECT_EQ(line.baseServerPort, 46010);
    EXPECT_EQ(line.sharedMemoryId, "LQ0x3");
    EXPECT_TRUE(line.testMode);
    EXPECT_EQ(line.testDuration, std::optional<int64_t>(10));
    EXPECT_FALSE(line.isAutoStarted);
    EXPECT_EQ(chooseEngineRole(line, true), EngineRole::slave);
    EXPECT_EQ(chooseEngineRole(line, false), EngineRole::slave);

    // The same line as JUCE splits a whole command line.
    juce::StringArray split;
    split.addTokens("uid=0x1a2b productType=8 bufferSize=128 heartbeatTransmitInterval=5000 "
                    "baseServerPort=46010 sharedMemoryId=LQ0x3",
                    " ", "\"");
    const auto fromSplit = parse(split);
    EXPECT_EQ(fromSplit.uid, 0x1a2bu);
    EXPECT_EQ(fromSplit.baseServerPort, 46010);
    EXPECT_EQ(fromSplit.sharedMemoryId, "LQ0x3");
    EXPECT_FALSE(fromSplit.testMode);
    EXPECT_FALSE(fromSplit.testDuration.has_value());
}

TEST(EngineCommandLine, StartsFromTheDefaultsAndTakesTheMasterRoleWithoutAUnit)
{
    for (const auto& parameters : {juce::StringArray(), juce::StringArray{"--verbose", "productType=8"}})
    {
        const auto line = parse(parameters);
        EXPECT_EQ(line.uid, 0u);
        EXPECT_EQ(line.bufferSize, 256);
        EXPECT_EQ(line.baseServerPort, 0);
        EXPECT_FALSE(line.testMode);
        EXPECT_FALSE(line.testDuration.has_value());
        EXPECT_FALSE(line.isAutoStarted);
        EXPECT_FALSE(line.heartbeatTransmitInterval.has_value());
        EXPECT_TRUE(line.sharedMemoryId.isEmpty());
        EXPECT_EQ(chooseEngineRole(line, true), EngineRole::master);
    }
}

TEST(EngineCommandLine, FieldRules)
{
    struct Case
    {
        juce::StringArray parameters;
        std::function<void(const EngineCommandLine&)> check;
        const char* what;
    };
    const Case cases[] = {
        {{"uid=0x00"}, [](const auto& l) { EXPECT_EQ(l.uid, 0u); }, "uid 0 names no unit"},
        {{"uid=0xAbC"}, [](const auto& l) { EXPECT_EQ(l.uid, 0xABCu); }, "hex digits of either case"},
        {{"uid=zz"}, [](const auto& l) { EXPECT_EQ(l.uid, 0u); }, "no hex digit at all"},
        {{"uid=0x-1g2"}, [](const auto& l) { EXPECT_EQ(l.uid, 0x12u); }, "other characters are skipped"},
        {{"uid=0x123456789abcdef012"},
         [](const auto& l) { EXPECT_EQ(l.uid, 0x3456789abcdef012u); },
         "more than 16 digits keep the last 16"},
        {{"bufferSize=  64frames"}, [](const auto& l) { EXPECT_EQ(l.bufferSize, 64); }, "digits up to junk"},
        {{"bufferSize=junk"}, [](const auto& l) { EXPECT_EQ(l.bufferSize, 0); }, "no digits read as 0"},
        {{"productType=-5"}, [](const auto& l) { EXPECT_EQ(l.productType, -5); }, "a sign"},
        {{"baseServerPort=+46010"}, [](const auto& l) { EXPECT_EQ(l.baseServerPort, 46010); }, "a plus sign"},
        {{"baseServerPort=99999999999"},
         [](const auto& l) { EXPECT_EQ(l.baseServerPort, 2147483647); },
         "out of range is held, not wrapped"},
        {{"testMode=2"}, [](const auto& l) { EXPECT_TRUE(l.testMode); }, "testMode: any value not 0"},
        {{"testMode=0"}, [](const auto& l) { EXPECT_FALSE(l.testMode); }, "testMode=0"},
        {{"isAutoStarted=1"}, [](const auto& l) { EXPECT_TRUE(l.isAutoStarted); }, "isAutoStarted=1"},
        {{"isAutoStarted=2"}, [](const auto& l) { EXPECT_FALSE(l.isAutoStarted); }, "isAutoStarted only 1"},
        {{"testDuration=0"},
         [](const auto& l) { EXPECT_EQ(l.testDuration, std::optional<int64_t>(0)); },
         "testDuration present even when 0"},
        {{"heartbeatTransmitInterval=x"},
         [](const auto& l) { EXPECT_EQ(l.heartbeatTransmitInterval, std::optional<int>(0)); },
         "heartbeat interval present even when junk"},
        {{"sharedMemoryId='x=y'"}, [](const auto& l) { EXPECT_EQ(l.sharedMemoryId, "x=y"); }, "quoted equals sign"},
        {{"sharedMemoryId=a=b"},
         [](const auto& l) { EXPECT_TRUE(l.sharedMemoryId.isEmpty()); },
         "two equals signs: ignored"},
        {{"sharedMemoryId"}, [](const auto& l) { EXPECT_TRUE(l.sharedMemoryId.isEmpty()); }, "no equals sign"},
        {{"UID=0x12", "uid =0x13", "Uid=0x14"},
         [](const auto& l) { EXPECT_EQ(l.uid, 0u); },
         "keys are exact and case-sensitive"},
        {{"bufferSize=64", "bufferSize=512"}, [](const auto& l) { EXPECT_EQ(l.bufferSize, 512); }, "later wins"},
        {{"uid=0x12", "uid=0"}, [](const auto& l) { EXPECT_EQ(l.uid, 0u); }, "later uid wins, even 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.check(parse(c.parameters));
    }
}

TEST(EngineCommandLine, RoleChoice)
{
    struct Case
    {
        juce::StringArray parameters;
        bool autoStartAllowed;
        EngineRole expected;
    };
    const Case cases[] = {
        {{"uid=0x1a2b"}, true, EngineRole::slave},
        {{"uid=0x1a2b", "isAutoStarted=1"}, false, EngineRole::slave},
        {{"uid=0x00"}, true, EngineRole::master},
        {{"uid=zz"}, true, EngineRole::master},
        {{"isAutoStarted=1"}, true, EngineRole::master},
        {{"isAutoStarted=1"}, false, EngineRole::quit},
        {{"isAutoStarted=2"}, false, EngineRole::master},
        {{}, false, EngineRole::master},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameters.joinIntoString(" ").toStdString() + (c.autoStartAllowed ? " (auto start on)"
                                                                                           : " (auto start off)"));
        EXPECT_EQ(chooseEngineRole(parse(c.parameters), c.autoStartAllowed), c.expected);
    }
}
} // namespace
} // namespace linqora::engine_app
