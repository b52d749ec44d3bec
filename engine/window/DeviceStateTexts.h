#pragma once

// What the tray and the engine window say about a unit in each state: the
// table's status word and its tooltip, the line of the tray balloon and the
// help message of a faulted unit. One table, read by every view.

#include "engine/app/ConnectedDeviceEntry.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace linqora::engine_window
{
struct DeviceStateTexts
{
    const char* statusCell;
    const char* statusTooltip;
    // With "{}" where the quoted name goes; null when the state raises no balloon.
    const char* balloonLine;
};

// The texts of a state; a value outside 0..10 reads as Idle.
const DeviceStateTexts& getDeviceStateTexts(int32_t state);

// States 4 (CommunicationFault) to 9 (NotInLinqoraMode): a red icon, a balloon
// line and a help message. State 10 is painted red in the table but is no fault.
bool isFaultState(int32_t state);
// States 4 to 10: the table's red text.
bool isRedInTable(int32_t state);

// The name between double quotes as the balloon shows it: a quote already at
// its start or end is kept and not doubled.
juce::String quoteForBalloon(const juce::String& name);

// The balloon line of a faulted state with the name in place of "{}".
juce::String balloonLineFor(int32_t state, const juce::String& name);

// The tray's tooltip for an overview: "Engine: Fault" when a unit is faulted,
// "Engine: Active" when one streams, else "Engine: Idle".
juce::String trayTooltipFor(const std::vector<engine_app::ConnectedDeviceEntry>& entries);

// The balloon text for the faulted entries in list order: one line each, then
// the reconnect advice (in the plural for two or more) unless a unit needs
// new firmware or another USB mode; empty when none is faulted.
juce::String faultBalloonText(const std::vector<engine_app::ConnectedDeviceEntry>& faulted);

// The count of faulted entries folded with the 64-bit hashes of their names:
// equal for the same set of faulted names, whatever their faults.
uint64_t faultSignature(const std::vector<engine_app::ConnectedDeviceEntry>& faulted);

// The faulted entries of an overview, in list order.
std::vector<engine_app::ConnectedDeviceEntry> faultedEntries(const std::vector<engine_app::ConnectedDeviceEntry>& entries);
} // namespace linqora::engine_window

namespace linqora::engine_window
{
// The text cut to at most maxUnits UTF-16 code units, never inside a pair:
// the tray's tooltip and balloon fields are that long on the desktops that
// have them (tooltip 127, balloon title 63, balloon text 255).
juce::String limitToUtf16Units(const juce::String& text, int maxUnits);
} // namespace linqora::engine_window
