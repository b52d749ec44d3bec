/*
 * Tests the packet that carries realtime data from the device, and the states shown from it. A
 * packet is first brought to host byte order, either as a converted copy or in place, and
 * dispatchPrivateDataMessage then picks a handler by message type and passes it the body. The
 * realtime states are tested apart from the packets, by calling their timer callback by hand.
 */
#include "models/quillon2/model/common/LqRealtimeStates.h"
#include "models/quillon2/model/common/PrivateDataPacket.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using Packet = usb_audio_packet_device2host_t;

TEST(Quillon2PrivateDataPacket, TheCounterAndTheTenWordsComeToHostOrderEveryOtherByteAsSent)
{
    uint8_t raw[Packet::kBytes];
    // Each byte holds its offset plus 1, so an expected value tells where a field lies:
    // halfSelector is 55 and therefore at offset 54, right behind the 48 body bytes that start at
    // offset 6.
    for (size_t i = 0; i < sizeof raw; ++i)
        raw[i] = static_cast<uint8_t>(i + 1);
    Packet device;
    std::memcpy(&device, raw, sizeof device);

    const Packet host = convertDevicePacket(device);
    EXPECT_EQ(host.startMarker, 1);
    EXPECT_EQ(host.packetCounter, 0x02030405u);
    EXPECT_EQ(host.messageType, 6);
    EXPECT_EQ(0, std::memcmp(host.body, raw + 6, Packet::kBodyBytes));
    EXPECT_EQ(host.halfSelector, 55);
    for (int i = 0; i < Packet::kTracksPerHalf; ++i)
    {
        const int high = 56 + 2 * i;
        EXPECT_EQ(host.trackValues[i], (high << 8) | (high + 1)) << i;
    }
    EXPECT_EQ(host.value, (72 << 8) | 73);
    EXPECT_EQ(host.trigMask, (74 << 8) | 75);
    EXPECT_EQ(0, std::memcmp(host.reserved, raw + 75, 4));
    EXPECT_EQ(host.endMarker, 80);

    Packet inPlace = device;
    Packet::toHostOrder(inPlace);
    EXPECT_EQ(0, std::memcmp(&inPlace, &host, sizeof host));
}

// What dispatchPrivateDataMessage called, one line per call.
std::vector<std::string> dispatched(const Packet& packet)
{
    std::vector<std::string> calls;
    // The test's body bytes hold their own offsets, so the numbers in these lines are places in
    // the body: the last track's output comes from byte 45, and pitchBend from a new record every
    // 6 bytes.
    dispatchPrivateDataMessage(
        packet,
        [&](int lfo, const device2host_lfo_modulation_t& m) {
            calls.push_back("lfo " + std::to_string(lfo) + " " + std::to_string(m.tracks[15].output));
        },
        [&](int track, const device2host_track_input_modulation_t& r) {
            calls.push_back("track " + std::to_string(track) + " " + std::to_string(r.pitchBend));
        });
    return calls;
}

TEST(Quillon2PrivateDataPacket, EachTypeReachesItsHandlerWithItsPartOfTheBody)
{
    Packet packet{};
    for (size_t i = 0; i < Packet::kBodyBytes; ++i)
        packet.body[i] = static_cast<uint8_t>(i);
    const std::vector<std::string> trackInputs0{"track 0 0",  "track 1 6",  "track 2 12", "track 3 18",
                                                "track 4 24", "track 5 30", "track 6 36", "track 7 42"};
    // Type 4 carries tracks 8 to 15, but its records start again at byte 0 of the body, so track 8
    // reads 0 and not 48.
    const std::vector<std::string> trackInputs1{"track 8 0",   "track 9 6",   "track 10 12", "track 11 18",
                                                "track 12 24", "track 13 30", "track 14 36", "track 15 42"};
    const struct
    {
        uint8_t type;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"lfo 0 45"}}, {1, {"lfo 1 45"}}, {2, {"lfo 2 45"}}, {3, trackInputs0},
        {4, trackInputs1}, {5, {}},           {0xFF, {}},
    };
    for (const auto& c : cases)
    {
        packet.messageType = c.type;
        EXPECT_EQ(dispatched(packet), c.calls) << int(c.type);
    }
}

struct Quillon2RealtimeStates : ::testing::Test
{
    // The message manager has to exist before a test body constructs its states; the tests then
    // tick them directly instead of running a message loop.
    Quillon2RealtimeStates() { juce::MessageManager::getInstance(); }
};

TEST_F(Quillon2RealtimeStates, ATrigLightIsHalvedEachTickAndDarkAtTheEighth)
{
    LqRealtimeStates states;
    states.trigActivity[15].store(1.0f);
    // Powers of two are exact in a float, so plain equality is right here. Seven ticks lead from 1
    // to 1/128; the eighth gives 0 where halving alone would leave 1/256.
    float expected = 1.0f;
    for (int tick = 1; tick <= 7; ++tick)
    {
        states.timerCallback();
        expected *= 0.5f;
        EXPECT_EQ(states.trigActivity[15].load(), expected) << tick;
    }
    states.timerCallback();
    EXPECT_EQ(states.trigActivity[15].load(), 0.0f);
}

TEST_F(Quillon2RealtimeStates, AResynchronisationIsLoggedAtTheNextTickOnce)
{
    foundation::testing::LogCapture log;
    LqRealtimeStates states;
    states.reportResynchronisation();
    EXPECT_EQ(log.count("info Private data decoder resynchronized."), 0) << "the decoder's thread logs nothing";
    // The second tick proves that the first one consumed the report.
    states.timerCallback();
    states.timerCallback();
    EXPECT_EQ(log.count("info Private data decoder resynchronized."), 1);
}
} // namespace
} // namespace linqora::quillon2
