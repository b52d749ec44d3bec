/*
 * Shows the loaded kit's name in an editable field and turns the row's buttons into kit commands
 * for the unit. All commands pass through sendKitCommand, which checks the slot and writes one
 * transaction through the processor's shared I/O link. The load menu and the search for a free
 * slot both work on the interface's last kit listing. Names from the kit object enter the field
 * without notification, and committed edits go back through labelTextChanged.
 */
#include "models/brennic/editor/panels/KitNamePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "foundation/VostrelLogger.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kTransactionChannel = 1;
constexpr float kCaptionPoints = 10.0f;
} // namespace

KitName::KitName(BrennicAudioProcessor& owner)
    : editor_core::MachineDataObject::Listener<juce::String, juce::Identifier>(owner, &owner.getKit(), {Kit_Name}),
      reloadButton(juce::translate("Reload"), juce::translate("Click to reload the kit.")),
      saveButton(juce::translate("Save"), juce::translate("Click to save the kit to the currently loaded kit.")),
      clearButton(juce::translate("Clear"), juce::translate("Click to clear the kit.")),
      loadButton(juce::translate("Load ..."), juce::translate("Click to load a kit.")),
      saveToEmptyButton(juce::translate("Save to empty"), juce::translate("Save kit to an empty slot")),
      processor(owner), kit(&owner.getKit())
{
    nameEditor.inputFilter.allowedCharacters = kNameCharacters;
    nameEditor.inputFilter.maxLength = kNameLength;
    nameEditor.setTooltip(juce::translate("Enter the name of your kit. ENTER to save. ESCAPE to cancel."));
    nameEditor.setBorderSize(juce::BorderSize<int>(4));
    // The panel is already listening when the first name is set below, so that call must not
    // notify, or the name just read would be written back as an edit.
    nameEditor.addListener(this);
    if (juce::String name; kit->getStringValue(Kit_Name, name))
        nameEditor.setText(name, juce::dontSendNotification);

    // Reload, save and clear leave the slot at its default of 0; only loading and saving to an
    // empty slot pass one.
    reloadButton.onClick = [this] { sendKitCommand(reloadCommand); };
    saveButton.onClick = [this] {
        sendKitCommand(saveCommand);
        processor.getBrennicInterface().updateKitNameListingAsync();
    };
    clearButton.onClick = [this] { sendKitCommand(clearCommand); };
    loadButton.onClick = [this] { showLoadKitMenu(); };
    saveToEmptyButton.onClick = [this] { saveToEmpty(); };

    caption.setFont(juce::Font("Grotesk Text 65", kCaptionPoints, juce::Font::plain).withPointHeight(kCaptionPoints));
    caption.setColour(widgets::smallLabelTextColourId, juce::Colour(kCaptionColour));

    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &nameEditor, &reloadButton, &saveButton, &clearButton, &loadButton, &saveToEmptyButton, &caption})
        addAndMakeVisible(child);
}

KitName::~KitName()
{
    // Taken off while both the editor and the panel's listener base are still whole.
    nameEditor.removeListener(this);
}

bool KitName::sendKitCommand(Command command, int slot)
{
    // Checked before the narrowing cast below, which would turn a slot of -1 into 65535.
    if (slot < 0 || slot >= kKitSlots)
        return false;
    // The interface's own link and counter: the same numbering as every
    // other transaction to the unit.
    auto& io = processor.getAsyncWorker().getIoProcessor();
    return io.channel(kTransactionChannel)
        .writeHeaderOnlyTransaction(io.nextSeqNr(), command, static_cast<uint16_t>(slot));
}

// Item ids are slot + 1 because a popup menu answers 0 when it is dismissed. Slot 20 gets id 21 in
// the sub-menu "17 - 32".
juce::PopupMenu KitName::makeLoadKitMenu() const
{
    const auto names = processor.getBrennicInterface().getKitNames();
    const int active = processor.getBrennicInterface().getActiveKitIndex();
    juce::PopupMenu menu;
    for (int first = 0; first < kKitSlots; first += kSlotsPerMenu)
    {
        juce::PopupMenu slots;
        for (int slot = first; slot < first + kSlotsPerMenu; ++slot)
        {
            // A StringArray gives an empty string for an index past its end, so a short or absent
            // listing shows "empty" instead of failing.
            const juce::String& name = names[slot];
            slots.addItem(slot + 1, name.isEmpty() ? juce::String("empty") : name, true, slot == active);
        }
        // Integer division finds the sub-menu to tick: with kit 20 active, 20 / 16 = 1 equals 16 /
        // 16 for the one starting at slot 16.
        menu.addSubMenu(juce::String(first + 1) + " - " + juce::String(first + kSlotsPerMenu), slots, true, nullptr,
                        active / kSlotsPerMenu == first / kSlotsPerMenu);
    }
    return menu;
}

