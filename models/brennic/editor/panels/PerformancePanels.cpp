/*
 * Edits a kit's performance macros: a grid of name buttons and value knobs, and below it one block
 * of modulation slots that serves whichever macro is selected. Selecting a macro does not build
 * new controls; it hands the block another set of parameter ids, so what a slot's knob or box
 * writes depends on the last binding. User edits leave through write() under those ids, and values
 * from the kit come back through valueChanged, which sets the controls without notification so
 * that they are not written again. Names are strings and take their own route, through a nested
 * listener and nameChanged.
 */
#include "models/brennic/editor/panels/PerformancePanels.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"

#include <algorithm>
#include <cmath>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;

// The content's columns and controls.
constexpr int kContentLeft = 18;
// The four column widths add up to 463. With the margins and insets that resized() takes off, the
// content needs a width of 499 before every column has its full size.
constexpr int kTrackColumn = 88;
constexpr int kDestinationWidth = 258;
constexpr int kColumnGap = 25;
constexpr int kKnobColumn = 92;
constexpr int kTrackWidth = 80;
constexpr int kControlHeight = 28;
constexpr int kDepthKnobHeight = 32;
constexpr int kSwitchWidth = 80;
// A juce::ComboBox reports id 0 when nothing is selected, so item ids start at 1 and a stored
// track is always its item id minus this: stored 0 is item 1, "TRK 1".
constexpr int kFirstTrackItem = 1;
constexpr int kSwitchOn = 1;

// The panel's rows.
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 28;
constexpr int kKnobHeight = 52;
constexpr int kButtonBand = 30;
constexpr int kRowGap = 15;
constexpr int kHeadingGap = 16;
constexpr int kHeadingHeight = 24;
// Both shares are taken of the panel's whole height, not of the area inside the margins. Two rows
// and the content claim 0.9 of it, the gaps, heading and margins another 71 pixels, so the content
// only gets its full half from a height of about 710; below that it is cut.
constexpr float kRowShare = 0.2f;
constexpr float kContentShare = 0.5f;

constexpr juce::uint32 kOffFill = 0xff1e1e1e;
constexpr juce::uint32 kTextColour = 0xfff0f0f0;
// 0x57 is 87 of 255, so the outline of an unselected button has about a third of full opacity.
constexpr juce::uint8 kOffOutlineAlpha = 0x57;
// 61508 is 0xF044, in Unicode's private use area: it has to be drawn with the icon font, as a text
// font has no agreed glyph there.
constexpr juce::juce_wchar kEditGlyph = 61508;
constexpr float kGlyphHeight = 20.0f;
constexpr float kHeadingFontHeight = 12.0f;
constexpr int kHeadingTextLeft = 32;
constexpr float kRuleThickness = 2.0f;

// A component that has not been sized yet is 0 wide, which less two margins would give -16; the
// layouts clamp such results before dividing them up.
int atLeastZero(int value) { return std::max(value, 0); }

// The order is part of the data: a name's position is the track number stored in the kit, so
// entries can't be reordered without changing what existing kits show.
const juce::StringArray& trackNames()
{
    static const juce::StringArray names{"TRK 1", "TRK 2", "TRK 3", "TRK 4", "FX", "CV"};
    return names;
}
} // namespace

// ---------------------------------------------------------------------------

ModulationPerformanceContent::ModulationPerformanceContent(BrennicAudioProcessor& processor, const juce::String&,
                                                           int slotCount)
    : ParameterPanel(processor, processor.getKit())
{
    auto& kit = processor.getKit();
    // The vector gets its final size here and must keep it. The knob callbacks below capture
    // references to its elements, which would dangle if it reallocated. A negative count gives no
    // slots.
    slots.resize(static_cast<size_t>(std::max(slotCount, 0)));
    for (auto& slot : slots)
    {
        slot.destination = std::make_unique<PerformanceDestinationBox>(processor, kit);
        addAndMakeVisible(*slot.destination);
    }
    for (auto& slot : slots)
    {
        slot.track = std::make_unique<juce::ComboBox>();
        slot.track->addItemList(trackNames(), 1);
        slot.track->setSelectedId(1, juce::dontSendNotification);
        slot.track->addListener(this);
        addAndMakeVisible(*slot.track);
    }
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    for (auto& slot : slots)
    {
        slot.depth = std::make_unique<widgets::DuodirectionalKnob>();
        auto& knob = *slot.depth;
        ModulationTabContent::setUpDepthKnob(knob, wheel);
        addAndMakeVisible(knob);
        // The callback reads depthId when it runs, not when it is made, so one callback serves
        // every performance the slot is later bound to. The knob works in shown units, hence the
        // conversion before writing.
        knob.onValueChange = [this, &slot] {
            slot.depth->updateChangeHighlight(-1.0f);
            write(slot.depthId, ModulationTabContent::shownToDepth(static_cast<int>(slot.depth->getValue())));
        };
    }
    addAndMakeVisible(bipolarSwitch);
    bipolarSwitch.setTooltip(
        juce::translate("Activate to use the range (-64,63) instead of (0,127) for the performance knob."));
    bipolarSwitch.setButtonText("Bipolar");
    bipolarSwitch.onClick = [this] { write(bipolarId, bipolarSwitch.getToggleState() ? kSwitchOn : 0); };
    // Comes last because valueChanged and timerCallback dereference the slots' controls without a
    // null check.
    startListening();
}

// The boxes are still alive here, since slots is destroyed only after this body has run.
ModulationPerformanceContent::~ModulationPerformanceContent()
{
    for (auto& slot : slots)
        slot.track->removeListener(this);
}

// The destination id goes to the slot's own box, which is why only depth and track join this
// panel's list and valueChanged has no case for a destination. An index outside the slots is
// ignored.
void ModulationPerformanceContent::setSlotParameterIds(int slotIndex, const juce::Identifier& depth,
                                                       const juce::Identifier& destination,
                                                       const juce::Identifier& track)
{
    if (slotIndex < 0 || slotIndex >= getSlotCount())
        return;
    Slot& slot = slots[static_cast<size_t>(slotIndex)];
    slot.destination->setDestination(destination);
    slot.depthId = depth;
    slot.trackId = track;
    // A double click, or a single click with Alt held, returns the knob to a shown depth of 0.
    slot.depth->setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    addParameterIds({depth, track});
}

void ModulationPerformanceContent::setParameterId(const juce::Identifier& bipolar)
{
    bipolarId = bipolar;
    addParameterIds({bipolar});
}

// Empties the stored ids along with the watched list, so that a value of the previous performance
// no longer matches a slot. The destination boxes keep their binding until setSlotParameterIds
// gives them another.
void ModulationPerformanceContent::dropBindings()
{
    clearParameterIds();
    bipolarId = {};
    for (auto& slot : slots)
    {
        slot.depthId = {};
        slot.trackId = {};
    }
}

// The old bindings go first because the add calls extend the list of watched ids; without that,
// ids of earlier performances would pile up. The index is not checked here: selectPerformance has
// already done so.
void ModulationPerformanceContent::bindPerformance(int performance)
{
    const auto p = static_cast<unsigned>(performance);
    dropBindings();
    setParameterId(Brennic::getKitPerformanceBipolarIdentifier(p));
    for (int i = 0; i < getSlotCount(); ++i)
    {
        const auto s = static_cast<unsigned>(i);
        setSlotParameterIds(i, Brennic::getKitPerformanceDepthIdentifier(p, s),
                            Brennic::getKitPerformanceDestinationIdentifier(p, s),
                            Brennic::getKitPerformanceTrackIdentifier(p, s));
    }
}

// The CV and FX tracks have a source type each; any other number, whatever its value, counts as an
// ordinary track and gets 4.
int ModulationPerformanceContent::sourceTypeOf(int track)
{
    if (track == kCvTrack)
        return 12;
    if (track == kFxTrack)
        return 7;
    return 4;
}

// The box needs both the source type and the page to follow the track. The last text update has to
// come after both, or the button could show a destination in terms of the previous track.
void ModulationPerformanceContent::pointAt(PerformanceDestinationBox& box, int track)
{
    box.setSourceType(sourceTypeOf(track));
    box.updateButtonText();
    box.setPage(track);
    box.updateButtonText();
}

