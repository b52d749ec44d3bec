#include "editor/widgets/FooterBar.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include "foundation/FamilyVersion.h"
#include "foundation/SharedStateIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
namespace
{
constexpr juce::uint32 kFooterBackground = 0xff2b2b2b;
constexpr juce::uint32 kGrey = 0xff646464;
constexpr juce::uint32 kErrorRed = 0xffdf575d;
constexpr juce::uint32 kWhite = 0xfff0f0f0;
constexpr juce::uint32 kDarkText = 0xff202020;
constexpr juce::uint32 kStatusText = 0xffc8c8c8;

constexpr int kNumResponses = 8;
constexpr int kLogoStrip = 136;
constexpr int kLogoGap = 24;
constexpr int kVersionWidth = 100;
constexpr int kEmptyWidth = 108;
constexpr int kMargin = 12;
constexpr int kRightSpare = 80;
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 12;
constexpr int kButtonPitch = 56;

juce::uint32 colourOfKind(int kind)
{
    switch (kind)
    {
    case foundation::Notification::Error: return kErrorRed;
    case foundation::Notification::Question: return kWhite;
    default: return kGrey;
    }
}

juce::Font smallTextFont(juce::Component& component)
{
    return juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(fontPointHeightOf(component));
}

// Each of red, green and blue moved two sevenths of the way to white.
juce::Colour brightened(juce::uint32 argb)
{
    const juce::Colour c(argb);
    auto up = [](juce::uint8 v) { return static_cast<juce::uint8>(255 - (255 - v) * 5 / 7); };
    return juce::Colour(up(c.getRed()), up(c.getGreen()), up(c.getBlue()), c.getAlpha());
}
} // namespace

// --- FooterNotificationComponent ---------------------------------------------

FooterNotificationComponent::FooterNotificationComponent() : textLabel({})
{
    textLabel.setFont(smallTextFont(*this));
    addAndMakeVisible(textLabel);
    for (int response = 0; response < kNumResponses; ++response)
    {
        auto& button = responseButtons.try_emplace(response, responseCaption(response), juce::String()).first->second;
        button.setColour(actionButtonColourId, juce::Colour(0x00000000));
        button.setColour(actionButtonOnColourId, juce::Colour(0x00000000));
        button.addListener(this);
        addChildComponent(button);
    }
}

juce::String FooterNotificationComponent::responseCaption(int response)
{
    static const char* const captions[kNumResponses] = {"Ok",      "Cancel",       "Yes",         "No",
                                                        "Close",   "Dismiss",      "Plugin State", "Device State"};
    if (response < 0 || response >= kNumResponses)
        return {};
    return juce::translate(captions[response]);
}

void FooterNotificationComponent::hideResponses()
{
    textLabel.setText({}, juce::dontSendNotification);
    for (auto& [response, button] : responseButtons)
        button.setVisible(false);
}

void FooterNotificationComponent::showNotification(std::shared_ptr<foundation::Notification> notification)
{
    if (notification == nullptr)
    {
        currentNotification.reset();
        hideResponses();
        return;
    }
    if (notification == currentNotification)
        return;
    currentNotification = std::move(notification);
    hideResponses();
    textLabel.setText(currentNotification->getText(), juce::dontSendNotification);
    for (const auto response : currentNotification->getButtons())
        if (auto found = responseButtons.find(response); found != responseButtons.end())
            found->second.setVisible(true);
    textLabel.setColour(smallLabelTextColourId,
                        juce::Colour(currentNotification->getLevel() == foundation::Notification::Error ? kErrorRed
                                                                                                       : kWhite));
    resized();
    repaint();
}

void FooterNotificationComponent::refreshText()
{
    if (currentNotification == nullptr)
        return;
    textLabel.setText(currentNotification->getText(), juce::dontSendNotification);
    resized();
    repaint();
}

