#include "linqora/testing/PeerGestures.h"

#include "linqora/testing/MessagePump.h"

namespace linqora::testsupport
{
bool dragThroughPeer(juce::Component& window, juce::Point<float> from, juce::Point<float> to, int steps)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;
    // Each event a millisecond after the last, so that none is taken for a
    // repeat of the one before.
    auto time = juce::Time::currentTimeMillis();
    const auto send = [&](juce::Point<float> at, bool down) {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at,
                               juce::ModifierKeys(down ? juce::ModifierKeys::leftButtonModifier : 0),
                               down ? 1.0f : 0.0f, 0.0f, ++time);
        deliverQueuedMessages();
    };
    send(from, false);
    send(from, true);
    const int count = std::max(steps, 1);
    for (int i = 1; i <= count; ++i)
        send(from + (to - from) * (static_cast<float>(i) / static_cast<float>(count)), true);
    send(to, false);
    return true;
}

bool dragThroughPeer(juce::Component& window, juce::Component& fromComponent, juce::Point<int> from,
                     juce::Component& toComponent, juce::Point<int> to, int steps)
{
    return dragThroughPeer(window, window.getLocalPoint(&fromComponent, from).toFloat(),
                           window.getLocalPoint(&toComponent, to).toFloat(), steps);
}
} // namespace linqora::testsupport
