/*
 * Shows and edits how voices are shared among the tracks: locked voices, unison, unison spread,
 * layering, voice reuse and the kit-wide steal mode. User changes go to the kit, except the active
 * track, which is written to the settings and comes back through settingsFace to setActiveTrack().
 * That method points the shared controls at the new track's values, and valueChanged() keeps them
 * current from then on. Controls are set without notification, so showing a value never writes it
 * again. bindParameters() must follow construction, because the ids it stores are what the
 * callbacks compare against. A timer, running only while the panel shows, polls the active voices.
 */
#include "models/marrowin/editor/panels/VoiceAllocationPanel.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/IconFonts.h"

#include <algorithm>
#include <set>

namespace linqora::marrowin
{
namespace
{
constexpr juce::uint32 kViewerBackground = 0xff1e1e1e;
constexpr juce::uint32 kHighlightedItem = 0xff646464;
constexpr juce::uint32 kOptionColour = 0xffc8c8c8;
constexpr juce::uint32 kComboBackground = 0xff1e1e1e;
constexpr float kDisabledArrowAlpha = 0.3f;
constexpr float kArrowHeight = 12.0f;
// Private-use code points that mean arrows only in the font from widgets::getFontAwesome();
// another font would not draw them as such.
constexpr juce::juce_wchar kAngleUp = 0xF106;
constexpr juce::juce_wchar kAngleDown = 0xF107;
constexpr int kCellMargin = 4;
constexpr int kMaxUnison = 8;
constexpr int kInset = 8;
constexpr int kTrackBlockWidth = 132;
constexpr int kTrackRowHeight = 33;
constexpr int kTrackButtonWidth = 64;
// Column widths in the order of the labels and controls arrays in resized(): locked voices,
// unison, unison spread, layer.
constexpr std::array<int, 4> kColumnWidths{90, 60, 80, 80};
constexpr int kLabelHeight = 20;
constexpr int kBoxRoom = 44;
constexpr int kBoxHeight = 28;
constexpr int kLockedBoxWidth = 76;
constexpr int kUnisonBoxWidth = 52;
constexpr int kLayerWidth = 60;
constexpr int kKnobHeight = 58;
constexpr int kReuseY = 5;
constexpr int kReuseHeight = 19;
constexpr int kViewerWidth = 128;
constexpr int kViewerHeight = 16;
constexpr int kStealRowHeight = 20;
constexpr int kStealWidth = 36;
constexpr int kStealGap = 4;

// Turns any track number into a valid index, so -1 becomes 0 and a number too high becomes the
// last track.
int clampedTrack(int track) { return std::clamp(track, 0, VoiceAllocationPanel::kTracks - 1); }
} // namespace

// Draws the four tracks as a two by two grid, filled where the mask has the track's bit and
// outlined elsewhere. Bits 0 and 1 are the top row, 2 and 3 the bottom row, so mask 5 fills both
// squares on the left.
void LayerOption::paint(juce::Graphics& g)
{
    if (isItemHighlighted())
        g.fillAll(juce::Colour(kHighlightedItem));
    g.setColour(juce::Colour(kOptionColour));
    const int w = std::max(getWidth() - 4, 0);
    const int h = std::max(getHeight() - 4, 0);
    const int s = std::min(w, h);
    const float half = static_cast<float>(s / 2);
    // The second row and column take the odd pixel: a side of 15 splits into 7 and 8, giving
    // squares of 5 and 6 after the 2 pixel trim.
    const float rest = static_cast<float>(s) - half;
    const float x0 = static_cast<float>((w - s) / 2 + 2);
    const float y0 = static_cast<float>((h - s) / 2 + 2);
    const auto side = [](float v) { return std::max(v - 2.0f, 0.0f); };
    const std::array<juce::Rectangle<float>, 4> squares{
        juce::Rectangle<float>(x0 + 1, y0 + 1, side(half), side(half)),
        juce::Rectangle<float>(x0 + half + 1, y0 + 1, side(rest), side(half)),
        juce::Rectangle<float>(x0 + 1, y0 + half + 1, side(half), side(rest)),
        juce::Rectangle<float>(x0 + half + 1, y0 + half + 1, side(rest), side(rest))};
    for (size_t t = 0; t < squares.size(); ++t)
    {
        if ((mask >> t) & 1)
            g.fillRect(squares[t]);
        else
            g.drawRect(squares[t], 1.0f);
    }
}

void LayerOption::getIdealSize(int& width, int& height)
{
    width = kIdealSize;
    height = kIdealSize;
}

// Starts with no parameter ids, so no kit value reaches the combo until setIdentifier() is called.
// The menu's masks are computed once here, as they depend only on the track number.
LayerCombo::LayerCombo(MarrowinAudioProcessor& processor)
    : juce::Button("Layer ComboBox"), DataListener(processor, &processor.getKit(), {})
{
    // Lets clicks on the face fall through to this button, which would otherwise not open its menu
    // from there.
    face.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(face);
    buildLayerCombinations();
    setOpaque(true);
}

// Collects, for each track, the sets of other tracks it can be layered with. With four tracks,
// track 0 gets 0, 2, 4, 6, 8, 10, 12 and 14: every combination of bits 1 to 3, including none.
void LayerCombo::buildLayerCombinations()
{
    for (int t = 0; t < kTracks; ++t)
    {
        std::set<int> masks;
        // Places j set bits in every possible way. prev_permutation only visits all arrangements
        // when it starts from the highest one, hence the set bits go first.
        for (int j = 1; j <= 3; ++j)
        {
            std::array<bool, kTracks> bits{};
            for (int b = 0; b < j; ++b)
                bits[static_cast<size_t>(b)] = true;
            do
            {
                int mask = 0;
                for (int b = 0; b < kTracks; ++b)
                    if (bits[static_cast<size_t>(b)])
                        mask |= 1 << b;
                // A track is not layered with itself, so its own bit is dropped. This makes
                // duplicates, which the set merges: for track 0, tracks {0, 1} and {1} both end as
                // mask 2. The set also leaves the masks in ascending order.
                masks.insert(mask & ~(1 << t));
            } while (std::prev_permutation(bits.begin(), bits.end()));
        }
        combinations[static_cast<size_t>(t)].assign(masks.begin(), masks.end());
    }
}

void LayerCombo::setIdentifier(const juce::Identifier& id)
{
    identifier = id;
    // The previous track's id must go first, or its changes would go on arriving beside the new
    // one's.
    clearParameterIds();
    addParameterIds({identifier});
}

// Changes the display only. Writing to the kit is left to clicked(), so valueChanged() can call
// this without causing another write.
void LayerCombo::setCombination(int mask)
{
    face.mask = static_cast<uint8_t>(mask & 0xFF);
    face.repaint();
    repaint();
}

void LayerCombo::rebuildMenu()
{
    menu.clear();
    const auto& list = combinations[static_cast<size_t>(clampedTrack(track))];
    // The item id is the mask plus one, because a popup menu reports 0 when dismissed and mask 0
    // is a real choice. Mask 6 thus has id 7, and clicked() subtracts the one again. The index
    // appears only in the item's text.
    for (size_t i = 0; i < list.size(); ++i)
        menu.addCustomItem(list[i] + 1, std::make_unique<LayerOption>(list[i]), nullptr,
                           "Layer combination " + juce::String(static_cast<int>(i)));
}

void LayerCombo::clicked()
{
    const auto options = juce::PopupMenu::Options().withTargetComponent(this).withMinimumWidth(getWidth());
    // Rebuilt at every click, since the list depends on the track shown at that moment.
    rebuildMenu();
    popupOpen = true;
    repaint();
    // The result may arrive after the combo has been deleted; the safe pointer then reads null and
    // the callback leaves without touching it.
    juce::Component::SafePointer<LayerCombo> guard(this);
    editor_components::getMenuRunner().showPlaced(menu, options, [guard](int result) {
        if (guard == nullptr)
            return;
        guard->popupOpen = false;
        // A dismissed menu gives 0 and keeps the old combination; only the arrow is turned back.
        if (result > 0)
        {
            guard->setCombination(result - 1);
            guard->setValueFromGui(guard->identifier, result - 1);
        }
        guard->repaint();
    });
}

void LayerCombo::resized()
{
    // Leaves the strip on the right free, where paintButton() draws the arrow.
    face.setBounds(0, 0, std::max(getWidth() - kFaceRightGap, 0), getHeight());
}

void LayerCombo::paintButton(juce::Graphics& g, bool, bool)
{
    g.fillAll(juce::Colour(kComboBackground));
    g.setColour(findColour(juce::ComboBox::outlineColourId));
    g.drawRect(getLocalBounds(), 1);
    auto arrow = findColour(juce::ComboBox::arrowColourId);
    // Scales the arrow's own alpha, so 200 becomes 60. The cast to a byte selects the 0 to 255
    // overload of withAlpha() instead of the one taking a 0 to 1 float.
    if (! isEnabled())
        arrow = arrow.withAlpha(static_cast<juce::uint8>(
            std::min(255, juce::roundToInt(arrow.getAlpha() * kDisabledArrowAlpha))));
    g.setColour(arrow);
    g.setFont(widgets::getFontAwesome(kArrowHeight));
    const int w = std::min(getWidth(), kArrowWidth);
    g.drawText(juce::String::charToString(popupOpen ? kAngleUp : kAngleDown),
               juce::Rectangle<int>(getWidth() - w, 0, w, getHeight()), juce::Justification::centred, false);
}

void LayerCombo::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == identifier)
        setCombination(value);
}

