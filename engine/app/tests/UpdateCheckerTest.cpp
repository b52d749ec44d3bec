/*
 * Tests the update check in three layers: splitting and comparing version strings, picking a
 * version out of the products JSON, and the whole check over HTTP against a local fake server. The
 * first two call static functions with tables of cases. In the third the check runs in the
 * background and reports to a RecordingListener, so a test either waits for the finished call or
 * destroys the checker, whose destructor waits for the check, before it reads the record.
 */
#include "engine/app/HttpClient.h"
#include "engine/app/UpdateChecker.h"

#include "FakeHttpServer.h"

#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>
#include <future>
#include <mutex>

namespace linqora::engine_app
{
using testing::FakeHttpServer;
using testing::Gate;

namespace
{
// An upper bound, so that a check that hangs fails the test instead of blocking it.
constexpr auto kDeadline = std::chrono::seconds(10);

struct VersionCase
{
    const char* available;
    const char* current;
    bool newer;
};

// GoogleTest finds PrintTo by the argument's namespace, so it has to stay beside the type. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << '"' << c.available << "\" vs \"" << c.current << '"';
}

class VersionComparison : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(VersionComparison, ComparesNumbersAndTrailingLetter)
{
    const auto& c = GetParam();
    EXPECT_EQ(UpdateChecker::isNewerVersion(c.available, c.current), c.newer)
        << '"' << c.available << "\" against \"" << c.current << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionComparison,
                         ::testing::Values(VersionCase{"2.25.3", "2.25.3", false},
                                           VersionCase{"2.25.10", "2.25.3", true},  // numbers, not text
                                           VersionCase{"2.25.3", "2.25.10", false},
                                           VersionCase{"2.26", "2.25.3", true},
                                           VersionCase{"2.25", "2.25.3", false},    // shorter prefix
                                           VersionCase{"2.25.3.0", "2.25.3", true}, // longer list
                                           VersionCase{"3", "2.25.3", true},
                                           VersionCase{"2.25.3b", "2.25.3", true},  // adds 98
                                           VersionCase{"2.25.3", "2.25.3b", false},
                                           VersionCase{"2.25.3b", "2.25.3a", true},
                                           VersionCase{"2.25.3-beta", "2.25.3", true}, // 3, then 97
                                           VersionCase{"", "2.25.3", false},        // nothing found
                                           VersionCase{"", "", false},
                                           VersionCase{"-3", "2.25.3", true},       // made positive
                                           VersionCase{" 2. 25.4", "2.25.3", true})); // leading white space

struct NumbersCase
{
    const char* text;
    std::vector<int> numbers;
};

void PrintTo(const NumbersCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class VersionNumbers : public ::testing::TestWithParam<NumbersCase>
{
};

TEST_P(VersionNumbers, SplitsAtDotsOutsideQuotes)
{
    EXPECT_EQ(UpdateChecker::parseVersionNumbers(GetParam().text), GetParam().numbers) << GetParam().text;
}

// Each part gives its leading number, or 0 if it has none, and then the code of its last character
// if that is a letter. So "3-beta" gives 3 and 97, the code of its final a, and "x" gives 0 and
// 120. The sign is dropped, an empty part between two dots counts as 0, and a number too large for
// an int stops at INT_MAX. The quoted part ends in a quote, not a letter, so it gives a single 0.
INSTANTIATE_TEST_SUITE_P(Cases, VersionNumbers,
                         ::testing::Values(NumbersCase{"2.25.3", {2, 25, 3}},
                                           NumbersCase{"2.25.3b", {2, 25, 3, 98}},
                                           NumbersCase{"2.25.3-beta", {2, 25, 3, 97}},
                                           NumbersCase{"", {}},
                                           NumbersCase{"1..2", {1, 0, 2}},
                                           NumbersCase{"x", {0, 120}},
                                           NumbersCase{"+4.-5", {4, 5}},
                                           NumbersCase{"\"1.2\".3", {0, 3}}, // a quoted dot does not split
                                           NumbersCase{"99999999999999999999.1", {INT_MAX, 1}}));

struct ProductsCase
{
    const char* name;
    const char* json;
    // An empty string here and in the next two fields is the expected result when nothing was
    // found or the entry is missing.
    const char* versionName;
    const char* downloadUrl;
    const char* link;
};

void PrintTo(const ProductsCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProductsList : public ::testing::TestWithParam<ProductsCase>
{
};

TEST_P(ProductsList, PicksTheProductsFirstVersion)
{
    const auto& c = GetParam();
    const UpdateInfo info = UpdateChecker::parseProductsList("Linqora", c.json);
    // The requested name comes back even when the list has no match or is not JSON, so it is no
    // sign that a version was found.
    EXPECT_EQ(info.productName, "Linqora");
    EXPECT_EQ(info.versionName, c.versionName);
    EXPECT_EQ(info.downloadUrl, c.downloadUrl);
    EXPECT_EQ(info.link, c.link);
}

// The first matching product and its first version win whatever follows: 2.26.0 is picked ahead of
// 2.27.0, and 2.20.0 ahead of 2.30.0. The versions may be an object with a windows array or a
// plain array. A product without any version leaves the link empty too, even though its entry has
// one. Malformed input gives empty fields instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductsList,
    ::testing::Values(
        ProductsCase{"WindowsVersions",
                     R"({"products":[{"product_name":"Other","link":"o","versions":{"windows":[{"version_name":"9.0"}]}},
                        {"product_name":"Linqora","link":"https://example.test/linqora","extra":1,
                         "versions":{"mac":[{"version_name":"8.0"}],
                                     "windows":[{"version_name":"2.26.0","download_url":"https://example.test/setup.exe"},
                                                {"version_name":"2.27.0"}]}}]})",
                     "2.26.0", "https://example.test/setup.exe", "https://example.test/linqora"},
        ProductsCase{"VersionsArrayFirstEvenIfOlder",
                     R"({"products":[{"product_name":"Linqora","link":"l",
                         "versions":[{"version_name":"2.20.0","download_url":"d1"},{"version_name":"2.30.0"}]}]})",
                     "2.20.0", "d1", "l"},
        ProductsCase{"EmptyWindowsArray",
                     R"({"products":[{"product_name":"Linqora","link":"l","versions":{"windows":[]}}]})", "", "", ""},
        ProductsCase{"EmptyVersionsArray", R"({"products":[{"product_name":"Linqora","link":"l","versions":[]}]})", "",
                     "", ""},
        ProductsCase{"NoVersions", R"({"products":[{"product_name":"Linqora","link":"l"}]})", "", "", ""},
        ProductsCase{"FirstMatchingProductWins",
                     R"({"products":[{"product_name":"Linqora","versions":[{"version_name":"1.0"}]},
                                     {"product_name":"Linqora","versions":[{"version_name":"9.0"}]}]})",
                     "1.0", "", ""},
        ProductsCase{"NameIsCaseSensitive",
                     R"({"products":[{"product_name":"linqora","versions":[{"version_name":"9.0"}]}]})", "", "", ""},
        ProductsCase{"NonObjectsSkipped",
                     R"({"products":[3,"Linqora",{"product_name":"Linqora","versions":[{"version_name":"2.26"}]}]})",
                     "2.26", "", ""},
        ProductsCase{"ProductsNotAnArray", R"({"products":{"product_name":"Linqora"}})", "", "", ""},
        ProductsCase{"RootNotAnObject", R"([{"products":[]}])", "", "", ""},
        ProductsCase{"NotJson", "<html>Service unavailable</html>", "", "", ""},
        ProductsCase{"MissingFieldsAreEmpty",
                     R"({"products":[{"product_name":"Linqora","versions":{"windows":[{"download_url":"d"}]}}]})", "",
                     "d", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the listener calls of one check.
class RecordingListener : public UpdateChecker::Listener
{
public:
    void updateAvailable(const UpdateInfo& info) override
    {
        // The checker calls in from its background work while the test's thread may be waiting, so
        // the record is guarded.
        std::lock_guard<std::mutex> guard(mutex);
        available.push_back(info);
        order.push_back("available");
    }

    void updateCheckFinished() override
    {
        {
            // The lock is released before the notification, so the woken thread can take the mutex
            // straight away.
            std::lock_guard<std::mutex> guard(mutex);
            order.push_back("finished");
        }
        changed.notify_all();
    }

    bool waitFinished()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested under the lock before sleeping, so a check that ended before
        // this call is not missed. Gives false after kDeadline.
        return changed.wait_for(lock, kDeadline, [this] { return ! order.empty() && order.back() == "finished"; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    // The tests read these two without the lock, which is sound only once the check has ended.
    std::vector<UpdateInfo> available;
    // One list for both calls, because their sequence matters and separate counters would not show
    // it.
    std::vector<std::string> order;
};

// Offers the single version 2.26.0, against which the current versions in the tests below are
// chosen.
const std::string kProducts =
    R"({"products":[{"product_name":"Linqora","link":"https://example.test/linqora",
        "versions":{"windows":[{"version_name":"2.26.0","download_url":"https://example.test/setup.exe"}]}}]})";

