#pragma once

// The processor of every Solvenar +FX build: the family's processor base
// with the +FX's device interface, its 104 host parameters (the preset's
// drive block and modulation values in host group 0, its digital effects in
// group 1; none from the settings), and the intake of the unit's realtime
// blocks: the latest LFO values, status bits, control inputs, gain
// reduction and bass-band samples for the editor's panels, the envelope,
// follower, trigger, LFO and gate samples of the waveform display, and the
// modulation pairs as the ranges of 48 slots, one per preset word
// (PrivateDataReceiver, which the processor's blocks go to).
//
// Threads: as the base's; the blocks on "PrivateDataDecoder" (no allocation,
// no lock); the modulation states' timer and getModulationRange on the
// message thread.

#include "editor/core/processor/ModelProcessorParts.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"
#include "models/solvenarfx/model/PrivateDataReceiver.h"
#include "models/solvenarfx/model/RealtimeBlock.h"
#include "models/solvenarfx/model/SolvenarInterface.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

namespace linqora::solvenarfx
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();

class SolvenarAudioProcessor;
using SolvenarProcessorOptions = editor_core::ModelProcessorOptions<SolvenarAudioProcessor>;

class SolvenarAudioProcessor : public solvenar::SolvenarProcessorBase
{
public:
    using Block = usb_audio_packet_device2host_t;
    using Options = SolvenarProcessorOptions;
    // The family protocol version of the +FX's units.
    static constexpr uint16_t kProtocolVersion = 114;
    // The gate's level is a fraction of 2^31 below full.
    static constexpr double kGateScale = PrivateDataReceiver::kGateScale;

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

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    // The decoder's callback (decoder thread).
    void decodeRealtimeState(const Block& block);

    int16_t getLfoValue(int lfo) const { return receiver.getLfoValue(lfo); }
    int16_t getStatusBits() const noexcept { return receiver.getStatusBits(); }
    uint16_t getControlInputLevel(int input) const { return receiver.getControlInputLevel(input); }
    int16_t getGainReduction() const noexcept { return receiver.getGainReduction(); }
    int32_t getBassSample(int which) const { return receiver.getBassSample(which); }
    // The modulation pair (low, high) of a table entry's slot, its preset
    // word (an index outside the table means entry 0); (0, 0) for a word
    // outside 0..47. A pair that is not (0, 0) is marked shown, so the next
    // block starts a fresh range.
    std::pair<float, float> getModulationRange(int tableIndex);

private:
    Solvenar::SolvenarInterface& device;
    PrivateDataReceiver receiver{getModulationStates()};
    std::function<juce::AudioProcessorEditor*(SolvenarAudioProcessor&)> editorFactory;
};

// The build's factory: preferences, the +FX's plug-in state and the engine
// link for units of its protocol version, then the processor, which the
// caller owns.
juce::AudioProcessor* createPluginFilter(SolvenarProcessorOptions options = {});
} // namespace linqora::solvenarfx
