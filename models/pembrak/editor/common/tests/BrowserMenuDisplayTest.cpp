// The tables' right-click menus on a real display: a right press on a row
// opens the menu, the keyboard picks an item, and the table does what the
// item says.

#include "editor/components/browser/SoundBrowser.h"

#include "models/pembrak/editor/common/tests/BrowserRig.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;

juce::Component* openMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent(i); c != nullptr && c->getName() == "menu" && c->isShowing())
            return c;
    return nullptr;
}

class BrowserMenus : public ::testing::Test
{
protected:
    BrowserMenus()
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        rig.reportPool({{0, 0, "POOL KICK"}, {1, 20, "POOL HAT"}});
        rig.reportBank(1, {{256, 8, "DRUM", 0x1u}});
        browser = std::make_unique<SoundBrowser>(*rig.processor);
        browser->setBounds(20, 20, 1000, 540);
        browser->addToDesktop(0);
        browser->setVisible(true);
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return browser->getPeer() != nullptr && browser->isShowing(); }));
    }
    ~BrowserMenus() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        testing::deliverQueuedMessages();
        browser->removeFromDesktop();
        browser.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    // A right press and release on the row, as the window system hands them over.
    void rightClick(juce::TableListBox& table, int row)
    {
        auto* peer = browser->getPeer();
        ASSERT_NE(peer, nullptr);
        const auto at = browser->getLocalPoint(&table, table.getRowPosition(row, true).getCentre()).toFloat();
        // The menu opens at the real pointer, wherever an earlier test left
        // it, and the item under the pointer takes the highlight. Parked in the
        // screen's top-left corner, the pointer opens every menu there, over
        // its first item, so the keyboard's walk starts from that item.
        const juce::Point<int> corner{2, 2};
        juce::Desktop::setMousePosition(corner);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return juce::Desktop::getMousePosition() == corner; }));
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, now);
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at,
                               juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 1.0f, 0.0f, now + 1);
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, now + 2);
    }

    // Walks down from the first item, which the pointer highlights, to the
    // nth item of the open menu and chooses it.
    void choose(int nth)
    {
        juce::Component* menu = nullptr;
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return (menu = openMenu()) != nullptr; }));
        for (int i = 1; i < nth; ++i)
            menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return openMenu() == nullptr; }));
        ASSERT_TRUE(testing::deliverQueuedMessages());
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    pembrak::testing::BrowserRig rig;
    std::unique_ptr<SoundBrowser> browser;
};

TEST_F(BrowserMenus, ThePoolMenusThirdItemLoadsTheRowIntoTrackThree)
{
    rightClick(browser->poolPanel.table, 1);
    EXPECT_TRUE(browser->poolPanel.table.isRowSelected(1));
    choose(3);
    EXPECT_EQ(rig.calls.take(), (Calls{"pool load 2 1"}));
}

TEST_F(BrowserMenus, TheLibraryMenusLastItemCopiesTheSoundIntoTheFirstFreePoolSlot)
{
    auto& library = browser->libraryPanel;
    library.bankButtons.bankButtons[1]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    ASSERT_EQ(library.table.bankFilter, 1);
    rightClick(library.table, 0);
    // a drum machine: tracks 9 to 11, then "Load to Sound Pool"
    choose(4);
    EXPECT_EQ(rig.calls.take(), (Calls{"library to pool 256 2"}));
}
} // namespace
} // namespace linqora::editor_components
