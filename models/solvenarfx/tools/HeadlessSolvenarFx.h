#pragma once

// The Solvenar +FX's part of the models' shared headless run: its processor
// on its own plug-in state, for units of its protocol version, the objects
// the run dumps and sets (the preset with its effect chain and the settings;
// then the names of the stored presets), the preset's name as the preset
// name panel sets it, the preset slot commands as the panel sends them
// (--store-slot, --load-slot, --clear), the effect routing as the effect
// chain tab writes it (--send-routing), and with --realtime what the
// processor decoded of the unit's realtime blocks, and once a second the
// gate trace's samples a second.
//
// Message thread, except the gate counter's sample callback on the sample
// publisher's thread, which only adds to its count.

#include "editor/components/headless/HeadlessModelRun.h"
#include "editor/components/headless/HeadlessPresetSlots.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

#include "editor/core/SampleSubscriberIfc.h"

#include <atomic>
#include <chrono>
#include <memory>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linqora::solvenarfx
{
class HeadlessSolvenarFx : public editor_components::HeadlessRealtimeModelBase<SolvenarAudioProcessor>
{
public:
    // Drive's table entry, whose modulation range --realtime prints.
    static constexpr int kDriveEntry = 67;

    HeadlessSolvenarFx();

    uint16_t getProtocolVersion() const override { return SolvenarAudioProcessor::kProtocolVersion; }
    std::shared_ptr<editor_core::PluginState> createPluginState(const std::set<int>& productTypes) override;
    std::vector<DumpedObject> getDumpedObjects() override;
    // "dump: slot N NAME" for each stored preset with a name.
    std::vector<std::string> getExtraDumpLines() override;
    // The preset or the settings, whichever holds the value (their host
    // parameters have no track).
    SetTarget findSetTarget(const juce::Identifier& id, int track) override;
    // The preset's name (there is one sound: `track` is -1).
    std::optional<juce::String> setSoundName(int track, const juce::String& text) override;

    void printUsage() const override;
    Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string& error) override;
    // The routing ("routing: 04 00 ... 00 77 sent"), then the slot commands
    // in their command-line order.
    void makeEdits() override;

    // "realtime: lfo A B C status 0xSS gain G bass A B drive LOW HIGH" when
    // any of it changed since the last line; at most once a second before
    // it "realtime: gate N per second", the gate trace's samples since the
    // last such line.
    std::optional<std::string> realtimeLine() override;

    // The 24 hexadecimal digits of a routing: the effect at positions 1..10,
    // then the active mask (big-endian, as the unit has it); none for any
    // other text.
    static std::optional<LqAsyncFxRouting> parseRouting(const std::string& text);

private:
    // Counts the samples of the trace it is subscribed to.
    struct SampleCounter : editor_core::SampleSubscriberIfc
    {
        void receiveSamples(const float*, int count) override { samples.fetch_add(count); }
        void delayChanged(int) override {}
        void reset() override {}
        std::atomic<int64_t> samples{0};
    };

    // Subscribes the gate counter to the processor's gate trace.
    void processorMade(SolvenarAudioProcessor& processor) override;

    editor_components::HeadlessPresetSlots slots;
    const std::shared_ptr<SampleCounter> gateSamples = std::make_shared<SampleCounter>();
    int64_t gateSamplesCounted = 0;
    std::chrono::steady_clock::time_point gateCountedAt;
    std::optional<LqAsyncFxRouting> routing;
    std::string lastRealtime;
};
} // namespace linqora::solvenarfx
