// The engine window's content without a display: its layout, its labels,
// the help list over the table, and a snapshot for people to look at.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "engine/window/ConnectedDevicesComponent.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::engine_window
{
namespace
{
using engine_app::ConnectedDeviceEntry;

// Each test builds its own component under the product's look-and-feel, installed as the default
// so that fonts and colours resolve as the expectations assume.
class ConnectedDevicesComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override
    {
        // The component has to go first, while its look-and-feel is still installed. Clearing the
        // default afterwards matters because JUCE expects a look-and-feel to be out of use before
        // it is destroyed, and this one dies with the fixture.
        content.reset();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    ConnectedDevicesComponent& make()
    {
        content = std::make_unique<ConnectedDevicesComponent>("2.25.3", [] {});
        return *content;
    }

    // Declared before content, so it is destroyed after it.
    widgets::LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<ConnectedDevicesComponent> content;
};

TEST_F(ConnectedDevicesComponentTest, LaysOutHeaderTableButtonAndFooterAt502By550)
{
    // The numbers hang together: the update strip ends at 252 + 250 = 502, the window's right
    // edge, while the maker's logo and the button both end at 490, 12 short of it. Inside the tab
    // the table keeps 16 pixels free on the left and right and 8 above and below.
    auto& c = make();
    EXPECT_EQ(c.getWidth(), 502);
    EXPECT_EQ(c.getHeight(), 550);
    EXPECT_EQ(c.logo.getBounds(), juce::Rectangle<int>(0, 0, 200, 32));
    EXPECT_EQ(c.updateNotification.getBounds(), juce::Rectangle<int>(252, 0, 250, 32));
    EXPECT_EQ(c.makerLogo->getBounds(), juce::Rectangle<int>(360, 512, 130, 36));
    EXPECT_EQ(c.makerLogo->logoIcon->getBounds(), juce::Rectangle<int>(0, 0, 130, 36));
    EXPECT_EQ(c.versionLabel.getBounds(), juce::Rectangle<int>(12, 512, 120, 36));
    EXPECT_EQ(c.shutDownButton.getBounds(), juce::Rectangle<int>(304, 468, 186, 28));
    EXPECT_EQ(c.informationLabel.getBounds(), juce::Rectangle<int>(32, 394, 438, 40));
    EXPECT_EQ(c.devicesTab.getBounds(), juce::Rectangle<int>(0, 32, 502, 322));
    EXPECT_EQ(c.initializingLabel.getBounds(), c.devicesTab.getBounds());
    EXPECT_EQ(c.devicesTab.getTable().getBounds(), juce::Rectangle<int>(16, 8, 470, 306));
    EXPECT_EQ(c.helpMessages.getHeight(), 0);

    // Squeezed to nothing, nothing gets a negative size.
    for (const auto& size : {juce::Point<int>(0, 0), juce::Point<int>(40, 20), juce::Point<int>(160, 90)})
    {
        // These sizes are smaller than the fixed parts, such as the 200 wide logo, so a layout
        // that subtracts without clamping would show up here.
        c.setSize(size.x, size.y);
        for (auto* child : c.getChildren())
        {
            EXPECT_GE(child->getWidth(), 0) << child->getName();
            EXPECT_GE(child->getHeight(), 0) << child->getName();
        }
    }
}

TEST_F(ConnectedDevicesComponentTest, ShowsItsTextsAndTheStartUpNoticeUntilHidden)
{
    auto& c = make();
    EXPECT_EQ(c.shutDownButton.getButtonText(), "Shut down Linqora Engine");
    EXPECT_EQ(c.versionLabel.getText(), "Version: 2.25.3");
    EXPECT_EQ(c.informationLabel.getText(),
              "Important! All Linqora VST/AU require that Linqora Engine is running in order to\n"
              "communicate with the devices. If you shut down the Engine, you need to start it again\n"
              "before Linqora plugins can operate.");
    EXPECT_EQ(c.informationLabel.findColour(widgets::smallLabelTextColourId), juce::Colour(0xff646464));
    EXPECT_EQ(c.informationLabel.getFont().getTypefaceName(), "Grotesk Text 65");
    EXPECT_EQ(c.initializingLabel.getText(), "Initializing...");
    EXPECT_EQ(c.initializingLabel.findColour(widgets::smallLabelTextColourId), lookAndFeel.getHueColours(9).bright);
    EXPECT_EQ(c.initializingLabel.getJustificationType(), juce::Justification::centred);

    for (juce::Component* child : {static_cast<juce::Component*>(&c.logo), static_cast<juce::Component*>(&c.devicesTab),
                                   static_cast<juce::Component*>(&c.shutDownButton),
                                   static_cast<juce::Component*>(&c.informationLabel),
                                   static_cast<juce::Component*>(&c.initializingLabel),
                                   static_cast<juce::Component*>(&c.versionLabel), static_cast<juce::Component*>(c.makerLogo.get()),
                                   static_cast<juce::Component*>(&c.helpMessages)})
        EXPECT_TRUE(child->isVisible()) << child->getName();
    // The strip waits for an announced update, so it is the one child checked here that starts
    // invisible.
    EXPECT_FALSE(c.updateNotification.isVisible());
    // The notice lies over the table: it comes after it among the children.
    EXPECT_GT(c.getIndexOfChildComponent(&c.initializingLabel), c.getIndexOfChildComponent(&c.devicesTab));

    // Column names and widths are looked up by column id, which starts at 1, not by position; 4 is
    // therefore the last column.
    const auto& header = c.devicesTab.getTable().getHeader();
    EXPECT_EQ(header.getNumColumns(true), 4);
    EXPECT_EQ(header.getColumnName(1), "Device name");
    EXPECT_EQ(header.getColumnWidth(4), 138);
    EXPECT_EQ(c.devicesTab.getTable().getHeaderHeight(), 24);
}

TEST_F(ConnectedDevicesComponentTest, TheHelpListCoversTheTablesFootWithOneRowPerFault)
{
    auto& c = make();
    // A and B are in fault states and C is idle, so two rows share 140 pixels, 70 each. The table
    // area ends at 32 + 322 = 354, which puts the top of the list at 214.
    c.helpMessages.setDevices({{"A", 33, "1.10", 4}, {"B", 2, "1.10", 5}, {"C", 33, "1.10", 2}});
    EXPECT_EQ(c.helpMessages.getBounds(), juce::Rectangle<int>(12, 32 + 322 - 140, 478, 140));
    // Five rows of 70 would need 350 pixels, more than the 322 available, so the height stops
    // there and the top stays at 32.
    c.helpMessages.setDevices({{"A", 33, "1.10", 4}, {"B", 33, "1.10", 5}, {"C", 33, "1.10", 6},
                               {"D", 33, "1.10", 7}, {"E", 33, "1.10", 8}});
    // Never taller than the table area.
    EXPECT_EQ(c.helpMessages.getBounds(), juce::Rectangle<int>(12, 32, 478, 322));
}

// A picture of the window with units in several states, where a person can look at it.
TEST_F(ConnectedDevicesComponentTest, WritesASnapshotIntoTheGallery)
{
    auto& c = make();
    const std::vector<ConnectedDeviceEntry> entries = {
        {"Pembrak", 33, "1.10", 3}, {"Desk", 33, "1.10", 2}, {"Brennic", 2, "1.04", 5}};
    c.devicesTab.setEntries(entries);
    c.helpMessages.setDevices(entries);
    // The start-up notice would cover the table, and the update strip is invisible by default;
    // both are switched so that the picture shows the rows and the strip.
    c.initializingLabel.setVisible(false);
    c.updateNotification.setVisible(true);
    // At scale 1 a pixel of the image matches a coordinate of the component. The points probed
    // below avoid the children: x 250 lies between the logo's end at 200 and the strip's start at
    // 252, and x 200 in the footer lies between the version label and the maker's logo.
    const auto image = c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
    ASSERT_EQ(image.getWidth(), 502);
    ASSERT_EQ(image.getHeight(), 550);
    // Header and footer bands, the body between them.
    EXPECT_EQ(image.getPixelAt(250, 2), juce::Colour(0xff2b2b2b));
    EXPECT_EQ(image.getPixelAt(200, 548), juce::Colour(0xff2b2b2b));
    EXPECT_EQ(image.getPixelAt(6, 460), juce::Colour(0xff1e1e1e));
    // The outline around the information text.
    EXPECT_EQ(image.getPixelAt(100, 374), juce::Colour(0xff2b2b2b));

    const juce::File folder(LINQORA_GALLERY_FOLDER);
    // An assertion, because looking for the file makes sense only once writing it has succeeded.
    ASSERT_TRUE(testsupport::writePicture(image, folder, "Engine window.png"));
    EXPECT_TRUE(folder.getChildFile("Engine window.png").existsAsFile());
}
} // namespace
} // namespace linqora::engine_window
