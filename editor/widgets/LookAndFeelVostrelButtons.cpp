// The look-and-feel's button drawing: JUCE's buttons and the family's own.

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
// Opaque mid grey that replaces the text colour of a disabled button, so its caption looks the
// same whatever its hue, hover or toggle state.
constexpr juce::uint32 kDisabledText = 0xff808080;
constexpr const char* kText75 = "Grotesk Text 75";

// The 10.0f is only a starting height; withPointHeight returns a copy at the wanted size, so the
// caller's point height alone decides how large the text is.
juce::Font tabFont(float pointHeight)
{
    return juce::Font(kText75, 10.0f, juce::Font::plain).withPointHeight(pointHeight);
}

// The caption's insets: up to 4 px from the top and bottom, up to 2 px from the sides.
void drawCaption(juce::Graphics& g, juce::Button& button, const juce::Font& font, juce::Justification justification)
{
    const int h = button.getHeight();
    // Three tenths of the height, capped at 4 px, so a low button keeps most of its height for the
    // text: 10 px gives 3, and from 12 px up (3.6 rounds to 4) it is 4.
    const int yIndent = juce::jmin(4, juce::roundToInt(static_cast<float>(h) * 0.3f));
    const int xIndent = juce::jmin(2, juce::roundToInt(font.getHeight() * 0.6f));
    // One line at a minimum horizontal scale of 1.0: a caption that is too long is cut short with
    // an ellipsis, not squeezed.
    g.drawFittedText(button.getButtonText(), xIndent, yIndent, button.getWidth() - 2 * xIndent, h - 2 * yIndent,
                     justification, 1, 1.0f);
}
} // namespace

void LookAndFeelVostrel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool isMouseOverButton,
                                              bool isButtonDown)
{
    // jmax stops a button of zero size from giving a negative width or height: 0 - 1 becomes 0.
    const juce::Rectangle<float> area(0.5f, 0.5f, static_cast<float>(juce::jmax(button.getWidth() - 1, 0)),
                                      static_cast<float>(juce::jmax(button.getHeight() - 1, 0)));
    // Keyboard focus, on the button or a child of it, shows as stronger saturation (1.3 against
    // 0.9). A pure grey background has no saturation to scale, so it looks the same with and
    // without focus.
    auto colour = backgroundColour.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                      .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);
    // Pressed is tested before hover, so a press wins when both are set. contrasting shifts the
    // colour towards whichever of dark or light stands out from it, so the same amounts work on
    // light and dark backgrounds.
    if (isButtonDown)
        colour = colour.contrasting(0.2f);
    else if (isMouseOverButton)
        colour = colour.contrasting(0.05f);
    g.setColour(colour);
    g.fillRect(area);
    // The colour is looked up under the combo box's outline id, so changing that id recolours
    // these buttons too.
    g.setColour(button.findColour(juce::ComboBox::outlineColourId));
    g.drawRect(area, 1.0f);
}

void LookAndFeelVostrel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton,
                                          bool isButtonDown)
{
    const auto height = static_cast<float>(button.getHeight());
    // The font follows the height up to 15 px and the box is a tenth larger: a 16 px button gets a
    // 12 px font and a 13.2 px box, and from 20 px up they stay at 15 and 16.5.
    const float fontSize = juce::jmin(15.0f, height * 0.75f);
    const float tickWidth = fontSize * 1.1f;
    drawTickBox(g, button, 4.0f, (height - tickWidth) * 0.5f, tickWidth, tickWidth, button.getToggleState(),
                button.isEnabled(), isMouseOverButton, isButtonDown);
    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(fontSize);
    // setOpacity alters the colour already set on g, so it has to come after setColour, which
    // would otherwise replace it.
    if (! button.isEnabled())
        g.setOpacity(0.5f);
    // The text starts clear of the box: at 16 px high the box ends at 4 + 13.2 = 17.2 and the text
    // begins at 13 + 10 = 23. Long text may wrap, up to 10 lines.
    g.drawFittedText(button.getButtonText(),
                     button.getLocalBounds().withTrimmedLeft(juce::roundToInt(tickWidth) + 10).withTrimmedRight(2),
                     juce::Justification::centredLeft, 10);
}

