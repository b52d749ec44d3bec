/*
 * Builds the preset strip and keeps it in step with its sources: the sound, the settings, the
 * plug-in state and the preset pool. User actions write to a source, and the sources' callbacks
 * bring the widgets up to date, setting them without notification so that a refresh does not
 * return as an edit. updatePresetList rebuilds the preset combo from scratch whenever name, slot
 * or pool changes. The combo and the save menu share one id scheme, a slot's index plus
 * kFirstSlotId. The constructor registers with the pool, the state and the sample publisher, and
 * the destructor has to undo each of these.
 */
#include "models/solvenar/editor/shared/PresetNamePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/SamplePublisher.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/solvenar/editor/shared/SolvenarIndicators.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>
#include <limits>

namespace linqora::solvenar
{
namespace
{
constexpr int kCaptionColourId = 0x200110e;
constexpr juce::uint32 kCaptionColour = 0xff7c7c7c;
constexpr float kCaptionPointHeight = 11.0f;
constexpr int kBorder = 4;
constexpr int kTransparentFaceId = 0x2002030;
constexpr int kComboBackgroundId = 0x1000b00;
constexpr juce::uint32 kKnobBackground = 0xff1e1e1e;
constexpr int kValueLabelRight = 34;
constexpr int kCentred = 36;
constexpr int kMeterThickness = 5;
constexpr int kMeterRefreshRate = 30;
constexpr int kClipHueEntry = 0;
constexpr int kWarningHueEntry = 2;
constexpr int kLastHueEntry = 17;

// The left group's columns.
constexpr int kCaptionWidth = 60;
// Columns count from the group's left edge, and the last one ends at 562 + 68 = 630, which is
// kLeftGroupWidth. Widening a column means changing that constant too.
constexpr int kComboX = 60;
constexpr int kComboWidth = 344;
constexpr int kSaveX = 408;
constexpr int kClearX = 486;
constexpr int kButtonWidth = 74;
constexpr int kRenameX = 562;
constexpr int kRenameWidth = 68;

// The right group's cells, left to right.
constexpr int kActiveCell = 60;
constexpr int kActiveWidth = 60;
constexpr int kSwitchHeight = 20;
constexpr int kActiveGap = 12;
constexpr int kInputCell = 30;
constexpr int kKnobCell = 80;
constexpr int kKnobInset = 4;
constexpr int kSmallGap = 10;
constexpr int kMeterCell = 80;
constexpr int kMeterTop = 4;
constexpr int kModeCell = 72;
constexpr int kModeWidth = 72;
constexpr int kWideGap = 16;
constexpr int kOutputCell = 36;

// A text's position here is the number stored under ChannelProcessingMode, so reordering the list
// would change what a stored mode selects.
const juce::StringArray& modeTexts()
{
    static const juce::StringArray texts{"L/R", "M/S", "Mid", "Side"};
    return texts;
}

juce::String meterTip(const char* kind, int channel, const char* after)
{
    return juce::String("This meter displays the plugin's ") + (channel == 0 ? "left" : "right") + " " + kind
           + " channel level" + after;
}

// The "a - b" range of the slots in one sub-menu, counted from 1.
juce::String subMenuName(int first, int last) { return juce::String(first + 1) + "-" + juce::String(last + 1); }
} // namespace

// The panel's own listener base takes strings from the sound, so the settings' integers need a
// listener of their own. It is the panel's last member: the widgets its callback touches are built
// before it and destroyed after it.
PresetNamePanel::SettingsWatch::SettingsWatch(PresetNamePanel& panel, SolvenarProcessorBase& processor,
                                              SolvenarDataObject* settings)
    : editor_core::MachineDataObject::Listener<int>(processor, settings, {Settings_Preset, Settings_Active}),
      owner(panel)
{
}

void PresetNamePanel::SettingsWatch::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id,
                                                  int value)
{
    if (id == Settings_Active)
        owner.activeButton.setToggleState(value != 0, juce::dontSendNotification);
    else if (id == Settings_Preset)
        owner.updatePresetList();
}