// ---------------------------------------------------------------------------

void VoiceAllocationPanel::ActiveVoiceViewer::paint(juce::Graphics& g)
{
    // One cell per voice, the lowest bit leftmost. In a 16 pixel cell an idle voice is a 12 by 12
    // outline and an active one a 14 by 14 fill, a pixel larger on each side.
    g.fillAll(juce::Colour(kViewerBackground));
    g.setColour(juce::Colours::white);
    const int cell = getWidth() / kVoices;
    const int side = std::max(std::max(cell, 0) - kCellMargin, 0);
    int x = 0;
    for (int v = 0; v < kVoices; ++v)
    {
        const int w = std::min(getWidth() - x, cell);
        if ((voices >> v) & 1)
            g.fillRect(juce::Rectangle<float>(static_cast<float>(x + 1), 1.0f, static_cast<float>(w - 2),
                                              static_cast<float>(side + 2)));
        else
            g.drawRect(x + 2, 2, std::max(w - 4, 0), side, 1);
        x += w;
    }
}

// Listens to two objects: the panel itself to the kit, and settingsFace to the settings, whose
// callback handles only the active track. Neither has ids yet; bindParameters() adds them once the
// controls built here exist.
VoiceAllocationPanel::VoiceAllocationPanel(MarrowinAudioProcessor& owner)
    : DataListener(owner, &owner.getKit(), {}), processor(owner), kit(owner.getKit()), settings(owner.getSettings()),
      popupMenu(owner.getKit(), -1, 0),
      settingsFace(owner, owner.getSettings(),
                   [this](const juce::Identifier& id, int value) {
                       if (id == activeTrackId)
                           setActiveTrack(value);
                   }),
      unisonSpreadLabel(juce::translate("Unison Spread")), lockedVoicesLabel(juce::translate("Locked Voices")),
      unisonLabel(juce::translate("Unison")), layerLabel(juce::translate("Layer")), layerCombo(owner),
      reuseVoiceButton("Reuse Voice")
{
    for (auto* label : {&unisonSpreadLabel, &lockedVoicesLabel, &unisonLabel, &layerLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }
    unisonSpreadKnob.setTooltip(juce::translate("Adds pan and detune to the unison voices."));
    // Preferences may be absent; the knob then keeps its own mouse wheel setting.
    if (auto preferences = owner.getPreferences())
        unisonSpreadKnob.referToValue(preferences->getSliderMouseWheelValue());
    unisonSpreadKnob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    addAndMakeVisible(unisonSpreadKnob);

    lockedVoicesBox.setTooltip(juce::translate(
        "Sets the number of voices (1-8) you want to lock to a specific track. A locked  voice cannot be used or "
        "stolen by another track. If you lock voices to a track, the track cannot use more voices than the ones that "
        "are locked to it."));
    // Ids are the voice count plus one, because a combo box uses id 0 for no selection. Dynamic
    // stands for a stored 0, and 3 locked voices have id 4.
    lockedVoicesBox.addItem(juce::translate("Dynamic"), 1);
    for (int n = 1; n <= kVoices; ++n)
        lockedVoicesBox.addItem(juce::String(n), n + 1);
    unisonBox.setTooltip(juce::translate("Gives the possibility to add several voices to play the same note. The "
                                         "parameter sets the number of voices that plays for each note."));
    // Here the id equals the number shown, with OFF as 1. The kit stores the id minus one, so OFF
    // is 0, 2 is stored as 1 and 8 as 7.
    unisonBox.addItem(juce::translate("OFF"), 1);
    for (int n = 2; n <= kMaxUnison; ++n)
        unisonBox.addItem(juce::String(n), n);
    for (auto* box : {&lockedVoicesBox, &unisonBox})
    {
        box->addListener(this);
        addAndMakeVisible(box);
    }
    layerCombo.setTooltip(
        juce::translate("Makes it possible to trig two or more tracks with the same note from the sequencer or the "
                        "keyboard. Tracks that are layered to the active track have filled circles."));
    addAndMakeVisible(layerCombo);

    for (int t = 0; t < kTracks; ++t)
    {
        auto button = std::make_unique<widgets::ActionButton>(
            "Track " + juce::String(t + 1),
            juce::translate("Set Track " + juce::String(t + 1) + " as the currently active track."));
        // Tracks and steal modes use separate radio groups, so choosing one kind leaves the
        // other's selection alone.
        button->setRadioGroupId(kTrackGroup);
        button->setClickingTogglesState(true);
        button->addListener(this);
        addAndMakeVisible(*button);
        trackButtons.push_back(std::move(button));
    }
    // The position in this array is the value stored for the steal mode: Cycle is 0 and High is 3.
    // Reordering the entries would change what existing values select.
    const std::array<std::pair<const char*, const char*>, 4> steals{
        {{"Cycle", "The first played note is stolen first. Pattern wide parameter."},
         {"Track", "Track priority. Notes played on track 1 has priority over notes played on track 2, 3, and 4. "
                   "Track 2 notes over track 3, 4 Track 3 notes over track 4. Pattern wide parameter."},
         {"Low", "Lowest note is stolen first. Pattern wide parameter."},
         {"High", "Highest note is stolen first. Pattern wide parameter."}}};
    for (const auto& [name, tooltip] : steals)
    {
        auto button = std::make_unique<widgets::ActionButton>(juce::translate(name), juce::translate(tooltip));
        button->setRadioGroupId(kStealGroup);
        button->setClickingTogglesState(true);
        button->addListener(this);
        addAndMakeVisible(*button);
        stealButtons.push_back(std::move(button));
    }
    voiceViewer.setTooltip(juce::translate("Shows which voices are currently active."));
    addAndMakeVisible(voiceViewer);
    reuseVoiceButton.setButtonText(juce::translate("Reuse Voice"));
    reuseVoiceButton.setTooltip(
        juce::translate("Selects if the same note played twice should reuse the same voice, or cycle to use another "
                        "free voice.\nON - Reuses the same voice. OFF - Cycles to use another voice."));
    reuseVoiceButton.addListener(this);
    addAndMakeVisible(reuseVoiceButton);
    updateTrackButtonTexts();
    // Also delivers the children's mouse events to this panel, which is how mouseDown() learns of
    // a click on the spread knob.
    addMouseListener(this, true);
}

VoiceAllocationPanel::~VoiceAllocationPanel()
{
    // Polling stops and the listeners are detached while the controls still exist, before member
    // destruction begins.
    stopTimer();
    removeMouseListener(this);
    unisonSpreadKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    for (auto* box : {&lockedVoicesBox, &unisonBox})
        box->removeListener(this);
    for (auto& button : trackButtons)
        button->removeListener(this);
    for (auto& button : stealButtons)
        button->removeListener(this);
    reuseVoiceButton.removeListener(this);
}

// Stores the ids, picks up the active track and subscribes. The active track is read before the
// layer combo gets its identifier, so the combo binds to the right track from the start.
void VoiceAllocationPanel::bindParameters()
{
    activeTrackId = Settings_ActiveEditTrack;
    voiceStealId = Kit_VoiceAllocationVoiceSteal;
    if (int track = 0; settings.getValue(activeTrackId, track))
        activeTrack = std::clamp(track, 0, kTracks - 1);
    layerCombo.track = activeTrack;
    layerCombo.setIdentifier(getLayerIdentifier(activeTrack));
    std::vector<juce::Identifier> ids;
    // Subscribes to the values of all tracks, not just the active one, so switching tracks needs
    // no new subscription; valueChanged() does the filtering.
    for (int t = 0; t < kTracks; ++t)
        ids.insert(ids.end(), {getLayerIdentifier(t), getUnisonIdentifier(t), getUnisonSpreadIdentifier(t),
                               getLockedVoicesIdentifier(t), getVoiceReuseIdentifier(t)});
    ids.push_back(voiceStealId);
    addParameterIds(ids);
    settingsFace.addParameterIds({activeTrackId});
    unisonSpreadKnob.setDoubleClickReturnValue(true, kSpreadDefault, juce::ModifierKeys::altModifier);
}

// A count that cannot be read is taken as 0, the same as Dynamic.
int VoiceAllocationPanel::lockedVoicesOf(int track) const
{
    int count = 0;
    return kit.getValue(getLockedVoicesIdentifier(track), count) ? count : 0;
}

// Points the shared controls at another track. A number out of range is ignored, and a value the
// kit cannot supply leaves its control as it was.
void VoiceAllocationPanel::setActiveTrack(int track)
{
    if (track < 0 || track >= kTracks)
        return;
    // Set first, because updateLockedVoicesChoices() below works from the active track.
    activeTrack = track;
    layerCombo.track = track;
    layerCombo.setIdentifier(getLayerIdentifier(track));
    int value = 0;
    if (kit.getValue(getLayerIdentifier(track), value))
        layerCombo.setCombination(value);
    if (kit.getValue(getUnisonIdentifier(track), value))
        unisonBox.setSelectedId(value + 1, juce::dontSendNotification);
    if (kit.getValue(getLockedVoicesIdentifier(track), value))
        lockedVoicesBox.setSelectedId(value + 1, juce::dontSendNotification);
    if (kit.getValue(getUnisonSpreadIdentifier(track), value))
        unisonSpreadKnob.setValueFromModel(value, juce::dontSendNotification);
    if (kit.getValue(getVoiceReuseIdentifier(track), value))
        reuseVoiceButton.setToggleState(value != 0, juce::dontSendNotification);
    // Being in a radio group, this button turns the previous track's button off.
    trackButtons[static_cast<size_t>(track)]->setToggleState(true, juce::dontSendNotification);
    updateTrackButtonTexts();
    updateLockedVoicesChoices();
}

// Offers only as many voices as the other tracks leave unlocked, plus the active track's own. With
// eight voices and locks of 2, 3, 0 and 0, the first track has 8 - 5 + 2 = 5, so the list is
// Dynamic and 1 to 5.
void VoiceAllocationPanel::updateLockedVoicesChoices()
{
    int free = kVoices;
    for (int t = 0; t < kTracks; ++t)
        free -= lockedVoicesOf(t);
    const int own = lockedVoicesOf(activeTrack);
    free += own;
    // Clearing and reselecting must both stay silent, or refilling the list would count as a
    // user's choice and be written to the kit.
    lockedVoicesBox.clear(juce::dontSendNotification);
    lockedVoicesBox.addItem(juce::translate("Dynamic"), 1);
    for (int n = 1; n <= free; ++n)
        lockedVoicesBox.addItem(juce::String(n), n + 1);
    lockedVoicesBox.setSelectedId(own + 1, juce::dontSendNotification);
}

void VoiceAllocationPanel::updateTrackButtonTexts()
{
    for (int t = 0; t < kTracks; ++t)
    {
        const int count = lockedVoicesOf(t);
        // The number in brackets is the locked voices, with D for none: "Track 1 (D)", "Track 2
        // (3)".
        trackButtons[static_cast<size_t>(t)]->setButtonText("Track " + juce::String(t + 1) + " ("
                                                            + (count != 0 ? juce::String(count) : juce::String("D"))
                                                            + ")");
    }
}

// Compares against the active track's ids only. Changes to another track's values match no branch
// and are read from the kit when setActiveTrack() selects that track.
void VoiceAllocationPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == getLayerIdentifier(activeTrack))
    {
        layerCombo.track = activeTrack;
        layerCombo.setCombination(value);
    }
    else if (id == getLockedVoicesIdentifier(activeTrack))
    {
        lockedVoicesBox.setSelectedId(value + 1, juce::dontSendNotification);
        updateTrackButtonTexts();
    }
    else if (id == getUnisonIdentifier(activeTrack))
    {
        unisonBox.setSelectedId(value + 1, juce::dontSendNotification);
    }
    else if (id == getUnisonSpreadIdentifier(activeTrack))
    {
        unisonSpreadKnob.setValueFromModel(value, juce::dontSendNotification);
    }
    else if (id == getVoiceReuseIdentifier(activeTrack))
    {
        reuseVoiceButton.setToggleState(value != 0, juce::dontSendNotification);
    }
    else if (id == voiceStealId && value >= 0 && value < static_cast<int>(stealButtons.size()))
    {
        // A mode beyond the four buttons selects none.
        stealButtons[static_cast<size_t>(value)]->setToggleState(true, juce::dontSendNotification);
    }
}

