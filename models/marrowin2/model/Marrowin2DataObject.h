#pragma once

// The common base of the Marrowin II's data objects (the kit, its sixteen
// sounds and effect block, the settings): registering a parameter from a row
// of the parameter table, the groups of a page, and which parameters a
// modulation source may target (the second generation's rule, shared with
// the Quillon II). The entries and records the objects send are the editor
// core's (TransmittingDataObject).
//
// A registered row gives its parameter a display name ("T<index + 1> " when
// an index is given, the row's group and a blank when it has one, its name),
// its row number, slot, protocol number, modulation flags, value text and
// help text, and files it under the row's page.
//
// Value entries carry the kind of the notification under which the unit
// reports the same value: 5 sound, 8 effect block, 14 kit, 26 settings, 44
// a kit pattern mute.

#include "editor/core/TransmittingDataObject.h"
#include "models/marrowin2/model/data/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace linqora::marrowin2::Ferrowane
{
// A value text from a list: an index inside the list gives its entry, any
// other "unknown"; with an empty list, the decimal number.
editor_core::MachineDataObject::ValueToText createIntToStringFunction(std::vector<std::string> texts = {});

class Marrowin2DataObject : public editor_core::TransmittingDataObject
{
public:
    Marrowin2DataObject(editor_core::AsyncIoProcessor& io, Hooks hooks);

    // 1536, 3584 or 7680 for a destination parameter of LFO 3, 2 or 1, 512
    // for any other registered parameter; 0 for an unknown one.
    int getParameterGroupMask(const juce::Identifier& id) const override;

protected:
    // Registers a parameter from its row: current value and default, range,
    // fine-resolution flag, the description above, the index (none: -1),
    // host flag and host registration stage as given.
    void registerTableParameter(const juce::Identifier& id, int row, bool exposedToHost,
                                std::optional<int> index = std::nullopt, int hostStage = 0);
};
} // namespace linqora::marrowin2::Ferrowane