// The panel keeps references to the processor and the face, so both must outlive it.
PresetNamePanel::PresetNamePanel(SolvenarProcessorBase& owner, const SolvenarEditorFace& editorFace)
    : editor_core::MachineDataObject::Listener<juce::String>(owner, editorFace.sound, {Preset_Name}),
      processor(owner), face(editorFace), settingsWatch(*this, owner, editorFace.settings)
{
    hue = kPanelHue;
    // Null under another look and feel; the hue lookups below then fall back to a default colour.
    const auto* vostrel = dynamic_cast<const widgets::LookAndFeelVostrel*>(&getLookAndFeel());

    presetCaption.setColour(kCaptionColourId, juce::Colour(kCaptionColour));
    presetCaption.setColour(juce::Label::textColourId, juce::Colour(kCaptionColour));
    presetCaption.setFont(juce::Font("Grotesk Text 65", kCaptionPointHeight, juce::Font::plain));
    nameEditor.setBorderSize({kBorder, kBorder, kBorder, kBorder});
    nameEditor.addListener(this);
    nameEditor.setTooltip("Change the name of your preset. ENTER to confirm, ESC to cancel.");
    // Added hidden, as it shares the combo's bounds and appears just while renaming.
    addChildComponent(nameEditor);
    for (juce::Component* c : {static_cast<juce::Component*>(&presetCaption), static_cast<juce::Component*>(&presetBox),
                               static_cast<juce::Component*>(&saveButton), static_cast<juce::Component*>(&clearButton),
                               static_cast<juce::Component*>(&renameButton)})
        addAndMakeVisible(c);
    saveButton.setWantsKeyboardFocus(false);
    saveButton.onClick = [this] { showSaveMenu(); };
    clearButton.onClick = [this] {
        if (face.presetPool != nullptr)
            face.presetPool->getSlots().clearPreset();
    };
    renameButton.onClick = [this] { toggleNameEditor(); };
    presetBox.onChange = [this] {
        const int id = presetBox.getSelectedId();
        // Ids from 100 up are slots, so 105 loads slot index 5. The caption entry, 99, falls below
        // and loads nothing.
        if (id >= kFirstSlotId && face.presetPool != nullptr)
            face.presetPool->getSlots().loadPreset(id - kFirstSlotId);
        // Choosing a slot would leave that slot's item selected; the rebuild puts the combo back
        // on the current preset's entry. It works silently, so this handler is not entered again.
        if (id != kCurrentPresetId)
            updatePresetList();
    };

    if (face.presetPool != nullptr)
        face.presetPool->addChangeListener(this);

    activeButton.setColour(kTransparentFaceId, juce::Colour(0x00000000u));
    addAndMakeVisible(activeButton);
    activeButton.onClick = [this] {
        // The handler writes the opposite of the shown state and does not set the toggle itself;
        // SettingsWatch::valueChanged does that, so the button shows what the settings hold.
        if (face.settings != nullptr)
            settingsWatch.setValueFromGui(Settings_Active, activeButton.getToggleState() ? 0 : 1);
    };

    inputMeters[0] = createMeter(editor_core::SamplePublisher::kHostInputGroup, 0,
                                 meterTip("input", 0, " after the pre-effect gain."));
    inputMeters[1] = createMeter(editor_core::SamplePublisher::kHostInputGroup, 1,
                                 meterTip("input", 1, " after the pre-effect gain."));

    const juce::String inputTip = "Amount of pre-effect gain (dB) into the plugin.";
    inputCaption.setJustificationType(juce::Justification(kCentred));
    inputCaption.setTooltip(inputTip);
    addAndMakeVisible(inputCaption);

    auto& state = processor.getSolvenarState();
    trimKnob.setHue(kPanelHue);
    trimKnob.setColour(widgets::BaseKnob::backgroundColourId, juce::Colour(kKnobBackground));
    trimKnob.setCompact(true);
    trimKnob.setRange(-kTrimRange, kTrimRange, kTrimStep);
    trimKnob.setDoubleClickReturnValue(true, 0.0);
    trimKnob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    trimKnob.setTooltip(inputTip);
    // Set silently and before onValueChange is attached, so opening the panel does not write the
    // trim back to the state.
    trimKnob.setValue(state.getInputTrimGainDb(), juce::dontSendNotification);
    trimKnob.setValueLabelPosition(juce::Justification(kValueLabelRight));
    addAndMakeVisible(trimKnob);
    trimKnob.onValueChange = [this] {
        trimKnob.updateChangeHighlight(-1.0f);
        processor.getSolvenarState().setInputTrimGainDb(trimKnob.getValue());
    };

    outputMeters[0] = createMeter(editor_core::SamplePublisher::kOutputGroup, 0, meterTip("output", 0, "."));
    outputMeters[1] = createMeter(editor_core::SamplePublisher::kOutputGroup, 1, meterTip("output", 1, "."));
    outputCaption.setJustificationType(juce::Justification(kCentred));
    outputCaption.setTooltip("Amount of post-effect gain (dB) out of the plugin.");
    addAndMakeVisible(outputCaption);

    // Ids start at 1 because JUCE keeps 0 for "nothing selected"; the item index, not the id, is
    // the mode.
    for (int i = 0; i < modeTexts().size(); ++i)
        modeBox.addItem(modeTexts()[i], i + 1);
    modeBox.setTooltip("Sets the audio processing mode.");
    // The asynchronous notice arrives after the constructor has returned, when onChange is in
    // place, so a valid initial mode is written back to the state once.
    selectMode(state.getIntProperty(ChannelProcessingMode, 0), juce::sendNotificationAsync);
    addAndMakeVisible(modeBox);
    modeBox.onChange = [this] {
        // The index is -1 when nothing is selected, which must not be stored as a mode.
        if (modeBox.getSelectedItemIndex() >= 0)
            processor.getSolvenarState().setIntProperty(ChannelProcessingMode, modeBox.getSelectedItemIndex());
    };

    int active = 0;
    // Seeds the switch with the current value, since the watch's callback otherwise sets it when a
    // value is reported.
    if (face.settings != nullptr && face.settings->getValue(Settings_Active, active))
        activeButton.setToggleState(active != 0, juce::dontSendNotification);

    const auto comboBackground =
        vostrel != nullptr ? vostrel->getHueColours(std::min(hue, kLastHueEntry)).dark : juce::Colour();
    for (auto* box : {&presetBox, &modeBox})
    {
        box->setOpaque(true);
        box->setColour(kComboBackgroundId, comboBackground);
    }

    state.addChangeListener(this);
}

