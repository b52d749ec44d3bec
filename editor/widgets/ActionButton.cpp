/*
 * Draws three flat text buttons and recolours them from their hue. setHue passes the hue to HasHue
 * and, under a LookAndFeelVostrel, writes palette shades into the button's own colour ids, which
 * the subclasses' paintButton reads back through findColour. Under another look-and-feel those ids
 * keep their colours until setHue is called again under a LookAndFeelVostrel. ActionButton leaves
 * its drawing to the look-and-feel, while the two subclasses lay out their fill and caption
 * themselves.
 */
#include "editor/widgets/ActionButton.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
constexpr juce::uint32 kBackground = 0xff1e1e1e;
constexpr juce::uint32 kDisabledText = 0xff808080;
} // namespace

ActionButton::ActionButton(const juce::String& name, const juce::String& tooltip) : juce::TextButton(name, tooltip)
{
    setConnectedEdges(ConnectedOnLeft | ConnectedOnRight | ConnectedOnTop | ConnectedOnBottom);
    setComponentID("Button");
    // JUCE paints nothing behind an opaque component, so paintButton fills the whole bounds before
    // it asks the look-and-feel.
    setOpaque(true);
}

void ActionButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    g.fillAll(juce::Colour(kBackground));
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->drawActionButton(g, *this, isMouseOverButton, isButtonDown);
}

void ActionButton::setHue(int newHue)
{
    HasHue::setHue(newHue);
    if (auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel()))
        setColour(actionButtonTextOnColourId, vostrel->getHueColours(hue).bright);
}

void ActionButton::internalClickCallback(const juce::ModifierKeys& modifiers)
{
    if (modifiers.isRightButtonDown())
        return;
    // JUCE flips the toggle state and sends the click from inside this call, so returning before
    // it suppresses both.
    juce::TextButton::internalClickCallback(modifiers);
}

ColorfulActionButton::ColorfulActionButton(const juce::String& name, const juce::String& tooltip)
    : ActionButton(name, tooltip)
{
    setOpaque(true);
}

void ColorfulActionButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool)
{
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    const auto font = vostrel->getTextButtonFont(*this, getHeight()).withPointHeight(vostrel->fontPointHeight);
    // The pressed state is ignored: the toggle state alone picks the caption colour, and the fill
    // is the same in both.
    const auto text = findColour(getToggleState() ? actionButtonTextOnColourId : actionButtonTextColourId);
    g.fillAll(findColour(actionButtonColourId));
    LookAndFeelVostrel::drawButtonLabelText(font, g, *this, text, isMouseOverButton,
                                            juce::Justification(justification));
}

void ColorfulActionButton::setHue(int newHue)
{
    // Goes past ActionButton::setHue, which would give the lit caption the bright hue; here it is
    // a fixed near-white.
    HasHue::setHue(newHue);
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    const auto& colours = vostrel->getHueColours(hue);
    const juce::Colour none(0x00000000);
    setColour(actionButtonColourId, colours.dark);
    setColour(actionButtonOnColourId, none);
    setColour(actionButtonDownColourId, none);
    setColour(actionButtonOutlineColourId, none);
    setColour(actionButtonOutlineOnColourId, none);
    setColour(actionButtonTextColourId, dimmedHueColour(colours.bright));
    setColour(actionButtonTextOnColourId, juce::Colour(0xfff0f0f0));
}

FontActionButton::FontActionButton(const juce::String& name)
    : ActionButton(name, {}), font(juce::Font(14.0f, juce::Font::plain))
{
}

void FontActionButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    g.fillAll(juce::Colour(kBackground));
    // Another look-and-feel has no hue palette to outline with: the button
    // keeps to its background.
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;

    const auto bounds = getLocalBounds();
    juce::Colour outline;
    if (getToggleState())
    {
        g.setColour(findColour(actionButtonOnColourId));
        g.fillRect(bounds);
        outline = findColour(actionButtonOutlineOnColourId);
    }
    else
    {
        LookAndFeelVostrel::fillButtonArea(
            g, bounds, findColour(isButtonDown ? actionButtonOnColourId : actionButtonColourId), isMouseOverButton,
            isButtonDown);
        outline = dimmedHueColour(vostrel->getHueColours(hue).bright);
    }
    g.setColour(outline);
    g.drawRect(bounds, 1);

    const bool lit = getToggleState() || isButtonDown;
    g.setColour(isEnabled() ? findColour(lit ? actionButtonTextOnColourId : actionButtonTextColourId)
                            : juce::Colour(kDisabledText));
    font = font.withPointHeight(14.0f);
    g.setFont(font);
    // A height of 20 gives 6, capped at 4, and leaves 12 rows for the caption; a height of 10
    // gives 3 and leaves 4. The caption stays on one line and is not squeezed, so one that is too
    // long ends in an ellipsis.
    const int yIndent = juce::jmin(4, juce::roundToInt(static_cast<float>(getHeight()) * 0.3f));
    const int xIndent = juce::jmin(2, juce::roundToInt(font.getHeight() * 0.6f));
    g.drawFittedText(getButtonText(), xIndent, yIndent, getWidth() - 2 * xIndent, getHeight() - 2 * yIndent,
                     juce::Justification::centred, 1, 1.0f);
}
} // namespace linqora::widgets