void VoiceAllocationPanel::writeKit(const juce::Identifier& id, int value)
{
    setValueFromGui(id, value);
}

void VoiceAllocationPanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    if (&knob != &unisonSpreadKnob)
        return;
    knob.updateChangeHighlight(-1.0f);
    // The cast drops any fraction, so 12.9 is written as 12.
    writeKit(getUnisonSpreadIdentifier(activeTrack), static_cast<int>(value));
}

// Finds the button by address and uses its index as the value to write.
void VoiceAllocationPanel::buttonClicked(juce::Button* button)
{
    for (size_t i = 0; i < stealButtons.size(); ++i)
        if (button == stealButtons[i].get())
            writeKit(voiceStealId, static_cast<int>(i));
    for (size_t i = 0; i < trackButtons.size(); ++i)
        if (button == trackButtons[i].get())
            settingsFace.setValueFromGui(activeTrackId, static_cast<int>(i));
    if (button == &reuseVoiceButton)
        writeKit(getVoiceReuseIdentifier(activeTrack), reuseVoiceButton.getToggleState() ? 1 : 0);
}

// Both boxes store the selected id minus one, the reverse of the plus one used when showing a
// value.
void VoiceAllocationPanel::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &unisonBox)
    {
        writeKit(getUnisonIdentifier(activeTrack), unisonBox.getSelectedId() - 1);
    }
    else if (box == &lockedVoicesBox)
    {
        writeKit(getLockedVoicesIdentifier(activeTrack), lockedVoicesBox.getSelectedId() - 1);
        // Comes after the write because the texts are built from the counts held in the kit.
        updateTrackButtonTexts();
    }
}

void VoiceAllocationPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    // The event may come from a child with its own coordinates, so its position is converted to
    // the panel's before being tested against the knob's bounds.
    if (! unisonSpreadKnob.getBounds().contains(e.getEventRelativeTo(this).getPosition()))
        return;
    const auto id = getUnisonSpreadIdentifier(activeTrack);
    popupMenu.setParameterName(id.toString());
    // The destination number sits above the low eight bits: 5 becomes 1280.
    if (const auto info = kit.getParameterInfo(id))
        popupMenu.destinationCode = info->destinationNumber << 8;
    editor_components::showParameterPopupMenu(kit, popupMenu, *this);
}

void VoiceAllocationPanel::timerCallback()
{
    unisonSpreadKnob.updateChangeHighlight(1.0f / 30.0f);
    // Combines the masks into one, so a voice counts as active if any mask has its bit: 1 and 4
    // give 5, the first and third cells. The viewer repaints only when the result differs from
    // what it shows.
    uint8_t voices = 0;
    for (const auto& mask : processor.getRealtimeStates().voiceMask)
        voices = static_cast<uint8_t>(voices | mask.load());
    if (voices != voiceViewer.voices)
    {
        voiceViewer.voices = voices;
        voiceViewer.repaint();
    }
}

// Called on visibility and on hierarchy changes, since either can alter isShowing(). Nothing is
// polled while the panel is hidden or detached.
void VoiceAllocationPanel::updateTimer()
{
    if (isShowing())
        startTimer(kTimerMs);
    else
        stopTimer();
}

