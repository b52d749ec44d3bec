/*
 * Runs the kit page on one cached listing: the table's rows are a snapshot of the shown bank,
 * rebuilt in refresh() and read by painting, key handling and selection. A bank pick or a change
 * in the library's listing leads to refresh(), which sends a change message that the tab answers
 * by re-reading the selected entry and enabling its buttons. Loading and saving call the library's
 * machine directly; the Delete key and the clear button both end in removeKit(), which asks first
 * and deletes on a job. Code that changes shownBank has to call refresh() afterwards, or the rows
 * stay those of the previous bank.
 */
#include "models/quillon2/editor/panels/KitBrowser.h"

#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/browser/RemovalQuestion.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LineLayout.h"

#include <algorithm>
#include <array>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using vostrel::SliceItem;
using Orientation = vostrel::internal::Orientation;

constexpr int kBankColumnWidth = 40;
constexpr int kProtectionColumnWidth = 30;
constexpr int kNameColumnWidth = 400;
constexpr int kNameColumnMinimum = 260;
constexpr int kNameColumnMaximum = 500;
constexpr float kCellFontHeight = 10.0f;
constexpr float kTitleFontHeight = 12.0f;
constexpr float kPadlockSize = 20.0f;
constexpr int kPadlockOffset = 12;
constexpr int kTextInset = 2;
// Inside KitExplorerTable's methods the class's own constant of the same name hides this one, so
// the cell text and the panel's title take their colours from different ids.
constexpr int kTextColourId = 0x200110E;
// Black at alpha 0x33, that is 51 of 255 or about a fifth, so the row colour shows through the
// line.
constexpr juce::uint32 kCellSeparator = 0x33000000;

// The font is built on the first call, not during static initialisation, and is then shared by all
// cells.
const juce::Font& cellFont()
{
    static const juce::Font font("Grotesk Text 75", kCellFontHeight, juce::Font::plain);
    return font;
}
} // namespace

// --- the table ---------------------------------------------------------------

KitExplorerTable::KitExplorerTable(KitLibrary& kitLibrary, foundation::NotificationManager& notificationManager,
                                   editor_link::JobExecutor& executor)
    : juce::TableListBox({}, nullptr), library(kitLibrary), notifications(notificationManager), jobs(executor)
{
    // The model has to be in place before refresh() below, whose updateContent() asks it for the
    // number of rows.
    setModel(this);
    constexpr int properties = juce::TableHeaderComponent::visible;
    // Equal width, minimum and maximum pin this column and the next; with stretch-to-fit on, the
    // name column alone takes up a change in width, between its own limits.
    getHeader().addColumn("Bank", bankColumn, kBankColumnWidth, kBankColumnWidth, kBankColumnWidth, properties);
    getHeader().addColumn("W.P.", protectionColumn, kProtectionColumnWidth, kProtectionColumnWidth,
                          kProtectionColumnWidth, properties);
    getHeader().addColumn("Name", nameColumn, kNameColumnWidth, kNameColumnMinimum, kNameColumnMaximum, properties);
    getHeader().setStretchToFitActive(true);
    setRowHeight(kRowHeight);
    refresh();
    library.addChangeListener(this);
    addMouseListener(this, true);
}

// The rows and the model base are destroyed before the TableListBox base, so the list box must let
// go of its model here, while both still exist.
KitExplorerTable::~KitExplorerTable()
{
    removeMouseListener(this);
    library.removeChangeListener(this);
    setModel(nullptr);
}

int KitExplorerTable::clampSlot(int slot) const noexcept
{
    return std::clamp(slot, 0, library.getNumEntries() - 1);
}

