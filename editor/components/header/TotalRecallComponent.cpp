/*
 * Shows and drives the total recall session from two sources: the plug-in state, which says
 * whether an image is stored, and the manager, which says whether the unit's session is active.
 * Button clicks write properties or send commands and don't update the labels themselves; the view
 * changes when one of the two sources broadcasts and changeListenerCallback picks the matching
 * update. The session id made on ENABLE NOW goes both to the unit and into the plug-in state. The
 * popup is built anew on each click of its header button, so it starts from the current state.
 */
#include "editor/components/header/TotalRecallComponent.h"

#include "editor/components/ComponentsModel.h"
#include "editor/components/header/HeaderPopups.h"
#include "editor/core/TotalRecallManager.h"
#include "foundation/SharedStateIdentifiers.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace ids = foundation::ids;

namespace
{
const juce::Colour kBackground{0xff303030};
// These are the values statusLed.state takes; setLedState compares against the last one to skip
// needless repaints.
constexpr int kLedActive = 1;
constexpr int kLedInactive = 4;
constexpr int kTotalRecallHue = 4;
} // namespace

// The arithmetic is unsigned, so a large product wraps instead of overflowing, and the shift
// leaves bits 16 to 47 as the id. For nowMs = 1 the sum is 0x5DEECE678, which gives 0x5DEEC, or
// 384748. The same clock value gives the same id, which is what makes a fixed clock useful.
uint32_t makeTotalRecallSessionId(int64_t nowMs)
{
    const auto t = static_cast<uint64_t>(nowMs);
    return static_cast<uint32_t>((t * 0x5DEECE66DULL + 11) >> 16);
}

// The hour is on the 24-hour clock and isn't padded, but the minutes are, so five past nine reads
// "9:05".
juce::String formatTotalRecallTimestamp(int64_t ms)
{
    const juce::Time time(ms);
    return juce::String(time.getDayOfMonth()) + " " + time.getMonthName(true) + " " + juce::String(time.getYear())
           + " " + juce::String(time.getHours()) + ":" + juce::String(time.getMinutes()).paddedLeft('0', 2);
}

// An empty clock is replaced by the system time, so buttonClicked can call clock without a check.
TotalRecallComponent::TotalRecallComponent(editor_core::SynthAudioProcessor& p, WallClock c)
    : processor(p), clock(c ? std::move(c) : WallClock{[] { return juce::Time::currentTimeMillis(); }}),
      pluginState(std::dynamic_pointer_cast<editor_core::SynthPluginState>(p.getPluginState())),
      manager(p.getTotalRecallManager()), device(totalRecallDeviceOf(p))
{
    // The rest of the class uses both pointers without testing them, so the processor has to
    // supply a SynthPluginState and a manager.
    jassert(pluginState != nullptr && manager != nullptr);
    statusLed.setSize(32, 32);
    statusLed.backgroundColour = kBackground;
    statusLed.state = kLedInactive;
    for (auto* button : {&syncButton, &disableButton, &reactivateButton, &closeButton})
        button->setColour(widgets::actionButtonColourId, kBackground);
    autoSyncToggle.setColour(0x2306506, kBackground);
    autoSyncToggle.setClickingTogglesState(true);
    autoSyncToggle.setTooltip("Automatic Sync will synchronize your device with your DAW without you having to "
                              "remember to save the device state manually, just save your project.");

    for (auto* child : std::initializer_list<juce::Component*>{&heading, &infoLabel, &syncButton, &disableButton,
                                                               &autoSyncToggle, &statusLabel, &reactivateButton,
                                                               &statusLed, &closeButton})
        addAndMakeVisible(child);
    for (auto* button : std::initializer_list<juce::Button*>{&syncButton, &disableButton, &autoSyncToggle,
                                                             &reactivateButton, &closeButton})
        button->addListener(this);
    // Listening starts before the first reading below, so a change made after that reading still
    // arrives as a message. The reading itself is needed because listeners hear of later changes,
    // not of the present state.
    pluginState->addChangeListener(this);
    manager->addChangeListener(this);

    updateFromState(ids::TotalRecallDataCompressed);
    updateFromState(ids::TotalRecallAutoSyncEnabled);
    updateSessionStatus();
    setHue(kTotalRecallHue);
}

