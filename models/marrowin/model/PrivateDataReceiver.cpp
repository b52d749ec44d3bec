/*
 * Turns the packet stream into realtime states and modulation sums per track. An LFO packet opens
 * a frame and stores the voice masks, by which the input and envelope steps then pick each track's
 * voice. Contributions from LFOs, controllers and the filter envelope all pass through
 * addModulation, which redirects combined FM slots, and the input packet ends the frame by
 * accumulating the sums. Sequence numbers guard this order: after a gap nothing is stored until
 * the next LFO packet.
 */
#include "models/marrowin/model/PrivateDataReceiver.h"

#include "models/marrowin/model/data/ParameterTable.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

namespace linqora::marrowin
{
namespace
{
using Source = LqRealtimeStates::Source;
using Inputs = device2host_input_modulation_t;

// Scales a 7-bit amount so that 127 gives 1 and -127 gives -1.
float byteValue(int byte) { return static_cast<float>(byte) / 127.0f; }

// Each combined FM row and the rows it moves, in the order they are moved.
struct CombinedRow
{
    int row;
    std::initializer_list<int> moved;
};
constexpr int kRatioAllRow = 136;
constexpr int kAbLevelRow = 137;
constexpr int kAbAttackRow = 138;
constexpr int kAbDecayRow = 139;
constexpr int kAbEndRow = 140;
constexpr int kAbDelayRow = 141;
const CombinedRow kCombinedRows[] = {
    {kRatioAllRow, {109, 110, 108}}, // ratios A, B, C
    {kAbAttackRow, {119, 123}},      // the A and B envelopes' attacks
    {kAbDecayRow, {120, 124}},
    {kAbEndRow, {121, 125}},
    {kAbDelayRow, {127, 130}},
    {kAbLevelRow, {122, 126}},
};

// A track's input sources in the order they are applied: the source number,
// its place in the realtime states and its value from the record.
struct InputSource
{
    int number;
    Source state;
    float (*value)(const Inputs&, int track, int voice);
};
// Velocity belongs to the voice, the other four to the track. Pitch bend is centred first: 64
// gives 0, 0 gives about -0.504 and 127 about 0.496.
constexpr InputSource kInputOrder[] = {
    {quillon2::kSourceVelocity, LqRealtimeStates::kVelocity,
     [](const Inputs& r, int, int voice) { return byteValue(r.velocity[voice]); }},
    {quillon2::kSourcePitchBend, LqRealtimeStates::kPitchBend,
     [](const Inputs& r, int track, int) { return byteValue(r.tracks[track].pitchBend - 64); }},
    {quillon2::kSourceModWheel, LqRealtimeStates::kModWheel,
     [](const Inputs& r, int track, int) { return byteValue(r.tracks[track].modWheel); }},
    {quillon2::kSourceBreath, LqRealtimeStates::kBreath,
     [](const Inputs& r, int track, int) { return byteValue(r.tracks[track].breath); }},
    {quillon2::kSourceAftertouch, LqRealtimeStates::kAftertouch,
     [](const Inputs& r, int track, int) { return byteValue(r.tracks[track].aftertouch); }},
};
static_assert(std::size(kInputOrder) == PrivateDataReceiver::kControllerSources);
} // namespace

LinkedSlotMap LinkedSlotMap::fromParameterTable()
{
    LinkedSlotMap map;
    // Packets and controller pairs name slots, not rows, so both sides of each link are translated
    // through the table.
    for (const auto& combined : kCombinedRows)
        for (int row : combined.moved)
            map.link(getParameterDescriptor(combined.row).slot, getParameterDescriptor(row).slot);
    return map;
}

void LinkedSlotMap::link(int slot, int linked)
{
    if (slot < 0 || slot >= kModulationSlots)
        return;
    auto& entry = entries[static_cast<size_t>(slot)];
    // addModulation adds the amount once per entry, so a duplicate would move the linked slot
    // twice as far.
    if (std::find(entry.begin(), entry.end(), linked) == entry.end())
        entry.push_back(linked);
}

std::span<const int> LinkedSlotMap::linkedSlots(int slot) const noexcept
{
    if (slot < 0 || slot >= kModulationSlots)
        return {};
    // The span points into the map's own vector, so it holds only as long as no later link call
    // grows that entry.
    return entries[static_cast<size_t>(slot)];
}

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
    const auto number = static_cast<int32_t>(packet.sequenceNumber);
    // Adding as unsigned keeps the wrap defined: after 0x7FFFFFFF the expected number is the
    // lowest negative one, as the cast of the packet's number also gives.
    const int32_t expected = static_cast<int32_t>(static_cast<uint32_t>(sequenceCounter.load()) + 1);
    sequenceCounter.store(expected);
    if (number != expected)
    {
        // Takes the packet's number as the new base. With the counter at 10, packet 13 misses the
        // expected 11 and starts a resynchronisation; packet 14 is then in sequence again, though
        // still dropped if it is not an LFO packet.
        sequenceCounter.store(number);
        resynchronising.store(true);
    }

