/*
 * Runs the scene and performance assignment tables on a processor whose link keeps what is sent,
 * without a unit. A test fills a kit setup, opens a table on it, works the cell controls or calls
 * the table's callbacks, and then compares three things: the setup, the table's own rows and the
 * records taken from the link. Edits change the setup and send it whole, while the rows follow
 * later through a change message. So messages have to be delivered before rows are checked, and
 * the sends made on opening have to be taken off the link before an edit's sends are counted.
 */
#include "models/torvasse/editor/tables/SetupTables.h"

#include "models/torvasse/editor/tables/ParameterCategories.h"

#include "editor/core/testing/WireReader.h"
#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using Torvasse::Assignment;

constexpr int kSdHard = 2;
constexpr int kBtImproved = 34; // a machine without a parameter list
constexpr int kFilterFrequency = 30;
constexpr int kFilterResonance = 31;
constexpr int kAmpVolume = 37;
// The widths of the index, track, parameter and value columns, 288 in all, so the four fit without
// scrolling.
constexpr int kTableWidth = 38 + 74 + 132 + 44;
constexpr int kTableHeight = 400;

// One record sent: its type, size and the entries that hold an assignment
// as the unit stores them (number, track, stored parameter, coarse value).
struct SentSetup
{
    // 17 for the scene setup, 16 for the performance setup.
    int type = 0;
    size_t bytes = 0;
    std::vector<std::vector<int>> entries;
};

// A setup as its record carries it.
std::vector<std::vector<int>> storedEntries(const std::vector<Assignment>& assignments)
{
    // The unit keeps the high byte of a value, as a signed number. 0x7f00 gives 127; -32768 is
    // 0x8000 unsigned, the shift leaves 0x80, and the cast makes that -128. Track 12 is the FX
    // track, whose parameters are numbered by a mapping of their own.
    std::vector<std::vector<int>> entries;
    for (const auto& a : assignments)
        entries.push_back({a.index, a.track,
                           a.track == 12 ? mapFxLogicalIndex(a.parameter) : mapSoundLogicalIndex(a.parameter),
                           static_cast<int8_t>(static_cast<uint16_t>(a.value) >> 8)});
    return entries;
}

// Which of the two tables a case runs on.
enum class Kind
{
    scene,
    performance
};

class SetupTables : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    void SetUp() override
    {
        FamilyLookAndFeelTest::SetUp();
        sound(1).setValueFromMachine(Sound_MachineType, kSdHard, false);
        // Empties the link, so that a test does not find records sent while the fixture was set
        // up.
        rig.link->take();
    }

    void TearDown() override
    {
        // The tables go first, and what they left in the message queue is delivered while the rig
        // still exists.
        tables.clear();
        settle();
        FamilyLookAndFeelTest::TearDown();
    }

    Torvasse::Sound& sound(int track) { return kit.getSound(track); }

    Torvasse::AssignmentSetup& setupOf(Kind kind)
    {
        if (kind == Kind::scene)
            return kit.getSceneSetup();
        return kit.getPerformanceSetup();
    }

    // A table laid out as its panel shows it, its first cells made and their
    // first reports and the sends they bring handled.
    AssignmentTable& open(Kind kind)
    {
        std::unique_ptr<AssignmentTable> table;
        if (kind == Kind::scene)
            table = std::make_unique<SceneTable>(*rig.processor);
        else
            table = std::make_unique<PerformanceTable>(*rig.processor);
        table->setBounds(0, 0, kTableWidth, kTableHeight);
        table->setVisible(true);
        table->updateContent();
        settle();
        // The vector holds pointers, so a table stays where it is when another one is opened and
        // references returned earlier remain good. They end with tables.clear().
        tables.push_back(std::move(table));
        return *tables.back();
    }

    // Delivers change messages and box reports, and what they post in turn.
    static void settle()
    {
        // One delivery is not enough, because handling a message can post the next: a box's report
        // changes the setup, the setup's change message refreshes the rows, and the refreshed
        // cells may report again. The rounds are limited, so a table that kept posting could not
        // hang the test.
        for (int round = 0; round < 8; ++round)
            ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }

    // Takes the records off the link, so a second call sees just what was sent since the first.
    // Tests use that to drop sends they do not want to count.
    std::vector<SentSetup> takeSetups()
    {
        editor_core::testing::WireReader reader;
        reader.readAll(rig.link->take());
        std::vector<SentSetup> setups;
        for (const auto& t : reader.onChannel(1))
        {
            const auto payload = t.expanded();
            SentSetup setup{t.header.type, payload.size(), {}};
            // The performance record has 16 bytes before its entries, the scene record none. Of
            // the 229 bytes of a performance record, 16 + 4 * 48 = 208 are read here; a scene
            // record's 192 bytes are entries throughout.
            const size_t head = t.header.type == Torvasse::Kit::kPerformanceRecordType ? 16 : 0;
            // An entry is four bytes: coarse value, track, stored parameter, index. Track 255
            // marks an empty entry, which is left out. The result is reordered to match
            // storedEntries(): the bytes 127, 4, p, 3 become {3, 4, p, 127}. The three signed
            // casts bring back negative numbers, while the track stays unsigned for the comparison
            // with 255.
            for (size_t at = head; at + 4 <= payload.size() && at < head + 4 * 48; at += 4)
                if (payload[at + 1] != 255)
                    setup.entries.push_back({static_cast<int8_t>(payload[at + 3]), payload[at + 1],
                                             static_cast<int8_t>(payload[at + 2]), static_cast<int8_t>(payload[at])});
            setups.push_back(setup);
        }
        return setups;
    }

    // The combo box sits inside a frame that gives it its margins, so it takes two casts to reach
    // it. The row has to be on screen, as a table makes cell components for visible rows.
    static juce::ComboBox& box(AssignmentTable& table, int column, int row)
    {
        auto* frame = dynamic_cast<ConstrainedComponent*>(table.getCellComponent(column, row));
        EXPECT_NE(frame, nullptr) << "column " << column << " row " << row;
        auto* combo = dynamic_cast<juce::ComboBox*>(frame->content.get());
        EXPECT_NE(combo, nullptr);
        return *combo;
    }

    // Unlike the boxes, the knob is the cell component itself, without a frame around it.
    static widgets::BaseKnob& knob(AssignmentTable& table, int row)
    {
        auto* control = dynamic_cast<widgets::BaseKnob*>(table.getCellComponent(AssignmentTable::valueColumn, row));
        EXPECT_NE(control, nullptr) << "row " << row;
        return *control;
    }

    static AssignmentIndexComponent& grid(AssignmentTable& table, int row)
    {
        auto* cell = dynamic_cast<AssignmentIndexComponent*>(table.getCellComponent(AssignmentTable::indexColumn, row));
        EXPECT_NE(cell, nullptr) << "row " << row;
        return *cell;
    }

    // The order of these members matters: kit is initialised from the rig's processor, and the
    // tables, declared last, are destroyed before the processor they were built on.
    testing::TorvasseRig rig;
    Torvasse::Kit& kit = rig.processor->getKit();
    std::vector<std::unique_ptr<AssignmentTable>> tables;
};

