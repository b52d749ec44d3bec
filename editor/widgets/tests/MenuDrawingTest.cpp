/*
 * Checks how the look-and-feel draws combo boxes, pop-up menus, the menu bar and text editors by
 * looking at single pixels. The drawing functions are called directly with an off-screen image, so
 * no window is opened. Each image starts fully transparent, so alpha 0 means that nothing was
 * drawn at that place. Glyphs are checked against a reference image drawn with the icon font.
 * Components made in a test get their fonts and labels through the default look-and-feel, which
 * the fixture sets before the test and takes back after it.
 */
#include "editor/widgets/CustomComboBox.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::colourDistance;
using testing::countPixels;
using testing::extentOf;

// Holds the look-and-feel as a member and makes it the default for the length of one test. JUCE
// keeps just a reference to the default, so it has to be taken back before the member is
// destroyed.
class MenuDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override
    {
        // Runs before the default is taken back, so whatever is delivered still finds the
        // look-and-feel in place.
        ChangeMessageCounter::deliverPending();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    // Returns what the callback paints on a cleared image of the given size.
    juce::Image draw(int width, int height, const std::function<void(juce::Graphics&)>& paint)
    {
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::Graphics g(image);
        paint(g);
        return image;
    }

    LookAndFeelVostrel lookAndFeel;
};

// The tolerance covers the rounding that comes with blending. Checks on text pass a larger one
// because of its soft edges.
bool near(juce::Colour a, juce::uint32 b, int tolerance = 3)
{
    return colourDistance(a, juce::Colour(b), true) <= tolerance;
}

// Either kind of box drawn into an image, through the look-and-feel.
template <typename Box>
juce::Image drawBox(LookAndFeelVostrel& lookAndFeel, Box& box, bool isButtonDown)
{
    juce::Image image(juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    juce::Graphics g(image);
    // The button's rectangle is passed as zeros, so the place of the chevron has to follow from
    // the width and height of the box.
    lookAndFeel.drawComboBox(g, box.getWidth(), box.getHeight(), isButtonDown, 0, 0, 0, 0, box);
    return image;
}

// Draws the reference for a chevron: the glyph alone, centred in the last areaWidth pixels. The
// colour and the font size have to match those of the boxes, or no comparison will succeed.
juce::Image glyphImage(int width, int height, juce::juce_wchar glyph, int areaWidth)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    g.setColour(juce::Colour(0xfff0f0f0));
    g.setFont(getFontAwesome(12.0f));
    g.drawText(juce::String::charToString(glyph), juce::Rectangle<int>(width - areaWidth, 0, areaWidth, height),
               juce::Justification::centred, true);
    return image;
}

// Stops at the first pixel that differs by more than 2. The right and bottom edges of the area are
// not included.
bool sameInArea(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (colourDistance(a.getPixelAt(x, y), b.getPixelAt(x, y), true) > 2)
                return false;
    return true;
}

