/*
 * Checks the text labels, the state light, the "None" entry and the SVG icon mainly by drawing
 * them into an image and reading pixels back. Each test builds its own widgets under the
 * look-and-feel that the fixture installs, sets bounds and colours, takes a snapshot, then
 * measures colours, alpha or the extent of the lit pixels. Fills and shapes are compared exactly
 * or nearly so, while text gets ranges, since glyph edges are blended. Mouse handling is tested
 * without a real pointer: eventOn builds the events, the test calls the handlers directly, and
 * MouseRecorder as the parent notes what arrives.
 */
#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/SmallIndicators.h"

#include "PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::countPixels;
using testing::extentOf;
using testing::isVisible;
using testing::maxAlpha;
using testing::snapshotOf;

// As in a program: the look-and-feel is the default before any widget exists.
class LabelsTest : public testing::FamilyLookAndFeelTest
{
};

// Compares channel by channel, alpha included, and the tolerance itself still passes. A pixel with
// the right hue but another alpha therefore fails, which is why a half-transparent sample has to
// be made opaque before it is compared.
bool near(juce::Colour a, juce::Colour b, int tolerance = 2)
{
    // The channels are unsigned bytes but are promoted to int before the subtraction, so a
    // difference may go negative and std::abs sees its true size.
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance
           && std::abs(a.getBlue() - b.getBlue()) <= tolerance && std::abs(a.getAlpha() - b.getAlpha()) <= tolerance;
}

