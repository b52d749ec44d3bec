#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
// The file a picture named `name` goes to in `folder`: name.png, or the first
// free "name(2).png", "name(3).png", ...
juce::File freeSnapshotFile(const juce::File& folder, const juce::String& name);

// Draws the component `width` pixels wide (height in proportion) and writes
// it as a PNG into the user's documents folder under the first free name. A
// failed write is not reported.
void saveComponentSnapshot(juce::Component& component, const juce::String& name, float width);
} // namespace linqora::editor_components
