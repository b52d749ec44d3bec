#pragma once

// The unit's sample storage (the Orvalt library) beside the project's sample
// slots: the directory the sample file system holds, folders and files each
// with an icon and its name, and a preview button on every file. Opening a
// folder (double click or Return) lists it; opening a file puts it into the
// project's sample slots (slot -1: the unit picks); selected files drag onto
// the sample slot table.
//
// The table asks for no listing itself: the device interface reads the top
// directory when the unit opens, and the table shows whatever listing the
// file system holds, rebuilt at most once a refresh period after it changed.
//
// Message thread only. `lock` guards the rows against the table's own
// callbacks; it is held while the table calls the file system, which never
// calls back, so table lock then file system lock is the only order.

#include "foundation/HookableTimer.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/widgets/Buttons.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace linqora::torvasse
{
class OrvaltTable : public juce::Component,
                    public juce::TableListBoxModel,
                    public foundation::SafeChangeBroadcaster,
                    public foundation::SafeChangeListener
{
public:
    struct Row
    {
        // ".." for the parent link, "<wait>" while the name is fetched.
        juce::String name;
        int id = 0;
        // The parent link counts as one.
        bool directory = false;
        int hash = 0;
        int size = 0;
    };

    enum ColumnIds
    {
        iconColumn = 1,
        nameColumn = 2,
        previewColumn = 3,
    };

    static constexpr int kRefreshPeriodMs = 100;
    static constexpr juce::juce_wchar kFolderGlyph = 0xf114;

    // Plays the file's sample while the mouse button holds it down.
    class OrvaltPreviewButton : public PreviewButton
    {
    public:
        explicit OrvaltPreviewButton(OrvaltTable& owner) : table(&owner) {}
        void buttonStateChanged() override;

        int row = 0;
        OrvaltTable* table;
    };

    // The file system is not owned and outlives the table; `track` goes with
    // every preview. Empty hooks make the refresh timer a juce::Timer.
    OrvaltTable(SampleFileSystemIfc& fileSystem, int track, foundation::TimerHooks timerHooks = {});
    ~OrvaltTable() override;

    // The track that previews from now on go with, for an owner that follows
    // the unit's active track; a preview already playing keeps its own.
    void setPreviewTrack(int newTrack) noexcept { track = newTrack; }
    int getPreviewTrack() const noexcept { return track; }

    // Copies the file system's listing into the rows.
    void refreshRows();
    // Each refresh period: one rebuild after any number of changes, the
    // scroll position kept while the row count stays.
    void timerCallback();
    // A directory row lists that directory; a file row goes into the slots.
    void openRow(int row);

    juce::TableListBox& getTable() noexcept { return tableListBox; }
    std::vector<Row> getRows() const;
    bool isPreviewing() const noexcept { return previewing; }
    bool isRefreshPending() const noexcept { return needsRefresh; }

    // Whether the space key is held; the keyboard's state belongs to the
    // display, so tests put their own answer here.
    std::function<bool()> spaceKeyDown;

    void resized() override;
    // Space previews the selected file while held; not consumed without a
    // selection or on row 0.
    bool keyStateChanged(bool isKeyDown) override;

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void returnKeyPressed(int lastRowSelected) override;
    // One [name, hash, size] array per selected named file, in row order;
    // directories are never dragged.
    juce::var getDragSourceDescription(const juce::SparseSet<int>& selectedRows) override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    bool containsRow(int row) const noexcept { return row >= 0 && row < static_cast<int>(rows.size()); }

    int track;
    SampleFileSystemIfc& fileSystem;
    SampleFileSystemNameCacheIfc* const nameCache;
    bool needsRefresh = false;
    juce::CriticalSection lock;
    std::vector<Row> rows;
    juce::TableListBox tableListBox;
    bool previewing = false;
    foundation::HookableTimer refreshTimer;

    JUCE_DECLARE_NON_COPYABLE(OrvaltTable)
};
} // namespace linqora::torvasse
