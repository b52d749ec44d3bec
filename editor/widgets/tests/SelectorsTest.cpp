/*
 * Builds each kind of button selector, sizes it, clicks its buttons with made-up mouse events and
 * checks the bounds, the toggle states and the number of change messages its owner would get. A
 * shared table covers the layouts, and separate tests cover selection for each selector. Change
 * messages arrive asynchronously, so a ChangeMessageCounter is attached before the action and read
 * with take() after it. The default look-and-feel belongs to the fixture and has to be in place
 * before a selector is built and withdrawn before the fixture goes.
 */
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;

class SelectorsTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override
    {
        // Messages still posted are delivered while the look-and-feel is in place, so that none
        // reaches the next test.
        ChangeMessageCounter::deliverPending();
        // Translations are global to the process. Without this reset, the captions installed by
        // the translation test would show up in the tests that run after it.
        juce::LocalisedStrings::setCurrentMappings(nullptr);
        // The desktop keeps only a reference to the look-and-feel, which is a member of this
        // fixture and is about to be destroyed.
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    LookAndFeelVostrel lookAndFeel;
};

// A left-button press and release at the button's centre, as the mouse source
// delivers them.
void click(juce::Button& button)
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    // The press position equals the current position and the event is marked as not dragged, with
    // a click count of 1, so it describes a plain single click.
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), centre,
                                 juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &button, &button, now, centre, now, 1, false);
    // JUCE's Button narrows the access of its mouse handlers, while Component declares them
    // public; calling through the base still reaches the button's overrides.
    juce::Component& component = button;
    component.mouseDown(event);
    // A JUCE button triggers on release by default, so the press alone would not count as a click.
    component.mouseUp(event);
}

std::vector<juce::Rectangle<int>> boundsOf(const std::vector<std::unique_ptr<juce::Button>>& buttons)
{
    std::vector<juce::Rectangle<int>> result;
    for (const auto& button : buttons)
        result.push_back(button->getBounds());
    return result;
}

// A vector of pointers to a derived button does not convert to a vector of pointers to
// juce::Button, so selectors that keep their buttons under a concrete type need this template. For
// plain juce::Button the overload above is preferred.
template <typename Owned>
std::vector<juce::Rectangle<int>> boundsOf(const std::vector<std::unique_ptr<Owned>>& buttons)
{
    std::vector<juce::Rectangle<int>> result;
    for (const auto& button : buttons)
        result.push_back(button->getBounds());
    return result;
}

// Expected bounds for buttons that differ only in x: row({0, 30}, 5, 28, 18) gives {0, 5, 28, 18}
// and {30, 5, 28, 18}.
std::vector<juce::Rectangle<int>> row(std::initializer_list<int> xs, int y, int w, int h)
{
    std::vector<juce::Rectangle<int>> result;
    for (const int x : xs)
        result.emplace_back(x, y, w, h);
    return result;
}

// The size is set last because setSize() is what triggers the layout, which then finds the gap,
// the placement and all five buttons in place. The five take 5 * 34 = 170 px without gaps, the sum
// the row cases are built on.
std::unique_ptr<RadioButtonSelector> fiveTextButtons(int width, int height, int gap, int placement)
{
    auto selector = std::make_unique<RadioButtonSelector>("Mode");
    selector->buttonBounds = {0, 0, 34, 24};
    selector->gap = gap;
    selector->labelPlacement = placement;
    for (const char* text : {"A", "B", "C", "D", "E"})
        selector->addTextButton(text);
    selector->setSize(width, height);
    return selector;
}

