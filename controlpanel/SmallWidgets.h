#pragma once

// The control panel's small drawn pieces: a section heading followed by a
// rule, a two-row divider and the window's title bar with the maker's emblem.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::controlpanel
{
// The text height the control panel's look-and-feel takes as its base.
inline constexpr float kBaseTextHeight = 12.0f;

// Drawn only under the family's look-and-feel: the heading, then a grey line
// from just after the text to the right edge, at half height.
class LinedSmallLabel : public juce::Label
{
public:
    static constexpr juce::uint32 kRuleColour = 0xff787878;

    explicit LinedSmallLabel(const juce::String& text);
    void paint(juce::Graphics& g) override;
};

class Separator : public juce::Component
{
public:
    enum ColourIds
    {
        upperRowColourId = 0x2401000,
        lowerRowColourId = 0x2401001
    };

    void paint(juce::Graphics& g) override;
};

class HeaderBar : public juce::Component
{
public:
    static constexpr juce::uint32 kBackground = 0xff2b2b2b;
    static constexpr juce::uint32 kTextColour = 0xffcdae7f;

    // The logo may be null (nothing is drawn in its place).
    explicit HeaderBar(std::unique_ptr<juce::Drawable> logo);
    void paint(juce::Graphics& g) override;

private:
    std::unique_ptr<juce::Drawable> logo;
};
} // namespace linqora::controlpanel
