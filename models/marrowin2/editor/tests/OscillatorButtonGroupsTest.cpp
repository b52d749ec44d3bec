/*
 * Exercises the three text button groups of the oscillator panels through their common base, and
 * by concrete type where the layout differs. Selection is driven in two ways: setSelectedIndex,
 * which must stay silent, and simulated clicks, which must reach the listeners. The layout test
 * gives hand-worked bounds for each group, and the last test draws them together under one
 * look-and-feel.
 */
#include "models/marrowin2/editor/OscillatorButtonGroups.h"

#include "models/marrowin2/editor/tests/Marrowin2Testing.h"

#include "editor/widgets/tests/MouseEvents.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace linqora::marrowin2::gui_widgets
{
namespace
{
// Notes the index the group reports during the callback, not one passed along, so the selection
// has to be updated before the listeners are called.
struct Picks : SingleSelectionButtonGroupIfc::Listener
{
    void selectionChanged(SingleSelectionButtonGroupIfc& group) override { picked.push_back(group.getSelectedIndex()); }
    std::vector<int> picked;
};

// A press and release in the middle of the button, as the mouse gives them.
void click(juce::Button& button)
{
    // A group that was never laid out has buttons of no size. Growing the button to at least 40 x
    // 20 puts the press and release well inside it, so that it counts as a click.
    button.setSize(std::max(button.getWidth(), 40), std::max(button.getHeight(), 20));
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    // The mouse handlers are protected in juce::Button but public in juce::Component, so they are
    // called through the base.
    juce::Component& component = button;
    component.mouseDown(widgets::testing::mouseAt(button, centre, centre));
    component.mouseUp(widgets::testing::mouseAt(button, centre, centre));
}

// The order matters: the tables of texts and justifications in the first test are indexed by
// position in this list.
std::vector<std::unique_ptr<TextButtonGroup>> allGroups()
{
    std::vector<std::unique_ptr<TextButtonGroup>> groups;
    groups.push_back(std::make_unique<NoiseTypeComponent>());
    groups.push_back(std::make_unique<OscillatorModComponent>());
    groups.push_back(std::make_unique<OscillatorPhaseResetComponent>());
    return groups;
}

TEST(OscillatorButtonGroupsTest, TheButtonsTheirTextsAndAFreshSelection)
{
    const std::vector<std::vector<juce::String>> texts = {
        {"GRAIN", "TUNED", "S&H"}, {"OFF", "Ring Mod", "Ring Mod (Fixed)", "Hard Sync"}, {"OFF", "ON", "RANDOM"}};
    const int justification[] = {juce::Justification::centred, juce::Justification::left,
                                 juce::Justification::centred};
    auto groups = allGroups();
    for (size_t g = 0; g < groups.size(); ++g)
    {
        auto& group = *groups[g];
        EXPECT_EQ(group.hue, 9);
        EXPECT_EQ(group.getSelectedIndex(), 0);
        ASSERT_EQ(group.getNumButtons(), static_cast<int>(texts[g].size()));
        for (int i = 0; i < group.getNumButtons(); ++i)
        {
            auto& button = group.getButton(i);
            EXPECT_EQ(button.getButtonText(), texts[g][static_cast<size_t>(i)]);
            EXPECT_EQ(button.justification, justification[g]);
            EXPECT_EQ(button.getToggleState(), i == 0);
            // All three groups use radio id 1. JUCE turns off only siblings with the same id, so
            // groups with different parents don't disturb each other.
            EXPECT_EQ(button.getRadioGroupId(), 1);
            EXPECT_TRUE(button.isVisible());
        }
    }
}

TEST(OscillatorButtonGroupsTest, SetSelectedIndexClampsAndTellsNobody)
{
    OscillatorModComponent group;
    Picks picks;
    group.addListener(&picks);
    // With four buttons the indices run from 0 to 3, so 7 becomes 3 and -2 becomes 0. The same
    // group is used throughout, so each step also has to turn off the button chosen before it.
    const struct
    {
        int asked, selected;
    } cases[] = {{7, 3}, {-2, 0}, {2, 2}, {3, 3}};
    for (const auto& c : cases)
    {
        group.setSelectedIndex(c.asked);
        EXPECT_EQ(group.getSelectedIndex(), c.selected) << c.asked;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(group.getButton(i).getToggleState(), i == c.selected) << c.asked << " button " << i;
    }
    EXPECT_EQ(group.getButton(3).getButtonText(), "Hard Sync");
    EXPECT_TRUE(picks.picked.empty());
    group.removeListener(&picks);
}

TEST(OscillatorButtonGroupsTest, AClickSelectsAndTellsEvenForTheButtonAlreadyOn)
{
    NoiseTypeComponent group;
    Picks picks;
    group.addListener(&picks);
    // The second click lands on the button already on, and it still adds an entry to the list.
    click(group.getButton(2));
    click(group.getButton(2));
    click(group.getButton(0));
    EXPECT_EQ(picks.picked, (std::vector<int>{2, 2, 0}));
    EXPECT_TRUE(group.getButton(0).getToggleState());
    EXPECT_FALSE(group.getButton(2).getToggleState());
    group.removeListener(&picks);
    // Without a listener the click still moves the selection to 1, but the list stays at three
    // entries.
    click(group.getButton(1));
    EXPECT_EQ(picks.picked.size(), 3u);
    EXPECT_EQ(group.getSelectedIndex(), 1);
}

TEST(OscillatorButtonGroupsTest, Layouts)
{
    NoiseTypeComponent noise;
    noise.setSize(80, 60);
    // A 44 px band from y 8: three 11 px rows 5 px apart.
    EXPECT_EQ(noise.getButton(0).getBounds(), juce::Rectangle<int>(0, 8, 80, 11));
    EXPECT_EQ(noise.getButton(1).getBounds(), juce::Rectangle<int>(0, 24, 80, 11));
    EXPECT_EQ(noise.getButton(2).getBounds(), juce::Rectangle<int>(0, 40, 80, 11));
    // The rows and gaps take 3 * 11 + 2 * 5 = 43 of the 44 px, so the last row ends at 51, within
    // the band's end at 52.
    EXPECT_LE(noise.getButton(2).getBottom(), 52);

    OscillatorModComponent mod;
    mod.setSize(200, 40);
    // Buttons 0 and 3 share the left column and 1 and 2 the right one, so the index does not
    // follow the reading order. The columns of 86 and 114 fill the width of 200.
    EXPECT_EQ(mod.getButton(0).getBounds(), juce::Rectangle<int>(0, 0, 86, 20));
    EXPECT_EQ(mod.getButton(3).getBounds(), juce::Rectangle<int>(0, 20, 86, 20));
    EXPECT_EQ(mod.getButton(1).getBounds(), juce::Rectangle<int>(86, 0, 114, 20));
    EXPECT_EQ(mod.getButton(2).getBounds(), juce::Rectangle<int>(86, 20, 114, 20));

    OscillatorPhaseResetComponent reset;
    reset.setSize(150, 24);
    // 110 px less two gaps: 100 by 3 : 2 : 6.
    EXPECT_EQ(reset.getButton(0).getBounds(), juce::Rectangle<int>(20, 0, 27, 24));
    // The shares of 100 are 27.27, 18.18 and 54.54, cut to 27, 18 and 54. With gaps of 5 the
    // buttons start at 20, 20 + 27 + 5 = 52 and 52 + 18 + 5 = 75.
    EXPECT_EQ(reset.getButton(1).getBounds(), juce::Rectangle<int>(52, 0, 18, 24));
    EXPECT_EQ(reset.getButton(2).getBounds(), juce::Rectangle<int>(75, 0, 54, 24));
    // Here the width is less than the 40 px kept free at the sides. The last button must come out
    // with no width rather than a negative one, and the first still starts at 20.
    reset.setSize(30, 24);
    EXPECT_EQ(reset.getButton(0).getBounds().getX(), 20);
    EXPECT_EQ(reset.getButton(2).getWidth(), 0);
}

TEST(OscillatorButtonGroupsTest, Picture)
{
    // The strip comes first so that it outlives the groups placed in it, along with the
    // look-and-feel they use.
    testing::PictureStrip strip;
    NoiseTypeComponent noise;
    OscillatorModComponent mod;
    OscillatorPhaseResetComponent reset;
    noise.setSelectedIndex(1);
    mod.setSelectedIndex(3);
    reset.setSelectedIndex(2);
    strip.add(noise, 70, 60);
    strip.add(mod, 200, 44);
    strip.add(reset, 200, 24);
    // As the panel does once the groups are under the look-and-feel.
    for (TextButtonGroup* group : {static_cast<TextButtonGroup*>(&noise), static_cast<TextButtonGroup*>(&mod),
                                   static_cast<TextButtonGroup*>(&reset)})
        group->setHue(9);
    testsupport::writeAndCheckPicture(strip, juce::File(LINQORA_MARROWIN2_PICTURES), "oscillator-button-groups.png");
}
} // namespace
} // namespace linqora::marrowin2::gui_widgets
