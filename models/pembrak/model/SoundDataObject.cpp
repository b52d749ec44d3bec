/*
 * Models one track's sound: it registers the parameters, builds the unit's setup record from them
 * and spreads a received record back over them. Going out, transmitToMachine offers the base a
 * whole record besides the single entry of transmitValueToMachine; makeSetupRecord gathers it,
 * toBigEndian lays out the bytes and sendSetupRecord writes them. Coming in, updateFromSoundRecord
 * sets the parameters field by field. Both directions walk the modulation groups through
 * kRecordSources, so their order has to match the record. The machine type decides which parameter
 * a record slot belongs to.
 */
#include "models/pembrak/model/SoundDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterMaps.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace linqora::pembrak::Wembel
{
namespace
{
// These limits give the tags parameter the full int range. The tags are 32 bits kept in an int, so
// a set top bit makes the value negative: 0x80000001 is held as -2147483647, and makeSetupRecord
// casts it back to 0x80000001. A lower limit of 0 would leave such values outside the range.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The unit numbers the modulation destinations in its storage order.
constexpr std::array<uint8_t, kModulationDestinationCodes> kModulationDestinationNumbers{
    0,  1,  3,  5,  7,  9,  11, 13, 15,                                     // codes 0..8
    2,  4,  6,  8,  10, 12, 14,                                             // 9..15
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, // 16..33
    34, 35,                                                                 // 34, 35
    53,                                                                     // 36
    36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,             // 37..51
    52, 51,                                                                 // 52, 53
};

// Registration order of the table parameters up to the machine groups.
const TableDeclaration kSoundParameters[] = {
    {&Sound_FilterFrequency, 58, true, 0},
    {&Sound_FilterResonance, 60, true, 0},
    {&Sound_FilterEnvDelay, 63, true, 0},
    {&Sound_FilterAttack, 64, true, 0},
    {&Sound_FilterDecay, 65, true, 0},
    {&Sound_FilterSustain, 66, true, 0},
    {&Sound_FilterRelease, 67, true, 0},
    {&Sound_FilterEnvDepth, 68, true, 0},
    {&Sound_FilterBase, 70, true, 0},
    {&Sound_FilterWidth, 71, true, 0},
    {&Sound_AmpDelayTime, 72, true, 0},
    {&Sound_AmpAttack, 73, true, 0},
    {&Sound_AmpHold, 74, true, 0},
    {&Sound_AmpDecay, 75, true, 0},
    {&Sound_AmpSustain, 76, true, 0},
    {&Sound_AmpRelease, 77, true, 0},
    {&Sound_AmpDelaySend, 78, true, 0},
    {&Sound_AmpReverbSend, 79, true, 0},
    {&Sound_AmpPan, 80, true, 0},
    {&Sound_AmpVolume, 81, true, 0},
    {&Sound_AmpPrePost, 82, true, 0},
    {&Sound_AmpMode, 84, true, 0},
    {&Sound_EnvReset, 85, true, 0},
    {&Sound_Lfo1Speed, 86, true, 0},
    {&Sound_Lfo1Mult, 87, true, 0},
    {&Sound_Lfo1Fade, 88, true, 0},
    {&Sound_Lfo1Dest, 89, true, 0},
    {&Sound_Lfo1Waveform, 90, true, 0},
    {&Sound_Lfo1Start, 92, true, 0},
    {&Sound_Lfo1Trig, 93, true, 0},
    {&Sound_Lfo1Depth, 94, true, 0},
    {&Sound_Lfo2Speed, 96, true, 0},
    {&Sound_Lfo2Mult, 97, true, 0},
    {&Sound_Lfo2Fade, 98, true, 0},
    {&Sound_Lfo2Dest, 99, true, 0},
    {&Sound_Lfo2Waveform, 100, true, 0},
    {&Sound_Lfo2Start, 102, true, 0},
    {&Sound_Lfo2Trig, 103, true, 0},
    {&Sound_Lfo2Depth, 104, true, 0},
    {&Sound_BdHardTune, 270, true, 1},
    {&Sound_BdHardLevel, 271, true, 1},
    {&Sound_BdHardHoldTime, 272, true, 1},
    {&Sound_BdHardDecayTime, 273, true, 1},
    {&Sound_BdHardSweepTime, 274, true, 0},
    {&Sound_BdHardSnapAmount, 275, true, 0},
    {&Sound_BdHardWaveform, 276, true, 0},
    {&Sound_BdHardTickLevel, 277, true, 0},
    {&Sound_BdClassicTune, 278, true, 1},
    {&Sound_BdClassicLevel, 279, true, 1},
    {&Sound_BdClassicHoldTime, 280, true, 1},
    {&Sound_BdClassicDecayTime, 281, true, 1},
    {&Sound_BdClassicSweepTime, 282, true, 1},
    {&Sound_BdClassicSweepDepth, 283, true, 1},
    {&Sound_BdClassicWaveform, 284, true, 1},
    {&Sound_BdClassicTransient, 285, true, 1},
    {&Sound_BdFmTune, 286, true, 0},
    {&Sound_BdFmLevel, 287, true, 0},
    {&Sound_BdFmFmAmount, 288, true, 0},
    {&Sound_BdFmDecayTime, 289, true, 0},
    {&Sound_BdFmSweepTime, 290, true, 0},
    {&Sound_BdFmFmSweepTime, 291, true, 0},
    {&Sound_BdFmFmDecayTime, 292, true, 0},
    {&Sound_BdFmFmTune, 293, true, 0},
    {&Sound_BdPlasticTune, 294, true, 0},
    {&Sound_BdPlasticSweepTime, 301, true, 0},
    {&Sound_BdPlasticSweepDepth, 300, true, 0},
    {&Sound_BdPlasticDecayTime, 297, true, 0},
    {&Sound_BdPlasticModulationType, 296, true, 0},
    {&Sound_BdPlasticModulationLevel, 299, true, 0},
    {&Sound_BdPlasticTickLevel, 298, true, 0},
    {&Sound_BdPlasticLevel, 295, true, 0},
    {&Sound_BdSharpTune, 310, true, 0},
    {&Sound_BdSharpSweepTime, 317, true, 0},
    {&Sound_BdSharpSweepDepth, 316, true, 0},
    {&Sound_BdSharpDecayTime, 313, true, 0},
    {&Sound_BdSharpHoldTime, 312, true, 0},
    {&Sound_BdSharpTickLevel, 314, true, 0},
    {&Sound_BdSharpWaveform, 315, true, 0},
    {&Sound_BdSharpLevel, 311, true, 0},
    {&Sound_BdSilkyTune, 302, true, 0},
    {&Sound_BdSilkySweepTime, 309, true, 0},
    {&Sound_BdSilkySweepDepth, 308, true, 0},
    {&Sound_BdSilkyDecayTime, 305, true, 0},
    {&Sound_BdSilkyHoldTime, 304, true, 0},
    {&Sound_BdSilkyDustLevel, 307, true, 0},
    {&Sound_BdSilkyVCOClick, 306, true, 0},
    {&Sound_BdSilkyLevel, 303, true, 0},
    {&Sound_SdClassicTune, 326, true, 0},
    {&Sound_SdClassicOscBalance, 327, true, 0},
    {&Sound_SdClassicDetune, 328, true, 0},
    {&Sound_SdClassicDecayTime, 329, true, 0},
    {&Sound_SdClassicNoiseDecay, 330, true, 0},
    {&Sound_SdClassicSnapAmount, 331, true, 0},
    {&Sound_SdClassicNoiseLevel, 332, true, 0},
    {&Sound_SdClassicLevel, 333, true, 0},
    {&Sound_SdHardSweepDepth, 318, true, 0},
    {&Sound_SdHardDecayTime, 319, true, 0},
    {&Sound_SdHardLevel, 320, true, 0},
    {&Sound_SdHardTickLevel, 321, true, 0},
    {&Sound_SdHardNoiseDecay, 322, true, 0},
    {&Sound_SdHardNoiseLevel, 323, true, 0},
    {&Sound_SdHardTune, 324, true, 0},
    {&Sound_SdHardSweepTime, 325, true, 0},
    {&Sound_SdFmTune, 334, true, 0},
    {&Sound_SdFmFmAmount, 335, true, 0},
    {&Sound_SdFmFmTune, 336, true, 0},
    {&Sound_SdFmDecayTime, 337, true, 0},
    {&Sound_SdFmNoiseDecay, 338, true, 0},
    {&Sound_SdFmFmDecayTime, 339, true, 0},
    {&Sound_SdFmNoiseLevel, 340, true, 0},
    {&Sound_SdFmLevel, 341, true, 0},
    {&Sound_SdNaturalTune, 342, true, 0},
    {&Sound_SdNaturalNoiseDecay, 345, true, 0},
    {&Sound_SdNaturalNoiseBalance, 347, true, 0},
    {&Sound_SdNaturalBodyDecay, 344, true, 0},
    {&Sound_SdNaturalNoiseHPF, 349, true, 0},
    {&Sound_SdNaturalNoiseLPF, 346, true, 0},
    {&Sound_SdNaturalNoiseResonance, 348, true, 0},
    {&Sound_SdNaturalLevel, 343, true, 0},
    {&Sound_RsHardSweepDepth, 350, true, 0},
    {&Sound_RsHardDecayTime, 351, true, 0},
    {&Sound_RsHardLevel, 352, true, 0},
    {&Sound_RsHardTickLevel, 353, true, 0},
    {&Sound_RsHardNoiseLevel, 354, true, 0},
    {&Sound_RsHardSymmetry, 355, true, 0},
    {&Sound_RsHardTune, 356, true, 0},
    {&Sound_RsHardSweepTime, 357, true, 0},
    {&Sound_RsClassicOscBalance, 358, true, 0},
    {&Sound_RsClassicDecayTime, 359, true, 0},
    {&Sound_RsClassicTune1, 360, true, 0},
    {&Sound_RsClassicTune2, 361, true, 0},
    {&Sound_RsClassicLevel, 362, true, 0},
    {&Sound_RsClassicTickLevel, 363, true, 0},
    {&Sound_RsClassicNoiseLevel, 364, true, 0},
    {&Sound_RsClassicSymmetry, 365, true, 0},
    {&Sound_ClapClassicLevel, 374, true, 0},
    {&Sound_ClapClassicDecay, 381, true, 0},
    {&Sound_ClapClassicRate, 376, true, 0},
    {&Sound_ClapClassicNumber, 377, true, 0},
    {&Sound_ClapClassicNoiseTone, 378, true, 0},
    {&Sound_ClapClassicNoiseLevel, 379, true, 0},
    {&Sound_ClapClassicRandom, 380, true, 0},
    {&Sound_ClapClassicNoiseDecay, 375, true, 0},
    {&Sound_ImpulseAttackTime, 441, true, 0},
    {&Sound_ImpulseDecayTime, 444, true, 0},
    {&Sound_ImpulsePolarity, 447, true, 0},
    {&Sound_ImpulseLevel, 448, true, 0},
    {&Sound_ImpulseCount, 446, false, 0},
    {&Sound_ImpulseRepeat, 445, false, 0},
    {&Sound_ImpulseShape, 443, false, 0},
    {&Sound_ImpulseHold, 442, false, 0},
    {&Sound_NoiseGenLPFreq, 433, true, 0},
    {&Sound_NoiseGenHPFreq, 435, true, 0},
    {&Sound_NoiseGenAttackTime, 436, true, 0},
    {&Sound_NoiseGenDecayTime, 439, true, 0},
    {&Sound_NoiseGenLPReso, 434, true, 0},
    {&Sound_NoiseGenSweepDepth, 438, true, 0},
    {&Sound_NoiseGenSweepTime, 437, true, 0},
    {&Sound_NoiseGenLevel, 440, true, 0},
    {&Sound_CyClassicLevel, 390, true, 0},
    {&Sound_CyClassicTune, 391, true, 0},
    {&Sound_CyClassicDecay, 392, true, 0},
    {&Sound_CyClassicNoiseColor, 393, true, 0},
    {&Sound_CyClassicTone, 394, true, 0},
    {&Sound_CbClassicLevel, 395, true, 0},
    {&Sound_CbClassicDecayTime, 396, true, 0},
    {&Sound_CbClassicTune, 397, true, 0},
    {&Sound_CbClassicDetune, 398, true, 0},
    {&Sound_ChClassicLevel, 382, true, 0},
    {&Sound_ChClassicDecayTime, 383, true, 0},
    {&Sound_ChClassicTune, 384, true, 0},
    {&Sound_ChClassicNoiseColor, 385, true, 0},
    {&Sound_ChMetallicTune, 401, true, 0},
    {&Sound_ChMetallicDecayTime, 400, true, 0},
    {&Sound_ChMetallicColor, 402, true, 0},
    {&Sound_ChMetallicLevel, 399, true, 0},
    {&Sound_OhClassicLevel, 386, true, 0},
    {&Sound_OhClassicDecayTime, 387, true, 0},
    {&Sound_OhClassicTune, 388, true, 0},
    {&Sound_OhClassicNoiseColor, 389, true, 0},
    {&Sound_OhMetallicTune, 405, true, 0},
    {&Sound_OhMetallicDecayTime, 404, true, 0},
    {&Sound_OhMetallicColor, 406, true, 0},
    {&Sound_OhMetallicLevel, 403, true, 0},
    {&Sound_HhBasicTune, 427, true, 0},
    {&Sound_HhBasicTone, 428, true, 0},
    {&Sound_HhBasicTransientDecay, 429, true, 0},
    {&Sound_HhBasicDecayTime, 426, true, 0},
    {&Sound_HhBasicNoiseLevel, 431, true, 0},
    {&Sound_HhBasicNoiseDecay, 432, true, 0},
    {&Sound_HhBasicOscReset, 430, true, 0},
    {&Sound_HhBasicLevel, 425, true, 0},
    {&Sound_CyMetallicTune, 409, true, 0},
    {&Sound_CyMetallicTone, 410, true, 0},
    {&Sound_CyMetallicTransientDecay, 411, true, 0},
    {&Sound_CyMetallicDecayTime, 408, true, 0},
    {&Sound_CyMetallicColor, 412, true, 0},
    {&Sound_CyMetallicLevel, 407, true, 0},
    {&Sound_CyRideTune, 418, true, 0},
    {&Sound_CyRideType, 421, true, 0},
    {&Sound_CyRideHitDecay, 420, true, 0},
    {&Sound_CyRideTailDecay, 419, true, 0},
    {&Sound_CyRideComponent1, 422, true, 0},
    {&Sound_CyRideComponent2, 423, true, 0},
    {&Sound_CyRideComponent3, 424, true, 0},
    {&Sound_CyRideLevel, 417, true, 0},
    {&Sound_CbMetallicTune, 415, true, 0},
    {&Sound_CbMetallicDecay, 414, true, 0},
    {&Sound_CbMetallicDetune, 416, true, 0},
    {&Sound_CbMetallicLevel, 413, true, 0},
    {&Sound_DVCOOsc1Tune, 368, true, 0},
    {&Sound_DVCOOsc2Detune, 369, true, 0},
    {&Sound_DVCOOsc1Decay, 373, true, 0},
    {&Sound_DVCOOsc2Decay, 371, true, 0},
    {&Sound_DVCOOscConfig, 370, true, 0},
    {&Sound_DVCOBend, 372, true, 0},
    {&Sound_DVCOBalance, 367, true, 0},
    {&Sound_DVCOLevel, 366, true, 0},
    {&Sound_MCKickTune, 158, true, 0},
    {&Sound_MCKickDecay, 165, true, 0},
    {&Sound_MCKickPunch, 163, true, 0},
    {&Sound_MCKickLevel, 164, true, 0},
    {&Sound_MCKickSquareModulation, 159, true, 0},
    {&Sound_MCKickTriangleModFdbk, 160, true, 0},
    {&Sound_MCMachinePitchSweep, 161, true, 0},
    {&Sound_MCMachineModulationEnv, 162, true, 0},
    {&Sound_MCSnareTune, 166, true, 0},
    {&Sound_MCSnareDecay, 173, true, 0},
    {&Sound_MCSnarePunch, 171, true, 0},
    {&Sound_MCSnareLevel, 172, true, 0},
    {&Sound_MCSnareInharmonicity, 167, true, 0},
    {&Sound_MCSnareModFdbk, 168, true, 0},
    {&Sound_MCSnarePitchSweep, 169, true, 0},
    {&Sound_MCSnareModulationEnv, 170, true, 0},
    {&Sound_MCMetalTune, 174, true, 0},
    {&Sound_MCMetalDecay, 181, true, 0},
    {&Sound_MCMetalPunch, 179, true, 0},
    {&Sound_MCMetalLevel, 180, true, 0},
    {&Sound_MCMetalTuneOffsetA, 175, true, 0},
    {&Sound_MCMetalModulation, 176, true, 0},
    {&Sound_MCMetalTuneOffsetB, 177, true, 0},
    {&Sound_MCMetalModulationEnv, 178, true, 0},
    {&Sound_MCPercTune, 182, true, 0},
    {&Sound_MCPercDecay, 189, true, 0},
    {&Sound_MCPercPunch, 187, true, 0},
    {&Sound_MCPercLevel, 188, true, 0},
    {&Sound_MCPercInharmonicity, 183, true, 0},
    {&Sound_MCPercModulation, 184, true, 0},
    {&Sound_MCPercPitchSweep, 185, true, 0},
    {&Sound_MCPercModulationEnv, 186, true, 0},
    {&Sound_MCToneTune, 190, true, 0},
    {&Sound_MCToneDecay, 197, true, 0},
    {&Sound_MCTonePunch, 195, true, 0},
    {&Sound_MCToneLevel, 196, true, 0},
    {&Sound_MCToneModRatio, 191, true, 0},
    {&Sound_MCToneModulation, 192, true, 0},
    {&Sound_MCToneFeedback, 193, true, 0},
    {&Sound_MCToneModulationEnv, 194, true, 0},
    {&Sound_MCChordTune, 198, true, 0},
    {&Sound_MCChordDecay, 205, true, 0},
    {&Sound_MCChordPunch, 203, true, 0},
    {&Sound_MCChordLevel, 204, true, 0},
    {&Sound_MCChordChordOscBalance, 199, true, 0},
    {&Sound_MCChordModeChord, 200, true, 0},
    {&Sound_MCChordWaveSweep, 201, true, 0},
    {&Sound_MCChordFilterEnvelope, 202, true, 0},
    {&Sound_MCSnare2Tune, 206, true, 0},
    {&Sound_MCSnare2Color, 207, true, 0},
    {&Sound_MCSnare2Shape, 208, true, 0},
    {&Sound_MCSnare2Sweep, 209, true, 0},
    {&Sound_MCSnare2Contour, 210, true, 0},
    {&Sound_MCSnare2Punch, 211, true, 0},
    {&Sound_MCSnare2Level, 212, true, 0},
    {&Sound_MCSnare2Decay, 213, true, 0},
    {&Sound_MCClapTune, 214, true, 0},
    {&Sound_MCClapColor, 215, true, 0},
    {&Sound_MCClapShape, 216, true, 0},
    {&Sound_MCClapSweep, 217, true, 0},
    {&Sound_MCClapContour, 218, true, 0},
    {&Sound_MCClapPunch, 219, true, 0},
    {&Sound_MCClapLevel, 220, true, 0},
    {&Sound_MCClapDecay, 221, true, 0},
    {&Sound_MCToyTune, 222, true, 0},
    {&Sound_MCToyStructure, 223, true, 0},
    {&Sound_MCToyImpact, 224, true, 0},
    {&Sound_MCToyBrightness, 225, true, 0},
    {&Sound_MCToyPartialDecay, 226, true, 0},
    {&Sound_MCToyPunch, 227, true, 0},
    {&Sound_MCToyLevel, 228, true, 0},
    {&Sound_MCToyDecay, 229, true, 0},
    {&Sound_MCBitsTune, 230, true, 0},
    {&Sound_MCBitsDetune, 231, true, 0},
    {&Sound_MCBitsBalance, 232, true, 0},
    {&Sound_MCBitsSampleRateRedux, 233, true, 0},
    {&Sound_MCBitsWaveform, 234, true, 0},
    {&Sound_MCBitsBitRedux, 235, true, 0},
    {&Sound_MCBitsLevel, 236, true, 0},
    {&Sound_MCBitsDecay, 237, true, 0},
};

// The constructor registers this group after the portamento and filter envelope restart
// parameters, so merging it into the main table would change the registration order. The order
// inside the table is independent of the row numbers: it starts with rows 238, 241, 242, 245 and
// 239. When a line moves, its id and row have to move together.
const TableDeclaration kHostGroup5Parameters[] = {
    {&Sound_SuperSawTune, 238, true, 5},
    {&Sound_SuperSawDeune, 241, true, 5},
    {&Sound_SuperSawMix, 242, true, 5},
    {&Sound_SuperSawDecay, 245, true, 5},
    {&Sound_SuperSawNoiseModulation, 239, true, 5},
    {&Sound_SuperSawLFOMod, 240, true, 5},
    {&Sound_SuperSawOscSub, 243, true, 5},
    {&Sound_SuperSawOverdrive, 244, true, 5},
    {&Sound_VCOTune, 452, true, 5},
    {&Sound_VCOOsc2Detune, 453, true, 5},
    {&Sound_VCOOsc2Level, 456, true, 5},
    {&Sound_VCODecay, 450, true, 5},
    {&Sound_VCOWaveform1, 454, true, 5},
    {&Sound_VCOWaveform2, 455, true, 5},
    {&Sound_VCONoiseLevel, 451, true, 5},
    {&Sound_VCOOverdrive, 449, true, 5},
};

// Four machines with eight parameters each, on the unbroken rows 465 to 496. A wrong row would tie
// an id to another parameter's table entry, so a gap or a repeated number here is a sign of a
// slip.
const TableDeclaration kHostGroup6Parameters[] = {
    {&Sound_SyChipTune, 465, true, 6},
    {&Sound_SyChipWaveform, 466, true, 6},
    {&Sound_SyChipSpeed, 467, true, 6},
    {&Sound_SyChipDecay, 468, true, 6},
    {&Sound_SyChipOffset2, 469, true, 6},
    {&Sound_SyChipOffset3, 470, true, 6},
    {&Sound_SyChipOffset4, 471, true, 6},
    {&Sound_SyChipLevel, 472, true, 6},
    {&Sound_BdAcousticTune, 473, true, 6},
    {&Sound_BdAcousticLevel, 474, true, 6},
    {&Sound_BdAcousticHoldTime, 475, true, 6},
    {&Sound_BdAcousticDecay, 476, true, 6},
    {&Sound_BdAcousticImpact, 477, true, 6},
    {&Sound_BdAcousticWaveform, 478, true, 6},
    {&Sound_BdAcousticSweepDepth, 479, true, 6},
    {&Sound_BdAcousticSweepTime, 480, true, 6},
    {&Sound_SdAcousticTune, 481, true, 6},
    {&Sound_SdAcousticLevel, 482, true, 6},
    {&Sound_SdAcousticDecay, 483, true, 6},
    {&Sound_SdAcousticNoiseDecay, 484, true, 6},
    {&Sound_SdAcousticHoldTime, 485, true, 6},
    {&Sound_SdAcousticNoiseLevel, 486, true, 6},
    {&Sound_SdAcousticImpact, 487, true, 6},
    {&Sound_SdAcousticSweepDepth, 488, true, 6},
    {&Sound_HhLabLevel, 489, true, 6},
    {&Sound_HhLabTune1, 490, true, 6},
    {&Sound_HhLabDecay, 491, true, 6},
    {&Sound_HhLabTune2, 492, true, 6},
    {&Sound_HhLabTune3, 493, true, 6},
    {&Sound_HhLabTune4, 494, true, 6},
    {&Sound_HhLabTune5, 495, true, 6},
    {&Sound_HhLabTune6, 496, true, 6},
};

// Rows 497 to 504 continue where group 6 ends. This is the last table to be registered; only
// Sound_None comes after it.
const TableDeclaration kHostGroup7Parameters[] = {
    {&Sound_SpTwinshotTune1, 497, true, 7},
    {&Sound_SpTwinshotSlot1, 498, true, 7},
    {&Sound_SpTwinshotFilter, 499, true, 7},
    {&Sound_SpTwinshotMix, 500, true, 7},
    {&Sound_SpTwinshotTune2, 501, true, 7},
    {&Sound_SpTwinshotSlot2, 502, true, 7},
    {&Sound_SpTwinshotOverdrive, 503, true, 7},
    {&Sound_SpTwinshotDecay, 504, true, 7},
};

// Sources in the record's order of slot groups.
constexpr std::array<int, SoundSetupRecord::kSlotGroups> kRecordSources{
    Sound::kVelocity, Sound::kPitchBend, Sound::kModWheel, Sound::kBreath, Sound::kAftertouch, Sound::kKeyTracking};

// Writes the high byte first by shifting, so the result does not depend on the host's byte order:
// 0x1234 becomes 0x12, 0x34. The casts drop everything above the low 16 bits, which put32 relies
// on. The caller has to provide room for two bytes.
void put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}

void put32(uint8_t* at, uint32_t value)
{
    put16(at, value >> 16);
    // The full value is passed again and cut down by the casts. For 0x12345678 the call above
    // writes 0x12, 0x34 and this one writes 0x56, 0x78.
    put16(at + 2, value);
}

// Reads a fixed-size name field that need not end in a zero. The search stops at the capacity, so
// a completely filled field yields all its bytes without reading beyond it, while "KICK" followed
// by zeros yields four. Constructing the string from the pointer alone would need a terminator.
std::string nameBytes(const char* name, size_t capacity)
{
    const size_t length = std::find(name, name + capacity, '\0') - name;
    return std::string(name, length);
}
} // namespace

