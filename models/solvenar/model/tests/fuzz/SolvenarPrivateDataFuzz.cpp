// The unit's private data as the Solvenar's processor takes it: after the
// pass size (the editor core's fuzz run, PrivateDataFuzzRun.h) and a fade
// byte (fade = byte / 255), the stream, cut into status frames by the
// decoder and each handled by the receiver over the 48 slots' modulation
// states. Whatever the bytes, besides the ranges' rule: every trace goes to
// one of the four channels, the trigger's is 0 or the fade and the others
// stay within the fade's full scale; the status value is a sign-extended
// byte and the values no field feeds stay 0.
#include "editor/core/processor/testing/PrivateDataFuzzRun.h"
#include "models/solvenar/model/PrivateDataReceiver.h"

#include <cmath>

using namespace linqora;
using namespace linqora::solvenar;

namespace
{
constexpr size_t kHeaderBytes = 2;
// The most a word's trace reaches: -32768 / 32767.
constexpr float kTraceLimit = 32768.0f / PrivateDataReceiver::kFullScale;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using editor_core::testing::fuzzCheck;
    using Frame = PrivateDataReceiver::Frame;

    juce::MessageManager::getInstance();
    if (size < kHeaderBytes)
        return 0;
    const size_t passBytes = editor_core::testing::fuzzPassBytes(data[0]);
    const float fade = static_cast<float>(data[1]) / 255.0f;

    editor_core::RealtimeModulationStates modulation(PrivateDataReceiver::kModulationSlots);
    modulation.stopTimer();
    PrivateDataReceiver receiver(modulation);
    const auto publishTrace = [fade](int channel, float sample) {
        fuzzCheck(channel >= 0 && channel < PrivateDataReceiver::kTraces);
        fuzzCheck(std::isfinite(sample));
        if (channel == PrivateDataReceiver::kTriggerTrace)
            fuzzCheck(sample == 0.0f || sample == fade);
        else
            fuzzCheck(std::abs(sample) <= kTraceLimit * fade);
    };
    editor_core::testing::decodePrivateDataStream<Frame>(
        passBytes, data + kHeaderBytes, size - kHeaderBytes,
        [&](const Frame& frame) { receiver.processFrame(frame, fade, publishTrace); });

    const int16_t status = receiver.getRealtimeValue(PrivateDataReceiver::kStatusValue);
    fuzzCheck(status >= -128 && status <= 127);
    for (int unfed : {3, 4, 12})
        fuzzCheck(receiver.getRealtimeValue(unfed) == 0);
    editor_core::testing::fuzzCheckModulationRanges(modulation);
    modulation.timerCallback();
    return 0;
}
