#include "editor/widgets/LookAndFeelVostrel.h"

#include <utility>

namespace linqora::widgets
{
void LookAndFeelVostrel::drawStaticPanel(juce::Graphics& g, vostrel::StaticPanel& panel, bool)
{
    const int w = panel.getWidth();
    const int h = panel.getHeight();
    g.setColour(panel.findColour(0x2000100));
    g.fillRect(1, 0, juce::jmax(w - 2, 0), h);
    g.setColour(panel.findColour(0x2000101));
    g.fillRect(1, 0, juce::jmax(w - 2, 0), juce::jmin(h, panel.headingHeight));
    g.setColour(panel.findColour(0x2000103));
    g.drawRect(0, 0, w, h, 1);
}
} // namespace linqora::widgets

namespace linqora::widgets
{
namespace
{
using Orientation = MyTabbedButtonBar::Orientation;

Orientation ownOrientation(juce::TabbedButtonBar::Orientation o)
{
    return (Orientation) (int) o;
}

// Length along the bar and depth across it.
std::pair<float, float> lengthAndDepth(juce::Rectangle<float> area, Orientation orientation)
{
    const bool vertical = orientation == MyTabbedButtonBar::TabsAtLeft || orientation == MyTabbedButtonBar::TabsAtRight;
    return vertical ? std::pair(area.getHeight(), area.getWidth()) : std::pair(area.getWidth(), area.getHeight());
}

// Text is laid out in (0, 0, length, depth); this puts that box onto the text
// area, reading upwards on left bars and downwards on right bars.
juce::AffineTransform textPlacement(juce::Rectangle<float> area, Orientation orientation)
{
    switch (orientation)
    {
    case MyTabbedButtonBar::TabsAtLeft:
        return juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi)
            .translated(area.getX(), area.getBottom());
    case MyTabbedButtonBar::TabsAtRight:
        return juce::AffineTransform::rotation(juce::MathConstants<float>::halfPi)
            .translated(area.getRight(), area.getY());
    default:
        return juce::AffineTransform::translation(area.getX(), area.getY());
    }
}

// The bar's text colour when the bar or the look-and-feel specifies one, else
// the contrast of the tab's background with the alpha of its state.
juce::Colour tabTextColour(juce::Component& bar, juce::LookAndFeel& lookAndFeel, bool on, juce::Colour background,
                           bool enabled, bool lit, bool alphaAlways)
{
    const int id = on ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;
    const float alpha = enabled ? (lit ? 1.0f : 0.8f) : 0.3f;
    if (bar.isColourSpecified(id))
        return alphaAlways ? bar.findColour(id).withMultipliedAlpha(alpha) : bar.findColour(id);
    if (lookAndFeel.isColourSpecified(id))
        return alphaAlways ? lookAndFeel.findColour(id).withMultipliedAlpha(alpha) : lookAndFeel.findColour(id);
    return background.contrasting(1.0f).withMultipliedAlpha(alpha);
}

void drawCentredLayout(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                       juce::Rectangle<float> textArea, Orientation orientation)
{
    const auto [length, depth] = lengthAndDepth(textArea, orientation);
    juce::AttributedString string;
    string.setJustification(juce::Justification::centred);
    string.append(text, font, colour);
    juce::TextLayout layout;
    layout.createLayout(string, length);
    juce::Graphics::ScopedSaveState state(g);
    g.addTransform(textPlacement(textArea, orientation));
    layout.draw(g, {0.0f, 0.0f, length, depth});
}

void drawFittedTabText(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                       juce::Rectangle<float> textArea, Orientation orientation)
{
    const auto [length, depth] = lengthAndDepth(textArea, orientation);
    juce::Graphics::ScopedSaveState state(g);
    g.setColour(colour);
    g.setFont(font);
    g.addTransform(textPlacement(textArea, orientation));
    g.drawFittedText(text, 0, 0, (int) length, (int) depth, juce::Justification::centred,
                     juce::jmax(1, (int) depth / 12), 0.0f);
}
} // namespace

int LookAndFeelVostrel::getOwnTabButtonSpaceAroundImage()
{
    return 0;
}

int LookAndFeelVostrel::getOwnTabButtonOverlap(int)
{
    return -4;
}

