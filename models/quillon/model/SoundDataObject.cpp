/*
 * Holds the parameter tables of a track's sound and of the FX track, and moves their values to and
 * from the unit. The constructors register every table row; for the FX they also index the
 * identifiers by device number, which the block setters rely on later. Outgoing changes are queued
 * as single entries or written as a record. An incoming sound record is spread over the parameters
 * by way of the machine it names, while FX values arrive in blocks, from the project settings
 * among others, and are spread by device number.
 */
#include "models/quillon/model/SoundDataObject.h"

#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "models/quillon/model/data/StorageByteOrder.h"

#include <cstring>

namespace linqora::quillon::Quillon
{
namespace
{
// Declaration order: the host parameters are created in it.
const QuillonDataObject::TableDeclaration kSoundDeclarations[] = {
    {&Sound_SampleTune, 108, 0},
    {&Sound_SamplePlayMode, 109, 0},
    {&Sound_SampleBitReduction, 110, 0},
    {&Sound_SampleSlot, 111, 0},
    {&Sound_SampleStart, 112, 0},
    {&Sound_SampleLength, 113, 0},
    {&Sound_SampleLoopPos, 114, 0},
    {&Sound_SampleLevel, 115, 0},
    {&Sound_FilterFrequency, 30, 0},
    {&Sound_FilterResonance, 32, 0},
    {&Sound_FilterType, 33, 0},
    {&Sound_FilterAttack, 34, 0},
    {&Sound_FilterDecay, 35, 0},
    {&Sound_FilterSustain, 36, 0},
    {&Sound_FilterRelease, 37, 0},
    {&Sound_FilterEnvDepth, 38, 0},
    {&Sound_FilterEnvDelay, 39, 3},
    {&Sound_AmpAttack, 44, 0},
    {&Sound_AmpHold, 45, 0},
    {&Sound_AmpDecay, 46, 0},
    {&Sound_AmpOverdrive, 47, 0},
    {&Sound_AmpDelaySend, 48, 0},
    {&Sound_AmpReverbSend, 49, 0},
    {&Sound_AmpPan, 50, 0},
    {&Sound_AmpVolume, 51, 0},
    {&Sound_LfoSpeed, 52, 0},
    {&Sound_LfoMult, 53, 0},
    {&Sound_LfoFade, 54, 0},
    {&Sound_LfoDest, 55, 0},
    {&Sound_LfoWaveform, 56, 0},
    {&Sound_LfoStart, 57, 0},
    {&Sound_LfoTrig, 58, 0},
    {&Sound_LfoDepth, 59, 0},
    {&Sound_None, 17, 0},
    {&Sound_FilterBase, 40, 2},
    {&Sound_FilterWidth, 41, 2},
    {&Sound_Lfo2Speed, 61, 2},
    {&Sound_Lfo2Mult, 62, 2},
    {&Sound_Lfo2Fade, 63, 2},
    {&Sound_Lfo2Dest, 64, 2},
    {&Sound_Lfo2Waveform, 65, 2},
    {&Sound_Lfo2Start, 66, 2},
    {&Sound_Lfo2Trig, 67, 2},
    {&Sound_Lfo2Depth, 68, 2},
    {&Sound_FilterRedux, 42, 4},
    {&Sound_FilterReduxRouting, 43, 4},
    {&Sound_RepitchTune, 124, 4},
    {&Sound_RepitchPlayMode, 125, 4},
    {&Sound_RepitchBitReduction, 126, 4},
    {&Sound_RepitchSampleSlot, 127, 4},
    {&Sound_RepitchStart, 128, 4},
    {&Sound_RepitchLength, 129, 4},
    {&Sound_RepitchBars, 130, 4},
    {&Sound_RepitchLevel, 131, 4},
    {&Sound_WarpTune, 116, 4},
    {&Sound_WarpPlayMode, 117, 4},
    {&Sound_WarpBitReduction, 118, 4},
    {&Sound_WarpSampleSlot, 119, 4},
    {&Sound_WarpAlgorithm, 121, 4},
    {&Sound_WarpSegSize, 120, 4},
    {&Sound_WarpBars, 122, 4},
    {&Sound_WarpLevel, 123, 4},
    {&Sound_SliceTune, 132, 4},
    {&Sound_SlicePlayMode, 133, 4},
    {&Sound_SliceBitReduction, 134, 4},
    {&Sound_SliceSampleSlot, 135, 4},
    {&Sound_SliceSelect, 136, 4},
    {&Sound_SliceAmount, 137, 4},
    {&Sound_SliceGrid, 138, 4},
    {&Sound_SliceLevel, 139, 4},
};

// Rows need not ascend: the delay's low-pass filter, row 75, stands before its high-pass filter,
// row 74. Sorting the table by row would change the order in which the parameters are registered.
const QuillonDataObject::TableDeclaration kFxDeclarations[] = {
    {&FX_DelayTime, 70, 0},
    {&FX_DelayPingPong, 71, 0},
    {&FX_DelayWidth, 72, 0},
    {&FX_DelayFeedback, 73, 0},
    {&FX_DelayLpFilter, 75, 0},
    {&FX_DelayHpFilter, 74, 0},
    {&FX_DelayReverbSend, 76, 0},
    {&FX_DelayVolume, 77, 0},
    {&FX_ReverbPreDelay, 78, 0},
    {&FX_ReverbDecayTime, 79, 0},
    {&FX_ReverbShelvingFrequency, 80, 0},
    {&FX_ReverbShelvingGain, 81, 0},
    {&FX_ReverbLpFilter, 83, 0},
    {&FX_ReverbHpFilter, 82, 0},
    {&FX_ReverbVolume, 84, 0},
    {&FX_ReverbPrePost, 85, 0},
    {&FX_CompressorThreshold, 86, 0},
    {&FX_CompressorAttack, 87, 0},
    {&FX_CompressorRelease, 88, 0},
    {&FX_CompressorMakeupGain, 89, 0},
    {&FX_CompressorRatio, 90, 0},
    {&FX_CompressorSidechainSource, 91, 0},
    {&FX_CompressorSidechainFilter, 92, 0},
    {&FX_CompressorDryWetMix, 93, 0},
    {&FX_CompressorLevel, 94, 0},
    {&FX_MasterInputLevel1, 99, 3},
    {&FX_MasterInputPan1, 100, 3},
    {&FX_MasterInputLevel2, 101, 3},
    {&FX_MasterInputPan2, 102, 3},
    {&FX_MasterDelaySend1, 103, 3},
    {&FX_MasterDelaySend2, 104, 3},
    {&FX_MasterReverbSend1, 105, 3},
    {&FX_MasterReverbSend2, 106, 3},
    {&FX_MasterDualMono, 107, 3},
    {&FX_MasterStereoInputLevel, 95, 3},
    {&FX_MasterStereoInputPan, 96, 3},
    {&FX_MasterStereoDelay, 97, 3},
    {&FX_MasterStereoReverb, 98, 3},
    {&FX_None, 17, 0},
};

// Bits of the setup record's envelope mask, used both when the record is built and when one is
// received, so the two directions must keep the same values.
constexpr uint8_t kAmpRestartBit = 1;
constexpr uint8_t kFilterRestartBit = 2;
} // namespace

Sound::Sound(QuillonLink& owner, int trackIndex, Hooks hooks)
    : QuillonDataObject(owner, std::move(hooks)), track(trackIndex)
{
    addStringParameter(Sound_Name, "NEW SOUND");
    addWholeWordParameter(Sound_Tags);
    // The parameters up to the table loop have no table row here, so their start values and ranges
    // are spelled out. The machine's range 0 to 3 has to cover exactly the machine types.
    addParameter(Sound_MachineType, 0, {0, 3}, true);
    addParameter(Sound_VelocityVolMode, 2, {0, 3}, true);
    addParameter(Sound_AmpEnvRestart, 0, {0, 1}, true);
    addParameter(Sound_FilterEnvRestart, 0, {0, 1}, true);
    addWholeWordParameter(Sound_SampleFileHash);
    addWholeWordParameter(Sound_SampleFileSize);
    for (const auto& declaration : kSoundDeclarations)
        addTableParameter(*declaration.id, declaration.row, true, std::nullopt, declaration.tag);
}

Sound::~Sound() = default;

bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, static_cast<uint32_t>(track), static_cast<uint16_t>(track), id, value);
}