PresetNamePanel::~PresetNamePanel()
{
    if (face.presetPool != nullptr)
        face.presetPool->removeChangeListener(this);
    processor.getSolvenarState().removeChangeListener(this);
    // The publisher delivers samples on its own thread, so the meters are taken off it before the
    // panel lets go of them.
    auto& publisher = processor.getSamplePublisher();
    for (auto* pair : {&inputMeters, &outputMeters})
        for (auto& meter : *pair)
            publisher.removeListener(meter);
}

// Makes one meter, styles it, adds it to the panel and subscribes it to one channel of a sample
// group. The meter is shared because the publisher is handed it as well; the destructor removes it
// there.
std::shared_ptr<widgets::PlainHorizontalLevelMeter> PresetNamePanel::createMeter(int group, int channel,
                                                                                 const juce::String& tooltip)
{
    auto meter = std::make_shared<widgets::PlainHorizontalLevelMeter>();
    setLevelMeterHue(*meter, kMeterHue);
    const auto* vostrel = dynamic_cast<const widgets::LookAndFeelVostrel*>(&meter->getLookAndFeel());
    meter->clipColour = vostrel != nullptr ? vostrel->getHueColours(kClipHueEntry).bright : juce::Colour();
    meter->warningColour = vostrel != nullptr ? vostrel->getHueColours(kWarningHueEntry).bright : juce::Colour();
    meter->showPeakLabel = true;
    meter->resized();
    // Brings the label in line with the meter's initial peak before a sample has arrived.
    meter->updatePeakLabel(meter->peakDecibels);
    meter->meterThickness = kMeterThickness;
    meter->setTooltip(tooltip);
    addAndMakeVisible(*meter);
    // The host's and the unit's streams are keyed (bus, channel): bus 0.
    processor.getSamplePublisher().addListener(group, 0, channel, meter);
    meter->refreshRate = kMeterRefreshRate;
    // The flag includes nested children, so a click on a part of the meter reaches the panel's
    // mouseUp.
    meter->addMouseListener(this, true);
    return meter;
}

