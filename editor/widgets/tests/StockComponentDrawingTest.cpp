/*
 * Checks how the look-and-feel lays out and draws stock JUCE components: file browser, table
 * header, concertina panel, resizer bar, level meter, property section header and toolbar. Apart
 * from the file browser, which is built for real and measured, the cases call a drawing method
 * directly on a transparent image and then count pixels or measure the painted extent. The cases
 * sit in one table of named lambdas run by a single test. The fixture makes its look-and-feel the
 * desktop default, so components created in a case pick it up.
 */
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::colourDistance;
using testing::countPixels;
using testing::extentOf;

class StockComponentDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    // The order matters: pending messages are delivered while the look-and-feel is still in place,
    // and the desktop lets go of it before the fixture destroys it. The desktop only points to the
    // default look-and-feel and does not own it.
    void TearDown() override
    {
        testing::ChangeMessageCounter::deliverPending();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    LookAndFeelVostrel lookAndFeel;
};

// The image starts fully transparent, so a pixel with any alpha afterwards was painted by the
// callback.
juce::Image draw(int width, int height, const std::function<void(juce::Graphics&)>& paint)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    paint(g);
    return image;
}

// Allows a distance of 3, because a translucent colour such as 0x3cc8c8c8 loses some precision
// when stored premultiplied in an ARGB image and read back.
bool is(juce::Colour c, juce::Colour expected)
{
    return colourDistance(c, expected, true) <= 3;
}

// Returns the first direct child of the type, or null if there is none. Deeper descendants are not
// searched.
template <typename Type>
Type* childOfType(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<Type*>(child))
            return typed;
    return nullptr;
}

// The override is empty because the base class leaves it pure virtual; only the bounds of this
// component matter here.
struct Preview : juce::FilePreviewComponent
{
    void selectedFileChanged(const juce::File&) override {}
};

// The file browser lays its parts out through the look-and-feel whenever it
// is resized: the real browser, with and without a preview.
void checkFileBrowser(bool withPreview)
{
    // Declared before the browser so that it outlives it: the browser uses the preview through a
    // pointer and does not own it.
    Preview preview;
    juce::FileBrowserComponent browser(juce::FileBrowserComponent::openMode
                                           | juce::FileBrowserComponent::canSelectFiles,
                                       juce::File::getSpecialLocation(juce::File::tempDirectory), nullptr,
                                       withPreview ? &preview : nullptr);
    browser.setBounds(0, 0, 400, 300);
    auto* pathBox = childOfType<juce::ComboBox>(browser);
    auto* filenameBox = childOfType<juce::TextEditor>(browser);
    auto* goUp = childOfType<juce::DrawableButton>(browser);
    auto* list = childOfType<juce::FileListComponent>(browser);
    // A failed assertion returns from this function only, which keeps the lines below from using a
    // null pointer; the remaining cases still run.
    ASSERT_TRUE(pathBox != nullptr && filenameBox != nullptr && goUp != nullptr && list != nullptr);
    // There is a margin of 20 on both sides: the path box ends at 330, the up button follows after
    // 6 px and ends at 380 = 400 - 20. The file name box ends at 380 too and leaves 5 px below it.
    EXPECT_EQ(pathBox->getBounds(), juce::Rectangle<int>(20, 5, 310, 22));
    EXPECT_EQ(goUp->getBounds(), juce::Rectangle<int>(336, 5, 44, 22));
    EXPECT_EQ(filenameBox->getBounds(), juce::Rectangle<int>(40, 273, 340, 22));
    if (withPreview)
    {
        // The preview takes a third of the inner width, 360 / 3 = 120, and the list keeps the
        // other 240. The preview fills the height from 27 to 273, while the list stays 10 px
        // inside that at both ends.
        EXPECT_EQ(preview.getBounds(), juce::Rectangle<int>(260, 27, 120, 246));
        EXPECT_EQ(list->getBounds(), juce::Rectangle<int>(20, 37, 240, 226));
    }
    else
    {
        EXPECT_EQ(list->getBounds(), juce::Rectangle<int>(20, 37, 360, 226));
    }
    EXPECT_EQ(pathBox->findColour(juce::ComboBox::backgroundColourId), juce::Colour(0xff2b2b2b));
    EXPECT_EQ(pathBox->findColour(juce::ComboBox::arrowColourId), juce::Colour(0xfff0f0f0));
    EXPECT_EQ(filenameBox->findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xff2b2b2b));
    EXPECT_EQ(goUp->getName(), "up");
    EXPECT_EQ(goUp->getStyle(), juce::DrawableButton::ImageOnButtonBackground);
    // The button shows its arrow as a path, so the colour has to be read from the path's fill.
    auto* arrow = dynamic_cast<juce::DrawablePath*>(goUp->getNormalImage());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getFill().colour, juce::Colour(0xff555555));
}

