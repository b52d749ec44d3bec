#pragma once

// The Torvasse's 53 machines (synthesis engines), numbered 0..52: their codes
// and display names, the tracks each may play on, each track's default
// machine, and the identifiers of each machine's own parameters.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace linqora::torvasse
{
// Tracks 0..11 are BD, SD, RS, CP, BT, LT, MT, HT, CH, OH, CY, CB; 12 is the
// FX track.
constexpr int kTrackCount = 12;
constexpr int kFxTrack = 12;
constexpr int kLastMachine = 52;
constexpr int kDisabledMachine = 27;

// Whether a machine may play on a track (0..11): the track's group bit in the
// machine's mask. False for a machine or track outside the table.
bool machineFitsTrack(int machine, int track);

// The track (0..11) whose own machine it is; -1 for a machine that belongs
// to no track (XT Classic, the utility machines, Disable) and for a number
// outside the table. Machines 34..52 name track 0 though they may play on
// none.
int homeTrackOfMachine(int machine);

// The machine a track's sound gets when it cannot be read; 27 (disabled) for
// a track outside 0..11.
int defaultMachineOfTrack(int track);

namespace Torvasse
{
// A track of the kit: 0..11 the sounds' tracks, 12 the FX track.
using trackID_t = int;

// (display name, code); ("Incomplete mapping", "ERR") for a number outside
// 0..52. The texts are the unit's own, irregular ones included (machine 10's
// name ends in a blank, 51 and 52 share their code). Any thread.
std::pair<juce::String, juce::String> getMachineCodeAndName(int machine);

// A copy of the identifiers a machine's panel watches and its destination
// menu offers, in panel order; empty for a machine without a panel (27 and
// 34..52) and for a number outside the table. Built on the first call, which
// must come after static initialisation.
std::vector<juce::Identifier> getMachineParameterIds(int machine);
} // namespace Torvasse
} // namespace linqora::torvasse
