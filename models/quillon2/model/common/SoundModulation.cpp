/*
 * Holds the constant tables that tie modulation sources and LFO start phases to sound parameters,
 * and the lookups that combine them with an object's current values. The tables are function-local
 * statics, so references and spans to them stay valid after the call. The two resolving functions
 * read the object and change nothing; each answers with an identifier, which depends on the values
 * at the time of the call and must be asked for again when a waveform, destination, machine or
 * filter changes.
 */
#include "models/quillon2/model/common/SoundModulation.h"

#include "models/quillon2/model/common/Quillon2DataObject.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/ValueFormatters.h"

#include <array>
#include <stdexcept>

namespace linqora::quillon2
{
// Destinations and depths are listed in the same slot order, so equal positions in the two lists
// belong to one slot; keep them aligned when editing.
const editor_core::ModulationSourceMap& soundModulationSources()
{
    // Function-local: the identifiers are built while the program starts.
    static const editor_core::ModulationSourceMap sources{
        {kSourceLfo1, {"LFO1", {Sound_Lfo1Destination}, {Sound_Lfo1Depth}}},
        {kSourceLfo2, {"LFO2", {Sound_Lfo2Destination}, {Sound_Lfo2Depth}}},
        {kSourceLfo3, {"LFO3", {Sound_Lfo3Destination}, {Sound_Lfo3Depth}}},
        {kSourceVelocity,
         {"Velocity",
          {Sound_VelocityADestination, Sound_VelocityBDestination, Sound_VelocityCDestination,
           Sound_VelocityDDestination},
          {Sound_VelocityADepth, Sound_VelocityBDepth, Sound_VelocityCDepth, Sound_VelocityDDepth}}},
        {kSourcePitchBend,
         {"Pitch Bend",
          {Sound_PitchBendADestination, Sound_PitchBendBDestination, Sound_PitchBendCDestination,
           Sound_PitchBendDDestination},
          {Sound_PitchBendADepth, Sound_PitchBendBDepth, Sound_PitchBendCDepth, Sound_PitchBendDDepth}}},
        {kSourceModWheel,
         {"Mod Wheel",
          {Sound_ModWheelADestination, Sound_ModWheelBDestination, Sound_ModWheelCDestination,
           Sound_ModWheelDDestination},
          {Sound_ModWheelADepth, Sound_ModWheelBDepth, Sound_ModWheelCDepth, Sound_ModWheelDDepth}}},
        {kSourceBreath,
         {"Breath",
          {Sound_BreathADestination, Sound_BreathBDestination, Sound_BreathCDestination, Sound_BreathDDestination},
          {Sound_BreathADepth, Sound_BreathBDepth, Sound_BreathCDepth, Sound_BreathDDepth}}},
        {kSourceAftertouch,
         {"Aftertouch",
          {Sound_AftertouchADestination, Sound_AftertouchBDestination, Sound_AftertouchCDestination,
           Sound_AftertouchDDestination},
          {Sound_AftertouchADepth, Sound_AftertouchBDepth, Sound_AftertouchCDepth, Sound_AftertouchDDepth}}},
        {kSourceKeyTracking,
         {"Key Tracking",
          {Sound_KeyTrackingADestination, Sound_KeyTrackingBDestination, Sound_KeyTrackingCDestination,
           Sound_KeyTrackingDDestination},
          {Sound_KeyTrackingADepth, Sound_KeyTrackingBDepth, Sound_KeyTrackingCDepth, Sound_KeyTrackingDDepth}}},
    };
    return sources;
}

const editor_core::MachineDataObject::ModulationSources& soundModulationSourceList()
{
    // Derived from the map on first use, so a source is added or changed in the map alone and this
    // list follows.
    static const editor_core::MachineDataObject::ModulationSources list =
        editor_core::listModulationSources(soundModulationSources());
    return list;
}

void addModulationSourceParameters(editor_core::MachineDataObject& object,
                                   const editor_core::ModulationSourceMap& sources, int number,
                                   const juce::Identifier& sourceId)
{
    const auto found = sources.find(number);
    if (found == sources.end())
        throw std::out_of_range("invalid map<K, T> key");
    // The qualified name reaches the editor core's function of the same name, which takes the
    // source's entry instead of its number.
    editor_core::addModulationSourceParameters(object, found->second, sourceId,
                                               makeValueToText(formatFixedPoint8_8));
}

std::span<const LfoStartRule> soundLfoStartRules()
{
    // The returned span only views this array and owns nothing, so the array needs static storage.
    static const std::array<LfoStartRule, 3> rules{{
        {Sound_Lfo1Start, Sound_Lfo1Waveform, Sound_Lfo1Slew},
        {Sound_Lfo2Start, Sound_Lfo2Waveform, Sound_Lfo2Slew},
        {Sound_Lfo3Start, Sound_Lfo3Waveform, Sound_Lfo3Slew},
    }};
    return rules;
}

juce::Identifier resolveLfoStartIdentifier(const editor_core::MachineDataObject& object, const juce::Identifier& id,
                                           std::span<const LfoStartRule> rules)
{
    for (const auto& rule : rules)
    {
        if (id != rule.start)
            continue;
        int waveform = 0;
        // The low byte is masked off before comparing with 6 << 8 = 0x600: a waveform of 0x0634
        // becomes 0x0600 and gives the slew, while 0x0700 keeps the start phase. The getValue test
        // comes first, so a waveform without a value never reaches the comparison.
        if (object.getValue(rule.waveform, waveform) && (waveform & ~0xFF) == kRandomLfoWaveform << 8)
            return rule.slew;
        return id;
    }
    return id;
}

juce::Identifier modulationTargetOf(const editor_core::MachineDataObject& object, const juce::Identifier& destination,
                                    const juce::Identifier& machineTypeId, const juce::Identifier& filterTypeId)
{
    int value = 0;
    if (! object.getValue(destination, value))
        return {};
    // The results of the two reads below are not checked, so these zeros are what the lookup uses
    // for a missing type.
    int machineType = 0;
    int filterType = 0;
    object.getValue(machineTypeId, machineType);
    object.getValue(filterTypeId, filterType);
    // The shift drops the fine byte: 0x1A40 gives block index 0x1A, or 26. The two types go along
    // because the block index alone does not settle which logical id is meant.
    const int logicalId = getLogicalParamIdFromBlockIndex(value >> 8, machineType, filterType);
    const auto ids = object.getIdsForNumber(logicalId);
    // The empty test has to come first, since front() on an empty list is undefined.
    return ids.empty() ? juce::Identifier() : ids.front();
}
} // namespace linqora::quillon2
