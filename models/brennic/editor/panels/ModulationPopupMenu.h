#pragma once

// The right-click menu of a Brennic control that a modulation source can
// move: the parameter's name, "Reset to default" (carried out by the panel),
// and one submenu per modulation source the panel offers, each listing the
// source's destination slots with what they move now. Choosing a slot points
// it at the control's parameter: the slot's destination parameter takes the
// menu's destination value (the parameter's group index << 8); a performance
// macro's slot also takes the track of the menu's page.
//
// Item ids are 10 * group + slot: group 0 the LFOs (2, 3 LFO 1; 4, 5 LFO 2),
// group 1 the envelopes (10, 11 the filter envelope; 12, 13 the user one),
// groups 2..11 performance macros 1..10 (slots A..E), 12..16 velocity, mod
// wheel, pitch bend, breath and aftertouch; 99998 the title, 99999 the reset.
//
// The menu opens asynchronously through the shared components' runner; the
// panels call the owner's half, showParameterPopupMenu. Message thread only.

#include "editor/components/panels/ParameterMenu.h"
#include "models/brennic/model/BrennicDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::brennic
{
namespace Brennic
{
class Kit;
}

class ModulationPopupMenu
{
public:
    // 1..4 the sound of track 1..4, 5 the FX track, 6 the CV outputs; any
    // other value the kit.
    using TargetPage = int;

    static constexpr int kTitleItem = 99998;
    static constexpr int kResetItem = 99999;

    // The source flags that choose the submenus.
    static constexpr int kFilterEnvelope = 0x2000;
    static constexpr int kLfo1 = 0x1000;
    static constexpr int kUserEnvelope = 0x800;
    static constexpr int kLfo2 = 0x400;
    // The ten performance macros and the five controller sources.
    static constexpr int kPerformance = 0x200;

    ModulationPopupMenu(Brennic::Kit& kit, TargetPage page, int sources);
    ModulationPopupMenu(const ModulationPopupMenu&) = delete;
    ModulationPopupMenu& operator=(const ModulationPopupMenu&) = delete;

    void setParameterName(const juce::Identifier& id) { parameter = id; }
    const juce::Identifier& getParameterName() const noexcept { return parameter; }
    // The value a slot takes to point at the parameter.
    void setDestination(int value) noexcept { destination = value; }
    int getDestination() const noexcept { return destination; }
    TargetPage getPage() const noexcept { return page; }

    // The object whose slots the menu edits: the page's sound (clamped to the
    // kit's sounds), FX or CV object, else the kit.
    BrennicDataObject& getTargetObject() const;

    // The slot identifiers of the LFOs and envelopes on the menu's page; the
    // FX track's envelope slots are its "FX_None", a kit page's all empty.
    const juce::Identifier& getLfo1Dest1Identifier() const;
    const juce::Identifier& getLfo1Dest2Identifier() const;
    const juce::Identifier& getLfo2Dest1Identifier() const;
    const juce::Identifier& getLfo2Dest2Identifier() const;
    const juce::Identifier& getEnv1Dest1Identifier() const;
    const juce::Identifier& getEnv1Dest2Identifier() const;
    const juce::Identifier& getEnv2Dest1Identifier() const;
    const juce::Identifier& getEnv2Dest2Identifier() const;

    // The kit's name of macro 0..9; empty when the kit has none.
    juce::String getPerformanceName(int performance) const;

    // "Destination A (name)", "Destination B (name)" ..., ids from firstId.
    static juce::PopupMenu buildSourceSubmenu(int firstId, const juce::StringArray& names);

    // The target object's name of the parameter a slot points at; empty when
    // the slot cannot be read.
    juce::String getDestinationText(const juce::Identifier& slot) const;
    // A macro slot's target with its track (", T1" .. ", T4", ", Fx", ", Cv");
    // "None" when the slot or its track cannot be read or the track is none.
    juce::String getPerformanceSlotText(const juce::Identifier& destinationSlot,
                                        const juce::Identifier& trackSlot) const;

    // Rebuilds the menu for the current parameter and sources; shows nothing.
    void buildMenu();
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    // Applies a chosen item; the title, the reset and ids of no slot do
    // nothing here.
    void menuItemChosen(int id);

    // Rebuilds the menu and shows it through the runner; a chosen item is
    // applied, then `done` hears the id (never after the menu has gone).
    void showAndHandle(std::function<void(int)> done = {});

private:
    void buildPerformanceMenu();
    void buildMidiSourceMenus();
    void write(BrennicDataObject& object, const juce::Identifier& id, int value) const;

    Brennic::Kit& kit;
    const TargetPage page;
    const int sources;
    int destination = 0;
    juce::Identifier parameter;
    juce::PopupMenu menu;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
} // namespace linqora::brennic
