/*
 * Draws a clickable strip that tells of a newer version, opens its link on a click and slides
 * between two rectangles. The parent supplies the resting place through setShownBounds, and the
 * slid-out place is derived from it. A change message makes the strip visible and animates it in;
 * a click on a shown strip opens the link and starts the slide out. The hidden flag carries the
 * state between these paths, and visibilityChanged sets it again whenever the component's
 * visibility changes.
 */
#include "engine/window/UpdateNotificationComponent.h"

#include "foundation/VostrelLogger.h"
#include "platform/desktop/UrlOpener.h"

namespace linqora::engine_window
{
const char* getSupportPageUrl()
{
    return LINQORA_SUPPORT_PAGE_URL;
}

bool isWebLink(const juce::URL& link)
{
    const juce::String scheme = link.getScheme().toLowerCase();
    return (scheme == "http" || scheme == "https") && link.getDomain().isNotEmpty();
}

namespace
{
void openLink(const juce::URL& link)
{
    const juce::String text = link.toString(true);
    if (! isWebLink(link))
    {
        foundation::getGlobalLogger()->warn("Not opening \"{}\": only web links are opened", text.toStdString());
        return;
    }
    desktop::openInDesktop(text.toStdString());
}
} // namespace

void UpdateNotificationComponent::show()
{
    juce::Desktop::getInstance().getAnimator().animateComponent(this, shownBounds, 1.0f, kAnimationMs, false, 1.0,
                                                                1.0);
    hidden = false;
}

void UpdateNotificationComponent::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    // Leaves 4 pixels free above and below. At 250 by 32, c is 24: the body covers 230 by 24 from
    // (0, 4), and the arrow's tip lies at (250, 16). The clamp keeps a strip lower than 8 pixels
    // from getting a negative height.
    const float c = static_cast<float>(juce::jmax(0, getHeight() - 8));
    juce::Path arrow;
    arrow.addTriangle(w - 20.0f, 4.0f, w, 4.0f + c / 2.0f, w - 20.0f, c + 4.0f);
    g.setColour(juce::Colour(0xff505050));
    g.fillPath(arrow);
    const juce::Rectangle<int> body(0, 4, juce::jmax(0, getWidth() - 20), static_cast<int>(c));
    g.setColour(juce::Colour(0xff646464));
    g.fillRect(body);
    g.setColour(juce::Colour(0xfff0f0f0));
    g.setFont(juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain));
    g.drawText(text, body, juce::Justification::centred, true);
}

void UpdateNotificationComponent::setShownBounds(juce::Rectangle<int> bounds)
{
    shownBounds = bounds;
    if (juce::Desktop::getInstance().getAnimator().isAnimating(this))
        return;
    // A strip the user slid out stays out when the window lays out again.
    setBounds(hidden && isVisible() ? slidOutBounds() : shownBounds);
}

juce::Rectangle<int> UpdateNotificationComponent::slidOutBounds() const
{
    // A strip 250 wide moves 300 to the right, which leaves a gap of 50 beyond its old right edge.
    return shownBounds.translated(shownBounds.getWidth() + 50, 0);
}

void UpdateNotificationComponent::visibilityChanged()
{
    hidden = ! isVisible();
}

void UpdateNotificationComponent::mouseUp(const juce::MouseEvent&)
{
    if (! hidden)
        openLink(link);
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (animator.isAnimating(this))
        return;
    if (hidden)
    {
        setVisible(true);
        show();
    }
    else
    {
        animator.animateComponent(this, slidOutBounds(), 1.0f, kAnimationMs, false, 1.0, 1.0);
        hidden = true;
    }
}

void UpdateNotificationComponent::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    setVisible(true);
    show();
}
} // namespace linqora::engine_window
