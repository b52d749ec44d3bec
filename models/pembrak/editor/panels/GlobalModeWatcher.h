#pragma once

// Watches the project's global-mode mask ("Settings_GlobalModeMask" of the
// settings object) for the FX track's sections, which draw their captions
// inverted while the global settings drive them. Nothing is watched until
// watch(); the mask arrives through the processor's update timer.
// Message thread only.

#include "editor/core/MachineDataObject.h"

#include <functional>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class GlobalModeWatcher : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    GlobalModeWatcher(WembelAudioProcessor& processor, std::function<void(int)> changed);
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;
    void watch() { addParameterIds({id}); }

private:
    const juce::Identifier id{"Settings_GlobalModeMask"};
    std::function<void(int)> changed;
};
} // namespace linqora::pembrak