int LookAndFeelVostrel::getTabButtonBestWidth(MyTabBarButton& button, int tabDepth)
{
    int width = button.getButtonText().length() * 8 + 14;
    if (button.getExtraComponent() != nullptr)
        width += button.owner.isVertical() ? button.extraComponentSize.getHeight()
                                           : button.extraComponentSize.getWidth();
    return juce::jlimit(2 * tabDepth, 8 * tabDepth, width);
}

juce::Rectangle<int> LookAndFeelVostrel::getTabButtonExtraComponentBounds(const MyTabBarButton& button,
                                                                          juce::Rectangle<int>& textArea,
                                                                          juce::Component&)
{
    // The size captured when the component was set: its bounds shrink once it is placed.
    const int w = button.extraComponentSize.getWidth();
    const int h = button.extraComponentSize.getHeight();
    const bool before = button.extraComponentPlacement == MyTabBarButton::beforeText;
    switch (button.owner.getOrientation())
    {
    case MyTabbedButtonBar::TabsAtLeft:
        return before ? textArea.removeFromBottom(h) : textArea.removeFromTop(h);
    case MyTabbedButtonBar::TabsAtRight:
        return before ? textArea.removeFromTop(h) : textArea.removeFromBottom(h);
    default:
        return before ? textArea.removeFromLeft(w) : textArea.removeFromRight(w);
    }
}

void LookAndFeelVostrel::drawTabButton(MyTabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    auto& bar = button.owner;
    const auto orientation = bar.getOrientation();
    const bool on = button.getToggleState();
    auto area = button.getActiveArea();
    if (on)
    {
        g.setColour(juce::Colour(0xff1e1e1e));
        g.fillRect(area);
    }

    g.setColour(button.findColour(on ? juce::TabbedButtonBar::frontOutlineColourId
                                     : juce::TabbedButtonBar::tabOutlineColourId));
    if (orientation != MyTabbedButtonBar::TabsAtBottom)
        g.fillRect(area.removeFromTop(1));
    if (orientation != MyTabbedButtonBar::TabsAtTop)
        g.fillRect(area.removeFromBottom(1));
    if (orientation != MyTabbedButtonBar::TabsAtRight)
        g.fillRect(area.removeFromLeft(1));
    if (orientation != MyTabbedButtonBar::TabsAtLeft)
        g.fillRect(area.removeFromRight(1));

    const auto colour = tabTextColour(bar, *this, on, button.getTabBackgroundColour(), button.isEnabled(),
                                      isMouseOver || isMouseDown, false);
    auto font = juce::Font("Grotesk Text 55", 11.0f, juce::Font::plain);
    font.setUnderline(button.hasKeyboardFocus(false));
    drawCentredLayout(g, button.getButtonText().trim(), font, colour, button.getTextArea().toFloat(), orientation);
}

void LookAndFeelVostrel::drawTabButtonText(MyTabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                           bool isMouseDown)
{
    const auto font = juce::Font("Grotesk Text 65", 14.0f, juce::Font::bold).withPointHeight(14.0f);
    const auto colour = tabTextColour(button.owner, *this, button.getToggleState(), button.getTabBackgroundColour(),
                                      button.isEnabled(), isMouseOver || isMouseDown, true);
    drawFittedTabText(g, button.getButtonText().trim(), font, colour, button.getTextArea().toFloat(),
                      button.owner.getOrientation());
}

void LookAndFeelVostrel::drawTabbedButtonBarBackground(MyTabbedButtonBar&, juce::Graphics&) {}

void LookAndFeelVostrel::drawTabAreaBehindFrontButton(MyTabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    g.setColour(bar.findColour(juce::TabbedButtonBar::frontOutlineColourId));
    switch (bar.getOrientation())
    {
    case MyTabbedButtonBar::TabsAtBottom:
        g.fillRect(0, 0, w, 1);
        break;
    case MyTabbedButtonBar::TabsAtLeft:
        g.fillRect(w - 1, 0, 1, h);
        break;
    case MyTabbedButtonBar::TabsAtRight:
        g.fillRect(0, 0, 1, h);
        break;
    case MyTabbedButtonBar::TabsAtTop:
    default:
        g.fillRect(0, h - 1, w, 1);
        break;
    }
}

