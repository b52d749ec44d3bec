/*
 * Lays out and wires the library with its filters, the sound pool and the track keys. The filter
 * buttons report to SoundExplorerPanel, which writes their choice into the table's filter fields
 * and then calls applyFilters; the fields alone do not change the rows. The two tables listen to
 * each other, and optionally the track keys listen to both. Lines are painted from the bounds that
 * resized has set, so layout has to come before painting.
 */
#include "editor/components/browser/SoundBrowser.h"

#include "editor/components/ComponentsModel.h"
#include "editor/components/browser/TrackFilters.h"
#include "editor/widgets/IconFonts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace linqora::editor_components
{
namespace
{
constexpr juce::uint32 kLibraryColour = 0xff24604eu;
constexpr juce::uint32 kPoolColour = 0xff285765u;
constexpr int kLabelColourId = 0x200110e;

constexpr juce::uint32 kRoomyBackground = 0xff1e1e1eu;

// The one-pixel lines across a panel: from x 4 in the compact layout, from
// x 2 in the roomy one.
struct PanelLines
{
    // At width 600 a line covers x 2 to 596 in the roomy layout and x 4 to 592 in the compact one.
    // `drawn` is true exactly when the length is positive. The colour is set on the Graphics here,
    // so nothing else may change it before at() is called.
    PanelLines(juce::Graphics& g, juce::uint32 colour, int width, bool roomy)
        : g(g), x(roomy ? 2 : 4), length(roomy ? width - 6 : width - 12),
          drawn(roomy ? width - 4 > 2 : width - 8 > 4)
    {
        g.setColour(juce::Colour(colour));
    }
    void at(int y) const
    {
        if (drawn)
            g.fillRect(x, y, length, 1);
    }

    juce::Graphics& g;
    const int x;
    const int length;
    const bool drawn;
};

// Under a table's header.
void headerLine(juce::Graphics& g, juce::uint32 colour, int width, int tableY, bool roomy = false)
{
    PanelLines(g, colour, width, roomy).at(tableY + 24);
}

void colourScrollBar(juce::ScrollBar& bar, juce::uint32 thumb, juce::uint32 track)
{
    bar.setColour(juce::ScrollBar::backgroundColourId, juce::Colour(0x00000000u));
    bar.setColour(juce::ScrollBar::thumbColourId, juce::Colour(thumb));
    bar.setColour(juce::ScrollBar::trackColourId, juce::Colour(track));
}
} // namespace

// --- library panel -----------------------------------------------------------------

SoundExplorerPanel::HideFilterButton::HideFilterButton() : juce::Button("Hide Filters")
{
    setButtonText("HIDE FILTERS");
    // A click flips the toggle state before the listeners hear of it, so the panel's buttonClicked
    // can lay out from the new state.
    setClickingTogglesState(true);
}

void SoundExplorerPanel::HideFilterButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool hidden = getToggleState();
    const auto text = hidden ? juce::String("SHOW FILTERS") : juce::String("HIDE FILTERS");
    const juce::Font font("Grotesk Text 75", 11.0f, juce::Font::plain);
    const int avail = std::max(getWidth() - 8, 0);
    const auto glyph = juce::String::charToString(hidden ? 0xf106 : 0xf107);
    g.setColour(juce::Colour(0xfff0f0f0u));
    g.setFont(font);
    if (glyphAtRightEdge)
    {
        g.drawText(text, 4, 0, avail, getHeight(), juce::Justification::centredLeft, true);
        const int glyphW = std::min(getWidth(), 16);
        g.setFont(widgets::getFontAwesome(12.0f));
        g.drawText(glyph, getWidth() - glyphW, 0, glyphW, getHeight(), juce::Justification::centred, false);
        return;
    }
    // The arrow gets what the text leaves, 16 px at most: on a 102 px button avail is 94, so a 70
    // px text puts it at x 74 with its full width, while a text of 94 px or more leaves it none.
    const int textW = std::min(avail, static_cast<int>(std::ceil(font.getStringWidthFloat(text))));
    g.drawText(text, 4, 0, textW, getHeight(), juce::Justification::centredLeft, true);
    g.setFont(widgets::getFontAwesome(12.0f));
    if (arrowDownWhileHidden)
    {
        const auto arrow = juce::String::charToString(hidden ? 0xf107 : 0xf106);
        g.drawText(arrow, textW + 4, 0, std::min(16, avail - textW), std::max(getHeight(), 0),
                   juce::Justification::centredLeft, false);
        return;
    }
    g.drawText(glyph, textW + 4, 0, std::min(16, avail - textW), getHeight(), juce::Justification::centred, false);
}