// Gives other code the lookup in this file's destination table, the same table getModulationSlots
// translates with, so both agree on the numbering. The table lists each number from 0 to 53 once,
// so no two destinations share a number; an edit has to keep it that way.
int modulationDestinationNumber(int destinationCode)
{
    return editor_core::destinationCodeOf(kModulationDestinationNumbers, destinationCode);
}

// Writes each field at a fixed offset instead of copying the struct, so padding and host byte
// order cannot leak into the record. The track takes bytes 0 and 1, the tags 2 to 5, the name
// starts at 6, the single bytes fill 22 to 35 and the modulation slots follow from 36. The array
// starts zeroed, so a byte that nothing writes is sent as 0.
std::array<uint8_t, SoundSetupRecord::kBytes> SoundSetupRecord::toBigEndian() const
{
    std::array<uint8_t, kBytes> bytes{};
    put16(&bytes[0], track);
    put32(&bytes[2], tags);
    std::copy(name.begin(), name.end(), bytes.begin() + 6);
    // The order of this list is the order in the record: machineType lands at byte 22, transpose
    // at 28 and portamentoGating at 35. Adding, removing or swapping an entry shifts the ones
    // behind it, and a longer list would run into the slots at 36.
    const uint8_t singles[] = {machineType,       velocityVolMode, flags,           filterKeyTracking,
                               reserved,          pitchBendDepth,  transpose,       playMode,
                               monoNotePriority,  portamentoAmount, portamentoType, portamentoStyle,
                               portamentoSlope,   portamentoGating};
    std::copy(std::begin(singles), std::end(singles), bytes.begin() + 22);
    size_t at = 36;
    for (const auto& group : slots)
        for (const auto& slot : group)
        {
            // A slot takes three bytes, a 16-bit depth and then its destination, and a group has
            // four slots. Slot s of group g therefore starts at 36 + 12g + 3s: the third pitch
            // bend slot (g = 1, s = 2) is at byte 54.
            put16(&bytes[at], slot.depth);
            bytes[at + 2] = slot.destination;
            at += 3;
        }
    return bytes;
}