TEST_F(LabelsTest, EachLabelKindIsSetUpWithItsFontBorderAndJustification)
{
    // These labels must be declared ahead of the table, because its rows hold references to them
    // rather than copies.
    SmallLabel small("Cutoff");
    SneakyLabel sneaky("readout", "12");
    PanelHeadingLabel heading("FILTER");
    LargeLabel large("Title");
    struct Case
    {
        const char* what;
        juce::Label& label;
        juce::String name;
        juce::String typeface;
        float points;
        juce::BorderSize<int> border;
        int justification;
        float minimumScale; // the heading keeps JUCE's
    };
    // The heading's minimum scale is read from a fresh juce::Label instead of being written as a
    // number, so the row keeps matching the library's default. The read-out has no row; its name
    // and scale are checked after the loop.
    const Case cases[] = {
        {"small", small, "", "Grotesk Text 55", 10.0f, juce::BorderSize<int>(0), juce::Justification::centredLeft, 1.0f},
        {"heading", heading, "Heading", "Grotesk Text 65", 10.0f, juce::BorderSize<int>(1, 5, 1, 5),
         juce::Justification::centredLeft, juce::Label().getMinimumHorizontalScale()},
        {"large", large, "", "Grotesk Text 65", 40.0f, juce::BorderSize<int>(0), juce::Justification::topLeft, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.label.getName(), c.name);
        EXPECT_EQ(c.label.getFont().getTypefaceName(), c.typeface);
        // The height in points is computed from the font's stored height and its typeface, so it
        // is compared with a small tolerance and not for equality.
        EXPECT_NEAR(c.label.getFont().getHeightInPoints(), c.points, 1e-3f);
        EXPECT_EQ(c.label.getBorderSize(), c.border);
        EXPECT_EQ(c.label.getJustificationType().getFlags(), c.justification);
        EXPECT_FLOAT_EQ(c.label.getMinimumHorizontalScale(), c.minimumScale);
        EXPECT_FALSE(c.label.isOpaque());
    }
    EXPECT_EQ(small.getText(), "Cutoff");
    EXPECT_EQ(sneaky.getName(), "readout");
    EXPECT_FLOAT_EQ(sneaky.getMinimumHorizontalScale(), 1.0f);
    // The labels' own colour ids carry the look-and-feel's values.
    EXPECT_EQ(small.findColour(smallLabelTextColourId).getARGB(), 0xfff0f0f0u);
    EXPECT_EQ(small.findColour(smallLabelBackgroundColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(heading.findColour(panelHeadingLabelTextColourId).getARGB(), 0xff646464u);
}

// Background fill, text colour and outline of the labels that paint through
// the look-and-feel, sampled away from the text.
TEST_F(LabelsTest, LabelsPaintTheirFillTextAndOutlineColours)
{
    // Each colour has a single non-zero channel besides alpha, so fill, outline and the light grey
    // text can be told apart by looking at one channel.
    const juce::Colour red(0xffc00000), blue(0xff0000c0);
    SmallLabel small("Level");
    small.setBounds(0, 0, 120, 30);
    small.setColour(smallLabelBackgroundColourId, red);
    small.setColour(juce::Label::outlineColourId, blue);
    const auto image = snapshotOf(small);
    // The outline is one pixel on every edge, the fill inside it.
    for (const auto corner : {juce::Point<int>(0, 0), juce::Point<int>(119, 0), juce::Point<int>(0, 29),
                              juce::Point<int>(119, 29), juce::Point<int>(60, 0)})
        EXPECT_EQ(image.getPixelAt(corner.x, corner.y).getARGB(), blue.getARGB());
    // (1, 1) is the first pixel inside the outline, and (110, 25) lies far to the right of the
    // short text, so both must show the bare fill.
    EXPECT_EQ(image.getPixelAt(1, 1).getARGB(), red.getARGB());
    EXPECT_EQ(image.getPixelAt(110, 25).getARGB(), red.getARGB());
    // The text is the label's text colour over the fill.
    const auto white = juce::Colour(0xfff0f0f0);
    // Shrinking the area by one pixel leaves the outline out of the count. Edge pixels of the
    // letters are a mix of grey and red and fall outside the tolerance, so the limit is a handful
    // of fully covered pixels and not an exact number.
    EXPECT_GT(countPixels(image, image.getBounds().reduced(1), [&](juce::Colour c) { return near(c, white, 8); }), 5);

    // The read-out and the big title have no background of their own.
    SneakyLabel sneaky("readout", "127");
    sneaky.setBounds(0, 0, 60, 20);
    sneaky.setColour(sneakyLabelTextColourId, red);
    const auto sneakyImage = snapshotOf(sneaky);
    EXPECT_EQ(sneakyImage.getPixelAt(1, 1).getAlpha(), 0);
    // The text is red with no blue in it, also where its edges are partly transparent. A visible
    // pixel with more than a little blue would have to come from another text colour, a fill or an
    // outline, so the next count has to be zero.
    EXPECT_GT(countPixels(sneakyImage, sneakyImage.getBounds(), [&](juce::Colour c) { return near(c, red, 8); }), 5);
    EXPECT_EQ(countPixels(sneakyImage, sneakyImage.getBounds(),
                          [&](juce::Colour c) { return isVisible(c) && c.getBlue() > 0x20; }),
              0);

    LargeLabel large("Big");
    large.setBounds(0, 0, 200, 80);
    const auto largeImage = snapshotOf(large);
    // The last pixel of the 200 x 80 box, at the corner opposite the text, shows that the title
    // leaves the rest of its area transparent.
    EXPECT_EQ(largeImage.getPixelAt(199, 79).getAlpha(), 0);
    // Top left: the text starts in the upper half.
    const auto lit = extentOf(largeImage, isVisible);
    EXPECT_LT(lit.getX(), 6);
    EXPECT_LT(lit.getY(), 20);
}

TEST_F(LabelsTest, TextWidthIsTheFontsAndNeverSqueezed)
{
    SmallLabel small("Resonance");
    small.setBounds(0, 0, 150, 20);
    const auto lit = extentOf(snapshotOf(small), isVisible);
    const auto expected = small.getFont().getStringWidthFloat("Resonance");
    // The font reports the advance width, which includes the blank space beside the outer letters,
    // while the snapshot gives the inked width. The two agree within a few pixels; text squeezed
    // to fit or set in another size would miss by more.
    EXPECT_NEAR(lit.getWidth(), expected, 3.0f);
    EXPECT_LT(lit.getX(), 2);

    // Too narrow for the text: cut with an ellipsis at full width, not
    // squeezed into the box.
    SmallLabel narrow("Resonance Resonance");
    narrow.setBounds(0, 0, 60, 20);
    const auto narrowLit = extentOf(snapshotOf(narrow), isVisible);
    EXPECT_LE(narrowLit.getRight(), 60);
}

TEST_F(LabelsTest, HeadingTextStaysInsideItsBorderAndHalvesItsAlphaWhenDisabled)
{
    PanelHeadingLabel heading("A heading far too long for its box, cut at the border");
    // A height of 16 fits into the text area, which is 24 - 2 x 2 = 20 px high, so what limits the
    // drawing here is the width.
    heading.setFont(heading.getFont().withHeight(16.0f));
    heading.setBounds(0, 0, 200, 24);
    const auto enabled = snapshotOf(heading);
    const auto lit = extentOf(enabled, isVisible);
    // Text area: 10 px off the left and right, 2 px off the top and bottom.
    EXPECT_GE(lit.getX(), 10);
    // The insets are twice the label's border of 5 px at the sides and 1 px above and below. The
    // text may start up to 2 px later because of the blank space in front of the first letter.
    EXPECT_LE(lit.getX(), 12);
    EXPECT_LE(lit.getRight(), 190);
    EXPECT_GE(lit.getY(), 2);
    EXPECT_LE(lit.getBottom(), 22);
    // Some pixel must be almost fully covered at full alpha. This gives the disabled case below
    // its reference: half of 255 is about 0x80, and the lower limit of 0x70 allows for a letter
    // stem that doesn't quite cover a pixel.
    EXPECT_GE(maxAlpha(enabled), 0xf0);

    heading.setEnabled(false);
    const auto disabled = snapshotOf(heading);
    EXPECT_LE(maxAlpha(disabled), 0x80);
    EXPECT_GE(maxAlpha(disabled), 0x70);
    // The same grey, at half alpha.
    const auto sample = [&] {
        // Takes the first pixel from the top left that has nearly the whole half alpha, so that a
        // faint edge pixel with a badly rounded colour isn't used as the sample.
        for (int y = 0; y < disabled.getHeight(); ++y)
            for (int x = 0; x < disabled.getWidth(); ++x)
                if (disabled.getPixelAt(x, y).getAlpha() >= 0x70)
                    return disabled.getPixelAt(x, y);
        // With no such pixel the result is transparent black. Made opaque below, it is 0x64 = 100
        // away from the expected grey in each colour channel, so the comparison fails instead of
        // passing by accident.
        return juce::Colour();
    }();
    // Alpha was already checked, so it is set to full on both sides. The tolerance of 6 covers
    // rounding: at half alpha a premultiplied image stores 100 as about 50, and one stored step
    // then counts for two.
    EXPECT_TRUE(near(sample.withAlpha(1.0f), juce::Colour(0xff646464), 6)) << sample.toString();

    // One line fits even when the box is lower than the font.
    PanelHeadingLabel low("Low");
    low.setFont(low.getFont().withHeight(14.0f));
    low.setBounds(0, 0, 80, 12);
    // The insets leave 12 - 2 x 2 = 8 px of height for a font 14 px high. The text may be clipped,
    // but a few pixels of it have to appear.
    EXPECT_GT(countPixels(snapshotOf(low), {0, 0, 80, 12}, isVisible), 3);
}

TEST_F(LabelsTest, UnderAnotherLookAndFeelTheLabelsPaintNothing)
{
    // Declared before the labels so that it is destroyed after them, as a component doesn't own
    // the look-and-feel it is given.
    juce::LookAndFeel_V4 other;
    SmallLabel small("Text");
    SneakyLabel sneaky("readout", "Text");
    LargeLabel large("Text");
    for (juce::Label* label : std::vector<juce::Label*>{&small, &sneaky, &large})
    {
        label->setLookAndFeel(&other);
        // The red fill makes the small label's result meaningful: had it painted its background,
        // the whole box would be opaque and not just the letters.
        label->setColour(smallLabelBackgroundColourId, juce::Colours::red);
        label->setBounds(0, 0, 100, 50);
        EXPECT_EQ(maxAlpha(snapshotOf(*label)), 0) << label->getText();
        // Drops the pointer to the local look-and-feel, so the label goes back to the default one.
        label->setLookAndFeel(nullptr);
    }
}

// Records what reaches the knob behind its read-out.
struct MouseRecorder : juce::Component
{
    void mouseDown(const juce::MouseEvent& e) override { record("down", e); }
    void mouseDrag(const juce::MouseEvent& e) override { record("drag", e); }
    void mouseUp(const juce::MouseEvent& e) override { record("up", e); }
    void record(const char* kind, const juce::MouseEvent& e)
    {
        // The three lists grow together, so one index describes the same event in each of them.
        // The component pointers are borrowed and are good only while the widgets of the test
        // live.
        kinds.push_back(kind);
        positions.push_back(e.position);
        components.push_back(e.eventComponent);
    }
    std::vector<std::string> kinds;
    std::vector<juce::Point<float>> positions;
    std::vector<juce::Component*> components;
};

// Builds a left-button event that has the component as both its target and its origin. The press
// position and press time equal the current ones, so the distance dragged reads as zero even for a
// drag; the last argument alone marks the event as dragged.
juce::MouseEvent eventOn(juce::Component& component, juce::Point<float> position, int clicks, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &component, &component, now, position, now, clicks, dragged);
}

TEST_F(LabelsTest, SneakyLabelHandsPressesAndDragsToItsParent)
{
    MouseRecorder knob;
    SneakyLabel readout("readout", "64");
    knob.setBounds(0, 0, 60, 60);
    knob.addAndMakeVisible(readout);
    readout.setBounds(10, 40, 40, 16);
    // The first flag turns editing by single click off and the second turns editing by double
    // click on; the second half of the test relies on both.
    readout.setEditable(false, true);

    readout.mouseDown(eventOn(readout, {5.0f, 6.0f}, 1, false));
    // The point lies above the read-out. In the knob's coordinates it would be (5 + 10, -20 + 40)
    // = (15, 20), so a converted position could not be mistaken for the unchanged one.
    readout.mouseDrag(eventOn(readout, {5.0f, -20.0f}, 1, true));
    readout.mouseUp(eventOn(readout, {5.0f, -20.0f}, 1, true));
    EXPECT_EQ(knob.kinds, (std::vector<std::string>{"down", "drag", "up"}));
    // The same event: positions stay relative to the read-out.
    EXPECT_EQ(knob.positions[1], juce::Point<float>(5.0f, -20.0f));
    // The event still names the read-out as its component, so a parent that needs its own
    // coordinates has to convert the position itself.
    EXPECT_EQ(knob.components[0], &readout);

    // A single click does not edit the read-out; a double click does, with
    // no popup menu in the editor.
    readout.mouseDown(eventOn(readout, {5.0f, 6.0f}, 1, false));
    readout.mouseUp(eventOn(readout, {5.0f, 6.0f}, 1, false));
    EXPECT_FALSE(readout.isBeingEdited());
    // Called through the juce::Component base, where this handler is public. The call is virtual,
    // so the label's own handling still runs.
    static_cast<juce::Component&>(readout).mouseDoubleClick(eventOn(readout, {5.0f, 6.0f}, 2, false));
    ASSERT_TRUE(readout.isBeingEdited());
    // Stops the test here if there is no editor, because the next line dereferences the pointer.
    ASSERT_NE(readout.getCurrentTextEditor(), nullptr);
    EXPECT_FALSE(readout.getCurrentTextEditor()->isPopupMenuEnabled());

    // Without a parent the events go nowhere, and nothing fails.
    SneakyLabel alone("alone", "1");
    alone.mouseDown(eventOn(alone, {1.0f, 1.0f}, 1, false));
}

TEST_F(LabelsTest, LedShowsItsStateAsARingADiscOrNothing)
{
    Led led;
    led.setBounds(0, 0, 40, 30);
    led.backgroundColour = juce::Colour(0xff303030);
    // Diameter (int) (30 x 0.8) = 24 at (8, 3): centre (20, 15).
    const juce::uint32 discs[] = {0xff2dbc95, 0xffffff00, 0xffffa500, 0xffdf585e};
    // States 1 to 4 pick the disc colour at index state - 1. The disc spans y = 3 to 27, so (20,
    // 5) is just inside its top and (20, 1) just above it, which pins down the size as well as the
    // colour.
    for (int state = 1; state <= 4; ++state)
    {
        SCOPED_TRACE(state);
        led.state = state;
        const auto image = snapshotOf(led);
        EXPECT_EQ(image.getPixelAt(20, 15).getARGB(), discs[state - 1]);
        EXPECT_EQ(image.getPixelAt(20, 5).getARGB(), discs[state - 1]);
        EXPECT_EQ(image.getPixelAt(2, 2).getARGB(), 0xff303030u);
        EXPECT_EQ(image.getPixelAt(20, 1).getARGB(), 0xff303030u);
    }

    led.state = 0;
    auto image = snapshotOf(led);
    // State 0 leaves the centre in the background colour, which is what tells the ring from a
    // disc.
    EXPECT_EQ(image.getPixelAt(20, 15).getARGB(), 0xff303030u);
    // The ring crosses the horizontal through the centre at x = 8 and 32.
    const auto ringPixels = countPixels(image, {6, 14, 5, 3}, [](juce::Colour c) { return c.getRed() > 0x50; });
    EXPECT_GT(ringPixels, 0);
    // The ring's edge is blended with the background, so the tolerance is wide. It still asks for
    // at least 0x80 - 0x30 = 0x50 in each colour channel, clearly above the background's 0x30.
    EXPECT_TRUE(near(image.getPixelAt(8, 15), juce::Colour(0xff808080), 0x30)) << image.getPixelAt(8, 15).toString();

    // Values outside 0 to 4, negative ones included, must leave the plain background: no ring, no
    // disc and no colour read from beyond the known states.
    for (const int other : {5, -1, 99})
    {
        led.state = other;
        image = snapshotOf(led);
        EXPECT_EQ(countPixels(image, image.getBounds(), [](juce::Colour c) { return c.getARGB() != 0xff303030u; }), 0)
            << other;
    }
}

TEST_F(LabelsTest, ItalicComponentDrawsNoneByWhetherItIsTheCurrentChoice)
{
    ItalicComponent none;
    int w = 0, h = 0;
    none.getIdealSize(w, h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 21);

    none.setBounds(0, 0, 120, 21);
    const auto plain = snapshotOf(none);
    const auto lit = extentOf(plain, isVisible);
    EXPECT_GE(lit.getX(), 8);
    EXPECT_LE(lit.getX(), 10);
    // Not the current choice: grey; no highlight fill behind it.
    EXPECT_EQ(plain.getPixelAt(110, 2).getAlpha(), 0);
    // The grey text has 0xa0 in red, so a limit of 0xa8 lets it through and catches the white of
    // the current choice. Faint pixels are left out because their colour is rounded too coarsely
    // to judge.
    EXPECT_EQ(countPixels(plain, plain.getBounds(), [](juce::Colour c) { return c.getAlpha() > 0x80 && c.getRed() > 0xa8; }),
              0);
    EXPECT_GT(countPixels(plain, plain.getBounds(), [](juce::Colour c) { return near(c, juce::Colour(0xffa0a0a0), 4); }), 0);

    // The current choice: white, in the bold cut, so wider.
    none.isCurrent = true;
    const auto current = snapshotOf(none);
    EXPECT_GT(countPixels(current, current.getBounds(), [](juce::Colour c) { return near(c, juce::Colour(0xfff0f0f0), 4); }), 0);
    const auto boldWidth = juce::Font("Grotesk Text 75", 10.0f, 0).withPointHeight(10.0f).getStringWidthFloat("None");
    const auto italicWidth = juce::Font("Grotesk Text 56", 10.0f, 0).withPointHeight(10.0f).getStringWidthFloat("None");
    // Makes sure that the two cuts really differ in width. If both names ended up at the same
    // fallback typeface, the widths would be equal and the measurements below could not tell one
    // from the other.
    EXPECT_GT(boldWidth, italicWidth);
    EXPECT_NEAR(extentOf(current, isVisible).getWidth(), boldWidth, 3.0f);
    EXPECT_NEAR(lit.getWidth(), italicWidth, 3.0f);

    // Narrower than 17 px: a text area of zero width, nothing drawn.
    none.setBounds(0, 0, 16, 21);
    EXPECT_EQ(maxAlpha(snapshotOf(none)), 0);
}

TEST_F(LabelsTest, SvgIconFitsItsPictureAndPaintsNothingWithoutOne)
{
    // A red square on a 10 x 10 canvas, fitted centred into 60 x 30: 30 x 30
    // in the middle.
    const juce::String svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                             R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    // The icon is given a pointer and a byte count, and the count leaves out the terminating zero.
    // The string stays alive for the whole test, so the pointer remains valid.
    SvgIcon icon(svg.toRawUTF8(), svg.getNumBytesAsUTF8());
    ASSERT_NE(icon.drawable, nullptr);
    EXPECT_EQ(icon.placement, juce::RectanglePlacement::centred);
    icon.setBounds(0, 0, 60, 30);
    const auto image = snapshotOf(icon);
    EXPECT_EQ(image.getPixelAt(30, 15).getARGB(), 0xffff0000u);
    // The scale is the smaller of 60 / 10 and 30 / 10, so 3, and the square starts at (60 - 30) /
    // 2 = 15. This pixel is just inside its top left corner, while x = 5 and x = 55 fall into the
    // empty strips at the sides.
    EXPECT_EQ(image.getPixelAt(17, 2).getARGB(), 0xffff0000u);
    EXPECT_EQ(image.getPixelAt(5, 15).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(55, 15).getAlpha(), 0);
    const auto lit = extentOf(image, isVisible);
    EXPECT_EQ(lit, juce::Rectangle<int>(15, 0, 30, 30));

    // Placed at the left instead.
    icon.placement = juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid;
    // A new snapshot is enough to show the change; the bounds are not set again after the
    // placement is assigned.
    EXPECT_EQ(extentOf(snapshotOf(icon), isVisible), juce::Rectangle<int>(0, 0, 30, 30));

    const char garbage[] = "neither an image nor a drawing";
    // Here sizeof counts the terminating zero too, which makes no difference to data that can't be
    // read as a picture. The drawable stays null, and painting has to cope with that.
    SvgIcon broken(garbage, sizeof(garbage));
    EXPECT_EQ(broken.drawable, nullptr);
    broken.setBounds(0, 0, 20, 20);
    EXPECT_EQ(maxAlpha(snapshotOf(broken)), 0);
}
} // namespace
} // namespace linqora::widgets
