/*
 * Checks how the buttons behave rather than how they look: what a left or right click does to the
 * toggle state and the listeners, what the constructors set up, and which colour ids a hue
 * changes. Clicks are made-up mouse events passed straight to a button's handlers, so no window is
 * needed. The click tests build their buttons through a list of factories and place each one in a
 * parent with a listener that counts the clicks. The colour tests read the ids back and draw
 * nothing.
 */
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/ButtonRows.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/TabButtons.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
// As in a program: the look-and-feel is the default before any widget exists.
class ButtonsTest : public testing::FamilyLookAndFeelTest
{
};

// The event lies at the component's centre, so the component should have its bounds by then. Press
// position and time equal the current ones, which makes it a single click without a drag.
juce::MouseEvent pressOn(juce::Component& component, juce::ModifierKeys::Flags button)
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys(button), 1.0f,
                            0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, centre, now, 1, false);
}

// A press and release as the mouse source delivers them.
void click(juce::Button& button, juce::ModifierKeys::Flags which)
{
    const auto event = pressOn(button, which);
    // JUCE makes the mouse handlers protected in Button but public in Component, so the calls go
    // through the base class and still reach the overrides.
    juce::Component& component = button;
    component.mouseDown(event);
    component.mouseUp(event);
}

// Counts clicks and ignores state changes, which also occur on a mere press.
struct Recorder : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++clicks; }
    void buttonStateChanged(juce::Button*) override {}
    int clicks = 0;
};

struct Kind
{
    const char* name;
    std::function<std::unique_ptr<juce::Button>()> make;
};

// Returns factories instead of buttons, so each test scope gets a new button without earlier
// clicks or radio groups.
std::vector<Kind> clickableKinds()
{
    return {
        {"ActionButton", [] { return std::make_unique<ActionButton>("Save", "Saves"); }},
        {"ColorfulActionButton", [] { return std::make_unique<ColorfulActionButton>("Save", "Saves"); }},
        {"FontActionButton", [] { return std::make_unique<FontActionButton>("+"); }},
        {"LabeledOnOffButton", [] { return std::make_unique<LabeledOnOffButton>("Sync"); }},
    };
}

// A button in a parent, toggling on click, as the panels set them up.
struct Placed
{
    // The listener is added last, so nothing done during the setup is counted.
    explicit Placed(std::unique_ptr<juce::Button> made) : button(std::move(made))
    {
        parent.setBounds(0, 0, 200, 100);
        parent.addAndMakeVisible(*button);
        button->setBounds(10, 10, 80, 24);
        button->setClickingTogglesState(true);
        button->addListener(&recorder);
    }
    // Members are destroyed in reverse order, the recorder before the button, so the button has to
    // let go of its listener first.
    ~Placed() { button->removeListener(&recorder); }

    juce::Component parent;
    std::unique_ptr<juce::Button> button;
    Recorder recorder;
};

// The lookup works on vectors and arrays alike and compares addresses; both an unknown button and
// a null pointer give -1.
TEST(ButtonRows, AButtonsPlaceInItsRowAndNoneForAStranger)
{
    std::vector<std::unique_ptr<juce::TextButton>> row;
    for (int i = 0; i < 3; ++i)
        row.push_back(std::make_unique<juce::TextButton>());
    std::array<std::unique_ptr<juce::TextButton>, 2> pair{std::make_unique<juce::TextButton>(),
                                                          std::make_unique<juce::TextButton>()};
    juce::TextButton stranger;
    EXPECT_EQ(indexOfButton(row, row[2].get()), 2);
    EXPECT_EQ(indexOfButton(row, row[0].get()), 0);
    EXPECT_EQ(indexOfButton(pair, pair[1].get()), 1);
    EXPECT_EQ(indexOfButton(row, &stranger), -1);
    EXPECT_EQ(indexOfButton(row, nullptr), -1);
}

