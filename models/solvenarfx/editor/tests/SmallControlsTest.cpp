// The +FX editor's small controls: the stacked selectors' rows, the
// buttons' fills and texts, the effects list's arrow and the mute glyphs,
// with a picture of them all.

#include "models/solvenarfx/editor/SmallControls.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::solvenarfx
{
namespace
{
// Shared by the tests that draw: a control is rendered into an image and then judged by its
// pixels, either by exact colour or by how much of an area is covered.
struct SmallControls : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;

    static juce::Image snapshot(juce::Component& component)
    {
        // The scale is fixed at 1, so a pixel's position in the image is the same as its position
        // in the component, and the checks can use layout coordinates directly.
        return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    }
    // The pixels of an area that are not the background (transparent black).
    static int inkIn(const juce::Image& image, juce::Rectangle<int> area)
    {
        // Counts whatever has some alpha, faint edge pixels included, so a result of 0 means the
        // area is truly empty. The right and bottom edges are not part of the area.
        int ink = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt(x, y).getAlpha() > 0)
                    ++ink;
        return ink;
    }
};

TEST_F(SmallControls, SelectorsStackTheirRowsAndShrinkTheLastOnesWhenShort)
{
    struct Case
    {
        int height;
        std::vector<juce::Rectangle<int>> rows;
    };
    // Rows are 20 high with 4 between them, so they start at 0, 24 and 48. At height 60 the third
    // row gets the remaining 12. At 30 the second gets 6 and the third, at 34, has no height left.
    // Spare height, as at 100, is not shared out.
    const Case cases[] = {
        {60, {{0, 0, 64, 20}, {0, 24, 64, 20}, {0, 48, 64, 12}}},
        {30, {{0, 0, 64, 20}, {0, 24, 64, 6}, {0, 34, 64, 0}}},
        {100, {{0, 0, 64, 20}, {0, 24, 64, 20}, {0, 48, 64, 20}}},
        {0, {{0, 0, 64, 0}, {0, 4, 64, 0}, {0, 4, 64, 0}}},
    };
    ChannelSelector channels;
    // The channel selector has no buttons until it is rebuilt, while the speed selector is used
    // straight after construction.
    channels.rebuild();
    SpeedSelector speed;
    // Both selectors are driven through their common base, so one table holds for the two of them.
    for (solvenar::WaveformSelectorBase* selector : {static_cast<solvenar::WaveformSelectorBase*>(&channels),
                                                     static_cast<solvenar::WaveformSelectorBase*>(&speed)})
        for (const auto& c : cases)
        {
            selector->setBounds(0, 0, 64, c.height);
            // Asserted because the loop below follows the pointer of each of the three buttons.
            ASSERT_EQ(selector->getNumButtons(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(selector->getButton(i)->getBounds(), c.rows[static_cast<size_t>(i)])
                    << "height " << c.height << ", row " << i;
        }
}

TEST_F(SmallControls, TheSelectorsNameTheirButtonsInOrderAndKeepOneOn)
{
    ChannelSelector channels;
    EXPECT_EQ(channels.getNumButtons(), 0) << "the panel asks for the buttons";
    channels.rebuild();
    SpeedSelector speed;
    struct Case
    {
        solvenar::WaveformSelectorBase* selector;
        std::vector<juce::String> texts;
        int radioGroup;
    };
    const Case cases[] = {{&channels, {"L+R", "L", "R"}, 1}, {&speed, {"Fast", "Medium", "Slow"}, 2}};
    for (const auto& c : cases)
    {
        for (int i = 0; i < 3; ++i)
        {
            // The cast also proves the button's type, which is needed to reach its hue; the
            // assertion stops the test before a null pointer would be used.
            auto* button = dynamic_cast<SimpleSelectorButton*>(c.selector->getButton(i));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getName(), c.texts[static_cast<size_t>(i)]);
            EXPECT_EQ(button->getRadioGroupId(), c.radioGroup);
            EXPECT_EQ(button->hue, 9);
            EXPECT_EQ(button->findColour(kButtonFillColourId), juce::Colour(0xADFFFFFF));
            EXPECT_EQ(button->findColour(kButtonTextColourId), juce::Colour(0xFF000000));
        }
        // No button has been switched on yet, so index 0 cannot tell "none" from "the first".
        EXPECT_EQ(c.selector->getSelectedIndex(), 0) << "none on reads as the first";
        c.selector->getButton(2)->triggerClick();
        c.selector->getButton(1)->setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(c.selector->getSelectedIndex(), 1);
        EXPECT_FALSE(c.selector->getButton(2)->getToggleState()) << "one button of the group on";
    }
}

TEST_F(SmallControls, ASelectorSegmentFillsFaintlyWhileOffInTheColoursFoundForIt)
{
    // Colours never set on the button come from the look-and-feel.
    lookAndFeel.lookAndFeel.setColour(kButtonFillColourId, juce::Colour(0xFF20C040));
    // Both colours are set on the look-and-feel and not on the button, so the button has to look
    // them up there when it draws.
    lookAndFeel.lookAndFeel.setColour(kButtonTextColourId, juce::Colour(0xFFFFFFFF));
    SimpleSelectorButton button("Medium");
    button.setBounds(0, 0, 64, 20);
    struct Case
    {
        bool on;
        juce::uint8 alpha;
    };
    // The fill is opaque while on and about 16 percent while off, 41 of 255.
    for (const Case c : {Case{true, 255}, Case{false, 41}})
    {
        button.setToggleState(c.on, juce::dontSendNotification);
        const auto image = snapshot(button);
        // A pixel near the corner lies clear of the text, so it shows the fill alone.
        const auto corner = image.getPixelAt(1, 1);
        EXPECT_NEAR(corner.getAlpha(), c.alpha, 1) << c.on;
        // The tolerance allows for rounding: at an alpha of 41 few levels are left to store the
        // green in, and it does not always read back exactly.
        EXPECT_NEAR(corner.getGreen(), 0xC0, 2) << c.on;
        EXPECT_GT(inkIn(image, {20, 4, 24, 12}), 0);
    }
}

TEST_F(SmallControls, TheToggleBoxAndTheFreezeFrameShowTheirState)
{
    SimpleOnOffButton toggle("Gate");
    toggle.setColour(kButtonFillColourId, juce::Colour(0xffd56f71));
    toggle.setColour(kButtonTextColourId, juce::Colour(0xfff0f0f0));
    toggle.setBounds(0, 0, 98, 20);
    FreezeButton freeze("Freeze");
    freeze.setBounds(0, 0, 55, 68);

    toggle.setToggleState(false, juce::dontSendNotification);
    // Two pixels tell the states apart: 0, 10 lies on the box's outline and 10, 10 in its middle,
    // which is filled only while the button is on.
    auto image = snapshot(toggle);
    EXPECT_EQ(image.getPixelAt(0, 10), juce::Colour(0xffd56f71)) << "the outline";
    EXPECT_EQ(image.getPixelAt(10, 10).getAlpha(), 0) << "an empty box";
    toggle.setToggleState(true, juce::dontSendNotification);
    image = snapshot(toggle);
    EXPECT_EQ(image.getPixelAt(10, 10), juce::Colour(0xffd56f71)) << "a full box";
    // Columns 21 to 23 lie between the box and the text and have to stay empty.
    EXPECT_EQ(inkIn(image, {21, 0, 3, 20}), 0) << "the text starts at 24";
    EXPECT_GT(inkIn(image, {24, 0, 74, 20}), 0);

    freeze.setToggleState(false, juce::dontSendNotification);
    image = snapshot(freeze);
    // Frame and filling share the alpha 0x57, 87 of 255, so the state shows in the pixel at 5, 5
    // alone: clear while off, covered while on.
    EXPECT_EQ(image.getPixelAt(0, 30).getAlpha(), 0x57) << "outlined";
    EXPECT_EQ(image.getPixelAt(5, 5).getAlpha(), 0);
    freeze.setToggleState(true, juce::dontSendNotification);
    image = snapshot(freeze);
    EXPECT_EQ(image.getPixelAt(5, 5).getAlpha(), 0x57) << "filled";
}

TEST_F(SmallControls, TheSeparatorsArrowPointsRightAcrossTheBandsMiddle)
{
    EffectListSeparator separator;
    separator.bandHeight = 40;
    separator.setBounds(0, 0, 60, 80);
    const auto image = snapshot(separator);
    // x0 = (60 - 20) / 2 = 20; y = (80 - 40) / 2 + 20 = 40.
    EXPECT_EQ(image.getPixelAt(25, 40), juce::Colour(0xFF585858));
    EXPECT_EQ(inkIn(image, {0, 0, 60, 33}), 0) << "nothing above the head";
    EXPECT_EQ(inkIn(image, {0, 0, 19, 80}), 0) << "nothing left of x0";
    // The arrow is 20 long, so its tip is at 20 + 20 = 40 and column 41 is the first that must be
    // empty.
    EXPECT_EQ(inkIn(image, {41, 0, 19, 80}), 0) << "nothing right of the tip";
    // The head is wider than the line: ink above and below the line near
    // the tip, none near the tail.
    EXPECT_GT(inkIn(image, {34, 35, 4, 3}), 0);
    // Both areas cover rows 35 to 37, just above the line at 40; the one at the tip has to meet
    // the head, the one at the tail has to miss the line.
    EXPECT_EQ(inkIn(image, {20, 35, 4, 3}), 0);
}

TEST_F(SmallControls, TheMuteButtonDrawsASpeakerOrAMutedOne)
{
    MinimapMuteButton button;
    button.setBounds(0, 0, 24, 24);
    // Off means playing and on means muted, so one button gives both images.
    button.setToggleState(false, juce::dontSendNotification);
    const auto playing = snapshot(button);
    button.setToggleState(true, juce::dontSendNotification);
    const auto muted = snapshot(button);

    struct Case
    {
        const juce::Image* image;
        juce::Colour colour;
    };
    for (const auto& c : {Case{&playing, juce::Colour(0xFFF0F0F0)}, Case{&muted, juce::Colour(0xFF646464)}})
    {
        // Only fully opaque pixels are compared with the colour, because the glyph's smoothed
        // edges are partly transparent. Counting them keeps an empty image from passing without a
        // single comparison.
        int opaque = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (const auto pixel = c.image->getPixelAt(x, y); pixel.getAlpha() == 255)
                {
                    ++opaque;
                    EXPECT_EQ(pixel, c.colour);
                }
        EXPECT_GT(opaque, 10);
    }
    // Compares alpha and not colour, since the two glyphs differ in colour anyway and the point
    // here is their shape.
    int differing = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            differing += playing.getPixelAt(x, y).getAlpha() != muted.getPixelAt(x, y).getAlpha() ? 1 : 0;
    EXPECT_GT(differing, 10) << "two different glyphs";
}

TEST_F(SmallControls, APictureOfThemAll)
{
    // The board paints a dark ground behind the controls. It is declared before them, so they are
    // destroyed first and leave it while it still exists.
    struct Board : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff1e1e1e)); }
    } board;
    board.setSize(520, 200);
    ChannelSelector channels;
    channels.rebuild();
    // A choice other than the first shows in the picture that the selected row is drawn
    // differently, and not just the top one.
    channels.setSelectedIndex(1);
    SpeedSelector speed;
    speed.setSelectedIndex(2);
    SimpleOnOffButton gate("Gate");
    SimpleOnOffButton lfo("LFO1");
    gate.setToggleState(true, juce::dontSendNotification);
    for (auto* button : {&gate, &lfo})
        button->setColour(kButtonTextColourId, juce::Colour(0xfff0f0f0));
    gate.setColour(kButtonFillColourId, juce::Colour(0xffd56f71));
    lfo.setColour(kButtonFillColourId, juce::Colour(0xff9b85cb));
    FreezeButton freeze("Freeze");
    EffectListSeparator separator;
    separator.bandHeight = 40;
    MinimapMuteButton playing;
    MinimapMuteButton muted;
    muted.setToggleState(true, juce::dontSendNotification);

    // At 60 by 60 the separator's band of 40 is centred, so its arrow lies (60 - 40) / 2 + 20 = 30
    // below its top.
    const std::pair<juce::Component*, juce::Rectangle<int>> placed[] = {
        {&gate, {12, 10, 98, 20}},   {&lfo, {12, 34, 98, 20}},       {&channels, {130, 10, 64, 136}},
        {&speed, {210, 10, 64, 136}}, {&freeze, {290, 10, 55, 68}},   {&separator, {360, 10, 60, 60}},
        {&playing, {440, 20, 24, 24}}, {&muted, {475, 20, 24, 24}},
    };
    for (const auto& [component, bounds] : placed)
    {
        board.addAndMakeVisible(*component);
        component->setBounds(bounds);
    }
    testsupport::writeAndCheckPicture(board, testing::pictureFolder(), "small-controls.png");
}
} // namespace
} // namespace linqora::solvenarfx
