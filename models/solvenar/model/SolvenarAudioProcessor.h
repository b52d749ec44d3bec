#pragma once

// The processor of every Solvenar build: the family's processor base with
// the Solvenar's device interface, its 34 host parameters (the automatable
// preset values; none from the settings), and the intake of the unit's
// realtime status frames: thirteen live values for the editor's panels, the
// envelope, follower, trigger and LFO samples of the waveform display, and
// the modulation reports as the ranges of 48 slots, one per device number
// (PrivateDataReceiver, which the processor's frames go to).
//
// Threads: as the base's; the frames on "PrivateDataDecoder" (no allocation,
// no lock); the modulation states' timer and getModulationRange on the
// message thread.

#include "editor/core/processor/ModelProcessorParts.h"
#include "models/solvenar/model/PrivateDataReceiver.h"
#include "models/solvenar/model/RealtimeFrame.h"
#include "models/solvenar/model/SolvenarInterface.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

namespace linqora::solvenar
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();

class SolvenarAudioProcessor;
using SolvenarProcessorOptions = editor_core::ModelProcessorOptions<SolvenarAudioProcessor>;

class SolvenarAudioProcessor : public SolvenarProcessorBase
{
public:
    using Frame = usb_audio_packet_device2host_t;
    using Options = SolvenarProcessorOptions;
    static constexpr double kDeviceInputGain = 32.0;
    static constexpr int kRealtimeValues = PrivateDataReceiver::kRealtimeValues;

    // Which realtime value each field of the frame feeds, and the traces'
    // channels in the trace group.
    using RealtimeValue = PrivateDataReceiver::RealtimeValue;
    using enum PrivateDataReceiver::RealtimeValue;
    using TraceChannel = PrivateDataReceiver::TraceChannel;
    using enum PrivateDataReceiver::TraceChannel;

    // The config's model name, buses and model factory are filled in here.
    SolvenarAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                           std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                           std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~SolvenarAudioProcessor() override;

    Solvenar::SolvenarInterface& getSolvenarInterface() noexcept { return device; }
    Solvenar::Sound& getSound() noexcept { return device.getSound(); }
    Solvenar::Settings& getSettings() noexcept { return device.getSettings(); }

    // The Solvenar's send is taken 30 dB up on its way to the unit.
    double getDeviceInputGain() override { return kDeviceInputGain; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    // The decoder's callback (decoder thread).
    void handleRealtimeFrame(const Frame& frame);

    int16_t getRealtimeValue(int index) const { return receiver.getRealtimeValue(index); }
    uint32_t getFrameCounter() const noexcept { return receiver.getFrameCounter(); }
    // The modulation pair (low, high) of a table entry's slot, its device
    // number (an index outside the table means entry 0); (0, 0) for a
    // device number outside 0..47. A pair that is not (0, 0) is marked
    // shown, so the next frame starts a fresh range.
    std::pair<float, float> getModulationRange(int tableIndex);

private:
    Solvenar::SolvenarInterface& device;
    PrivateDataReceiver receiver{getModulationStates()};
    std::function<juce::AudioProcessorEditor*(SolvenarAudioProcessor&)> editorFactory;
};

// The build's factory: preferences, the Solvenar's plug-in state and the
// engine link, then the processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(SolvenarProcessorOptions options = {});
} // namespace linqora::solvenar
