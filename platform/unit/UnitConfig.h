#pragma once

// What a simulated unit is: its model, identity and the answers and habits
// that tests and people may change. The defaults make the whole system work: a
// unit in the family's mode that speaks protocol 129 with header version 2,
// answers the latency pulse after a fixed number of its own frames and sends
// its heartbeat every second.

#include "platform/unit/UnitModels.h"

#include <array>
#include <cstdint>
#include <string>

namespace linqora::unit
{
// How the unit answers the engine's latency pulse: after exactly the set
// number of frames, not at all, or after a delay that changes with every
// pulse (so that no two measurements agree).
enum class LatencyAnswer
{
    Normal,
    Never,
    Wrong
};

std::string_view latencyAnswerName(LatencyAnswer answer);

struct UnitConfig
{
    static constexpr uint32_t kMaxLatencyFrames = 48000;
    static constexpr size_t kNameBytes = 32;
    static constexpr size_t kOsVersionBytes = 16;
    static constexpr double kDefaultToneLevelDb = -6.0;
    static constexpr double kMaxToneFrequency = 24000.0;

    int productType = 33;
    UsbMode mode = UsbMode::Linqora;
    uint64_t uid = 0;
    // As the unit sends them: family protocol version then asynchronous
    // header version, each big-endian.
    std::array<uint8_t, 4> protocolVersions{0x00, 0x81, 0x00, 0x02};
    // The 16 bytes of the OS version request: four decimal digits (the
    // version number), then the version text; shorter texts are zero-padded.
    std::string osVersion = "0200 2.00";
    // Empty: the model's name.
    std::string name;
    uint32_t latencyFrames = 32;
    LatencyAnswer latencyAnswer = LatencyAnswer::Normal;
    // Output channel n comes back on input channel n (as many as both have).
    bool loopback = false;
    // Input channel c carries, in frame n, the 24-bit value c * 2^17 + n mod
    // 2^17 (SimulatedUnit::counterSample), in place of silence or the loopback.
    bool counter = false;
    // A sine on the first two inputs, at this frequency (0: none) and level.
    double toneFrequency = 0.0;
    double toneLevelDb = kDefaultToneLevelDb;
    uint32_t heartbeatIntervalMs = 1000;
    // The model's firmware behind the bulk link, where the program installed
    // one (UnitBehaviour.h); false: records and parameters stored and listed
    // as they come.
    bool modelRecords = true;
};
} // namespace linqora::unit
