#pragma once

// What the Pembrak's processor does with each 80-byte private data packet
// the decoder cuts from the unit's stream: the trig lights of the twelve
// tracks and the FX track; the packets of types 0 and 1 give LFO 1's and
// LFO 2's output of those thirteen tracks with the destination and amount of
// each, and the filter frequency's modulation of tracks 1 to 8; those of
// types 2 and 3 the six controller sources' values of tracks 1-6 and 7-12,
// which reach each source's destinations by its depths (the modulator
// caches' pairs). The ranges are published once per cycle, after the
// packet of type 3.
//
// A packet number other than one more than the previous makes the receiver
// resynchronise: until the next packet of type 0 it takes only the trig
// lights, and then it forgets the sums of the broken cycle.
//
// The controller sources' (destination, depth) pairs are the modulator
// caches', which the data objects' listeners keep current on the message
// thread; the receiver only reads them.
//
// Threads: one packet thread ("PrivateDataDecoder"); the flag may be read
// anywhere.

#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/pembrak/model/LqRealtimeStates.h"
#include "models/pembrak/model/PrivateDataPacket.h"
#include "models/pembrak/model/SoundDataObject.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace linqora::pembrak
{
class PrivateDataReceiver
{
public:
    using Packet = usb_audio_packet_device2host_t;
    using Pairs = std::span<const editor_core::ModulatorDataCache::Pair>;
    // The tracks with sounds, whose controller sources the packets give.
    static constexpr int kTracks = LqRealtimeStates::kSourceTracks;
    // Their modulation and the FX track's.
    static constexpr int kModulatedTracks = LqRealtimeStates::kTracks;
    // Modulation destinations per track: a sound record's parameter slots.
    static constexpr int kModulationSlots = 72;
    // The controller sources, Velocity .. Key Tracking.
    static constexpr int kFirstControllerSource = Wembel::Sound::kVelocity;
    static constexpr int kControllerSources = Wembel::Sound::kKeyTracking - Wembel::Sound::kVelocity + 1;

    PrivateDataReceiver(LqRealtimeStates& realtimeStates,
                        std::span<editor_core::RealtimeModulationStates, kModulatedTracks> modulationStates);

    // Before the first packet: the pairs of controller source `source` of
    // `track`, which stay where they are until the last packet. Another
    // source or track changes nothing.
    void setControllerPairs(int track, int source, Pairs pairs);

    void processPacket(const Packet& packet);

    bool isResynchronising() const noexcept { return privateDataResync.load(); }

private:
    LqRealtimeStates& realtimeStates;
    const std::span<editor_core::RealtimeModulationStates, kModulatedTracks> modulationStates;
    std::array<std::array<Pairs, kControllerSources>, kTracks> controllerPairs{};
    std::atomic<int32_t> expectedPacketNumber{0};
    std::atomic<bool> privateDataResync{true};
};
} // namespace linqora::pembrak
