// The kit library browser on the Quillon II's own processor and kit library:
// the rows of a bank and their cells, the bank buttons, the tab's buttons
// following the selected slot, the commands as the unit receives them (the
// library's real commands behind a recorder that keeps the calls and holds
// back the bank reads), the removal's question and its job, the kit's name
// both ways, the layout and the picture.

#include "models/quillon2/editor/panels/KitBrowser.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/editor/panels/tests/SendFxTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/core/testing/RecordingExecutor.h"
#include "editor/core/testing/WireReader.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using gui_widgets::KitExplorerPanel;
using gui_widgets::KitExplorerTable;
using gui_widgets::KitTab;
using testing::BoundsRow;
using testing::expectBounds;
using testing::Quillon2Rig;
using Calls = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// The tests compare this with the type field of a kit library transaction; a failure message
// prints it in decimal, as 41.
constexpr uint8_t kKitLibraryArea = 0x29;

// What the unit is sent on channel 1, one transaction as command, type,
// header argument and payload.
struct Sent
{
    int cmd;
    int type;
    int index;
    Bytes payload;
    // Payloads count in full, length as well as bytes, so a command with extra or dropped bytes
    // fails the comparison of whole lists.
    bool operator==(const Sent&) const = default;
};

// Google Test finds this operator when a comparison fails. Payload bytes are cast to int because a
// uint8_t would be streamed as a character; slot 131 then reads as 131.
std::ostream& operator<<(std::ostream& out, const Sent& s)
{
    out << "{" << s.cmd << ", " << s.type << ", " << s.index << ", [";
    for (auto b : s.payload)
        out << int(b) << " ";
    return out << "]}";
}

// The library's model as the tab reaches it: every call kept; the commands
// go on to the interface's real ones, the bank reads (which would wait for
// the unit) stop here.
class RecordingKitMachine final : public MachineKitLibraryIfc
{
public:
    // Holds a reference and owns nothing, so the commands passed in must outlive the recorder.
    explicit RecordingKitMachine(MachineKitLibraryIfc& commands) : forward(commands) {}

    void saveKit(int position) override
    {
        // Each command is noted before it is forwarded, so the list keeps the order in which the
        // calls arrived, ahead of anything the real command does in turn.
        keep("save " + std::to_string(position));
        forward.saveKit(position);
    }
    void copyKit(int position) override
    {
        keep("pool " + std::to_string(position));
        forward.copyKit(position);
    }
    void loadKit(int position) override
    {
        keep("load " + std::to_string(position));
        forward.loadKit(position);
    }
    void deleteKit(int position) override
    {
        keep("remove " + std::to_string(position));
        forward.deleteKit(position);
    }
    // Not forwarded, so a listing shows up in take() but never as a transaction in sent().
    void refreshBank(int bank) override { keep("listing " + std::to_string(bank)); }

    // Hands out the calls and leaves the list empty, so each check sees just what happened since
    // the previous take().
    Calls take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }

private:
    void keep(std::string call)
    {
        // Calls are noted and taken under one mutex, because a removal job need not run on the
        // thread that reads the list.
        const std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    MachineKitLibraryIfc& forward;
    std::mutex mutex;
    Calls calls;
};

struct StoredKit
{
    // Index within the bank, 0 to 127, not the library-wide slot: index 3 in bank 1 is slot 131.
    int slotInBank;
    // Must fit the listing entry's name field, as fillBank copies it without checking the length.
    const char* name;
    bool writeProtected;
};

// Installs the recorder as the library's model before any tab or table exists. Member order
// matters: the references reach into the processor owned by rig, and the recorder wraps commands,
// so rig has to be built first and destroyed last.
struct KitBrowserTest : ::testing::Test, testing::EditorLook
{
    KitBrowserTest()
    {
        library.setMachine(&machine);
        // Bank 1 as the unit lists it: four kits, the second protected.
        fillBank(1, {{0, "GROOVE", false}, {2, "BREAKS", true}, {3, "TECHNO", false}, {127, "LAST", false}});
    }
    // Members are destroyed after this body runs, the recorder before the rig. Putting the real
    // commands back first keeps the library from pointing at a recorder that is gone.
    ~KitBrowserTest() override { library.setMachine(&commands); }

