#pragma once

// The modulation parameters a sound, the FX track and the CV track each keep:
// five sources (velocity, pitch bend, mod wheel, breath, aftertouch), each
// with its current value and five slots of a depth and a destination, and
// the velocity's bipolar flag. The objects differ only in their keys' prefix
// and in where the bipolar flag stands among their declarations.

#include "models/brennic/model/data/StorageLayouts.h"

#include <juce_core/juce_core.h>

#include <array>

namespace linqora::brennic
{
// In the order of the stored modulation block.
enum class ModulationSource
{
    velocity,
    pitchBend,
    modWheel,
    breath,
    aftertouch,
};
inline constexpr int kModulationSources = 5;

struct ModulationKeys
{
    struct Source
    {
        const juce::Identifier* value;
        std::array<const juce::Identifier*, Brennic::kDestinationsPerSource> depth;
        std::array<const juce::Identifier*, Brennic::kDestinationsPerSource> destination;
    };
    const juce::Identifier* bipolar;
    std::array<Source, kModulationSources> sources; // by ModulationSource

    const Source& of(ModulationSource source) const { return sources[static_cast<size_t>(source)]; }
};

// Built on first use (the identifiers are another file's constants).
const ModulationKeys& soundModulationKeys();
const ModulationKeys& fxModulationKeys();
const ModulationKeys& cvModulationKeys();
} // namespace linqora::brennic
