/*
 * Shows one page of the project's sample slots as table rows and turns clicks, keys and drops into
 * commands for the file system. refreshRows copies the slots into rows, and painting and the cell
 * buttons work from that copy. Change announcements only set needsRefresh, and the timer rebuilds
 * the rows on its next tick; the delete paths and a page change rebuild at once. Rows are numbered
 * within the page, so lookups and commands take their slot number from slotOfRow.
 */
#include "models/torvasse/editor/sampletables/SampleTable.h"

#include "models/torvasse/editor/sampletables/TableDrawing.h"

#include "editor/widgets/IconFonts.h"

namespace linqora::torvasse
{
namespace
{
// Only the dashes count as empty. "<wait>" does not match, so a slot whose name is still being
// fetched can already hold a sample.
bool isEmptySlotName(const juce::String& name)
{
    return name.equalsIgnoreCase("---");
}

// A drop item the storage library table makes: name, hash, size.
bool isSampleItem(const juce::var& item)
{
    return item.isArray() && item.size() >= 3;
}
} // namespace

SampleTable::SampleSlotRemoveButton::SampleSlotRemoveButton(SampleTable& owner)
    : widgets::FontButton("s", &widgets::getVostrelIconFont), table(&owner)
{
    setVisible(true);
    setOpaque(false);
    setWantsKeyboardFocus(false);
    setColour(widgets::fontButtonBackgroundColourId, juce::Colours::transparentBlack);
    setColour(widgets::fontButtonBackgroundOnColourId, juce::Colours::transparentBlack);
    glyphInset = 2;
}

void SampleTable::SampleSlotRemoveButton::clicked()
{
    table->fileSystem.clearSampleSlot(table->slotOfRow(row));
    // Must stay the last statement: the rebuild can end in refreshComponentForCell deleting this
    // very button, once its row no longer holds a sample.
    table->refreshRows();
}

void SampleTable::SampleSlotPreviewButton::buttonStateChanged()
{
    if (getComponentID() == "0")
        return;
    if (getState() == juce::Button::buttonDown)
        table->startSlotPreview(row);
    else
        // Hovering ends a preview too; the device sends nothing when none plays.
        table->fileSystem.stopPreview();
}

SampleTable::SampleTable(SampleFileSystemIfc& fs, SampleSlotIfc& s, int t, foundation::TimerHooks timerHooks)
    : juce::TableListBox({}, nullptr), fileSystem(fs), slots(s), nameCache(fs.getNameCache()), track(t),
      refreshTimer(std::move(timerHooks), [this] { timerCallback(); })
{
    spaceKeyDown = [] { return juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey); };
    // The rows are filled before setModel, so the list finds all 128 of them the first time it
    // asks its model.
    refreshRows();
    setModel(this);
    updateContent();

    const int properties = juce::TableHeaderComponent::visible;
    // Width, minimum and maximum are equal and only the visible flag is passed, so no column can
    // be resized, dragged or sorted. Together they take 338 pixels.
    getHeader().addColumn("Pos", positionColumn, 28, 28, 28, properties);
    getHeader().addColumn("Name", nameColumn, 200, 200, 200, properties);
    getHeader().addColumn("Preview", previewColumn, 55, 55, 55, properties);
    getHeader().addColumn("Remove", removeColumn, 55, 55, 55, properties);

    slots.addChangeListener(this);
    fileSystem.addChangeListener(this);
    if (nameCache != nullptr)
        nameCache->addChangeListener(this);
    getViewport()->setScrollBarsShown(true, false);
    refreshTimer.start(kRefreshPeriodMs);
}

SampleTable::~SampleTable()
{
    // The slots and the file system outlive the table, so each registration made in the
    // constructor has to be undone here or they would call a dead listener.
    slots.removeChangeListener(this);
    fileSystem.removeChangeListener(this);
    if (nameCache != nullptr)
        nameCache->removeChangeListener(this);
    refreshTimer.stop();
    // The rows' buttons call back into the table: they go before it does.
    setModel(nullptr);
}

void SampleTable::setPreviewTrack(int newTrack)
{
    if (newTrack == track)
        return;
    track = newTrack;
    repaint();
}

