/*
 * Tests ModulatorsPanel, which edits the FX track's modulation through a row of five source
 * buttons over a viewport that holds one page at a time. Each page is a ModulationTabContent bound
 * to the FX object, and all five can be reached at any time, so a page follows the unit even while
 * it has no parent. Most tests make a panel, click a button, let the queued messages run and then
 * compare viewport, buttons and pages. The look and feel is made the default before a panel is
 * built and taken back after the panel is gone.
 */
#include "models/brennic/editor/panels/ModulatorsPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/ModulationKeys.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using Source = ModulatorsPanel::Source;

// The order matters: buttonsOn fills its vector in this order, while expectShown and the tables of
// texts and bounds index by the enum's value. A source added or moved has to change in all of
// them.
const Source kAll[] = {ModulatorsPanel::velocity, ModulatorsPanel::aftertouch, ModulatorsPanel::modWheel,
                       ModulatorsPanel::pitchBend, ModulatorsPanel::breath};

struct BrennicModulatorsPanel : testing::SoundPanelFixture
{
    // The buttons and pages take their colours from the family's look.
    widgets::LookAndFeelVostrel lookAndFeel;
    Brennic::Fx& fx = kit.getFx();

    // The look is in place before a test body makes a panel. The destructor's body takes it back
    // while the member still exists, and the panels, being locals of the tests, are gone by then.
    BrennicModulatorsPanel() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    ~BrennicModulatorsPanel() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    std::unique_ptr<ModulatorsPanel> make()
    {
        auto panel = std::make_unique<ModulatorsPanel>(*rig.processor);
        // Inside margins of 8 this leaves 264 x 224: 20 for the button row and 204 for the
        // viewport.
        shown(*panel, 280, 240);
        return panel;
    }

    // Lets the queued messages run so that the switch of pages can be checked right after the
    // click. A failing ASSERT ends this helper alone, not the calling test.
    static void clickOn(juce::Button& button)
    {
        widgets::testing::click(button);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }

    static std::vector<bool> buttonsOn(ModulatorsPanel& panel)
    {
        std::vector<bool> on;
        for (Source source : kAll)
            on.push_back(panel.buttonOf(source).getToggleState());
        return on;
    }

    // Exactly one page in the viewport, the others nowhere on screen.
    static void expectShown(ModulatorsPanel& panel, Source shown)
    {
        EXPECT_EQ(panel.getViewport().getViewedComponent(), &panel.pageOf(shown));
        for (Source source : kAll)
        {
            SCOPED_TRACE(static_cast<int>(source));
            // A page that is not shown has no parent, yet pageOf still returns it, so taking a
            // page out of the viewport must not delete it.
            EXPECT_EQ(panel.pageOf(source).getParentComponent() != nullptr, source == shown);
            // Pages keep this size shown or not. Their 188 is the viewport's 204 less 16, low
            // enough to need no scroll bar.
            EXPECT_EQ(panel.pageOf(source).getBounds(), juce::Rectangle<int>(0, 0, 264, 188));
        }
        // Comparing the whole row catches a second button left on as well as the wanted one being
        // off.
        std::vector<bool> on(std::size(kAll), false);
        on[static_cast<size_t>(shown)] = true;
        EXPECT_EQ(buttonsOn(panel), on);
    }
};

TEST_F(BrennicModulatorsPanel, FiveSourceButtonsShowOnePageAtATimeVelocityFirst)
{
    auto panel = make();
    const char* const texts[] = {"Velocity", "Aftertouch", "Mod Wheel", "Pitch Bend", "Breath"};
    for (Source source : kAll)
    {
        auto& button = panel->buttonOf(source);
        EXPECT_EQ(button.getButtonText(), texts[source]);
        EXPECT_TRUE(button.getTooltip().isEmpty());
        // Sharing a radio group makes JUCE switch the other buttons off when one goes on.
        EXPECT_EQ(button.getRadioGroupId(), 1);
        EXPECT_EQ(button.hue, ModulatorsPanel::kHue);
        EXPECT_TRUE(button.isVisible());
    }
    expectShown(*panel, ModulatorsPanel::velocity);

    // The order jumps about and ends with velocity twice: a click on the source already shown must
    // leave its button on and its page in place.
    for (Source source : {ModulatorsPanel::breath, ModulatorsPanel::modWheel, ModulatorsPanel::aftertouch,
                          ModulatorsPanel::pitchBend, ModulatorsPanel::velocity, ModulatorsPanel::velocity})
    {
        SCOPED_TRACE(texts[source]);
        clickOn(panel->buttonOf(source));
        expectShown(*panel, source);
        EXPECT_EQ(panel->getViewport().getBounds(), juce::Rectangle<int>(8, 28, 264, 204));
    }

    // A right click switches nothing.
    auto& breath = panel->buttonOf(ModulatorsPanel::breath);
    const auto right = editor_components::testing::clickAt(breath, breath.getLocalBounds().getCentre(),
                                                           juce::ModifierKeys::rightButtonModifier);
    // juce::Button overrides the mouse methods as protected, so they are called through Component,
    // where they are public.
    juce::Component& asComponent = breath;
    asComponent.mouseDown(right);
    asComponent.mouseUp(right);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    expectShown(*panel, ModulatorsPanel::velocity);
}

