#include "models/quillon/model/PrivateDataReceiver.h"

namespace linqora::quillon::Quillon
{
PrivateDataReceiver::PrivateDataReceiver(LqRealtimeStates& realtimeStates,
                                         std::span<editor_core::RealtimeModulationStates, kTracks> modulationStates)
    : realtimeStates(realtimeStates), modulationStates(modulationStates)
{
}

void PrivateDataReceiver::processPacket(const Packet& packet)
{
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<size_t>(t);
        realtimeStates.samplePositions[track].store(packet.samplePositions[track]);
        if ((packet.trigMask >> t) & 1)
            realtimeStates.trigs[track].store(1.0f);
    }
    realtimeStates.compressorValue.store(packet.compressorValue);
    realtimeStates.lastTrigMask.store(packet.trigMask);

    auto amount = [](uint8_t byte) { return static_cast<float>(static_cast<int8_t>(byte)) / 127.0f; };
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<size_t>(t);
        auto& states = modulationStates[track];
        if (packet.groupMode == 0)
        {
            const uint8_t* group = packet.groups + Packet::kGroupBytes * track;
            for (size_t lfo = 0; lfo < 2; ++lfo)
            {
                const uint8_t* part = group + 3 * lfo;
                realtimeStates.lfoValues[track][lfo].store(static_cast<int8_t>(part[0]));
                const int entry = part[1];
                // Entry 0 is none.
                if (entry >= 1 && entry < kModulationEntries)
                    states.addValue(entry, amount(part[2]));
            }
        }
        else if (packet.groupMode == 1)
        {
            states.addValue(kSecondModeEntry, amount(packet.groups[track]));
        }
        states.accumulate();
    }
    realtimeStates.frames.fetch_add(1);
}
} // namespace linqora::quillon::Quillon
