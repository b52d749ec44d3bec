/*
 * Lets the user pick, rename and mark as ASIO default one of the connected audio units. Control
 * converges on refreshAll, which rebuilds the list from the manager, selects a unit if the list
 * falls short, fills the visible entry and then lays out the buttons; the order matters because
 * later steps read what earlier ones left. The timer calls it directly, while device and manager
 * notices pass through the message thread first. A user's choice runs the other way, from the
 * popup through menuClosed to the manager.
 */
#include "controlpanel/DeviceCombo.h"

#include "controlpanel/AudioDeviceSetter.h"
#include "controlpanel/YesNoCancelDialog.h"
#include "editor/widgets/IconFonts.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "foundation/systemaudio/SystemAudioDevice.h"

#include <algorithm>
#include <cstring>

namespace linqora::controlpanel
{
namespace
{
// Character codes drawn with the Font Awesome font on the drop-down button: down while the menu is
// closed, up while it is open.
constexpr juce::juce_wchar kAngleDown = 61703;
constexpr juce::juce_wchar kAngleUp = 61702;
constexpr juce::uint32 kReadyColour = 0xff2dbc95;
constexpr juce::uint32 kOutlineColour = 0xff646464;
constexpr juce::uint32 kGreyText = 0xffa0a0a0;

juce::String modelNameOf(int productType)
{
    const auto name = foundation::getModelName(productType);
    // The length is passed along with the pointer, so the name needs no terminating zero.
    return juce::String(name.data(), name.size());
}

// Centres an 8 pixel dot in the given area, so a column 20 wide has it from x 6 to 14. Ready is a
// filled dot; otherwise only an outline is drawn, in the caller's colour, because the entry and
// the menu items use different greys.
void drawStatusDot(juce::Graphics& g, juce::Rectangle<int> left, bool ready, juce::Colour notReady)
{
    const auto dot = left.withSizeKeepingCentre(8, 8).toFloat();
    if (ready)
    {
        g.setColour(juce::Colour(kReadyColour));
        g.fillEllipse(dot);
    }
    else
    {
        g.setColour(notReady);
        g.drawEllipse(dot, 1.0f);
    }
}

// Runs the call on the message thread: at once there, else posted (and
// dropped when the selector has gone meanwhile).
template <typename Call>
void onMessageThread(DeviceCombo* combo, Call call)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        call(*combo);
        return;
    }
    juce::WeakReference<DeviceCombo> weak(combo);
    juce::MessageManager::callAsync([weak, call] {
        if (auto* alive = weak.get())
            call(*alive);
    });
}
} // namespace

juce::String DeviceNameInputFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    std::string ascii;
    // Bytes with the top bit set are dropped, which removes each non-ASCII character whole, since
    // UTF-8 sets that bit in all of its bytes. "Bö" arrives as three bytes and leaves "B". What
    // remains is one byte per character, so its size can be added to a character count.
    for (const char* p = newInput.toRawUTF8(); *p != 0; ++p)
        if ((static_cast<unsigned char>(*p) & 0x80) == 0)
            ascii += *p;
    // What is selected gives way to the insertion, so it does not count.
    const int kept = editor.getTotalNumChars() - editor.getHighlightedRegion().getLength();
    // An insertion that does not fit is refused whole, not cut short. With 10 characters of which
    // 4 are selected, 6 are kept, so 3 new ones make 9, and that sum is held against the limit.
    if (static_cast<int>(ascii.size()) + kept > kMaxLength)
        return {};
    return juce::String(ascii);
}

DeviceCombo::DeviceEntry::DeviceEntry(controlpanel_model::HardwareManager& hardwareManager) : manager(hardwareManager)
{
    nameLabel.setFont(juce::Font("Grotesk Text 75", 11.5f, juce::Font::plain));
    nameLabel.addListener(this);
    addAndMakeVisible(nameLabel);
    setTooltip("Select device.");
}

