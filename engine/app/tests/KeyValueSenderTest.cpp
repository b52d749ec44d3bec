/*
 * Checks usage reporting from the data down to the wire: SHA-256 digests, the machine tag and
 * reports built from them, the encoded request URL, and the sender that works through its queue
 * away from the calling thread. The sender runs against a local HTTP server, whose gate can hold
 * back the first answer so that reports pile up or a stop overlaps a request, or against a client
 * that fails once.
 */
#include "engine/app/HttpClient.h"
#include "engine/app/KeyValueSender.h"
#include "engine/app/Sha256.h"
#include "engine/app/UsageReport.h"

#include "FakeHttpServer.h"

#include <gtest/gtest.h>

#include <linqora/testing/TestDirs.h>

#include <condition_variable>
#include <future>
#include <mutex>

namespace linqora::engine_app
{
using testing::FakeHttpServer;
using testing::Gate;
namespace app = linqora::engine_app;

namespace
{
// Upper bound for waits that normally end much sooner; reaching it means failure.
constexpr auto kDeadline = std::chrono::seconds(10);

TEST(Sha256, KnownDigests)
{
    EXPECT_EQ(app::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(app::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first padding block.
    EXPECT_EQ(app::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1,000,000 bytes are exactly 15,625 blocks of 64, so the padding and length take up a block
    // of their own.
    EXPECT_EQ(app::sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(UsageReports, CarryApplicationVersionAndMachineTag)
{
    const std::string machine = "0123456789abcdef0123456789abcdef";
    // The tag is the first 16 of the digest's 64 hex digits; the identifier itself does not appear
    // in a report.
    const std::string tag = app::sha256Hex(machine).substr(0, 16);

    EXPECT_EQ(app::makePluginStartedReport(machine, "Solvenar +FX"),
              (UsageReport{{"a", "lq"}, {"h", tag}, {"p", "Solvenar +FX"}, {"v", "2.25.3"}}));
    EXPECT_EQ(app::makeCheckForUpdatesReport(machine, true),
              (UsageReport{{"a", "lq"}, {"h", tag}, {"t", "1"}, {"v", "2.25.3"}}));
    EXPECT_EQ(app::makeCheckForUpdatesReport(machine, false).at("t"), "0");
    // Without an identifier the field holds a fixed word instead of a digest.
    EXPECT_EQ(app::makeUsageReport("").at("h"), "na");
    EXPECT_EQ(app::machineTag("abc"), "ba7816bf8f01cfea");
}

struct UrlCase
{
    UsageReport report;
    const char* url;
};

// GoogleTest finds this by argument-dependent lookup and prints the URL for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const UrlCase& c, std::ostream* os)
{
    *os << c.url;
}

class ReportUrl : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(ReportUrl, QueryHoldsEncodedPairsInKeyOrder)
{
    EXPECT_EQ(KeyValueSender::buildRequestUrl("https://svc.test/p", GetParam().report), GetParam().url);
}

// The second case lists its pairs as v, t, h, a and expects a, h, t, v. A space becomes %20 and a
// plus %2B, so the two stay distinct, and a two-byte UTF-8 character is encoded byte by byte. An
// empty report adds no question mark, while an empty value keeps its equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportUrl,
    ::testing::Values(UrlCase{{}, "https://svc.test/p"},
                      UrlCase{{{"v", "2.25.3"}, {"t", "1"}, {"h", "na"}, {"a", "lq"}},
                              "https://svc.test/p?a=lq&h=na&t=1&v=2.25.3"},
                      UrlCase{{{"p", "Solvenar +FX"}}, "https://svc.test/p?p=Solvenar%20%2BFX"},
                      UrlCase{{{"p", "Quillon II"}}, "https://svc.test/p?p=Quillon%20II"},
                      UrlCase{{{"k&=", "a=b&c?d#e/f"}}, "https://svc.test/p?k%26%3D=a%3Db%26c%3Fd%23e%2Ff"},
                      UrlCase{{{"x", "-._~\xC3\xA9%"}}, "https://svc.test/p?x=-._~%C3%A9%25"},
                      UrlCase{{{"empty", ""}}, "https://svc.test/p?empty="}));

// Answers every request from the network thread after the test opens its gate
// (or at once when there is none).
struct ReportServer
{
    explicit ReportServer(Gate* firstRequestGate = nullptr)
        : server([this, firstRequestGate](const std::string&) {
              // With no gate the && stops early and the counter stays at 0. With one, it is raised
              // before the wait, so it counts requests that reached the handler, not finished
              // answers.
              if (firstRequestGate != nullptr && answered++ == 0)
                  firstRequestGate->waitOpen(kDeadline);
              return FakeHttpServer::Response{200, "ok"};
          })
    {
    }

    // Declared before the server, so that it exists before the handler can run and is destroyed
    // after the server.
    std::atomic<int> answered{0};
    FakeHttpServer server;
};

TEST(KeyValueSender, SendsEncodedReportsToTheEndpoint)
{
    ReportServer reports;
    KeyValueSender sender(std::make_unique<HttpClient>(), reports.server.url("/products"));
    sender.start();
    sender.send(app::makePluginStartedReport("", "Solvenar +FX"));
    sender.send(app::makePluginStartedReport("", "Quillon II"));
    // An empty report is still sent, as the bare path.
    sender.send({});

    ASSERT_TRUE(reports.server.waitForRequests(3, kDeadline));
    sender.stop();
    EXPECT_EQ(reports.server.targets(),
              (std::vector<std::string>{"/products?a=lq&h=na&p=Solvenar%20%2BFX&v=2.25.3",
                                        "/products?a=lq&h=na&p=Quillon%20II&v=2.25.3", "/products"}));
}

TEST(KeyValueSender, ReportsQueuedDuringARequestFollowInOrderOnce)
{
    Gate gate;
    ReportServer reports(&gate);
    KeyValueSender sender(std::make_unique<HttpClient>(), reports.server.url("/r"));
    sender.start();
    sender.send({{"n", "1"}});
    // The first request is now held at the gate, so the next two reports are certain to be queued
    // behind it.
    ASSERT_TRUE(reports.server.waitForRequests(1, kDeadline));
    sender.send({{"n", "2"}});
    sender.send({{"n", "3"}});
    gate.open();

    ASSERT_TRUE(reports.server.waitForRequests(3, kDeadline));
    sender.stop();
    EXPECT_EQ(reports.server.targets(), (std::vector<std::string>{"/r?n=1", "/r?n=2", "/r?n=3"}));
}

TEST(KeyValueSender, StopOnAnEmptyQueueReturnsAtOnce)
{
    KeyValueSender sender(std::make_unique<HttpClient>(), "http://127.0.0.1/unused");
    sender.start();
    const auto started = std::chrono::steady_clock::now();
    sender.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(KeyValueSender, StopDuringARequestReturnsWhenItEndsAndDropsTheRest)
{
    Gate gate;
    ReportServer reports(&gate);
    KeyValueSender sender(std::make_unique<HttpClient>(), reports.server.url("/r"));
    sender.start();
    sender.send({{"n", "1"}});
    ASSERT_TRUE(reports.server.waitForRequests(1, kDeadline));
    sender.send({{"n", "2"}});

    // Stop blocks until the running request ends, so it needs its own thread; this one has to open
    // the gate.
    auto stopped = std::async(std::launch::async, [&sender] { sender.stop(); });
    // Still waiting after 100 ms shows that stop does not abandon the request in progress.
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    gate.open();
    ASSERT_EQ(stopped.wait_for(kDeadline), std::future_status::ready);
    EXPECT_EQ(reports.answered.load(), 1);
    // With the server stopped, no late request can arrive after the targets are compared.
    reports.server.stop();
    EXPECT_EQ(reports.server.targets(), (std::vector<std::string>{"/r?n=1"}));
}

// Fails the first request, succeeds afterwards; records every URL.
struct FlakyLog
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> urls;
};

class FlakyClient : public HttpClientIfc
{
public:
    explicit FlakyClient(FlakyLog& log) : log(log) {}

    std::string get(const std::string& url) override
    {
        std::string body;
        {
            std::lock_guard<std::mutex> guard(log.mutex);
            log.urls.push_back(url);
            // The URL was added just above, so a size of 1 marks the first call; the empty body
            // stands for failure.
            body = log.urls.size() == 1 ? "" : "ok";
        }
        log.changed.notify_all();
        return body;
    }

private:
    FlakyLog& log;
};

TEST(KeyValueSender, FailedRequestIsNotRepeated)
{
    FlakyLog log;
    {
        KeyValueSender sender(std::make_unique<FlakyClient>(log), "e");
        sender.start();
        sender.send({{"n", "1"}});
        sender.send({{"n", "2"}});
        // Declared after the sender and therefore released before the sender is destroyed; a get()
        // still waiting for the mutex can then finish.
        std::unique_lock<std::mutex> lock(log.mutex);
        ASSERT_TRUE(log.changed.wait_for(lock, kDeadline, [&log] { return log.urls.size() >= 2; }));
    }
    EXPECT_EQ(log.urls, (std::vector<std::string>{"e?n=1", "e?n=2"}));
}

TEST(MachineIdentifier, FirstLineOfTheFileOrEmpty)
{
    const auto folder = linqora::testsupport::TestDirs::current().temp;
    const juce::File file(juce::String((folder / "machine-id").string()));
    // The spaces around the identifier must be trimmed and the second line left out.
    ASSERT_TRUE(file.replaceWithText("  4c4c4544004e3510804bb4c04f4d3732 \nsecond line\n"));
    EXPECT_EQ(app::readMachineIdentifier(file), "4c4c4544004e3510804bb4c04f4d3732");
    // A missing file gives the same empty result as an empty one, which makeUsageReport turns into
    // "na".
    EXPECT_EQ(app::readMachineIdentifier(file.getSiblingFile("absent")), "");
    ASSERT_TRUE(file.replaceWithText(""));
    EXPECT_EQ(app::readMachineIdentifier(file), "");
}
} // namespace
} // namespace linqora::engine_app
