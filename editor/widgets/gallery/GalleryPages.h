#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::widgets::gallery
{
// The pages of the widget gallery: every widget of the library in its states,
// drawn in the family's look. Later widgets add pages here.
struct Page
{
    juce::String name;
    int width;
    int height;
    std::function<std::unique_ptr<juce::Component>()> make;
};

const std::vector<Page>& pages();

// The page of that name, or null.
const Page* findPage(const juce::String& name);

// A page on the window background, sized to the page; counts its paints, so
// that a test can tell a window really showed it.
class PageHolder : public juce::Component
{
public:
    explicit PageHolder(const Page& page);
    void paint(juce::Graphics& g) override;
    void resized() override;

    int paintCount = 0;

private:
    std::unique_ptr<juce::Component> content;
};

// The page drawn into an image of its size, as a window would show it.
juce::Image snapshotPage(const Page& page);

// A window showing the page; closing it stops the message loop.
class PageWindow : public juce::DocumentWindow
{
public:
    explicit PageWindow(const Page& page);
    void closeButtonPressed() override;

    PageHolder* holder;
};
} // namespace linqora::widgets::gallery
