#pragma once

// The right-click menu of a modulatable control: the parameter's name, "Reset
// to default value", and one sub-menu per modulation source of the track whose
// items point a destination slot of that source at the parameter.
//
// The menu opens asynchronously through the shared components' runner
// (editor/components/panels/ParameterMenu.h), whose owner's half
// (showParameterPopupMenu) the panels call. Message thread only.

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace linqora::pembrak
{
class WembelAudioProcessor;
namespace Wembel
{
class Kit;
}

class ModulationPopupMenu : public juce::MouseListener
{
public:
    static constexpr int kHeaderItem = 99998;
    static constexpr int kResetItem = 99999;
    static constexpr int kFxTrack = 12;

    ModulationPopupMenu(WembelAudioProcessor& processor, int track, bool offerLfo1 = true, bool offerLfo2 = true);

    void setParameterName(const juce::String& name) { parameterName = name; }
    const juce::String& getParameterName() const noexcept { return parameterName; }

    // The FX track for 12, else the track's sound (clamped to the sounds).
    editor_core::MachineDataObject& getDataObject() const;

    // Rebuilds the items; shows nothing.
    void showMenu();
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    // The display name of what the slot targets now; empty for none.
    juce::String getDestinationName(const juce::Identifier& slot) const;

    // Points the chosen slot at the parameter; other ids do nothing.
    void handleMenuResult(int itemId);

    // Rebuilds the menu and shows it through the runner; once chosen, the
    // slot is written and `done` hears the id (not after the menu has gone).
    void showAndHandle(std::function<void(int)> done = {});

private:
    Wembel::Kit* const kit;
    const int track;
    const bool offerLfo1;
    const bool offerLfo2;
    juce::String parameterName;
    juce::PopupMenu menu;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// What a panel shows of a parameter's live modulation: the range (low,
// max(low, high)) of the unit's modulation slot for it on the track, (0, 0)
// for a parameter no slot modulates; none for a parameter without a number
// (nothing to show). Marks the slot shown.
std::optional<std::pair<float, float>> getModulationDisplay(WembelAudioProcessor& processor, int track,
                                                            const editor_core::MachineDataObject& data,
                                                            const juce::Identifier& id);
} // namespace linqora::pembrak
