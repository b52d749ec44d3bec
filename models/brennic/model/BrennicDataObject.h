#pragma once

// The common base of the Brennic's data objects (the kit with its four
// sounds, FX track and CV track, the settings, the globals): how they declare
// their parameters from the description table, and the modulation parameters
// that a sound, the FX track and the CV track share with the stored
// modulation block. The traffic to the unit is the editor core's
// (TransmittingDataObject): a row's wire number is the parameter's device id,
// its group index the destination number, its modulation flags the
// availability mask.

#include "editor/core/TransmittingDataObject.h"
#include "models/brennic/model/ModulationKeys.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/StorageLayouts.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace linqora::brennic
{
// One machine parameter of an object's list: its key, its row and whether the
// host sees it.
struct RowDeclaration
{
    const juce::Identifier* id;
    int row;
    bool exposedToHost = true;
};

class BrennicDataObject : public editor_core::TransmittingDataObject
{
public:
    BrennicDataObject(editor_core::AsyncIoProcessor& io, Hooks hooks);

    // A running thread is left alone.
    void startThreadIfStopped();

    // The identifier first declared with this row number (numbers outside the
    // table included); empty for none.
    juce::Identifier getIdentifierForRowNumber(int rowNumber) const;
    // The machine parameter first declared with this group index (the word
    // of the stored sound, FX or CV record); empty for none.
    juce::Identifier getIdentifierForGroupIndex(int groupIndex) const;

    // Only the slots of a modulation block, stored (modulationStorage_t) or
    // decoded (modSources_t), from the unit (the host is not told): each
    // depth + 32768, each destination as the signed paramId byte x 256.
    // Neither the sources' values nor the bipolar flag: the FX and CV setup
    // answers carry their slots alone.
    template <typename Block>
    void applyModulationSlots(const ModulationKeys& keys, const Block& block)
    {
        const auto apply = [&](ModulationSource source, const auto* entries) {
            const auto& slots = keys.of(source);
            for (size_t slot = 0; slot < static_cast<size_t>(Brennic::kDestinationsPerSource); ++slot)
            {
                const auto entry = entries[slot];
                setValueFromMachine(*slots.depth[slot], entry.depth + 32768, false);
                setValueFromMachine(*slots.destination[slot], static_cast<int8_t>(entry.paramId) * 256, false);
            }
        };
        apply(ModulationSource::velocity, block.velocity.entries);
        apply(ModulationSource::pitchBend, block.pitchBend);
        apply(ModulationSource::modWheel, block.modWheel);
        apply(ModulationSource::breath, block.breath);
        apply(ModulationSource::aftertouch, block.aftertouch);
    }

protected:
    // A machine parameter from its row: range, default, resolution, the
    // display name ("T<track + 1> " when a track is given, the section, the
    // name), wire number, group index and modulation flags; filed in its
    // row's group. Every host parameter is in host group 0.
    void addMachineParameter(const juce::Identifier& id, const ParameterDescription& row, int rowNumber,
                             bool exposedToHost, std::optional<int> track = std::nullopt);
    // The row of the number, row 0 for one outside the table; the number is
    // kept as given.
    void addMachineParameterByNumber(const juce::Identifier& id, int rowNumber, bool exposedToHost,
                                     std::optional<int> track = std::nullopt);
    // The list in its order, without tracks.
    void addMachineParameters(std::span<const RowDeclaration> declarations);
    // A parameter of the editor's own: a range and a default, no row, never a
    // host parameter.
    void addPlainParameter(const juce::Identifier& id, int defaultValue, Range range);

    // Where the velocity's bipolar flag stands among the declarations: a
    // sound declares it first, the FX and CV tracks after the velocity's
    // slots.
    enum class BipolarFlagPlace
    {
        first,
        afterVelocity,
    };
    // The 56 modulation parameters: per source (velocity, aftertouch, pitch
    // bend, mod wheel, breath) its value, five depths and five destinations.
    void declareModulationParameters(const ModulationKeys& keys, BipolarFlagPlace place);
    // The parameters as a modulation block in host order: each depth less
    // 32768 (65536 is sent as 65535), each destination over 256 as the
    // target's group index, track and value bytes 0, the bipolar byte 1 for
    // any flag but 0. Nothing when a value is missing.
    std::optional<Brennic::modulationStorage_t> modulationBlock(const ModulationKeys& keys) const;
    // The block as one record in the unit's byte order (command 16) of the
    // given type and argument; false when a value is missing or the record is
    // not written.
    bool writeModulationBlock(const ModulationKeys& keys, uint8_t recordType, uint16_t argument);
    // A decoded block into the parameters (from the unit: the host is not
    // told): its slots, and the bipolar flag.
    void applyModulation(const ModulationKeys& keys, const modSources_t& modulation);
    // Each stored word, taken as signed, into the machine parameter of its
    // group index; words without one are skipped.
    void applyWordsByGroupIndex(const uint16_t* words, int count);

private:
    // Filled by the constructors only and read without a lock.
    std::map<int, juce::Identifier> idsByRowNumber;
    std::vector<juce::Identifier> idsByGroupIndex;
};
} // namespace linqora::brennic
