/*
 * Passes choices between a drop-down and one modulation slot: a pick is turned into a destination
 * number, checked, written as a multiple of 256, and the items are then rebuilt by the derived
 * class. Ids sit one above the numbers because JUCE reserves id 0 for no selection.
 */
#include "editor/components/panels/DestinationBoxBase.h"

#include <utility>

namespace linqora::editor_components
{
DestinationBoxBase::DestinationBoxBase(editor_core::MachineDataUpdateTimer::Provider& processor,
                                       editor_core::MachineDataObject& data, juce::Identifier none)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &data, {}), comboBox(juce::String()),
      destinationData(data), noneParameter(std::move(none))
{
    addAndMakeVisible(comboBox);
    comboBox.addListener(this);
}

DestinationBoxBase::~DestinationBoxBase() { comboBox.removeListener(this); }

int DestinationBoxBase::getNoneDestinationIndex() const
{
    const auto info = destinationData.getParameterInfo(noneParameter);
    return info ? info->destinationNumber : -1;
}

void DestinationBoxBase::comboBoxChanged(juce::ComboBox*)
{
    const int id = comboBox.getSelectedId();
    const int none = getNoneDestinationIndex();
    // The asynchronous notification brings control back here with the "None" id, and that second
    // pass does the writing.
    if (id == 0)
    {
        comboBox.setSelectedId(none + 1, juce::sendNotificationAsync);
        return;
    }
    if (id == none + 1)
    {
        setValueFromGui(destinationParameter, none * 256);
        fillDestinationBox();
        return;
    }
    if (! isOfferedDestination(id - 1))
        return;
    // For example, id 13 stands for destination 12 and is written as 12 * 256 = 3072.
    setValueFromGui(destinationParameter, (id - 1) * 256);
    fillDestinationBox();
}

void DestinationBoxBase::resized() { comboBox.setBounds(getLocalBounds()); }
} // namespace linqora::editor_components
