/*
 * Checks three things about the pad button: the captions it takes from its track's sound, the
 * table that spells the machine names, and the pixels it paints in each mouse state. The caption
 * test writes a type into the sound and then calls the timer's callback by hand, so no real time
 * has to pass before the caption is compared. The paint test draws into an offscreen image and
 * reads back two sample points.
 */
#include "models/pembrak/model/WembelPadButton.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
TEST(WembelPadButton, NamesFollowTheTracksMachineFromTheFirstTick)
{
    testing::PembrakRig rig;
    auto& timer = rig.processor->getMachineDataUpdateTimer();
    auto& sound = rig.processor->getWembelInterface().getKit().getSound(0);
    sound.setValueFromMachine(Sound_MachineType, 8, false);

    WembelPadButton first(0, *rig.processor);
    WembelPadButton last(11, *rig.processor);
    WembelPadButton beyond(14, *rig.processor);
    EXPECT_EQ(first.getName(), "pad0");
    EXPECT_EQ(last.getName(), "pad11");
    EXPECT_EQ(first.trackCaption, "T1");
    EXPECT_EQ(last.trackCaption, "T12");
    // A placeholder goes in first, so the check after the tick can pass only if the tick itself
    // replaced the caption.
    first.machineCaption = "TRK 1";
    EXPECT_EQ(first.machineCaption, "TRK 1");

    timer.timerCallback();
    EXPECT_EQ(first.machineCaption, "BD HARD");
    int lastType = -1;
    ASSERT_TRUE(rig.processor->getWembelInterface().getKit().getSound(11).getValue(Sound_MachineType, lastType));
    EXPECT_EQ(last.machineCaption, getPadMachineName(lastType));
    EXPECT_EQ(beyond.machineCaption, last.machineCaption) << "a track beyond the kit watches the last sound";

    sound.setValueFromMachine(Sound_MachineType, 43, false);
    timer.timerCallback();
    EXPECT_EQ(first.machineCaption, "HH LAB");
    // A type the sound could not hold, as the listener would report it.
    first.valueChanged(&sound, Sound_MachineType, 45);
    EXPECT_EQ(first.machineCaption, "ERROR");
}

TEST(WembelPadButton, MachineNamesAreTheUnitsSpellingAndErrorOutsideTheTable)
{
    // Both ends are covered: 44 still has a name, while 45 and -1 lie just outside. The space
    // after "OH CLASSIC" belongs to the expected text.
    const std::pair<int, const char*> cases[] = {{0, "BD MODERN"},  {8, "BD HARD"},    {20, "SY DUAL VCO"},
                                                 {23, "OH CLASSIC "}, {32, "UT NOISE"}, {44, "SP TWINSHOT"},
                                                 {45, "ERROR"},      {-1, "ERROR"},    {1000, "ERROR"}};
    for (const auto& [type, name] : cases)
        EXPECT_EQ(getPadMachineName(type), name) << type;
}

TEST(WembelPadButton, OnlyAHeldPadIsLit)
{
    testing::PembrakRig rig;
    WembelPadButton pad(3, *rig.processor);
    pad.setSize(60, 40);
    const auto render = [&pad](bool over, bool down) {
        // The image starts out cleared, so an alpha of 0 later means the button painted nothing
        // there.
        juce::Image image(juce::Image::ARGB, 60, 40, true);
        juce::Graphics g(image);
        pad.paintButton(g, over, down);
        return image;
    };
    // Inside the outline, away from both captions.
    const auto inside = [](const juce::Image& image) { return image.getPixelAt(52, 8); };
    const auto edge = [](const juce::Image& image) { return image.getPixelAt(30, 1); };
    const auto held = render(true, true);
    EXPECT_NEAR(inside(held).getAlpha(), 0x80, 2);
    EXPECT_GT(inside(held).getBrightness(), 0.9f);
    EXPECT_EQ(edge(held).getRed(), 0xF0);
    // Down without over counts as idle too, as when the mouse is pressed and then dragged off the
    // pad.
    for (const auto& idle : {render(true, false), render(false, false), render(false, true)})
    {
        EXPECT_EQ(inside(idle).getAlpha(), 0);
        EXPECT_EQ(edge(idle).getRed(), 0x64);
    }
}
} // namespace
} // namespace linqora::pembrak
