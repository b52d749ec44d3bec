/*
 * Gives JUCE's widgets and the family's own one look: built-in typefaces, colours by id and a few
 * fixed sizes. The constructor builds the hue palette and the colour scheme, then setupColours
 * turns the scheme into entries by colour id, which components read through findColour. Fonts
 * travel by name: the font getters here, and code elsewhere, make a juce::Font with one of the
 * names below, and getTypefaceForFont maps that name to a cut and the cut to a typeface shared by
 * the whole process. Hue colours take a separate path, by number through getHueColours.
 */
#include "editor/widgets/LookAndFeelVostrel.h"

#include "WidgetFontData.h"

#include <array>
#include <utility>

namespace linqora::widgets
{
namespace
{
using UIColour = juce::LookAndFeel_V4::ColourScheme::UIColour;

// These names are keys, not installed fonts: getCutForFont compares them exactly, and a name that
// matches none ends at the regular cut. Other widgets spell the same text out in their own code,
// so a rename here must reach them as well.
constexpr const char* kText45 = "Grotesk Text 45";
constexpr const char* kText55 = "Grotesk Text 55";
constexpr const char* kText56 = "Grotesk Text 56";
constexpr const char* kText65 = "Grotesk Text 65";
constexpr const char* kText66 = "Grotesk Text 66";
constexpr const char* kText75 = "Grotesk Text 75";

// The height is JUCE's font height, ascent plus descent, not the point size. The plain style does
// not weaken the bold or italic cuts, since the name alone selects those.
juce::Font makeNamedFont(const char* typefaceName, float height)
{
    return juce::Font(typefaceName, height, juce::Font::plain);
}

// The 10 is replaced at once by withPointHeight, which converts points to a height using the
// typeface's own ratio, so the name has to be set before the size.
juce::Font makePointHeightFont(const char* typefaceName, float pointHeight)
{
    return makeNamedFont(typefaceName, 10.0f).withPointHeight(pointHeight);
}

// Each cut is a Roboto file built into the program, so that a window looks
// the same whatever fonts the machine has installed.
juce::Typeface::Ptr createTypeface(LookAndFeelVostrel::Cut cut)
{
    using Cut = LookAndFeelVostrel::Cut;
    // createSystemTypefaceFor makes a new typeface from the bytes at each call, so
    // getTypefaceForCut keeps the results instead of coming back here for each font.
    const auto fromData = [](const char* data, int size) {
        return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
    };
    // roman55 leaves the switch to reach the last return, so the regular face also serves a value
    // outside the enumerators. There is no default label, so a compiler that warns about unhandled
    // enumerators can point at a newly added cut.
    switch (cut)
    {
        case Cut::light45: return fromData(font_data::RobotoLight_ttf, font_data::RobotoLight_ttfSize);
        case Cut::roman55: break;
        case Cut::italic56: return fromData(font_data::RobotoItalic_ttf, font_data::RobotoItalic_ttfSize);
        case Cut::medium65: return fromData(font_data::RobotoMedium_ttf, font_data::RobotoMedium_ttfSize);
        case Cut::mediumItalic66:
            return fromData(font_data::RobotoMediumItalic_ttf, font_data::RobotoMediumItalic_ttfSize);
        case Cut::bold75: return fromData(font_data::RobotoBold_ttf, font_data::RobotoBold_ttfSize);
    }
    return fromData(font_data::RobotoRegular_ttf, font_data::RobotoRegular_ttfSize);
}
} // namespace

LookAndFeelVostrel::LookAndFeelVostrel() : huePalette(makeHuePalette()), colourScheme(makeColourScheme())
{
    setDefaultSansSerifTypefaceName(kText55);
    setupColours();
}

// A row's position is its hue number, 0 to 17, so inserting or moving rows recolours whatever
// stores such a number. The four values are bright, medium, dim and dark. The last row is fully
// transparent and doubles as the answer for numbers out of range; a new hue therefore goes before
// it, which moves the transparent one from 17 to 18. It can be called without an instance, as
// hueColoursOf does for its own copy.
std::vector<HueColours> LookAndFeelVostrel::makeHuePalette()
{
    auto entry = [](juce::uint32 bright, juce::uint32 medium, juce::uint32 dim, juce::uint32 dark) {
        return HueColours{juce::Colour(bright), juce::Colour(medium), juce::Colour(dim), juce::Colour(dark)};
    };
    // Some rows are near twins and still have to stay apart: 9 and 15 differ only in dim, 13 and
    // 16 only in dark. In rows 10 to 14 and in 16 bright and medium are the same, so switching
    // between those two does not show there.
    return {
        entry(0xffdf575e, 0xff8c4d5d, 0xff65282f, 0xff382729),
        entry(0xfffb8469, 0xff956455, 0xff64423a, 0xff362a27),
        entry(0xffeb9f6a, 0xff957a52, 0xff655236, 0xff3a332a),
        entry(0xffffff6a, 0xff979656, 0xff666538, 0xff3d3d2e),
        entry(0xff93fe7b, 0xff6e8d68, 0xff476540, 0xff303b2e),
        entry(0xff2dbc95, 0xff538a79, 0xff296251, 0xff263732),
        entry(0xff4dbde8, 0xff5c7d87, 0xff375868, 0xff273336),
        entry(0xff9a85cd, 0xff6c6abc, 0xff49415a, 0xff2a2734),
        entry(0xffca95f3, 0xff856e91, 0xff564865, 0xff2d2633),
        entry(0xfff0f0f0, 0xff646464, 0xff2b2b2b, 0xff1e1e1e),
        entry(0xff96b7b2, 0xff96b7b2, 0xff424f4d, 0xff262a29),
        entry(0xffd6ab8b, 0xffd6ab8b, 0xff594b40, 0xff2d2825),
        entry(0xffc4b4c4, 0xffc4b4c4, 0xff534a53, 0xff302d30),
        entry(0xffc87474, 0xffc87474, 0xff553636, 0xff2c2222),
        entry(0xff6c869e, 0xff6c869e, 0xff3a4952, 0xff282d30),
        entry(0xfff0f0f0, 0xff646464, 0xff505050, 0xff1e1e1e),
        entry(0xffc87474, 0xffc87474, 0xff553636, 0xff242424),
        entry(0x00000000, 0x00000000, 0x00000000, 0x00000000),
    };
}

juce::LookAndFeel_V4::ColourScheme LookAndFeelVostrel::makeColourScheme()
{
    // The values are matched to roles by position, in the order of JUCE's UIColour enumerators;
    // swapping two lines still compiles but exchanges their roles. Four shades serve nine roles:
    // outline, default fill and highlighted fill share 0xff646464, so an outline drawn on a
    // highlighted fill does not stand out.
    return {
        0xff1e1e1e, // windowBackground
        0xff1e1e1e, // widgetBackground
        0xff2b2b2b, // menuBackground
        0xff646464, // outline
        0xfff0f0f0, // defaultText
        0xff646464, // defaultFill
        0xfff0f0f0, // highlightedText
        0xff646464, // highlightedFill
        0xfff0f0f0, // menuText
    };
}

const HueColours& LookAndFeelVostrel::getHueColours(int hue) const
{
    // Compared unsigned, so that a negative number falls to the last entry too.
    const auto index = static_cast<std::size_t>(static_cast<unsigned int>(hue));
    // Hue 3 gives the fourth row; 17, 18 and -1 (4294967295 once unsigned) all give the
    // transparent one. The reference points into huePalette and is good only as long as this
    // object lives.
    return index < huePalette.size() ? huePalette[index] : huePalette.back();
}

// Fills the look-and-feel's colour table, JUCE's ids first and then the family's. Rows that name a
// scheme role follow makeColourScheme, while rows with a literal keep their shade whatever the
// scheme says: the popup menu's ground stays 0xff303030 although the scheme's menuBackground is
// 0xff2b2b2b. Colours are copied, so a scheme changed later shows only after this has run again.
void LookAndFeelVostrel::setupColours()
{
    const auto scheme = [this](UIColour which) { return colourScheme.getUIColour(which); };
    const auto windowBackground = scheme(UIColour::windowBackground);
    const auto widgetBackground = scheme(UIColour::widgetBackground);
    const auto menuBackground = scheme(UIColour::menuBackground);
    const auto outline = scheme(UIColour::outline);
    const auto defaultText = scheme(UIColour::defaultText);
    const auto defaultFill = scheme(UIColour::defaultFill);
    const auto highlightedText = scheme(UIColour::highlightedText);
    const auto highlightedFill = scheme(UIColour::highlightedFill);
    const auto menuText = scheme(UIColour::menuText);
    // Alpha 0: whatever lies behind shows through, so labels, combo boxes, sliders and tree views
    // take the ground of the component they sit on.
    const juce::Colour none(0x00000000);

    // Applied in order: a later pair for the same id would replace an earlier one.
    const std::vector<std::pair<int, juce::Colour>> table = {
        {juce::TextButton::buttonColourId, widgetBackground},
        {juce::TextButton::buttonOnColourId, highlightedFill},
        {juce::TextButton::textColourOffId, defaultText},
        {juce::TextButton::textColourOnId, highlightedText},

        {juce::ToggleButton::textColourId, defaultText},
        {juce::ToggleButton::tickColourId, defaultText},
        {juce::ToggleButton::tickDisabledColourId, defaultText.withAlpha(0.5f)},

        {juce::TextEditor::backgroundColourId, juce::Colour(0xff1e1e1e)},
        {juce::TextEditor::textColourId, defaultText},
        {juce::TextEditor::highlightColourId, highlightedFill},
        {juce::TextEditor::highlightedTextColourId, highlightedText},
        {juce::TextEditor::outlineColourId, outline},
        {juce::TextEditor::focusedOutlineColourId, outline},
        {juce::TextEditor::shadowColourId, none},

        {juce::CaretComponent::caretColourId, defaultFill},

        {juce::Label::backgroundColourId, none},
        {juce::Label::textColourId, defaultText},
        {juce::Label::outlineColourId, none},
        {juce::Label::textWhenEditingColourId, defaultText},

        {juce::ScrollBar::backgroundColourId, juce::Colour(0xff646464)},
        {juce::ScrollBar::thumbColourId, juce::Colour(0xfff0f0f0)},
        {juce::ScrollBar::trackColourId, juce::Colour(0xff646464)},

        {juce::TreeView::backgroundColourId, none},
        {juce::TreeView::linesColourId, none},
        {juce::TreeView::dragAndDropIndicatorColourId, outline},
        {juce::TreeView::selectedItemBackgroundColourId, none},
        {juce::TreeView::oddItemsColourId, none},
        {juce::TreeView::evenItemsColourId, none},

        {juce::PopupMenu::backgroundColourId, juce::Colour(0xff303030)},
        {juce::PopupMenu::textColourId, juce::Colour(0xffa0a0a0)},
        {juce::PopupMenu::headerTextColourId, juce::Colour(0xffa0a0a0)},
        {juce::PopupMenu::highlightedTextColourId, juce::Colour(0xfff0f0f0)},
        {juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xff646464)},

        {juce::ComboBox::backgroundColourId, none},
        {juce::ComboBox::textColourId, defaultText},
        {juce::ComboBox::outlineColourId, outline},
        {juce::ComboBox::buttonColourId, outline},
        {juce::ComboBox::arrowColourId, defaultText},

        {juce::PropertyComponent::backgroundColourId, widgetBackground},
        {juce::PropertyComponent::labelTextColourId, defaultText},
        {juce::TextPropertyComponent::backgroundColourId, widgetBackground},
        {juce::TextPropertyComponent::textColourId, defaultText},
        {juce::TextPropertyComponent::outlineColourId, outline},
        {juce::BooleanPropertyComponent::backgroundColourId, widgetBackground},
        {juce::BooleanPropertyComponent::outlineColourId, outline},

        {juce::ListBox::backgroundColourId, widgetBackground},
        {juce::ListBox::outlineColourId, none},
        {juce::ListBox::textColourId, defaultText},

        {juce::Slider::backgroundColourId, none},
        {juce::Slider::thumbColourId, defaultText},
        {juce::Slider::trackColourId, juce::Colour(0xffffffff)},
        {juce::Slider::rotarySliderFillColourId, juce::Colour(0xff2b2b2b)},
        {juce::Slider::rotarySliderOutlineColourId, widgetBackground},
        {juce::Slider::textBoxTextColourId, defaultText},
        {juce::Slider::textBoxBackgroundColourId, widgetBackground.withAlpha(0.0f)},
        {juce::Slider::textBoxHighlightColourId, highlightedFill},
        {juce::Slider::textBoxOutlineColourId, outline},

        {juce::ResizableWindow::backgroundColourId, windowBackground},
        {juce::DocumentWindow::textColourId, defaultText},

        {juce::AlertWindow::backgroundColourId, widgetBackground},
        {juce::AlertWindow::textColourId, defaultText},
        {juce::AlertWindow::outlineColourId, outline},

        {juce::ProgressBar::backgroundColourId, widgetBackground},
        {juce::ProgressBar::foregroundColourId, highlightedFill},

        {juce::TooltipWindow::backgroundColourId, highlightedFill},
        {juce::TooltipWindow::textColourId, juce::Colour(0xff1e1e1e)},
        {juce::TooltipWindow::outlineColourId, none},

        {juce::TabbedComponent::backgroundColourId, juce::Colour(0xff1e1e1e)},
        {juce::TabbedComponent::outlineColourId, juce::Colour(0xff000000)},
        {juce::TabbedButtonBar::tabOutlineColourId, outline.withAlpha(0.34f)},
        {juce::TabbedButtonBar::tabTextColourId, outline},
        {juce::TabbedButtonBar::frontOutlineColourId, outline},
        {juce::TabbedButtonBar::frontTextColourId, defaultText},

        {juce::Toolbar::backgroundColourId, widgetBackground.withAlpha(0.4f)},
        {juce::Toolbar::separatorColourId, outline},
        {juce::Toolbar::buttonMouseOverBackgroundColourId, widgetBackground.contrasting(0.2f)},
        {juce::Toolbar::buttonMouseDownBackgroundColourId, widgetBackground.contrasting(0.5f)},
        {juce::Toolbar::labelTextColourId, defaultText},
        {juce::Toolbar::editingModeOutlineColourId, outline},

        {juce::DrawableButton::textColourId, defaultText},
        {juce::DrawableButton::backgroundColourId, none},
        {juce::DrawableButton::backgroundOnColourId, highlightedFill},
        {juce::DrawableButton::textColourOnId, highlightedText},

        {juce::HyperlinkButton::textColourId, defaultText.interpolatedWith(juce::Colour(0xff0000ff), 0.4f)},

        {juce::GroupComponent::outlineColourId, outline},
        {juce::GroupComponent::textColourId, defaultText},

        {juce::BubbleComponent::backgroundColourId, widgetBackground},
        {juce::BubbleComponent::outlineColourId, outline},

        {juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour(0x57646464)},
        {juce::DirectoryContentsDisplayComponent::textColourId, menuText},

        {0x1000440 /* LassoComponent::lassoFillColourId */, defaultFill},
        {0x1000441 /* LassoComponent::lassoOutlineColourId */, outline},

        // MidiKeyboardComponent, CodeEditorComponent, ColourSelector and
        // KeyMappingEditorComponent belong to modules this library does not
        // link; their ids are the ones those classes define.
        {0x1005000, juce::Colour(0xffffffff)},
        {0x1005001, juce::Colour(0xff000000)},
        {0x1005002, juce::Colour(0x66000000)},
        {0x1005003, juce::Colour(0x80ffff00)},
        {0x1005004, juce::Colour(0xffb6b600)},
        {0x1005005, juce::Colour(0xff000000)},
        {0x1005006, juce::Colour(0xffd3d3d3)},
        {0x1005007, juce::Colour(0xff000000)},
        {0x1005008, none},

        {0x1004500, widgetBackground},
        {0x1004502, highlightedFill},
        {0x1004503, defaultText},
        {0x1004504, highlightedFill.withAlpha(0.5f)},
        {0x1004505, defaultFill},

        {0x1007000, widgetBackground},
        {0x1007001, defaultText},

        {0x100ad00, widgetBackground},
        {0x100ad01, defaultText},

        {juce::FileSearchPathListComponent::backgroundColourId, menuBackground},
        {juce::FileChooserDialogBox::titleTextColourId, defaultText},
        {juce::TableHeaderComponent::outlineColourId, juce::Colour(0x3cc8c8c8)},

        // The family's own ids. Action buttons:
        {0x2002030, juce::Colour(0xff1e1e1e)},
        {0x2002031, juce::Colour(0xfff0f0f0)},
        {0x2002032, juce::Colour(0xff1e1e1e)},
        {0x2002040, juce::Colour(0xff646464)},
        {0x2002041, juce::Colour(0xff646464)},
        {0x2002050, juce::Colour(0xfff0f0f0)},
        {0x200205b, juce::Colour(0xff1e1e1e)},

        // Icon-font buttons:
        {0x20206200, juce::Colour(0xfff0f0f0)},
        {0x20206201, juce::Colour(0xfff0f0f0)},
        {0x20206202, juce::Colour(0xff1e1e1e)},
        {0x20206203, juce::Colour(0xff1e1e1e)},
        {0x20206204, juce::Colour(0xfff0f0f0)},
        {0x20206205, juce::Colour(0xfff0f0f0)},
        {0x20206206, juce::Colour(0xff1e1e1e)},
        {0x20206207, juce::Colour(0xff1e1e1e)},

        // Tab buttons:
        {0x2002330, juce::Colour(0xff2b2b2b)},
        {0x2002331, juce::Colour(0xff1e1e1e)},
        {0x2002332, juce::Colour(0xff1e1e1e)},
        {0x2002340, juce::Colour(0xff000000)},
        {0x2002341, juce::Colour(0xff000000)},
        {0x2002350, juce::Colour(0xff646464)},
        {0x2002351, juce::Colour(0xfff0f0f0)},

        // Knobs and faders:
        {0x2000005, juce::Colour(0xff1e1e1e)},
        {0x2000006, juce::Colour(0xfff0f0f0)},
        {0x23388877, juce::Colour(0xff646464)},

        // Panels:
        {0x2000100, juce::Colour(0xff1e1e1e)},
        {0x2000101, juce::Colour(0xff2b2b2b)},
        {0x2000102, juce::Colour(0xff646464)},
        {0x2000103, juce::Colour(0xff646464)},

        // Labels:
        {0x2001109, juce::Colour(0xff646464)},
        {0x200110a, none},
        {0x200110b, juce::Colour(0xfff0f0f0)},
        {0x200110d, juce::Colour(0xfff0f0f0)},
        {0x200110e, juce::Colour(0xfff0f0f0)},
        {0x200110f, juce::Colour(0xfff0f0f0)},
        {0x200111f, none},

        // Name editors of labels:
        {0x2200100, juce::Colour(0xff1e1e1e)},
        {0x2200101, juce::Colour(0xff1e1e1e)},
        {0x2200102, juce::Colour(0xfff0f0f0)},
        {0x2200103, juce::Colour(0xfff0f0f0)},
        {0x2200104, juce::Colour(0xfff0f0f0)},

        // LEDs:
        {0x2091239, juce::Colour(0xff808080)},
        {0x209123a, juce::Colour(0xff2dbc95)},
        {0x209123b, juce::Colour(0xffffff00)},
        {0x209123c, juce::Colour(0xffffa500)},
        {0x209123d, juce::Colour(0xffdf585e)},
        {0x209123e, juce::Colour(0xff808080)},

        // Labelled on/off buttons:
        {0x2306501, juce::Colour(0xfff0f0f0)},
        {0x2306502, juce::Colour(0xfff0f0f0)},
        {0x2306503, juce::Colour(0xff434343)},
        {0x2306504, juce::Colour(0xff646464)},
        {0x2306505, juce::Colour(0xffbdbdbd)},

        // Separated tabbed components:
        {0x20028101, juce::Colour(0xff1e1e1e)},
        {0x20028102, juce::Colour(0xff646464)},

        // Call-out boxes:
        {0x299300, juce::Colour(0xff1e1e1e)},
        {0x299301, juce::Colour(0xff646464)},
        {0x299302, juce::Colour(0xff646464)},

        // Sound tables and track rows:
        {0x2001030, juce::Colour(0xff1e1e1e)},
        {0x2001031, juce::Colour(0xff1e1e1e)},
        {0x2001032, juce::Colour(0xff1e1e1e)},
        {0x2001033, juce::Colour(0xff646464)},
        {0x2001034, juce::Colour(0xfff0f0f0)},
        {0x2001035, juce::Colour(0xfff0f0f0)},
        {0x23a9338, juce::Colour(0xff1e1e1e)},
        {0x23a9339, juce::Colour(0xff2dbce6)},
        {0x23a933a, juce::Colour(0xfff0f0f0)},
        {0x23a933b, juce::Colour(0xfff0f0f0)},
        {0x23a933c, juce::Colour(0xff646464)},

        // Widgets of the other device editors:
        {0x2000001, juce::Colour(0xff1e1e1e)},
        {0x2000002, juce::Colour(0xfff0f0f0)},
        {0x2000003, juce::Colour(0xfff0f0f0)},
        {0x2000004, juce::Colour(0xfff0f0f0)},
        {0x20b1011, juce::Colour(0xff646464)},
        {0x20b1012, juce::Colour(0xfff0f0f0)},
        {0x20b1013, juce::Colour(0xff1e1e1e)},
        {0x20b1014, juce::Colour(0xff1e1e1e)},
        {0x2002230, juce::Colour(0xff2b2b2b)},
        {0x2002231, juce::Colour(0xff646464)},
        {0x2002232, juce::Colour(0xff1e1e1e)},
        {0x2002240, juce::Colour(0xff646464)},
        {0x2002241, juce::Colour(0xff646464)},
        {0x2002250, juce::Colour(0xfff0f0f0)},
        {0x2002251, juce::Colour(0xfff0f0f0)},
        {0x200b1001, juce::Colour(0xff1e1e1e)},
        {0x200b1002, juce::Colour(0xff2b2b2b)},
        {0x200b1003, juce::Colour(0xfff0f0f0)},
        {0x200b1004, juce::Colour(0xffdf585e)},
        {0x200b1005, juce::Colour(0xffd7d7d7)},
        {0x200b1006, juce::Colour(0xff787878)},
        {0x2301293, juce::Colour(0xfff0f0f0)},
        {0x20202020, juce::Colour(0xff1e1e1e)},
        {0x20202021, juce::Colour(0xff646464)},
        {0x20202022, juce::Colour(0xfff0f0f0)},
        {0x20202023, juce::Colour(0xfff0f0f0)},
        {0x20202024, juce::Colour(0xfff0f0f0)},
        {0x2020300, juce::Colour(0xff1e1e1e)},
        {0x2020301, juce::Colour(0xff646464)},
        {0x2020302, juce::Colour(0xfff0f0f0)},
        {0x2020304, juce::Colour(0xfff0f0f0)},
        {0x2020400, juce::Colour(0xff1e1e1e)},
        {0x2020401, juce::Colour(0xff1e1e1e)},
        {0x2020402, juce::Colour(0xfff0f0f0)},
        {0x2020403, juce::Colour(0xfff0f0f0)},
        {0x202503a, juce::Colour(0xfff0f0f0)},
        {0x202503b, juce::Colour(0xfff0f0f0)},
        {0x20b0001, juce::Colour(0xfff0f0f0)},
        {0x20b0002, juce::Colour(0xfff0f0f0)},
        {0x20b0003, juce::Colour(0xfff0f0f0)},
        {0x2008001, juce::Colour(0xfff0f0f0)},
        {0x2008002, juce::Colour(0xfff0f0f0)},
        {0x2008201, juce::Colour(0xff1e1e1e)},
        {0x2008202, juce::Colour(0xff1e1e1e)},
        {0x2008203, juce::Colour(0xfff0f0f0)},
        {0x20933a0, juce::Colour(0xff1e1e1e)},
        {0x20933a1, juce::Colour(0xfff0f0f0)},
        {0x20933a2, juce::Colour(0xfff0f0f0)},
        {0x2401000, juce::Colour(0xff2b2b2b)},
        {0x2401001, juce::Colour(0xff2b2b2b)},
        {0x2401002, juce::Colour(0xff2b2b2b)},
        {0x299eff0, juce::Colour(0xfff0f0f0)},
    };