void SampleTable::setPage(int bank)
{
    if (bank == page || bank < 0)
        return;
    page = bank;
    refreshRows();
}

void SampleTable::refreshRows()
{
    rows.resize(static_cast<size_t>(kRowsPerPage));
    rows[0] = {0, "OFF", 0, 0};
    // On page 0 the loop leaves "OFF" in row 0; on a later page it starts at 0 and overwrites it.
    // On page 2, row 0 becomes slot 256.
    for (int row = page == 0 ? 1 : 0; row < kRowsPerPage; ++row)
    {
        const int slot = slotOfRow(row);
        Row r{slot, {}, 0, 0};
        // A name being fetched shows as "<wait>"; the answer itself is not
        // needed.
        slots.getSampleName(slot, r.name);
        slots.getSampleSize(slot, r.size);
        // The hash lookup alone decides whether the project lists the slot. A listed slot named
        // "<wait>" therefore holds a sample, a listed "---" does not, and an unlisted slot does
        // not whatever its name.
        const bool listed = slots.getSampleHash(slot, r.hash);
        r.holdsSample = listed && ! isEmptySlotName(r.name);
        rows[static_cast<size_t>(row)] = r;
    }
    // This makes the list ask for its cell components again, so the buttons appear and vanish with
    // holdsSample.
    updateContent();
    repaint();
}

void SampleTable::timerCallback()
{
    if (! needsRefresh)
        return;
    // Cleared before the rebuild, so a change announced while the slots are being read marks the
    // next tick instead of being lost.
    needsRefresh = false;
    const auto position = getViewport()->getViewPosition();
    const int rowCount = getNumRows();
    refreshRows();
    if (getNumRows() == rowCount)
        getViewport()->setViewPosition(position);
    repaint();
}

void SampleTable::selectSingleRow(int row)
{
    juce::SparseSet<int> selection;
    // The list box drops rows past its end itself; a negative row it would keep.
    if (row >= 0)
        selection.addRange({row, row + 1});
    setSelectedRows(selection, juce::dontSendNotification);
    // A row past the end, such as 200, was dropped from the selection, so there is nothing to
    // scroll to.
    if (isRowSelected(row))
        scrollToEnsureRowIsOnscreen(row);
}

int SampleTable::getNumRows()
{
    return static_cast<int>(rows.size());
}

void SampleTable::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    if (! containsRow(row))
        return;
    auto colour = findColour(selected ? sampleRowSelectedColourId
                                      : (row % 2 != 0 ? sampleRowOddColourId : sampleRowEvenColourId));
    // The slot is tested, not the row: row 0 of a later page takes drops and is only brightened.
    if (row == dropRow)
        // The "OFF" row takes no drop and says so while the drag is over it.
        colour = slotOfRow(row) == 0 ? juce::Colour(0xffff0000) : colour.brighter(1.3f);
    g.setColour(colour);
    g.fillRect(0, 0, width, height);
}

void SampleTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (! containsRow(row))
        return;
    const auto& r = rows[static_cast<size_t>(row)];
    g.setColour(findColour((selected || row == dropRow) ? sampleCellSelectedTextColourId : sampleCellTextColourId));
    g.setFont(cellFont());
    juce::String text;
    if (column == positionColumn)
        // The number within the bank: four digits would not fit.
        text = juce::String(row);
    else if (column == nameColumn)
        text = r.name;
    const auto justification = column == positionColumn ? juce::Justification::centredRight
                                                        : juce::Justification::centredLeft;
    // The text runs from 2 to 6 pixels short of the right edge, which leaves 20 pixels of the 28
    // wide position column.
    g.drawText(text, 2, 0, width - 8, height, justification, true);
    drawCellSeparator(g, width, height);
}