// Product type 0 stands for no device and brings up the placeholder text. The label is set without
// notification, because a notification would reach labelTextChanged and be treated as a rename.
void DeviceCombo::DeviceEntry::setDeviceInfo(const DeviceInfo& newInfo)
{
    info = newInfo;
    nameLabel.setText(info.productType != 0 ? info.name : juce::String(kNoDevicesText), juce::dontSendNotification);
    resized();
    repaint();
}

// While the name is edited the label takes the whole entry. Otherwise it starts after the 20 pixel
// dot column and is at most 250 wide: an entry 230 wide gives it 210, one 600 wide gives it 250.
void DeviceCombo::DeviceEntry::resized()
{
    if (nameLabel.isBeingEdited())
        nameLabel.setBounds(getLocalBounds());
    else
        nameLabel.setBounds(std::min(getWidth(), 20), 0, std::min(getWidth() - 20, 250), getHeight());
}

void DeviceCombo::DeviceEntry::paint(juce::Graphics& g)
{
    if (info.productType == 0)
        return;
    drawStatusDot(g, getLocalBounds().removeFromLeft(20), info.ready, juce::Colour(kOutlineColour));
    // The remaining columns start where the label ends, so during editing, when the label fills
    // the entry, no width is left for them. The ASIO mark is cut from the right first, and model
    // and system share what is left.
    auto rest = getLocalBounds().withLeft(nameLabel.getRight());
    g.setColour(juce::Colour(kGreyText));
    if (info.isAsioDefault)
    {
        g.setFont(juce::Font("Grotesk Text 65", 10.0f, juce::Font::plain));
        g.drawText("ASIO default", rest.removeFromRight(85), juce::Justification::centredLeft, true);
    }
    g.setFont(juce::Font("Grotesk Text 55", 11.0f, juce::Font::italic));
    g.drawText(modelNameOf(info.productType), rest.removeFromLeft(128), juce::Justification::centredLeft, true);
    g.drawText("OS " + info.osName, rest.removeFromLeft(68), juce::Justification::centredLeft, true);
}

// Runs after an edit that changed the text. It writes the new name to the device's document, then
// sends the display name to the unit through its access object. Without access, or when setName
// refuses, the rename counts as failed and the label goes back to the name saved by editorShown.
void DeviceCombo::DeviceEntry::labelTextChanged(juce::Label*)
{
    auto device = manager.getSelectedDevice();
    if (device == nullptr)
    {
        resized();
        return;
    }
    const juce::String newName = nameLabel.getText();
    if (device->getDocument().isValid())
        device->getDocument().setProperty("name", newName, nullptr);
    bool renamed = false;
    if (const auto& access = device->getAccess())
    {
        // The buffer is zeroed and at most 31 bytes are copied, so the last byte stays zero and
        // terminates the string. A display name of 40 bytes is sent as its first 31.
        char buffer[32] = {};
        const std::string display = device->getDisplayName();
        std::memcpy(buffer, display.data(), std::min<size_t>(display.size(), 31));
        renamed = access->setName(buffer);
        device->refresh();
    }
    if (! renamed)
    {
        foundation::getGlobalLogger()->error("Could not set new name on device. Tried to change from {} to {}.",
                                             nameBeforeEditing.toStdString(), newName.toStdString());
        // The re-read first: a unit that has gone meanwhile answers nothing,
        // and what its record then says must not replace the old name.
        device->refresh();
        nameLabel.setText(nameBeforeEditing, juce::dontSendNotification);
    }
    resized();
}

void DeviceCombo::DeviceEntry::editorShown(juce::Label*, juce::TextEditor& editor)
{
    // Saved before the user types, as labelTextChanged needs the old name for its log line and for
    // restoring the label.
    nameBeforeEditing = nameLabel.getText();
    // Passing true hands ownership of the filter to the editor, which deletes it.
    editor.setInputFilter(new DeviceNameInputFilter(), true);
    resized();
}