    // setColour replaces an earlier entry for the id, while a colour set on a component itself
    // still wins over these. An id that nothing has set makes findColour assert in debug builds
    // and return black, so a widget with a new id needs a row above or a colour of its own, as
    // LineGridComponent has.
    for (const auto& [id, colour] : table)
        setColour(id, colour);
}

// The six named cuts are chosen by typeface name alone; style flags on such a font are ignored, so
// "Grotesk Text 55" set bold still gets the regular file. A font with JUCE's default sans-serif
// name is the one case where the bold flag counts, and it gives the medium cut, not bold75. An
// italic flag has no effect in either case: slanted text needs the names ending in 56 or 66.
LookAndFeelVostrel::Cut LookAndFeelVostrel::getCutForFont(const juce::Font& font)
{
    const auto& name = font.getTypefaceName();
    // The order in which the names are compared.
    static const std::array<std::pair<const char*, Cut>, 6> named = {{
        {kText55, Cut::roman55},
        {kText56, Cut::italic56},
        {kText65, Cut::medium65},
        {kText75, Cut::bold75},
        {kText45, Cut::light45},
        {kText66, Cut::mediumItalic66},
    }};
    for (const auto& [typefaceName, cut] : named)
        if (name == typefaceName)
            return cut;
    if (name == juce::Font::getDefaultSansSerifFontName())
        return font.isBold() ? Cut::medium65 : Cut::roman55;
    // Any other name, a font installed on the machine included, is drawn with the regular cut.
    return Cut::roman55;
}