bool Sound::transmitToMachine(const juce::Identifier& id)
{
    // The record is handed over as a callable, so the parameters are gathered only if that path is
    // taken, and with their values at that moment.
    return transmitValueOrRecord(id, [this] { return transmitSetupRecord(); });
}

std::optional<LqAsyncSoundSetupData> Sound::makeSetupRecord() const
{
    LqAsyncSoundSetupData record{};
    record.track = static_cast<uint16_t>(track);
    juce::String name;
    int tags = 0, machine = 0, velocityMode = 0, ampRestart = 0, filterRestart = 0, hash = 0, size = 0;
    // All or nothing: the record replaces the whole setup at once, so one missing value stops it
    // rather than letting a placeholder zero go out in that field.
    if (! getStringValue(Sound_Name, name) || ! getValue(Sound_Tags, tags) || ! getValue(Sound_MachineType, machine)
        || ! getValue(Sound_VelocityVolMode, velocityMode) || ! getValue(Sound_AmpEnvRestart, ampRestart)
        || ! getValue(Sound_FilterEnvRestart, filterRestart) || ! getValue(Sound_SampleFileHash, hash)
        || ! getValue(Sound_SampleFileSize, size))
        return std::nullopt;
    // The cast keeps the bit pattern: tags with only bit 31 set are held as -2147483648 in the
    // parameter and leave as 0x80000000. The update from the unit casts the other way.
    record.tags = static_cast<uint32_t>(tags);
    const auto field = toDeviceName(name);
    std::memcpy(record.name, field.data(), sizeof record.name);
    record.machineType = static_cast<uint8_t>(machine);
    record.velocityVolMode = static_cast<uint8_t>(velocityMode);
    // Any nonzero value counts as on: the amp restart alone gives 1, the filter restart alone 2,
    // both together 3.
    record.envResetMask =
        static_cast<uint8_t>((ampRestart != 0 ? kAmpRestartBit : 0) | (filterRestart != 0 ? kFilterRestartBit : 0));
    // The hash and size take the second and third words, the same two the update reads back; the
    // first word stays as initialised.
    record.sampleReference[1] = static_cast<uint32_t>(hash);
    record.sampleReference[2] = static_cast<uint32_t>(size);
    return record;
}