void DeviceCombo::DeviceEntry::editorHidden(juce::Label*, juce::TextEditor&)
{
    // JUCE has already let go of the editor at this point, so isBeingEdited is false and the label
    // returns to its normal column.
    resized();
}

DeviceCombo::DeviceMenuItem::DeviceMenuItem(const DeviceInfo& itemInfo, bool current)
    : juce::PopupMenu::CustomComponent(true), info(itemInfo), isCurrent(current)
{
    setTooltip("Select " + info.name);
}

void DeviceCombo::DeviceMenuItem::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = 384;
    idealHeight = 28;
}

void DeviceCombo::DeviceMenuItem::mouseEnter(const juce::MouseEvent&)
{
    highlighted = true;
    repaint();
}

void DeviceCombo::DeviceMenuItem::mouseExit(const juce::MouseEvent&)
{
    highlighted = false;
    repaint();
}

void DeviceCombo::DeviceMenuItem::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(highlighted ? 0xfff0f0f0 : 0xff1e1e1e));
    auto area = getLocalBounds();
    drawStatusDot(g, area.removeFromLeft(20), info.ready, juce::Colour(kGreyText));
    const auto nameFont = isCurrent ? juce::Font("Grotesk Text 75", 11.0f, juce::Font::italic)
                                    : juce::Font("Grotesk Text 55", 11.0f, juce::Font::plain);
    const auto markerFont = isCurrent ? juce::Font("Grotesk Text 75", 9.0f, juce::Font::plain)
                                      : juce::Font("Grotesk Text 65", 9.0f, juce::Font::plain);
    g.setFont(nameFont);
    g.setColour(juce::Colour(highlighted ? 0xff1e1e1e : 0xfff0f0f0));
    g.drawText(info.name, area.removeFromLeft(std::min(area.getWidth(), 250)), juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(kGreyText));
    if (info.isAsioDefault)
    {
        g.setFont(markerFont);
        g.drawText("ASIO default", area.removeFromRight(80), juce::Justification::centredLeft, true);
    }
    g.setFont(nameFont);
    g.drawText(modelNameOf(info.productType), area.removeFromLeft(128), juce::Justification::centredLeft, true);
    g.drawText("OS " + info.osName, area.removeFromLeft(68), juce::Justification::centredLeft, true);
}

// Registers for notices, then fills the list and settles the first selection before the timer
// starts. A uid of 0 means no unit was asked for on the command line.
DeviceCombo::DeviceCombo(controlpanel_model::HardwareManager& hardwareManager, uint64_t uid)
    : manager(hardwareManager),
      renameButton("Rename", "Rename the device. Only connected devices can be renamed, since the name is stored in "
                             "device memory."),
      asioDefaultButton("ASIO default",
                        "Use this device as the default ASIO device. If multiple devices of the same product-type are "
                        "connected simultaneously, the default device will be used for ASIO. When the default device "
                        "is unavailable, the ASIO driver is free to use any of the connected devices."),
      entry(hardwareManager),
      dropDownButton(juce::String::charToString(kAngleDown), [](float height) { return widgets::getFontAwesome(height); }),
      commandLineUid(uid)
{
    renameButton.setButtonText("Rename");
    asioDefaultButton.setButtonText("ASIO default");
    for (juce::Button* button : {static_cast<juce::Button*>(&renameButton), static_cast<juce::Button*>(&asioDefaultButton),
                                 static_cast<juce::Button*>(&dropDownButton)})
        button->addListener(this);
    addAndMakeVisible(entry);
    addAndMakeVisible(renameButton);
    addAndMakeVisible(asioDefaultButton);
    addAndMakeVisible(dropDownButton);
    // Nested events are requested because the entry and its label cover the area the user clicks;
    // without them mouseDown would not hear of those clicks.
    addMouseListener(this, true);
    manager.addListener(this);
    setTooltip("Select active device.");

    refreshDeviceList();
    if (! manager.getConnectedDeviceUids().empty())
        if (commandLineUid == 0 || ! manager.selectDeviceByUid(commandLineUid))
            manager.autoSelectDevice();
    updateEntry();
    resized();
    startTimer(kRefreshMs);
}