// ---------------------------------------------------------------------------

Sound::Sound(editor_core::AsyncIoProcessor& ioProcessor, int trackIndex, Hooks hooks)
    : WembelDataObject(ioProcessor, std::move(hooks)), track(std::clamp(trackIndex, 0, 11))
{
    addTextParameter(Sound_Name, "NEW SOUND");
    addExplicitParameter(Sound_Tags, {kIntMin, kIntMax}, 0, true);
    // The third argument is the value that is read before the unit has reported its own, here
    // machine type 1. It need not lie within the range, as the play mode further down shows.
    addExplicitParameter(Sound_MachineType, {0, 44}, 1, true);
    addExplicitParameter(Sound_ChromaticEnabledSynth, {0, 1}, 1, true);
    addExplicitParameter(Sound_ChromaticEnabledSample, {0, 1}, 1, true);
    addExplicitParameter(Sound_VelocityVolMode, {0, 3}, 2, true);
    addExplicitParameter(Sound_LegacyFxSend, {0, 1}, 0, true);
    // Neither makeSetupRecord nor updateFromSoundRecord touches the hash or the size, so these two
    // values do not travel with the setup record.
    addUnrangedValue(Sound_SampleFileHash);
    addUnrangedValue(Sound_SampleFileSize);

    addTableParameters(std::begin(kSoundParameters), std::end(kSoundParameters));

    // The two LFOs are in the source map but are not registered here, because their destinations
    // and depths already come from the main table, on rows 89, 94, 99 and 104. The order of these
    // calls is independent of the order of the groups in the record, which kRecordSources sets.
    addModulationSourceParameters(kVelocity, Sound_Velocity);
    addModulationSourceParameters(kAftertouch, Sound_Aftertouch);
    addModulationSourceParameters(kPitchBend, Sound_PitchBend);
    addModulationSourceParameters(kModWheel, Sound_ModWheel);
    addModulationSourceParameters(kBreath, Sound_Breath);
    addModulationSourceParameters(kKeyTracking, Sound_KeyTracking);

    // The digital voices have the multimode filter, the analog ones their own.
    if (track < kFirstAnalogTrack)
        addTableParameter(Sound_DigitalFilterType, 62, true, std::nullopt, 4);
    else
        addTableParameter(Sound_AnalogFilterType, 61, true, std::nullopt, 4);

    // No track index is passed, since this object already stands for a single track. Settings
    // needs the index because there the tracks share a row.
    addTableParameter(Sound_Portamento_Enabled, 35, true, std::nullopt, 2);
    addTableParameter(Sound_Portamento_Time, 34, true, std::nullopt, 2);

    addExplicitParameter(Sound_Portamento_Type, {0, 2}, 0, true);
    addExplicitParameter(Sound_Portamento_Slope, {0, 1}, 0, true);
    addExplicitParameter(Sound_Portamento_Amount, {0, 100}, 0, true);
    addExplicitParameter(Sound_Portamento_Style, {0, 1}, 0, true);
    addExplicitParameter(Sound_Portamento_Gating, {0, 1}, 0, true);
    addExplicitParameter(Sound_PitchBendDepth, {0, 100}, 0, true);
    // The only range here with small negative values. In the setup record a negative transpose
    // travels as the low byte of its two's complement form.
    addExplicitParameter(Sound_Transpose, {-60, 60}, 0, true);
    // Reads 0 until the unit's value arrives.
    addExplicitParameter(Sound_PlayMode, {2, 3}, 0, true);
    addExplicitParameter(Sound_MonoNotePriority, {0, 2}, 0, true);
    addExplicitParameter(Sound_FilterKeyTracking, {0, 100}, 0, true);

    addTableParameter(Sound_FilterEnvRestart, 69, true, std::nullopt, 3);

    addTableParameters(std::begin(kHostGroup5Parameters), std::end(kHostGroup5Parameters));
    addTableParameters(std::begin(kHostGroup6Parameters), std::end(kHostGroup6Parameters));
    addTableParameters(std::begin(kHostGroup7Parameters), std::end(kHostGroup7Parameters));

    addTableParameter(Sound_None, 19, false);
}

