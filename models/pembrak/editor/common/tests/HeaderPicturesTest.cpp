/*
 * Draws the header's components off screen and writes each as a picture into the gallery folder.
 * Every test goes through the fixture's snapshot, which returns the image so that single pixels
 * can be checked as well. The pop-ups are probed around the seam between close tab and body, the
 * pads at one background pixel, and the other pieces are there to be looked at. The components
 * draw with the fixture's look and feel, which is the default for the length of each test.
 */
#include "editor/components/header/HeaderSyncSettings.h"
#include "editor/components/header/MidiPadsComponent.h"
#include "editor/components/header/PluginRoutingComponent.h"
#include "editor/components/header/SmallControls.h"
#include "editor/components/header/TotalRecallComponent.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
// SetUp runs after the members are built and TearDown before they are destroyed, so the default
// look and feel does not outlive the object it points to.
struct HeaderPictures : ::testing::Test
{
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    juce::Image snapshot(juce::Component& component, const juce::String& name)
    {
        // At scale 1 one image pixel is one component unit, so the tests can probe with layout
        // coordinates. A picture that cannot be written fails the test but still returns the image
        // for the probes.
        const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
        EXPECT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_GALLERY_FOLDER), name));
        return image;
    }

    widgets::LookAndFeelVostrel look;
    pembrak::testing::PembrakRig rig;
};

// Both pop-ups: the tab under the close button joins the body below it,
// and nothing is painted beside the tab.
TEST_F(HeaderPictures, ThePopupsTabJoinsTheirBody)
{
    // The tab size says where to probe: the tab lies in the top right corner, and its height is
    // the row where the body begins.
    struct Frame
    {
        std::unique_ptr<juce::Component> component;
        const char* name;
        int tabWidth;
        int tabHeight;
    };
    Frame frames[] = {
        {std::make_unique<TotalRecallComponent>(*rig.processor), "Total recall pop-up.png", 60, 16},
        {std::make_unique<PluginRoutingComponent>(juce::WeakReference<editor_core::SynthAudioProcessor>(rig.processor.get()),
                                                  std::make_unique<widgets::FontButton>(sidechainGlyph(), widgets::getFontAwesome)),
         "Sidechain routing pop-up.png", 28, 28},
    };
    // A component starts with empty bounds, so each needs its size before there is anything to
    // draw.
    frames[0].component->setSize(TotalRecallComponent::kWidth, TotalRecallComponent::kHeight);
    frames[1].component->setSize(PluginRoutingComponent::kWidth, PluginRoutingComponent::kHeight);
    for (auto& f : frames)
    {
        SCOPED_TRACE(f.name);
        const auto image = snapshot(*f.component, f.name);
        const int w = image.getWidth();
        const int t = f.tabHeight;
        // The probe sits below the middle of the tab, on the row of the body's top line. For the
        // 28 by 28 tab of the 332 wide routing pop-up that is x = 318, y = 28. The body's fill
        // there means the line is broken under the tab.
        EXPECT_EQ(image.getPixelAt(w - f.tabWidth / 2, t), juce::Colour(0xff303030)) << "no line under the tab";
        EXPECT_EQ(image.getPixelAt(10, t), juce::Colour(0xff646464)) << "the body's top line";
        EXPECT_EQ(image.getPixelAt(10, t + 6), juce::Colour(0xff303030));
        // Full transparency shows that nothing was drawn left of the tab, so what lies behind the
        // pop-up stays visible there.
        EXPECT_EQ(image.getPixelAt(10, 2).getAlpha(), 0) << "beside the tab";
    }
}

TEST_F(HeaderPictures, TheHeadersSmallPiecesForAPersonToLookAt)
{
    // A plug-in wrapper type is needed here, since the standalone type lays out neither caption
    // nor box.
    HeaderSyncSettings sync(rig.state, juce::AudioProcessor::wrapperType_VST3);
    sync.setSize(160, 24);
    snapshot(sync, "Header sync.png");

    juce::MidiKeyboardState keyboard;
    MidiPadsComponent pads(keyboard, *rig.processor);
    pads.setSize(720, 64);
    const auto padsImage = snapshot(pads, "MIDI pads.png");
    // The pixel at 2, 2 lies in the margin before the first pad, so it shows the component's own
    // background.
    EXPECT_EQ(padsImage.getPixelAt(2, 2), look.findColour(MidiPadsComponent::kBackgroundColourId));

    VostrelMidiKeyboardComponent keys(keyboard, juce::MidiKeyboardComponent::horizontalKeyboard);
    keys.setSize(720, 80);
    // The note is held while the picture is taken, so one key appears pressed. It starts after the
    // pads' picture, which shares this keyboard state.
    keyboard.noteOn(1, 64, 1.0f);
    snapshot(keys, "On-screen keyboard.png");

    TitleWithLine title("FILTER");
    title.setSize(240, 20);
    snapshot(title, "Title with line.png");
}
} // namespace
} // namespace linqora::editor_components