DeviceCombo::~DeviceCombo()
{
    // The timer and the registrations go first, so no further call arrives while the members are
    // torn down. The devices are looked up through deviceList, which therefore must not be cleared
    // before the loop.
    stopTimer();
    manager.removeListener(this);
    for (const auto& info : deviceList)
        if (auto device = manager.getDeviceByUid(info.uid))
            device->removeListener(this);
    deviceList.clear();
    // Turns the weak references held by posted calls, the menu and the message box to null, so
    // their late callbacks do nothing.
    masterReference.clear();
}

// Rebuilds deviceList from the manager's connected uids and listens to the devices found. A uid
// whose device cannot be looked up is left out, so the list can be shorter than the set of uids.
void DeviceCombo::refreshDeviceList()
{
    deviceList.clear();
    auto uids = manager.getConnectedDeviceUids();
    auto keyOf = [this](uint64_t uid) -> std::optional<std::pair<std::string, std::string>> {
        auto device = manager.getDeviceByUid(uid);
        if (device == nullptr)
            return std::nullopt;
        return std::make_pair(std::string(foundation::getModelName(device->getProductType())), device->getName());
    };
    // Orders by model name, then by device name, through the pair's comparison. Uids without a
    // device go last and count as equal to one another, which keeps the ordering consistent as the
    // sort requires.
    std::stable_sort(uids.begin(), uids.end(), [&](uint64_t a, uint64_t b) {
        const auto ka = keyOf(a);
        const auto kb = keyOf(b);
        if (! ka)
            return false;
        if (! kb)
            return true;
        return *ka < *kb;
    });
    const auto store = AudioDeviceSetter::platform().openStore();
    for (const uint64_t uid : uids)
    {
        auto device = manager.getDeviceByUid(uid);
        if (device == nullptr)
            continue;
        DeviceInfo info;
        info.uid = uid;
        info.name = device->getName();
        info.productType = device->getProductType();
        info.osName = device->getDocument().getProperty("osName", "N/A").toString();
        info.ready = device->getAccess() != nullptr && device->getAccess()->isReady();
        // The default is stored per product type, so with two units of one type at most the stored
        // one is marked, while units of different types can each carry the mark.
        info.isAsioDefault = foundation_systemaudio::getSystemAudioDeviceUid(store, info.productType) == uid;
        deviceList.push_back(info);
        device->addListener(this);
    }
}

// Expects a freshly built list. With two connected uids and two entries it leaves the selection
// alone; if one of them had no device, one entry stands against two uids and the manager is asked
// to choose.
void DeviceCombo::autoSelectIfNeeded()
{
    const auto connected = manager.getConnectedDeviceUids();
    if (connected.empty())
        return;
    if (! deviceList.empty() && deviceList.size() == connected.size())
        return;
    if (manager.autoSelectDevice())
        foundation::getGlobalLogger()->debug("Automatically selected a device.");
}

void DeviceCombo::updateEntry()
{
    if (! manager.getConnectedDeviceUids().empty() && ! deviceList.empty())
    {
        const uint64_t selected = manager.getSelectedDeviceUid();
        selectedEntryIndex = -1;
        for (size_t i = 0; i < deviceList.size(); ++i)
            if (deviceList[i].uid == selected)
                selectedEntryIndex = static_cast<int>(i);
        // When the selected unit is not listed the index stays -1, and the clamp shows entry 0
        // instead. The stored index is left at -1, so the menu then marks no item as current.
        const auto& shown = deviceList[static_cast<size_t>(
            std::clamp(selectedEntryIndex, 0, static_cast<int>(deviceList.size()) - 1))];
        entry.setDeviceInfo(shown);
        // The name lives in the unit's own memory, so renaming is offered only for a unit that is
        // ready.
        renameButton.setEnabled(shown.ready);
    }
    else
    {
        renameButton.setEnabled(false);
        entry.setDeviceInfo(DeviceInfo());
    }
}

