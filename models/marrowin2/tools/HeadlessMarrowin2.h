#pragma once

// The Marrowin II's part of the models' shared headless run: its processor,
// the objects the run dumps and sets (the kit, the sixteen sounds, the effect
// block, the settings; then the pool, the sound library and the kit library)
// and the sounds' names as the editor's name field sets them. Message thread.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include <optional>
#include <string>
#include <vector>

namespace linqora::marrowin2
{
class HeadlessMarrowin2 : public editor_components::HeadlessModelBase<Marrowin2AudioProcessor>
{
public:
    HeadlessMarrowin2();

    std::vector<DumpedObject> getDumpedObjects() override;
    // "dump: pool NAME", "dump: library POSITION NAME", "dump: kit library
    // POSITION NAME".
    std::vector<std::string> getExtraDumpLines() override;
    // The first of the track's sound (track 0's without one), the effect
    // block, the kit and the settings that holds the value, with the track
    // its host parameters were registered with.
    SetTarget findSetTarget(const juce::Identifier& id, int track) override;
    std::optional<juce::String> setSoundName(int track, const juce::String& text) override;
};
} // namespace linqora::marrowin2