// Runs every kind through both start states, with and without a radio group: 4 * 2 * 2 = 16
// combinations. A group matters because a click there could turn a button on but not off.
TEST_F(ButtonsTest, ARightClickChangesAndNotifiesNothing)
{
    for (const auto& kind : clickableKinds())
    {
        for (bool startOn : {false, true})
        {
            for (int group : {0, 7})
            {
                SCOPED_TRACE(juce::String(kind.name) + (startOn ? " on" : " off") + " group " + juce::String(group));
                Placed placed(kind.make());
                placed.button->setRadioGroupId(group);
                // Set silently, so that the click count still stands at 0 before the click.
                placed.button->setToggleState(startOn, juce::dontSendNotification);
                bool stateMessages = false;
                placed.button->onClick = [&] { stateMessages = true; };

                click(*placed.button, juce::ModifierKeys::rightButtonModifier);

                EXPECT_EQ(placed.button->getToggleState(), startOn);
                EXPECT_EQ(placed.recorder.clicks, 0);
                EXPECT_FALSE(stateMessages);
            }
        }
    }
    // The slide switch does not even show a press.
    LabeledOnOffButton onOff("Sync");
    onOff.setBounds(0, 0, 60, 20);
    onOff.setVisible(true);
    // Only the press is sent, because a release would return the button to normal and hide a press
    // that had been shown.
    onOff.mouseDown(pressOn(onOff, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(onOff.getState(), juce::Button::buttonNormal);
}

// The three blocks cover a plain toggle, a radio button that is already on and a button that does
// not toggle. In each of them a click is reported once, whether or not the state changes.
TEST_F(ButtonsTest, LeftClicksToggleAndARadioButtonThatIsOnStaysOnWithOneClick)
{
    for (const auto& kind : clickableKinds())
    {
        SCOPED_TRACE(kind.name);
        {
            Placed placed(kind.make());
            click(*placed.button, juce::ModifierKeys::leftButtonModifier);
            EXPECT_TRUE(placed.button->getToggleState());
            EXPECT_EQ(placed.recorder.clicks, 1);
            click(*placed.button, juce::ModifierKeys::leftButtonModifier);
            EXPECT_FALSE(placed.button->getToggleState());
            EXPECT_EQ(placed.recorder.clicks, 2);
        }
        {
            Placed placed(kind.make());
            placed.button->setRadioGroupId(3);
            // A second click on the chosen radio button must not leave the group without a choice,
            // so it stays on while the listener still hears of the click.
            placed.button->setToggleState(true, juce::dontSendNotification);
            click(*placed.button, juce::ModifierKeys::leftButtonModifier);
            EXPECT_TRUE(placed.button->getToggleState());
            EXPECT_EQ(placed.recorder.clicks, 1);
        }
        {
            // Without toggling, a left click only reports the click.
            Placed placed(kind.make());
            placed.button->setClickingTogglesState(false);
            click(*placed.button, juce::ModifierKeys::leftButtonModifier);
            EXPECT_FALSE(placed.button->getToggleState());
            EXPECT_EQ(placed.recorder.clicks, 1);
        }
    }
}

TEST_F(ButtonsTest, ARadioClickTurnsTheOtherButtonOfTheGroupOff)
{
    juce::Component bar;
    CustomSectionTabButton first("SectionBtn"), second("SectionBtn");
    for (auto* tab : {&first, &second})
    {
        // JUCE looks for the other members of a radio group among the siblings, so both tabs need
        // the same parent.
        bar.addAndMakeVisible(*tab);
        tab->setConnectedEdges(15);
        tab->setClickingTogglesState(true);
        tab->setRadioGroupId(3);
    }
    first.setBounds(0, 0, 80, 20);
    second.setBounds(80, 0, 80, 20);
    first.setToggleState(true, juce::dontSendNotification);
    click(second, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE(second.getToggleState());
    EXPECT_FALSE(first.getToggleState());
    // A right click on JUCE's own tab buttons is JUCE's affair: it selects too.
    click(first, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(first.getToggleState());
}

TEST_F(ButtonsTest, TheLookAndFeelDrawsTheThreeButtonFamilies)
{
    // Going through the base class makes the casts a real runtime check, the one a button needs
    // when all it has is a juce::LookAndFeel. A null result means that the look-and-feel cannot
    // draw this family.
    juce::LookAndFeel& asJuce = lookAndFeel;
    EXPECT_NE(dynamic_cast<ActionButton::LookAndFeelMethods*>(&asJuce), nullptr);
    EXPECT_NE(dynamic_cast<CustomTabButton::LookAndFeelMethods*>(&asJuce), nullptr);
    EXPECT_NE(dynamic_cast<CustomSectionTabButton::LookAndFeelMethods*>(&asJuce), nullptr);
    juce::LookAndFeel_V4 plain;
    juce::LookAndFeel& other = plain;
    EXPECT_EQ(dynamic_cast<ActionButton::LookAndFeelMethods*>(&other), nullptr);
}

// Pins down the values that hold right after construction, on which owners rely when they set
// nothing themselves.
TEST_F(ButtonsTest, EachButtonIsSetUpAsItsOwnersExpect)
{
    ActionButton action("Shut down", "Stops the engine");
    EXPECT_EQ(action.getButtonText(), "Shut down");
    EXPECT_EQ(action.getTooltip(), "Stops the engine");
    EXPECT_EQ(action.hue, 9);
    EXPECT_EQ(action.justification, 36);
    EXPECT_EQ(action.getConnectedEdgeFlags(), 15);
    EXPECT_EQ(action.getComponentID(), "Button");
    EXPECT_TRUE(action.isOpaque());

    ColorfulActionButton colourful("A", "");
    EXPECT_TRUE(colourful.isOpaque());
    EXPECT_EQ(colourful.getComponentID(), "Button");

    FontActionButton polarity("+");
    EXPECT_EQ(polarity.getButtonText(), "+");
    EXPECT_EQ(polarity.getTooltip(), "");
    EXPECT_FLOAT_EQ(polarity.font.getHeight(), 14.0f);
    EXPECT_FALSE(polarity.font.isBold());
    EXPECT_FALSE(polarity.font.isItalic());

    FontButton glyph("Q", getVostrelIconFont);
    EXPECT_EQ(glyph.getName(), "FontAwesome");
    EXPECT_EQ(glyph.getButtonText(), "Q");
    EXPECT_EQ(glyph.getTooltip(), "Q");
    EXPECT_EQ(glyph.glyphBottomInset, 0);
    EXPECT_EQ(glyph.glyphInset, 0);
    // A negative height means none was chosen: the glyph size then follows from the button's area
    // and insets.
    EXPECT_EQ(glyph.glyphHeight, -1);
    EXPECT_EQ(glyph.justification, 36);
    EXPECT_TRUE(glyph.isOpaque());

    ColourfulFontButton colourfulGlyph("Q", getFontAwesome);
    EXPECT_EQ(colourfulGlyph.hue, 9);
    EXPECT_EQ(colourfulGlyph.getName(), "FontAwesome");

    TrashbinButton bin;
    EXPECT_EQ(bin.getButtonText(), "s");
    EXPECT_EQ(bin.glyphInset, 1);
    // Its backgrounds are transparent, so the parent has to be painted behind it; JUCE expects an
    // opaque component to cover its whole area.
    EXPECT_FALSE(bin.isOpaque());
    EXPECT_FALSE(bin.getWantsKeyboardFocus());
    EXPECT_EQ(bin.findColour(fontButtonBackgroundColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(bin.findColour(fontButtonBackgroundOnColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(bin.findColour(fontButtonGlyphColourId).getARGB(), 0xfff0f0f0u);

    LabeledOnOffButton onOff;
    EXPECT_EQ(onOff.getName(), "");
    EXPECT_EQ(LabeledOnOffButton("Sync").getButtonText(), "Sync");
    EXPECT_EQ(onOff.hue, 9);
    EXPECT_FALSE(onOff.vertical);
    EXPECT_TRUE(onOff.isOpaque());
    // The switch toggles by itself, without the setClickingTogglesState call that the other click
    // tests make.
    EXPECT_TRUE(onOff.getClickingTogglesState());
    EXPECT_EQ(onOff.findColour(labeledOnOffButtonBackgroundColourId).getARGB(), 0xff1e1e1eu);
}

TEST_F(ButtonsTest, SetHueRecoloursTheIdsOfEachKind)
{
    const auto& three = lookAndFeel.getHueColours(3);
    const juce::uint32 none = 0x00000000;

    ActionButton action("A", "");
    FontActionButton fontAction("+");
    // The cast gives both list entries one type, which the loop's initializer list requires, and
    // shows that setHue works through the base class.
    for (ActionButton* button : {&action, static_cast<ActionButton*>(&fontAction)})
    {
        button->setHue(3);
        EXPECT_EQ(button->hue, 3);
        EXPECT_EQ(button->findColour(actionButtonTextOnColourId), three.bright);
        // For these two kinds the hue reaches the text of a button that is on, while the fill
        // stays dark.
        EXPECT_EQ(button->findColour(actionButtonColourId).getARGB(), 0xff1e1e1eu);
    }

    struct Case
    {
        int hue;
        juce::uint32 fill;
        juce::uint32 text;
    };
    // Hue 3 lies in the palette, 18 past its end and -1 before its start. Both outside values give
    // transparent colours instead of reading beyond the palette.
    for (const Case& c : {Case{3, three.dark.getARGB(), three.bright.withAlpha(juce::uint8(0x57)).getARGB()},
                          Case{18, none, none}, Case{-1, none, none}})
    {
        SCOPED_TRACE(c.hue);
        ColorfulActionButton colourful("A", "");
        colourful.setHue(c.hue);
        EXPECT_EQ(colourful.findColour(actionButtonColourId).getARGB(), c.fill);
        EXPECT_EQ(colourful.findColour(actionButtonTextColourId).getARGB(), c.text);
        // These ids are transparent whatever the hue, so neither a press nor the on state covers
        // the hue's fill, and no outline is drawn.
        for (int id : {actionButtonOnColourId, actionButtonDownColourId, actionButtonOutlineColourId,
                       actionButtonOutlineOnColourId})
            EXPECT_EQ(colourful.findColour(id).getARGB(), none) << std::hex << id;
        // The text of a button that is on stays white even for a hue outside the palette.
        EXPECT_EQ(colourful.findColour(actionButtonTextOnColourId).getARGB(), 0xfff0f0f0u);
    }

    ColourfulFontButton glyph("Q", getFontAwesome);
    glyph.setHue(3);
    // Here the hue goes into the glyph's id, and the background ids remain transparent.
    EXPECT_EQ(glyph.findColour(colourfulFontButtonBackgroundColourId).getARGB(), none);
    EXPECT_EQ(glyph.findColour(colourfulFontButtonBackgroundOnColourId).getARGB(), none);
    EXPECT_EQ(glyph.findColour(colourfulFontButtonGlyphColourId), three.bright.withAlpha(juce::uint8(0x57)));
    EXPECT_EQ(glyph.findColour(colourfulFontButtonGlyphOnColourId).getARGB(), 0xfff0f0f0u);

    // Another look-and-feel has no palette: the hue is stored, the colours stay.
    juce::LookAndFeel_V4 plain;
    ColorfulActionButton elsewhere("A", "");
    // Has to come before setHue, which takes its colours from the look-and-feel in force at the
    // time of the call.
    elsewhere.setLookAndFeel(&plain);
    elsewhere.setHue(3);
    EXPECT_EQ(elsewhere.hue, 3);
    // Asks whether the button holds a colour of its own, since findColour alone could not tell a
    // missing entry from a fallback.
    EXPECT_FALSE(elsewhere.isColourSpecified(actionButtonColourId));
    elsewhere.setLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets
