#pragma once

// What the Marrowin II's processor does with each private data frame the
// decoder cuts from the unit's stream: the trig lights, the tracks' source
// masks, velocity bytes and LFO outputs into the realtime states, and the
// modulation the three LFOs and the six controller sources apply to each
// track's slots into the track's modulation states, published as ranges once
// per cycle (at the frame of type 4).
//
// A track follows one source voice: the lowest bit of its current source
// mask, or while that is 0 of the mask it last had, less the sources some
// other track of the frame holds now. A gap in the sequence numbers makes
// the receiver resynchronise: until the next frame of type 0 (the start of
// a cycle) it takes only the trigs, the global value and the masks, and then
// it forgets the sums of the broken cycle.
//
// Apart from the processor so that it runs on its states alone (the fuzz
// target feeds it). The controller sources' (destination, depth) pairs are
// the modulator caches', which the data objects' listeners keep current on
// the message thread; the receiver only reads them.
//
// Threads: one frame thread ("PrivateDataDecoder"); it allocates, locks and
// logs nothing per frame. The counters and the flag may be read anywhere.

#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/marrowin2/model/PrivateDataPacket.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"
#include "models/quillon2/model/common/SoundModulation.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace linqora::marrowin2
{
using quillon2::LqRealtimeStates;

class PrivateDataReceiver
{
public:
    using Packet = usb_audio_packet_device2host_t;
    using Pairs = std::span<const editor_core::ModulatorDataCache::Pair>;
    static constexpr int kTracks = LqRealtimeStates::kTracks;
    // A track's modulation entries, entry = slot.
    static constexpr int kModulationEntries = 108;
    // The controller sources, Velocity .. Key Tracking.
    static constexpr int kFirstControllerSource = quillon2::kSourceVelocity;
    static constexpr int kControllerSources = quillon2::kSourceKeyTracking - quillon2::kSourceVelocity + 1;

    PrivateDataReceiver(LqRealtimeStates& realtimeStates,
                        std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates);

    // Before the first frame: the pairs of controller source `source` (3..8)
    // of `track`, which stay where they are until the last frame. Another
    // source or track changes nothing.
    void setControllerPairs(int track, int source, Pairs pairs);

    void processPacket(const Packet& packet);

    bool isResynchronising() const noexcept { return resynchronising.load(); }
    // The sequence number the next frame should carry, less one.
    uint32_t getSequenceCounter() const noexcept { return sequenceCounter.load(); }
    // The source a track follows now (0..15); -1 for none.
    int sourceOf(int track) const noexcept;
    // The velocity byte of a track's source voice, from the last frame of
    // type 3 or 4.
    int8_t getInputVelocity(int track) const noexcept;

private:
    int followSource(int track, uint16_t heldNow) noexcept;
    void storeLfo(int lfo, const device2host_lfo_modulation_t& message, uint16_t heldNow);
    void storeTrackInput(int track, const device2host_track_input_modulation_t& record, uint16_t heldNow);
    void addModulation(int track, int entry, float amount);

    LqRealtimeStates& realtimeStates;
    const std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates;
    std::array<std::array<Pairs, kControllerSources>, kTracks> controllerPairs{};
    std::array<std::atomic<uint16_t>, kTracks> rememberedMasks{};
    std::array<std::atomic<int8_t>, kTracks> inputVelocity{};
    std::array<std::atomic<int8_t>, kTracks> sources{};
    std::atomic<uint32_t> sequenceCounter{0};
    std::atomic<bool> resynchronising{true};
};
} // namespace linqora::marrowin2
