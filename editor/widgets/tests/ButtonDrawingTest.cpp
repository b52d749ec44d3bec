/*
 * Paints the editor's buttons into offscreen images and compares single pixels with the colours
 * expected for each state. A test sets up a button's bounds, toggle state, enablement and hue,
 * hands the mouse states to the paint call as plain arguments, and then probes the fill, the
 * outline and the text. Fills and outlines are read at fixed points, while text is found by
 * searching an area for its strongest pixel or by measuring the extent of matching pixels. Bounds
 * have to be set before painting, because the image takes its size from the button. The expected
 * hue colours come from the fixture's look-and-feel, so the tests hold no copy of the palette.
 */
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/TabButtons.h"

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
using testing::maxAlpha;

class ButtonDrawingTest : public testing::FamilyLookAndFeelTest
{
};

// The shared measure for both near and strongestAgainst, so that the pixel a search picks and the
// check applied to it use the same metric and the same flag.
int distance(juce::Colour a, juce::Colour b)
{
    return testing::colourDistance(a, b, true);
}

::testing::AssertionResult near(juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    // The bound is inclusive: a distance of exactly the tolerance still passes.
    if (distance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    // Both colours are printed with their alpha, since several tests compare translucent pixels.
    return ::testing::AssertionFailure() << "0x" << actual.toDisplayString(true) << " is not 0x"
                                         << expected.toDisplayString(true) << " within " << tolerance;
}

// A button's own paint, in a transparent image of its size.
template <typename B>
juce::Image render(B& button, bool over = false, bool down = false)
{
    // The last argument clears the image, so a pixel the button leaves unpainted reads as alpha 0.
    // The checks for unpainted rows and for invisible buttons depend on this.
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g(image);
    // Painting directly leaves the real mouse out of it: over and down are whatever the caller
    // passes. JUCE declares paintButton protected in juce::Button, which is why this is a template
    // on the concrete type and not a function taking the base class.
    button.paintButton(g, over, down);
    return image;
}

// The pixel of the area that differs most from the fill: the heart of the text.
juce::Colour strongestAgainst(const juce::Image& image, juce::Rectangle<int> area, juce::Colour fill)
{
    // Starting from the fill, at distance 0, means that an area without any text returns the fill
    // itself, which then fails the comparison with the text colour. Among equally distant pixels
    // the first one found is kept.
    juce::Colour best = fill;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (distance(image.getPixelAt(x, y), fill) > distance(best, fill))
                best = image.getPixelAt(x, y);
    return best;
}

// Gives the opaque result of painting a translucent colour on a background, which is what a pixel
// read from the image holds.
juce::Colour over(juce::uint32 below, juce::Colour above)
{
    return juce::Colour(below).overlaidWith(above);
}

// Crosses both kinds of button with all states, so each expectation about fill and text holds for
// the two kinds alike; only the outline's background differs between them.
TEST_F(ButtonDrawingTest, ActionButtonsShowFillOutlineAndTextPerState)
{
    const juce::Colour white(0xfff0f0f0), dark(0xff1e1e1e), grey(0xff808080);
    // Alpha 0x57 is 87 of 255, about a third: over the dark fill, 30 + (240 - 30) * 87 / 255 gives
    // about 102 per channel.
    const juce::Colour hueOutline(0x57f0f0f0);
    struct State
    {
        const char* name;
        // JUCE counts a component as enabled only if its parents are too, so the last two flags
        // reach the same state by different routes, and both rows expect the same colours.
        bool on, over, down, enabled, parentEnabled;
        juce::Colour fill, outline, text;
    };
    // A button held down borrows the fill and text of one that is on but keeps the outline of one
    // that is off. Under the mouse its fill is dimmed to 240 * 0.9 = 216 per channel, while a
    // button that is merely hovered looks no different. Disabling changes the text alone.
    const State states[] = {
        {"off", false, false, false, true, true, dark, hueOutline, white},
        {"under the mouse", false, true, false, true, true, dark, hueOutline, white},
        {"down", false, false, true, true, true, white, hueOutline, dark},
        {"down under the mouse", false, true, true, true, true, white.withMultipliedBrightness(0.9f), hueOutline,
         dark},
        {"on", true, false, false, true, true, white, juce::Colour(0xff646464), dark},
        {"disabled", false, false, false, false, true, dark, hueOutline, grey},
        {"in a disabled parent", false, false, false, true, false, dark, hueOutline, grey},
    };
    struct Kind
    {
        const char* name;
        // A factory, so every state starts with a fresh button and nothing carries over from the
        // row before.
        std::function<std::unique_ptr<ActionButton>()> make;
        bool fillReachesTheEdge; // else the outline lies on the dark background
    };
    const Kind kinds[] = {
        {"ActionButton", [] { return std::make_unique<ActionButton>("OK", ""); }, false},
        {"FontActionButton", [] { return std::make_unique<FontActionButton>("OK"); }, true},
    };
    for (const auto& kind : kinds)
    {
        for (const auto& s : states)
        {
            SCOPED_TRACE(juce::String(kind.name) + ", " + s.name);
            // The parent is here for its enablement, which the last row of the table switches off.
            juce::Component parent;
            auto button = kind.make();
            parent.addAndMakeVisible(*button);
            button->setBounds(0, 0, 80, 24);
            button->setToggleState(s.on, juce::dontSendNotification);
            button->setEnabled(s.enabled);
            parent.setEnabled(s.parentEnabled);
            const auto image = render(*button, s.over, s.down);
            // The down fill under the mouse is computed in HSB, which rounds.
            EXPECT_TRUE(near(image.getPixelAt(4, 12), s.fill, 3));
            // The outline is translucent, so the expected colour depends on what lies beneath. For
            // a button held down, an ActionButton's edge is the outline over dark, about 102 per
            // channel, while a FontActionButton's is the outline over white and stays at 240.
            const auto outline = (kind.fillReachesTheEdge ? s.fill : dark).overlaidWith(s.outline);
            // The probes sit in the middle of the left and the top edge, away from the corners,
            // where the two sides would meet.
            EXPECT_TRUE(near(image.getPixelAt(0, 12), outline, 3));
            EXPECT_TRUE(near(image.getPixelAt(40, 0), outline, 3));
            // The area spans x 20 to 59 and y 4 to 19, clear of the outline. The wide tolerance
            // allows for antialiasing, as thin strokes may not reach the full text colour in any
            // pixel.
            EXPECT_TRUE(near(strongestAgainst(image, {20, 4, 40, 16}, s.fill), s.text, 0x30));
        }
    }

    // The outline takes the hue's bright shade; setHue also makes it the text
    // colour of a button that is on.
    ActionButton red("OK", "");
    red.setBounds(0, 0, 80, 24);
    red.setHue(0);
    const auto bright = lookAndFeel.getHueColours(0).bright;
    EXPECT_TRUE(near(render(red).getPixelAt(0, 12), over(0xff1e1e1e, bright.withAlpha(juce::uint8(0x57)))));
    red.setToggleState(true, juce::dontSendNotification);
    const auto onImage = render(red);
    // The search now runs against white, the fill of a button that is on. Searching against dark
    // would pick the fill itself.
    EXPECT_TRUE(near(strongestAgainst(onImage, {20, 4, 40, 16}, white), bright, 0x30));
}

// Measures where the caption lands for the default justification and for a left-aligned one.
TEST_F(ButtonDrawingTest, AnActionButtonsCaptionFollowsItsJustification)
{
    ActionButton button("OK", "");
    button.setBounds(0, 0, 120, 24);
    // The threshold of 128 lies above the outline's blended 102 and the fill's 30, so only text
    // pixels count and the extent is not stretched to the button's edges.
    const auto isText = [](juce::Colour c) { return c.getRed() > 0x80; };
    const auto centred = extentOf(render(button), isText);
    // The field is read while painting, so the next render shows the change without any further
    // call.
    button.justification = juce::Justification::centredLeft;
    const auto left = extentOf(render(button), isText);
    ASSERT_FALSE(centred.isEmpty());
    ASSERT_FALSE(left.isEmpty());
    // Half of the 120 px width is 60; the slack covers the uneven space around the letters.
    EXPECT_NEAR(centred.getCentreX(), 60, 3);
    // Two pixels from the left edge, the outline's column untouched.
    EXPECT_GE(left.getX(), 2);
    EXPECT_LE(left.getX(), 4);
}

TEST_F(ButtonDrawingTest, ColourfulButtonsTakeTheirHue)
{
    const auto& three = lookAndFeel.getHueColours(3);
    // The text of a button that is off is the hue's bright shade at alpha 0x57, blended here with
    // the dark fill it is painted on.
    const auto dimmed = three.dark.overlaidWith(three.bright.withAlpha(juce::uint8(0x57)));

    ColorfulActionButton action("OK", "");
    action.setBounds(0, 0, 80, 24);
    action.setHue(3);
    auto image = render(action);
    EXPECT_TRUE(near(image.getPixelAt(4, 12), three.dark));
    // No outline of its own: the fill reaches the edge.
    EXPECT_TRUE(near(image.getPixelAt(0, 12), three.dark));
    // A tighter tolerance than for white text, because the dimmed shade lies much closer to the
    // fill and a loose bound would prove little.
    EXPECT_TRUE(near(strongestAgainst(image, {20, 4, 40, 16}, three.dark), dimmed, 0x20));
    action.setToggleState(true, juce::dontSendNotification);
    image = render(action);
    EXPECT_TRUE(near(strongestAgainst(image, {20, 4, 40, 16}, three.dark), juce::Colour(0xfff0f0f0), 0x30));
    // Turning the button on changes its text only; the hue's dark shade remains the fill.
    EXPECT_TRUE(near(image.getPixelAt(4, 12), three.dark));

    // Past the palette's end everything is transparent.
    action.setToggleState(false, juce::dontSendNotification);
    action.setHue(18);
    EXPECT_EQ(maxAlpha(render(action)), 0);
    // The pressed and hovered states must not bring back any colour either.
    EXPECT_EQ(maxAlpha(render(action, true, true)), 0);

    ColourfulFontButton glyph(juce::String::charToString(0xf0c8), getFontAwesome); // a filled square
    // The square glyph covers the centre of the button but not its corner, so (0, 0) reads the
    // background and (15, 15) the glyph.
    glyph.setBounds(0, 0, 30, 30);
    glyph.setHue(3);
    image = render(glyph);
    EXPECT_TRUE(near(image.getPixelAt(0, 0), three.dark));
    EXPECT_TRUE(near(image.getPixelAt(15, 15), dimmed));
    glyph.setColour(colourfulFontButtonGlyphOnColourId, three.bright);
    glyph.setToggleState(true, juce::dontSendNotification);
    EXPECT_TRUE(near(render(glyph).getPixelAt(15, 15), three.bright));
    // A press alone keeps the colours of a button that is off, only darker.
    glyph.setToggleState(false, juce::dontSendNotification);
    // JUCE's darker(0.4f) divides the channels by 1.4 and leaves the alpha alone. It applies to
    // the translucent glyph colour before blending, and the dark background beneath is not
    // darkened. The button is also under the mouse here, so the press wins over the hover.
    EXPECT_TRUE(near(render(glyph, true, true).getPixelAt(15, 15),
                     three.dark.overlaidWith(three.bright.withAlpha(juce::uint8(0x57)).darker(0.4f))));
}

// Painting writes the size back into the button's public font, so the image is ignored here and
// the field is inspected instead.
TEST_F(ButtonDrawingTest, FontActionButtonDrawsAtFourteenPoints)
{
    FontActionButton button("+");
    button.setBounds(0, 0, 40, 40);
    button.font = getVostrelIconFont(30.0f);
    render(button);
    EXPECT_NEAR(button.font.getHeightInPoints(), 14.0f, 1e-3f);
    // Only the size is replaced; the typeface the owner chose has to survive.
    EXPECT_EQ(button.font.getTypefaceName(), getVostrelIconFont(30.0f).getTypefaceName());
    // The second round starts from a smaller font, which shows that 14 points is a fixed size and
    // not merely an upper limit.
    button.font = juce::Font(6.0f);
    render(button);
    EXPECT_NEAR(button.font.getHeightInPoints(), 14.0f, 1e-3f);
}

// Checks the height a FontButton passes to its font function, then that a real glyph keeps within
// the area those insets leave.
TEST_F(ButtonDrawingTest, FontButtonsAskForTheHeightTheirGlyphAreaAllows)
{
    struct Case
    {
        int width, height, inset, bottomInset, glyphHeight;
        float asked;
    };
    // With glyphHeight at -1 the height asked for is the button's height less twice the inset and
    // the bottom inset: 20 - 2 * 2 - 4 = 12 in the third row. A glyphHeight of 10 is passed on as
    // it is. In the last row the insets exceed the button, 3 - 4 = -1, and 0 is expected, not a
    // negative height.
    const Case cases[] = {
        {30, 20, 2, 0, -1, 16.0f}, {24, 24, 0, 0, -1, 24.0f}, {30, 20, 2, 4, -1, 12.0f},
        {24, 24, 0, 0, 10, 10.0f}, {3, 3, 2, 0, 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + "x" + juce::String(c.height) + " inset " + juce::String(c.inset));
        // Declared before the button because the button's font function writes to it by reference.
        std::vector<float> asked;
        FontButton button("Q", [&](float height) {
            asked.push_back(height);
            return getVostrelIconFont(height);
        });
        button.setBounds(0, 0, c.width, c.height);
        button.glyphInset = c.inset;
        button.glyphBottomInset = c.bottomInset;
        button.glyphHeight = c.glyphHeight;
        render(button);
        // One request in total means the constructor asks for no font and a paint asks just once.
        // The insets are set after construction, so an earlier request could not have known them.
        // The assertion also guards front() against an empty vector.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_FLOAT_EQ(asked.front(), c.asked);
    }

    // The glyph stays inside its area: inset on every side, more at the bottom.
    FontButton square(juce::String::charToString(0xf0c8), getFontAwesome);
    square.setBounds(0, 0, 40, 40);
    square.glyphInset = 6;
    square.glyphBottomInset = 10;
    const auto glyph = extentOf(render(square), [](juce::Colour c) { return c.getRed() > 0x80; });
    ASSERT_FALSE(glyph.isEmpty());
    // The area starts at (6, 6) and measures 40 - 2 * 6 = 28 wide and 40 - 2 * 6 - 10 = 18 high.
    EXPECT_TRUE(juce::Rectangle<int>(6, 6, 28, 18).contains(glyph)) << glyph.toString();
}

TEST_F(ButtonDrawingTest, FontButtonsPickTheirColourIdsByState)
{
    // Four clearly different colours, so that a mixed-up id cannot pass for the right one.
    const juce::Colour glyphOff(0xffc00000), glyphOn(0xff00c000), backOff(0xff0000c0), backOn(0xff808000);
    struct State
    {
        const char* name;
        bool on, over, down, enabled;
        juce::Colour background, glyph;
    };
    // A press switches an off button to both on colours and darkens the glyph; a hover brightens
    // the glyph alone. For glyphOff, with red at 192, brighter(0.4f) gives about (210, 73, 73).
    // The disabled row is hovered as well, yet expects only the dimming to 192 * 0.7, about 134,
    // so disablement overrides the hover.
    const State states[] = {
        {"off", false, false, false, true, backOff, glyphOff},
        {"under the mouse", false, true, false, true, backOff, glyphOff.brighter(0.4f)},
        {"down", false, true, true, true, backOn, glyphOn.darker(0.4f)},
        {"on", true, false, false, true, backOn, glyphOn},
        {"disabled", false, true, false, false, backOff, glyphOff.withMultipliedBrightness(0.7f)},
    };
    for (const auto& s : states)
    {
        SCOPED_TRACE(s.name);
        FontButton button(juce::String::charToString(0xf0c8), getFontAwesome);
        button.setBounds(0, 0, 30, 30);
        button.setColour(fontButtonGlyphColourId, glyphOff);
        button.setColour(fontButtonGlyphOnColourId, glyphOn);
        button.setColour(fontButtonBackgroundColourId, backOff);
        button.setColour(fontButtonBackgroundOnColourId, backOn);
        button.setToggleState(s.on, juce::dontSendNotification);
        button.setEnabled(s.enabled);
        const auto image = render(button, s.over, s.down);
        EXPECT_TRUE(near(image.getPixelAt(0, 0), s.background));
        EXPECT_TRUE(near(image.getPixelAt(15, 15), s.glyph, 3));
    }
}

// Places the switch's parts by probing pixels on both sides of their edges, for both orientations
// and for sizes smaller than the track.
TEST_F(ButtonDrawingTest, TheSlideSwitchPlacesTrackAndKnob)
{
    const auto& zero = lookAndFeel.getHueColours(0);
    // The two greys belong to a switch that is off. They hold although a hue is set in every case,
    // so the hue shows only once the switch is on.
    const juce::Colour background(0xff1e1e1e), track(0xff434343), knobOff(0xffababab);
    struct Probe
    {
        int x, y;
        juce::Colour colour;
    };
    struct Case
    {
        const char* name;
        int width, height;
        bool vertical, on;
        std::vector<Probe> probes;
    };
    // Upper bounds are exclusive: at 40 px wide the knob's last column is 27 and the track's first
    // is 28, and rows 4 and 14 already show the background. Turning the switch on moves the knob
    // to the right, or to the top if vertical, and swaps the greys for the hue's bright knob on
    // its dim track. At 20 px wide the knob spans x -2 to 9 and the track runs on to 21, so both
    // are cut off by the image.
    const Case cases[] = {
        // Track x 16..40, y 5..14; the knob the left 12 px when off.
        {"off", 40, 20, false, false,
         {{20, 9, knobOff}, {27, 9, knobOff}, {28, 9, track}, {39, 9, track}, {20, 4, background},
          {20, 14, background}, {15, 9, background}}},
        {"on", 40, 20, false, true, {{20, 9, zero.dim}, {27, 9, zero.dim}, {28, 9, zero.bright}, {39, 9, zero.bright}}},
        // Narrower than the track: it starts at x = -2.
        {"20 wide", 20, 20, false, false, {{0, 9, knobOff}, {9, 9, knobOff}, {10, 9, track}, {19, 9, track}}},
        // Track x 5..14, y 16..40; the knob the top 12 px when on.
        {"vertical on", 20, 40, true, true,
         {{9, 16, zero.bright}, {9, 27, zero.bright}, {9, 28, zero.dim}, {9, 39, zero.dim}, {4, 30, background},
          {14, 30, background}, {9, 15, background}}},
        {"vertical off", 20, 40, true, false, {{9, 27, track}, {9, 28, knobOff}, {9, 39, knobOff}}},
        {"vertical, 20 high", 20, 20, true, false, {{9, 0, track}, {9, 9, track}, {9, 10, knobOff}, {9, 19, knobOff}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LabeledOnOffButton button;
        button.setBounds(0, 0, c.width, c.height);
        button.vertical = c.vertical;
        button.setHue(0);
        button.setToggleState(c.on, juce::dontSendNotification);
        const auto image = render(button);
        for (const auto& p : c.probes)
            EXPECT_TRUE(near(image.getPixelAt(p.x, p.y), p.colour)) << "at " << p.x << "," << p.y;
    }
}

// The switch is disabled through its parent, as in the action button table, so it is the effective
// enablement that counts.
TEST_F(ButtonDrawingTest, ADisabledSlideSwitchHalvesTrackAndKnobButNotItsText)
{
    const auto& zero = lookAndFeel.getHueColours(0);
    juce::Component parent;
    LabeledOnOffButton button("SYNC");
    parent.addAndMakeVisible(button);
    button.setBounds(0, 0, 100, 20);
    button.setHue(0);
    button.setToggleState(true, juce::dontSendNotification);
    parent.setEnabled(false);
    const auto image = render(button);
    // At 100 px wide the track starts at 100 - 24 = 76 and the knob of a switch that is on at 88.
    // Column 80 therefore shows the track alone.
    EXPECT_TRUE(near(image.getPixelAt(80, 9), juce::Colour(0xff1e1e1e).overlaidWith(zero.dim.withAlpha(0.5f))));
    // At column 95 the knob lies over the track and both are half transparent, so the colours are
    // blended in painting order: background, track, knob.
    EXPECT_TRUE(near(image.getPixelAt(95, 9), juce::Colour(0xff1e1e1e)
                                                  .overlaidWith(zero.dim.withAlpha(0.5f))
                                                  .overlaidWith(zero.bright.withAlpha(0.5f))));
    // The area ends at x 59, before the track, and the text is expected at full strength even
    // though the switch is disabled.
    EXPECT_TRUE(near(strongestAgainst(image, {0, 0, 60, 20}, juce::Colour(0xff1e1e1e)), juce::Colour(0xfff0f0f0),
                     0x30));
    // The caption sits at the left, the vertical one centred at the top.
    const auto isText = [](juce::Colour c) { return c.getRed() > 0x80 && c.getGreen() > 0x80; };
    // The extent covers the whole image and may take in the knob too, so only its left edge says
    // something about the caption.
    const auto left = extentOf(image, isText);
    EXPECT_LE(left.getX(), 2);
    LabeledOnOffButton upright("SYNC");
    upright.setBounds(0, 0, 60, 50);
    upright.vertical = true;
    // At 50 px high the vertical track starts at y 50 - 24 = 26. Clipping there leaves just the
    // caption to measure.
    const auto top = extentOf(render(upright).getClippedImage({0, 0, 60, 26}), isText);
    EXPECT_NEAR(top.getCentreX(), 30, 3);
    EXPECT_LE(top.getY(), 4);
}

// Covers the two tab kinds: the plain tab through a table of states, the section tab in both
// toggle states.
TEST_F(ButtonDrawingTest, TabButtonsShowWhetherTheyAreSelected)
{
    struct State
    {
        const char* name;
        bool on, over, down;
        juce::Colour fill, text;
    };
    // A pressed tab already looks like a selected one. A hover brightens the text of an unselected
    // tab and leaves its fill alone.
    const State states[] = {
        {"off", false, false, false, juce::Colour(0xff2b2b2b), juce::Colour(0xff646464)},
        {"off under the mouse", false, true, false, juce::Colour(0xff2b2b2b), juce::Colour(0xff646464).brighter(0.4f)},
        {"down", false, true, true, juce::Colour(0xff1e1e1e), juce::Colour(0xfff0f0f0)},
        {"on", true, false, false, juce::Colour(0xff1e1e1e), juce::Colour(0xfff0f0f0)},
    };
    for (const auto& s : states)
    {
        SCOPED_TRACE(s.name);
        CustomTabButton tab("PAGE");
        tab.setBounds(0, 0, 80, 20);
        tab.setToggleState(s.on, juce::dontSendNotification);
        const auto image = render(tab, s.over, s.down);
        EXPECT_TRUE(near(image.getPixelAt(2, 2), s.fill));
        EXPECT_TRUE(near(strongestAgainst(image, {10, 2, 60, 16}, s.fill), s.text, 0x30));
    }

    CustomSectionTabButton section("MIXER");
    section.setBounds(0, 0, 80, 20);
    auto image = render(section);
    // The top four rows stay unpainted.
    EXPECT_EQ(maxAlpha(image.getClippedImage({0, 0, 80, 4})), 0);
    // Row 4 is the first painted row and row 19 the last, so the fill reaches the bottom edge.
    EXPECT_TRUE(near(image.getPixelAt(2, 4), juce::Colour(0xff2b2b2b)));
    EXPECT_TRUE(near(image.getPixelAt(2, 19), juce::Colour(0xff2b2b2b)));
    // The dimmed text works out at 43 + (240 - 43) * 87 / 255, about 110 per channel.
    const auto dimText = juce::Colour(0xff2b2b2b).overlaidWith(juce::Colour(0x57f0f0f0));
    const auto strongest = strongestAgainst(image, {0, 4, 80, 16}, juce::Colour(0xff2b2b2b));
    // Two one-sided checks replace a comparison with the exact shade: the text has to stand out
    // from the fill, yet may not be brighter than the dimmed colour allows, which full white at
    // 240 would be.
    EXPECT_GT(distance(strongest, juce::Colour(0xff2b2b2b)), 0x10);
    EXPECT_LE(strongest.getRed(), dimText.getRed() + 2);
    section.setToggleState(true, juce::dontSendNotification);
    image = render(section);
    EXPECT_EQ(maxAlpha(image.getClippedImage({0, 0, 80, 4})), 0);
    EXPECT_TRUE(near(image.getPixelAt(2, 10), juce::Colour(0xff1e1e1e)));
    EXPECT_TRUE(
        near(strongestAgainst(image, {0, 4, 80, 16}, juce::Colour(0xff1e1e1e)), juce::Colour(0xfff0f0f0), 0x30));
}

TEST_F(ButtonDrawingTest, ButtonBackgroundsAreFlatWithASquareOutline)
{
    const juce::Colour base(0xff3366cc);
    // The factor for a button without keyboard focus, which these buttons cannot have since they
    // are never put on the desktop.
    const auto plainFill = base.withMultipliedSaturation(0.9f);
    struct Case
    {
        const char* name;
        bool over, down, enabled;
        juce::Colour fill;
    };
    // Disabling halves the alpha and not the brightness, which stays visible because the image
    // behind is transparent. The row for a pressed button is hovered as well, so the stronger
    // contrast of 0.2 wins over 0.05.
    const Case cases[] = {
        {"normal", false, false, true, plainFill},
        {"under the mouse", true, false, true, plainFill.contrasting(0.05f)},
        {"down", true, true, true, plainFill.contrasting(0.2f)},
        {"disabled", false, false, false, plainFill.withMultipliedAlpha(0.5f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::TextButton button("B");
        button.setBounds(0, 0, 40, 20);
        button.setEnabled(c.enabled);
        // Each case needs a cleared image: the translucent fill of the disabled button would
        // otherwise blend with the one drawn before it.
        juce::Image image(juce::Image::ARGB, 40, 20, true);
        {
            juce::Graphics g(image);
            lookAndFeel.drawButtonBackground(g, button, base, c.over, c.down);
        }
        EXPECT_TRUE(near(image.getPixelAt(20, 10), c.fill));
    }
    // On a clear background the outline shows alone: 1 px from the half-pixel
    // edge inwards, in the outline colour, the corners square.
    juce::TextButton button("B");
    button.setBounds(0, 0, 40, 20);
    juce::Image image(juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g(image);
        // A fully transparent base colour keeps its alpha of 0 through the saturation change, so
        // no fill hides the outline.
        lookAndFeel.drawButtonBackground(g, button, juce::Colour(0x00000000), false, false);
    }
    // The line covers 0.5 to 1.5 px, so half of pixel 0 and half of pixel 1, which gives both an
    // alpha of about 0x80.
    for (const auto& at : {juce::Point<int>(0, 10), juce::Point<int>(1, 10), juce::Point<int>(20, 0)})
    {
        const auto edge = image.getPixelAt(at.x, at.y);
        // Forcing the alpha to full separates the two questions: the colour is compared here, the
        // coverage on the next line.
        EXPECT_TRUE(near(edge.withAlpha(1.0f), juce::Colour(0xff646464), 3)) << at.toString();
        EXPECT_NEAR(edge.getAlpha(), 0x80, 8) << at.toString();
    }
    // With square corners a quarter of pixel (0, 0) is covered, about 0x40, and three quarters of
    // pixel (1, 1), about 0xbf. A rounded corner would take coverage away from the outermost pixel
    // first.
    EXPECT_GT(image.getPixelAt(0, 0).getAlpha(), 0x20);
    EXPECT_GT(image.getPixelAt(1, 1).getAlpha(), 0x60);
    EXPECT_EQ(image.getPixelAt(20, 10).getAlpha(), 0);
}

TEST_F(ButtonDrawingTest, ToggleButtonsDrawASquareBoxWithTheTickFittedInside)
{
    juce::ToggleButton toggle("Loop");
    toggle.setBounds(0, 0, 120, 20);
    toggle.setToggleState(true, juce::dontSendNotification);
    auto image = testing::snapshotOf(toggle);
    // f = 15, side 16.5 at (4, 1.75): the tick fills the box less 4 and 5 px.
    const auto isTick = [](juce::Colour c) { return c.getAlpha() > 0xc0; };
    // The tick is opaque and the box outline only half so, which lets the threshold of 0xc0 pick
    // out the tick alone.
    const auto tick = extentOf(image.getClippedImage({0, 0, 22, 20}), isTick);
    ASSERT_FALSE(tick.isEmpty());
    // The box spans x 4 to 20.5 and y 1.75 to 18.25. Taking 4 px off at each side and 5 px off at
    // top and bottom leaves x 8 to 16.5 and y 6.75 to 13.25, and the tolerance of 1 covers the
    // fractions.
    EXPECT_NEAR(tick.getX(), 8, 1);
    EXPECT_NEAR(tick.getRight(), 17, 1);
    EXPECT_NEAR(tick.getY(), 7, 1);
    EXPECT_NEAR(tick.getBottom(), 13, 1);
    // The box: a square outline at half alpha, its corner included.
    EXPECT_TRUE(near(image.getPixelAt(4, 10), juce::Colour(0x80f0f0f0), 8));
    EXPECT_GT(image.getPixelAt(4, 2).getAlpha(), 0x40);
    // The caption starts past the box.
    const auto text = extentOf(image.getClippedImage({22, 0, 98, 20}), isTick);
    ASSERT_FALSE(text.isEmpty());
    // The extent is relative to the clipped image, so its offset of 22 is added back before
    // comparing.
    EXPECT_GE(text.getX() + 22, 26);

    toggle.setToggleState(false, juce::dontSendNotification);
    image = testing::snapshotOf(toggle);
    // The area lies inside the outline, x 6 to 17 and y 5 to 16, so even a faint trace of a tick
    // or a box fill would be counted.
    EXPECT_EQ(countPixels(image, {6, 5, 12, 12}, [](juce::Colour c) { return c.getAlpha() > 0; }), 0);

    toggle.setEnabled(false);
    image = testing::snapshotOf(toggle);
    // The caption of a disabled toggle is still drawn, at half alpha; a missing caption would give
    // 0 and fail too.
    EXPECT_NEAR(maxAlpha(image.getClippedImage({22, 0, 98, 20})), 0x80, 4);

    juce::LookAndFeel_V4 plain;
    // Paths are compared through their text form: the tick has the shape of JUCE's V4 look, scaled
    // by the same argument.
    EXPECT_EQ(lookAndFeel.getTickShape(0.75f).toString(), plain.getTickShape(0.75f).toString());
}

// With a look-and-feel that lacks the family's drawing methods, a button must still paint without
// failing: some fill themselves with the dark colour, some show their glyph, the others leave the
// image untouched.
TEST_F(ButtonDrawingTest, UnderAnotherLookAndFeelEachButtonDrawsOnlyWhatItDrawsAlone)
{
    juce::LookAndFeel_V4 plain;
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::Button>()> make;
        // The table holds base-class pointers, so each entry casts back to the type its own
        // factory built before it can reach paintButton.
        std::function<juce::Image(juce::Button&)> draw;
        std::function<void(const juce::Image&)> check;
    };
    const auto allOf = [](juce::uint32 argb) {
        // Captured by value, since the parameter is gone by the time the returned check runs.
        return [argb](const juce::Image& image) {
            EXPECT_EQ(countPixels(image, image.getBounds(), [argb](juce::Colour c) { return c.getARGB() != argb; }), 0);
        };
    };
    const auto nothing = allOf(0x00000000);
    const auto glyphShown = [](const juce::Image& image) {
        EXPECT_GT(countPixels(image, image.getBounds(), [](juce::Colour c) { return c.getRed() > 0x80; }), 10);
    };
    const Case cases[] = {
        {"ActionButton", [] { return std::make_unique<ActionButton>("OK", ""); },
         [](juce::Button& b) { return render(static_cast<ActionButton&>(b), true, true); }, allOf(0xff1e1e1e)},
        {"ColorfulActionButton", [] { return std::make_unique<ColorfulActionButton>("OK", ""); },
         [](juce::Button& b) { return render(static_cast<ColorfulActionButton&>(b)); }, nothing},
        {"FontActionButton", [] { return std::make_unique<FontActionButton>("OK"); },
         [](juce::Button& b) { return render(static_cast<FontActionButton&>(b)); }, allOf(0xff1e1e1e)},
        {"FontButton",
         [] {
             // Its colour ids are the family's own: another look-and-feel knows none.
             auto button = std::make_unique<FontButton>(juce::String::charToString(0xf0c8), getFontAwesome);
             // The loop turns every button on before drawing, so the on colour is the one that
             // needs a value.
             button->setColour(fontButtonGlyphOnColourId, juce::Colours::white);
             return button;
         },
         [](juce::Button& b) { return render(static_cast<FontButton&>(b)); }, glyphShown},
        {"ColourfulFontButton",
         [] { return std::make_unique<ColourfulFontButton>(juce::String::charToString(0xf0c8), getFontAwesome); },
         [](juce::Button& b) { return render(static_cast<ColourfulFontButton&>(b)); }, nothing},
        {"LabeledOnOffButton", [] { return std::make_unique<LabeledOnOffButton>("SYNC"); },
         [](juce::Button& b) { return render(static_cast<LabeledOnOffButton&>(b)); }, nothing},
        {"CustomTabButton", [] { return std::make_unique<CustomTabButton>("PAGE"); },
         [](juce::Button& b) { return render(static_cast<CustomTabButton&>(b)); }, nothing},
        {"CustomSectionTabButton", [] { return std::make_unique<CustomSectionTabButton>("MIXER"); },
         [](juce::Button& b) { return render(static_cast<CustomSectionTabButton&>(b)); }, nothing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto button = c.make();
        // The button only keeps a pointer, so plain is declared outside the loop and outlives
        // every button that uses it.
        button->setLookAndFeel(&plain);
        button->setBounds(0, 0, 60, 24);
        button->setToggleState(true, juce::dontSendNotification);
        c.check(c.draw(*button));
        button->setLookAndFeel(nullptr);
    }
}
} // namespace
} // namespace linqora::widgets
