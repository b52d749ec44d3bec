/*
 * Shows the sample file system's current listing as a table with an icon, a name and a preview
 * button, and lets the user open, preview and drag its rows. A change in the file system or the
 * name cache just sets a flag; the next timer tick copies the entries into the table's own rows,
 * and painting and input work from that copy. Rows can therefore lag behind the file system, which
 * is why row numbers are checked before use. The lock guards the copy and may be taken again by
 * the same thread.
 */
#include "models/torvasse/editor/sampletables/OrvaltTable.h"

#include "models/torvasse/editor/sampletables/TableDrawing.h"

#include "editor/widgets/IconFonts.h"

namespace linqora::torvasse
{
void OrvaltTable::OrvaltPreviewButton::buttonStateChanged()
{
    if (getComponentID() == "0")
        return;
    const juce::ScopedLock scoped(table->lock);
    // The preview lasts as long as the button is held: any other state goes to the stop below. The
    // row is checked because a refresh may have shortened the listing since the button was given
    // its number.
    if (getState() == juce::Button::buttonDown && table->containsRow(row))
    {
        const auto& r = table->rows[static_cast<size_t>(row)];
        table->fileSystem.startPreview(r.hash, r.size, table->track);
    }
    else
        // Hovering ends a preview too; the device sends nothing when none plays.
        table->fileSystem.stopPreview();
}

OrvaltTable::OrvaltTable(SampleFileSystemIfc& fs, int t, foundation::TimerHooks timerHooks)
    : track(t), fileSystem(fs), nameCache(fs.getNameCache()), tableListBox({}, nullptr),
      refreshTimer(std::move(timerHooks), [this] { timerCallback(); })
{
    spaceKeyDown = [] { return juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey); };
    addAndMakeVisible(tableListBox);
    tableListBox.setModel(this);
    tableListBox.updateContent();

    const int properties = juce::TableHeaderComponent::visible;
    // Width, minimum and maximum are the same, so the columns keep their sizes, 292 pixels in all.
    tableListBox.getHeader().addColumn({}, iconColumn, 28, 28, 28, properties);
    tableListBox.getHeader().addColumn("Name", nameColumn, 204, 204, 204, properties);
    tableListBox.getHeader().addColumn("Preview", previewColumn, 60, 60, 60, properties);
    tableListBox.setMultipleSelectionEnabled(true);

    fileSystem.addChangeListener(this);
    // The cache may be null, so both this and the destructor check it.
    if (nameCache != nullptr)
        nameCache->addChangeListener(this);
    tableListBox.getViewport()->setScrollBarsShown(true, false);
    // The first tick shows the listing the file system already holds.
    needsRefresh = true;
    // Started last, when the columns, the listeners and the flag are in place.
    refreshTimer.start(kRefreshPeriodMs);
}

OrvaltTable::~OrvaltTable()
{
    // The table leaves both broadcasters and stops its timer before its members go, so no callback
    // arrives at a half-destroyed table.
    fileSystem.removeChangeListener(this);
    if (nameCache != nullptr)
        nameCache->removeChangeListener(this);
    refreshTimer.stop();
    // The rows' buttons call back into the table: they go before it does.
    tableListBox.setModel(nullptr);
}

void OrvaltTable::resized()
{
    tableListBox.setBounds(0, 0, getWidth(), getHeight());
}

std::vector<OrvaltTable::Row> OrvaltTable::getRows() const
{
    const juce::ScopedLock scoped(lock);
    // Returns a copy made under the lock, so the caller can keep it across a refresh.
    return rows;
}

void OrvaltTable::refreshRows()
{
    SampleFileSystemIfc::Entries copies;
    // The entries are fetched before the lock is taken, so the file system is not called while it
    // is held.
    fileSystem.getEntries(copies);
    const juce::ScopedLock scoped(lock);
    rows.clear();
    rows.reserve(copies.size());
    for (const auto& entry : copies)
        rows.push_back({entry->getName(), entry->getId(), entry->isDirectory(), entry->getHash(), entry->getSize()});
    // The list box calls back into getNumRows and refreshComponentForCell from here. The latter
    // takes the lock again, which works because a juce::CriticalSection is re-entrant.
    tableListBox.updateContent();
}

void OrvaltTable::timerCallback()
{
    if (! needsRefresh)
        return;
    // Cleared before the refresh, so a change reported while it runs sets the flag again and is
    // picked up by the next tick. Several changes between two ticks cost a single refresh.
    needsRefresh = false;
    auto& viewport = *tableListBox.getViewport();
    const auto position = viewport.getViewPosition();
    // Has to be read before refreshRows replaces the rows, or the comparison below would always
    // find them equal.
    const int rowCount = getNumRows();
    refreshRows();
    // Another directory with as many rows would keep the old position too; a
    // listing of another length starts at its top.
    if (getNumRows() == rowCount)
        viewport.setViewPosition(position);
    repaint();
}

