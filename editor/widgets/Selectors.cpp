/*
 * Builds rows of toggle buttons, places them by hand in resized() and turns clicks into a stored
 * or readable choice plus a change message with an empty name. A click arrives in buttonClicked,
 * which finds the button, updates the selection and then sends the message, so an owner that reads
 * the selection in reply gets the new one. Changes made from code switch the buttons without
 * notification and so do not come back as clicks. Radio groups keep the rows exclusive, except in
 * the filter type row, which sets the state of each button itself.
 */
#include "editor/widgets/Selectors.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
namespace
{
// JUCE applies a radio group among the children of one parent, so several selectors can share an
// id without switching each other's buttons off.
constexpr int kSelectorRadioGroup = 414141;
constexpr int kRowRadioGroup = 2;

int nearest(double v) { return juce::roundToInt(v); }

// A click never switches a radio button off (clicking the one that is on
// leaves it on), but the radio group switches the previous button off with a
// click report of its own just before the new one reports: that report is
// not a choice of the user's, and passing it on would tell the owner twice.
bool switchedOffByItsGroup(const juce::Button& button)
{
    // Id 0 means no group: a button outside a group that is switched off counts as a real click.
    return button.getRadioGroupId() != 0 && !button.getToggleState();
}

LookAndFeelVostrel* vostrelLookAndFeel(juce::Component& component)
{
    // The look and feel is inherited from the parents, so the cast can give null while the
    // component is not yet under a LookAndFeelVostrel. Callers test for that and leave the colours
    // alone.
    return dynamic_cast<LookAndFeelVostrel*>(&component.getLookAndFeel());
}

void fillWithDarkHue(juce::Component& component, juce::Graphics& g, int hue)
{
    if (auto* lookAndFeel = vostrelLookAndFeel(component))
        g.fillAll(lookAndFeel->getHueColours(hue).dark);
}

// Returns a button already registered with the listener, which is kept by pointer: the listener
// must remove itself before it goes away if the button still exists. The caller owns the button
// and still has to add it to a component. A radioGroup of 0 leaves it an independent toggle.
std::unique_ptr<ColourfulFontButton> makeGlyphButton(const juce::String& glyph, juce::Button::Listener& listener,
                                                      int radioGroup, int bottomInset)
{
    auto button = std::make_unique<ColourfulFontButton>(glyph, getVostrelIconFont);
    button->setClickingTogglesState(true);
    if (radioGroup != 0)
        button->setRadioGroupId(radioGroup);
    button->addListener(&listener);
    button->glyphBottomInset = bottomInset;
    return button;
}

int firstButtonOn(const std::vector<std::unique_ptr<ColourfulFontButton>>& buttons)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            return static_cast<int>(i);
    return -1;
}

void switchOn(const std::vector<std::unique_ptr<ColourfulFontButton>>& buttons, int index)
{
    // Out-of-range numbers go to the nearest end: with six buttons 9 becomes 5 and -3 becomes 0.
    // There must be at least one button; both bass drum rows fill theirs in the constructor.
    const int clamped = std::clamp(index, 0, static_cast<int>(buttons.size()) - 1);
    // The radio group switches the others off.
    buttons[static_cast<size_t>(clamped)]->setToggleState(true, juce::dontSendNotification);
}
} // namespace

// ---------------------------------------------------------------------------

RadioButtonSelector::RadioButtonSelector(const juce::String& labelText) : label(labelText)
{
    label.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(label);
}

RadioButtonSelector::~RadioButtonSelector()
{
    // The vector is destroyed after this body, so the buttons are still alive here and can be
    // unregistered before the listener part of this object goes.
    for (auto& button : buttons)
        button->removeListener(this);
}

// Both layouts read just the width and height of this rectangle; its x and y have no effect.
juce::Rectangle<int> RadioButtonSelector::getButtonBounds() { return buttonBounds; }

// The common path for text and glyph buttons. The position in the vector is the index that
// selections use, so the order of the add calls fixes the numbering. The move comes last because
// the pointer is empty afterwards.
void RadioButtonSelector::adopt(std::unique_ptr<juce::Button> button)
{
    button->setClickingTogglesState(true);
    button->setRadioGroupId(kSelectorRadioGroup);
    button->setComponentID("selectorbtn");
    button->addListener(this);
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
}

