#pragma once

// The Solvenar +FX's part of the models' shared headless run: its processor
// on its own plug-in state, for units of its protocol version, the objects
// the run dumps and sets (the preset with its effect chain and the settings;
// then the names of the stored presets), the preset's name as the preset
// name panel sets it, the preset slot commands as the panel sends them
// (--store-slot, --load-slot, --clear), the effect routing as the effect
// chain tab writes it (--send-routing), and with --realtime what the
// processor decoded of the unit's realtime blocks.
//
// Message thread only.

#include "editor/components/headless/HeadlessModelRun.h"
#include "editor/components/headless/HeadlessPresetSlots.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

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
    // any of it changed since the last line.
    std::optional<std::string> realtimeLine() override;

    // The 24 hexadecimal digits of a routing: the effect at positions 1..10,
    // then the active mask (big-endian, as the unit has it); none for any
    // other text.
    static std::optional<LqAsyncFxRouting> parseRouting(const std::string& text);

private:
    editor_components::HeadlessPresetSlots slots;
    std::optional<LqAsyncFxRouting> routing;
    std::string lastRealtime;
};
} // namespace linqora::solvenarfx