SoundExplorerPanel::SoundExplorerPanel(editor_core::SynthAudioProcessor& processor, const SoundBrowserOptions& chosen)
    : table(processor, chosen.itemName), tagButtons(chosen.itemName, tagNamesOf(componentsModelOf(processor))),
      bankButtons(chosen.itemName), voiceButtons(componentsModelOf(processor)),
      clearFiltersButton("Clear filters", {}), activeFiltersLabel("Active Filters"), activeTagsLabel({}),
      options(chosen)
{
    clearFiltersButton.setButtonText("Clear filters");
    hideFilterButton.glyphAtRightEdge = options.hideButtonGlyphAtRightEdge;
    hideFilterButton.arrowDownWhileHidden = options.hideButtonArrowDownWhileHidden;
    addAndMakeVisible(tagButtons);
    addAndMakeVisible(bankButtons);
    addAndMakeVisible(table);
    if (options.voiceButtons)
        addAndMakeVisible(voiceButtons);

    bankButtons.bankButtons[0]->setToggleState(true, juce::dontSendNotification);
    bankButtons.sendChangeMessage({});

    tagButtons.setHue(9);
    bankButtons.setHue(9);
    voiceButtons.setHue(9);
    if (options.voiceButtons)
        voiceButtons.addChangeListener(this);
    bankButtons.addChangeListener(this);
    tagButtons.addChangeListener(this);
    tagButtons.wideLayout = true;

    addAndMakeVisible(hideFilterButton);
    addAndMakeVisible(clearFiltersButton);
    hideFilterButton.addListener(this);
    clearFiltersButton.addListener(this);

    activeFiltersLabel.setColour(kLabelColourId, juce::Colour(0xff646464u));
    addAndMakeVisible(activeFiltersLabel);
    addAndMakeVisible(activeTagsLabel);

    colourScrollBar(table.getVerticalScrollBar(), kLibraryColour, kLibraryColour);

    auto& model = componentsModelOf(processor);
    // Both functions replace defaults set by the table's constructor and hold the model by
    // reference, so the model has to outlive the table's use of them.
    table.menuItemsFunction = [&model](juce::PopupMenu& menu, const editor_core::SoundLibraryEntry& entry) {
        addLoadSoundToTrackItems(model, menu, entry);
    };
    table.extraFilter = [&model](int track, std::vector<editor_core::SoundLibraryEntry>& entries) {
        filterSoundsForTrack(model, track, entries);
    };
    setHue(9);
}

SoundExplorerPanel::~SoundExplorerPanel()
{
    hideFilterButton.removeListener(this);
    clearFiltersButton.removeListener(this);
    tagButtons.removeChangeListener(this);
    bankButtons.removeChangeListener(this);
    // The removals do not ask the options: voiceButtons is told to forget this panel even if it
    // was never registered, so removeChangeListener has to accept that.
    voiceButtons.removeChangeListener(this);
}

