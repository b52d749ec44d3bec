#pragma once

// The Brennic editor's first page, made in one place so that the window does
// not depend on how the page is built.

#include "models/brennic/model/BrennicAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::brennic
{
// The kit and sound editor (component name "KitSoundEditor").
std::unique_ptr<juce::Component> makeKitSoundEditor(BrennicAudioProcessor& processor);
} // namespace linqora::brennic