// Runs the same checks on both kinds of box. It leaves the box disabled and its pop-up asked for,
// so each call needs a fresh box.
template <typename Box>
void checkBoxDrawing(LookAndFeelVostrel& lookAndFeel, Box& box, const char* kind)
{
    SCOPED_TRACE(kind);
    struct Case
    {
        int width;
        int chevronArea;
    };
    // The chevron's area is 26 px at the right end. A box of 20 px is narrower than that, so the
    // area is its whole width.
    for (const auto& c : {Case{120, 26}, Case{20, 20}})
    {
        box.setBounds(0, 0, c.width, 20);
        const auto up = drawBox(lookAndFeel, box, false);
        const auto down = drawBox(lookAndFeel, box, true);

        // A transparent body inside a 1-px outline, brighter while pressed.
        EXPECT_EQ(up.getPixelAt(2, 3).getAlpha(), 0) << c.width;
        EXPECT_TRUE(near(up.getPixelAt(c.width / 2, 0), 0xff646464)) << c.width;
        EXPECT_TRUE(near(up.getPixelAt(0, 10), 0xff646464)) << c.width;
        EXPECT_TRUE(near(up.getPixelAt(c.width / 2, 19), 0xff646464)) << c.width;
        // Pressing lifts each channel from 100 to 110. That is more than the tolerance of 3, so
        // the two states cannot be mistaken for each other.
        EXPECT_TRUE(near(down.getPixelAt(c.width / 2, 0), 0xff6e6e6e)) << c.width;

        // The chevron, U+F107, centred in its area (the whole width of a narrow box).
        const auto inside = juce::Rectangle<int>(1, 1, c.width - 2, 18);
        // The reference has no outline, so the outer ring of pixels is kept out of the comparison.
        EXPECT_TRUE(sameInArea(up, glyphImage(c.width, 20, 0xf107, c.chevronArea), inside)) << c.width;
        // The chevron pointing up must not match. This shows that the comparison can tell the two
        // glyphs apart.
        EXPECT_FALSE(sameInArea(up, glyphImage(c.width, 20, 0xf106, c.chevronArea), inside)) << c.width;
    }

    // While the pop-up is asked for, the chevron points up; the box goes
    // before the loop turns to show it.
    box.setBounds(0, 0, 120, 20);
    box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // If the pop-up were not active the chevron would still point down, and the comparison below
    // would fail for the wrong reason.
    ASSERT_TRUE(box.isPopupActive());
    const auto open = drawBox(lookAndFeel, box, false);
    EXPECT_TRUE(sameInArea(open, glyphImage(120, 20, 0xf106, 26), {1, 1, 118, 18}));

    // Disabled: the chevron at 0.3 of its alpha.
    box.setEnabled(false);
    const auto disabled = drawBox(lookAndFeel, box, false);
    // The crop starts at 120 - 26 = 94 and ends before the outline. 0.3 of 255 is about 77, so 78
    // is the upper limit, and the lower one shows that the chevron is still there.
    EXPECT_LE(testing::maxAlpha(disabled.getClippedImage({94, 1, 25, 18})), 78);
    EXPECT_GT(testing::maxAlpha(disabled.getClippedImage({94, 1, 25, 18})), 40);
}

TEST_F(MenuDrawingTest, BothBoxesDrawAnOutlineAndAChevronThatTurnsWhileOpen)
{
    {
        juce::ComboBox box;
        box.addItem("A", 1);
        checkBoxDrawing(lookAndFeel, box, "ComboBox");
    }
    {
        juce::CustomComboBox box;
        box.addItem("A", 1);
        checkBoxDrawing(lookAndFeel, box, "CustomComboBox");
    }
}

TEST_F(MenuDrawingTest, BoxTextBordersFollowTheBoxHeight)
{
    struct Case
    {
        int height;
        // A single number sets all four sides, while a list gives top, left, bottom and right.
        juce::BorderSize<int> juceBorder;
        juce::BorderSize<int> customBorder;
    };
    // Heights 18 and 17 lie on either side of the switch: from 18 px the borders are those of a
    // tall box, and below it both kinds use 4.
    for (const auto& c : {Case{20, juce::BorderSize<int>(7), {0, 8, 0, 1}},
                          Case{18, juce::BorderSize<int>(7), {0, 8, 0, 1}},
                          Case{17, juce::BorderSize<int>(4), juce::BorderSize<int>(4)}})
    {
        juce::ComboBox reference;
        juce::CustomComboBox box;
        reference.setBounds(0, 0, 150, c.height);
        box.setBounds(0, 0, 150, c.height);
        // JUCE's box does not hand out its label, so it is taken as the first child and its type
        // is checked.
        auto* referenceLabel = dynamic_cast<juce::Label*>(reference.getChildComponent(0));
        ASSERT_NE(referenceLabel, nullptr);
        EXPECT_EQ(referenceLabel->getBorderSize(), c.juceBorder) << c.height;
        EXPECT_EQ(referenceLabel->getBounds(), juce::Rectangle<int>(0, 0, 138, c.height));
        EXPECT_EQ(box.getLabel()->getBorderSize(), c.customBorder) << c.height;
        // With a width of 150 this label leaves 22 px free at the right, where JUCE's box leaves
        // 12.
        EXPECT_EQ(box.getLabel()->getBounds(), juce::Rectangle<int>(0, 0, 128, c.height));
        for (auto* label : {referenceLabel, box.getLabel()})
        {
            EXPECT_EQ(label->getJustificationType(), juce::Justification::centredLeft);
            EXPECT_EQ(label->getFont().getTypefaceName(), "Grotesk Text 75");
            EXPECT_FLOAT_EQ(label->getFont().getHeightInPoints(), lookAndFeel.fontPointHeight);
        }
    }
    juce::CustomComboBox box;
    EXPECT_NE(dynamic_cast<SmallLabel*>(box.getLabel()), nullptr);
    // For this box the font function answers with another cut than the one its label was given
    // above, so one cannot be used to predict the other.
    EXPECT_EQ(lookAndFeel.getComboBoxFont(box).getTypefaceName(), "Grotesk Text 55");
}

