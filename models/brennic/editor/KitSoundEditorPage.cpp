/*
 * Constructs the kit and sound editor and hands it over as a plain component.
 */
#include "models/brennic/editor/KitSoundEditorPage.h"

#include "models/brennic/editor/tabs/KitSoundEditor.h"

namespace linqora::brennic
{
std::unique_ptr<juce::Component> makeKitSoundEditor(BrennicAudioProcessor& processor)
{
    return std::make_unique<KitSoundEditor>(processor);
}
} // namespace linqora::brennic
