/*
 * Keeps the parameters of one synth track's sound and moves them to and from the unit. Parameters
 * from the row table can go out singly as queued entries, while the name, tags, modes and
 * modulation slots are gathered into one setup record. Building that record and writing it are
 * separate steps, so the object's mutex is not held during the write. In the other direction
 * updateFromDevice takes a whole decoded sound, undoing the same conversions.
 */
#include "models/brennic/model/SoundDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace linqora::brennic::Brennic
{
namespace
{
// In the order the sound's host parameters are made. The fine tunes (rows 41
// and 54) share the coarse tunes' words and are not declared: word 0 and 1
// belong to the coarse tunes alone. The three frequency modulation amounts
// are fixed on the unit and stay away from the host.
constexpr RowDeclaration kMachineParameters[] = {
    {&Sound_Osc1Tune, 40, true},
    {&Sound_Osc2Tune, 53, true},
    {&Sound_Osc1FreqMod, 39, false},
    {&Sound_Osc2FreqMod, 52, false},
    {&Sound_Osc12FreqMod, 65, false},
    {&Sound_Osc1Detune, 42, true},
    {&Sound_Osc2Detune, 55, true},
    {&Sound_Osc1Keytrack, 43, true},
    {&Sound_Osc2Keytrack, 56, true},
    {&Sound_Osc1Level, 44, true},
    {&Sound_Osc2Level, 57, true},
    {&Sound_Osc1Waveform, 45, true},
    {&Sound_Osc2Waveform, 58, true},
    {&Sound_Osc1SubOscillator, 46, true},
    {&Sound_Osc2SubOscillator, 59, true},
    {&Sound_Osc1PulseWidth, 47, true},
    {&Sound_Osc2PulseWidth, 60, true},
    {&Sound_Osc1PwmSpeed, 48, true},
    {&Sound_Osc2PwmSpeed, 61, true},
    {&Sound_Osc1PwmDepth, 49, true},
    {&Sound_Osc2PwmDepth, 62, true},
    {&Sound_Osc1PitchMod, 38, true},
    {&Sound_Osc2PitchMod, 51, true},
    {&Sound_Osc12PitchMod, 64, true},
    {&Sound_NoiseSampleAndHold, 74, true},
    {&Sound_NoiseFade, 76, true},
    {&Sound_NoiseLevel, 77, true},
    {&Sound_Osc1Am, 50, true},
    {&Sound_Osc2Am, 63, true},
    {&Sound_OscSyncMode, 66, true},
    {&Sound_OscSyncAmount, 67, true},
    {&Sound_OscBendDepth, 68, true},
    {&Sound_OscSlideTime, 69, true},
    {&Sound_OscNoteSync, 70, true},
    {&Sound_OscVibratoFade, 71, true},
    {&Sound_OscVibratoSpeed, 72, true},
    {&Sound_OscVibratoDepth, 73, true},
    {&Sound_Filter1Frequency, 78, true},
    {&Sound_Filter1Resonance, 79, true},
    {&Sound_FilterOverdrive, 82, true},
    {&Sound_Filter1Keytrack, 80, true},
    {&Sound_Filter1EnvDepth, 81, true},
    {&Sound_Filter2Frequency, 83, true},
    {&Sound_Filter2Resonance, 84, true},
    {&Sound_Filter2Type, 87, true},
    {&Sound_Filter2Keytrack, 85, true},
    {&Sound_Filter2EnvDepth, 86, true},
    {&Sound_Filter12Frequency, 88, true},
    {&Sound_FxChorusSend, 94, true},
    {&Sound_FxDelaySend, 95, true},
    {&Sound_FxReverbSend, 96, true},
    {&Sound_AmpPan, 97, true},
    {&Sound_AmpVolume, 98, true},
    {&Sound_AccentLevel, 99, true},
    {&Sound_EnvFilterAttack, 100, true},
    {&Sound_Env2Attack, 110, true},
    {&Sound_EnvAmpAttack, 89, true},
    {&Sound_EnvFilterDecay, 101, true},
    {&Sound_Env2Decay, 111, true},
    {&Sound_EnvAmpDecay, 90, true},
    {&Sound_EnvFilterSustain, 102, true},
    {&Sound_Env2Sustain, 112, true},
    {&Sound_EnvAmpSustain, 91, true},
    {&Sound_EnvFilterRelease, 103, true},
    {&Sound_Env2Release, 113, true},
    {&Sound_EnvAmpRelease, 92, true},
    {&Sound_EnvFilterShape, 104, true},
    {&Sound_Env2Shape, 114, true},
    {&Sound_EnvAmpShape, 93, true},
    {&Sound_EnvFilterGateLength, 105, true},
    {&Sound_Env2GateLength, 115, true},
    {&Sound_EnvFilterDest1, 106, true},
    {&Sound_EnvFilterDest2, 108, true},
    {&Sound_Env2Dest1, 116, true},
    {&Sound_Env2Dest2, 118, true},
    {&Sound_EnvFilterDepth1, 107, true},
    {&Sound_EnvFilterDepth2, 109, true},
    {&Sound_Env2Depth1, 117, true},
    {&Sound_Env2Depth2, 119, true},
    {&Sound_Lfo1Speed, 120, true},
    {&Sound_Lfo2Speed, 130, true},
    {&Sound_Lfo1Mult, 121, true},
    {&Sound_Lfo2Mult, 131, true},
    {&Sound_Lfo1Fade, 122, true},
    {&Sound_Lfo2Fade, 132, true},
    {&Sound_Lfo1Start, 123, true},
    {&Sound_Lfo2Start, 133, true},
    {&Sound_Lfo1Trig, 124, true},
    {&Sound_Lfo2Trig, 134, true},
    {&Sound_Lfo1Waveform, 125, true},
    {&Sound_Lfo2Waveform, 135, true},
    {&Sound_Lfo1Dest1, 126, true},
    {&Sound_Lfo1Dest2, 128, true},
    {&Sound_Lfo2Dest1, 136, true},
    {&Sound_Lfo2Dest2, 138, true},
    {&Sound_Lfo1Depth1, 127, true},
    {&Sound_Lfo1Depth2, 129, true},
    {&Sound_Lfo2Depth1, 137, true},
    {&Sound_Lfo2Depth2, 139, true},
    {&Sound_NoiseColor, 75, true},
    {&Sound_None, 37, true},
};
} // namespace

// The track number is fixed here and marks every entry and setup record the sound sends. It is not
// range-checked, so the caller must pass the number of a real synth track.
Sound::Sound(editor_core::AsyncIoProcessor& ioProcessor, int trackIndex, Hooks hooks)
    : BrennicDataObject(ioProcessor, std::move(hooks)), track(trackIndex)
{
    addStringParameter(Sound_Name, "NEW SOUND");

    // The tags are a 32-bit mask from the unit: every bit pattern must arrive
    // unchanged.
    addPlainParameter(Sound_Tags, 0, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
    // The ranges of these five settings must stay within a signed byte, because makeSetupRecord
    // narrows each of them to int8_t.
    addPlainParameter(Sound_OscillatorDrift, 1, {0, 1});
    addPlainParameter(Sound_PortamentoMode, 2, {0, 2});
    addPlainParameter(Sound_LegatoMode, 0, {0, 2});
    addPlainParameter(Sound_VelocityVolMode, 2, {0, 3});
    addPlainParameter(Sound_ResonanceBoost, 1, {0, 1});

    addMachineParameters(kMachineParameters);

    // The key table given here must be the one makeSetupRecord and updateFromDevice use, or the
    // block would be read from and written to parameters this object has not declared.
    declareModulationParameters(soundModulationKeys(), BipolarFlagPlace::first);
}

Sound::~Sound() = default;

bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, static_cast<uint32_t>(track), static_cast<uint16_t>(track), id, value);
}

