// The send effects page's sections and layout, and the compressor routing
// matrix on the Quillon II's own FX data object and sounds: the mask shown
// and written whole, the input pair linked in stereo, a MIDI track's button
// unavailable, its layout and pictures.

#include "models/quillon2/editor/panels/SendFxPage.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/editor/panels/tests/SendFxTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using gui_widgets::CompressorRoutingPanel;
using gui_widgets::RoutingButtons;
using gui_widgets::SendFx;
using testing::Quillon2Rig;

// The panel is told that this machine type means MIDI, and the tests store the same number in a
// track's sound, so both must use this constant.
constexpr int kMidiMachine = 5;

juce::File pictureFolder() { return testing::sendFxPictureFolder(); }
using testing::EditorLook;
using testing::text;

// The look is in force before anything here or in a derived fixture is built. The rig sits in this
// base too, so it is still alive while a derived fixture's page or panel is destroyed.
struct PageTest : ::testing::Test, EditorLook
{
    Quillon2Rig rig;
    editor_core::MachineDataObject& fx = rig.kit().getFx();
};

struct SendFxPageTest : PageTest
{
    SendFx page{[this](editor_core::MachineDataObject& data, const juce::Identifier& id) { return rig.make(data, id); },
                fx};
};

TEST_F(SendFxPageTest, TheSectionsAreTitledAndHoldTheirPanels)
{
    EXPECT_EQ(page.chorusSection.heading.getText(), "CHORUS");
    EXPECT_EQ(page.delaySection.heading.getText(), "DELAY");
    EXPECT_EQ(page.reverbSection.heading.getText(), "REVERB");
    EXPECT_EQ(page.chorusSection.getContent(), &page.chorus);
    EXPECT_EQ(page.delaySection.getContent(), &page.delay);
    EXPECT_EQ(page.reverbSection.getContent(), &page.reverb);
    EXPECT_TRUE(page.isOpaque());
}

