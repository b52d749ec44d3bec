#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
using UIColour = juce::LookAndFeel_V4::ColourScheme::UIColour;

void LookAndFeelVostrel::drawFileBrowserRow(juce::Graphics& g, int width, int height, const juce::File& file,
                                            const juce::String& filename, juce::Image* icon,
                                            const juce::String& fileSizeDescription,
                                            const juce::String& fileTimeDescription, bool isDirectory,
                                            bool isItemSelected, int itemIndex,
                                            juce::DirectoryContentsDisplayComponent& list)
{
    // JUCE's row reads the text colour from the list, so the row sets it there
    // first: bright on the selection, the menu text elsewhere.
    if (auto* component = dynamic_cast<juce::Component*>(&list))
        component->setColour(juce::DirectoryContentsDisplayComponent::textColourId,
                             colourScheme.getUIColour(isItemSelected ? UIColour::highlightedText : UIColour::menuText));
    juce::LookAndFeel_V2::drawFileBrowserRow(g, width, height, file, filename, icon, fileSizeDescription,
                                             fileTimeDescription, isDirectory, isItemSelected, itemIndex, list);
}

juce::Button* LookAndFeelVostrel::createFileBrowserGoUpButton()
{
    auto* button = new juce::DrawableButton("up", juce::DrawableButton::ImageOnButtonBackground);
    juce::Path arrow;
    arrow.addArrow({50.0f, 100.0f, 50.0f, 0.0f}, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath image;
    image.setFill(juce::Colour(0xff555555));
    image.setPath(arrow);
    button->setImages(&image);
    return button;
}

void LookAndFeelVostrel::layoutFileBrowserComponent(juce::FileBrowserComponent& browser,
                                                    juce::DirectoryContentsDisplayComponent* list,
                                                    juce::FilePreviewComponent* preview,
                                                    juce::ComboBox* currentPathBox, juce::TextEditor* filenameBox,
                                                    juce::Button* goUpButton)
{
    const auto menuBackground = colourScheme.getUIColour(UIColour::menuBackground);
    const auto menuText = colourScheme.getUIColour(UIColour::menuText);

    int c = juce::jmax(browser.getWidth() - 40, 0);
    const int a = juce::jmax(browser.getHeight() - 10, 0);
    const int r = juce::jmin(a, 22);

    if (currentPathBox != nullptr)
    {
        currentPathBox->setBounds(20, 5, c - 50, r);
        currentPathBox->setColour(juce::ComboBox::backgroundColourId, menuBackground);
        currentPathBox->setColour(juce::ComboBox::textColourId, menuText);
        currentPathBox->setColour(juce::ComboBox::arrowColourId, menuText);
    }
    if (goUpButton != nullptr)
        goUpButton->setBounds(c - 24, 5, 44, r);

    const int f = juce::jmin(a - r, 22);
    const int m = a - r - f;
    if (filenameBox != nullptr)
    {
        const int inset = juce::jmin(c, 20);
        filenameBox->setBounds(20 + inset, 5 + r + m, c - inset, f);
        filenameBox->setColour(juce::TextEditor::backgroundColourId, menuBackground);
        filenameBox->setColour(juce::TextEditor::textColourId, menuText);
    }
    if (preview != nullptr)
    {
        const int e = c / 3;
        c -= e;
        preview->setBounds(20 + c, 5 + r, e, m);
    }
    if (auto* listComponent = dynamic_cast<juce::Component*>(list))
        listComponent->setBounds(20, 15 + r, juce::jmax(c, 0), juce::jmax(m - 20, 0));
}

void LookAndFeelVostrel::drawTableHeaderBackground(juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.setColour(header.findColour(juce::TableHeaderComponent::outlineColourId));
    const int height = juce::jmax(header.getHeight() - 8, 0);
    int right = 0;
    for (int i = 0; i < header.getNumColumns(true); ++i)
    {
        const int width = header.getColumnWidth(header.getColumnIdOfIndex(i, true));
        right += width;
        const int s = juce::jmin(width, 2);
        g.fillRect(right - s, 4, s, height);
    }
}

void LookAndFeelVostrel::drawTableHeaderColumn(juce::Graphics& g, juce::TableHeaderComponent&,
                                               const juce::String& columnName, int, int width, int height, bool,
                                               bool, int columnFlags)
{
    juce::Rectangle<int> area(4, 0, juce::jmax(width - 8, 0), height);
    constexpr int sorted = juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards;
    if ((columnFlags & sorted) != 0)
    {
        juce::Path triangle;
        const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
        triangle.addTriangle(0.0f, 0.0f, 0.5f, forwards ? -0.8f : 0.8f, 1.0f, 0.0f);
        const auto strip = area.removeFromRight(juce::jmin(height / 2, area.getWidth())).reduced(2).toFloat();
        g.setColour(juce::Colour(0x99000000));
        g.fillPath(triangle, triangle.getTransformToScaleToFit(strip, true));
    }
    g.setColour(juce::Colour(0xff656565));
    g.setFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(fontPointHeight));
    g.drawFittedText(columnName, area, juce::Justification::centredLeft, 1);
}

void LookAndFeelVostrel::paintToolbarBackground(juce::Graphics& g, int width, int height, juce::Toolbar& toolbar)
{
    g.setColour(toolbar.findColour(juce::Toolbar::backgroundColourId));
    g.fillRect(0, 0, width, height);
}

void LookAndFeelVostrel::drawConcertinaPanelHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                   bool isMouseOver, bool, juce::ConcertinaPanel& concertina,
                                                   juce::Component& panel)
{
    const bool first = concertina.getNumPanels() > 0 && concertina.getPanel(0) == &panel;
    const auto r = area.toFloat().reduced(0.5f);
    juce::Path header;
    header.addRoundedRectangle(r.getX(), r.getY(), r.getWidth(), r.getHeight(), 4.0f, 4.0f, first, first, false,
                               false);
    g.setColour(juce::Colours::white.withAlpha(isMouseOver ? 0.4f : 0.2f));
    g.fillPath(header);
}

void LookAndFeelVostrel::drawStretchableLayoutResizerBar(juce::Graphics& g, int w, int h, bool isVerticalBar,
                                                         bool isMouseOver, bool isMouseDragging)
{
    const juce::Colour dim(0xff2b2b2b);
    g.setColour(dim);
    if (isVerticalBar)
        g.fillRect(w / 2 - 1, 0, 2, h);
    else
        g.fillRect(8, 1, w - 16, h - 2);
    const int gripX = (w - 6) / 2;
    const int gripY = (h - 34) / 2;
    g.fillRect(gripX, gripY, 6, 34);
    g.setColour(isMouseOver || isMouseDragging ? juce::Colour(0xff646464) : dim);
    g.fillRect(gripX + 1, gripY + 1, 4, 32);
}
} // namespace linqora::widgets