Sound::~Sound() = default;

// Registers the slots of one source as the source map describes them, so the registered ids and
// the ids used for the record come from the same list. The key has to be in the map: at() does not
// tolerate a missing one, unlike the find() in the slot methods below.
void Sound::addModulationSourceParameters(int sourceKey, const juce::Identifier& sourceId)
{
    editor_core::addModulationSourceParameters(*this, modulationSourceMap().at(sourceKey), sourceId);
}

// The one description of the modulation sources, which registration, the slot listings and both
// record directions draw on. Within an entry the first destination belongs to the first depth, the
// second to the second and so on, so both lists need the same length and order. The LFOs have one
// slot each, the other six sources four.
const ModulationSourceMap& Sound::modulationSourceMap()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // language makes this first initialisation safe against concurrent calls.
    static const ModulationSourceMap sources{
        {kLfo1, {"LFO1", {Sound_Lfo1Dest}, {Sound_Lfo1Depth}}},
        {kLfo2, {"LFO2", {Sound_Lfo2Dest}, {Sound_Lfo2Depth}}},
        {kVelocity,
         {"Velocity",
          {Sound_VelocityADestination, Sound_VelocityBDestination, Sound_VelocityCDestination,
           Sound_VelocityDDestination},
          {Sound_VelocityADepth, Sound_VelocityBDepth, Sound_VelocityCDepth, Sound_VelocityDDepth}}},
        {kPitchBend,
         {"Pitch Bend",
          {Sound_PitchBendADestination, Sound_PitchBendBDestination, Sound_PitchBendCDestination,
           Sound_PitchBendDDestination},
          {Sound_PitchBendADepth, Sound_PitchBendBDepth, Sound_PitchBendCDepth, Sound_PitchBendDDepth}}},
        {kModWheel,
         {"Mod Wheel",
          {Sound_ModWheelADestination, Sound_ModWheelBDestination, Sound_ModWheelCDestination,
           Sound_ModWheelDDestination},
          {Sound_ModWheelADepth, Sound_ModWheelBDepth, Sound_ModWheelCDepth, Sound_ModWheelDDepth}}},
        {kBreath,
         {"Breath",
          {Sound_BreathADestination, Sound_BreathBDestination, Sound_BreathCDestination, Sound_BreathDDestination},
          {Sound_BreathADepth, Sound_BreathBDepth, Sound_BreathCDepth, Sound_BreathDDepth}}},
        {kAftertouch,
         {"Aftertouch",
          {Sound_AftertouchADestination, Sound_AftertouchBDestination, Sound_AftertouchCDestination,
           Sound_AftertouchDDestination},
          {Sound_AftertouchADepth, Sound_AftertouchBDepth, Sound_AftertouchCDepth, Sound_AftertouchDDepth}}},
        {kKeyTracking,
         {"Key Tracking",
          {Sound_KeyTrackingADestination, Sound_KeyTrackingBDestination, Sound_KeyTrackingCDestination,
           Sound_KeyTrackingDDestination},
          {Sound_KeyTrackingADepth, Sound_KeyTrackingBDepth, Sound_KeyTrackingCDepth, Sound_KeyTrackingDDepth}}},
    };
    return sources;
}

