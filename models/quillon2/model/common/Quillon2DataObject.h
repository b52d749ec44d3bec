#pragma once

// The common base of the Quillon II's data objects (the kit, its sixteen
// sounds and FX track, the settings): registering a parameter from a row of
// the parameter description table, the parameter groups by page, and the
// modulation bits a destination selector asks of the parameters it offers.
// The entries and records the objects send are the editor core's
// (TransmittingDataObject).
//
// A registered row gives its parameter a display name ("T<track + 1> " when
// a track is given, the row's section and a blank when it has one, its name),
// its logical id, block index (the parameter's number as a modulation
// destination), Lq id, modulation mask, value text and help text (kept even
// when empty, so a row always answers with one), and files it under the
// row's page.

#include "editor/core/TransmittingDataObject.h"
#include "models/quillon2/model/data/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
// What a destination selector requires of a parameter's modulation mask,
// by the selector's own mask: LFO1's asks for every bit, so it never offers
// an LFO1 row; LFO2's leaves out the LFO2 rows; LFO3's the LFO2 and LFO3
// rows; every other selector takes any row with the lowest bit.
int requiredModulationBits(int selectorMask);

// A value formatter as a parameter's text function: it formats into a
// zeroed buffer, so a formatter that writes nothing gives an empty text.
// None for a null formatter.
std::optional<editor_core::MachineDataObject::ValueToText> makeValueToText(ValueFormatter formatter);

class Quillon2DataObject : public editor_core::TransmittingDataObject
{
public:
    Quillon2DataObject(editor_core::AsyncIoProcessor& io, Hooks hooks);

    // The identifiers registered with a row of the page, in registration
    // order; empty for a page with none.
    std::vector<juce::Identifier> findParameterGroup(int page) const;
    // The page as a destination list shows it: its identifiers, titled with
    // the first one's display name up to its first blank ("Chorus" for
    // "Chorus Depth"). An empty page gives an empty title and no ids.
    ParameterGroup getParameterGroup(int page) const;

    // The modulation bits a destination selector requires (above); 0 for an
    // identifier that was never registered.
    int getParameterGroupMask(const juce::Identifier& id) const override;

protected:
    // Registers a parameter from its row, with the row number as its logical
    // id: current value and default, range, resolution flag, the description
    // above, the track (none: -1), host flag and host group as given.
    void addTableParameter(const juce::Identifier& id, const ParameterDescription& row, int logicalId,
                           bool exposedToHost, std::optional<int> track = std::nullopt, int hostGroup = 0);
    // The same with the table's own row of the logical id.
    void addTableParameter(const juce::Identifier& id, int logicalId, bool exposedToHost,
                           std::optional<int> track = std::nullopt, int hostGroup = 0)
    {
        addTableParameter(id, getParameterDescription(logicalId), logicalId, exposedToHost, track, hostGroup);
    }

};
} // namespace linqora::quillon2
