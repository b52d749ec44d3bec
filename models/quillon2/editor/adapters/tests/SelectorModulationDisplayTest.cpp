/*
 * Checks how a modulation span is shown on a radio selector by lighting the buttons at the span's
 * two ends. The display keeps a reference to the selector and recolours its buttons; each end is
 * turned into a button index by buttonForOffset, counted from the selected button. Most checks
 * read button colours back with litButtons, one looks at drawn pixels, and the last drives the
 * same display from a parameter's live modulation. The look and feel must be the default while the
 * tests run, since the hue colours come from it.
 */
#include "models/quillon2/editor/adapters/SelectorModulationDisplay.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/binding/ParameterUpdaters.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace linqora::quillon2
{
namespace
{
constexpr int kHue = 4;

class SelectorModulationDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The selector and display are already constructed here, as members are built before SetUp
        // runs. The hue is set last, once the seven buttons it colours exist.
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
        // Seven buttons, text and glyph ones, the third selected.
        for (const char* text : {"FREE", "TRIG", "HOLD", "ONE"})
            selector.addTextButton(text);
        for (const char* glyph : {"a", "b", "c"})
            selector.addFontButton(glyph, widgets::getVostrelIconFont);
        selector.labelPlacement = 4;
        selector.gap = 0;
        selector.buttonBounds = {0, 0, 34, 24};
        // Seven buttons of 34 with no gap fill the 238 pixels exactly.
        selector.setSize(7 * 34, 24);
        selector.setSelectedIndex(2, false);
        selector.setHue(kHue);
    }
    // Clears the default while the look and feel still exists, since the member is destroyed after
    // TearDown.
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    juce::Colour lit() const { return lookAndFeel.getHueColours(kHue).bright; }

    // The buttons whose unselected caption or glyph shows the hue's
    // brightest colour.
    std::set<int> litButtons() const
    {
        std::set<int> found;
        for (size_t i = 0; i < selector.buttons.size(); ++i)
        {
            const auto& button = *selector.buttons[i];
            // Text and glyph buttons keep their unselected colour under different ids, so the type
            // decides which one to read. The selected button is read the same way, and can
            // therefore count as lit although it is drawn in its selected colour.
            const int id = dynamic_cast<const widgets::ColourfulFontButton*>(&button) != nullptr
                               ? static_cast<int>(widgets::colourfulFontButtonGlyphColourId)
                               : static_cast<int>(widgets::actionButtonTextColourId);
            if (button.findColour(id) == lit())
                found.insert(static_cast<int>(i));
        }
        return found;
    }

    // Order matters: the display refers to the selector, so it is declared after it and destroyed
    // before it, and the look and feel outlives both.
    widgets::LookAndFeelVostrel lookAndFeel;
    widgets::RadioButtonSelector selector{juce::String()};
    SelectorModulationDisplay display{selector};
};

TEST_F(SelectorModulationDisplayTest, TheSpansEndsLightTheButtonsThatManyCoarseStepsFromTheSelectedOne)
{
    ASSERT_TRUE(litButtons().empty()) << "no button is lit by its hue alone";
    struct Case
    {
        float start;
        float end;
        std::set<int> lit;
    };
    // Offsets of 1/127 are coarse steps; ends are truncated, so just under a
    // step below stays on the lower button, and the row's ends hold.
    const Case cases[] = {
        {-0.01f, 0.02f, {0, 4}},
        {-0.005f, 0.01f, {1, 3}},
        {0.0f, 0.0f, {2}},
        {-0.5f, 0.0f, {0, 2}},
        {0.0f, 0.5f, {2, 6}},
        {-1.0f, 1.0f, {0, 6}},
        {-0.001f, 0.001f, {1, 2}},
    };
    for (const auto& c : cases)
    {
        // The end is selected + offset * 127, cut to a whole index after the addition. For -0.01
        // that is 2 - 1.27 = 0.73, so button 0; for 0.02 it is 2 + 2.54 = 4.54, so button 4.
        // Cutting the step before adding would give button 1 for the first.
        display.setModulationValue(c.start, c.end);
        EXPECT_EQ(litButtons(), c.lit) << c.start << " .. " << c.end;
        EXPECT_EQ(display.getModulationValue(), std::make_pair(c.start, c.end));
    }
    // The selected button keeps its own colours throughout.
    EXPECT_TRUE(selector.buttons[2]->getToggleState());
    // Lighting changes the unselected colour only, so a span ending on the selected button leaves
    // its visible text as it was.
    EXPECT_EQ(selector.buttons[2]->findColour(widgets::actionButtonTextOnColourId), juce::Colour(0xfff0f0f0));
}

