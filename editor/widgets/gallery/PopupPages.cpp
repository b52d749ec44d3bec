/*
 * Builds a page of window elements and a page with two buttons that open pop-ups. The small
 * picture classes either call the current look-and-feel's drawing methods from paint() or wrap a
 * real JUCE widget and stretch it over their bounds, so the elements appear as ordinary children
 * of a page. TagEditor and ColourChoices are the contents handed to the pop-ups; they set their
 * own size in the constructor, since the opening methods pass none.
 */
#include "editor/widgets/gallery/PopupPages.h"

#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/DocumentWindowButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/QuickModal.h"

namespace linqora::widgets::gallery
{
namespace
{
// A title bar as a document window of the standalone program shows it
// (black background), drawn without a window on the desktop.
class TitleBarPicture : public juce::Component
{
public:
    // The last argument keeps the window off the desktop. It is never shown or added as a child;
    // it exists because the drawing call needs a DocumentWindow to read from.
    TitleBarPicture()
        : window("Pembrak", juce::Colours::black,
                 juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false)
    {
    }
    void paint(juce::Graphics& g) override
    {
        // The title may use the width less 60 px, starting at 0: 340 px on a picture 400 px wide.
        // There is no icon, and the text is not forced to the left.
        getLookAndFeel().drawDocumentWindowTitleBar(window, g, getWidth(), getHeight(), 0, getWidth() - 60, nullptr,
                                                    false);
    }

private:
    juce::DocumentWindow window;
};

// The three window buttons on a black strip.
class WindowButtons : public juce::Component
{
public:
    WindowButtons()
    {
        // This runs before the component has a parent, so getLookAndFeel() finds the default
        // look-and-feel. That one must be installed before the page is built; the buttons are made
        // once and not replaced later.
        for (const int type : {juce::DocumentWindow::minimiseButton, juce::DocumentWindow::maximiseButton,
                               juce::DocumentWindow::closeButton})
            if (auto* button = getLookAndFeel().createDocumentWindowButton(type))
            {
                // The factory returns a new button that the caller must own, or null for a type it
                // doesn't provide. The vector takes it over; addAndMakeVisible() just links it as
                // a child.
                buttons.emplace_back(button);
                addAndMakeVisible(button);
            }
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }
    void resized() override
    {
        int x = 0;
        for (auto& button : buttons)
        {
            // Squares as wide as the strip is high: at 90 by 30 the three sit at x = 0, 30 and 60
            // and fill it exactly.
            button->setBounds(x, 0, getHeight(), getHeight());
            x += getHeight();
        }
    }

private:
    std::vector<std::unique_ptr<juce::Button>> buttons;
};

class TooltipPicture : public juce::Component
{
public:
    explicit TooltipPicture(juce::String text) : text(std::move(text)) {}
    void paint(juce::Graphics& g) override
    {
        // Placed 24 px below a mouse just above the picture.
        const auto bounds = getLookAndFeel().getTooltipBounds(text, {0, -24}, getLocalBounds());
        // Just the size of the computed bounds is used. The tooltip is drawn from the component's
        // own origin, whatever position came back.
        getLookAndFeel().drawTooltip(g, text, bounds.getWidth(), bounds.getHeight());
    }

private:
    juce::String text;
};

class CornerResizerPicture : public juce::Component
{
public:
    void paint(juce::Graphics& g) override { getLookAndFeel().drawCornerResizer(g, getWidth(), getHeight(), false, false); }
};

// A progress bar that owns the value it shows.
class ProgressPicture : public juce::Component
{
public:
    ProgressPicture(double value, const juce::String& text) : progress(value), bar(progress)
    {
        bar.setTextToDisplay(text);
        addAndMakeVisible(bar);
    }
    void resized() override { bar.setBounds(getLocalBounds()); }

private:
    // The bar keeps a reference to this number, so it must stay declared before the bar: it is
    // then initialised first and destroyed last.
    double progress;
    juce::ProgressBar bar;
};

class ScrollBarPicture : public juce::Component
{
public:
    explicit ScrollBarPicture(bool vertical) : bar(vertical)
    {
        // The limits come first because the current range is clipped to them. The second call
        // takes a start and a size, so the thumb covers 20 to 50 of 100.
        bar.setRangeLimits(0.0, 100.0);
        bar.setCurrentRange(20.0, 30.0);
        addAndMakeVisible(bar);
    }
    void resized() override { bar.setBounds(getLocalBounds()); }

private:
    juce::ScrollBar bar;
};

// What the pop-ups show: a short form.
class TagEditor : public juce::Component
{
public:
    TagEditor()
    {
        addAndMakeVisible(heading);
        addAndMakeVisible(name);
        name.setText("Kick, punchy");
        // Setting the size runs resized(), which places both children.
        setSize(200, 100);
    }
    void resized() override
    {
        heading.setBounds(8, 8, getWidth() - 16, 20);
        name.setBounds(8, 40, getWidth() - 16, 24);
    }

private:
    PanelHeadingLabel heading{"TAGS"};
    juce::TextEditor name;
};

class ColourChoices : public juce::Component
{
public:
    ColourChoices()
    {
        const juce::uint32 colours[] = {0xff2dbc95, 0xffdf585e, 0xffffa500, 0xff2dbce6};
        for (const auto colour : colours)
        {
            // The reference is to the widget, not to the vector's slot, so it stays valid when the
            // vector grows.
            auto& swatch = *swatches.emplace_back(std::make_unique<RectangleWidget>());
            swatch.setColour(RectangleWidget::kColourId, juce::Colour(colour));
            addAndMakeVisible(swatch);
        }
        // Must follow the loop: resized() runs from here and places just the swatches that exist
        // by then.
        setSize(120, 80);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff303030)); }
    void resized() override
    {
        int y = 4;
        for (auto& swatch : swatches)
        {
            // Each swatch is 15 px high with a 4 px gap. The four start at 4, 23, 42 and 61, and
            // the last ends at 76, leaving 4 px of the 80; a fifth would need a taller component.
            swatch->setBounds(4, y, getWidth() - 8, 15);
            y += 19;
        }
    }

private:
    std::vector<std::unique_ptr<RectangleWidget>> swatches;
};
} // namespace

