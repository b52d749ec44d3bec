/*
 * Runs the same operations on JUCE's own combo box and on `CustomComboBox` and compares the
 * outcome, then covers what is particular to the custom box: its wheel threshold, its pop-up when
 * disabled, texts supplied by custom items, hues and labels. For the script, `run` sends each step
 * through `apply` and records the visible state after it; both are templates, so the two box types
 * get identical calls. Default notifications wait in the message queue, so listener counts are
 * read after pumping. Drawing is judged from the pixels of snapshots.
 */
#include "editor/widgets/CustomComboBox.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/SmallIndicators.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;

class CustomComboBoxTest : public testing::FamilyLookAndFeelTest
{
};

// One scripted operation on a box, and what the box looks like afterwards.
struct Step
{
    enum Kind
    {
        item,
        heading,
        separator,
        disable,
        subMenu,
        selectId,
        selectIndex,
        up,
        down,
        setText,
        clear
    };
    Kind kind;
    // An item id for `item`, `disable` and `selectId`, the first of two consecutive ids for
    // `subMenu`, and an index for `selectIndex`. The other kinds ignore it.
    int number = 0;
    const char* text = "";
};

struct Seen
{
    int selectedId;
    int selectedIndex;
    std::string text;
    int numItems;
    // Together with `indexOf5` this shows how indices are counted: headings and separators take
    // none, while the items of a submenu follow on from those before it.
    std::string itemText2;
    int indexOf5;

    bool operator==(const Seen& o) const
    {
        return selectedId == o.selectedId && selectedIndex == o.selectedIndex && text == o.text
               && numItems == o.numItems && itemText2 == o.itemText2 && indexOf5 == o.indexOf5;
    }
};

// GoogleTest prints a mismatching `Seen` through this operator, which it finds because it stands
// in the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{id " << s.selectedId << ", index " << s.selectedIndex << ", \"" << s.text << "\", items "
               << s.numItems << ", item 2 \"" << s.itemText2 << "\", index of 5 " << s.indexOf5 << "}";
}

// The test below picks out results by position, counting from 0, so a step added or removed here
// shifts those numbers. Step 8 selects Snare, steps 9 to 13 go down, step 15 asks for the unknown
// id 99 and step 20 goes up from Tom.
const std::vector<Step> kScript{
    {Step::heading, 0, "Drums"},
    {Step::item, 1, "Kick"},
    {Step::item, 2, "Snare"},
    {Step::separator},
    {Step::item, 3, "Clap"},
    {Step::item, 4, "Tom"},
    {Step::disable, 3},
    {Step::subMenu, 5, "Cymbals"},
    {Step::selectId, 2},
    {Step::down},
    {Step::down},
    {Step::down},
    {Step::down},
    {Step::down},
    {Step::up},
    {Step::selectId, 99},
    {Step::selectIndex, 0},
    {Step::up},
    {Step::up},
    {Step::selectIndex, 3},
    {Step::up},
    {Step::selectIndex, -1},
    {Step::down},
    {Step::setText, 0, "Tom"},
    {Step::setText, 0, "Cowbell"},
    {Step::selectId, 6},
    {Step::clear},
};

template <typename Box>
void apply(Box& box, const Step& step)
{
    switch (step.kind)
    {
        case Step::item: box.addItem(step.text, step.number); break;
        case Step::heading: box.addSectionHeading(step.text); break;
        case Step::separator: box.addSeparator(); break;
        case Step::disable: box.setItemEnabled(step.number, false); break;
        case Step::subMenu:
        {
            juce::PopupMenu sub;
            sub.addItem(step.number, "Ride");
            sub.addItem(step.number + 1, "Crash");
            // The submenu goes in through the root menu, as JUCE's box has no call of its own for
            // it. The menu takes it by value, so the local may end here.
            box.getRootMenu()->addSubMenu(step.text, sub);
            break;
        }
        case Step::selectId: box.setSelectedId(step.number, juce::dontSendNotification); break;
        case Step::selectIndex: box.setSelectedItemIndex(step.number, juce::dontSendNotification); break;
        case Step::up: box.keyPressed(juce::KeyPress(juce::KeyPress::upKey)); break;
        case Step::down: box.keyPressed(juce::KeyPress(juce::KeyPress::downKey)); break;
        case Step::setText: box.setText(step.text, juce::dontSendNotification); break;
        case Step::clear: box.clear(juce::dontSendNotification); break;
    }
}

template <typename Box>
std::vector<Seen> run(Box& box)
{
    std::vector<Seen> seen;
    for (const auto& step : kScript)
    {
        apply(box, step);
        seen.push_back({box.getSelectedId(), box.getSelectedItemIndex(), box.getText().toStdString(),
                        box.getNumItems(), box.getItemText(2).toStdString(), box.indexOfItemId(5)});
    }
    return seen;
}

