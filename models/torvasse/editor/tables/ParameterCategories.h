#pragma once

// The groups in which the scene and performance tables (and the LFO page's
// destination box) offer a track's parameters: each category a flag with a
// title and, for a sound track or the FX track, the identifiers it lists in
// menu order. The machine's category takes its title and list from the
// machine the sound plays. Any thread once static initialisation is done.

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::torvasse
{
struct ParameterCategory
{
    enum : int
    {
        Sample = 1,
        Amp = 2,
        Filter = 4,
        Machine = 8,
        Lfo = 16,
        Delay = 32,
        Reverb = 64,
        Dist = 128,
        Compressor = 256,
        Empty = 512,
    };
};

// The categories of a menu of `kind`, in menu order: 0 a sound's without its
// LFO, 1 a sound's, 2 the FX track's without its LFO, 3 the FX track's; none
// for any other kind.
std::vector<int> getParameterCategories(int kind);

// The sub-menu title; for Machine the display name of `machine` ("Incomplete
// mapping" for a number outside the table); "Error" for a value that is no
// category.
juce::String getParameterCategoryTitle(int category, int machine);

// The identifiers a category lists on a sound track (fxTrack false) or the FX
// track; Machine lists the panel parameters of `machine` (none for a machine
// without a panel). Empty where the category has nothing on that track.
std::vector<juce::Identifier> getParameterCategoryIdentifiers(int category, bool fxTrack, int machine);
} // namespace linqora::torvasse