// The enabled, hover and pressed flags are ignored, so the box itself does not change with them;
// drawToggleButton dims only the text.
void LookAndFeelVostrel::drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                     bool ticked, bool, bool, bool)
{
    const juce::Rectangle<float> box(x, y, w, h);
    g.setColour(component.findColour(juce::ToggleButton::tickDisabledColourId));
    g.drawRect(box, 1.0f);
    if (ticked)
    {
        const auto tick = getTickShape(0.75f);
        g.setColour(component.findColour(juce::ToggleButton::tickColourId));
        // The transform stretches the tick to the inset box without keeping its proportions, so
        // the 0.75f above has no bearing on its final size. A 16.5 px box leaves 8.5 by 6.5 px for
        // it.
        g.fillPath(tick, tick.getTransformToScaleToFit(box.reduced(4.0f, 5.0f), false));
    }
}

juce::Path LookAndFeelVostrel::getTickShape(float height)
{
    return juce::LookAndFeel_V4::getTickShape(height);
}

void LookAndFeelVostrel::drawActionButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton,
                                          bool isButtonDown)
{
    // Any juce::Button may be passed. One that is not an ActionButton falls back to hue 9 and a
    // centred caption.
    auto* action = dynamic_cast<ActionButton*>(&button);
    const int hue = action != nullptr ? action->hue : 9;
    const auto justification = juce::Justification(action != nullptr ? action->justification
                                                                      : juce::Justification::centred);
    const int w = button.getWidth();
    const int h = button.getHeight();
    // Leaves a 1-px margin for the outline, so fill and outline do not overlap. Buttons narrower
    // or lower than 2 px get an empty fill.
    const juce::Rectangle<int> inner(1, 1, juce::jmax(w - 2, 0), juce::jmax(h - 2, 0));

    juce::Colour outline;
    // A button that is toggled on looks the same pressed or not, and both its colours come from
    // the colour ids; the hue shows only in the outline of a button that is off.
    if (button.getToggleState())
    {
        g.setColour(button.findColour(ActionButtonColourIds::actionButtonOnColourId));
        g.fillRect(inner);
        outline = button.findColour(ActionButtonColourIds::actionButtonOutlineOnColourId);
    }
    else
    {
        // While held, an unlit button borrows the on colour, so the press previews the toggled
        // state; with the mouse over it the fill is a tenth darker than the real on state.
        auto fill = button.findColour(isButtonDown ? ActionButtonColourIds::actionButtonOnColourId
                                                   : ActionButtonColourIds::actionButtonColourId);
        if (isButtonDown && isMouseOverButton)
            fill = fill.withMultipliedBrightness(0.9f);
        g.setColour(fill);
        g.fillRect(inner);
        outline = dimmedHueColour(getHueColours(hue).bright);
    }
    g.setColour(outline);
    g.drawRect(0, 0, w, h, 1);

    auto* textButton = dynamic_cast<juce::TextButton*>(&button);
    // withPointHeight overrides the size of either font, so getTextButtonFont only contributes the
    // typeface and style.
    const auto font = (textButton != nullptr ? getTextButtonFont(*textButton, h) : juce::Font(10.0f))
                          .withPointHeight(fontPointHeight);
    const bool lit = button.getToggleState() || isButtonDown;
    g.setColour(button.isEnabled() ? button.findColour(lit ? ActionButtonColourIds::actionButtonTextOnColourId
                                                           : ActionButtonColourIds::actionButtonTextColourId)
                                   : juce::Colour(kDisabledText));
    g.setFont(font);
    drawCaption(g, button, font, justification);
}

void LookAndFeelVostrel::drawCustomTabButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton,
                                             bool isButtonDown)
{
    const bool on = isButtonDown || button.getToggleState();
    g.fillAll(button.findColour(on ? TabButtonColourIds::tabButtonOnColourId : TabButtonColourIds::tabButtonColourId));
    auto font = tabFont(fontPointHeight);
    if (on)
        font = font.boldened();
    // The helper takes over the disabled and hover states, so hover changes the text of a tab but
    // not its background.
    drawButtonLabelText(font, g, button,
                        button.findColour(on ? TabButtonColourIds::tabButtonTextOnColourId
                                             : TabButtonColourIds::tabButtonTextColourId),
                        isMouseOverButton, juce::Justification::centred);
}

