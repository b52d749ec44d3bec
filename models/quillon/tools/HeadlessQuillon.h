#pragma once

// The Quillon's part of the models' shared headless run: its processor, the
// objects the run dumps and sets (the kit, the eight sounds, the FX track,
// the settings; then the pool and the library), the sounds' names as the
// editor's name field sets them, and with --realtime the unit's private
// frames as the processor decodes them.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon
{
class HeadlessQuillon : public editor_components::HeadlessRealtimeModelBase<QuillonAudioProcessor>
{
public:
    HeadlessQuillon();

    std::vector<DumpedObject> getDumpedObjects() override;
    // "dump: pool NAME", "dump: library POSITION NAME".
    std::vector<std::string> getExtraDumpLines() override;
    // The first of the track's sound (track 0's without one), the FX track,
    // the kit and the settings that holds the value, with the track its host
    // parameters were registered with.
    SetTarget findSetTarget(const juce::Identifier& id, int track) override;
    std::optional<juce::String> setSoundName(int track, const juce::String& text) override;

    // "realtime: ..." for the frames since the last line.
    std::optional<std::string> realtimeLine() override;

private:
    uint32_t framesSeen = 0;
};
} // namespace linqora::quillon
