#pragma once

// The Solvenar's part of the models' shared headless run: its processor on
// its own plug-in state, the objects the run dumps and sets (the preset and
// the settings; then the names of the stored presets), the preset's name as
// the preset name panel sets it, the preset slot commands as the panel sends
// them (--store-slot, --load-slot, --clear), and with --realtime what the
// processor decoded of the unit's status frames.
//
// Message thread only.

#include "editor/components/headless/HeadlessModelRun.h"
#include "editor/components/headless/HeadlessPresetSlots.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linqora::solvenar
{
class HeadlessSolvenar : public editor_components::HeadlessRealtimeModelBase<SolvenarAudioProcessor>
{
public:
    HeadlessSolvenar();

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
    // The slot commands in their command-line order: "slot: store 5 sent".
    void makeEdits() override;

    // "realtime: frame N follower F envelope E lfo L status 0xSS drive LOW
    // HIGH" when a frame came since the last line.
    std::optional<std::string> realtimeLine() override;

private:
    editor_components::HeadlessPresetSlots slots;
    std::optional<uint32_t> framesSeen;
};
} // namespace linqora::solvenar