TEST_F(SelectorsTest, LayoutsPlaceButtonsAndLabels)
{
    // One row of the layout table. The selectors have different types and keep their buttons in
    // different members, so each row brings its own functions to build one and to read its bounds.
    // The casts are to references: a function paired with the wrong selector throws instead of
    // reading the wrong object.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<juce::Component>()> make;
        std::function<std::vector<juce::Rectangle<int>>(juce::Component&)> buttons;
        std::vector<juce::Rectangle<int>> expected;
        std::function<juce::Rectangle<int>(juce::Component&)> label;
        juce::Rectangle<int> expectedLabel;
    };
    const auto radioButtons = [](juce::Component& c) {
        return boundsOf(dynamic_cast<RadioButtonSelector&>(c).buttons);
    };
    const auto radioLabel = [](juce::Component& c) { return dynamic_cast<RadioButtonSelector&>(c).label.getBounds(); };
    const auto noLabel = [](juce::Component&) { return juce::Rectangle<int>(); };
    // In the first row the buttons need 170 of 200 px and the label gets the 30 that remain. With
    // a gap of 2 each button advances by 36, so the centred block is 5 * 36 = 180 wide and starts
    // at 10, its first button 2 further in; vertically, label and buttons take 20 + 24 = 44 of 60,
    // which starts them at 8. At the left the label is 4 * 36 + 34 = 178 wide. A hidden label has
    // empty bounds, yet the buttons stay where they were with a label at the left.
    const std::vector<Case> cases = {
        {"row, label at the left", [] { return fiveTextButtons(200, 24, 0, 0); }, radioButtons,
         row({30, 64, 98, 132, 166}, 0, 34, 24), radioLabel, {0, 0, 30, 24}},
        {"row, label above, block centred", [] { return fiveTextButtons(200, 60, 2, 2); }, radioButtons,
         row({12, 48, 84, 120, 156}, 28, 34, 24), radioLabel, {10, 8, 180, 20}},
        {"row, label above at the left", [] { return fiveTextButtons(300, 60, 2, 3); }, radioButtons,
         row({0, 36, 72, 108, 144}, 20, 34, 24), radioLabel, {0, 0, 178, 20}},
        {"row, label hidden", [] { return fiveTextButtons(200, 24, 0, 4); }, radioButtons,
         row({30, 64, 98, 132, 166}, 0, 34, 24), radioLabel, {0, 0, 0, 0}},
        {"trigger modes in 147 px",
         [] {
             // Five buttons of 34 px do not fit into 147. The last four are packed against the
             // right edge, 113 + 34 = 147, while the first starts outside at -11 and overlaps the
             // second. The label is left without width.
             auto selector = std::make_unique<TriggerModeSelector>();
             selector->setSize(147, 24);
             return selector;
         },
         radioButtons, row({-11, 11, 45, 79, 113}, 0, 34, 24), radioLabel, {0, 0, 0, 24}},
        {"grid of three columns, label above",
         [] {
             // Six buttons in three columns make two rows. They are numbered down each column
             // before the next one starts, so button 1 lies under button 0 and button 2 opens the
             // second column. Columns are 150 / 3 = 50 apart, rows 22.
             auto selector = std::make_unique<RadioButtonSelector>("Grid");
             selector->layoutMode = 1;
             selector->labelPlacement = 2;
             selector->columns = 3;
             selector->buttonBounds = {0, 0, 30, 20};
             for (int i = 0; i < 6; ++i)
                 selector->addTextButton(juce::String(i));
             selector->setSize(150, 70);
             return selector;
         },
         radioButtons,
         {{9, 20, 30, 20}, {9, 42, 30, 20}, {59, 20, 30, 20}, {59, 42, 30, 20}, {109, 20, 30, 20}, {109, 42, 30, 20}},
         radioLabel, {0, 0, 150, 20}},
        {"grid of two columns, label at the left",
         [] {
             // At the left the label takes 80 of the 200 px and the full height, and the two
             // columns share what remains. The numbering again runs down the columns.
             auto selector = std::make_unique<RadioButtonSelector>("Grid");
             selector->layoutMode = 1;
             selector->labelPlacement = 0;
             selector->columns = 2;
             selector->buttonBounds = {0, 0, 30, 20};
             for (int i = 0; i < 4; ++i)
                 selector->addTextButton(juce::String(i));
             selector->setSize(200, 50);
             return selector;
         },
         radioButtons, {{116, 0, 30, 20}, {116, 22, 30, 20}, {175, 0, 30, 20}, {175, 22, 30, 20}}, radioLabel,
         {0, 0, 80, 50}},
        {"LFO waveforms in 100 px",
         [] {
             // Whole pixels only: 100 / 7 gives 14 for each button, so 2 px at the right stay
             // unused. The buttons are 20 high although 30 are offered.
             auto selector = std::make_unique<SelectLFOWaveform>();
             selector->setSize(100, 30);
             return selector;
         },
         [](juce::Component& c) { return boundsOf(dynamic_cast<SelectLFOWaveform&>(c).waveformButtons); },
         row({0, 14, 28, 42, 56, 70, 84}, 0, 14, 20), noLabel, {}},
        {"bass drum, two rows of three",
         [] {
             // Each cell is 90 / 3 = 30 by 40 / 2 = 20 and the button is 2 px smaller both ways.
             // Unlike in the grid above, the numbering runs along a row first.
             auto selector = std::make_unique<BassDrumSharpWaveformSelector>();
             selector->setSize(90, 40);
             return selector;
         },
         [](juce::Component& c) { return boundsOf(dynamic_cast<BassDrumSharpWaveformSelector&>(c).waveformButtons); },
         {{0, 0, 28, 18}, {30, 0, 28, 18}, {60, 0, 28, 18}, {0, 20, 28, 18}, {30, 20, 28, 18}, {60, 20, 28, 18}},
         noLabel, {}},
        {"bass drum, one row under its caption",
         [] {
             // The caption occupies y from 2 to 22 and the buttons start at 23. Across, the cells
             // are 30 px wide with buttons of 28, as in the selector with two rows.
             auto selector = std::make_unique<BassDrumWaveformSelector>();
             selector->setSize(90, 50);
             return selector;
         },
         [](juce::Component& c) { return boundsOf(dynamic_cast<BassDrumWaveformSelector&>(c).waveformButtons); },
         row({0, 30, 60}, 23, 28, 24),
         [](juce::Component& c) { return dynamic_cast<BassDrumWaveformSelector&>(c).label.getBounds(); },
         {0, 2, 90, 20}},
        {"banks in 200 px",
         [] {
             // Eight visible banks share 200 px, 25 each, of which the button fills 23.
             auto selector = std::make_unique<BankButtons>("Sound");
             selector->setSize(200, 20);
             return selector;
         },
         [](juce::Component& c) {
             auto& banks = dynamic_cast<BankButtons&>(c);
             std::vector<juce::Rectangle<int>> result;
             // The loop stops at visibleCount because slots past the visible banks can be null.
             for (int i = 0; i < banks.visibleCount; ++i)
                 result.push_back(banks.bankButtons[static_cast<size_t>(i)]->getBounds());
             return result;
         },
         row({0, 25, 50, 75, 100, 125, 150, 175}, 0, 23, 20), noLabel, {}},
        {"filter types, the last one takes the rest",
         [] {
             // 100 / 3 gives 33 for the first two, and the last gets 100 - 66 = 34, so no strip at
             // the right stays uncovered, in contrast to the waveform buttons.
             auto selector = std::make_unique<vostrel::SelectFilterType>(std::vector<int>{0, 7, 9});
             selector->setSize(100, 30);
             return selector;
         },
         [](juce::Component& c) {
             std::vector<juce::Rectangle<int>> result;
             for (auto& entry : dynamic_cast<vostrel::SelectFilterType&>(c).entries)
                 result.push_back(entry.first->getBounds());
             return result;
         },
         {{0, 0, 33, 20}, {33, 0, 33, 20}, {66, 0, 34, 20}}, noLabel, {}},
    };
    for (const auto& c : cases)
    {
        // A fresh selector for each row, so no layout depends on the one before it.
        auto selector = c.make();
        EXPECT_EQ(c.buttons(*selector), c.expected) << c.what;
        EXPECT_EQ(c.label(*selector), c.expectedLabel) << c.what;
    }
}

