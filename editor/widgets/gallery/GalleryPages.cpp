/*
 * Defines the table of gallery pages, several of the pages themselves, and the two ways to show
 * one. Each table entry holds a name, a size and a function that builds the content, so no widget
 * exists until a PageHolder calls that function. The holder owns the content, stretches it over
 * itself and paints the background behind it. snapshotPage draws such a holder into an image
 * without a window, and PageWindow puts one on the desktop, so both show the same thing. The
 * default look-and-feel should be set before either is used, because widgets such as HueSwatch
 * take their colours from it.
 */
#include "editor/widgets/gallery/GalleryPages.h"
#include "editor/widgets/gallery/ButtonPages.h"
#include "editor/widgets/gallery/ChromePages.h"
#include "editor/widgets/gallery/GraphPages.h"
#include "editor/widgets/gallery/ComboBoxPages.h"
#include "editor/widgets/gallery/PageContent.h"
#include "editor/widgets/gallery/PopupPages.h"
#include "editor/widgets/gallery/SelectorPages.h"
#include "editor/widgets/gallery/TabPages.h"

#include "editor/widgets/HasHue.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/gallery/KnobPages.h"
#include "editor/widgets/SmallIndicators.h"
#include "editor/widgets/StockValueTexts.h"

namespace linqora::widgets::gallery
{
namespace
{
// Opaque dark grey, used by both the holder and the window so that a snapshot and a window have
// the same background.
constexpr juce::uint32 kWindowBackground = 0xff1e1e1e;

std::unique_ptr<juce::Component> typefacesPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "TYPEFACES");
    struct Line
    {
        juce::String name;
        int style;
        juce::String shown;
    };
    // In the Grotesk rows the family name itself picks the weight and slant, so the style stays
    // plain. Only the last row asks for bold through the style flag.
    const Line lines[] = {
        {"Grotesk Text 45", juce::Font::plain, "Grotesk Text 45 (light)"},
        {"Grotesk Text 55", juce::Font::plain, "Grotesk Text 55 (regular)"},
        {"Grotesk Text 56", juce::Font::plain, "Grotesk Text 56 (italic)"},
        {"Grotesk Text 65", juce::Font::plain, "Grotesk Text 65 (medium)"},
        {"Grotesk Text 66", juce::Font::plain, "Grotesk Text 66 (medium italic)"},
        {"Grotesk Text 75", juce::Font::plain, "Grotesk Text 75 (bold)"},
        {juce::Font::getDefaultSansSerifFontName(), juce::Font::plain, "Default sans-serif"},
        {juce::Font::getDefaultSansSerifFontName(), juce::Font::bold, "Default sans-serif, bold"},
    };
    int y = 36;
    for (const auto& line : lines)
    {
        page->caption({10, y, 220, 28}, line.shown);
        auto& sample = page->caption({230, y, 400, 28}, "Filter cutoff 1.2 kHz, 0123456789");
        sample.setFont(juce::Font(line.name, 20.0f, line.style));
        y += 30;
    }
    return page;
}

// One icon with its character and what it shows.
class IconCell : public juce::Component
{
public:
    // The parameters hide the members of the same name and are moved from in the initialiser list,
    // so the body must not read glyph or font.
    IconCell(juce::String glyph, juce::Font font, const juce::String& caption)
        : glyph(std::move(glyph)), font(std::move(font)), label(caption)
    {
        label.setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }

    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0xff2b2b2b));
        g.fillRect(getLocalBounds().reduced(2));
        g.setColour(juce::Colour(0xfff0f0f0));
        const float side = 40.0f;
        // Centres a 40 pixel square across the cell: in a cell 80 wide it starts at x = 20.
        drawIconGlyph(g, (getWidth() - static_cast<int>(side)) / 2, side, glyph, font);
    }

    // The caption starts 2 pixels below the 40 pixel icon. A cell 62 high leaves it 20 pixels.
    void resized() override { label.setBounds(0, 42, getWidth(), getHeight() - 42); }

private:
    juce::String glyph;
    juce::Font font;
    SmallLabel label;
};

