/*
 * Keeps the current preset in two forms: one parameter per value, and a record of 16-bit words as
 * the unit stores it. The constructor registers the parameters in a fixed order; afterwards a
 * changed value is written into its word by handleValueChanged, which finds the word through
 * wordOf. Data from the unit goes the opposite way: updateFromDevice and updateRoutingFromDevice
 * set the parameters, then write the received words over the record again, because a parameter may
 * bound a value that the record has to keep.
 */
#include "models/solvenarfx/model/Sound.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/TableEntries.h"

#include <algorithm>
#include <vector>

namespace linqora::solvenarfx::Solvenar
{
using namespace linqora::solvenar;

namespace
{
// Marks an entry the host does not see; the constructor turns it into a false host flag and group
// 0.
constexpr int kNotForHost = -1;

// One row ties an identifier to its entry in the parameter table. The identifier is held by
// reference, so it must outlive the static list that holds the rows.
struct Registration
{
    const juce::Identifier& id;
    int tableIndex;
    int hostGroup; // kNotForHost for none
};

// In registration order: the host's parameters keep these positions.
const std::vector<Registration>& presetRegistrations()
{
    // Rows follow the host's order, not the table's: the frequency pan, entry 79, sits between
    // entries 74 and 75. A host row put in the middle would shift the position of those behind it.
    // Nine rows, the first and the eight control input ones, stay hidden from the host.
    static const std::vector<Registration> registrations{
        {Preset_None, 11, kNotForHost},
        {Preset_DistCircuitSelect, 66, 0},
        {Preset_DistDrive, 67, 0},
        {Preset_DistWetLevel, 68, 0},
        {Preset_DistDryWetMix, 69, 0},
        {Preset_DistPresetVolume, 70, 0},
        {Preset_EqualizerLow, 71, 0},
        {Preset_EqualizerHigh, 72, 0},
        {Preset_FilterMode, 73, 0},
        {Preset_FilterFrequency, 74, 0},
        {Preset_FilterFrequencyPan, 79, 0},
        {Preset_FilterResonance, 75, 0},
        {Preset_FilterDirt, 76, 0},
        {Preset_EnvThreshold, 17, 0},
        {Preset_EnvAttack, 18, 0},
        {Preset_EnvRelease, 19, 0},
        {Preset_EnvFilterDepth, 77, 0},
        {Preset_EnvBase, 20, 0},
        {Preset_EnvWidth, 21, 0},
        {Preset_EnvMode, 22, 0},
        {Preset_EnvDest1, 23, 0},
        {Preset_EnvDepth1, 24, 0},
        {Preset_EnvDest2, 25, 0},
        {Preset_EnvDepth2, 26, 0},
        {Preset_LfoWaveform, 27, 0},
        {Preset_LfoSpeed, 28, 0},
        {Preset_LfoMultiplier, 29, 0},
        {Preset_LfoFilterDepth, 78, 0},
        {Preset_LfoStartPhase, 32, 0},
        {Preset_LfoFade, 30, 0},
        {Preset_LfoMode, 31, 0},
        {Preset_LfoDest1, 33, 0},
        {Preset_LfoDepth1, 34, 0},
        {Preset_LfoDest2, 35, 0},
        {Preset_LfoDepth2, 36, 0},
        {Preset_ControlVoltageDestA, 58, kNotForHost},
        {Preset_ControlVoltageAmountA, 59, kNotForHost},
        {Preset_ExpressionDestA, 60, kNotForHost},
        {Preset_ExpressionAmountA, 61, kNotForHost},
        {Preset_ControlVoltageDestB, 62, kNotForHost},
        {Preset_ControlVoltageAmountB, 63, kNotForHost},
        {Preset_ExpressionDestB, 64, kNotForHost},
        {Preset_ExpressionAmountB, 65, kNotForHost},
        {Preset_SRR, 84, 1},
        {Preset_BRR, 85, 1},
        {Preset_SRBR_Filter, 86, 1},
        {Preset_SRBR_Mix, 87, 1},
        {Preset_ChorusDepth, 88, 1},
        {Preset_ChorusSpeed, 89, 1},
        {Preset_ChorusHighPass, 90, 1},
        {Preset_ChorusWidth, 91, 1},
        {Preset_ChorusMixVolume, 92, 1},
        {Preset_DelayTime, 93, 1},
        {Preset_DelayMode, 94, 1},
        {Preset_DelayWidth, 95, 1},
        {Preset_DelayFeedback, 96, 1},
        {Preset_DelayHPFilter, 97, 1},
        {Preset_DelayLPFilter, 98, 1},
        {Preset_DelayAmount, 99, 1},
        {Preset_DelayMixMode, 100, 1},
        {Preset_ReverbPreDelay, 101, 1},
        {Preset_ReverbDecayTime, 102, 1},
        {Preset_ReverbShelvingFreq, 103, 1},
        {Preset_ReverbShelvingGain, 104, 1},
        {Preset_ReverbHPFilter, 105, 1},
        {Preset_ReverbLPFilter, 106, 1},
        {Preset_ReverbAmount, 107, 1},
        {Preset_ReverbMixMode, 108, 1},
        {Preset_CompressorThreshold, 109, 1},
        {Preset_CompressorAttackTime, 110, 1},
        {Preset_CompressorReleaseTime, 111, 1},
        {Preset_CompressorMakeupGain, 112, 1},
        {Preset_CompressorRatio, 113, 1},
        {Preset_CompressorSidechainFilter, 115, 1},
        {Preset_CompressorDryWet, 116, 1},
        {Preset_WarbleMix, 117, 1},
        {Preset_WarbleDepth, 118, 1},
        {Preset_WarbleSpeed, 119, 1},
        {Preset_WarbleBase, 120, 1},
        {Preset_WarbleWidth, 121, 1},
        {Preset_WarbleStereoWidth, 122, 1},
        {Preset_WarbleNoiseLevel, 123, 1},
        {Preset_WarbleNoiseHP, 124, 1},
        {Preset_CrossoverFrequency, 125, 1},
        {Preset_CrossoverHiGain, 126, 1},
        {Preset_CrossoverLoGain, 127, 1},
        {Preset_CrossoverMono, 128, 1},
        {Preset_Lfo2Waveform, 37, 0},
        {Preset_Lfo2Speed, 38, 0},
        {Preset_Lfo2Multiplier, 39, 0},
        {Preset_Lfo2StartPhase, 42, 0},
        {Preset_Lfo2Fade, 40, 0},
        {Preset_Lfo2Mode, 41, 0},
        {Preset_Lfo2Dest1, 43, 0},
        {Preset_Lfo2Depth1, 44, 0},
        {Preset_Lfo2Dest2, 45, 0},
        {Preset_Lfo2Depth2, 46, 0},
        {Preset_Lfo3Waveform, 47, 0},
        {Preset_Lfo3Speed, 48, 0},
        {Preset_Lfo3Multiplier, 49, 0},
        {Preset_Lfo3StartPhase, 52, 0},
        {Preset_Lfo3Fade, 50, 0},
        {Preset_Lfo3Mode, 51, 0},
        {Preset_Lfo3Dest1, 53, 0},
        {Preset_Lfo3Depth1, 54, 0},
        {Preset_Lfo3Dest2, 55, 0},
        {Preset_Lfo3Depth2, 56, 0},
        {Preset_GateThreshold, 80, 1},
        {Preset_GateHold, 81, 1},
        {Preset_GateRelease, 82, 1},
        {Preset_GateRange, 83, 1},
        {Preset_AnalogMode, 14, 1},
    };
    return registrations;
}

// Registered behind the chain, the last of the preset.
const Registration& outputGainRegistration()
{
    static const Registration registration {Preset_OutputGain, 129, 1};
    return registration;
}
} // namespace

const std::array<juce::Identifier, kChainLength>& Sound::chainIds()
{
    // Built on the first call and kept for the whole run, so callers may hold the reference. Index
    // i is position i + 1, and wordOf counts on that order.
    static const std::array<juce::Identifier, kChainLength> ids{
        Preset_EffectSlot1, Preset_EffectSlot2, Preset_EffectSlot3, Preset_EffectSlot4, Preset_EffectSlot5,
        Preset_EffectSlot6, Preset_EffectSlot7, Preset_EffectSlot8, Preset_EffectSlot9, Preset_EffectSlot10,
    };
    return ids;
}

// Registers the name, the table's values, the active mask, the ten chain positions and the output
// gain, in that order. Mask and chain are not for the host and come from no table entry, so wordOf
// has to find their words without a device number.
Sound::Sound(editor_core::AsyncIoProcessor& ioProcessor, SolvenarInterface* ownerInterface, Hooks hooks)
    : SolvenarDataObject(ioProcessor, std::move(hooks)), owner(ownerInterface)
{
    addStringParameter(Preset_Name, kInitialName);
    const auto add = [this](const Registration& registration) {
        registerEntry(registration.id, describeEntry(registration.tableIndex), registration.hostGroup != kNotForHost,
                      std::max(registration.hostGroup, 0));
    };
    for (const auto& registration : presetRegistrations())
        add(registration);
    // Every effect starts active, each at its own position.
    addParameter(Preset_EffectMuteMask, kMaskMaximum, {0, kMaskMaximum}, false);
    for (int position = 0; position < kChainLength; ++position)
        addParameter(chainIds()[static_cast<size_t>(position)], position, {0, kLastEffect}, false);
    add(outputGainRegistration());
}

Sound::~Sound() = default;

std::shared_ptr<const preset_t> Sound::getCurrentPreset() const { return preset.current(); }

// Gives the word a value occupies in the preset, or -1 when it has none. Table values carry their
// word as the device number; the chain is searched instead, so its third identifier gives
// kFirstChainWord + 2.
int Sound::wordOf(const juce::Identifier& id) const
{
    if (const int word = deviceNumberOf(id); word >= 0)
        return word;
    if (id == Preset_EffectMuteMask)
        return kMuteMaskWord;
    const auto& chain = chainIds();
    const auto found = std::find(chain.begin(), chain.end(), id);
    return found == chain.end() ? -1 : kFirstChainWord + static_cast<int>(found - chain.begin());
}

// Copies a changed value into the record. The range test stands before the array access, so an
// identifier without a word changes nothing. The cast keeps the low 16 bits: a full mask of 65535
// is stored as -1, the same bits.
void Sound::handleValueChanged(const juce::Identifier& id, int value)
{
    const int word = wordOf(id);
    if (word < 0 || word >= kPresetWords)
        return;
    preset.edit([word, value](preset_t& current) { current.words[word] = static_cast<int16_t>(value); });
}

void Sound::handleStringValueChanged(const juce::Identifier& id, const juce::String& text)
{
    if (id != Preset_Name)
        return;
    // The unit's own bytes: the preset is what the unit reads back.
    preset.edit([&text](preset_t& current) { writeNameField(current.name, sizeof current.name, text); });
}

bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueParameterMessage(kPresetValueKind, id, value);
}

