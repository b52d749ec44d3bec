/*
 * Turns command-line options into edits on the unit and the processor's decoded state into text
 * lines. Option parsing only stores what it accepts; `makeEdits()` later sends the stored routing
 * first and then the slot commands. For the realtime output, `processorMade()` subscribes the gate
 * counter and starts its clock, and `realtimeLine()` then works out the rate from a count that the
 * publisher's thread keeps adding to. That count is atomic; the other realtime members belong to
 * the message thread.
 */
#include "models/solvenarfx/tools/HeadlessSolvenarFx.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/data/Serializer.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdio>

namespace linqora::solvenarfx
{
namespace
{
constexpr const char* kRealtimeUsage =
    "  --realtime          print what the processor decodes of the unit's realtime blocks: the\n"
    "                      LFOs' live values, the status bits, the gain reduction, the bass\n"
    "                      samples and Drive's modulation range; once a second the gate\n"
    "                      trace's samples a second\n";
// Two digits a byte: ten effect slots and a two-byte mask make 12 bytes, so 24 digits. The usage
// text spells out the 24 itself and has to follow if the struct changes.
constexpr size_t kRoutingDigits = 2 * sizeof(LqAsyncFxRouting);

std::optional<int> hexDigit(char c)
{
    // The cast matters: a plain char may be negative, for which the cctype functions are
    // undefined.
    if (std::isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return std::nullopt;
}
} // namespace

HeadlessSolvenarFx::HeadlessSolvenarFx()
    : HeadlessRealtimeModelBase("linqora-headless-solvenarfx", "Solvenar +FX", getCompatibleProductTypes(),
                                kRealtimeUsage),
      slots(kPresetListSlots)
{
}

std::shared_ptr<editor_core::PluginState> HeadlessSolvenarFx::createPluginState(const std::set<int>& productTypes)
{
    return std::make_shared<SolvenarPluginState>(productTypes);
}

std::vector<HeadlessSolvenarFx::DumpedObject> HeadlessSolvenarFx::getDumpedObjects()
{
    return {{&getProcessor()->getSound(), -1}, {&getProcessor()->getSettings(), -1}};
}

std::vector<std::string> HeadlessSolvenarFx::getExtraDumpLines()
{
    return editor_components::HeadlessPresetSlots::dumpLines(getProcessor()->getSolvenarInterface().getPresetPool());
}

HeadlessSolvenarFx::SetTarget HeadlessSolvenarFx::findSetTarget(const juce::Identifier& id, int)
{
    return firstHolding(id, {{&getProcessor()->getSound(), -1}, {&getProcessor()->getSettings(), -1}});
}

std::optional<juce::String> HeadlessSolvenarFx::setSoundName(int, const juce::String& text)
{
    return editor_components::nameSound(getProcessor()->getSound(), text, solvenar::Preset_Name);
}

void HeadlessSolvenarFx::printUsage() const
{
    HeadlessRealtimeModelBase::printUsage();
    slots.printUsage();
    std::fputs("  --send-routing HEX  with the edits, write the effect routing as the effect chain tab\n"
               "                      does: 24 hexadecimal digits, the effect at positions 1..10, then\n"
               "                      the active mask\n",
               stdout);
}

HeadlessSolvenarFx::Option HeadlessSolvenarFx::parseOption(const std::vector<std::string>& arguments, size_t& at,
                                                           std::string& error)
{
    if (arguments[at] == "--send-routing")
    {
        // A missing value and a malformed one both end as no routing, so they share one error, and
        // `at` and an earlier routing stay untouched.
        const auto parsed = at + 1 < arguments.size() ? parseRouting(arguments[at + 1]) : std::nullopt;
        if (! parsed)
        {
            error = fmt::format("--send-routing needs {} hexadecimal digits", kRoutingDigits);
            return Option::refused;
        }
        // Leaves `at` on the value just used, so that it is not taken for an option itself. Given
        // twice, the last routing wins.
        ++at;
        routing = parsed;
        return Option::taken;
    }
    // Only `notMine` passes on to the base; a refusal by the slots is returned with its error.
    const Option option = slots.parseOption(arguments, at, error);
    return option == Option::notMine ? HeadlessRealtimeModelBase::parseOption(arguments, at, error) : option;
}

std::optional<LqAsyncFxRouting> HeadlessSolvenarFx::parseRouting(const std::string& text)
{
    // The exact length keeps both indexes of the loop inside the text.
    if (text.size() != kRoutingDigits)
        return std::nullopt;
    uint8_t bytes[sizeof(LqAsyncFxRouting)];
    for (size_t i = 0; i < sizeof bytes; ++i)
    {
        const auto high = hexDigit(text[2 * i]);
        const auto low = hexDigit(text[2 * i + 1]);
        if (! high || ! low)
            return std::nullopt;
        // The first digit is the high half: "f5" gives 15 << 4 | 5 = 245.
        bytes[i] = static_cast<uint8_t>(*high << 4 | *low);
    }
    return Solvenar::convertFxRouting(bytes, sizeof bytes);
}

void HeadlessSolvenarFx::makeEdits()
{
    auto& device = getProcessor()->getSolvenarInterface();
    if (routing)
    {
        std::string bytes;
        for (const uint8_t slot : routing->slots)
            bytes += fmt::format("{:02x} ", slot);
        // Printed high byte first, as the option takes it: 0x0077 shows as "00 77".
        const uint16_t mask = routing->muteMask;
        // The write happens while the line's arguments are built, so dropping the print would drop
        // the send too.
        editor_core::printHeadlessLine(fmt::format("routing: {}{:02x} {:02x} {}", bytes, mask >> 8, mask & 0xFF,
                                                   device.writeFxRouting(*routing) ? "sent" : "not sent"));
    }
    slots.send({[&](int slot) { return device.storePreset(slot); }, [&] { device.updatePresetListAsync(); },
                [&](int slot) { return device.loadPreset(slot); }, [&] { return device.clearPreset(); }});
}

void HeadlessSolvenarFx::processorMade(SolvenarAudioProcessor& processor)
{
    processor.getSamplePublisher().addListener(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus,
                                               SolvenarAudioProcessor::kGateTrace, gateSamples);
    // Without this start, the first interval would run from the clock's epoch and its rate would
    // mean nothing.
    gateCountedAt = std::chrono::steady_clock::now();
}

std::optional<std::string> HeadlessSolvenarFx::realtimeLine()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - gateCountedAt >= std::chrono::seconds(1))
    {
        // Loaded once: samples arriving after this count towards the next interval. The counter is
        // never reset, only compared with the last count.
        const auto counted = gateSamples->samples.load();
        const double seconds = std::chrono::duration<double>(now - gateCountedAt).count();
        // Divides by the time really elapsed, since calls may come late, and rounds: 1000 samples
        // in 1.5 s print as 667. It is printed here, so it appears even when the values below are
        // unchanged.
        editor_core::printHeadlessLine(
            fmt::format("realtime: gate {} per second",
                        static_cast<long>(static_cast<double>(counted - gateSamplesCounted) / seconds + 0.5)));
        gateSamplesCounted = counted;
        gateCountedAt = now;
    }
    auto& processor = *getProcessor();
    const auto [low, high] = processor.getModulationRange(kDriveEntry);
    auto line = fmt::format("realtime: lfo {} {} {} status 0x{:02x} gain {} bass {} {} drive {:.4f} {:.4f}",
                            processor.getLfoValue(0), processor.getLfoValue(1), processor.getLfoValue(2),
                            static_cast<uint8_t>(processor.getStatusBits()), processor.getGainReduction(),
                            processor.getBassSample(0), processor.getBassSample(1), low, high);
    // Compares the formatted text, so a drive change beyond the fourth decimal gives no new line.
    // The first call finds an empty string and returns its line.
    if (line == lastRealtime)
        return std::nullopt;
    lastRealtime = line;
    return line;
}
} // namespace linqora::solvenarfx
