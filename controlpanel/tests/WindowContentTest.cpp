/*
 * Builds the window's whole content on fake units and checks its zoom, keys, sliding settings
 * panel, cog colours and layout. The expected numbers start from the natural size of 1160 x 624,
 * which a zoom scales on the outside while the content keeps its own coordinates. Clicks,
 * animations and some resizes run through JUCE's message loop, so the tests pump that loop and
 * wait with a limit where a result comes later. The last test writes a picture of the window with
 * two units attached.
 */
#include "controlpanel/tests/WindowContentFixture.h"
#include "editor/widgets/tests/PixelProbe.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>

namespace linqora::controlpanel
{
namespace
{
using testing::WindowContentTest;

// Sizes are rounded: 120 % of 624 is 748.8, so 749, and 80 % is 499.2, so 499. A stored 0 or 90 is
// not taken over, and 100 comes into force instead.
TEST_F(WindowContentTest, ZoomScalesTheWindowAndKeepsTheContentsLayout)
{
    struct Case
    {
        int stored;
        int width;
        int height;
        int inForce;
    };
    for (const Case& c : {Case{120, 1392, 749, 120}, Case{80, 928, 499, 80}, Case{100, 1160, 624, 100},
                          Case{0, 1160, 624, 100}, Case{90, 1160, 624, 100}})
    {
        SCOPED_TRACE(c.stored);
        preferences.getUserSettings()->setValue(kZoomKey, c.stored);
        juce::DocumentWindow window("w", juce::Colours::grey, 0, false);
        auto* wrapper = makeWrapper().release();
        // The window owns the wrapper from here on; the plain pointer is good until
        // clearContentComponent() deletes it.
        window.setContentOwned(wrapper, true);
        wrapper->applyZoom();
        EXPECT_EQ(wrapper->getWidth(), c.width);
        EXPECT_EQ(wrapper->getHeight(), c.height);
        EXPECT_EQ(wrapper->getZoom(), c.inForce);
        auto* content = wrapper->getMainContent();
        // One pixel of tolerance, because the rounded outer size is divided by the zoom again: 499
        // / 0.8 is 623.75, not 624.
        EXPECT_NEAR(content->getWidth(), 1160, 1);
        EXPECT_NEAR(content->getHeight(), 624, 1);
        EXPECT_FLOAT_EQ(content->getTransform().mat00, c.inForce / 100.0f);
        window.clearContentComponent();
        // The zoom in force is what the program keeps.
        EXPECT_EQ(preferences.getUserSettings()->getIntValue(kZoomKey), c.inForce);
    }
}

TEST_F(WindowContentTest, ChangedZoomResizesAtOnce)
{
    preferences.getUserSettings()->setValue(kZoomKey, 100);
    juce::DocumentWindow window("w", juce::Colours::grey, 0, false);
    auto* wrapper = makeWrapper().release();
    window.setContentOwned(wrapper, true);
    // The help area's choice, as a user makes it.
    wrapper->getMainContent()->getHelpArea().getZoomSelector().setSelectedId(80, juce::sendNotificationSync);
    // Waits up to five seconds for the new width, 80 % of 1160 = 928, and pumps the message loop
    // in each round so that a resize posted for later can run.
    EXPECT_TRUE(testsupport::waitFor([&] {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        return wrapper->getWidth() == 928;
    }, std::chrono::seconds(5)));
    // Deletes the wrapper while the window, and the preferences it was given, are still there.
    window.clearContentComponent();
}

TEST_F(WindowContentTest, F6IsNotConsumed)
{
    auto wrapper = makeWrapper();
    // Returning false lets JUCE offer the key to other handlers; the same is asked of Ctrl+End
    // below.
    EXPECT_FALSE(wrapper->keyPressed(juce::KeyPress(juce::KeyPress::F6Key)));
    EXPECT_FALSE(wrapper->keyPressed(juce::KeyPress(juce::KeyPress::endKey, juce::ModifierKeys::ctrlModifier, 0)));
}

TEST_F(WindowContentTest, CogSlidesThePanelAndTheOverlayEndsInvisible)
{
    auto wrapper = makeWrapper();
    auto& content = *wrapper->getMainContent();
    auto& panel = content.getSettingsPanel();
    // The panel is 624 - 32 - 102 = 490 high. Closed, it sits at y = -592, wholly above the
    // visible content.
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 32 - 624, 1160, 624 - 32 - 102));
    EXPECT_FALSE(content.getOverlay().isVisible());
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // triggerClick() posts the click instead of running it, so the loop is pumped before the
    // animator is asked. Asked first, it would report no animation yet and the wait would end too
    // early. Both the panel and the overlay have to be at rest.
    auto runAnimation = [&] {
        return testsupport::waitFor([&] {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
            return ! animator.isAnimating(&panel) && ! animator.isAnimating(&content.getOverlay());
        }, std::chrono::seconds(5));
    };
    content.getCogButton().triggerClick();
    ASSERT_TRUE(runAnimation());
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 32, 1160, 624 - 32 - 102));
    EXPECT_TRUE(content.getOverlay().isVisible());
    EXPECT_FLOAT_EQ(content.getOverlay().getAlpha(), 1.0f);

    content.getCogButton().triggerClick();
    ASSERT_TRUE(runAnimation());
    EXPECT_EQ(panel.getY(), 32 - 624);
    // An overlay that is faded out but still visible would go on catching the mouse, so visibility
    // is checked and not just alpha.
    EXPECT_FALSE(content.getOverlay().isVisible());
    // The device tab takes the clicks again.
    const auto inTab = content.getDeviceTab().getBounds().getCentre();
    // The deepest component at that point may be a child of the tab, so either the tab or
    // something inside it counts.
    auto* hit = content.getComponentAt(inTab);
    EXPECT_TRUE(hit == &content.getDeviceTab() || content.getDeviceTab().isParentOf(hit));
}