bool Sound::transmitToMachine(const juce::Identifier& id)
{
    // The name is text and takes a record write of its own; registered integers go through the
    // base class.
    if (id == Preset_Name)
        return writeNameRecord(Preset_Name, kNameItem);
    return transmitRegisteredIntValue(id);
}


// Takes over a whole preset from the unit. The record is replaced first, so a reader gets the new
// preset while the parameters are still being set. Setting them can write bounded values into the
// record, which the last edit undoes. The mask is widened through uint16_t: a word of -1 becomes
// 65535, the top of the mask's range, where a plain -1 would lie outside it.
bool Sound::updateFromDevice(const preset_t& received)
{
    preset.replace(received);
    // Words that belong to no registered parameter give an invalid identifier and are passed over.
    for (int word = 0; word < kPresetWords; ++word)
    {
        const auto id = getIdentifierForDeviceNumber(word);
        if (id.isValid())
            setValueFromMachine(id, received.words[word], false);
    }
    setNameFromDevice(Preset_Name, received.name, sizeof received.name);
    setValueFromMachine(Preset_AnalogMode, received.words[kAnalogModeWord], false);
    for (int position = 0; position < kChainLength; ++position)
        setValueFromMachine(chainIds()[static_cast<size_t>(position)], received.words[kFirstChainWord + position],
                            false);
    // The mask is the word's 16 bits, not its sign.
    setValueFromMachine(Preset_EffectMuteMask, static_cast<uint16_t>(received.words[kMuteMaskWord]), false);
    // The preset stays the unit's record as it came: a value beyond its
    // parameter's bounds (the unit's unused chain positions hold 8 and 9)
    // is held within them, which must not rewrite the record, so that the
    // saved preset gives the unit back its own bytes.
    preset.edit([&received](preset_t& current) { current = received; });
    return true;
}

// Applies the unit's effect order and mask without a whole preset. The parameters are set first,
// then the same words are written raw, so a slot outside a parameter's bounds survives in the
// record. Both loops read a slot as a signed byte, so 0xFF is kept as -1.
bool Sound::updateRoutingFromDevice(const LqAsyncFxRouting& routing)
{
    for (int position = 0; position < kChainLength; ++position)
        setValueFromMachine(chainIds()[static_cast<size_t>(position)],
                            static_cast<int8_t>(routing.slots[position]), false);
    setValueFromMachine(Preset_EffectMuteMask, routing.muteMask, false);
    // The unit's own chain in the preset, as for a whole preset.
    preset.edit([&routing](preset_t& current) {
        for (int position = 0; position < kChainLength; ++position)
            current.words[kFirstChainWord + position] = static_cast<int8_t>(routing.slots[position]);
        // The mask's 16 bits are stored unchanged; updateFromDevice reads such a word back through
        // uint16_t.
        current.words[kMuteMaskWord] = static_cast<int16_t>(routing.muteMask);
    });
    return true;
}
} // namespace linqora::solvenarfx::Solvenar
