/*
 * Builds and lays out the kit tab and turns its controls into kit commands for the unit. The name
 * runs both ways: an edit in the field goes out through setStringValue, and a change in the model
 * comes back through valueChanged. The buttons end in sendKitCommand, the load button by way of a
 * popup menu that answers later. Both saves also ask for the kit names again, because the menu and
 * the search for an empty slot read that listing.
 */
#include "models/torvasse/editor/kit/KitTab.h"

#include "editor/components/panels/ParameterMenu.h"
#include "models/torvasse/editor/kit/MixerPanel.h"
#include "models/torvasse/editor/kit/ScenePanels.h"
#include "models/torvasse/editor/kit/VoiceRoutingPanel.h"
#include "models/torvasse/editor/kit/KitLayout.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
using kit_layout::take;

constexpr int kRow = 50;
constexpr int kControlHeight = 30;
// A slot is the room a control takes up in the row. The control is 8 narrower, 192 in 200 and 72
// in 80, which leaves 4 on either side.
constexpr int kNameSlot = 200;
constexpr int kNameWidth = 192;
constexpr int kButtonSlot = 80;
constexpr int kButtonWidth = 72;
constexpr int kMiddleRow = 280;
constexpr int kBottomRow = 260;
constexpr int kMixerWidth = 800;


void frame(KitTab& tab, vostrel::StaticPanel& panelFrame, const char* title, std::unique_ptr<vostrel::Panel> panel,
           int hue)
{
    // Has to come before the move, which leaves the pointer empty and the panel with its frame.
    panel->setHue(hue);
    panelFrame.setContent(std::move(panel));
    panelFrame.setTitle(title);
    tab.addAndMakeVisible(panelFrame);
}
} // namespace

KitTab::KitTab(TorvasseAudioProcessor& owner)
    : NameListener(owner, &owner.getKit(), {}), processor(owner)
{
    auto& kit = processor.getKit();
    auto routing = std::make_unique<VoiceRoutingPanel>(processor, kit);
    // Done while this pointer still owns the panel; frame takes it over.
    routing->bindParameters();
    frame(*this, voiceRoutingFrame, "VOICE ROUTING", std::move(routing), 4);
    auto scenes = std::make_unique<ScenePanel>(processor);
    scenes->bindParameters();
    frame(*this, sceneFrame, "SCENES MACROS", std::move(scenes), 6);
    frame(*this, performanceFrame, "PERFORMANCE MACROS", std::make_unique<PerformancePanel>(processor), 8);
    frame(*this, mixerFrame, "LEVEL MIXER", std::make_unique<MixerPanel>(processor), 4);

    // Set before it is registered on the next line; valueChanged compares incoming ids with it.
    nameId = Kit_Name;
    addParameterIds({nameId});
    nameEditor.addListener(this);
    nameEditor.setTooltip(juce::translate("Change the name of your kit. ENTER to confirm, ESC to cancel."));
    nameEditor.setBorderSize(juce::BorderSize<int>(4));
    addAndMakeVisible(nameEditor);

    for (auto* button : {&reloadButton, &saveButton, &clearButton, &loadButton, &saveToEmptyButton})
    {
        button->addListener(this);
        button->setWantsKeyboardFocus(false);
        addAndMakeVisible(*button);
    }

    kitLabel.setJustificationType(juce::Justification::centredLeft);
    kitLabel.setColour(widgets::smallLabelTextColourId, juce::Colour(kLabelColour));
    kitLabel.setFont(juce::Font("Grotesk Text 65", 11.0f, juce::Font::plain).withPointHeight(11.0f));
    addAndMakeVisible(kitLabel);
}

KitTab::~KitTab()
{
    // Undoes the constructor's registrations, so a button added to the list there has to be added
    // here too.
    for (auto* button : {&reloadButton, &saveButton, &clearButton, &loadButton, &saveToEmptyButton})
        button->removeListener(this);
    nameEditor.removeListener(this);
}

void KitTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value)
{
    // Sets the text silently: a notification would call labelTextChanged and write the name
    // straight back to the kit.
    if (id.isValid() && id == nameId)
        nameEditor.setText(value, juce::dontSendNotification);
}

void KitTab::labelTextChanged(juce::Label* label)
{
    if (label == &nameEditor)
        setStringValue(nameId, nameEditor.getText());
}

void KitTab::buttonClicked(juce::Button* button)
{
    auto& device = processor.getTorvasseInterface();
    if (button == &reloadButton)
        device.sendKitCommand(reloadCommand);
    else if (button == &saveButton)
    {
        // The save goes first, so that the listing asked for next can show the saved kit's name.
        device.sendKitCommand(saveCommand);
        device.updateKitNameListingAsync();
    }
    else if (button == &clearButton)
        device.sendKitCommand(clearCommand);
    else if (button == &loadButton)
        showKitMenu();
    else if (button == &saveToEmptyButton)
        saveToEmpty();
}

