/*
 * Shows stored preferences and driver values as controls and writes each edit back at once. User
 * edits arrive in buttonClicked, comboBoxChanged and sliderDragEnded and go to the preferences or
 * to the device creator. A change of the preferences comes back through an async update, which
 * reloads controls on the message thread without notifying their listeners, so a reload is not
 * taken for a new edit. A change of the connected units rebuilds the list of performance modes and
 * reads the driver's figures again. The layout fills two columns from the top down, above a
 * version text at the bottom.
 */
#include "controlpanel/ControlPanelSettingsComponent.h"

#include "controlpanel/HelpArea.h"
#include "foundation/FamilyVersion.h"

#include <algorithm>

namespace linqora::controlpanel
{
namespace
{
constexpr juce::uint32 kDescriptionText = 0xffa0a0a0;
constexpr int kLogSwitchHue = 5;
constexpr int kControlWidth = 172;
// Belongs to the "32**" item of the plugin buffer list; the stars tie the two together.
const char* const kBufferSizeNote =
    "\n** 64 samples will be used for Torvasse Aldro, Brennic Aldro and Halvern when a buffer size of 32 is selected.";

// Lays rows out from the top of a column: each row gets what is left at most.
struct Column
{
    int x;
    int width;
    int y;
    int bottom;

    // Moves y by the height really given, not the one asked for, so rows stop at bottom instead of
    // running over the version text. With y at 90 and bottom at 100, row(24) is 10 high and the
    // rows after it get height 0.
    juce::Rectangle<int> row(int height)
    {
        const int h = std::max(0, std::min(height, bottom - y));
        const juce::Rectangle<int> r(x, y, width, h);
        y += h;
        return r;
    }
    void gap(int height) { y = std::min(bottom, y + height); }
};

// A label filling the row left of a control at the row's right end.
void placeRow(juce::Rectangle<int> row, juce::Component& label, juce::Component& control, int controlWidth,
              int controlHeight = -1)
{
    // The control gets its width first and the label what remains: a row 352 wide with a control
    // of 172 leaves 180 for the label. In a row narrower than the control the label shrinks to
    // nothing.
    const int w = std::min(controlWidth, row.getWidth());
    const int h = controlHeight < 0 ? row.getHeight() : std::min(controlHeight, row.getHeight());
    // A control lower than its row is centred in it: 24 in a row of 48 starts 12 below the row's
    // top.
    control.setBounds(row.getRight() - w, row.getY() + (row.getHeight() - h) / 2, w, h);
    label.setBounds(row.withWidth(row.getWidth() - w));
}

void placeToggleRow(juce::Rectangle<int> row, juce::Component& label, juce::Component& toggle)
{
    placeRow(row, label, toggle, 24, 9);
}

juce::Rectangle<int> description(juce::Rectangle<int> row)
{
    return {row.getX() + 8, row.getY(), std::max(0, row.getWidth() - 16), row.getHeight()};
}
} // namespace

// The slider's initialiser reads hooks, since newHooks has been moved from by then. Members are
// initialised in the order of their declaration, so hooks has to be declared before
// safetyMarginSlider.
ControlPanelSettingsComponent::ControlPanelSettingsComponent(foundation::GlobalPreferencesIfc& prefs,
                                                             controlpanel_model::HardwareManager& manager,
                                                             Hooks newHooks)
    : preferences(prefs), hardwareManager(manager), hooks(std::move(newHooks)),
      safetyMarginSlider("", juce::Justification::centredLeft, hooks.sliderHighlight)
{
    hue = 9;
    updateCheckLabel.setTooltip("Engine will check if there is a new version of Linqora available each time it is "
                                "started when this option is set.");
    updateCheckToggle.setTooltip(updateCheckLabel.getTooltip());
    soundCardBufferLabel.setTooltip("");
    performanceModeLabel.setTooltip("");
    inputLatencyLabel.setTooltip("The expected input latency from the currently selected default buffer size. Note "
                                 "that this will be different in applications that select their own buffer size.");
    outputLatencyLabel.setTooltip("The expected output latency from the currently selected buffer size. Note that "
                                  "this will be different in applications that select their own buffer size.");

    for (auto* toggle : {&updateCheckToggle, &autoStartToggle, &mouseWheelToggle, &loggingToggle})
    {
        // With this set, a click flips the state before the listeners are called, so buttonClicked
        // reads the new state.
        toggle->setClickingTogglesState(true);
        toggle->setHue(kLogSwitchHue);
        toggle->addListener(this);
    }
    mouseWheelToggle.setColour(widgets::labeledOnOffButtonBackgroundColourId, juce::Colour(kBackground));
    for (auto* button : {&resetNotificationsButton, &resetMarginButton, &compressLogsButton, &clearLogsButton,
                         &aboutButton})
    {
        button->setColour(widgets::actionButtonColourId, juce::Colour(kBackground));
        button->addListener(this);
    }
    for (auto* label : {static_cast<juce::Label*>(&engineTitle), static_cast<juce::Label*>(&globalPluginTitle),
                        static_cast<juce::Label*>(&pluginTitle), static_cast<juce::Label*>(&loggingTitle),
                        static_cast<juce::Label*>(&driverTitle), static_cast<juce::Label*>(&inputLatencyLabel),
                        static_cast<juce::Label*>(&outputLatencyLabel)})
        label->setColour(juce::Label::textColourId, juce::Colour(kDescriptionText));
    for (auto* label : {&pluginDescription, &safetyMarginDescription, &soundCardDescription,
                        &performanceModeDescription})
    {
        label->setColour(juce::Label::textColourId, juce::Colour(kDescriptionText));
        label->setFont(juce::Font("Grotesk Text 65", 13.0f, juce::Font::plain));
        label->setJustificationType(juce::Justification::topLeft);
    }
    versionLabel.setText(juce::String("Vostrel Linqora\nControl Panel Version ") + foundation::kFamilyVersion,
                         juce::dontSendNotification);
    versionLabel.setFont(juce::Font("Grotesk Text 45", 12.0f, juce::Font::plain));
    versionLabel.setColour(juce::Label::textColourId, juce::Colour(0xfff0f0f0));
    versionLabel.setJustificationType(juce::Justification::centred);

    auto& slider = safetyMarginSlider.getSlider();
    // The interval snaps the slider to multiples of ten from 30 to 170.
    slider.setRange(30.0, 170.0, 10.0);
    slider.setColour(juce::Slider::trackColourId, juce::Colour(0xff1e1e1e));
    slider.addListener(this);

    // Item ids are the buffer sizes themselves, so a stored size can be selected, and a selected
    // one stored, without a lookup table. The plugin sizes come from the device creator, while the
    // sound card's list is fixed.
    for (const int size : hardwareManager.getDeviceCreator().getSupportedBufferSizes())
        pluginBufferCombo.addItem(size == 32 ? juce::String("32**") : juce::String(size), size);
    for (const int size : {64, 128, 256, 512})
        soundCardBufferCombo.addItem(juce::String(size), size);
    for (auto* combo : {&pluginBufferCombo, &soundCardBufferCombo, &performanceModeCombo})
        combo->addListener(this);
    pluginDescription.setText("Smaller buffer size gives lower latency from the plugins, but requires a faster "
                              "computer.\nThis setting does not affect the device's latency when used as a sound card."
                                  + juce::String(kBufferSizeNote),
                              juce::dontSendNotification);

    // The element type is spelled out because the controls' pointers have different types, from
    // which a braced list cannot deduce a common one.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &engineTitle, &updateCheckLabel, &updateCheckToggle, &autoStartLabel, &autoStartToggle,
             &globalPluginTitle, &mouseWheelToggle, &resetNotificationsLabel, &resetNotificationsButton, &pluginTitle,
             &pluginBufferLabel, &pluginBufferCombo, &pluginDescription, &safetyMarginLabel, &safetyMarginSlider,
             &resetMarginButton, &safetyMarginDescription, &loggingTitle, &compressLogsLabel, &compressLogsButton,
             &loggingLabel, &loggingToggle, &clearLogsButton, &aboutButton, &driverTitle, &soundCardBufferLabel,
             &soundCardBufferCombo, &soundCardDescription, &performanceModeLabel, &performanceModeCombo,
             &performanceModeDescription, &inputLatencyLabel, &outputLatencyLabel, &versionLabel})
        addAndMakeVisible(child);

    updateCheckToggle.setToggleState(preferences.getCheckForUpdates(), juce::dontSendNotification);
    autoStartToggle.setToggleState(preferences.getAutoStartEngine(), juce::dontSendNotification);
    // Has to follow the filling of both buffer lists, since a size is selected by its item id and
    // shows as blank while no such item exists.
    showStoredValues();

    preferences.addListener(this);
    hardwareManager.addListener(this);
    refreshPerformanceModes();
    updateDriverInfo();
}

