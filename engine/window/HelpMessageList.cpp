/*
 * Turns faulted units into a sorted set of messages and shows one row for each, with the list
 * acting as its own model. setDevices rebuilds the set and dismiss removes from it; both end in
 * refresh, after which JUCE asks for row components and refreshComponentForRow fills them from the
 * set. A row's button calls back into the list that created the row.
 */
#include "engine/window/HelpMessageList.h"

#include "editor/widgets/IconFonts.h"
#include "engine/window/DeviceStateTexts.h"

#include <iterator>

namespace linqora::engine_window
{
namespace
{
bool isFirstGeneration(int32_t productType)
{
    return productType == 2 || productType == 5 || productType == 8;
}
} // namespace

// The product type takes no part, so two messages that differ in it alone count as equal.
bool HelpMessage::operator<(const HelpMessage& other) const
{
    // Descending: the greater name (then kind) comes first.
    const int byName = deviceName.compare(other.deviceName);
    if (byName != 0)
        return byName > 0;
    return kind > other.kind;
}

juce::String faultMessageText(const HelpMessage& message)
{
    const juce::String q = "\"" + message.deviceName + "\"";
    const juce::String advice =
        isFirstGeneration(message.productType)
            ? "try lowering the bit depth and/or the amount of channels used, and then "
            : "";
    // Adding 4 undoes the subtraction in setDevices, so the cases are state numbers: state 8 is
    // stored as kind 4 and arrives here as 8 again.
    switch (message.kind + 4)
    {
        case 4: return "A fault occurred while communicating with " + q + ", restart " + q + ".";
        case 5: return q + "'s latency measurement failed, " + advice + "please restart " + q + ".";
        case 6: return q + " got an unreliable latency measurement result, " + advice + "please restart " + q + ".";
        case 7: return q + "'s measured latency is too high, " + advice + "please restart " + q + ".";
        case 8: return q + "'s firmware is incompatible, please update to a suitable version.";
        case 9:
            return q + " is not in Linqora Mode. Please navigate to " + q
                   + "'s USB settings page and set the device to Linqora mode";
        default: return {};
    }
}

HelpMessageComponent::HelpMessageComponent(HelpMessageList& owner)
    : dismissButton("Q", [](float height) { return widgets::getVostrelIconFont(height); }), text(""), list(owner)
{
    addAndMakeVisible(dismissButton);
    addAndMakeVisible(text);
    dismissButton.onClick = [this] {
        // The list may delete this row while it refreshes: keep what it needs.
        const HelpMessage dismissed = message;
        HelpMessageList& owningList = list;
        owningList.dismiss(dismissed);
    };
}

void HelpMessageComponent::paint(juce::Graphics& g)
{
    // Four pixels stay free above and below, so two neighbouring boxes stand 8 pixels apart.
    const juce::Rectangle<int> body(0, 4, getWidth(), juce::jmax(0, getHeight() - 8));
    g.setColour(juce::Colour(0xff1e1e1e));
    g.fillRect(body);
    g.setColour(juce::Colour(0xff646464));
    g.drawRect(body, 1);
}

void HelpMessageComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The text ends where the button starts: at width 400 it spans 16 to 360 and the button 360 to
    // 392.
    text.setBounds(16, 8, juce::jmax(0, w - 56), juce::jmax(0, h - 16));
    dismissButton.setBounds(w - 40, h / 2 - 16, w >= 48 ? 32 : juce::jmax(0, w - 16), 32);
}

HelpMessageList::HelpMessageList() : juce::ListBox({}, nullptr)
{
    // Set in the body because the set that getNumRows reads does not exist yet while the ListBox
    // base is constructed.
    setModel(this);
    setRowHeight(kRowHeight);
    setOutlineThickness(0);
}

void HelpMessageList::setDevices(const std::vector<engine_app::ConnectedDeviceEntry>& newEntries)
{
    entries = newEntries;
    // Starting from an empty set brings back a dismissed message if its unit is still faulted.
    // Entries with the same name and state collapse into one, and the first one's product type
    // stays.
    messages.clear();
    for (const auto& entry : entries)
        if (isFaultState(entry.state))
            messages.insert({entry.state - 4, entry.name, entry.productType});
    refresh();
}

void HelpMessageList::refresh()
{
    updateContent();
    repaint();
    if (auto* parent = getParentComponent())
        parent->resized();
}

void HelpMessageList::dismiss(const HelpMessage& message)
{
    messages.erase(message);
    refresh();
}

int HelpMessageList::getNumRows()
{
    return static_cast<int>(messages.size());
}

void HelpMessageList::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool)
{
    if (row >= 0 && row < getNumRows())
        g.fillAll(juce::Colour(0xff1e1e1e));
    juce::ignoreUnused(width, height);
}

// JUCE hands over ownership of the existing component: it must be either returned or deleted, or
// it leaks.
juce::Component* HelpMessageList::refreshComponentForRow(int row, bool, juce::Component* existing)
{
    if (row < 0 || row >= getNumRows())
    {
        delete existing;
        return nullptr;
    }
    auto* component = dynamic_cast<HelpMessageComponent*>(existing);
    if (component == nullptr)
    {
        delete existing;
        component = new HelpMessageComponent(*this);
    }
    // A reused component may have served another row, so message and text are both set anew. The
    // row was checked above, so the walk from begin() stays inside the set.
    component->message = *std::next(messages.begin(), row);
    component->text.setText(faultMessageText(component->message), juce::dontSendNotification);
    return component;
}
} // namespace linqora::engine_window
