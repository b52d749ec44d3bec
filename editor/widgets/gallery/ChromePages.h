#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The editor chrome: footers with notifications and with a tooltip, meters on
// a test tone, the track trigger dot and the header's logo strip.
std::unique_ptr<juce::Component> chromePage();
// The welcome screen over an editor.
std::unique_ptr<juce::Component> welcomePage();
} // namespace linqora::widgets::gallery
