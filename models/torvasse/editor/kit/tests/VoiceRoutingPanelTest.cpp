// The kit tab's voice routing: the two masks shown, the masks the buttons
// write (and the kit setup record that carries them), the layout.

#include "models/torvasse/editor/kit/VoiceRoutingPanel.h"

#include "editor/core/TransmittingDataObject.h"
#include "models/torvasse/editor/kit/tests/KitTesting.h"
#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
using Rect = juce::Rectangle<int>;
using testing::Sent;

constexpr Sent kKitSetup{editor_core::kRecordCommand, Torvasse::KitSetupRecord::kRecordType, 0, Torvasse::KitSetupRecord::kBytes};

struct TorvasseVoiceRoutingPanelTest : testing::KitFixture
{
    TorvasseVoiceRoutingPanelTest()
    {
        panel.bindParameters();
        // The content of the "VOICE ROUTING" frame of a 1208 x 712 kit tab.
        panel.setBounds(0, 0, 396, 252);
        tick();
    }

    std::vector<bool> states(const std::vector<std::unique_ptr<VoiceRoutingPanel::VoiceRoutingButton>>& buttons)
    {
        std::vector<bool> out;
        for (auto& b : buttons)
            out.push_back(b->getToggleState());
        return out;
    }
    // The 12 main buttons, the 12 FX buttons and the two captions, in that order: 26 entries.
    std::vector<bool> visibility()
    {
        std::vector<bool> out;
        for (auto* group : {&panel.mainButtons, &panel.fxButtons})
            for (auto& b : *group)
                out.push_back(b->isVisible());
        out.push_back(panel.mainLabel.isVisible());
        out.push_back(panel.fxLabel.isVisible());
        return out;
    }
    // The kit setup record's masks as the unit gets them.
    std::vector<Sent> sendQueued()
    {
        // A changed mask waits in the kit as a pending update; processing it here puts the record
        // among those takeSent returns.
        kit.processPendingUpdates();
        return takeSent();
    }

    VoiceRoutingPanel panel{*rig.processor, kit};
};

// A set bit cuts the track, so a button is on where its bit is 0: bitsOff(4) is true but for index
// 2. The shift keeps the sign of a negative mask, so -2, with bit 0 alone clear, leaves the first
// button on and the other eleven off.
std::vector<bool> bitsOff(int mask)
{
    std::vector<bool> out;
    for (int i = 0; i < 12; ++i)
        out.push_back(((mask >> i) & 1) == 0);
    return out;
}

// The global switch goes by the sign of the main mask; the FX mask has no say in it.
struct MaskCase
{
    int main;
    int fx;
    bool global;
    std::vector<bool> mainOn;
    std::vector<bool> fxOn;
};

TEST_F(TorvasseVoiceRoutingPanelTest, TheMasksShowAsTheUnitReportsThem)
{
    const std::vector<bool> all(12, true);
    const std::vector<bool> none(12, false);
    // 0x0A0F has bits 0 to 3, 9 and 11 set, so main keeps tracks 5 to 9 and 11; 0x0500 takes
    // tracks 9 and 11 from FX.
    const MaskCase cases[] = {
        {-1, 5, true, all, all},           // global: every button on, whatever the FX mask
        {0, 4095, false, all, none},       // everything to main, nothing to FX
        {4, 0, false, bitsOff(4), all},    // track 3 cut from main
        {0x0A0F, 0x0500, false, bitsOff(0x0A0F), bitsOff(0x0500)},
        // Negative but not -1: on, the buttons follow the bits. The kit
        // keeps no such value, so it comes as the report itself.
        {-2, 0, true, bitsOff(-2), all},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.main) + " " + juce::String(c.fx));
        fromUnit(kit, Kit_TrackMuteFromFxMask, c.fx);
        if (c.main >= -1)
            fromUnit(kit, Kit_TrackMuteFromMainMask, c.main);
        else
            panel.valueChanged(&kit, Kit_TrackMuteFromMainMask, c.main);
        EXPECT_EQ(panel.mainMask, c.main);
        EXPECT_EQ(panel.fxMask, c.fx);
        EXPECT_EQ(panel.useGlobalButton.getToggleState(), c.global);
        EXPECT_EQ(states(panel.mainButtons), c.mainOn);
        EXPECT_EQ(states(panel.fxButtons), c.fxOn);
        // Buttons and captions come and go together: they are hidden while the main mask is
        // negative.
        EXPECT_EQ(visibility(), std::vector<bool>(26, ! c.global));
    }
}

TEST_F(TorvasseVoiceRoutingPanelTest, BeforeTheFirstReportTheGlobalRoutingShows)
{
    // This panel is not bound, so no value of the kit reaches it and it shows the state it was
    // constructed with.
    VoiceRoutingPanel fresh(*rig.processor, kit);
    fresh.setBounds(0, 0, 396, 252);
    EXPECT_TRUE(fresh.useGlobalButton.getToggleState());
    for (auto& b : fresh.mainButtons)
        EXPECT_FALSE(b->isVisible());
}

TEST_F(TorvasseVoiceRoutingPanelTest, SwitchingTheGlobalRoutingWritesBothMasksFxFirst)
{
    // The FX mask starts at 5 under the global routing, so the 0 checked below must have been
    // written by the switch.
    fromUnit(kit, Kit_TrackMuteFromMainMask, -1);
    fromUnit(kit, Kit_TrackMuteFromFxMask, 5);
    takeSent();

    panel.useGlobalButton.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(kit, Kit_TrackMuteFromFxMask), 0);
    EXPECT_EQ(value(kit, Kit_TrackMuteFromMainMask), 0);
    // The panel waits for the listener's report.
    EXPECT_EQ(panel.mainMask, -1);
    tick();
    EXPECT_EQ(states(panel.mainButtons), std::vector<bool>(12, true));
    EXPECT_EQ(states(panel.fxButtons), std::vector<bool>(12, true));
    EXPECT_EQ(visibility(), std::vector<bool>(26, true));
    // Each mask goes out in the whole kit setup record.
    EXPECT_EQ(sendQueued(), (std::vector<Sent>{kKitSetup, kKitSetup}));

    // Switching on writes -1 to both masks, though the main mask alone decides whether the panel
    // shows the global routing.
    panel.useGlobalButton.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value(kit, Kit_TrackMuteFromFxMask), -1);
    EXPECT_EQ(value(kit, Kit_TrackMuteFromMainMask), -1);
    tick();
    EXPECT_EQ(visibility(), std::vector<bool>(26, false));
}

// The button counts from 0 and is also the number of its bit; before and written are whole masks.
struct ClickCase
{
    bool main;
    int button; // 0..11
    int before;
    int written;
};

TEST_F(TorvasseVoiceRoutingPanelTest, ARoutingButtonWritesTheMaskOfTheButtonsOff)
{
    // A click flips one bit: button 11 on 0x0004 adds 1 << 11 and gives 0x0804, and button 2 on
    // that clears bit 2 and leaves 0x0800. Button 5 on 4095, with all twelve tracks cut, clears
    // 0x20 and gives 4063.
    const ClickCase cases[] = {
        {true, 2, 0, 4},          // main 3 off with all others on
        {true, 11, 0x0004, 0x0804},
        {true, 2, 0x0804, 0x0800}, // back on
        {false, 0, 0, 1},
        {false, 5, 4095, 4095 & ~0x20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.main ? "main " : "fx ") + juce::String(c.button + 1));
        const auto& id = c.main ? Kit_TrackMuteFromMainMask : Kit_TrackMuteFromFxMask;
        const auto& other = c.main ? Kit_TrackMuteFromFxMask : Kit_TrackMuteFromMainMask;
        // In these cases the main mask is 0 or above before the click, so the panel is out of the
        // global routing and its buttons stand for the bits.
        fromUnit(kit, other, 0);
        fromUnit(kit, id, c.before);
        takeSent();
        auto& button = *(c.main ? panel.mainButtons : panel.fxButtons)[static_cast<size_t>(c.button)];
        button.setToggleState(! button.getToggleState(), juce::sendNotificationSync);
        EXPECT_EQ(value(kit, id), c.written);
        EXPECT_EQ(value(kit, other), 0);
        // No tick comes between the click and this check: a routing button updates the panel's own
        // mask at once, while the global switch waits for the report.
        EXPECT_EQ(c.main ? panel.mainMask : panel.fxMask, c.written);
        EXPECT_EQ(states(c.main ? panel.mainButtons : panel.fxButtons), bitsOff(c.written));
        // One record, since one mask was written; switching the global routing sends two.
        EXPECT_EQ(sendQueued(), std::vector<Sent>{kKitSetup});
    }
}

