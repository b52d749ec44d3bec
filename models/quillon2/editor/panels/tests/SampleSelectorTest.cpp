// The sample slot chooser over the Quillon II's settings: its layout as
// tables, the bank row, what reaches the owner and what only refreshes the
// list, and a picture.

#include "models/quillon2/editor/panels/SampleSelector.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/SettingsDataObject.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::quillon2
{
namespace
{
using quillon2::testing::Quillon2Rig;
using widgets::testing::ChangeMessageCounter;
using R = juce::Rectangle<int>;
using Selector = SampleSelector<Ferrowane::Settings>;

struct SampleSelectorTest : ::testing::Test
{
    // The look is given to the selector itself and not to the desktop, so the widgets under it
    // find it through their parent.
    SampleSelectorTest() { selector.setLookAndFeel(&lookAndFeel); }
    // Detached before the members are destroyed, so the selector does not refer to the look while
    // it goes.
    ~SampleSelectorTest() override { selector.setLookAndFeel(nullptr); }

    // Item ids start at 1 and the box's indices at 0. As slot 0 has id 1, slot n is found under id
    // n + 1.
    juce::String itemText(int id) { return selector.sampleComboBox.combo.getItemText(id - 1); }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
    // A reference into the rig's processor, so the rig must be declared before it and the selector
    // after it.
    Ferrowane::Settings& settings = rig.processor->getSettings();
    Selector selector{settings};
};

TEST_F(SampleSelectorTest, TheLayoutAtItsWorkedWidths)
{
    struct Case
    {
        int w, h;
        R label, banks, list;
    };
    // Worked out for 400: the caption takes 56, the bank row 136, and the list starts after a gap
    // of 16 at 208, leaving 192. At 40 no room is left after the caption, so the row centres on x
    // 40 and starts at 40 - 68 = -28. The list then starts 16 past the selector's own edge and has
    // no width. Vertically the row is centred too: (30 - 16) / 2 = 7.
    const Case cases[] = {
        // Room for the row after the caption; nothing left for the list.
        {200, 24, {0, 0, 56, 24}, {56, 4, 136, 16}, {208, 0, 0, 24}},
        // 44 px of room: the row centres on it and overhangs by 46 each side.
        {100, 24, {0, 0, 56, 24}, {10, 4, 136, 16}, {116, 0, 0, 24}},
        {400, 24, {0, 0, 56, 24}, {56, 4, 136, 16}, {208, 0, 192, 24}},
        {40, 30, {0, 0, 40, 30}, {-28, 7, 136, 16}, {56, 0, 0, 30}},
        {0, 0, {0, 0, 0, 0}, {-68, -8, 136, 16}, {16, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        selector.setSize(c.w, c.h);
        EXPECT_EQ(selector.label.getBounds(), c.label);
        EXPECT_EQ(selector.bankSelector.getBounds(), c.banks);
        EXPECT_EQ(selector.sampleComboBox.getBounds(), c.list);
    }
}

TEST_F(SampleSelectorTest, ConstructionGivesTheChildrenTheirLookAndStartsTheList)
{
    // An id of 0 means no selection in a JUCE combo box, so the first item needs 1.
    EXPECT_EQ(selector.firstItemId, 1);
    EXPECT_EQ(selector.bankCount, 8);
    EXPECT_EQ(selector.label.getText(), "RAM Bank:");
    EXPECT_EQ(selector.label.getJustificationType(), juce::Justification::centredLeft);
    const auto& entry = widgets::LookAndFeelVostrel::makeHuePalette()[9];
    // Both children take their colour from the same palette entry, the bank row the medium shade
    // and the list the dim one.
    EXPECT_EQ(selector.bankSelector.findColour(widgets::actionButtonColourId), entry.medium);
    EXPECT_EQ(selector.sampleComboBox.combo.backgroundColour, entry.dim);
    // The first refresh is asked for at once: slot 0 reads "OFF".
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return itemText(1) == "000: OFF"; })) << itemText(1);
}

TEST_F(SampleSelectorTest, TheBankRowSharesItsWidthAndKeepsOneBankOn)
{
    auto& banks = selector.bankSelector;
    ASSERT_EQ(banks.buttons.size(), 8u);
    const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(banks.buttons[i]->getButtonText(), letters[i]);
        EXPECT_EQ(banks.buttons[i]->getRadioGroupId(), BankSelector::kRadioGroup);
        // Bank A is on from the start, and the common radio group checked above is what lets one
        // button switch the others off.
        EXPECT_EQ(banks.buttons[i]->getToggleState(), i == 0);
        EXPECT_TRUE(banks.buttons[i]->isVisible());
    }
    EXPECT_EQ(banks.getSelectedIndex(), 0);

    struct Case
    {
        int w, share;
    };
    // The share is the width divided by eight, rounded down: 140 gives 17 and leaves 4 px unused
    // at the right. A button is one pixel narrower than its share, which makes the gap. At a share
    // of 0 that would be -1, hence the floor at 0 in the expected width.
    for (const auto& c : {Case{136, 17}, Case{140, 17}, Case{7, 0}, Case{0, 0}})
    {
        SCOPED_TRACE(c.w);
        banks.setSize(c.w, 16);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(banks.buttons[i]->getBounds(),
                      R(static_cast<int>(i) * c.share, 0, std::max(c.share - 1, 0), 16));
    }
}

