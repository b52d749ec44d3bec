/*
 * Supplies the Solvenar's answers to the shared headless run, which calls these overrides to parse
 * options, dump, edit and follow the model. The slot commands pass through one shared object:
 * options are parsed into it first, and the edit step then sends what it holds. The remaining
 * state is the last frame counter printed, which keeps the realtime output to one line per new
 * frame seen.
 */
#include "models/solvenar/tools/HeadlessSolvenar.h"

#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <fmt/format.h>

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
    : HeadlessRealtimeModelBase("linqora-headless-solvenar", "Solvenar", getCompatibleProductTypes(), kRealtimeUsage),
      slots(kPresetSlotCount)
{
}

std::shared_ptr<editor_core::PluginState> HeadlessSolvenar::createPluginState(const std::set<int>& productTypes)
{
    return std::make_shared<SolvenarPluginState>(productTypes);
}

// The dump follows this order, the preset before the settings; -1 stands for no track.
std::vector<HeadlessSolvenar::DumpedObject> HeadlessSolvenar::getDumpedObjects()
{
    return {{&getProcessor()->getSound(), -1}, {&getProcessor()->getSettings(), -1}};
}

std::vector<std::string> HeadlessSolvenar::getExtraDumpLines()
{
    return editor_components::HeadlessPresetSlots::dumpLines(getProcessor()->getSolvenarInterface().getPresetPool());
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
    slots.printUsage();
}

// The slot commands get the first look, and only an argument they do not claim goes on to the
// shared options. Any other result, an error included, is final. Both parsers work on the same
// position.
HeadlessSolvenar::Option HeadlessSolvenar::parseOption(const std::vector<std::string>& arguments, size_t& at,
                                                       std::string& error)
{
    const Option option = slots.parseOption(arguments, at, error);
    return option == Option::notMine ? HeadlessRealtimeModelBase::parseOption(arguments, at, error) : option;
}

void HeadlessSolvenar::makeEdits()
{
    auto& device = getProcessor()->getSolvenarInterface();
    // The callbacks go by position: store, refresh the list, load, clear. They hold the device by
    // reference, so they are for use within this call.
    slots.send({[&](int slot) { return device.storePreset(slot); }, [&] { device.updatePresetListAsync(); },
                [&](int slot) { return device.loadPreset(slot); }, [&] { return device.clearPreset(); }});
}

std::optional<std::string> HeadlessSolvenar::realtimeLine()
{
    auto& processor = *getProcessor();
    const uint32_t frame = processor.getFrameCounter();
    // The stored counter starts empty, which equals no number, so the first call prints a line
    // even at frame 0.
    if (framesSeen == frame)
        return std::nullopt;
    framesSeen = frame;
    const auto [low, high] = processor.getModulationRange(kDriveEntry);
    // The status is a sign-extended byte, so it is cut back to eight bits before printing: 0x89 is
    // held as -119 and would otherwise come out as 0x-77.
    return fmt::format("realtime: frame {} follower {} envelope {} lfo {} status 0x{:02x} drive {:.4f} {:.4f}", frame,
                       processor.getRealtimeValue(SolvenarAudioProcessor::kFollowerValue),
                       processor.getRealtimeValue(SolvenarAudioProcessor::kEnvelopeValue),
                       processor.getRealtimeValue(SolvenarAudioProcessor::kLfoValue),
                       static_cast<uint8_t>(processor.getRealtimeValue(SolvenarAudioProcessor::kStatusValue)), low,
                       high);
}
} // namespace linqora::solvenar
