/*
 * Tests the name filter, the label that edits a name and the text box, without opening a window.
 * The filter is first driven through a bare juce::TextEditor, then through LabelNameEditor, where
 * an edit runs from showEditor through typing to a commit by Return or by loss of focus. Closing
 * an editor may need the message loop, so those tests pump messages until it is done. The
 * remaining tests read painted pixels and compare the text box under two default look-and-feels.
 */
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/TextEntry.h"

#include "PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
class TextEntryTest : public testing::FamilyLookAndFeelTest
{
};

// juce::String's constructor from a plain char pointer expects ASCII, so text with bytes above 127
// has to be decoded explicitly.
juce::String utf8(const char* text)
{
    return juce::String::fromUTF8(text);
}

TEST_F(TextEntryTest, TheNameFilterKeepsWhatAUnitCanShow)
{
    struct Case
    {
        const char* name;
        juce::String before;
        juce::Range<int> selection; // empty: the caret at the end
        juce::String typed;
        juce::String after;
    };
    // One below the length limit and exactly at it.
    const juce::String fourteen = "ABCDEFGHIJKLMN";
    const juce::String fifteen = "ABCDEFGHIJKLMNO";
    // In the sharp s row the literal is split before the "e", because a hex escape takes in all
    // hex digits that follow and would swallow that letter.
    const Case cases[] = {
        {"upper-cased", "", {}, "kick 1", "KICK 1"},
        {"a colon dropped", "", {}, "drum:2", "DRUM2"},
        {"sharp s kept", "", {}, utf8("stra\xc3\x9f" "e"), utf8("STRA\xc3\x9f" "E")},
        {"e acute dropped", "", {}, utf8("h\xc3\xa9"), "H"},
        {"accented letters mapped up", "", {},
         utf8("\xc3\xa4\xc3\xa5\xc3\xa6\xc3\xa7\xc3\xb1\xc3\xb6\xc3\xb8\xc3\xbc"),
         utf8("\xc3\x84\xc3\x85\xc3\x86\xc3\x87\xc3\x91\xc3\x96\xc3\x98\xc3\x9c")},
        {"punctuation of the set", "", {}, "~!@#$%^&()_+-=*?", "~!@#$%^&()_+-="},
        {"a to z stops at 15", "", {}, "abcdefghijklmnopqrstuvwxyz", fifteen},
        {"14 plus 2", fourteen, {}, "xy", fourteen + "X"},
        {"full", fifteen, {}, "x", fifteen},
        // Typing over a selection counts what is left once it is replaced.
        {"full, three selected", fifteen, {3, 6}, "x", "ABCXGHIJKLMNO"},
        {"full, three selected, pasting five", fifteen, {3, 6}, "vwxyz", "ABCVWXGHIJKLMNO"},
        {"full, all selected", fifteen, {0, 15}, "snare", "SNARE"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundNameInputFilter filter;
        juce::TextEditor editor;
        editor.setText(c.before, false);
        // Passing false leaves ownership here, so the filter is declared before the editor and
        // outlives it.
        editor.setInputFilter(&filter, false);
        if (c.selection.isEmpty())
            editor.setCaretPosition(c.before.length());
        else
            editor.setHighlightedRegion(c.selection);
        // Inserting replaces the selection and passes the text through the filter. With 15
        // characters and three selected, 12 remain, which leaves room for three: of "vwxyz" just
        // "VWX" gets in.
        editor.insertTextAtCaret(c.typed);
        EXPECT_EQ(editor.getText(), c.after);
    }
    SoundNameInputFilter filter;
    EXPECT_EQ(filter.allowedCharacters.length(), 60);
    EXPECT_EQ(filter.maxLength, 15);
}

// Records the label's text at the moment of each notification, so a test can check both how many
// commits were reported and what they contained.
struct NameListener : juce::Label::Listener
{
    void labelTextChanged(juce::Label* label) override { names.add(label->getText()); }
    juce::StringArray names;
};

TEST_F(TextEntryTest, TheNameEditorFiltersAndCommitsOnReturnAndOnFocusLoss)
{
    LabelNameEditor name;
    EXPECT_EQ(name.getName(), "Edit");
    EXPECT_EQ(name.getText(), "");
    EXPECT_TRUE(name.isEditableOnSingleClick());
    EXPECT_FALSE(name.isEditableOnDoubleClick());
    EXPECT_FALSE(name.doesLossOfFocusDiscardChanges());
    EXPECT_EQ(name.getFont().getTypefaceName(), "Grotesk Text 55");
    EXPECT_NEAR(name.getFont().getHeightInPoints(), 10.0f, 1e-3f);
    EXPECT_EQ(name.getJustificationType().getFlags(), juce::Justification::topLeft);
    // The order is top, left, bottom, right: 7 px above the text and 4 px to its left.
    EXPECT_EQ(name.getBorderSize(), juce::BorderSize<int>(7, 4, 0, 0));
    EXPECT_TRUE(name.isOpaque());
    EXPECT_EQ(name.findColour(juce::Label::backgroundWhenEditingColourId).getARGB(), 0xff1e1e1eu);
    EXPECT_EQ(name.findColour(juce::Label::textWhenEditingColourId).getARGB(), 0xfff0f0f0u);

    NameListener listener;
    name.addListener(&listener);
    name.setBounds(0, 0, 160, 24);
    name.setVisible(true);

    // Opened as a click opens it (the click itself needs a window: see the
    // display test). Return commits.
    name.showEditor();
    // Asserted, because the steps below use the editor that exists just while an edit is open.
    ASSERT_TRUE(name.isBeingEdited());
    auto* editor = name.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    // The inner editor has the same inset as the label, so the text does not jump when editing
    // starts.
    EXPECT_EQ(editor->getBorder(), juce::BorderSize<int>(7, 4, 0, 0));
    editor->insertTextAtCaret("kick: 1");
    EXPECT_EQ(editor->getText(), "KICK 1");
    editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // The close may arrive through the message loop, so the test waits for it instead of expecting
    // it straight after the key press.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return ! name.isBeingEdited(); }));
    EXPECT_EQ(name.getText(), "KICK 1");
    // Exactly one entry: typing alone reports nothing, and the commit reports once.
    EXPECT_EQ(listener.names, juce::StringArray("KICK 1"));

    // A click elsewhere takes the focus away, which commits too.
    name.showEditor();
    ASSERT_TRUE(name.isBeingEdited());
    // Fetched again, because the earlier pointer belonged to the editor that closed with the first
    // commit.
    editor = name.getCurrentTextEditor();
    // Selects the old name so that the insertion replaces "KICK 1" instead of adding to it.
    editor->setHighlightedRegion({0, editor->getTotalNumChars()});
    editor->insertTextAtCaret(juce::String::fromUTF8("h\xc3\xa4t"));
    // Called directly in place of a real focus change.
    editor->focusLost(juce::Component::focusChangedByMouseClick);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return ! name.isBeingEdited(); }));
    EXPECT_EQ(name.getText(), juce::String::fromUTF8("H\xc3\x84T"));
    EXPECT_EQ(listener.names.size(), 2);
    // The listener is declared after the label and so is destroyed before it; it has to be
    // unregistered first.
    name.removeListener(&listener);
}

