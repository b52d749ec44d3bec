/*
 * Shows a fixed set of pool slots as table rows and turns clicks, keys, menu choices and drops
 * into commands for the unit. The rows are a local copy that changeListenerCallback refills from
 * the pool's listing, so a command shows its result once a new listing is announced. Row index and
 * slot number are the same value throughout. During a drag, dropRow links the steps: itemDragMove
 * sets it, the paint methods highlight it, and handleAsyncUpdate uses it as the target and then
 * clears it.
 */
#include "editor/components/browser/SoundSlotsTable.h"

#include "editor/components/browser/TagButtons.h"
#include "editor/widgets/FontButton.h"
#include "editor/components/ComponentsModel.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace
{
constexpr int kRowHeight = 20;
// Drops are judged a little above the pointer: the drag image hangs below it.
constexpr int kDropPointOffset = 8;
// Upper bound for positions read out of a drag description, which are clamped before they reach
// the library.
constexpr int kMaxLibraryPosition = editor_core::SoundLibrary::kMaxPosition;

const juce::Font& cellFont()
{
    static const juce::Font font("Grotesk Text 75", 10.0f, juce::Font::plain);
    return font;
}

// Goes through text, so a number and its string form give the same result; text that doesn't start
// with a number gives 0.
int integerOf(const juce::var& value)
{
    return value.toString().getIntValue();
}

// Tells the two shapes of drag description apart: a list of rows is an array of arrays, a track
// key a flat array. An empty array is no list.
bool isItemList(const juce::var& description)
{
    return description.isArray() && description.size() > 0 && description[0].isArray();
}
} // namespace

SoundSlotsTable::SoundSlotsTable(editor_core::SynthAudioProcessor& processor, int slotCount, const juce::String& n)
    : juce::TableListBox({}, nullptr), model(componentsModelOf(processor)), settings(model.getSettings()),
      soundPool(model.getSoundPool()), soundLibrary(model.getSoundLibrary()), noun(n)
{
    // The row count is settled here and never changes; a negative slotCount gives an empty table.
    rows.resize(static_cast<size_t>(std::max(slotCount, 0)));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].slot = static_cast<int64_t>(i);

    const int properties = juce::TableHeaderComponent::visible;
    getHeader().addColumn("Slot", slotColumn, 46, 46, 46, properties);
    getHeader().addColumn("Name", nameColumn, 190, 190, 190, properties);
    getHeader().addColumn("Tags", tagsColumn, 186, 186, 186, properties);
    getHeader().addColumn({}, deleteColumn, 40, 40, 40, properties);
    setRowHeight(kRowHeight);
    getViewport()->setSingleStepSizes(kRowHeight, kRowHeight);
    updateContent();
    // The base was built without a model, so the table can't ask for rows before the vector and
    // the columns exist.
    setModel(this);

    soundPool.addChangeListener(this);
    setRepaintsOnMouseActivity(true);
    setMultipleSelectionEnabled(true);
    model.getSettingsBroadcaster().addChangeListener(this);
    // Presses land on the row components inside the list, so the table listens to its children
    // too; otherwise mouseDown would miss them.
    addMouseListener(this, true);
    // Has to follow addChangeListener: this announcement fills the rows from the listing the pool
    // already holds.
    soundPool.sendChangeMessage({});
}

SoundSlotsTable::~SoundSlotsTable()
{
    removeMouseListener(this);
    model.getSettingsBroadcaster().removeChangeListener(this);
    soundPool.removeChangeListener(this);
    // The base destructor runs after rows is gone, so the model link is cut while the members
    // still exist.
    setModel(nullptr);
}

// May return null, so each caller tests the result before sending a command.
editor_core::MachineSoundPoolIfc* SoundSlotsTable::poolCommands() const
{
    return soundPool.getMachine();
}

editor_core::MachineSoundLibraryIfc* SoundSlotsTable::libraryCommands() const
{
    return soundLibrary.getMachine();
}

int SoundSlotsTable::getNumRows()
{
    return static_cast<int>(rows.size());
}

void SoundSlotsTable::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    // The drop target is painted like a selected row; the others alternate between odd and even.
    const int id = (selected || row == dropRow) ? 0x2001033 : (row % 2 != 0 ? 0x2001031 : 0x2001030);
    g.setColour(findColour(id));
    g.fillRect(0, 0, width, height);
}

void SoundSlotsTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (row < 0 || row >= getNumRows())
        return;
    const auto& r = rows[static_cast<size_t>(row)];
    g.setFont(cellFont());
    g.setColour(findColour((selected || row == dropRow) ? 0x2001035 : 0x2001034));
    switch (column)
    {
        case slotColumn:
            // Slots count from 0 inside and from 1 on screen: slot 0 is shown as 1.
            g.drawText(juce::String(r.slot + 1), 0, 0, width - 8, height, juce::Justification::centredRight, true);
            break;
        case nameColumn: g.drawText(r.name, 0, 0, width, height, juce::Justification::centredLeft, true); break;
        case tagsColumn:
            g.drawText(getTagNames(r.tags, tagNamesOf(model)).joinIntoString(", "), 0, 0, width, height,
                       juce::Justification::centredLeft, true);
            break;
        default: break;
    }
}

juce::Component* SoundSlotsTable::refreshComponentForCell(int row, int column, bool, juce::Component* existing)
{
    if (row < 0 || row >= getNumRows())
    {
        delete existing;
        return nullptr;
    }
    if (column != deleteColumn)
        return nullptr;
    const auto& r = rows[static_cast<size_t>(row)];
    // No delete button for a free slot or one without a name. A component that isn't handed back
    // is no longer the table's to free, so it's deleted here.
    if (! r.used || r.name.isEmpty())
    {
        delete existing;
        return nullptr;
    }
    auto* button = dynamic_cast<widgets::TrashbinButton*>(existing);
    if (existing != nullptr && button == nullptr)
        return nullptr;
    if (button == nullptr)
    {
        button = new widgets::TrashbinButton();
        button->setVisible(true);
        button->setTooltip("Click to delete " + noun.toLowerCase() + " from your " + noun + " Pool.");
        button->addListener(this);
    }
    // The list reuses buttons for other rows while scrolling, so the slot is written anew on each
    // refresh. buttonClicked reads it back as the slot to delete.
    button->setComponentID(juce::String(r.slot));
    return button;
}

void SoundSlotsTable::buttonClicked(juce::Button* button)
{
    auto* commands = poolCommands();
    if (commands == nullptr)
        return;
    commands->deleteSound(button->getComponentID().getIntValue());
    commands->refreshListing();
}

void SoundSlotsTable::loadIntoActiveTrack(int row)
{
    if (row < 0 || row >= getNumRows() || ! rows[static_cast<size_t>(row)].used)
        return;
    int track = 0;
    // If the settings can't supply the active track, nothing is loaded, rather than falling back
    // to track 0.
    if (! settings.getValue(model.getIdentifiers().activeEditTrack, track))
        return;
    if (auto* commands = poolCommands())
        commands->loadSoundToTrack(track, static_cast<int>(rows[static_cast<size_t>(row)].slot));
}

void SoundSlotsTable::cellDoubleClicked(int row, int, const juce::MouseEvent&)
{
    loadIntoActiveTrack(row);
}

void SoundSlotsTable::returnKeyPressed(int lastRowSelected)
{
    loadIntoActiveTrack(lastRowSelected);
}

void SoundSlotsTable::deleteKeyPressed(int)
{
    auto* commands = poolCommands();
    if (commands == nullptr)
        return;
    // Stays false when only free slots are selected, and then no listing is requested.
    bool deleted = false;
    const auto selected = getSelectedRows();
    for (int i = 0; i < selected.size(); ++i)
    {
        const int row = selected[i];
        if (row < 0 || row >= getNumRows() || ! rows[static_cast<size_t>(row)].used)
            continue;
        commands->deleteSound(static_cast<int>(rows[static_cast<size_t>(row)].slot));
        deleted = true;
    }
    if (deleted)
        commands->refreshListing();
}

juce::String SoundSlotsTable::getCellTooltip(int, int)
{
    const auto l = noun.toLowerCase();
    return "Drop a " + l + " from the Orvalt into a " + noun + " Pool slot. The " + noun + " Pool contains the " + l +
           "s that you can " + l + " lock with the step sequencer.";
}

juce::var SoundSlotsTable::getDragSourceDescription(const juce::SparseSet<int>& selectedRows)
{
    juce::Array<juce::var> items;
    for (int i = 0; i < selectedRows.size(); ++i)
    {
        const int row = selectedRows[i];
        if (row < 0 || row >= getNumRows())
            continue;
        const auto& r = rows[static_cast<size_t>(row)];
        // The first field is the marker isInterestedInDragSource looks for; the second is the
        // slot. Free slots are included, with their used flag false.
        items.add(juce::Array<juce::var>{"SoundPool", static_cast<int>(r.slot), static_cast<int>(r.slot), r.name,
                                         r.used, r.machineType});
    }
    return items;
}

void SoundSlotsTable::selectedRowsChanged(int)
{
    sendChangeMessage({});
}

