/*
 * Shows the library as a filtered table and turns clicks, keys, menus and drags into library
 * commands. applyFilters rebuilds `rows` from soundLibrary, and painting, menus and drags work on
 * that snapshot; commands get a row's library position, not its row number, since filtering shifts
 * the rows. The table is its own model and listens to soundLibrary, so a change there rebuilds the
 * rows. Removals ask first and wait on a pool job, which holds copies and a weak reference because
 * the table or the processor may be gone when the answer comes.
 */
#include "editor/components/browser/SoundExplorerTable.h"

#include "editor/components/browser/RemovalQuestion.h"
#include "editor/components/browser/TagButtons.h"
#include "editor/widgets/IconFonts.h"
#include "foundation/NotificationManager.h"
#include "editor/components/ComponentsModel.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace
{
constexpr int kRowHeight = 20;
constexpr int kDropPointOffset = 8;
constexpr int kMaxPosition = editor_core::SoundLibrary::kMaxPosition;
constexpr int kBankEntries = editor_core::SoundLibrary::kBankEntries;
constexpr juce::juce_wchar kLockGlyph = 61475;

const juce::Font& nameFont()
{
    static const juce::Font font("Grotesk Text 75", 10.0f, juce::Font::plain);
    return font;
}

const juce::Font& tagsFont()
{
    static const juce::Font font("Grotesk Text 55", 10.0f, juce::Font::plain);
    return font;
}

// Goes through text, so a number sent as a string works too; text that does not start with a
// number gives 0.
int integerOf(const juce::var& value)
{
    return value.toString().getIntValue();
}

int clampPosition(int position)
{
    return std::clamp(position, 0, kMaxPosition);
}

// Tells a drag of several items, an array of arrays, from a flat array that describes one item. An
// empty array is no list.
bool isItemList(const juce::var& description)
{
    return description.isArray() && description.size() > 0 && description[0].isArray();
}
} // namespace

SoundExplorerTable::SoundExplorerTable(editor_core::SynthAudioProcessor& p, const juce::String& n)
    : juce::TableListBox({}, nullptr), processor(p), model(componentsModelOf(p)),
      soundLibrary(model.getSoundLibrary()), noun(n)
{
    // Item ids are one-based track numbers, because JUCE reports 0 for a dismissed menu;
    // menuItemChosen takes the one off again. The track count is copied here and does not follow
    // the model later.
    menuItemsFunction = [l = n.toLowerCase(), tracks = model.getNumTracks()](juce::PopupMenu& menu,
                                                                              const editor_core::SoundLibraryEntry&) {
        for (int track = 1; track <= tracks; ++track)
            menu.addItem(track, "Load " + l + " into T" + juce::String(track));
    };
    extraFilter = [](int, std::vector<editor_core::SoundLibraryEntry>&) {};
    setModel(this);
    applyFilters();
    soundLibrary.addChangeListener(this);
    const int properties = juce::TableHeaderComponent::visible;
    getHeader().addColumn("Bank", bankColumn, 50, 50, 50, properties);
    getHeader().addColumn("Name", nameColumn, 260, 260, 260, properties);
    getHeader().addColumn("Tags", tagsColumn, 294, 294, 294, properties);
    getHeader().addColumn("WP", lockColumn, 50, 50, 50, properties);
    setRowHeight(kRowHeight);
    getViewport()->setSingleStepSizes(kRowHeight, kRowHeight);
    updateContent();
    setMultipleSelectionEnabled(true);
    // The rows are child components, so mouseDown hears clicks on them only through a listener
    // that includes nested children.
    addMouseListener(this, true);
}

SoundExplorerTable::~SoundExplorerTable()
{
    removeMouseListener(this);
    soundLibrary.removeChangeListener(this);
    // The base class outlives this part of the object, so it must not keep it as its model.
    setModel(nullptr);
}

editor_core::MachineSoundLibraryIfc* SoundExplorerTable::libraryCommands() const
{
    return soundLibrary.getMachine();
}

void SoundExplorerTable::applyFilters()
{
    auto entries = soundLibrary.getEntries();
    const auto passesTags = [this](const editor_core::SoundLibraryEntry& e) {
        // Every bit of the mask must be set in the tags: a mask of 5 passes tags 7 but not 1, and
        // a mask of 0 passes everything.
        return (static_cast<uint32_t>(e.tags) & tagMask) == tagMask;
    };
    std::vector<editor_core::SoundLibraryEntry> kept;
    if (bankFilter >= 0)
        for (const auto& e : entries)
            if (e.position / kBankEntries == bankFilter && passesTags(e))
                kept.push_back(e);
    if (extraFilter)
        extraFilter(trackFilter, kept);
    // extraFilter gets the list to change as it likes, so the tags are checked again on its
    // result.
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const auto& e) { return ! passesTags(e); }), kept.end());

    rows.clear();
    rows.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
    {
        const auto& e = kept[i];
        // The first field counts the filtered rows; position stays the place in the library, which
        // the commands need.
        rows.push_back({static_cast<int>(i), e.position / kBankEntries, e.position % kBankEntries, e.position, e.name,
                        static_cast<uint32_t>(e.tags), e.occupied, e.flag, e.kind});
    }
    updateContent();
}

