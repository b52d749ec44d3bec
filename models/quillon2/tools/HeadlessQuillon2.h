#pragma once

// The Quillon II's part of the models' shared headless run: its processor,
// the objects the run dumps and sets (the kit, the sixteen sounds, the FX
// track, the settings; then the pool, the sound library and the kit
// library), the sounds' names as the editor's name field sets them, and with
// --realtime what the processor decoded of the unit's private data.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
class HeadlessQuillon2 : public editor_components::HeadlessRealtimeModelBase<Quillon2AudioProcessor>
{
public:
    HeadlessQuillon2();

    std::vector<DumpedObject> getDumpedObjects() override;
    // "dump: pool NAME", "dump: library POSITION NAME", "dump: kit library
    // POSITION NAME".
    std::vector<std::string> getExtraDumpLines() override;
    // The first of the track's sound (track 0's without one), the FX track,
    // the kit and the settings that holds the value, with the track its host
    // parameters were registered with.
    SetTarget findSetTarget(const juce::Identifier& id, int track) override;
    std::optional<juce::String> setSoundName(int track, const juce::String& text) override;

    // "realtime: ..." for the packets since the last line.
    std::optional<std::string> realtimeLine() override;

private:
    uint32_t packetsSeen = 0;
};
} // namespace linqora::quillon2