void KitName::showLoadKitMenu()
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea(loadButton.getScreenBounds())
                             .withStandardItemHeight(kRowHeight)
                             .withMaximumNumColumns(1)
                             .withMinimumWidth(loadButton.getWidth());
    loadButton.setToggleState(true, juce::dontSendNotification);
    // The menu answers later, when the panel may already be deleted; the safe pointer then turns
    // null and the answer is dropped.
    juce::Component::SafePointer<KitName> safe(this);
    editor_components::getMenuRunner().showPlaced(makeLoadKitMenu(), options, [safe](int chosen) {
        KitName* panel = safe.getComponent();
        if (panel == nullptr)
            return;
        panel->loadButton.setToggleState(false, juce::dontSendNotification);
        // A dismissed menu answers 0 and loads nothing, though the button has already been
        // switched off above; an answer of 21 loads slot 20.
        if (chosen >= 1 && chosen <= kKitSlots)
            panel->sendKitCommand(loadCommand, chosen - 1);
    });
}

int KitName::firstEmptySlot(const juce::StringArray& names)
{
    if (names.size() < kKitSlots)
        return -1;
    // Searches upwards, so the lowest free slot wins; an empty name and "--" count alike.
    for (int slot = 0; slot < kKitSlots; ++slot)
        if (names[slot].isEmpty() || names[slot] == kUnnamedSlot)
            return slot;
    return -1;
}

void KitName::saveToEmpty()
{
    auto& device = processor.getBrennicInterface();
    const int slot = firstEmptySlot(device.getKitNames());
    // No free slot and an incomplete listing both arrive here as -1, and the log message is the
    // same for both.
    if (slot < 0)
    {
        foundation::getGlobalLogger()->error("Could not find empty save slot");
        return;
    }
    sendKitCommand(saveToCommand, slot);
    device.updateKitNameListingAsync();
}

void KitName::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value)
{
    if (id == Kit_Name)
        nameEditor.setText(value, juce::dontSendNotification);
}

void KitName::labelTextChanged(juce::Label* label)
{
    // Label listeners share one callback, so the sender is checked before the text is written to
    // the kit.
    if (label == &nameEditor)
        setStringValue(Kit_Name, nameEditor.getText());
}

void KitName::resized()
{
    const int rowWidth = std::max(0, getWidth() - 2 * kMargin);
    const int inner = std::max(0, getHeight() - 2 * kMargin);
    // Centres the row between the margins: a height of 60 leaves 44 inside, so the row starts at 8
    // + (44 - 28) / 2 = 16.
    const int y = kMargin + (inner - kRowHeight) / 2;
    int x = kMargin;
    int remaining = rowWidth;
    // Hands out the row from left to right and shortens whatever no longer fits, so the order of
    // the calls is the order on screen. The full row needs 26 + 200 + 8 + 5 * 80 = 634 pixels, or
    // 650 with margins. At a width of 600 the last button's slot shrinks to 30, and the button in
    // it to 26.
    auto take = [&](int wanted) {
        const int width = std::min(wanted, remaining);
        const int start = x;
        x += width;
        remaining -= width;
        return juce::Range<int>(start, start + width);
    };
    const auto captionSpan = take(kCaptionWidth);
    caption.setBounds(captionSpan.getStart(), y, captionSpan.getLength(), kRowHeight);
    const auto editorSpan = take(kEditorWidth);
    nameEditor.setBounds(editorSpan.getStart(), y, editorSpan.getLength(), kRowHeight);
    take(kGap);
    for (auto* button : {&loadButton, &saveButton, &reloadButton, &clearButton, &saveToEmptyButton})
    {
        const auto slot = take(kButtonSlot);
        // A slot squeezed below twice the inset would give a negative width, which is held at 0.
        button->setBounds(slot.getStart() + kButtonInset, y, std::max(0, slot.getLength() - 2 * kButtonInset),
                          kRowHeight);
    }
}
} // namespace linqora::brennic