TEST_F(BrennicModulatorsPanel, EachPageBindsItsSourcesFiveSlotsInOrder)
{
    auto panel = make();
    struct Case
    {
        // The panel's Source and the model's ModulationSource are separate enums. The table pairs
        // them by name, so the test does not rely on equal numbering.
        Source page;
        ModulationSource source;
        const char* title;
        const juce::Identifier* bipolar;
    };
    const Case cases[] = {
        {ModulatorsPanel::velocity, ModulationSource::velocity, "VELOCITY", &FX_VelocityBipolar},
        {ModulatorsPanel::aftertouch, ModulationSource::aftertouch, "AFTERTOUCH", nullptr},
        {ModulatorsPanel::modWheel, ModulationSource::modWheel, "MOD WHEEL", nullptr},
        {ModulatorsPanel::pitchBend, ModulationSource::pitchBend, "PITCH BEND", nullptr},
        {ModulatorsPanel::breath, ModulationSource::breath, "BREATH", nullptr},
    };
    const auto& keys = fxModulationKeys().sources;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        auto& page = panel->pageOf(c.page);
        EXPECT_EQ(page.getName(), c.title);
        EXPECT_EQ(page.getPage(), ModulationTabContent::Page::fx);
        EXPECT_EQ(page.hue, ModulatorsPanel::kHue);
        ASSERT_EQ(page.getSlotCount(), 5);
        const auto& slots = keys[static_cast<size_t>(c.source)];
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(page.depthIdOf(i), *slots.depth[static_cast<size_t>(i)]);
            EXPECT_EQ(page.destinationOf(i).getDestination(), *slots.destination[static_cast<size_t>(i)]);
            // Page 4 and source type 7 mark an FX box and are the same for all five sources.
            EXPECT_EQ(page.destinationOf(i).getPage(), 4);
            EXPECT_EQ(page.destinationOf(i).getSourceType(), 7);
            EXPECT_TRUE(fx.getParameterInfo(page.depthIdOf(i)).has_value());
        }
        EXPECT_EQ(page.getBipolarId(), c.bipolar != nullptr ? *c.bipolar : juce::Identifier());
        EXPECT_EQ(page.bipolarSwitch.isVisible(), c.bipolar != nullptr);
    }
    // By name, the last slot of the aftertouch.
    auto& aftertouch = panel->pageOf(ModulatorsPanel::aftertouch);
    EXPECT_EQ(aftertouch.destinationOf(4).getDestination(), FX_AftertouchEDestination);
    EXPECT_EQ(aftertouch.depthIdOf(4), FX_AftertouchEDepth);
    EXPECT_EQ(panel->pageOf(ModulatorsPanel::velocity).depthIdOf(0), FX_VelocityADepth);
    EXPECT_EQ(panel->pageOf(ModulatorsPanel::breath).destinationOf(2).getDestination(), FX_BreathCDestination);
}

TEST_F(BrennicModulatorsPanel, ThePagesWriteTheFxTrackAndFollowItShownOrNot)
{
    auto panel = make();
    // The unit moves a page that is not shown; nothing is written back.
    rig.fromUnit(fx, FX_BreathCDepth, 100 << 8);
    // Velocity is the page shown, so the breath page has no parent here and still moves to 100 -
    // 128 = -28. The next line checks that the stored word stays as sent.
    EXPECT_EQ(panel->pageOf(ModulatorsPanel::breath).depthOf(2).getValue(), 100 - 128);
    EXPECT_EQ(BrennicPanelsRig::read(fx, FX_BreathCDepth), 100 << 8);
    rig.fromUnit(fx, FX_AftertouchEDepth, 0);
    EXPECT_EQ(panel->pageOf(ModulatorsPanel::aftertouch).depthOf(4).getValue(), -128);
    rig.fromUnit(fx, FX_VelocityBipolar, 1);
    EXPECT_TRUE(panel->pageOf(ModulatorsPanel::velocity).bipolarSwitch.getToggleState());

    // The user's edit on the page shown.
    clickOn(panel->buttonOf(ModulatorsPanel::aftertouch));
    panel->pageOf(ModulatorsPanel::aftertouch).depthOf(4).setValue(20, juce::sendNotificationSync);
    // Knob 20 is stored as 148 << 8 = 37888 in slot E, while slot A keeps 32768, the word for knob
    // 0.
    EXPECT_EQ(BrennicPanelsRig::read(fx, FX_AftertouchEDepth), (20 + 128) << 8);
    EXPECT_EQ(BrennicPanelsRig::read(fx, FX_AftertouchADepth), 32768) << "only its own slot";
    rig.tick();
    clickOn(panel->buttonOf(ModulatorsPanel::velocity));
    // The unit's 1 further up left this switch on, so a single click turns it off and writes 0.
    clickOn(panel->pageOf(ModulatorsPanel::velocity).bipolarSwitch);
    EXPECT_EQ(BrennicPanelsRig::read(fx, FX_VelocityBipolar), 0);
}

