#pragma once

// Pointer gestures handed to a window's peer as the window system hands them
// over, for display tests: the events take JUCE's whole path (hit testing,
// drag and drop, the mouse sources) without moving the real pointer. GUI test
// binaries only.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::testsupport
{
// Press with the left button at `from` in `window`'s coordinates, move in
// `steps` even steps to `to` with the button held, release there; the
// loop delivers what each event queued before the next. False when the
// window has no peer (nothing was sent).
bool dragThroughPeer(juce::Component& window, juce::Point<float> from, juce::Point<float> to, int steps = 20);

// The same gesture from a point of one component to a point of another, both
// inside `window`.
bool dragThroughPeer(juce::Component& window, juce::Component& fromComponent, juce::Point<int> from,
                     juce::Component& toComponent, juce::Point<int> to, int steps = 20);

// A right-button press and release at `at` in `component`, inside `window`.
bool rightClickThroughPeer(juce::Component& window, juce::Component& component, juce::Point<int> at);
} // namespace linqora::testsupport