// The row passes hue and tooltip on to its buttons, so they are read back from the buttons and not
// just from the row.
TEST_F(SampleSelectorTest, TheBankRowsHueAndTooltipReachEveryButton)
{
    auto& banks = selector.bankSelector;
    banks.setHue(3);
    const auto face = widgets::LookAndFeelVostrel::makeHuePalette()[3].dim;
    for (auto& button : banks.buttons)
    {
        EXPECT_EQ(button->hue, 3);
        EXPECT_EQ(button->findColour(widgets::actionButtonColourId), face);
    }
    banks.setTooltip("Pick a bank");
    EXPECT_EQ(banks.getTooltip(), "Pick a bank");
    for (auto& button : banks.buttons)
        EXPECT_EQ(button->getTooltip(), "Pick a bank");
}

// Counts messages at two places: the bank row tells the selector, and the selector tells its
// owner.
TEST_F(SampleSelectorTest, ABankAndThenASlotTellTheOwnerTwice)
{
    ChangeMessageCounter owner(selector);
    ChangeMessageCounter bankRow(selector.bankSelector);
    selector.bankSelector.buttons[3]->triggerClick();
    // triggerClick posts the click instead of performing it, so the messages have to run before
    // the new bank can be seen.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return selector.bankSelector.getSelectedIndex() == 3; }));
    EXPECT_TRUE(selector.bankSelector.buttons[3]->getToggleState());
    EXPECT_FALSE(selector.bankSelector.buttons[0]->getToggleState());
    EXPECT_EQ(bankRow.take(), 1);

    selector.sampleComboBox.combo.setSelectedId(6, juce::sendNotificationSync);
    // One message for the bank and one for the slot. The count was not taken in between, so both
    // are still in it.
    EXPECT_EQ(owner.take(), 2);
    EXPECT_EQ(selector.sampleComboBox.combo.getSelectedId(), 6);

    // Another box the selector does not own is not its business.
    juce::ComboBox other;
    // Handed to the listener method directly with a box that is not the selector's. The count was
    // reset by the last take, so 0 means that no new message followed.
    selector.comboBoxChanged(&other);
    EXPECT_EQ(owner.take(), 0);
}

TEST_F(SampleSelectorTest, ANewSlotTableOrSampleNameRefreshesTheListAndTellsNobody)
{
    // Lets the first refresh finish before the owner is counted, so it cannot be mixed up with the
    // refreshes under test.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return itemText(1) == "000: OFF"; }));
    ChangeMessageCounter owner(selector);

    // The unit lists slot 5 with a sample whose name is not known yet.
    auto record = std::make_unique<Ferrowane::settings_t>();
    *record = {};
    // The same 0xCAFE is the key the name is stored under below. Until it is known the item shows
    // a placeholder; slot 5 is read as item id 6.
    record->sampleSlots[5].words[1] = 0xCAFE;
    settings.updateFromDevice(*record);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return itemText(6) == "005: <wait>"; })) << itemText(6);

    // Then the name arrives.
    settings.getSampleInfoCache().storeName(0xCAFE, "KICK 01");
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return itemText(6) == "005: KICK 01"; })) << itemText(6);
    // Two refreshes have changed the list by now, and neither may look like a choice of the user
    // to the owner.
    EXPECT_EQ(owner.take(), 0);
}

TEST_F(SampleSelectorTest, ZeroByZeroAndAPicture)
{
    widgets::testing::expectNoNegativeSizes(selector, {{0, 0}, {1, 1}, {60, 10}, {400, 24}});
    selector.setSize(0, 0);
    // Called by hand as well, so the layout at zero size runs even if setSize found nothing to
    // change.
    selector.resized();

    selector.setSize(420, 24);
    selector.setHue(3); // as a track's tab gives it
    selector.bankSelector.buttons[2]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return selector.bankSelector.getSelectedIndex() == 2; }));
    // The items must exist before one can be selected by id, so the picture waits for the list to
    // be filled.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return itemText(1) == "000: OFF"; }));
    // Sets the shown item without a notification, as nothing here is meant to act on the choice.
    selector.sampleComboBox.combo.setSelectedId(1, juce::dontSendNotification);
    testsupport::writeAndCheckPicture(selector, juce::File(LINQORA_PANEL_PICTURES), "sample-selector.png");
}
} // namespace
} // namespace linqora::quillon2
