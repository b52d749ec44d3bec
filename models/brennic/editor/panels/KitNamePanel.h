#pragma once

// The row at the head of the kit tab: the name of the kit loaded on the unit,
// and the kit's commands. "Reload", "Save" and "Clear" act on the loaded kit;
// "Load ..." offers the unit's 128 kit slots in eight menus of sixteen and
// loads the chosen one; "Save to empty" saves into the first slot the last
// listing shows without a kit. Each command is one header-only transaction of
// the kit type on channel 1, numbered from the counter every other writer
// uses; nothing reports its outcome but the listing and the data objects.
// After either save a fresh listing is asked for, so that the menu shows the
// new name.
//
// The name follows the kit's "Kit_Name" and is written back only when the
// user commits an edit; what can be typed is what the unit shows: upper case,
// digits, a few signs and the space, at most 15 characters.
//
// Message thread only.

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace linqora::brennic
{
class BrennicAudioProcessor;

namespace Brennic
{
class Kit;
} // namespace Brennic

class KitName : public vostrel::Panel,
                public editor_core::MachineDataObject::Listener<juce::String, juce::Identifier>,
                public juce::Label::Listener
{
public:
    using Command = editor_core::KitCommand;
    using enum editor_core::KitCommand;
    static constexpr int kKitSlots = 128;
    static constexpr int kSlotsPerMenu = 16;
    // A listing's name for a slot that holds no kit, besides the empty one.
    static constexpr const char* kUnnamedSlot = "--";
    static constexpr int kNameLength = 15;
    static constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~@#$%&?+-=/ ";

    static constexpr int kMargin = 8;
    static constexpr int kRowHeight = 28;
    static constexpr int kCaptionWidth = 26;
    static constexpr int kEditorWidth = 200;
    static constexpr int kGap = 8;
    static constexpr int kButtonSlot = 80;
    static constexpr int kButtonInset = 2;
    static constexpr juce::uint32 kCaptionColour = 0xff7c7c7c;

    explicit KitName(BrennicAudioProcessor& processor);
    ~KitName() override;

    // One transaction; false when it could not be written whole or the slot
    // is not one of the 128.
    bool sendKitCommand(Command command, int slot = 0);

    // The menu "Load ...": eight sub-menus of sixteen slots ("1 - 16" ..
    // "113 - 128"), item slot + 1 showing the slot's name or "empty"; the
    // active kit and its sub-menu ticked.
    juce::PopupMenu makeLoadKitMenu() const;
    // Opens that menu under "Load ...", which stays on until the menu
    // answers; a chosen slot is loaded.
    void showLoadKitMenu();
    // The first slot without a kit (no name, or "--"), or -1. A listing that
    // is not whole (none came yet) offers no slot: every slot would look free
    // and the first kit would be saved over.
    static int firstEmptySlot(const juce::StringArray& names);
    // Saves into that slot and asks for a new listing; with none free, logs
    // and sends nothing.
    void saveToEmpty();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id,
                      juce::String value) override;
    void labelTextChanged(juce::Label* label) override;
    void resized() override;

    widgets::LabelNameEditor nameEditor;
    widgets::ActionButton reloadButton;
    widgets::ActionButton saveButton;
    widgets::ActionButton clearButton;
    widgets::ActionButton loadButton;
    widgets::ActionButton saveToEmptyButton;
    widgets::SmallLabel caption{"Kit"};

private:
    BrennicAudioProcessor& processor;
    Brennic::Kit* const kit;
};
} // namespace linqora::brennic
