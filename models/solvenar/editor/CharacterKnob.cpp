/*
 * Lays out, draws and reports a one-of-eight choice that is held nowhere but in the buttons'
 * toggle states. A click ends in a change message without an index, so the listener looks for the
 * button that is on. The layout works in shares of the component's size, and painting takes the
 * ends of the connecting lines from the button bounds that the layout has set. Code that sets a
 * toggle without notification must repaint the knob itself, because the lines belong to the knob
 * and not to the buttons.
 */
#include "models/solvenar/editor/CharacterKnob.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenar
{
namespace
{
// The position here is the index listeners read back: the first four fill the left column from the
// bottom up, the last four the right column from the top down. Reordering the texts changes which
// choice a label stands for.
constexpr const char* kTexts[CharacterKnob::kButtonCount] = {"Clean Boost",  "Saturation",   "Enhancement", "Mid Drive",
                                                             "Rough Crunch", "Classic Dist", "Round Fuzz",  "High Gain"};
constexpr double kColumnShare = 0.3;
constexpr double kCellShare = 0.25;
constexpr double kDialMarginShare = 0.28;
constexpr int kButtonInset = 4;
// At the default 384 by 172 the space between the dial margins is 384 - 2 * 108 = 168, so the disc
// measures min(172, 168) - 90 = 78 pixels across.
constexpr int kDiscShrink = 90;
// How far a line runs horizontally from its button: the outer buttons'
// lines turn later than the inner ones'.
constexpr int kLineRun = 25;
// At the default width the left column's inner lines turn at x = 108 + 25 = 133 and its outer ones
// at 156.
constexpr int kOuterLineExtra = 23;
constexpr float kLineThickness = 2.0f;
constexpr int kBackgroundColourId = 0x2000100;
constexpr juce::uint32 kOnTextColour = 0xfff0f0f0;
constexpr float kOnFontHeight = 11.0f;
constexpr float kOffFontHeight = 10.0f;

// Nearest integer, ties to even.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The top and bottom buttons of both columns: 0 and 3 on the left, 4 and 7 on the right.
bool isOuter(int index) { return index == 0 || index == 3 || index == 4 || index == 7; }
} // namespace

CharacterKnob::CharacterButton::CharacterButton(const juce::String& text) : juce::Button(text)
{
    setButtonText(text);
}

// The dim frame is drawn first and the bright fill covers it when the button is on, so the frame
// shows just in the off state. Hovering and pressing change nothing in the drawing.
void CharacterKnob::CharacterButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const auto bounds = getLocalBounds();
    g.setColour(colours.dim);
    g.drawRect(bounds, 1);
    const bool on = getToggleState();
    if (on)
    {
        g.setColour(colours.bright);
        g.fillRect(bounds);
        g.setColour(juce::Colour(kOnTextColour));
        g.setFont(juce::Font("Grotesk Text 75", kOnFontHeight, juce::Font::bold).withPointHeight(kOnFontHeight));
    }
    else
    {
        g.setColour(colours.bright);
        g.setFont(juce::Font("Grotesk Text 75", kOffFontHeight, juce::Font::plain).withPointHeight(kOffFontHeight));
    }
    g.drawText(getButtonText(), bounds, juce::Justification::centred, true);
}

