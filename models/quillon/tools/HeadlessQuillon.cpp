/*
 * Connects the shared headless run to this model's processor: it lists the objects to dump, finds
 * which object a set command addresses, names sounds and turns the decoded frames into text lines.
 * Everything is fetched from the processor on each call; the only state kept here is the frame
 * count last reported.
 */
#include "models/quillon/tools/HeadlessQuillon.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace linqora::quillon
{
namespace
{
constexpr const char* kRealtimeUsage =
    "  --realtime          print the unit's private frames as the processor decodes them:\n"
    "                      the frames since the last line, the last one's trig mask and the\n"
    "                      eight tracks' sample positions\n";
} // namespace

HeadlessQuillon::HeadlessQuillon()
    : HeadlessRealtimeModelBase("linqora-headless-quillon", "Quillon", getCompatibleProductTypes(), kRealtimeUsage)
{
}

std::vector<HeadlessQuillon::DumpedObject> HeadlessQuillon::getDumpedObjects()
{
    auto& kit = getProcessor()->getKit();
    // Track -1 marks objects that belong to no single track. The pointers refer to the processor's
    // own objects.
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < QuillonAudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&getProcessor()->getSettings(), -1});
    return objects;
}

std::vector<std::string> HeadlessQuillon::getExtraDumpLines()
{
    auto& device = getProcessor()->getQuillonInterface();
    return editor_components::soundStorageDumpLines(device.getSoundPool(), device.getSoundLibrary());
}

HeadlessQuillon::SetTarget HeadlessQuillon::findSetTarget(const juce::Identifier& id, int track)
{
    auto& kit = getProcessor()->getKit();
    // Any track number is brought into range: -1, meaning none, becomes 0, and 9 becomes 7.
    const int sound = std::clamp(track, 0, QuillonAudioProcessor::kTracks - 1);
    // The tracks the processor registers each object's host parameters with.
    return firstHolding(id, {{&kit.getSound(sound), sound},
                            {&kit.getFx(), Quillon::Fx::kTrack},
                            {&kit, -1},
                            {&getProcessor()->getSettings(), -1}});
}

std::optional<juce::String> HeadlessQuillon::setSoundName(int track, const juce::String& text)
{
    return editor_components::nameSound(getProcessor()->getKit().getSound(track), text);
}

std::optional<std::string> HeadlessQuillon::realtimeLine()
{
    auto& states = getProcessor()->getRealtimeStates();
    // The count is read once and used for the comparison, the difference and the stored value, so
    // a frame that arrives meanwhile is counted in the next line.
    const uint32_t frames = states.frames.load();
    if (frames == framesSeen)
        return std::nullopt;
    std::string positions;
    for (const auto& position : states.samplePositions)
        positions += (positions.empty() ? "" : ",") + std::to_string(position.load());
    // The difference is unsigned and stays right when the counter wraps: from 0xFFFFFFFF to 2 is 3
    // frames.
    const auto line = fmt::format("realtime: frames={} trigs=0x{:02x} positions={}", frames - framesSeen,
                                  states.lastTrigMask.load(), positions);
    // Must follow the formatting, which still needs the previous count.
    framesSeen = frames;
    return line;
}
} // namespace linqora::quillon
