#pragma once

// The Torvasse editor's first page, made in one place so that the window
// does not depend on how the page is built.

#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::torvasse
{
// The kit and sound editor (component name "KitSoundEditor").
std::unique_ptr<juce::Component> makeKitSoundEditor(TorvasseAudioProcessor& processor);
} // namespace linqora::torvasse