TEST_F(CustomComboBoxTest, AScriptGivesTheSameSelectionsTextsAndCountsAsJucesBox)
{
    juce::ComboBox reference;
    juce::CustomComboBox box;
    const auto expected = run(reference);
    const auto actual = run(box);
    // The loop indexes both lists, so their lengths have to agree first.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "after step " << i;

    // A few points of the script, so that a fault shared with the reference
    // cannot hide: the disabled Clap is stepped over, the last choice holds,
    // an unknown id clears the text and the first choice holds against Up.
    EXPECT_EQ(actual[9].text, "Tom");
    EXPECT_EQ(actual[11].text, "Crash");
    EXPECT_EQ(actual[13].text, "Crash");
    EXPECT_EQ(actual[13].numItems, 6);
    // Asking for id 99 deselects but leaves the items alone. Kick, Snare, Clap and Tom have
    // indices 0 to 3, so id 5, the first in the submenu, is at 4, and the two submenu items bring
    // the count to 6.
    EXPECT_EQ(actual[15], (Seen{0, -1, "", 6, "Clap", 4}));
    EXPECT_EQ(actual[18].text, "Kick");
    // Disabled items are skipped upward as well: from Tom at index 3, past Clap at 2, to Snare at
    // 1.
    EXPECT_EQ(actual[20].text, "Snare");
    EXPECT_EQ(actual[24].text, "Cowbell");
    EXPECT_EQ(actual[24].selectedId, 0);
    EXPECT_EQ(actual.back(), (Seen{0, -1, "", 0, "", -1}));
}

juce::MouseWheelDetails wheelOf(float deltaY)
{
    // The empty braces zero the remaining fields, so an event carries vertical movement and
    // nothing else.
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = deltaY;
    return wheel;
}

TEST_F(CustomComboBoxTest, TheWheelMovesOnTheFourthQuarterStepWhereJucesBoxWaitsForTheFifth)
{
    juce::ComboBox reference;
    juce::CustomComboBox box;
    for (int id = 1; id <= 5; ++id)
    {
        reference.addItem("Item " + juce::String(id), id);
        box.addItem("Item " + juce::String(id), id);
    }
    reference.setScrollWheelEnabled(true);
    box.setScrollWheelEnabled(true);
    // Starting at id 4 of 5 leaves room to move both ways.
    reference.setSelectedId(4, juce::dontSendNotification);
    box.setSelectedId(4, juce::dontSendNotification);

    std::vector<int> boxIds;
    std::vector<int> referenceIds;
    for (int step = 0; step < 5; ++step)
    {
        box.mouseWheelMove(testing::mouseAt(box, {5.0f, 5.0f}, {}, false), wheelOf(0.05f));
        reference.mouseWheelMove(testing::mouseAt(reference, {5.0f, 5.0f}, {}, false), wheelOf(0.05f));
        boxIds.push_back(box.getSelectedId());
        referenceIds.push_back(reference.getSelectedId());
    }
    // Each event adds a quarter step. The custom box moves once the sum reaches 1.0, on the fourth
    // event; JUCE's box has to go past 1.0, which happens at 1.25 on the fifth. A positive delta
    // selects the item before.
    EXPECT_EQ(boxIds, (std::vector<int>{4, 4, 4, 3, 3}));
    EXPECT_EQ(referenceIds, (std::vector<int>{4, 4, 4, 4, 3}));

    // Downward it goes the other way; with the wheel off, nothing moves.
    for (int step = 0; step < 8; ++step)
        box.mouseWheelMove(testing::mouseAt(box, {5.0f, 5.0f}, {}, false), wheelOf(-0.05f));
    // Eight events make one step here, not two: a quarter was left over from the fifth upward
    // event, so the sum is 0.25 - 2.0 = -1.75, which takes 3 to 4 and leaves -0.75.
    EXPECT_EQ(box.getSelectedId(), 4);
    box.setScrollWheelEnabled(false);
    // With -0.75 still pending, the first of these events would complete a step to id 5 if the
    // wheel were on.
    for (int step = 0; step < 8; ++step)
        box.mouseWheelMove(testing::mouseAt(box, {5.0f, 5.0f}, {}, false), wheelOf(-0.05f));
    EXPECT_EQ(box.getSelectedId(), 4);
}

struct CountingListener : juce::CustomComboBox::Listener
{
    void comboBoxChanged(juce::CustomComboBox* box) override
    {
        ++calls;
        // Reads the selection when the call arrives, not when the change was made, so changes
        // merged into one call show the latest id.
        lastId = box->getSelectedId();
    }
    int calls = 0;
    int lastId = 0;
};

