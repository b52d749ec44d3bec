#pragma once

// The project's 128 sample slots on a track's sample page: one row per slot
// with its number and its sample's name, a preview button that plays the
// sample on the unit while it is held, and a button that empties the slot.
// Samples dragged from the storage library table are dropped onto rows to
// fill slots from there down. The page that holds the table follows its
// selection (the table's change message); the table itself only shows,
// previews, fills and empties slots.
//
// The slots are read through SampleSlotIfc; every command goes to the unit
// through the sample file system. Nothing the table sends is answered: the
// rows show the unit's real slots again after its next settings record.
//
// Message thread only. The table takes no lock of its own; the objects it
// calls lock themselves.

#include "foundation/HookableTimer.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/widgets/Buttons.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"

#include "editor/widgets/FontButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace linqora::torvasse
{
class SampleTable : public juce::TableListBox,
                    public juce::TableListBoxModel,
                    public foundation::SafeChangeBroadcaster,
                    public juce::DragAndDropTarget,
                    public foundation::SafeChangeListener
{
public:
    struct Row
    {
        // The slot number; the row shows its number within the bank.
        int slot = 0;
        // "OFF" for slot 0, "---" for an empty slot, "<wait>" while the name
        // is being fetched, empty for a slot the project does not list.
        juce::String name;
        int size = 0;
        int hash = 0;
        // A listed slot with a sample in it, its name known or not: the rows
        // that offer to empty their slot. Neither "OFF", an empty slot nor
        // one the project does not list (yet) holds one.
        bool holdsSample = false;
    };

    enum ColumnIds
    {
        positionColumn = 1,
        nameColumn = 2,
        previewColumn = 4,
        removeColumn = 5,
    };

    static constexpr int kRowsPerPage = 128;
    static constexpr int kRefreshPeriodMs = 500;

    // Plays the slot's sample while the mouse button holds it down.
    class SampleSlotPreviewButton : public PreviewButton
    {
    public:
        explicit SampleSlotPreviewButton(SampleTable& owner) : table(&owner) {}
        void buttonStateChanged() override;

        int row = 0;
        SampleTable* table;
    };

    // Empties the slot: the bin glyph on a transparent background.
    class SampleSlotRemoveButton : public widgets::FontButton
    {
    public:
        explicit SampleSlotRemoveButton(SampleTable& owner);
        void clicked() override;

        int row = 0;
        SampleTable* table;
    };

    // Neither object is owned; both outlive the table. `track` goes with
    // every preview. Empty hooks make the refresh timer a juce::Timer.
    SampleTable(SampleFileSystemIfc& fileSystem, SampleSlotIfc& slots, int track,
                foundation::TimerHooks timerHooks = {});
    ~SampleTable() override;

    // The track that previews from now on go with, for an owner that follows
    // the unit's active track; a preview already playing keeps its own. The
    // rows are repainted when it changes.
    void setPreviewTrack(int newTrack);
    int getPreviewTrack() const noexcept { return track; }

    // The bank of 128 slots the rows show (0 up; the first bank at
    // construction): row r is slot bank x 128 + r, and only slot 0 is "OFF".
    // Another bank rebuilds the rows.
    void setPage(int bank);
    int getPage() const noexcept { return page; }

    // Rebuilds the 128 rows from the slot interface.
    void refreshRows();
    // Each refresh period: rebuilds the rows once after any number of
    // changes, keeping the scroll position while the row count stays.
    void timerCallback();

    // Selects the row alone and scrolls it into view, quietly: the model's
    // selection callback is not called, so no change message goes to the
    // page, which selects the row its sound already plays. A row outside the
    // rows leaves nothing selected.
    void selectSingleRow(int row);

    const std::vector<Row>& getRows() const noexcept { return rows; }
    int getDropRow() const noexcept { return dropRow; }
    bool isPreviewing() const noexcept { return previewing; }
    bool isRefreshPending() const noexcept { return needsRefresh; }

    // Whether the space key is held; the keyboard's state belongs to the
    // display, so tests put their own answer here.
    std::function<bool()> spaceKeyDown;

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    void selectedRowsChanged(int lastRowSelected) override;
    // Clears the last selected row's slot, whatever it holds ("OFF" too).
    void deleteKeyPressed(int lastRowSelected) override;

    // Space starts the selected slot's preview and its release stops it; not
    // consumed without a selection or on the "OFF" row.
    bool keyStateChanged(bool isKeyDown) override;

    // DragAndDropTarget: any source; the storage library table's
    // description (one [name, hash, size] array per sample) is understood,
    // other items are skipped.
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    int slotOfRow(int row) const noexcept { return row + kRowsPerPage * page; }

private:
    bool containsRow(int row) const noexcept { return row >= 0 && row < static_cast<int>(rows.size()); }
    void startSlotPreview(int row);

    int page = 0;
    std::vector<Row> rows;
    int dropRow = -1;
    SampleFileSystemIfc& fileSystem;
    SampleSlotIfc& slots;
    SampleFileSystemNameCacheIfc* const nameCache;
    int track;
    bool needsRefresh = false;
    bool previewing = false;
    foundation::HookableTimer refreshTimer;

    JUCE_DECLARE_NON_COPYABLE(SampleTable)
};
} // namespace linqora::torvasse