juce::Typeface::Ptr LookAndFeelVostrel::getTypefaceForCut(Cut cut)
{
    // Created once per process, on first use, shared by every instance.
    static const std::array<juce::Typeface::Ptr, 6> typefaces = {
        createTypeface(Cut::light45),  createTypeface(Cut::roman55),        createTypeface(Cut::italic56),
        createTypeface(Cut::medium65), createTypeface(Cut::mediumItalic66), createTypeface(Cut::bold75),
    };
    // The cut's numeric value is the index, so the order and number of elements must match Cut's
    // enumerators; a cut added without an element would read past the end. The returned pointer
    // shares the typeface by reference count.
    return typefaces[static_cast<std::size_t>(cut)];
}

// JUCE puts this question to the default look-and-feel, not to the one of the component being
// painted, so the embedded faces apply to text throughout the program once an instance is the
// default, and not before. getCutForFont answers for every font, so the base class's lookup of
// installed fonts is not reached.
juce::Typeface::Ptr LookAndFeelVostrel::getTypefaceForFont(const juce::Font& font)
{
    return getTypefaceForCut(getCutForFont(font));
}

// fontPointHeight is read at each call, so changing it takes effect the next time a menu asks for
// its font, without rebuilding anything.
juce::Font LookAndFeelVostrel::getPopupMenuFont()
{
    return makePointHeightFont(kText55, fontPointHeight);
}

