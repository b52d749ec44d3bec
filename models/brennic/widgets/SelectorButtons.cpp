/*
 * Builds rows of buttons in which the pressed button stands for a parameter value, and paints a
 * text button with an angle. A button's number is the place at which it was added, so the
 * constructors' order carries meaning. In the envelope and waveform rows a click goes through
 * buttonClicked, which drops the group's switch-off reports, updates selectedIndex and then sends
 * a change message; setSelectedIndex moves the buttons without a message, so a value from the unit
 * does not echo back. The envelope row also packs its restart toggle into the index.
 */
#include "models/brennic/widgets/SelectorButtons.h"

#include "editor/widgets/ButtonRows.h"
#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
// The rows' own radio group: their buttons are children of the row only,
// so one number serves every row.
constexpr int kRowRadioGroup = 2;
constexpr int kRestartWidth = 56;
// RESTART and the INFINITE toggle's share of the width before the shapes.
constexpr int kTogglesWidth = 112;
constexpr int kShapeCount = 6;
// Only divides the width, so it has to match the number of addSourceButton calls in the
// constructor: eight for either value of feedbackVariant.
constexpr int kSourceCount = 8;

// When a click switches another radio button on, the group switches the
// previous one off with a click report of its own: that is no choice of the
// user's, and passing it on would tell the owner twice.
bool switchedOffByItsGroup(const juce::Button& button)
{
    // A toggle outside a group has id 0 and may go off by a click. With shape 1 on, a click on
    // shape 3 brings two reports: button 1, now off, is dropped here, and button 3, now on, goes
    // through.
    return button.getRadioGroupId() != 0 && !button.getToggleState();
}

// Colour 0 of the hue as the text and glyph colour of every button, then the
// hue for the buttons' own colouring.
template <typename Buttons>
void colourButtons(const Buttons& buttons, juce::Colour bright, int hue)
{
    for (const auto& button : buttons)
    {
        button->setColour(widgets::actionButtonTextColourId, bright);
        button->setColour(widgets::colourfulFontButtonGlyphColourId, bright);
        if (auto* hued = dynamic_cast<widgets::HasHue*>(button.get()))
            hued->setHue(hue);
    }
}

// Falls back to the graph row of the same number, so a component under another look and feel still
// gets its colours.
const widgets::HueColours& hueColours(juce::Component& component, int hue)
{
    if (auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&component.getLookAndFeel()))
        return lookAndFeel->getHueColours(hue);
    return widgets::graphHueRow(hue);
}
} // namespace

// ---------------------------------------------------------------------------

SelectEnvelopeShape::SelectEnvelopeShape()
    : restartButton("RESTART", juce::translate("Toggle envelope restart.")),
      infiniteButton("INFINITE", juce::translate("Toggle infinite release."))
{
    struct Shape
    {
        const char* glyph;
        const char* tooltip;
    };
    // A row's place is its shape number. The texts stay untranslated here because a static table
    // is filled once, while translate runs again for each new component. Fewer than kShapeCount
    // rows would leave null pointers for the loop below.
    static const Shape shapes[kShapeCount] = {
        {"Z", "Linear attack and decay/release. Suitable for controlling the filters if linear attack/decay/release "
              "sweeps are desired. When used as an amplitude envelope, the decay and release phases appear to drop "
              "quicker towards the end, useful if you want sounds to fade out without a tail."},
        {"]", "The standard envelope shape. Decay and release fall quicker in the beginning of their phase, behaving "
              "more snappy and - just like acoustic sounds tend to do - leave a tail instead of ending abruptly."},
        {"^", "Exponential attack, linear decay/release. Makes the envelope rise quicker and quicker."},
        {"v", "Exponential attack, exponential decay/release. Since our hearing perceives loudness exponentially, this "
              "shape is primarily useful for very long sounds that fade in and fade out at a very constant rate. When "
              "used as a filter envelope, very clicky, whiplash-like sounds can also be obtained."},
        {"w", "Full attack, linear decay/release. Will immediately rise to the full envelope level and stay there for "
              "the whole attack phase. The Attack parameter sets the duration of this attack phase."},
        {"x", "Full attack, exponential decay/release. Behaves like the previous shape, but decay and release will "
              "fall in a more snappy fashion, ending with a tail."},
    };
    for (const auto& shape : shapes)
        addShapeButton(shape.glyph, juce::translate(shape.tooltip));

    // Neither toggle joins the radio group, so both can be on together and each goes off by a
    // second click.
    for (auto* toggle : {&restartButton, &infiniteButton})
    {
        toggle->setClickingTogglesState(true);
        toggle->addListener(this);
        addAndMakeVisible(*toggle);
    }
    setSelectedIndex(0);
}

