/*
 * Tests LinqoraDeviceList, which asks a message connection for the engine's device descriptions
 * and keeps those whose product type is in the set given at construction. Scripted answers come
 * from a FakeMessageConnection: a test sets the answer, calls refresh() and then queries the list
 * by uid. A successful refresh replaces the list, a failed one leaves it alone. The last test goes
 * through a real server and interprocess connection, pumping messages on the test's thread while
 * refresh() runs on another.
 */
#include "editor/core/LinqoraDeviceList.h"
#include "editor/core/RemoteIpcMessageConnection.h"
#include "editor/core/VostrelInterProcessConnection.h"
#include "editor/core/testing/FakeMessageConnection.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>

namespace linqora::editor_core
{
using namespace linqora::engine_app::testing;
using editor_link::VostrelIpcMessages::DeviceConnectionData;
using editor_link::VostrelIpcMessages::DeviceDescription;

namespace
{
const std::set<int> kPembrakTypes{33};
constexpr uint16_t kSupportedVersion = 129;

using testing::FakeMessageConnection;

// Results with several uids are compared in sorted order, so the tests don't depend on the order
// in which the list returns them.
std::vector<uint64_t> sorted(std::vector<uint64_t> uids)
{
    std::sort(uids.begin(), uids.end());
    return uids;
}

class DeviceListTest : public ::testing::Test
{
protected:
    // Connected from the start, so a fixture test only needs setAnswer() before its refresh().
    DeviceListTest() { list.setMessageConnection(connection); }

    std::shared_ptr<FakeMessageConnection> connection = std::make_shared<FakeMessageConnection>();
    LinqoraDeviceList list{kPembrakTypes, kSupportedVersion};
};
} // namespace

TEST_F(DeviceListTest, OnlyUnitsOfTheBuildsProductTypesAreListedAndALaterUidWins)
{
    // As the checks below read them, the fields are uid, product type, name, protocol version,
    // async clients and audio clients. 0x1a2b comes twice, and the entry further down supplies its
    // name and counts.
    connection->setAnswer(true, {{0x1a2b, 33, "first", 129, 1, 0},
                                 {0x2000, 32, "same model, other mode", 129, 0, 0},
                                 {0x3000, 8, "other model", 129, 0, 0},
                                 {0x4000, 34, "other mode", 129, 0, 0},
                                 {0x5000, 33, "old protocol", 128, 0, 1},
                                 {0x1a2b, 33, "second", 129, 2, 1}});
    ASSERT_TRUE(list.refresh());

    EXPECT_EQ(sorted(list.getDeviceUids()), (std::vector<uint64_t>{0x1a2b, 0x5000}));
    for (const uint64_t dropped : {0x2000, 0x3000, 0x4000})
        EXPECT_FALSE(list.contains(dropped)) << dropped;
    EXPECT_TRUE(list.contains(0x1a2b));
    EXPECT_EQ(list.getDeviceName(0x1a2b), juce::String("second"));
    EXPECT_EQ(list.getNumberOfAudioClients(0x1a2b), 1);
    EXPECT_EQ(list.getProductType(0x1a2b), 33);
    EXPECT_EQ(list.getLinqoraProtocolVersion(0x5000), 128);
    // Version 128 is not the supported 129, yet the unit stays in the list above: incompatible
    // units are reported separately, not filtered out.
    EXPECT_EQ(list.getIncompatibleDeviceUids(), std::vector<uint64_t>{0x5000});

    // In these texts the uid is hexadecimal without a prefix, 0x5000 as 5000, while the other
    // numbers are decimal.
    auto texts = list.getDeviceDescriptionTexts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Pembrak, productType: 33, uid: 1a2b, name: second, numberOfAsyncClients: 2, "
                         "numberOfAudioClients: 1, linqoraProtocolVersion: 129",
                         "Pembrak, productType: 33, uid: 5000, name: old protocol, numberOfAsyncClients: 0, "
                         "numberOfAudioClients: 1, linqoraProtocolVersion: 128"}));

    // Every unit at the supported version: nothing is incompatible.
    connection->setAnswer(true, {{0x1a2b, 33, "first", 129, 1, 0}, {0x6000, 33, "", 129, 0, 0}});
    ASSERT_TRUE(list.refresh());
    EXPECT_TRUE(list.getIncompatibleDeviceUids().empty());
    // A listed unit without a name answers an empty string, whereas an unknown uid answers
    // nullopt, so a caller can tell the two apart.
    EXPECT_EQ(list.getDeviceName(0x6000), juce::String());
}

TEST_F(DeviceListTest, AFailedRefreshKeepsTheEarlierListAndUnknownUidsAnswerEmpty)
{
    connection->setAnswer(true, {{0x1a2b, 33, "My unit", 129, 1, 0}});
    ASSERT_TRUE(list.refresh());
    // The failing answer carries a unit too. If refresh() took the payload in spite of the
    // failure, 0x9999 would replace 0x1a2b.
    connection->setAnswer(false, {{0x9999, 33, "never seen", 129, 0, 0}});
    EXPECT_FALSE(list.refresh());
    EXPECT_EQ(list.getDeviceUids(), std::vector<uint64_t>{0x1a2b});

    // An empty answer empties the list.
    connection->setAnswer(true, {});
    EXPECT_TRUE(list.refresh());
    EXPECT_TRUE(list.getDeviceUids().empty());

    EXPECT_FALSE(list.contains(0x1a2b));
    EXPECT_EQ(list.getDeviceName(0x1a2b), std::nullopt);
    EXPECT_EQ(list.getProductType(0x1a2b), 0);
    EXPECT_EQ(list.getLinqoraProtocolVersion(0x1a2b), 0);
    EXPECT_EQ(list.getNumberOfAudioClients(0x1a2b), 0);
    EXPECT_TRUE(list.getDeviceDescriptionTexts().empty());
}

