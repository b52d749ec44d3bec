/*
 * Opens the real pop-up of a combo box on a temporary desktop window, reads its rows and presses
 * one through its accessibility handler, and checks text editor drawing on an offscreen image. The
 * fixture gives the desktop a plain default look, so the other look found on a menu must have come
 * from the box itself. Menus open, close and report a choice over the message loop, so the tests
 * pump it until a condition holds instead of checking straight after a call.
 */
#include "editor/widgets/CustomComboBox.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/SmallIndicators.h"

#include <linqora/testing/MenuWindows.h>
#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testsupport::collectRows;
using testsupport::findMenuWindow;
using testsupport::MenuRow;

class ComboBoxDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel(&plain);
        window.setBounds(60, 60, 320, 200);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
    }
    void TearDown() override
    {
        // The order matters: the menu has to be gone before the window it is looked up by leaves
        // the desktop, and the default look is reset last because `plain` dies with the fixture.
        juce::PopupMenu::dismissAllActiveMenus();
        testsupport::pumpMessagesUntil([this] { return findMenuWindow(window) == nullptr; });
        window.removeFromDesktop();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    // Asks the box for its pop-up the way Return does and waits for the menu.
    juce::Component* open(juce::CustomComboBox& box)
    {
        // The key press just asks for the pop-up, which appears on a later turn of the loop. A
        // menu that never comes gives null, so callers assert on the result before using it.
        box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        if (!testsupport::pumpMessagesUntil([this] { return findMenuWindow(window) != nullptr; }))
            return nullptr;
        return findMenuWindow(window);
    }

    juce::LookAndFeel_V4 plain;
    LookAndFeelVostrel lookAndFeel;
    juce::Component window;
};

struct CountingListener : juce::CustomComboBox::Listener
{
    void comboBoxChanged(juce::CustomComboBox*) override { ++calls; }
    int calls = 0;
};

TEST_F(ComboBoxDisplayTest, ThePopupShowsTheItemsInTheBoxsLookAndChoosingOneSelectsIt)
{
    juce::CustomComboBox box;
    box.setLookAndFeel(&lookAndFeel);
    window.addAndMakeVisible(box);
    box.setBounds(10, 10, 240, 22);
    box.addSectionHeading("Drums");
    box.addItem("Kick", 1);
    box.addItem("Snare", 2);
    box.addSeparator();
    box.addItem("Clap", 3);
    box.setItemEnabled(3, false);
    auto none = std::make_unique<ItalicComponent>();
    // The menu takes the item over, so a raw pointer is kept to read the flag later.
    auto* italic = none.get();
    box.getRootMenu()->addCustomItem(4, std::move(none), nullptr, "None");
    box.setSelectedId(1, juce::dontSendNotification);
    CountingListener listener;
    box.addListener(&listener);

    // Set to the wrong value first: item 1 is selected, so finding false afterwards proves that
    // opening the menu wrote the flag.
    italic->isCurrent = true;
    auto* menu = open(box);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&menu->getLookAndFeel(), &lookAndFeel);
    EXPECT_GE(menu->getWidth(), 240);
    EXPECT_FALSE(italic->isCurrent);

    std::vector<MenuRow> rows;
    collectRows(*menu, rows);
    std::vector<juce::String> titles;
    for (const auto& row : rows)
        titles.push_back(row.title);
    EXPECT_EQ(titles, (std::vector<juce::String>{"Drums", "Kick", "Snare", "Clap", "None"}));
    // Six entries went in but the separator yields no row, so the indices below are 0 Drums, 1
    // Kick, 2 Snare, 3 Clap and 4 None.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[1].ticked);
    EXPECT_FALSE(rows[2].ticked);
    EXPECT_FALSE(rows[3].canPress);
    EXPECT_TRUE(rows[2].canPress);

    rows[2].handler->getActions().invoke(juce::AccessibilityActionType::press);
    // The press does not select at once; the id is still 1 here, and both the new id and the
    // single listener call arrive while pumping.
    EXPECT_EQ(box.getSelectedId(), 1);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return box.getSelectedId() == 2 && listener.calls == 1; }));
    EXPECT_FALSE(box.isPopupActive());

    // Chosen as the current item, "None" is flagged before its menu opens.
    box.setSelectedId(4, juce::dontSendNotification);
    EXPECT_EQ(box.getText(), "None");
    menu = open(box);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(italic->isCurrent);
    box.hidePopup();
    box.removeListener(&listener);
    box.setLookAndFeel(nullptr);
}

TEST_F(ComboBoxDisplayTest, AnEmptyBoxOffersItsNoChoicesTextDisabled)
{
    juce::CustomComboBox box;
    box.setLookAndFeel(&lookAndFeel);
    window.addAndMakeVisible(box);
    box.setBounds(10, 10, 120, 22);
    auto* menu = open(box);
    ASSERT_NE(menu, nullptr);
    std::vector<MenuRow> rows;
    collectRows(*menu, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, "(no choices)");
    EXPECT_FALSE(rows[0].canPress);
    box.hidePopup();
    box.setLookAndFeel(nullptr);
}

// Alert windows lay themselves out against the screen, hence a display.
TEST_F(ComboBoxDisplayTest, ATextEditorInAnAlertWindowKeepsItsOwnColourAndABottomRule)
{
    juce::AlertWindow alert("Title", "Message", juce::MessageBoxIconType::NoIcon);
    juce::TextEditor editor;
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xffff0000));
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff00ff00));
    // The drawing calls below get just a graphics context, a size and the editor, so being its
    // child is what ties the editor to the alert.
    alert.addAndMakeVisible(editor);
    juce::Image image(juce::Image::ARGB, 80, 24, true);
    {
        juce::Graphics g(image);
        lookAndFeel.fillTextEditorBackground(g, 80, 24, editor);
        lookAndFeel.drawTextEditorOutline(g, 80, 24, editor);
    }
    // The image is 24 high, so row 23 is its last. The top and left edges still show the red fill,
    // which leaves the green outline as a rule along the bottom.
    EXPECT_EQ(image.getPixelAt(40, 12), juce::Colour(0xffff0000));
    EXPECT_EQ(image.getPixelAt(40, 0), juce::Colour(0xffff0000));
    EXPECT_EQ(image.getPixelAt(0, 12), juce::Colour(0xffff0000));
    EXPECT_EQ(image.getPixelAt(40, 23), juce::Colour(0xff00ff00));
    alert.removeChildComponent(&editor);
}
} // namespace
} // namespace linqora::widgets
