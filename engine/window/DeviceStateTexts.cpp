/*
 * Turns numeric device states into the words shown in the table, the tray tooltip and the balloon.
 * A state indexes one table of texts, and range checks on the same numbers decide what counts as a
 * fault or is shown in red. For a balloon, faultedEntries() filters the overview,
 * faultBalloonText() builds the message from the result and faultSignature() condenses it into a
 * number that can be compared with an earlier one. The functions keep no state between calls.
 */
#include "engine/window/DeviceStateTexts.h"

#include "engine/app/EngineDeviceState.h"

#include <array>

namespace linqora::engine_window
{
namespace
{
using engine_app::ConnectedDeviceEntry;
using engine_app::EngineDeviceState;

// The row position is the state's numeric value, so rows must stay in the order of
// EngineDeviceState. A new state needs its row at the matching place and a larger array size; a
// row left out would leave null texts at the end.
const std::array<DeviceStateTexts, 11> kTexts{{
    {"initializing", "Initializing the device", nullptr},
    {"measuring", "Measuring latency for the device", nullptr},
    {"idle", "No plugin is connected to the device", nullptr},
    {"active", "A plugin is connected to the device", nullptr},
    {"Fault",
     "A fault occurred while communicating with the device, please reconnect the USB cable or restart the device",
     "A fault occurred while communicating with {}"},
    {"Fault", "Latency measurement failed, please reconnect the USB cable or restart the device",
     "Latency measurement failed for {}"},
    {"Fault", "Unreliable latency measurement result, please reconnect the USB cable or restart the device",
     "Unreliable latency measurement result for {}"},
    {"Fault", "The measured latency is too high, please reconnect the USB cable or restart the device",
     "The measured latency is too high for {}"},
    {"incompatible", "The firmware is incompatible, please update to a suitable version",
     "The firmware in {} is incompatible. Please update to a suitable version"},
    {"Not in Linqora mode",
     "The device is not in Linqora mode. Please navigate to the device USB settings page and set the device to "
     "Linqora mode",
     "{} is not in Linqora Mode. Please navigate to your device USB settings and change to Linqora mode"},
    {"Update firmware", "The firmware is incompatible, please update to a suitable version", nullptr},
}};

// Fault checks compare against this range, so the fault states must stay contiguous in the enum.
constexpr int32_t kFirstFault = static_cast<int32_t>(EngineDeviceState::CommunicationFault);
constexpr int32_t kLastFault = static_cast<int32_t>(EngineDeviceState::NotInLinqoraMode);

// Firmware or USB mode: a new cable or a restart would not help.
bool needsUserAction(int32_t state)
{
    return state == static_cast<int32_t>(EngineDeviceState::IncompatibleFirmwareVersion)
           || state == static_cast<int32_t>(EngineDeviceState::NotInLinqoraMode);
}
} // namespace

const DeviceStateTexts& getDeviceStateTexts(int32_t state)
{
    // The check comes before the cast to size_t, which would turn -1 into a huge index. Both -1
    // and 11 get the Idle row.
    if (state < 0 || state >= static_cast<int32_t>(kTexts.size()))
        return kTexts[static_cast<size_t>(EngineDeviceState::Idle)];
    return kTexts[static_cast<size_t>(state)];
}

bool isFaultState(int32_t state)
{
    return state >= kFirstFault && state <= kLastFault;
}

bool isRedInTable(int32_t state)
{
    return state >= kFirstFault && state <= static_cast<int32_t>(EngineDeviceState::OldLinqoraPID);
}

// Each end is checked separately: Desk and "Desk both give "Desk" with one quote on either side. A
// name that is a single quote mark becomes two, like the empty name.
juce::String quoteForBalloon(const juce::String& name)
{
    juce::String quoted = name;
    if (! quoted.startsWithChar('"'))
        quoted = "\"" + quoted;
    // An empty name gives two quotes: the one just added does not count as its end.
    if (! quoted.endsWithChar('"') || quoted == "\"")
        quoted << "\"";
    return quoted;
}

juce::String balloonLineFor(int32_t state, const juce::String& name)
{
    const char* line = getDeviceStateTexts(state).balloonLine;
    // States without a balloon line, and unknown ones read as Idle, give an empty string.
    if (line == nullptr)
        return {};
    return juce::String(line).replace("{}", quoteForBalloon(name));
}

juce::String trayTooltipFor(const std::vector<ConnectedDeviceEntry>& entries)
{
    bool faulted = false;
    bool streaming = false;
    for (const auto& entry : entries)
    {
        faulted = faulted || isFaultState(entry.state);
        streaming = streaming || entry.state == static_cast<int32_t>(EngineDeviceState::Streaming);
    }
    // A fault outranks streaming, so one faulted unit among several active ones shows "Fault". A
    // unit in OldLinqoraPID sets neither flag.
    return juce::String("Engine") + ": " + (faulted ? "Fault" : streaming ? "Active" : "Idle");
}

// Expects entries already filtered by faultedEntries(): an entry without a balloon line would
// still add its ". " and line break.
juce::String faultBalloonText(const std::vector<ConnectedDeviceEntry>& faulted)
{
    if (faulted.empty())
        return {};
    juce::String text;
    bool reconnectHelps = true;
    for (const auto& entry : faulted)
    {
        text << balloonLineFor(entry.state, entry.name) << ". " << "\n";
        // One unit that needs new firmware or another USB mode drops the advice for the whole
        // list, even if a replug would help the others.
        reconnectHelps = reconnectHelps && ! needsUserAction(entry.state);
    }
    if (reconnectHelps)
    {
        const char* plural = faulted.size() >= 2 ? "s" : "";
        text << "Please reconnect the USB cable" << plural << " or restart the device" << plural << ".";
    }
    return text;
}

uint64_t faultSignature(const std::vector<ConnectedDeviceEntry>& faulted)
{
    // XOR makes the order of the entries irrelevant, and starting from the count brings the number
    // of faulted units into the result. An empty list gives 0.
    uint64_t signature = faulted.size();
    for (const auto& entry : faulted)
        signature ^= static_cast<uint64_t>(entry.name.hashCode64());
    return signature;
}

std::vector<ConnectedDeviceEntry> faultedEntries(const std::vector<ConnectedDeviceEntry>& entries)
{
    std::vector<ConnectedDeviceEntry> faulted;
    // Uses the same test as the tray tooltip, so the list is non-empty exactly when the tooltip
    // for the same entries says "Fault".
    for (const auto& entry : entries)
        if (isFaultState(entry.state))
            faulted.push_back(entry);
    return faulted;
}
} // namespace linqora::engine_window

namespace linqora::engine_window
{
// Keeps two counts because they differ beyond U+FFFF: units measures against the limit, while
// characters is what substring() expects. With a limit of 3, "ab" followed by an emoji stops at 2
// + 2 > 3 and returns "ab".
juce::String limitToUtf16Units(const juce::String& text, int maxUnits)
{
    int units = 0;
    int characters = 0;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const juce::juce_wchar c = t.getAndAdvance();
        // Code points from 0x10000 on take a surrogate pair in UTF-16, the rest a single unit.
        const int needed = c >= 0x10000 ? 2 : 1;
        if (units + needed > maxUnits)
            return text.substring(0, characters);
        units += needed;
        ++characters;
    }
    return text;
}
} // namespace linqora::engine_window
