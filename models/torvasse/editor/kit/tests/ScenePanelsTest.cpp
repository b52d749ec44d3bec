// The kit tab's scene and performance macro panels: the active scene and the
// macro values both ways, the edit toggles and what the tables show, "Clear
// All" and "Add Empty" with the setups they send, and the layout.

#include "models/torvasse/editor/kit/ScenePanels.h"

#include "editor/core/TransmittingDataObject.h"
#include "models/torvasse/editor/kit/tests/KitTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
using Rect = juce::Rectangle<int>;
using testing::Sent;
using Torvasse::Assignment;

constexpr int kSceneRecordBytes = 192;
constexpr int kPerformanceRecordBytes = 229;
const Sent kSceneSetup{editor_core::kRecordCommand, Torvasse::Kit::kSceneRecordType, 0, kSceneRecordBytes};
const Sent kPerformanceSetup{editor_core::kRecordCommand, Torvasse::Kit::kPerformanceRecordType, 0,
                             kPerformanceRecordBytes};

// The records sent, each once: the setup's table sends the same record again
// when the boxes of a row it has just made first report.
std::vector<Sent> kinds(const std::vector<Sent>& sent)
{
    // Keeps the order of first appearance: A, A, B, A comes out as A, B. Comparing the result with
    // a one-element list proves that no other record went out, but not how often that one did.
    std::vector<Sent> out;
    for (const auto& s : sent)
        if (std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(s);
    return out;
}

struct TorvasseScenePanelTest : testing::KitFixture
{
    TorvasseScenePanelTest()
    {
        scenes.bindParameters();
        // The content of the "SCENES MACROS" frame of a 1208 x 712 kit tab.
        scenes.setBounds(0, 0, 596, 232);
        tick();
        // Throws away what building and binding the panel sent, so a later takeSent returns the
        // test's own traffic alone.
        takeSent();
    }

    std::vector<bool> sceneStates()
    {
        std::vector<bool> out;
        for (auto& b : scenes.sceneButtons)
            out.push_back(b->getToggleState());
        return out;
    }
    // An index outside 0 to 11 gives twelve times false, so only(-1) is the expectation for no
    // scene at all.
    static std::vector<bool> only(int index)
    {
        std::vector<bool> out(12, false);
        if (index >= 0 && index < 12)
            out[static_cast<size_t>(index)] = true;
        return out;
    }

    ScenePanel scenes{*rig.processor};
};

TEST_F(TorvasseScenePanelTest, TheUnitsActiveSceneLightsItsButtonAlone)
{
    // The cases build on each other: the button lit before has to go out as well as the new one
    // light up, and 7 after -1 shows a scene lighting again from none.
    for (const int active : {0, 4, 11, -1, 7})
    {
        fromUnit(kit, Kit_ActiveScene, active);
        EXPECT_EQ(sceneStates(), only(active)) << active;
    }
    // Beyond the scenes (the kit keeps no such value, so they come as the
    // report itself): every button off.
    for (const int active : {12, -5})
    {
        // Scene 3 is lit first, so the dark row below must come from the out-of-range report and
        // not from an earlier state.
        fromUnit(kit, Kit_ActiveScene, 3);
        scenes.valueChanged(&kit, Kit_ActiveScene, active);
        EXPECT_EQ(sceneStates(), only(-1)) << active;
    }
}

// Scenes count from 0 and -1 stands for none. The written value is also the scene whose button
// must be lit afterwards.
struct SceneClick
{
    int activeBefore;
    int clicked;
    int written;
};

TEST_F(TorvasseScenePanelTest, ASceneButtonActivatesItsSceneOrSwitchesItOff)
{
    const SceneClick cases[] = {
        {-1, 0, 0},
        {-1, 11, 11},
        {4, 2, 2},   // another scene takes over
        {4, 4, -1},  // the active scene's button again
        {11, 11, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.activeBefore) + " " + juce::String(c.clicked));
        fromUnit(kit, Kit_ActiveScene, c.activeBefore);
        press(*scenes.sceneButtons[static_cast<size_t>(c.clicked)]);
        EXPECT_EQ(value(kit, Kit_ActiveScene), c.written);
        EXPECT_EQ(sceneStates(), only(c.written));
        // The panel hears its own value back and shows the same.
        tick();
        // Checked again after the tick because the report of the click's own value must not act as
        // a second click, which would switch the scene off again.
        EXPECT_EQ(sceneStates(), only(c.written));
    }
}

