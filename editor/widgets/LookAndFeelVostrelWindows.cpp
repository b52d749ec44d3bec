// The look-and-feel's windows, dialogs and framing elements: document window
// title bars and buttons, alert windows, tooltips, both call-out boxes,
// progress bars, scroll bars and the corner resizer.

#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/DocumentWindowButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <cmath>

namespace linqora::widgets
{
namespace
{
constexpr juce::uint32 kWindowButtonColour = 0xff1e1e1e;
constexpr juce::uint32 kTitleTextColour = 0xff1e1e1e;
constexpr juce::uint32 kCornerResizerColour = 0xff555555;
constexpr float kMaxTooltipWidth = 400.0f;
constexpr float kMaxTooltipHeight = 10000000.0f;

// A cleared image of the box's size holding the shadow of its outline.
juce::Image makeShadowImage(const juce::Component& box, const juce::Path& outline, juce::Colour shadow)
{
    juce::Image image(juce::Image::ARGB, std::max(1, box.getWidth()), std::max(1, box.getHeight()), true);
    juce::Graphics g(image);
    juce::DropShadow(shadow, 8, {0, 2}).drawForPath(g, outline);
    return image;
}
} // namespace

LookAndFeelVostrel_DocumentWindowButton::LookAndFeelVostrel_DocumentWindowButton(const juce::String& name,
                                                                                 juce::Colour buttonColour,
                                                                                 const juce::Path& normal,
                                                                                 const juce::Path& toggled)
    : juce::Button(name), colour(buttonColour), normalShape(normal), toggledShape(toggled)
{
}

juce::Rectangle<float> LookAndFeelVostrel_DocumentWindowButton::glyphArea(int width, int height)
{
    const float h = static_cast<float>(height);
    return {static_cast<float>((width - height) / 2) + 0.3f * h, 0.3f * h, std::max(0.0f, 0.4f * h),
            std::max(0.0f, 0.4f * h)};
}

void LookAndFeelVostrel_DocumentWindowButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool)
{
    g.setColour(isMouseOverButton ? juce::Colours::white : colour);
    const auto& shape = getToggleState() ? toggledShape : normalShape;
    const auto area = glyphArea(getWidth(), getHeight());
    if (area.isEmpty() || shape.isEmpty())
        return;
    g.fillPath(shape, shape.getTransformToScaleToFit(area, true));
}

juce::Button* LookAndFeelVostrel::createDocumentWindowButton(int buttonType)
{
    const float thickness = 0.15f;
    const juce::Colour colour(kWindowButtonColour);
    juce::Path shape;
    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment({0.0f, 0.0f, 1.0f, 1.0f}, thickness);
        shape.addLineSegment({1.0f, 0.0f, 0.0f, 1.0f}, thickness);
        return new LookAndFeelVostrel_DocumentWindowButton("close", colour, shape, shape);
    }
    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment({0.0f, 0.5f, 1.0f, 0.5f}, thickness);
        return new LookAndFeelVostrel_DocumentWindowButton("minimise", colour, shape, shape);
    }
    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment({0.5f, 0.0f, 0.5f, 1.0f}, thickness);
        shape.addLineSegment({0.0f, 0.5f, 1.0f, 0.5f}, thickness);
        // JUCE's full-screen frame: an open corner over a square.
        juce::Path fullScreen;
        fullScreen.startNewSubPath(45.0f, 100.0f);
        fullScreen.lineTo(0.0f, 100.0f);
        fullScreen.lineTo(0.0f, 0.0f);
        fullScreen.lineTo(100.0f, 0.0f);
        fullScreen.lineTo(100.0f, 45.0f);
        fullScreen.addRectangle(45.0f, 45.0f, 100.0f, 100.0f);
        juce::PathStrokeType(30.0f).createStrokedPath(fullScreen, fullScreen);
        return new LookAndFeelVostrel_DocumentWindowButton("maximise", colour, shape, fullScreen);
    }
    return nullptr;
}

void LookAndFeelVostrel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                    int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                    bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;
    g.setColour(window.findColour(juce::ResizableWindow::backgroundColourId));
    g.fillAll();

    const juce::Font font(static_cast<float>(h) * 0.65f, juce::Font::plain);
    g.setFont(font);
    const int textWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(window.getName())));
    int iconWidth = 0;
    int iconHeight = 0;
    if (icon != nullptr && icon->getHeight() > 0)
    {
        iconHeight = static_cast<int>(font.getHeight());
        iconWidth = icon->getWidth() * iconHeight / icon->getHeight() + 4;
    }

    int width = std::min(textWidth + iconWidth, titleSpaceW);
    int x = drawTitleTextOnLeft ? titleSpaceX : std::max(titleSpaceX, (w - width) / 2);
    if (x + width > titleSpaceX + titleSpaceW)
        x = titleSpaceX + titleSpaceW - width;

    if (icon != nullptr && icon->getHeight() > 0)
    {
        g.setOpacity(window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, x, (h - iconHeight) / 2, iconWidth, iconHeight, juce::RectanglePlacement::centred,
                          false);
        x += iconWidth;
        width -= iconWidth;
    }

    g.setColour(juce::Colour(kTitleTextColour));
    g.drawText(window.getName(), x, 0, width, h, juce::Justification::centredLeft, true);
}