juce::String SoundExplorerTable::positionText(const Row& row)
{
    // Letters count from A and slots from 1: bank 1, slot 4 reads "B005".
    return juce::String::formatted("%c%03d", 'A' + row.bank, row.slotInBank + 1);
}

int SoundExplorerTable::getNumRows()
{
    return static_cast<int>(rows.size());
}

// The reference points into `rows`, so it must not be kept across an applyFilters. Without a valid
// selection it refers to defaultRow.
const SoundExplorerTable::Row& SoundExplorerTable::getFirstSelectedRow() const
{
    const int row = getSelectedRow(0);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return defaultRow;
    return rows[static_cast<size_t>(row)];
}

void SoundExplorerTable::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    int id = row % 2 != 0 ? 0x2001031 : 0x2001030;
    if (selected)
        id = 0x2001033;
    else if (row == dropRow)
    {
        // A position that takes no drop shows so while the drag is over it.
        const bool taken = row >= 0 && row < getNumRows() &&
                           (rows[static_cast<size_t>(row)].used || rows[static_cast<size_t>(row)].writeProtected);
        id = taken ? 0x2001032 : 0x2001033;
    }
    g.setColour(findColour(id));
    g.fillRect(0, 0, width, height);
}

void SoundExplorerTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    // JUCE may ask for cells of rows past the end of the list.
    if (row < 0 || row >= getNumRows())
        return;
    const auto& r = rows[static_cast<size_t>(row)];
    g.setColour(findColour((selected || row == dropRow) ? 0x2001035 : 0x2001034));
    juce::String text;
    switch (column)
    {
        case bankColumn:
            text = positionText(r);
            g.setFont(nameFont());
            break;
        case nameColumn:
            text = r.name;
            g.setFont(nameFont());
            break;
        case tagsColumn:
            text = getTagNames(r.tags, tagNamesOf(model)).joinIntoString(", ");
            g.setFont(tagsFont());
            break;
        default: break;
    }
    if (text.isNotEmpty())
        g.drawText(text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);
    if (column == lockColumn && r.writeProtected)
        widgets::drawIconGlyph(g, width / 2 - 12, static_cast<float>(height), juce::String::charToString(kLockGlyph),
                               widgets::getFontAwesome(20.0f));
    g.setColour(juce::Colour(0x33000000u));
    g.fillRect(width - 1, 0, 1, height);
}

juce::Component* SoundExplorerTable::refreshComponentForCell(int, int, bool, juce::Component* existing)
{
    // JUCE hands over ownership of the old cell component. As cells are painted and no component
    // is returned, it has to be deleted here.
    delete existing;
    return nullptr;
}

juce::String SoundExplorerTable::getCellTooltip(int, int)
{
    const auto l = noun.toLowerCase();
    return "The Orvalt is where your " + l + "s are saved. Drag a " + l +
           " from this table and drop it on one of the tracks (to assign it as the track " + l + ") or into a " +
           noun + " Pool slot (to make it accessible for " + l + " locking).";
}

void SoundExplorerTable::loadIntoActiveTrack(int row)
{
    if (row < 0 || row >= getNumRows() || ! rows[static_cast<size_t>(row)].used)
        return;
    int track = 0;
    if (! model.getSettings().getValue(model.getIdentifiers().activeEditTrack, track))
        return;
    if (auto* commands = libraryCommands())
        commands->loadSoundToTrack(track, clampPosition(rows[static_cast<size_t>(row)].position));
}

void SoundExplorerTable::cellDoubleClicked(int row, int, const juce::MouseEvent&)
{
    loadIntoActiveTrack(row);
}

void SoundExplorerTable::returnKeyPressed(int lastRowSelected)
{
    loadIntoActiveTrack(lastRowSelected);
}

