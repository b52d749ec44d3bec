// The unit's private data as the Marrowin II's processor takes it: the input
// after its first bytes is the byte stream beside the audio, queued and cut
// into frames by the editor core's decoder in passes of the size the first
// byte picks, and each frame handled by the receiver as the processor's
// decoder thread handles it. The next bytes give the controller sources'
// (destination, depth) pairs, the same for every track, as a sound's slots
// might hold them (any destination, in range or not). After the stream the
// message thread's timers run once.
//
// Whatever the bytes, no range leaves -1..1 or fails to hold 0, no trig
// light is anything but 0 or 1 before the timers run, and every track's
// source is none or one of the sixteen.
#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/marrowin2/model/PrivateDataPacket.h"
#include "models/marrowin2/model/PrivateDataReceiver.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <cstdlib>

using namespace linqora;
using namespace linqora::marrowin2;

namespace
{
constexpr int kTracks = PrivateDataReceiver::kTracks;
constexpr int kSlots = 4;
constexpr size_t kPairBytes = PrivateDataReceiver::kControllerSources * kSlots;
constexpr size_t kQueueCapacity = 1024;
using Decoder = editor_core::PrivateDataDecoder<usb_audio_packet_device2host_t, kQueueCapacity>;

void check(bool holds)
{
    if (! holds)
        std::abort();
}
} // namespace

// The realtime states' timer wants a message manager; nothing dispatches it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    juce::MessageManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 + kPairBytes)
        return 0;
    const size_t passBytes = 1 + data[0] % Decoder::Queue::kUsable;
    const uint8_t* pairBytes = data + 1;
    const uint8_t* stream = pairBytes + kPairBytes;
    const size_t streamBytes = size - 1 - kPairBytes;

    LqRealtimeStates states;
    states.stopTimer();
    auto modulation = editor_core::makeRealtimeModulationStates<kTracks>(PrivateDataReceiver::kModulationEntries);
    std::array<editor_core::ModulatorDataCache::Pair, kPairBytes> pairs;
    for (size_t i = 0; i < kPairBytes; ++i)
    {
        const auto byte = static_cast<int8_t>(pairBytes[i]);
        pairs[i].destination.store(byte);
        pairs[i].depth.store(static_cast<float>(byte) / 128.0f);
    }
    PrivateDataReceiver receiver(states, modulation);
    for (int track = 0; track < kTracks; ++track)
        for (int n = 0; n < PrivateDataReceiver::kControllerSources; ++n)
            receiver.setControllerPairs(track, PrivateDataReceiver::kFirstControllerSource + n,
                                        PrivateDataReceiver::Pairs(pairs.data() + n * kSlots, kSlots));

    Decoder::Queue queue;
    Decoder decoder(queue, [&receiver](const usb_audio_packet_device2host_t& packet) {
        receiver.processPacket(packet);
    });
    for (size_t at = 0; at < streamBytes;)
    {
        // A pass empties the queue, which holds any pass's bytes.
        for (size_t n = 0; n < passBytes && at < streamBytes; ++n)
            queue.push(stream[at++]);
        decoder.decodePass();
    }

    for (const auto& level : states.trigActivity)
        check(level.load() == 0.0f || level.load() == 1.0f);
    for (int track = 0; track < kTracks; ++track)
        check(receiver.sourceOf(track) >= -1 && receiver.sourceOf(track) < kTracks);
    for (auto& track : modulation)
    {
        for (int slot = 0; slot < track.getSlotCount(); ++slot)
        {
            const auto [low, high] = track.getRange(slot);
            check(low >= -1.0f && low <= 0.0f && high >= 0.0f && high <= 1.0f);
        }
        track.timerCallback();
    }
    states.timerCallback();
    return 0;
}