TEST_F(TextEntryTest, TheNameEditorPaintsItsTextInsideItsBorder)
{
    LabelNameEditor name;
    name.setBounds(0, 0, 120, 24);
    name.setText("KICK", juce::dontSendNotification);
    const auto image = testing::snapshotOf(name);
    // The outline's red of 0x64 is below this limit, so the extent covers the bright text alone.
    const auto text = testing::extentOf(image, [](juce::Colour c) { return c.getRed() > 0x80; });
    ASSERT_FALSE(text.isEmpty());
    // Inset by (left + right) = 4 and (top + bottom) = 7, from the top left.
    EXPECT_GE(text.getX(), 4);
    // Up to 2 px are allowed for the blank space a glyph carries on its left.
    EXPECT_LE(text.getX(), 6);
    EXPECT_GE(text.getY(), 7);
    // The outline in the scheme's outline colour.
    EXPECT_EQ(image.getPixelAt(0, 12).getARGB(), 0xff646464u);
    // Both outline probes sit halfway along an edge, away from the text and the corners.
    EXPECT_EQ(image.getPixelAt(60, 0).getARGB(), 0xff646464u);
}

TEST_F(TextEntryTest, TheTextBoxTakesTheSchemeOnlyUnderTheFamilysLookAndFeel)
{
    TextBox box;
    EXPECT_EQ(box.getName(), "");
    EXPECT_EQ(box.getPasswordCharacter(), 0);
    // One list for both halves of the test: set on the box under the family's look-and-feel, left
    // unset under another.
    const std::pair<int, juce::uint32> colours[] = {
        {juce::TextEditor::backgroundColourId, 0xff1e1e1e},
        {juce::TextEditor::focusedOutlineColourId, 0xff646464},
        {juce::TextEditor::highlightColourId, 0xff646464},
        {juce::TextEditor::highlightedTextColourId, 0xfff0f0f0},
        {juce::TextEditor::outlineColourId, 0xff646464},
        {juce::TextEditor::shadowColourId, 0xff1e1e1e},
        {juce::TextEditor::textColourId, 0xffffffff},
    };
    for (const auto& [id, argb] : colours)
    {
        // True just for colours set on the component itself, which distinguishes them from ones
        // looked up in the look-and-feel.
        EXPECT_TRUE(box.isColourSpecified(id)) << std::hex << id;
        EXPECT_EQ(box.findColour(id).getARGB(), argb) << std::hex << id;
    }
    EXPECT_EQ(box.getFont().getTypefaceName(), "Grotesk Text 55");
    EXPECT_FLOAT_EQ(box.getFont().getHeight(), 18.0f);

    juce::LookAndFeel_V4 plain;
    // Changed before the next box is constructed, so that box never sees the family's
    // look-and-feel as the default.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&plain);
    TextBox elsewhere;
    for (const auto& [id, argb] : colours)
        EXPECT_FALSE(elsewhere.isColourSpecified(id)) << std::hex << id;
    // A fresh juce::TextEditor made under the same default serves as the reference, so no JUCE
    // font name or height is fixed here.
    EXPECT_EQ(elsewhere.getFont().getTypefaceName(), juce::TextEditor().getFont().getTypefaceName());
    EXPECT_FLOAT_EQ(elsewhere.getFont().getHeight(), juce::TextEditor().getFont().getHeight());
    // Puts the fixture's look-and-feel back before the local one goes out of scope, so the default
    // does not end up referring to a destroyed object.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
}
} // namespace
} // namespace linqora::widgets