TEST_F(SetupTables, HeaderColumnsAndRows)
{
    struct Case
    {
        Kind kind;
        std::vector<std::string> titles;
    };
    for (const Case& c : {Case{Kind::scene, {"Scene", "Track", "Param", "Value"}},
                          Case{Kind::performance, {"Macro", "Track", "Param", "Depth"}}})
    {
        auto& table = open(c.kind);
        auto& header = table.getHeader();
        ASSERT_EQ(header.getNumColumns(true), 4);
        const int widths[] = {38, 74, 132, 44};
        for (int k = 0; k < 4; ++k)
        {
            const int id = header.getColumnIdOfIndex(k, true);
            // The column ids count from 1 in display order. AssignmentTable's column constants and
            // the bare 2 and 3 passed to box() further down rely on it.
            EXPECT_EQ(id, k + 1);
            EXPECT_EQ(header.getColumnName(id).toStdString(), c.titles[static_cast<size_t>(k)]);
            EXPECT_EQ(header.getColumnWidth(id), widths[k]);
        }
        // Fixed: no drag, resize or sort changes them.
        header.setColumnWidth(3, 200);
        // JUCE limits a new width to the column's minimum and maximum, so asking for 200 and still
        // finding 132 shows that the column cannot grow.
        EXPECT_EQ(header.getColumnWidth(3), 132);
        // In JUCE a sort column id of 0 means that no column is sorted.
        EXPECT_EQ(header.getSortColumnId(), 0);
        EXPECT_EQ(table.getRowHeight(), 32);
        EXPECT_EQ(table.getOutlineThickness(), 0);
        EXPECT_EQ(table.getNumRows(), 0) << "an empty setup has no rows";
    }
}

TEST_F(SetupTables, TheFilterShowsOneScenesAssignmentsInSetupOrder)
{
    auto& scenes = kit.getSceneSetup();
    const std::vector<Assignment> all{{0, 0, kFilterFrequency, 0x4000},
                                      {3, 1, kFilterFrequency, 0x2000},
                                      {7, 2, kAmpVolume, 0},
                                      {3, 4, kFilterResonance, 0x7f00}};
    for (const auto& a : all)
        scenes.addAssignment(a);
    auto& table = open(Kind::scene);
    struct Case
    {
        int filter;
        std::vector<Assignment> rows;
    };
    // Filter 3 picks the second and fourth assignment and keeps their order. -1 shows the whole
    // setup, and an index nobody uses, here 5, gives an empty table.
    for (const Case& c : {Case{3, {all[1], all[3]}}, Case{-1, all}, Case{7, {all[2]}}, Case{5, {}}})
    {
        // Setting the filter alone does not change the rows. refreshRows() collects them again
        // from the setup, and updateContent() makes the list box take up the new count.
        table.filterIndex = c.filter;
        table.refreshRows();
        table.updateContent();
        EXPECT_EQ(table.getRows(), c.rows) << c.filter;
        EXPECT_EQ(table.getNumRows(), static_cast<int>(c.rows.size()));
    }
}