    if (resynchronising.load())
    {
        // The sums of a broken frame would publish a wrong range: wait for
        // the next LFO packet and start clean.
        if (packet.kind != Packet::kLfoKind)
            return;
        // An LFO packet that itself follows a gap gets here in the same call, so it is used and
        // not lost.
        realtimeStates.reportResynchronisation();
        resynchronising.store(false);
        for (auto& states : modulationStates)
            states.clearValues();
    }

    // The LFO branch comes before the envelope because it refreshes the voice masks that
    // firstVoice reads. A packet of another kind contributes its envelope only.
    if (packet.kind == Packet::kLfoKind)
        storeLfoModulation(packet.lfoModulation(), packet.voiceMask);
    else if (packet.kind == Packet::kInputKind)
        storeInputModulation(packet.inputModulation());
    storeFilterEnvelope(packet.filterEnvelope);

    // The input packet closes the frame.
    if (packet.kind == Packet::kInputKind)
        for (auto& states : modulationStates)
            states.accumulate();
}

int PrivateDataReceiver::firstVoice(int track) const noexcept
{
    const uint8_t mask = realtimeStates.voiceMask[static_cast<size_t>(track)].load();
    // The lowest set bit is the lowest voice: a mask of 0b00010100 gives 2. Zero needs its own
    // answer, since counting its trailing zeros gives 8, one past the last voice.
    return mask == 0 ? -1 : std::countr_zero(mask);
}

void PrivateDataReceiver::addModulation(int track, int slot, float amount)
{
    auto& states = modulationStates[static_cast<size_t>(track)];
    const auto linked = linkedSlotMap.linkedSlots(slot);
    if (linked.empty())
    {
        states.addValue(slot, amount);
        return;
    }
    // Each linked slot receives the full amount, not a share of it.
    for (int s : linked)
        states.addValue(s, amount);
}

void PrivateDataReceiver::storeLfoModulation(const device2host_lfo_modulation_t& record,
                                             const uint8_t (&voiceMask)[kTracks])
{
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<size_t>(t);
        // Stored before the voice is looked up, and also for a silent track, so that later packets
        // of the frame see the track as silent too.
        realtimeStates.voiceMask[track].store(voiceMask[track]);
        const int voice = firstVoice(t);
        // A silent track keeps its last LFO outputs and gets no modulation.
        if (voice < 0)
            continue;
        for (size_t n = 0; n < LqRealtimeStates::kLfos; ++n)
        {
            const auto& lfo = record.voices[voice].lfos[n];
            realtimeStates.lfoOutput[track][n].store(lfo.output);
            // Zero means no destination; without the test the amount would be added to slot 0.
            if (lfo.destination != 0)
                addModulation(t, lfo.destination, byteValue(lfo.value));
        }
    }
}

void PrivateDataReceiver::storeInputModulation(const device2host_input_modulation_t& record)
{
    for (int t = 0; t < kTracks; ++t)
    {
        const int voice = firstVoice(t);
        if (voice < 0)
            continue;
        const auto track = static_cast<size_t>(t);
        for (const auto& source : kInputOrder)
        {
            const float x = source.value(record, t, voice);
            // The source's value is stored even when no pair uses it; a source without pairs has
            // an empty span, so the loop below adds nothing.
            realtimeStates.sourceValues[static_cast<size_t>(source.state)][track].store(x);
            // Source numbers start at kFirstControllerSource, the array at 0. Each pair adds depth
            // times value: a depth of 0.5 with the mod wheel at 127 adds 0.5 to its destination.
            for (const auto& pair : controllerPairs[track][static_cast<size_t>(source.number - kFirstControllerSource)])
                addModulation(t, pair.destination.load(), pair.depth.load() * x);
        }
    }
}

void PrivateDataReceiver::storeFilterEnvelope(const device2host_filter_env_modulation_t& record)
{
    for (int t = 0; t < kTracks; ++t)
    {
        const int voice = firstVoice(t);
        if (voice < 0)
            continue;
        // The envelope has a fixed destination, the filter frequency slot, and adds to whatever
        // the LFOs and controllers put there.
        addModulation(t, kFilterFrequencySlot, byteValue(record.voices[voice]));
        // Set again by each processed packet while a voice plays; a silent track is skipped above
        // and its level left as it stands.
        realtimeStates.triggerLevel[static_cast<size_t>(t)].store(1.0f);
    }
}
} // namespace linqora::marrowin
