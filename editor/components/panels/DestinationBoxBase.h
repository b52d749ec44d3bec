#pragma once

// The base of the models' modulation destination drop-downs: one slot's
// parameter holds its target's destination number x 256. The model fills
// the items (an item's id is its destination number + 1, "None" being the
// number of the parameter that stands for no destination) and says which
// numbers it offers; the base lays the combo box out and writes the user's
// choice. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
class DestinationBoxBase : public juce::Component,
                           public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                           public juce::SettableTooltipClient,
                           public juce::ComboBox::Listener
{
public:
    // noneParameter: the parameter that stands for no destination.
    DestinationBoxBase(editor_core::MachineDataUpdateTimer::Provider& processor, editor_core::MachineDataObject& data,
                       juce::Identifier noneParameter);
    ~DestinationBoxBase() override;

    // The destination number of the none parameter; -1 when the data object
    // does not register it.
    int getNoneDestinationIndex() const;

    // Nothing selected falls back to "None"; "None" or an offered target is
    // written to the slot and the items are refilled; anything else is
    // ignored.
    void comboBoxChanged(juce::ComboBox* box) override;
    // The combo box covers the whole box.
    void resized() override;

    juce::ComboBox comboBox;

protected:
    virtual void fillDestinationBox() = 0;
    // Whether a parameter of the data object has this destination number.
    virtual bool isOfferedDestination(int number) const = 0;

    juce::Identifier destinationParameter;
    editor_core::MachineDataObject& destinationData;

private:
    const juce::Identifier noneParameter;
};
} // namespace linqora::editor_components
