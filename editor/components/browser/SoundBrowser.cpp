#include "editor/components/browser/SoundBrowser.h"

#include "editor/components/ComponentsModel.h"
#include "editor/components/browser/TrackFilters.h"
#include "editor/widgets/IconFonts.h"

#include <algorithm>
#include <cmath>

namespace linqora::editor_components
{
namespace
{
constexpr juce::uint32 kLibraryColour = 0xff24604eu;
constexpr juce::uint32 kPoolColour = 0xff285765u;
constexpr int kLabelColourId = 0x200110e;

void headerLine(juce::Graphics& g, juce::uint32 colour, int width, int tableY)
{
    g.setColour(juce::Colour(colour));
    if (width - 8 > 4)
        g.fillRect(4, tableY + 24, width - 12, 1);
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
    setClickingTogglesState(true);
}

void SoundExplorerPanel::HideFilterButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool hidden = getToggleState();
    const auto text = hidden ? juce::String("SHOW FILTERS") : juce::String("HIDE FILTERS");
    const juce::Font font("Grotesk Text 75", 11.0f, juce::Font::plain);
    const int avail = std::max(getWidth() - 8, 0);
    const int textW = std::min(avail, static_cast<int>(std::ceil(font.getStringWidthFloat(text))));
    g.setColour(juce::Colour(0xfff0f0f0u));
    g.setFont(font);
    g.drawText(text, 4, 0, textW, getHeight(), juce::Justification::centredLeft, true);
    g.setFont(widgets::getFontAwesome(12.0f));
    g.drawText(juce::String::charToString(hidden ? 0xf106 : 0xf107), textW + 4, 0, std::min(16, avail - textW),
               getHeight(), juce::Justification::centred, false);
}

SoundExplorerPanel::SoundExplorerPanel(editor_core::SynthAudioProcessor& processor)
    : table(processor, "Sound"), tagButtons("Sound"), bankButtons("Sound"), voiceButtons(componentsModelOf(processor)),
      clearFiltersButton("Clear filters", {}), activeFiltersLabel("Active Filters"), activeTagsLabel({})
{
    clearFiltersButton.setButtonText("Clear filters");
    addAndMakeVisible(tagButtons);
    addAndMakeVisible(bankButtons);
    addAndMakeVisible(table);
    addAndMakeVisible(voiceButtons);

    bankButtons.bankButtons[0]->setToggleState(true, juce::dontSendNotification);
    bankButtons.sendChangeMessage({});

    tagButtons.setHue(9);
    bankButtons.setHue(9);
    voiceButtons.setHue(9);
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
    voiceButtons.removeChangeListener(this);
}

void SoundExplorerPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int topH = std::min(h, 28);
    const int rem = h - topH;
    const int innerW = std::max(w - 4, 0);
    const int buttonH = std::max(topH - 4, 0);
    const int hideW = std::min(innerW, 102);
    hideFilterButton.setBounds(2, 2, hideW, buttonH);
    const int clearW = std::min(innerW - hideW, 100);
    const int free = innerW - hideW - clearW;
    clearFiltersButton.setBounds(hideW + 2 + free, 2, std::max(clearW - 4, 0), buttonH);
    int y = 0;
    int left = rem;
    if (hideFilterButton.getToggleState())
    {
        const int lead = std::min(free, 120);
        const int labelW = std::min(free - lead, 80);
        activeFiltersLabel.setBounds(hideW + 2 + lead, 2, labelW, buttonH);
        activeTagsLabel.setBounds(hideW + 2 + lead + labelW, 2, free - lead - labelW, buttonH);
        bankButtons.setBounds({});
        tagButtons.setBounds({});
        voiceButtons.setBounds({});
        y = topH;
    }
    else
    {
        activeFiltersLabel.setBounds({});
        activeTagsLabel.setBounds({});
        const int bankH = std::min(left, 28);
        bankButtons.setBounds(2, topH + 2, innerW, std::max(bankH - 4, 0));
        left -= bankH;
        const int tagH = std::min(left, 92);
        tagButtons.setBounds(2, topH + bankH + 2, innerW, std::max(tagH - 4, 0));
        left -= tagH;
        const int voiceH = std::min(left, 28);
        voiceButtons.setBounds(2, topH + bankH + tagH + 2, innerW, std::max(voiceH - 4, 0));
        left -= voiceH;
        y = topH + bankH + tagH + voiceH;
    }
    const int gap = std::min(left, 8);
    table.setBounds(0, y + gap, w, left - gap);
}