void LookAndFeelVostrel::createTabButtonShape(MyTabBarButton& button, juce::Path& p, bool, bool)
{
    const auto area = button.getActiveArea();
    const float w = (float) area.getWidth();
    const float h = (float) area.getHeight();
    const float depth = button.owner.isVertical() ? w : h;
    // JUCE's overlap, not the bar's spacing, gives the slope.
    const float indent = (float) getTabButtonOverlap((int) depth);
    const float overhang = 4.0f;
    switch (button.owner.getOrientation())
    {
    case MyTabbedButtonBar::TabsAtLeft:
        p.startNewSubPath(w, 0.0f);
        p.lineTo(0.0f, indent);
        p.lineTo(0.0f, h - indent);
        p.lineTo(w, h);
        p.lineTo(w + overhang, h + overhang);
        p.lineTo(w + overhang, -overhang);
        break;
    case MyTabbedButtonBar::TabsAtRight:
        p.startNewSubPath(0.0f, 0.0f);
        p.lineTo(w, indent);
        p.lineTo(w, h - indent);
        p.lineTo(0.0f, h);
        p.lineTo(-overhang, h + overhang);
        p.lineTo(-overhang, -overhang);
        break;
    case MyTabbedButtonBar::TabsAtBottom:
        p.startNewSubPath(0.0f, 0.0f);
        p.lineTo(indent, h);
        p.lineTo(w - indent, h);
        p.lineTo(w, 0.0f);
        p.lineTo(w + overhang, -overhang);
        p.lineTo(-overhang, -overhang);
        break;
    case MyTabbedButtonBar::TabsAtTop:
    default:
        p.startNewSubPath(0.0f, h);
        p.lineTo(indent, 0.0f);
        p.lineTo(w - indent, 0.0f);
        p.lineTo(w, h);
        p.lineTo(w + overhang, h + overhang);
        p.lineTo(-overhang, h + overhang);
        break;
    }
    p.closeSubPath();
    p = p.createPathWithRoundedCorners(8.0f);
}

void LookAndFeelVostrel::fillTabButtonShape(MyTabBarButton& button, juce::Graphics& g, const juce::Path& path, bool,
                                            bool)
{
    const bool on = button.getToggleState();
    const auto background = button.getTabBackgroundColour();
    g.setColour(on ? background : background.withMultipliedAlpha(0.9f));
    g.fillPath(path);
    g.setColour(button.findColour(on ? juce::TabbedButtonBar::frontOutlineColourId
                                     : juce::TabbedButtonBar::tabOutlineColourId)
                    .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));
    g.strokePath(path, juce::PathStrokeType(on ? 1.0f : 0.5f));
}

juce::Button* LookAndFeelVostrel::createTabBarExtrasButton()
{
    auto* button = juce::LookAndFeel_V4::createTabBarExtrasButton();
    button->setName("tabs");
    return button;
}

void LookAndFeelVostrel::drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                       bool isMouseDown)
{
    const auto active = button.getActiveArea();
    const juce::Rectangle<int> area(active.getX() + 4, active.getY() + 3, juce::jmax(active.getWidth() - 8, 0),
                                    juce::jmax(active.getHeight() - 3, 0));
    const bool front = button.isFrontTab();
    if (front)
    {
        g.setColour(button.getTabBackgroundColour());
        g.fillRect(area);
    }
    auto& bar = button.getTabbedButtonBar();
    const auto colour = tabTextColour(bar, *this, front, button.getTabBackgroundColour(), button.isEnabled(),
                                      isMouseOver || isMouseDown, false);
    auto font = juce::Font("Grotesk Text 75", 10.0f, front ? juce::Font::bold : juce::Font::plain)
                    .withPointHeight(fontPointHeight);
    font.setUnderline(! front && button.hasKeyboardFocus(false));
    drawCentredLayout(g, button.getButtonText().trim(), font, colour, button.getTextArea().toFloat(),
                      ownOrientation(bar.getOrientation()));
}

void LookAndFeelVostrel::drawTabButtonText(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                           bool isMouseDown)
{
    auto& bar = button.getTabbedButtonBar();
    const auto font = juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(fontPointHeight);
    const auto colour = tabTextColour(bar, *this, button.isFrontTab(), button.getTabBackgroundColour(),
                                      button.isEnabled(), isMouseOver || isMouseDown, true);
    drawFittedTabText(g, button.getButtonText().trim(), font, colour, button.getTextArea().toFloat(),
                      ownOrientation(bar.getOrientation()));
}

void LookAndFeelVostrel::drawTabAreaBehindFrontButton(juce::TabbedButtonBar&, juce::Graphics&, int, int) {}
} // namespace linqora::widgets
