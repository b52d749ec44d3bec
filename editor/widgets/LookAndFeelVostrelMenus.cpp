/*
 * Draws combo boxes, pop-up menus, menu bars and the frames of text editors in a flat style, and
 * sets up the text inside combo boxes. Both kinds of combo box share one helper for the frame and
 * one for placing the label, and differ in the insets they pass. Most colours are looked up by id
 * on the component or the look-and-feel, while menu rows use fixed greys. The text editor's
 * background and outline methods work as a pair: inside an alert window the first paints an
 * underline and the second draws nothing. Nothing is kept between calls.
 */
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
juce::Font pointHeightFont(const char* typefaceName, float pointHeight)
{
    return juce::Font(typefaceName, 10.0f, juce::Font::plain).withPointHeight(pointHeight);
}

// JUCE's boxes and the family's own draw alike: a transparent body, a 1-px
// outline that brightens while pressed and a chevron that turns while the
// pop-up shows.
void drawBox(juce::Graphics& g, juce::Component& box, int width, int height, bool isButtonDown, bool popupShowing)
{
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRect(0, 0, width, height);

    auto outline = box.findColour(juce::ComboBox::buttonColourId);
    // Brightness is scaled, not raised by a fixed step, so a black outline stays black. The cap
    // matters for light ones: 0.95 * 1.1 = 1.045 becomes 1.
    if (isButtonDown)
        outline = outline.withBrightness(juce::jmin(1.0f, outline.getBrightness() * 1.1f));
    g.setColour(outline);
    g.drawRect(0, 0, width, height, 1);

    auto arrow = box.findColour(juce::ComboBox::arrowColourId);
    // The arrow is the one part drawn here that shows the disabled state; body and outline stay as
    // they are.
    if (!box.isEnabled())
        arrow = arrow.withMultipliedAlpha(0.3f);
    g.setColour(arrow);
    // The chevron is a character of the icon font, so that font has to be set before the text is
    // drawn.
    g.setFont(getFontAwesome(12.0f));
    // The arrow is centred in a strip of 26 px at the right edge, so its middle lies 13 px from
    // that edge; a narrower box uses its whole width.
    const int arrowWidth = juce::jmin(width, 26);
    g.drawText(juce::String::charToString(static_cast<juce::juce_wchar>(popupShowing ? 0xf106 : 0xf107)),
               juce::Rectangle<int>(width - arrowWidth, 0, arrowWidth, height), juce::Justification::centred, true);
}

void placeBoxText(juce::Label& label, juce::Rectangle<int> bounds, juce::BorderSize<int> border, juce::Font font)
{
    label.setBounds(bounds);
    // Border, font and justification are set only where they differ, so placing an unchanged box
    // again leaves its label alone.
    if (label.getBorderSize() != border)
    {
        label.setBorderSize(border);
        label.repaint();
    }
    if (label.getFont() != font)
        label.setFont(font);
    if (label.getJustificationType() != juce::Justification::centredLeft)
        label.setJustificationType(juce::Justification::centredLeft);
}

bool isInAlertWindow(juce::Component& component)
{
    // Only the direct parent counts: an editor nested deeper in an alert window, or one with no
    // parent, gives false.
    return dynamic_cast<juce::AlertWindow*>(component.getParentComponent()) != nullptr;
}
} // namespace

void LookAndFeelVostrel::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                      juce::ComboBox& box)
{
    // The four ignored numbers are JUCE's button area; drawBox places the arrow from the width
    // alone.
    drawBox(g, box, width, height, isButtonDown, box.isPopupActive());
}

void LookAndFeelVostrel::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                      juce::CustomComboBox& box)
{
    drawBox(g, box, width, height, isButtonDown, box.isPopupActive());
}

void LookAndFeelVostrel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    const int h = box.getHeight();
    // The label stops 12 px short of the right edge. A single border number applies to all four
    // sides; boxes of 17 px or lower take the smaller one, so that at 17 px there are 17 - 8 = 9
    // px left for the text.
    placeBoxText(label, {0, 0, box.getWidth() - 12, h}, juce::BorderSize<int>(h > 17 ? 7 : 4),
                 pointHeightFont("Grotesk Text 75", fontPointHeight));
}