bool Sound::transmitToMachine(const juce::Identifier& id)
{
    // The lambda is the route for a parameter that has no entry of its own. It sends the complete
    // setup record, so a change to the name also carries the current tags, modes and modulation
    // along.
    return transmitValueOrRecord(id, [this] { return transmitSetupRecord(); });
}

// Gathers the setup record in the host's byte order. Any value that cannot be read gives an empty
// result, so a half-filled record never reaches transmitSetupRecord's write.
std::optional<LqAsyncSoundSetupData> Sound::makeSetupRecord() const
{
    // Zero-initialised, which is what supplies the zero bytes behind a short name.
    LqAsyncSoundSetupData record{};
    record.track = static_cast<int16_t>(track);

    int tags = 0;
    juce::String name;
    if (! getValue(Sound_Tags, tags) || ! getStringValue(Sound_Name, name))
        return std::nullopt;
    // The cast keeps all 32 bits: a parameter value of -1 goes out as a mask with every bit set.
    record.tags = static_cast<uint32_t>(tags);
    // A shorter name ends in zero bytes; a full one has no terminator.
    const std::string bytes = editor_core::toDeviceCharacterSet(name);
    // A name longer than the field is cut at the field's size. Unlike a performance name it is
    // sent in the case it was entered.
    std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));

    int drift = 0, portamento = 0, legato = 0, velocityVolume = 0, resonanceBoost = 0;
    if (! getValue(Sound_OscillatorDrift, drift) || ! getValue(Sound_PortamentoMode, portamento)
        || ! getValue(Sound_LegatoMode, legato) || ! getValue(Sound_VelocityVolMode, velocityVolume)
        || ! getValue(Sound_ResonanceBoost, resonanceBoost))
        return std::nullopt;
    record.oscillatorDrift = static_cast<int8_t>(drift);
    record.portamentoMode = static_cast<int8_t>(portamento);
    record.legatoMode = static_cast<int8_t>(legato);
    record.velocityVolMode = static_cast<int8_t>(velocityVolume);
    record.resonanceBoost = static_cast<int8_t>(resonanceBoost);

    // The block combines the bipolar flag, the source values and their slots. It comes back empty
    // when it cannot be built, and then the whole record is given up.
    const auto modulation = modulationBlock(soundModulationKeys());
    if (! modulation)
        return std::nullopt;
    record.modulation = *modulation;
    return record;
}

