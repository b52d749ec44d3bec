#include "editor/core/processor/ModelProcessorParts.h"

namespace linqora::editor_core
{
juce::StringArray trackBusNames(int tracks, std::initializer_list<const char*> after)
{
    juce::StringArray names{"Main"};
    for (int track = 1; track <= tracks; ++track)
        names.add("Track " + juce::String(track));
    for (const char* name : after)
        names.add(name);
    return names;
}

BlankEditor::BlankEditor(CommonAudioProcessor& processor) : juce::AudioProcessorEditor(processor)
{
    // A host sizes its window from the editor's size, empty or not.
    setSize(1, 1);
    processor.getMachineDataUpdateTimer().start(MachineDataUpdateTimer::kEditorPeriodMs);
}

std::set<int> everyBus(const juce::StringArray& names)
{
    std::set<int> buses;
    for (int bus = 0; bus < names.size(); ++bus)
        buses.insert(bus);
    return buses;
}
} // namespace linqora::editor_core
