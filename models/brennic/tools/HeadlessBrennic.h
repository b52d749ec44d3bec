#pragma once

// The Brennic's part of the models' shared headless run: its processor, the
// objects the run dumps and sets (the kit, the four sounds, the FX and CV
// tracks, the settings, the globals; then the pool, the library, the kit
// names and the active kit) and the sounds' names as the editor's name field
// sets them.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/brennic/model/BrennicAudioProcessor.h"

#include <optional>
#include <string>
#include <vector>

namespace linqora::brennic
{
class HeadlessBrennic : public editor_components::HeadlessModelBase<BrennicAudioProcessor>
{
public:
    HeadlessBrennic();

    std::vector<DumpedObject> getDumpedObjects() override;
    // "dump: pool NAME", "dump: library POSITION NAME", then "dump: kit name
    // INDEX NAME" for each kit of the last listing with a name (INDEX from
    // 0, the unit's number less one) and "dump: active kit INDEX".
    std::vector<std::string> getExtraDumpLines() override;

    // The first of the track's sound (track 0's without one), the FX track,
    // the CV track, the kit and the settings that holds the value, with the
    // track its host parameters were registered with.
    SetTarget findSetTarget(const juce::Identifier& id, int track) override;
    std::optional<juce::String> setSoundName(int track, const juce::String& text) override;
};
} // namespace linqora::brennic