    // Replaces the listing of a whole bank: a slot not named in kits becomes empty even if an
    // earlier call filled it. Banks count from 0, so bank 1 covers slots 128 to 255.
    void fillBank(int bank, const std::vector<StoredKit>& kits)
    {
        // The entries start value-initialised, which is what marks the slots left out of kits as
        // unused.
        std::vector<LqAsyncKitBankListingEntry> listing(static_cast<size_t>(library.getKitsPerBank()));
        for (const auto& kit : kits)
        {
            auto& entry = listing[static_cast<size_t>(kit.slotInBank)];
            entry.used = 1;
            entry.flag = kit.writeProtected ? 1 : 0;
            // Copies the characters without their terminator; the rest of the field keeps its
            // initial value.
            std::copy_n(kit.name, std::strlen(kit.name), entry.name.begin());
        }
        library.applyBankEntries(bank, listing.data(), listing.size());
    }

    // What reached the unit on channel 1 since the last call.
    std::vector<Sent> sent()
    {
        // Taking from the link empties it, so a second call without new traffic returns nothing. A
        // test that waits for a transaction has to collect the results of its calls.
        editor_core::testing::WireReader reader;
        reader.readAll(rig.link->take());
        std::vector<Sent> out;
        for (const auto& t : reader.onChannel(1))
            out.push_back({t.header.cmd, t.header.type, t.header.index, t.expanded()});
        return out;
    }

    // Finds the question by its text, whether or not it is still active, and returns the first
    // match or null. The result shares ownership, so a caller holding it keeps the notification
    // alive past the manager's poll.
    std::shared_ptr<foundation::Notification> findQuestion()
    {
        for (const auto& n : notifications.getNotifications())
            if (n->getText() == KitExplorerTable::kRemoveQuestion)
                return n;
        return nullptr;
    }

    // The user answers the question and the footer hides it; the manager's
    // next poll drops it.
    void answer(foundation::Notification::Response response)
    {
        auto question = findQuestion();
        ASSERT_NE(question, nullptr);
        // The response is set before the question is hidden, and the local pointer is released
        // before the poll. Dropping it unanswered would break its promise, which a removal job
        // treats like a No.
        question->setResponse(response);
        question->deactivate();
        question.reset();
        // Called directly so that the test does not have to wait for the manager's timer.
        notifications.timerCallback();
    }

    Quillon2Rig rig;
    Ferrowane::Quillon2Interface& device = rig.processor->getQuillon2Interface();
    KitLibrary& library = device.getKitLibrary();
    MachineKitLibraryIfc& commands = device.getKitLibraryCommands();
    foundation::NotificationManager& notifications = rig.processor->getNotificationManager();
    RecordingKitMachine machine{commands};
    // Keeps the posted jobs without running them, so a test can answer the question first and then
    // run the removal.
    editor_core::testing::RecordingExecutor jobs;
};

// The tab on bank 1, its rows in place.
struct KitTabTest : KitBrowserTest
{
    // Brings the tab to a known state and discards what that put on the wire. The recorder is not
    // emptied: later tests expect just their own calls, so showing a bank must not ask for a
    // listing by itself.
    KitTabTest()
    {
        tab.setSize(1402, 600);
        showBank(1);
        rig.link->take();
    }

    // A void function, since the ASSERT macros return from the function they stand in and could
    // not be used directly in the constructor.
    void showBank(int bank)
    {
        auto& button = *browser.bankButtons.bankButtons[static_cast<size_t>(bank)];
        // JUCE delivers triggerClick through the message queue, so the bank changes only once
        // messages are pumped.
        button.triggerClick();
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return table.shownBank == bank; }));
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }

    // Selects the slot's row and lets the tab hear of it.
    void select(int slotInBank)
    {
        // Row and slot index are the same number, because the table has one row for each slot of
        // the bank, empty ones included.
        table.selectRow(slotInBank);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }

    // Runs the removal job posted last, to its end.
    void runRemoval()
    {
        // Stops here when no job was posted; otherwise count() - 1 would wrap around to a huge
        // index.
        ASSERT_GE(jobs.count(), 1u);
        EXPECT_EQ(jobs.names().back(), KitExplorerTable::kRemoveJobName);
        EXPECT_EQ(jobs.runJob(jobs.count() - 1), juce::ThreadPoolJob::jobHasFinished);
    }

    // Built after the base fixture, so the tab finds the recorder installed and bank 1 listed. It
    // is also destroyed before the base destructor swaps the model.
    KitTab tab{library, {}, *rig.processor, rig.kit(), notifications, jobs};
    KitExplorerPanel& browser = tab.browser;
    KitExplorerTable& table = tab.browser.table;
};

