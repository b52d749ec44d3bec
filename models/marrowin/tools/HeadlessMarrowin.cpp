/*
 * Gives the shared headless run its view of the model: the objects and extra lines of a dump, the
 * object a set by identifier lands in, and the sound a name goes to. Each query goes through
 * getProcessor(), and nothing is kept here between calls.
 */
#include "models/marrowin/tools/HeadlessMarrowin.h"

#include <algorithm>

namespace linqora::marrowin
{
HeadlessMarrowin::HeadlessMarrowin()
    : HeadlessModelBase("linqora-headless-marrowin", "Marrowin", getCompatibleProductTypes())
{
}

std::vector<HeadlessMarrowin::DumpedObject> HeadlessMarrowin::getDumpedObjects()
{
    auto& kit = getProcessor()->getKit();
    // A track of -1 marks an object that belongs to no track; the sounds carry 0 to kTracks - 1.
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < MarrowinAudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&getProcessor()->getSettings(), -1});
    return objects;
}

std::vector<std::string> HeadlessMarrowin::getExtraDumpLines()
{
    auto& device = getProcessor()->getMarrowinInterface();
    return editor_components::soundStorageDumpLines(device.getSoundPool(), device.getSoundLibrary());
}

HeadlessMarrowin::SetTarget HeadlessMarrowin::findSetTarget(const juce::Identifier& id, int track)
{
    auto& kit = getProcessor()->getKit();
    // A set without a track lands in the first sound: -1 becomes 0, and with four tracks 9 becomes
    // 3. The clamped number is also the track paired with the sound below.
    const int sound = std::clamp(track, 0, MarrowinAudioProcessor::kTracks - 1);
    // The tracks the processor registers each object's host parameters with.
    return firstHolding(id, {{&kit.getSound(sound), sound},
                            {&kit.getFx(), Marrowin::Fx::kTrackIndex},
                            {&kit, -1},
                            {&getProcessor()->getSettings(), -1}});
}

std::optional<juce::String> HeadlessMarrowin::setSoundName(int track, const juce::String& text)
{
    return editor_components::nameSound(getProcessor()->getKit().getSound(track), text);
}
} // namespace linqora::marrowin
