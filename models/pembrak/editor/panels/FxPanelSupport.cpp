/*
 * Forwards value changes of one data object to a callback; the settings variant differs only in
 * passing the processor's settings object to the same constructor.
 */
#include "models/pembrak/editor/panels/FxPanelSupport.h"

#include "models/pembrak/model/WembelAudioProcessor.h"

namespace linqora::pembrak
{
DataWatcher::DataWatcher(WembelAudioProcessor& processor, editor_core::MachineDataObject* object, Changed onChange)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, object, {}),
      changed(std::move(onChange))
{
}

SettingsWatcher::SettingsWatcher(WembelAudioProcessor& processor, Changed onChange)
    : DataWatcher(processor, &processor.getWembelInterface().getSettings(), std::move(onChange))
{
}

void DataWatcher::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Calling an empty std::function throws, so a watcher built without a callback ignores the
    // change.
    if (changed)
        changed(id, value);
}
} // namespace linqora::pembrak