std::unique_ptr<juce::Component> iconFontsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "ICON FONTS");
    struct Icon
    {
        const char* glyph;
        const char* what;
    };
    const Icon family[] = {
        {"k", "LP 12 dB"},   {"j", "low pass"},   {"f", "band pass"},  {"h", "HP 6 dB"},    {"i", "HP 12 dB"},
        {"e", "band stop"},  {"l", "peak"},       {"@", "low shelf"},  {"0", "high shelf"}, {"=", "double notch"},
        {">", "LP notch"},   {"y", "triangle"},   {"X", "sine"},       {"[", "square"},     {"~", "saw"},
        {"z", "exponential"}, {"{", "ramp"},      {"B", "random"},     {"S", "asym. sine"}, {"Y", "sinesaw"},
        {"3", "soft square"}, {"s", "delete"},    {"Q", "dismiss"},    {"M", "sample file"},
        {"]", "env. standard"}, {"^", "env. exp. att."}, {"v", "env. exp."}, {"w", "env. full att."},
        {"x", "env. full exp."}, {"|", "sub 1 oct."}, {"}", "sub pulse"},   {"1", "trans. pulse"},
        {"2", "osc. triangle"}, {"_", "input left"},  {"`", "input right"}, {"T", "feedback"},
        {"U", "neighbour"},    {"V", "source off"},  {"m", "logarithmic"}, {"n", "linear"},
        {"o", "exponential"},
    };
    const int columns = 8;
    const int cellWidth = 80;
    const int cellHeight = 62;
    int index = 0;
    for (const auto& icon : family)
    {
        // Fills the grid row by row. The ninth icon, index 8, has column 0 and row 1, so it lands
        // at x = 10, y = 96.
        const int x = 10 + (index % columns) * cellWidth;
        const int y = 34 + (index / columns) * cellHeight;
        page->add<IconCell>({x, y, cellWidth, cellHeight}, icon.glyph, getVostrelIconFont(36.0f),
                            juce::String(icon.glyph) + "  " + icon.what);
        ++index;
    }
    // Rounds up so that a partly filled last row still counts. The 41 icons give (41 + 7) / 8 = 6
    // rows, which puts the FontAwesome caption at 34 + 6 * 62 + 10 = 416. A 49th icon would start
    // a seventh row and push the arrows past the page's height of 520.
    const int rows = (index + columns - 1) / columns;
    const int awesomeY = 34 + rows * cellHeight + 10;
    page->caption({10, awesomeY, 300, 16}, "FontAwesome");
    const std::pair<juce::juce_wchar, const char*> arrows[] = {
        {0xf077, "F077 up"}, {0xf078, "F078 down"}, {0xf106, "F106 up"}, {0xf107, "F107 down"}};
    index = 0;
    for (const auto& [glyph, what] : arrows)
    {
        // These glyphs are given as code points, not as text, so each is turned into a
        // one-character string first.
        page->add<IconCell>({10 + index * cellWidth, awesomeY + 18, cellWidth, cellHeight},
                            juce::String::charToString(glyph), getFontAwesome(30.0f), what);
        ++index;
    }
    return page;
}

std::unique_ptr<juce::Component> labelsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "LABELS");
    page->caption({10, 36, 140, 18}, "SmallLabel");
    page->add<SmallLabel>({160, 36, 300, 18}, "Cutoff frequency");
    page->caption({10, 60, 140, 18}, "PanelHeadingLabel");
    page->add<PanelHeadingLabel>({160, 58, 150, 22}, "AMP ENVELOPE");
    auto& disabled = page->add<PanelHeadingLabel>({320, 58, 150, 22}, "DISABLED");
    disabled.setEnabled(false);
    page->caption({10, 90, 140, 18}, "LargeLabel");
    page->add<LargeLabel>({160, 86, 320, 56}, "Machine");
    page->caption({10, 150, 140, 18}, "SneakyLabel");
    // The font and the centring are set on the label itself here, unlike the labels above, which
    // are shown as they come.
    auto& readout = page->add<SneakyLabel>({160, 150, 80, 18}, "readout", "127");
    readout.setFont(juce::Font("Grotesk Text 75", 12.0f, juce::Font::plain));
    readout.setJustificationType(juce::Justification::centred);
    page->caption({10, 180, 140, 18}, "ItalicComponent");
    page->add<ItalicComponent>({160, 178, 120, 21});
    auto& current = page->add<ItalicComponent>({290, 178, 120, 21});
    current.isCurrent = true;
    return page;
}

// The gallery's own little picture for the SVG icon: a circle over a bar.
const char kSvgPicture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
<circle cx="20" cy="15" r="10" fill="#2dbc95"/>
<rect x="6" y="30" width="28" height="6" fill="#f0f0f0"/>
</svg>)";