void SoundExplorerPanel::paint(juce::Graphics& g)
{
    if (hideFilterButton.getToggleState())
        return;
    const int w = getWidth();
    if (w - 8 <= 4)
        return;
    g.setColour(juce::Colour(kLibraryColour));
    const auto line = [&](int y) { g.fillRect(4, y, w - 12, 1); };
    line(bankButtons.getY() - 1);
    line(bankButtons.getBottom());
    line(voiceButtons.getY());
    line(voiceButtons.getBottom());
}

void SoundExplorerPanel::paintOverChildren(juce::Graphics& g)
{
    headerLine(g, kLibraryColour, getWidth(), table.getY());
}

void SoundExplorerPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &bankButtons)
    {
        table.bankFilter = std::clamp(bankButtons.selectedBank, -1, table.bankCount - 1);
        table.applyFilters();
        table.repaint();
    }
    else if (source == &tagButtons)
    {
        table.tagMask = tagButtons.mask;
        table.applyFilters();
        table.repaint();
        activeTagsLabel.setText(getTagNames(tagButtons.mask).joinIntoString(", "), juce::dontSendNotification);
    }
    else if (source == &voiceButtons)
    {
        table.trackFilter = voiceButtons.selectedVoice;
        table.applyFilters();
    }
}

void SoundExplorerPanel::buttonClicked(juce::Button* button)
{
    if (button == &clearFiltersButton)
    {
        tagButtons.setTagMask(0);
        table.tagMask = 0;
        table.applyFilters();
        table.repaint();
        voiceButtons.clearSelection();
        activeTagsLabel.setText({}, juce::dontSendNotification);
    }
    resized();
    repaint();
}

// --- pool panel ----------------------------------------------------------------------

SoundSlotsPanel::SoundSlotsPanel(editor_core::SynthAudioProcessor& processor)
    : clearButton("Clear", {}), table(processor, 128, "Sound")
{
    clearButton.setButtonText("Clear");
    addAndMakeVisible(table);
    addAndMakeVisible(clearButton);
    clearButton.setHue(6);
    clearButton.addListener(this);
    clearButton.setTooltip("Use to clear selected rows in sound slots list.");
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
    const int w = std::max(getWidth(), 0);
    const int bw = std::min(w, 80);
    const int bh = std::min(getHeight(), 32);
    clearButton.setBounds(w - bw + 2, getHeight() - bh + 2, std::max(bw - 4, 0), std::max(bh - 4, 0));
    table.setBounds(0, 0, getWidth(), getHeight() - bh);
}

void SoundSlotsPanel::paintOverChildren(juce::Graphics& g)
{
    headerLine(g, kPoolColour, getWidth(), table.getY());
}

void SoundSlotsPanel::buttonClicked(juce::Button* button)
{
    if (button == &clearButton)
        table.deleteKeyPressed(0);
}

// --- browser -------------------------------------------------------------------------

SoundBrowser::SoundBrowser(editor_core::SynthAudioProcessor& processor)
    : trackTitle("KIT TRACK SOUNDS"), poolTitle("PROJECT SOUND POOL"), libraryTitle("ORVALT SOUND LIBRARY"),
      libraryPanel(processor), poolPanel(processor), trackOverview(processor)
{
    blockWheel = false;
    addAndMakeVisible(libraryPanel);
    addAndMakeVisible(poolPanel);
    addAndMakeVisible(trackOverview);
    const juce::Font titleFont("Grotesk Text 75", 10.0f, juce::Font::plain);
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
    library.addChangeListener(&pool);
    pool.addChangeListener(&library);
    // The keys follow both tables' selections too.
    library.addChangeListener(&trackOverview);
    pool.addChangeListener(&trackOverview);
}

SoundBrowser::~SoundBrowser()
{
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

void SoundBrowser::resized()
{
    const int w = getWidth();
    const int avail = std::max(w - 6, 0);
    const int left = std::min(juce::roundToInt(w * 0.4), avail);
    const int rest = avail - left;
    const int labelW = std::max(left - 8, 0);
    trackTitle.setBounds(11, 2, labelW, 24);
    trackOverview.setBounds(3, 26, left, 174);
    poolTitle.setBounds(11, 212, labelW, 24);
    poolPanel.setBounds(3, 236, left, 298);
    const int gap = std::min(16, rest);
    const int x = left + gap;
    const int rightW = rest - gap;
    libraryTitle.setBounds(x + 7, 2, std::max(rightW - 4, 0), 24);
    libraryPanel.setBounds(x + 3, 26, rightW, 508);
}

void SoundBrowser::setMouseWheelChangesValue(bool enabled)
{
    blockWheel = enabled;
}
} // namespace linqora::editor_components
