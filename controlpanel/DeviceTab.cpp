/*
 * Switches the area between the channel configuration and a "not connected" view, fed by two
 * separate sources. The hardware manager tells which unit is selected and whether one is connected
 * at all; the USB finder reports units on the bus, which are kept as two counters. A delayed check
 * compares both and picks a hint or the illustration. Visibility is set by the notices and the
 * check, while resized() gives one of the two views its space and empties the bounds of the other.
 * Changes of a unit record pass through the async updater before they touch a widget.
 */
#include "controlpanel/DeviceTab.h"

#include "ControlPanelAssets.h"
#include "engine/app/PollingVostrelDeviceFinder.h"
#include "controlpanel/model/ChannelNameTable.h"
#include "foundation/ProductTypes.h"

#include <algorithm>

namespace linqora::controlpanel
{
using controlpanel_model::LinqoraDevice;

DeviceTab::BorderLessButton::BorderLessButton(const juce::String& text) : juce::Button("BorderLessButton")
{
    setButtonText(text);
}

void DeviceTab::BorderLessButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.setColour(juce::Colour(0xffff0000));
    g.setFont(20.0f);
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

DeviceTab::DeviceTab(controlpanel_model::HardwareManager& manager, Hooks hooks)
    : hardwareManager(manager), channelConfig(std::move(hooks.channelConfig)),
      illustration(assets::NotConnected_svg, static_cast<size_t>(assets::NotConnected_svgSize)),
      finder(std::move(hooks.finder)), checkTimer(std::move(hooks.checkTimer), [this] {
          // Stopped before the check, so that one trigger leads to one check; the next trigger
          // starts the timer again.
          checkTimer.stop();
          runCheck();
      })
{
    messageLabel.setFont(juce::Font("Grotesk Text 65", 12.0f, juce::Font::plain));
    messageLabel.setJustificationType(juce::Justification::centred);
    modeHint.setColour(juce::Label::textColourId, juce::Colour(0xffff0000));
    modeHint.setFont(juce::Font(20.0f));
    modeHint.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(channelConfig);
    addAndMakeVisible(illustration);
    addAndMakeVisible(messageLabel);
    addChildComponent(permissionHint);
    addChildComponent(modeHint);
    permissionHint.addListener(this);

    if (finder == nullptr)
    {
        auto enumerator = engine_app::createSystemUsbDeviceEnumerator();
        // The enumerator handle is captured by value, because the scan runs at every poll, long
        // after this block has ended.
        finder = std::make_unique<engine_app::PollingVostrelDeviceFinder>(
            [enumerator] {
                return engine_app::makeUnitMap(
                    engine_app::dropInterfaceEntries(engine_app::enumerateAttachedUnits(*enumerator)));
            },
            kFinderPeriodMs);
    }
    // Set before start(), so that units already attached at the first poll are reported here too.
    finder->setClient(this);
    // Polled, so that a unit in another mode gets its hint.
    finder->start();
    hardwareManager.addListener(this);
}

DeviceTab::~DeviceTab()
{
    hardwareManager.removeListener(this);
    // The finder goes before the timer is stopped: a late found or lost call would start the timer
    // again through count().
    finder->stop();
    finder.reset();
    checkTimer.stop();
    cancelPendingUpdate();
    // The tab holds the records weakly, so one that has already gone is skipped and needs no
    // removal.
    for (auto& weak : watched)
        if (auto locked = weak.lock())
            locked->removeListener(this);
    permissionHint.removeListener(this);
}

bool DeviceTab::anyConnected()
{
    return ! hardwareManager.getConnectedDeviceUids().empty();
}

void DeviceTab::devicesChanged()
{
    const auto current = device.lock();
    const auto selected = hardwareManager.getSelectedDevice();
    // The configuration is rebuilt if the old record has gone or another unit is selected. Going
    // from unit A to unit B rebuilds; A selected again just refreshes the lists. With nothing
    // selected while A's record still lives, the lists are refreshed too and A stays in place.
    if (current == nullptr || (selected != nullptr && selected != current))
    {
        device = selected;
        channelConfig.setDevice(selected);
        channelConfig.rebuild();
    }
    else
    {
        channelConfig.getInputList().refresh();
        channelConfig.getOutputList().refresh();
        channelConfig.getBandwidth().refresh();
    }
    if (anyConnected())
    {
        permissionHint.setVisible(false);
    }
    else
    {
        // The check hid them while a unit was connected; the last unit went.
        messageLabel.setVisible(true);
        // A hint that is already showing keeps its place, since it shares its bounds with the
        // illustration.
        illustration.setVisible(! permissionHint.isVisible() && ! modeHint.isVisible());
    }
    repaint();
    // The layout depends on the connection and not just on the size, so JUCE would not ask for it
    // by itself here.
    resized();
}

void DeviceTab::deviceAdded(std::shared_ptr<LinqoraDevice> added)
{
    permissionHint.setVisible(false);
    modeHint.setVisible(false);
    if (added == nullptr)
        return;
    // Expired entries are dropped at each arrival, or the list would grow with every reconnection.
    watched.erase(std::remove_if(watched.begin(), watched.end(), [](const auto& w) { return w.expired(); }),
                  watched.end());
    added->addListener(this);
    watched.push_back(added);
}

void DeviceTab::deviceChanged()
{
    // Several notices before the message loop runs are merged into one handleAsyncUpdate().
    triggerAsyncUpdate();
}

void DeviceTab::handleAsyncUpdate()
{
    channelConfig.getInputList().refresh();
    channelConfig.getOutputList().refresh();
    channelConfig.getBandwidth().refresh();
    resized();
}

void DeviceTab::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (anyConnected())
    {
        channelConfig.setBounds(0, 0, w, h);
        for (juce::Component* c : {static_cast<juce::Component*>(&illustration),
                                   static_cast<juce::Component*>(&messageLabel),
                                   static_cast<juce::Component*>(&permissionHint),
                                   static_cast<juce::Component*>(&modeHint)})
            c->setBounds({});
        return;
    }
    // At 800 x 400 the middle is (100, 40, 600, 320) and the message (0, 300, 800, 100), so the
    // two share 60 pixels of height. Up to 200 wide or 80 high, the middle shrinks to nothing
    // instead of going negative.
    const juce::Rectangle<int> middle(100, 40, std::max(0, w - 200), std::max(0, h - 80));
    illustration.setBounds(middle);
    permissionHint.setBounds(middle);
    modeHint.setBounds(middle);
    const int messageHeight = std::min(h, 100);
    messageLabel.setBounds(0, h - messageHeight, w, messageHeight);
    channelConfig.setBounds({});
}

