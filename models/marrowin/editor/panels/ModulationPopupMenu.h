#pragma once

// The Marrowin's right-click menu of a sound or effect control: the
// parameter's name as a heading, "Reset to default value", and, as its flags
// ask, the LFO 1 and LFO 2 destinations and the four destination slots of
// each of the sound's five controller sources (pitch bend, velocity, mod
// wheel, breath, aftertouch). Choosing a destination writes the parameter's
// modulation slot (slot << 8) into it; the reset is the owner's to apply
// (showParameterPopupMenu does).
//
// The menu opens asynchronously through the shared components' runner; its
// answer is acted on only while the menu still exists. Message thread only.

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::marrowin
{
namespace Marrowin
{
class Kit;
}

class ModulationPopupMenu : public juce::MouseListener
{
public:
    static constexpr int kHeaderItem = 99998;
    static constexpr int kResetItem = 99999;
    // The track number of the kit's effect block; any number other than it
    // and 0..3 edits the kit itself.
    static constexpr int kFxTrack = 4;

    static constexpr int kLfo1Flag = 0x1000;
    static constexpr int kLfo2Flag = 0x400;
    static constexpr int kSourcesFlag = 0x200;
    static constexpr int kAllSubmenus = 0xFFFF;

    static constexpr int kLfo1Item = 2;
    static constexpr int kLfo2Item = 4;
    static constexpr int kPitchBendItems = 140;
    static constexpr int kVelocityItems = 120;
    static constexpr int kModWheelItems = 130;
    static constexpr int kBreathItems = 150;
    static constexpr int kAftertouchItems = 160;
    static constexpr int kSlotsPerSource = 4;

    ModulationPopupMenu(Marrowin::Kit& kit, int track, int flags);

    // Rebuilds the menu for parameterId; shows nothing.
    void populate();
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    // Points the chosen destination at destinationCode; every other id
    // (0 for a dismissed menu, the heading, the reset) does nothing here.
    void menuItemChosen(int result);

    // A track's sound (the kit's last one for a track beyond them), the
    // effect block for kFxTrack, the kit for anything else.
    editor_core::MachineDataObject& getDataObject() const;

    // The display name of the parameter whose modulation slot the
    // destination holds; the empty identifier's name when none has it, an
    // empty text when the destination has no value.
    juce::String getDestinationName(const juce::Identifier& destination) const;

    // A source's slot 0..3 of a track's sound; empty otherwise.
    juce::Identifier getPitchBendDestinationIdentifier(int slot) const;
    juce::Identifier getVelocityDestinationIdentifier(int slot) const;
    juce::Identifier getModWheelDestinationIdentifier(int slot) const;
    juce::Identifier getBreathDestinationIdentifier(int slot) const;
    juce::Identifier getAftertouchDestinationIdentifier(int slot) const;

    // The owner's half (showParameterPopupMenu) asks for these.
    void setParameterName(const juce::String& name) { parameterId = name.isEmpty() ? juce::Identifier() : juce::Identifier(name); }
    juce::String getParameterName() const { return parameterId.toString(); }

    // Rebuilds the menu and shows it through the runner; once an item is
    // chosen it is acted on and `done` hears the id, unless the menu has
    // gone by then.
    void showAndHandle(std::function<void(int)> done = {});

    const int track;
    juce::Identifier parameterId;
    // The parameter's modulation slot shifted left by 8.
    int destinationCode = 0;
    const int flags;

private:
    void addSourceSubmenus();
    bool editsSound() const noexcept { return track >= 0 && track < kFxTrack; }

    Marrowin::Kit* const kit;
    juce::PopupMenu menu;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
} // namespace linqora::marrowin