void ModulationPerformanceContent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // After dropBindings the stored ids are null, and a null id equals each of them: without this
    // check one such call would set the switch and every slot at once.
    if (id.isNull())
        return;
    if (id == bipolarId)
        bipolarSwitch.setToggleState(value == kSwitchOn, juce::dontSendNotification);
    for (auto& slot : slots)
    {
        if (slot.trackId == id)
        {
            slot.track->setSelectedId(value + kFirstTrackItem, juce::dontSendNotification);
            // The track decides which destinations the slot offers, so its box is redirected
            // whenever the track changes, whether from the kit here or from the user in
            // comboBoxChanged.
            pointAt(*slot.destination, value);
        }
        if (slot.depthId == id)
            slot.depth->setValueFromModel(ModulationTabContent::depthToShown(value), juce::dontSendNotification);
    }
}

// Finds the slot by the address of its box, then redirects the destination box at once rather than
// waiting for the written track to come back through valueChanged.
void ModulationPerformanceContent::comboBoxChanged(juce::ComboBox* chooser)
{
    for (auto& slot : slots)
    {
        if (slot.track.get() != chooser)
            continue;
        const int track = chooser->getSelectedId() - kFirstTrackItem;
        write(slot.trackId, track);
        pointAt(*slot.destination, track);
        return;
    }
}

void ModulationPerformanceContent::timerCallback()
{
    for (auto& slot : slots)
        slot.depth->updateChangeHighlight(kFadeStep);
}

void ModulationPerformanceContent::resized()
{
    const int areaWidth = atLeastZero(getWidth() - 2 * kMargin);
    // The 20 is an inset of 10 on each side within the margins, which puts the left edge at 8 +
    // 10, the value of kContentLeft.
    const int room = atLeastZero(areaWidth - 20);
    const int areaHeight = atLeastZero(getHeight() - 2 * kMargin);
    // The nearest whole row height to a sixth of the whole height, an even
    // one on a tie.
    const int row = static_cast<int>(std::nearbyint(getHeight() / 6.0));

    // Columns are served from left to right, each taking its full width or what is left. With a
    // room of 300 the track gets 88, the destination 212, and the gap and the knob nothing.
    const int trackColumn = std::min(room, kTrackColumn);
    const int destinationColumn = std::min(room - trackColumn, kDestinationWidth);
    const int gap = std::min(room - trackColumn - destinationColumn, kColumnGap);
    const int knobColumn = std::min(room - trackColumn - destinationColumn - gap, kKnobColumn);
    // Controls keep their size and are centred on the column they were given, so a shortened
    // column shifts its control left by half the shortfall. For a destination column of 212 that
    // is (212 - 258) / 2 = -23.
    const int trackX = kContentLeft + (trackColumn - kTrackColumn) / 2;
    const int destinationX = kContentLeft + trackColumn + (destinationColumn - kDestinationWidth) / 2;
    const int knobX = kContentLeft + trackColumn + destinationColumn + gap + (knobColumn - kKnobColumn) / 2;

    int top = kMargin;
    // A row cut short moves up by half of what it lacks.
    const auto nextRow = [&] {
        // At a height of 300 a row is 50 and the area ends at 292. A sixth row would start at 258
        // with only 34 left, so its base moves up by 8 to 250, while top advances by the 34 really
        // used.
        const int height = std::min(row, atLeastZero(kMargin + areaHeight - top));
        const int base = top + (height - row) / 2;
        top += height;
        return base;
    };
    for (auto& slot : slots)
    {
        const int base = nextRow();
        slot.track->setBounds(trackX, base + (row - kControlHeight) / 2, kTrackWidth, kControlHeight);
        slot.destination->setBounds(destinationX, base + (row - kControlHeight) / 2, kDestinationWidth,
                                    kControlHeight);
        slot.depth->setBounds(knobX, base + (row - kDepthKnobHeight) / 2, kKnobColumn, kDepthKnobHeight);
    }
    const int base = nextRow();
    bipolarSwitch.setBounds(kContentLeft, base + 2, std::min(room, kSwitchWidth), row);
}

// ---------------------------------------------------------------------------

