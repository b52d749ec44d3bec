/*
 * Ties the active preset's parameters to one mirrored preset record. Going out, the change
 * handlers write a new value into the record's word, or a new name into its name bytes, and the
 * transmit methods send it to the unit. Coming in, a received record replaces the mirrored one
 * whole and is then spread over the parameters. The device number links both directions, since it
 * is also the word's position in the record. Until a first record has arrived, the handlers find
 * nothing to edit and a change lives in its parameter only.
 */
#include "models/solvenar/model/Sound.h"

#include "models/solvenar/model/TableEntries.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::solvenar::Solvenar
{
namespace
{
struct Registration
{
    // Held by reference: the identifier must outlive the list, which is built once on first use
    // and kept until the program ends.
    const juce::Identifier& id;
    int tableIndex;
    bool automatable;
};

// In registration order: the host's parameters keep these positions.
const std::vector<Registration>& presetRegistrations()
{
    // Row order does not follow the table index: index 45 stands between 20 and 21, and 23 between
    // 27 and 28. Sorting the rows, or inserting an automatable one in the middle, would move the
    // host parameters behind it.
    static const std::vector<Registration> registrations{
        {Preset_None, 11, false},
        {Preset_DistCircuitSelect, 12, true},
        {Preset_DistDrive, 13, true},
        {Preset_DistWetLevel, 14, true},
        {Preset_DistDryWetMix, 15, true},
        {Preset_DistPresetVolume, 16, true},
        {Preset_EqualizerLow, 17, true},
        {Preset_EqualizerHigh, 18, true},
        {Preset_FilterMode, 19, true},
        {Preset_FilterFrequency, 20, true},
        {Preset_FilterFrequencyPan, 45, true},
        {Preset_FilterResonance, 21, true},
        {Preset_FilterDirt, 22, true},
        {Preset_EnvThreshold, 25, true},
        {Preset_EnvAttack, 26, true},
        {Preset_EnvRelease, 27, true},
        {Preset_EnvFilterDepth, 23, true},
        {Preset_EnvBase, 28, true},
        {Preset_EnvWidth, 29, true},
        {Preset_EnvMode, 30, true},
        {Preset_EnvDest1, 31, true},
        {Preset_EnvDepth1, 32, true},
        {Preset_EnvDest2, 33, true},
        {Preset_EnvDepth2, 34, true},
        {Preset_LfoWaveform, 35, true},
        {Preset_LfoSpeed, 36, true},
        {Preset_LfoMultiplier, 37, true},
        {Preset_LfoFilterDepth, 24, true},
        {Preset_LfoStartPhase, 40, true},
        {Preset_LfoFade, 38, true},
        {Preset_LfoMode, 39, true},
        {Preset_LfoDest1, 41, true},
        {Preset_LfoDepth1, 42, true},
        {Preset_LfoDest2, 43, true},
        {Preset_LfoDepth2, 44, true},
        {Preset_ControlVoltageDestA, 46, false},
        {Preset_ControlVoltageAmountA, 47, false},
        {Preset_ExpressionDestA, 48, false},
        {Preset_ExpressionAmountA, 49, false},
        {Preset_ControlVoltageDestB, 50, false},
        {Preset_ControlVoltageAmountB, 51, false},
        {Preset_ExpressionDestB, 52, false},
        {Preset_ExpressionAmountB, 53, false},
    };
    return registrations;
}
} // namespace

Sound::Sound(editor_core::AsyncIoProcessor& ioProcessor, SolvenarInterface* ownerInterface, Hooks hooks)
    : SolvenarDataObject(ioProcessor, std::move(hooks)), owner(ownerInterface)
{
    // The name has no table entry, so deviceNumberOf answers -1 for it and it travels by the text
    // methods instead.
    addStringParameter(Preset_Name, kInitialName);
    for (const auto& registration : presetRegistrations())
        addParameter(registration.id, registration.tableIndex, registration.automatable);
}

Sound::~Sound() = default;

void Sound::addParameter(const juce::Identifier& id, int tableIndex, bool automatable)
{
    registerEntry(id, describeEntry(tableIndex), automatable);
}

std::shared_ptr<const preset_t> Sound::getCurrentPreset() const { return preset.current(); }

void Sound::handleValueChanged(const juce::Identifier& id, int value)
{
    // An identifier without an entry gives -1 and stops at the check below, as does a device
    // number past the record's last word; either would otherwise index outside the values.
    const int word = deviceNumberOf(id);
    if (word < 0 || word >= kPresetWordCount)
        return;
    preset.edit([word, value](preset_t& current) { current.values[word] = static_cast<int16_t>(value); });
}

void Sound::handleStringValueChanged(const juce::Identifier& id, const juce::String& text)
{
    if (id != Preset_Name)
        return;
    // The unit's own bytes: the record is what the unit reads back.
    preset.edit([&text](preset_t& current) { writeNameField(current.name, sizeof current.name, text); });
}

bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueParameterMessage(kItemPresetValue, id, value);
}

bool Sound::transmitToMachine(const juce::Identifier& id)
{
    // The name must branch off first: it has no table entry, so transmitRegisteredIntValue would
    // refuse it.
    if (id == Preset_Name)
        return writeNameRecord(Preset_Name, kItemPresetName);
    return transmitRegisteredIntValue(id);
}


bool Sound::updateFromDevice(const preset_t& received)
{
    // The record is replaced before the parameters are set, so an edit made through
    // handleValueChanged from here on lands in the new record and not in the one being dropped.
    preset.replace(received);
    for (int word = 0; word < kPresetWordCount; ++word)
    {
        // A word whose number no parameter registered yields an empty identifier; it is skipped
        // here and stays in the record only.
        const auto id = getIdentifierForDeviceNumber(word);
        if (id.isValid())
            setValueFromMachine(id, static_cast<int>(received.values[word]), false);
    }
    setNameFromDevice(Preset_Name, received.name, sizeof received.name);
    return true;
}
} // namespace linqora::solvenar::Solvenar