TEST_F(WindowContentTest, TheCogGlyphIsDimGoldWhenOffAndGoldWhenOn)
{
    auto wrapper = makeWrapper();
    auto& cog = wrapper->getMainContent()->getCogButton();
    const auto background = juce::Colour(MainContentComponent::kTopBackground);
    struct Case
    {
        bool on;
        juce::uint32 glyph;
    };
    for (const Case& c : {Case{false, MainContentComponent::kCogGlyphOff}, Case{true, MainContentComponent::kCogGlyphOn}})
    {
        SCOPED_TRACE(c.on);
        // Switches the state without telling listeners, so only the drawing changes and the panel
        // is not set moving.
        cog.setToggleState(c.on, juce::dontSendNotification);
        const auto image = widgets::testing::snapshotOf(cog);
        // The glyph's full colour over the bar's grey, where the glyph covers a pixel whole.
        const auto full = background.overlaidWith(juce::Colour(c.glyph));
        // Counts pixels within a small colour distance of the blend. Edge pixels mix glyph and bar
        // and fall outside it, so more than 20 hits mean the glyph's body has the right colour.
        EXPECT_GT(widgets::testing::countPixels(image, image.getBounds(),
                                                [&](juce::Colour p) { return widgets::testing::colourDistance(p, full) < 6; }),
                  20);
        // No pixel may be close to white, meaning very bright and almost without saturation.
        EXPECT_EQ(widgets::testing::countPixels(image, image.getBounds(),
                                                [](juce::Colour p) { return p.getBrightness() > 0.9f && p.getSaturation() < 0.1f; }),
                  0);
        EXPECT_EQ(image.getPixelAt(0, 0), background);
    }
}

TEST_F(WindowContentTest, LayoutOfTheFullSizeContent)
{
    auto wrapper = makeWrapper();
    auto& content = *wrapper->getMainContent();
    // The help area closes the bottom, 584 + 40 = 624. The tab below ends at 92 + 490 = 582, two
    // pixels above it.
    EXPECT_EQ(content.getHelpArea().getBounds(), juce::Rectangle<int>(0, 584, 1160, 40));
    EXPECT_EQ(content.getDeviceSelector().getBounds(), juce::Rectangle<int>(15, 60, 1137, 24));
    EXPECT_EQ(content.getDeviceTab().getBounds(), juce::Rectangle<int>(0, 92, 1160, 490));
    EXPECT_EQ(content.getCogButton().getBounds(), juce::Rectangle<int>(1130, 2, 28, 28));
}
// What a user sees of the window at 100 %, with two units attached; the
// picture goes to build/gallery for a person to look at.
TEST_F(WindowContentTest, ASnapshotWithTwoUnitsLandsInTheGallery)
{
    preferences.getUserSettings()->setValue(kZoomKey, 100);
    auto owned = std::make_unique<controlpanel_model::testing::FakeCreator>();
    // Ownership of the creator passes to the wrapper below; this pointer is kept to announce units
    // through its listener.
    auto* creator = owned.get();
    LookAndFeelWrapperComponent wrapper(0, preferences, globalPreferences, 1160, 624, std::move(owned));
    wrapper.applyZoom();
    for (const auto& [uid, name] : {std::pair<uint64_t, const char*>{0x5100002100000001, "Studio"},
                                    std::pair<uint64_t, const char*>{0x5100002100000002, "Stage"}})
    {
        auto unit = std::make_shared<controlpanel_model::testing::FakeControlPanelDevice>();
        unit->uid = uid;
        unit->name = name;
        unit->productType = 33;
        // Building the wrapper has to have registered a listener, as the next line calls through
        // it.
        ASSERT_NE(creator->listener, nullptr);
        creator->listener->deviceAttached(unit);
    }
    // Gives updates posted by the two arrivals time to run before the picture is taken.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);

    const auto image = wrapper.createComponentSnapshot(wrapper.getLocalBounds(), true, 1.0f);
    // At 100 % the picture has the natural size; a zoom left in the preferences would change it,
    // hence the value stored at the top.
    ASSERT_EQ(image.getWidth(), 1160);
    ASSERT_EQ(image.getHeight(), 624);
    const juce::File folder(LINQORA_GALLERY_FOLDER);
    ASSERT_TRUE(testsupport::writePicture(image, folder, "Control panel.png"));
    EXPECT_TRUE(folder.getChildFile("Control panel.png").existsAsFile());
}
} // namespace
} // namespace linqora::controlpanel