ControlPanelSettingsComponent::~ControlPanelSettingsComponent()
{
    // The listener goes before the pending update is cancelled. In the other order a change on the
    // reload thread could post a new update after the cancel, for a component that is being
    // destroyed.
    preferences.removeListener(this);
    hardwareManager.removeListener(this);
    cancelPendingUpdate();
    safetyMarginSlider.getSlider().removeListener(this);
}

// Sets the slider and the reset button together from the stored margin, so the button can be
// clicked only while there is something to reset.
void ControlPanelSettingsComponent::showStoredMargin()
{
    const int margin = preferences.getLinqoraBufferSafetyMargin();
    safetyMarginSlider.setValueFromModel(margin, juce::dontSendNotification);
    resetMarginButton.setEnabled(margin != kDefaultSafetyMargin);
}

// Serves both the constructor and the later reloads. The controls are set without notification;
// otherwise showing a value would call the listeners here and write it to the preferences again.
void ControlPanelSettingsComponent::showStoredValues()
{
    mouseWheelToggle.setToggleState(preferences.getSliderMouseWheel(), juce::dontSendNotification);
    pluginBufferCombo.setSelectedId(preferences.getLinqoraBufferSize(), juce::dontSendNotification);
    soundCardBufferCombo.setSelectedId(preferences.getAsioBufferSize(), juce::dontSendNotification);
    // The switch knows only on and off: any level but "off" shows as on. Switching off and on
    // again therefore stores "debug", whatever level was there before.
    loggingToggle.setToggleState(preferences.getLogLevel() != "off", juce::dontSendNotification);
    showStoredMargin();
}

void ControlPanelSettingsComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
}

// The margin reset writes the preference only; slider and reset button take the value from there
// in showStoredMargin.
void ControlPanelSettingsComponent::buttonClicked(juce::Button* button)
{
    if (button == &updateCheckToggle)
        preferences.setCheckForUpdates(updateCheckToggle.getToggleState());
    else if (button == &autoStartToggle)
        preferences.setAutoStartEngine(autoStartToggle.getToggleState());
    else if (button == &mouseWheelToggle)
        preferences.setSliderMouseWheel(mouseWheelToggle.getToggleState());
    else if (button == &resetNotificationsButton)
        preferences.resetNotificationDismissals();
    else if (button == &resetMarginButton)
        preferences.setLinqoraBufferSafetyMargin(kDefaultSafetyMargin);
    else if (button == &loggingToggle)
        preferences.setLogLevel(loggingToggle.getToggleState() ? "debug" : "off");
    else if (button == &compressLogsButton)
        compressLogs(hooks.logs);
    else if (button == &clearLogsButton)
        clearLogs(hooks.logs, preferences);
    else if (button == &aboutButton)
    {
        // A hook, when set, replaces the built-in about box.
        if (hooks.showAbout)
            hooks.showAbout();
        else
            showAboutBox(getTopLevelComponent());
    }
}