TEST_F(TorvasseScenePanelTest, AnEditToggleChoosesWhatTheTableShowsAndOffersAddEmpty)
{
    // The first number of an assignment is its scene. Scene 2 gets two and scene 6 one, so the row
    // counts 2, 1 and 3 tell the two filters and the unfiltered table apart.
    kit.getSceneSetup().addAssignment({2, 0, 31, 256});
    kit.getSceneSetup().addAssignment({2, 5, 37, 512});
    kit.getSceneSetup().addAssignment({6, 1, 30, 768});
    EXPECT_FALSE(scenes.addEmptyButton.isEnabled());

    press(*scenes.editButtons[2]);
    EXPECT_TRUE(scenes.addEmptyButton.isEnabled());
    EXPECT_EQ(scenes.sceneTable.filterIndex, 2);
    EXPECT_EQ(scenes.sceneTable.getRows().size(), 2u);
    EXPECT_EQ(scenes.sceneTable.getNumRows(), 2);

    // Another toggle takes over.
    press(*scenes.editButtons[6]);
    EXPECT_FALSE(scenes.editButtons[2]->getToggleState());
    EXPECT_TRUE(scenes.editButtons[6]->getToggleState());
    EXPECT_EQ(scenes.sceneTable.filterIndex, 6);
    EXPECT_EQ(scenes.sceneTable.getRows(), (std::vector<Assignment>{Assignment{6, 1, 30, 768}}));

    // Off: every scene's assignments, no adding.
    press(*scenes.editButtons[6]);
    // Pressing the lit toggle turns it off and leaves no scene edited; the table's filter becomes
    // -1, which lets all three rows through.
    EXPECT_EQ(scenes.editedIndex(), -1);
    EXPECT_FALSE(scenes.addEmptyButton.isEnabled());
    EXPECT_EQ(scenes.sceneTable.filterIndex, -1);
    EXPECT_EQ(scenes.sceneTable.getRows().size(), 3u);
}

TEST_F(TorvasseScenePanelTest, AddEmptyTwiceOnOneSceneLeavesOneEmptyAssignment)
{
    // An assignment already on scene 3 shows that Add Empty appends to the scene's rows instead of
    // replacing them. The second press asks for the same {3, 0, 0, 0} again, and the setup keeps
    // one.
    kit.getSceneSetup().addAssignment({3, 2, 31, 256});
    press(*scenes.editButtons[3]);
    press(scenes.addEmptyButton);
    press(scenes.addEmptyButton);
    EXPECT_EQ(kit.getSceneSetup().getAssignments(),
              (std::vector<Assignment>{{3, 2, 31, 256}, {3, 0, 0, 0}}));
    const auto sent = takeSent();
    // A lower bound, because the table may add repeats of its own; the next check shows that
    // whatever went out was the scene setup.
    EXPECT_GE(sent.size(), 2u);
    EXPECT_EQ(kinds(sent), std::vector<Sent>{kSceneSetup});
}

TEST_F(TorvasseScenePanelTest, AddEmptyStopsWhereTheUnitsRecordIsFull)
{
    // 46 assignments of scene 1; the 47th and 48th come from Add Empty.
    for (int k = 0; k < 46; ++k)
        kit.getSceneSetup().addAssignment({0, k % 12, 20 + k, 256});
    // The 20 + k above runs from 20 to 65 and makes the 46 assignments distinct, so none can merge
    // with another. The two empty ones go to different scenes for the same reason: a second one on
    // scene 4 would leave the count at 47.
    press(*scenes.editButtons[4]);
    press(scenes.addEmptyButton);
    EXPECT_TRUE(scenes.addEmptyButton.isEnabled());
    press(*scenes.editButtons[5]);
    press(scenes.addEmptyButton);
    EXPECT_EQ(kit.getSceneSetup().getAssignments().size(), 48u);
    EXPECT_FALSE(scenes.addEmptyButton.isEnabled());

    // The 49th never gets made, not even on another scene.
    press(*scenes.editButtons[9]);
    EXPECT_FALSE(scenes.addEmptyButton.isEnabled());
    takeSent();
    press(scenes.addEmptyButton);
    EXPECT_EQ(kit.getSceneSetup().getAssignments().size(), 48u);
    EXPECT_EQ(takeSent(), std::vector<Sent>{});

    // Room again once one goes elsewhere (the table's delete key, the unit).
    kit.getSceneSetup().removeAssignment(0, 0, 20);
    // The assignment removed is the first one made above, k = 0, which leaves 47. It is taken from
    // the setup directly and not through the panel, so the button learns of it by a queued message
    // that has to be delivered before the check.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_TRUE(scenes.addEmptyButton.isEnabled());
}

