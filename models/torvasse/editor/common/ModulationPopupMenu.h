#pragma once

// The right-click menu of every parameter control of the Torvasse's sound,
// machine and FX panels: the parameter's name, "Reset to default value"
// (which the owning panel carries out), adding the parameter to one of the
// kit's twelve scenes or performance macros, and making it the destination of
// the track's LFO or of a velocity or aftertouch slot. It is rebuilt from the
// data objects on every right click, so its counts and destination names are
// always current, and it writes its choices into the data objects, which send
// them; an added assignment sends the whole scene or performance setup.
//
// The menu opens asynchronously through the shared components' runner
// (editor/components/panels/ParameterMenu.h); the owners call its owner's
// half, showParameterPopupMenu. Message thread only.

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::torvasse
{
namespace Torvasse
{
class Kit;
}

// A component only for its mouse handling: owners never add it to a parent.
class ModulationPopupMenu : public juce::Component
{
public:
    static constexpr int kHeaderItem = 99998;
    static constexpr int kResetItem = 99999;
    static constexpr int kFirstSceneItem = 1;
    static constexpr int kFirstPerformanceItem = 13;
    static constexpr int kLfoItem = 25;
    static constexpr int kFirstVelocityItem = 200;
    static constexpr int kFirstAftertouchItem = 300;
    static constexpr int kSetups = 12;
    static constexpr int kFxTrack = 12;
    // A kit with this many scene (or performance) assignments is offered no
    // more: the unit's record holds no more.
    static constexpr int kMaxAssignments = 48;
    static constexpr int kModulationSlots = 4;

    // offersLfo: whether the "LFO" submenu is built (every owner but the LFO
    // panels). Track 12 is the FX track.
    ModulationPopupMenu(Torvasse::Kit& kit, int track, bool offersLfo);
    ~ModulationPopupMenu() override;

    void setParameterName(const juce::Identifier& id) { parameter = id; }
    const juce::Identifier& getParameterName() const noexcept { return parameter; }

    // The kit's FX object for track 12, else the kit's sound of the track
    // (the track clamped to the sounds).
    editor_core::MachineDataObject& getDataObject() const;

    // Rebuilds the menu for the current parameter; shows nothing.
    void buildMenu();
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    // Applies a chosen item; 0, the header, the reset and ids of no item do
    // nothing. A setup that could not be sent stays in the kit and goes with
    // the next change; this says nothing of it.
    void menuItemChosen(int id);

    // The display name of the parameter a destination parameter (the LFO's,
    // a slot's) points to now; empty when it points to none.
    juce::String getDestinationName(const juce::Identifier& destination) const;

    // Appends the "Velocity" and "Aftertouch" submenus.
    void addModulationSourceMenus();

    // Rebuilds the menu and shows it through the runner; once an item is
    // chosen it is applied, a failed send logged, and then `done` hears the
    // id (never after the menu has gone).
    void showAndHandle(std::function<void(int)> done = {});

    // The right button shows the menu.
    void mouseDown(const juce::MouseEvent& event) override;

private:
    enum class Send
    {
        none,
        sent,
        sceneFailed,
        performanceFailed
    };
    Send apply(int id);
    int trackOfDataObject() const;
    int destinationNumber() const;

    Torvasse::Kit* const kit;
    const int track;
    const bool offersLfo;
    juce::Identifier parameter;
    juce::PopupMenu menu;
    const int modulationSlotCount = kModulationSlots;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
} // namespace linqora::torvasse
