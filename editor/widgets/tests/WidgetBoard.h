#pragma once

// What the models' widget tests share: the family's look-and-feel as the
// desktop default, a board on which a picture shows a widget in several
// states, and the pictures' folder (LINQORA_WIDGET_PICTURES, which each test
// binary defines as its own folder under build/gallery).

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"
#include "linqora/testing/Pictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::widgets::testing
{

// Widgets side by side on the editor's panel background, as a panel shows them.
class Board : public juce::Component
{
public:
    Board(int width, int height) { setSize(width, height); }

    template <typename Widget, typename... Args>
    Widget& add(juce::Rectangle<int> bounds, Args&&... args)
    {
        auto widget = std::make_unique<Widget>(std::forward<Args>(args)...);
        widget->setBounds(bounds);
        addAndMakeVisible(*widget);
        auto& result = *widget;
        widgets.push_back(std::move(widget));
        return result;
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff1e1e1e)); }

    std::vector<std::unique_ptr<juce::Component>> widgets;
};

inline juce::File pictureFolder() { return juce::File(LINQORA_WIDGET_PICTURES); }

// The picture in the binary's gallery folder, every widget on it drawn.
inline juce::Image writePicture(juce::Component& board, const juce::String& fileName)
{
    return testsupport::writeAndCheckPicture(board, pictureFolder(), fileName);
}

// What the component's own paint draws, without its children (the graphs'
// grid lies over everything they draw).
inline juce::Image paintOnly(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, std::max(component.getWidth(), 1), std::max(component.getHeight(), 1), true);
    juce::Graphics g(image);
    component.paint(g);
    return image;
}

// A left-button press and release at the button's centre, as the mouse
// source delivers them.
inline void click(juce::Button& button)
{
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    const auto event = mouseAt(button, centre, centre);
    juce::Component& component = button;
    component.mouseDown(event);
    component.mouseUp(event);
}

// The bounds of each button of a row of owned buttons, in order.
template <typename Buttons>
std::vector<juce::Rectangle<int>> boundsOf(const Buttons& buttons)
{
    std::vector<juce::Rectangle<int>> result;
    for (const auto& button : buttons)
        result.push_back(button->getBounds());
    return result;
}

// The toggle state of each button of a row of owned buttons, in order.
template <typename Buttons>
std::vector<bool> togglesOf(const Buttons& buttons)
{
    std::vector<bool> result;
    for (const auto& button : buttons)
        result.push_back(button->getToggleState());
    return result;
}

inline int channelDistance(juce::Colour a, juce::Colour b) { return colourDistance(a, b); }
} // namespace linqora::widgets::testing