TEST_F(SelectorModulationDisplayTest, ANewSpanTakesTheLightOffTheLastOnesButtonsAndTheSameSpanDoesNothing)
{
    display.setModulationValue(-0.005f, 0.01f);
    ASSERT_EQ(litButtons(), (std::set<int>{1, 3}));

    // The same range again leaves even a colour set since untouched.
    const juce::Colour marker(0xff123456);
    // Button 5 lies outside the span, so its colour would be overwritten only if the hue were
    // applied to the whole row again.
    selector.buttons[5]->setColour(widgets::colourfulFontButtonGlyphColourId, marker);
    display.setModulationValue(-0.005f, 0.01f);
    EXPECT_EQ(selector.buttons[5]->findColour(widgets::colourfulFontButtonGlyphColourId), marker);

    // A span at the selected index alone: buttons 1 and 3 go back to normal,
    // and the hue applied again clears the marker too.
    display.setModulationValue(0.0f, 0.0f);
    EXPECT_EQ(litButtons(), std::set<int>{2});
    EXPECT_NE(selector.buttons[5]->findColour(widgets::colourfulFontButtonGlyphColourId), marker);
    // A button that loses its light gets the dimmed hue colour back, not whatever colour it had
    // before.
    EXPECT_EQ(selector.buttons[1]->findColour(widgets::actionButtonTextColourId),
              widgets::dimmedHueColour(lit()));
}

TEST_F(SelectorModulationDisplayTest, ANaNIsNeverTheSameRangeAndLightsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN start has no button, but the other end is still worked out on its own and lights
    // button 4.
    display.setModulationValue(nan, 0.02f);
    EXPECT_EQ(litButtons(), std::set<int>{4});
    EXPECT_TRUE(std::isnan(display.getModulationValue().first));

    const juce::Colour marker(0xff123456);
    selector.buttons[6]->setColour(widgets::colourfulFontButtonGlyphColourId, marker);
    // NaN compares unequal to itself, so a plain comparison with the stored span finds a change
    // each time and the hue is applied again, wiping the marker.
    display.setModulationValue(nan, 0.02f);
    EXPECT_NE(selector.buttons[6]->findColour(widgets::colourfulFontButtonGlyphColourId), marker)
        << "a NaN start counts as a new range, so the hue was applied again";
    EXPECT_EQ(litButtons(), std::set<int>{4});
}

TEST(SelectorModulationDisplay, AnEndLandsOnTheTruncatedStepHeldToTheRow)
{
    struct Case
    {
        float offset;
        int selected;
        int buttons;
        int index;
    };
    // Converting a NaN or an infinity to int is undefined in C++, so these rows need to be dealt
    // with while the value is still a float: infinities are held to the first or last button, NaN
    // gives -1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {-0.01f, 2, 7, 0}, {0.02f, 2, 7, 4},   {0.0f, 2, 7, 2},      {2.0f, 2, 7, 6},  {-2.0f, 2, 7, 0},
        {0.0f, 0, 1, 0},   {1.0f, 0, 1, 0},    {infinity, 1, 5, 4},  {-infinity, 1, 5, 0},
        {nan, 2, 7, -1},   {0.0f, 0, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectorModulationDisplay::buttonForOffset(c.offset, c.selected, c.buttons), c.index)
            << c.offset << " from " << c.selected << " of " << c.buttons;
}

