/*
 * Checks three pieces of the editor's logo area: the strip with a mark and two texts, the
 * functions that cut a rectangle into slices, and the footer logo that opens a web address. The
 * component tests share one pattern: setSize lays the component out, then the geometry is read
 * back or the component is painted into an image whose pixels are counted. The slice tests work on
 * rectangles alone, so they use plain TEST without the look-and-feel fixture. Expected rectangles
 * are written out by hand, and where weights do not divide evenly they include the pixels left
 * unassigned.
 */
#include "editor/widgets/LineLayout.h"
#include "editor/widgets/LogoPart.h"
#include "editor/widgets/VostrelImageLogoComponent.h"

#include "platform/desktop/UrlOpener.h"

#include "FamilyLookAndFeelTest.h"
#include "MouseEvents.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::countPixels;
using testing::snapshotOf;

// An empty subclass gives these tests their own suite name while they keep the set-up of the
// shared fixture.
class LogoPartsTest : public testing::FamilyLookAndFeelTest
{
};

// --- LogoPart ---------------------------------------------------------------

TEST_F(LogoPartsTest, StripWidthsGiveTheLogoSquareAndTheTwoTextAreas)
{
    struct Case
    {
        int width;
        // Side of the square at the left end. At a height of 40 it is 38, or the strip's width
        // where that is smaller, as in the 30 px case.
        int square;
        juce::Rectangle<int> family;
        juce::Rectangle<int> name;
    };
    // At 200 px the square takes 38 and the first text 80, which leaves 200 - 118 = 82 for the
    // second. At 100 px there are 62 left after the square, so the first text is cut to 62 and the
    // second gets an empty area at the right end.
    const Case cases[] = {
        {30, 30, {30, 0, 0, 40}, {30, 0, 0, 40}},
        {200, 38, {38, 0, 80, 40}, {118, 0, 82, 40}},
        {100, 38, {38, 0, 62, 40}, {100, 0, 0, 40}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        LogoPart strip(juce::Colour(0xfff0f0f0), "Pembrak");
        strip.setSize(c.width, 40);
        EXPECT_EQ(strip.getFamilyArea(), c.family);
        EXPECT_EQ(strip.getNameArea(), c.name);
        // Fitted into (2, 2, square - 4, height - 4), proportions kept, centred.
        const auto target = juce::Rectangle<float>(2.0f, 2.0f, static_cast<float>(c.square - 4), 36.0f);
        const auto bounds = strip.getLogo().getBounds();
        // An empty mark would make the checks below meaningless, so the test stops here.
        ASSERT_FALSE(bounds.isEmpty());
        EXPECT_TRUE(target.expanded(0.01f).contains(bounds)) << bounds.toString();
        // One side has to reach the target's full length. Together with the containment check
        // above, this shows that the mark has the largest size that fits.
        EXPECT_TRUE(std::abs(bounds.getWidth() - target.getWidth()) < 0.01f
                    || std::abs(bounds.getHeight() - target.getHeight()) < 0.01f)
            << bounds.toString();
        EXPECT_NEAR(bounds.getCentreX(), target.getCentreX(), 0.01f);
        EXPECT_NEAR(bounds.getCentreY(), target.getCentreY(), 0.01f);
    }
}

TEST_F(LogoPartsTest, EveryResizeRefitsTheMarkToTheCurrentSquare)
{
    LogoPart strip(juce::Colour(0xfff0f0f0), "Pembrak");
    strip.setSize(200, 40);
    const auto first = strip.getLogo().getBounds();
    // Squeezed to nothing and back: the mark is not lost or shrunk cumulatively.
    for (const int width : {30, 4, 0, 120, 200})
        strip.setSize(width, 40);
    // The comparison is exact, so the last resize has to fit the mark from its original outline.
    // Refitting the outline left by the previous size could not recover from the width of 0.
    EXPECT_EQ(strip.getLogo().getBounds(), first);
    // At 3 px the target would be 3 - 4 = -1 px wide, so the mark has to come out empty.
    strip.setSize(3, 40);
    EXPECT_TRUE(strip.getLogo().getBounds().isEmpty());
}

TEST_F(LogoPartsTest, MarkAndTextsArePaintedInTheStripsColour)
{
    const juce::Colour colour(0xff2dbc95);
    LogoPart strip(colour, "Pembrak");
    strip.setSize(200, 40);
    const auto image = snapshotOf(strip);
    // The alpha limit leaves out the soft edges, so the counts below rest on nearly solid pixels.
    auto inColour = [colour](juce::Colour c) { return testing::colourDistance(c, colour) < 8 && c.getAlpha() > 200; };
    EXPECT_GT(countPixels(image, {0, 0, 38, 40}, inColour), 50);
    EXPECT_GT(countPixels(image, strip.getFamilyArea(), inColour), 20);
    EXPECT_GT(countPixels(image, strip.getNameArea(), inColour), 20);
    // Nothing is drawn but in the one colour (edges only fade it).
    EXPECT_EQ(countPixels(image, image.getBounds(),
                          [colour](juce::Colour c) {
                              // Faint pixels are skipped because JUCE stores ARGB images
                              // premultiplied, and a low alpha does not give the exact colour
                              // back.
                              return c.getAlpha() > 64 && testing::colourDistance(c, colour) > 8;
                          }),
              0);
}

// --- Line layout ------------------------------------------------------------

using vostrel::SliceItem;
using Slices = std::array<juce::Rectangle<int>, 3>;

TEST(LineLayoutTest, SlicesTakeFixedLengthsAndShareTheRestByWeight)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> area;
        // Each pair is an amount and a kind. Kind 0 takes the amount as pixels, kind 1 takes it as
        // a weight, and another number, such as the 7 below, is passed over.
        std::array<SliceItem, 3> items;
        Slices expected;
    };
    // No slice of the areas below can have this negative corner, so a slice that was skipped can
    // be told from one that was set to empty.
    const juce::Rectangle<int> untouched(-1, -1, 1, 1);
    // In the first case 300 - 100 = 200 px are shared by weights 1 and 2. The shares are 66.7 and
    // 133.3, cut to 66 and 133, and the last pixel stays unassigned.
    const Case cases[] = {
        {"fixed 100, weights 1 and 2", {0, 0, 300, 40}, {{{100, 0}, {1, 1}, {2, 1}}},
         {{{0, 0, 100, 40}, {100, 0, 66, 40}, {166, 0, 133, 40}}}},
        {"offset area", {10, 5, 300, 40}, {{{1, 1}, {100, 0}, {2, 1}}},
         {{{10, 5, 66, 40}, {76, 5, 100, 40}, {176, 5, 133, 40}}}},
        {"a fixed length beyond what is left is cut", {0, 0, 150, 20}, {{{100, 0}, {80, 0}, {10, 0}}},
         {{{0, 0, 100, 20}, {100, 0, 50, 20}, {150, 0, 0, 20}}}},
        {"another kind gets nothing and takes nothing", {0, 0, 300, 40}, {{{100, 0}, {50, 7}, {1, 1}}},
         {{{0, 0, 100, 40}, untouched, {100, 0, 200, 40}}}},
        {"no weight: empty shares", {0, 0, 300, 40}, {{{100, 0}, {0, 1}, {0, 1}}},
         {{{0, 0, 100, 40}, {100, 0, 0, 40}, {100, 0, 0, 40}}}},
        {"fixed beyond the area: empty shares", {0, 0, 100, 40}, {{{150, 0}, {1, 1}, {1, 1}}},
         {{{0, 0, 100, 40}, {100, 0, 0, 40}, {100, 0, 0, 40}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Slices slices{untouched, untouched, untouched};
        vostrel::layoutSlices(c.area, c.items, slices);
        EXPECT_EQ(slices, c.expected);
    }
}

TEST(LineLayoutTest, TheVerticalAxisCutsFromTheTop)
{
    using vostrel::internal::Orientation;
    const juce::Rectangle<int> area(0, 0, 40, 300);
    EXPECT_EQ(vostrel::internal::getWidthOrHeightFunction(Orientation::vertical)(area), 300);
    EXPECT_EQ(vostrel::internal::getWidthOrHeightFunction(Orientation::horizontal)(area), 40);
    // The remove function shortens the rectangle it is given, so it works on a copy and area stays
    // whole for the layout below.
    auto rest = area;
    // Asking for 500 of 300 px returns the whole area and leaves an empty rest.
    EXPECT_EQ(vostrel::internal::getRemoveFunction(Orientation::vertical)(rest, 500), area);
    EXPECT_TRUE(rest.isEmpty());

    Slices slices;
    vostrel::layoutSlicesAlong(Orientation::vertical, area, std::array<SliceItem, 3>{{{100, 0}, {1, 1}, {2, 1}}},
                               slices);
    EXPECT_EQ(slices, (Slices{{{0, 0, 40, 100}, {0, 100, 40, 66}, {0, 166, 40, 133}}}));
}

TEST(LineLayoutTest, SplitRectangleDropsAGapBetweenNeighbours)
{
    using vostrel::internal::Orientation;
    struct Case
    {
        const char* what;
        juce::Rectangle<int> area;
        std::array<SliceItem, 3> items;
        Slices expected;
    };
    // The three-part form: horizontal, 4 px apart.
    const Case threes[] = {
        {"three equal weights: 92 px shared, 2 px left over", {0, 0, 100, 20}, {{{1, 1}, {1, 1}, {1, 1}}},
         {{{0, 0, 30, 20}, {34, 0, 30, 20}, {68, 0, 30, 20}}}},
        {"fixed 10, weights 1 and 2", {0, 0, 200, 20}, {{{10, 0}, {1, 1}, {2, 1}}},
         {{{0, 0, 10, 20}, {14, 0, 60, 20}, {78, 0, 121, 20}}}},
        {"offset area", {30, 7, 100, 20}, {{{1, 1}, {1, 1}, {1, 1}}},
         {{{30, 7, 30, 20}, {64, 7, 30, 20}, {98, 7, 30, 20}}}},
        {"weights that no longer fit get nothing", {0, 0, 50, 20}, {{{50, 0}, {1, 1}, {1, 1}}},
         {{{0, 0, 50, 20}, {50, 0, 0, 20}, {50, 0, 0, 20}}}},
        {"gaps alone take more than the area", {0, 0, 6, 20}, {{{1, 1}, {1, 1}, {1, 1}}},
         {{{0, 0, 0, 20}, {4, 0, 0, 20}, {6, 0, 0, 20}}}},
    };
    // In the first case two gaps of 4 leave 92 px, so each share is 30 and the slices start at 0,
    // 34 and 68. In the last one the first gap takes 4 of the 6 px and the second gets the
    // remaining 2, which puts the empty slices at 0, 4 and 6.
    for (const auto& c : threes)
    {
        SCOPED_TRACE(c.what);
        Slices slices;
        vostrel::splitRectangle(c.area, c.items, slices);
        EXPECT_EQ(slices, c.expected);
    }

    struct TwoCase
    {
        const char* what;
        juce::Rectangle<int> area;
        std::array<SliceItem, 2> items;
        Orientation orientation;
        int gap;
        std::array<juce::Rectangle<int>, 2> expected;
    };
    // With a gap of 5 and a fixed 20, the weighted slice gets 100 - 25 = 75 px and starts at 25
    // along the chosen axis.
    const TwoCase twos[] = {
        {"fixed 20 and a weight, vertically, 5 apart", {0, 0, 40, 100}, {{{20, 0}, {1, 1}}}, Orientation::vertical,
         5, {{{0, 0, 40, 20}, {0, 25, 40, 75}}}},
        {"the same horizontally", {0, 0, 100, 40}, {{{20, 0}, {1, 1}}}, Orientation::horizontal, 5,
         {{{0, 0, 20, 40}, {25, 0, 75, 40}}}},
        {"no gap", {0, 0, 100, 40}, {{{1, 1}, {3, 1}}}, Orientation::horizontal, 0,
         {{{0, 0, 25, 40}, {25, 0, 75, 40}}}},
    };
    for (const auto& c : twos)
    {
        SCOPED_TRACE(c.what);
        std::array<juce::Rectangle<int>, 2> slices;
        vostrel::splitRectangle(c.area, c.items, slices, c.orientation, c.gap);
        EXPECT_EQ(slices, c.expected);
    }
}

// --- VostrelImageLogoComponent ------------------------------------------------

TEST_F(LogoPartsTest, TheFooterLogoFillsItsComponentAndLetsClicksThrough)
{
    VostrelImageLogoComponent logo;
    logo.setSize(112, 24);
    ASSERT_NE(logo.logoIcon->drawable, nullptr);
    EXPECT_EQ(logo.logoIcon->getBounds(), logo.getLocalBounds());
    EXPECT_TRUE(logo.logoIcon->isVisible());
    EXPECT_EQ(logo.logoIcon->getParentComponent(), &logo);
    bool self = true, children = true;
    // Both flags start as true, so the checks pass only if the call really writes false. The icon
    // covers the whole component, and clicks have to reach the logo beneath it.
    logo.logoIcon->getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
    EXPECT_GT(countPixels(snapshotOf(logo), logo.getLocalBounds(), testing::isVisible), 100);
}

TEST_F(LogoPartsTest, AClickOnTheLogoOpensTheMakersAddressThroughTheDesktop)
{
    std::vector<std::string> opened;
    // While this object is in scope, addresses go to the callback, which records them. The vector
    // is declared first because the callback holds a reference to it.
    const desktop::ScopedUrlOpener opener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    VostrelImageLogoComponent logo;
    logo.setSize(112, 24);
    EXPECT_EQ(logo.webAddress.toString(true), "https://www.vostrel.example/");
    // The press by itself must open nothing; the address goes out on release at the same point.
    logo.mouseDown(testing::mouseAt(logo, {20.0f, 10.0f}));
    EXPECT_TRUE(opened.empty());
    logo.mouseUp(testing::mouseAt(logo, {20.0f, 10.0f}, {20.0f, 10.0f}, false));
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.vostrel.example/"});
}
} // namespace
} // namespace linqora::widgets
