/*
 * Splits the unit's packets into values to show and per-track modulation sums. A packet's trig
 * mask and values are stored first; its payload goes on to storeTrackStates or
 * storeTrackModulation only while the packet counters run without a gap. Both add to the sums that
 * the cycle's last packet publishes, and clearValues drops them after a gap.
 */
#include "models/quillon2/model/PrivateDataReceiver.h"

namespace linqora::quillon2
{
namespace
{
using Source = LqRealtimeStates::Source;
using Record = device2host_track_input_modulation_t;

// A controller record's sources in the order they are applied: the source
// number, its place in the realtime states and its value from the record.
struct ControllerSource
{
    // Less kFirstControllerSource this indexes the track's pairs, so it must stay within
    // kControllerSources of that first number: with velocity at 3, source 5 reads row 2.
    int number;
    Source state;
    float (*value)(const Record&);
};

// Takes an int so that a centred value can go below zero: pitch bend 0 arrives as -64 and gives
// about -0.504, 127 arrives as 63 and gives about 0.496.
float byteValue(int byte) { return static_cast<float>(byte) / 127.0f; }

constexpr ControllerSource kControllerOrder[] = {
    {kSourceVelocity, LqRealtimeStates::kVelocity, [](const Record& r) { return byteValue(r.velocity); }},
    {kSourcePitchBend, LqRealtimeStates::kPitchBend, [](const Record& r) { return byteValue(r.pitchBend - 64); }},
    {kSourceModWheel, LqRealtimeStates::kModWheel, [](const Record& r) { return byteValue(r.modWheel); }},
    {kSourceBreath, LqRealtimeStates::kBreath, [](const Record& r) { return byteValue(r.breath); }},
    {kSourceAftertouch, LqRealtimeStates::kAftertouch, [](const Record& r) { return byteValue(r.aftertouch); }},
    {kSourceKeyTracking, LqRealtimeStates::kKeyTracking,
     [](const Record& r) { return byteValue(r.keyTracking * 16); }},
};
static_assert(std::size(kControllerOrder) == PrivateDataReceiver::kControllerSources);

constexpr int kLastEntry = PrivateDataReceiver::kModulationEntries - 1;
} // namespace

PrivateDataReceiver::PrivateDataReceiver(LqRealtimeStates& states,
                                         std::span<editor_core::RealtimeModulationStates, kTracks> modulation)
    : realtimeStates(states), modulationStates(modulation)
{
}

void PrivateDataReceiver::setControllerPairs(int track, int source, Pairs pairs)
{
    editor_core::storeControllerPairs(controllerPairs, track, source, kFirstControllerSource, pairs);
}

void PrivateDataReceiver::processPacket(const Packet& packet)
{
    packetsHandled.fetch_add(1);
    lastTrigMask.store(packet.trigMask);

    // Only the packet thread writes the counter, so a separate load and store lose nothing. After
    // packet 41 it expects 42; if 44 comes, 44 is adopted and 45 counts as in order, so one gap is
    // noticed once.
    const uint32_t expected = expectedCounter.load() + 1;
    expectedCounter.store(expected);
    if (packet.packetCounter != expected)
    {
        expectedCounter.store(packet.packetCounter);
        resynchronising.store(true);
    }

    for (int t = 0; t < kTracks; ++t)
        if ((packet.trigMask >> t) & 1)
            realtimeStates.trigActivity[static_cast<size_t>(t)].store(1.0f);
    realtimeStates.packetValue.store(packet.value);
    if (packet.halfSelector == 0 || packet.halfSelector == 1)
    {
        const size_t first = packet.halfSelector == 0 ? 0 : Packet::kTracksPerHalf;
        for (size_t i = 0; i < Packet::kTracksPerHalf; ++i)
            realtimeStates.trackValues[first + i].store(packet.trackValues[i]);
    }

    // The flag starts true, so a receiver that begins in mid-cycle also waits here. A type 0
    // packet that itself shows the gap sets and clears the flag in the same call, and its payload
    // still counts.
    if (resynchronising.load())
    {
        // The sums of a broken cycle would publish a wrong range: wait for
        // the next cycle's first packet and start it clean.
        if (packet.messageType != 0)
            return;
        realtimeStates.reportResynchronisation();
        resynchronising.store(false);
        for (auto& states : modulationStates)
            states.clearValues();
    }

    dispatchPrivateDataMessage(
        packet, [this](int lfo, const device2host_lfo_modulation_t& message) { storeTrackStates(lfo, message); },
        [this](int track, const device2host_track_input_modulation_t& record) {
            storeTrackModulation(track, record);
        });

    // Type 4 ends the cycle.
    if (packet.messageType == 4)
        for (auto& states : modulationStates)
            states.accumulate();
}

void PrivateDataReceiver::storeTrackStates(int lfo, const device2host_lfo_modulation_t& message)
{
    if (lfo < 0 || lfo >= LqRealtimeStates::kLfos)
        return;
    for (size_t t = 0; t < static_cast<size_t>(kTracks); ++t)
    {
        const auto& track = message.tracks[t];
        // Stored even when the LFO has no destination; only the sum below depends on one.
        realtimeStates.lfoOutputs[t][static_cast<size_t>(lfo)].store(track.output);
        if (track.destination >= 1 && track.destination <= kLastEntry)
            modulationStates[t].addValue(track.destination, byteValue(track.amount));
    }
}

void PrivateDataReceiver::storeTrackModulation(int track, const device2host_track_input_modulation_t& record)
{
    if (track < 0 || track >= kTracks)
        return;
    const auto t = static_cast<size_t>(track);
    auto& states = modulationStates[t];
    for (const auto& source : kControllerOrder)
    {
        const float x = source.value(record);
        realtimeStates.sourceValues[static_cast<size_t>(source.state)][t].store(x);
        // Pairs that were never set are an empty span, so the loop adds nothing.
        for (const auto& pair : controllerPairs[t][static_cast<size_t>(source.number - kFirstControllerSource)])
        {
            // Loaded once, so that the range check and the use see the same destination even if
            // the message thread changes it in between.
            const int destination = pair.destination.load();
            if (destination >= 0 && destination <= kLastEntry)
                states.addValue(destination, pair.depth.load() * x);
        }
    }
}
} // namespace linqora::quillon2
