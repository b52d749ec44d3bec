// End to end: linqora-driverd with a looped-back Pembrak, the driver module
// registered and linqora-asio-host streaming a 997 Hz sine through it at
// every host rate, and the host answering the resets of a detach and an
// attach. Timing tests: each run is judged strictly, and made again only
// when the machine stole CPU time (runTimed).

#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TimedRun.h"
#include "linqora/testing/WaitFor.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace linqora::asio::testing
{
namespace
{
namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::ProcessHarness;

// Passed to the daemon in hexadecimal without a prefix, so this unit becomes "pembrak:a520".
constexpr uint64_t kUnit = 0xA520;
constexpr uint64_t kOtherUnit = 0xA521;
// Must equal the registry name that registration writes, because the host looks the driver up by
// it.
const std::string kDriverName = "Vostrel Pembrak";

// "key: value" lines of the host's output; a key seen again keeps its last value.
std::map<std::string, std::string> keyValues(const std::string& output)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (const auto colon = line.find(": "); colon != std::string::npos)
            values[line.substr(0, colon)] = line.substr(colon + 2);
    return values;
}

// "997.000 Hz -6.000 dBFS" into its two numbers.
std::pair<double, double> frequencyAndLevel(const std::string& text)
{
    // Both start at zero and sscanf stops at the first mismatch, so malformed text leaves values
    // that fail the comparisons instead of undefined ones.
    double frequency = 0.0;
    double level = 0.0;
    std::sscanf(text.c_str(), "%lf Hz %lf dBFS", &frequency, &level);
    return {frequency, level};
}

class AsioStreamEndToEnd : public ::testing::Test
{
protected:
    // Starts the daemon, waits until it serves, then registers the Pembrak module and waits for
    // that to finish. A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void startHost(ProcessHarness& harness, std::vector<std::string> arguments)
    {
        driverHost = harness.start(LINQORA_DRIVER_HOST, std::move(arguments));
        ASSERT_NE(driverHost, nullptr);
        ASSERT_TRUE(driverHost->waitForOutput("linqora-driverd: serving")) << driverHost->output();
        auto registration =
            harness.start(LINQORA_ASIO_HOST, {"register", (fs::path(LINQORA_ASIO_BIN_DIR) / "vostrellinqora_pbk_x64.so").string()});
        ASSERT_NE(registration, nullptr);
        ASSERT_EQ(registration->waitForExit(), 0) << registration->output();
    }

    // Ends the daemon with SIGTERM and expects a regular exit with code 0. It does nothing when no
    // daemon is held.
    void stopHost()
    {
        if (! driverHost)
            return;
        driverHost->signal(SIGTERM);
        EXPECT_EQ(driverHost->waitForExit(), 0) << driverHost->output();
        driverHost.reset();
    }

    std::shared_ptr<ChildProcess> driverHost;
};

TEST_F(AsioStreamEndToEnd, ASineGoesThroughTheUnitAndBackAtEveryRate)
{
    struct Rate
    {
        const char* rate;
        double levelTolerance;
    };
    // The tolerance is in dB around -6: 0.1 accepts -6.1 to -5.9, and 0.2 accepts -6.2 to -5.8.
    // 48000 is judged more tightly than the other two rates.
    for (const Rate rate : {Rate{"44100", 0.2}, Rate{"48000", 0.1}, Rate{"96000", 0.2}})
    {
        SCOPED_TRACE(rate.rate);
        testsupport::runTimed(3, [&] {
            // Created inside the timed function, so a repeated run gets its own harness, daemon
            // and registration and inherits nothing from the run before.
            ProcessHarness harness;
            ASSERT_NO_FATAL_FAILURE(startHost(harness, {"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback"}));
            // 1500 buffers of the size 128 checked below are 192000 samples per channel: about 4.4
            // s at 44100 and 2 s at 96000, far less than the 90 s wait.
            auto stream = harness.start(LINQORA_ASIO_HOST, {"stream", kDriverName, "--rate", rate.rate, "--buffers",
                                                            "1500", "--seconds", "60"});
            ASSERT_NE(stream, nullptr);
            ASSERT_EQ(stream->waitForExit(std::chrono::seconds(90)), 0) << stream->output();
            const auto values = keyValues(stream->output());
            // at() throws when a key is absent, so a line that the host never printed cannot pass
            // unnoticed.
            EXPECT_EQ(values.at("size"), "128");
            EXPECT_EQ(values.at("start"), "0");
            EXPECT_EQ(values.at("halves"), "ok");
            EXPECT_EQ(values.at("positions"), "ok");
            EXPECT_EQ(values.at("flags"), "7");
            EXPECT_EQ(values.at("resets"), "0");
            for (const char* input : {"input 0", "input 1"})
            {
                const auto [frequency, level] = frequencyAndLevel(values.at(input));
                // Accepts 996.5 to 997.5 Hz. Together with the level this shows that the sine came
                // back at the right pitch, which a wrong rate or lost buffers would disturb.
                EXPECT_NEAR(frequency, 997.0, 0.5) << input;
                EXPECT_NEAR(level, -6.0, rate.levelTolerance) << input;
            }
            // Outputs 0 and 1 carried the sine; the six without a host buffer
            // stayed silent at the unit.
            const std::string levels = driverhost::testing::reportedText(kUnit, "outputLevels");
            // The levels arrive as integers separated by white space, one per output; reading
            // stops at the end or at the first text that is no number.
            std::istringstream peaks(levels);
            std::vector<long long> perOutput;
            for (long long peak = 0; peaks >> peak;)
                perOutput.push_back(peak);
            // Has to be fatal, since the next lines index the vector without a check of their own.
            ASSERT_GE(perOutput.size(), 8u) << levels;
            EXPECT_GT(perOutput[0], 0) << levels;
            EXPECT_GT(perOutput[1], 0) << levels;
            for (size_t output = 2; output < perOutput.size(); ++output)
                EXPECT_EQ(perOutput[output], 0) << "output " << output << ": " << levels;
            // Only now, because the levels above are asked from the running daemon.
            stopHost();
        });
    }
}

TEST_F(AsioStreamEndToEnd, AHostWithoutTimeInfoIsServedThePlainBufferSwitch)
{
    testsupport::runTimed(3, [&] {
        ProcessHarness harness;
        ASSERT_NO_FATAL_FAILURE(startHost(harness, {"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback"}));
        // 750 buffers of 128 samples would be 96000 samples, 2 s at this rate.
        auto stream = harness.start(LINQORA_ASIO_HOST, {"stream", kDriverName, "--rate", "48000", "--buffers", "750",
                                                        "--no-time-info", "--seconds", "60"});
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(stream->waitForExit(std::chrono::seconds(90)), 0) << stream->output();
        const auto values = keyValues(stream->output());
        EXPECT_EQ(values.at("halves"), "ok");
        // Uses count, since the key is expected to be absent and at() would throw.
        EXPECT_EQ(values.count("positions"), 0u) << "no time info to check";
        const auto [frequency, level] = frequencyAndLevel(values.at("input 0"));
        EXPECT_NEAR(frequency, 997.0, 0.5);
        EXPECT_NEAR(level, -6.0, 0.1);
        stopHost();
    });
}

TEST_F(AsioStreamEndToEnd, TheHostRecreatesTheDriverWhenTheUnitGoesAndComes)
{
    testsupport::runTimed(3, [&] {
        ProcessHarness harness;
        ASSERT_NO_FATAL_FAILURE(startHost(harness, {"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback", "--unit",
                                                    fmt::format("pembrak:{:x}", kOtherUnit)}));
        // With the other unit gone before the stream starts, kUnit is the only one the driver can
        // take, and detaching it later leaves nothing to fall back on.
        driverhost::testing::expectControl(fmt::format("detach {:x}", kOtherUnit));
        // Long enough to outlast the detach and the attach; the run counts
        // only after both resets.
        auto stream = harness.start(LINQORA_ASIO_HOST, {"stream", kDriverName, "--buffers", "500", "--resets", "2",
                                                        "--seconds", "60"});
        ASSERT_NE(stream, nullptr);
        // The unit may be pulled only once streaming has begun; an earlier detach would test a
        // failed first start instead of a reset.
        ASSERT_TRUE(stream->waitForOutput("start: 0")) << stream->output();

        driverhost::testing::expectControl(fmt::format("detach {:x}", kUnit));
        ASSERT_TRUE(stream->waitForOutput("reset requests: 1")) << stream->output();
        // The new object finds no unit and cannot start.
        ASSERT_TRUE(testsupport::waitFor([&] { return stream->output().find("start: -1000") != std::string::npos; }))
            << stream->output();

        // Sent only after the failed start was seen. An earlier attach could let the new object
        // find the unit, and the state without a unit would never be observed.
        driverhost::testing::expectControl(fmt::format("attach {:x}", kUnit));
        ASSERT_EQ(stream->waitForExit(std::chrono::seconds(90)), 0) << stream->output();
        const std::string output = stream->output();
        // Later lines replace earlier ones with the same key, so these values describe the end of
        // the run and not the failed start in between.
        const auto values = keyValues(output);
        EXPECT_EQ(values.at("resets"), "2");
        EXPECT_EQ(values.at("halves"), "ok");
        EXPECT_EQ(values.at("positions"), "ok");
        // Searches the whole output, because the map keeps only the last count and would hide a 2
        // printed earlier.
        EXPECT_EQ(output.find("reset requests: 2"), std::string::npos) << "one request per event";
        stopHost();
    });
}
} // namespace
} // namespace linqora::asio::testing
