/*
 * Checks what the look-and-feel hands out: colours by id, the colour scheme, the hue palette,
 * typefaces, fonts and a few sizes. Most tests compare its answers with tables of literal values,
 * so an intended change of a colour or font has to be made here too. A font goes through two
 * steps, from its typeface name to a cut and from the cut to a typeface object shared by all
 * instances, and the tests check each step as well as the result JUCE draws with. Tests that
 * change the default look-and-feel or attach one to a component undo this before the objects
 * involved are destroyed.
 */
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace linqora::widgets
{
namespace
{
using Cut = LookAndFeelVostrel::Cut;

// Every test installs the look-and-feel as the default, as a program does, so
// that named fonts resolve through it; the default is taken back before the
// object dies.
class LookAndFeelVostrelTest : public testing::FamilyLookAndFeelTest
{
};

// One row of the colour table: an id and the exact colour expected for it.
struct ColourCase
{
    int id;
    // Packed as alpha, red, green, blue. 0x661e1e1e, for example, is the grey 1e1e1e at alpha 0x66
    // of 0xff, which is 40 percent.
    juce::uint32 argb;
};

TEST_F(LookAndFeelVostrelTest, ColourTableHoldsTheFamilysColours)
{
    // Ids as JUCE's classes define them (so a JUCE enum that names another
    // number is caught), with every value derived from the scheme and a share
    // of the fixed ones.
    const ColourCase cases[] = {
        {0x1000100, 0xff1e1e1e}, {0x1000101, 0xff646464}, {0x1000102, 0xfff0f0f0}, {0x1000103, 0xfff0f0f0},
        {0x1006501, 0xfff0f0f0}, {0x1006502, 0xfff0f0f0}, {0x1006503, 0x80f0f0f0},
        {0x1000200, 0xff1e1e1e}, {0x1000201, 0xfff0f0f0}, {0x1000202, 0xff646464}, {0x1000203, 0xfff0f0f0},
        {0x1000205, 0xff646464}, {0x1000206, 0xff646464}, {0x1000207, 0x00000000},
        {0x1000204, 0xff646464},
        {0x1000280, 0x00000000}, {0x1000281, 0xfff0f0f0}, {0x1000282, 0x00000000}, {0x1000284, 0xfff0f0f0},
        {0x1000300, 0xff646464}, {0x1000400, 0xfff0f0f0}, {0x1000401, 0xff646464},
        {0x1000500, 0x00000000}, {0x1000501, 0x00000000}, {0x1000502, 0xff646464}, {0x1000503, 0x00000000},
        {0x1000504, 0x00000000}, {0x1000505, 0x00000000},
        {0x1000700, 0xff303030}, {0x1000600, 0xffa0a0a0}, {0x1000601, 0xffa0a0a0}, {0x1000800, 0xfff0f0f0},
        {0x1000900, 0xff646464},
        {0x1000b00, 0x00000000}, {0x1000a00, 0xfff0f0f0}, {0x1000c00, 0xff646464}, {0x1000d00, 0xff646464},
        {0x1000e00, 0xfff0f0f0},
        {0x1008300, 0xff1e1e1e}, {0x1008301, 0xfff0f0f0},
        {0x100e401, 0xff1e1e1e}, {0x100e402, 0xfff0f0f0}, {0x100e403, 0xff646464},
        {0x100e801, 0xff1e1e1e}, {0x100e803, 0xff646464},
        {0x1002800, 0xff1e1e1e}, {0x1002810, 0x00000000}, {0x1002820, 0xfff0f0f0},
        {0x1001200, 0x00000000}, {0x1001300, 0xfff0f0f0}, {0x1001310, 0xffffffff}, {0x1001311, 0xff2b2b2b},
        {0x1001312, 0xff1e1e1e}, {0x1001400, 0xfff0f0f0}, {0x1001500, 0x001e1e1e}, {0x1001600, 0xff646464},
        {0x1001700, 0xff646464},
        {0x1005700, 0xff1e1e1e}, {0x1005701, 0xfff0f0f0},
        {0x1001800, 0xff1e1e1e}, {0x1001810, 0xfff0f0f0}, {0x1001820, 0xff646464},
        {0x1001900, 0xff1e1e1e}, {0x1001a00, 0xff646464},
        {0x1001b00, 0xff646464}, {0x1001c00, 0xff1e1e1e}, {0x1001c10, 0x00000000},
        {0x1005800, 0xff1e1e1e}, {0x1005801, 0xff000000},
        {0x1005812, 0x57646464}, {0x1005813, 0xff646464}, {0x1005814, 0xff646464}, {0x1005815, 0xfff0f0f0},
        {0x1003200, 0x661e1e1e}, {0x1003210, 0xff646464}, {0x1003220, 0xff4b4b4b}, {0x1003230, 0xff8f8f8f},
        {0x1003240, 0xfff0f0f0}, {0x1003250, 0xff646464},
        {0x1004010, 0xfff0f0f0}, {0x1004011, 0x00000000}, {0x1004012, 0xff646464}, {0x1004013, 0xfff0f0f0},
        {0x1001f00, 0xff9090f5},
        {0x1005400, 0xff646464}, {0x1005410, 0xfff0f0f0},
        {0x1000af0, 0xff1e1e1e}, {0x1000af1, 0xff646464},
        {0x1000540, 0x57646464}, {0x1000541, 0xfff0f0f0},
        {0x1000440, 0xff646464}, {0x1000441, 0xff646464},
        {0x1005002, 0x66000000}, {0x1005003, 0x80ffff00}, {0x1005008, 0x00000000},
        {0x1004500, 0xff1e1e1e}, {0x1004504, 0x80646464}, {0x1004505, 0xff646464},
        {0x1007000, 0xff1e1e1e}, {0x1007001, 0xfff0f0f0}, {0x100ad00, 0xff1e1e1e}, {0x100ad01, 0xfff0f0f0},
        {0x1004100, 0xff2b2b2b}, {0x1000850, 0xfff0f0f0}, {0x1003820, 0x3cc8c8c8},
        // The family's own ids.
        {0x2002030, 0xff1e1e1e}, {0x2002031, 0xfff0f0f0}, {0x200205b, 0xff1e1e1e},
        {0x20206200, 0xfff0f0f0}, {0x20206207, 0xff1e1e1e},
        {0x2002330, 0xff2b2b2b}, {0x2002340, 0xff000000}, {0x2002351, 0xfff0f0f0},
        {0x2000005, 0xff1e1e1e}, {0x23388877, 0xff646464},
        {0x2000101, 0xff2b2b2b}, {0x2000103, 0xff646464},
        {0x2001109, 0xff646464}, {0x200110a, 0x00000000}, {0x200110e, 0xfff0f0f0}, {0x200111f, 0x00000000},
        {0x2200100, 0xff1e1e1e}, {0x2200104, 0xfff0f0f0},
        {0x209123a, 0xff2dbc95}, {0x209123c, 0xffffa500}, {0x209123d, 0xffdf585e},
        {0x2306503, 0xff434343}, {0x2306505, 0xffbdbdbd},
        {0x20028101, 0xff1e1e1e}, {0x20028102, 0xff646464},
        {0x299300, 0xff1e1e1e}, {0x299302, 0xff646464},
        {0x23a9339, 0xff2dbce6}, {0x2001033, 0xff646464},
        {0x200b1004, 0xffdf585e}, {0x200b1005, 0xffd7d7d7}, {0x200b1006, 0xff787878},
        {0x2020304, 0xfff0f0f0}, {0x2401002, 0xff2b2b2b}, {0x299eff0, 0xfff0f0f0},
    };
    for (const auto& c : cases)
    {
        // Ids are written in hex in the table, so a failure prints the id in hex and the row can
        // be searched for.
        SCOPED_TRACE(juce::String::toHexString(c.id).toStdString());
        // JUCE answers an id that was not set with opaque black, which would look right for a row
        // that expects 0xff000000. That is why the id must be known before its colour is compared.
        // The first unknown id ends the test.
        ASSERT_TRUE(lookAndFeel.isColourSpecified(c.id));
        EXPECT_EQ(lookAndFeel.findColour(c.id).getARGB(), c.argb);
    }
}

TEST_F(LookAndFeelVostrelTest, ColourSchemeIsTheDarkGreyScheme)
{
    using UIColour = juce::LookAndFeel_V4::ColourScheme::UIColour;
    const std::pair<UIColour, juce::uint32> cases[] = {
        {UIColour::windowBackground, 0xff1e1e1e}, {UIColour::widgetBackground, 0xff1e1e1e},
        {UIColour::menuBackground, 0xff2b2b2b},   {UIColour::outline, 0xff646464},
        {UIColour::defaultText, 0xfff0f0f0},      {UIColour::defaultFill, 0xff646464},
        {UIColour::highlightedText, 0xfff0f0f0},  {UIColour::highlightedFill, 0xff646464},
        {UIColour::menuText, 0xfff0f0f0},
    };
    // These colours come from the look-and-feel's own colourScheme member, which is a separate
    // object from the scheme its JUCE base class holds. A change to one does not show in the
    // other, as the check after the loop confirms. The number printed on failure is the position
    // in the UIColour enum.
    for (const auto& [which, argb] : cases)
        EXPECT_EQ(lookAndFeel.colourScheme.getUIColour(which).getARGB(), argb) << static_cast<int>(which);

    // The base keeps JUCE's own scheme.
    EXPECT_EQ(lookAndFeel.getCurrentColourScheme().getUIColour(UIColour::windowBackground),
              juce::LookAndFeel_V4::getDarkColourScheme().getUIColour(UIColour::windowBackground));
}

TEST_F(LookAndFeelVostrelTest, HueNumbersOutsideThePaletteTakeTheTransparentEntry)
{
    struct HueCase
    {
        int hue;
        // The four shades of one hue, in the order that hueColourOf numbers them from 0 to 3.
        juce::uint32 bright, medium, dim, dark;
    };
    // Hues 0 to 16 have colours and 17 is the transparent entry itself. The rows after it are out
    // of range on both sides and have to give the same transparent colours. The negative rows
    // matter because a test against the upper end alone would let them through as an index.
    const HueCase cases[] = {
        {0, 0xffdf575e, 0xff8c4d5d, 0xff65282f, 0xff382729},
        {5, 0xff2dbc95, 0xff538a79, 0xff296251, 0xff263732},
        {9, 0xfff0f0f0, 0xff646464, 0xff2b2b2b, 0xff1e1e1e},
        {15, 0xfff0f0f0, 0xff646464, 0xff505050, 0xff1e1e1e},
        {16, 0xffc87474, 0xffc87474, 0xff553636, 0xff242424},
        {17, 0, 0, 0, 0},
        {18, 0, 0, 0, 0},
        {255, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0},
        {INT_MIN, 0, 0, 0, 0},
    };
    // The palette has 18 entries, so 17 is the last valid index and 18 the first one past the end.
    // The rows above rely on this.
    ASSERT_EQ(lookAndFeel.huePalette.size(), 18u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hue);
        const auto& colours = lookAndFeel.getHueColours(c.hue);
        EXPECT_EQ(colours.bright.getARGB(), c.bright);
        EXPECT_EQ(colours.medium.getARGB(), c.medium);
        EXPECT_EQ(colours.dim.getARGB(), c.dim);
        EXPECT_EQ(colours.dark.getARGB(), c.dark);
    }
}

TEST_F(LookAndFeelVostrelTest, TypefaceNameAloneSelectsTheCutExceptForTheDefaultSansSerif)
{
    // JUCE's name for its default sans-serif is a placeholder and not the name of a real font, so
    // it is asked for here instead of being written out.
    const auto sans = juce::Font::getDefaultSansSerifFontName();
    struct CutCase
    {
        juce::String name;
        int styleFlags;
        Cut cut;
    };
    // A known name decides alone: "Grotesk Text 55" stays roman55 with the bold flag set. For the
    // default sans-serif, bold gives medium65 and an added italic flag changes nothing. Other
    // names fall back to roman55 whatever their flags, including a number without a cut, such as
    // 60, and a known name in lower case, since the match is exact.
    const CutCase cases[] = {
        {"Grotesk Text 45", juce::Font::plain, Cut::light45},
        {"Grotesk Text 55", juce::Font::bold, Cut::roman55},
        {"Grotesk Text 56", juce::Font::plain, Cut::italic56},
        {"Grotesk Text 65", juce::Font::italic, Cut::medium65},
        {"Grotesk Text 66", juce::Font::plain, Cut::mediumItalic66},
        {"Grotesk Text 75", juce::Font::plain, Cut::bold75},
        {sans, juce::Font::plain, Cut::roman55},
        {sans, juce::Font::bold, Cut::medium65},
        {sans, juce::Font::bold | juce::Font::italic, Cut::medium65},
        {juce::Font::getDefaultMonospacedFontName(), juce::Font::bold, Cut::roman55},
        {juce::Font::getDefaultSerifFontName(), juce::Font::plain, Cut::roman55},
        {"<Regular>", juce::Font::plain, Cut::roman55},
        {"Grotesk Text 60", juce::Font::bold, Cut::roman55},
        {"grotesk text 75", juce::Font::plain, Cut::roman55},
        {"Arial", juce::Font::plain, Cut::roman55},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.name + " " + juce::String(c.styleFlags)).toStdString());
        const juce::Font font(c.name, 12.0f, c.styleFlags);
        EXPECT_EQ(LookAndFeelVostrel::getCutForFont(font), c.cut);
        // The typefaces are compared as objects, so an equal copy of the right cut would not pass.
        EXPECT_EQ(lookAndFeel.getTypefaceForFont(font), LookAndFeelVostrel::getTypefaceForCut(c.cut));
    }
}

