#pragma once

// What the Quillon's processor does with each private data frame the
// decoder cuts from the unit's stream: every track's sample position, the
// compressor's value and the tracks triggered into the realtime states; in
// the frame's first mode each track's two LFO outputs, and the amount of
// each on its modulation entry, in its second one amount per track on entry
// 26, into the track's modulation states, whose ranges each frame
// accumulates. The frame's sequence number is not read.
//
// The frames carry no controller sources, so the processor keeps no
// modulator caches for them; the panels read the ranges on their own
// timers.
//
// Threads: one frame thread ("PrivateDataDecoder"); it allocates, locks and
// logs nothing per frame.

#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/quillon/model/QuillonRealtimeStates.h"

#include <span>

namespace linqora::quillon::Quillon
{
class PrivateDataReceiver
{
public:
    using Packet = usb_audio_packet_device2host_t;
    static constexpr int kTracks = LqRealtimeStates::kTracks;
    // The modulation entries of a track that the unit's frames name.
    static constexpr int kModulationEntries = 48;
    // The entry the frames of the second mode move.
    static constexpr int kSecondModeEntry = 26;
    static constexpr int kControllerSources = 0;

    PrivateDataReceiver(LqRealtimeStates& realtimeStates,
                        std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates);

    void processPacket(const Packet& packet);

private:
    LqRealtimeStates& realtimeStates;
    const std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates;
};
} // namespace linqora::quillon::Quillon