// The state and the manager are shared and can outlive the popup, so both must forget this
// listener before it goes.
TotalRecallComponent::~TotalRecallComponent()
{
    manager->removeChangeListener(this);
    pluginState->removeChangeListener(this);
}

bool TotalRecallComponent::isSessionActiveInDevice() const
{
    return device.getTotalRecallState().getSessionId() != 0
           && manager->getDeviceState() == editor_core::kTotalRecallSessionActive;
}

// The id is the name of the changed property, and ids other than these two are ignored. A stored
// image decides the wording as well as whether the session controls show at all.
void TotalRecallComponent::updateFromState(const juce::Identifier& id)
{
    if (id == ids::TotalRecallDataCompressed)
    {
        const bool held = pluginState->hasTotalRecallSession();
        if (held)
            infoLabel.setText("Total Recall is enabled. The device state was last synced at "
                                  + formatTotalRecallTimestamp(pluginState->getInt64Property(ids::TotalRecallTimestamp, 0)),
                              juce::dontSendNotification);
        else
            infoLabel.setText("The device state can optionally be stored and managed by the plugin, for Total Recall.",
                              juce::dontSendNotification);
        syncButton.setButtonText(held ? "SYNC NOW" : "ENABLE NOW");
        for (auto* part : std::initializer_list<juce::Component*>{&disableButton, &autoSyncToggle, &statusLabel,
                                                                  &statusLed, &reactivateButton})
            part->setVisible(held);
    }
    else if (id == ids::TotalRecallAutoSyncEnabled)
    {
        // A notification here would run buttonClicked and write the value just read straight back
        // to the state. Without a stored property the switch shows on.
        autoSyncToggle.setToggleState(pluginState->getBoolProperty(ids::TotalRecallAutoSyncEnabled, true),
                                      juce::dontSendNotification);
    }
}

void TotalRecallComponent::setLedState(int state)
{
    if (statusLed.state == state)
        return;
    statusLed.state = state;
    statusLed.repaint();
}

void TotalRecallComponent::updateSessionStatus()
{
    if (isSessionActiveInDevice())
    {
        statusLabel.setText("Total Recall session is active in the device!", juce::dontSendNotification);
        syncButton.setEnabled(true);
        setLedState(kLedActive);
    }
    else
    {
        statusLabel.setText("Total Recall session is not active in the device!", juce::dontSendNotification);
        setLedState(kLedInactive);
        // With an image stored but no active session, SYNC NOW is off and REACTIVATE is the way
        // on. Without an image the same button reads ENABLE NOW and has to stay usable to start
        // the first session.
        syncButton.setEnabled(! pluginState->hasTotalRecallSession());
    }
}

void TotalRecallComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == pluginState.get())
        updateFromState(source->getCurrentMessage());
    else if (source == manager.get())
        updateSessionStatus();
}

void TotalRecallComponent::buttonClicked(juce::Button* button)
{
    if (button == &syncButton)
    {
        // One button serves two purposes: without an active session it creates one under a new id,
        // otherwise it syncs the session whose id the unit reports.
        if (! isSessionActiveInDevice())
        {
            const uint32_t id = makeTotalRecallSessionId(clock());
            // The follow-up first: the unit's acceptance may come on another
            // thread before the send returns.
            manager->setPendingState(editor_core::kTotalRecallDeviceIsMaster);
            device.sendTotalRecallCommand(editor_core::kTotalRecallCreateNewSessionRequest, id);
            // The property is a signed int, so ids from 2147483648 up are stored as negative
            // numbers; readers cast back to uint32_t to get the id that was sent.
            pluginState->setIntProperty(ids::TotalRecallSessionId, static_cast<int>(id));
        }
        else
        {
            device.sendTotalRecallCommand(editor_core::kTotalRecallSyncDeviceToHost,
                                          device.getTotalRecallState().getSessionId());
            // Not waited for: the image reaches the plug-in state on its own.
            device.requestProjectUpdate();
        }
    }
    else if (button == &disableButton)
    {
        pluginState->setIntProperty(ids::TotalRecallSessionId, 0);
        pluginState->setTotalRecallData({});
        device.sendTotalRecallCommand(editor_core::kTotalRecallSessionAbort, 0);
    }
    else if (button == &autoSyncToggle)
    {
        // The button has already toggled itself when this callback runs, so getToggleState returns
        // the new choice.
        pluginState->setBoolProperty(ids::TotalRecallAutoSyncEnabled, autoSyncToggle.getToggleState());
    }
    else if (button == &reactivateButton)
    {
        processor.initiateTotalRecallSession();
    }
    else if (button == &closeButton)
    {
        closeEnclosingPopup(*this);
    }
}

