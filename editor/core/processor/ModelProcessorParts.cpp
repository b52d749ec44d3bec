/*
 * Builds what the model processors share: the bus names and their indices, the one-pixel editor,
 * and the screen check that makeModelEditor runs just before it calls a real editor factory; a
 * blank editor is made without that check.
 */
#include "editor/core/processor/ModelProcessorParts.h"

#include "foundation/VostrelLogger.h"
#include "platform/desktop/ScreenColours.h"

#include <cstdlib>

namespace linqora::editor_core
{
juce::StringArray trackBusNames(int tracks, std::initializer_list<const char*> after)
{
    juce::StringArray names{"Main"};
    for (int track = 1; track <= tracks; ++track)
        names.add("Track " + juce::String(track));
    // Extra names follow the tracks: 2 tracks and one extra give Main at bus 0, the tracks at 1
    // and 2, the extra at 3.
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

bool displayShowsEditorWindows()
{
    const auto screen = desktop::queryScreenColours();
    // A query without an answer counts as showable; only a screen that answered and is not
    // drawable refuses the editor.
    if (! screen.answered || screen.drawable)
        return true;
    const char* display = std::getenv("DISPLAY");
    // DISPLAY may be unset, and a null pointer must not be formatted as a string.
    foundation::getGlobalLogger()->warn("The editor does not open: the screen of display {} has {} bits per pixel, "
                                        "and editor windows are drawn on 16, 24 or 32",
                                        display != nullptr ? display : "", screen.depth);
    return false;
}

void warnOfMissingEditorFactory()
{
    foundation::getGlobalLogger()->warn("The editor is a blank one of 1 x 1 pixels: this build of the model gives no "
                                        "editor factory");
}

std::set<int> everyBus(const juce::StringArray& names)
{
    std::set<int> buses;
    for (int bus = 0; bus < names.size(); ++bus)
        buses.insert(bus);
    return buses;
}
} // namespace linqora::editor_core
