/*
 * Registers the FX track's parameters from a fixed table and carries their values both ways.
 * Towards the unit, a declared parameter goes out as a queued entry and an undeclared identifier
 * as a record; from the unit, a decoded record is spread over the parameters by position.
 */
#include "models/torvasse/model/FxDataObject.h"

#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterMaps.h"

#include <array>

namespace linqora::torvasse::Torvasse {
namespace {
// The table id of FX_None, the one declaration for which the constructor passes false as the last
// argument.
constexpr int kNoneEntry = 28;

// Registration order: host parameters are created in it.
const TorvasseDataObject::TableDeclaration kDeclarations[] = {
    {&FX_DelayTime, 72},
    {&FX_DelayPingPong, 73},
    {&FX_DelayWidth, 74},
    {&FX_DelayFeedback, 75},
    {&FX_DelayLpFilter, 77},
    {&FX_DelayHpFilter, 76},
    {&FX_DelayReverbSend, 78},
    {&FX_DelayVolume, 79},
    {&FX_ReverbPreDelay, 82},
    {&FX_ReverbDecayTime, 83},
    {&FX_ReverbShelvingFrequency, 84},
    {&FX_ReverbShelvingGain, 85},
    {&FX_ReverbLpFilter, 87},
    {&FX_ReverbHpFilter, 86},
    {&FX_ReverbVolume, 88},
    {&FX_DistAmount, 90},
    {&FX_DistSymmetry, 91},
    {&FX_DelayOverdrive, 80},
    {&FX_DelayDistComp, 81},
    {&FX_ReverbDistComp, 89},
    {&FX_CompressorThreshold, 92},
    {&FX_CompressorAttack, 95},
    {&FX_CompressorRelease, 96},
    {&FX_CompressorMakeupGain, 93},
    {&FX_CompressorRatio, 98},
    {&FX_CompressorSidechainEq, 97},
    {&FX_CompressorMix, 94},
    {&FX_CompressorVolume, 99},
    {&FX_LfoSpeed, 64},
    {&FX_LfoMult, 65},
    {&FX_LfoFade, 66},
    {&FX_LfoDest, 67},
    {&FX_LfoWaveform, 68},
    {&FX_LfoStart, 69},
    {&FX_LfoTrig, 70},
    {&FX_LfoDepth, 71},
    {&FX_None, 28},
};
} // namespace

Fx::Fx(editor_core::AsyncIoProcessor &ioProcessor, Hooks hooks)
    : TorvasseDataObject(ioProcessor, std::move(hooks)) {
  // Keep the table's order when editing it: the ids are not ascending (77 stands before 76), so
  // sorting by id would reorder the host parameters.
  for (const auto &declaration : kDeclarations)
    addTableParameter(*declaration.id, declaration.parameterId,
                      declaration.parameterId != kNoneEntry);
}

Fx::~Fx() = default;

bool Fx::transmitValueToMachine(const juce::Identifier &id, int value) {
  return queueEntry(kEntryKind, kTrack, kTrack, id, value);
}

bool Fx::transmitToMachine(const juce::Identifier &id) {
  // Only an identifier this object never declared takes the record.
  return transmitValueOrRecord(id, [this] {
    // The record written is all zeros and holds none of the current parameter values.
    const std::array<uint8_t, kRecordBytes> record{};
    return writeRecord(kRecordType, kTrack, record.data(), kRecordBytes);
  });
}

void Fx::applyFxRecord(const FxRecord &record) {
  for (int position = 0; position < kFxParameters; ++position) {
    const int parameterId = getFxParameterId(position);
    // A position is skipped if its parameter id is 0 or has no identifier; the loop then goes on,
    // so gaps don't shift later values.
    const auto id = getIdentifierForParameterId(parameterId);
    if (parameterId == 0 || id.isNull())
      continue;
    const uint16_t value = record.values[position];
    // The raw 16 bits are read as signed: 0xFF00 becomes -256, not 65280.
    setValueFromMachine(id, static_cast<int16_t>(value), false);
  }
}
} // namespace linqora::torvasse::Torvasse