// The table owns `existing` here and must either return it or delete it. A button of the right
// type is kept, but its row is set on each call because the list reuses cells for other rows. A
// sample of size 0 gets a remove button and no preview button.
juce::Component* SampleTable::refreshComponentForCell(int row, int column, bool, juce::Component* existing)
{
    if (containsRow(row) && slotOfRow(row) != 0)
    {
        const auto& r = rows[static_cast<size_t>(row)];
        if (column == previewColumn && r.holdsSample && r.size != 0)
        {
            auto* button = dynamic_cast<SampleSlotPreviewButton*>(existing);
            if (button == nullptr)
            {
                delete existing;
                button = new SampleSlotPreviewButton(*this);
            }
            button->row = row;
            return button;
        }
        if (column == removeColumn && r.holdsSample)
        {
            auto* button = dynamic_cast<SampleSlotRemoveButton*>(existing);
            if (button == nullptr)
            {
                delete existing;
                button = new SampleSlotRemoveButton(*this);
            }
            button->row = row;
            return button;
        }
    }
    delete existing;
    return nullptr;
}

void SampleTable::selectedRowsChanged(int)
{
    sendChangeMessage({});
}

void SampleTable::deleteKeyPressed(int lastRowSelected)
{
    fileSystem.clearSampleSlot(slotOfRow(lastRowSelected));
    refreshRows();
    repaint();
}

// Size and hash are read from the slot interface, not from rows, which can lag behind by a refresh
// period. Unless both lookups succeed, nothing is sent.
void SampleTable::startSlotPreview(int row)
{
    int size = 0;
    int hash = 0;
    const int slot = slotOfRow(row);
    if (slots.getSampleSize(slot, size) && slots.getSampleHash(slot, hash))
        fileSystem.startPreview(hash, size, track);
}

bool SampleTable::keyStateChanged(bool isKeyDown)
{
    const int row = getSelectedRow(0);
    if (row < 0 || slotOfRow(row) == 0)
        return false;
    // previewing makes a held key start one preview. The first call sends the start, repeats find
    // the flag set and fall through, and the release sends the stop. Letting go of another key
    // while space stays down changes nothing, as spaceKeyDown() still answers true.
    const bool space = isKeyDown && spaceKeyDown();
    if (space && ! previewing)
    {
        int size = 0;
        int hash = 0;
        const int slot = slotOfRow(row);
        if (slots.getSampleSize(slot, size) && slots.getSampleHash(slot, hash))
        {
            fileSystem.startPreview(hash, size, track);
            previewing = true;
        }
    }
    else if (! spaceKeyDown() && previewing)
    {
        fileSystem.stopPreview();
        previewing = false;
    }
    return true;
}

bool SampleTable::isInterestedInDragSource(const SourceDetails&)
{
    return true;
}

void SampleTable::itemDragMove(const SourceDetails& details)
{
    // itemDropped fills from the row remembered here and does not look at its own position; -1
    // means no row is under the mouse.
    dropRow = getRowContainingPosition(details.localPosition.x, details.localPosition.y);
    repaint();
}

void SampleTable::itemDropped(const SourceDetails& details)
{
    const auto& description = details.description;
    if (! description.isArray())
    {
        dropRow = -1;
        resized();
        repaint();
        return;
    }
    const int rowCount = getNumRows();
    if (dropRow < 0 || slotOfRow(dropRow) == 0 || dropRow >= rowCount)
    {
        dropRow = -1;
        repaint();
        return;
    }
    // An item of another kind takes no row: the next sample goes where it
    // would have gone.
    int row = dropRow;
    // Filling stops at the end of the page: three samples dropped on row 126 fill rows 126 and
    // 127, and the third is discarded.
    for (int i = 0; i < description.size() && row < rowCount; ++i)
    {
        const auto& item = description[i];
        if (! isSampleItem(item))
            continue;
        auto& r = rows[static_cast<size_t>(row)];
        // The row shows the dropped sample at once, ahead of the unit; the next refreshRows
        // replaces it with what the slot interface reports.
        r.name = item[0].toString();
        r.hash = parseLow32(item[1].toString());
        r.size = parseLow32(item[2].toString());
        r.holdsSample = true;
        fileSystem.assignSampleToSlot(slotOfRow(row), r.hash, r.size);
        ++row;
    }
    updateContent();
    dropRow = -1;
    resized();
    repaint();
}

void SampleTable::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &slots || source == &fileSystem || (nameCache != nullptr && source == nameCache))
        needsRefresh = true;
}
} // namespace linqora::torvasse
