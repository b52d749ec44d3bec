/*
 * Builds the strip's controls and carries values between them and the track's sound. Once
 * bindParameters has set the identifiers, the two valueChanged overloads bring the sound's values
 * in, while labelTextChanged, buttonClicked and mouseDoubleClick send the user's edits out.
 * Load... turns the library listing into a menu and passes the chosen slot to the machine. A
 * switch changed from outside starts its glow, which the timer fades and paintOverChildren draws.
 */
#include "models/torvasse/editor/panels/SoundNamePanel.h"

#include "editor/components/browser/SoundTagPanel.h"
#include "editor/components/panels/ParameterMenu.h"
#include "editor/components/panels/ScaledMainContent.h"
#include "editor/components/panels/SoundNamePanel.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>
#include <utility>

namespace linqora::torvasse
{
namespace
{
constexpr int kBanks = 16;
constexpr int kBankEntries = editor_core::SoundLibrary::kBankEntries;
constexpr int kLastSlot = editor_core::SoundLibrary::kMaxPosition;
constexpr juce::uint32 kCaptionColour = 0xFF7C7C7C;
constexpr int kCaptionColourId = 0x200110E;
constexpr float kCaptionHeight = 11.0f;
// The call-out of Save...: its tag panel's size and its tag buttons' hue.
constexpr int kTagPanelWidth = 400;
constexpr int kTagPanelHeight = 220;
constexpr int kTagButtonHue = 9;

Torvasse::Sound& soundOf(TorvasseAudioProcessor& processor, int track)
{
    // A track outside the kit gets the nearest sound, so -1 yields the first one instead of an
    // invalid index.
    return processor.getKit().getSound(std::clamp(track, 0, Torvasse::Kit::kTracks - 1));
}

void styleCaption(juce::Label& caption, juce::Justification justification)
{
    caption.setColour(kCaptionColourId, juce::Colour(kCaptionColour));
    caption.setFont(juce::Font("Grotesk Text 65", kCaptionHeight, juce::Font::plain));
    caption.setJustificationType(justification);
}
} // namespace

// Sorts the entries into one menu per bank first and attaches only the filled ones to the root.
// With 256 entries a bank, position 300 falls in bank 300 / 256 = 1, "B", as number 300 % 256 + 1
// = 45 with item id 301.
juce::PopupMenu buildSoundLoadMenu(const std::vector<editor_core::SoundLibraryEntry>& listing, int track)
{
    std::array<juce::PopupMenu, kBanks> banks;
    for (const auto& entry : listing)
    {
        // The range check has to come before the division below, whose result indexes the array of
        // banks.
        if (entry.position < 0 || entry.position > kLastSlot || ! machineFitsTrack(entry.kind, track))
            continue;
        const auto number = juce::String(entry.position % kBankEntries + 1);
        // The id is the position plus one because a popup menu reports 0 when it is dismissed.
        banks[static_cast<size_t>(entry.position / kBankEntries)].addItem(
            entry.position + 1, number + (entry.name.isEmpty() ? juce::String(". Empty") : ". " + entry.name), true,
            false);
    }
    juce::PopupMenu root;
    for (int bank = 0; bank < kBanks; ++bank)
    {
        bool hasItem = false;
        // The bank menus exist whether or not an entry got through the filter, so each is searched
        // for a real item before it becomes a submenu.
        for (juce::PopupMenu::MenuItemIterator it(banks[static_cast<size_t>(bank)]); it.next() && ! hasItem;)
            hasItem = ! it.getItem().isSeparator;
        if (hasItem)
            root.addSubMenu(juce::String::charToString(static_cast<juce::juce_wchar>('A' + bank)),
                            banks[static_cast<size_t>(bank)]);
    }
    return root;
}

// The listener bases are built before the members, so they look the sound up from the arguments
// and cannot use the sound member. Their identifier lists start empty and are filled in
// bindParameters.
SoundNamePanel::SoundNamePanel(TorvasseAudioProcessor& owner, int trackIndex)
    : NameListener(owner, &soundOf(owner, trackIndex), {}), SwitchListener(owner, &soundOf(owner, trackIndex), {}),
      saveButton("Save...", "Save the sound to the first available position in the Orvalt Sound Library."),
      reloadButton("Reload", "Reload the sound to the saved (kit) state."),
      clearButton("Clear", "Clear / reset the sound to default settings."), loadButton("Load...", "Load sound."),
      processor(owner), sound(soundOf(owner, trackIndex)), track(trackIndex), menu(owner.getKit(), trackIndex, true)
{
    styleCaption(presetCaption, juce::Justification::centredLeft);
    styleCaption(chromaticCaption, juce::Justification::centredRight);
    addAndMakeVisible(presetCaption);
    addAndMakeVisible(chromaticCaption);

    nameEditor.setBorderSize(juce::BorderSize<int>(4));
    nameEditor.setTooltip("Change the name of your sound. ENTER to confirm, ESC to cancel.");
    nameEditor.addListener(this);
    addAndMakeVisible(nameEditor);

    for (auto* button : {&saveButton, &reloadButton, &clearButton, &loadButton})
    {
        button->setWantsKeyboardFocus(false);
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    sampleSwitch.setTooltip("Activate to be able to play the sample chromatically.");
    synthSwitch.setTooltip("Activate to be able to play the synth chromatically.");
    for (auto* button : {&sampleSwitch, &synthSwitch})
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    // With true the panel also hears the mouse events of its children, which is how clicks on the
    // switches reach mouseDown and mouseDoubleClick.
    addMouseListener(this, true);
    // A tick every 33 ms is about 30 a second; with a fade step of 1/30 a glow lasts roughly one
    // second.
    startTimer(33);
}

SoundNamePanel::~SoundNamePanel()
{
    stopTimer();
    removeMouseListener(this);
    for (auto* button : std::initializer_list<juce::Button*>{&saveButton, &reloadButton, &clearButton, &loadButton,
                                                             &sampleSwitch, &synthSwitch})
        button->removeListener(this);
    nameEditor.removeListener(this);
}

void SoundNamePanel::bindParameters()
{
    // The identifiers are stored before they are registered, since both valueChanged overloads
    // compare against them.
    nameId = Sound_Name;
    sampleId = Sound_ChromaticEnabledSample;
    synthId = Sound_ChromaticEnabledSynth;
    NameListener::addParameterIds({nameId});
    SwitchListener::addParameterIds({synthId, sampleId});
}

void SoundNamePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value)
{
    // Before bindParameters nameId is null as well, so a null id would pass the comparison if it
    // were not refused first.
    if (id.isNull() || id != nameId)
        return;
    // With a notification the label would call labelTextChanged, which would write the received
    // name straight back.
    nameEditor.setText(value, juce::dontSendNotification);
    nameEditor.repaint();
}

void SoundNamePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id.isNull())
        return;
    // Pairs the switch with its own glow, so the steps below serve both; an id that belongs to
    // neither ends in a null pair and is ignored.
    const std::pair<juce::Button*, SwitchGlow*> target = id == sampleId  ? std::pair{&sampleSwitch, &sampleGlow}
                                                         : id == synthId ? std::pair{&synthSwitch, &synthGlow}
                                                                         : std::pair{nullptr, nullptr};
    if (target.first == nullptr)
        return;
    // Only 1 means on; any other number shows the switch as off.
    const bool on = value == 1;
    // The old state has to be compared before it is overwritten below. A value that matches what
    // is shown, such as one the user's own click has already set, lights nothing.
    if (target.first->getToggleState() != on)
        target.second->restart();
    target.first->setToggleState(on, juce::dontSendNotification);
}