TEST_F(MenuDrawingTest, MenusAreDarkListsWithAFlatHighlightAndNoTickMarks)
{
    const auto background = draw(100, 60, [&](juce::Graphics& g) { lookAndFeel.drawPopupMenuBackground(g, 100, 60); });
    EXPECT_TRUE(near(background.getPixelAt(50, 30), 0xff303030));
    // The edge is a0a0a0 at 60 percent over the background: 48 + 0.6 * (160 - 48) gives about 115
    // per channel.
    const auto edge = juce::Colour(0xff303030).overlaidWith(juce::Colour(0xffa0a0a0).withAlpha(juce::uint8(0x99)));
    EXPECT_LE(colourDistance(background.getPixelAt(0, 30), edge), 3);
    EXPECT_LE(colourDistance(background.getPixelAt(50, 59), edge), 3);
    EXPECT_EQ(lookAndFeel.getPopupMenuBorderSize(), 1);

    // A separator: one row at the middle, 5 px in from either end.
    const auto separator = draw(200, 9, [&](juce::Graphics& g) {
        lookAndFeel.drawPopupMenuItem(g, {0, 0, 200, 9}, true, false, false, false, false, {}, {}, nullptr, nullptr);
    });
    // 200 px less 5 at either end leaves 190, and row 4 is the middle of 9.
    EXPECT_EQ(extentOf(separator, testing::isVisible), juce::Rectangle<int>(5, 4, 190, 1));
    EXPECT_EQ(separator.getPixelAt(100, 4).getAlpha(), 0x4c);

    // The text is a row of Ms because their straight left stem gives a clear first column to
    // measure.
    const auto item = [&](int width, bool highlighted, bool ticked, bool subMenu, bool active = true) {
        return draw(width, 22, [&](juce::Graphics& g) {
            lookAndFeel.drawPopupMenuItem(g, {0, 0, width, 22}, false, active, highlighted, ticked, subMenu, "MMMM",
                                          {}, nullptr, nullptr);
        });
    };

    // Ticked and highlighted: the grey fill 1 px in, white text, nothing where a tick would go.
    const auto tickedItem = item(200, true, true, false);
    EXPECT_EQ(tickedItem.getPixelAt(0, 0).getAlpha(), 0);
    EXPECT_TRUE(near(tickedItem.getPixelAt(1, 1), 0xff646464));
    EXPECT_TRUE(near(tickedItem.getPixelAt(198, 20), 0xff646464));
    EXPECT_GT(countPixels(tickedItem, {1, 1, 198, 20}, [](juce::Colour p) { return near(p, 0xfff0f0f0, 8); }), 10);
    // The text starts at column 9, so columns 1 to 8 must show the plain fill. A tick mark would
    // appear there.
    EXPECT_EQ(countPixels(tickedItem, {1, 1, 8, 20}, [](juce::Colour p) { return !near(p, 0xff646464); }), 0);
    // Highlighted but disabled: no fill.
    EXPECT_EQ(item(200, true, false, false, false).getPixelAt(1, 1).getAlpha(), 0);

    // The text starts after the indent (width / 20, at most 5) and 3 px more.
    struct Indent
    {
        int width;
        int firstColumn;
    };
    // At 200 px the indent would be 10 and is held at 5, so the text starts at 9. At 80 px it is 4
    // and at 40 px it is 2. The leading 1 is the margin of the row.
    for (const auto& c : {Indent{200, 1 + 5 + 3}, Indent{80, 1 + 4 + 3}, Indent{40, 1 + 2 + 3}})
    {
        const auto text =
            extentOf(item(c.width, false, false, false), [](juce::Colour p) { return p.getAlpha() > 80; });
        ASSERT_FALSE(text.isEmpty()) << c.width;
        EXPECT_GE(text.getX(), c.firstColumn) << c.width;
        // Two more pixels are allowed for the space that the letter itself has on its left.
        EXPECT_LE(text.getX(), c.firstColumn + 2) << c.width;
    }

    // A sub-menu's chevron at the right end of the row, in the text colour.
    const auto plain = item(200, false, false, false);
    const auto withArrow = item(200, false, false, true);
    const auto arrowArea = juce::Rectangle<int>(180, 1, 15, 20);
    // The area has to be empty without a sub-menu, or the text could be counted as the chevron.
    EXPECT_EQ(countPixels(plain, arrowArea, testing::isVisible), 0);
    EXPECT_GT(countPixels(withArrow, arrowArea, [](juce::Colour p) { return near(p, 0xffa0a0a0, 10); }), 3);
    const auto arrow = extentOf(withArrow.getClippedImage(arrowArea), testing::isVisible);
    // The extent is measured in the crop, which starts at row 1, so 1 is added to compare it with
    // the middle of the 22 px row.
    EXPECT_NEAR(arrow.getCentreY() + 1, 11, 1);
}

