/*
 * Registers the FX track's parameters from one table and moves their values between the editor and
 * the unit. A change leaves either as a single realtime entry through transmitValueToMachine or as
 * a whole record through transmitFxRecord. A received kit comes in through updateFromFxRecord,
 * which matches record slots to parameters by destination number. That match follows registration
 * order, so moving table rows can change which parameter receives a slot that several rows share.
 * The static LFO map serves the modulation queries.
 */
#include "models/pembrak/model/FxDataObject.h"

#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterMaps.h"

#include <array>
#include <iterator>

namespace linqora::pembrak::Wembel
{
namespace
{
// Registration order: host parameters are created in it.
const TableDeclaration kFxParameters[] = {
    {&FX_DelayTime, 106, true, 0},
    {&FX_DelayPingPong, 107, true, 0},
    {&FX_DelayWidth, 108, true, 0},
    {&FX_DelayFeedback, 109, true, 0},
    {&FX_DelayLpFilter, 111, true, 0},
    {&FX_DelayHpFilter, 110, true, 0},
    {&FX_DelayReverbSend, 112, true, 0},
    {&FX_DelayVolume, 114, true, 0},
    {&FX_ReverbPreDelay, 116, true, 0},
    {&FX_ReverbDecayTime, 117, true, 0},
    {&FX_ReverbShelvingFrequency, 118, true, 0},
    {&FX_ReverbShelvingGain, 119, true, 0},
    {&FX_ReverbLpFilter, 121, true, 0},
    {&FX_ReverbHpFilter, 120, true, 0},
    {&FX_ReverbVolume, 123, true, 0},
    {&FX_Lfo1Speed, 86, true, 0},
    {&FX_Lfo1Mult, 87, true, 0},
    {&FX_Lfo1Fade, 88, true, 0},
    {&FX_Lfo1Dest, 89, true, 0},
    {&FX_Lfo1Waveform, 90, true, 0},
    {&FX_Lfo1Start, 92, true, 0},
    {&FX_Lfo1Trig, 93, true, 0},
    {&FX_Lfo1Depth, 94, true, 0},
    {&FX_Lfo2Speed, 96, true, 0},
    {&FX_Lfo2Mult, 97, true, 0},
    {&FX_Lfo2Fade, 98, true, 0},
    {&FX_Lfo2Dest, 99, true, 0},
    {&FX_Lfo2Waveform, 100, true, 0},
    {&FX_Lfo2Start, 102, true, 0},
    {&FX_Lfo2Trig, 103, true, 0},
    {&FX_Lfo2Depth, 104, true, 0},
    {&FX_ExtInInputLevelMeta, 125, true, 0},
    {&FX_ExtInInputLevel, 126, true, 0},
    {&FX_ExtInInputBalance, 128, true, 0},
    {&FX_ExtInDelaySend, 129, true, 0},
    {&FX_ExtInReverbSend, 130, true, 0},
    {&FX_ExtInDualMono, 131, true, 0},
    {&FX_ExtInPrePost, 132, true, 0},
    {&FX_DelayPrePost, 115, true, 0},
    {&FX_ReverbPrePost, 124, true, 0},
    {&FX_FilterAttack, 138, true, 0},
    {&FX_FilterDecay, 139, true, 0},
    {&FX_FilterSustain, 140, true, 0},
    {&FX_FilterRelease, 141, true, 0},
    {&FX_FilterResonance, 134, true, 0},
    {&FX_FilterFrequency, 133, true, 0},
    {&FX_FilterEnvDepth, 136, true, 0},
    {&FX_FilterType, 135, true, 0},
    {&FX_FilterEnvDelay, 137, true, 0},
    {&FX_AmpAttack, 145, true, 0},
    {&FX_AmpHold, 146, true, 0},
    {&FX_AmpDecay, 147, true, 0},
    {&FX_AmpVolume, 154, true, 0},
    {&FX_AmpDelay2Send, 151, true, 0},
    {&FX_AmpBalance, 153, true, 0},
    {&FX_AmpEnvelopeDepth, 155, true, 0},
    {&FX_AmpReverbSend, 152, true, 0},
    {&FX_AmpEnvReset, 157, true, 0},
    {&FX_AmpMode, 156, true, 0},
    {&FX_AmpOverdrive, 150, true, 0},
    {&FX_AmpDelayTime, 144, true, 0},
    {&FX_AmpSustain, 148, true, 0},
    {&FX_AmpRelease, 149, true, 0},
    {&FX_FilterEnvRestart, 142, true, 2},
    {&FX_FilterFrequencyPan, 143, true, 7},
    {&FX_None, 19, false, 0},
};
} // namespace

Fx::Fx(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks) : WembelDataObject(ioProcessor, std::move(hooks))
{
    addTableParameters(std::begin(kFxParameters), std::end(kFxParameters));
}

Fx::~Fx() = default;

juce::String Fx::getParameterName(const juce::Identifier& id) const
{
    // Each pair holds the start and waveform parameters of one LFO, so the ids of LFO 1 and LFO 2
    // must not be mixed within a pair.
    return nameWithLfoSlewRule(id, {FX_Lfo1Start, FX_Lfo1Waveform}, {FX_Lfo2Start, FX_Lfo2Waveform});
}

juce::String Fx::getDestinationName(const juce::Identifier& id) const
{
    const auto slot = destinationSlotOf(id);
    // An id without a destination slot gives an empty name, and the slot map is not indexed.
    if (! slot)
        return {};
    return getIdentifierForLogicalId(parameterMaps().fxSlotMap[static_cast<size_t>(*slot)]).toString();
}

bool Fx::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, kTrack, kTrack, id, value);
}

