#pragma once

// The sound editor's "KIT" page: the kit library on the unit's storage, one
// bank of slots at a time, each slot empty or holding a named kit, possibly
// write-protected. The table lists the shown bank and follows the library's
// listing; the browser panel puts it under its title and bank buttons; the
// tab adds the name editor of the kit being edited and the buttons that load
// a slot's kit into the unit or into the preset pool, save the current kit
// into a slot and clear one. Every command goes to the library's model
// (nothing happens without one) with its slot clamped to the library.
//
// Message thread, except a removal: it waits for the user's answer on a
// "RemoveKit" job of the job executor and calls the model from there. The
// job uses the library, which must outlive the executor's jobs (the
// processor's pool stops its jobs, each within one step of its wait, before
// its model and library go).

#include "models/quillon2/model/common/KitLibrary.h"

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextEntry.h"
#include "foundation/NotificationManager.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
class KitExplorerTable : public juce::TableListBox,
                         public juce::TableListBoxModel,
                         public foundation::SafeChangeBroadcaster,
                         public foundation::SafeChangeListener
{
public:
    enum ColumnIds
    {
        bankColumn = 1,
        protectionColumn = 2,
        nameColumn = 3
    };

    static constexpr int kRowHeight = 20;
    static constexpr int kEvenRowColourId = 0x2001030;
    static constexpr int kOddRowColourId = 0x2001031;
    static constexpr int kSelectedRowColourId = 0x2001033;
    static constexpr int kTextColourId = 0x2001034;
    static constexpr int kSelectedTextColourId = 0x2001035;
    static constexpr juce::juce_wchar kPadlockGlyph = 0xF023;
    static constexpr const char* kRemoveQuestion = "Are you sure you want to delete this kit from your library?";
    static constexpr const char* kRemoveJobName = "RemoveKit";

    struct Row
    {
        int rowIndex = 0;
        int bank = 0;
        int slotInBank = 0;
        int slot = 0; // within the library
        juce::String name;
        bool occupied = false;
        bool writeProtected = false;
    };

    KitExplorerTable(KitLibrary& library, foundation::NotificationManager& notifications,
                     editor_link::JobExecutor& jobs);
    ~KitExplorerTable() override;

    // Reads the shown bank's entries again (none for a bank the library does
    // not have), updates the table and sends a change message.
    void refresh();
    // Asks the user, then removes the slot's kit and reads its bank again on
    // a "RemoveKit" job, when the answer is Yes. The question is withdrawn
    // when the executor refuses the job.
    void removeKit(int slot);

    // The slot within the library's range.
    int clampSlot(int slot) const noexcept;
    // "A001": the bank letter and the one-based slot in the bank.
    static juce::String slotText(const Row& row);
    const std::vector<Row>& getRows() const noexcept { return rows; }
    // The first selected row, none without a selection.
    std::optional<Row> getSelectedKitRow() const;

    // juce::TableListBoxModel
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::String getCellTooltip(int row, int column) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    void returnKeyPressed(int lastRowSelected) override;
    void deleteKeyPressed(int lastRowSelected) override;
    void selectedRowsChanged(int lastRowSelected) override;

    // The library's listing changed.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void resized() override;

    int shownBank = 0;
    // The columns' width after the last layout.
    int totalColumnWidth = 0;

private:
    // Loads the row's kit into the unit when the slot holds one.
    void loadRow(int row);

    KitLibrary& library;
    foundation::NotificationManager& notifications;
    editor_link::JobExecutor& jobs;
    std::vector<Row> rows;
};

class KitExplorerPanel : public juce::Component, public widgets::HasHue, public foundation::SafeChangeListener
{
public:
    static constexpr juce::uint32 kAccentColour = 0xFF24604E;
    static constexpr int kBankButtonsHue = 9;
    static constexpr int kBarHeight = 28;
    static constexpr int kBarInset = 2;
    static constexpr int kTableGap = 8;
    // The accent lines start at kLineX and end kLineEndInset short of the
    // right edge; none when that leaves nothing.
    static constexpr int kLineX = 4;
    static constexpr int kLineEndInset = 8;
    // Under the table's column header.
    static constexpr int kHeaderLineOffset = 24;
    // At most this many bank buttons exist.
    static constexpr int kMaxBankButtons = 8;

    KitExplorerPanel(KitLibrary& library, foundation::NotificationManager& notifications,
                     editor_link::JobExecutor& jobs);
    ~KitExplorerPanel() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    // The bank buttons picked a bank.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    widgets::SmallLabel title;
    KitExplorerTable table;
    widgets::BankButtons bankButtons;
    const juce::Colour accent;

private:
    const int banks;
};

class KitTab : public juce::Component,
               public foundation::SafeChangeListener,
               public editor_core::MachineDataObject::Listener<juce::String>
{
public:
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr int kInset = 4;
    static constexpr int kGap = 4;
    static constexpr int kRowHeight = 30;
    static constexpr int kEditorBorder = 4;

    // `kit` is the Kit data object whose "Kit_Name" the editor shows and
    // writes; the identifier is not used.
    KitTab(KitLibrary& library, const juce::Identifier& unused,
           editor_core::MachineDataUpdateTimer::Provider& provider, editor_core::MachineDataObject& kit,
           foundation::NotificationManager& notifications, editor_link::JobExecutor& jobs);
    ~KitTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The table's selection or rows changed: the buttons follow the selected
    // slot's flags.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    // The unit's name of the kit, shown without notification.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id,
                      juce::String value) override;

    widgets::LabelNameEditor nameEditor;
    widgets::ActionButton loadButton;
    widgets::ActionButton loadToPoolButton;
    widgets::ActionButton saveButton;
    widgets::ActionButton clearButton;
    KitExplorerPanel browser;

private:
    // The selected row's entry, read again from the library; none without a
    // selection.
    std::optional<KitLibraryEntry> selectedEntry() const;
    void load();
    void loadToPool();
    void save();
    void clear();
    void updateButtons();

    KitLibrary& library;
};
} // namespace linqora::quillon2::gui_widgets