TEST_F(CustomComboBoxTest, ListenersHearEachChangeOnceOnTheMessageLoop)
{
    juce::CustomComboBox box;
    box.addItemList({"A", "B", "C"}, 1);
    CountingListener listener;
    box.addListener(&listener);

    // Two changes before the loop turns are merged: one call comes, and it finds id 2.
    box.setSelectedId(1);
    box.setSelectedId(2);
    EXPECT_EQ(listener.calls, 0);
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.lastId, 2);

    // Neither line may cause a call: id 2 is already selected, and the change to 3 is made without
    // notification.
    box.setSelectedId(2);
    box.setSelectedId(3, juce::dontSendNotification);
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    EXPECT_EQ(listener.calls, 1);

    // A synchronous notification reaches the listener inside the call, so no pumping comes before
    // the check.
    box.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(listener.calls, 2);

    box.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    EXPECT_EQ(listener.calls, 3);
    EXPECT_EQ(listener.lastId, 2);
    box.removeListener(&listener);
}

TEST_F(CustomComboBoxTest, DisablingTheBoxOnlyRepaints)
{
    juce::ComboBox reference;
    reference.addItem("A", 1);
    // Held by pointer so that it can be destroyed while its pop-up is still pending. The loop must
    // not be pumped in this test, or the menus would open.
    auto box = std::make_unique<juce::CustomComboBox>();
    box->addItem("A", 1);

    // Return asks for the pop-up on the next turn of the loop; both boxes
    // are gone before that turn comes.
    reference.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    box->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(box->isPopupActive());
    box->setEnabled(false);
    reference.setEnabled(false);
    // This is where the two part: JUCE's box drops its pop-up when disabled, the custom one keeps
    // it.
    EXPECT_TRUE(box->isPopupActive());
    EXPECT_FALSE(reference.isPopupActive());
    box.reset();
}

// A custom item that supplies both texts, as a note-name entry would.
struct NamedItem : juce::PopupMenu::CustomComponent, juce::CustomComboBox::ItemTextSource
{
    // `CustomComponent` demands a size; the tests below look just at the texts.
    void getIdealSize(int& w, int& h) override
    {
        w = 40;
        h = 20;
    }
    juce::String getShownText() const override { return "Middle C"; }
    juce::String getSecondaryText() const override { return "C3"; }
};

TEST_F(CustomComboBoxTest, ACustomItemWithoutTextGivesTheShownAndSecondaryText)
{
    juce::CustomComboBox box;
    box.addItem("Kick", 1);
    // With an empty title the box takes the text from the item itself; item 4 has a title, which
    // is used directly.
    box.getRootMenu()->addCustomItem(2, std::make_unique<ItalicComponent>(), nullptr, {});
    box.getRootMenu()->addCustomItem(3, std::make_unique<NamedItem>(), nullptr, {});
    box.getRootMenu()->addCustomItem(4, std::make_unique<ItalicComponent>(), nullptr, "None");

    struct Case
    {
        int id;
        const char* text;
        const char* secondary;
        int index;
    };
    // The order matters: item 1 comes after item 3, so its empty secondary text shows that "C3" is
    // cleared by the next choice.
    for (const auto& c : {Case{2, "None", "", 1}, Case{3, "Middle C", "C3", 2}, Case{1, "Kick", "", 0},
                          Case{4, "None", "", 3}})
    {
        box.setSelectedId(c.id, juce::dontSendNotification);
        EXPECT_EQ(box.getText(), c.text) << c.id;
        EXPECT_EQ(box.secondaryText, c.secondary) << c.id;
        EXPECT_EQ(box.getSelectedId(), c.id) << c.id;
        EXPECT_EQ(box.getSelectedItemIndex(), c.index) << c.id;
    }

    // The label no longer showing the component's text deselects the item.
    box.setSelectedId(3, juce::dontSendNotification);
    box.getLabel()->setText("Other", juce::dontSendNotification);
    EXPECT_EQ(box.getSelectedId(), 0);
}

int countNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 6)
{
    // Nearly opaque pixels alone are compared, which leaves out the faint edges of smoothed
    // glyphs. The tolerance takes up small rounding differences in the colour.
    return testing::countPixels(image, area, [&](juce::Colour c) {
        return c.getAlpha() > 200 && testing::colourDistance(c, colour) <= tolerance;
    });
}

