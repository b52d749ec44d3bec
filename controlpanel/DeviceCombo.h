/*
 * Declares a row that mirrors the hardware manager's units in a list of DeviceInfo copies and
 * shows the selected one in an embedded entry. The manager, the unit record, a timer and the
 * buttons all report to the row through listener interfaces. A menu choice comes back as a number
 * that maps to an index in that same list, so list, index and menu have to agree. The row and its
 * entry hold the manager by reference, so it must outlive both.
 */
#pragma once

// The device row's selector: the selected unit's name (renamed in place),
// its model, OS version and readiness, a drop-down menu of every attached
// unit, and the buttons "Rename" and "ASIO default".

#include "controlpanel/model/HardwareManager.h"
#include "controlpanel/model/LinqoraDevice.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/Labels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

namespace linqora::controlpanel
{
// A copy by value, so what is displayed does not hang on the life of a unit's record. The defaults
// describe the row without a unit: uid 0, type 0 and placeholder texts.
struct DeviceInfo
{
    uint64_t uid = 0;
    juce::String name = "-";
    int productType = 0; // 0: no unit shown
    juce::String osName = "N/A";
    bool ready = false;
    bool isAsioDefault = false;
};

// Unit names are ASCII and at most 31 characters: anything else typed or
// pasted is dropped, an insertion that would not fit is dropped whole.
class DeviceNameInputFilter : public juce::TextEditor::InputFilter
{
public:
    static constexpr int kMaxLength = 31;
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;
};

class DeviceCombo : public juce::Component,
                    public juce::Button::Listener,
                    public controlpanel_model::LinqoraDevice::Listener,
                    public juce::Timer,
                    public juce::SettableTooltipClient,
                    public controlpanel_model::HardwareManager::Listener
{
public:
    static constexpr int kRefreshMs = 3000;
    static constexpr const char* kNoDevicesText = "No Linqora devices connected";
    static constexpr const char* kConnectionFailedText =
        "Error when connecting the device. Please try a different USB port.";

    class DeviceEntry : public juce::Component, public juce::Label::Listener, public juce::SettableTooltipClient
    {
    public:
        explicit DeviceEntry(controlpanel_model::HardwareManager& manager);

        void setDeviceInfo(const DeviceInfo& info);
        // Returns the member itself, so a caller holding the reference sees the next
        // setDeviceInfo() change it.
        const DeviceInfo& getDeviceInfo() const { return info; }
        widgets::SmallLabel& getNameLabel() { return nameLabel; }

        void resized() override;
        void paint(juce::Graphics& g) override;
        // JUCE also calls this for a setText() that sends a notification, not just after typing.
        // Code that displays a name must use dontSendNotification, or the display looks like a
        // rename.
        void labelTextChanged(juce::Label* label) override;
        // A juce::Label creates its TextEditor for one edit and deletes it afterwards. Whatever
        // the editor needs has to be set on each call, and the reference must not be kept.
        void editorShown(juce::Label* label, juce::TextEditor& editor) override;
        void editorHidden(juce::Label* label, juce::TextEditor& editor) override;

    private:
        widgets::SmallLabel nameLabel{"-"};
        DeviceInfo info;
        juce::String nameBeforeEditing;
        controlpanel_model::HardwareManager& manager;
    };

    // JUCE menus hold custom components by reference count, so an item is made with new and not
    // deleted by hand. It carries its own DeviceInfo and stays valid if deviceList is rebuilt
    // while the menu is open.
    class DeviceMenuItem : public juce::PopupMenu::CustomComponent, public juce::SettableTooltipClient
    {
    public:
        DeviceMenuItem(const DeviceInfo& info, bool isCurrent);
        void getIdealSize(int& idealWidth, int& idealHeight) override;
        void paint(juce::Graphics& g) override;
        void mouseEnter(const juce::MouseEvent&) override;
        void mouseExit(const juce::MouseEvent&) override;

    private:
        DeviceInfo info;
        bool isCurrent;
        bool highlighted = false;
    };

    DeviceCombo(controlpanel_model::HardwareManager& manager, uint64_t commandLineUid);
    ~DeviceCombo() override;

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;
    void deviceChanged() override;
    void devicesChanged() override;
    void deviceConnectionFailed() override;

    void refreshAll();
    // The reference follows the live list: elements and iterators taken from it do not survive a
    // rebuild.
    const std::vector<DeviceInfo>& getDeviceList() const { return deviceList; }
    int getSelectedEntryIndex() const { return selectedEntryIndex; }
    bool isMenuShowing() const { return menuShowing; }
    DeviceEntry& getEntry() { return entry; }
    widgets::ActionButton& getRenameButton() { return renameButton; }
    widgets::ActionButton& getAsioDefaultButton() { return asioDefaultButton; }
    widgets::FontButton& getDropDownButton() { return dropDownButton; }

    // The menu's answer: 0 dismissed, else the entry's index + 1.
    void menuClosed(int result);
    void showMenu();

private:
    void refreshDeviceList();
    void autoSelectIfNeeded();
    void updateEntry();
    void setAsioDefault();
    bool isEditingName();

    controlpanel_model::HardwareManager& manager;
    widgets::ActionButton renameButton;
    widgets::ActionButton asioDefaultButton;
    DeviceEntry entry;
    widgets::FontButton dropDownButton;
    juce::PopupMenu menu;
    // -1 means no selection, else a position in deviceList. With three units the index runs from 0
    // to 2 and the menu answers 1 to 3. A unit that leaves shifts those behind it, so the index
    // cannot be carried over a rebuild unchecked.
    int selectedEntryIndex = -1;
    std::vector<DeviceInfo> deviceList;
    bool menuShowing = false;
    // Selected again after each arrival until the user picks a unit.
    uint64_t commandLineUid = 0;
    // Lets a callback that may arrive after the row is gone hold a reference that turns null.
    // WeakReference reads this private member, hence the friend declaration.
    juce::WeakReference<DeviceCombo>::Master masterReference;
    friend class juce::WeakReference<DeviceCombo>;
};
} // namespace linqora::controlpanel