TEST_F(SetupTables, TheIndexGridsSquares)
{
    // In a 38 x 32 cell: s = 9.5, squares 5.5 wide.
    const auto squares = AssignmentIndexComponent::squareBounds(38.0f, 32.0f);
    struct Case
    {
        int square;
        float x, y;
    };
    // Four squares to a row, numbered from the bottom left: 0 to 3 at the bottom, 4 begins the row
    // above, 11 is at the top right. Columns are 9.5 apart from x = 2, so squares 3 and 11, both
    // in the last column, are at 2 + 3 * 9.5 = 30.5.
    for (const Case& c : {Case{0, 2.0f, 22.7f}, Case{3, 30.5f, 22.7f}, Case{4, 2.0f, 13.1f}, Case{11, 30.5f, 3.65f}})
    {
        const auto& r = squares[static_cast<size_t>(c.square)];
        EXPECT_NEAR(r.getX(), c.x, 1e-4) << c.square;
        EXPECT_NEAR(r.getY(), c.y, 1e-4) << c.square;
        EXPECT_NEAR(r.getWidth(), 5.5f, 1e-4) << c.square;
        EXPECT_NEAR(r.getHeight(), 5.5f, 1e-4) << c.square;
    }

    // A row's index out of 0..11 lights the nearest square.
    auto& scenes = kit.getSceneSetup();
    scenes.addAssignment({15, 0, kFilterFrequency, 0});
    scenes.addAssignment({-1, 1, kFilterFrequency, 0});
    scenes.addAssignment({4, 2, kFilterFrequency, 0});
    auto& table = open(Kind::scene);
    // 15 is limited to 11 and -1 to 0. Only the lit square is limited; the assignments keep their
    // numbers.
    EXPECT_EQ(grid(table, 0).selectedIndex, 11);
    EXPECT_EQ(grid(table, 1).selectedIndex, 0);
    EXPECT_EQ(grid(table, 2).selectedIndex, 4);

    // Drawn: the row's square filled in the highlight, the others outlined.
    struct Paint
    {
        std::unique_ptr<AssignmentIndexComponent> cell;
        juce::uint32 highlight;
    };
    Paint paints[] = {{std::make_unique<SceneIdxComponent>(), SceneIdxComponent::kHighlightColour},
                      {std::make_unique<PerformanceIdxComponent>(), PerformanceIdxComponent::kHighlightColour}};
    for (auto& p : paints)
    {
        p.cell->setSize(38, 32);
        p.cell->selectedIndex = 4;
        // The cell must not claim to be opaque, since it leaves the space between its squares
        // unpainted and the row's background has to show there.
        EXPECT_FALSE(p.cell->isOpaque());
        const auto image = p.cell->createComponentSnapshot(p.cell->getLocalBounds(), true, 1.0f);
        // The points follow from the bounds above. Square 4 covers about x 2 to 7.5 and y 13.1 to
        // 18.6, so (4, 15) is inside it. Square 0 covers y 22.7 to 28.2, so (4, 24) is in its
        // middle and (2, 24) on its left edge. (9, 20) lies in the gap on both axes.
        EXPECT_EQ(image.getPixelAt(4, 15).getARGB(), p.highlight) << "inside square 4";
        EXPECT_EQ(image.getPixelAt(4, 24).getAlpha(), 0) << "inside square 0, outlined only";
        EXPECT_GT(image.getPixelAt(2, 24).getAlpha(), 0) << "square 0's outline";
        EXPECT_EQ(image.getPixelAt(9, 20).getAlpha(), 0) << "between the squares";
    }
}