void RadioButtonSelector::addTextButton(const juce::String& text)
{
    auto button = std::make_unique<ColorfulActionButton>(text, juce::String());
    // No outline: the row reads as one strip.
    button->setColour(actionButtonOutlineColourId, juce::Colour(0x00000000));
    adopt(std::move(button));
}

void RadioButtonSelector::addFontButton(const juce::String& glyph, FontButton::IconFont iconFont)
{
    auto button = std::make_unique<ColourfulFontButton>(glyph, std::move(iconFont));
    button->glyphBottomInset = 0;
    adopt(std::move(button));
}

void RadioButtonSelector::setSelectedIndex(int index, bool notify)
{
    // Stored before the message goes out, so a listener that asks at once gets the new index; the
    // button states follow after it. The index is not clamped: one that fits no button, such as
    // -1, is kept as it is and switches all buttons off.
    selectedIndex = index;
    if (notify)
        sendChangeMessage(juce::Identifier());
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState(static_cast<int>(i) == index, juce::dontSendNotification);
}

void RadioButtonSelector::buttonClicked(juce::Button* button)
{
    // The button is matched by address, and its place in the vector becomes the selected index.
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [button](const auto& owned) { return owned.get() == button; });
    if (found == buttons.end() || switchedOffByItsGroup(*button))
        return;
    setSelectedIndex(static_cast<int>(found - buttons.begin()), true);
}

void RadioButtonSelector::setHue(int newHue)
{
    // The hue is kept even when the look and feel gives no colours; the early return then skips
    // the buttons.
    HasHue::setHue(newHue);
    auto* lookAndFeel = vostrelLookAndFeel(*this);
    if (lookAndFeel == nullptr)
        return;
    const auto bright = lookAndFeel->getHueColours(newHue).bright;
    // Reaches just the buttons added so far, so a button added later needs another setHue call.
    // The row holds plain juce::Button pointers, hence a colour id for either kind of button and
    // the cast before the hue is passed on.
    for (auto& button : buttons)
    {
        button->setColour(actionButtonTextOnColourId, bright);
        button->setColour(colourfulFontButtonGlyphOnColourId, bright);
        if (auto* hued = dynamic_cast<HasHue*>(button.get()))
            hued->setHue(newHue);
    }
}

void RadioButtonSelector::resized()
{
    // Any mode other than 1 falls back to the row.
    if (layoutMode == 1)
        layoutGrid(getButtonBounds());
    else
        layoutRow(getButtonBounds());
}

// Places the buttons from the right edge to the left and, for placement 0, gives the label what is
// left over. Five cells of 34 with no gap in a width of 250 put the last button at x 216 and the
// first at 80, so the label gets 80 pixels.
void RadioButtonSelector::layoutRow(juce::Rectangle<int> cell)
{
    const int bw = cell.getWidth();
    const int bh = cell.getHeight();
    const int n = static_cast<int>(buttons.size());
    const int g = gap;
    juce::Rectangle<int> area = getLocalBounds();
    const int placement = labelPlacement;
    if (placement == 4)
    {
        // The label takes no room, but the buttons still pack to the right of the whole component.
        label.setBounds(0, 0, 0, 0);
    }
    else if (placement == 2)
    {
        // One gap more than the buttons need: three cells of 32 with gap 2 make a block of 102 for
        // 100 pixels of buttons. As they are packed to the right, the spare 2 pixels end up at the
        // left. Placement 3 subtracts that gap.
        const int blockWidth = n * (bw + g);
        const int x0 = (getWidth() - blockWidth) / 2;
        const int y0 = (getHeight() - bh - 20) / 2;
        const int labelHeight = std::min(bh + 20, 20);
        label.setBounds(x0, y0, blockWidth, labelHeight);
        area = {x0, y0 + labelHeight, blockWidth, bh + 20 - labelHeight};
    }
    else if (placement == 3)
    {
        const int blockWidth = n * (bw + g) - g;
        const int labelHeight = std::min(bh + 20, 20);
        label.setBounds(0, 0, blockWidth, labelHeight);
        area = {0, labelHeight, blockWidth, bh + 20 - labelHeight};
    }

    int remaining = area.getWidth();
    for (int i = n - 1; i >= 0; --i)
    {
        // When space runs out the slot shrinks but the button keeps its full size, centred on the
        // slot: a 34-pixel button in a slot of 20 starts 7 pixels to the left of it and overlaps
        // what is beside it.
        const int s = std::min(bw, remaining);
        buttons[static_cast<size_t>(i)]->setBounds(area.getX() + remaining - s + (s - bw) / 2,
                                                   area.getY() + (area.getHeight() - bh) / 2, bw, bh);
        remaining = remaining - s - std::min(g, remaining - s);
    }
    // Has to come after the loop, since only then is the leftover width known.
    if (placement == 0)
        label.setBounds(area.getX(), area.getY(), remaining, area.getHeight());
}