TEST_F(SelectorModulationDisplayTest, TheLitEndsAreDrawnInTheHuesBrightestColour)
{
    display.setModulationValue(-0.01f, 0.02f);
    // Placement 4 gives the label no area; it is not drawn.
    selector.label.setVisible(false);
    const auto folder = juce::File(LINQORA_ADAPTER_PICTURES);
    // The numbers in the name are the low end, the selected button and the high end: 0, 2 and 4.
    const auto picture = testsupport::writeAndCheckPicture(selector, folder, "selector-modulation-0-2-4.png");
    ASSERT_TRUE(picture.isValid());
    // Each text button's caption is drawn in its colour: the lit one holds
    // the bright colour somewhere, an unlit unselected one does not.
    auto holdsColour = [&](int index, juce::Colour colour) {
        // Button bounds are relative to the selector, which is also what the picture shows, so
        // they serve as picture coordinates unchanged.
        const auto area = selector.buttons[static_cast<size_t>(index)]->getBounds();
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (picture.getPixelAt(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(holdsColour(0, lit()));
    EXPECT_FALSE(holdsColour(1, lit()));
    EXPECT_FALSE(holdsColour(3, lit()));
}
TEST_F(SelectorModulationDisplayTest, TheTriggerModesShowTheirLfosLiveModulationThroughTheUpdater)
{
    testing::Quillon2Rig rig;
    constexpr int kTrack = 3;
    const auto parameter = rig.make(rig.sound(kTrack), Sound_Lfo1Trig);
    const auto info = rig.sound(kTrack).getParameterInfo(Sound_Lfo1Trig);
    ASSERT_TRUE(info.has_value());
    // Dereferencing an empty optional is undefined, so the check above has to stop the test first.
    const int destination = info->destinationNumber;
    auto& states = rig.processor->getModulationStates(kTrack);

    widgets::TriggerModeSelector modes;
    modes.setSelectedIndex(2, false);
    modes.setHue(kHue);
    using Updater = editor_components::RealtimeModulationUpdater<widgets::TriggerModeSelector, SelectorModulationSpan>;
    // Creating the updater registers one listener for the parameter's destination. The selector
    // and the parameter are declared earlier, so they are still there when it is released.
    auto updater = std::make_shared<Updater>(modes, *parameter);
    ASSERT_TRUE(updater->isRegistered());
    EXPECT_EQ(states.getListenerCount(destination), 1);

    auto litModes = [&] {
        std::set<int> found;
        for (size_t i = 0; i < modes.buttons.size(); ++i)
            if (modes.buttons[i]->findColour(widgets::actionButtonTextColourId) == lit())
                found.insert(static_cast<int>(i));
        return found;
    };
    ASSERT_TRUE(litModes().empty());
    // A value is set, accumulated and then handed on by calling timerCallback directly, so no
    // running message loop is needed. The span runs from 0 to 0.02, which lights the selected
    // button 2 and button 4.
    states.setValue(destination, 0.02f);
    states.accumulate();
    states.timerCallback();
    EXPECT_EQ(litModes(), (std::set<int>{2, 4}));
    // The new span is -0.5 to 0. Had the earlier 0.02 been kept, button 4 would still be lit.
    states.setValue(destination, -0.5f);
    states.accumulate();
    states.timerCallback();
    EXPECT_EQ(litModes(), (std::set<int>{0, 2})) << "shown once, the next span starts from 0";

    // Releasing the last owner must remove the listener, or the states would go on calling an
    // updater that is gone.
    updater.reset();
    EXPECT_EQ(states.getListenerCount(destination), 0);
}
} // namespace
} // namespace linqora::quillon2
