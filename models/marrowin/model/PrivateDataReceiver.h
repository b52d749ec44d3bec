#pragma once

// What the Marrowin's processor does with each private data packet the
// decoder cuts from the unit's stream: the voices playing, the LFO outputs,
// the trigger levels and the input values into the realtime states, and the
// modulation that the LFOs, the five controller sources and the filter
// envelope apply to each track's slots into the track's modulation states,
// published as ranges once per frame (after each packet of kind 1). Each
// track follows its lowest playing voice, as the last LFO packet gave the
// voices.
//
// A gap in the sequence numbers makes the receiver resynchronise: until the
// next packet of kind 0 it drops every packet, and then it forgets the sums
// of the broken frame.
//
// A modulation of a combined FM parameter (Ratio All, the AB pairs) goes to
// the slots of the parameters it moves instead of its own (LinkedSlotMap).
//
// Apart from the processor so that it runs on its states alone (the fuzz
// target feeds it). The controller sources' (destination, depth) pairs are
// the modulator caches', which the data objects' listeners keep current on
// the message thread; the receiver only reads them.
//
// Threads: one packet thread ("PrivateDataDecoder"); it allocates, locks and
// logs nothing per packet. The flag and the counter may be read anywhere.

#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/marrowin/model/PrivateDataPacket.h"
#include "models/marrowin/model/RealtimeStates.h"
#include "models/quillon2/model/common/SoundModulation.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace linqora::marrowin
{
// A track's modulation entries, entry = slot.
inline constexpr int kModulationSlots = 80;

// Slot -> the slots that a combined FM parameter moves together. Built once,
// then read from any thread.
class LinkedSlotMap
{
public:
    // The combined rows of the parameter table with the rows each moves,
    // by their slots.
    static LinkedSlotMap fromParameterTable();

    // Appends `linked` to the entry of `slot` unless it is there already;
    // slots outside 0..kModulationSlots - 1 are ignored.
    void link(int slot, int linked);
    // The entry of `slot`: empty when it has none (or lies outside).
    std::span<const int> linkedSlots(int slot) const noexcept;

private:
    std::array<std::vector<int>, kModulationSlots> entries;
};

class PrivateDataReceiver
{
public:
    using Packet = usb_audio_packet_device2host_t;
    using Pairs = std::span<const editor_core::ModulatorDataCache::Pair>;
    static constexpr int kTracks = LqRealtimeStates::kTracks;
    static constexpr int kFilterFrequencySlot = 55;
    // The controller sources, Velocity .. Aftertouch.
    static constexpr int kFirstControllerSource = quillon2::kSourceVelocity;
    static constexpr int kControllerSources = quillon2::kSourceAftertouch - quillon2::kSourceVelocity + 1;

    PrivateDataReceiver(LqRealtimeStates& realtimeStates,
                        std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates);

    // Before the first packet: the pairs of controller source `source`
    // (3..7) of `track`, which stay where they are until the last packet.
    // Another source or track changes nothing.
    void setControllerPairs(int track, int source, Pairs pairs);

    void processPacket(const Packet& packet);

    bool isResynchronising() const noexcept { return resynchronising.load(); }
    // The sequence number the next packet should carry, less one.
    int32_t getSequenceCounter() const noexcept { return sequenceCounter.load(); }

private:
    void storeLfoModulation(const device2host_lfo_modulation_t& record, const uint8_t (&voiceMask)[kTracks]);
    void storeInputModulation(const device2host_input_modulation_t& record);
    void storeFilterEnvelope(const device2host_filter_env_modulation_t& record);
    // Adds to the slot of the track, or to the slots it is linked to.
    void addModulation(int track, int slot, float amount);
    // The lowest voice playing on the track; -1 when none.
    int firstVoice(int track) const noexcept;

    LqRealtimeStates& realtimeStates;
    const std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates;
    const LinkedSlotMap linkedSlotMap = LinkedSlotMap::fromParameterTable();
    std::array<std::array<Pairs, kControllerSources>, kTracks> controllerPairs{};
    std::atomic<int32_t> sequenceCounter{0};
    std::atomic<bool> resynchronising{true};
};
} // namespace linqora::marrowin