bool Fx::transmitToMachine(const juce::Identifier& id)
{
    // The lambda captures this object, so the helper can send the FX record without knowing its
    // layout.
    return transmitValueOrRecord(id, [this] { return transmitFxRecord(); });
}

bool Fx::transmitFxRecord()
{
    // The braces zero all 72 bytes, three for each of the 24 slots. No parameter value enters this
    // record; values travel as entries through transmitValueToMachine.
    const std::array<uint8_t, kRecordBytes> record{};
    return writeRecord(kRecordType, kTrack, record.data(), kRecordBytes);
}

std::vector<juce::Identifier> Fx::getModulationSlotIds(int sourceKey) const
{
    return editor_core::modulationSlotIds(modulationSourceMap(), sourceKey);
}

const editor_core::MachineDataObject::ModulationSources& Fx::getModulationSources() const
{
    // Built on the first call and shared by all Fx objects, which is possible because the map
    // behind it depends on no instance. The reference stays valid after the call since the list is
    // static.
    static const ModulationSources sources = editor_core::listModulationSources(modulationSourceMap());
    return sources;
}

const ModulationSourceMap& Fx::modulationSourceMap()
{
    // The keys are what getModulationSlotIds takes as sourceKey: key 1 leads to FX_Lfo2Dest and
    // FX_Lfo2Depth.
    static const ModulationSourceMap sources{
        {0, {"LFO1", {FX_Lfo1Dest}, {FX_Lfo1Depth}}},
        {1, {"LFO2", {FX_Lfo2Dest}, {FX_Lfo2Depth}}},
    };
    return sources;
}

void Fx::updateFromFxRecord(const fxParams_t& fx)
{
    // The first parameter, in registration order, that holds each slot.
    std::array<juce::Identifier, kRecordSlots> bySlot;
    for (const auto& id : getAllParameterIds())
    {
        const auto info = getParameterInfo(id);
        if (! info)
            continue;
        const int slot = info->destinationNumber;
        // The range test must come before the array access, since a destination number may lie
        // outside the record. The null test keeps the first match: if two parameters both have
        // slot 5, the one registered earlier gets the value and the later one is left unchanged.
        if (slot >= 0 && slot < kRecordSlots && bySlot[static_cast<size_t>(slot)].isNull())
            bySlot[static_cast<size_t>(slot)] = id;
    }
    for (int slot = 0; slot < kRecordSlots; ++slot)
    {
        const auto& id = bySlot[static_cast<size_t>(slot)];
        // A slot that no parameter claimed is still null here, and its value in the record is
        // ignored.
        if (! id.isNull() && id.toString().isNotEmpty())
            setValueFromMachine(id, fx.slots[slot], false);
    }
}
} // namespace linqora::pembrak::Wembel
