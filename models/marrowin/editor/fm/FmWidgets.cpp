/*
 * Draws and lays out a handful of small value controls and turns mouse clicks into slider moves or
 * a selection change. For the two bars, the slider's value becomes a share of its range, the share
 * becomes a rectangle, and painting lays that rectangle over a dimmer track. The button group
 * keeps a selected index beside the toggle states of its buttons; clicks and outside calls both
 * end in one routine that makes the toggles follow the index. Colours are looked up from the hue
 * at paint time, so a changed hue shows at the next repaint.
 */
#include "models/marrowin/editor/fm/FmWidgets.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::marrowin::gui_widgets
{
namespace
{
constexpr float kArrowThickness = 2.0f;
// The stroke is centred on its path and reaches half its thickness, 1 pixel, to either side, so
// the inset keeps the chevron's arms inside the button.
constexpr int kArrowInset = 2;

constexpr const char* kPhaseResetTexts[PhaseResetButtonGroup::kButtonCount] = {"OFF", "ALL", "C", "A+B", "A+B2"};
constexpr const char* kPhaseResetTooltips[PhaseResetButtonGroup::kButtonCount] = {
    "Sets if the operators phase are reset to start at 0 or not when they are trigged.\nThis option does not reset "
    "any operators.",
    "Sets if the operators phase are reset to start at 0 or not when they are trigged.\nThis option resets all "
    "operators.",
    "Sets if the operators phase are reset to start at 0 or not when they are trigged.\nThis option resets operator C",
    "Sets if the operators phase are reset to start at 0 or not when they are trigged.\nThis option resets operator "
    "A, B1, and B2",
    "Sets if the operators phase are reset to start at 0 or not when they are trigged.\nThis option resets operator A "
    "and B2",
};
// Exactly four buttons of 32 pixels; change it together with the button width or the number of
// modes.
constexpr int kPhaseResetRowWidth = 128;
constexpr int kPhaseResetButtonWidth = 32;
constexpr int kPhaseResetButtonHeight = 20;

constexpr int kBarThickness = 8;
constexpr double kVolumeBarDefault = 100.0;

// The share of the range the value stands at; 0 for an empty range.
double proportionOf(const juce::Slider& slider)
{
    const double span = slider.getMaximum() - slider.getMinimum();
    // The test keeps a range with equal ends from dividing by zero. On -64..63 a value of 0 gives
    // 64 / 127, about 0.504, so zero is not quite the middle.
    return span > 0.0 ? (slider.getValue() - slider.getMinimum()) / span : 0.0;
}
} // namespace

AlgorithmArrowButton::AlgorithmArrowButton(bool right) : juce::Button("Arrow"), pointsRight(right)
{
    // An opaque component must cover its whole area itself, which is why painting starts by
    // filling everything with the dark colour.
    setOpaque(true);
}

juce::Path AlgorithmArrowButton::makeChevron(int width, int height, bool right)
{
    // The clamp stops a button under 4 pixels from giving a negative size. A 20 by 20 button
    // leaves 16 by 16, so the right chevron runs (2, 2), (18, 10), (2, 18).
    const float w = static_cast<float>(std::max(0, width - 2 * kArrowInset));
    const float h = static_cast<float>(std::max(0, height - 2 * kArrowInset));
    const float inset = static_cast<float>(kArrowInset);
    juce::Path path;
    if (right)
    {
        path.startNewSubPath(inset, inset);
        path.lineTo(w + inset, h / 2.0f + inset);
        path.lineTo(inset, h + inset);
    }
    else
    {
        path.startNewSubPath(w + inset, inset);
        path.lineTo(inset, h / 2.0f + inset);
        path.lineTo(w + inset, h + inset);
    }
    return path;
}

void AlgorithmArrowButton::paintButton(juce::Graphics& g, bool, bool isButtonDown)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    g.setColour(isButtonDown ? colours.dim : colours.bright);
    g.strokePath(makeChevron(getWidth(), getHeight(), pointsRight),
                 juce::PathStrokeType(kArrowThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

PhaseResetButtonGroup::PhaseResetButtonGroup()
{
    for (int i = 0; i < kButtonCount; ++i)
    {
        auto& button = buttons[static_cast<size_t>(i)];
        button = std::make_unique<widgets::ColorfulActionButton>(kPhaseResetTexts[i], kPhaseResetTooltips[i]);
        addAndMakeVisible(*button);
        button->addListener(this);
        button->setClickingTogglesState(true);
        button->setToggleable(true);
    }
}

PhaseResetButtonGroup::~PhaseResetButtonGroup()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

// Sets the toggles silently, because a notification would come back through buttonClicked as if
// the user had clicked. An index outside the range matches no button and puts them all out.
void PhaseResetButtonGroup::showSelection()
{
    for (int i = 0; i < kButtonCount; ++i)
        buttons[static_cast<size_t>(i)]->setToggleState(i == selectedIndex, juce::dontSendNotification);
}

void PhaseResetButtonGroup::setSelectedIndex(int index, bool notify)
{
    // The index alone cannot tell whether the display is right: it starts at 0 while no button is
    // lit yet, so a first call with 0 must still light OFF.
    const bool shown = index >= 0 && index < kButtonCount && buttons[static_cast<size_t>(index)]->getToggleState();
    if (index != selectedIndex || (index >= 0 && index < kButtonCount && !shown))
    {
        selectedIndex = index;
        showSelection();
    }
    // Sent even when the index was already selected; callers that only mirror a value should pass
    // false.
    if (notify)
        sendChangeMessage(juce::Identifier());
}

void PhaseResetButtonGroup::buttonClicked(juce::Button* button)
{
    const auto found =
        std::find_if(buttons.begin(), buttons.end(), [button](const auto& owned) { return owned.get() == button; });
    if (found == buttons.end())
        return;
    selectedIndex = static_cast<int>(found - buttons.begin());
    // The click toggled only its own button: the one lit before goes out,
    // and a second click on the lit one keeps it lit.
    showSelection();
    // A click on the button already selected is announced too, so listeners must accept a repeated
    // index.
    sendChangeMessage(juce::Identifier());
}

void PhaseResetButtonGroup::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int top = std::min(h, kPhaseResetButtonHeight);
    buttons[0]->setBounds(0, 0, w, top);
    // For a 140 by 50 group the row starts at x = 6 and y = 20 + (50 - 20 - 20) / 2 = 25. A group
    // narrower than the row gets a negative x, cutting both ends alike.
    int x = (w - kPhaseResetRowWidth) / 2;
    const int y = top + (h - top - kPhaseResetButtonHeight) / 2;
    int remaining = kPhaseResetRowWidth;
    for (int i = 1; i < kButtonCount; ++i)
    {
        const int bw = std::min(remaining, kPhaseResetButtonWidth);
        buttons[static_cast<size_t>(i)]->setBounds(x, y, bw, kPhaseResetButtonHeight);
        x += bw;
        remaining -= bw;
    }
}

MRIncDecSlider::MRIncDecSlider() : widgets::TextBoxSlider(std::function<juce::Path(double)>())
{
    setOpaque(true);
}

juce::String MRIncDecSlider::shownText()
{
    // Special text replaces the value only while the box is disabled; if it is empty, the value is
    // still shown.
    if (!isEnabled() && specialText.isNotEmpty())
        return specialText;
    auto text = getTextFromValue(getValue());
    // The sign depends on the range, not on the value alone: with -10..10 zero reads "+0", while
    // with 0..10 it gets no sign. Negative values bring their own minus.
    if (getMinimum() < 0.0 && getValue() >= 0.0)
        text = "+" + text;
    return text;
}

void MRIncDecSlider::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    g.setColour(isEnabled() ? colours.bright : colours.dim);
    g.drawText(shownText(), getLocalBounds(), juce::Justification::centred, true);
}

MRVolumeLinearBar::MRVolumeLinearBar() : juce::Slider(juce::Slider::LinearBarVertical, juce::Slider::NoTextBox)
{
    setRange(0.0, 127.0, 1.0);
    // Holding Alt makes a single click reset the value as well.
    setDoubleClickReturnValue(true, kVolumeBarDefault, juce::ModifierKeys::altModifier);
    setScrollWheelEnabled(false);
    setOpaque(true);
}

juce::Rectangle<int> MRVolumeLinearBar::trackArea() const
{
    const auto r = getLocalBounds();
    return {r.getX() + (r.getWidth() - kBarThickness) / 2, r.getY(), kBarThickness, r.getHeight()};
}

juce::Rectangle<int> MRVolumeLinearBar::filledArea() const
{
    const auto track = trackArea();
    const int h = getHeight();
    // Pixels count downwards, so the share is inverted: in a bar 100 high on 0..127, a value of 32
    // gives y = 75 and fills the lowest 25 pixels.
    const int y = juce::roundToInt((1.0 - proportionOf(*this)) * h);
    if (getMinimum() < 0.0)
    {
        const int centre = h / 2;
        // Taking the smaller edge and the absolute distance keeps the height from going negative
        // when the value lies below the middle.
        return {track.getX(), std::min(centre, y), track.getWidth(), std::abs(centre - y)};
    }
    return {track.getX(), y, track.getWidth(), std::max(0, track.getBottom() - y)};
}

void MRVolumeLinearBar::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    g.fillRect(trackArea());
    g.setColour(colours.bright);
    g.fillRect(filledArea());
}