void LookAndFeelVostrel::drawCustomSectionTabButton(juce::Graphics& g, juce::Button& button, bool,
                                                    bool isButtonDown)
{
    const bool on = isButtonDown || button.getToggleState();
    const int w = button.getWidth();
    const int h = button.getHeight();
    // The top rows stay clear: the bar's own background shows above the tabs.
    g.setColour(juce::Colour(on ? 0xff1e1e1e : 0xff2b2b2b));
    g.fillRect(0, 4, w, juce::jmax(h - 4, 0));
    const auto font = tabFont(fontPointHeight);
    g.setFont(font);
    // The off state uses the same light grey at about a third of the opacity (0x57 is 87 of 255).
    // These tabs use fixed colours, so colour ids set on the button do not affect them.
    g.setColour(juce::Colour(on ? 0xfff0f0f0 : 0x57f0f0f0));
    const int xIndent = juce::jmin(12, juce::roundToInt(font.getHeight()));
    // The text sits 9 px from the top and ends 5 px above the bottom: a 30 px tab leaves 30 - 14 =
    // 16 px for it.
    g.drawFittedText(button.getButtonText(), xIndent, 9, w - 2 * xIndent, h - 14, juce::Justification::centredTop, 1,
                     1.0f);
}

void LookAndFeelVostrel::drawFontButton(juce::Graphics& g, FontButton& button, bool isMouseOverButton,
                                        bool isButtonDown, int backgroundColourId, int glyphColourId)
{
    g.fillAll(button.findColour(backgroundColourId));

    auto glyph = button.findColour(glyphColourId);
    // Disabled comes first, so a disabled glyph does not react to hover or press.
    if (! button.isEnabled())
        glyph = glyph.withMultipliedBrightness(0.7f);
    else if (isButtonDown)
        glyph = glyph.darker(0.4f);
    else if (isMouseOverButton)
        glyph = glyph.brighter(0.4f);

    const int inset = button.glyphInset;
    const int width = juce::jmax(button.getWidth() - 2 * inset, 0);
    // The bottom inset comes off the lower edge only, so a centred glyph moves up by half of it. A
    // 24 by 24 px button with an inset of 3 and a bottom inset of 2 gives an area 18 wide and 16
    // high.
    const int height = juce::jmax(juce::jmax(button.getHeight() - 2 * inset, 0) - button.glyphBottomInset, 0);
    // A glyphHeight below 1 means fit to the area: the shorter side becomes the font height, 16 in
    // the case above.
    const float fontHeight = button.glyphHeight >= 1 ? static_cast<float>(button.glyphHeight)
                                                     : static_cast<float>(juce::jmin(width, height));
    // With no iconFont set, the glyph is drawn in whatever font g already holds.
    if (button.iconFont)
        g.setFont(button.iconFont(fontHeight));
    g.setColour(glyph);
    g.drawText(button.getButtonText(), inset, inset, width, height, juce::Justification(button.justification), false);
}

void LookAndFeelVostrel::fillButtonArea(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour,
                                        bool isMouseOverButton, bool isButtonDown)
{
    // The fill darkens only while the button is both held and under the mouse; hover alone changes
    // nothing.
    g.setColour(isButtonDown && isMouseOverButton ? colour.withMultipliedBrightness(0.9f) : colour);
    g.fillRect(area);
}

void LookAndFeelVostrel::drawButtonLabelText(juce::Font font, juce::Graphics& g, juce::Button& button,
                                             juce::Colour textColour, bool isMouseOverButton,
                                             juce::Justification justification)
{
    g.setFont(font);
    if (! button.isEnabled())
        g.setColour(juce::Colour(kDisabledText));
    else
        g.setColour(isMouseOverButton ? textColour.brighter(0.4f) : textColour);
    // drawCaption draws with the font and colour set on g above; the font passed here only sets
    // its side inset.
    drawCaption(g, button, font, justification);
}
} // namespace linqora::widgets
