#pragma once

// The bottom strip of every editor window: one small button per pending user
// notification, the selected notification's text with its answer buttons (or,
// while nothing is pending, the tooltip of whatever the mouse is over), the
// family's version and the maker's logo.
//
// Everything here runs on the message thread: the manager's change messages
// arrive through SafeChangeBroadcaster's delivery and the status line's poll
// is a message-thread timer. The footer holds the manager by pointer, so the
// manager outlives it; it reads the queue only through the manager's copy,
// taken under the queue lock.

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/VostrelImageLogoComponent.h"

#include "foundation/Notification.h"
#include "foundation/NotificationManager.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace linqora::widgets
{
class FooterBar;

// The selected notification: its text and the answers it offers, right of it.
class FooterNotificationComponent : public juce::Component, public juce::Button::Listener
{
public:
    FooterNotificationComponent();

    // An empty pointer clears the component; the notification already shown
    // changes nothing.
    void showNotification(std::shared_ptr<foundation::Notification> notification);
    // The shown notification's text again (its text function may answer
    // something new), laid out and repainted.
    void refreshText();

    void resized() override;
    // An answer of the shown notification while it is pending: passed to the
    // notification once, which is then no longer pending.
    void buttonClicked(juce::Button* button) override;

    // The caption of an answer's button; empty for an unknown id.
    static juce::String responseCaption(int response);

    std::shared_ptr<foundation::Notification> currentNotification;
    SmallLabel textLabel;
    // One button per answer id 0 to 7, hidden until a notification offers it.
    std::map<int, ActionButton> responseButtons;

private:
    void hideResponses();
};

// One pending notification's button: a small tab captioned with its kind.
class ShowNotificationButton : public juce::Button
{
public:
    ShowNotificationButton(std::shared_ptr<foundation::Notification> notification, FooterBar* footer);

    void clicked() override;
    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // The caption of a notification kind; empty for an unknown kind.
    static juce::String kindCaption(int kind);

    const juce::uint32 colour;
    const std::shared_ptr<foundation::Notification> notification;
    FooterBar* const footer;
};

class FooterBar : public juce::Component, public foundation::SafeChangeListener, public juce::Timer
{
public:
    // Answers the component under the mouse; the desktop's main mouse source
    // by default. Tests give their own, so that the status line needs no display.
    using ComponentUnderMouseQuery = std::function<juce::Component*()>;

    static constexpr int kStatusPeriodMs = 1000;

    explicit FooterBar(foundation::NotificationManager& source, ComponentUnderMouseQuery componentUnderMouse = {});
    ~FooterBar() override;

    // "UpdateNotification" refreshes the shown text only; any other message
    // rebuilds the notification buttons.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    // The status line: the hovered tooltip while nothing is pending.
    void timerCallback() override;

    // Rebuilds one button per active notification, in queue order, keeping
    // the selection by index (the first button when that index is gone).
    void refreshNotifications();

    void paint(juce::Graphics& g) override;
    void resized() override;

    SmallLabel statusLabel;
    std::vector<std::unique_ptr<ShowNotificationButton>> notificationButtons;
    std::unique_ptr<VostrelImageLogoComponent> logo;
    foundation::NotificationManager* notificationManager;
    FooterNotificationComponent notificationComponent;
    SmallLabel versionLabel;

private:
    ComponentUnderMouseQuery componentUnderMouse;
};
} // namespace linqora::widgets