TEST(DeviceList, WithoutAConnectionNothingIsAskedAndTheFirstConnectionStays)
{
    LinqoraDeviceList list(kPembrakTypes, kSupportedVersion);
    EXPECT_FALSE(list.isInitialised());
    EXPECT_FALSE(list.refresh());
    EXPECT_EQ(list.getSupportedProtocolVersion(), 129);

    auto first = std::make_shared<FakeMessageConnection>();
    auto second = std::make_shared<FakeMessageConnection>();
    first->setAnswer(true, {{1, 33, "from the first", 129, 0, 0}});
    second->setAnswer(true, {{2, 33, "from the second", 129, 0, 0}});
    list.setMessageConnection(first);
    // Has no effect, because a connection is already set: the refresh below brings uid 1 and not
    // uid 2.
    list.setMessageConnection(second);
    EXPECT_TRUE(list.isInitialised());
    ASSERT_TRUE(list.refresh());
    EXPECT_EQ(list.getDeviceUids(), std::vector<uint64_t>{1});
}

TEST_F(DeviceListTest, ReadersAreNotHeldUpByARefreshInProgress)
{
    connection->setAnswer(true, {{0x1a2b, 33, "My unit", 129, 1, 0}});
    ASSERT_TRUE(list.refresh());

    connection->hold(true);
    connection->setAnswer(true, {{0x2b3c, 33, "next", 129, 0, 0}});
    auto refreshing = std::async(std::launch::async, [&] { return list.refresh(); });
    // The completed refresh made request one and the held refresh makes request two, so from here
    // on the second refresh is known to be waiting for its answer.
    ASSERT_TRUE(connection->waitForRequests(2));

    // While the engine's answer is outstanding the old list is readable.
    auto reading = std::async(std::launch::async, [&] { return list.getDeviceUids(); });
    // The answer stays held until hold(false) below, so a reader that had to wait for the refresh
    // would not be ready within the two seconds.
    ASSERT_EQ(reading.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(reading.get(), std::vector<uint64_t>{0x1a2b});

    connection->hold(false);
    ASSERT_EQ(refreshing.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(refreshing.get());
    EXPECT_EQ(list.getDeviceUids(), std::vector<uint64_t>{0x2b3c});
}

// Types 32, 0 and 48 are expected to have no channels. Zero is also what getProductType() answers
// for an unknown uid, so looking up the channels of such a unit gives {0, 0}.
TEST(DeviceList, ChannelCountsByProductType)
{
    struct Case
    {
        int productType;
        std::pair<int, int> counts;
    };
    for (const auto& c : std::vector<Case>{{33, {20, 8}}, {32, {0, 0}}, {2, {8, 6}}, {8, {10, 12}}, {39, {42, 8}},
                                           {44, {36, 2}}, {0, {0, 0}}, {48, {0, 0}}})
        EXPECT_EQ(LinqoraDeviceList::getChannelCounts(c.productType), c.counts) << c.productType;
}

TEST(DeviceList, TheRealMastersListIsFilteredByProductType)
{
    // Comes first so that JUCE's message thread set-up exists before the server and the
    // connection, and is taken down after them.
    juce::ScopedJuceInitialiser_GUI juce;
    engine_app::testing::FakeMaster master;
    master.devices = {{0x1a2b, 33, "Pembrak", 129, 0, 0},
                      {0x2b3c, 39, "another model", 129, 0, 0},
                      {0x3c4d, 32, "Pembrak in another mode", 129, 0, 0},
                      {0x4d5e, 33, "a second Pembrak", 128, 1, 1}};
    engine_app::MasterSlaveConnectionServer server(&master, 0);
    server.start();

    // The port is read from the server after start(), since the server was constructed with port 0
    // and not with a fixed number.
    auto connection = std::make_shared<RemoteIpcMessageConnection>(std::make_unique<VostrelInterProcessConnection>(),
                                                                   server.getBoundPort());
    connection->start();
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.acceptedCount() == 1; }));

    LinqoraDeviceList list(kPembrakTypes, kSupportedVersion);
    list.setMessageConnection(connection);
    // refresh() blocks until the answer arrives. It runs on another thread so that this one can
    // keep pumping messages meanwhile.
    auto refreshing = std::async(std::launch::async, [&] { return list.refresh(); });
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return refreshing.wait_for(0ms) == std::future_status::ready; }, 8s));
    EXPECT_TRUE(refreshing.get());
    // Both units of type 33 remain, whatever their protocol version; types 39 and 32 are dropped.
    EXPECT_EQ(sorted(list.getDeviceUids()), (std::vector<uint64_t>{0x1a2b, 0x4d5e}));
    EXPECT_EQ(list.getIncompatibleDeviceUids(), std::vector<uint64_t>{0x4d5e});
    EXPECT_EQ(list.getNumberOfAudioClients(0x4d5e), 1);
    server.stop();
}
} // namespace linqora::editor_core