// Fills the grid column by column, not row by row. Six buttons in three columns give two per
// column: 0 and 1 in the first, 2 and 3 in the second, 4 and 5 in the third.
void RadioButtonSelector::layoutGrid(juce::Rectangle<int> cell)
{
    const int bw = cell.getWidth();
    const int bh = cell.getHeight();
    const int n = static_cast<int>(buttons.size());
    const int g = gap;
    juce::Rectangle<int> area = getLocalBounds();
    // An empty label takes no room. In the grid a label with a placement other than 0 or 2 is not
    // positioned here.
    if (label.getText().isNotEmpty())
    {
        if (labelPlacement == 2)
        {
            const int labelHeight = std::min(area.getHeight(), 20);
            label.setBounds(area.getX(), area.getY(), area.getWidth(), labelHeight);
            area.removeFromTop(labelHeight);
        }
        else if (labelPlacement == 0)
        {
            // 80 pixels for the label plus one gap before the first column.
            const int margin = std::min(area.getWidth(), g + 80);
            label.setBounds(area.getX(), area.getY(), std::min(margin, 80), area.getHeight());
            area.removeFromLeft(margin);
        }
    }

    // columns is kept in 1..n by the owner.
    const int perColumn = n / columns;
    const int columnWidth = nearest(static_cast<double>(getWidth()) / columns);
    juce::Rectangle<int> cellArea;
    int columnX = 0;
    int cellWidth = 0;
    for (int i = 0; i < n; ++i)
    {
        if (i % perColumn == 0)
        {
            columnX = area.getX();
            // Takes up the rounding of the column width: 200 pixels in three columns give 67, 67
            // and the remaining 66.
            const int width = std::min(columnWidth, area.getWidth());
            area.removeFromLeft(width);
            // The gap comes off the right side of each column, and the buttons are centred in what
            // is left.
            cellWidth = std::max(0, width - g);
            cellArea = {columnX, area.getY(), cellWidth, area.getHeight()};
        }
        else
        {
            cellArea.removeFromTop(std::min(g, cellArea.getHeight()));
        }
        // If the column is too short the row height drops, in the end to 0, while the button keeps
        // its full height and spills over the row.
        const int rowHeight = std::min(bh, cellArea.getHeight());
        const int rowTop = cellArea.getY();
        cellArea.removeFromTop(rowHeight);
        buttons[static_cast<size_t>(i)]->setBounds(columnX + (cellWidth - bw) / 2, rowTop + (rowHeight - bh) / 2, bw,
                                                   bh);
    }
}

// ---------------------------------------------------------------------------