std::unique_ptr<juce::Component> windowsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "WINDOWS");
    page->caption({10, 36, 200, 16}, "title bar (black window)");
    page->add<TitleBarPicture>({10, 54, 400, 26});
    page->caption({430, 36, 160, 16}, "window buttons");
    page->add<WindowButtons>({430, 54, 90, 30});
    page->caption({10, 96, 200, 16}, "tooltip");
    page->add<TooltipPicture>({10, 114, 300, 30}, "Cutoff frequency of the filter");
    page->caption({10, 156, 300, 16}, "progress: circular, linear (its text not shown)");
    page->add<ProgressPicture>({10, 176, 24, 24}, 0.4, "40%");
    page->add<ProgressPicture>({50, 178, 160, 20}, 0.6, "60%");
    page->caption({430, 96, 160, 16}, "scroll bars");
    page->add<ScrollBarPicture>({430, 114, 6, 100}, true);
    page->add<ScrollBarPicture>({450, 114, 120, 6}, false);
    page->caption({450, 140, 160, 16}, "corner resizer");
    page->add<CornerResizerPicture>({450, 160, 24, 24});
    page->caption({10, 216, 300, 16}, "rectangle widgets");
    auto& green = page->add<RectangleWidget>({10, 236, 200, 4});
    green.setColour(RectangleWidget::kColourId, juce::Colour(0xff2dbc95));
    auto& red = page->add<RectangleWidget>({10, 246, 200, 4});
    red.setColour(RectangleWidget::kColourId, juce::Colour(0xffdf585e));
    return page;
}

PopupsPage::PopupsPage()
{
    add<PanelHeadingLabel>({10, 8, 300, 20}, "POP-UPS");
    callOutOpener = &add<juce::TextButton>({40, 60, 120, 24}, "Call-out box");
    // The lambda captures the page, which owns the button that holds it. The stored button pointer
    // is a borrowed one, used later to find where to open.
    callOutOpener->onClick = [this] { openCallOutBox(); };
    quickModalOpener = &add<juce::TextButton>({360, 250, 120, 24}, "Quick modal");
    quickModalOpener->onClick = [this] { openQuickModal(); };
}

juce::Component* PopupsPage::openCallOutBox()
{
    // getBounds() is relative to the button's parent, which is this page, so the area and the page
    // passed as parent share one coordinate system. The page keeps no pointer to the callback and
    // doesn't delete it.
    auto* callback = new CustomCallOutBoxCallback(std::make_unique<TagEditor>(), callOutOpener->getBounds(), this);
    return &callback->popup;
}

juce::Component* PopupsPage::openQuickModal()
{
    // Works like openCallOutBox(), with the other button's area. New content is built on each
    // call, so nothing carries over from an earlier opening.
    auto* callback = new QuickModalCallback(std::make_unique<ColourChoices>(), quickModalOpener->getBounds(), this);
    return &callback->popup;
}

std::unique_ptr<juce::Component> popupsPage()
{
    return std::make_unique<PopupsPage>();
}
} // namespace linqora::widgets::gallery
