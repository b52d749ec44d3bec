// The track level fader of the second-generation amp sections: its bar by
// pixels, filled from the bottom or around the centre by its range, the
// change highlight its parameter lights and the fade, pressed colours, and a
// picture.

#include "models/quillon2/editor/adapters/TrackVolumeSlider.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::quillon2
{
namespace
{
using testing::Quillon2Rig;

struct TrackVolumeSliderTest : ::testing::Test
{
    TrackVolumeSliderTest()
    {
        // Runs after the members are built, so the slider exists before the default look and feel
        // is set, but the hue and bounds are applied with it in place.
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
        slider.setHue(13);
        slider.setBounds(0, 0, 20, 120);
    }

    juce::Image picture()
    {
        // The image starts out transparent and paint is called directly, so a pixel the fader
        // leaves alone keeps alpha 0.
        juce::Image image(juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
        juce::Graphics g(image);
        slider.paint(g);
        return image;
    }

    // The body runs before the members are destroyed, so the default is cleared while the look and
    // feel is still alive.
    ~TrackVolumeSliderTest() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    juce::Colour fill() { return widgets::hueColoursOf(slider, 13).bright; }
    juce::Colour track() { return widgets::hueColoursOf(slider, 13).dim; }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
    // Declared last and so destroyed first, before the rig whose parameter one test binds to it
    // and before the look and feel.
    Adaptable<TrackVolumeSlider> slider;
};

TEST_F(TrackVolumeSliderTest, AFaderBuiltWithItsSizesDrawsThatBarAndThumb)
{
    TrackVolumeSlider wide(12, 6);
    wide.setHue(13);
    wide.setBounds(0, 0, 20, 120);
    wide.setValue(64, juce::dontSendNotification);
    const auto bar = wide.getBarBounds();
    EXPECT_EQ(bar.getWidth(), 12);
    // The bar is centred: (20 - 12) / 2 = 4.
    EXPECT_EQ(bar.getX(), 4);
    juce::Image image(juce::Image::ARGB, 20, 120, true);
    juce::Graphics g(image);
    wide.paint(g);
    // The thumb offset is measured from the top of the bar, not of the widget. The six rows from
    // there are the thumb, and the row after them must already be another colour.
    const int thumb = bar.getY() + wide.getThumbOffset();
    for (int y = thumb; y < thumb + 6; ++y)
        EXPECT_EQ(image.getPixelAt(bar.getCentreX(), y), juce::Colour(TrackVolumeSlider::kThumbColour)) << y;
    EXPECT_NE(image.getPixelAt(bar.getCentreX(), thumb + 6), juce::Colour(TrackVolumeSlider::kThumbColour));
    EXPECT_EQ(wide.getMaximum(), 127.0);
}

TEST_F(TrackVolumeSliderTest, FillsFromTheBottomOrFromTheCentreByItsRange)
{
    struct Case
    {
        const char* name;
        double minimum;
        double maximum;
        double value;
        bool aroundCentre;
    };
    for (const auto& c : std::vector<Case>{{"from 0, high", 0, 127, 96, false},
                                           {"from 0, low", 0, 127, 20, false},
                                           {"below 0, above the centre", -64, 63, 40, true},
                                           {"below 0, below the centre", -64, 63, -40, true}})
    {
        SCOPED_TRACE(c.name);
        slider.setRange(c.minimum, c.maximum, 1);
        slider.setValue(c.value, juce::dontSendNotification);
        const auto bar = slider.getBarBounds();
        // Without sizes given, the bar is 8 wide and the thumb 4 high, which the row check below
        // relies on.
        ASSERT_EQ(bar.getWidth(), 8);
        ASSERT_GT(bar.getHeight(), 40);
        const int x = bar.getCentreX();
        const int thumb = bar.getY() + slider.getThumbOffset();
        const auto image = picture();
        // The thumb.
        EXPECT_EQ(image.getPixelAt(x, thumb + 1), juce::Colour(TrackVolumeSlider::kThumbColour));
        const int centre = bar.getCentreY();
        for (int y = bar.getY(); y < bar.getBottom(); ++y)
        {
            // The thumb covers its four rows whatever lies below them, so they are left out of the
            // comparison.
            if (y >= thumb && y < thumb + 4)
                continue;
            bool filled = false;
            if (! c.aroundCentre)
                filled = y >= thumb;
            else
                filled = (y >= std::min(centre, thumb) && y < std::max(centre, thumb));
            // An assertion that stops at the first wrong row, as one shifted edge would otherwise
            // report many.
            ASSERT_EQ(image.getPixelAt(x, y), filled ? fill() : track()) << "y " << y;
        }
        // Nothing beside the bar.
        EXPECT_EQ(image.getPixelAt(bar.getX() - 1, bar.getCentreY()).getAlpha(), 0);
    }
}

TEST_F(TrackVolumeSliderTest, AChangeOfItsParameterLightsItUpAndTheFadeBringsItDown)
{
    bindTrackVolumeSlider(slider, rig.make(rig.kit(), Kit_TrackLevel4));
    // The machine value is the level times 256, here 12800 for level 50. The tick then passes the
    // change on to the slider, which sets its highlight to full.
    rig.kit().setValueFromMachine(Kit_TrackLevel4, 50 * 256, false);
    rig.tick();
    EXPECT_EQ(slider.changeIndication, 1.0f);
    // Moves the thumb and the fill to the bottom, so the pixel 2 rows below the bar's top is bare
    // track. No notification is sent, and the highlight stays lit.
    slider.setValue(slider.getMinimum(), juce::dontSendNotification);
    // Lit: the track lies between the hue's colour and its grey.
    const auto bar = slider.getBarBounds();
    const auto lit = picture().getPixelAt(bar.getCentreX(), bar.getY() + 2);
    EXPECT_EQ(lit, track().withSaturation(0.0f));
    EXPECT_TRUE(slider.updateChangeHighlight(0.5f));
    EXPECT_TRUE(slider.updateChangeHighlight(0.5f));
    // Two halves bring the highlight from 1.0 to 0. The third call still returns true, and the
    // fourth reports that nothing is left to fade.
    EXPECT_TRUE(slider.updateChangeHighlight(0.5f));
    EXPECT_FALSE(slider.updateChangeHighlight(0.5f));
    EXPECT_EQ(picture().getPixelAt(bar.getCentreX(), bar.getY() + 2), track());
}

TEST_F(TrackVolumeSliderTest, PressedTheTrackTurnsGreyAndTheFillNearWhite)
{
    slider.setValue(64, juce::dontSendNotification);
    const auto bar = slider.getBarBounds();
    juce::Image image(juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
    {
        juce::Graphics g(image);
        // Draws the pressed look by passing the flag, so no mouse press has to be simulated. At 64
        // of 127 the thumb is near the middle, which leaves track at the top and fill at the
        // bottom to probe.
        slider.paintBar(g, true);
    }
    EXPECT_EQ(image.getPixelAt(bar.getCentreX(), bar.getY() + 2), track().withSaturation(0.0f));
    EXPECT_EQ(image.getPixelAt(bar.getCentreX(), bar.getBottom() - 2), juce::Colour(TrackVolumeSlider::kThumbColour));
    // Makes sure the hue's track colour is not grey to begin with; otherwise the first check would
    // pass without any change.
    EXPECT_NE(track().withSaturation(0.0f), track());
}

TEST_F(TrackVolumeSliderTest, PictureOfTheFader)
{
    juce::Component board;
    board.setSize(120, 140);
    TrackVolumeSlider fromBottom;
    TrackVolumeSlider fromCentre;
    fromBottom.setHue(13);
    fromCentre.setHue(13);
    // The negative minimum makes this one fill around its centre. At -30 the thumb lies below it,
    // so the picture shows both kinds of fill side by side.
    fromCentre.setRange(-64, 63, 1);
    fromBottom.setValue(90, juce::dontSendNotification);
    fromCentre.setValue(-30, juce::dontSendNotification);
    fromBottom.setBounds(20, 10, 30, 120);
    fromCentre.setBounds(70, 10, 30, 120);
    board.addAndMakeVisible(fromBottom);
    board.addAndMakeVisible(fromCentre);
    testsupport::writeAndCheckPicture(board, juce::File(LINQORA_ADAPTER_PICTURES), "track-level-fader.png");
}
} // namespace
} // namespace linqora::quillon2