PerformancePanel::PerformanceButton::PerformanceButton() : juce::Button("B")
{
    // An opaque component promises JUCE that it covers all its pixels, so both branches of
    // paintButton have to begin with a fill.
    setOpaque(true);
    setTooltip(juce::translate("Click to select which performance knob you want to edit. Double click to change the "
                               "name, where ENTER confirms and ESCAPE cancels."));
}

void PerformancePanel::PerformanceButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const auto bounds = getLocalBounds().toFloat();
    if (getToggleState())
    {
        g.fillAll(colours.bright);
        g.setColour(colours.dim);
        g.drawRect(bounds, 1.0f);
    }
    else
    {
        g.fillAll(juce::Colour(kOffFill));
        g.setColour(colours.bright.withAlpha(kOffOutlineAlpha));
        g.drawRect(bounds, 2.0f);
    }
    g.setColour(juce::Colour(kTextColour));
    g.setFont(juce::Font("Grotesk Text 55", 12.0f, juce::Font::plain));
    g.drawText(getButtonText(), getLocalBounds().reduced(2), juce::Justification::centred, true);
}

PerformancePanel::SelectedPerformanceInfo::SelectedPerformanceInfo() { setOpaque(true); }

void PerformancePanel::SelectedPerformanceInfo::setText(const juce::String& newText)
{
    text = newText;
    repaint();
}

void PerformancePanel::SelectedPerformanceInfo::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kOffFill));
    g.setColour(juce::Colour(kTextColour));
    widgets::drawIconGlyph(g, 4, static_cast<float>(getHeight()), juce::String::charToString(kEditGlyph),
                           widgets::getFontAwesome(kGlyphHeight));
    // The rule's start below is measured with this same font object, so any change of size must be
    // made here, before both uses.
    const auto font = juce::Font("Grotesk Text 65", kHeadingFontHeight, juce::Font::plain)
                          .withPointHeight(kHeadingFontHeight);
    g.setFont(font);
    g.drawText(text, kHeadingTextLeft, 0, atLeastZero(getWidth() - kHeadingTextLeft), getHeight(),
               juce::Justification::centredLeft, true);
    // The 40 is the text's left edge of 32 plus a gap of 8. With a width of 600 and a text 60 wide
    // the rule runs from 100 to 592; a text that leaves no space for it gets no rule.
    const float from = font.getStringWidthFloat(text) + 40.0f;
    const float to = static_cast<float>(getWidth() - 8);
    if (from < to)
    {
        const float y = static_cast<float>(getHeight()) / 2.0f;
        g.drawLine(from, y, to, y, kRuleThickness);
    }
}

// ---------------------------------------------------------------------------

PerformancePanel::NameListener::NameListener(PerformancePanel& panel, BrennicAudioProcessor& processor,
                                             Brennic::Kit& kit)
    : Listener(processor, &kit, {}), owner(panel)
{
}