SelectEnvelopeShape::~SelectEnvelopeShape()
{
    // The listener is this object, so it is taken off while the buttons and the rest of the object
    // are still whole.
    restartButton.removeListener(this);
    infiniteButton.removeListener(this);
    for (auto& button : shapeButtons)
        button->removeListener(this);
}

void SelectEnvelopeShape::addShapeButton(const juce::String& glyph, const juce::String& tooltip)
{
    auto button = std::make_unique<widgets::ColourfulFontButton>(glyph, widgets::getVostrelIconFont);
    button->setClickingTogglesState(true);
    button->setRadioGroupId(kRowRadioGroup);
    button->glyphHeight = 20;
    button->glyphBottomInset = 0;
    button->addListener(this);
    button->setTooltip(tooltip);
    addAndMakeVisible(*button);
    // The move empties button, so its setup comes before. The place in the vector is the shape
    // number that indexOfButton finds again.
    shapeButtons.push_back(std::move(button));
}

void SelectEnvelopeShape::select(int index)
{
    const auto shapeButton = [this](int value) -> juce::Button* {
        const int shape = value / 2;
        // The test for negative values is needed because division rounds towards zero: -1 / 2 is 0
        // and would name the first shape. Index 12 gives shape 6, one past the last, and no
        // button.
        if (value < 0 || shape >= static_cast<int>(shapeButtons.size()))
            return nullptr;
        return shapeButtons[static_cast<size_t>(shape)].get();
    };
    // Old before new: 5 and 4 both name shape 2, and the other order would leave its button off.
    // The explicit switch-off also clears the row when the new index names no shape, as then no
    // button goes on to make the group do it.
    if (auto* old = shapeButton(selectedIndex))
        old->setToggleState(false, juce::dontSendNotification);
    selectedIndex = index;
    restartButton.setToggleState((index & 1) != 0, juce::dontSendNotification);
    if (auto* now = shapeButton(index))
        now->setToggleState(true, juce::dontSendNotification);
}

void SelectEnvelopeShape::setSelectedIndex(int index) { select(index); }

void SelectEnvelopeShape::buttonClicked(juce::Button* button)
{
    if (button == &restartButton)
    {
        // The button has already toggled when its click arrives, so its state is the new low bit.
        // Switching it off at index 5 gives (5 & ~1) | 0 = 4, the same shape without restart.
        select((selectedIndex & ~1) | (restartButton.getToggleState() ? 1 : 0));
    }
    else if (button != &infiniteButton)
    {
        // INFINITE skips both branches, as it has no part in the index. For a shape, 4 with
        // RESTART on gives 2 * 4 + 1 = 9.
        const int shape = widgets::indexOfButton(shapeButtons, button);
        if (shape < 0 || switchedOffByItsGroup(*button))
            return;
        select(2 * shape + (restartButton.getToggleState() ? 1 : 0));
    }
    // The message does not say which button was clicked, so the owner reads both the index and
    // isInfinite(). It goes last, when selectedIndex is already new.
    sendChangeMessage(juce::Identifier());
}

