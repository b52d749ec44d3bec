/*
 * Builds the panel around one hardware manager, lays it out and slides the settings in and out.
 * The cog button's toggle state is the only record of whether the settings are open:
 * `buttonClicked` animates towards it and `resized` places the panel by it. When the desktop's
 * animator reports a change, `changeListenerCallback` settles whether the overlay stays visible.
 * Construction runs from manager to views to starting the creator, and the destructor takes the
 * views down before the manager.
 */
#include "controlpanel/MainContentComponent.h"

#include "controlpanel/ControlPanelSettingsComponent.h"
#include "controlpanel/DeviceTab.h"
#include "controlpanel/access/KmdfDeviceCreator.h"
#include "editor/widgets/IconFonts.h"

namespace linqora::controlpanel
{
namespace
{
constexpr juce::juce_wchar kCogGlyph = 61459;

} // namespace

MainContentComponent::MainContentComponent(uint64_t commandLineUid,
                                           foundation::ApplicationPreferences& programPreferences,
                                           foundation::GlobalPreferencesIfc& globalPreferences,
                                           std::unique_ptr<controlpanel_model::ControlPanelDeviceCreatorIfc> creator)
    : headerBar(makeEmblemDrawable()),
      helpArea(std::make_unique<ControlPanelHelpArea>(programPreferences)),
      cogButton(juce::String::charToString(kCogGlyph), [](float height) { return widgets::getFontAwesome(height); })
{
    // A provisional size; `resized` sets the real one.
    headerBar.setSize(600, 120);
    titleLabel.setText("DEVICE", juce::dontSendNotification);
    titleLabel.setFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain));
    titleLabel.setColour(juce::Label::textColourId, juce::Colour(0xffa0a0a0));
    titleLabel.setJustificationType(juce::Justification::centredLeft);

    cogButton.setColour(widgets::fontButtonGlyphColourId, juce::Colour(kCogGlyphOff));
    cogButton.setColour(widgets::fontButtonGlyphOnColourId, juce::Colour(kCogGlyphOn));
    cogButton.setColour(widgets::fontButtonBackgroundColourId, juce::Colour(kTopBackground));
    cogButton.setColour(widgets::fontButtonBackgroundOnColourId, juce::Colour(kTopBackground));

    // The manager knows the creator before any unit can arrive; the creator
    // starts once every listener of the manager exists.
    if (creator == nullptr)
        creator = std::make_unique<controlpanel_access::KmdfDeviceCreator>();
    hardwareManager = std::make_unique<controlpanel_model::HardwareManager>(std::move(creator));
    deviceTab = std::make_unique<DeviceTab>(*hardwareManager);
    settingsPanel = std::make_unique<ControlPanelSettingsComponent>(globalPreferences, *hardwareManager);
    deviceSelector = std::make_unique<DeviceCombo>(*hardwareManager, commandLineUid);
    hardwareManager->getDeviceCreator().start();

    // Later children lie in front. The overlay therefore covers the device row and tab, the
    // settings panel covers the overlay, and the header bar and cog stay above the panel as it
    // slides past.
    for (juce::Component* child : {deviceTab.get(), static_cast<juce::Component*>(deviceSelector.get()), static_cast<juce::Component*>(&titleLabel),
                                   static_cast<juce::Component*>(&overlay), settingsPanel.get(),
                                   static_cast<juce::Component*>(&headerBar), static_cast<juce::Component*>(helpArea.get()),
                                   static_cast<juce::Component*>(&separator),
                                   static_cast<juce::Component*>(&cogButton)})
        addAndMakeVisible(child);

    cogButton.setClickingTogglesState(true);
    cogButton.addListener(this);
    cogButton.setTooltip("Show settings.");
    deviceSelector->setTooltip("Select active device.");

    // This animator is shared by the whole desktop, so the callback also comes for animations of
    // other components.
    juce::Desktop::getInstance().getAnimator().addChangeListener(this);
    overlay.setAlpha(0.0f);
    // Zero alpha alone would leave the overlay catching mouse clicks, so it is hidden as well.
    overlay.setVisible(false);
}