TEST_F(KitTabTest, TheRowsAreTheShownBanksSlots)
{
    ASSERT_EQ(table.getNumRows(), 128);
    const auto& rows = table.getRows();
    // The library-wide slot is bank * 128 + slotInBank: row 0 of bank 1 is slot 128 and row 127 is
    // slot 255.
    EXPECT_EQ(rows[0].slot, 128);
    EXPECT_EQ(rows[0].bank, 1);
    EXPECT_EQ(rows[0].slotInBank, 0);
    EXPECT_EQ(rows[0].name, "GROOVE");
    EXPECT_TRUE(rows[0].occupied);
    EXPECT_FALSE(rows[0].writeProtected);
    EXPECT_TRUE(rows[2].writeProtected);
    EXPECT_FALSE(rows[1].occupied);
    EXPECT_EQ(rows[127].slot, 255);

    // A listing that arrives later shows without further ado.
    fillBank(1, {{1, "NEW", false}});
    // The table hears of a new listing through a queued message, so its rows are old until
    // messages are delivered.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(table.getRows()[1].name, "NEW");
    // GROOVE was in this slot; the second listing does not name it, so the slot is empty now.
    EXPECT_FALSE(table.getRows()[0].occupied);

    // Another bank button shows that bank.
    showBank(0);
    // The fixture lists nothing for bank 0, yet its rows are there and numbered: 0 * 128 + 5 is
    // slot 5.
    EXPECT_EQ(table.getRows()[5].slot, 5);
}

TEST_F(KitBrowserTest, ABankOutsideTheLibraryShowsAnEmptyTable)
{
    KitExplorerTable table(library, notifications, jobs);
    const struct
    {
        int bank;
        int rows;
    } cases[] = {{-1, 0}, {0, 128}, {7, 128}, {8, 0}, {100, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bank);
        // There are no bank buttons here, so the bank is set directly and refresh() rebuilds the
        // rows. Valid banks are 0 to 7; bank 8 comes right after 7 to show that the 128 old rows
        // are dropped.
        table.shownBank = c.bank;
        table.refresh();
        EXPECT_EQ(table.getNumRows(), c.rows);
    }
    EXPECT_EQ(table.getRows().size(), 0u);
}

TEST_F(KitBrowserTest, SlotCellsReadAsBankLetterAndNumber)
{
    const struct
    {
        int bank;
        int slotInBank;
        const char* text;
    } cases[] = {{0, 0, "A001"}, {1, 9, "B010"}, {7, 127, "H128"}};
    for (const auto& c : cases)
    {
        KitExplorerTable::Row row;
        row.bank = c.bank;
        row.slotInBank = c.slotInBank;
        // The letter counts from A for bank 0, and the number is slotInBank + 1 padded to three
        // digits: bank 1, index 9 gives B010.
        EXPECT_EQ(KitExplorerTable::slotText(row), c.text);
    }
}

TEST_F(KitTabTest, ThePadlockShowsOnlyOnAWriteProtectedSlot)
{
    // Drawn pixels left of the cell's separator line.
    const auto padlockPixels = [&](int row) {
        // The image starts fully transparent, so any pixel with alpha above 0 was drawn by
        // paintCell.
        juce::Image image(juce::Image::ARGB, 30, 20, true);
        juce::Graphics g(image);
        table.paintCell(g, row, KitExplorerTable::protectionColumn, 30, 20, false);
        int drawn = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 29; ++x)
                drawn += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        // The separator is the last pixel column, x = 29, which the count leaves out. Checking it
        // also proves that a count of 0 comes from a cell that was painted.
        EXPECT_GT(image.getPixelAt(29, 10).getAlpha(), 0) << "separator";
        return drawn;
    };
    EXPECT_GT(padlockPixels(2), 20);
    EXPECT_EQ(padlockPixels(0), 0);
    EXPECT_EQ(padlockPixels(1), 0);
    EXPECT_EQ(table.getCellTooltip(2, KitExplorerTable::nameColumn), "The Orvalt is where your kits are saved.");
}