TEST_F(TorvasseScenePanelTest, ClearAllEmptiesTheScenesAlone)
{
    kit.getSceneSetup().addAssignment({2, 0, 31, 256});
    kit.getPerformanceSetup().addAssignment({4, 3, 30, 1});
    press(scenes.clearAllButton);
    EXPECT_TRUE(kit.getSceneSetup().getAssignments().empty());
    EXPECT_EQ(kit.getPerformanceSetup().getAssignments(), (std::vector<Assignment>{Assignment{4, 3, 30, 1}}));
    EXPECT_EQ(kinds(takeSent()), std::vector<Sent>{kSceneSetup});
}

TEST_F(TorvasseScenePanelTest, LayoutAtTheKitTabsSize)
{
    // In the 596 x 232 panel both buttons end 10 pixels above the bottom edge. Add Empty ends at
    // 586, 10 pixels from the right edge, and Clear All at 506, 4 pixels before Add Empty starts.
    EXPECT_EQ(scenes.addEmptyButton.getBounds(), Rect(510, 202, 76, 20));
    EXPECT_EQ(scenes.clearAllButton.getBounds(), Rect(430, 202, 76, 20));
    EXPECT_EQ(scenes.sceneTable.getBounds(), Rect(286, 8, 302, 192));
    // A grid of 278 x 216 from (8, 8): cells of 69 x 72, 1-4 at the bottom.
    const std::pair<int, Rect> cells[] = {{0, {10, 154, 65, 68}},
                                          {3, {217, 154, 65, 68}},
                                          {4, {10, 82, 65, 68}},
                                          {11, {217, 10, 65, 68}}};
    // Scene buttons sit 2 pixels inside their cells: k = 3 gives x 8 + 3 * 69 + 2 = 217, and the
    // bottom row y 8 + 2 * 72 + 2 = 154. A quarter of 278 is 69.5, cut to 69.
    for (const auto& [k, r] : cells)
    {
        EXPECT_EQ(scenes.sceneButtons[static_cast<size_t>(k)]->getBounds(), r) << k;
        // The edit toggle takes the top right corner of its scene button: button 0 ends at x 75,
        // so its toggle starts at 47.
        EXPECT_EQ(scenes.editButtons[static_cast<size_t>(k)]->getBounds(), Rect(r.getRight() - 28, r.getY(), 28, 28))
            << k;
    }
}

TEST_F(TorvasseScenePanelTest, NothingGoesNegativeAtNoSize)
{
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{12, 20}, std::pair{200, 40}})
    {
        SCOPED_TRACE(juce::String(w) + " x " + juce::String(h));
        scenes.setBounds(0, 0, w, h);
        testing::expectNothingNegative(scenes);
    }
}

TEST_F(TorvasseScenePanelTest, Picture)
{
    kit.getSceneSetup().addAssignment({2, 0, 31, 256});
    fromUnit(kit, Kit_ActiveScene, 2);
    press(*scenes.editButtons[2]);
    scenes.setHue(6);
    linqora::testsupport::writeAndCheckPicture(scenes, testing::pictureFolder(), "scenes.png");
}

// There is no bindParameters call here, unlike in the scene fixture: MacroSlidersBothWays relies
// on the sliders following the kit once the panel is constructed.
struct TorvassePerformancePanelTest : testing::KitFixture
{
    TorvassePerformancePanelTest()
    {
        macros.setBounds(0, 0, 596, 232);
        tick();
        takeSent();
    }
    PerformancePanel macros{*rig.processor};
};

// The kit holds a macro value with 8 fractional bits, 256 to one unit of the slider. The fields
// unit and written are in that form, shown and dragged in the slider's.
struct MacroCase
{
    int macro;
    const juce::Identifier* id;
    int unit;
    double shown;
    double dragged;
    int written;
};

TEST_F(TorvassePerformancePanelTest, MacroSlidersBothWays)
{
    // On the way in the fraction is cut: 16300 / 256 is about 63.67 and shows as 63. A drag keeps
    // it: 63.5 * 256 = 16256, 0.25 * 256 = 64, and 127 gives 32512.
    const MacroCase cases[] = {
        {0, &Kit_Performance1Value, 16300, 63.0, 63.5, 16256}, // the fraction survives
        {6, &Kit_Performance7Value, 0, 0.0, 127.0, 32512},
        {11, &Kit_Performance12Value, 127 << 8, 127.0, 0.25, 64},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.macro);
        auto& button = *macros.performanceButtons[static_cast<size_t>(c.macro)];
        EXPECT_EQ(button.getComponentID(), juce::String(c.macro));
        EXPECT_EQ(button.valueId, *c.id);
        fromUnit(kit, *c.id, c.unit);
        EXPECT_EQ(button.slider.getValue(), c.shown);
        button.slider.setValue(c.dragged, juce::sendNotificationSync);
        EXPECT_EQ(value(kit, *c.id), c.written);
        for (int other = 0; other < 12; ++other)
        {
            if (other == c.macro)
                continue;
            // The three written values differ, so a value left by an earlier case is not mistaken
            // for a stray write to another macro.
            EXPECT_NE(value(kit, Torvasse::Kit::getPerformanceValueIdentifier(other)), c.written) << other;
        }
    }
}

