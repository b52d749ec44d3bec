#pragma once

// How a section shows that it follows the project's global rather than the
// pattern's settings: its captions are drawn inverted, dark on light, while
// its bit of the settings' global-mode mask ("Settings_GlobalModeMask") is
// set. The watcher hears the mask through the processor's update timer;
// nothing is watched until watch(). Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace linqora::editor_components
{
// Sets the two caption colours (label background and text) of every
// component in the list: inverted, or light text on a clear box.
void setColourScheme(bool inverted, const std::vector<juce::Component*>& components);

class GlobalModeWatcher : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    GlobalModeWatcher(editor_core::MachineDataUpdateTimer::Provider& timers, editor_core::MachineDataObject& settings,
                      std::function<void(int)> changed);
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;
    void watch() { addParameterIds({id}); }

private:
    const juce::Identifier id{"Settings_GlobalModeMask"};
    std::function<void(int)> changed;
};
} // namespace linqora::editor_components
