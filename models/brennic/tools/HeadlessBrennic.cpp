/*
 * Connects the shared headless run to this model by handing it the processor's data objects. One
 * list of objects is dumped, extra lines cover what is kept outside them, and a value to set is
 * looked up by identifier in a fixed order. The globals are dumped but are not among the objects
 * searched for setting.
 */
#include "models/brennic/tools/HeadlessBrennic.h"

#include <fmt/format.h>

#include <algorithm>

namespace linqora::brennic
{
HeadlessBrennic::HeadlessBrennic()
    : HeadlessModelBase("linqora-headless-brennic", "Brennic", getCompatibleProductTypes())
{
}

std::vector<HeadlessBrennic::DumpedObject> HeadlessBrennic::getDumpedObjects()
{
    auto& kit = getProcessor()->getKit();
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < BrennicAudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&kit.getCv(), -1});
    objects.push_back({&getProcessor()->getSettings(), -1});
    objects.push_back({&getProcessor()->getBrennicInterface().getGlobals(), -1});
    return objects;
}

std::vector<std::string> HeadlessBrennic::getExtraDumpLines()
{
    auto& device = getProcessor()->getBrennicInterface();
    auto lines = editor_components::soundStorageDumpLines(device.getSoundPool(), device.getSoundLibrary());
    const auto names = device.getKitNames();
    // The index counts blank names too, so a gap in the listing does not renumber the kits after
    // it. Trimming only decides whether a name is blank; the line prints it untrimmed.
    for (int kit = 0; kit < names.size(); ++kit)
        if (names[kit].trim().isNotEmpty())
            lines.push_back(fmt::format("dump: kit name {} {}", kit, names[kit].toStdString()));
    lines.push_back(fmt::format("dump: active kit {}", device.getActiveKitIndex()));
    return lines;
}

HeadlessBrennic::SetTarget HeadlessBrennic::findSetTarget(const juce::Identifier& id, int track)
{
    auto& kit = getProcessor()->getKit();
    // Brings any track into range before getSound: -1 becomes 0, and a number past the end becomes
    // the last track. The target carries this adjusted number.
    const int sound = std::clamp(track, 0, BrennicAudioProcessor::kTracks - 1);
    // The tracks the processor registers each object's host parameters with.
    return firstHolding(id, {{&kit.getSound(sound), sound},
                            {&kit.getFx(), Brennic::Fx::kTrack},
                            {&kit.getCv(), Brennic::Cv::kTrack},
                            {&kit, 0},
                            {&getProcessor()->getSettings(), 0}});
}

std::optional<juce::String> HeadlessBrennic::setSoundName(int track, const juce::String& text)
{
    return editor_components::nameSound(getProcessor()->getKit().getSound(track), text);
}
} // namespace linqora::brennic
