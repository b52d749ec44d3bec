/*
 * Holds the sound of one track as registered parameters and converts it to and from the unit's
 * records. The constructor registers the parameters from the tables below; applySoundRecord fills
 * them from a full sound record, settling the machine type first because it decides what the
 * machine positions mean. A changed value goes out as an entry carrying the track number, or
 * makeSetupRecord gathers the name, machine, modes, sample key and modulation slots into a setup
 * record. Depths and destinations are held in a wider form than the setup record has, so both
 * directions must use the same scaling.
 */
#include "models/torvasse/model/SoundDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>

namespace linqora::torvasse::Torvasse {
namespace {
// Registration order: host parameters are created in it.
const TorvasseDataObject::TableDeclaration kTableParameters[] = {
    {&Sound_SampleTune, 39},
    {&Sound_SampleFineTune, 40},
    {&Sound_SampleSlot, 41},
    {&Sound_SampleBitReduction, 42},
    {&Sound_SampleStart, 43},
    {&Sound_SampleEnd, 44},
    {&Sound_SampleLoop, 45},
    {&Sound_SampleLevel, 46},
    {&Sound_FilterFrequency, 47},
    {&Sound_FilterResonance, 48},
    {&Sound_FilterType, 49},
    {&Sound_FilterAttack, 50},
    {&Sound_FilterDecay, 51},
    {&Sound_FilterSustain, 52},
    {&Sound_FilterRelease, 53},
    {&Sound_FilterEnvDepth, 54},
    {&Sound_AccentLevel, 55},
    {&Sound_AmpAttack, 56},
    {&Sound_AmpHold, 57},
    {&Sound_AmpDecay, 58},
    {&Sound_AmpOverdrive, 59},
    {&Sound_AmpDelaySend, 60},
    {&Sound_AmpReverbSend, 61},
    {&Sound_AmpPan, 62},
    {&Sound_AmpVolume, 63},
    {&Sound_LfoSpeed, 64},
    {&Sound_LfoMult, 65},
    {&Sound_LfoFade, 66},
    {&Sound_LfoDest, 67},
    {&Sound_LfoWaveform, 68},
    {&Sound_LfoStart, 69},
    {&Sound_LfoTrig, 70},
    {&Sound_LfoDepth, 71},
    {&Sound_BdHardTune, 100},
    {&Sound_BdHardLevel, 101},
    {&Sound_BdHardHoldTime, 102},
    {&Sound_BdHardDecayTime, 103},
    {&Sound_BdHardSweepTime, 104},
    {&Sound_BdHardSnapAmount, 105},
    {&Sound_BdHardWaveform, 106},
    {&Sound_BdHardTickLevel, 107},
    {&Sound_BdClassicTune, 108},
    {&Sound_BdClassicLevel, 109},
    {&Sound_BdClassicHoldTime, 110},
    {&Sound_BdClassicDecayTime, 111},
    {&Sound_BdClassicSweepTime, 112},
    {&Sound_BdClassicSweepDepth, 113},
    {&Sound_BdClassicWaveform, 114},
    {&Sound_BdClassicTransient, 115},
    {&Sound_BdFmTune, 189},
    {&Sound_BdFmLevel, 190},
    {&Sound_BdFmFmAmount, 191},
    {&Sound_BdFmDecayTime, 192},
    {&Sound_BdFmSweepTime, 193},
    {&Sound_BdFmFmSweepTime, 194},
    {&Sound_BdFmFmDecayTime, 195},
    {&Sound_BdFmFmTune, 196},
    {&Sound_BdPlasticTune, 205},
    {&Sound_BdPlasticSweepTime, 212},
    {&Sound_BdPlasticSweepDepth, 211},
    {&Sound_BdPlasticDecayTime, 208},
    {&Sound_BdPlasticModulationType, 207},
    {&Sound_BdPlasticModulationLevel, 210},
    {&Sound_BdPlasticTickLevel, 209},
    {&Sound_BdPlasticLevel, 206},
    {&Sound_BdSharpTune, 262},
    {&Sound_BdSharpSweepTime, 269},
    {&Sound_BdSharpSweepDepth, 268},
    {&Sound_BdSharpDecayTime, 265},
    {&Sound_BdSharpHoldTime, 264},
    {&Sound_BdSharpTickLevel, 266},
    {&Sound_BdSharpWaveform, 267},
    {&Sound_BdSharpLevel, 263},
    {&Sound_BdSilkyTune, 254},
    {&Sound_BdSilkySweepTime, 261},
    {&Sound_BdSilkySweepDepth, 260},
    {&Sound_BdSilkyDecayTime, 257},
    {&Sound_BdSilkyHoldTime, 256},
    {&Sound_BdSilkyDustLevel, 259},
    {&Sound_BdSilkyVCOClick, 258},
    {&Sound_BdSilkyLevel, 255},
    {&Sound_SdClassicTune, 124},
    {&Sound_SdClassicOscBalance, 125},
    {&Sound_SdClassicDetune, 126},
    {&Sound_SdClassicDecayTime, 127},
    {&Sound_SdClassicNoiseDecay, 128},
    {&Sound_SdClassicSnapAmount, 129},
    {&Sound_SdClassicNoiseLevel, 130},
    {&Sound_SdClassicLevel, 131},
    {&Sound_SdHardSweepDepth, 116},
    {&Sound_SdHardDecayTime, 117},
    {&Sound_SdHardLevel, 118},
    {&Sound_SdHardTickLevel, 119},
    {&Sound_SdHardNoiseDecay, 120},
    {&Sound_SdHardNoiseLevel, 121},
    {&Sound_SdHardTune, 122},
    {&Sound_SdHardSweepTime, 123},
    {&Sound_SdFmTune, 197},
    {&Sound_SdFmFmAmount, 198},
    {&Sound_SdFmFmTune, 199},
    {&Sound_SdFmDecayTime, 200},
    {&Sound_SdFmNoiseDecay, 201},
    {&Sound_SdFmFmDecayTime, 202},
    {&Sound_SdFmNoiseLevel, 203},
    {&Sound_SdFmLevel, 204},
    {&Sound_SdNaturalTune, 270},
    {&Sound_SdNaturalNoiseDecay, 273},
    {&Sound_SdNaturalNoiseBalance, 275},
    {&Sound_SdNaturalBodyDecay, 272},
    {&Sound_SdNaturalNoiseHPF, 277},
    {&Sound_SdNaturalNoiseLPF, 274},
    {&Sound_SdNaturalNoiseResonance, 276},
    {&Sound_SdNaturalLevel, 271},
    {&Sound_RsHardSweepDepth, 132},
    {&Sound_RsHardDecayTime, 133},
    {&Sound_RsHardLevel, 134},
    {&Sound_RsHardTickLevel, 135},
    {&Sound_RsHardNoiseLevel, 136},
    {&Sound_RsHardSymmetry, 137},
    {&Sound_RsHardTune, 138},
    {&Sound_RsHardSweepTime, 139},
    {&Sound_RsClassicOscBalance, 140},
    {&Sound_RsClassicDecayTime, 141},
    {&Sound_RsClassicTune1, 142},
    {&Sound_RsClassicTune2, 143},
    {&Sound_RsClassicLevel, 144},
    {&Sound_RsClassicTickLevel, 145},
    {&Sound_RsClassicNoiseLevel, 146},
    {&Sound_RsClassicSymmetry, 147},
    {&Sound_ClapClassicLevel, 148},
    {&Sound_ClapClassicDecay, 155},
    {&Sound_ClapClassicRate, 150},
    {&Sound_ClapClassicNumber, 151},
    {&Sound_ClapClassicNoiseTone, 152},
    {&Sound_ClapClassicNoiseLevel, 153},
    {&Sound_ClapClassicRandom, 154},
    {&Sound_ClapClassicNoiseDecay, 149},
    {&Sound_BtClassicLevel, 156},
    {&Sound_BtClassicTune, 157},
    {&Sound_BtClassicDecayTime, 158},
    {&Sound_BtClassicSnap, 159},
    {&Sound_BtClassicNoiseLevel, 160},
    {&Sound_BtClassicSweepDepth, 161},
    {&Sound_XtClassicLevel, 162},
    {&Sound_XtClassicTune, 163},
    {&Sound_XyClassicDecayTime, 164},
    {&Sound_XtClassicSweepDepth, 165},
    {&Sound_XtClassicSweepTime, 166},
    {&Sound_XtClassicNoiseDecay, 167},
    {&Sound_XtClassicNoiseLevel, 168},
    {&Sound_XtClassicNoiseTone, 169},
    {&Sound_ImpulseAttackTime, 246},
    {&Sound_ImpulseDecayTime, 249},
    {&Sound_ImpulsePolarity, 252},
    {&Sound_ImpulseLevel, 253},
    {&Sound_NoiseGenLPFreq, 238},
    {&Sound_NoiseGenHPFreq, 240},
    {&Sound_NoiseGenAttackTime, 241},
    {&Sound_NoiseGenDecayTime, 244},
    {&Sound_NoiseGenLPReso, 239},
    {&Sound_NoiseGenSweepDepth, 243},
    {&Sound_NoiseGenSweepTime, 242},
    {&Sound_NoiseGenLevel, 245},
    {&Sound_CyClassicLevel, 170},
    {&Sound_CyClassicTune, 171},
    {&Sound_CyClassicDecay, 172},
    {&Sound_CyClassicNoiseColor, 173},
    {&Sound_CyClassicTone, 174},
    {&Sound_CbClassicLevel, 175},
    {&Sound_CbClassicDecayTime, 176},
    {&Sound_CbClassicTune, 177},
    {&Sound_CbClassicDetune, 178},
    {&Sound_CbClassicDutyCycle1, 179},
    {&Sound_CbClassicDutyCycle2, 180},
    {&Sound_ChClassicLevel, 181},
    {&Sound_ChClassicDecayTime, 182},
    {&Sound_ChClassicTune, 183},
    {&Sound_ChClassicNoiseColor, 184},
    {&Sound_ChMetallicTune, 215},
    {&Sound_ChMetallicDecayTime, 214},
    {&Sound_ChMetallicLevel, 213},
    {&Sound_OhClassicLevel, 185},
    {&Sound_OhClassicDecayTime, 186},
    {&Sound_OhClassicTune, 187},
    {&Sound_OhClassicNoiseColor, 188},
    {&Sound_OhMetallicTune, 218},
    {&Sound_OhMetallicDecayTime, 217},
    {&Sound_OhMetallicLevel, 216},
    {&Sound_HhBasicTune, 221},
    {&Sound_HhBasicTone, 222},
    {&Sound_HhBasicTransientDecay, 223},
    {&Sound_HhBasicDecayTime, 220},
    {&Sound_HhBasicNoiseLevel, 225},
    {&Sound_HhBasicNoiseDecay, 226},
    {&Sound_HhBasicOscReset, 224},
    {&Sound_HhBasicLevel, 219},
    {&Sound_CyMetallicTune, 229},
    {&Sound_CyMetallicTone, 230},
    {&Sound_CyMetallicTransientDecay, 231},
    {&Sound_CyMetallicDecayTime, 228},
    {&Sound_CyMetallicLevel, 227},
    {&Sound_CyRideTune, 279},
    {&Sound_CyRideType, 282},
    {&Sound_CyRideHitDecay, 281},
    {&Sound_CyRideTailDecay, 280},
    {&Sound_CyRideComponent1, 283},
    {&Sound_CyRideComponent2, 284},
    {&Sound_CyRideComponent3, 285},
    {&Sound_CyRideLevel, 278},
    {&Sound_CbMetallicTune, 234},
    {&Sound_CbMetallicDecay, 233},
    {&Sound_CbMetallicDetune, 235},
    {&Sound_CbMetallicLevel, 232},
    {&Sound_CbMetallicDutyCycle1, 236},
    {&Sound_CbMetallicDutyCycle2, 237},
    {&Sound_BdAcousticTune, 302},
    {&Sound_BdAcousticLevel, 303},
    {&Sound_BdAcousticHoldTime, 304},
    {&Sound_BdAcousticDecay, 305},
    {&Sound_BdAcousticImpact, 306},
    {&Sound_BdAcousticWaveform, 307},
    {&Sound_BdAcousticSweepDepth, 308},
    {&Sound_BdAcousticSweepTime, 309},
    {&Sound_SdAcousticTune, 310},
    {&Sound_SdAcousticLevel, 311},
    {&Sound_SdAcousticDecay, 312},
    {&Sound_SdAcousticNoiseDecay, 313},
    {&Sound_SdAcousticHoldTime, 314},
    {&Sound_SdAcousticNoiseLevel, 315},
    {&Sound_SdAcousticImpact, 316},
    {&Sound_SdAcousticSweepDepth, 317},
    {&Sound_DVCOOsc1Tune, 288},
    {&Sound_DVCOOsc2Detune, 289},
    {&Sound_DVCOOsc1Decay, 293},
    {&Sound_DVCOOsc2Decay, 291},
    {&Sound_DVCOOscConfig, 290},
    {&Sound_DVCOBend, 292},
    {&Sound_DVCOBalance, 287},
    {&Sound_DVCOLevel, 286},
    {&Sound_SyChipTune, 294},
    {&Sound_SyChipWaveform, 295},
    {&Sound_SyChipSpeed, 296},
    {&Sound_SyChipDecay, 297},
    {&Sound_SyChipOffset2, 298},
    {&Sound_SyChipOffset3, 299},
    {&Sound_SyChipOffset4, 300},
    {&Sound_SyChipLevel, 301},
    {&Sound_SyRawLevel, 318},
    {&Sound_SyRawDecay, 319},
    {&Sound_SyRawNoiseLevel, 320},
    {&Sound_SyRawTune1, 321},
    {&Sound_SyRawTune2, 322},
    {&Sound_SyRawWaveform1, 323},
    {&Sound_SyRawWaveform2, 324},
    {&Sound_SyRawBalance, 325},
    {&Sound_HhLabLevel, 326},
    {&Sound_HhLabTune1, 327},
    {&Sound_HhLabDecay, 328},
    {&Sound_HhLabTune2, 329},
    {&Sound_HhLabTune3, 330},
    {&Sound_HhLabTune4, 331},
    {&Sound_HhLabTune5, 332},
    {&Sound_HhLabTune6, 333},
    {&Sound_DePulseGen1, 461},
    {&Sound_DePulseGen2, 462},
    {&Sound_DeEnabled, 463},
    {&Sound_DeRotationGen1, 464},
    {&Sound_DeRotationGen2, 465},
    {&Sound_DeRotationTrack, 466},
    {&Sound_DeBoolOp, 467},
    {&Sound_DeTrackLength, 468},
    {&Sound_None, 28},
};

// Declared after the modulation slots, never for the host.
const TorvasseDataObject::TableDeclaration kLastParameters[] = {
    {&Sound_ImpulseHold, 247},
    {&Sound_ImpulseShape, 248},
    {&Sound_ImpulseRepeat, 250},
    {&Sound_ImpulseCount, 251},
};

// The first and last entry of the euclidean values, both included, which makes eight.
constexpr int kEuclideanFirst = 461;
constexpr int kEuclideanLast = 468;
constexpr int kNoneEntry = 28;

// Decides whether a parameter of the main table is offered to the host: 39 is, while 28 and
// anything from 461 to 468 is not. Those are still registered and can still be set. The entries of
// kLastParameters do not pass through here, since 247 would be accepted; the constructor gives
// them a plain false instead.
bool isHostParameter(int parameterId) {
  return parameterId != kNoneEntry &&
         (parameterId < kEuclideanFirst || parameterId > kEuclideanLast);
}

// Group 1 is the dual VCO's eight; group 2 the machines whose host
// parameters came later (and the euclidean values), group 0 the rest.
int hostGroupOf(int parameterId) {
  // The two runs meet without overlapping: 293 is still group 1, and 294 already belongs to group
  // 2.
  if (parameterId >= 286 && parameterId <= 293)
    return 1;
  // Late additions to older machines are listed one by one, while whole machines form the run from
  // 294 to 333. So 179 gives group 2 and its neighbour 178 group 0. The euclidean values get a
  // group although isHostParameter keeps them from the host.
  const bool late =
      parameterId == 161 || parameterId == 179 || parameterId == 180 ||
      parameterId == 236 || parameterId == 237 ||
      (parameterId >= 294 && parameterId <= 333) ||
      (parameterId >= kEuclideanFirst && parameterId <= kEuclideanLast);
  return late ? 2 : 0;
}

// The identifiers of one modulation slot. The members are references, so what they are bound to
// must outlive the struct; here that is the static arrays inside the four slot getters, which last
// until the program ends.
struct ModulationIds {
  const juce::Identifier &depth;
  const juce::Identifier &destination;
};

using SlotIdentifiers = std::array<juce::Identifier, 5>;

// Slots A..D, then the empty identifier that any other slot gives.
const juce::Identifier &slotIdentifier(const SlotIdentifiers &ids,
                                       unsigned slot) {
  // Limiting the index to the last element is what yields the empty identifier: slot 3 gives D,
  // while 4 and 4000 both give element 4. As the slot is unsigned, a -1 passed by a caller becomes
  // a huge number and ends there too.
  return ids[std::min<size_t>(slot, ids.size() - 1)];
}

// The four slots in the order A to D. Reading and writing records pairs element k with slot k of
// the record, so a change of order here would swap the slots in both directions. The array is
// built on the first call and shared by the sounds of all tracks.
const std::array<ModulationIds, 4> &velocityIds() {
  static const std::array<ModulationIds, 4> ids{
      {{getSoundVelocityDepthIdentifier(0),
        getSoundVelocityDestinationIdentifier(0)},
       {getSoundVelocityDepthIdentifier(1),
        getSoundVelocityDestinationIdentifier(1)},
       {getSoundVelocityDepthIdentifier(2),
        getSoundVelocityDestinationIdentifier(2)},
       {getSoundVelocityDepthIdentifier(3),
        getSoundVelocityDestinationIdentifier(3)}}};
  return ids;
}

// The same arrangement as velocityIds, which lets one lambda in each direction handle both kinds
// of modulation.
const std::array<ModulationIds, 4> &aftertouchIds() {
  static const std::array<ModulationIds, 4> ids{
      {{getSoundAftertouchDepthIdentifier(0),
        getSoundAftertouchDestinationIdentifier(0)},
       {getSoundAftertouchDepthIdentifier(1),
        getSoundAftertouchDestinationIdentifier(1)},
       {getSoundAftertouchDepthIdentifier(2),
        getSoundAftertouchDestinationIdentifier(2)},
       {getSoundAftertouchDepthIdentifier(3),
        getSoundAftertouchDestinationIdentifier(3)}}};
  return ids;
}

constexpr int kDepthRange = 65536;
// A destination is held as its position times 256, so 32512 is position 127, the highest that fits
// a signed byte.
constexpr int kDestinationTop = 32512;
} // namespace

// The reference points into an array that lives until the program ends, so callers may keep it, as
// ModulationIds does. The three getters after this one work the same way.
const juce::Identifier &getSoundVelocityDestinationIdentifier(unsigned slot) {
  static const SlotIdentifiers ids{
      Sound_VelocityADestination, Sound_VelocityBDestination,
      Sound_VelocityCDestination, Sound_VelocityDDestination, {}};
  return slotIdentifier(ids, slot);
}

const juce::Identifier &getSoundVelocityDepthIdentifier(unsigned slot) {
  static const SlotIdentifiers ids{Sound_VelocityADepth, Sound_VelocityBDepth,
                                   Sound_VelocityCDepth, Sound_VelocityDDepth,
                                   {}};
  return slotIdentifier(ids, slot);
}

const juce::Identifier &
getSoundAftertouchDestinationIdentifier(unsigned slot) {
  static const SlotIdentifiers ids{
      Sound_AftertouchADestination, Sound_AftertouchBDestination,
      Sound_AftertouchCDestination, Sound_AftertouchDDestination, {}};
  return slotIdentifier(ids, slot);
}

const juce::Identifier &getSoundAftertouchDepthIdentifier(unsigned slot) {
  static const SlotIdentifiers ids{
      Sound_AftertouchADepth, Sound_AftertouchBDepth, Sound_AftertouchCDepth,
      Sound_AftertouchDDepth, {}};
  return slotIdentifier(ids, slot);
}

// The order of the calls in the body is the registration order, so a new parameter placed in the
// middle shifts those behind it. trackIndex is kept as given and later serves both as the address
// on the unit and for the check of the machine type.
Sound::Sound(editor_core::AsyncIoProcessor &ioProcessor, int trackIndex,
             Hooks hooks)
    : TorvasseDataObject(ioProcessor, std::move(hooks)), track(trackIndex) {
  addStringParameter(Sound_Name, "NEW SOUND");

  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // Tags are a 32-bit word that is held as a signed int, so the whole range is needed: a word with
  // its top bit set arrives as a negative number.
  addRangedParameter(Sound_Tags, 0, {kMin, kMax});
  // This range accepts any known machine number, whether or not it fits the track; checkedMachine
  // makes that narrower test for incoming records.
  addRangedParameter(Sound_MachineType, 1, {0, kLastMachine});
  addRangedParameter(Sound_ChromaticEnabledSynth, 1, {0, 1});
  addRangedParameter(Sound_ChromaticEnabledSample, 1, {0, 1});
  addRangedParameter(Sound_VelocityVolMode, 2, {0, 3});
  addRangedParameter(Sound_LegacyFxSend, 0, {0, 1});
  addRangedParameter(Sound_AmpEnvRestart, 0, {0, 1});
  addRangedParameter(Sound_FilterEnvRestart, 0, {0, 1});
  // The sample's key is two full 32-bit words, so they take the whole
  // signed range: a hash from the unit must arrive unchanged.
  addRangedParameter(Sound_SampleFileHash, 0, {kMin, kMax});
  // A size of 0x80000000 or more shows as a negative number here and gets its unsigned value back
  // in makeSetupRecord.
  addRangedParameter(Sound_SampleFileSize, 0, {kMin, kMax});

  // No track is bound to the parameters, unlike the levels of the kit: the sounds share the same
  // entry numbers, and transmitValueToMachine adds the track when a value is sent.
  for (const auto &declaration : kTableParameters)
    addTableParameter(*declaration.id, declaration.parameterId,
                      isHostParameter(declaration.parameterId), std::nullopt,
                      hostGroupOf(declaration.parameterId));

  addRangedParameter(Sound_Velocity, 0, {0, kDestinationTop});
  // The four depths are registered before the four destinations, not in pairs slot by slot. A
  // depth starts at kDepthCentre, which stands for no modulation because records hold the distance
  // from it.
  for (const auto &slot : velocityIds())
    addRangedParameter(slot.depth, kDepthCentre, {0, kDepthRange});
  // Zero is position 0, the same destination that makeSetupRecord falls back on for a position it
  // cannot place.
  for (const auto &slot : velocityIds())
    addRangedParameter(slot.destination, 0, {0, kDestinationTop});
  addRangedParameter(Sound_Aftertouch, 0, {0, kDestinationTop});
  // Aftertouch repeats the velocity layout: its own value, then the depths A to D, then the
  // destinations A to D.
  for (const auto &slot : aftertouchIds())
    addRangedParameter(slot.depth, kDepthCentre, {0, kDepthRange});
  for (const auto &slot : aftertouchIds())
    addRangedParameter(slot.destination, 0, {0, kDestinationTop});

  for (const auto &declaration : kLastParameters)
    addTableParameter(*declaration.id, declaration.parameterId, false);
}

Sound::~Sound() = default;

// Turns a machine number from a record into one this track can play. A negative number, one past
// kLastMachine or a machine that does not fit the track gives kDisabledMachine. The range is
// tested first, so machineFitsTrack is asked only about known numbers.
int Sound::checkedMachine(int machineType, int trackIndex) {
  if (machineType < 0 || machineType > kLastMachine ||
      !machineFitsTrack(machineType, trackIndex))
    return kDisabledMachine;
  return machineType;
}

// Names the parameter a modulation destination points at. Positions inside the machine window mean
// something different for each machine, so their name comes from the machine currently set and
// changes with it; other positions are left to the base class. A value that cannot be read gives
// an empty name.
juce::String Sound::getDestinationName(const juce::Identifier &id) const {
  int value = 0;
  if (!getValue(id, value))
    return {};
  // The upper byte is the position and the lower one is dropped: 1280 and 1400 both give position
  // 5.
  const int position = value >> 8;
  // The window is half open: the first position behind the kMachineSlots positions belongs to the
  // base class again.
  if (position < kFirstMachinePosition ||
      position >= kFirstMachinePosition + kMachineSlots)
    return TorvasseDataObject::getDestinationName(id);
  // Starts from a defined machine, as the result of the read below is not tested.
  int machine = kDisabledMachine;
  getValue(Sound_MachineType, machine);
  return getIdentifierForParameterId(
             getMachineParameterId(machine, position - kFirstMachinePosition))
      .toString();
}

bool Sound::transmitValueToMachine(const juce::Identifier &id, int value) {
  // The entry number alone would fit any track, so the track is passed along to say which sound is
  // meant.
  return queueEntry(kEntryKind, static_cast<uint32_t>(track),
                    static_cast<uint16_t>(track), id, value);
}

bool Sound::transmitToMachine(const juce::Identifier &id) {
  // Values that cannot go as a single entry, such as the name or the tags, need the setup record;
  // the lambda lets the base class choose it.
  return transmitValueOrRecord(id, [this] { return transmitSetupRecord(); });
}

// Spreads a sound record, already in host byte order, over the parameters. A position that has no
// parameter is passed over without failing the rest, and the result is true in every case.
bool Sound::applySoundRecord(const SoundRecord &record) {
  // Settled before the loop, because the machine positions are translated through it. The checked
  // number is also the one stored, so the machine type and the parameters filled below agree.
  const int machine = checkedMachine(record.machineType, track);
  setValueFromMachine(Sound_MachineType, machine, false);
  for (int position = 0; position < kLogicalPositions; ++position) {
    // Inside the window the parameter depends on the machine, outside it on the position alone.
    // The same 16-bit word can therefore land in quite different parameters from one machine to
    // the next.
    const bool machineSlot = position >= kFirstMachinePosition &&
                             position < kFirstMachinePosition + kMachineSlots;
    const int parameterId =
        machineSlot
            ? getMachineParameterId(machine, position - kFirstMachinePosition)
            : getSoundParameterId(position);
    const auto id = getIdentifierForParameterId(parameterId);
    // A machine may use fewer parameters than there are slots; number 0 or an empty identifier
    // marks a position with nothing to set, and its word in the record is ignored.
    if (parameterId == 0 || id.isNull())
      continue;
    const uint16_t value = record.parameters[position];
    // The word is read as signed, so 0xFF00 becomes -256 rather than 65280.
    setValueFromMachine(id, static_cast<int16_t>(value), false);
  }

  setValueFromMachine(Sound_VelocityVolMode, record.velocityVolumeMode, false);
  // Bit 0 is the synth and bit 1 the sample: flags of 2 give 0 for the synth and 1 for the sample.
  // Masking keeps both inside their range of 0 to 1, whatever the higher bits hold.
  setValueFromMachine(Sound_ChromaticEnabledSynth, record.chromaticFlags & 1,
                      false);
  setValueFromMachine(Sound_ChromaticEnabledSample,
                      (record.chromaticFlags >> 1) & 1, false);
  setValueFromMachine(Sound_LegacyFxSend, record.legacyFxSend & 1, false);
  // Packed in the same way, with the amp envelope in bit 0 and the filter envelope in bit 1, so 3
  // restarts both.
  setValueFromMachine(Sound_AmpEnvRestart, record.envelopeRestart & 1, false);
  setValueFromMachine(Sound_FilterEnvRestart, (record.envelopeRestart >> 1) & 1,
                      false);

  const char *name = record.name;
  // A name that fills the whole field has no terminator, so the search for its end must stop at
  // the field's size.
  setStringValueFromMachine(
      Sound_Name, std::string(name, strnlen(name, sizeof record.name)));
  setValueFromMachine(Sound_Tags, static_cast<int32_t>(record.tags), false);

  // Serves velocity and aftertouch alike. The record must hold as many slots as ids has elements,
  // which is four.
  const auto applySlots = [this](const std::array<ModulationIds, 4> &ids,
                                 const ModulationSlot *slots) {
    for (size_t k = 0; k < ids.size(); ++k) {
      const ModulationSlot slot = slots[k];
      // The record holds a signed distance from the centre while the parameter counts up from 0,
      // so the centre is added here and subtracted again in makeSetupRecord.
      setValueFromMachine(ids[k].depth, slot.depth + kDepthCentre, false);
      // Puts the position into the upper byte, the form getDestinationName expects: position 5
      // becomes 1280.
      setValueFromMachine(ids[k].destination,
                          static_cast<int8_t>(slot.destination) * 256, false);
    }
  };
  applySlots(velocityIds(), record.velocityModulation);
  const SampleReference sample = record.sampleReference;
  // Words 1 and 2 of the reference form the sample's key; word 0 is not used here. The casts keep
  // the bits, so 0xFFFFFFFF is held as -1.
  setValueFromMachine(Sound_SampleFileHash,
                      static_cast<int32_t>(sample.words[1]), false);
  setValueFromMachine(Sound_SampleFileSize,
                      static_cast<int32_t>(sample.words[2]), false);
  applySlots(aftertouchIds(), record.aftertouchModulation);
  return true;
}

// Gathers the current values into a setup record in host byte order. The table parameters, such as
// the filter or the machine's own values, are not part of it. One missing value gives no record at
// all, so the unit does not receive a default in place of a value that could not be read.
std::optional<LqAsyncSoundSetupData> Sound::makeSetupRecord() const {
  // The zeroes matter: the rest of a short name and word 0 of the sample reference are not written
  // below.
  LqAsyncSoundSetupData record{};
  record.soundNumber = static_cast<uint16_t>(track);

  int tags = 0;
  if (!getValue(Sound_Tags, tags))
    return std::nullopt;
  record.tags = static_cast<uint32_t>(tags);

  juce::String name;
  if (!getStringValue(Sound_Name, name))
    return std::nullopt;
  const std::string bytes = editor_core::toDeviceCharacterSet(name);
  // Copies at most the size of the field, so a longer name is cut and one that fills the field
  // exactly has no terminator.
  std::memcpy(record.name, bytes.data(),
              std::min(bytes.size(), sizeof record.name));

  int machine = 0, volumeMode = 0, synth = 0, sample = 0, legacy = 0, amp = 0,
      filter = 0, hash = 0, size = 0;
  // The reads stop at the first value that is missing, and nothing read so far is used.
  if (!getValue(Sound_MachineType, machine) ||
      !getValue(Sound_VelocityVolMode, volumeMode) ||
      !getValue(Sound_ChromaticEnabledSynth, synth) ||
      !getValue(Sound_ChromaticEnabledSample, sample) ||
      !getValue(Sound_LegacyFxSend, legacy) ||
      !getValue(Sound_AmpEnvRestart, amp) ||
      !getValue(Sound_FilterEnvRestart, filter) ||
      !getValue(Sound_SampleFileHash, hash) ||
      !getValue(Sound_SampleFileSize, size))
    return std::nullopt;
  record.machineType = static_cast<int8_t>(machine);
  record.velocityVolumeMode = static_cast<uint8_t>(volumeMode);
  // The reverse of the unpacking in applySoundRecord: synth and sample both on give 3, sample
  // alone gives 2.
  record.chromaticFlags =
      static_cast<uint8_t>((synth != 0 ? 1 : 0) | (sample != 0 ? 2 : 0));
  record.legacyFxSend = legacy != 0 ? 1 : 0;
  record.envelopeRestart =
      static_cast<uint8_t>((amp != 0 ? 1 : 0) | (filter != 0 ? 2 : 0));
  // Casting back to unsigned restores the bits that came from the unit, so a hash held as -1 goes
  // out as 0xFFFFFFFF.
  record.sampleReference[1] = static_cast<uint32_t>(hash);
  record.sampleReference[2] = static_cast<uint32_t>(size);

  // Writes each slot as two bytes, depth then destination, so out needs room for eight: slot A
  // uses 0 and 1, slot D uses 6 and 7. It stops with false at the first value that cannot be read.
  const auto writeSlots = [this](const std::array<ModulationIds, 4> &ids,
                                 int8_t *out) {
    for (size_t k = 0; k < ids.size(); ++k) {
      int depth = 0, destination = 0;
      if (!getValue(ids[k].depth, depth) ||
          !getValue(ids[k].destination, destination))
        return false;
      // Only the upper byte of the distance from the centre fits the record. A depth 300 above the
      // centre is sent as 1 and one 300 below it as -2, as the shift rounds down; the finer part
      // is lost.
      out[2 * k] =
          static_cast<int8_t>(static_cast<int16_t>(depth - kDepthCentre) >> 8);
      // A destination past the last position names no parameter.
      const auto position = static_cast<int8_t>(destination / 256);
      // The parameter holds a logical position but the record wants the storage one, so 1280 is
      // first cut to 5 and then looked up. The range test comes before the lookup because it also
      // guards the index into the table.
      out[2 * k + 1] =
          position < 0 || position >= kLogicalPositions
              ? int8_t{0}
              : static_cast<int8_t>(
                    soundLogicalToStorage[static_cast<size_t>(position)]);
    }
    return true;
  };
  // The aftertouch slots are tried only after the velocity slots succeed, and a failure in either
  // discards the record.
  if (!writeSlots(velocityIds(), record.velocityModulation) ||
      !writeSlots(aftertouchIds(), record.aftertouchModulation))
    return std::nullopt;
  return record;
}

bool Sound::transmitSetupRecord() {
  const auto record = makeSetupRecord();
  // Without a complete record nothing is written, and the caller learns of it through false.
  if (!record)
    return false;
  // The swap writes into a second struct, which leaves the host-order record unchanged; it is the
  // swapped copy whose bytes are sent.
  LqAsyncSoundSetupData wire{};
  Torvasse::swapByteOrder(*record, wire);
  // The track number tells the unit which of the sounds the record replaces.
  return writeRecord(kSetupRecordType, static_cast<uint16_t>(track),
                     reinterpret_cast<const uint8_t *>(&wire),
                     static_cast<int>(sizeof wire));
}
} // namespace linqora::torvasse::Torvasse