UpdateEndpoints endpointsOf(const FakeHttpServer& server)
{
    // The two paths differ so that server.targets() reveals which list was requested.
    return {server.url("/release/products"), server.url("/prerelease/products")};
}

TEST(UpdateCheck, NewerVersionIsAnnouncedThenTheCheckEnds)
{
    FakeHttpServer server([](const std::string&) { return FakeHttpServer::Response{200, kProducts}; });
    // Declared before the checker and so destroyed after it: a check still running during
    // destruction needs a live listener.
    RecordingListener listener;
    UpdateChecker checker(std::make_unique<HttpClient>(), endpointsOf(server));
    checker.addListener(&listener);
    checker.checkForUpdates("Linqora", "2.25.3");

    // checkForUpdates() returns while the check is still running, so nothing can be read before
    // this.
    ASSERT_TRUE(listener.waitFinished());
    EXPECT_EQ(listener.order, (std::vector<std::string>{"available", "finished"}));
    ASSERT_EQ(listener.available.size(), 1u);
    EXPECT_EQ(listener.available[0].productName, "Linqora");
    EXPECT_EQ(listener.available[0].versionName, "2.26.0");
    EXPECT_EQ(listener.available[0].downloadUrl, "https://example.test/setup.exe");
    EXPECT_EQ(listener.available[0].link, "https://example.test/linqora");
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/release/products"}));
}