void KitExplorerTable::refresh()
{
    rows.clear();
    const int perBank = library.getKitsPerBank();
    // shownBank is a public field and may hold any number; outside the library's banks the rows
    // simply stay empty.
    if (shownBank >= 0 && shownBank < library.getBanks())
    {
        const auto entries = library.getEntries();
        rows.reserve(static_cast<size_t>(perBank));
        for (int i = 0; i < perBank; ++i)
        {
            // Entries lie bank after bank. With 128 kits per bank, bank 1 and i = 5 read entry
            // 133; if its index is 133 too, the row gets bank 133 / 128 = 1 and slotInBank 133 %
            // 128 = 5.
            const auto& entry = entries[static_cast<size_t>(shownBank * perBank + i)];
            // An entry that reports zero kits per bank would otherwise divide by zero.
            const int divisor = std::max(entry.kitsPerBank, 1);
            rows.push_back({i, entry.index / divisor, entry.index % divisor, entry.index, entry.name, entry.used != 0,
                            entry.flag != 0});
        }
    }
    updateContent();
    // Sent even when the selection stays on the same row number, because the entry behind that row
    // may have changed its flags or name.
    sendChangeMessage({});
}

juce::String KitExplorerTable::slotText(const Row& row)
{
    // Both numbers are zero-based in the row: bank 1 and slotInBank 5 give "B006".
    return juce::String::formatted("%c%03d", 'A' + row.bank, row.slotInBank + 1);
}

std::optional<KitExplorerTable::Row> KitExplorerTable::getSelectedKitRow() const
{
    // The list box keeps its selection as row numbers, which can point past the rows after they
    // shrink, so the number is checked before it is used as an index. The caller gets a copy that
    // survives the next refresh().
    const int row = getSelectedRow(0);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return std::nullopt;
    return rows[static_cast<size_t>(row)];
}

int KitExplorerTable::getNumRows()
{
    return static_cast<int>(rows.size());
}

void KitExplorerTable::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    // Selection wins over the striping. The row number only picks a colour here and never indexes
    // the rows, so it needs no range check.
    const int id = selected ? kSelectedRowColourId : row % 2 == 0 ? kEvenRowColourId : kOddRowColourId;
    g.setColour(findColour(id));
    g.fillRect(0, 0, width, height);
}

void KitExplorerTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (row < 0 || row >= getNumRows())
        return;
    const auto& r = rows[static_cast<size_t>(row)];
    g.setColour(findColour(selected ? kSelectedTextColourId : kTextColourId));
    g.setFont(cellFont());
    if (column == bankColumn)
        g.drawText(slotText(r), kTextInset, 0, width - 2 * kTextInset, height, juce::Justification::centred, true);
    else if (column == nameColumn)
        g.drawText(r.name, kTextInset, 0, width - 2 * kTextInset, height, juce::Justification::centredLeft, true);
    else if (column == protectionColumn && r.writeProtected)
        widgets::drawIconGlyph(g, width / 2 - kPadlockOffset, static_cast<float>(height),
                               juce::String::charToString(kPadlockGlyph), widgets::getFontAwesome(kPadlockSize));
    g.setColour(juce::Colour(kCellSeparator));
    g.fillRect(width - 1, 0, 1, height);
}

juce::String KitExplorerTable::getCellTooltip(int, int)
{
    return "The Orvalt is where your kits are saved.";
}

// Shared by double click and the Return key. An empty slot, a row out of range or a library
// without a machine makes it do nothing.
void KitExplorerTable::loadRow(int row)
{
    if (row < 0 || row >= getNumRows() || ! rows[static_cast<size_t>(row)].occupied)
        return;
    if (auto* machine = library.getMachine())
        machine->loadKit(clampSlot(rows[static_cast<size_t>(row)].slot));
}

void KitExplorerTable::cellDoubleClicked(int row, int, const juce::MouseEvent&)
{
    loadRow(row);
}

void KitExplorerTable::returnKeyPressed(int lastRowSelected)
{
    loadRow(lastRowSelected);
}

// Also for a write-protected slot: the unit decides, the user is asked.
void KitExplorerTable::deleteKeyPressed(int lastRowSelected)
{
    if (lastRowSelected >= 0 && lastRowSelected < getNumRows())
        removeKit(rows[static_cast<size_t>(lastRowSelected)].slot);
}

