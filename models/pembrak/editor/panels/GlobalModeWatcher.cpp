#include "models/pembrak/editor/panels/GlobalModeWatcher.h"

#include "models/pembrak/model/WembelAudioProcessor.h"

#include <utility>

namespace linqora::pembrak
{
GlobalModeWatcher::GlobalModeWatcher(WembelAudioProcessor& processor, std::function<void(int)> onChange)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(
          processor, &processor.getWembelInterface().getSettings(), {}),
      changed(std::move(onChange))
{
}

void GlobalModeWatcher::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& which, int value)
{
    if (which == id && changed)
        changed(value);
}
} // namespace linqora::pembrak