// Works from the top down, cutting sizes to what is left. Compact at 600 x 504 with track buttons:
// the top row takes 28 px, the bands 28, 92 and 28, the gap 8, which leaves the table at y 184
// with 320 px. Hiding the filters moves it to y 36 with 468 px.
void SoundExplorerPanel::resized()
{
    const bool roomy = options.filterLayout == SoundBrowserOptions::FilterLayout::roomy;
    const int w = getWidth();
    const int h = getHeight();
    const int topH = std::min(h, roomy ? 32 : 28);
    const int innerW = std::max(w - 4, 0);
    const int buttonH = std::max(topH - 4, 0);
    const int hideW = std::min(innerW, 102);
    hideFilterButton.setBounds(2, 2, hideW, buttonH);
    const int clearW = std::min(innerW - hideW, 100);
    // The space between the two buttons. At width 600 it is 596 - 102 - 100 = 394, so the clear
    // button starts at x 498 and ends at 598 (roomy) or 594 (compact).
    const int free = innerW - hideW - clearW;
    clearFiltersButton.setBounds(hideW + 2 + free, 2, roomy ? clearW : std::max(clearW - 4, 0), buttonH);

    // The bands below the top row, each taking what it can of the rest.
    int y = topH;
    int left = h - topH;
    // Each call takes the next strip and moves y and left on, so the order of the calls is the
    // order on screen, and a band that is not shown must not be taken.
    const auto band = [&](int most) {
        const int bandH = std::min(left, most);
        const juce::Rectangle<int> area(0, y, w, bandH);
        y += bandH;
        left -= bandH;
        return area;
    };
    // From x 2 across the inner width, 2 px off the band's top and bottom.
    const auto inBand = [innerW](juce::Rectangle<int> area) {
        return juce::Rectangle<int>(2, area.getY() + 2, innerW, std::max(area.getHeight() - 4, 0));
    };
    if (hideFilterButton.getToggleState())
    {
        // The labels share the free space of the top row: at width 600 the caption gets x 224 to
        // 304 and the tag names x 304 to 498. Rows not wanted get empty bounds instead of being
        // made invisible, so each branch has to set both groups.
        const int lead = std::min(free, 120);
        const int labelW = std::min(free - lead, 80);
        activeFiltersLabel.setBounds(hideW + 2 + lead, 2, labelW, buttonH);
        activeTagsLabel.setBounds(hideW + 2 + lead + labelW, 2, free - lead - labelW, buttonH);
        bankButtons.setBounds({});
        tagButtons.setBounds({});
        voiceButtons.setBounds({});
    }
    else
    {
        activeFiltersLabel.setBounds({});
        activeTagsLabel.setBounds({});
        if (roomy)
        {
            const auto banks = band(32);
            bankButtons.setBounds(4, banks.getY() + 4, std::max(w - 8, 0), std::max(banks.getHeight() - 8, 0));
            tagButtons.setBounds(inBand(band(120)));
        }
        else
        {
            bankButtons.setBounds(inBand(band(28)));
            tagButtons.setBounds(inBand(band(92)));
        }
        voiceButtons.setBounds(options.voiceButtons ? inBand(band(28)) : juce::Rectangle<int>());
    }
    const int gap = roomy ? 0 : std::min(left, 8);
    table.setBounds(0, y + gap, w, left - gap);
}

void SoundExplorerPanel::paint(juce::Graphics& g)
{
    const bool roomy = options.filterLayout == SoundBrowserOptions::FilterLayout::roomy;
    if (roomy)
        g.fillAll(juce::Colour(kRoomyBackground));
    // The button rows have empty bounds while hidden, so lines derived from them would land at the
    // top of the panel.
    if (hideFilterButton.getToggleState())
        return;
    const PanelLines lines(g, kLibraryColour, getWidth(), roomy);
    lines.at(bankButtons.getY() - 1);
    lines.at(bankButtons.getBottom());
    if (options.voiceButtons)
    {
        lines.at(voiceButtons.getY());
        lines.at(voiceButtons.getBottom());
    }
    if (roomy)
        lines.at(table.getY());
}

void SoundExplorerPanel::paintOverChildren(juce::Graphics& g)
{
    // This line falls inside the table's bounds, so it has to be drawn after the children; in
    // paint it would lie beneath the table.
    headerLine(g, kLibraryColour, getWidth(), table.getY(),
               options.filterLayout == SoundBrowserOptions::FilterLayout::roomy);
}

void SoundExplorerPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &bankButtons)
    {
        // -1 is let through: applyFilters then collects no entries. The upper bound keeps the
        // filter within the table's banks.
        table.bankFilter = std::clamp(bankButtons.selectedBank, -1, table.bankCount - 1);
        table.applyFilters();
        table.repaint();
    }
    else if (source == &tagButtons)
    {
        table.tagMask = tagButtons.mask;
        table.applyFilters();
        table.repaint();
        activeTagsLabel.setText(getTagNames(tagButtons.mask, tagButtons.names).joinIntoString(", "), juce::dontSendNotification);
    }
    else if (source == &voiceButtons)
    {
        table.trackFilter = voiceButtons.selectedVoice;
        table.applyFilters();
    }
}

