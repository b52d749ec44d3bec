/*
 * Adapts the processor's live model to the shared headless run, which asks for objects to dump,
 * extra listing lines, the target of a set and a sound to rename. Objects go out as pointers into
 * the processor's kit and settings, paired with a track number, so they are usable only while the
 * processor lives.
 */
#include "models/marrowin2/tools/HeadlessMarrowin2.h"

#include "models/marrowin2/model/FxDataObject.h"
#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"

#include <algorithm>

namespace linqora::marrowin2
{
HeadlessMarrowin2::HeadlessMarrowin2()
    : HeadlessModelBase("linqora-headless-marrowin2", "Marrowin II", getCompatibleProductTypes())
{
}

std::vector<HeadlessMarrowin2::DumpedObject> HeadlessMarrowin2::getDumpedObjects()
{
    auto& kit = getProcessor()->getKit();
    // A track of -1 marks an object that belongs to no track; sounds carry 0 to 15.
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < Marrowin2AudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&getProcessor()->getSettings(), -1});
    return objects;
}

std::vector<std::string> HeadlessMarrowin2::getExtraDumpLines()
{
    auto& device = getProcessor()->getMarrowin2Interface();
    // Pool and sound library lines come first, and the kit library's are appended after them.
    auto lines = editor_components::soundStorageDumpLines(device.getSoundPool(), device.getSoundLibrary());
    const auto kits = editor_components::kitLibraryDumpLines(device.getKitLibrary().getEntries());
    lines.insert(lines.end(), kits.begin(), kits.end());
    return lines;
}

HeadlessMarrowin2::SetTarget HeadlessMarrowin2::findSetTarget(const juce::Identifier& id, int track)
{
    auto& kit = getProcessor()->getKit();
    // A missing track (-1) falls to sound 0 and 20 would fall to sound 15, so getSound gets a
    // valid index.
    const int sound = std::clamp(track, 0, Marrowin2AudioProcessor::kTracks - 1);
    // The tracks the processor registers each object's host parameters with.
    return firstHolding(id, {{&kit.getSound(sound), sound},
                            {&kit.getFx(), Ferrowane::Fx::kTrackIndex},
                            {&kit, -1},
                            {&getProcessor()->getSettings(), -1}});
}

std::optional<juce::String> HeadlessMarrowin2::setSoundName(int track, const juce::String& text)
{
    // The track is passed on as given, without findSetTarget's clamp.
    return editor_components::nameSound(getProcessor()->getKit().getSound(track), text);
}
} // namespace linqora::marrowin2