TEST_F(SendFxPageTest, TheLayoutCapsTheChorusAndGivesTheDelayItsFixedWidth)
{
    struct Case
    {
        int width;
        int height;
        juce::Rectangle<int> chorus;
        juce::Rectangle<int> delay;
        juce::Rectangle<int> reverb;
    };
    // Margins and gaps are 4 px. 700 high leaves 692, halved around one gap to (692 - 4) / 2 =
    // 344, so the lower half starts at 4 + 344 + 4 = 352. The delay ends at 4 + 587 = 591, and the
    // reverb runs from 595 to 1196, which is 601. At 500 wide the inner 492 is below both 522 and
    // 587, so the reverb is left with nothing.
    const Case cases[] = {
        {1200, 700, {4, 4, 522, 344}, {4, 352, 587, 344}, {595, 352, 601, 344}},
        // Narrow: the chorus takes the top half's full width, the delay all
        // that is left below.
        {500, 700, {4, 4, 492, 344}, {4, 352, 492, 344}, {500, 352, 0, 344}},
        {0, 0, {4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        page.setSize(c.width, c.height);
        const std::pair<juce::Component*, juce::Rectangle<int>> sections[] = {
            {&page.chorusSection, c.chorus}, {&page.delaySection, c.delay}, {&page.reverbSection, c.reverb}};
        for (const auto& [section, expected] : sections)
        {
            // An empty section's place along the cut does not matter.
            if (expected.isEmpty())
                EXPECT_TRUE(section->getBounds().isEmpty()) << section->getName();
            else
                EXPECT_EQ(text(section->getBounds()), text(expected)) << section->getName();
        }
    }
}

// ---------------------------------------------------------------------------

struct CompressorRoutingPanelTest : PageTest
{
    // The panel is made in the body because its machine type handles are first collected in a
    // loop. They go in by track order, which has to match the button ids.
    CompressorRoutingPanelTest()
    {
        std::vector<std::shared_ptr<GuiParameterIfc>> machines;
        for (int track = 0; track < kTrackCount; ++track)
            machines.push_back(rig.make(rig.sound(track), Sound_MachineType));
        panel = std::make_unique<CompressorRoutingPanel>(rig.make(fx, FX_IdCompressorRoutingMask),
                                                         rig.make(fx, FX_ExtInDualMono), machines, kMidiMachine);
    }

    // at() throws for an id the matrix does not hold, so a missing button ends the test instead of
    // going unnoticed.
    RoutingButtons::RoutingButton& button(std::uint64_t id) { return *panel->matrix.buttonsById.at(id).button; }

    // -1 equals none of the masks expected here, so a missing value cannot pass for a written one.
    int storedMask() { return effects.stored(FX_IdCompressorRoutingMask).value_or(-1); }

    // The FX track and the fifth track's sound (button id 4), as the unit
    // drives them.
    testing::DataObjectDriver effects{rig, fx};
    testing::DataObjectDriver trackFive{rig, rig.sound(4)};

    std::unique_ptr<CompressorRoutingPanel> panel;
};

TEST_F(CompressorRoutingPanelTest, TheMatrixHoldsTheTracksTheInputsAndTheEffects)
{
    EXPECT_EQ(panel->matrix.title, "COMPRESSOR");
    ASSERT_EQ(panel->matrix.buttonsById.size(), 19u);
    for (std::uint64_t id = 0; id < 16; ++id)
        EXPECT_EQ(button(id).text, juce::String(id + 1));
    EXPECT_EQ(button(16).text, "L");
    EXPECT_EQ(button(17).text, "R");
    EXPECT_EQ(button(18).text, "FX");
    EXPECT_EQ(panel->matrix.pairedIds, (std::set<std::uint64_t>{16, 17}));
}

// "L" clicked over a mask of track 1 and the effects, with the inputs as two
// mono ones (1) or one stereo pair (0): the whole mask is written.
struct InputClickCase
{
    int dualMono;
    // The state both input buttons should show: 0 as two mono inputs, 1 as a linked pair. The MIDI
    // case further down adds 2 for an unavailable button.
    int state;
    int written;
};

struct CompressorRoutingClickTest : CompressorRoutingPanelTest, ::testing::WithParamInterface<InputClickCase>
{
};

TEST_P(CompressorRoutingClickTest, TheMaskShowsItsBitsAndAClickWritesItWholeTheStereoPairTogether)
{
    const auto& c = GetParam();
    // A button's id is its bit in the mask: 0x40001 is bit 18, the effects, and bit 0, track 1.
    // Clicking L adds bit 16 to give 0x50001; in stereo bit 17 comes with it, 0x30000 together, to
    // give 0x70001.
    effects.fromUnit(FX_IdCompressorRoutingMask, 0x40001);
    for (std::uint64_t id = 0; id < 19; ++id)
        EXPECT_EQ(button(id).getToggleState(), id == 0 || id == 18) << id;

    effects.fromUnit(FX_ExtInDualMono, c.dualMono * effects.step(FX_ExtInDualMono));
    EXPECT_EQ(button(16).state, c.state);
    EXPECT_EQ(button(17).state, c.state);
    // Calling onClick directly skips JUCE's own click handling, so the lit state checked below has
    // to come from the mask and not from the button toggling itself.
    button(16).onClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return storedMask() == c.written; })) << storedMask();
    EXPECT_TRUE(button(16).getToggleState());
    EXPECT_EQ(button(17).getToggleState(), c.dualMono == 0);
}

INSTANTIATE_TEST_SUITE_P(DualMonoAndStereo, CompressorRoutingClickTest,
                         ::testing::Values(InputClickCase{1, 0, 0x50001}, InputClickCase{0, 1, 0x70001}));

TEST_F(CompressorRoutingPanelTest, AMidiTrackShowsItsButtonUnavailable)
{
    trackFive.fromUnit(Sound_MachineType, kMidiMachine);
    EXPECT_EQ(button(4).state, 2);
    // The neighbour stays at 0, which shows that a machine type reaches its own track's button and
    // not the one beside it.
    EXPECT_EQ(button(3).state, 0);
    trackFive.fromUnit(Sound_MachineType, 0);
    EXPECT_EQ(button(4).state, 0);
}

TEST_F(CompressorRoutingPanelTest, TheMatrixTakesThePanelLessItsMarginsAndItsPicture)
{
    panel->setSize(560, 170);
    EXPECT_EQ(text(panel->matrix.getBounds()), text({8, 8, 544, 154}));
    // With less room than the margins take, the matrix stays at 8, 8 and its size stops at 0. The
    // real size is then set again, as the picture needs it.
    panel->setSize(0, 0);
    EXPECT_EQ(text(panel->matrix.getBounds()), text({8, 8, 0, 0}));
    panel->setSize(560, 170);

    // 0x40005 is bits 0, 2 and 18, so the picture has tracks 1 and 3 and the effects lit, with
    // track 5 unavailable among the unlit ones.
    effects.fromUnit(FX_IdCompressorRoutingMask, 0x40005);
    trackFive.fromUnit(Sound_MachineType, kMidiMachine);
    panel->setHue(12);
    testsupport::writeAndCheckPicture(*panel, pictureFolder(), "sendfx-compressor-routing.png");
}
} // namespace
} // namespace linqora::quillon2