// Gives 0, the first slot, when there are no settings or the value cannot be read. A result of
// kNoSlot therefore comes from the settings themselves, never from a failed read.
int PresetNamePanel::activeSlot() const
{
    int slot = 0;
    if (face.settings == nullptr || ! face.settings->getValue(Settings_Preset, slot))
        slot = 0;
    return slot;
}

// An index outside the list clears the selection instead of keeping the old mode on show. With
// four modes, 0 to 3 select an item and 4 or -1 leave the box empty.
void PresetNamePanel::selectMode(int index, juce::NotificationType notification)
{
    if (index >= 0 && index < modeBox.getNumItems())
        modeBox.setSelectedItemIndex(index, notification);
    else
        modeBox.setSelectedId(0, notification);
}

juce::PopupMenu PresetNamePanel::makeSlotMenus(int tickedSlot) const
{
    juce::PopupMenu menu;
    addSlotMenus(menu, tickedSlot);
    return menu;
}

// Adds one sub-menu per full group of 32 slots: 128 entries give four, "1-32" to "97-128". Without
// a pool, or with fewer than 32 entries, nothing is added.
void PresetNamePanel::addSlotMenus(juce::PopupMenu& menu, int tickedSlot) const
{
    const auto entries = face.presetPool != nullptr ? face.presetPool->getEntries() : std::vector<editor_core::SoundPoolEntry>();
    const int slots = static_cast<int>(entries.size());
    for (int first = 0; first + kSlotsPerMenu <= slots; first += kSlotsPerMenu)
    {
        const int last = first + kSlotsPerMenu - 1;
        juce::PopupMenu sub;
        // Ids count from 0 and labels from 1, so slot 5 has id 105 and reads "6." before its name.
        // kNoTick and kNoSlot are both negative and match no slot.
        for (int s = first; s <= last; ++s)
            sub.addItem(kFirstSlotId + s, juce::String(s + 1) + ". " + entries[static_cast<size_t>(s)].name, true,
                        s == tickedSlot);
        menu.addSubMenu(subMenuName(first, last), sub, true, nullptr, tickedSlot >= first && tickedSlot <= last);
    }
}

// Rebuilds the combo around one entry for the current preset, followed by the slot sub-menus.
// Neither the clearing nor the final selection notifies, so callbacks can use this freely without
// loading a preset.
void PresetNamePanel::updatePresetList()
{
    presetBox.clear(juce::dontSendNotification);
    juce::String name;
    if (face.sound == nullptr || ! face.sound->getStringValue(Preset_Name, name))
        name = "---";
    const int slot = activeSlot();
    // Slot 4 named "Warm" shows as "5. Warm", and with no slot as "::: Warm". toggleNameEditor
    // looks for the ". " to split off the name, so the two must change together.
    const auto text = slot == kNoSlot ? "::: " + name : juce::String(slot + 1) + ". " + name;
    // Sub-menus cannot be added through the combo's own addItem, so the items go straight into its
    // root menu.
    auto& root = *presetBox.getRootMenu();
    root.addItem(kCurrentPresetId, text);
    root.addSeparator();
    addSlotMenus(root, kNoTick);
    presetBox.setSelectedId(kCurrentPresetId, juce::dontSendNotification);
}

