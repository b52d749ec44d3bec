/*
 * Turns the unit list and the stored selection into a combo box menu, and turns the user's pick
 * back into state properties. `rebuildDeviceList` numbers the units and remembers which id stands
 * for which UID; `comboBoxChanged` looks the picked id up in that map. The special entries act as
 * commands, so the box is rebuilt after each pick to show the resulting state instead of the
 * entry's name. Rebuilding selects items silently, which keeps it from triggering itself.
 */
#include "standalone/YetAnotherDeviceSelector.h"

#include "editor/widgets/IconFonts.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>

namespace linqora::standalone
{
namespace
{
namespace ids = foundation::ids;

constexpr int kOptionWidth = 120;
constexpr int kOptionHeight = 18;
const juce::Colour kHighlight{0xff646464};
const juce::Colour kOn{0xfff0f0f0};
const juce::Colour kOff{0xffa0a0a0};

bool autoSelectEnabled(const editor_core::PluginState& state)
{
    // Automatic selection counts as on until the state says otherwise.
    return state.getBoolPropertyOr(ids::AutoSelectDeviceEnabled, true);
}

uint64_t selectedUid(const editor_core::PluginState& state)
{
    // The state stores signed 64-bit numbers, so a UID with its top bit set is kept as a negative
    // one and cast back unchanged. A UID of 0 means that no unit is selected.
    return static_cast<uint64_t>(state.getInt64Property(ids::SelectedDeviceUID, 0));
}

juce::Font optionFont(bool bold, float height)
{
    return juce::Font(bold ? "Grotesk Text 75" : "Grotesk Text 55", height, juce::Font::plain);
}
} // namespace

YetAnotherDeviceSelector::YetAnotherDeviceSelector(editor_core::PluginState& stateToUse,
                                                   editor_core::LinqoraDeviceList& deviceListToUse)
    : state(stateToUse), deviceList(deviceListToUse)
{
    addAndMakeVisible(comboBox);
    comboBox.addListener(this);
    // Filled by hand once, as the broadcasts only report later changes.
    rebuildDeviceList();
    state.addChangeListener(this);
    deviceList.addChangeListener(this);
}

YetAnotherDeviceSelector::~YetAnotherDeviceSelector()
{
    // Both broadcasters are references to objects owned elsewhere, which would go on calling a
    // destroyed selector.
    state.removeChangeListener(this);
    deviceList.removeChangeListener(this);
    comboBox.removeListener(this);
}

void YetAnotherDeviceSelector::rebuildDeviceList()
{
    const auto uids = deviceList.getDeviceUids();
    const auto selected = selectedUid(state);
    // Silent, because a notification would end in `comboBoxChanged`, which rebuilds again.
    comboBox.clear(juce::dontSendNotification);
    idToUid.clear();
    listedUids.clear();

    auto* menu = comboBox.getRootMenu();
    menu->addCustomItem(autoSelectId, std::make_unique<AutoSelectOption>(&state), nullptr, "Auto select");
    if (selected != 0)
        menu->addCustomItem(unpairId, std::make_unique<UnpairOption>(), nullptr, "Unpair");
    // Drawn only when a unit entry follows: a listed one, or the selected one that the engine does
    // not list.
    if (selected != 0 || !uids.empty())
        comboBox.addSeparator();

    // ComboBox reserves 0 for "nothing selected", so units count from 1. They share the number
    // range with the special entries and must stay below `autoSelectId`, 1001.
    int id = 1;
    bool selectedListed = false;
    for (const auto uid : uids)
    {
        idToUid[id] = uid;
        listedUids.push_back(uid);
        const auto name = deviceList.getDeviceName(uid).value_or(juce::String());
        comboBox.addItem(name.isEmpty() ? juce::String("UNKNOWN NAME") : name, id);
        // A unit can be picked only while it has no audio client and nothing is selected. With
        // unit A selected, both A and B are greyed; after "Unpair", B can be chosen if its client
        // count is 0.
        comboBox.setItemEnabled(id, deviceList.getNumberOfAudioClients(uid) == 0 && selected == 0);
        if (selected != 0 && uid == selected)
        {
            comboBox.setSelectedId(id, juce::dontSendNotification);
            selectedListed = true;
        }
        ++id;
    }

    // A unit the engine does not list (unplugged, no engine) stays in view
    // under the name the state kept.
    if (selected != 0 && !selectedListed)
    {
        // Takes the next free id: with two listed units this entry is number 3. It is disabled, so
        // it shows the selection but cannot be picked.
        idToUid[id] = selected;
        comboBox.addItem(state.getSelectedDeviceName(), id);
        comboBox.setItemEnabled(id, false);
        comboBox.setSelectedId(id, juce::dontSendNotification);
    }

    // The text matches no menu entry, so the box goes to id 0. The asynchronous notification then
    // reaches `comboBoxChanged` with that id.
    if (selected == 0)
        comboBox.setText(autoSelectEnabled(state) ? "No device selected!" : "Please select device!",
                         juce::sendNotificationAsync);
}

void YetAnotherDeviceSelector::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    rebuildDeviceList();
}

