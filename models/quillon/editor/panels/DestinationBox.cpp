/*
 * Fills a combo box with the parameters an LFO can reach and keeps its tick and text in step with
 * the sound. Reported values arrive in valueChanged, which shows the destination, remembers it and
 * rebuilds the list; a new machine type rebuilds the list too and then replays the remembered
 * destination. A stored value holds the target number above its low eight bits, and the menu's
 * item ids are that number plus one. Showing a value sends no notification, so it does not count
 * as a choice by the user.
 */
#include "models/quillon/editor/panels/DestinationBox.h"

#include "editor/components/modulation/ModulationSlots.h"
#include "editor/widgets/SmallIndicators.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/MachineTypes.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <array>
#include <memory>
#include <vector>

namespace linqora::quillon
{
namespace
{
constexpr int kFirstMachineNumber = 17;
constexpr int kLastMachineNumber = 24;

// The machine section's title, which also heads its items' texts; a value
// outside the four machines reads as the sample player.
juce::String machineTitle(int machineType)
{
    // The machine type indexes this array, so the titles must stand in the order of the type
    // numbers.
    static const std::array<const char*, kMachineTypeCount> titles{"One-shot", "Werp", "Repitch", "Slice"};
    return juce::translate(titles[static_cast<size_t>(isMachineType(machineType) ? machineType : 0)]);
}

// A machine parameter reads as its machine's title and its display name
// from the first blank on ("Slice Tune" under "Slice", "Sample Level" as
// "One-shot Level").
juce::String machineItemText(int machineType, const juce::String& displayName)
{
    // "Slice Tune" has its blank at index 5, so " Tune" is kept together with the blank that parts
    // it from the title. Without a blank the index is -1 and the whole name follows the title.
    const int blank = displayName.indexOfChar(' ');
    return machineTitle(machineType) + (blank >= 0 ? displayName.substring(blank) : " " + displayName);
}

enum class Section
{
    machine,
    filter,
    amp,
    lfo1
};

// The order in each list is the order of the sections in the menu. The lists are static, so the
// returned reference stays valid.
const std::vector<Section>& sectionsOf(DestinationBox::Modulator modulator)
{
    // The first LFO cannot modulate the second one's parameters or its own.
    static const std::vector<Section> first{Section::machine, Section::filter, Section::amp};
    static const std::vector<Section> second{Section::lfo1, Section::machine, Section::filter, Section::amp};
    return modulator == DestinationBox::lfo2 ? second : first;
}
} // namespace

DestinationBox::DestinationBox(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound,
                               const juce::Identifier& destination)
    : editor_components::DestinationBoxBase(processor, sound, Sound_None)
{
    // A negative number marks a parameter that is no destination; it stays out of the set that
    // isOfferedDestination asks.
    for (const auto& id : sound.getAllParameterIds())
        if (const auto info = sound.getParameterInfo(id); info && info->destinationNumber >= 0)
            registeredNumbers.insert(info->destinationNumber);
    // Must be set before the list is filled, since fillDestinationBox reads the current value
    // through it to find the item to tick.
    destinationParameter = destination;
    comboBox.setTextWhenNothingSelected(juce::translate("None"));
    fillDestinationBox();
    addParameterIds({destinationParameter, Sound_MachineType});
}

DestinationBox::~DestinationBox() = default;

void DestinationBox::setDestination(const juce::Identifier& id)
{
    // Clearing drops the machine type as well, so both identifiers are added again below.
    clearParameterIds();
    destinationParameter = id;
    addParameterIds({destinationParameter, Sound_MachineType});
}

void DestinationBox::setModulator(Modulator newModulator)
{
    modulator = newModulator;
    fillDestinationBox();
}

int DestinationBox::currentValue() const
{
    int value = 0;
    // With no parameter set, or no value to read, the box behaves as if 0 were stored.
    if (destinationParameter.isNull() || ! destinationData.getValue(destinationParameter, value))
        return 0;
    return value;
}

bool DestinationBox::isOfferedDestination(int number) const { return registeredNumbers.count(number) > 0; }

void DestinationBox::fillDestinationBox()
{
    const int none = getNoneDestinationIndex();
    // A stored 4352 is 17 x 256 and gives 17, the first of the machine's numbers.
    const int current = currentValue() >> 8;
    auto& root = *comboBox.getRootMenu();
    root.clear();
    auto noneItem = std::make_unique<widgets::ItalicComponent>();
    noneItem->isCurrent = none == current;
    // Ids are one above the number because a combo box keeps id 0 for "nothing selected".
    root.addCustomItem(none + 1, std::move(noneItem), nullptr, juce::translate("None"));

    int machineType = 0;
    if (! destinationData.getValue(Sound_MachineType, machineType))
        machineType = 0;
    const auto machineText = [this, machineType](const juce::Identifier& id) {
        return machineItemText(machineType, destinationData.getParameterName(id));
    };
    for (const auto section : sectionsOf(modulator))
        switch (section)
        {
        case Section::machine:
            editor_components::addDestinationSection(root, destinationData, machineTitle(machineType),
                                                     machineDestinations(machineType), current, machineText);
            break;
        case Section::filter:
            editor_components::addDestinationSection(root, destinationData, juce::translate("Filter"),
                                                     filterDestinations(), current);
            break;
        case Section::amp:
            editor_components::addDestinationSection(root, destinationData, juce::translate("Amp"),
                                                     ampDestinations(), current);
            break;
        case Section::lfo1:
            editor_components::addDestinationSection(root, destinationData, juce::translate("LFO 1"),
                                                     lfo1ParameterDestinations(), current);
            break;
        }
}

void DestinationBox::showDestination(int value)
{
    const int number = value >> 8;
    // A number the sound does not register leaves the shown text as it was.
    if (! isOfferedDestination(number))
        return;
    const int id = value == 0 ? getNoneDestinationIndex() + 1 : number + 1;
    comboBox.setSelectedId(id, juce::dontSendNotification);
}

void DestinationBox::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    if (! id.isValid())
        return;
    if (id == destinationParameter)
    {
        showDestination(value);
        lastSource = source;
        lastParameter = id;
        lastValue = value;
        fillDestinationBox();
        return;
    }
    if (id != Sound_MachineType)
        return;
    // The same number now names the new machine's parameter: the list and
    // the shown text follow.
    fillDestinationBox();
    const int current = currentValue();
    const int number = current >> 8;
    // Here value is the new machine type and current the stored destination. A number in 17..24
    // has to be looked up again among the new machine's parameters to find its name.
    if (current != 0 && number >= kFirstMachineNumber && number <= kLastMachineNumber)
    {
        for (const auto& parameter : machineDestinations(value))
            if (const auto info = destinationData.getParameterInfo(parameter);
                info && info->destinationNumber == number)
            {
                comboBox.setText(machineItemText(value, destinationData.getParameterName(parameter)),
                                 juce::dontSendNotification);
                break;
            }
        comboBox.repaint();
    }
    // The replay ends in the destination branch above. If setDestination has named another
    // parameter since, the remembered one matches neither test and the call returns without
    // effect.
    if (lastSource != nullptr && lastParameter.isValid())
        valueChanged(lastSource, lastParameter, lastValue);
}

void DestinationBox::setTooltip(const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip(newTooltip);
    comboBox.setTooltip(newTooltip);
}
} // namespace linqora::quillon