TEST_F(MenuDrawingTest, TheMenuBarIsFlatWithContrastingEdgesAndItsItemsLightUp)
{
    juce::MenuBarComponent bar;
    bar.setBounds(0, 0, 120, 20);
    const auto image =
        draw(120, 20, [&](juce::Graphics& g) { lookAndFeel.drawMenuBarBackground(g, 120, 20, false, bar); });
    const auto fill = juce::Colour(0xff1e1e1e).withAlpha(juce::uint8(0x66));
    // The edge is derived from the translucent fill, so a change of the fill's alpha moves both
    // expected colours.
    const auto edge = fill.contrasting(0.15f);
    EXPECT_LE(colourDistance(image.getPixelAt(60, 0), edge, true), 3);
    EXPECT_LE(colourDistance(image.getPixelAt(60, 19), edge, true), 3);
    EXPECT_LE(colourDistance(image.getPixelAt(60, 1), fill, true), 3);
    EXPECT_LE(colourDistance(image.getPixelAt(60, 18), fill, true), 3);

    const auto itemImage = [&](bool over, bool open) {
        return draw(60, 20, [&](juce::Graphics& g) {
            lookAndFeel.drawMenuBarItem(g, 60, 20, 0, "File", over, open, over, bar);
        });
    };
    // The point lies near the right end and above the letters, so it shows the fill and not the
    // text.
    EXPECT_EQ(itemImage(false, false).getPixelAt(58, 2).getAlpha(), 0);
    EXPECT_TRUE(near(itemImage(true, false).getPixelAt(58, 2), 0xff646464));
    EXPECT_TRUE(near(itemImage(false, true).getPixelAt(58, 2), 0xff646464));
    const auto text = extentOf(itemImage(false, false), testing::isVisible);
    // Text centred in the 60 px would start much further right, so this shows that it is set at
    // the left.
    EXPECT_LE(text.getX(), 3);
}

TEST_F(MenuDrawingTest, TextEditorsKeepTheFamilysBackgroundOutsideAlertWindows)
{
    juce::TextEditor editor;
    editor.setBounds(0, 0, 80, 24);
    // Red must not show up in the image: the background keeps the family's colour even when the
    // editor sets its own. The green outline colour, in contrast, is used.
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xffff0000));
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff00ff00));
    const auto paint = [&](juce::TextEditor& e) {
        return draw(80, 24, [&](juce::Graphics& g) {
            lookAndFeel.fillTextEditorBackground(g, 80, 24, e);
            lookAndFeel.drawTextEditorOutline(g, 80, 24, e);
        });
    };

    auto image = paint(editor);
    EXPECT_TRUE(near(image.getPixelAt(40, 12), 0xff1e1e1e));
    EXPECT_TRUE(near(image.getPixelAt(40, 0), 0xff00ff00));
    EXPECT_TRUE(near(image.getPixelAt(0, 12), 0xff00ff00));

    // Disabled or read-only: no outline when disabled, the plain one when read-only.
    editor.setEnabled(false);
    image = paint(editor);
    EXPECT_TRUE(near(image.getPixelAt(40, 0), 0xff1e1e1e));
    // Enabled again first, so that the next check sees the effect of read-only alone.
    editor.setEnabled(true);
    editor.setReadOnly(true);
    image = paint(editor);
    EXPECT_TRUE(near(image.getPixelAt(40, 0), 0xff00ff00));
    // (Inside alert windows, which need a display: ComboBoxDisplayTest.)
}
} // namespace
} // namespace linqora::widgets