std::vector<juce::Identifier> Sound::getModulationSlotIds(int sourceKey) const
{
    return editor_core::modulationSlotIds(modulationSourceMap(), sourceKey);
}

const editor_core::MachineDataObject::ModulationSources& Sound::getModulationSources() const
{
    // The listing depends on nothing but the map, not on the track, so one copy computed on first
    // use can serve all Sound objects.
    static const ModulationSources sources = editor_core::listModulationSources(modulationSourceMap());
    return sources;
}

// Leaves the naming to the base's LFO rule and only supplies the ids for each LFO. Both pairs give
// the start parameter first and the waveform second; swapping them would apply the rule to the
// wrong parameter.
juce::String Sound::getParameterName(const juce::Identifier& id) const
{
    return nameWithLfoSlewRule(id, {Sound_Lfo1Start, Sound_Lfo1Waveform}, {Sound_Lfo2Start, Sound_Lfo2Waveform});
}

// Names the parameter that a destination id stands for on the current machine. The same slot can
// belong to different parameters on different machines, so the answer may change with
// Sound_MachineType and should not be kept across a machine change. An id that is not a
// destination slot gives an empty string.
juce::String Sound::getDestinationName(const juce::Identifier& id) const
{
    const auto slot = destinationSlotOf(id);
    if (! slot)
        return {};
    // While no machine type is known, valueOr0 supplies 0 and the lookup runs for that type. A
    // slot without a parameter leads to a null identifier, whose text is empty.
    return getIdentifierForLogicalId(getLogicalParamIdForSlot(*slot, valueOr0(Sound_MachineType))).toString();
}