TriggerModeSelector::TriggerModeSelector() : RadioButtonSelector(juce::String())
{
    // Five cells of 34 with no gap need 170 pixels. The label has no text, but with the default
    // placement it covers the space to the left and shows its tooltip there.
    buttonBounds = {0, 0, 34, 24};
    gap = 0;
    label.setTooltip(juce::translate(
        "Sets how the LFO will react when triggered. Click one of the five adjacent buttons to select mode."));
    struct Mode
    {
        const char* caption;
        const char* tooltip;
    };
    // The order is the mode number, because the index of a button is its place in this table;
    // reordering the rows would change what each index selects.
    static const Mode modes[] = {
        {"FREE", "The default free-running mode. It makes the LFO run continuously, never restarting or stopping."},
        {"TRIG", "Makes the LFO restart when triggered."},
        {"HOLD", "Makes the LFO run free in the background, but when triggered the LFO output level is latched and "
                 "held still until the next trigger."},
        {"ONE", "Makes the LFO start from the beginning when triggered, run for one cycle and then stop, similar to "
                "an envelope."},
        {"HALF", "Makes the LFO start from the beginning when triggered, run for half a cycle and then stop."},
    };
    for (const auto& mode : modes)
    {
        addTextButton(juce::translate(mode.caption));
        // Relies on addTextButton having just put the new button at the end of the vector.
        buttons.back()->setTooltip(juce::translate(mode.tooltip));
    }
}

void TriggerModeSelector::setHue(int newHue)
{
    // Calls HasHue directly and so bypasses RadioButtonSelector::setHue: here the bright hue goes
    // to actionButtonTextColourId and the "on" colour stays as it was.
    HasHue::setHue(newHue);
    auto* lookAndFeel = vostrelLookAndFeel(*this);
    if (lookAndFeel == nullptr)
        return;
    const auto bright = lookAndFeel->getHueColours(newHue).bright;
    for (auto& button : buttons)
    {
        button->setColour(actionButtonTextColourId, bright);
        if (auto* hued = dynamic_cast<HasHue*>(button.get()))
            hued->setHue(newHue);
    }
}

// ---------------------------------------------------------------------------

BankButtons::BankButtons(const juce::String& kind)
{
    for (char letter = 'A'; letter <= 'P'; ++letter)
        bankNames.add(juce::String::charToString(static_cast<juce::juce_wchar>(letter)));
    // Sixteen slots, but the loop below creates buttons for the first eight. The others stay null,
    // which is why the destructor and resized() test each pointer.
    bankButtons.resize(16);
    // The kind is put into lower case and gets an "s": "Sound" becomes "sounds of this Bank". The
    // whole sentence is the key for the translation, so each kind needs its own entry.
    const auto tooltip = juce::translate("Click to view the " + kind.toLowerCase() + "s of this Bank.");
    for (int i = 0; i < 8; ++i)
    {
        auto button = std::make_unique<ColorfulActionButton>(bankNames[i], juce::String());
        button->setRadioGroupId(kRowRadioGroup);
        button->setClickingTogglesState(true);
        // buttonClicked reads the bank number back from this id.
        button->setComponentID(juce::String(i));
        button->addListener(this);
        button->setTooltip(tooltip);
        addAndMakeVisible(*button);
        bankButtons[static_cast<size_t>(i)] = std::move(button);
    }
    selectedBank = 0;
}

BankButtons::~BankButtons()
{
    for (auto& button : bankButtons)
        if (button != nullptr)
            button->removeListener(this);
}

void BankButtons::paint(juce::Graphics&) {}

void BankButtons::resized()
{
    // visibleCount has to be at least 1 here and at most 16, the number of slots. A width of 190
    // for eight banks gives cells of 24 with buttons of 22; the last slot has just 22 left and its
    // button uses them all.
    const int cell = nearest(static_cast<double>(getWidth()) / visibleCount);
    int x = 0;
    int remaining = getWidth();
    for (int i = 0; i < visibleCount; ++i)
    {
        const int s = std::min(remaining, cell);
        if (auto& button = bankButtons[static_cast<size_t>(i)])
            button->setBounds(x, 0, std::min(s, cell - 2), getHeight());
        x += s;
        remaining -= s;
    }
}

void BankButtons::buttonClicked(juce::Button* button)
{
    for (int i = 0; i < visibleCount; ++i)
    {
        if (juce::String(i) == button->getComponentID())
        {
            // A report from a button that is now off gives -1. Going from bank A to B, the group
            // reports A first and B second, so the selection passes through -1 before it becomes
            // 1, with a change message after each report.
            selectedBank = button->getToggleState() ? i : -1;
            break;
        }
    }
    sendChangeMessage(juce::Identifier());
}

// ---------------------------------------------------------------------------

