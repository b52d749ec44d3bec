#include "models/torvasse/editor/KitSoundEditorPage.h"

namespace linqora::torvasse
{
std::unique_ptr<juce::Component> makeKitSoundEditor(TorvasseAudioProcessor&)
{
    // A plain page until the tabbed kit and sound editor is part of the build.
    return std::make_unique<juce::Component>("KitSoundEditor");
}
} // namespace linqora::torvasse