void SelectEnvelopeShape::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int restartWidth = std::min(width, kRestartWidth);
    restartButton.setBounds(0, 0, restartWidth, height);
    int x = restartWidth;
    // Narrower than the toggles' share, the shapes get no room at all.
    const int shapeWidth = std::max(0, (width - kTogglesWidth) / kShapeCount);
    for (auto& button : shapeButtons)
    {
        const int w = std::min(shapeWidth, width - x);
        button->setBounds(x, 0, w, height);
        x += w;
    }
    // INFINITE takes what the division leaves: at 235 px RESTART has 56, the shapes (235 - 112) /
    // 6 = 20 each, and INFINITE runs from 176 for 59. At 100 px the shapes have width 0 and
    // INFINITE gets 44.
    infiniteButton.setBounds(x, 0, width - x, height);
}

// ---------------------------------------------------------------------------

SUBOscSelector::SUBOscSelector() : RadioButtonSelector(juce::String())
{
    labelPlacement = 4;
    buttonBounds = {0, 0, 40, 24};
    // The order of adding has to follow the parameter's values: off 0, one octave down 1, two
    // octaves 2, quarter pulse 3, fifth 4.
    addTextButton(juce::translate("OFF"));
    for (const char* glyph : {"|", "[", "}"})
        addFontButton(glyph, widgets::getVostrelIconFont);
    addTextButton(juce::translate("5th"));

    static const char* const tooltips[] = {
        "Turns the sub oscillator off completely. Note that it is otherwise on, regardless of the regular oscillator "
        "waveform setting. The Level setting determines the level of the oscillator and sub oscillator combined.",
        "Adds a square waveform, ONE OCTAVE below the root note. The sub oscillator frequency is 1/2 of the oscillator "
        "frequency.",
        "Adds a square waveform TWO OCTAVES below the root note. The sub oscillator frequency is 1/4 of the oscillator "
        "frequency.",
        "Adds a 25% pulse waveform two octaves below the root note. This selection sounds a bit similar to mixing the "
        "two preceding sub oscillator types.",
        "Adds a 33% pulse waveform one perfect fifth (seven semitones) below the oscillator. This makes the sub "
        "oscillator operate at 2/3 of the oscillator frequency. If, for example, the oscillator plays a G, then the "
        "sub oscillator will play the C below. Together with the other oscillator, this gives you the ability to play "
        "a simple chord using just one track.",
    };
    // Texts and buttons are paired by position and the loop runs over the buttons, so a button
    // added above needs its text at the same place in the table.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setTooltip(juce::translate(tooltips[i]));
    label.setTooltip(juce::translate("Sets the oscillator's Sub Oscillator waveform, or turns it off. The sub "
                                     "oscillator pitch is fixed at one or two octaves below the oscillator."));
}

void SUBOscSelector::setHue(int newHue)
{
    HasHue::setHue(newHue);
    auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel());
    // Under another look and feel the buttons keep the colours they have; there is no fallback as
    // in hueColours.
    if (lookAndFeel == nullptr)
        return;
    colourButtons(buttons, lookAndFeel->getHueColours(newHue).bright, newHue);
}

// ---------------------------------------------------------------------------

SelectOscillatorWaveform::SelectOscillatorWaveform(bool feedbackVariant)
{
    addSourceButton("W", 1, 1, juce::translate("Select SAW wave."));
    addSourceButton("1", 1, 1, juce::translate("Select TRANSISTOR PULSE wave."));
    addSourceButton("3", 1, 1, juce::translate("Select PULSE wave."));
    addSourceButton("2", 1, 1, juce::translate("Select TRIANGLE wave."));
    addSourceButton("_", 2, 0, juce::translate("Select INPUT LEFT."));
    addSourceButton("`", 2, 0, juce::translate("Select INPUT RIGHT."));
    // Both variants fill place 6, so OFF stays at 7 and the numbering is the same for either.
    if (feedbackVariant)
        addSourceButton("T", 2, 0, juce::translate("Select FEEDBACK FROM FILTER 1."));
    else
        addSourceButton("U", 2, 0, juce::translate("Select NEIGHBOUR oscillator as source."));
    addSourceButton("V", 1, 0, juce::translate("Turn OFF the sound source."));
    setOpaque(true);
}