// The tab measures at most 60 by 16, like the close button in resized, so the two sizes have to
// change together.
void TotalRecallComponent::paint(juce::Graphics& g)
{
    paintTabbedFrame(g, getWidth(), getHeight(), std::min(getWidth(), 60), std::min(getHeight(), 16));
}

// Parts are stacked from the top by take, and a call whose result is dropped is a gap. At the
// normal 292 by 266 the heading starts at 36, the info text at 68, the button row at 104, the
// toggle at 136, the status at 172 and REACTIVATE at 208. Widths are clamped to 0 so that a tiny
// popup never gets negative bounds.
void TotalRecallComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    closeButton.setBounds(w - std::min(w, 60), 0, std::min(w, 60), std::min(h, 16));
    const int contentWidth = std::max(w - 48, 0);
    int y = std::min(h - 4, 16) + 20;
    // Each part takes what is left of its height, none when the height has run out.
    const auto take = [&](int height) {
        const int top = y;
        const int given = std::clamp(h - top, 0, height);
        // The full height is added even when less was given, so once the space has run out the
        // later parts get a height of 0.
        y += height;
        return std::pair{top, given};
    };
    const auto [headingY, headingH] = take(24);
    heading.setBounds(24, headingY, contentWidth, headingH);
    take(8);
    const auto [infoY, infoH] = take(32);
    infoLabel.setBounds(32, infoY, std::max(contentWidth - 16, 0), infoH);
    take(4);
    const auto [rowY, rowH] = take(28);
    const int buttonWidth = std::clamp(w - 28, 0, 110);
    syncButton.setBounds(28, rowY, buttonWidth, std::min(rowH, 20));
    const int disableX = 28 + buttonWidth + 12;
    disableButton.setBounds(disableX, rowY, std::clamp(w - disableX, 0, 110), std::min(rowH, 20));
    take(4);
    const auto [toggleY, toggleH] = take(32);
    autoSyncToggle.setBounds(32, toggleY, std::max(contentWidth - 27, 0), toggleH);
    take(4);
    const auto [statusY, statusH] = take(32);
    const int ledX = 24 + std::min(contentWidth, 4);
    statusLed.setBounds(ledX, statusY, 14, statusH);
    const int labelX = ledX + 14 + 6;
    statusLabel.setBounds(labelX, statusY, std::max(24 + contentWidth - labelX, 0), statusH);
    take(4);
    const auto [reactivateY, reactivateH] = take(20);
    reactivateButton.setBounds(28, reactivateY, buttonWidth, reactivateH);
}

TotalRecallButton::TotalRecallButton(const juce::String& text, editor_core::SynthAudioProcessor& p, WallClock c)
    : ActionButton(text, {}), processor(p), clock(std::move(c))
{
}

// The popup gets its own copy of the clock; an empty one makes it use the system time.
void TotalRecallButton::clicked()
{
    auto content = std::make_unique<TotalRecallComponent>(processor, clock);
    content->setSize(TotalRecallComponent::kWidth, TotalRecallComponent::kHeight);
    openHeaderPopup(*this, std::move(content), 116, 32);
}
} // namespace linqora::editor_components