// The names listener receives *this while the panel is still being built, which works because its
// constructor only stores the reference. It starts without ids and is given them once the buttons
// exist.
PerformancePanel::PerformancePanel(BrennicAudioProcessor& processor)
    : ParameterPanel(processor, processor.getKit()), modulation(processor, {}, ModulationPerformanceContent::kSlots),
      kit(processor.getKit()), names(*this, processor, processor.getKit())
{
    addAndMakeVisible(nameEditor);
    nameEditor.setBorder(juce::BorderSize<int>(3));
    nameEditor.setBounds({});
    // Return is the one way to keep a typed name. The button's text is not touched here; it
    // follows when the kit reports the name to nameChanged. Empty bounds are what hides the
    // editor, which stays a visible child throughout.
    nameEditor.onReturnKey = [this] {
        if (! isEditingName())
            return;
        names.setStringValue(editingNameId, nameEditor.getText());
        nameEditor.setBounds({});
    };
    nameEditor.onEscapeKey = [this] { closeNameEditor(); };
    // Clicking elsewhere therefore discards the typed text, just as Escape does.
    nameEditor.onFocusLost = [this] { closeNameEditor(); };

    heading.setText("MACRO A");

    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    for (int i = 0; i < kPerformances; ++i)
    {
        const auto p = static_cast<unsigned>(i);
        // The reference is to the button itself, not to the vector's element, so it stays valid
        // when the vector grows. The same holds for the knob below.
        auto& button = *buttons.emplace_back(std::make_unique<PerformanceButton>());
        addAndMakeVisible(button);
        button.onClick = [this, i] { selectPerformance(i); };

        auto& knob = *knobs.emplace_back(std::make_unique<widgets::PerformanceKnob>());
        addAndMakeVisible(knob);
        const auto& valueId = Brennic::getKitPerformanceValueIdentifier(p);
        // The range is set before the value, since toShown works from the knob's minimum. If the
        // kit has no value to give, the knob keeps its initial state.
        if (int flag = 0; kit.getValue(Brennic::getKitPerformanceBipolarIdentifier(p), flag))
            knob.setBipolar(flag != 0);
        if (int stored = 0; kit.getValue(valueId, stored))
            knob.setValueFromModel(toShown(stored, static_cast<int>(knob.getMinimum())), juce::dontSendNotification);
        setDefault(knob, valueId, [](int stored) { return stored >> kShift; });
        knob.addListener(this);
        knob.setTooltip(juce::translate("Change the value of the performance parameter."));
        knob.referToValue(wheel);
        knob.onValueChange = [this, i] { knobMoved(i); };
    }
    // A separate loop, because valueChanged and nameChanged index the knobs and buttons of all
    // performances and need both vectors complete.
    for (unsigned p = 0; p < kPerformances; ++p)
    {
        addParameterIds(
            {Brennic::getKitPerformanceValueIdentifier(p), Brennic::getKitPerformanceBipolarIdentifier(p)});
        names.addParameterIds({Brennic::getKitPerformanceNameIdentifier(p)});
    }

    addAndMakeVisible(modulation);
    modulation.bindPerformance(0);

    // Matches the binding to performance 0 above. Setting the state directly leaves the heading at
    // its initial text, which selectPerformance would replace with the button's.
    buttons.front()->setToggleState(true, juce::dontSendNotification);
    addAndMakeVisible(heading);
    startListening();
}

PerformancePanel::~PerformancePanel()
{
    for (auto& knob : knobs)
        knob->removeListener(this);
}

// Turning all buttons off before turning one on keeps exactly one lit. This matters beyond the
// looks, as the toggle states are the only record of the selection and getSelectedPerformance
// reads it from them. An index out of range leaves the selection as it was.
void PerformancePanel::selectPerformance(int index)
{
    if (index < 0 || index >= kPerformances)
        return;
    for (auto& button : buttons)
        button->setToggleState(false, juce::dontSendNotification);
    auto& chosen = *buttons[static_cast<size_t>(index)];
    chosen.setToggleState(true, juce::dontSendNotification);
    modulation.bindPerformance(index);
    heading.setText(chosen.getButtonText());
}

int PerformancePanel::getSelectedPerformance() const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            return static_cast<int>(i);
    return -1;
}

// The shown number depends on the knob's range, so toStored is told whether the knob is bipolar in
// order to undo what toShown did.
void PerformancePanel::knobMoved(int index)
{
    auto& knob = *knobs[static_cast<size_t>(index)];
    knob.updateChangeHighlight(-1.0f);
    write(Brennic::getKitPerformanceValueIdentifier(static_cast<unsigned>(index)),
          toStored(static_cast<int>(knob.getValue()), knob.bipolar));
}

// Covers the knobs of all performances, not just the selected one, since they are all on screen. A
// value is shown against the range its knob has at that moment.
void PerformancePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    for (unsigned p = 0; p < kPerformances; ++p)
    {
        auto& knob = *knobs[p];
        if (id == Brennic::getKitPerformanceValueIdentifier(p))
            knob.setValueFromModel(toShown(value, static_cast<int>(knob.getMinimum())), juce::dontSendNotification);
        else if (id == Brennic::getKitPerformanceBipolarIdentifier(p))
            knob.setBipolar(value != 0);
    }
}

void PerformancePanel::nameChanged(const juce::Identifier& id, const juce::String& name)
{
    for (unsigned p = 0; p < kPerformances; ++p)
        if (id == Brennic::getKitPerformanceNameIdentifier(p))
            buttons[p]->setButtonText(name);
}