SelectOscillatorWaveform::~SelectOscillatorWaveform()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void SelectOscillatorWaveform::addSourceButton(const juce::String& glyph, int margin, int bottomInset,
                                               const juce::String& tooltip)
{
    auto button = std::make_unique<widgets::ColourfulFontButton>(glyph, widgets::getVostrelIconFont);
    button->setClickingTogglesState(true);
    button->setRadioGroupId(kRowRadioGroup);
    button->glyphInset = margin;
    button->glyphBottomInset = bottomInset;
    button->addListener(this);
    button->setTooltip(tooltip);
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
}

void SelectOscillatorWaveform::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return;
    selectedIndex = index;
    // The radio group switches the others off, silently too.
    buttons[static_cast<size_t>(index)]->setToggleState(true, juce::dontSendNotification);
}

void SelectOscillatorWaveform::buttonClicked(juce::Button* button)
{
    if (switchedOffByItsGroup(*button))
        return;
    const int index = widgets::indexOfButton(buttons, button);
    if (index >= 0)
        selectedIndex = index;
    sendChangeMessage(juce::Identifier());
}

void SelectOscillatorWaveform::paint(juce::Graphics& g)
{
    if (auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
        g.fillAll(lookAndFeel->getHueColours(hue).dark);
}

void SelectOscillatorWaveform::resized()
{
    const int width = getWidth();
    // The cells drop the remainder, which stays background at the right: at 232 px each is 226 / 8
    // = 28 wide and 8 px are left. Below 14 px the cells have no width.
    const int cell = std::max(0, (width - 6) / kSourceCount);
    int x = 0;
    for (auto& button : buttons)
    {
        const int w = std::min(cell, width - x);
        button->setBounds(x, 0, w, getHeight());
        x += w;
    }
}

void SelectOscillatorWaveform::setHue(int newHue)
{
    HasHue::setHue(newHue);
    colourButtons(buttons, hueColours(*this, newHue).bright, newHue);
}

// ---------------------------------------------------------------------------

ButtonWithArrow::ButtonWithArrow() : juce::Button("None")
{
    setColour(backgroundColourId, juce::Colour(0xff1e1e1e));
    setOpaque(true);
}

juce::Rectangle<float> ButtonWithArrow::textArea(int width, int height)
{
    // A low button gets the smaller inset to keep room for the text: at height 18 it leaves 10 px,
    // where 7.5 would leave 3.
    const float inset = height < 20 ? 4.0f : 7.5f;
    return {inset, inset, std::max(0.0f, static_cast<float>(width) - 2.0f * inset),
            std::max(0.0f, static_cast<float>(height) - 2.0f * inset)};
}

juce::Rectangle<int> ButtonWithArrow::arrowArea(int width, int height)
{
    // The 10 x 6 box is centred in the last 24 px: at 100 x 24, x = 76 + 7 = 83 and y = 9. A
    // narrower button uses its whole width instead: at 16 px x is 3.
    const int c = std::min(width, 24);
    return {width - c + (c - 10) / 2, (height - 6) / 2, 10, 6};
}

void ButtonWithArrow::paintButton(juce::Graphics& g, bool, bool isButtonDown)
{
    auto outline = findColour(outlineColourId);
    // An outline in the background's own colour would not show.
    if (outline == juce::Colour(0xff1e1e1e))
        outline = juce::Colour(0xff646464);
    g.fillAll(findColour(backgroundColourId));
    g.setColour(isButtonDown ? outline.withAlpha(static_cast<juce::uint8>(0x57)) : outline);
    g.drawRect(getLocalBounds(), 1);

    float textHeight = 10.0f;
    if (auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
        textHeight = lookAndFeel->fontPointHeight;
    g.setFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(textHeight));
    g.setColour(findColour(textColourId));
    g.drawText(getButtonText(), textArea(getWidth(), getHeight()), juce::Justification::centredLeft, true);

    // isOpen is a plain field, so an owner that changes it has to ask for a repaint before the
    // angle turns.
    const juce::juce_wchar angle = isOpen ? 0xf106 : 0xf107;
    g.setFont(widgets::getFontAwesome(12.0f));
    g.drawText(juce::String::charToString(angle), arrowArea(getWidth(), getHeight()), juce::Justification::centred,
               false);
}
} // namespace linqora::brennic
