#include "models/solvenar/tools/HeadlessSolvenar.h"

#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <fmt/format.h>

#include <cstdio>

namespace linqora::solvenar
{
namespace
{
constexpr const char* kRealtimeUsage =
    "  --realtime          print what the processor decodes of the unit's status frames: the\n"
    "                      frame counter, follower, envelope and LFO values, the status bits\n"
    "                      and Drive's modulation range\n";
// Drive's table entry, whose modulation range --realtime prints.
constexpr int kDriveEntry = 13;
} // namespace

HeadlessSolvenar::HeadlessSolvenar()
    : HeadlessRealtimeModelBase("linqora-headless-solvenar", "Solvenar", getCompatibleProductTypes(), kRealtimeUsage)
{
}

std::shared_ptr<editor_core::PluginState> HeadlessSolvenar::createPluginState(const std::set<int>& productTypes)
{
    return std::make_shared<SolvenarPluginState>(productTypes);
}

std::vector<HeadlessSolvenar::DumpedObject> HeadlessSolvenar::getDumpedObjects()
{
    return {{&getProcessor()->getSound(), -1}, {&getProcessor()->getSettings(), -1}};
}

std::vector<std::string> HeadlessSolvenar::getExtraDumpLines()
{
    std::vector<std::string> lines;
    const auto entries = getProcessor()->getSolvenarInterface().getPresetPool().getEntries();
    for (size_t slot = 0; slot < entries.size(); ++slot)
        if (entries[slot].occupied && entries[slot].name.isNotEmpty())
            lines.push_back(fmt::format("dump: slot {} {}", slot, entries[slot].name.toStdString()));
    return lines;
}

HeadlessSolvenar::SetTarget HeadlessSolvenar::findSetTarget(const juce::Identifier& id, int)
{
    return firstHolding(id, {{&getProcessor()->getSound(), -1}, {&getProcessor()->getSettings(), -1}});
}

std::optional<juce::String> HeadlessSolvenar::setSoundName(int, const juce::String& text)
{
    return editor_components::nameSound(getProcessor()->getSound(), text, Preset_Name);
}

void HeadlessSolvenar::printUsage() const
{
    HeadlessRealtimeModelBase::printUsage();
    std::fputs("  --store-slot N      with the edits, store the preset in slot N (0..127) and read the\n"
               "                      list again, as the preset panel's Save does\n"
               "  --load-slot N       with the edits, load the preset of slot N (0..127)\n"
               "  --clear             with the edits, start a new preset, as the panel's clear button\n",
               stdout);
}

HeadlessSolvenar::Option HeadlessSolvenar::parseOption(const std::vector<std::string>& arguments, size_t& at,
                                                       std::string& error)
{
    const auto& argument = arguments[at];
    if (argument == "--clear")
    {
        slotCommands.push_back({SlotCommand::clear});
        return Option::taken;
    }
    if (argument != "--store-slot" && argument != "--load-slot")
        return HeadlessRealtimeModelBase::parseOption(arguments, at, error);
    const auto slot = at + 1 < arguments.size()
                          ? editor_core::parseHeadlessNumber(arguments[at + 1], kPresetSlotCount - 1)
                          : std::nullopt;
    if (! slot)
    {
        error = fmt::format("{} needs a slot 0..{}", argument, kPresetSlotCount - 1);
        return Option::refused;
    }
    ++at;
    slotCommands.push_back({argument == "--store-slot" ? SlotCommand::store : SlotCommand::load,
                            static_cast<int>(*slot)});
    return Option::taken;
}

void HeadlessSolvenar::makeEdits()
{
    auto& device = getProcessor()->getSolvenarInterface();
    for (const auto& command : slotCommands)
    {
        bool sent = false;
        std::string what;
        switch (command.kind)
        {
        case SlotCommand::store:
            sent = device.storePreset(command.slot);
            device.updatePresetListAsync();
            what = fmt::format("store {}", command.slot);
            break;
        case SlotCommand::load:
            sent = device.loadPreset(command.slot);
            what = fmt::format("load {}", command.slot);
            break;
        case SlotCommand::clear:
            sent = device.clearPreset();
            what = "clear";
            break;
        }
        editor_core::printHeadlessLine(fmt::format("slot: {} {}", what, sent ? "sent" : "not sent"));
    }
}

std::optional<std::string> HeadlessSolvenar::realtimeLine()
{
    auto& processor = *getProcessor();
    const uint32_t frame = processor.getFrameCounter();
    if (framesSeen == frame)
        return std::nullopt;
    framesSeen = frame;
    const auto [low, high] = processor.getModulationRange(kDriveEntry);
    return fmt::format("realtime: frame {} follower {} envelope {} lfo {} status 0x{:02x} drive {:.4f} {:.4f}", frame,
                       processor.getRealtimeValue(SolvenarAudioProcessor::kFollowerValue),
                       processor.getRealtimeValue(SolvenarAudioProcessor::kEnvelopeValue),
                       processor.getRealtimeValue(SolvenarAudioProcessor::kLfoValue),
                       static_cast<uint8_t>(processor.getRealtimeValue(SolvenarAudioProcessor::kStatusValue)), low,
                       high);
}
} // namespace linqora::solvenar