TEST_F(SetupTables, CellsKeepTheirControlsInsideTheirFrames)
{
    kit.getSceneSetup().addAssignment({0, 0, kFilterFrequency, 0x4000});
    auto& table = open(Kind::scene);
    auto* track = table.getCellComponent(AssignmentTable::trackColumn, 0);
    auto* parameter = table.getCellComponent(AssignmentTable::parameterColumn, 0);
    auto* value = table.getCellComponent(AssignmentTable::valueColumn, 0);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(parameter, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(track->getLocalBounds(), juce::Rectangle<int>(0, 0, 74, 32));
    // The frame keeps 4 pixels free on each side: 74 x 32 leaves 66 x 24, and the parameter
    // column's 132 leaves 124.
    EXPECT_EQ(box(table, AssignmentTable::trackColumn, 0).getBounds(), juce::Rectangle<int>(4, 4, 66, 24));
    EXPECT_EQ(box(table, AssignmentTable::parameterColumn, 0).getBounds(), juce::Rectangle<int>(4, 4, 124, 24));
    EXPECT_EQ(value->getLocalBounds(), juce::Rectangle<int>(0, 0, 44, 32));
    EXPECT_TRUE(knob(table, 0).getValueLabelBounds().isEmpty()) << "the knob shows no read-out";

    // A frame smaller than its margins leaves its content no area.
    auto content = std::make_shared<juce::Component>();
    ConstrainedComponent frame(content);
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(content->getParentComponent(), &frame);
    frame.setSize(6, 40);
    // 6 - 2 * 4 would be a negative width; it becomes 0, while the height is still 40 - 2 * 4 =
    // 32.
    EXPECT_EQ(content->getBounds(), juce::Rectangle<int>(4, 4, 0, 32));
    // A frame without content must survive being resized and has no child.
    ConstrainedComponent empty(nullptr);
    empty.setSize(10, 10);
    EXPECT_EQ(empty.getNumChildComponents(), 0);
}

TEST_F(SetupTables, TheTrackBoxListsTheThirteenTracks)
{
    kit.getSceneSetup().addAssignment({0, 12, 9, 0});
    auto& table = open(Kind::scene);
    auto& tracks = box(table, AssignmentTable::trackColumn, 0);
    EXPECT_EQ(tracks.getName(), "Track");
    EXPECT_FALSE(tracks.getWantsKeyboardFocus());
    ASSERT_EQ(tracks.getNumItems(), 13);
    const char* texts[] = {"BD 1", "SD 2", "RS 3", "CP 4", "BT 5", "LT 6", "MT 7",
                           "HT 8", "CH 9", "OH 10", "CY 11", "CB 12", "FX"};
    for (int k = 0; k < 13; ++k)
    {
        // Item ids are the track number plus one, because JUCE keeps id 0 for nothing selected.
        // Track 12 is therefore item 13.
        EXPECT_EQ(tracks.getItemId(k), k + 1);
        EXPECT_EQ(tracks.getItemText(k), texts[k]);
    }
    EXPECT_EQ(tracks.getSelectedId(), 13);
    EXPECT_EQ(tracks.getText(), "FX");
}

TEST_F(SetupTables, KnobsShowAndStoreTheValueOfTheirTable)
{
    struct Case
    {
        Kind kind;
        int stored;     // as the row holds it
        int shown;      // on the knob
        double turned;  // the knob turned to
        int storedThen; // as the setup holds it after the turn
    };
    // The scene knob is centred: shown = stored / 256 - 64, so 0x4000 (64 * 256) shows 0, and
    // turning to 63 stores (63 + 64) * 256 = 32512. The performance knob has no offset: -32768 /
    // 256 shows -128, and turning to -1 stores -256.
    const Case cases[] = {
        {Kind::scene, 0x4000, 0, -64, 0},
        {Kind::scene, 0x4000, 0, 63, 32512},
        {Kind::scene, 0, -64, 0, 0x4000},
        {Kind::scene, 32512, 63, 1, 65 * 256},
        {Kind::performance, -32768, -128, 127, 32512},
        {Kind::performance, 0, 0, -1, -256},
        {Kind::performance, 32512, 127, -128, -32768},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.kind == Kind::scene ? "scene " : "performance ") << c.stored);
        auto& setup = setupOf(c.kind);
        // Filling the slots with the empty pattern, whose track is 255, clears the setup from the
        // case before. The temporary vector lives until the call has returned, so data() is good
        // for its length.
        setup.setAssignments(std::vector<Torvasse::SetupSlot>(Torvasse::kSetupSlots, {0, 255, 255, -1}).data());
        setup.addAssignment({5, 3, kAmpVolume, c.stored});
        tables.clear();
        auto& table = open(c.kind);
        auto& control = knob(table, 0);
        EXPECT_EQ(control.getValue(), c.shown);
        EXPECT_EQ(control.getMinimum(), c.kind == Kind::scene ? -64 : -128);
        EXPECT_EQ(control.getMaximum(), c.kind == Kind::scene ? 63 : 127);
        EXPECT_LE(control.changeHighlight, 0.0f) << "a refresh leaves the knob unlit";
        // With a synchronous notification the table's knob callback has run by the time setValue()
        // returns. Each case turns to a value other than the one shown, as JUCE reports nothing
        // for an unchanged value.
        control.setValue(c.turned, juce::sendNotificationSync);
        settle();
        const auto now = setup.getAssignments();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0], (Assignment{5, 3, kAmpVolume, c.storedThen}));
        takeSetups();
    }
    // A knob between steps stores its value truncated toward zero.
    auto& scene = open(Kind::scene);
    auto& performance = open(Kind::performance);
    EXPECT_EQ(scene.storedValueOf(1.7), 65 * 256);
    // The knob's value is truncated before the offset is added: -1.7 becomes -1 and then 63.
    // Adding first would give 62.3 and store 62 * 256.
    EXPECT_EQ(scene.storedValueOf(-1.7), 63 * 256);
    EXPECT_EQ(performance.storedValueOf(-1.5), -256);
    EXPECT_EQ(performance.storedValueOf(0.9), 0);
}

