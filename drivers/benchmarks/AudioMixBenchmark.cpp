// The cost of one 3 ms transfer of a 20-in, 8-out unit (second generation: 21
// packets of 7 frames each way) with two running clients: unpacking the input
// packets, filling both clients' buffers, mixing their output with gains and
// packing the output packets; beside a plain copy of the same packet bytes.

#include "drivers/AudioClientState.h"
#include "drivers/AudioFormatGeneration2.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace linqora::driver
{
namespace
{
constexpr uint32_t kInputs = 20;
constexpr uint32_t kOutputs = 8;
// The division is an integer one: 144 / 7 gives 20, and the extra packet makes 21, or 147 frames
// per transfer.
constexpr uint32_t kPacketsPerTransfer = 21;  // 3 ms × 48 / 7 + 1
// 20 × 28 + 32 = 592 bytes in and 8 × 28 + 32 = 256 bytes out, the sizes setStreamChannels gives
// generation 2 up to 35 channels.
constexpr uint32_t kInputPacketBytes = kInputs * 28 + 32;
constexpr uint32_t kOutputPacketBytes = kOutputs * 28 + 32;
constexpr uint32_t kPeriod = 128;
// Four periods hold 512 frames, enough for three whole transfers of 147.
constexpr uint32_t kBuffersPerClient = 4;

std::vector<std::vector<uint8_t>> inputTransfer()
{
    std::vector<std::vector<uint8_t>> packets(kPacketsPerTransfer, std::vector<uint8_t>(kInputPacketBytes));
    uint32_t seed = 12345;
    for (auto& packet : packets)
    {
        // The fixed seed gives the same bytes in every run, so results stay comparable. The upper
        // bits are used because the low bits of such a generator repeat after few steps.
        for (auto& byte : packet)
            byte = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
        // Replaces the random first byte with 7, in line with the 7 frames per packet used
        // throughout.
        packet[0] = 7;
    }
    return packets;
}

struct BenchClient
{
    std::unique_ptr<AudioClientState> state = AudioClientState::create();
    std::vector<std::unique_ptr<driver_interface::DriverAudioBuffer>> buffers;

    explicit BenchClient(int32_t gain)
    {
        state->setPeriodFrames(kPeriod);
        for (uint32_t i = 0; i < kBuffersPerClient; ++i)
        {
            // Each buffer is allocated on its own, so the pointer given to the state stays valid
            // while the vector grows.
            buffers.push_back(std::make_unique<driver_interface::DriverAudioBuffer>());
            state->addBuffer(linqora::kmdf::ManualQueue::create(), linqora::kmdf::ManualQueue::create(),
                             buffers.back().get());
        }
        state->resetForStart(kPacketsPerTransfer * 7);
        for (auto& buffer : buffers)
        {
            // Fills 128 × 8 = 1024 samples with distinct values; the largest, 1023 × 40503 =
            // 41434569, still fits in int32_t.
            for (uint32_t s = 0; s < kPeriod * kOutputs; ++s)
                buffer->output[s] = static_cast<int32_t>(s * 40503u);
            for (int32_t& g : buffer->outputGains)
                g = gain;
        }
    }

    // The client keeps up: every buffer is ready when the driver looks at it.
    void markReady()
    {
        for (auto& buffer : buffers)
            buffer->ready = 1;
    }
};

void BM_MixAndPackOneTransfer(benchmark::State& state)
{
    auto format = AudioFormatGeneration2::create(kInputs, kOutputs, 1e9 / 48000);
    // The same product as in createFormatObject: 7 × 21 × 7 = 1029 frames.
    format->prepare(7 * kPacketsPerTransfer * 7);
    BenchClient unity(driver_interface::kDriverAudioUnityGain);
    BenchClient scaled(0x5A827999);  // about -3 dB: takes the division path
    AudioMixBus bus;
    bus.clients = {unity.state.get(), scaled.state.get()};
    format->setDevice(&bus);

    const auto input = inputTransfer();
    std::vector<std::vector<uint8_t>> output(kPacketsPerTransfer, std::vector<uint8_t>(kOutputPacketBytes));
    uint64_t timeStamp = 1'000'000'000;
    for (auto _ : state)
    {
        // Repeated for every transfer, so that neither client runs out of ready buffers and the
        // mixing work stays in the measurement.
        unity.markReady();
        scaled.markReady();
        // The last argument counts down from 21 to 1, the packets left including this one.
        for (uint32_t p = 0; p < kPacketsPerTransfer; ++p)
            format->unpack(input[p], timeStamp, kPacketsPerTransfer - p);
        // Packing depends on enough mixed output being there; otherwise the packets keep their
        // earlier bytes for this round.
        if (format->hasOutputFor(kPacketsPerTransfer))
            for (auto& packet : output)
                format->pack(packet, format->framesPerOutputPacket());
        benchmark::DoNotOptimize(output.back().data());
        // Advances by 3 ms in nanoseconds, the length of one transfer.
        timeStamp += 3'000'000;
    }
    // 21 × (592 + 256) = 17808 bytes per iteration, counted as in the plain copy so that the two
    // rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kPacketsPerTransfer * (kInputPacketBytes + kOutputPacketBytes));
}
BENCHMARK(BM_MixAndPackOneTransfer);

void BM_PlainCopyOfOneTransfer(benchmark::State& state)
{
    const auto input = inputTransfer();
    std::vector<uint8_t> inputCopy(kPacketsPerTransfer * kInputPacketBytes);
    std::vector<uint8_t> outputSource(kPacketsPerTransfer * kOutputPacketBytes, 1);
    std::vector<std::vector<uint8_t>> output(kPacketsPerTransfer, std::vector<uint8_t>(kOutputPacketBytes));
    for (auto _ : state)
    {
        for (uint32_t p = 0; p < kPacketsPerTransfer; ++p)
            std::memcpy(&inputCopy[p * kInputPacketBytes], input[p].data(), kInputPacketBytes);
        for (uint32_t p = 0; p < kPacketsPerTransfer; ++p)
            std::memcpy(output[p].data(), &outputSource[p * kOutputPacketBytes], kOutputPacketBytes);
        // The copies are never read, so these calls keep the compiler from removing them.
        benchmark::DoNotOptimize(inputCopy.data());
        benchmark::DoNotOptimize(output.back().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPacketsPerTransfer * (kInputPacketBytes + kOutputPacketBytes));
}
BENCHMARK(BM_PlainCopyOfOneTransfer);
} // namespace
} // namespace linqora::driver