bool Sound::transmitSetupRecord()
{
    // Built from values read one at a time under the object's mutex, written
    // once it is released.
    const auto record = makeSetupRecord();
    // False here means that nothing was written; otherwise the result is that of writeRecord.
    if (! record)
        return false;
    LqAsyncSoundSetupData unitOrder{};
    // The swapped copy is the one written, so the byte order must be changed after makeSetupRecord
    // has filled every field.
    swapByteOrder(*record, unitOrder);
    return writeRecord(kSetupRecordType, static_cast<uint16_t>(track), reinterpret_cast<const uint8_t*>(&unitOrder),
                       static_cast<int>(sizeof unitOrder));
}

// Sets every group of parameters from a decoded sound through the machine setters and always
// returns true. It covers the same settings as the setup record, and additionally the table
// parameters from the record's words.
bool Sound::updateFromDevice(const sound_t& record)
{
    // Each word is matched to a parameter by its index in the record, not by its place in the
    // declaration table above, so reordering that table does not change which word a parameter
    // receives.
    applyWordsByGroupIndex(record.values, kSoundValues);

    // These five bytes are read as signed, the type makeSetupRecord stores them in, so 255 would
    // arrive as -1 rather than 255.
    setValueFromMachine(Sound_OscillatorDrift, static_cast<int8_t>(record.oscillatorDrift), false);
    setValueFromMachine(Sound_PortamentoMode, static_cast<int8_t>(record.portamentoMode), false);
    setValueFromMachine(Sound_LegatoMode, static_cast<int8_t>(record.legatoMode), false);
    setValueFromMachine(Sound_VelocityVolMode, static_cast<int8_t>(record.velocityVolMode), false);
    setValueFromMachine(Sound_ResonanceBoost, static_cast<int8_t>(record.resonanceBoost), false);

    // A name that fills the field has no terminator, so the length is limited to the field's size
    // before the string is built.
    setStringValueFromMachine(Sound_Name, std::string(record.name, strnlen(record.name, sizeof record.name)));
    // Turns the mask back into the signed parameter: 0x80000000 becomes -2147483648, the lowest
    // value the declared range admits.
    setValueFromMachine(Sound_Tags, static_cast<int32_t>(record.tags), false);

    // Uses the same key table as the outgoing block, so a slot received here is sent back from the
    // same parameters.
    applyModulation(soundModulationKeys(), record.modulation);
    return true;
}
} // namespace linqora::brennic::Brennic
