/*
 * Draws the look-and-feel's window parts into off-screen images and checks the pixels. Most tests
 * pass one drawing call to the fixture's draw(), which starts from a transparent image, and then
 * measure the result by sampling points, counting pixels or taking the extent of those that match
 * a colour. The call-out boxes are real components, so they are captured as snapshots instead.
 * Expected positions follow from the sizes passed in, so changing a size means working out the
 * sampled points again.
 */
#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/DocumentWindowButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include "FamilyLookAndFeelTest.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::widgets
{
namespace
{
using testing::colourDistance;
using testing::countPixels;
using testing::extentOf;
using testing::isVisible;
using testing::snapshotOf;

// Serves both as a background and as the expected colour of title text, button glyphs, call-out
// fills and the empty part of a progress bar.
constexpr juce::uint32 kDark = 0xff1e1e1e;

class WindowDrawingTest : public testing::FamilyLookAndFeelTest
{
protected:
    template <typename Draw>
    juce::Image draw(int width, int height, Draw&& paint)
    {
        // The last argument clears the image, so pixels that the callback leaves alone keep alpha
        // 0 and do not count as drawn.
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::Graphics g(image);
        paint(g);
        return image;
    }
};

// Antialiased edges are only partly opaque, so the most opaque pixel gives the truest reading of a
// glyph's colour. The first of equal pixels wins, and an empty image gives transparent black.
juce::Colour mostOpaquePixel(const juce::Image& image)
{
    juce::Colour best = juce::Colours::transparentBlack;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt(x, y);
    return best;
}

// The standalone program's main window: black, with minimise and close.
std::unique_ptr<juce::DocumentWindow> makeMainWindow(juce::Colour background)
{
    // The last argument keeps the window off the desktop, so no native window is created and it
    // never becomes the active one.
    auto window = std::make_unique<juce::DocumentWindow>(
        "Pembrak", background, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    window->setUsingNativeTitleBar(false);
    window->setSize(400, 200);
    return window;
}

TEST_F(WindowDrawingTest, TheTitleShowsOnlyOnABackgroundOtherThanItsOwnColour)
{
    for (const juce::uint32 background : {kDark, 0xff000000u})
    {
        SCOPED_TRACE(juce::String::toHexString(static_cast<juce::int64>(background)).toStdString());
        auto window = makeMainWindow(juce::Colour(background));
        const auto image = draw(400, 26, [&](juce::Graphics& g) {
            lookAndFeel.drawDocumentWindowTitleBar(*window, g, 400, 26, 0, 340, nullptr, false);
        });
        const auto isBackground = [&](juce::Colour c) { return colourDistance(c, juce::Colour(background)) <= 1; };
        // Whatever differs from the background counts as text. On kDark the letters have the
        // background's own colour, so none of the 400 * 26 = 10400 pixels may differ.
        const int text = 400 * 26 - countPixels(image, image.getBounds(), isBackground);
        if (background == kDark)
        {
            EXPECT_EQ(text, 0) << "no visible title with the default colours";
            continue;
        }
        // Dark grey letters on black, centred in the title space.
        const auto letters = extentOf(image, [](juce::Colour c) { return c.getBrightness() > 0.02f; });
        EXPECT_GT(text, 40);
        // The letters' red is 0x1e, so a limit of 0x1f leaves one step for rounding and rules out
        // anything lighter.
        EXPECT_EQ(countPixels(image, image.getBounds(), [](juce::Colour c) { return c.getRed() > 0x1f; }), 0);
        EXPECT_GT(countPixels(image, image.getBounds(),
                              [](juce::Colour c) { return colourDistance(c, juce::Colour(kDark)) <= 1; }),
                  5);
        // 200 is half of the 400 px window. The middle of the 340 px title space would be 170,
        // well outside the tolerance.
        EXPECT_NEAR(letters.getCentreX(), 200, 3) << "centred in the window";
    }
}

TEST_F(WindowDrawingTest, TheTitleIconShowsAtReducedOpacityWhileNoWindowIsActive)
{
    auto window = makeMainWindow(juce::Colours::black);
    juce::Image icon(juce::Image::ARGB, 32, 32, true);
    icon.clear(icon.getBounds(), juce::Colours::white);
    // The dimmed icon belongs to the inactive state, so the test stops here if the window is
    // active.
    ASSERT_FALSE(window->isActiveWindow());
    const auto image = draw(400, 26, [&](juce::Graphics& g) {
        lookAndFeel.drawDocumentWindowTitleBar(*window, g, 400, 26, 10, 300, &icon, true);
    });
    // On the left of the title space: an icon as high as the font, 4 px
    // wider, then the name.
    const juce::Font font(26.0f * 0.65f);
    // 26 * 0.65 = 16.9, cut to 16, is the height expected of the icon.
    const int ih = static_cast<int>(font.getHeight());
    // The threshold of 0x40 lies between the dark title letters and the dimmed icon, so the extent
    // covers the icon alone.
    const auto drawn = extentOf(image, [](juce::Colour c) { return c.getRed() > 0x40; });
    // The slot is 4 px wider than the 16 px icon, which leaves 2 px on each side of it.
    EXPECT_EQ(drawn.getX(), 10 + 2);
    EXPECT_EQ(drawn.getHeight(), ih);
    // x = 10 + 8 = 18 and y = 13, half the bar's height, fall well inside the icon. White at 0.6
    // over black is 0.6 * 255 = 153.
    const auto pixel = image.getPixelAt(10 + ih / 2, 13);
    EXPECT_NEAR(pixel.getRed(), 153, 2) << "white at 0.6 on black";
}

TEST_F(WindowDrawingTest, WindowButtonsDrawAGlyphInTheMiddleSquareWhiteUnderTheMouse)
{
    struct Kind
    {
        int type;
        const char* name;
    };
    for (const Kind kind : {Kind{juce::DocumentWindow::closeButton, "close"},
                            Kind{juce::DocumentWindow::minimiseButton, "minimise"},
                            Kind{juce::DocumentWindow::maximiseButton, "maximise"}})
    {
        SCOPED_TRACE(kind.name);
        // The factory returns a raw pointer that the caller owns.
        std::unique_ptr<juce::Button> made(lookAndFeel.createDocumentWindowButton(kind.type));
        auto* button = dynamic_cast<LookAndFeelVostrel_DocumentWindowButton*>(made.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getName(), kind.name);
        EXPECT_EQ(button->colour, juce::Colour(kDark));
        button->setSize(30, 30);
        for (const bool over : {false, true})
        {
            const auto image = draw(30, 30, [&](juce::Graphics& g) { button->paintButton(g, over, false); });
            const auto glyph = extentOf(image, isVisible);
            // In a 30 px button the glyph square is 12 px wide and starts at (30 - 12) / 2 = 9.
            // Only the width has a lower bound, so a flat glyph passes too.
            EXPECT_TRUE(juce::Rectangle<int>(9, 9, 12, 12).contains(glyph)) << glyph.toString();
            EXPECT_GE(glyph.getWidth(), 11);
            const auto colour = mostOpaquePixel(image);
            EXPECT_GT(colour.getAlpha(), 0xc0);
            EXPECT_LE(colourDistance(colour, over ? juce::Colours::white : juce::Colour(kDark)), 2);
        }
    }
    // An unknown button type gives null, so callers have to check the result.
    EXPECT_EQ(lookAndFeel.createDocumentWindowButton(0), nullptr);
    // Doubling the width does not enlarge the square; it only moves it to the new centre, (60 -
    // 12) / 2 = 24.
    EXPECT_EQ(LookAndFeelVostrel_DocumentWindowButton::glyphArea(60, 30),
              juce::Rectangle<float>(24.0f, 9.0f, 12.0f, 12.0f));
}

TEST_F(WindowDrawingTest, TooltipsSitBelowTheMouseAndAreMovedInsideTheirArea)
{
    const juce::String text("Cutoff frequency");
    const auto layout = lookAndFeel.layoutTooltipText(text);
    // The box adds 14 px to the text's width and 6 px to its height, and the casts drop any
    // fraction.
    const int w = static_cast<int>(layout.getWidth() + 14.0f);
    const int h = static_cast<int>(layout.getHeight() + 6.0f);
    // Also makes sure that the corner case below really overflows to the right: 1270 + 50 is past
    // 1280.
    EXPECT_GT(w, 50);
    const juce::Rectangle<int> screen(0, 0, 1280, 1024);
    // The left edge lines up with the mouse and the top lies 24 px below it.
    EXPECT_EQ(lookAndFeel.getTooltipBounds(text, {100, 100}, screen), juce::Rectangle<int>(100, 124, w, h));
    // Near the bottom-right corner: moved inside, not flipped to the mouse's
    // other side.
    EXPECT_EQ(lookAndFeel.getTooltipBounds(text, {1270, 1015}, screen),
              juce::Rectangle<int>(1280 - w, 1024 - h, w, h));
    // A long text wraps at 400.
    EXPECT_LE(lookAndFeel.layoutTooltipText(juce::String::repeatedString("word ", 200)).getWidth(), 400.0f);
}

TEST_F(WindowDrawingTest, TooltipsAreGreyWithDarkTextAndNoOutline)
{
    const auto image = draw(120, 20, [&](juce::Graphics& g) { lookAndFeel.drawTooltip(g, "Cutoff", 120, 20); });
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colour(0xff646464)) << "the outline is transparent";
    EXPECT_EQ(image.getPixelAt(4, 10), juce::Colour(0xff646464));
    // The background's red is 0x64, so anything under 0x40 belongs to the letters. The stricter
    // 0x30 below asks for nearly solid strokes, not just blended edges.
    const auto text = extentOf(image, [](juce::Colour c) { return c.getRed() < 0x40; });
    EXPECT_NEAR(text.getCentreX(), 60, 2) << "centred";
    EXPECT_GT(countPixels(image, text, [](juce::Colour c) { return c.getRed() < 0x30; }), 10);
}

TEST_F(WindowDrawingTest, BothCallOutBoxesFillTheirOutlineOverAShadow)
{
    juce::Component parent;
    parent.setBounds(0, 0, 600, 400);
    // Both boxes refer to this content without owning it, so it is declared ahead of them. The two
    // scopes make sure the first box is gone before the second takes the content over.
    juce::Component content;
    content.setSize(100, 60);
    const juce::Rectangle<int> target(250, 40, 40, 20);

    // JUCE's: translucent fill and outline over a black shadow.
    {
        juce::CallOutBox box(content, target, &parent);
        const auto image = snapshotOf(box);
        // The content paints nothing itself, so its centre shows the box's fill.
        const auto inside = box.getLocalPoint(&content, content.getLocalBounds().getCentre());
        const auto fill = image.getPixelAt(inside.x, inside.y);
        EXPECT_GT(fill.getAlpha(), 0xcc);
        EXPECT_LT(colourDistance(fill, juce::Colour(kDark)), 8);
        const auto bubble = box.getLocalArea(&content, content.getLocalBounds()).expanded(4);
        // 3 px below the bubble, where only the shadow is drawn; hence an alpha above 0 but well
        // short of the fill's.
        const auto shadow = image.getPixelAt(bubble.getCentreX(), bubble.getBottom() + 3);
        EXPECT_GT(shadow.getAlpha(), 0);
        EXPECT_LT(shadow.getAlpha(), 0xb2);
        EXPECT_EQ(shadow.getRed(), 0) << "black";
        box.removeFromDesktop();
    }
    // Puts the shared content back to the identity transform, so nothing from the first box can
    // affect the second one's geometry.
    content.setTransform({});

    // The family's own: an opaque fill, grey strokes, a shadow in the dark
    // background colour.
    {
        CustomCallOutBox box(content, target, &parent);
        const auto image = snapshotOf(box);
        // The outline includes the arrow, which points up at the target. Moving the top down to 4
        // px above the content cuts the arrow off, so the centre and edges are those of the body.
        const auto body = box.getOutline().getBounds().withTop(box.getLocalArea(&content, content.getLocalBounds()).getY() - 4.0f);
        EXPECT_EQ(image.getPixelAt(30, static_cast<int>(body.getCentreY())), juce::Colour(kDark));
        const auto edge = image.getPixelAt(static_cast<int>(body.getX()), static_cast<int>(body.getCentreY()));
        EXPECT_LT(colourDistance(edge, juce::Colour(0xff646464)), 4);
        EXPECT_EQ(edge.getAlpha(), 0xff);
        const auto shadow = image.getPixelAt(static_cast<int>(body.getCentreX()), static_cast<int>(body.getBottom()) + 3);
        EXPECT_GT(shadow.getAlpha(), 0);
        EXPECT_LT(shadow.getAlpha(), 0xb4);
        // getPixelAt() undoes the alpha premultiplication, so the shadow's colour can be compared
        // although it is translucent. The red limit below is what tells it from black.
        EXPECT_LT(colourDistance(shadow, juce::Colour(kDark)), 8) << "dark grey, not black";
        EXPECT_GT(shadow.getRed(), 0x10);

        // Its colours are the box's own ids.
        box.setColour(CustomCallOutBox::backgroundColourId, juce::Colour(0xff2dbc95));
        EXPECT_EQ(snapshotOf(box).getPixelAt(30, static_cast<int>(body.getCentreY())), juce::Colour(0xff2dbc95));
    }
}

TEST_F(WindowDrawingTest, ProgressBarsAreCircularWhenSquareAndLinearWithoutText)
{
    // The bar keeps a reference to this variable, so it is declared first and outlives the bar.
    double progress = 0.5;
    juce::ProgressBar bar(progress);
    const auto paint = [&](int w, int h, const juce::String& text) {
        bar.setSize(w, h);
        return draw(w, h, [&](juce::Graphics& g) { lookAndFeel.drawProgressBar(g, bar, w, h, progress, text); });
    };

    const auto linear = paint(100, 20, "50%");
    // At 0.5 the fill ends at x = 50, so x = 25 is filled and x = 75 is not.
    EXPECT_EQ(linear.getPixelAt(25, 10), juce::Colour(0xff646464)) << "filled to the progress";
    EXPECT_EQ(linear.getPixelAt(75, 10), juce::Colour(kDark));
    const auto linearPlain = paint(100, 20, {});
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            differing += linear.getPixelAt(x, y) != linearPlain.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the linear bar draws no text";

    // The circular indicator: a ring, so the centre stays empty without text.
    const auto ring = paint(20, 20, {});
    EXPECT_FALSE(isVisible(ring.getPixelAt(10, 10)));
    // One visible point of the two is enough, so the check does not depend on where the arc
    // currently stands.
    EXPECT_TRUE(isVisible(ring.getPixelAt(10, 3)) || isVisible(ring.getPixelAt(3, 10)));
    const auto bigRing = paint(60, 60, {});
    const auto bigRingText = paint(60, 60, "50");
    // Comparing the same middle square with and without text cancels out whatever the ring itself
    // draws there.
    EXPECT_GT(countPixels(bigRingText, {20, 20, 20, 20}, isVisible),
              countPixels(bigRing, {20, 20, 20, 20}, isVisible))
        << "the circular indicator shows its text";
}

TEST_F(WindowDrawingTest, ScrollBarsAreFlatWithADarkenedThumbThatLightensUnderTheMouse)
{
    struct Case
    {
        bool vertical;
        bool over;
        juce::Point<int> inThumb;
        juce::Point<int> outside;
        juce::uint32 thumb;
    };
    // The thumb starts at 10 and is 30 long, so it covers 10 to 40: 25 is its middle and 70 is
    // bare track. The other coordinate, 3, is the middle of the 6 px thickness.
    const Case cases[] = {
        {true, false, {3, 25}, {3, 70}, 0xff858585},
        {true, true, {3, 25}, {3, 70}, 0xff9d9d9d},
        {false, false, {25, 3}, {70, 3}, 0xff858585},
        {false, true, {25, 3}, {70, 3}, 0xff9d9d9d},
    };
    EXPECT_EQ(lookAndFeel.getDefaultScrollbarWidth(), 6);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.vertical ? "vertical" : "horizontal") + (c.over ? ", mouse over" : ""));
        juce::ScrollBar bar(c.vertical);
        const int w = c.vertical ? 6 : 100;
        const int h = c.vertical ? 100 : 6;
        bar.setSize(w, h);
        const auto image = draw(w, h, [&](juce::Graphics& g) {
            lookAndFeel.drawScrollbar(g, bar, 0, 0, w, h, c.vertical, 10, 30, c.over, false);
        });
        EXPECT_EQ(image.getPixelAt(c.inThumb.x, c.inThumb.y), juce::Colour(c.thumb));
        EXPECT_EQ(image.getPixelAt(c.outside.x, c.outside.y), juce::Colour(0xff646464));
        // An exact colour match, so a blended or inset edge would make the extent smaller than the
        // full thumb.
        const auto thumb = extentOf(image, [&](juce::Colour p) { return p == juce::Colour(c.thumb); });
        EXPECT_EQ(thumb, c.vertical ? juce::Rectangle<int>(0, 10, 6, 30) : juce::Rectangle<int>(10, 0, 30, 6))
            << "square corners, no inset";
    }
}