void VoiceAllocationPanel::visibilityChanged()
{
    updateTimer();
}

void VoiceAllocationPanel::parentHierarchyChanged()
{
    updateTimer();
}

void VoiceAllocationPanel::resized()
{
    const auto bounds = getLocalBounds().reduced(kInset);
    juce::Rectangle<int> a(bounds.getX(), bounds.getY(), std::max(bounds.getWidth(), 0),
                           std::max(bounds.getHeight(), 0));
    // Cuts a strip from the left and shrinks the area it was given, so successive calls walk to
    // the right. When the room runs out, the strip is narrower or empty.
    const auto take = [](juce::Rectangle<int>& area, int width) {
        return area.removeFromLeft(std::min(area.getWidth(), width));
    };

    auto block = take(a, kTrackBlockWidth);
    // The row is a copy, so cutting it up leaves the block intact. In the full 132 pixels, two
    // buttons of 64 leave a gap of 4.
    const auto layRow = [&](juce::Rectangle<int> row, juce::Button& left, juce::Button& right) {
        left.setBounds(take(row, kTrackButtonWidth));
        right.setBounds(row.removeFromRight(std::min(row.getWidth(), kTrackButtonWidth)));
    };
    layRow(block.removeFromTop(std::min(block.getHeight(), kTrackRowHeight)), *trackButtons[0], *trackButtons[1]);
    layRow(block.removeFromBottom(std::min(block.getHeight(), kTrackRowHeight)), *trackButtons[2], *trackButtons[3]);

    const int labelHeight = std::min(a.getHeight(), kLabelHeight);
    const int below = a.getHeight() - labelHeight;
    // Centres the box in the space under its label: with the full 44 pixels, a 28 pixel box starts
    // 8 below the label.
    const int boxY = a.getY() + labelHeight + (std::min(below, kBoxRoom) - kBoxHeight) / 2;
    const std::array<juce::Label*, 4> labels{&lockedVoicesLabel, &unisonLabel, &unisonSpreadLabel, &layerLabel};
    const std::array<std::pair<juce::Component*, int>, 4> controls{
        {{&lockedVoicesBox, kLockedBoxWidth}, {&unisonBox, kUnisonBoxWidth}, {&unisonSpreadKnob, 0},
         {&layerCombo, kLayerWidth}}};
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const auto column = take(a, kColumnWidths[i]);
        labels[i]->setBounds(column.withHeight(labelHeight));
        auto [control, width] = controls[i];
        // Width 0 marks the knob, which fills its column up to the height limit. The others are
        // centred at their fixed width, a 76 pixel box in the 90 pixel column leaving 7 on each
        // side.
        if (width == 0)
            control->setBounds(column.getX(), column.getY() + labelHeight, column.getWidth(),
                               std::min(below, kKnobHeight));
        else
            control->setBounds(column.getCentreX() - width / 2, boxY, width, kBoxHeight);
    }

    reuseVoiceButton.setBounds(a.getX(), kReuseY, a.getWidth(), std::min(a.getHeight(), kReuseHeight));
    // What remains below the reuse button's height is halved, the odd pixel going to the upper
    // half: 65 gives 33 above and 32 below. The voice viewer is centred in the lower half, and the
    // steal buttons sit at the bottom of the upper one.
    const int rest = a.getHeight() - std::min(a.getHeight(), kReuseHeight);
    const int lowerHeight = rest / 2;
    const juce::Rectangle<int> lower(a.getX(), a.getBottom() - lowerHeight, a.getWidth(), lowerHeight);
    voiceViewer.setBounds(lower.getCentreX() - kViewerWidth / 2, lower.getCentreY() - kViewerHeight / 2, kViewerWidth,
                          kViewerHeight);
    const int upperBottom = lower.getY();
    const int upperHeight = rest - lowerHeight;
    const int stealHeight = std::min(upperHeight, kStealRowHeight);
    juce::Rectangle<int> stealRow(a.getX(), upperBottom - stealHeight, a.getWidth(), stealHeight);
    // Four buttons of 36 with gaps of 4 need 156 pixels; in less room the last ones shrink, down
    // to nothing.
    for (auto& button : stealButtons)
    {
        button->setBounds(take(stealRow, kStealWidth));
        take(stealRow, kStealGap);
    }
}
} // namespace linqora::marrowin