// The parameter menu as a flat list: the root's items and sub-menus, each
// sub-menu's items after it.
struct MenuEntry
{
    std::string subMenu; // empty for the root's own items
    int id;              // 0 for a sub-menu's own line
    std::string text;
    bool enabled;
    bool ticked;
    bool operator==(const MenuEntry&) const = default;
};

// GoogleTest finds this by its name and the argument's type, and prints readable entries when a
// comparison fails.
void PrintTo(const MenuEntry& e, std::ostream* os)
{
    *os << "{" << e.subMenu << ", " << e.id << ", \"" << e.text << "\", " << e.enabled << ", " << e.ticked << "}";
}

std::vector<MenuEntry> flatten(const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    // Goes one level deep, which is as far as the checks here look. A sub-menu's own line carries
    // its title both as subMenu and as text, with id 0, so it can be told from the items below it.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            entries.push_back({item.text.toStdString(), 0, item.text.toStdString(), item.isEnabled, item.isTicked});
            for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next();)
                entries.push_back({item.text.toStdString(), sub.getItem().itemID, sub.getItem().text.toStdString(),
                                   sub.getItem().isEnabled, sub.getItem().isTicked});
        }
        else
        {
            entries.push_back({{}, item.itemID, item.text.toStdString(), item.isEnabled, item.isTicked});
        }
    }
    return entries;
}

std::vector<std::string> subMenuTitles(const juce::PopupMenu& menu)
{
    std::vector<std::string> titles;
    // Id 0 is what flatten() gives a sub-menu's own line. A disabled one is marked in the title,
    // so one list of strings checks names, order and state together.
    for (const auto& e : flatten(menu))
        if (e.id == 0)
            titles.push_back(e.subMenu + (e.enabled ? "" : " (disabled)"));
    return titles;
}

TEST_F(SetupTables, ParameterMenusByTrackAndMachine)
{
    sound(4).setValueFromMachine(Sound_MachineType, kBtImproved, false);
    // Track 11 is the last sound track, and the row on track 30 below must show this machine's
    // title.
    sound(11).setValueFromMachine(Sound_MachineType, 12, false);
    struct Case
    {
        Kind kind;
        Assignment row;
        std::vector<std::string> titles;
    };
    // The first title comes from the machine on the row's track, the rest from the kind of track.
    // Track 12 gets the FX categories and has no machine entry.
    const Case cases[] = {
        {Kind::scene, {0, 12, 9, 0}, {"Delay", "Reverb", "Dist", "Compressor", "Lfo"}},
        {Kind::scene, {0, 1, kFilterFrequency, 0}, {"SD Hard", "Sample", "Filter", "Amp", "Lfo"}},
        {Kind::performance, {0, 1, kFilterFrequency, 0}, {"SD Hard", "Sample", "Filter", "Amp", "Lfo"}},
        // A machine without a list: the scene table keeps its title.
        {Kind::scene, {0, 4, kAmpVolume, 0}, {"BT Improved (disabled)", "Sample", "Filter", "Amp", "Lfo"}},
        {Kind::performance, {0, 4, kAmpVolume, 0}, {"Sample", "Filter", "Amp", "Lfo"}},
        // A track past the sounds takes the last one's.
        {Kind::scene, {0, 30, kAmpVolume, 0}, {"CB Classic", "Sample", "Filter", "Amp", "Lfo"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "track " << c.row.track);
        auto& setup = setupOf(c.kind);
        setup.setAssignments(std::vector<Torvasse::SetupSlot>(Torvasse::kSetupSlots, {0, 255, 255, -1}).data());
        setup.addAssignment(c.row);
        tables.clear();
        auto& table = open(c.kind);
        auto& parameters = box(table, AssignmentTable::parameterColumn, 0);
        EXPECT_EQ(parameters.getName(), "Parameter");
        const auto& menu = *parameters.getRootMenu();
        const auto entries = flatten(menu);
        // Asserted because front() on an empty list would be undefined.
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.front(), (MenuEntry{{}, AssignmentTable::kNoneItem, "None", true, false}));
        EXPECT_EQ(subMenuTitles(menu), c.titles);
    }
}

TEST_F(SetupTables, TheRowsParameterIsTickedInItsCategory)
{
    kit.getSceneSetup().addAssignment({0, 1, kFilterFrequency, 0});
    auto& table = open(Kind::scene);
    auto& parameters = box(table, AssignmentTable::parameterColumn, 0);
    const auto entries = flatten(*parameters.getRootMenu());
    std::vector<MenuEntry> ticked;
    for (const auto& e : entries)
        if (e.ticked)
            ticked.push_back(e);
    // The tick is on the sub-menu's line as well as on the item, so the way to the current
    // parameter can be seen before the sub-menu is opened. Comparing the whole list also shows
    // that nothing else is ticked.
    EXPECT_EQ(ticked, (std::vector<MenuEntry>{{"Filter", 0, "Filter", true, true},
                                              {"Filter", kFilterFrequency, "Filter Frequency", true, true}}));
    EXPECT_EQ(parameters.getText(), "Filter Frequency") << "a new box shows its item at once";
    EXPECT_EQ(parameters.getSelectedId(), kFilterFrequency);

    // The Filter sub-menu: the list's names, by their numbers.
    std::vector<std::string> filter;
    for (const auto& e : entries)
        if (e.subMenu == "Filter" && e.id != 0)
        {
            filter.push_back(e.text);
            // The item's text has just been added, so size() - 1 is its position in the category's
            // list. The item id must be the number of the parameter at that position, since this
            // id is what a choice puts into the assignment.
            EXPECT_EQ(e.id, sound(1).getParameterInfo(getParameterCategoryIdentifiers(4, false, 0)[filter.size() - 1])
                                ->destinationNumber);
        }
    // Without this count the loop would pass on an empty sub-menu.
    EXPECT_EQ(filter.size(), 8u);
}