void LookAndFeelVostrel::positionComboBoxText(juce::CustomComboBox& box, juce::Label& label)
{
    const int h = box.getHeight();
    // The border's order is top, left, bottom, right, so a taller box gives the text its full
    // height. In a box of 100 by 20 px the label is 78 px wide and the text runs from x = 8 to 77,
    // clear of the arrow's middle at 87.
    placeBoxText(label, {0, 0, box.getWidth() - 22, h},
                 h > 17 ? juce::BorderSize<int>(0, 8, 0, 1) : juce::BorderSize<int>(4),
                 pointHeightFont("Grotesk Text 75", fontPointHeight));
}

juce::Font LookAndFeelVostrel::getComboBoxFont(juce::CustomComboBox&)
{
    return pointHeightFont("Grotesk Text 55", fontPointHeight);
}

juce::Label* LookAndFeelVostrel::createComboBoxTextBox(juce::CustomComboBox&)
{
    // Nothing here keeps or deletes the label, so whoever calls this has to take ownership.
    auto* label = new SmallLabel({});
    // This font holds until positionComboBoxText runs, which puts its own typeface on the label.
    label->setFont(pointHeightFont("Grotesk Text 55", fontPointHeight));
    return label;
}

void LookAndFeelVostrel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    g.setColour(findColour(juce::PopupMenu::backgroundColourId));
    g.fillRect(0, 0, width, height);
    // The outline is the menu's text colour at 60 percent opacity (0x99 is 153 of 255), so it
    // follows a change of that colour.
    g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(static_cast<juce::uint8>(0x99)));
    g.drawRect(0, 0, width, height, 1);
}

// The icon and the item's own text colour are ignored, so menu entries that set them look like the
// rest.
void LookAndFeelVostrel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable*, const juce::Colour*)
{
    const int w = area.getWidth();
    const int h = area.getHeight();
    if (isSeparator)
    {
        g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(static_cast<juce::uint8>(0x4c)));
        // Picks the middle row: a separator 9 px high gives 4.5 - 0.5 = 4, with four rows above
        // the line and four below.
        const int y = area.getY() + juce::jmin(h, juce::roundToInt(static_cast<float>(h) / 2.0f - 0.5f));
        g.fillRect(area.getX() + 5, y, juce::jmax(w - 10, 0), 1);
        return;
    }

    const juce::Rectangle<int> r(area.getX() + 1, area.getY() + 1, juce::jmax(w - 2, 0), juce::jmax(h - 2, 0));
    // An inactive item gets no highlight under the mouse.
    if (isHighlighted && isActive)
    {
        g.setColour(juce::Colour(0xff646464));
        g.fillRect(r);
    }

    // A ticked item gets no tick mark: it stands out by this lighter grey and by the other
    // typeface chosen below.
    const juce::Colour colour(isTicked ? 0xfff0f0f0 : 0xffa0a0a0);
    // A twentieth of the width, capped at 5 px: a 60 px row is indented by 3, and from 100 px up
    // by 5.
    const int indent = juce::jmin(w / 20, 5);
    juce::Rectangle<int> row(r.getX() + indent, r.getY(), juce::jmax(r.getWidth() - 2 * indent, 0), r.getHeight());

    if (hasSubMenu)
    {
        const float a = 0.6f * getPopupMenuFont().getAscent();
        // removeFromRight also shortens row, so the text and shortcut drawn later end before the
        // arrow.
        const auto arrowArea = row.removeFromRight(juce::jmin(row.getWidth(), juce::roundToInt(a)));
        const float x = static_cast<float>(arrowArea.getX());
        const float cy = static_cast<float>(r.getCentreY());
        juce::Path chevron;
        chevron.startNewSubPath(x, cy - a / 2.0f);
        // The chevron is a px high and 0.6 * a wide: an ascent of 20 gives a = 12 and a tip 7.2 px
        // to the right.
        chevron.lineTo(x + 0.6f * a, cy);
        chevron.lineTo(x, cy + a / 2.0f);
        g.setColour(colour);
        g.strokePath(chevron, juce::PathStrokeType(2.0f));
    }

    g.setColour(colour);
    g.setFont(pointHeightFont(isTicked ? "Grotesk Text 75" : "Grotesk Text 55", fontPointHeight));
    row.removeFromRight(juce::jmin(3, row.getWidth()));
    row.removeFromLeft(juce::jmin(3, row.getWidth()));
    g.drawText(text, row, juce::Justification::centredLeft, true);
    if (shortcutKeyText.isNotEmpty())
        g.drawText(shortcutKeyText, row, juce::Justification::centredRight, true);
}