TEST_F(KitTabTest, TheButtonsFollowTheSelectedSlot)
{
    const struct
    {
        const char* what;
        int slotInBank; // -1: none selected
        bool loads;
        bool writes;
    } cases[] = {
        {"nothing selected", -1, false, false},
        {"a kit", 0, true, true},
        {"an empty slot", 1, false, true},
        {"a protected kit", 2, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.slotInBank < 0)
        {
            table.deselectAllRows();
            ASSERT_TRUE(testsupport::deliverQueuedMessages());
        }
        else
            select(c.slotInBank);
        // Both load buttons need an occupied slot; Save and Clear need a selected slot that is not
        // protected. Clear is therefore enabled on the empty slot 1 too.
        EXPECT_EQ(tab.loadButton.isEnabled(), c.loads);
        EXPECT_EQ(tab.loadToPoolButton.isEnabled(), c.loads);
        EXPECT_EQ(tab.saveButton.isEnabled(), c.writes);
        EXPECT_EQ(tab.clearButton.isEnabled(), c.writes);
    }
}

TEST_F(KitTabTest, TheButtonsSendTheirCommandsToTheUnit)
{
    select(3); // slot 131
    // Calling onClick directly runs the action at once and regardless of the button's enabled
    // state.
    tab.loadButton.onClick();
    tab.loadToPoolButton.onClick();
    tab.saveButton.onClick();
    // Saving asks for the listing of the slot's bank afterwards, 131 / 128 = 1; the two loads
    // change no slot and ask for none.
    EXPECT_EQ(machine.take(), (Calls{"load 131", "pool 131", "save 131", "listing 1"}));
    // Loading and copying to the pool carry the slot in the fourth payload byte, saving in the
    // eighth. The recorded listing has no transaction here because the recorder holds it back.
    EXPECT_EQ(sent(), (std::vector<Sent>{{67, kKitLibraryArea, 0, {0, 0, 0, 131, 0, 0, 0, 0}},
                                         {69, kKitLibraryArea, 0, {0, 0, 0, 131, 0, 0, 0, 0}},
                                         {68, kKitLibraryArea, 0, {0, 0, 0, 0, 0, 0, 0, 131}}}));

    tab.clearButton.onClick();
    auto question = findQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getLevel(), foundation::Notification::Question);
    EXPECT_EQ(question->getButtons(), (std::vector<foundation::Notification::Response>{
                                          foundation::Notification::Yes, foundation::Notification::No}));
    EXPECT_TRUE(machine.take().empty()) << "nothing before the answer";
    // The test's own pointer has to go before answer() polls the manager, or it would keep the
    // question alive.
    question.reset();
    answer(foundation::Notification::Yes);
    runRemoval();
    EXPECT_EQ(machine.take(), (Calls{"remove 131", "listing 1"}));
    // A removal carries the slot in the header argument and has an empty payload.
    EXPECT_EQ(sent(), (std::vector<Sent>{{66, kKitLibraryArea, 131, {}}}));
}

TEST_F(KitTabTest, WhatASlotDoesNotAllowSendsNothing)
{
    // The actions check the slot themselves, whatever the buttons show.
    select(1); // empty
    tab.loadButton.onClick();
    tab.loadToPoolButton.onClick();
    table.returnKeyPressed(1);
    table.cellDoubleClicked(1, KitExplorerTable::nameColumn, widgets::testing::mouseAt(table, {}, {}));
    select(2); // protected
    tab.saveButton.onClick();
    tab.clearButton.onClick();
    table.deselectAllRows();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    // With no row selected, none of the four actions may fall back on a slot used earlier.
    for (auto* button : {&tab.loadButton, &tab.loadToPoolButton, &tab.saveButton, &tab.clearButton})
        button->onClick();
    EXPECT_TRUE(machine.take().empty());
    EXPECT_EQ(findQuestion(), nullptr);
    EXPECT_EQ(jobs.count(), 0u);
    EXPECT_TRUE(sent().empty());

    // An occupied slot loads from the table.
    table.returnKeyPressed(0);
    // The row passed in decides, not the selection, which is empty here: rows 0 and 3 of bank 1
    // are slots 128 and 131.
    table.cellDoubleClicked(3, KitExplorerTable::bankColumn, widgets::testing::mouseAt(table, {}, {}));
    EXPECT_EQ(machine.take(), (Calls{"load 128", "load 131"}));
}