// A fixed height, unlike the popup menu's; the item index and name are ignored, so every menu
// title looks alike.
juce::Font LookAndFeelVostrel::getMenuBarFont(juce::MenuBarComponent&, int, const juce::String&)
{
    return makeNamedFont(kText55, 12.0f);
}

// Follows fontPointHeight like the popup menu, but in the bold cut, so the chosen item reads
// heavier than the entries of the list.
juce::Font LookAndFeelVostrel::getComboBoxFont(juce::ComboBox&)
{
    return makePointHeightFont(kText75, fontPointHeight);
}

// The three alert window fonts step down in plain font heights, 18 for the bold title, 16 for the
// message and 14 for the rest, and do not follow fontPointHeight.
juce::Font LookAndFeelVostrel::getAlertWindowTitleFont()
{
    return makeNamedFont(kText75, 18.0f);
}

juce::Font LookAndFeelVostrel::getAlertWindowMessageFont()
{
    return makeNamedFont(kText55, 16.0f);
}

juce::Font LookAndFeelVostrel::getAlertWindowFont()
{
    return makeNamedFont(kText55, 14.0f);
}

// Passes straight on, so a label drawn through either entry point looks the same; changes to the
// drawing belong in paintLabel.
void LookAndFeelVostrel::drawLabelWithLookAndFeel(juce::Graphics& g, juce::Label& label, juce::Colour background,
                                                  juce::Colour text)
{
    paintLabel(g, label, background, text);
}

