/*
 * Spreads each frame over the realtime states and the tracks' modulation states. The order within
 * a frame matters: masks and velocities are stored first, because the LFO and controller handlers
 * that follow use them to find each track's source voice and its velocity. Both handlers add their
 * share through addModulation, and the sums are published when the frame that ends the cycle has
 * been handled. After a gap in the sequence, nothing is summed until a new cycle begins.
 */
#include "models/marrowin2/model/PrivateDataReceiver.h"

#include <bit>

namespace linqora::marrowin2
{
namespace
{
using Source = LqRealtimeStates::Source;
using Record = device2host_track_input_modulation_t;

// 127 gives 1.0; the argument is a signed int, so a centred value may be negative: -64 gives about
// -0.504.
float byteValue(int byte) { return static_cast<float>(byte) / 127.0f; }

// By this frame the three LFOs and both halves' controllers have been added, so the sums are
// complete and can be published.
constexpr uint8_t kCycleEndType = 4;
constexpr uint8_t kFirstTrackInputType = 3;
// Moves the resting position to zero: 64 gives 0, 127 gives 63 / 127, about 0.496.
constexpr int kPitchBendCentre = 64;
// Applied before the division by 127: a keyTracking of 4 becomes 64 / 127, about 0.504.
constexpr int kKeyTrackingScale = 16;

// The controller sources a record drives, in the order they are applied:
// the source number, its place in the realtime states and its value. The
// velocity is the source voice's, from the frame's velocity bytes.
struct ControllerSource
{
    int number;
    Source state;
    float (*value)(const Record&);
};
constexpr ControllerSource kRecordSources[] = {
    {quillon2::kSourcePitchBend, LqRealtimeStates::kPitchBend,
     [](const Record& r) { return byteValue(r.pitchBend - kPitchBendCentre); }},
    {quillon2::kSourceModWheel, LqRealtimeStates::kModWheel, [](const Record& r) { return byteValue(r.modWheel); }},
    {quillon2::kSourceBreath, LqRealtimeStates::kBreath, [](const Record& r) { return byteValue(r.breath); }},
    {quillon2::kSourceAftertouch, LqRealtimeStates::kAftertouch,
     [](const Record& r) { return byteValue(r.aftertouch); }},
    {quillon2::kSourceKeyTracking, LqRealtimeStates::kKeyTracking,
     [](const Record& r) { return byteValue(r.keyTracking * kKeyTrackingScale); }},
};
} // namespace

PrivateDataReceiver::PrivateDataReceiver(LqRealtimeStates& states,
                                         std::span<editor_core::RealtimeModulationStates, kTracks> modulation)
    : realtimeStates(states), modulationStates(modulation)
{
    // The array starts as zeros, and 0 is a real source voice; -1 says that the track follows none
    // yet.
    for (auto& source : sources)
        source.store(-1);
}

void PrivateDataReceiver::setControllerPairs(int track, int source, Pairs pairs)
{
    editor_core::storeControllerPairs(controllerPairs, track, source, kFirstControllerSource, pairs);
}

int PrivateDataReceiver::sourceOf(int track) const noexcept
{
    return track < 0 || track >= kTracks ? -1 : sources[static_cast<size_t>(track)].load();
}

int8_t PrivateDataReceiver::getInputVelocity(int track) const noexcept
{
    return track < 0 || track >= kTracks ? int8_t{0} : inputVelocity[static_cast<size_t>(track)].load();
}

void PrivateDataReceiver::processPacket(const Packet& packet)
{
    // Unsigned arithmetic wraps, so 0 after 4294967295 counts as the next number and not as a gap.
    const uint32_t expected = sequenceCounter.load() + 1;
    sequenceCounter.store(expected);
    if (packet.sequenceNumber != expected)
    {
        // Takes over the received number so that one gap is noticed once: after 10, frame 13
        // misses the expected 11, and frame 14 then fits.
        sequenceCounter.store(packet.sequenceNumber);
        resynchronising.store(true);
    }

    // Stands before the resynchronising test, so trigs light up during a broken cycle too. Bit t
    // is track t counted from 0: a mask of 0x8001 lights tracks 0 and 15.
    for (int t = 0; t < kTracks; ++t)
        if ((packet.trigMask >> t) & 1)
            realtimeStates.trigActivity[static_cast<size_t>(t)].store(1.0f);
    realtimeStates.packetValue.exchange(packet.globalValue);

    if (resynchronising.load())
    {
        // The sums of a broken cycle would publish a wrong range: wait for
        // the next cycle's first frame and start it clean.
        if (packet.messageType != Packet::kFirstLfoType)
            return;
        realtimeStates.reportResynchronisation();
        resynchronising.store(false);
        for (auto& states : modulationStates)
            states.clearValues();
    }

    // The sources the frame's tracks hold now.
    uint16_t heldNow = 0;
    // A frame carries the masks of eight tracks; the other half keeps what its own last frame
    // stored, and heldNow covers this half alone.
    if (packet.halfSelector == 0 || packet.halfSelector == 1)
    {
        const size_t first = packet.halfSelector == 0 ? 0 : Packet::kTracksPerHalf;
        for (size_t i = 0; i < Packet::kTracksPerHalf; ++i)
        {
            const uint16_t mask = packet.sourceMasks[i];
            // An empty mask is not remembered, so that followSource can still find the voice a
            // track had before its mask fell to 0.
            if (mask != 0)
                rememberedMasks[first + i].store(mask);
            realtimeStates.trackValues[first + i].exchange(mask);
            heldNow = static_cast<uint16_t>(heldNow | mask);
        }
    }

    // Stored before the dispatch below, which reads the velocities again in storeTrackInput. Type
    // 3 fills entries 0..7, type 4 fills 8..15.
    if (packet.messageType == kFirstTrackInputType || packet.messageType == kCycleEndType)
    {
        const size_t first = packet.messageType == kFirstTrackInputType ? 0 : Packet::kTracksPerHalf;
        for (size_t i = 0; i < Packet::kTrackInputRecords; ++i)
            inputVelocity[first + i].store(packet.trackInput(i).velocity);
    }

    quillon2::dispatchPrivateDataMessage(
        packet,
        [this, heldNow](int lfo, const device2host_lfo_modulation_t& message) { storeLfo(lfo, message, heldNow); },
        [this, heldNow](int track, const device2host_track_input_modulation_t& record) {
            storeTrackInput(track, record, heldNow);
        });

    // Type 4 ends the cycle.
    if (packet.messageType == kCycleEndType)
        for (auto& states : modulationStates)
            states.accumulate();
}

// Picks the voice a track follows and records it in sources. A current mask of 0b0110 gives voice
// 1. With a current mask of 0, a remembered 0b0110 and voice 1 held elsewhere, 0b0100 is left and
// the track follows voice 2.
int PrivateDataReceiver::followSource(int track, uint16_t heldNow) noexcept
{
    const auto t = static_cast<size_t>(track);
    uint16_t mask = realtimeStates.trackValues[t].load();
    if (mask == 0)
    {
        // The voice the track had, unless another track holds it now.
        mask = static_cast<uint16_t>(rememberedMasks[t].load() & ~heldNow);
        // The reduced mask is kept, so a voice lost to another track does not come back when that
        // track lets go of it.
        rememberedMasks[t].store(mask);
    }
    // Counting the trailing zeros of an empty 16-bit mask would give 16, which is no voice, hence
    // the separate -1.
    const int source = mask == 0 ? -1 : std::countr_zero(mask);
    sources[t].store(static_cast<int8_t>(source));
    return source;
}

void PrivateDataReceiver::addModulation(int track, int entry, float amount)
{
    // Destinations come from the frame or from the controller pairs and may lie outside the slots;
    // a byte of 200, for instance, is dropped here.
    if (entry < 0 || entry >= kModulationEntries)
        return;
    modulationStates[static_cast<size_t>(track)].addValue(entry, amount);
}

void PrivateDataReceiver::storeLfo(int lfo, const device2host_lfo_modulation_t& message, uint16_t heldNow)
{
    if (lfo < 0 || lfo >= LqRealtimeStates::kLfos)
        return;
    for (int t = 0; t < kTracks; ++t)
    {
        const int source = followSource(t, heldNow);
        // A track without a voice keeps its last LFO output and gets no modulation from this
        // frame.
        if (source < 0)
            continue;
        // The message is indexed by voice, not by track: if track 2 follows voice 9, it takes
        // record 9.
        const auto& entry = message.tracks[source];
        realtimeStates.lfoOutputs[static_cast<size_t>(t)][static_cast<size_t>(lfo)].store(entry.output);
        // A destination of 0 adds nothing, though the output above is still stored.
        if (entry.destination != 0)
            addModulation(t, static_cast<uint8_t>(entry.destination), byteValue(entry.amount));
    }
}

void PrivateDataReceiver::storeTrackInput(int track, const device2host_track_input_modulation_t& record,
                                          uint16_t heldNow)
{
    if (track < 0 || track >= kTracks)
        return;
    const auto t = static_cast<size_t>(track);
    // Stores one controller's value for display and adds it to each destination paired with it,
    // scaled by the pair's depth: a value of 0.5 at depth 0.4 adds 0.2. Source numbers 3..8 become
    // indices 0..5.
    auto route = [this, track, t](int number, Source state, float x) {
        realtimeStates.sourceValues[static_cast<size_t>(state)][t].store(x);
        for (const auto& pair : controllerPairs[t][static_cast<size_t>(number - kFirstControllerSource)])
            addModulation(track, pair.destination.load(), pair.depth.load() * x);
    };
    const int source = followSource(track, heldNow);
    // Velocity is looked up by voice, so it needs one; voice 9's byte may date from an earlier
    // frame of type 4 when a track of the first half follows it.
    if (source >= 0)
        route(quillon2::kSourceVelocity, LqRealtimeStates::kVelocity,
              byteValue(inputVelocity[static_cast<size_t>(source)].load()));
    // These values come from the track's own record, so they are applied even when it follows no
    // voice.
    for (const auto& controller : kRecordSources)
        route(controller.number, controller.state, controller.value(record));
}
} // namespace linqora::marrowin2