TEST_F(LookAndFeelVostrelTest, EachCutIsOneTypefaceSharedByEveryInstance)
{
    const Cut cuts[] = {Cut::light45, Cut::roman55, Cut::italic56, Cut::medium65, Cut::mediumItalic66, Cut::bold75};
    // The set holds addresses, so it counts objects and not names. Two cuts that shared a typeface
    // would leave it with fewer than six entries.
    std::set<juce::Typeface*> distinct;
    for (const auto cut : cuts)
    {
        const auto typeface = LookAndFeelVostrel::getTypefaceForCut(cut);
        ASSERT_NE(typeface, nullptr);
        distinct.insert(typeface.get());
    }
    EXPECT_EQ(distinct.size(), std::size(cuts));

    // A second instance must hand out the same typeface object as the first, so the cuts cannot
    // belong to one instance. The fonts compared next differ in their style flag as well, which a
    // known name ignores.
    LookAndFeelVostrel second;
    EXPECT_EQ(second.getTypefaceForFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain)),
              lookAndFeel.getTypefaceForFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::bold)));

}

// Every name gives its embedded Roboto cut, and so do JUCE's default fonts
// through the default look-and-feel: the letters never come from the fonts
// the machine has installed.
TEST_F(LookAndFeelVostrelTest, EachNameGivesItsEmbeddedCut)
{
    struct NameCase
    {
        juce::String typefaceName;
        int styleFlags;
        // The style name that the typeface itself reports. Comparing it shows that the right cut
        // is behind a name, which the identity checks in the tests above cannot tell.
        const char* style;
    };
    const NameCase cases[] = {
        {"Grotesk Text 45", juce::Font::plain, "Light"},
        {"Grotesk Text 55", juce::Font::plain, "Regular"},
        {"Grotesk Text 56", juce::Font::plain, "Italic"},
        {"Grotesk Text 65", juce::Font::plain, "Medium"},
        {"Grotesk Text 66", juce::Font::plain, "Medium Italic"},
        {"Grotesk Text 75", juce::Font::plain, "Bold"},
        {juce::Font::getDefaultSansSerifFontName(), juce::Font::plain, "Regular"},
        {juce::Font::getDefaultSansSerifFontName(), juce::Font::bold, "Medium"},
        {"Arial", juce::Font::bold, "Regular"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.typefaceName + " " + juce::String(c.styleFlags)).toStdString());
        const juce::Font font(c.typefaceName, 14.0f, c.styleFlags);
        const auto typeface = lookAndFeel.getTypefaceForFont(font);
        ASSERT_NE(typeface, nullptr);
        // This holds for "Arial" too, a name that could otherwise lead to an installed font.
        EXPECT_EQ(typeface->getName(), "Roboto");
        EXPECT_EQ(typeface->getStyle(), c.style);
        // What JUCE itself draws a font with is the same object.
        EXPECT_EQ(font.getTypefacePtr(), typeface);
    }

    // A default font, as JUCE's own widgets make it, draws "g" with the
    // outline of the embedded regular cut.
    const auto outlineOf = [](const juce::Typeface::Ptr& typeface) {
        // The text is turned into glyph numbers first, because an outline is asked for by glyph
        // and not by character.
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions("g", glyphs, offsets);
        juce::Path path;
        // A typeface without the letter gives an empty path, which the isEmpty check below
        // reports.
        if (! glyphs.isEmpty())
            typeface->getOutlineForGlyph(glyphs[0], path);
        return path;
    };
    const auto drawn = outlineOf(juce::Font(14.0f).getTypefacePtr());
    // Two empty outlines would compare as equal, so this has to hold for the comparison after it
    // to mean something.
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.toString(), outlineOf(LookAndFeelVostrel::getTypefaceForCut(Cut::roman55)).toString());
}