TEST_F(KitTabTest, DeleteAsksAlsoForAProtectedSlot)
{
    select(2);
    // The Delete key does not share the Clear button's check: row 2 disables Clear, yet the key
    // asks, and a Yes removes slot 128 + 2 = 130.
    table.deleteKeyPressed(2);
    answer(foundation::Notification::Yes);
    runRemoval();
    EXPECT_EQ(machine.take(), (Calls{"remove 130", "listing 1"}));
}

TEST_F(KitTabTest, NoOrADismissalRemovesNothing)
{
    const struct
    {
        const char* what;
        // Takes the pointer by reference so that the answer can release the test's copy before the
        // manager's poll.
        std::function<void(std::shared_ptr<foundation::Notification>&)> answer;
    } cases[] = {
        {"No", [this](auto& q) {
             q.reset();
             answer(foundation::Notification::No);
         }},
        {"dismissed",
         [this](auto& q) {
             // Hidden, then dropped by the manager's next poll unanswered:
             // its promise is broken.
             q->deactivate();
             q.reset();
             notifications.timerCallback();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        jobs.clear();
        table.removeKit(128);
        auto question = findQuestion();
        ASSERT_NE(question, nullptr);
        c.answer(question);
        // Without a Yes the job still runs to its end, but it neither removes the kit nor asks for
        // a new listing.
        runRemoval();
        EXPECT_TRUE(machine.take().empty());
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(KitTabTest, SlotsPastTheLibraryAreClampedBeforeAnyCommand)
{
    const struct
    {
        int slot;
        Calls calls;
    } cases[] = {{5000, {"remove 1023", "listing 7"}}, {-3, {"remove 0", "listing 0"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        jobs.clear();
        // The library has 8 * 128 = 1024 slots, so 5000 becomes 1023 in bank 7 and -3 becomes 0 in
        // bank 0. The listing follows the clamped slot.
        table.removeKit(c.slot);
        answer(foundation::Notification::Yes);
        runRemoval();
        EXPECT_EQ(machine.take(), c.calls);
    }
    // The loop never empties the link, so both removals are here in the order of the cases.
    EXPECT_EQ(sent(), (std::vector<Sent>{{66, kKitLibraryArea, 1023, {}}, {66, kKitLibraryArea, 0, {}}}));
}

TEST_F(KitTabTest, AStoppedJobOrAMissingModelRemovesNothing)
{
    table.removeKit(128);
    ASSERT_NE(findQuestion(), nullptr);
    // Never answered: the job is asked to stop and ends at its next step.
    EXPECT_FALSE(jobs.runJob(0, 10ms).has_value());
    // Clears the unanswered question away; findQuestion() returns the first match and could
    // otherwise hand this one to the later answer().
    findQuestion()->deactivate();
    notifications.timerCallback();

    select(0);
    library.setMachine(nullptr);
    tab.loadButton.onClick();
    tab.saveButton.onClick();
    table.returnKeyPressed(0);
    jobs.clear();
    table.removeKit(128);
    answer(foundation::Notification::Yes);
    // Even after a Yes the job must finish normally when the library has no model to send the
    // removal to.
    runRemoval();
    library.setMachine(&machine);
    EXPECT_TRUE(machine.take().empty());
    EXPECT_TRUE(sent().empty());
}

TEST_F(KitTabTest, AQuestionNoJobWaitsForIsWithdrawn)
{
    // The executor now refuses the job, so nobody would read an answer. The question is hidden
    // again at once, though this test still holds it.
    jobs.accepting = false;
    table.removeKit(128);
    const auto question = findQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->isActive());
}

TEST_F(KitTabTest, TheNameGoesToTheKitAndFollowsItWithoutEcho)
{
    // Typed and confirmed with Return.
    tab.nameEditor.showEditor();
    auto* editor = tab.nameEditor.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    // The false suppresses the text change message, so it is the Return key that confirms the
    // name.
    editor->setText("DRUMS", false);
    editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return tab.nameEditor.getCurrentTextEditor() == nullptr; }));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    juce::String stored;
    ASSERT_TRUE(rig.kit().getStringValue(Kit_Name, stored));
    EXPECT_EQ(stored, "DRUMS");
    std::vector<Sent> setup;
    ASSERT_TRUE(testsupport::waitFor([&] {
        // sent() empties the link at each poll, so its transactions are gathered in setup; testing
        // its result alone would lose the one awaited.
        for (auto& s : sent())
            setup.push_back(s);
        return ! setup.empty();
    }));
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_EQ(setup[0].type, 16);
    // The name is followed by a zero byte, so the first six bytes cover the five letters and their
    // terminator.
    EXPECT_EQ(Bytes(setup[0].payload.begin(), setup[0].payload.begin() + 6), (Bytes{'D', 'R', 'U', 'M', 'S', 0}));

    // The unit's name is shown and not sent back.
    rig.kit().setStringValueFromMachine(Kit_Name, "GROOVE");
    rig.tick();
    EXPECT_EQ(tab.nameEditor.getText(), "GROOVE");
    // Delivers whatever the update queued before the wire is checked, so that an echo posted as a
    // message would be caught.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_TRUE(sent().empty());
    ASSERT_TRUE(rig.kit().getStringValue(Kit_Name, stored));
    EXPECT_EQ(stored, "GROOVE");
}

TEST_F(KitTabTest, TheTabAndTheBrowserAreLaidOutByTheirParts)
{
    EXPECT_EQ(browser.title.getText(), "ORVALT KIT LIBRARY");
    EXPECT_EQ(tab.nameEditor.getTooltip(), "Change the name of your kit. ENTER to confirm, ESC to cancel.");
    // Holds for the 1402 by 600 size set in the fixture. Bounds are relative to the parent: the
    // title, bank buttons and table are placed within the browser, where the table's 64 + 528
    // fills its height of 592.
    expectBounds({
        {"name editor", &tab.nameEditor, {103, 566, 396, 30}},
        {"browser", &browser, {602, 4, 594, 592}},
        {"Load", &tab.loadButton, {1233, 234, 132, 30}},
        {"Load to Preset Pool", &tab.loadToPoolButton, {1233, 268, 132, 30}},
        {"Save to slot", &tab.saveButton, {1233, 302, 132, 30}},
        {"Clear slot", &tab.clearButton, {1233, 336, 132, 30}},
        {"title", &browser.title, {2, 2, 590, 24}},
        {"bank buttons", &browser.bankButtons, {2, 30, 590, 24}},
        {"table", &table, {0, 64, 594, 528}},
    });
    const struct
    {
        int id;
        const char* title;
    } columns[] = {{1, "Bank"}, {2, "W.P."}, {3, "Name"}};
    for (const auto& c : columns)
        EXPECT_EQ(table.getHeader().getColumnName(c.id), c.title);
    EXPECT_EQ(table.getHeader().getColumnWidth(1), 40);
    EXPECT_EQ(table.getHeader().getColumnWidth(2), 30);
    // The name takes what the visible width leaves, within its limits.
    EXPECT_EQ(table.getHeader().getColumnWidth(3), std::clamp(table.getVisibleContentWidth() - 70, 260, 500));
    EXPECT_EQ(table.totalColumnWidth, table.getHeader().getTotalWidth());
    EXPECT_EQ(table.getRowHeight(), 20);
}

TEST_F(KitTabTest, Picture)
{
    tab.setSize(1200, 500);
    rig.tick(); // the kit's name
    // A protected kit puts the padlock, the enabled load buttons and the disabled Save and Clear
    // into one picture.
    select(2);
    testsupport::writeAndCheckPicture(tab, juce::File(LINQORA_PAGE_PICTURES), "kit-tab.png");
}
} // namespace
} // namespace linqora::quillon2
