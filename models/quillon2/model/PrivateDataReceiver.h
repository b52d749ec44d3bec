#pragma once

// What the Quillon II's processor does with each private data packet the
// decoder cuts from the unit's stream: the trig lights, the track values and
// LFO outputs into the realtime states, and the modulation the LFOs and the
// six controller sources apply to each track's destinations into the
// track's modulation states, published as ranges once per cycle (at the
// packet of type 4).
//
// A gap in the packet counters makes the receiver resynchronise: until the
// next packet of type 0 (the start of a cycle) it takes only the lights and
// values, and then it forgets the sums of the broken cycle.
//
// Apart from the processor so that it runs on its states alone (the fuzz
// target feeds it). The controller sources' (destination, depth) pairs are
// the modulator caches', which the data objects' listeners keep current on
// the message thread; the receiver only reads them.
//
// Threads: one packet thread ("PrivateDataDecoder"); it allocates, locks and
// logs nothing per packet. The counters and the flag may be read anywhere.

#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"
#include "models/quillon2/model/common/PrivateDataPacket.h"
#include "models/quillon2/model/common/SoundModulation.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace linqora::quillon2
{
class PrivateDataReceiver
{
public:
    using Packet = usb_audio_packet_device2host_t;
    using Pairs = std::span<const editor_core::ModulatorDataCache::Pair>;
    static constexpr int kTracks = LqRealtimeStates::kTracks;
    // A track's modulation entries, entry = destination index; the LFOs
    // name 1..89 (0: none), the controller slots 0..89.
    static constexpr int kModulationEntries = 90;
    // The controller sources, Velocity .. Key Tracking.
    static constexpr int kFirstControllerSource = kSourceVelocity;
    static constexpr int kControllerSources = kSourceKeyTracking - kSourceVelocity + 1;

    PrivateDataReceiver(LqRealtimeStates& realtimeStates,
                        std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates);

    // Before the first packet: the pairs of controller source `source`
    // (3..8) of `track`, which stay where they are until the last packet.
    // Another source or track changes nothing.
    void setControllerPairs(int track, int source, Pairs pairs);

    void processPacket(const Packet& packet);
    // The records of LFO `lfo` (0..2) of every track.
    void storeTrackStates(int lfo, const device2host_lfo_modulation_t& message);
    // The controller record of `track` (0..15).
    void storeTrackModulation(int track, const device2host_track_input_modulation_t& record);

    bool isResynchronising() const noexcept { return resynchronising.load(); }
    // The packets handled so far, and the last one's trig mask.
    uint32_t getPacketsHandled() const noexcept { return packetsHandled.load(); }
    uint16_t getLastTrigMask() const noexcept { return lastTrigMask.load(); }

private:
    LqRealtimeStates& realtimeStates;
    const std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates;
    std::array<std::array<Pairs, kControllerSources>, kTracks> controllerPairs{};
    std::atomic<uint32_t> expectedCounter{0};
    std::atomic<bool> resynchronising{true};
    std::atomic<uint32_t> packetsHandled{0};
    std::atomic<uint16_t> lastTrigMask{0};
};
} // namespace linqora::quillon2