TEST_F(SelectorsTest, RadioSelectorSendsOneMessagePerClick)
{
    auto selector = fiveTextButtons(200, 24, 0, 0);
    ChangeMessageCounter messages(*selector);
    // Nothing may be pending from construction, or the counts below would not belong to the clicks
    // alone. No button is on at the start either.
    EXPECT_EQ(messages.take(), 0);
    for (const auto& button : selector->buttons)
        EXPECT_FALSE(button->getToggleState());

    click(*selector->buttons[2]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(selector->getSelectedIndex(), 2);
    // Clicking the button that is already on tells the owner again.
    click(*selector->buttons[2]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_TRUE(selector->buttons[2]->getToggleState());
    // The button the radio group switches off does not tell the owner too.
    click(*selector->buttons[0]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(selector->getSelectedIndex(), 0);
    EXPECT_FALSE(selector->buttons[2]->getToggleState());

    // The second argument decides whether the owner is told. The selection and the buttons change
    // in both cases.
    selector->setSelectedIndex(4, false);
    EXPECT_EQ(messages.take(), 0);
    EXPECT_EQ(selector->getSelectedIndex(), 4);
    // Checks the four others as well as the chosen one, since the radio group has to switch off
    // the earlier button without a click.
    for (size_t i = 0; i < selector->buttons.size(); ++i)
        EXPECT_EQ(selector->buttons[i]->getToggleState(), i == 4) << i;
    selector->setSelectedIndex(1, true);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_TRUE(selector->buttons[1]->getToggleState());
    EXPECT_FALSE(selector->buttons[4]->getToggleState());

    // A button that is not the selector's own is ignored.
    juce::TextButton stranger("x");
    selector->buttonClicked(&stranger);
    EXPECT_EQ(messages.take(), 0);
    EXPECT_EQ(selector->getSelectedIndex(), 1);
}

TEST_F(SelectorsTest, RadioSelectorButtonsAreSetUpAsARadioGroup)
{
    // Holds one button of each kind, because the two take the hue differently: the icon button's
    // lit glyph turns into the bright hue colour, while the text button's lit caption ends up
    // white.
    RadioButtonSelector selector("Wave");
    selector.addTextButton("SAW");
    selector.addFontButton("X", getVostrelIconFont);
    EXPECT_EQ(selector.label.getText(), "Wave");
    EXPECT_EQ(selector.label.getJustificationType(), juce::Justification(juce::Justification::centred));
    for (const auto& button : selector.buttons)
    {
        EXPECT_EQ(button->getRadioGroupId(), 414141);
        EXPECT_EQ(button->getComponentID(), "selectorbtn");
        EXPECT_TRUE(button->getClickingTogglesState());
        EXPECT_TRUE(button->isVisible());
    }
    // Alpha 0: the buttons of a selector are drawn without an outline.
    EXPECT_EQ(selector.buttons[0]->findColour(actionButtonOutlineColourId), juce::Colour(0x00000000));

    // Called after both buttons were added, so it has to reach buttons that already exist.
    selector.setHue(3);
    const auto bright = lookAndFeel.getHueColours(3).bright;
    // The text button's own hue sets its lit caption back to white.
    EXPECT_EQ(selector.buttons[0]->findColour(actionButtonTextOnColourId), juce::Colour(0xfff0f0f0));
    EXPECT_EQ(selector.buttons[1]->findColour(colourfulFontButtonGlyphOnColourId), bright);
    // A cast across to the hue base, which juce::Button knows nothing about. Being a cast to a
    // reference, it throws if the button has no hue, which fails the test.
    EXPECT_EQ(dynamic_cast<HasHue&>(*selector.buttons[1]).hue, 3);
}

TEST_F(SelectorsTest, TriggerModesCarryTranslatedCaptionsAndTooltips)
{
    // Has to come before the selector is built, because the captions are translated during
    // construction. The table holds one caption and one tooltip only; texts without an entry fall
    // back to their source, so HOLD becomes HALTEN while FREE stays. JUCE takes ownership of the
    // object passed in.
    juce::LocalisedStrings::setCurrentMappings(new juce::LocalisedStrings(
        "language: Test\n\"HOLD\" = \"HALTEN\"\n\"Makes the LFO restart when triggered.\" = \"Neustart.\"\n", false));
    TriggerModeSelector selector;
    // An assertion rather than an expectation, as the loop below indexes five buttons and must not
    // run past a shorter list.
    ASSERT_EQ(selector.buttons.size(), 5u);
    const char* captions[] = {"FREE", "TRIG", "HALTEN", "ONE", "HALF"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(selector.buttons[i]->getButtonText(), captions[i]);
    EXPECT_EQ(selector.buttons[1]->getTooltip(), "Neustart.");
    EXPECT_EQ(selector.buttons[3]->getTooltip(), "Makes the LFO start from the beginning when triggered, run for one "
                                                 "cycle and then stop, similar to an envelope.");
    EXPECT_TRUE(selector.label.getTooltip().startsWith("Sets how the LFO will react when triggered."));
    // The label shows no text and still carries the tooltip for the whole selector.
    EXPECT_TRUE(selector.label.getText().isEmpty());

    selector.setHue(5);
    // The unlit caption takes a dimmed form of the bright hue colour.
    EXPECT_EQ(selector.buttons[0]->findColour(actionButtonTextColourId),
              dimmedHueColour(lookAndFeel.getHueColours(5).bright));
}

TEST_F(SelectorsTest, BankButtonsTrackTheBankAndTellEveryClick)
{
    BankButtons banks("Sound");
    ChangeMessageCounter messages(banks);
    EXPECT_EQ(banks.selectedBank, 0);
    // Names and button slots are kept for 16 banks, but here only the first eight slots hold a
    // button; slot 8 is null, so the loop below has to stop at 8.
    EXPECT_EQ(banks.bankNames.size(), 16);
    EXPECT_EQ(banks.bankButtons.size(), 16u);
    EXPECT_EQ(banks.bankButtons[8], nullptr);
    for (int i = 0; i < 8; ++i)
    {
        auto& button = *banks.bankButtons[static_cast<size_t>(i)];
        EXPECT_EQ(button.getButtonText(), banks.bankNames[i]);
        EXPECT_EQ(button.getComponentID(), juce::String(i));
        // Bank 0 counts as selected from the start although no button is lit: the initial
        // selection is not mirrored in the toggle states.
        EXPECT_FALSE(button.getToggleState());
        EXPECT_EQ(button.getTooltip(), "Click to view the sounds of this Bank.");
    }
    EXPECT_EQ(banks.bankButtons[7]->getButtonText(), "H");
    EXPECT_EQ(messages.take(), 0);

    click(*banks.bankButtons[3]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(banks.selectedBank, 3);
    // A bank switched off by its owner and then reported gives no bank.
    banks.bankButtons[3]->setToggleState(false, juce::dontSendNotification);
    // The switch-off above was silent, so this direct call is the only report. The handler reads
    // the button's toggle state: on gives the bank's index, off gives -1, and the owner is told in
    // both cases.
    banks.buttonClicked(banks.bankButtons[3].get());
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(banks.selectedBank, -1);

    // The tooltip depends on the name given to the constructor, and the letter case of that name
    // makes no difference.
    EXPECT_EQ(BankButtons("Kit").bankButtons[0]->getTooltip(), BankButtons("kit").bankButtons[0]->getTooltip());
}

TEST_F(SelectorsTest, FilterTypeButtonsShowTheirTypes)
{
    // The values are filter type ids, not positions: the button at position 2 stands for type 9,
    // and that is what getSelectedFilterType() returns after a click on it. The buttons follow the
    // order of the list.
    vostrel::SelectFilterType selector({0, 7, 9, 18});
    ChangeMessageCounter messages(selector);
    // Type 0 is reported before anything was chosen, while the loop below finds no button lit.
    EXPECT_EQ(selector.getSelectedFilterType(), 0);
    EXPECT_TRUE(selector.isOpaque());
    // The last id, 18, has neither glyph nor tooltip. It still gets a button, with both texts
    // empty.
    const char* glyphs[] = {"k", "OFF", "@", ""};
    const char* tooltips[] = {"Click to select the 2-Pole Low Pass filter with 12db/oct.",
                              "Click to disable the filter.", "Click to select the Low Pass Shelf filter.", ""};
    for (size_t i = 0; i < 4; ++i)
    {
        auto& button = *selector.entries[i].first;
        EXPECT_EQ(button.getButtonText(), glyphs[i]);
        EXPECT_EQ(button.getTooltip(), tooltips[i]);
        EXPECT_EQ(button.glyphHeight, 20);
        // Group 0 means no radio group in JUCE, so switching off the other buttons is left to the
        // selector itself, which the checks after the clicks confirm.
        EXPECT_EQ(button.getRadioGroupId(), 0);
        EXPECT_FALSE(button.getToggleState());
    }
    // The off caption keeps its size whatever height the button asks for.
    EXPECT_FLOAT_EQ(selector.entries[1].first->iconFont(40.0f).getHeight(), 13.0f);
    // The off button shows a word and not an icon, so it takes a text typeface.
    EXPECT_EQ(selector.entries[1].first->iconFont(5.0f).getTypefaceName(), "Grotesk Text 55");
    EXPECT_EQ(messages.take(), 0);

    click(*selector.entries[2].first);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(selector.getSelectedFilterType(), 9);
    // Clicking the selected button again leaves it on and tells the owner.
    click(*selector.entries[2].first);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_TRUE(selector.entries[2].first->getToggleState());
    EXPECT_FALSE(selector.entries[0].first->getToggleState());

    // Takes a type id, not a position, and has no notification argument: setting the type from
    // code is silent.
    selector.setSelectedFilterType(0);
    EXPECT_EQ(messages.take(), 0);
    EXPECT_TRUE(selector.entries[0].first->getToggleState());
    EXPECT_FALSE(selector.entries[2].first->getToggleState());
}

TEST_F(SelectorsTest, LfoWaveformSelection)
{
    SelectLFOWaveform selector;
    ChangeMessageCounter messages(selector);
    const char* glyphs[] = {"y", "X", "[", "~", "z", "{", "B"};
    for (size_t i = 0; i < 7; ++i)
    {
        auto& button = *selector.waveformButtons[i];
        EXPECT_EQ(button.getButtonText(), glyphs[i]);
        // Only the second glyph is raised by one pixel.
        EXPECT_EQ(button.glyphBottomInset, i == 1 ? 1 : 0);
        // A JUCE radio group covers buttons that share a parent, so the same id in another
        // selector does not interfere.
        EXPECT_EQ(button.getRadioGroupId(), 2);
        EXPECT_FALSE(button.getToggleState());
    }
    EXPECT_EQ(selector.waveformButtons[6]->getTooltip(),
              "Click to select the Random waveform for the LFO. (Start phase has no effect)");

    // Lights button 3 silently, so that the click on 5 below has an earlier selection to switch
    // off.
    selector.setSelectedWaveform(3, false);
    EXPECT_EQ(messages.take(), 0);
    EXPECT_TRUE(selector.waveformButtons[3]->getToggleState());
    click(*selector.waveformButtons[5]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(selector.getSelectedWaveform(), 5);
    EXPECT_FALSE(selector.waveformButtons[3]->getToggleState());
    // With a radio group a second click cannot switch the button off, and the owner is told again.
    click(*selector.waveformButtons[5]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_TRUE(selector.waveformButtons[5]->getToggleState());

    // Valid indices are 0 to 6. An index past the end throws before anything changes: no message
    // is sent even though one was asked for, and waveform 5 stays selected and lit.
    EXPECT_THROW(selector.setSelectedWaveform(7, true), std::out_of_range);
    EXPECT_EQ(messages.take(), 0);
    EXPECT_EQ(selector.getSelectedWaveform(), 5);
    EXPECT_TRUE(selector.waveformButtons[5]->getToggleState());

    selector.setHue(4);
    for (const auto& button : selector.waveformButtons)
        EXPECT_EQ(button->hue, 4);
}

TEST_F(SelectorsTest, BassDrumSelectorsLeaveTheSelectionToTheirButtons)
{
    BassDrumWaveformSelector three;
    BassDrumSharpWaveformSelector six;
    ChangeMessageCounter messages(three);
    // -1 means that no button is on, which is the state after construction.
    EXPECT_EQ(three.getSelectedIndex(), -1);
    EXPECT_EQ(six.getSelectedIndex(), -1);
    EXPECT_EQ(three.label.getText(), "Waveform");

    // Out-of-range indices are clamped here, where the LFO selector throws: with three buttons, 5
    // becomes 2 and -3 becomes 0. A negative index therefore does not clear the selection.
    three.setSelectedIndex(5);
    EXPECT_EQ(three.getSelectedIndex(), 2);
    three.setSelectedIndex(-3);
    EXPECT_EQ(three.getSelectedIndex(), 0);
    six.setSelectedIndex(4);
    EXPECT_EQ(six.getSelectedIndex(), 4);
    // Covers both calls on the selector with three buttons, the one the counter listens to:
    // setting the index from code tells nobody.
    EXPECT_EQ(messages.take(), 0);

    click(*three.waveformButtons[1]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(three.getSelectedIndex(), 1);

    // The buttons cover the selector and are what the mouse rests on, so the text has to be handed
    // on to each of them to be seen.
    six.setTooltip("Shape");
    EXPECT_EQ(six.getTooltip(), "Shape");
    for (const auto& button : six.waveformButtons)
        EXPECT_EQ(button->getTooltip(), "Shape");
    const char* glyphs[] = {"X", "S", "y", "Y", "~", "3"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(six.waveformButtons[i]->getButtonText(), glyphs[i]);
}
} // namespace
} // namespace linqora::widgets