TEST_F(TorvasseVoiceRoutingPanelTest, UnboundItWritesNothing)
{
    // Unlike the fixture's panel this one gets no bindParameters call, so its clicks must stop in
    // the panel and leave the kit's two zeros as they are.
    VoiceRoutingPanel loose(*rig.processor, kit);
    fromUnit(kit, Kit_TrackMuteFromMainMask, 0);
    fromUnit(kit, Kit_TrackMuteFromFxMask, 0);
    loose.useGlobalButton.setToggleState(true, juce::sendNotificationSync);
    loose.mainButtons[0]->setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(kit, Kit_TrackMuteFromMainMask), 0);
    EXPECT_EQ(value(kit, Kit_TrackMuteFromFxMask), 0);
}

TEST_F(TorvasseVoiceRoutingPanelTest, LayoutAtTheKitTabsSize)
{
    fromUnit(kit, Kit_TrackMuteFromMainMask, 0);
    EXPECT_EQ(panel.useGlobalButton.getBounds(), Rect(8, 8, 380, 24));
    EXPECT_EQ(panel.mainLabel.getBounds(), Rect(27, 41, 152, 36));
    EXPECT_EQ(panel.fxLabel.getBounds(), Rect(217, 41, 152, 36));
    // Block of the main half at (23, 77), the FX half's at (213, 77).
    const std::pair<int, Rect> main[] = {{0, {27, 163, 30, 30}},  {3, {147, 163, 30, 30}},
                                         {4, {27, 123, 30, 30}},  {8, {27, 83, 30, 30}},
                                         {11, {147, 83, 30, 30}}};
    // Cells are 40 x 40, and a button starts 4 right of and 6 below its cell's corner: k = 3 gives
    // x 23 + 3 * 40 + 4 = 147, and the bottom row y 77 + 2 * 40 + 6 = 163. The FX half is the same
    // moved right by 190, half of what 396 leaves after two margins of 8.
    for (const auto& [k, r] : main)
    {
        EXPECT_EQ(panel.mainButtons[static_cast<size_t>(k)]->getBounds(), r) << k;
        EXPECT_EQ(panel.fxButtons[static_cast<size_t>(k)]->getBounds(), r.translated(190, 0)) << k;
    }
}

TEST_F(TorvasseVoiceRoutingPanelTest, NothingGoesNegativeAtNoSize)
{
    fromUnit(kit, Kit_TrackMuteFromMainMask, 0);
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{10, 30}, std::pair{100, 60}})
    {
        SCOPED_TRACE(juce::String(w) + " x " + juce::String(h));
        panel.setBounds(0, 0, w, h);
        testing::expectNothingNegative(panel);
    }
}

TEST_F(TorvasseVoiceRoutingPanelTest, Picture)
{
    // 0x0804 leaves main buttons 3 and 12 off, and 0x0F00 the top row of the FX half, 9 to 12.
    fromUnit(kit, Kit_TrackMuteFromMainMask, 0x0804);
    fromUnit(kit, Kit_TrackMuteFromFxMask, 0x0F00);
    panel.setHue(4);
    linqora::testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "voice-routing.png");
}
} // namespace
} // namespace linqora::torvasse