WaveformButtonRow::~WaveformButtonRow()
{
    // Done here for the derived rows too: the buttons live in this base class, so they still exist
    // when its destructor runs.
    for (auto& button : waveformButtons)
        button->removeListener(this);
}

// Read from the toggle states on each call, so there is no stored index that could drift from what
// is shown.
int WaveformButtonRow::getSelectedIndex() const { return firstButtonOn(waveformButtons); }
void WaveformButtonRow::setSelectedIndex(int index) { switchOn(waveformButtons, index); }

void WaveformButtonRow::buttonClicked(juce::Button* button)
{
    if (!switchedOffByItsGroup(*button))
        sendChangeMessage(juce::Identifier());
}

void WaveformButtonRow::setTooltip(const juce::String& newTooltip)
{
    // The qualified call stores the tip for the row itself; an unqualified one would call this
    // override again without end. Buttons added later do not get the text.
    SettableTooltipClient::setTooltip(newTooltip);
    for (auto& button : waveformButtons)
        button->setTooltip(newTooltip);
}

BassDrumSharpWaveformSelector::BassDrumSharpWaveformSelector()
{
    // The first three glyphs form the upper row and the last three the lower one, as resized()
    // places indices 0..2 and 3..5.
    for (const char* glyph : {"X", "S", "y", "Y", "~", "3"})
    {
        waveformButtons.push_back(makeGlyphButton(glyph, *this, kRowRadioGroup, 2));
        addAndMakeVisible(*waveformButtons.back());
    }
}

void BassDrumSharpWaveformSelector::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int cell = nearest(width * 0.333);
    // The 2 pixels taken off are the space between the rows. At 100 by 50 a row is 23 high, the
    // cells are 33 wide with buttons of 31, and the second row starts at y 25.
    const int rowHeight = nearest(height * 0.5) - 2;
    const int firstRow = std::min(height, rowHeight);
    auto layoutRow = [&](size_t first, int y) {
        int x = 0;
        int remaining = width;
        for (size_t i = first; i < first + 3; ++i)
        {
            const int slot = std::min(cell, remaining);
            // In a very small component the sizes come out negative, for example -2 at height 0,
            // so they are held at 0.
            waveformButtons[i]->setBounds(x, y, std::max(0, slot - 2), std::max(0, rowHeight));
            x += slot;
            remaining -= slot;
        }
    };
    layoutRow(0, (firstRow - rowHeight) / 2);
    layoutRow(3, firstRow + std::min(2, height - firstRow));
}


// ---------------------------------------------------------------------------

BassDrumWaveformSelector::BassDrumWaveformSelector() : label("Waveform")
{
    for (const char* glyph : {"X", "S", "y"})
    {
        auto button = makeGlyphButton(glyph, *this, kRowRadioGroup, 2);
        // Set after the factory, which handles the bottom inset but not this one.
        button->glyphInset = 2;
        addAndMakeVisible(*button);
        waveformButtons.push_back(std::move(button));
    }
    label.setJustificationType(juce::Justification::centredTop);
    addAndMakeVisible(label);
}

void BassDrumWaveformSelector::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int labelHeight = std::min(height, 20);
    label.setBounds(0, 2, width, labelHeight);
    const int buttonWidth = nearest(width * 0.33) - 2;
    // Centres the 24-pixel buttons in the space under the caption: a height of 60 gives 20 + (40 -
    // 24) / 2 = 28. Below a height of 44 they move up into the caption.
    const int y = labelHeight + (height - labelHeight - 24) / 2;
    int x = 0;
    for (auto& button : waveformButtons)
    {
        const int remaining = width - x;
        const int w = std::min(buttonWidth, remaining);
        button->setBounds(x, y, w, 24);
        x += w;
        // The space between buttons is cut to what is left, so x does not pass the right edge.
        x += std::min(2, width - x);
    }
}

// ---------------------------------------------------------------------------