void ControlPanelSettingsComponent::comboBoxChanged(juce::ComboBox* box)
{
    // The two buffer lists use the size as item id, but a performance mode has its driver value
    // plus one, so one is taken off again: id 1 sends mode 0.
    if (box == &pluginBufferCombo)
        preferences.setLinqoraBufferSize(pluginBufferCombo.getSelectedId());
    else if (box == &soundCardBufferCombo)
        preferences.setAsioBufferSize(soundCardBufferCombo.getSelectedId());
    else if (box == &performanceModeCombo)
        hardwareManager.getDeviceCreator().setPerformanceMode(performanceModeCombo.getSelectedId() - 1);
    // Runs after the new value has been handed over, so the latencies shown are those the device
    // creator reports with it.
    updateDriverInfo();
}

void ControlPanelSettingsComponent::sliderDragEnded(juce::Slider* slider)
{
    // The margin is stored once, when the drag ends, and not for the values passed on the way. The
    // slider works in doubles, hence the rounding to the integer that is stored.
    if (slider == &safetyMarginSlider.getSlider())
        preferences.setLinqoraBufferSafetyMargin(juce::roundToInt(slider->getValue()));
}

void ControlPanelSettingsComponent::globalPreferencesChanged()
{
    // Called under the preferences' lock, on the reload thread for another
    // program's change: the controls follow on the message thread.
    triggerAsyncUpdate();
}

// Changes that arrive before the message thread gets here are merged into one call. That loses
// nothing, because the values are read from the preferences now and not carried along with each
// change.
void ControlPanelSettingsComponent::handleAsyncUpdate()
{
    showStoredValues();
    safetyMarginSlider.updateValueLabel();
}

// Works on the controls directly, without the detour of an async update, so it has to be called on
// the message thread.
void ControlPanelSettingsComponent::devicesChanged()
{
    refreshPerformanceModes();
}

void ControlPanelSettingsComponent::refreshPerformanceModes()
{
    auto& creator = hardwareManager.getDeviceCreator();
    // Cleared without notification: otherwise comboBoxChanged could run with nothing selected, and
    // the id 0 of an empty box would go to the driver as mode -1.
    performanceModeCombo.clear(juce::dontSendNotification);
    for (int i = 0; i < creator.getNumPerformanceModes(); ++i)
    {
        const int value = creator.getPerformanceModeId(i);
        const std::string name = creator.getPerformanceModeName(i);
        // JUCE keeps item id 0 for "nothing selected", so ids are the mode's value plus one and
        // value 0 gets id 1. A value of -1 would land on the reserved 0 and is left out, as is a
        // mode without a name.
        if (! name.empty() && value != -1)
            performanceModeCombo.addItem(name, value + 1);
    }
    // Performance mode and sound card buffer can be changed only while at least one unit is
    // connected; the plugin buffer size stays editable without one.
    const bool anyUnit = ! hardwareManager.getConnectedDeviceUids().empty();
    performanceModeCombo.setEnabled(anyUnit);
    soundCardBufferCombo.setEnabled(anyUnit);
    updateDriverInfo();
}

// Called from comboBoxChanged among others, so it sets the combo boxes without notification; a
// notifying change here would lead back into comboBoxChanged.
void ControlPanelSettingsComponent::updateDriverInfo()
{
    auto& creator = hardwareManager.getDeviceCreator();
    if (const auto current = creator.getCurrentPerformanceMode())
        performanceModeCombo.setSelectedItemIndex(*current, juce::dontSendNotification);
    inputLatencyLabel.setText(juce::String::formatted("Expected input latency: %.1fms",
                                                      static_cast<double>(creator.getExpectedInputLatencyMs())),
                              juce::dontSendNotification);
    outputLatencyLabel.setText(juce::String::formatted("Expected output latency: %.1fms",
                                                       static_cast<double>(creator.getExpectedOutputLatencyMs())),
                               juce::dontSendNotification);
    // The size shown is the stored one, not the one just clicked, so the box falls back to the
    // preference if the two differ.
    soundCardBufferCombo.setSelectedId(preferences.getAsioBufferSize(), juce::dontSendNotification);
}

void ControlPanelSettingsComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The margins are 44 at each side, 20 at the top and 24 at the bottom. At 800 by 600 that
    // leaves 712 by 556.
    const int innerWidth = std::max(0, w - 88);
    const int innerHeight = std::max(0, h - 44);
    // The version text takes its height first, so in a very low window the columns lose their
    // space before it does. At a height of 600 it covers 544 to 576, and the columns end at 544.
    const int versionHeight = std::min(innerHeight, 32);
    versionLabel.setBounds(44, 20 + innerHeight - versionHeight, innerWidth, versionHeight);
    const int bottom = 20 + innerHeight - versionHeight;

    // Each row() and gap() call moves the column down, so the order of the calls is the order on
    // screen, and a row put in between shifts those below it.
    Column left{44, std::max(0, innerWidth / 2 - 4), 20, bottom};
    engineTitle.setBounds(left.row(28));
    left.gap(rowGap);
    placeToggleRow(left.row(24), updateCheckLabel, updateCheckToggle);
    left.gap(rowGap);
    placeToggleRow(left.row(24), autoStartLabel, autoStartToggle);
    left.gap(rowGap);
    globalPluginTitle.setBounds(left.row(24));
    left.gap(rowGap);
    mouseWheelToggle.setBounds(left.row(24));
    placeRow(left.row(24), resetNotificationsLabel, resetNotificationsButton, std::min(left.width, 140));
    left.gap(4 * rowGap);
    pluginTitle.setBounds(left.row(28));
    placeRow(left.row(24), pluginBufferLabel, pluginBufferCombo, kControlWidth);
    pluginDescription.setBounds(description(left.row(100)));
    left.gap(rowGap);
    {
        const auto row = left.row(32);
        // The label takes up to 150 and the button 50 at the right end; the slider gets the rest
        // less a gap of 10. In a column 352 wide that is 142, and in a narrow one it stops at 0
        // instead of going negative.
        const int labelWidth = std::min(row.getWidth(), 150);
        safetyMarginLabel.setBounds(row.withWidth(labelWidth));
        resetMarginButton.setBounds(row.getRight() - 50, row.getY() + 5, std::min(50, row.getWidth()),
                                    std::min(22, row.getHeight()));
        safetyMarginSlider.setBounds(row.getX() + labelWidth, row.getY(),
                                     std::max(0, row.getWidth() - labelWidth - 50 - 10), row.getHeight());
    }
    safetyMarginDescription.setBounds(description(left.row(40)));

    // The columns lie 8 apart: at a width of 800 the left one covers 44 to 396 and the right one
    // 404 to 756. Subtracting the half, instead of halving again, gives the odd pixel to the right
    // column, which keeps its right edge at the margin.
    Column right{innerWidth / 2 + 48, std::max(0, innerWidth - innerWidth / 2 - 4), 20, bottom};
    driverTitle.setBounds(right.row(28));
    right.gap(rowGap);
    placeRow(right.row(24), performanceModeLabel, performanceModeCombo, kControlWidth);
    performanceModeDescription.setBounds(description(right.row(40)));
    // The row is twice as high as the control, which leaves the label beside it room for a second
    // line.
    placeRow(right.row(48), soundCardBufferLabel, soundCardBufferCombo, kControlWidth, 24);
    soundCardDescription.setBounds(description(right.row(40)));
    right.gap(rowGap);
    {
        const auto row = right.row(24);
        // Both labels share the row at its middle; with an odd width the output label is one pixel
        // wider, so no gap remains.
        inputLatencyLabel.setBounds(row.withWidth(row.getWidth() / 2));
        outputLatencyLabel.setBounds(row.withTrimmedLeft(row.getWidth() / 2));
    }
    right.gap(3 * rowGap);
    loggingTitle.setBounds(right.row(28));
    placeToggleRow(right.row(24), loggingLabel, loggingToggle);
    right.gap(rowGap);
    placeRow(right.row(24), compressLogsLabel, compressLogsButton, kControlWidth);
    right.gap(rowGap);
    clearLogsButton.setBounds(right.row(24));
    right.gap(rowGap);
    aboutButton.setBounds(right.row(24));
}
} // namespace linqora::controlpanel