MainContentComponent::~MainContentComponent()
{
    // The desktop's animator outlives this component, so the listener and any running slide are
    // taken off it before the members go.
    juce::Desktop::getInstance().getAnimator().removeChangeListener(this);
    juce::Desktop::getInstance().getAnimator().cancelAnimation(&overlay, false);
    juce::Desktop::getInstance().getAnimator().cancelAnimation(settingsPanel.get(), false);
    // The views go before the manager they listen to.
    deviceSelector.reset();
    settingsPanel.reset();
    deviceTab.reset();
    hardwareManager.reset();
}

void MainContentComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
    g.setColour(juce::Colour(kTopBackground));
    // The strip is 32 pixels high, 4 more than the header bar; the overlay and the open settings
    // panel both begin at its lower edge.
    g.fillRect(0, 0, getWidth(), std::min(getHeight(), 32));
}

juce::Rectangle<int> MainContentComponent::settingsPanelBounds(bool open) const
{
    const int w = getWidth();
    const int h = getHeight();
    // In a window of 1160 by 624 the open panel starts at 32 and is 624 - 32 - 102 = 490 high.
    // Closed, it is moved up by the full height to -592 and ends at -102, wholly out of sight.
    const juce::Rectangle<int> shown(0, 32, w, std::max(0, std::max(0, h - 32) - settingsBottomGap));
    return open ? shown : shown.translated(0, -h);
}

void MainContentComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int t = std::min(h, topBarHeight);
    headerBar.setBounds(0, 0, w, t);
    const int helpHeight = std::min(h - t, 40);
    helpArea->setBounds(0, h - helpHeight, w, helpHeight);
    // At a height of 624 the top bar takes 28 and the help area 40, which leaves 556. The device
    // row takes 64 of it and the divider 2, so the device tab runs from 92 to 582, just where the
    // divider starts. The `min` and `max` calls shrink the parts when the window is too small for
    // them.
    const int rest = h - t - helpHeight;
    overlay.setBounds(0, t + 4, w, std::max(0, rest - 4));
    separator.setBounds(0, h - helpHeight - 2, w, 2);

    const int row = std::min(rest - 2, 64);
    const int usable = std::max(0, w - 16);
    const int x = 8 + std::min(usable, 7);
    const int rowWidth = usable - 7;
    const int titleHeight = std::min(24, row - 16);
    titleLabel.setBounds(x, t + 8, rowWidth, titleHeight);
    deviceSelector->setBounds(x, t + 8 + titleHeight, rowWidth, std::max(0, row - 16 - titleHeight));
    deviceTab->setBounds(0, t + row, w, rest - 2 - row);

    const int s = std::min(w, 32);
    cogButton.setBounds(w - s + 2, 2, std::max(0, s - 4), std::max(0, std::min(h, 32) - 4));
    // The panel is not moved while it slides.
    if (! juce::Desktop::getInstance().getAnimator().isAnimating(settingsPanel.get()))
    {
        // During a slide the animator owns the bounds, and setting them here would fight it.
        settingsPanel->setBounds(settingsPanelBounds(cogButton.getToggleState()));
        // An open panel shows the settings; a closed one sits above the window, out of sight.
    }
}

void MainContentComponent::buttonClicked(juce::Button* button)
{
    if (button != &cogButton)
        return;
    // The button has already flipped its state when it calls its listeners, so this is the new
    // state. A click in mid-slide simply turns the panel round from where it is.
    const bool open = cogButton.getToggleState();
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Only the alpha changes, as the target bounds are the present ones. The animator makes a
    // component visible when it animates it without a proxy, so the hidden overlay needs no
    // `setVisible` here.
    animator.animateComponent(&overlay, overlay.getBounds(), open ? 1.0f : 0.0f, kSlideMs, false, 0.1, 1.0);
    animator.animateComponent(settingsPanel.get(), settingsPanelBounds(open), 1.0f, kSlideMs, false, 0.1, 1.0);
}

void MainContentComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // A faded-out overlay must stop taking the clicks meant for the device tab.
    if (! juce::Desktop::getInstance().getAnimator().isAnimating(&overlay))
        overlay.setVisible(overlay.getAlpha() != 0.0f);
}
} // namespace linqora::controlpanel
