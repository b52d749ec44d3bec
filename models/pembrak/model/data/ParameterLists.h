#pragma once

// The static parameter lists: one per page of a sound track, one per page of
// the FX track, and one per machine type holding that machine's own
// parameters in panel order. The page lists are the candidate modulation
// destinations that the destination menus offer, one sub-menu per page; the
// machine lists are also what each machine panel watches.
//
// The lists copy the identifier constants while the program starts, so they
// are defined after them in ParameterIdentifiers.cpp.

#include "models/pembrak/model/data/MachineTypes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace linqora::pembrak
{
// A sound track's pages.
extern const std::vector<juce::Identifier> soundAmpDestinationIds;
extern const std::vector<juce::Identifier> soundFilterDestinationIds;
extern const std::vector<juce::Identifier> soundFilterBaseWidthDestinationIds;
extern const std::vector<juce::Identifier> soundLfo1DestinationIds;
extern const std::vector<juce::Identifier> soundLfo2DestinationIds;
extern const std::vector<juce::Identifier> soundNoneDestinationIds;

// The FX track's pages. Its LFO lists put the waveform sixth where a sound's
// put it fourth, and its distortion page holds two delay and one reverb
// identifier.
extern const std::vector<juce::Identifier> fxAmpDestinationIds;
extern const std::vector<juce::Identifier> fxFilterDestinationIds;
extern const std::vector<juce::Identifier> fxLfo1DestinationIds;
extern const std::vector<juce::Identifier> fxLfo2DestinationIds;
extern const std::vector<juce::Identifier> fxDelayDestinationIds;
extern const std::vector<juce::Identifier> fxReverbDestinationIds;
extern const std::vector<juce::Identifier> fxDistortionDestinationIds;
extern const std::vector<juce::Identifier> fxExtInDestinationIds;
extern const std::vector<juce::Identifier> fxNoneDestinationIds;

// Per machine type, in panel order (not the order of the machine's
// destination codes). Disable (34) and MIDI (35) have none.
extern const std::array<std::vector<juce::Identifier>, kMachineTypeCount> machineParameterIds;

// A copy of the machine type's list; empty for 34, 35 and any value outside 0..44.
std::vector<juce::Identifier> getMachineParameterIds(int machineType);

// Destination section flags of the destination menus.
enum DestinationSection : int
{
    kPageAmp = 1,
    kPageFilter = 2,
    kPageFilterBaseWidth = 4, // sound tracks only
    kPageMachine = 8,         // sound tracks only: the machine list of the track's machine type
    kPageLfo1 = 16,
    kPageLfo2 = 32,
    kPageDelay = 64,       // FX track only
    kPageReverb = 128,     // FX track only
    kPageDistortion = 256, // FX track only
    kPageExtIn = 512,      // FX track only
    kPageNone = 1024,
};

// A copy of the page list that the flag names on a sound track or on the FX
// track; the machine type matters only for kPageMachine. A flag the track
// has no page for gives an empty list.
std::vector<juce::Identifier> getModulationDestinationIds(int sectionFlag, bool fxTrack, int machineType);
} // namespace linqora::pembrak