TEST_F(BrennicModulatorsPanel, TheLayoutRowsTheButtonsOverTheViewport)
{
    auto panel = make();
    // The first four widths add up to 232 of the 264 inside, so Breath gets the remaining 32. The
    // wider panel below gives it its full 52.
    const juce::Rectangle<int> expected[] = {
        {8, 8, 48, 20}, {56, 8, 56, 20}, {112, 8, 64, 20}, {176, 8, 64, 20}, {240, 8, 32, 20}};
    for (Source source : kAll)
        EXPECT_EQ(panel->buttonOf(source).getBounds(), expected[source]) << source;
    auto& viewport = panel->getViewport();
    EXPECT_EQ(viewport.getBounds(), juce::Rectangle<int>(8, 28, 264, 204));
    // The page fits: no scroll bar.
    EXPECT_FALSE(viewport.getVerticalScrollBar().isVisible());
    EXPECT_FALSE(viewport.getHorizontalScrollBar().isVisible());
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0));

    // Wider, every button its own width; lower than the row, the row is cut.
    shown(*panel, 400, 20);
    // A height of 20 less two margins leaves 4. The buttons take all of it, and the viewport
    // starts at 12 with nothing left.
    EXPECT_EQ(panel->buttonOf(ModulatorsPanel::breath).getBounds(), juce::Rectangle<int>(240, 8, 52, 4));
    EXPECT_EQ(viewport.getBounds(), juce::Rectangle<int>(8, 12, 384, 0));

    shown(*panel, 0, 0);
    for (Source source : kAll)
        EXPECT_TRUE(panel->buttonOf(source).getBounds().isEmpty()) << source;
    EXPECT_TRUE(viewport.getBounds().isEmpty());
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {100, 30}, {200, 400}});
}

TEST_F(BrennicModulatorsPanel, ThePanelFillsItsInsideWithTheHuesDarkest)
{
    auto panel = make();
    const auto image = widgets::testing::paintOnly(*panel);
    const auto dark = widgets::hueColoursOf(*panel, ModulatorsPanel::kHue).dark;
    // The inside runs from 8 to 271 across and from 8 to 231 down, so these are two opposite
    // corners. The two points after them lie in the margin, which the panel must leave
    // transparent.
    EXPECT_EQ(image.getPixelAt(8, 8), dark);
    EXPECT_EQ(image.getPixelAt(271, 231), dark);
    EXPECT_EQ(image.getPixelAt(4, 100).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(275, 235).getAlpha(), 0);
}

TEST_F(BrennicModulatorsPanel, APanelGoesCleanlyWhateverPageItShows)
{
    for (Source source : kAll)
    {
        // Destroys the panel while its viewport still shows the page just chosen, once for each
        // source. The tick then runs without the panel, so nothing it registered with the rig may
        // still be called.
        auto panel = make();
        clickOn(panel->buttonOf(source));
        panel.reset();
        rig.tick();
    }
}

TEST(BrennicPanelPictures, TheFxModulators)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Fx& fx = rig.kit().getFx();
        const int none = BrennicPanelsRig::groupIndexOf(fx, FX_None) << 8;
        // All five velocity slots first point nowhere, then A and B get their targets. The reverse
        // order would wipe those two.
        for (unsigned i = 0; i < 5; ++i)
            fx.setValueFromMachine(*fxModulationKeys().of(ModulationSource::velocity).destination[i], none, false);
        fx.setValueFromMachine(FX_VelocityADestination, BrennicPanelsRig::groupIndexOf(fx, FX_ChorusDepth) << 8, false);
        fx.setValueFromMachine(FX_VelocityADepth, 90 << 8, false);
        fx.setValueFromMachine(FX_VelocityBDestination, BrennicPanelsRig::groupIndexOf(fx, FX_DelayFeedback) << 8,
                               false);
        fx.setValueFromMachine(FX_VelocityBDepth, 200 << 8, false);
        // No button is clicked, so the picture shows the velocity page the panel starts with. Its
        // knobs should stand at 90 - 128 = -38 and 200 - 128 = 72 for A and B.
        ModulatorsPanel panel(*rig.processor);
        panel.setSize(280, 240);
        rig.tick();
        widgets::testing::writePicture(panel, "fx-modulators.png");
    }
    // Runs after the panel and rig have gone but before the default look is taken back, so
    // messages left in the queue are handled within this test.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