SelectLFOWaveform::SelectLFOWaveform()
{
    // An opaque component has to cover its whole area, which paint() does with the dark hue.
    setOpaque(true);
    struct Waveform
    {
        const char* glyph;
        const char* tooltip;
    };
    // The place in this table is the waveform number that setSelectedWaveform takes. resized()
    // divides by 7, so a change in the number of entries has to be made there as well.
    static const Waveform waveforms[] = {
        {"y", "Click to select the Triangle waveform for the LFO."},
        {"X", "Click to select the Sine waveform for the LFO."},
        {"[", "Click to select the Square waveform for the LFO."},
        {"~", "Click to select the Saw waveform for the LFO."},
        {"z", "Click to select the Exponential waveform for the LFO."},
        {"{", "Click to select the Ramp waveform for the LFO."},
        {"B", "Click to select the Random waveform for the LFO. (Start phase has no effect)"},
    };
    for (const auto& waveform : waveforms)
    {
        // The sine's glyph sits a pixel low in its box.
        const bool sine = waveformButtons.size() == 1;
        auto button = makeGlyphButton(waveform.glyph, *this, kRowRadioGroup, sine ? 1 : 0);
        button->glyphInset = 0;
        button->glyphHeight = 20;
        button->setTooltip(juce::translate(waveform.tooltip));
        addAndMakeVisible(*button);
        waveformButtons.push_back(std::move(button));
    }
}

SelectLFOWaveform::~SelectLFOWaveform()
{
    for (auto& button : waveformButtons)
        button->removeListener(this);
}

void SelectLFOWaveform::setSelectedWaveform(int index, bool notify)
{
    // A waveform number outside 0..6 is refused before anything changes.
    auto& next = waveformButtons.at(static_cast<size_t>(index));
    auto& previous = waveformButtons[static_cast<size_t>(selectedIndex)];
    // Off before on: when the waveform already selected is chosen again, both references name the
    // same button and it has to end up on.
    previous->setToggleState(false, juce::dontSendNotification);
    previous->setHue(hue);
    // The old number was needed above to find the previous button; the new one has to be in place
    // before the message.
    selectedIndex = index;
    next->setToggleState(true, juce::dontSendNotification);
    if (notify)
        sendChangeMessage(juce::Identifier());
    repaint();
}

void SelectLFOWaveform::paint(juce::Graphics& g) { fillWithDarkHue(*this, g, hue); }

void SelectLFOWaveform::resized()
{
    // Whole-number division can leave a few pixels at the right with just the background: 150 / 7
    // is 21, so the buttons cover 147.
    const int width = getWidth() / 7;
    const int height = std::min(getHeight(), 20);
    int x = 0;
    for (auto& button : waveformButtons)
    {
        const int w = std::min(getWidth() - x, width);
        button->setBounds(x, 0, w, height);
        x += w;
    }
}

void SelectLFOWaveform::buttonClicked(juce::Button* button)
{
    // Without this test the group's report about the old button would select that waveform again
    // and send a message for it.
    if (switchedOffByItsGroup(*button))
        return;
    for (size_t i = 0; i < waveformButtons.size(); ++i)
        if (waveformButtons[i].get() == button)
            setSelectedWaveform(static_cast<int>(i), true);
}

void SelectLFOWaveform::setHue(int newHue)
{
    HasHue::setHue(newHue);
    for (auto& button : waveformButtons)
        button->setHue(newHue);
}
} // namespace linqora::widgets