std::unique_ptr<juce::Component> indicatorsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "LAMPS AND ICONS");
    // Both ends count, so six lamps are shown, the last at x = 360. The tooltip repeats the
    // caption's number.
    for (int state = 0; state <= 5; ++state)
    {
        const int x = 10 + state * 70;
        auto& led = page->add<Led>({x, 36, 32, 32});
        led.state = state;
        led.backgroundColour = juce::Colour(0xff303030);
        led.setTooltip("state " + juce::String(state));
        page->caption({x, 72, 70, 16}, "state " + juce::String(state));
    }
    page->caption({10, 100, 120, 16}, "SvgIcon");
    // sizeof also counts the terminating zero of the array, so one is taken off to pass only the
    // SVG text.
    page->add<SvgIcon>({10, 120, 60, 60}, kSvgPicture, sizeof(kSvgPicture) - 1);
    // This box is twice as wide as it is high while the view box is square, so it shows where the
    // placement puts the picture. The square box before it has no spare room to show that.
    auto& wide = page->add<SvgIcon>({90, 120, 120, 60}, kSvgPicture, sizeof(kSvgPicture) - 1);
    wide.placement = juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid;
    return page;
}

// Four stripes of one hue's colours: bright, medium, dim, dark.
class HueSwatch : public juce::Component, public HasHue
{
public:
    void paint(juce::Graphics& g) override
    {
        // The hue colours exist only in LookAndFeelVostrel. Under another look-and-feel the swatch
        // draws nothing instead of failing.
        auto* lookAndFeel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
        if (lookAndFeel == nullptr)
            return;
        const auto& colours = lookAndFeel->getHueColours(hue);
        auto area = getLocalBounds();
        // Whole pixels per stripe: 20 for the swatches 80 high, 15 in the panel 60 high. A height
        // that is not a multiple of four leaves up to three rows unpainted at the bottom.
        const int stripe = area.getHeight() / 4;
        for (const auto colour : {colours.bright, colours.medium, colours.dim, colours.dark})
        {
            g.setColour(colour);
            g.fillRect(area.removeFromTop(stripe));
        }
    }
};

// A panel with two swatches of its own.
class SwatchPanel : public vostrel::Panel
{
public:
    SwatchPanel()
    {
        addAndMakeVisible(left);
        addAndMakeVisible(right);
    }
    // Gives each swatch half the width less 5, which makes a gap of 10. At a width of 200 they
    // cover 0 to 95 and 105 to 200.
    void resized() override
    {
        left.setBounds(0, 0, getWidth() / 2 - 5, getHeight());
        right.setBounds(getWidth() / 2 + 5, 0, getWidth() / 2 - 5, getHeight());
    }

private:
    HueSwatch left, right;
};

std::unique_ptr<juce::Component> huesPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "HUES");
    // The columns are 34 apart and the page is 630 wide, which has room for 18 swatches. More hues
    // than that need a wider page in pages().
    for (int hue = 0; hue < LookAndFeelVostrel::kNumHues; ++hue)
    {
        const int x = 10 + hue * 34;
        auto& swatch = page->add<HueSwatch>({x, 36, 30, 80});
        swatch.setHue(hue);
        page->caption({x, 118, 30, 16}, juce::String(hue)).setJustificationType(juce::Justification::centred);
    }
    // A panel's hue reaches its coloured children.
    auto& panel = page->add<SwatchPanel>({10, 150, 200, 60});
    panel.setHue(6);
    page->caption({220, 170, 300, 18}, "a panel's setHue (6) reaches its children");
    return page;
}

// The three group icons, filled into squares.
class GroupIcons : public juce::Component
{
public:
    void paint(juce::Graphics& g) override
    {
        for (int group = 0; group < 3; ++group)
        {
            const juce::Rectangle<float> box(static_cast<float>(group * 60), 0.0f, 40.0f, 40.0f);
            // The icon is looked up by value, not by group number, so the three groups are reached
            // through the values 0, 12 and 24.
            const auto icon = valueGroupIcon(group * 12.0);
            g.setColour(juce::Colour(0xfff0f0f0));
            // Scales the path to fit its 40 pixel square, with true keeping its proportions so
            // that a narrow icon is not stretched.
            g.fillPath(icon, icon.getTransformToScaleToFit(box, true));
        }
    }
};

