/*
 * Hides the concrete page type behind a plain component pointer, whose ownership passes to the
 * caller.
 */
#include "models/torvasse/editor/KitSoundEditorPage.h"

#include "models/torvasse/editor/tabs/TorvasseKitSoundEditor.h"

namespace linqora::torvasse
{
std::unique_ptr<juce::Component> makeKitSoundEditor(TorvasseAudioProcessor& processor)
{
    return std::make_unique<TorvasseKitSoundEditor>(processor);
}
} // namespace linqora::torvasse