void SoundNamePanel::labelTextChanged(juce::Label* label)
{
    if (label == &nameEditor)
        NameListener::setStringValue(nameId, nameEditor.getText());
}

void SoundNamePanel::buttonClicked(juce::Button* button)
{
    if (button == &sampleSwitch)
        SwitchListener::setValueFromGui(sampleId, sampleSwitch.getToggleState() ? 1 : 0);
    else if (button == &synthSwitch)
        SwitchListener::setValueFromGui(synthId, synthSwitch.getToggleState() ? 1 : 0);
    else if (button == &reloadButton)
        sendSoundCommand(kReloadCommand);
    else if (button == &clearButton)
        sendSoundCommand(kClearCommand);
    else if (button == &saveButton)
        openSavePanel();
    else if (button == &loadButton)
        showLoadMenu();
}

void SoundNamePanel::sendSoundCommand(uint8_t command)
{
    // The sound's own track index wins; the panel's track is used only if the sound has none.
    editor_components::sendTrackSoundCommand(processor, command, sound.getTrackIndex().value_or(track));
}

void SoundNamePanel::showLoadMenu()
{
    auto& library = processor.getTorvasseInterface().getSoundLibrary();
    auto loadMenu = buildSoundLoadMenu(library.getEntries(), track);
    // The button stays lit while the menu is open. The callback turns it off before looking at the
    // result, so a dismissed menu clears it too.
    loadButton.setToggleState(true, juce::dontSendNotification);
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(&loadButton)
                             .withMinimumWidth(loadButton.getWidth())
                             .withMaximumNumColumns(1)
                             .withStandardItemHeight(kMenuItemHeight);
    // The result arrives later, when the panel may already be gone, so the callback tests this
    // pointer before touching any member. The library is captured by reference and has to outlive
    // the open menu.
    juce::Component::SafePointer<SoundNamePanel> self(this);
    editor_components::getMenuRunner().showPlaced(loadMenu, options, [self, &library](int result) {
        if (self == nullptr)
            return;
        self->loadButton.setToggleState(false, juce::dontSendNotification);
        if (result <= 0)
            return;
        // The machine is asked for at the moment of choice, and without one nothing is loaded.
        // Taking one off the id restores the slot: id 301 loads slot 300.
        if (auto* machine = library.getMachine())
            machine->loadSoundToTrack(self->track, std::clamp(result - 1, 0, kLastSlot));
    });
}

