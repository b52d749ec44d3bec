#pragma once

// The table of units in the engine window: name, model, firmware version and
// status of each unit of the master's last overview, in its order.

#include "engine/app/ConnectedDeviceEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::engine_window
{
class ConnectedDevicesListBoxModel : public juce::Component, public juce::TableListBoxModel
{
public:
    enum Column
    {
        nameColumn = 1,
        typeColumn = 2,
        versionColumn = 3,
        statusColumn = 4,
    };

    // The text a cell shows (empty for a row beyond the list or an unknown column).
    juce::String getCellText(int row, int column) const;
    // The colour of a row's texts: red for a faulted unit or one that needs new firmware.
    juce::Colour getTextColour(int row) const;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::String getCellTooltip(int row, int column) override;

    std::vector<engine_app::ConnectedDeviceEntry> entries;

private:
    bool isRow(int row) const { return row >= 0 && row < static_cast<int>(entries.size()); }
};

class DevicesTab : public juce::Component
{
public:
    static constexpr int kHeaderHeight = 24;

    DevicesTab();
    ~DevicesTab() override;

    void resized() override;

    // A new overview: the rows follow it at once.
    void setEntries(const std::vector<engine_app::ConnectedDeviceEntry>& entries);

    juce::TableListBox& getTable() { return table; }
    ConnectedDevicesListBoxModel& getModel() { return model; }

private:
    juce::TableListBox table;
    ConnectedDevicesListBoxModel model;
};
} // namespace linqora::engine_window
