#pragma once

// The drop-down that shows and sets a Torvasse modulation source's
// destination (the sound's LFO, a velocity or aftertouch slot, the FX
// track's LFO): "None" and the parameters the source may reach, grouped in
// titled sections chosen by sectionSet. The destination parameter holds the
// target's destination number x 256. The box follows the unit: it is rebuilt
// after each change of the destination and, on a sound, of the machine,
// whose parameters its machine section lists and whose destination block
// (numbers 9..16) names them by slot. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

namespace linqora::torvasse
{
// The section codes a set offers, in menu order: 0 the sound LFO's, 1 a
// velocity or aftertouch slot's, 2 the FX LFO's, 3 the FX LFO's with its own
// LFO; none for any other set.
std::vector<int> getDestinationSections(int set);

// A section's title and parameters on a sound box or an FX box. Code 8 is
// the machine's (its name and parameters; an FX box has none and the title
// of machine 0); an unknown code is "Error" with none.
juce::String destinationSectionTitle(int code, int machine);
std::vector<juce::Identifier> destinationSectionIds(int code, bool isFx, int machine);

class DestinationBox : public juce::Component,
                       public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                       public juce::SettableTooltipClient,
                       public juce::ComboBox::Listener
{
public:
    static constexpr int kNoneItem = 9999;
    // The machine's own parameters are destinations 9..16, in its list's order.
    static constexpr int kFirstMachineDestination = 9;
    static constexpr int kMachineDestinations = 8;

    DestinationBox(editor_core::MachineDataUpdateTimer::Provider& processor, editor_core::MachineDataObject& data,
                   const juce::Identifier& destinationParameter, bool isFx);
    ~DestinationBox() override;

    // Rebuilds the menu and its ticks from the data object.
    void refresh();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void resized() override;
    // The combo box covers the box, so it carries the tip.
    void setTooltip(const juce::String& newTooltip) override;

    const juce::Identifier& getDestinationParameter() const noexcept { return destinationParameter; }
    // The destination number of the object's "None" ("Sound_None", on the FX
    // object "FX_None"); -1 when it does not register it.
    int getNoneNumber() const;

    juce::ComboBox comboBox;
    int sectionSet = 0;

private:
    int readValue(const juce::Identifier& id) const;
    void showMachineDestination();

    const juce::Identifier destinationParameter;
    editor_core::MachineDataObject& data;
    const bool isFx;
    // The destination numbers the object's records carry, read once.
    std::set<int> registered;
};
} // namespace linqora::torvasse
