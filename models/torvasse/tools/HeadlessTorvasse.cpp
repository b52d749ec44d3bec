#include "models/torvasse/tools/HeadlessTorvasse.h"

#include "editor/core/tools/HeadlessEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace linqora::torvasse
{
namespace
{
const juce::Identifier kSoundName("Sound_Name");
// What a kit-name listing shows for a kit without a name, after its number.
const juce::String kUnnamedKit("--");
} // namespace

std::unique_ptr<editor_core::SynthAudioProcessor> HeadlessTorvasse::createProcessor(
    editor_core::HeadlessProcessorSetup setup, editor_core::HeadlessCounts& counts)
{
    auto owned = std::make_unique<editor_core::CountingProcessor<TorvasseAudioProcessor>>(
        counts, std::move(setup.config), std::move(setup.pluginState), std::move(setup.preferences),
        std::move(setup.deviceLink));
    processor = owned.get();
    return owned;
}

std::vector<HeadlessTorvasse::DumpedObject> HeadlessTorvasse::getDumpedObjects()
{
    auto& kit = processor->getKit();
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < TorvasseAudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&processor->getSettings(), -1});
    return objects;
}

std::vector<std::string> HeadlessTorvasse::getExtraDumpLines()
{
    auto& device = processor->getTorvasseInterface();
    auto lines = editor_components::soundStorageDumpLines(device.getSoundPool(), device.getSoundLibrary());
    const auto names = device.getKitNames();
    for (int kit = 0; kit < names.size(); ++kit)
    {
        // "001 NAME": the unit's number and the name.
        const auto name = names[kit].fromFirstOccurrenceOf(" ", false, false);
        if (name != kUnnamedKit)
            lines.push_back(fmt::format("dump: kit name {} {}", kit, name.toStdString()));
    }
    lines.push_back(fmt::format("dump: active kit {}", device.getActiveKitIndex()));
    return lines;
}

HeadlessTorvasse::SetTarget HeadlessTorvasse::findSetTarget(const juce::Identifier& id, int track)
{
    auto& kit = processor->getKit();
    const int sound = std::clamp(track, 0, TorvasseAudioProcessor::kTracks - 1);
    // The tracks the processor registers each object's host parameters with.
    const SetTarget candidates[] = {{&kit.getSound(sound), sound},
                                    {&kit.getFx(), Torvasse::Fx::kTrack},
                                    {&kit, -1},
                                    {&processor->getSettings(), -1}};
    for (const auto& candidate : candidates)
    {
        int minimum = 0;
        int maximum = 0;
        if (candidate.object->getRange(id, minimum, maximum))
            return candidate;
    }
    return {};
}

// As the editor's name field: the sound sends its setup record.
std::optional<juce::String> HeadlessTorvasse::setSoundName(int track, const juce::String& text)
{
    auto& sound = processor->getKit().getSound(track);
    if (! sound.setValueFromGui2(kSoundName, text))
        return std::nullopt;
    juce::String stored;
    sound.getStringValue(kSoundName, stored);
    return stored;
}
} // namespace linqora::torvasse