TEST_F(SetupTables, ChoosingNoneStoresNoParameter)
{
    for (const Kind kind : {Kind::scene, Kind::performance})
    {
        auto& setup = setupOf(kind);
        setup.addAssignment({2, 1, kFilterFrequency, 0});
        auto& table = open(kind);
        auto& parameters = box(table, AssignmentTable::parameterColumn, 0);
        // None needs an item id of its own, because 0 cannot be a menu item in a JUCE combo box.
        // The choice is reported asynchronously, so the setup changes only in settle().
        parameters.setSelectedId(AssignmentTable::kNoneItem, juce::sendNotificationAsync);
        settle();
        EXPECT_EQ(setup.getAssignments(), (std::vector<Assignment>{{2, 1, 0, 0}}));
        // Once stored, the row's parameter is 0 and the box has no selected item. The word None
        // then comes from the text for nothing selected, and the tick on the menu's first entry is
        // set separately.
        EXPECT_EQ(parameters.getSelectedId(), 0);
        EXPECT_TRUE(parameters.getText().isEmpty());
        EXPECT_EQ(parameters.getTextWhenNothingSelected(), "None");
        EXPECT_EQ(flatten(*parameters.getRootMenu()).front(),
                  (MenuEntry{{}, AssignmentTable::kNoneItem, "None", true, true}));
        tables.clear();
    }
    // The performance table also counts 9999 as none.
    kit.getPerformanceSetup().addAssignment({3, 1, AssignmentTable::kNoneItem, 0});
    auto& table = open(Kind::performance);
    // Row 1, because the performance setup still holds the assignment the loop left with parameter
    // 0, which is row 0.
    const auto entries = flatten(*box(table, AssignmentTable::parameterColumn, 1).getRootMenu());
    EXPECT_TRUE(entries.front().ticked);
    EXPECT_EQ(kit.getPerformanceSetup().getAssignments().back(), (Assignment{3, 1, AssignmentTable::kNoneItem, 0}))
        << "its box's first report keeps it";
}

TEST_F(SetupTables, OpeningATableSendsItsSetupAndChangesNothing)
{
    for (const Kind kind : {Kind::scene, Kind::performance})
    {
        SCOPED_TRACE(kind == Kind::scene ? "scene" : "performance");
        auto& setup = setupOf(kind);
        setup.addAssignment({0, 1, kFilterFrequency, 0x4000});
        setup.addAssignment({6, 12, 9, 0x1200});
        setup.addAssignment({11, 3, 0, 0x7f00});
        const auto before = setup.getAssignments();
        // Adding assignments to the setup may leave records on the link; from here on it holds
        // just what opening the table sends.
        rig.link->take();
        open(kind);
        EXPECT_EQ(setup.getAssignments(), before);
        const auto sent = takeSetups();
        // Opening makes the new boxes report their selection, and the table treats a report like
        // an edit and sends. How many records that takes is left open, but each must carry the
        // setup unchanged, including the row without a parameter.
        ASSERT_FALSE(sent.empty());
        for (const auto& s : sent)
        {
            EXPECT_EQ(s.type, kind == Kind::scene ? 17 : 16);
            EXPECT_EQ(s.bytes, kind == Kind::scene ? 192u : 229u);
            EXPECT_EQ(s.entries, storedEntries(before));
        }
        // Opening on an empty setup sends nothing.
        tables.clear();
        // The old table is closed before the setup is emptied, and the link is drained after
        // settling, so a record found below could only come from the new table.
        setup.setAssignments(std::vector<Torvasse::SetupSlot>(Torvasse::kSetupSlots, {0, 255, 255, -1}).data());
        settle();
        rig.link->take();
        open(kind);
        EXPECT_TRUE(takeSetups().empty());
    }
}