void SoundExplorerPanel::buttonClicked(juce::Button* button)
{
    // Clearing keeps the bank. The table's tagMask is written directly, so the result does not
    // depend on setTagMask sending a change message.
    if (button == &clearFiltersButton)
    {
        tagButtons.setTagMask(0);
        table.tagMask = 0;
        table.applyFilters();
        table.repaint();
        if (options.voiceButtons)
            voiceButtons.clearSelection();
        activeTagsLabel.setText({}, juce::dontSendNotification);
    }
    // For the hide button this is the whole action: resized reads its new toggle state and paint
    // adds or drops the lines.
    resized();
    repaint();
}

// --- pool panel ----------------------------------------------------------------------

SoundSlotsPanel::SoundSlotsPanel(editor_core::SynthAudioProcessor& processor, const SoundBrowserOptions& chosen)
    : clearButton("Clear", {}), table(processor, 128, chosen.itemName), options(chosen)
{
    clearButton.setButtonText("Clear");
    addAndMakeVisible(table);
    if (options.poolClearButton)
        addAndMakeVisible(clearButton);
    clearButton.setHue(6);
    clearButton.addListener(this);
    clearButton.setTooltip("Use to clear selected rows in sound slots list.");
    if (options.poolScrollBarColours)
        colourScrollBar(table.getVerticalScrollBar(), kPoolColour, kLibraryColour);
    setHue(9);
    clearButton.setHue(6);
}

SoundSlotsPanel::~SoundSlotsPanel()
{
    clearButton.removeListener(this);
}

void SoundSlotsPanel::resized()
{
    if (! options.poolClearButton)
    {
        table.setBounds(getLocalBounds());
        return;
    }
    // The bottom 32 px are reserved for the button and the table ends above: a 400 x 336 panel
    // gives a 76 x 28 button at x 322, y 306 and a table 304 px high.
    const int w = std::max(getWidth(), 0);
    const int bw = std::min(w, 80);
    const int bh = std::min(getHeight(), 32);
    clearButton.setBounds(w - bw + 2, getHeight() - bh + 2, std::max(bw - 4, 0), std::max(bh - 4, 0));
    table.setBounds(0, 0, getWidth(), getHeight() - bh);
}

void SoundSlotsPanel::paintOverChildren(juce::Graphics& g)
{
    if (options.poolHeaderLine)
        headerLine(g, kPoolColour, getWidth(), table.getY());
}

void SoundSlotsPanel::buttonClicked(juce::Button* button)
{
    if (button == &clearButton)
        table.deleteKeyPressed(0);
}

// --- browser -------------------------------------------------------------------------

SoundBrowserOptions SoundBrowserOptions::fourTrackSynth()
{
    // Starts from the twelve-track defaults, so what is not set here stays as there: the keys
    // still follow the tables and the browser is not opaque.
    SoundBrowserOptions options;
    options.voiceButtons = false;
    options.filterLayout = FilterLayout::roomy;
    options.hideButtonGlyphAtRightEdge = true;
    options.poolClearButton = false;
    options.poolHeaderLine = false;
    options.overviewLayout = TrackOverviewLayout::singleRow;
    options.sectionLayout = SectionLayout::shortOverview;
    options.titlePointHeight = 12.0f;
    return options;
}

// `options` takes `chosen` by move, which works because it is declared after the members that read
// `chosen`: members are initialised in the order of their declaration, not of this list. A new
// member that needs `chosen` has to be declared before `options`.
SoundBrowser::SoundBrowser(editor_core::SynthAudioProcessor& processor, SoundBrowserOptions chosen)
    : trackTitle("KIT TRACK " + chosen.itemName.toUpperCase() + "S"),
      poolTitle("PROJECT " + chosen.itemName.toUpperCase() + " POOL"),
      libraryTitle("ORVALT " + chosen.itemName.toUpperCase() + " LIBRARY"), libraryPanel(processor, chosen),
      poolPanel(processor, chosen), trackOverview(processor, chosen.overviewLayout, chosen.trackName, chosen.itemName),
      options(std::move(chosen))
{
    blockWheel = false;
    addAndMakeVisible(libraryPanel);
    addAndMakeVisible(poolPanel);
    addAndMakeVisible(trackOverview);
    juce::Font titleFont("Grotesk Text 75", options.titleHeight, juce::Font::plain);
    if (options.titlePointHeight)
        titleFont = titleFont.withPointHeight(*options.titlePointHeight);
    for (auto* title : {&trackTitle, &poolTitle, &libraryTitle})
    {
        title->setFont(titleFont);
        addAndMakeVisible(*title);
    }
    trackTitle.setColour(kLabelColourId, juce::Colour(0xff285765u));
    poolTitle.setColour(kLabelColourId, juce::Colour(0xff285765u));
    libraryTitle.setColour(kLabelColourId, juce::Colour(0xff24604eu));

    auto& pool = poolPanel.table;
    auto& library = libraryPanel.table;
    // A selection in one table is announced to the other. The library table answers a change from
    // the pool by deselecting its own rows.
    library.addChangeListener(&pool);
    pool.addChangeListener(&library);
    if (options.keysFollowTables)
    {
        // The keys follow both tables' selections too.
        library.addChangeListener(&trackOverview);
        pool.addChangeListener(&trackOverview);
    }
    // An opaque component promises JUCE to cover its whole area, as what lies behind it is then
    // not painted. paint keeps that promise only with a background colour without transparency.
    setOpaque(options.opaque);
}