TEST(UpdateCheck, SameOrOlderVersionOnlyEndsTheCheck)
{
    // An equal version, one with a higher last number, and a shorter one whose first number
    // already decides (3 > 2).
    for (const char* current : {"2.26.0", "2.26.1", "3"})
    {
        FakeHttpServer server([](const std::string&) { return FakeHttpServer::Response{200, kProducts}; });
        RecordingListener listener;
        {
            // The end of this scope takes the place of waitFinished(), since destroying the
            // checker waits for the check.
            UpdateChecker checker(std::make_unique<HttpClient>(), endpointsOf(server));
            checker.addListener(&listener);
            checker.checkForUpdates("Linqora", current);
        }
        EXPECT_EQ(listener.order, (std::vector<std::string>{"finished"})) << current;
    }
}

TEST(UpdateCheck, PreReleaseVersionAsksThePreReleaseList)
{
    FakeHttpServer server([](const std::string&) { return FakeHttpServer::Response{200, kProducts}; });
    RecordingListener listener;
    {
        UpdateChecker checker(std::make_unique<HttpClient>(), endpointsOf(server));
        checker.addListener(&listener);
        // The suffix selects the pre-release list. The version offered there is still newer,
        // because 26 > 25 decides before the suffix is reached.
        checker.checkForUpdates("Linqora", "2.25.3-beta");
    }
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/prerelease/products"}));
    EXPECT_EQ(listener.order, (std::vector<std::string>{"available", "finished"}));
}

TEST(UpdateCheck, UnparsableListEndsTheCheckWithoutAnUpdate)
{
    // The body decides, not the status: this 500 has text in it, so the check goes through to the
    // finished call, whereas the empty 500 in the next test gives no call at all.
    FakeHttpServer server([](const std::string&) { return FakeHttpServer::Response{500, "<html>oops</html>"}; });
    RecordingListener listener;
    {
        UpdateChecker checker(std::make_unique<HttpClient>(), endpointsOf(server));
        checker.addListener(&listener);
        checker.checkForUpdates("Linqora", "2.25.3");
    }
    EXPECT_EQ(listener.order, (std::vector<std::string>{"finished"}));
}

TEST(UpdateCheck, FailedRequestCallsNoListener)
{
    // An empty body, a server error with an empty body, and no server at all.
    FakeHttpServer empty([](const std::string&) { return FakeHttpServer::Response{200, ""}; });
    FakeHttpServer error([](const std::string&) { return FakeHttpServer::Response{500, ""}; });
    // No server listens on this port, so the connection itself fails.
    const std::string nowhere =
        "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort()) + "/products";

    for (const std::string& url : {empty.url("/products"), error.url("/products"), nowhere})
    {
        RecordingListener listener;
        {
            // The same address serves as both lists, so the choice between them plays no part
            // here.
            UpdateChecker checker(std::make_unique<HttpClient>(), UpdateEndpoints{url, url});
            checker.addListener(&listener);
            checker.checkForUpdates("Linqora", "2.25.3");
        } // the destructor waits for the check to end
        EXPECT_TRUE(listener.order.empty()) << url;
    }
    // Exactly one request each: the silence above does not come from a check that never asked, and
    // a failure is not retried.
    EXPECT_EQ(empty.targets().size(), 1u);
    EXPECT_EQ(error.targets().size(), 1u);
}

TEST(UpdateCheck, DestructionWaitsForTheRunningCheck)
{
    Gate gate;
    FakeHttpServer server([&gate](const std::string&) {
        // Holds the response back, and with it the check, until the test opens the gate.
        gate.waitOpen(kDeadline);
        return FakeHttpServer::Response{200, kProducts};
    });
    RecordingListener listener;
    auto checker = std::make_unique<UpdateChecker>(std::make_unique<HttpClient>(), endpointsOf(server));
    checker->addListener(&listener);
    checker->checkForUpdates("Linqora", "2.25.3");
    // The request has to be in the server's hands first, otherwise the destruction might not meet
    // a running check.
    ASSERT_TRUE(server.waitForRequests(1, kDeadline));

    // Done on another thread because reset() blocks until the check ends, and this thread still
    // has to open the gate.
    auto destroyed = std::async(std::launch::async, [&checker] { checker.reset(); });
    EXPECT_EQ(destroyed.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    gate.open();
    ASSERT_EQ(destroyed.wait_for(kDeadline), std::future_status::ready);
    // Both calls arrived before the destructor returned: it lets the check finish instead of
    // cancelling it.
    EXPECT_EQ(listener.order, (std::vector<std::string>{"available", "finished"}));
}

} // namespace
} // namespace linqora::engine_app