bool Sound::transmitSetupRecord()
{
    // Built first, then written: no lock of this object is held while the
    // channel takes its own.
    const auto record = makeSetupRecord();
    if (! record)
        return false;
    // The swapped bytes go into a second record, so the one in host order is never mistaken for
    // what is sent.
    LqAsyncSoundSetupData wire{};
    swapSoundSetupData(*record, wire);
    return writeRecord(kSetupRecordType, static_cast<uint16_t>(track), reinterpret_cast<const uint8_t*>(&wire),
                       static_cast<int>(sizeof wire));
}

bool Sound::updateFromDevice(const SoundRecord& record)
{
    setValueFromMachine(Sound_MachineType, record.machineType, false);
    // The row is looked up with the machine named by the record, not with the stored parameter, so
    // the result does not depend on whether the assignment above took effect. The words shared by
    // the machines thus reach only the parameters of that machine.
    for (int device = 0; device < kDeviceParameters; ++device)
    {
        // A machine type outside the four gives no row for words 17..24.
        const auto id = getIdentifierForRow(soundParamForMachine(device, record.machineType));
        if (! id.isNull())
            setValueFromMachine(id, record.values[device], false);
    }
    setValueFromMachine(Sound_VelocityVolMode, record.velocityVolMode, false);
    setValueFromMachine(Sound_AmpEnvRestart, (record.envResetMask & kAmpRestartBit) != 0 ? 1 : 0, false);
    setValueFromMachine(Sound_FilterEnvRestart, (record.envResetMask & kFilterRestartBit) != 0 ? 1 : 0, false);
    // A name that fills its whole field has no terminating zero, so the length is bounded by the
    // field's size; a shorter name ends at its first zero.
    setStringValueFromMachine(Sound_Name, std::string(record.name, strnlen(record.name, sizeof record.name)));
    setValueFromMachine(Sound_Tags, static_cast<int32_t>(record.tags), false);
    setValueFromMachine(Sound_SampleFileHash, record.sampleReference[1], false);
    setValueFromMachine(Sound_SampleFileSize, record.sampleReference[2], false);
    return true;
}

Fx::Fx(QuillonLink& owner, Hooks hooks) : QuillonDataObject(owner, std::move(hooks))
{
    for (const auto& declaration : kFxDeclarations)
    {
        addTableParameter(*declaration.id, declaration.row, true, std::nullopt, declaration.tag);
        // Several rows can have the same device number, so each device keeps a list. A row whose
        // device number is out of range is still registered as a parameter, but no block can reach
        // it.
        const int device = getParamMapEntry(declaration.row).deviceNumber;
        if (device >= 0 && device < kDeviceNumberCount)
            idsByDevice[static_cast<size_t>(device)].push_back(*declaration.id);
    }
}

Fx::~Fx() = default;

bool Fx::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, kTrack, kTrack, id, value);
}

bool Fx::transmitToMachine(const juce::Identifier& id)
{
    return transmitValueOrRecord(id, [this] {
        const std::array<uint8_t, kRecordBytes> record{};
        return writeRecord(kRecordType, kTrack, record.data(), kRecordBytes);
    });
}

// Value i belongs to device firstDevice + i: in a block starting at 25, the value at index 3 goes
// to every identifier listed for device 28. A device with no identifiers drops its value. The
// caller must keep the last device below kDeviceNumberCount, since the index is not checked here.
void Fx::setBlock(int firstDevice, std::span<const uint16_t> values)
{
    for (size_t i = 0; i < values.size(); ++i)
        for (const auto& id : idsByDevice[static_cast<size_t>(firstDevice) + i])
            setValueFromMachine(id, values[i], false);
}

// The span's fixed length ties the block to its devices: eight values from 17 end at 24, one short
// of the next block's first device.
void Fx::setParams17To24(std::span<const uint16_t, 8> values)
{
    setBlock(17, values);
}

void Fx::setParams25To32(std::span<const uint16_t, 8> values)
{
    setBlock(25, values);
}

void Fx::setParams33To42(std::span<const uint16_t, 10> values)
{
    setBlock(33, values);
}

// The last block, ten values for devices 43 to 52. One value can set two parameters here, as the
// stereo input shares device numbers with the left input.
void Fx::setParams43To52(std::span<const uint16_t, 10> values)
{
    setBlock(43, values);
}
} // namespace linqora::quillon::Quillon