void SoundExplorerTable::deleteKeyPressed(int lastRowSelected)
{
    // Several rows go to the batch, which carries their protection flags along and skips protected
    // sounds in the job. A single protected sound ends here without a question.
    const auto selected = getSelectedRows();
    if (selected.size() > 1)
    {
        removePatches(selected);
        return;
    }
    if (lastRowSelected < 0 || lastRowSelected >= getNumRows())
        return;
    const auto& r = rows[static_cast<size_t>(lastRowSelected)];
    if (! r.writeProtected)
        removePatch(r.position);
}

void SoundExplorerTable::removePatches(const juce::SparseSet<int>& selectedRows)
{
    const auto text = "Are you sure you want to delete the " + juce::String(selectedRows.size()) + " selected " +
                      noun.toLowerCase() + "s from your Orvalt Library?";
    auto answer = processor.getNotificationManager().postNotification(makeRemovalQuestion(text));
    // Positions and flags are copied now, as `rows` may be rebuilt before the user answers; the
    // job then works on what was selected when the question was posted. The lambda captures no
    // `this`, so the job does not need the table to live on.
    Pairs pairs;
    for (int i = 0; i < selectedRows.size(); ++i)
    {
        const int row = selectedRows[i];
        if (row >= 0 && row < getNumRows())
            pairs.emplace_back(rows[static_cast<size_t>(row)].position, rows[static_cast<size_t>(row)].writeProtected);
    }
    juce::WeakReference<editor_core::SynthAudioProcessor> weak(&processor);
    processor.addJob("RemoveSounds", [weak, pairs, answer](juce::ThreadPoolJob* job) {
        return removePatchesJob(job, weak, pairs, answer);
    });
}

juce::ThreadPoolJob::JobStatus
SoundExplorerTable::removePatchesJob(juce::ThreadPoolJob* job, juce::WeakReference<editor_core::SynthAudioProcessor> weak,
                                     const Pairs& pairs, RemovalAnswer answer)
{
    return runGuarded([&] {
        if (weak == nullptr || answer == nullptr || ! answeredYes(job, answer))
            return;
        for (const auto& [position, writeProtected] : pairs)
        {
            // The reference is resolved again for each sound, so the loop ends between two
            // deletions when the processor has gone or the job is asked to stop. Sounds already
            // deleted stay deleted.
            auto* processor = weak.get();
            if (processor == nullptr || (job != nullptr && job->shouldExit()))
                return;
            if (writeProtected)
                continue;
            auto* model = processor->getComponentsModel();
            auto* commands = model != nullptr ? model->getSoundLibrary().getMachine() : nullptr;
            if (commands == nullptr)
                return;
            const int p = clampPosition(position);
            commands->deleteSound(p);
            commands->refreshBank(p / kBankEntries);
        }
    });
}

// Follows the pattern of removePatches for one position, but goes through the library's
// removeSound instead of the machine's commands.
void SoundExplorerTable::removePatch(int position)
{
    const auto text = "Are you sure you want to delete this " + noun.toLowerCase() + " from your library?";
    auto answer = processor.getNotificationManager().postNotification(makeRemovalQuestion(text));
    juce::WeakReference<editor_core::SynthAudioProcessor> weak(&processor);
    processor.addJob("RemovePatch", [weak, position, answer](juce::ThreadPoolJob* job) {
        return runGuarded([&] {
            if (weak == nullptr || answer == nullptr || ! answeredYes(job, answer))
                return;
            auto* p = weak.get();
            if (p == nullptr || job->shouldExit())
                return;
            if (auto* model = p->getComponentsModel())
                model->getSoundLibrary().removeSound(clampPosition(position));
        });
    });
}

// The order of the fields is a contract with whoever reads the drag: tag, library position, row
// index, name, used, machine type. A nameless row sends only the tag, so a reader has to check an
// item's size before going further.
juce::var SoundExplorerTable::getDragSourceDescription(const juce::SparseSet<int>& selectedRows)
{
    juce::Array<juce::var> items;
    for (int i = 0; i < selectedRows.size(); ++i)
    {
        const int row = selectedRows[i];
        if (row < 0 || row >= getNumRows())
            continue;
        const auto& r = rows[static_cast<size_t>(row)];
        if (r.name.isEmpty())
            items.add(juce::Array<juce::var>{"Orvalt"});
        else
            items.add(juce::Array<juce::var>{"Orvalt", r.position, r.rowIndex, r.name, r.used, r.machineType});
    }
    return items;
}

void SoundExplorerTable::selectedRowsChanged(int)
{
    sendChangeMessage({});
}

juce::PopupMenu SoundExplorerTable::buildMenu(int row) const
{
    juce::PopupMenu menu;
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return menu;
    const auto entry = soundLibrary.getEntry(clampPosition(rows[static_cast<size_t>(row)].position));
    if (menuItemsFunction)
        menuItemsFunction(menu, entry);
    // This id must differ from the one-based track ids that menuItemsFunction hands out, as
    // menuItemChosen tells the two kinds apart by it.
    menu.addItem(kLoadToPoolItem, "Load to " + noun + " Pool", true);
    return menu;
}

