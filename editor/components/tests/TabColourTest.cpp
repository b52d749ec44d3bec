#include "editor/components/TabColour.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
TEST(TabColour, OnlyTheFamilyLookNamesOne)
{
    widgets::LookAndFeelVostrel family;
    juce::LookAndFeel_V4 other;
    family.setColour(0x2000100, juce::Colour(0xff123456u));
    EXPECT_EQ(familyTabColour(family), juce::Colour(0xff123456u));
    EXPECT_EQ(familyTabColour(other), std::nullopt);
}

// Tabs made in one colour, then the look of the given colour applied: the
// family look recolours every tab, another look none.
TEST(TabColour, ReappliedToEveryTabUnderTheFamilyLook)
{
    const juce::Colour before(0xff010203u);
    const juce::Colour lookColour(0xff445566u);
    widgets::LookAndFeelVostrel family;
    family.setColour(0x2000100, lookColour);
    juce::LookAndFeel_V4 other;

    const struct
    {
        juce::LookAndFeel* look;
        juce::Colour expected;
    } cases[] = {{&family, lookColour}, {&other, before}};
    for (const auto& c : cases)
    {
        widgets::MyTabbedComponent tabs;
        for (const char* name : {"A", "B", "C"})
            tabs.addTab(name, before, new juce::Component());
        reapplyTabColour(tabs, *c.look);
        for (int i = 0; i < tabs.getNumTabs(); ++i)
            EXPECT_EQ(tabs.getTabbedButtonBar().getTabBackgroundColour(i), c.expected) << i;
    }
}

// A page painted under the family look takes its tab colour; under another
// look it stays as it was.
TEST(TabColour, PagesFilledOnlyUnderTheFamilyLook)
{
    widgets::LookAndFeelVostrel family;
    family.setColour(0x2000100, juce::Colour(0xff445566u));
    juce::LookAndFeel_V4 other;
    const struct
    {
        juce::LookAndFeel* look;
        juce::Colour expected;
    } cases[] = {{&family, juce::Colour(0xff445566u)}, {&other, juce::Colour(0xff000000u)}};
    for (const auto& c : cases)
    {
        juce::Component page;
        page.setLookAndFeel(c.look);
        juce::Image image(juce::Image::ARGB, 4, 4, true);
        {
            juce::Graphics g(image);
            g.fillAll(juce::Colour(0xff000000u));
            fillWithFamilyTabColour(page, g);
        }
        EXPECT_EQ(image.getPixelAt(1, 1), c.expected);
        page.setLookAndFeel(nullptr);
    }
}
} // namespace
} // namespace linqora::editor_components
