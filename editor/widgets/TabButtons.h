#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
enum TabButtonColourIds
{
    tabButtonColourId = 0x2002330,
    tabButtonOnColourId = 0x2002331,
    tabButtonTextColourId = 0x2002350,
    tabButtonTextOnColourId = 0x2002351,
};

// The tab of a static panel's page row; the owner makes it a radio toggle.
// Everything it shows is drawn by the look-and-feel.
class CustomTabButton : public juce::TextButton
{
public:
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawCustomTabButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton,
                                         bool isButtonDown) = 0;
    };

    using juce::TextButton::TextButton;

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
};

// The tab of the editor's section bar. It leaves its top rows unpainted, so
// that the bar's background shows above the tabs.
class CustomSectionTabButton : public juce::TextButton
{
public:
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawCustomSectionTabButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton,
                                                bool isButtonDown) = 0;
    };

    using juce::TextButton::TextButton;

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
};
} // namespace linqora::widgets