void SoundExplorerTable::menuItemChosen(int result, int position)
{
    auto* commands = libraryCommands();
    // 0 is JUCE's result for a menu closed without a choice.
    if (commands == nullptr || result <= 0)
        return;
    position = clampPosition(position);
    if (result == kLoadToPoolItem)
    {
        const auto pool = model.getSoundPool().getEntries();
        // Takes the first pool slot that is unoccupied, unflagged and nameless; if there is none,
        // nothing is sent.
        for (size_t slot = 0; slot < pool.size(); ++slot)
            if (! pool[slot].occupied && ! pool[slot].flag && pool[slot].name.isEmpty())
            {
                commands->copyLibrarySoundToPool(position, static_cast<int>(slot));
                return;
            }
        return;
    }
    // Id 3, the item for T3, becomes track 2.
    commands->loadSoundToTrack(result - 1, position);
}

void SoundExplorerTable::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    const int row = getSelectedRow(0);
    if (row < 0 || row >= getNumRows())
        return;
    // The menu answers later. The position is fixed now, as the row may show another sound by
    // then, and the SafePointer turns null if the table is deleted meanwhile.
    const int position = rows[static_cast<size_t>(row)].position;
    juce::Component::SafePointer<SoundExplorerTable> self(this);
    buildMenu(row).showMenuAsync(juce::PopupMenu::Options().withMousePosition(), [self, position](int result) {
        if (self != nullptr)
            self->menuItemChosen(result, position);
    });
}

bool SoundExplorerTable::isInterestedInDragSource(const SourceDetails& details)
{
    const auto& d = details.description;
    // Refuses the table's own drags, known by the tag on their first item. Every other description
    // is accepted here and sorted out in itemDropped.
    return ! (isItemList(d) && d[0].size() > 0 && d[0][0].toString().equalsIgnoreCase("Orvalt"));
}

int SoundExplorerTable::dropRowAt(juce::Point<int> position) const
{
    if (position.x < 0 || position.x >= getWidth())
        return -1;
    // The point is read 8 px above the given position: with 20 px rows, 5 px into row 3 still
    // marks row 2.
    const int row = getRowContainingPosition(position.x, position.y - kDropPointOffset);
    return row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
}

void SoundExplorerTable::itemDragMove(const SourceDetails& details)
{
    dropRow = dropRowAt(details.localPosition);
    repaint();
}

void SoundExplorerTable::itemDragExit(const SourceDetails&)
{
    dropRow = -1;
    repaint();
}

void SoundExplorerTable::itemDropped(const SourceDetails& details)
{
    const auto& d = details.description;
    // The target is the row marked by the last itemDragMove, so the highlighted row is the one
    // that gets the drop.
    int target = dropRow;
    auto* commands = libraryCommands();
    const auto inside = [this](int t) { return t >= 0 && t < getNumRows(); };
    if (d.isArray() && target >= 0 && commands != nullptr)
    {
        if (isItemList(d))
        {
            // Items fill consecutive shown rows from the target on, and occupied rows are not
            // overwritten. target moves on only after a copy, so with rows 5 and 6 empty and 7
            // occupied, four items dropped on row 5 fill two rows and the rest are left out. An
            // item with fewer than four fields is skipped without using up a row.
            for (int k = 0; k < d.size(); ++k)
            {
                const auto& item = d[k];
                if (! inside(target) || rows[static_cast<size_t>(target)].used || ! item.isArray() || item.size() < 4)
                    continue;
                auto& row = rows[static_cast<size_t>(target)];
                row.name = item[3].toString();
                const int p = clampPosition(row.position);
                commands->copyPoolSoundToLibrary(integerOf(item[1]), p);
                commands->refreshBank(p / kBankEntries);
                ++target;
            }
        }
        else if (inside(target) && ! rows[static_cast<size_t>(target)].used && d.size() >= 2)
        {
            soundLibrary.storeSound(integerOf(d[1]), clampPosition(rows[static_cast<size_t>(target)].position));
        }
    }
    dropRow = -1;
    updateContent();
    repaint();
}

void SoundExplorerTable::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &soundLibrary)
    {
        applyFilters();
        repaint();
        return;
    }
    // Any other source, such as the pool table that the browser connects, is taken to mean that
    // the selection has moved there, so this table gives up its own.
    deselectAllRows();
}
} // namespace linqora::editor_components