TEST_F(CustomComboBoxTest, TheTextTakesTheBoxsHue)
{
    struct Case
    {
        int hue;
        juce::uint32 colour;
    };
    // The colour for hue 20 is fully transparent, so that box must leave no visible pixel in the
    // text area, while the other two must show more than 10 close to their colour.
    for (const auto& c : {Case{3, 0xffffff6a}, Case{9, 0xfff0f0f0}, Case{20, 0x00000000}})
    {
        juce::CustomComboBox box;
        box.setBounds(0, 0, 160, 24);
        box.addItem("WWWWWW", 1);
        box.setSelectedId(1, juce::dontSendNotification);
        box.setHue(c.hue);
        auto* label = box.getLabel();
        const auto image = testing::snapshotOf(box);
        // Recoloured in place: a label being edited would lose its editor.
        EXPECT_EQ(box.getLabel(), label);
        EXPECT_EQ(box.findColour(juce::ComboBox::textColourId), juce::Colour(c.colour)) << c.hue;
        const auto textArea = box.getLabel()->getBounds().reduced(1);
        if (c.colour == 0)
            EXPECT_EQ(testing::countPixels(image, textArea, [](juce::Colour p) { return p.getAlpha() > 0; }), 0);
        else
            EXPECT_GT(countNear(image, textArea, juce::Colour(c.colour)), 10) << c.hue;
    }
}

TEST_F(CustomComboBoxTest, TheNothingSelectedTextStartsNinePixelsInAndTheSecondaryTextSitsRight)
{
    juce::CustomComboBox box;
    box.setBounds(0, 0, 200, 24);
    box.setTextWhenNothingSelected("Choose");
    auto image = testing::snapshotOf(box);
    const auto bright = juce::Colour(0xfff0f0f0);
    // Clipping to the label makes x count from the label's left edge. The loose limits on alpha
    // and colour let smoothed edge pixels count towards the extent.
    auto text = testing::extentOf(image.getClippedImage(box.getLabel()->getBounds()), [&](juce::Colour c) {
        return c.getAlpha() > 100 && testing::colourDistance(c, bright) < 120;
    });
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.getX(), 9);
    // The two extra pixels allow for the blank space a font may leave before a glyph.
    EXPECT_LE(text.getX(), 11);

    box.getRootMenu()->addCustomItem(3, std::make_unique<NamedItem>(), nullptr, {});
    box.setSelectedId(3, juce::dontSendNotification);
    box.setHue(3);
    image = testing::snapshotOf(box);
    // The secondary text is the hue's colour at 5/7 strength, right-aligned
    // 2 px inside the label.
    const auto dimmed = juce::Colour::fromFloatRGBA(1.0f * 0.71428573f, 1.0f * 0.71428573f,
                                                    (0x6a / 255.0f) * 0.71428573f, 1.0f);
    const auto labelBounds = box.getLabel()->getBounds();
    // Hue 3 is (255, 255, 106), so the dimmed colour is about (182, 182, 76). That is far enough
    // from full strength for a tolerance of 8 to leave out the main text.
    const auto secondary = testing::extentOf(image.getClippedImage(labelBounds), [&](juce::Colour c) {
        return c.getAlpha() > 200 && testing::colourDistance(c, dimmed) <= 8;
    });
    ASSERT_FALSE(secondary.isEmpty());
    EXPECT_GE(secondary.getRight(), labelBounds.getWidth() - 5);
    // The right edge is exclusive, so a 2 px inset ends at width - 2 at the latest; the lower
    // limit leaves 3 px for space after the last glyph.
    EXPECT_LE(secondary.getRight(), labelBounds.getWidth() - 2);
    EXPECT_GT(secondary.getX(), labelBounds.getWidth() / 2);
}

TEST_F(CustomComboBoxTest, UnderAnotherLookAndFeelTheBoxDrawsNothingAndUsesAPlainLabel)
{
    juce::LookAndFeel_V4 other;
    juce::CustomComboBox box;
    // Changing the look makes the box replace its label, so a pointer from `getLabel` must not be
    // kept across this call. The text has to carry over to the new label.
    box.setLookAndFeel(&other);
    box.setBounds(0, 0, 120, 24);
    box.addItem("A", 1);
    box.setSelectedId(1, juce::dontSendNotification);
    EXPECT_EQ(dynamic_cast<SmallLabel*>(box.getLabel()), nullptr);
    EXPECT_EQ(box.getText(), "A");
    juce::Image image(juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g(image);
        // Calling `paint` directly leaves out child components, so the label's "A" is not in the
        // image and the check concerns the box's own drawing.
        box.paint(g);
    }
    EXPECT_EQ(testing::maxAlpha(image), 0);
    // Without a look of its own the box falls back to the fixture's, and the small label returns
    // with the text intact.
    box.setLookAndFeel(nullptr);
    EXPECT_NE(dynamic_cast<SmallLabel*>(box.getLabel()), nullptr);
    EXPECT_EQ(box.getText(), "A");
}
} // namespace
} // namespace linqora::widgets
