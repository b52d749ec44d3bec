/*
 * Builds the help area on preferences owned by the fixture and checks how it reads and stores the
 * zoom, places its children and reacts to clicks on the logo. The about box is checked on its own,
 * with no preferences. Zoom values travel through the user settings in both directions, while
 * clicks are observed through a replaced URL opener that records each address.
 */
#include "controlpanel/HelpArea.h"

#include "controlpanel/LookAndFeelWrapperComponent.h"
#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "platform/desktop/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::controlpanel
{
namespace
{
class HelpAreaTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    foundation::ApplicationPreferences preferences{"Control Panel"};
};

TEST_F(HelpAreaTest, ZoomChoiceShowsAndStoresTheSetting)
{
    // The selector's ids are the zoom percentages themselves. A stored 90 or 0 matches no item, so
    // the selector shows id 0, meaning nothing is selected.
    for (int stored : {80, 100, 120, 90, 0})
    {
        SCOPED_TRACE(stored);
        preferences.getUserSettings()->setValue(kZoomKey, stored);
        ControlPanelHelpArea area(preferences);
        EXPECT_EQ(area.getZoomSelector().getSelectedId(), stored == 90 || stored == 0 ? 0 : stored);
    }
    ControlPanelHelpArea area(preferences);
    // The loop ends with 0 stored, so 120 is a real change here. The synchronous notification runs
    // the handler before the call returns, which lets the next line read the preference at once.
    area.getZoomSelector().setSelectedId(120, juce::sendNotificationSync);
    EXPECT_EQ(preferences.getZoom(kZoomKey), 120);
}

TEST_F(HelpAreaTest, LayoutPutsTheLogoRightAndTheSelectorBeforeIt)
{
    ControlPanelHelpArea area(preferences);
    area.setSize(1160, 40);
    EXPECT_EQ(area.getLogo().getBounds(), juce::Rectangle<int>(1020, 0, 124, 38));
    // The selector ends at 924 + 80 = 1004, 16 pixels before the logo, which itself ends at 1144,
    // 16 before the right edge.
    EXPECT_EQ(area.getZoomSelector().getBounds(), juce::Rectangle<int>(924, 8, 80, 24));
}

TEST_F(HelpAreaTest, LogoClicksNearItsEdgesAreIgnored)
{
    std::vector<std::string> opened;
    desktop::ScopedUrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ControlPanelHelpArea area(preferences);
    area.setSize(1160, 40);
    auto& logo = area.getLogo();
    struct Case
    {
        float x;
        float y;
        bool opens;
    };
    // Rows 12 to 25 of the 38 pixel high logo respond. The x values -1 and 124 lie just outside
    // its width of 124.
    for (const Case& c : {Case{60, 11, false}, Case{60, 12, true}, Case{60, 25, true}, Case{60, 26, false},
                          Case{-1, 20, false}, Case{124, 20, false}})
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        opened.clear();
        // The event is made in the logo's coordinates and converted, because the area's own
        // handler is called directly.
        area.mouseUp(widgets::testing::mouseAt(logo, {c.x, c.y}).getEventRelativeTo(&area));
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
}

TEST_F(HelpAreaTest, AboutBoxLayout)
{
    AboutBoxControlPanelComponent about;
    EXPECT_EQ(about.getWidth(), 560);
    EXPECT_EQ(about.getHeight(), 220);
    EXPECT_EQ(about.getTitle().getBounds(), juce::Rectangle<int>(72, 8, 480, 20));
    EXPECT_EQ(about.getVersion().getBounds(), juce::Rectangle<int>(72, 28, 480, 20));
    EXPECT_EQ(about.getLicences().getBounds(), juce::Rectangle<int>(8, 60, 544, 144));
    EXPECT_TRUE(about.getVersion().getText().contains("2.25.3"));
    EXPECT_EQ(about.getTitle().getText(), "Vostrel Linqora");
}
} // namespace
} // namespace linqora::controlpanel
