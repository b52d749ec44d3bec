/*
 * Sets up four label types, whose fonts are chosen at construction and whose colours are looked up
 * at each paint. A label has no parent while it is being constructed, so pointHeightOf sees the
 * default look-and-feel, and the font does not follow a later change of look-and-feel. Painting
 * hands the label's own colours to LookAndFeelVostrel, which does the drawing.
 */
#include "editor/widgets/Labels.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
// The look-and-feel's text size, or the family's default when a label is made
// under another look-and-feel.
float pointHeightOf(juce::Component& component)
{
    if (auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&component.getLookAndFeel()))
        return vostrel->fontPointHeight;
    return 10.0f;
}

juce::Font pointHeightFont(const char* typefaceName, float pointHeight)
{
    // The height of 10 is a placeholder that withPointHeight replaces.
    return juce::Font(typefaceName, 10.0f, juce::Font::plain).withPointHeight(pointHeight);
}

void paintThroughLookAndFeel(juce::Graphics& g, juce::Label& label, juce::Colour background, juce::Colour text)
{
    if (auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&label.getLookAndFeel()))
        vostrel->drawLabelWithLookAndFeel(g, label, background, text);
}

void setUpAsSmallLabel(juce::Label& label, const juce::String& text)
{
    // Without a notification, setting the initial text triggers no label callbacks.
    label.setText(text, juce::dontSendNotification);
    label.setMinimumHorizontalScale(1.0f);
    label.setBorderSize(juce::BorderSize<int>(0));
    label.setOpaque(false);
}
} // namespace

SmallLabel::SmallLabel(const juce::String& text) : juce::Label({}, text)
{
    setUpAsSmallLabel(*this, text);
    setFont(pointHeightFont("Grotesk Text 55", pointHeightOf(*this)));
}

void SmallLabel::paint(juce::Graphics& g)
{
    // Colours are resolved here rather than stored, so a changed colour id shows at the next
    // paint.
    paintThroughLookAndFeel(g, *this, findColour(smallLabelBackgroundColourId), findColour(smallLabelTextColourId));
}

SneakyLabel::SneakyLabel(const juce::String& componentName, const juce::String& text) : juce::Label(componentName, text)
{
    setMinimumHorizontalScale(1.0f);
}

void SneakyLabel::mouseDown(const juce::MouseEvent& e)
{
    // The event is passed on unchanged, with its position relative to the label. Press and drag
    // must both take this route, so that the parent measures the drag distance between two points
    // in the same coordinates.
    if (auto* parent = getParentComponent())
        parent->mouseDown(e);
}

void SneakyLabel::mouseDrag(const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag(e);
}

void SneakyLabel::mouseUp(const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp(e);
}

void SneakyLabel::editorShown(juce::TextEditor* editor)
{
    // juce::Label creates a new editor each time editing starts, so the context menu has to be
    // switched off here every time.
    editor->setPopupMenuEnabled(false);
}

void SneakyLabel::paint(juce::Graphics& g)
{
    // The transparent background lets the control underneath show through.
    paintThroughLookAndFeel(g, *this, juce::Colours::transparentBlack, findColour(sneakyLabelTextColourId));
}

PanelHeadingLabel::PanelHeadingLabel(const juce::String& text) : juce::Label("Heading", text)
{
    setFont(pointHeightFont("Grotesk Text 65", pointHeightOf(*this)));
}

void PanelHeadingLabel::paint(juce::Graphics& g)
{
    // The look-and-feel's label steps with the heading's own colours, under
    // any look-and-feel.
    LookAndFeelVostrel::paintLabel(g, *this, findColour(panelHeadingLabelBackgroundColourId),
                                   findColour(panelHeadingLabelTextColourId));
}

LargeLabel::LargeLabel(const juce::String& text) : juce::Label({}, text)
{
    // Shares the borderless, unsqueezed set-up of SmallLabel; the justification and the font are
    // set separately.
    setUpAsSmallLabel(*this, text);
    setJustificationType(juce::Justification::topLeft);
    // A fixed size, unlike the captions and headings, which take theirs from pointHeightOf.
    setFont(pointHeightFont("Grotesk Text 65", 40.0f));
}

void LargeLabel::paint(juce::Graphics& g)
{
    paintThroughLookAndFeel(g, *this, juce::Colours::transparentBlack, findColour(largeLabelTextColourId));
}
} // namespace linqora::widgets
