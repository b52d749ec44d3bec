#pragma once

// The drop-down that shows and sets one modulation slot's destination: the
// targets the slot may reach, grouped in sections (the owner picks which
// with sectionType), and "None". The slot's parameter holds the target's
// destination code x 256. The items follow the unit: they are rebuilt after
// each change of the destination, of the machine type (whose parameters the
// "Syn" section lists) and of an LFO waveform (which renames the start
// phase). Message thread only.

#include "editor/components/panels/DestinationBoxBase.h"
#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class DestinationBox : public editor_components::DestinationBoxBase
{
public:
    // A machine destination names one of the ten machine slots of a sound.
    static constexpr int kFirstMachineCode = 17;
    static constexpr int kLastMachineCode = 26;

    DestinationBox(WembelAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                   const juce::Identifier& destinationParameter, bool isFx);
    ~DestinationBox() override;

    // Watches the slot (and what renames its targets) from now on; the
    // parameter watched before is no longer shown or written.
    void setDestinationParameter(const juce::Identifier& id);
    const juce::Identifier& getDestinationParameter() const noexcept { return destinationParameter; }

    void rebuildItems() { fillDestinationBox(); }
    void addSection(const juce::String& heading, const std::vector<juce::Identifier>& targets,
                    bool isMachineSection);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // The box's tip is the combo box's, which covers it.
    void setTooltip(const juce::String& newTooltip) override;

    int sectionType = 0;

protected:
    void fillDestinationBox() override;
    bool isOfferedDestination(int index) const override;

private:
    // Shows what a destination value targets; a machine code whose slot the
    // current machine leaves empty shows "Disabled".
    void showDestination(int value);
    bool isMachineCode(int index) const;
    int currentValue() const;

    const bool isFx;
    // The destination codes the object registers, read once.
    std::set<int> registeredDestinations;
    int currentIndex = 0;

    editor_core::MachineDataObject* lastDataObject = nullptr;
    juce::Identifier lastParameter;
    int lastValue = 0;
};
} // namespace linqora::pembrak