void FooterNotificationComponent::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int labelHeight = std::min(height, 24);
    textLabel.setBounds(0, height - labelHeight, width, labelHeight);
    if (currentNotification == nullptr)
        return;

    const int textWidth = static_cast<int>(std::ceil(textLabel.getFont().getStringWidthFloat(textLabel.getText())));
    const int buttonHeight = std::max(0, height - 12);
    int captionWidth = 0;
    for (auto& [response, button] : responseButtons)
        if (button.isVisible())
        {
            const auto font = getLookAndFeel().getTextButtonFont(button, buttonHeight);
            captionWidth = std::max(captionWidth,
                                    static_cast<int>(std::ceil(font.getStringWidthFloat(button.getButtonText()))));
        }
    int x = textWidth + 10;
    int free = std::max(0, width - x);
    for (const auto response : currentNotification->getButtons())
    {
        const auto found = responseButtons.find(response);
        if (found == responseButtons.end())
            continue;
        const int share = std::min(free, captionWidth + 20);
        found->second.setBounds(x + 4, 6, std::max(0, share - 8), buttonHeight);
        x += share;
        free -= share;
    }
}

void FooterNotificationComponent::buttonClicked(juce::Button* clicked)
{
    // A copy: the answer's callback may post or drop notifications.
    const auto notification = currentNotification;
    if (notification == nullptr || ! notification->isActive())
        return;
    for (auto& [response, button] : responseButtons)
        if (&button == clicked)
        {
            notification->setResponse(static_cast<foundation::Notification::Response>(response));
            if (notification->isActive())
                notification->deactivate();
            return;
        }
}

// --- ShowNotificationButton ---------------------------------------------------

ShowNotificationButton::ShowNotificationButton(std::shared_ptr<foundation::Notification> shown, FooterBar* owner)
    : juce::Button("Notification"),
      colour(colourOfKind(shown->getLevel())),
      notification(std::move(shown)),
      footer(owner)
{
    setClickingTogglesState(true);
    setRadioGroupId(1);
}

juce::String ShowNotificationButton::kindCaption(int kind)
{
    switch (kind)
    {
    case foundation::Notification::Error: return "Error";
    case foundation::Notification::Question: return "Question";
    case foundation::Notification::Warning: return "Warning";
    case foundation::Notification::Info: return "Info";
    default: return {};
    }
}

void ShowNotificationButton::clicked()
{
    footer->notificationComponent.showNotification(notification);
}

void ShowNotificationButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool)
{
    const bool on = getToggleState();
    const bool error = notification->getLevel() == foundation::Notification::Error;
    if (on)
    {
        g.fillAll(juce::Colour(error ? kErrorRed : kWhite));
    }
    else if (isMouseOverButton)
    {
        g.fillAll(brightened(colour));
    }
    else
    {
        g.setColour(juce::Colour(error ? kErrorRed : kGrey));
        g.drawRect(getLocalBounds().toFloat(), 1.0f);
    }
    g.setColour(juce::Colour(on ? kDarkText : kWhite));
    g.setFont(juce::Font(8.0f));
    g.drawText(kindCaption(notification->getLevel()), getLocalBounds(), juce::Justification::centred, true);
}

// --- FooterBar ------------------------------------------------------------------

FooterBar::FooterBar(foundation::NotificationManager& source, ComponentUnderMouseQuery query)
    : statusLabel({}),
      notificationManager(&source),
      versionLabel({}),
      componentUnderMouse(query ? std::move(query) : ComponentUnderMouseQuery([] {
          return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
      }))
{
    logo = std::make_unique<VostrelImageLogoComponent>();
    addAndMakeVisible(*logo);
    addAndMakeVisible(notificationComponent);
    notificationManager->addChangeListener(this);

    addAndMakeVisible(statusLabel);
    statusLabel.setColour(smallLabelBackgroundColourId, juce::Colour(kFooterBackground));
    statusLabel.setColour(smallLabelTextColourId, juce::Colour(kStatusText));
    statusLabel.setFont(smallTextFont(*this));
    statusLabel.setInterceptsMouseClicks(false, false);

    addAndMakeVisible(versionLabel);
    versionLabel.setFont(juce::Font("Grotesk Text 45", 12.0f, juce::Font::plain).withPointHeight(12.0f));
    versionLabel.setJustificationType(juce::Justification::centred);
    versionLabel.setColour(smallLabelTextColourId, juce::Colour(kGrey));
    versionLabel.setText("Version " + juce::String(foundation::kFamilyVersion), juce::dontSendNotification);

    startTimer(kStatusPeriodMs);
    refreshNotifications();
}