// Queues one value as an entry addressed by track. The track is passed in two widths; since the
// constructor clamps it to 0 to 11, the narrower one loses nothing.
bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, static_cast<uint32_t>(track), static_cast<uint16_t>(track), id, value);
}

// Collects the depths and destinations of one source in the form the record stores. On an unknown
// source or a failed read it returns false before writing to out, so the caller's slots stay as
// they were.
bool Sound::getModulationSlots(int sourceKey, std::array<SoundSetupRecord::Slot, 4>& out) const
{
    const auto found = modulationSourceMap().find(sourceKey);
    if (found == modulationSourceMap().end())
        return false;
    std::array<editor_core::ModulationSlot, 4> slots{};
    if (! editor_core::getModulationSlots(*this, found->second, kModulationDestinationNumbers, slots))
        return false;
    // The second limit matters for sources with fewer than four slots: an LFO has one depth, so
    // only out[0] is written and the others keep what the caller put there. The sources in
    // kRecordSources have four depths and fill the whole group.
    for (size_t n = 0; n < out.size() && n < found->second.depths.size(); ++n)
    {
        // Negative depths are kept as 16-bit two's complement: -1 becomes 0xFFFF and -256 becomes
        // 0xFF00, which toBigEndian writes as 0xFF, 0x00.
        out[n].depth = static_cast<uint16_t>(slots[n].depth & 0xFFFF);
        out[n].destination = static_cast<uint8_t>(slots[n].destination);
    }
    return true;
}