void YetAnotherDeviceSelector::comboBoxChanged(juce::ComboBox* box)
{
    const auto id = box->getSelectedId();
    foundation::getGlobalLogger()->info("Selected id is {}", id);
    if (id == autoSelectId)
    {
        state.setBoolProperty(ids::AutoSelectDeviceEnabled, !autoSelectEnabled(state));
    }
    else if (id == unpairId)
    {
        // Storing 0 makes the next rebuild drop the "Unpair" entry and enable the units that have
        // no clients.
        state.setInt64Property(ids::SelectedDeviceUID, 0);
    }
    else if (id > 0)
    {
        const auto found = idToUid.find(id);
        if (found == idToUid.end())
        {
            foundation::getGlobalLogger()->error("Could not find device uid for selected id {}", id);
        }
        else
        {
            foundation::getGlobalLogger()->info("Found device uid {:x}", found->second);
            state.setInt64Property(ids::SelectedDeviceUID, static_cast<juce::int64>(found->second));
        }
    }
    // Id 0 comes from the prompt text set by `rebuildDeviceList`. Rebuilding for it would set the
    // text and notify again, without end.
    if (id <= 0)
        return;
    rebuildDeviceList();
    repaint();
}

void YetAnotherDeviceSelector::resized()
{
    comboBox.setBounds(getLocalBounds());
}

// The base class's default constructor lets a click choose the item, so its id reaches
// `comboBoxChanged` like that of a plain text entry.
YetAnotherDeviceSelector::AutoSelectOption::AutoSelectOption(editor_core::PluginState* stateToShow)
    : state(stateToShow)
{
}

void YetAnotherDeviceSelector::AutoSelectOption::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = kOptionWidth;
    idealHeight = kOptionHeight;
}

void YetAnotherDeviceSelector::AutoSelectOption::paint(juce::Graphics& g)
{
    if (isItemHighlighted())
        g.fillAll(kHighlight);
    // Read at each paint, so the tick follows the state; without a state the option is drawn as
    // off.
    const bool on = state != nullptr && autoSelectEnabled(*state);
    g.setColour(on ? kOn : kOff);

    // In a row of 120 by 18 the square is 18 wide, the tick box 14 by 14 at (2, 2), and the label
    // starts at x = 22 with a width of 94. The `std::max` calls keep widths from going negative in
    // a very small row.
    const int box = std::min(getWidth(), kOptionHeight);
    const juce::Rectangle<int> tickBox(2, 2, std::max(0, box - 4), std::max(0, getHeight() - 4));
    g.drawRect(tickBox, 1);
    if (on)
    {
        g.setFont(widgets::getFontAwesome(9.0f));
        g.drawText(juce::String::charToString(static_cast<juce::juce_wchar>(0xf00c)), tickBox,
                   juce::Justification::centred, false);
    }
    g.setFont(optionFont(on, static_cast<float>(getHeight()) * 0.7f));
    g.drawText("Auto-Select", juce::Rectangle<int>(box + 4, 0, std::max(0, getWidth() - box - 8), getHeight()),
               juce::Justification::centredLeft, true);
}

void YetAnotherDeviceSelector::UnpairOption::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = kOptionWidth;
    idealHeight = kOptionHeight;
}

void YetAnotherDeviceSelector::UnpairOption::paint(juce::Graphics& g)
{
    if (isItemHighlighted())
        g.fillAll(kHighlight);
    g.setColour(kOff);
    g.setFont(optionFont(false, static_cast<float>(getHeight()) * 0.7f));
    // No tick box here, so the label starts at x = 4; a 120-pixel row leaves it 112.
    g.drawText("Unpair", juce::Rectangle<int>(4, 0, std::max(0, getWidth() - 8), getHeight()),
               juce::Justification::centredLeft, true);
}
} // namespace linqora::standalone
