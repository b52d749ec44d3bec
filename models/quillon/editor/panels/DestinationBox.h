#pragma once

// The drop-down of a Quillon LFO panel that shows and sets what the LFO
// modulates: "None", then the sound's parameters that LFO may reach, one
// section each for the current machine, the filter and the amp (the second
// LFO also the first LFO's parameters, listed first). The destination
// parameter holds the target's device number x 256. The machine's eight share
// the numbers 17..24, so the machine section and the shown text follow the
// sound's machine type. Message thread only.

#include "editor/components/panels/DestinationBoxBase.h"
#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class DestinationBox : public editor_components::DestinationBoxBase
{
public:
    // The LFO whose destination the box sets.
    enum Modulator : int
    {
        lfo1 = 0,
        lfo2 = 1
    };

    // Fills the list once and watches the destination and the machine type.
    DestinationBox(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound,
                   const juce::Identifier& destination);
    ~DestinationBox() override;

    // Watches this destination (and the machine type) from now on, in place
    // of what it watched before; the next pass of the update timer reports
    // both and rebuilds the list.
    void setDestination(const juce::Identifier& id);
    const juce::Identifier& getDestination() const noexcept { return destinationParameter; }

    // Which sections the list has; the list is rebuilt.
    void setModulator(Modulator newModulator);
    Modulator getModulator() const noexcept { return modulator; }

    // Rebuilds the items from the sound's current machine type, ticking the
    // current destination.
    void fillDestinationBox() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // The combo box covers the box, so it carries the tip.
    void setTooltip(const juce::String& newTooltip) override;

protected:
    bool isOfferedDestination(int number) const override;

private:
    int currentValue() const;
    void showDestination(int value);

    // The device numbers the sound registers, read once.
    std::set<int> registeredNumbers;
    Modulator modulator = lfo1;

    // The last destination value heard, shown again once a machine change
    // has rebuilt the list.
    editor_core::MachineDataObject* lastSource = nullptr;
    juce::Identifier lastParameter;
    int lastValue = 0;
};
} // namespace linqora::quillon