// Gives the zero-based slot of the first entry without a name, or -1 if there is none. "05 --" and
// a bare "05" both count as empty, "05 KICKS" does not. Slots beyond a short listing are not taken
// for empty, so an empty listing gives -1.
int KitTab::firstEmptySlot(const juce::StringArray& listing)
{
    const int slots = std::min(listing.size(), kKitSlots);
    for (int slot = 0; slot < slots; ++slot)
    {
        // The entry's number and the blank after it are no part of the name.
        const auto name = listing[slot].fromFirstOccurrenceOf(" ", false, false).trim();
        if (name.isEmpty() || name == "--")
            return slot;
    }
    return -1;
}

void KitTab::saveToEmpty()
{
    auto& device = processor.getTorvasseInterface();
    // With no empty slot known, nothing is sent and no kit is overwritten.
    const int slot = firstEmptySlot(device.getKitNames());
    if (slot < 0)
        return;
    device.sendKitCommand(saveToCommand, static_cast<uint16_t>(slot));
    device.updateKitNameListingAsync();
}

juce::PopupMenu KitTab::makeKitMenu() const
{
    const auto names = processor.getTorvasseInterface().getKitNames();
    const int active = processor.getTorvasseInterface().getActiveKitIndex();
    juce::PopupMenu menu;
    for (int group = 0; group < kKitSlots / kKitsPerGroup; ++group)
    {
        juce::PopupMenu kits;
        for (int k = 0; k < kKitsPerGroup; ++k)
        {
            const int slot = group * kKitsPerGroup + k;
            // Ids are the slot plus 1, because a popup menu answers 0 when it is dismissed.
            kits.addItem(slot + 1, names[slot], true, slot == active);
        }
        const int first = group * kKitsPerGroup + 1;
        // Titles count kits from 1, and the group that holds the active kit is ticked like the kit
        // itself.
        menu.addSubMenu(juce::String(first) + " - " + juce::String(first + kKitsPerGroup - 1), kits, true, nullptr,
                        active / kKitsPerGroup == group);
    }
    return menu;
}

void KitTab::showKitMenu()
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(&loadButton)
                             .withMinimumWidth(loadButton.getWidth())
                             .withStandardItemHeight(28)
                             .withMaximumNumColumns(1);
    // Keeps the button lit while the menu is open; the answer below puts it out, also when nothing
    // was chosen.
    loadButton.setToggleState(true, juce::dontSendNotification);
    // The answer can come after the tab has been destroyed, so the callback holds a pointer that
    // turns null with it.
    juce::Component::SafePointer<KitTab> self(this);
    editor_components::getMenuRunner().showPlaced(makeKitMenu(), options, [self](int chosen) {
        if (self == nullptr)
            return;
        self->loadButton.setToggleState(false, juce::dontSendNotification);
        // Leaves out 0, the dismissed menu, and turns the id back into a slot: 1 loads slot 0.
        if (chosen >= 1 && chosen <= kKitSlots)
            self->processor.getTorvasseInterface().sendKitCommand(loadCommand, static_cast<uint16_t>(chosen - 1));
    });
}

void KitTab::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId, true)); }

void KitTab::resized()
{
    const int w = std::max(getWidth() - 8, 0);
    const int h = std::max(getHeight() - 12, 0);
    const int row = std::min(h, kRow);
    const int lead = std::min(w, 26);
    kitLabel.setBounds(8, 8, std::max(lead - 4, 0), row);

    int x = lead + 4;
    int rest = std::max(w - x, 0);
    // Centres the controls in the row below the top margin of 8: (50 - 30) / 2 + 8 = 18 at full
    // height.
    const int y = (row - kControlHeight) / 2 + 8;
    const int nameSlot = take(rest, kNameSlot);
    // The field keeps its full size and is centred on its slot, even where the slot was cut short.
    nameEditor.setBounds(x + (nameSlot - kNameSlot) / 2 + 4, y, kNameWidth, kControlHeight);
    x += nameSlot;
    // This is the order on screen from left to right, which differs from the order in the
    // constructor.
    for (auto* button : {&loadButton, &reloadButton, &saveButton, &clearButton, &saveToEmptyButton})
    {
        const int slot = take(rest, kButtonSlot);
        button->setBounds(x + (slot - kButtonSlot) / 2 + 4, y, kButtonWidth, kControlHeight);
        x += slot;
    }

    // The middle row is served before the bottom one: with 350 left it gets its 280 and the bottom
    // row the other 70.
    int below = h - row;
    const int middle = take(below, kMiddleRow);
    const int middleY = row + 10;
    // The mixer takes up to 800 and voice routing the rest. At w = 1000 they are 796 and 196 wide;
    // at 800 or less voice routing has no width.
    const int left = std::min(w, kMixerWidth);
    mixerFrame.setBounds(6, middleY, std::max(left - 4, 0), std::max(middle - 4, 0));
    voiceRoutingFrame.setBounds(left + 6, middleY, std::max(w - left - 4, 0), std::max(middle - 4, 0));

    const int bottom = take(below, kBottomRow);
    const int bottomY = row + 10 + middle;
    // An odd width gives its spare pixel to the performance side: 1001 splits into 500 and 501.
    const int half = w / 2;
    sceneFrame.setBounds(6, bottomY, std::max(half - 4, 0), std::max(bottom - 4, 0));
    performanceFrame.setBounds(half + 6, bottomY, std::max(w - half - 4, 0), std::max(bottom - 4, 0));
}
} // namespace linqora::torvasse
