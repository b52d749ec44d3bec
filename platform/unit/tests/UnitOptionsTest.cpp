/*
 * Runs command lines through the driver host's option parser and checks either the units it builds
 * or the reason it gives for refusing. Each test goes through parse(), whose result holds options
 * when the line was accepted and an error text when it was not. Order matters in these lines: a
 * unit's option belongs to the last --unit before it, while --driver-version lands in the options
 * themselves, outside the units. The tests share no state, so each line is parsed on its own.
 */
#include "platform/unit/UnitOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace linqora::unit
{
namespace
{
// Takes a vector by value so that a test can write the arguments as a braced list. The list holds
// no program name: its first element is already an option.
DriverHostOptionsResult parse(std::vector<std::string> arguments) { return parseDriverHostOptions(arguments); }

TEST(UnitOptions, TheCounterIsTheNamedUnitsAlone)
{
    // The flag stands between two units of the same model, so its position alone decides which one
    // gets it.
    const auto result = parse({"--unit", "pembrak", "--counter", "--unit", "pembrak"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->units[0].counter);
    EXPECT_FALSE(result.options->units[1].counter);
    // A flag with "=value" attached is an error, not a flag with the value ignored.
    EXPECT_EQ(parse({"--unit", "pembrak", "--counter=on"}).error, "--counter takes no value");
}

TEST(UnitOptions, GoodArgumentsMakeTheirUnits)
{
    // Mixes the accepted spellings: a value as the next argument or after "=", a UID with or
    // without 0x, bytes with spaces between them, and model names in either case. The driver
    // version comes after the third unit and still ends up outside the units.
    const auto result = parse({"--unit", "pembrak:00c0ffee", "--protocol-versions", "00 80 00 03", "--os-version",
                               "0130 1.30", "--name=Left rack", "--latency", "64", "--latency-answer", "never",
                               "--loopback", "--records", "plain", "--unit", "Torvasse", "--mode", "legacy", "--unit=kestrune:0x1F",
                               "--driver-version", "2.25.4", "--unit", "pembrak"});
    // An assertion that stops the test, because the lines below dereference the optional.
    ASSERT_TRUE(result.options) << result.error;
    const auto& units = result.options->units;
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[0].productType, 33);
    // The UID is read as hexadecimal even without 0x, and its leading zeros carry no meaning:
    // 00c0ffee is 0xC0FFEE.
    EXPECT_EQ(units[0].uid, 0xC0FFEEu);
    // The bytes keep the order in which they were typed.
    EXPECT_EQ(units[0].protocolVersions, (std::array<uint8_t, 4>{0x00, 0x80, 0x00, 0x03}));
    EXPECT_EQ(units[0].osVersion, "0130 1.30");
    EXPECT_EQ(units[0].name, "Left rack");
    EXPECT_EQ(units[0].latencyFrames, 64u);
    EXPECT_EQ(units[0].latencyAnswer, LatencyAnswer::Never);
    EXPECT_TRUE(units[0].loopback);
    EXPECT_FALSE(units[0].modelRecords);
    EXPECT_EQ(units[0].mode, UsbMode::Linqora);

    // The defaults make the whole system work.
    EXPECT_EQ(units[1].productType, 8);
    EXPECT_EQ(units[1].mode, UsbMode::Legacy);
    EXPECT_EQ(units[1].protocolVersions, (std::array<uint8_t, 4>{0x00, 0x81, 0x00, 0x02}));
    EXPECT_EQ(units[1].latencyAnswer, LatencyAnswer::Normal);
    EXPECT_FALSE(units[1].loopback);
    EXPECT_TRUE(units[1].modelRecords);
    EXPECT_TRUE(units[1].name.empty());
    EXPECT_EQ(units[2].productType, 44);
    EXPECT_EQ(units[2].uid, 0x1Fu);
    EXPECT_EQ(result.options->driverVersion, "2.25.4");

    // Units without a UID get distinct ones, none of those given.
    EXPECT_NE(units[1].uid, 0u);
    // The second and the fourth unit are the two given without a UID, so these comparisons cover
    // both the pair itself and a clash with a given one.
    EXPECT_NE(units[3].uid, units[1].uid);
    EXPECT_NE(units[3].uid, units[0].uid);
    // ... and the same ones every time, so a unit keeps its interface path from run to run.
    EXPECT_EQ(parse({"--unit", "pembrak"}).options->units[0].uid, parse({"--unit", "pembrak"}).options->units[0].uid);

    // An empty line is valid: it gives no units, and the driver version stays unset instead of
    // becoming an empty string.
    const auto none = parse({});
    ASSERT_TRUE(none.options);
    EXPECT_TRUE(none.options->units.empty());
    EXPECT_FALSE(none.options->driverVersion);
}

TEST(UnitOptions, EachModelKeyNamesItsProductType)
{
    // Two keys appear a second time in other capitals with the same number, which holds the lookup
    // to ignoring case.
    const std::vector<std::pair<std::string, int>> models{
        {"pembrak", 33}, {"torvasse", 8}, {"torvasse-varn", 20}, {"Torvasse-Varn", 20}, {"kestrune", 44},
        {"brennic", 2},  {"brennic-varn", 17}, {"halvern", 5}, {"quillon", 14}, {"QUILLON", 14},
        {"quillon2", 39}, {"marrowin", 24}, {"marrowin-keys", 30}, {"marrowin2", 42},
        {"solvenar", 11}, {"solvenar-varn", 27}, {"solvenarfx", 36}};
    for (const auto& [key, productType] : models)
    {
        SCOPED_TRACE(key);
        // The UID has no 0x and is still hexadecimal, so 42 must come out as 0x42, which is 66.
        const auto result = parse({"--unit", key + ":42", "--records", "plain"});
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.options->units[0].productType, productType);
        // The +FX's firmware speaks protocol 114, every other model's 129.
        const std::array<uint8_t, 4> versions =
            productType == 36 ? std::array<uint8_t, 4>{0x00, 0x72, 0x00, 0x02} : std::array<uint8_t, 4>{0x00, 0x81, 0x00, 0x02};
        // The protocol number is the second byte: 0x72 is 114 and 0x81 is 129.
        EXPECT_EQ(result.options->units[0].protocolVersions, versions);
        EXPECT_EQ(result.options->units[0].uid, 0x42u);
        EXPECT_FALSE(result.options->units[0].modelRecords);
    }
}

TEST(UnitOptions, AToneIsAFrequencyWithAnOptionalLevel)
{
    // The level follows a colon and may be negative or fractional. The second unit leaves it out
    // and so shows the default.
    const auto result = parse({"--unit", "pembrak", "--tone", "997:-12.5", "--unit", "pembrak", "--tone=440"});
    ASSERT_TRUE(result.options) << result.error;
    const auto& units = result.options->units;
    EXPECT_DOUBLE_EQ(units[0].toneFrequency, 997.0);
    EXPECT_DOUBLE_EQ(units[0].toneLevelDb, -12.5);
    EXPECT_DOUBLE_EQ(units[1].toneFrequency, 440.0);
    // Without a level the tone is at -6 dBFS.
    EXPECT_DOUBLE_EQ(units[1].toneLevelDb, -6.0);
    const auto plain = parse({"--unit", "pembrak"});
    ASSERT_TRUE(plain.options);
    // A frequency of zero is how a unit says it has no tone; typed as a value, "--tone 0" is
    // refused in the test below.
    EXPECT_DOUBLE_EQ(plain.options->units[0].toneFrequency, 0.0) << "no tone unless asked";
}

TEST(UnitOptions, BadArgumentsAreRefusedWithAClearReason)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string expected; // part of the error
    };
    // Several values lie just past a limit: 17 digits for a UID of at most 16, 17 characters for
    // an OS version of at most 16, 33 for a name of at most 32, 24 for a driver version of at most
    // 23, and 48001 frames. The UIDs 1 and 01 clash because they are compared as numbers, not as
    // text.
    const std::vector<Case> cases{
        {{"--unit", "synth"}, "unknown model 'synth' (known: pembrak, torvasse, torvasse-varn, kestrune, brennic, brennic-varn, halvern, quillon, quillon2, marrowin, marrowin-keys, marrowin2, solvenar, solvenar-varn, solvenarfx)"},
        {{"--unit", "pembrak:xyz"}, "the UID must be 1 to 16 hexadecimal digits"},
        {{"--unit", "pembrak:"}, "the UID must be 1 to 16 hexadecimal digits"},
        {{"--unit", "pembrak:12345678901234567"}, "the UID must be 1 to 16 hexadecimal digits"},
        {{"--unit", "pembrak:1", "--unit", "kestrune:01"}, "two units have the UID 1"},
        {{"--unit"}, "--unit needs a value"},
        {{"--name", "x"}, "--name sets a unit: give --unit <model> before it"},
        {{"--unit", "pembrak", "--mode", "usb"}, "--mode 'usb': expected linqora, legacy or other"},
        {{"--unit", "kestrune", "--mode", "legacy"}, "a kestrune has no such USB mode"},
        {{"--unit", "pembrak", "--protocol-versions", "0081"}, "expected four bytes in hexadecimal"},
        {{"--unit", "pembrak", "--protocol-versions", "0081000g"}, "expected four bytes in hexadecimal"},
        {{"--unit", "pembrak", "--os-version", "01234567890123456"}, "expected at most 16 printable characters"},
        {{"--unit", "pembrak", "--name", std::string(33, 'n')}, "expected 1 to 32 printable bytes"},
        {{"--unit", "pembrak", "--name", ""}, "expected 1 to 32 printable bytes"},
        {{"--unit", "pembrak", "--latency", "48001"}, "expected a number of frames from 0 to 48000"},
        {{"--unit", "pembrak", "--latency", "-1"}, "expected a number of frames from 0 to 48000"},
        {{"--unit", "pembrak", "--latency", "12ms"}, "expected a number of frames from 0 to 48000"},
        {{"--unit", "pembrak", "--latency-answer", "late"}, "expected normal, never or wrong"},
        {{"--unit", "pembrak", "--loopback=yes"}, "--loopback takes no value"},
        {{"--unit", "pembrak", "--records", "raw"}, "expected model or plain"},
        {{"--unit", "pembrak", "--tone", "0"}, "--tone '0': expected <hz>[:<dBFS>]"},
        {{"--unit", "pembrak", "--tone", "30000"}, "--tone '30000': expected <hz>[:<dBFS>]"},
        {{"--unit", "pembrak", "--tone", "997:3"}, "--tone '997:3': expected <hz>[:<dBFS>]"},
        {{"--unit", "pembrak", "--tone", "997:"}, "--tone '997:': expected <hz>[:<dBFS>]"},
        {{"--unit", "pembrak", "--tone", "loud"}, "--tone 'loud': expected <hz>[:<dBFS>]"},
        {{"--driver-version", "2.25.3.12345678901234567"}, "expected 1 to 23 printable characters"},
        {{"--driver-version", ""}, "expected 1 to 23 printable characters"},
        {{"--units", "pembrak"}, "unknown option '--units'"},
        {{"pembrak"}, "unknown option 'pembrak'"},
    };
    for (const auto& c : cases)
    {
        const auto result = parse(c.arguments);
        // A refused line must give no options at all, not the units read before the mistake.
        EXPECT_FALSE(result.options) << c.expected;
        // The expected text need only occur somewhere in the error, so a case can name just the
        // part that matters to it.
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << "got: " << result.error;
    }
}
} // namespace
} // namespace linqora::unit