// The layout must follow updateEntry, because resized decides from the entry's info whether the
// ASIO button is visible.
void DeviceCombo::refreshAll()
{
    refreshDeviceList();
    autoSelectIfNeeded();
    updateEntry();
    resized();
    repaint();
}

bool DeviceCombo::isEditingName()
{
    return entry.getNameLabel().isBeingEdited();
}

// Gives out the width from the right: the ASIO slot, the rename slot, then the entry. At 400 by
// 30, a is 398 and y is 3; the ASIO button lands at x 316, rename at 232, and the entry gets 230
// pixels from x 1. The slots are taken even when their buttons are hidden, so the entry does not
// change width.
void DeviceCombo::resized()
{
    const int a = std::max(0, getWidth() - 2);
    const int e = std::max(0, getHeight() - 2);
    const int y = (e - 24) / 2 + 1;
    auto place = [y](juce::Button& button, int slotX, int slotWidth) {
        button.setBounds(slotX + (slotWidth - 80) / 2, y, 80, 24);
    };
    const int asioSlot = std::min(a, 84);
    place(asioDefaultButton, a - asioSlot, asioSlot);
    int rest = a - asioSlot;
    const int renameSlot = std::min(rest, 84);
    place(renameButton, rest - renameSlot, renameSlot);
    rest -= renameSlot;

    const bool listed = ! deviceList.empty();
    asioDefaultButton.setVisible(listed && ! entry.getDeviceInfo().isAsioDefault);
    renameButton.setVisible(listed);
    dropDownButton.setVisible(listed);

    entry.setBounds(1, y, rest, 24);
    // Lies inside the right end of the entry. In the same example it is at x 209, 20 wide and 22
    // high.
    dropDownButton.setBounds(rest - std::min(rest, 24) + 3, (std::max(0, getHeight() - 6) - 22) / 2 + 3,
                             std::max(0, std::min(rest, 24) - 4), 22);
}

void DeviceCombo::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1e1e1e));
    g.setColour(juce::Colour(kOutlineColour));
    g.drawRect(entry.getBounds().translated(-1, 0), 1);
}

// Events also come from child components, so the position is first converted to this component's
// coordinates. The drop-down button is excluded although it lies over the entry, because its own
// click already opens the menu through buttonClicked.
void DeviceCombo::mouseDown(const juce::MouseEvent& event)
{
    const auto where = event.getEventRelativeTo(this).getPosition();
    if (entry.getBounds().contains(where) && ! menuShowing && ! isEditingName()
        && event.eventComponent != &dropDownButton)
        showMenu();
}

void DeviceCombo::showMenu()
{
    if (deviceList.empty() || menuShowing)
        return;
    juce::PopupMenu::dismissAllActiveMenus();
    menu.clear();
    // Item ids start at 1 because JUCE reports 0 when a menu is dismissed without a choice;
    // menuClosed subtracts the 1 again.
    for (size_t i = 0; i < deviceList.size(); ++i)
        menu.addCustomItem(static_cast<int>(i) + 1,
                           std::make_unique<DeviceMenuItem>(deviceList[i], static_cast<int>(i) == selectedEntryIndex),
                           nullptr, deviceList[i].name);
    menuShowing = true;
    dropDownButton.setButtonText(juce::String::charToString(kAngleUp));
    juce::WeakReference<DeviceCombo> weak(this);
    menu.showMenuAsync(juce::PopupMenu::Options()
                           .withTargetComponent(this)
                           .withMinimumWidth(entry.getWidth())
                           .withStandardItemHeight(30),
                       [weak](int result) {
                           if (auto* alive = weak.get())
                               alive->menuClosed(result);
                       });
}

