#include "models/marrowin/editor/panels/FilterPanel.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::marrowin
{
namespace
{
using testing::MarrowinRig;

struct FilterPanelTest : ::testing::Test
{
    FilterPanelTest()
    {
        auto& s = sound();
        panel.bindParameters(rig.make(s, Sound_FilterResonance), rig.make(s, Sound_FilterFrequency),
                             rig.make(s, Sound_FilterEnvDepth), rig.make(s, Sound_FilterType),
                             rig.make(s, Sound_FilterAttack), rig.make(s, Sound_FilterDecay),
                             rig.make(s, Sound_FilterSustain), rig.make(s, Sound_FilterRelease),
                             rig.make(s, Sound_FilterEnvelopeDelay));
        panel.setHue(11);
        panel.setBounds(0, 0, 560, 170);
        rig.tick();
    }

    Marrowin::Sound& sound() { return rig.sound(1); }
    std::optional<int> stored(const juce::Identifier& id) { return MarrowinRig::stored(sound(), id); }

    // The unit's filter type without the panel hearing of it.
    void storeQuietly(int unitNumber) { sound().setValueFromMachine(Sound_FilterType, unitNumber << 8, false); }

    void pick(int panelType)
    {
        for (auto& [button, type] : panel.typeSelector.entries)
            if (type == panelType)
                click(*button);
    }

    static void click(juce::Button& button)
    {
        button.triggerClick();
        testsupport::deliverQueuedMessages();
    }

    // The selector's lit buttons' types.
    std::vector<int> lit()
    {
        std::vector<int> types;
        for (auto& [button, type] : panel.typeSelector.entries)
            if (button->getToggleState())
                types.push_back(type);
        return types;
    }

    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    FilterPanel panel{*rig.processor, rig.sound(1)};
};

TEST(FilterTypeNumbers, PanelTypesToUnitNumbersAndTexts)
{
    struct Case
    {
        int panelType;
        int unitNumber;
        const char* text;
    };
    for (const auto& c : std::vector<Case>{{0, 3, "Low-Pass 4"}, {1, 1, "Low-Pass 2"}, {3, 2, "High-Pass 2"},
                                           {7, 0, "OFF"}, {2, 0, "OFF"}, {16, 0, "OFF"}})
    {
        SCOPED_TRACE(c.panelType);
        EXPECT_EQ(filter_type::unitNumberOf(c.panelType), c.unitNumber);
        EXPECT_EQ(filter_type::labelTextOf(c.panelType), c.text);
    }
}

TEST_F(FilterPanelTest, TheUnitsTypeSetsLabelButtonsAndGraphAndWritesNothing)
{
    struct Case
    {
        int unitNumber;
        int panelType;
        bool off;
        const char* text;
        std::vector<int> lit;
    };
    const std::vector<Case> cases{{2, 3, false, "High-Pass 2", {3}},
                                  {0, 7, true, "OFF", {}},
                                  {1, 1, false, "Low-Pass 2", {1}},
                                  {3, 0, false, "Low-Pass 4", {0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unitNumber);
        rig.fromUnit(sound(), Sound_FilterType, c.unitNumber << 8);
        EXPECT_EQ(panel.getFilterType(), c.panelType);
        EXPECT_EQ(panel.isFilterOff(), c.off);
        EXPECT_EQ(panel.typeLabel.getText(), c.text);
        EXPECT_EQ(panel.offButton.getToggleState(), c.off);
        EXPECT_EQ(lit(), c.lit);
        EXPECT_EQ(panel.filterGraph.isEnabled(), ! c.off);
        EXPECT_EQ(stored(Sound_FilterType), c.unitNumber << 8);
    }
}

// The sound's range stops at 3, so such a value reaches the panel only as a
// listener call.
TEST_F(FilterPanelTest, AHighByteAboveThreeKeepsTypeAndFlag)
{
    rig.fromUnit(sound(), Sound_FilterType, 2 << 8);
    panel.valueChanged(&sound(), Sound_FilterType, 5 << 8);
    EXPECT_EQ(panel.getFilterType(), filter_type::kHighPass2);
    EXPECT_FALSE(panel.isFilterOff());
    EXPECT_EQ(lit(), std::vector<int>{filter_type::kHighPass2});
    EXPECT_EQ(panel.typeLabel.getText(), "High-Pass 2");

    rig.fromUnit(sound(), Sound_FilterType, 0);
    panel.valueChanged(&sound(), Sound_FilterType, 9 << 8);
    EXPECT_EQ(panel.getFilterType(), filter_type::kOff);
    EXPECT_TRUE(panel.isFilterOff());
    EXPECT_TRUE(panel.offButton.getToggleState());
    EXPECT_EQ(panel.typeLabel.getText(), "OFF");
}

TEST_F(FilterPanelTest, PickingATypeWritesItsUnitNumberOnceAndOffWritesEveryTime)
{
    pick(filter_type::kHighPass2);
    EXPECT_EQ(stored(Sound_FilterType), 2 << 8);
    EXPECT_EQ(panel.typeLabel.getText(), "High-Pass 2");
    EXPECT_TRUE(panel.filterGraph.isEnabled());

    // The selected type again: nothing written.
    storeQuietly(1);
    pick(filter_type::kHighPass2);
    EXPECT_EQ(stored(Sound_FilterType), 1 << 8);

    click(panel.offButton);
    EXPECT_EQ(stored(Sound_FilterType), 0);
    EXPECT_TRUE(panel.offButton.getToggleState());
    EXPECT_TRUE(lit().empty());
    EXPECT_FALSE(panel.filterGraph.isEnabled());
    storeQuietly(3);
    click(panel.offButton);
    EXPECT_EQ(stored(Sound_FilterType), 0);
}

TEST_F(FilterPanelTest, InfiniteDecayKeepsTheFiniteValueAndGivesBack126WhenNoneWasKept)
{
    rig.fromUnit(sound(), Sound_FilterDecay, 127 << 8);
    EXPECT_TRUE(panel.infiniteDecayButton.getToggleState());
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_FilterDecay), 126 << 8);

    rig.fromUnit(sound(), Sound_FilterDecay, 40 << 8);
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_FilterDecay), 127 << 8);
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_FilterDecay), 40 << 8);

    rig.fromUnit(sound(), Sound_FilterRelease, 12 << 8);
    click(panel.infiniteReleaseButton);
    EXPECT_EQ(stored(Sound_FilterRelease), 127 << 8);
}