TEST_F(TorvassePerformancePanelTest, ClearAllEmptiesTheMacrosAndLeavesTheScenes)
{
    kit.getSceneSetup().addAssignment({2, 0, 31, 256});
    kit.getPerformanceSetup().addAssignment({4, 3, 30, 1});
    kit.getPerformanceSetup().addAssignment({5, 3, 30, 1});
    press(macros.clearAllButton);
    EXPECT_TRUE(kit.getPerformanceSetup().getAssignments().empty());
    EXPECT_EQ(kit.getSceneSetup().getAssignments(), (std::vector<Assignment>{Assignment{2, 0, 31, 256}}));
    EXPECT_EQ(kinds(takeSent()), std::vector<Sent>{kPerformanceSetup});
}

TEST_F(TorvassePerformancePanelTest, AddEmptyAddsToTheEditedMacro)
{
    EXPECT_FALSE(macros.addEmptyButton.isEnabled());
    // With no macro edited there is nothing to add to, so this press must leave the setup empty.
    press(macros.addEmptyButton);
    EXPECT_TRUE(kit.getPerformanceSetup().getAssignments().empty());
    press(*macros.editButtons[7]);
    EXPECT_EQ(macros.performanceTable.filterIndex, 7);
    press(macros.addEmptyButton);
    press(macros.addEmptyButton);
    EXPECT_EQ(kit.getPerformanceSetup().getAssignments(), (std::vector<Assignment>{Assignment{7, 0, 0, 0}}));
    EXPECT_TRUE(kit.getSceneSetup().getAssignments().empty());
    const auto sent = takeSent();
    EXPECT_GE(sent.size(), 2u);
    EXPECT_EQ(kinds(sent), std::vector<Sent>{kPerformanceSetup});
}

TEST_F(TorvassePerformancePanelTest, LayoutAtTheKitTabsSize)
{
    EXPECT_EQ(macros.addEmptyButton.getBounds(), Rect(510, 202, 76, 20));
    EXPECT_EQ(macros.performanceTable.getBounds(), Rect(286, 8, 302, 192));
    // A grid of 284 x 222 from (6, 5): cells of 71 x 74.
    const std::pair<int, Rect> cells[] = {{0, {8, 155, 67, 70}}, {3, {221, 155, 67, 70}}, {8, {8, 7, 67, 70}}};
    // The same 2 pixel inset as in the scene grid: k = 3 gives x 6 + 3 * 71 + 2 = 221, and k = 8,
    // in the top row, y 5 + 2 = 7.
    for (const auto& [k, r] : cells)
    {
        EXPECT_EQ(macros.performanceButtons[static_cast<size_t>(k)]->getBounds(), r) << k;
        EXPECT_EQ(macros.editButtons[static_cast<size_t>(k)]->getBounds(), Rect(r.getRight() - 28, r.getY(), 28, 28));
    }
    // Relative to its button, which is 70 high: 8 pixels stay free above and below, so 70 - 16 =
    // 54.
    EXPECT_EQ(macros.performanceButtons[0]->slider.getBounds(), Rect(8, 8, 20, 54));
}

TEST_F(TorvassePerformancePanelTest, NothingGoesNegativeAtNoSize)
{
    macros.setBounds(0, 0, 0, 0);
    testing::expectNothingNegative(macros);
    // The slider's 16 pixels of margin exceed a button without height, so its height has to stop
    // at 0.
    EXPECT_EQ(macros.performanceButtons[0]->slider.getHeight(), 0);
}

TEST_F(TorvassePerformancePanelTest, Picture)
{
    fromUnit(kit, Kit_Performance1Value, 100 << 8);
    fromUnit(kit, Kit_Performance5Value, 30 << 8);
    macros.setHue(8);
    linqora::testsupport::writeAndCheckPicture(macros, testing::pictureFolder(), "performance.png");
}
} // namespace
} // namespace linqora::torvasse
