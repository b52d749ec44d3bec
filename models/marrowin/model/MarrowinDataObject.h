#pragma once

// The common base of the Marrowin's data objects (the kit, its four sounds
// and effect block, the settings): registering a parameter from a row of the
// parameter table, the groups of a page, and which parameters a modulation
// source may target. The entries and records the objects send are the
// editor core's (TransmittingDataObject).
//
// A registered row gives its parameter a display name ("T<index + 1> " when
// an index is given, the row's group and a blank when it has one, its name),
// its row number, slot, protocol number, modulation flags, value text and
// help text, and files it under the row's page.

#include "editor/core/TransmittingDataObject.h"
#include "models/marrowin/model/data/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace linqora::marrowin::Marrowin
{
// The modulation flags a destination list asks of the parameters it offers,
// by the flags of the destination parameter: LFO 1's destination reaches the
// sound's rows only, LFO 2's those and LFO 1's rows, every other source all
// three kinds.
int requiredModulationFlags(int destinationFlags);

class MarrowinDataObject : public editor_core::TransmittingDataObject
{
public:
    MarrowinDataObject(editor_core::AsyncIoProcessor& io, Hooks hooks);

    // The flags above for a registered identifier; 0 for any other.
    int getParameterGroupMask(const juce::Identifier& id) const override;

protected:
    // Registers a parameter from its row: current value and default, range,
    // fine-resolution flag, the description above, the index (none: -1),
    // host flag and host registration stage as given.
    void addTableParameter(const juce::Identifier& id, int row, bool exposedToHost,
                           std::optional<int> index = std::nullopt, int hostStage = 0);
};
} // namespace linqora::marrowin::Marrowin
