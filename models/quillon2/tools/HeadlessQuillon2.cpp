/*
 * Answers the headless run's questions about what to dump, what to set and what to print, from the
 * processor's current state. Objects are handed out as pointers to the processor's own kit,
 * sounds, FX and settings, so they are only good while those live. The one thing kept between
 * calls is packetsSeen, which turns the receiver's running packet count into a count per printed
 * line.
 */
#include "models/quillon2/tools/HeadlessQuillon2.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace linqora::quillon2
{
namespace
{
constexpr const char* kRealtimeUsage =
    "  --realtime          print what the processor decodes of the unit's private data: the\n"
    "                      packets since the last line, the last one's trig mask, the tracks\n"
    "                      (1..16) whose trig lights are on, the packets' value and whether\n"
    "                      the decoder is resynchronising\n";
} // namespace

HeadlessQuillon2::HeadlessQuillon2()
    : HeadlessRealtimeModelBase("linqora-headless-quillon2", "Quillon II", getCompatibleProductTypes(),
                                kRealtimeUsage)
{
}

// Sounds carry their track counted from 0; -1 marks the objects that are listed without a track,
// here the FX too.
std::vector<HeadlessQuillon2::DumpedObject> HeadlessQuillon2::getDumpedObjects()
{
    auto& kit = getProcessor()->getKit();
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < Quillon2AudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&getProcessor()->getSettings(), -1});
    return objects;
}

std::vector<std::string> HeadlessQuillon2::getExtraDumpLines()
{
    auto& device = getProcessor()->getQuillon2Interface();
    auto lines = editor_components::soundStorageDumpLines(device.getSoundPool(), device.getSoundLibrary());
    const auto kits = editor_components::kitLibraryDumpLines(device.getKitLibrary().getEntries());
    lines.insert(lines.end(), kits.begin(), kits.end());
    return lines;
}

// The order of the candidates decides when more than one holds the id. The track is clamped first,
// so -1 looks in sound 0 and a number past the end in the last sound.
HeadlessQuillon2::SetTarget HeadlessQuillon2::findSetTarget(const juce::Identifier& id, int track)
{
    auto& kit = getProcessor()->getKit();
    const int sound = std::clamp(track, 0, Quillon2AudioProcessor::kTracks - 1);
    // The tracks the processor registers each object's host parameters with.
    return firstHolding(id, {{&kit.getSound(sound), sound},
                            {&kit.getFx(), Ferrowane::Quillon2Interface::kFxTrack},
                            {&kit, -1},
                            {&getProcessor()->getSettings(), -1}});
}

std::optional<juce::String> HeadlessQuillon2::setSoundName(int track, const juce::String& text)
{
    return editor_components::nameSound(getProcessor()->getKit().getSound(track), text);
}

// Returns nothing until the packet count has moved, so an idle unit prints no lines.
std::optional<std::string> HeadlessQuillon2::realtimeLine()
{
    const auto& receiver = getProcessor()->getPrivateDataReceiver();
    const uint32_t packets = receiver.getPacketsHandled();
    if (packets == packetsSeen)
        return std::nullopt;
    // Lights are read by index but printed from 1: indexes 0 and 4 lit give "1,5".
    const auto& states = getProcessor()->getRealtimeStates();
    std::string lit;
    for (size_t track = 0; track < states.trigActivity.size(); ++track)
        if (states.trigActivity[track].load() > 0.0f)
            lit += (lit.empty() ? "" : ",") + std::to_string(track + 1);
    // The unsigned difference survives a wrap of the counter: from 0xFFFFFFFE to 1 is 3 packets.
    const auto line = fmt::format("realtime: packets={} trigs=0x{:04x} lit={} value={} resynchronising={}",
                                  packets - packetsSeen, receiver.getLastTrigMask(), lit.empty() ? "none" : lit,
                                  states.packetValue.load(), receiver.isResynchronising() ? "yes" : "no");
    // Keeps the count read at the top instead of asking again, so packets handled while the line
    // was built are counted in the next one.
    packetsSeen = packets;
    return line;
}
} // namespace linqora::quillon2