void PresetNamePanel::showSaveMenu()
{
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth(saveButton.getWidth())
                             .withStandardItemHeight(kMenuItemHeight)
                             .withMaximumNumColumns(1)
                             .withTargetScreenArea(saveButton.getScreenBounds());
    // The choice arrives later, when the panel may be gone, so the callback holds a guarded
    // pointer rather than this.
    juce::Component::SafePointer<PresetNamePanel> alive(this);
    editor_components::getMenuRunner().showPlaced(makeSlotMenus(activeSlot()), options, [alive](int result) {
        // 0 and 999 are answers without a slot and must be filtered first: taken as ids they would
        // become slots -100 and 899.
        if (alive == nullptr || result == kDismissed || result == kNoChoice || alive->face.presetPool == nullptr)
            return;
        auto& slots = alive->face.presetPool->getSlots();
        // The store comes before the list update, so that the update is requested with the new
        // preset already handed over.
        slots.storePreset(result - kFirstSlotId);
        slots.updatePresetListAsync();
    });
}

void PresetNamePanel::toggleNameEditor()
{
    if (nameEditor.isVisible())
        nameEditor.setVisible(false);
    else
    {
        nameEditor.setVisible(true);
        comboTextAtRename = presetBox.getText();
        // The first ". " ends the slot number, so a later one stays in the name: "12. Bass. Low"
        // gives "Bass. Low". A text without it, such as "::: Pad", opens an empty field.
        const int dot = comboTextAtRename.indexOf(". ");
        nameEditor.setText(dot < 0 ? juce::String() : comboTextAtRename.substring(dot + 2),
                           juce::dontSendNotification);
        // The label has to be visible already, because JUCE gives keyboard focus to components
        // that are showing.
        nameEditor.showEditor();
    }
    resized();
}

void PresetNamePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String text)
{
    if (id != Preset_Name)
        return;
    // Silent, since a notification would reach labelTextChanged and write the same name back to
    // the sound.
    nameEditor.setText(text, juce::dontSendNotification);
    updatePresetList();
}

void PresetNamePanel::labelTextChanged(juce::Label* label)
{
    if (label != &nameEditor)
        return;
    // Writes through the panel's own string listener, which is bound to the sound. The combo is
    // then rebuilt from the sound's name, not from the typed text.
    setStringValue(Preset_Name, nameEditor.getText());
    updatePresetList();
}

// Runs when the text field closes, whether confirmed or cancelled, and rebuilds the combo in both
// cases. The name itself is written in labelTextChanged alone.
void PresetNamePanel::editorHidden(juce::Label* label, juce::TextEditor&)
{
    if (label != &nameEditor)
        return;
    nameEditor.setVisible(false);
    resized();
    updatePresetList();
}

// Tells the pool from the state by address. The state has one broadcast for its properties, so the
// current message's key decides which widget to refresh, and other keys are ignored.
void PresetNamePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    auto& state = processor.getSolvenarState();
    if (face.presetPool != nullptr && source == face.presetPool)
        updatePresetList();
    else if (source == &state)
    {
        const auto& key = state.getCurrentMessage();
        if (key == InputTrimGain_dB)
            trimKnob.setValue(state.getInputTrimGainDb(), juce::dontSendNotification);
        else if (key == ChannelProcessingMode)
            selectMode(state.getIntProperty(ChannelProcessingMode, 0), juce::dontSendNotification);
    }
}

void PresetNamePanel::resetPeaks(std::array<std::shared_ptr<widgets::PlainHorizontalLevelMeter>, 2>& pair)
{
    for (auto& meter : pair)
    {
        // Minus infinity lies below every finite level, so the next one measured becomes the new
        // peak.
        meter->peakDecibels = -std::numeric_limits<float>::infinity();
        meter->updatePeakLabel(meter->peakDecibels);
    }
}