// Resets the arrow and the flag before looking at the result, so that a dismissed menu can be
// opened again too.
void DeviceCombo::menuClosed(int result)
{
    dropDownButton.setButtonText(juce::String::charToString(kAngleDown));
    menuShowing = false;
    if (result == 0 || deviceList.empty())
        return;
    // Result 1 gives index 0. The list can be rebuilt while the menu is open, so the clamp keeps
    // the index within its present size.
    const int index = std::clamp(result - 1, 0, static_cast<int>(deviceList.size()) - 1);
    selectedEntryIndex = index;
    entry.setDeviceInfo(deviceList[static_cast<size_t>(index)]);
    // The user's choice ends the command line's wish.
    commandLineUid = 0;
    // The wish has to be cleared before this call, since it notifies the listeners and
    // devicesChanged would otherwise switch back to the command line's unit.
    manager.selectDeviceByUid(deviceList[static_cast<size_t>(index)].uid);
}

void DeviceCombo::buttonClicked(juce::Button* button)
{
    if (button == &dropDownButton)
        showMenu();
    else if (button == &renameButton)
    {
        entry.getNameLabel().showEditor();
        entry.resized();
    }
    else if (button == &asioDefaultButton)
        setAsioDefault();
}

void DeviceCombo::setAsioDefault()
{
    auto logger = foundation::getGlobalLogger();
    if (auto device = manager.getSelectedDevice())
    {
        // Remembered so that a unit that came or went since the list was built shows up as a
        // changed count. With 2 listed and 1 now connected, the list is rebuilt and the manager
        // picks a unit again.
        const size_t listedBefore = deviceList.size();
        logger->info("Setting \"{}\" to be the ASIO sound card device.", device->getName());
        if (AudioDeviceSetter::setSystemAudioDeviceUID(device->getProductType(), device->getUid()))
        {
            const size_t connected = manager.getConnectedDeviceUids().size();
            if (connected != listedBefore)
            {
                refreshDeviceList();
                if (connected < listedBefore)
                    manager.autoSelectDevice();
            }
        }
        else
            logger->error("There was an error when trying to set {} as sound card.", device->getName());
    }
    else
        logger->error("Unable to set a device as sound card.");
    // The mark follows what is stored now.
    refreshAll();
}

void DeviceCombo::timerCallback()
{
    // A refresh sets the label's text, and JUCE closes an open label editor when that happens, so
    // polling during an edit would throw away what the user has typed.
    if (! isEditingName())
        refreshAll();
}

// The device may call from another thread, so the refresh is routed to the message thread, where
// it runs at once if already there.
void DeviceCombo::deviceChanged()
{
    onMessageThread(this, [](DeviceCombo& combo) { combo.refreshAll(); });
}

void DeviceCombo::devicesChanged()
{
    onMessageThread(this, [](DeviceCombo& combo) {
        juce::PopupMenu::dismissAllActiveMenus();
        // A unit named on the command line is taken whenever it is listed,
        // until the user picks one; the selection call tells the listeners again.
        if (combo.commandLineUid != 0 && combo.manager.getSelectedDeviceUid() != combo.commandLineUid)
        {
            const uint64_t wanted = combo.commandLineUid;
            const auto uids = combo.manager.getConnectedDeviceUids();
            if (std::find(uids.begin(), uids.end(), wanted) != uids.end())
            {
                // Returns without refreshing, because the notice caused by this selection comes
                // back here, finds the wish fulfilled and goes on to refreshAll.
                combo.manager.selectDeviceByUid(wanted);
                return;
            }
        }
        combo.refreshAll();
    });
}

void DeviceCombo::deviceConnectionFailed()
{
    onMessageThread(this, [](DeviceCombo& combo) {
        // The box's callback runs when the user closes it, possibly after the selector is
        // destroyed, so it holds a weak reference and not the combo itself.
        juce::WeakReference<DeviceCombo> weak(&combo);
        showMessageDialog("Control Panel", kConnectionFailedText, {}, [weak] {
            if (auto* alive = weak.get())
            {
                juce::PopupMenu::dismissAllActiveMenus();
                alive->refreshAll();
            }
        });
    });
}
} // namespace linqora::controlpanel
