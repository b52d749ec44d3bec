#include "linqora/testing/PeerGestures.h"

#include "linqora/testing/MessagePump.h"

namespace linqora::testsupport
{
namespace
{
// Hands the peer one event after another, each a millisecond after the last
// so that none is taken for a repeat of the one before, with `button` held
// while down; the loop delivers what each event queued before the next.
class PeerEvents
{
public:
    PeerEvents(juce::ComponentPeer& peer, int button) : peer(peer), button(button) {}

    void operator()(juce::Point<float> at, bool down)
    {
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at,
                              juce::ModifierKeys(down ? button : 0), down ? 1.0f : 0.0f, 0.0f, ++time);
        deliverQueuedMessages();
    }

private:
    juce::ComponentPeer& peer;
    const int button;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

bool dragThroughPeer(juce::Component& window, juce::Point<float> from, juce::Point<float> to, int steps)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;
    PeerEvents send(*peer, juce::ModifierKeys::leftButtonModifier);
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
bool rightClickThroughPeer(juce::Component& window, juce::Component& component, juce::Point<int> at)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;
    const auto point = window.getLocalPoint(&component, at).toFloat();
    PeerEvents send(*peer, juce::ModifierKeys::rightButtonModifier);
    send(point, false);
    send(point, true);
    send(point, false);
    return true;
}
} // namespace linqora::testsupport
