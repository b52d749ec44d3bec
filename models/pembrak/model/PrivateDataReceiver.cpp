/*
 * Turns each private data packet into trig lights, LFO outputs, source values and modulation sums.
 * A packet passes a number check, then lights its triggers, then must get through the
 * resynchronisation gate before its content is used. Sums build up in modulationStates over the
 * packets of a cycle and are published by accumulate after type 3. The controller pairs must be
 * set before the first packet, because the source packets look up their destinations and depths
 * there.
 */
#include "models/pembrak/model/PrivateDataReceiver.h"

#include "foundation/VostrelLogger.h"

namespace linqora::pembrak
{
namespace
{
// Slot 28 of a sound record: the filter frequency, which the LFO packets
// also move directly for tracks 1 to 8.
constexpr int kFilterFrequencySlot = 28;
constexpr int kFilterTracks = 8;
constexpr int kLfoTracks = 13;
// Six tracks with six source bytes each take 36 content bytes, so the twelve sound tracks need two
// packets.
constexpr int kSourceTracksPerPacket = 6;

// The source bytes of a type-2 or type-3 packet, in packet order: the
// source's key in the sound's map and its place in sourceValues.
struct PacketSource
{
    int key;
    int stateIndex;
};
// A row's position is its byte offset within a track's group of six, so reordering the rows would
// give bytes to the wrong sources.
constexpr PacketSource kPacketSources[] = {
    {Wembel::Sound::kPitchBend, LqRealtimeStates::kPitchBend},
    {Wembel::Sound::kModWheel, LqRealtimeStates::kModWheel},
    {Wembel::Sound::kBreath, LqRealtimeStates::kBreath},
    {Wembel::Sound::kAftertouch, LqRealtimeStates::kAftertouch},
    {Wembel::Sound::kVelocity, LqRealtimeStates::kVelocity},
    {Wembel::Sound::kKeyTracking, LqRealtimeStates::kKeyTracking},
};

// Pitch bend is centred on 64: 64 gives 0, 0 gives about -0.50 and 127 about 0.50. Key tracking is
// scaled to reach 16 at 127, and the others reach 1.
float sourceValue(int key, int8_t byte)
{
    switch (key)
    {
        case Wembel::Sound::kPitchBend: return static_cast<float>(byte - 64) / 127.0f;
        case Wembel::Sound::kKeyTracking: return static_cast<float>(byte) * 16.0f / 127.0f;
        default: return static_cast<float>(byte) / 127.0f;
    }
}
} // namespace

// Both arguments are kept by reference, not copied, so the states must outlive the receiver.
PrivateDataReceiver::PrivateDataReceiver(
    LqRealtimeStates& realtimeStates,
    std::span<editor_core::RealtimeModulationStates, kModulatedTracks> modulationStates)
    : realtimeStates(realtimeStates), modulationStates(modulationStates)
{
}

void PrivateDataReceiver::setControllerPairs(int track, int source, Pairs pairs)
{
    editor_core::storeControllerPairs(controllerPairs, track, source, kFirstControllerSource, pairs);
}

void PrivateDataReceiver::processPacket(const Packet& packet)
{
    const int32_t expected = expectedPacketNumber.load() + 1;
    expectedPacketNumber.store(expected);
    if (static_cast<uint32_t>(expected) != packet.packetNumber)
    {
        // Counting restarts from the packet that arrived, so one gap causes one resynchronisation.
        // After 41, packet 44 misses the expected 42 and 44 is stored; 45 then matches.
        expectedPacketNumber.store(static_cast<int32_t>(packet.packetNumber));
        privateDataResync.store(true);
    }

    // Done before the gate below, so triggers still show during a resynchronisation. A mask of
    // 0x1001 lights track index 0 and the FX track.
    for (int i = 0; i < kLfoTracks; ++i)
        if ((packet.trigMask >> i) & 1)
            realtimeStates.trigActivity[static_cast<size_t>(i)].store(1.0f);

    if (privateDataResync.load())
    {
        // Only type 0 starts a cycle; joining at another type would publish incomplete sums. The
        // type 0 packet that ends the wait is itself processed below, after the old sums are
        // cleared.
        if (packet.packetType != 0)
            return;
        foundation::getGlobalLogger()->info("Private data decoder resynchronized.");
        privateDataResync.store(false);
        for (auto& states : modulationStates)
            states.clearValues();
    }

    auto signedAt = [&packet](size_t offset) { return static_cast<int8_t>(packet.byteAt(offset)); };
    constexpr size_t base = Packet::kContentOffset;
    switch (packet.packetType)
    {
        case 0:
        case 1:
        {
            const size_t lfo = packet.packetType;
            for (int i = 0; i < kLfoTracks; ++i)
            {
                // Each track has three bytes: output, destination and signed amount. Track 0
                // starts at byte 6 and the FX track at 42.
                const size_t at = base + 3 * static_cast<size_t>(i);
                realtimeStates.lfoOutputs[static_cast<size_t>(i)][lfo].store(signedAt(at));
                const int destination = packet.byteAt(at + 1);
                if (destination >= 1 && destination <= 71)
                    modulationStates[static_cast<size_t>(i)].addValue(destination,
                                                                      static_cast<float>(signedAt(at + 2)) / 127.0f);
            }
            // The thirteen triples end at byte 44, so these eight amounts fill bytes 45 to 52, the
            // rest of the content. They add to whatever the LFO's own destination gave the same
            // slot.
            for (int k = 0; k < kFilterTracks; ++k)
                modulationStates[static_cast<size_t>(k)].addValue(
                    kFilterFrequencySlot, static_cast<float>(signedAt(45 + static_cast<size_t>(k))) / 127.0f);
            break;
        }
        case 2:
        case 3:
        {
            const int firstTrack = packet.packetType == 2 ? 0 : kSourceTracksPerPacket;
            for (int j = 0; j < kSourceTracksPerPacket; ++j)
            {
                const int track = firstTrack + j;
                const auto& pairsOfTrack = controllerPairs[static_cast<size_t>(track)];
                auto& states = modulationStates[static_cast<size_t>(track)];
                for (size_t s = 0; s < std::size(kPacketSources); ++s)
                {
                    const auto& source = kPacketSources[s];
                    // In a type 3 packet, j = 2 and s = 4 read byte 6 + 12 + 4 = 22, the velocity
                    // of track index 8.
                    const float value = sourceValue(source.key, signedAt(base + 6 * static_cast<size_t>(j) + s));
                    realtimeStates.sourceValues[static_cast<size_t>(source.stateIndex)][static_cast<size_t>(track)]
                        .store(value);
                    const int index = source.key - kFirstControllerSource;
                    if (index < 0 || index >= kControllerSources)
                        continue;
                    for (const auto& pair : pairsOfTrack[static_cast<size_t>(index)])
                    {
                        // Loaded once, so the value that is tested is also the one used, even if
                        // the message thread changes the pair in between.
                        const int destination = pair.destination.load();
                        if (destination >= 0 && destination < kModulationSlots)
                            states.addValue(destination, pair.depth.load() * value);
                    }
                }
            }
            // Type 3 completes the cycle. Publishing after each packet would show sums that lack
            // the later sources.
            if (packet.packetType == 3)
                for (auto& states : modulationStates)
                    states.accumulate();
            break;
        }
        default: break;
    }
}
} // namespace linqora::pembrak