TEST_F(SetupTables, EveryEditSendsTheWholeSetupOnce)
{
    struct Edit
    {
        const char* what;
        std::function<void(AssignmentTable&)> make;
        std::vector<Assignment> after;
    };
    const std::vector<Assignment> start{{0, 0, kFilterFrequency, 0x4000},
                                        {3, 1, kFilterFrequency, 0x2000},
                                        {7, 12, 9, 0x0100}};
    // Each edit works on a different part of a row. The knob at 10 stores (10 + 64) * 256 = 74 *
    // 256, and track item 6 is track 5. Choosing None on the FX row leaves its index, track and
    // value as they were. The rows not edited must come out the same.
    const std::vector<Edit> edits{
        {"knob", [](AssignmentTable& t) { knob(t, 1).setValue(10, juce::sendNotificationSync); },
         {start[0], {3, 1, kFilterFrequency, 74 * 256}, start[2]}},
        {"track", [](AssignmentTable& t) { box(t, 2, 0).setSelectedId(6, juce::sendNotificationAsync); },
         {{0, 5, kFilterFrequency, 0x4000}, start[1], start[2]}},
        {"parameter",
         [](AssignmentTable& t) { box(t, 3, 1).setSelectedId(kFilterResonance, juce::sendNotificationAsync); },
         {start[0], {3, 1, kFilterResonance, 0x2000}, start[2]}},
        {"none",
         [](AssignmentTable& t) { box(t, 3, 2).setSelectedId(AssignmentTable::kNoneItem, juce::sendNotificationAsync); },
         {start[0], start[1], {7, 12, 0, 0x0100}}},
        {"delete",
         [](AssignmentTable& t) {
             t.selectRow(0);
             // JUCE calls this when the delete key is pressed in the list; calling it directly
             // needs no keyboard focus.
             t.deleteKeyPressed(0);
         },
         {start[1], start[2]}},
    };
    auto& scenes = kit.getSceneSetup();
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        tables.clear();
        scenes.setAssignments(std::vector<Torvasse::SetupSlot>(Torvasse::kSetupSlots, {0, 255, 255, -1}).data());
        for (const auto& a : start)
            scenes.addAssignment(a);
        auto& table = open(Kind::scene);
        // Drops the records sent on opening, so that the count below is the edit's alone.
        takeSetups();
        edit.make(table);
        settle();
        EXPECT_EQ(scenes.getAssignments(), edit.after);
        const auto sent = takeSetups();
        // Exactly one, although settle() has also refreshed the rows and their controls by now. A
        // refresh that counted as another edit would show up here as a second record.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes, 192u);
        EXPECT_EQ(sent[0].entries, storedEntries(edit.after));
        EXPECT_EQ(table.getRows(), edit.after) << "the rows follow the setup";
    }
}

TEST_F(SetupTables, DeletingRemovesTheSelectedRowsAssignmentAndTheRowGoesWithTheChangeMessage)
{
    auto& performances = kit.getPerformanceSetup();
    performances.addAssignment({0, 0, kFilterFrequency, 256});
    performances.addAssignment({1, 2, kAmpVolume, 512});
    performances.addAssignment({2, 3, kAmpVolume, 768});
    auto& table = open(Kind::performance);
    takeSetups();
    table.selectRow(1);
    table.deleteKeyPressed(1);
    EXPECT_EQ(performances.getAssignments(),
              (std::vector<Assignment>{{0, 0, kFilterFrequency, 256}, {2, 3, kAmpVolume, 768}}));
    // The table works on its own copy of the rows. The setup has already lost the assignment, but
    // the copy is renewed when the change message arrives.
    EXPECT_EQ(table.getNumRows(), 3) << "until the change message";
    // Taken before settle(), which shows that the record is sent within the key handler and does
    // not wait for the message queue.
    EXPECT_EQ(takeSetups().size(), 1u);
    settle();
    EXPECT_EQ(table.getNumRows(), 2);
    // The former third row has moved up, and its controls must show the new content: track 3 is CP
    // 4, and 768 / 256 = 3.
    EXPECT_EQ(box(table, AssignmentTable::trackColumn, 1).getText(), "CP 4");
    EXPECT_EQ(knob(table, 1).getValue(), 3);
}

TEST_F(SetupTables, AFailedSendIsLoggedAndTheEditStays)
{
    struct Case
    {
        Kind kind;
        const char* logged;
        Assignment after;
    };
    for (const Case& c : {Case{Kind::scene, "error Could not transmit scene setup to machine", {4, 2, kAmpVolume, 0x5000}},
                          Case{Kind::performance, "error Could not transmit performance setup to machine",
                               {4, 2, kAmpVolume, 16 * 256}}})
    {
        auto& setup = setupOf(c.kind);
        setup.addAssignment({4, 2, kAmpVolume, 0});
        auto& table = open(c.kind);
        // Set after opening, so that the opening sends succeed and the log holds only the failure
        // of the edit.
        rig.link->refusing = true;
        foundation::testing::LogCapture log;
        knob(table, 0).setValue(16, juce::sendNotificationSync);
        settle();
        EXPECT_EQ(log.count(c.logged), 1) << log.text();
        // The shorter text matches either table's message, so a count of one also rules out a
        // report from the other table or a second attempt.
        EXPECT_EQ(log.count("Could not transmit"), 1);
        // The new value stays in the setup although the unit did not get it. For the scene table
        // 16 is stored as (16 + 64) * 256 = 0x5000, for the performance table as 16 * 256.
        EXPECT_EQ(setup.getAssignments(), std::vector<Assignment>{c.after});
        EXPECT_EQ(table.getRows(), std::vector<Assignment>{c.after});
        rig.link->refusing = false;
        tables.clear();
    }
}