TEST_F(LookAndFeelVostrelTest, FontsAndMetricsItHandsOut)
{
    // The look-and-feel asks for a component in some of its font functions. These two serve as
    // arguments and are not shown.
    juce::ComboBox comboBox;
    juce::MenuBarComponent menuBar;
    struct FontCase
    {
        const char* what;
        std::function<juce::Font()> get;
        const char* typefaceName;
        float size;
        // Tells which height to compare: the one in points when true, and JUCE's own font height
        // when false. The two differ for the same font, so a size means nothing without this flag.
        bool inPoints;
    };
    // A point-height font is checked with the program's font size as well as
    // with the default one.
    for (const float pointHeight : {10.0f, 12.0f})
    {
        // Set before the fonts are asked for, since two of them follow this value. The others have
        // to keep their size at both point heights.
        lookAndFeel.fontPointHeight = pointHeight;
        const FontCase cases[] = {
            {"popup menu", [&] { return lookAndFeel.getPopupMenuFont(); }, "Grotesk Text 55", pointHeight, true},
            {"menu bar", [&] { return lookAndFeel.getMenuBarFont(menuBar, 0, "File"); }, "Grotesk Text 55", 12.0f, false},
            {"combo box", [&] { return lookAndFeel.getComboBoxFont(comboBox); }, "Grotesk Text 75", pointHeight, true},
            {"alert title", [&] { return lookAndFeel.getAlertWindowTitleFont(); }, "Grotesk Text 75", 18.0f, false},
            {"alert message", [&] { return lookAndFeel.getAlertWindowMessageFont(); }, "Grotesk Text 55", 16.0f, false},
            {"alert", [&] { return lookAndFeel.getAlertWindowFont(); }, "Grotesk Text 55", 14.0f, false},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(pointHeight));
            const auto font = c.get();
            EXPECT_EQ(font.getTypefaceName(), c.typefaceName);
            // The weight comes from the cut's name, so even "Grotesk Text 75" carries no bold
            // flag. Code that asks a font isBold() cannot tell a bold cut here.
            EXPECT_FALSE(font.isBold());
            EXPECT_FALSE(font.isItalic());
            if (c.inPoints)
            {
                // The height in points is calculated from the font height with the typeface's own
                // proportions, so a small rounding error is allowed.
                EXPECT_NEAR(font.getHeightInPoints(), c.size, 1e-3f);
            }
            else
            {
                EXPECT_FLOAT_EQ(font.getHeight(), c.size);
            }
        }
    }

    EXPECT_EQ(lookAndFeel.getDefaultScrollbarWidth(), 6);
    EXPECT_EQ(lookAndFeel.getAlertWindowButtonHeight(), 40);
    EXPECT_EQ(lookAndFeel.getPopupMenuBorderSize(), 1);
    EXPECT_EQ(lookAndFeel.getTabButtonOverlap(30), 1);
}