FooterBar::~FooterBar()
{
    notificationManager->removeChangeListener(this);
}

void FooterBar::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source->getCurrentMessage() == foundation::ids::UpdateNotification
        && notificationComponent.currentNotification != nullptr)
    {
        notificationComponent.refreshText();
        return;
    }
    refreshNotifications();
}

void FooterBar::timerCallback()
{
    if (notificationButtons.empty())
        if (auto* client = dynamic_cast<juce::TooltipClient*>(componentUnderMouse()))
            if (const auto tooltip = client->getTooltip(); tooltip.isNotEmpty())
            {
                statusLabel.setText(tooltip, juce::dontSendNotification);
                statusLabel.setColour(smallLabelBackgroundColourId, juce::Colour(kFooterBackground));
                return;
            }
    statusLabel.setText({}, juce::dontSendNotification);
    statusLabel.setColour(smallLabelBackgroundColourId, juce::Colour(0x00000000));
}

void FooterBar::refreshNotifications()
{
    std::vector<std::shared_ptr<foundation::Notification>> active;
    for (auto& notification : notificationManager->getNotifications())
        if (notification->isActive())
            active.push_back(std::move(notification));

    int selected = -1;
    for (size_t i = 0; i < notificationButtons.size(); ++i)
        if (notificationButtons[i]->getToggleState())
        {
            selected = static_cast<int>(i);
            break;
        }

    for (auto& button : notificationButtons)
        removeChildComponent(button.get());
    notificationButtons.clear();

    for (auto& notification : active)
    {
        auto button = std::make_unique<ShowNotificationButton>(notification, this);
        addAndMakeVisible(*button);
        notificationButtons.push_back(std::move(button));
        resized();
    }

    if (notificationButtons.empty())
    {
        notificationComponent.showNotification({});
        return;
    }
    if (selected < 0 || selected >= static_cast<int>(notificationButtons.size()))
        selected = 0;
    auto& chosen = *notificationButtons[static_cast<size_t>(selected)];
    chosen.setToggleState(true, juce::dontSendNotification);
    notificationComponent.showNotification(chosen.notification);
}

void FooterBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kFooterBackground));
    if (getWidth() > 0)
    {
        g.setColour(juce::Colour(kGrey));
        g.fillRect(0, 0, getWidth(), 1);
    }
}

void FooterBar::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    int left = 0;
    int right = width;
    auto takeRight = [&](int wanted) {
        const int taken = std::min(wanted, right - left);
        right -= taken;
        return taken;
    };

    const int logoStrip = takeRight(kLogoStrip);
    logo->setBounds(right, 0, std::max(0, logoStrip - kLogoGap), height);
    const int version = takeRight(kVersionWidth);
    versionLabel.setBounds(right, 0, version, height);
    takeRight(kEmptyWidth);
    const int margin = std::min(kMargin, right - left);
    left += margin;
    const int rest = right - left;

    const int top = std::min(height, 16);
    int x = margin + (std::min(rest, kButtonWidth) - kButtonWidth) / 2;
    const int y = (top - kButtonHeight) / 2 + 2;
    for (auto& button : notificationButtons)
    {
        button->setBounds(x, y, kButtonWidth, kButtonHeight);
        x += kButtonPitch;
    }
    notificationComponent.setBounds(margin, top - 16, std::max(0, rest - kRightSpare), std::max(0, height - top + 16));
    statusLabel.setBounds(margin, top - 12, std::max(0, rest - kRightSpare), std::max(0, height - top + 12));
}
} // namespace linqora::widgets
