#pragma once

// The help messages under the table of units: one row per faulted unit, each
// with a button that dismisses it until the next overview.

#include "editor/widgets/FontButton.h"
#include "editor/widgets/Labels.h"
#include "engine/app/ConnectedDeviceEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <set>
#include <vector>

namespace linqora::engine_window
{
// One help message: the fault (state − 4), the unit's name and product type.
// Ordered by name descending, then by kind descending; name and kind alone
// make a message, so a unit's fault shows once.
struct HelpMessage
{
    int32_t kind = 5;
    juce::String deviceName;
    int32_t productType = 0;

    bool operator<(const HelpMessage& other) const;
    bool operator==(const HelpMessage& other) const { return ! (*this < other) && ! (other < *this); }
};

// The help text of a message: the unit's name in double quotes (always added,
// even to a quoted name) and, for the first generation's product types, the
// advice on bit depth and channels before the restart.
juce::String faultMessageText(const HelpMessage& message);

class HelpMessageList;

class HelpMessageComponent : public juce::Component
{
public:
    explicit HelpMessageComponent(HelpMessageList& owner);

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::FontButton dismissButton;
    HelpMessage message;
    widgets::SmallLabel text;
    HelpMessageList& list;
};

class HelpMessageList : public juce::ListBoxModel, public juce::ListBox
{
public:
    static constexpr int kRowHeight = 70;

    HelpMessageList();

    void setDevices(const std::vector<engine_app::ConnectedDeviceEntry>& entries);
    // Redraws the rows and lets the parent lay out again: the list's height
    // follows its number of rows.
    void refresh();
    // Removes every message equal to this one (a row's dismiss button).
    void dismiss(const HelpMessage& message);

    const std::set<HelpMessage>& getMessages() const { return messages; }

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow(int row, bool selected, juce::Component* existing) override;

private:
    std::set<HelpMessage> messages;
    std::vector<engine_app::ConnectedDeviceEntry> entries;
};
} // namespace linqora::engine_window