TEST_F(LookAndFeelVostrelTest, AComponentFindsItThroughItsParents)
{
    juce::Component top, middle;
    juce::TextButton button;
    // The children are added without being made visible, because the search for a look-and-feel
    // goes by parents alone.
    top.addChildComponent(middle);
    middle.addChildComponent(button);

    // Not the default any more: only the parent's setting can lead to it.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    EXPECT_EQ(dynamic_cast<LookAndFeelVostrel*>(&button.getLookAndFeel()), nullptr);
    // Without this check, the match after attaching the look-and-feel could be a coincidence:
    // JUCE's own default might have had the same button colour.
    EXPECT_NE(button.findColour(juce::TextButton::buttonColourId).getARGB(), 0xff1e1e1eu);

    top.setLookAndFeel(&lookAndFeel);
    // The button has no look-and-feel of its own and neither has its parent, so the search must
    // climb two levels to reach the one set on top.
    EXPECT_EQ(dynamic_cast<LookAndFeelVostrel*>(&button.getLookAndFeel()), &lookAndFeel);
    EXPECT_EQ(button.findColour(juce::TextButton::buttonColourId).getARGB(), 0xff1e1e1eu);
    EXPECT_EQ(button.findColour(0x2002031).getARGB(), 0xfff0f0f0u);

    // The component's own colour wins.
    button.setColour(0x2002031, juce::Colour(0xff123456));
    EXPECT_EQ(button.findColour(0x2002031).getARGB(), 0xff123456u);
    // A colour set on a component stays with it and does not reach its parent.
    EXPECT_EQ(middle.findColour(0x2002031).getARGB(), 0xfff0f0f0u);

    top.setLookAndFeel(nullptr);

    // An unparented component takes the default look-and-feel.
    juce::Label label;
    // The label was made before this call, so the default has to be looked up at the time of
    // asking and not kept from construction.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    EXPECT_EQ(&label.getLookAndFeel(), &lookAndFeel);
    EXPECT_EQ(label.findColour(juce::Label::textColourId).getARGB(), 0xfff0f0f0u);
}
// A component reads one colour of a hue: its look-and-feel's when it has the
// family's, the family's own palette under another one.
TEST_F(LookAndFeelVostrelTest, OneColourOfAHueByItsIndex)
{
    juce::Component under, apart;
    under.setLookAndFeel(&lookAndFeel);
    juce::LookAndFeel_V4 other;
    apart.setLookAndFeel(&other);
    struct Case
    {
        int hue;
        // 0 is bright, 1 medium, 2 dim and 3 dark. A larger index gives dark as well.
        int index;
        juce::uint32 argb;
    };
    // Hue 16 with index 7 ends at that hue's dark shade, 0xff242424. Hue 40 is outside the palette
    // and gives the transparent entry. Each row is expected to give the same colour under both
    // look-and-feels.
    for (const auto& c : {Case{0, 0, 0xffdf575e}, Case{0, 1, 0xff8c4d5d}, Case{5, 2, 0xff296251},
                          Case{9, 3, 0xff1e1e1e}, Case{16, 7, 0xff242424}, Case{40, 0, 0}})
    {
        SCOPED_TRACE(std::to_string(c.hue) + "/" + std::to_string(c.index));
        EXPECT_EQ(hueColourOf(under, c.hue, c.index).getARGB(), c.argb);
        EXPECT_EQ(hueColourOf(apart, c.hue, c.index).getARGB(), c.argb);
    }
    under.setLookAndFeel(nullptr);
    // The object named other was declared after apart and is destroyed before it. JUCE asserts
    // when a look-and-feel is destroyed while a component still uses it, so it has to be detached
    // here.
    apart.setLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets
