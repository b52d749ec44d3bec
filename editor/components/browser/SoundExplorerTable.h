#pragma once

// The unit's sound library, one row per position that passes the filters: a
// bank, a tag mask (every set tag required) and an extra filter the owner
// installs (the browser's track filter). Rows drag onto track keys and into
// the pool; pool rows and track keys drop onto free positions. Removal asks
// the user first and deletes on the processor's job pool once the answer is
// Yes; the job holds only a weak reference to the processor.
//
// Message thread, except the removal jobs, which wait on the answer's
// future, read the processor through the weak reference and call the
// library's device interface; they touch no member of the table.

#include "editor/core/SoundLibrary.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "foundation/Notification.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
class SoundExplorerTable : public juce::TableListBox,
                           public juce::TableListBoxModel,
                           public foundation::SafeChangeBroadcaster,
                           public foundation::SafeChangeListener,
                           public juce::DragAndDropTarget,
                           public juce::Button::Listener
{
public:
    struct Row
    {
        int rowIndex = 0;
        int bank = 0;
        int slotInBank = 0;
        int position = 0;
        juce::String name;
        uint32_t tags = 0;
        bool used = false;
        bool writeProtected = false;
        int machineType = -1;
    };

    enum ColumnIds
    {
        bankColumn = 1,
        nameColumn = 2,
        tagsColumn = 3,
        lockColumn = 4,
    };

    // The menu item that copies the sound into the first free pool slot.
    static constexpr int kLoadToPoolItem = 100;

    using MenuItemsFunction = std::function<void(juce::PopupMenu&, const editor_core::SoundLibraryEntry&)>;
    using ExtraFilter = std::function<void(int, std::vector<editor_core::SoundLibraryEntry>&)>;

    SoundExplorerTable(editor_core::SynthAudioProcessor& processor, const juce::String& noun);
    ~SoundExplorerTable() override;

    // Rebuilds the rows from the library listing and the filters.
    void applyFilters();

    // Ask, then delete on the job pool after a Yes (write-protected
    // positions never, though the question counts them).
    void removePatches(const juce::SparseSet<int>& selectedRows);
    void removePatch(int position);

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    juce::String getCellTooltip(int row, int column) override;
    void deleteKeyPressed(int lastRowSelected) override;
    void returnKeyPressed(int lastRowSelected) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& selectedRows) override;
    // Each selection change is announced (the pool deselects, the track keys
    // lose a highlight that no longer applies).
    void selectedRowsChanged(int lastRowSelected) override;

    // A right press opens the menu of the first selected row, asynchronously;
    // the row's position is read when it opens.
    void mouseDown(const juce::MouseEvent& e) override;
    juce::PopupMenu buildMenu(int row) const;
    void menuItemChosen(int result, int position);

    // DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    // Leaving the table takes the drop highlight with it.
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void buttonClicked(juce::Button*) override {}

    int dropRowAt(juce::Point<int> position) const;
    // "B007": the bank letter and the one-based number in the bank.
    static juce::String positionText(const Row& row);
    const std::vector<Row>& getRows() const noexcept { return rows; }
    // The first selected row, or defaultRow when none is selected.
    const Row& getFirstSelectedRow() const;

    // The removal jobs' bodies, run on the job pool.
    using Pairs = std::vector<std::pair<int, bool>>; // position, write-protected
    static juce::ThreadPoolJob::JobStatus removePatchesJob(juce::ThreadPoolJob* job,
                                                           juce::WeakReference<editor_core::SynthAudioProcessor> processor,
                                                           const Pairs& pairs,
                                                           std::shared_ptr<std::future<foundation::Notification::Response>> answer);

    std::vector<Row> rows;
    int bankFilter = -1;
    uint32_t tagMask = 0;
    int dropRow = -1;
    int trackFilter = -1;
    const Row defaultRow{};
    MenuItemsFunction menuItemsFunction;
    ExtraFilter extraFilter;
    int bankCount = 8;

private:
    void loadIntoActiveTrack(int row);
    editor_core::MachineSoundLibraryIfc* libraryCommands() const;

    editor_core::SynthAudioProcessor& processor;
    editor_core::ComponentsModelInterface& model;
    editor_core::SoundLibrary& soundLibrary;
    juce::String noun;
};
} // namespace linqora::editor_components