void SoundNamePanel::openSavePanel()
{
    // The tag panel is handed over as a unique_ptr, so this class keeps no pointer to it.
    editor_components::openCallOutFrom(saveButton,
                                       std::make_unique<editor_components::SoundTagPanel>(
                                           &processor, track, kTagPanelWidth, kTagPanelHeight, kTagButtonHue));
}

// Goes by the bounds of the switches, not by the component that was hit, so a click on something
// inside a switch counts as well. The id is left untouched if no switch is under the point.
juce::Button* SoundNamePanel::switchAt(juce::Point<int> point, juce::Identifier& id)
{
    const std::pair<juce::Button*, const juce::Identifier*> order[] = {{&sampleSwitch, &sampleId},
                                                                       {&synthSwitch, &synthId}};
    for (const auto& [control, identifier] : order)
        if (control->getBounds().contains(point))
        {
            id = *identifier;
            return control;
        }
    return nullptr;
}

void SoundNamePanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;
    juce::Identifier id;
    // The event may come from a child, so its position is first converted to the panel's
    // coordinates. A null id means the parameters are not bound yet, and no menu opens.
    if (switchAt(event.getEventRelativeTo(this).getPosition(), id) == nullptr || id.isNull())
        return;
    // One menu object serves both switches, so it must be told the parameter before it is shown.
    menu.setParameterName(id);
    editor_components::showParameterPopupMenu(sound, menu, *this);
}

void SoundNamePanel::mouseDoubleClick(const juce::MouseEvent& event)
{
    juce::Identifier id;
    auto* control = switchAt(event.getEventRelativeTo(this).getPosition(), id);
    int stored = 0;
    // Without a known default neither the switch nor the sound is changed.
    if (control == nullptr || id.isNull() || ! sound.getDefaultValue(id, stored))
        return;
    // Set without a notification, so that buttonClicked does not run and the default is written
    // once, by the line below.
    control->setToggleState(stored == 1, juce::dontSendNotification);
    SwitchListener::setValueFromGui(id, stored);
}

void SoundNamePanel::timerCallback()
{
    sampleGlow.fade();
    synthGlow.fade();
}

// Nothing is drawn beneath the controls; the glow frames have to lie on top of them and are drawn
// after the children.
void SoundNamePanel::paint(juce::Graphics&) {}

void SoundNamePanel::paintOverChildren(juce::Graphics& g)
{
    const auto colour = widgets::hueColoursOf(*this, hue).bright;
    sampleGlow.paint(g, colour);
    synthGlow.paint(g, colour);
}

void SoundNamePanel::resized()
{
    const int h = std::max(getHeight() - 16, 0);
    int left = std::max(getWidth() - 16, 0);
    int x = 8;
    // Hands out widths from left to right and returns the start and the width really available.
    // Once the space is used up, slots shrink to 0 and x stops moving. The requests add up to 852,
    // so with the 8 pixel margins the strip needs a width of 868 to fit in full.
    const auto take = [&](int size) {
        const int slot = std::min(size, left);
        const int start = x;
        x += slot;
        left -= slot;
        return std::pair{start, slot};
    };
    // Centres the 30 pixel controls: a height of 60 gives h = 44 and a top of (44 - 30) / 2 + 8 =
    // 15.
    const int rowY = (h - 30) / 2 + 8;

    const auto [presetX, preset] = take(60);
    presetCaption.setBounds(presetX + 4, 8, std::max(preset - 4, 0), h);
    const auto [nameX, name] = take(180);
    // The editor keeps its 180 pixels even in a shorter slot and is centred on it: a slot of 100
    // puts it 40 pixels left of the slot's start. The buttons below do the same with 64.
    nameEditor.setBounds(nameX + (name - 180) / 2, rowY, 180, 30);
    for (auto* button : {&saveButton, &reloadButton, &clearButton, &loadButton})
    {
        take(4);
        const auto [buttonX, slot] = take(64);
        button->setBounds(buttonX + (slot - 64) / 2, rowY, 64, 30);
    }
    take(36);
    const auto [captionX, caption] = take(140);
    chromaticCaption.setBounds(captionX, 8, caption, h);
    take(16);
    // Unlike the buttons, the switches take the width of their slot and so shrink with it, down to
    // nothing.
    const auto [sampleX, sample] = take(68);
    sampleSwitch.setBounds(sampleX, 8, sample, h);
    take(20);
    const auto [synthX, synth] = take(60);
    synthSwitch.setBounds(synthX, 8, synth, h);
}
} // namespace linqora::torvasse