void PresetNamePanel::mouseUp(const juce::MouseEvent& e)
{
    const auto isChildOf = [&](const auto& pair) {
        // A meter is not its own parent, so a click counts when it lands on something inside the
        // meter. Clicks on the panel itself also arrive here and match neither pair.
        return std::any_of(pair.begin(), pair.end(),
                           [&](const auto& meter) { return meter->isParentOf(e.eventComponent); });
    };
    if (isChildOf(inputMeters))
        resetPeaks(inputMeters);
    else if (isChildOf(outputMeters))
        resetPeaks(outputMeters);
}

// Places a fixed left group, then deals out the remaining width to the right group from left to
// right. The right cells and gaps add up to 502, so everything fits at full size from a width of
// 630 + 60 + 502 = 1192.
void PresetNamePanel::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int m = std::min(width, kLeftGroupWidth);
    // Zero when the panel is wide enough. At a width of 600 it is -15, so the group keeps its size
    // and is cut equally at both ends.
    const int c = (m - kLeftGroupWidth) / 2;
    const int y0 = (height - kRowHeight) / 2;
    presetCaption.setBounds(c, y0, kCaptionWidth, kRowHeight);
    presetBox.setBounds(c + kComboX, y0, kComboWidth, kRowHeight);
    nameEditor.setBounds(c + kComboX, y0, kComboWidth, kRowHeight);
    saveButton.setBounds(c + kSaveX, y0, kButtonWidth, kRowHeight);
    clearButton.setBounds(c + kClearX, y0, kButtonWidth, kRowHeight);
    renameButton.setBounds(c + kRenameX, y0, kRenameWidth, kRowHeight);

    int x = m + kRightGroupStart;
    int left = std::max(width - m - kRightGroupStart, 0);
    // Each call takes its nominal width or what is left, and moves x and left on. With 20 pixels
    // left, a cell of 30 gets 20 and those after it get 0, so the rightmost cells shrink first.
    const auto cell = [&](int nominal) {
        const int taken = std::min(nominal, left);
        left -= taken;
        const int at = x;
        x += taken;
        return std::pair<int, int>(at, taken);
    };
    // Centres a fixed size in the cell, so in a shrunken cell the control keeps its width and
    // sticks out on both sides.
    const auto centredIn = [&](std::pair<int, int> at, int w, int h) {
        return juce::Rectangle<int>(at.first + (at.second - w) / 2, (height - h) / 2, w, h);
    };
    // The two bars' bounds overlap: at a height of 40 the first spans 4 to 24 and the second 18 to
    // 38.
    const auto meterPair = [&](std::pair<int, int> at, auto& pair) {
        pair[0]->setBounds(at.first, kMeterTop, at.second, height / 2);
        pair[1]->setBounds(at.first, height / 2 - 2, at.second, std::min(height / 2, height - height / 2));
    };
    // The order of the cell calls from here on is the layout, as they share x and left. Calls
    // whose result is dropped are gaps and must stay in place.
    activeButton.setBounds(centredIn(cell(kActiveCell), kActiveWidth, kSwitchHeight));
    cell(kActiveGap);
    const auto input = cell(kInputCell);
    inputCaption.setBounds(input.first, 0, input.second, height);
    const auto knob = cell(kKnobCell);
    // The insets can exceed a shrunken cell, so the size is held at 0 rather than going negative.
    trimKnob.setBounds(knob.first + kKnobInset, kKnobInset, std::max(knob.second - 2 * kKnobInset, 0),
                       std::max(height - 2 * kKnobInset, 0));
    cell(kSmallGap);
    meterPair(cell(kMeterCell), inputMeters);
    cell(kSmallGap);
    modeBox.setBounds(centredIn(cell(kModeCell), kModeWidth, kSwitchHeight));
    cell(kWideGap);
    const auto output = cell(kOutputCell);
    outputCaption.setBounds(output.first, 0, output.second, height);
    cell(kWideGap);
    meterPair(cell(kMeterCell), outputMeters);
}
} // namespace linqora::solvenar