namespace linqora::vostrel
{
namespace
{
// The caption of the "off" button, at one size whatever the button asks for.
juce::Font offCaptionFont(float)
{
    // Created on the first call and shared from then on; the size passed in is ignored.
    static const juce::Font font("Grotesk Text 55", 13.0f, juce::Font::plain);
    return font;
}

struct FilterTypeFace
{
    const char* glyph;
    const char* tooltip;
};

const FilterTypeFace& filterTypeFace(MultiModeFilterType filterType)
{
    // Indexed by the filter type number, so the order is fixed and the bound of 17 below has to
    // grow with the table. Glyphs repeat, as "j" does for types 1, 13 and 16, and there the
    // tooltip tells the types apart.
    static const FilterTypeFace faces[] = {
        {"k", "Click to select the 2-Pole Low Pass filter with 12db/oct."},
        {"j", "Click to select the 1-Pole Low Pass filter with 6db/oct."},
        {"f", "Click to select the 1-Pole Band Pass filter with 6db/oct."},
        {"h", "Click to select the 1-Pole High Pass filter with 6db/oct."},
        {"i", "Click to select the 2-Pole High Pass filter with 12db/oct."},
        {"e", "Click to select the 1-Pole Band Stop filter."},
        {"l", "Click to select the 1-Pole Peak filter."},
        {"OFF", "Click to disable the filter."},
        {"l", "Click to select the Equaliser filter."},
        {"@", "Click to select the Low Pass Shelf filter."},
        {"0", "Click to select the High Pass Shelf filter."},
        {"e", "Click to select the Notch filter."},
        {"=", "Click to select the Double Notch filter."},
        {"j", "Click to select the 2-pole Low Pass filter."},
        {"i", "Click to select the 2-pole High Pass filter."},
        {"f", "Click to select the 2-pole Band Pass filter."},
        {"j", "Click to select the 4-pole Low Pass filter."},
        {">", "Click to select the Low Pass Notch filter."},
    };
    static const FilterTypeFace none = {"", ""};
    if (filterType < 0 || filterType > 17)
        return none;
    // The faces are static, so the reference stays valid for the caller.
    return faces[filterType];
}
} // namespace

SelectFilterType::SelectFilterType(const std::vector<MultiModeFilterType>& types)
{
    setOpaque(true);
    for (const auto filterType : types)
    {
        const auto& face = filterTypeFace(filterType);
        // Type 7 shows the word "OFF" instead of a symbol and therefore needs a text font.
        auto button = filterType == 7
                          ? std::make_unique<widgets::ColourfulFontButton>(face.glyph, offCaptionFont)
                          : std::make_unique<widgets::ColourfulFontButton>(face.glyph, widgets::getVostrelIconFont);
        button->glyphHeight = 20;
        // No radio group is set, so a click simply flips this one button; setSelectedFilterType
        // then brings the whole row into line.
        button->setClickingTogglesState(true);
        button->addListener(this);
        const juce::String tooltip(face.tooltip);
        button->setTooltip(tooltip.isEmpty() ? tooltip : juce::translate(tooltip));
        addAndMakeVisible(*button);
        entries.emplace_back(std::move(button), filterType);
    }
    // An empty list is no use of this selector.
    jassert(!types.empty());
    // Stores a starting type but switches no button on. The fallback of 0 covers builds in which
    // jassert does nothing.
    selectedType = types.empty() ? 0 : types.front();
}

SelectFilterType::~SelectFilterType()
{
    for (auto& entry : entries)
        entry.first->removeListener(this);
}

void SelectFilterType::setSelectedFilterType(MultiModeFilterType filterType)
{
    selectedType = filterType;
    // Compares types, not positions: a type listed twice lights both buttons, and one that is not
    // listed is stored but leaves them all off.
    for (auto& [button, entryType] : entries)
        button->setToggleState(entryType == filterType, juce::dontSendNotification);
    repaint();
}

void SelectFilterType::paint(juce::Graphics& g)
{
    if (auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
        g.fillAll(lookAndFeel->getHueColours(hue).dark);
}

void SelectFilterType::resized()
{
    const int n = static_cast<int>(entries.size());
    // Avoids the division by zero for a row without buttons.
    if (n == 0)
        return;
    const int cell = juce::roundToInt(static_cast<double>(getWidth()) / n);
    const int height = std::min(getHeight(), 20);
    int x = 0;
    for (int i = 0; i < n; ++i)
    {
        const int remaining = getWidth() - x;
        // The last button takes the rest, so rounding leaves no strip at the right: 100 pixels for
        // seven types give six buttons of 14 and one of 16.
        const int w = i == n - 1 ? remaining : std::min(remaining, cell);
        entries[static_cast<size_t>(i)].first->setBounds(x, 0, w, height);
        x += w;
    }
}

void SelectFilterType::buttonClicked(juce::Button* button)
{
    for (auto& [owned, entryType] : entries)
    {
        if (owned.get() == button)
        {
            // A click on the type already selected has just flipped its button off; this call
            // switches it on again, so one type stays chosen. It also stores the type before the
            // message is sent.
            setSelectedFilterType(entryType);
            sendChangeMessage(juce::Identifier());
            break;
        }
    }
    repaint();
}
} // namespace linqora::vostrel