// A table with one row per sample value: the plain number, then the two texts made from it. Nine
// rows of 18 pixels from y = 54 end within the page's 230.
std::unique_ptr<juce::Component> stockValuesPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "STOCK VALUES");
    page->caption({10, 34, 90, 16}, "value");
    page->caption({100, 34, 120, 16}, "power of two");
    page->caption({220, 34, 120, 16}, "percent of 64");
    const double values[] = {0, 1, 9, 10, 11, 12, 32, 64, 127};
    int y = 54;
    for (const double value : values)
    {
        page->caption({10, y, 90, 16}, juce::String(static_cast<int>(value)));
        page->caption({100, y, 120, 16}, powerOfTwoText(value));
        page->caption({220, y, 120, 16}, percentOf64Text(value));
        y += 18;
    }
    page->caption({360, 34, 200, 16}, "value groups 0, 1, 2");
    page->add<GroupIcons>({360, 56, 180, 40});
    return page;
}
} // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers into it, such as those from findPage, stay valid. Its order is the order of listing and
// of snapshots. A name serves both as the command-line argument and as the stem of the picture's
// file name, so it has to be unique and usable in a path.
const std::vector<Page>& pages()
{
    // Name, width, height, builder. The builders use absolute coordinates, so a page that grows
    // needs its size raised here or its edge is cut off.
    static const std::vector<Page> all = {
        {"typefaces", 640, 290, typefacesPage},
        {"icon-fonts", 660, 520, iconFontsPage},
        {"labels", 480, 210, labelsPage},
        {"indicators", 440, 190, indicatorsPage},
        {"hues", 630, 220, huesPage},
        {"stock-values", 560, 230, stockValuesPage},
        {"buttons", 760, 400, buttonsPage},
        {"text-entry", 560, 180, textEntryPage},
        {"knobs", 650, 230, knobsPage},
        {"sliders", 620, 246, slidersPage},
        {"drawn-sliders", 670, 340, drawnSlidersPage},
        {"selectors", 760, 560, selectorsPage},
        {"tabs", 760, 472, tabsPage},
        {"windows", 600, 270, windowsPage},
        {"pop-ups", 560, 360, popupsPage},
        {"graphs", 820, 460, graphsPage},
        {"combo-boxes", 620, 310, comboBoxesPage},
        {"chrome", 960, 410, chromePage},
        {"welcome", 960, 520, welcomePage},
    };
    return all;
}

// The match is exact, including case. The pointer refers to the table itself and must not be
// deleted.
const Page* findPage(const juce::String& name)
{
    for (const auto& page : pages())
        if (page.name == name)
            return &page;
    return nullptr;
}

// The content is built in the initialiser list because setSize calls resized, which already uses
// it. The builder must return a component, since the result is dereferenced without a check. The
// page is read only during construction.
PageHolder::PageHolder(const Page& page) : content(page.make())
{
    addAndMakeVisible(*content);
    setSize(page.width, page.height);
}

// The background goes down first, as JUCE paints the child content after its parent. The count
// also rises for a snapshot or a partial repaint, so it tells that painting happened, not how many
// whole frames were shown.
void PageHolder::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kWindowBackground));
    ++paintCount;
}

void PageHolder::resized()
{
    content->setBounds(getLocalBounds());
}

// Needs no window: the holder lays itself out in its constructor and is painted straight into the
// image. The scale of 1 keeps one image pixel per page unit, so "labels" gives a picture of 480 by
// 210. The holder and its widgets are gone on return, while the image keeps its pixels.
juce::Image snapshotPage(const Page& page)
{
    PageHolder holder(page);
    return holder.createComponentSnapshot(holder.getLocalBounds(), true, 1.0f);
}

PageWindow::PageWindow(const Page& page)
    : juce::DocumentWindow("Widget gallery: " + page.name, juce::Colour(kWindowBackground), juce::DocumentWindow::closeButton)
{
    // The raw pointer is taken before release empties the unique_ptr. From setContentOwned on, the
    // window deletes the holder, so the holder member is good only as long as the window.
    auto owned = std::make_unique<PageHolder>(page);
    holder = owned.get();
    setUsingNativeTitleBar(false);
    // With true, the window takes its size from the content. The title bar was chosen first
    // because JUCE's own bar is part of that size.
    setContentOwned(owned.release(), true);
    setResizable(false, false);
    // Passes the size the window already has, so only its position changes.
    centreWithSize(getWidth(), getHeight());
    setVisible(true);
}

// Only ends the message loop and leaves the window alone. The caller that ran the loop owns the
// window and destroys it once the loop returns.
void PageWindow::closeButtonPressed()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}
} // namespace linqora::widgets::gallery
