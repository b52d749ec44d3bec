// The entry-list combo box's real menu, opened as a key press opens it: the
// full texts are listed, a pick shows the short text and reaches the
// listeners, and through the routing helper the plug-in state.

#include "models/quillon2/editor/adapters/PluginRoutingHelper.h"
#include "models/quillon2/editor/adapters/VostrelComboBox.h"

#include "foundation/SharedStateIdentifiers.h"

#include <linqora/testing/MenuWindows.h>
#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using gui_widgets::VostrelComboBox;

using testsupport::collectRows;
using testsupport::findMenuWindow;
using testsupport::MenuRow;

std::vector<std::string> titlesOf(const std::vector<MenuRow>& rows)
{
    std::vector<std::string> titles;
    for (const auto& row : rows)
        titles.push_back(row.title.toStdString());
    return titles;
}

struct CountingListener : VostrelComboBox::Listener
{
    void comboBoxChanged(VostrelComboBox* box) override { texts.push_back(box->comboBox.getText().toStdString()); }
    std::vector<std::string> texts;
};

class VostrelComboBoxDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setBounds(60, 60, 320, 200);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        window.addAndMakeVisible(box);
        box.setBounds(10, 10, 200, 22);
    }
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        testsupport::pumpMessagesUntil([this] { return findMenuWindow(window) == nullptr; });
        window.removeChildComponent(&box);
        window.removeFromDesktop();
    }

    // Asks the box for its menu the way Return does and collects its rows.
    std::vector<MenuRow> open()
    {
        box.comboBox.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        std::vector<MenuRow> rows;
        if (!testsupport::pumpMessagesUntil([this] { return findMenuWindow(window) != nullptr; }))
            return rows;
        collectRows(*findMenuWindow(window), rows);
        return rows;
    }

    juce::Component window;
    VostrelComboBox box;
};

TEST_F(VostrelComboBoxDisplayTest, TheMenuListsEveryEntryByItsFullTextAndAPickShowsTheShortOne)
{
    box.addEntry("Main output - Main", "LR", 1);
    box.addEntry("Zero", "z", 0);
    box.addEntry("Output 1 - Track 1", "1", 2);
    box.setSelectedItem(1);
    CountingListener listener;
    box.addListener(&listener);
    ASSERT_EQ(box.comboBox.getText(), "LR");
    ASSERT_EQ(box.comboBox.getNumItems(), 2);

    const auto rows = open();
    EXPECT_EQ(titlesOf(rows), (std::vector<std::string>{"Main output - Main", "Zero", "Output 1 - Track 1"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ticked);

    rows[2].handler->getActions().invoke(juce::AccessibilityActionType::press);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return listener.texts.size() == 1; }));
    EXPECT_EQ(listener.texts, std::vector<std::string>{"1"});
    EXPECT_EQ(box.comboBox.getText(), "1");
    EXPECT_EQ(box.getSelectedId(), 2);
}

TEST_F(VostrelComboBoxDisplayTest, PickingNoneInTheMenuRoutesTheChannelNowhere)
{
    editor_core::PluginState state({39});
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    PluginRoutingHelper helper(state, box, 1, {{"Main", 0}, {"Track 1", 1}, {"Track 2", 2}});
    ASSERT_EQ(box.comboBox.getText(), "1");

    const auto rows = open();
    EXPECT_EQ(titlesOf(rows), (std::vector<std::string>{"Main output - Main", "Output 1 - Track 1",
                                                         "Output 2 - Track 2", "None"}));
    ASSERT_EQ(rows.size(), 4u);
    rows[3].handler->getActions().invoke(juce::AccessibilityActionType::press);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return helper.getCurrentValue() == -2; }));
    EXPECT_EQ(state.getOutputBusRoutingEntry(1), -2);
    EXPECT_EQ(state.getOutputBusRoutingEntry(0), 0);
    EXPECT_EQ(box.comboBox.getText(), "-");
}
} // namespace
} // namespace linqora::quillon2