TEST_F(SetupTables, ControlsOfRowsThatAreGoneAndOtherBoxesChangeNothing)
{
    auto& scenes = kit.getSceneSetup();
    scenes.addAssignment({0, 0, kFilterFrequency, 0x4000});
    auto& table = open(Kind::scene);
    takeSetups();
    const auto before = scenes.getAssignments();

    // A control's component id stands for its row, and a box's name for its column. The table has
    // one row, so ids 5 and 3 point past its end. The box called Other has a valid row but matches
    // neither Track nor Parameter.
    widgets::DuodirectionalKnob stray;
    stray.setComponentID("5");
    table.knobValueChanged(stray, 20);
    juce::ComboBox other("Other");
    other.setComponentID("0");
    table.comboBoxChanged(&other);
    juce::ComboBox gone("Track");
    gone.setComponentID("3");
    table.comboBoxChanged(&gone);
    settle();
    EXPECT_EQ(scenes.getAssignments(), before);
    EXPECT_TRUE(takeSetups().empty());

    // A row whose assignment went elsewhere (a read from the unit replaced
    // the setup): nothing changes, the setup is still sent.
    scenes.removeAssignment(0, 0, kFilterFrequency);
    scenes.addAssignment({1, 0, kFilterFrequency, 0x4000});
    // No messages have been delivered since the setup changed, so row 0 still holds the old
    // assignment with index 0. The edit looks for that one, does not find it, and must leave the
    // new assignment with index 1 alone.
    knob(table, 0).setValue(5, juce::sendNotificationSync);
    EXPECT_EQ(scenes.getAssignments(), (std::vector<Assignment>{{1, 0, kFilterFrequency, 0x4000}}));
    EXPECT_EQ(takeSetups().size(), 1u);
    settle();
}

TEST_F(SetupTables, RowsAreDrawnOnTheirBackground)
{
    kit.getSceneSetup().addAssignment({0, 0, kFilterFrequency, 0x4000});
    auto& table = open(Kind::scene);
    juce::Image image(juce::Image::ARGB, 20, 32, true);
    {
        juce::Graphics g(image);
        table.paintRowBackground(g, 0, 20, 32, false);
    }
    // Each Graphics lives in a block of its own, so drawing has ended before the pixel is read.
    // The table has no colour set yet and takes the one from the look and feel.
    EXPECT_EQ(image.getPixelAt(10, 10), lookAndFeel.findColour(AssignmentTable::kRowBackgroundColourId));
    table.setColour(AssignmentTable::kRowBackgroundColourId, juce::Colours::red);
    {
        juce::Graphics g(image);
        table.paintRowBackground(g, 0, 20, 32, false);
    }
    EXPECT_EQ(image.getPixelAt(10, 10), juce::Colours::red);
    {
        juce::Graphics g(image);
        table.paintRowBackground(g, 0, 20, 32, true);
    }
    // A selected row uses a fixed colour: the red set on the table just before has no effect on
    // it.
    EXPECT_EQ(image.getPixelAt(10, 10).getARGB(), AssignmentTable::kSelectedRowColour);
}

TEST_F(SetupTables, PicturesOfBothTables)
{
    sound(4).setValueFromMachine(Sound_MachineType, 7, false);
    auto& scenes = kit.getSceneSetup();
    scenes.addAssignment({0, 0, kFilterFrequency, 0x4000});
    scenes.addAssignment({3, 1, kFilterResonance, 0x7f00});
    scenes.addAssignment({7, 12, 9, 0x1000});
    scenes.addAssignment({11, 4, kAmpVolume, 0});
    auto& performances = kit.getPerformanceSetup();
    performances.addAssignment({1, 1, kFilterFrequency, -32768});
    performances.addAssignment({5, 2, kAmpVolume, 0});
    performances.addAssignment({10, 12, 9, 0x4000});
    struct Case
    {
        Kind kind;
        const char* file;
    };
    for (const Case& c : {Case{Kind::scene, "scene-table.png"}, Case{Kind::performance, "performance-table.png"}})
    {
        auto& table = open(c.kind);
        table.setSize(kTableWidth, 200);
        // Selects the second row, so that each picture shows the selected background next to the
        // normal one.
        table.selectRow(1);
        settle();
        const auto image = testsupport::writeAndCheckPicture(table, juce::File(LINQORA_WIDGET_PICTURES), c.file);
        // Guards against a blank or nearly blank picture, such as one where the cells were not
        // drawn.
        EXPECT_GT(testsupport::distinctColours(image), 8u) << c.file;
    }
}
} // namespace
} // namespace linqora::torvasse
