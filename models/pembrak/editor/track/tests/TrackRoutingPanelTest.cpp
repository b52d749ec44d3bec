/*
 * Tests the panel of sixteen toggles that route the tracks and effects around a central bar. A raw
 * value of 0 reads as joined and 256 as apart. A click writes the opposite value to the toggle's
 * data object, but its look changes only when the update timer reports the value back. Tests
 * therefore store values, build the panel or tick, and then check states, bounds and single pixels
 * of the drawn result.
 */
#include "models/pembrak/editor/track/TrackRoutingPanel.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct TrackRoutingPanelTest : ::testing::Test
{
    TrackRoutingPanelTest() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    // The destructor body runs before the members are destroyed, so the default is cleared while
    // the look still exists.
    ~TrackRoutingPanelTest() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    TrackRoutingButton& button(TrackRoutingPanel& panel, size_t i)
    {
        // A reference cast throws if the button at this index is of another type, so a wrong index
        // cannot go unnoticed.
        return dynamic_cast<TrackRoutingButton&>(*panel.buttons[i]);
    }
    int prePost(int track)
    {
        int value = -1;
        EXPECT_TRUE(kit.getSound(track).getValue(Sound_AmpPrePost, value));
        return value;
    }
    // Paints one button by itself on the panel's background colour. A pixel the button leaves
    // alone then reads as that background, which is how the tests see that an arrow or a notch is
    // absent.
    static juce::Image draw(TrackRoutingButton& b, bool down)
    {
        juce::Image image(juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
        juce::Graphics g(image);
        g.fillAll(juce::Colour(routing::kBackground));
        b.paintButton(g, false, down);
        return image;
    }

    widgets::LookAndFeelVostrel look;
    testing::PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
};

TEST_F(TrackRoutingPanelTest, SixteenSourcesInTwoRowsAroundTheBar)
{
    // A mix of every look for the picture: joined, apart, the MIDI socket.
    for (int track : {0, 1, 3, 8, 10})
        kit.getSound(track).setValueFromMachine(Sound_AmpPrePost, 0, false);
    // Stored before the panel is built, so the picture needs no tick: the buttons read their
    // values when they are made.
    kit.getSound(5).setValueFromMachine(Sound_MachineType, 35, false);
    kit.getFx().setValueFromMachine(FX_ReverbPrePost, 256, false);
    TrackRoutingPanel panel(*rig.processor);
    panel.setSize(370, 132);
    ASSERT_EQ(panel.buttons.size(), 16u);
    const char* labels[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12",
                            "", "DEL", "REV", "IN"};
    // Indices 0 to 7 form the upper row and 8 to 15 the lower one, in columns 46 apart: the last
    // starts at 4 + 46 * 7 = 326. Both rows reach 4 pixels past the panel, the upper from -4 and
    // the lower to 84 + 52 = 136 of 132.
    for (size_t i = 0; i < 16; ++i)
    {
        const int k = static_cast<int>(i % 8);
        EXPECT_EQ(panel.buttons[i]->getBounds(), juce::Rectangle<int>(4 + 46 * k, i < 8 ? -4 : 84, 34, 52)) << i;
        EXPECT_EQ(panel.buttons[i]->getButtonText(), labels[i]);
        EXPECT_TRUE(panel.buttons[i]->isVisible());
    }
    EXPECT_NE(dynamic_cast<EmptyRoutingButton*>(panel.buttons[12].get()), nullptr);
    EXPECT_EQ(button(panel, 13).routingParameter, FX_DelayPrePost);
    EXPECT_EQ(button(panel, 15).routingParameter, FX_ExtInPrePost);
    // Effect toggles have no machine to watch, so they take their routing from the kit's effects,
    // while track toggles use their own sound.
    EXPECT_EQ(button(panel, 13).machineParameter, FX_None);
    EXPECT_EQ(button(panel, 13).getDataObject(), &kit.getFx());
    EXPECT_EQ(button(panel, 11).getDataObject(), &kit.getSound(11));

    // The bar at (0, 56, 369, 19), notched at the tail and pointed at the head.
    const auto image = panel.createComponentSnapshot(panel.getLocalBounds(), false);
    EXPECT_EQ(image.getPixelAt(20, 58), juce::Colour(routing::kJoined));
    EXPECT_EQ(image.getPixelAt(20, 73), juce::Colour(routing::kJoined));
    EXPECT_EQ(image.getPixelAt(1, 65), juce::Colour(routing::kBackground)) << "tail notch";
    EXPECT_EQ(image.getPixelAt(368, 57), juce::Colour(routing::kBackground)) << "arrow head";
    EXPECT_EQ(image.getPixelAt(20, 77), juce::Colour(routing::kBackground)) << "below the bar";
    EXPECT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_TRACK_PICTURES), "track-routing.png"));
}