juce::AlertWindow* LookAndFeelVostrel::createAlertWindow(const juce::String& title, const juce::String& message,
                                                         const juce::String& button1, const juce::String& button2,
                                                         const juce::String& button3,
                                                         juce::MessageBoxIconType iconType, int numButtons,
                                                         juce::Component* associatedComponent)
{
    auto* window = juce::LookAndFeel_V2::createAlertWindow(title, message, button1, button2, button3, iconType,
                                                           numButtons, associatedComponent);
    // Room around the body, and the buttons lower than JUCE places them.
    window->setBounds(window->getBounds().expanded(25));
    for (auto* child : window->getChildren())
        if (dynamic_cast<juce::TextButton*>(child) != nullptr)
            child->setTopLeftPosition(child->getPosition().translated(25, 40));
    return window;
}

juce::TextLayout LookAndFeelVostrel::layoutTooltipText(const juce::String& text) const
{
    juce::AttributedString string;
    string.setJustification(juce::Justification::centred);
    string.append(text,
                  juce::Font(juce::Font::getDefaultSansSerifFontName(), 10.0f, juce::Font::plain)
                      .withPointHeight(fontPointHeight),
                  findColour(juce::TooltipWindow::textColourId));
    juce::TextLayout layout;
    layout.createLayout(string, kMaxTooltipWidth, kMaxTooltipHeight);
    return layout;
}

juce::Rectangle<int> LookAndFeelVostrel::getTooltipBounds(const juce::String& text, juce::Point<int> screenPos,
                                                          juce::Rectangle<int> parentArea)
{
    const auto layout = layoutTooltipText(text);
    // Below and right of the mouse, then moved (never flipped) inside the area.
    return juce::Rectangle<int>(screenPos.x, screenPos.y + 24, static_cast<int>(layout.getWidth() + 14.0f),
                                static_cast<int>(layout.getHeight() + 6.0f))
        .constrainedWithin(parentArea);
}

void LookAndFeelVostrel::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour(findColour(juce::TooltipWindow::backgroundColourId));
    g.fillRect(0, 0, width, height);
    g.setColour(findColour(juce::TooltipWindow::outlineColourId));
    g.drawRect(juce::Rectangle<float>(0.5f, 0.5f, static_cast<float>(std::max(width - 1, 0)),
                                      static_cast<float>(std::max(height - 1, 0))),
               1.0f);
    layoutTooltipText(text).draw(g, juce::Rectangle<int>(width, height).toFloat());
}

void LookAndFeelVostrel::drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                  juce::Image& cachedImage)
{
    if (cachedImage.isNull())
        cachedImage = makeShadowImage(box, path, juce::Colours::black.withAlpha(static_cast<juce::uint8>(0xb2)));
    g.setColour(juce::Colours::black);
    g.drawImageAt(cachedImage, 0, 0);
    g.setColour(colourScheme.getUIColour(ColourScheme::widgetBackground).withAlpha(static_cast<juce::uint8>(0xcc)));
    g.fillPath(path);
    g.setColour(colourScheme.getUIColour(ColourScheme::outline).withAlpha(static_cast<juce::uint8>(0xcc)));
    g.strokePath(path, juce::PathStrokeType(2.0f));
}

void LookAndFeelVostrel::drawCustomCallOutBoxBackground(CustomCallOutBox& box, juce::Graphics& g,
                                                        const juce::Path& outline, juce::Image& cachedBackground)
{
    const auto widgetBackground = colourScheme.getUIColour(ColourScheme::widgetBackground);
    if (cachedBackground.isNull())
        cachedBackground = makeShadowImage(box, outline, widgetBackground.withAlpha(static_cast<juce::uint8>(0xb4)));
    g.setColour(widgetBackground);
    g.drawImageAt(cachedBackground, 0, 0);
    g.setColour(box.findColour(CustomCallOutBox::backgroundColourId));
    g.fillPath(outline);
    g.setColour(box.findColour(CustomCallOutBox::outerOutlineColourId));
    g.strokePath(outline, juce::PathStrokeType(2.0f));
    g.setColour(box.findColour(CustomCallOutBox::innerOutlineColourId));
    g.strokePath(outline, juce::PathStrokeType(1.0f));
}

int LookAndFeelVostrel::getCustomCallOutBoxBorderSize(const CustomCallOutBox&)
{
    return 20;
}

void LookAndFeelVostrel::drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                         double progress, const juce::String& textToShow)
{
    // JUCE's circular indicator when square, its linear bar otherwise; the
    // linear one shows no text.
    juce::LookAndFeel_V4::drawProgressBar(g, bar, width, height, progress,
                                          width == height ? textToShow : juce::String());
}

void LookAndFeelVostrel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                       bool isMouseOver, bool)
{
    g.fillAll(bar.findColour(juce::ScrollBar::backgroundColourId));
    auto thumb = bar.findColour(juce::ScrollBar::thumbColourId).darker(0.8f);
    if (isMouseOver)
        thumb = thumb.brighter(0.25f);
    g.setColour(thumb);
    if (isScrollbarVertical)
        g.fillRect(x, thumbStartPosition, width, thumbSize);
    else
        g.fillRect(thumbStartPosition, y, thumbSize, height);
}

void LookAndFeelVostrel::drawCornerResizer(juce::Graphics& g, int w, int h, bool, bool)
{
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float thickness = std::min(fw, fh) * 0.05f;
    g.setColour(juce::Colour(kCornerResizerColour));
    for (const float i : {0.0f, 0.3f, 0.6f, 0.9f})
        g.drawLine(fw * i, fh + 1.0f, fw + 1.0f, fh * i, thickness);
}
} // namespace linqora::widgets