TEST_F(FilterPanelTest, BoundBoxesFollowTheSound)
{
    rig.fromUnit(sound(), Sound_FilterAttack, 33 << 8);
    EXPECT_EQ(panel.attackSlider.getValue(), 33 << 8);
    panel.sustainSlider.setValue(20 << 8, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_FilterSustain), 20 << 8);
}

TEST_F(FilterPanelTest, NarrowPanelsGetEmptyHalvesAndTheOffButtonStaysNarrow)
{
    panel.setSize(16, 100);
    EXPECT_TRUE(panel.getLeftArea().isEmpty());
    EXPECT_TRUE(panel.getRightArea().isEmpty());
    panel.setSize(900, 170);
    EXPECT_EQ(panel.offButton.getWidth(), 32);
    EXPECT_EQ(panel.offButton.getRight(), panel.typeSelector.getX());
}

TEST_F(FilterPanelTest, UnboundPanelWritesNothing)
{
    FilterPanel unbound(*rig.processor, rig.sound(0));
    int before = -1;
    rig.sound(0).getValue(Sound_FilterType, before);
    click(unbound.offButton);
    EXPECT_EQ(MarrowinRig::stored(rig.sound(0), Sound_FilterType), before);
}

TEST_F(FilterPanelTest, Pictures)
{
    rig.fromUnit(sound(), Sound_FilterType, 2 << 8);
    rig.fromUnit(sound(), Sound_FilterFrequency, 70 << 8);
    rig.fromUnit(sound(), Sound_FilterResonance, 90 << 8);
    rig.fromUnit(sound(), Sound_FilterAttack, 20 << 8);
    rig.fromUnit(sound(), Sound_FilterDecay, 60 << 8);
    rig.fromUnit(sound(), Sound_FilterSustain, 80 << 8);
    // In its section, as the track tab holds it: the picture check looks at
    // the section's children, and a connector line is one colour throughout.
    juce::Component section;
    section.setSize(panel.getWidth(), panel.getHeight());
    section.addAndMakeVisible(panel);
    testsupport::writeAndCheckPicture(section, testing::pictureFolder(), "filter-panel-high-pass.png");
    const auto image = panel.createComponentSnapshot(panel.getLocalBounds());
    const auto line = panel.decayLine.getBounds();
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(image.getPixelAt(line.getCentreX(), line.getY()),
              panel.decayLine.findColour(widgets::RectangleWidget::kColourId));
    // Nothing covers the type buttons: the panel shows them as they draw
    // themselves (the graph's top edge lies under them).
    const auto selector = panel.typeSelector.getBounds();
    const auto own = panel.typeSelector.createComponentSnapshot(panel.typeSelector.getLocalBounds());
    int differing = 0;
    for (int y = 0; y < selector.getHeight(); ++y)
        for (int x = 0; x < selector.getWidth(); ++x)
            differing += image.getPixelAt(selector.getX() + x, selector.getY() + y) != own.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    rig.fromUnit(sound(), Sound_FilterType, 0);
    testsupport::writeAndCheckPicture(section, testing::pictureFolder(), "filter-panel-off.png");
}
} // namespace
} // namespace linqora::marrowin
