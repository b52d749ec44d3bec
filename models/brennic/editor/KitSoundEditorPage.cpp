#include "models/brennic/editor/KitSoundEditorPage.h"

namespace linqora::brennic
{
std::unique_ptr<juce::Component> makeKitSoundEditor(BrennicAudioProcessor&)
{
    return std::make_unique<juce::Component>();
}
} // namespace linqora::brennic