SoundBrowser::~SoundBrowser()
{
    // trackOverview is declared after both panels and so destroyed before them; the tables must
    // have let go of it by then. Its removal is unconditional, also when keysFollowTables kept it
    // from being added.
    auto& pool = poolPanel.table;
    auto& library = libraryPanel.table;
    library.removeChangeListener(&pool);
    pool.removeChangeListener(&library);
    library.removeChangeListener(&trackOverview);
    pool.removeChangeListener(&trackOverview);
}

void SoundBrowser::paint(juce::Graphics& g)
{
    g.fillAll(findColour(0x2000100));
}

// Only the width is shared out. Vertical positions and heights are fixed for each layout and
// getHeight is not read, so the owner has to provide enough height.
void SoundBrowser::resized()
{
    const int w = getWidth();
    if (options.sectionLayout == SoundBrowserOptions::SectionLayout::shortOverview)
    {
        // At width 1006: usable 1000, left 402, gap 8 and right 590, so the right column runs from
        // x 413 to 1003. Pool and library both end at y 642 (118 + 524 and 28 + 614).
        const int usable = std::max(w - 6, 0);
        const int left = std::min(juce::roundToInt(w * 0.4), usable);
        const int gap = std::min(usable - left, 8);
        const int right = usable - left - gap;
        const int rightX = left + gap + 3;
        const int titleW = std::max(left - 4, 0);
        trackTitle.setBounds(7, 4, titleW, 24);
        trackOverview.setBounds(3, 28, left, 62);
        poolTitle.setBounds(7, 94, titleW, 24);
        poolPanel.setBounds(3, 118, left, 524);
        libraryTitle.setBounds(rightX, 4, right, 24);
        libraryPanel.setBounds(rightX, 28, right, 614);
        return;
    }
    const bool twoRows = options.sectionLayout == SoundBrowserOptions::SectionLayout::twoRowOverview;
    const bool fourRows = options.sectionLayout == SoundBrowserOptions::SectionLayout::fourRowOverview;
    // The pool gets what the overview leaves above the shared bottom. For two rows its title is at
    // 26 + 132 + 12 = 170 and the pool at 194 with 530 - 194 = 336 px; the tall overview, with
    // bottom 534, leaves 298.
    const int overviewH = twoRows ? 132 : fourRows ? 162 : 174;
    // Both columns end at the same line.
    const int bottom = twoRows || fourRows ? 530 : 534;
    const int avail = std::max(w - 6, 0);
    const int left = std::min(juce::roundToInt(w * 0.4), avail);
    const int rest = avail - left;
    const int labelW = std::max(left - 8, 0);
    trackTitle.setBounds(11, 2, labelW, 24);
    trackOverview.setBounds(3, 26, left, overviewH);
    const int poolTitleY = 26 + overviewH + 12;
    poolTitle.setBounds(11, poolTitleY, labelW, 24);
    poolPanel.setBounds(3, poolTitleY + 24, left, bottom - poolTitleY - 24);
    const int gap = std::min(16, rest);
    const int x = left + gap;
    const int rightW = rest - gap;
    libraryTitle.setBounds(x + 7, 2, std::max(rightW - 4, 0), 24);
    libraryPanel.setBounds(x + 3, 26, rightW, bottom - 26);
}

void SoundBrowser::setMouseWheelChangesValue(bool enabled)
{
    blockWheel = enabled;
}
} // namespace linqora::editor_components