int OrvaltTable::getNumRows()
{
    return static_cast<int>(rows.size());
}

void OrvaltTable::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    g.setColour(findColour(selected ? sampleRowSelectedColourId
                                    : (row % 2 != 0 ? sampleRowOddColourId : sampleRowEvenColourId)));
    g.fillRect(0, 0, width, height);
}

void OrvaltTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    g.setColour(findColour(selected ? sampleCellSelectedTextColourId : sampleCellTextColourId));
    g.setFont(cellFont());
    const juce::ScopedLock scoped(lock);
    if (! containsRow(row))
        return;
    const auto& r = rows[static_cast<size_t>(row)];
    if (column == iconColumn)
    {
        const juce::Graphics::ScopedSaveState saved(g);
        if (r.directory)
        {
            g.setFont(widgets::getFontAwesome(13.0f));
            g.drawText(juce::String::charToString(kFolderGlyph), 5, 3, 16, 16, juce::Justification::centred, false);
        }
        else
        {
            g.setFont(widgets::getVostrelIconFont(13.0f));
            g.drawText("M", -1, 6, 16, 16, juce::Justification::centred, false);
        }
    }
    else if (column == nameColumn)
        g.drawText(r.name, 2, 0, width - 4, height, juce::Justification::centredLeft, true);
    drawCellSeparator(g, width, height);
}

// The list box hands over the cell's old component, and this method must either return it or
// delete it. Preview buttons are reused as rows scroll, so the row number is set on every call;
// directories and the other columns get no component.
juce::Component* OrvaltTable::refreshComponentForCell(int row, int column, bool, juce::Component* existing)
{
    const juce::ScopedLock scoped(lock);
    if (column == previewColumn && containsRow(row) && ! rows[static_cast<size_t>(row)].directory)
    {
        auto* button = dynamic_cast<OrvaltPreviewButton*>(existing);
        if (button == nullptr)
        {
            delete existing;
            button = new OrvaltPreviewButton(*this);
        }
        button->row = row;
        return button;
    }
    delete existing;
    return nullptr;
}

void OrvaltTable::cellDoubleClicked(int row, int, const juce::MouseEvent&)
{
    openRow(row);
}

void OrvaltTable::returnKeyPressed(int lastRowSelected)
{
    openRow(lastRowSelected);
}

void OrvaltTable::openRow(int row)
{
    const juce::ScopedLock scoped(lock);
    if (! containsRow(row))
        return;
    // The reference points into rows, so the lock has to stay held until the calls below have read
    // the hash, size or id.
    const auto& r = rows[static_cast<size_t>(row)];
    if (r.directory)
        // The file system empties its listing at once; the new one arrives
        // later and the timer shows it.
        fileSystem.requestDirectoryListing(r.id);
    else
        fileSystem.assignSampleToSlot(-1, r.hash, r.size);
}

void OrvaltTable::selectedRowsChanged(int)
{
    sendChangeMessage({});
}

// Gives an array with a [name, hash, size] triple per sample. Directories and rows without a name
// are left out, so the result can be shorter than the selection, or empty.
juce::var OrvaltTable::getDragSourceDescription(const juce::SparseSet<int>& selectedRows)
{
    const juce::ScopedLock scoped(lock);
    juce::Array<juce::var> items;
    for (int i = 0; i < selectedRows.size(); ++i)
    {
        const int row = selectedRows[i];
        if (! containsRow(row))
            continue;
        const auto& r = rows[static_cast<size_t>(row)];
        if (r.directory || r.name.isEmpty())
            continue;
        items.add(juce::Array<juce::var>{r.name, r.hash, r.size});
    }
    return items;
}

bool OrvaltTable::keyStateChanged(bool isKeyDown)
{
    const int row = tableListBox.getSelectedRow(0);
    if (row <= 0)
        return false;
    const bool space = isKeyDown && spaceKeyDown();
    // Key changes can repeat while the space bar is held; the previewing flag makes the first one
    // start the preview and the later ones do nothing until the bar is released.
    if (space && ! previewing && containsRow(row))
    {
        const auto& r = rows[static_cast<size_t>(row)];
        fileSystem.startPreview(r.hash, r.size, track);
        previewing = true;
    }
    else if (! spaceKeyDown() && previewing)
    {
        fileSystem.stopPreview();
        previewing = false;
    }
    return true;
}

void OrvaltTable::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // Nothing is read here: a long run of changes stays cheap, and the rows are rebuilt on the
    // timer's tick.
    needsRefresh = true;
}
} // namespace linqora::torvasse
