/*
 * Paints a set of small buttons and an arrow, and stacks selector buttons in rows. Each button
 * draws itself entirely from its toggle state and its name, ignoring the highlighted and pressed
 * flags. StackedSelector creates and colours its buttons in addSelectorButton and places them in
 * resized; its two subclasses differ in their texts and in when they add them.
 */
#include "models/solvenarfx/editor/SmallControls.h"

#include "editor/widgets/IconFonts.h"

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
constexpr const char* kSelectorFont = "Grotesk Text 75";
constexpr const char* kOnOffFont = "Grotesk Text 55";
constexpr float kFreezeOutline = 1.0f;

// withPointHeight decides the final size; the height given to the constructor is replaced by it.
juce::Font fontAtPoints(const char* name, float points)
{
    return juce::Font(name, points, juce::Font::plain).withPointHeight(points);
}
} // namespace

void EffectListSeparator::paint(juce::Graphics& g)
{
    const int x0 = (getWidth() - kArrowLength) / 2;
    // The band's height cancels out except for rounding, so the arrow sits within half a pixel of
    // the middle: a height of 31 with a band of 10 gives 10 + 5 = 15.
    const float y = static_cast<float>((getHeight() - bandHeight) / 2) + static_cast<float>(bandHeight) * 0.5f;
    juce::Path arrow;
    arrow.addArrow({static_cast<float>(x0), y, static_cast<float>(x0 + kArrowLength), y}, kLineThickness, kHeadSize,
                   kHeadSize);
    g.setColour(juce::Colour(kArrowColour));
    g.fillPath(arrow);
}

MinimapMuteButton::MinimapMuteButton() : juce::Button("Mute") {}

void MinimapMuteButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool muted = getToggleState();
    // The glyphs are plain letters, "G" and "F", that become speakers only in this icon font.
    g.setFont(widgets::getVostrelIconFont(kGlyphHeight));
    g.setColour(juce::Colour(muted ? kMutedColour : kPlayingColour));
    g.drawText(muted ? kMutedGlyph : kPlayingGlyph, getLocalBounds(), juce::Justification::centred, true);
}

SimpleSelectorButton::SimpleSelectorButton(const juce::String& text) : juce::Button(text)
{
    setHue(kHue);
    setClickingTogglesState(true);
}

void SimpleSelectorButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto fill = findColour(kButtonFillColourId);
    // withAlpha replaces the fill's own alpha and does not scale it: a StackedSelector button goes
    // from 173 when on to 41 when off.
    g.setColour(getToggleState() ? fill : fill.withAlpha(kOffAlpha));
    g.fillRect(getLocalBounds());
    g.setFont(fontAtPoints(kSelectorFont, kFontPoints));
    g.setColour(findColour(kButtonTextColourId));
    // Draws the component's name, so setButtonText would not change what is shown.
    g.drawText(getName(), juce::Rectangle<int>(0, 0, getWidth(), std::max(getHeight(), 0)),
               juce::Justification::centred, true);
}

SimpleOnOffButton::SimpleOnOffButton(const juce::String& text) : juce::Button(text)
{
    setHue(kHue);
    setClickingTogglesState(true);
}

void SimpleOnOffButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.setColour(findColour(kButtonFillColourId));
    // The box stays in the top left corner while the text is centred over the full height, so the
    // two line up only when the button is 20 pixels high.
    const juce::Rectangle<int> box(0, 0, kBoxSize, kBoxSize);
    if (getToggleState())
        g.fillRect(box);
    else
        g.drawRect(box.toFloat(), kOutline);
    g.setFont(fontAtPoints(kOnOffFont, kFontPoints));
    g.setColour(findColour(kButtonTextColourId));
    g.drawText(getName(), juce::Rectangle<int>(kTextLeft, 0, std::max(getWidth() - kTextLeft, 0), getHeight()),
               juce::Justification::centredLeft, true);
}

// Click toggling is left at JUCE's default, off, so a click alone does not change the picture.
FreezeButton::FreezeButton(const juce::String& text) : juce::Button(text) {}

void FreezeButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.setColour(juce::Colour(kFrameColour));
    if (getToggleState())
        g.fillRect(getLocalBounds());
    else
        g.drawRect(getLocalBounds().toFloat(), kFreezeOutline);
    g.setColour(juce::Colour(kTextColour));
    g.drawText(getName(), getLocalBounds(), juce::Justification::centred, true);
}

StackedSelector::StackedSelector(int radioGroup) : WaveformSelectorBase(radioGroup) {}

void StackedSelector::addSelectorButton(const juce::String& text)
{
    auto& button = addButton(std::make_unique<SimpleSelectorButton>(text));
    button.setColour(kButtonFillColourId, juce::Colour(kFill));
    button.setColour(kButtonTextColourId, juce::Colour(kText));
}

void StackedSelector::resized()
{
    // The extra gap makes up for the last row needing none below it: at a height of 68 this is 72,
    // exactly three rows of 24. At 60 it is 64, so the rows get 24, 24 and 16, and the last button
    // is 12 high. Once nothing remains, further buttons get a height of 0.
    int remaining = std::max(getHeight() + kRowGap, 0);
    int y = -kRowGap / 2;
    for (int i = 0; i < getNumButtons(); ++i)
    {
        const int h = std::min(remaining, kRowPitch);
        getButton(i)->setBounds(0, y + kRowGap / 2, std::max(getWidth(), 0), std::max(h - kRowGap, 0));
        y += h;
        remaining -= h;
    }
}

ChannelSelector::ChannelSelector() : StackedSelector(kRadioGroup) {}

// The constructor adds no buttons, so the selector is empty until this runs. It should run once,
// as a second call would add the same three again.
void ChannelSelector::rebuild()
{
    for (const char* text : {"L+R", "L", "R"})
        addSelectorButton(text);
}

SpeedSelector::SpeedSelector() : StackedSelector(kRadioGroup)
{
    for (const char* text : {"Fast", "Medium", "Slow"})
        addSelectorButton(text);
}
} // namespace linqora::solvenarfx