juce::PopupMenu SoundSlotsTable::buildTrackMenu() const
{
    juce::PopupMenu menu;
    // Item ids start at 1 because a dismissed menu returns 0. menuItemChosen subtracts 1 again, so
    // item 5 loads track index 4.
    for (int n = 1; n <= model.getNumTracks(); ++n)
        menu.addItem(n, "Load " + noun.toLowerCase() + " into track " + juce::String(n));
    return menu;
}

void SoundSlotsTable::menuItemChosen(int result, int row)
{
    if (result < 1 || result > model.getNumTracks() || row < 0 || row >= getNumRows())
        return;
    if (auto* commands = poolCommands())
        commands->loadSoundToTrack(result - 1, static_cast<int>(rows[static_cast<size_t>(row)].slot));
}

void SoundSlotsTable::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    // The press has selected its row already (the list box sees it first).
    const int row = getSelectedRow(0);
    // The menu is asynchronous and the table may be deleted while it's open; the pointer then
    // turns null and the choice is dropped.
    juce::Component::SafePointer<SoundSlotsTable> self(this);
    buildTrackMenu().showMenuAsync(juce::PopupMenu::Options().withMousePosition(), [self, row](int result) {
        if (self != nullptr)
            self->menuItemChosen(result, row);
    });
}

bool SoundSlotsTable::isInterestedInDragSource(const SourceDetails& details)
{
    const auto& d = details.description;
    // Refuses only rows from a sound pool, this one included. Anything else is accepted here and
    // its shape is checked in handleAsyncUpdate.
    return ! (isItemList(d) && d[0].size() > 0 && d[0][0].toString().equalsIgnoreCase("SoundPool"));
}

int SoundSlotsTable::dropRowAt(juce::Point<int> position) const
{
    if (position.x < 0 || position.x >= getWidth())
        return -1;
    // With the pointer 5 pixels into row 3, the judged point lies 3 pixels above that row's top
    // edge, so the drop goes to row 2.
    const int row = getRowContainingPosition(position.x, position.y - kDropPointOffset);
    return row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
}

void SoundSlotsTable::itemDragMove(const SourceDetails& details)
{
    dropRow = dropRowAt(details.localPosition);
    repaint();
}

void SoundSlotsTable::itemDragExit(const SourceDetails&)
{
    dropRow = -1;
}

void SoundSlotsTable::itemDropped(const SourceDetails& details)
{
    // Keeps the description for the later callback; dropRow stays as the last drag move left it.
    pendingDrop = details.description;
    triggerAsyncUpdate();
}

void SoundSlotsTable::handleAsyncUpdate()
{
    int target = dropRow;
    const int count = getNumRows();
    if (pendingDrop.isArray() && target >= 0)
    {
        if (isItemList(pendingDrop))
        {
            auto* library = libraryCommands();
            // Item and target advance together, even when a pair is skipped. Three items dropped
            // on row 4 with row 5 used: the first goes to row 4, the second nowhere, the third to
            // row 6.
            for (int k = 0; k < pendingDrop.size() && target < count; ++k, ++target)
            {
                const auto& item = pendingDrop[k];
                auto& row = rows[static_cast<size_t>(target)];
                if (row.used || ! item.isArray() || item.size() < 3)
                    continue;
                const int position = std::clamp(integerOf(item[1]), 0, kMaxLibraryPosition);
                if (library != nullptr)
                    library->copyLibrarySoundToPool(position, target);
                // Shows the name at once. The row's used flag is untouched, so it still counts as
                // free until a pool listing marks it occupied.
                if (position < soundLibrary.getNumEntries())
                    row.name = soundLibrary.getEntry(position).name;
            }
        }
        else if (pendingDrop.size() >= 2 && target < count && ! rows[static_cast<size_t>(target)].used)
        {
            if (auto* pool = poolCommands())
            {
                // In the flat description the second element is the track whose sound is stored.
                pool->saveTrackSound(integerOf(pendingDrop[1]), target);
                pool->refreshListing();
            }
        }
    }
    // Cleared whether or not anything was copied, so the highlight goes after every drop.
    dropRow = -1;
    updateContent();
    repaint();
}

// Runs for pool and settings changes alike and copies the whole listing each time. Entries beyond
// the last row are ignored, and rows beyond the last entry keep their content.
void SoundSlotsTable::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    const auto entries = soundPool.getEntries();
    for (size_t i = 0; i < entries.size() && i < rows.size(); ++i)
    {
        const auto& e = entries[i];
        // The values follow the order of Row's fields, so reordering that struct means changing
        // this line too.
        rows[i] = {static_cast<int64_t>(i), static_cast<uint32_t>(e.tags), e.name, e.occupied, e.kind};
    }
    updateContent();
    repaint();
}
} // namespace linqora::editor_components