void LookAndFeelVostrel::drawMenuBarBackground(juce::Graphics& g, int width, int height, bool,
                                               juce::MenuBarComponent& menuBar)
{
    const auto colour = menuBar.findColour(juce::TextButton::buttonColourId).withAlpha(static_cast<juce::uint8>(0x66));
    g.setColour(colour.contrasting(0.15f));
    g.fillRect(0, 0, width, 1);
    // The two lines and the fill between them take separate rows, since the colour is only 40
    // percent opaque and an overlap would show as a denser stripe.
    g.fillRect(0, height - 1, width, 1);
    g.setColour(colour);
    g.fillRect(0, 1, width, height - 2);
}

void LookAndFeelVostrel::drawMenuBarItem(juce::Graphics& g, int width, int height, int itemIndex,
                                         const juce::String& itemText, bool isMouseOverItem, bool isMenuOpen, bool,
                                         juce::MenuBarComponent& menuBar)
{
    juce::Colour textColour;
    // Disabled is tested first, so a disabled bar shows no highlight even with the mouse over an
    // item.
    if (!menuBar.isEnabled())
    {
        textColour = menuBar.findColour(juce::TextButton::textColourOffId).withMultipliedAlpha(0.5f);
    }
    else if (isMenuOpen || isMouseOverItem)
    {
        // Only an open or hovered item paints a background; the others leave the bar's own showing
        // through.
        g.fillAll(menuBar.findColour(juce::TextButton::buttonOnColourId));
        textColour = menuBar.findColour(juce::TextButton::textColourOnId);
    }
    else
    {
        textColour = menuBar.findColour(juce::TextButton::textColourOffId);
    }
    g.setColour(textColour);
    g.setFont(getMenuBarFont(menuBar, itemIndex, itemText));
    g.drawFittedText(itemText, 0, 0, width, height, juce::Justification::centredLeft, 1);
}

void LookAndFeelVostrel::fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Here the editor's own colours do count, unlike in the normal case below, and a single line
    // along the bottom row stands in for the frame.
    if (isInAlertWindow(editor))
    {
        g.setColour(editor.findColour(juce::TextEditor::backgroundColourId));
        g.fillRect(0, 0, width, height);
        if (width > 0)
        {
            g.setColour(editor.findColour(juce::TextEditor::outlineColourId));
            g.fillRect(0, height - 1, width, 1);
        }
        return;
    }
    // The look-and-feel's own colour: editors that set theirs still draw the
    // family's background.
    g.setColour(findColour(juce::TextEditor::backgroundColourId));
    g.fillRect(0, 0, width, height);
}

void LookAndFeelVostrel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (isInAlertWindow(editor) || !editor.isEnabled())
        return;
    // A read-only editor keeps the plain outline even with the focus, so the focused colour marks
    // only editors that accept typing.
    const bool focused = editor.hasKeyboardFocus(true) && !editor.isReadOnly();
    g.setColour(editor.findColour(focused ? juce::TextEditor::focusedOutlineColourId
                                          : juce::TextEditor::outlineColourId));
    g.drawRect(0, 0, width, height, 1);
}
} // namespace linqora::widgets