// Returns at once: the wait for the answer happens on the job. The job captures the library, the
// slot and the answer but not the table, so the table may be destroyed while the question is still
// open.
void KitExplorerTable::removeKit(int slot)
{
    const auto question = editor_components::makeRemovalQuestion(kRemoveQuestion);
    auto answer = notifications.postNotification(question);
    const bool queued = jobs.addOneTimeJob(kRemoveJobName, [&kits = library, slot, answer](juce::ThreadPoolJob* job) {
        editor_components::runGuarded([&] {
            // The pool may ask the job to stop while it waits, so a Yes is followed by one more
            // look at shouldExit() before the machine is touched.
            if (! editor_components::answeredYes(job, answer) || (job != nullptr && job->shouldExit()))
                return;
            auto* machine = kits.getMachine();
            if (machine == nullptr)
                return;
            // Clamped here and not when the question is posted, since the library's size may have
            // changed by the time the answer arrives.
            const int clamped = std::clamp(slot, 0, kits.getNumEntries() - 1);
            machine->deleteKit(clamped);
            // Must follow the deletion, so that the bank is read without the removed kit. With 128
            // kits per bank, slot 133 asks for bank 1.
            machine->refreshBank(clamped / kits.getKitsPerBank());
        });
    });
    // Nobody would act on the answer: the question goes again.
    if (! queued)
        question->deactivate();
}

void KitExplorerTable::selectedRowsChanged(int)
{
    sendChangeMessage({});
}

void KitExplorerTable::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    refresh();
    repaint();
}

void KitExplorerTable::resized()
{
    // The columns are fitted twice: first to the full width, so that the base class lays out with
    // current columns, then to the width that is left once that layout has settled whether a
    // vertical scroll bar takes some of it.
    getHeader().resizeAllColumnsToFit(getWidth());
    juce::TableListBox::resized();
    getHeader().resizeAllColumnsToFit(getVisibleContentWidth());
    totalColumnWidth = getHeader().getTotalWidth();
}

// --- the browser panel -------------------------------------------------------

KitExplorerPanel::KitExplorerPanel(KitLibrary& library, foundation::NotificationManager& notifications,
                                   editor_link::JobExecutor& jobs)
    : title("ORVALT KIT LIBRARY"), table(library, notifications, jobs), bankButtons("Kit"), accent(kAccentColour),
      banks(library.getBanks())
{
    title.setFont(juce::Font("Grotesk Text 75", kTitleFontHeight, juce::Font::plain));
    title.setColour(kTextColourId, accent);
    addAndMakeVisible(title);

    // Between one and eight buttons are shown: a library of 12 banks gets 8, and one without banks
    // still gets one.
    bankButtons.visibleCount = std::clamp(banks, 1, kMaxBankButtons);
    addAndMakeVisible(bankButtons);
    bankButtons.setHue(kBankButtonsHue);
    bankButtons.addChangeListener(this);
    // The toggle is set silently and the message sent by hand, after the listener was added, so
    // the first bank reaches the table by the same path as a later click.
    bankButtons.bankButtons.front()->setToggleState(true, juce::dontSendNotification);
    bankButtons.sendChangeMessage({});

    addAndMakeVisible(table);
    auto& scrollBar = table.getVerticalScrollBar();
    scrollBar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    scrollBar.setColour(juce::ScrollBar::thumbColourId, accent);
    scrollBar.setColour(juce::ScrollBar::trackColourId, accent);
}

KitExplorerPanel::~KitExplorerPanel()
{
    bankButtons.removeChangeListener(this);
}

void KitExplorerPanel::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // Set first, because refresh() reads shownBank to choose the entries.
    table.shownBank = std::clamp(bankButtons.selectedBank, 0, banks - 1);
    table.refresh();
    // The selection is a row number, so without this the same row of the new bank would stay
    // selected and the tab's buttons would act on a kit the user never picked.
    table.deselectAllRows();
    table.repaint();
}

void KitExplorerPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Height is handed out from the top, and the table loses out first. At 300 the title and
    // button bars take 28 each and the gap 8, so the table starts at 64 with 236 left; at 40 the
    // button bar shrinks to 12 and gap and table get nothing.
    const int top = std::min(h, kBarHeight);
    title.setBounds(kBarInset, kBarInset, std::max(w - 2 * kBarInset, 0), std::max(top - 2 * kBarInset, 0));
    const int bar = std::min(h - top, kBarHeight);
    bankButtons.setBounds(kBarInset, top + kBarInset, std::max(w - 2 * kBarInset, 0),
                          std::max(bar - 2 * kBarInset, 0));
    const int rest = h - top - bar;
    const int gap = std::min(rest, kTableGap);
    table.setBounds(0, top + bar + gap, w, rest - gap);
}

void KitExplorerPanel::paint(juce::Graphics& g)
{
    const int length = getWidth() - kLineX - kLineEndInset;
    if (length <= 0)
        return;
    g.setColour(accent);
    // Both lines fall into the two-pixel inset around the bank buttons, where no child covers
    // them.
    g.fillRect(kLineX, bankButtons.getY() - 1, length, 1);
    g.fillRect(kLineX, bankButtons.getBottom(), length, 1);
}

// This line crosses the table itself, which would hide it if it were drawn in paint().
void KitExplorerPanel::paintOverChildren(juce::Graphics& g)
{
    const int length = getWidth() - kLineX - kLineEndInset;
    if (length <= 0)
        return;
    g.setColour(accent);
    g.fillRect(kLineX, table.getY() + kHeaderLineOffset, length, 1);
}

// --- the tab -----------------------------------------------------------------

KitTab::KitTab(KitLibrary& kitLibrary, const juce::Identifier&, editor_core::MachineDataUpdateTimer::Provider& provider,
               editor_core::MachineDataObject& kit, foundation::NotificationManager& notifications,
               editor_link::JobExecutor& jobs)
    : editor_core::MachineDataObject::Listener<juce::String>(provider, &kit, {}),
      loadButton("Load", {}), loadToPoolButton("Load to Preset Pool", {}), saveButton("Save to slot", {}),
      clearButton("Clear slot", {}), browser(kitLibrary, notifications, jobs), library(kitLibrary)
{
    addParameterIds({Kit_Name});
    browser.table.addChangeListener(this);

    nameEditor.setTooltip("Change the name of your kit. ENTER to confirm, ESC to cancel.");
    nameEditor.setBorderSize(juce::BorderSize<int>(kEditorBorder));
    addAndMakeVisible(nameEditor);
    // User edits go to the kit from here; valueChanged() sets the text without notification, so a
    // name coming from the unit is not written back.
    nameEditor.onTextChange = [this] { setStringValue(Kit_Name, nameEditor.getText()); };

    for (auto* button : {&loadButton, &loadToPoolButton, &saveButton, &clearButton})
    {
        // A click on a button then does not pull the keyboard focus onto it, away from the name
        // editor or the table with its Return and Delete keys.
        button->setWantsKeyboardFocus(false);
        addAndMakeVisible(*button);
    }
    loadButton.onClick = [this] { load(); };
    loadToPoolButton.onClick = [this] { loadToPool(); };
    saveButton.onClick = [this] { save(); };
    clearButton.onClick = [this] { clear(); };

    addAndMakeVisible(browser);
    // Starts with the buttons matching the empty selection, without waiting for a change message.
    updateButtons();
}

KitTab::~KitTab()
{
    browser.table.removeChangeListener(this);
}

std::optional<KitLibraryEntry> KitTab::selectedEntry() const
{
    const auto row = browser.table.getSelectedKitRow();
    if (! row.has_value())
        return std::nullopt;
    // The row is a snapshot of the last refresh(); the commands and the buttons go by the entry as
    // the library holds it now.
    return library.getEntry(browser.table.clampSlot(row->slot));
}

