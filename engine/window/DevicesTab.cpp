/*
 * Shows the units in a table of four fixed-width columns and answers the table's questions about
 * row count, text, colour and tooltip. setEntries copies the list into the model and makes the
 * table read it again; painting and tooltips then look rows up in that copy, with the row number
 * as index. Name, colour and status text depend on the unit's state, so a state change shows after
 * another setEntries call.
 */
#include "engine/window/DevicesTab.h"

#include "engine/app/EngineDeviceState.h"
#include "engine/window/DeviceStateTexts.h"
#include "foundation/ProductTypes.h"

namespace linqora::engine_window
{
namespace
{
constexpr juce::uint32 kTableBackground = 0xff1f1f1f;

juce::Font cellFont(int column)
{
    const char* typeface = column == ConnectedDevicesListBoxModel::nameColumn     ? "Grotesk Text 65"
                           : column == ConnectedDevicesListBoxModel::statusColumn ? "Grotesk Text 56"
                                                                                  : "Grotesk Text 55";
    return juce::Font(typeface, 12.0f, juce::Font::plain);
}
} // namespace

juce::String ConnectedDevicesListBoxModel::getCellText(int row, int column) const
{
    // The vector's operator[] checks no range, so a row beyond a list that has shrunk must be
    // turned away here.
    if (! isRow(row))
        return {};
    const auto& entry = entries[static_cast<size_t>(row)];
    switch (column)
    {
        case nameColumn:
            // The name stays blank while the unit initialises; getCellTooltip gives the stored
            // name even then.
            return entry.state == static_cast<int32_t>(engine_app::EngineDeviceState::Initializing) ? juce::String()
                                                                                                    : entry.name;
        case typeColumn: return juce::String(std::string(foundation::getModelName(entry.productType)));
        case versionColumn: return entry.osVersion;
        case statusColumn: return getDeviceStateTexts(entry.state).statusCell;
        default: return {};
    }
}

juce::Colour ConnectedDevicesListBoxModel::getTextColour(int row) const
{
    // isRow comes first so that a bad row never indexes the vector; it gets the ordinary text
    // colour.
    if (isRow(row) && isRedInTable(entries[static_cast<size_t>(row)].state))
        return juce::Colour(0xffff0000);
    return getLookAndFeel().findColour(juce::ListBox::textColourId);
}

int ConnectedDevicesListBoxModel::getNumRows()
{
    return static_cast<int>(entries.size());
}

void ConnectedDevicesListBoxModel::paintRowBackground(juce::Graphics& g, int, int, int, bool)
{
    g.fillAll(getLookAndFeel().findColour(juce::ListBox::backgroundColourId));
}

void ConnectedDevicesListBoxModel::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    if (! isRow(row))
        return;
    g.setColour(getTextColour(row));
    g.setFont(cellFont(column));
    g.drawText(getCellText(row, column), juce::Rectangle<int>(4, 0, width, height), juce::Justification::centredLeft,
               true);
}

juce::String ConnectedDevicesListBoxModel::getCellTooltip(int row, int column)
{
    if (! isRow(row))
        return {};
    const auto& entry = entries[static_cast<size_t>(row)];
    switch (column)
    {
        case nameColumn: return entry.name;
        case versionColumn: return entry.osVersion;
        case statusColumn: return getDeviceStateTexts(entry.state).statusTooltip;
        default: return {};
    }
}

// The table is declared before the model and so constructed first: it starts without one and gets
// it in the body.
DevicesTab::DevicesTab() : table({}, nullptr)
{
    auto& header = table.getHeader();
    header.setColour(juce::TableHeaderComponent::outlineColourId, juce::Colour(kTableBackground));
    struct ColumnLayout
    {
        int id;
        const char* title;
        int width;
    };
    // One number serves as width, minimum and maximum, so a column cannot be resized. Together
    // they take 130 + 110 + 90 + 138 = 468 pixels.
    for (const ColumnLayout& column : {ColumnLayout{ConnectedDevicesListBoxModel::nameColumn, "Device name", 130},
                                     ColumnLayout{ConnectedDevicesListBoxModel::typeColumn, "Device type", 110},
                                     ColumnLayout{ConnectedDevicesListBoxModel::versionColumn, "Version", 90},
                                     ColumnLayout{ConnectedDevicesListBoxModel::statusColumn, "Status", 138}})
        header.addColumn(column.title, column.id, column.width, column.width, column.width);
    table.setHeaderHeight(kHeaderHeight);
    table.setModel(&model);
    addAndMakeVisible(table);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(kTableBackground));
}

DevicesTab::~DevicesTab()
{
    // Members die in reverse order, the model before the table, so the table must let go of it
    // first.
    table.setModel(nullptr);
}

void DevicesTab::resized()
{
    // jmax prevents a negative size: a tab 20 pixels wide gives width 0, one of 500 gives 468, the
    // sum of the columns.
    table.setBounds(16, 8, juce::jmax(0, getWidth() - 32), juce::jmax(0, getHeight() - 16));
}

void DevicesTab::setEntries(const std::vector<engine_app::ConnectedDeviceEntry>& entries)
{
    model.entries = entries;
    resized();
    table.updateContent();
    table.repaint();
}
} // namespace linqora::engine_window