// The counterpart of getModulationSlots for values that come from the unit. The pointer has to
// lead to at least four slots, because four are read even if the source has fewer. An unknown
// source is ignored without a report, so nothing is changed.
void Sound::setModulationSlots(int sourceKey, const modSlot_t* slots)
{
    const auto found = modulationSourceMap().find(sourceKey);
    if (found == modulationSourceMap().end())
        return;
    std::array<editor_core::ModulationSlot, 4> values{};
    for (size_t n = 0; n < values.size(); ++n)
        values[n] = {slots[n].depth, slots[n].destination};
    editor_core::setModulationSlots(*this, found->second, values);
}

// Takes a snapshot of the parameters as one record. Tags, name, machine type, velocity mode and
// the modulation slots are required: if one cannot be read, there is no record at all, so the unit
// does not get a partly filled sound. The remaining fields fall back to 0 instead.
std::optional<SoundSetupRecord> Sound::makeSetupRecord() const
{
    SoundSetupRecord record;
    record.track = static_cast<uint16_t>(track);

    int tags = 0;
    juce::String name;
    if (! getValue(Sound_Tags, tags) || ! getStringValue(Sound_Name, name))
        return std::nullopt;
    record.tags = static_cast<uint32_t>(tags);
    // The name is put into upper case while it is still text and only then converted to the
    // device's bytes. The length that counts below is that of the converted bytes, not the number
    // of characters typed.
    const std::string bytes = editor_core::toDeviceCharacterSet(name.toUpperCase());
    // The smaller size keeps the copy inside both buffers. A longer name is cut at the field's end
    // and then has no terminator, which nameBytes allows for on the way back; an empty name copies
    // nothing.
    std::memcpy(record.name.data(), bytes.data(), std::min(bytes.size(), record.name.size()));

    int machineType = 0, velocityMode = 0;
    if (! getValue(Sound_MachineType, machineType) || ! getValue(Sound_VelocityVolMode, velocityMode))
        return std::nullopt;
    record.machineType = static_cast<uint8_t>(machineType);
    record.velocityVolMode = static_cast<uint8_t>(velocityMode);

    // The index into kRecordSources is also the group's position in the record: index 0 holds
    // velocity, 1 pitch bend and 5 key tracking. updateFromSoundRecord uses the same list, so a
    // reordering affects both directions and has to follow the unit's layout.
    for (size_t group = 0; group < kRecordSources.size(); ++group)
        if (! getModulationSlots(kRecordSources[group], record.slots[group]))
            return std::nullopt;

    // Keeps the low byte of a value, with 0 for one that is not available. Values from 0 to 100
    // pass unchanged, and a transpose of -12 becomes 0xF4.
    auto low = [this](const juce::Identifier& id) { return static_cast<uint8_t>(valueOr0(id) & 0xFF); };
    record.portamentoAmount = low(Sound_Portamento_Amount);
    record.portamentoGating = low(Sound_Portamento_Gating);
    record.portamentoSlope = low(Sound_Portamento_Slope);
    record.portamentoStyle = low(Sound_Portamento_Style);
    record.portamentoType = low(Sound_Portamento_Type);
    record.pitchBendDepth = low(Sound_PitchBendDepth);
    record.transpose = low(Sound_Transpose);
    record.playMode = low(Sound_PlayMode);
    record.monoNotePriority = low(Sound_MonoNotePriority);
    record.filterKeyTracking = low(Sound_FilterKeyTracking);
    return record;
}