TEST_F(TrackRoutingPanelTest, AClickWritesTheOtherValueAndTheLookFollowsTheUnit)
{
    kit.getSound(0).setValueFromMachine(Sound_AmpPrePost, 0, false);
    kit.getSound(1).setValueFromMachine(Sound_AmpPrePost, 256, false);
    kit.getSound(8).setValueFromMachine(Sound_AmpPrePost, 0, false);
    TrackRoutingPanel panel(*rig.processor);
    panel.setSize(370, 132);
    // References to the panel's own buttons, so the states read later are the live ones.
    auto& t1 = button(panel, 0);
    auto& t2 = button(panel, 1);
    // No tick has run yet, so this is the state read at construction.
    EXPECT_EQ(t1.state, TrackRoutingButton::kJoinedState);
    EXPECT_EQ(t2.state, TrackRoutingButton::kApartState);

    // Fills sampled inside each box, away from the label.
    EXPECT_EQ(draw(t1, false).getPixelAt(4, 4), juce::Colour(routing::kJoined));
    // The button is 34 wide, so x = 17 is its middle, and y = 40 lies below the box where only a
    // joined toggle draws its arrow.
    EXPECT_EQ(draw(t1, false).getPixelAt(17, 40), juce::Colour(routing::kJoined)) << "the arrow points down";
    EXPECT_EQ(draw(t1, true).getPixelAt(4, 4), juce::Colour(0xff643738));
    EXPECT_EQ(draw(t2, false).getPixelAt(4, 4), juce::Colour(routing::kApart));
    EXPECT_EQ(draw(t2, false).getPixelAt(17, 40), juce::Colour(routing::kBackground));
    EXPECT_EQ(draw(t2, true).getPixelAt(4, 4), juce::Colour(0xff412828));
    EXPECT_EQ(draw(button(panel, 8), false).getPixelAt(17, 8), juce::Colour(routing::kJoined))
        << "a lower toggle's arrow points up";

    t1.clicked();
    EXPECT_EQ(prePost(0), 256);
    EXPECT_EQ(t1.state, TrackRoutingButton::kJoinedState) << "unchanged until the listener reports";
    tick();
    EXPECT_EQ(t1.state, TrackRoutingButton::kApartState);
    // The toggle now knows it is apart, so this click goes back to 0. Without the tick before it,
    // the button would still look joined.
    t1.clicked();
    EXPECT_EQ(prePost(0), 0);

    auto& del = button(panel, 13);
    kit.getFx().setValueFromMachine(FX_DelayPrePost, 0, false);
    // Needed before the click, because the toggle picks the value to write from the state last
    // reported to it.
    tick();
    del.clicked();
    int value = -1;
    EXPECT_TRUE(kit.getFx().getValue(FX_DelayPrePost, value));
    EXPECT_EQ(value, 256);
}

TEST_F(TrackRoutingPanelTest, TheMidiMachineShowsASocketAndTakesNoClicks)
{
    // A value of 256 is stored first, so that the test can tell a click that is ignored from one
    // that writes, and can see which state returns at the end.
    kit.getSound(2).setValueFromMachine(Sound_AmpPrePost, 256, false);
    TrackRoutingPanel panel(*rig.processor);
    panel.setSize(370, 132);
    auto& t3 = button(panel, 2);
    kit.getSound(2).setValueFromMachine(Sound_MachineType, 35, false);
    tick();
    ASSERT_EQ(t3.state, TrackRoutingButton::kMidiState);
    // A 3 x 3 dot at (15.5, 29) covers x 15.5 to 18.5 and y 29 to 32, so pixel (17, 30) lies
    // wholly inside it and is not blended with the face.
    const auto image = draw(t3, false);
    // Pin 0's 3 x 3 dot at (15.5, 1 + 28) in the socket's face.
    EXPECT_EQ(image.getPixelAt(17, 30), juce::Colour(routing::kBackground));
    const auto face = image.getPixelAt(17, 20);
    EXPECT_NE(face, juce::Colour(routing::kBackground));
    // The face is only required to be reddish, not to match an exact colour.
    EXPECT_GT(face.getRed(), face.getGreen());
    EXPECT_EQ(image.getPixelAt(17, 2), juce::Colour(routing::kBackground)) << "the key notch";

    t3.clicked();
    EXPECT_EQ(prePost(2), 256);
    // Only the machine type is sent here, so the toggle must have kept the routing value while it
    // showed the socket.
    kit.getSound(2).setValueFromMachine(Sound_MachineType, 8, false);
    tick();
    EXPECT_EQ(t3.state, TrackRoutingButton::kApartState) << "back from the last routing value";
}

TEST(RoutingColoursTest, AHeldToggleIsDarkenedChannelByChannel)
{
    // The same two colours are expected from the painted buttons above; here the function is
    // checked without any drawing.
    EXPECT_EQ(routing::darkened(juce::Colour(routing::kJoined)), juce::Colour(0xff643738));
    EXPECT_EQ(routing::darkened(juce::Colour(routing::kApart)), juce::Colour(0xff412828));
}
} // namespace
} // namespace linqora::pembrak
