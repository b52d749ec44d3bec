#pragma once

// Small helpers that many panels share: the capped update (from the shared
// components), the captions' global-mode colours, and the modulation
// sections of a track that offer modulation destinations. Message thread only.

#include "editor/components/panels/CappedAsyncUpdater.h"
#include "editor/components/panels/GlobalMode.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The section lists themselves are the data library's getModulationDestinationIds.
#include "models/pembrak/model/data/ParameterLists.h"

#include <vector>

namespace linqora::pembrak
{
// The capped update is the shared components' (the Torvasse's sample
// drop-down uses it too).
using editor_components::AsyncUpdaterWithCappedFrequency;

// Captions of a section in global mode are drawn inverted (shared with the
// other models' sections).
using editor_components::setColourScheme;

// The section flags a section type offers, in menu order; none for an
// unknown type. Flags: 1 amp, 2 filter, 4 filter with base and width,
// 8 machine, 16 LFO1, 32 LFO2, 64 delay, 128 reverb, 256 overdrive,
// 512 external input, 1024 none.
std::vector<int> getDestinationSections(int sectionType);

} // namespace linqora::pembrak
