#pragma once

// The project's sound pool on the unit, one row per slot. Library rows
// dropped here are copied into free slots, a dropped track key stores the
// track's sound in the slot under the mouse; rows drag onto track keys and
// into the library. Nothing here changes the pool itself: every action asks
// the unit, and the rows change when its new listing arrives.
//
// Message thread only; drops are handled one message later. The listing is
// copied under the pool's lock, the active track read under the settings'.

#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

namespace linqora::editor_components
{
class SoundSlotsTable : public juce::TableListBox,
                        public juce::TableListBoxModel,
                        public foundation::SafeChangeListener,
                        public foundation::SafeChangeBroadcaster,
                        public juce::DragAndDropTarget,
                        public juce::AsyncUpdater,
                        public juce::Button::Listener
{
public:
    struct Row
    {
        int64_t slot = 0;
        uint32_t tags = 0;
        juce::String name;
        bool used = false;
        int machineType = -1;
    };

    enum ColumnIds
    {
        slotColumn = 1,
        nameColumn = 2,
        tagsColumn = 3,
        deleteColumn = 4,
    };

    SoundSlotsTable(editor_core::SynthAudioProcessor& processor, int slotCount, const juce::String& noun);
    ~SoundSlotsTable() override;

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    juce::String getCellTooltip(int row, int column) override;
    // The Delete key and the pool panel's "Clear": every selected used slot
    // is deleted, then one new listing is asked for; no question, as with
    // the rows' own delete buttons.
    void deleteKeyPressed(int lastRowSelected) override;
    void returnKeyPressed(int lastRowSelected) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& selectedRows) override;
    // Each selection change is announced, so the library deselects and the
    // track keys show where the selected sound may go.
    void selectedRowsChanged(int lastRowSelected) override;

    // A right press opens the track menu for the first selected row.
    void mouseDown(const juce::MouseEvent& e) override;
    // The menu's twelve items; the chosen one is handled by menuItemChosen
    // with the row read when the menu opened.
    juce::PopupMenu buildTrackMenu() const;
    void menuItemChosen(int result, int row);

    // DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    void handleAsyncUpdate() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    // The row a drop at y (table coordinates) lands on, -1 for none.
    int dropRowAt(juce::Point<int> position) const;

    const std::vector<Row>& getRows() const noexcept { return rows; }
    int getDropRow() const noexcept { return dropRow; }

private:
    void loadIntoActiveTrack(int row);
    editor_core::MachineSoundPoolIfc* poolCommands() const;
    editor_core::MachineSoundLibraryIfc* libraryCommands() const;

    editor_core::ComponentsModelInterface& model;
    editor_core::MachineDataObject& settings;
    editor_core::SoundPool& soundPool;
    editor_core::SoundLibrary& soundLibrary;
    std::vector<Row> rows;
    juce::String noun;
    int dropRow = -1;
    juce::var pendingDrop;
};
} // namespace linqora::editor_components