// Supplies the record path as a callback, so the cost of building a record arises only when the
// base asks for one. The callback returns false if the record cannot be built; in that case
// nothing new is queued and a record that is already waiting stays in place.
bool Sound::transmitToMachine(const juce::Identifier& id)
{
    return transmitValueOrRecord(id, [this] {
        // The record is built now and copied into the delayed call, because this local is gone by
        // the time the worker runs. The worker thus sends the values as they were at the latest
        // request and does not read the parameters itself.
        const auto record = makeSetupRecord();
        if (! record)
            return false;
        // The newest record replaces a waiting one; the worker sends it when
        // the interval since the last send is over.
        callRateLimited(
            "soundBlob", [this, copy = *record] { sendSetupRecord(copy); }, kRecordIntervalMs);
        // True means that the record has been handed over for sending, not that the unit has
        // received it. The result of sendSetupRecord arises later and does not reach this caller.
        return true;
    });
}

// Converts the record and writes it under this sound's track number. The same track is also in the
// record's first two bytes, set by makeSetupRecord, so a record made by another Sound object would
// carry a different number from the one it is addressed to.
bool Sound::sendSetupRecord(const SoundSetupRecord& record)
{
    const auto bytes = record.toBigEndian();
    return writeRecord(SoundSetupRecord::kRecordType, static_cast<uint16_t>(track), bytes.data(),
                       SoundSetupRecord::kBytes);
}

// Takes over a record from the unit through the setters for machine values rather than the
// transmit methods of this class. Apart from slots without a parameter, each field read here is
// passed on without a check, and the result is true for any record.
bool Sound::updateFromSoundRecord(const sound_t& sound)
{
    setValueFromMachine(Sound_MachineType, sound.machineType, false);
    for (int slot = 0; slot < kRecordSlots; ++slot)
    {
        // The machine type is taken from the record, not read back from the parameter, so the
        // slots are matched to the machine they were stored for. Only this machine's parameters
        // are set; those of other machines keep their values.
        const auto id = getIdentifierForLogicalId(getLogicalParamIdForSlot(slot, sound.machineType));
        // A null identifier means that this machine has no parameter in the slot, so the value
        // there is skipped.
        if (! id.isNull())
            setValueFromMachine(id, sound.slots[slot], false);
    }
    setValueFromMachine(Sound_VelocityVolMode, sound.velocityVolMode, false);
    // The size of the field is passed along because a name that fills it has no terminating zero.
    setStringValueFromMachine(Sound_Name, nameBytes(sound.name, sizeof(sound.name)));
    // The cast keeps the bit pattern, so tags with the top bit set turn negative here. That is why
    // the parameter is registered with the full int range.
    setValueFromMachine(Sound_Tags, static_cast<int>(sound.tags), false);
    // Walks the groups in the same order as makeSetupRecord, so a group that was sent as pitch
    // bend also returns to the pitch bend parameters.
    for (size_t group = 0; group < kRecordSources.size(); ++group)
        setModulationSlots(kRecordSources[group], sound.modulation[group]);
    // The byte is read as signed: 100 stays 100, while 0xFF would arrive as -1 rather than 255.
    // The other portamento fields are passed on without such a cast.
    setValueFromMachine(Sound_Portamento_Amount, static_cast<int8_t>(sound.portamentoAmount), false);
    setValueFromMachine(Sound_Portamento_Gating, sound.portamentoGating, false);
    setValueFromMachine(Sound_Portamento_Slope, sound.portamentoSlope, false);
    setValueFromMachine(Sound_Portamento_Style, sound.portamentoStyle, false);
    setValueFromMachine(Sound_Portamento_Type, sound.portamentoType, false);
    setValueFromMachine(Sound_PitchBendDepth, sound.pitchbend_depth, false);
    setValueFromMachine(Sound_Transpose, sound.transpose, false);
    setValueFromMachine(Sound_PlayMode, sound.playMode, false);
    setValueFromMachine(Sound_MonoNotePriority, sound.mono_note_priority, false);
    setValueFromMachine(Sound_FilterKeyTracking, sound.filterKeyTracking, false);
    return true;
}
} // namespace linqora::pembrak::Wembel