void PerformancePanel::mouseDoubleClick(const juce::MouseEvent& event)
{
    // A double click in the open editor, which lies over a button, selects a
    // word there: it must not put the button's name back over what was typed.
    if (event.eventComponent == &nameEditor || nameEditor.isParentOf(event.eventComponent))
        return;
    // The event can come from a child and then carries that child's coordinates; the buttons'
    // bounds are relative to this panel.
    const auto position = event.getEventRelativeTo(this).getPosition();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = *buttons[i];
        if (! button.getBounds().contains(position))
            continue;
        nameEditor.setText(button.getButtonText(), true);
        nameEditor.setBounds(button.getBounds());
        nameEditor.toFront(true);
        nameEditor.grabKeyboardFocus();
        // Return writes to this id, so it has to name the performance whose button the editor now
        // covers.
        editingNameId = Brennic::getKitPerformanceNameIdentifier(static_cast<unsigned>(i));
    }
}

void PerformancePanel::closeNameEditor()
{
    // Through setText, so that the editor's text value empties too: clear()
    // leaves it behind, and a pending update from it would put it back.
    nameEditor.setText({}, false);
    nameEditor.setBounds({});
}

void PerformancePanel::timerCallback()
{
    for (auto& knob : knobs)
        knob->updateChangeHighlight(kFadeStep);
}

// Hands out the height from top to bottom; whatever comes last bears any shortage. At a height of
// 400 the rows get 80 each and start at 8 and 103, the heading starts at 199, and the content at
// 223 gets the remaining 169 instead of 200.
void PerformancePanel::resized()
{
    const int width = atLeastZero(getWidth() - 2 * kMargin);
    const int height = atLeastZero(getHeight() - 2 * kMargin);
    // Whole division: up to kPerRow - 1 pixels stay unused at the right edge.
    const int column = width / kPerRow;
    const int rowHeight = juce::roundToInt(static_cast<float>(getHeight()) * kRowShare);

    // One row of five macros from `first`, its buttons over its knobs.
    const auto layOutRow = [&](int first, int top, int rowSize) {
        const int inner = atLeastZero(rowSize - 4);
        const int band = std::min(kButtonBand, inner);
        int x = kMargin;
        int left = width;
        for (int i = first; i < first + kPerRow; ++i)
        {
            const int taken = std::min(column, left);
            const int room = atLeastZero(taken - 4);
            // The button has a fixed size and is centred in the column less 2 pixels on each side,
            // while the knob below is as wide as the column. In a row of 100 the button starts 3
            // below the row's top and the knob 43.
            buttons[static_cast<size_t>(i)]->setBounds(x + 2 + (room - kButtonWidth) / 2,
                                                       top + 2 + (band - kButtonHeight) / 2, kButtonWidth,
                                                       kButtonHeight);
            knobs[static_cast<size_t>(i)]->setBounds(x + 2 + (room - column) / 2,
                                                     top + band + 6 + (inner - band - kKnobHeight) / 2, column,
                                                     kKnobHeight);
            x += taken;
            left -= taken;
        }
    };

    int top = kMargin;
    int left = height;
    // Returns where the piece starts and moves on by its size, never by more than is left. Sizes
    // such as secondRow must be worked out after the preceding take, because each call reduces
    // left.
    const auto take = [&](int wanted) {
        const int size = std::min(wanted, left);
        left -= size;
        const int at = top;
        top += size;
        return at;
    };
    const int firstRow = std::min(height, rowHeight);
    layOutRow(0, take(firstRow), firstRow);
    take(kRowGap);
    const int secondRow = std::min(left, rowHeight);
    layOutRow(kPerRow, take(secondRow), secondRow);
    take(kHeadingGap);
    const int headingHeight = std::min(kHeadingHeight, left);
    heading.setBounds(kMargin, take(headingHeight), width, headingHeight);
    const int contentHeight = std::min(left, juce::roundToInt(static_cast<float>(getHeight()) * kContentShare));
    modulation.setBounds(kMargin, take(contentHeight), width, contentHeight);
}
} // namespace linqora::brennic
