#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The gallery's page of graphs: filter graphs, envelopes, LFO pictures and the
// delay rings. The handles drag; the LFO's start phase follows a drag across it.
std::unique_ptr<juce::Component> graphsPage();
} // namespace linqora::widgets::gallery