void MRVolumeLinearBar::mouseDown(const juce::MouseEvent& e)
{
    // Returning before the base class sees the press keeps a right-click from moving the value.
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDown(e);
}

MixHorizontalSlider::MixHorizontalSlider() : juce::Slider(juce::Slider::LinearBar, juce::Slider::NoTextBox)
{
    setRange(-64.0, 63.0, 1.0);
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    setScrollWheelEnabled(false);
    setOpaque(true);
}

juce::Rectangle<int> MixHorizontalSlider::trackArea() const
{
    const auto r = getLocalBounds();
    return {r.getX(), r.getY() + (r.getHeight() - kBarThickness) / 2, r.getWidth(), kBarThickness};
}

juce::Rectangle<int> MixHorizontalSlider::filledArea() const
{
    const auto track = trackArea();
    // In a bar 100 wide on -64..63, a value of -32 gives x = 25 and fills 25 to 50; a value of 0
    // rounds to 50, the centre, and fills nothing.
    const int x = juce::roundToInt(proportionOf(*this) * getWidth());
    const int centre = getWidth() / 2;
    return {std::min(centre, x), track.getY(), std::abs(x - centre), track.getHeight()};
}

void MixHorizontalSlider::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    g.fillRect(trackArea());
    g.setColour(colours.bright);
    g.fillRect(filledArea());
}

void MixHorizontalSlider::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDown(e);
}
} // namespace linqora::marrowin::gui_widgets