CharacterKnob::CharacterKnob()
{
    for (int i = 0; i < kButtonCount; ++i)
    {
        auto& button = buttons[static_cast<size_t>(i)];
        button = std::make_unique<CharacterButton>(kTexts[i]);
        // JUCE applies a radio group among the children of one parent, so the same number
        // elsewhere does not interfere.
        button->setRadioGroupId(kRadioGroup);
        // In a radio group a click on the button that is already on leaves it on, yet still counts
        // as a click and sends another change message.
        button->setClickingTogglesState(true);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    // Setting the size runs resized(), which dereferences the buttons, so they must exist by now.
    setSize(kWidth, kHeight);
    // An opaque component has to cover its whole area, which the fillAll in paint() does.
    setOpaque(true);
}

CharacterKnob::~CharacterKnob()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void CharacterKnob::buttonClicked(juce::Button* button)
{
    // The radio group turns the previous choice off with a click of its
    // own; the choice is the one click that counts.
    if (! button->getToggleState())
        return;
    repaint();
    sendChangeMessage({});
}

// At 384 by 172 a column is 115 wide and a cell 43 high, which makes buttons of 107 by 35. Button
// 0 then sits at y = 129 + 4 = 133 and button 3 at y = 4.
void CharacterKnob::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int column = std::min(w, roundEven(w * kColumnShare));
    const int cell = roundEven(h * kCellShare);
    const int buttonWidth = std::max(0, column - 2 * kButtonInset);

    // Left column from the bottom up, each cell limited to what is still free.
    int free = h;
    for (int i = 0; i < kButtonCount / 2; ++i)
    {
        // Rounding can make four cells higher than the component. At height 174 a cell is 43.5,
        // rounded to 44, so the fourth one gets the remaining 42.
        const int height = std::min(free, cell);
        free -= height;
        buttons[static_cast<size_t>(i)]->setBounds(kButtonInset, free + kButtonInset, buttonWidth,
                                                   std::max(0, height - 2 * kButtonInset));
    }
    // Right column from the top down.
    int y = 0;
    for (int i = kButtonCount / 2; i < kButtonCount; ++i)
    {
        const int height = std::min(h - y, cell);
        buttons[static_cast<size_t>(i)]->setBounds(w - column + kButtonInset, y + kButtonInset, buttonWidth,
                                                   std::max(0, height - 2 * kButtonInset));
        y += height;
    }
}

// The centre lies midway between the two dial margins: 108 + 168 / 2 = 192 at the default width.
juce::Point<int> CharacterKnob::getKnobCentre() const
{
    const int d = roundEven(getWidth() * kDialMarginShare);
    const int middle = std::max(0, std::max(0, getWidth() - d) - d);
    return {d + middle / 2, getHeight() / 2};
}

juce::Rectangle<int> CharacterKnob::getDiscBounds() const
{
    const int d = roundEven(getWidth() * kDialMarginShare);
    const int middle = std::max(0, std::max(0, getWidth() - d) - d);
    const int k = std::min(getHeight(), middle) - kDiscShrink;
    return {d + (middle - k) / 2, (getHeight() - k) / 2, k, k};
}

void CharacterKnob::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const auto background = findColour(kBackgroundColourId);
    g.fillAll(background);

    const int d = roundEven(getWidth() * kDialMarginShare);
    const int middle = std::max(0, std::max(0, getWidth() - d) - d);
    const auto centre = getKnobCentre().toFloat();
    for (int i = 0; i < kButtonCount; ++i)
    {
        const auto& button = *buttons[static_cast<size_t>(i)];
        const auto b = button.getBounds();
        const float m = static_cast<float>(b.getY() + b.getHeight() / 2);
        const int extra = isOuter(i) ? kOuterLineExtra : 0;
        juce::Path line;
        if (i < kButtonCount / 2)
        {
            line.startNewSubPath(static_cast<float>(b.getRight()), m);
            line.lineTo(static_cast<float>(d + kLineRun + extra), m);
        }
        else
        {
            line.startNewSubPath(static_cast<float>(b.getX()), m);
            line.lineTo(static_cast<float>(d + middle - kLineRun - extra), m);
        }
        // The lines run all the way to the centre; the disc filled after the loop hides their
        // inner ends, so it has to be drawn later.
        line.lineTo(centre);
        g.setColour(button.getToggleState() ? colours.bright : colours.dim);
        g.strokePath(line, juce::PathStrokeType(kLineThickness, juce::PathStrokeType::mitered,
                                                juce::PathStrokeType::butt));
    }

    const auto disc = getDiscBounds().toFloat();
    g.setColour(background);
    g.fillEllipse(disc);
    g.setColour(colours.bright);
    g.drawEllipse(disc, kLineThickness);
}
} // namespace linqora::solvenar
