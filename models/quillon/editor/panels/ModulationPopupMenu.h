#pragma once

// The right-click menu of every control of the Quillon's sound and FX panels:
// the parameter's name, "Reset to default value" (which the owning panel
// carries out) and, for a parameter an LFO of the sound may modulate, the
// entry that makes it the destination of LFO 1 or LFO 2. An LFO's
// destination parameter holds the target's device number x 256. The menu is
// rebuilt on every right click, so the destination names are always current.
//
// The menu opens asynchronously through the shared components' runner
// (editor/components/panels/ParameterMenu.h); the owners call its owner's
// half, showParameterPopupMenu. Message thread only.

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::quillon
{
namespace Quillon
{
class Kit;
}

// A component only for its mouse handling: owners never add it to a parent.
class ModulationPopupMenu : public juce::Component
{
public:
    static constexpr int kHeaderItem = 99998;
    static constexpr int kResetItem = 99999;
    static constexpr int kLfo1Item = 25;
    static constexpr int kLfo2Item = 100;
    static constexpr int kFxTrack = 16;

    // Tracks 0..7 are the audio tracks, 16 the FX track.
    ModulationPopupMenu(Quillon::Kit& kit, int track);
    ~ModulationPopupMenu() override;

    void setParameterName(const juce::Identifier& id) { parameter = id; }
    const juce::Identifier& getParameterName() const noexcept { return parameter; }

    // The kit's FX object for track 16, else the kit's sound of the track
    // (the track clamped to the sounds).
    editor_core::MachineDataObject& getTrackDataObject() const;

    // Rebuilds the menu for the current parameter; shows nothing.
    void populate();
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    // The display name of what an LFO's destination parameter points to now;
    // empty when the object has no such parameter or no parameter has the
    // number. A machine number (17..24) names the current machine's parameter.
    juce::String getDestinationName(const juce::Identifier& destination) const;

    // The LFO entries point that LFO at the parameter (0 when the sound does
    // not have it); nothing on the FX track or for any other item.
    void menuItemChosen(int result);

    // Rebuilds the menu and shows it through the runner; once an item is
    // chosen it is applied and `done` hears the id (never after the menu has
    // gone).
    void showAndHandle(std::function<void(int)> done = {});

    // The right button shows the menu.
    void mouseDown(const juce::MouseEvent& event) override;

private:
    Quillon::Kit& kit;
    const int track;
    juce::Identifier parameter;
    juce::PopupMenu menu;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
} // namespace linqora::quillon
