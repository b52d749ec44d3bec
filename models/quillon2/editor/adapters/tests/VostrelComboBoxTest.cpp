#include "models/quillon2/editor/adapters/VostrelComboBox.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
namespace
{
// Writes its name into a log shared by several listeners, to see the order.
class NamedListener : public VostrelComboBox::Listener
{
public:
    NamedListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}
    void comboBoxChanged(VostrelComboBox* box) override
    {
        log->push_back(name + ":" + box->comboBox.getText().toStdString());
        lastBox = box;
    }

    VostrelComboBox* lastBox = nullptr;

private:
    std::string name;
    std::vector<std::string>* log;
};

struct MenuItem
{
    int id;
    std::string text;
    bool enabled;
    bool ticked;
    bool operator==(const MenuItem&) const = default;
};

void PrintTo(const MenuItem& item, std::ostream* os)
{
    *os << "{" << item.id << ", \"" << item.text << "\", " << item.enabled << ", " << item.ticked << "}";
}

// Every item of the box's menu, id 0 too.
std::vector<MenuItem> menuOf(VostrelComboBox& box)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it(*box.comboBox.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back({item.itemID, item.text.toStdString(), item.isEnabled, item.isTicked});
    }
    return items;
}

class VostrelComboBoxTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_TRUE(testsupport::deliverQueuedMessages()); }

    VostrelComboBox box;
    std::vector<std::string> log;
    NamedListener first{"first", log};
    NamedListener second{"second", log};
};

TEST_F(VostrelComboBoxTest, TheClosedBoxShowsTheShortTextOfTheSelectedEntry)
{
    box.addEntry("Main output - Main", "LR", 1);
    box.addEntry("Output 1 - Track 1", "1", 2);
    box.setSelectedItem(2);
    EXPECT_EQ(box.comboBox.getText(), "1");
    EXPECT_EQ(box.getSelectedId(), 2);
    EXPECT_EQ(menuOf(box), (std::vector<MenuItem>{{1, "Main output - Main", true, false}, {2, "1", true, false}}));

    box.setSelectedItem(1);
    EXPECT_EQ(box.comboBox.getText(), "LR");
    EXPECT_EQ(box.getSelectedId(), 1);

    // Opening the menu lists the full texts again and keeps the selection.
    box.comboBox.fillFromEntries();
    EXPECT_EQ(menuOf(box), (std::vector<MenuItem>{{1, "Main output - Main", true, false},
                                                  {2, "Output 1 - Track 1", true, false}}));
    EXPECT_EQ(box.getSelectedId(), 1);
}

TEST_F(VostrelComboBoxTest, SelectingFromCodeTellsNoListener)
{
    box.addEntry("Main output - Main", "LR", 1);
    box.addEntry("None", "-", -1);
    box.addListener(&first);
    box.setSelectedItem(-1);
    EXPECT_EQ(box.comboBox.getText(), "-");
    // An id no entry has: selected, with nothing to show.
    box.setSelectedItem(9);
    EXPECT_EQ(box.comboBox.getText(), "");
    EXPECT_EQ(box.getSelectedId(), 0);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_TRUE(log.empty());
}

TEST_F(VostrelComboBoxTest, TheFirstOfTwoEntriesWithOneIdGivesTheShortText)
{
    box.addEntry("Output 3 - Delay", "3", 4);
    box.addEntry("Output 4 - Also 3", "4", 4);
    box.setSelectedItem(4);
    EXPECT_EQ(box.comboBox.getText(), "3");
    box.comboBox.fillFromEntries();
    EXPECT_EQ(menuOf(box),
              (std::vector<MenuItem>{{4, "Output 3 - Delay", true, false}, {4, "Output 4 - Also 3", true, false}}));
}

TEST_F(VostrelComboBoxTest, EntriesWithoutTextOrIdAreListedOnceTheMenuOpened)
{
    box.addEntry("", "e", 3);
    box.addEntry("Zero", "z", 0);
    box.addEntry("Real", "r", 4);
    EXPECT_EQ(menuOf(box), (std::vector<MenuItem>{{4, "Real", true, false}}));
    EXPECT_EQ(box.getEntries().size(), 3u);

    box.setSelectedItem(4);
    box.comboBox.fillFromEntries();
    EXPECT_EQ(menuOf(box),
              (std::vector<MenuItem>{{3, "", true, false}, {0, "Zero", true, false}, {4, "Real", true, false}}));
    EXPECT_EQ(box.getSelectedId(), 4);
    EXPECT_EQ(box.comboBox.getText(), "Real");

    // A second opening lists the same again, not twice.
    box.comboBox.fillFromEntries();
    EXPECT_EQ(menuOf(box).size(), 3u);
}

TEST_F(VostrelComboBoxTest, AUserPickTellsEveryListenerInOrderWithTheShortTextShown)
{
    box.addEntry("Main output - Main", "LR", 1);
    box.addEntry("Output 1 - Track 1", "1", 2);
    box.setSelectedItem(1);
    box.addListener(&first);
    box.addListener(&second);

    // As the menu's callback picks: the full text first, a message later.
    box.comboBox.fillFromEntries();
    box.comboBox.setSelectedId(2, juce::sendNotificationAsync);
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(testsupport::pumpMessagesUntil([this] { return log.size() >= 2; }));
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1"}));
    EXPECT_EQ(first.lastBox, &box);
    EXPECT_EQ(second.lastBox, &box);

    box.removeListener(&first);
    log.clear();
    box.comboBox.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(log, (std::vector<std::string>{"second:LR"}));
}
} // namespace
} // namespace linqora::quillon2::gui_widgets