TEST_F(WindowDrawingTest, TheCornerResizerDrawsFourDiagonalLines)
{
    const auto image = draw(100, 100, [&](juce::Graphics& g) { lookAndFeel.drawCornerResizer(g, 100, 100, false, false); });
    // Lines of thickness 5 from (100 i, 101) to (101, 100 i), i = 0, 0.3, 0.6, 0.9.
    for (const float i : {0.0f, 0.3f, 0.6f, 0.9f})
    {
        SCOPED_TRACE(i);
        // The middle of each line, where x equals y. For i = 0.3 that is (30 + 101) / 2 = 65.5, so
        // pixel 65 is sampled.
        const float mid = (100.0f * i + 101.0f) / 2.0f;
        EXPECT_EQ(image.getPixelAt(static_cast<int>(mid), static_cast<int>(mid)), juce::Colour(0xff555555));
    }
    EXPECT_FALSE(isVisible(image.getPixelAt(30, 30))) << "nothing above the first line";
    // Along each line x + y is 100 i + 101, so the second and third lines have sums of 131 and
    // 161. The centre of this pixel sums to 146, halfway between and about 10.6 px from each, far
    // beyond half the thickness.
    EXPECT_FALSE(isVisible(image.getPixelAt(65, 80))) << "nothing between two lines";

    const auto small = draw(16, 16, [&](juce::Graphics& g) { lookAndFeel.drawCornerResizer(g, 16, 16, true, false); });
    // At this size only a minimum opacity is required, not the exact colour. This call also has
    // the mouse-over flag set.
    EXPECT_GT(testing::maxAlpha(small), 0x40);
    EXPECT_FALSE(isVisible(small.getPixelAt(2, 2)));
}
} // namespace
} // namespace linqora::widgets