// Paints ground, text and outline, in that order. The closing drawRect uses whatever colour was
// set last: the outline colour when the text was drawn or an enabled label is being edited, and
// the background colour when a disabled label is being edited. During editing the text is left
// out, since the label's editor component shows it.
void LookAndFeelVostrel::paintLabel(juce::Graphics& g, juce::Label& label, juce::Colour background, juce::Colour text)
{
    g.setColour(background);
    g.fillRect(g.getClipBounds());
    if (! label.isBeingEdited())
    {
        // A disabled label is drawn at half strength. The factor multiplies the alpha, so text
        // that was already at 0.5 ends at 0.25, and a transparent outline stays invisible.
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = label.getFont();
        g.setColour(text.withMultipliedAlpha(alpha));
        g.setFont(font);
        const auto border = label.getBorderSize();
        const auto area = label.getLocalBounds().reduced(border.getLeftAndRight(), border.getTopAndBottom());
        // As many lines as whole font heights fit: a label 50 px high with a 21 px font gives
        // 2.38, so 2. The lower limit of 1 keeps text in a label flatter than its font.
        const int lines = juce::jmax(1, static_cast<int>(static_cast<float>(label.getHeight()) / font.getHeight()));
        // Text that is too long may be squeezed to the label's minimum horizontal scale and split
        // over those lines before it is cut with an ellipsis.
        g.drawFittedText(label.getText(), area, label.getJustificationType(), lines, label.getMinimumHorizontalScale());
        g.setColour(label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour(label.findColour(juce::Label::outlineColourId));
    }
    g.drawRect(label.getLocalBounds());
}

int LookAndFeelVostrel::getDefaultScrollbarWidth()
{
    return 6;
}

int LookAndFeelVostrel::getAlertWindowButtonHeight()
{
    return 40;
}

int LookAndFeelVostrel::getPopupMenuBorderSize()
{
    return 1;
}

// Neighbouring tabs share 1 px, so their border lines can fall on top of each other; the tab depth
// passed in is ignored, so this holds for any bar size.
int LookAndFeelVostrel::getTabButtonOverlap(int)
{
    return 1;
}
} // namespace linqora::widgets