TEST_F(StockComponentDrawingTest, StockComponentsDrawInTheFamilysLook)
{
    struct Case
    {
        const char* what;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"file browser 400 x 300 without a preview", [] { checkFileBrowser(false); }},
        {"file browser 400 x 300 with a preview", [] { checkFileBrowser(true); }},
        {"file rows colour the list's text",
         [this] {
             // The list's constructor needs a thread, but the case neither starts it nor scans a
             // directory; the row's contents are passed in by hand.
             juce::TimeSliceThread thread("rows");
             juce::DirectoryContentsList contents(nullptr, thread);
             juce::FileListComponent list(contents);
             // The image is dropped, because the subject is a side effect: drawing a row sets the
             // text colour on the list itself. isColourSpecified tells that apart from a colour
             // merely found through the look-and-feel.
             draw(200, 20, [&](juce::Graphics& g) {
                 lookAndFeel.drawFileBrowserRow(g, 200, 20, {}, "kick.wav", nullptr, "1 KB", "today", false, false,
                                                0, list);
             });
             EXPECT_TRUE(list.isColourSpecified(juce::DirectoryContentsDisplayComponent::textColourId));
             EXPECT_EQ(list.findColour(juce::DirectoryContentsDisplayComponent::textColourId),
                       juce::Colour(0xfff0f0f0));
         }},
        {"table header: one 2-px separator per visible column, hover and press change nothing",
         [this] {
             juce::TableHeaderComponent header;
             header.addColumn("One", 1, 60);
             header.addColumn("Two", 2, 80);
             header.addColumn("Hidden", 3, 30);
             header.addColumn("Three", 4, 50);
             header.setColumnVisible(3, false);
             header.setBounds(0, 0, 220, 24);
             const auto image =
                 draw(220, 24, [&](juce::Graphics& g) { lookAndFeel.drawTableHeaderBackground(g, header); });
             const auto separator = juce::Colour(0x3cc8c8c8);
             // The visible columns end at 60, 140 and 190, and a separator fills the last 2 px of
             // each. The hidden column takes no width and gets none. With rows 4 to 19 covered, a
             // separator has 2 x 16 = 32 pixels.
             for (int x : {58, 138, 188})
                 EXPECT_EQ(countPixels(image, {x, 0, 2, 24}, [&](juce::Colour c) { return is(c, separator); }), 32)
                     << x;
             // The total proves that nothing besides the three separators was painted.
             EXPECT_EQ(countPixels(image, image.getBounds(), testing::isVisible), 3 * 32);
             EXPECT_EQ(extentOf(image, testing::isVisible), juce::Rectangle<int>(58, 4, 132, 16));

             const auto column = [&](bool over, bool down, int flags) {
                 return draw(80, 24, [&](juce::Graphics& g) {
                     lookAndFeel.drawTableHeaderColumn(g, header, "Name", 1, 80, 24, over, down, flags);
                 });
             };
             const auto plain = column(false, false, 0);
             // Opaque text pixels are all the fixed heading grey.
             const auto notGrey = [](juce::Colour c) {
                 // Fainter pixels at the glyph edges are left out, since their colour is imprecise
                 // after premultiplying.
                 return c.getAlpha() > 0x80 && colourDistance(c, juce::Colour(0xff656565)) > 3;
             };
             EXPECT_EQ(countPixels(plain, plain.getBounds(), notGrey), 0);
             // Without this, a header that drew no text at all would pass the check above.
             EXPECT_GT(countPixels(plain, plain.getBounds(), testing::isVisible), 10);
             for (const auto& other : {column(true, false, 0), column(false, true, 0), column(true, true, 0)})
             {
                 int differing = 0;
                 for (int y = 0; y < 24; ++y)
                     for (int x = 0; x < 80; ++x)
                         differing += plain.getPixelAt(x, y) != other.getPixelAt(x, y) ? 1 : 0;
                 EXPECT_EQ(differing, 0);
             }
         }},
        {"sort triangles point up when sorted forwards and down when backwards",
         [this] {
             juce::TableHeaderComponent header;
             // The column name is empty, so whatever gets painted is the triangle.
             const auto triangle = [&](int flags) {
                 const auto image = draw(80, 24, [&](juce::Graphics& g) {
                     lookAndFeel.drawTableHeaderColumn(g, header, {}, 1, 80, 24, false, false, flags);
                 });
                 return image;
             };
             const auto forwards = triangle(juce::TableHeaderComponent::sortedForwards);
             const auto backwards = triangle(juce::TableHeaderComponent::sortedBackwards);
             const auto dark = [](juce::Colour c) { return c.getAlpha() > 0; };
             const auto area = extentOf(forwards, dark);
             ASSERT_FALSE(area.isEmpty());
             // In the strip of height / 2 at the right of the area, 2 px inside it.
             EXPECT_GE(area.getX(), 80 - 4 - 12 + 2);
             EXPECT_LE(area.getRight(), 80 - 4 - 2);
             const auto widthOfRow = [&](const juce::Image& image, int y) {
                 return countPixels(image, {0, y, 80, 1}, [](juce::Colour c) { return c.getAlpha() > 0x40; });
             };
             // A triangle pointing up is wider near its bottom. The rows compared are one in from
             // either end, because the outermost rows may hold only faint edge pixels; getBottom()
             // is exclusive, hence the 2.
             EXPECT_GT(widthOfRow(forwards, area.getBottom() - 2), widthOfRow(forwards, area.getY() + 1));
             const auto back = extentOf(backwards, dark);
             EXPECT_GT(widthOfRow(backwards, back.getY() + 1), widthOfRow(backwards, back.getBottom() - 2));
         }},
        {"concertina: rounded top corners only on the first panel, hover doubles the white",
         [this] {
             juce::ConcertinaPanel concertina;
             auto* first = new juce::Component();
             auto* second = new juce::Component();
             // Passing true hands the component over to the concertina panel, which deletes it.
             concertina.addPanel(0, first, true);
             concertina.addPanel(1, second, true);
             const auto header = [&](juce::Component& panel, bool over) {
                 return draw(100, 20, [&](juce::Graphics& g) {
                     lookAndFeel.drawConcertinaPanelHeader(g, {0, 0, 100, 20}, over, false, concertina, panel);
                 });
             };
             const auto top = header(*first, false);
             const auto other = header(*second, false);
             EXPECT_LT(top.getPixelAt(0, 0).getAlpha(), 10);
             // A quarter of the alpha fits an edge that runs half a pixel inside the area in both
             // directions: 0.5 x 0.5 of the pixel is covered, and 51 / 4 is 12. On the first panel
             // the rounding cuts the same corner away further.
             EXPECT_NEAR(other.getPixelAt(0, 0).getAlpha(), 51 / 4, 4);
             EXPECT_NEAR(top.getPixelAt(1, 18).getAlpha(), 51, 2);
             EXPECT_NEAR(other.getPixelAt(1, 1).getAlpha(), 51, 2);
             EXPECT_NEAR(top.getPixelAt(50, 10).getAlpha(), 51, 2);
             // The alpha under the mouse is 102 = 2 x 51.
             EXPECT_NEAR(header(*first, true).getPixelAt(50, 10).getAlpha(), 102, 2);
         }},
        {"resizer bar 10 x 200",
         [this] {
             const auto bar = [&](bool over) {
                 return draw(10, 200, [&](juce::Graphics& g) {
                     lookAndFeel.drawStretchableLayoutResizerBar(g, 10, 200, true, over, false);
                 });
             };
             const auto dim = [](juce::Colour c) { return is(c, juce::Colour(0xff2b2b2b)); };
             const auto lit = [](juce::Colour c) { return is(c, juce::Colour(0xff646464)); };
             const auto idle = bar(false);
             EXPECT_EQ(extentOf(idle, testing::isVisible), juce::Rectangle<int>(2, 0, 6, 200));
             EXPECT_EQ(countPixels(idle, {4, 0, 2, 200}, dim), 400);
             EXPECT_EQ(countPixels(idle, {2, 83, 6, 34}, dim), 6 * 34);
             EXPECT_EQ(countPixels(idle, {0, 0, 2, 83}, testing::isVisible), 0);
             EXPECT_EQ(countPixels(idle, idle.getBounds(), lit), 0);
             // Under the mouse the inside of the grip lights up, one pixel in from its edge on
             // every side: 4 x 32 at (3, 84).
             EXPECT_EQ(extentOf(bar(true), lit), juce::Rectangle<int>(3, 84, 4, 32));
             EXPECT_EQ(countPixels(bar(true), {3, 84, 4, 32}, lit), 4 * 32);
         }},
        {"level meter at 1.0 and 0.0",
         [this] {
             const auto meter = [&](float level) {
                 return draw(74, 20, [&](juce::Graphics& g) { lookAndFeel.drawLevelMeter(g, 74, 20, level); });
             };
             const auto full = meter(1.0f);
             const auto empty = meter(0.0f);
             // An unlit segment is the light colour at about half alpha over the dark ground, so
             // the expected value is that blend. The last segment looks like the others when unlit
             // and turns red only when lit.
             const auto unlit =
                 juce::Colour(0xff1e1e1e).overlaidWith(juce::Colour(0xfff0f0f0).withAlpha(juce::uint8(0x80)));
             for (int i = 0; i < 7; ++i)
             {
                 // The seven segments are 10 px apart from x 2 on, so the samples fall on the
                 // middles 7, 17 and so on up to 67.
                 const int x = 2 + i * 10 + 5;
                 EXPECT_TRUE(is(full.getPixelAt(x, 10), juce::Colour(i < 6 ? 0xfff0f0f0 : 0xffff0000))) << i;
                 EXPECT_LE(colourDistance(empty.getPixelAt(x, 10), unlit), 3) << i;
             }
         }},
        {"property section headers: the name in the label colour after the open/close box",
         [this] {
             const auto image = draw(200, 20, [&](juce::Graphics& g) {
                 lookAndFeel.drawPropertyPanelSectionHeader(g, "AUDIO", true, 200, 20);
             });
             // Box side 15 at inset 2.5: the name starts at 2 x 2.5 + 15 + 2 = 22.
             const auto bright = [](juce::Colour c) { return c.getAlpha() > 0xc0 && c.getBrightness() > 0.9f; };
             // Clipping at x 20 keeps the box out of the measurement; the 20 is added back below.
             // The name may start up to 2 px after 22, as a glyph need not touch its left edge.
             const auto name = extentOf(image.getClippedImage({20, 0, 180, 20}), bright);
             ASSERT_FALSE(name.isEmpty());
             EXPECT_GE(name.getX() + 20, 22);
             EXPECT_LE(name.getX() + 20, 24);
             EXPECT_GT(countPixels(image, {0, 0, 20, 20}, testing::isVisible), 0);
         }},
        {"toolbar fill is flat",
         [this] {
             juce::Toolbar toolbar;
             const auto image =
                 draw(100, 30, [&](juce::Graphics& g) { lookAndFeel.paintToolbarBackground(g, 100, 30, toolbar); });
             const auto fill = juce::Colour(0x661e1e1e);
             // The fill counts as flat because all 3000 pixels match the one translucent colour.
             EXPECT_EQ(countPixels(image, image.getBounds(), [&](juce::Colour c) { return is(c, fill); }), 100 * 30);
         }},
    };
    for (const auto& c : cases)
    {
        // The trace adds the case's description to a failure inside the lambda, whose own line
        // would not say which row was running.
        SCOPED_TRACE(c.what);
        c.check();
    }
}
} // namespace
} // namespace linqora::widgets