void KitTab::load()
{
    const auto entry = selectedEntry();
    auto* machine = library.getMachine();
    if (entry.has_value() && machine != nullptr && entry->used != 0)
        machine->loadKit(entry->index);
}

void KitTab::loadToPool()
{
    const auto entry = selectedEntry();
    auto* machine = library.getMachine();
    if (entry.has_value() && machine != nullptr && entry->used != 0)
        machine->copyKit(entry->index);
}

// Write protection is what blocks a save. The used flag is not consulted, so an occupied slot is
// passed on as well.
void KitTab::save()
{
    const auto entry = selectedEntry();
    auto* machine = library.getMachine();
    if (! entry.has_value() || machine == nullptr || entry->flag != 0)
        return;
    machine->saveKit(entry->index);
    // Comes after the save so that the bank's listing is read with the new kit in it.
    machine->refreshBank(entry->index / library.getKitsPerBank());
}

void KitTab::clear()
{
    const auto entry = selectedEntry();
    if (entry.has_value() && entry->flag == 0)
        browser.table.removeKit(entry->index);
}

// These conditions mirror the checks in load(), loadToPool(), save() and clear(); change them
// together. A missing machine is not reflected here, the handlers just do nothing then.
void KitTab::updateButtons()
{
    const auto entry = selectedEntry();
    const bool occupied = entry.has_value() && entry->used != 0;
    const bool writable = entry.has_value() && entry->flag == 0;
    loadButton.setEnabled(occupied);
    loadToPoolButton.setEnabled(occupied);
    saveButton.setEnabled(writable);
    clearButton.setEnabled(writable);
}

void KitTab::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    updateButtons();
}

void KitTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value)
{
    if (id != Kit_Name)
        return;
    nameEditor.setText(value, juce::dontSendNotification);
    nameEditor.repaint();
}

void KitTab::paint(juce::Graphics& g)
{
    g.fillAll(findColour(kBackgroundColourId));
}

void KitTab::resized()
{
    const auto area = getLocalBounds().reduced(kInset);
    std::array<juce::Rectangle<int>, 3> parts;
    vostrel::splitRectangle(area,
                            std::array<SliceItem, 3>{{{3, SliceItem::proportional},
                                                      {3, SliceItem::proportional},
                                                      {1, SliceItem::proportional}}},
                            parts, Orientation::horizontal, kGap);

    // Trims a sixth on both sides: a part 300 wide leaves the editor 200.
    const auto nameArea = parts[0].reduced(parts[0].getWidth() / 6, 0);
    std::array<juce::Rectangle<int>, 2> nameRows;
    // The elastic row on top takes the spare height and pushes the editor to the bottom.
    // kRowHeight is the tab's own 30, not the table's 20.
    vostrel::splitRectangle(nameArea, std::array<SliceItem, 2>{{{1, SliceItem::proportional}, {kRowHeight}}},
                            nameRows, Orientation::vertical, kGap);
    nameEditor.setBounds(nameRows[1]);

    browser.setBounds(parts[1]);

    const auto buttonArea = parts[2].reduced(parts[2].getWidth() / 6, 0);
    std::array<juce::Rectangle<int>, 6> buttonRows;
    // Equal elastic rows at both ends keep the four buttons centred vertically; indexes 1 to 4
    // below skip them.
    vostrel::splitRectangle(buttonArea,
                            std::array<SliceItem, 6>{{{1, SliceItem::proportional},
                                                      {kRowHeight},
                                                      {kRowHeight},
                                                      {kRowHeight},
                                                      {kRowHeight},
                                                      {1, SliceItem::proportional}}},
                            buttonRows, Orientation::vertical, kGap);
    loadButton.setBounds(buttonRows[1]);
    loadToPoolButton.setBounds(buttonRows[2]);
    saveButton.setBounds(buttonRows[3]);
    clearButton.setBounds(buttonRows[4]);
}
} // namespace linqora::quillon2::gui_widgets
