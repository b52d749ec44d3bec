/*
 * Tells the shared headless run what is particular to the Torvasse: the model objects to dump, the
 * listing lines to add, and the object that takes a value or a name meant for a track. The methods
 * keep no state of their own and read the processor's kit, settings and device interface anew at
 * each call.
 */
#include "models/torvasse/tools/HeadlessTorvasse.h"

#include <fmt/format.h>

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
// What a kit-name listing shows for a kit without a name, after its number.
const juce::String kUnnamedKit("--");
} // namespace

HeadlessTorvasse::HeadlessTorvasse()
    : HeadlessModelBase("linqora-headless-torvasse", "Torvasse", getCompatibleProductTypes())
{
}

std::vector<HeadlessTorvasse::DumpedObject> HeadlessTorvasse::getDumpedObjects()
{
    auto& kit = getProcessor()->getKit();
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < TorvasseAudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    // With -1 the FX values are dumped without an @track suffix, although findSetTarget pairs the
    // same object with Fx::kTrack.
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&getProcessor()->getSettings(), -1});
    return objects;
}

std::vector<std::string> HeadlessTorvasse::getExtraDumpLines()
{
    auto& device = getProcessor()->getTorvasseInterface();
    auto lines = editor_components::soundStorageDumpLines(device.getSoundPool(), device.getSoundLibrary());
    const auto names = device.getKitNames();
    for (int kit = 0; kit < names.size(); ++kit)
    {
        // "001 NAME": the unit's number and the name.
        const auto name = names[kit].fromFirstOccurrenceOf(" ", false, false);
        // An entry "006 --" is skipped here. The printed index counts from 0, so "001 NAME" is
        // listed as kit name 0.
        if (name != kUnnamedKit)
            lines.push_back(fmt::format("dump: kit name {} {}", kit, name.toStdString()));
    }
    lines.push_back(fmt::format("dump: active kit {}", device.getActiveKitIndex()));
    return lines;
}

HeadlessTorvasse::SetTarget HeadlessTorvasse::findSetTarget(const juce::Identifier& id, int track)
{
    auto& kit = getProcessor()->getKit();
    // A track of -1 becomes 0 and 12 becomes 11, so getSound gets a valid index even when the
    // value belongs to the kit or the settings.
    const int sound = std::clamp(track, 0, TorvasseAudioProcessor::kTracks - 1);
    // The tracks the processor registers each object's host parameters with.
    return firstHolding(id, {{&kit.getSound(sound), sound},
                            {&kit.getFx(), Torvasse::Fx::kTrack},
                            {&kit, -1},
                            {&getProcessor()->getSettings(), -1}});
}

std::optional<juce::String> HeadlessTorvasse::setSoundName(int track, const juce::String& text)
{
    // Track is not clamped here as it is in findSetTarget, so it must already be within 0..11.
    return editor_components::nameSound(getProcessor()->getKit().getSound(track), text);
}
} // namespace linqora::torvasse