// Found and lost units are sorted by the same rule, with step 1 or -1, so a unit leaves the
// counter it entered. A type in neither group changes no counter, yet the check is still
// triggered.
void DeviceTab::count(const engine_app::VostrelDeviceFinderIfc::VostrelDeviceEntry& entry, int step)
{
    const int type = foundation::productTypeFromUsbProductId(static_cast<uint16_t>(entry.usbProductId));
    const auto& linqoraTypes = foundation::kStreamingProductTypes;
    if (std::find(linqoraTypes.begin(), linqoraTypes.end(), type) != linqoraTypes.end())
        linqoraModeUnits.fetch_add(step);
    else if (controlpanel_model::isKnownProductType(type))
        otherModeUnits.fetch_add(step);
    triggerCheck();
}

void DeviceTab::unitFound(const engine_app::VostrelDeviceFinderIfc::VostrelDeviceEntry& entry)
{
    count(entry, 1);
}

void DeviceTab::unitLost(const engine_app::VostrelDeviceFinderIfc::VostrelDeviceEntry& entry)
{
    count(entry, -1);
}

void DeviceTab::triggerCheck()
{
    // The delay leaves the manager 2000 ms to connect the unit that the bus has just reported. If
    // it does, runCheck() finds it connected and shows no hint.
    checkTimer.start(kCheckDelayMs);
}

void DeviceTab::runCheck()
{
    if (anyConnected())
    {
        for (juce::Component* c : {static_cast<juce::Component*>(&illustration),
                                   static_cast<juce::Component*>(&messageLabel),
                                   static_cast<juce::Component*>(&permissionHint),
                                   static_cast<juce::Component*>(&modeHint)})
            c->setVisible(false);
        return;
    }
    // Nothing is connected at this point, so a streaming unit on the bus is one the manager does
    // not serve and brings the permission hint. A known unit of another type brings the mode hint.
    // With both counters at 0 the illustration stays.
    const bool linqora = linqoraModeUnits.load() != 0;
    const bool other = otherModeUnits.load() != 0;
    permissionHint.setVisible(linqora);
    modeHint.setVisible(other);
    illustration.setVisible(! linqora && ! other);
    messageLabel.setVisible(true);
}
} // namespace linqora::controlpanel
