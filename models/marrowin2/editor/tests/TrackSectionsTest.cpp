// The track page's filter, amp and FX sections in this editor's layouts,
// and the FX section's hue rule.

#include "models/marrowin2/editor/TrackSections.h"

#include "models/marrowin2/editor/Marrowin2GuiParameter.h"
#include "models/marrowin2/editor/tests/PageRig.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::marrowin2
{
namespace
{
using R = juce::Rectangle<int>;

struct TrackSectionsTest : ::testing::Test
{
    editor_components::testing::ScopedLook lookAndFeel;
    testing::PageRig rig;
};

TEST_F(TrackSectionsTest, TheAmpKeepsItsEnvelopeFullHeightAndItsControlsLowInTheColumn)
{
    AmpPanel amp;
    amp.setSize(458, 150);
    // 150 less two insets of 8 px gives 134. The envelope ends at 8 + 249 = 257 and, after a gap
    // of 8 px, the controls' column runs from 265 to 450, 8 px short of the right edge.
    EXPECT_EQ(amp.envelopePanel.getBounds(), R(8, 8, 249, 134));
    // The 185 px column from x 265; its bottom 100 px (from y 42) hold three
    // cells of 61 px, each control centred in its own.
    const juce::Component* controls[] = {&amp.panKnob, &amp.volumeKnob, &amp.trackLevelSlider};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // The cells start at 265, 326 and 387, and the last ends at 448, which leaves 2 of the
        // column's 185 px over.
        const int cell = 265 + 61 * i;
        EXPECT_GE(controls[i]->getX(), cell);
        EXPECT_LE(controls[i]->getRight(), cell + 61);
        EXPECT_GE(controls[i]->getY(), 42);
        EXPECT_LE(controls[i]->getBottom(), 142);
    }
    // A fader of no height would pass the bounds checks above, so its height is checked by itself.
    EXPECT_GT(amp.trackLevelSlider.getHeight(), 0) << "the fader is placed";
    EXPECT_GE(amp.trackLevelSlider.getY(), 42);
    EXPECT_EQ(amp.trackLevelSlider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
}

TEST_F(TrackSectionsTest, TheFxSectionsEffectsAreaAndSendColumn)
{
    FxPanel fx;
    fx.setSize(600, 142);
    // The area ends at 8 + 391 = 399; a gap of 8 px then leads to the sends at 407, and their 185
    // px end 8 px short of the right edge.
    EXPECT_EQ(fx.effectsArea, R(8, 8, 391, 126));
    // The sends share 407 .. 592 in three cells of 61 px.
    const juce::Component* sends[] = {&fx.delaySendSlider, &fx.reverbSendSlider, &fx.chorusSendSlider};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(sends[i]->getX(), 407 + 61 * i);
        EXPECT_LE(sends[i]->getRight(), 407 + 61 * (i + 1));
    }
    // 375 px of groups in weights 1 : 2 : 2 with 16 px gaps from x 16.
    EXPECT_EQ(fx.groups[0].getX(), 16);
    // Less the two gaps, 343 px are left for the groups: about 69, 137 and 137. Only the start,
    // the gaps and the right limit are checked, so the rounding of the widths is left open.
    EXPECT_EQ(fx.groups[1].getX(), fx.groups[0].getRight() + 16);
    EXPECT_EQ(fx.groups[2].getX(), fx.groups[1].getRight() + 16);
    EXPECT_LE(fx.groups[2].getRight(), 391);
    EXPECT_LE(fx.bitReductionKnob.getRight(), fx.groups[0].getRight());
}

TEST_F(TrackSectionsTest, TheFxHueRecoloursTheKnobsAndOverdriveButNotTheSends)
{
    FxPanel fx;
    // Read before setHue, so that the sends can be compared below with the colours they had.
    const auto before = fx.delaySendSlider.findColour(juce::Slider::backgroundColourId);
    const auto chorusBefore = fx.chorusSendSlider.findColour(juce::Slider::backgroundColourId);
    fx.setHue(14);
    // The expected colour is looked up through the section for the same hue instead of being
    // written out, so it follows the palette.
    const auto dark = quillon2::paletteColour(fx, 14, 3);
    EXPECT_EQ(fx.bitReductionKnob.findColour(0x2000005), dark);
    EXPECT_EQ(fx.sampleRateReductionKnob.findColour(0x2000005), dark);
    EXPECT_EQ(fx.overdriveSlider.findColour(juce::Slider::backgroundColourId), dark);
    EXPECT_EQ(fx.delaySendSlider.findColour(juce::Slider::backgroundColourId), before);
    EXPECT_EQ(fx.chorusSendSlider.findColour(juce::Slider::backgroundColourId), chorusBefore);
    // Being unchanged says nothing about which colour it is, so the chorus send's is also pinned
    // to a value.
    EXPECT_EQ(fx.chorusSendSlider.findColour(juce::Slider::backgroundColourId), juce::Colour(0xFF1E1E1E));
}

TEST_F(TrackSectionsTest, AFilterTypeChangeNeverMovesTheEnvelopeHalf)
{
    auto& sound = rig.sound(2);
    FilterPanel filter(quillon2::parameterFactory(*rig.processor), *rig.processor, sound);
    // The filter panels are made before the section listens to the type, so that a type coming in
    // finds its panel there.
    filter.createFilterPanels();
    filter.listenToFilterType(Sound_FilterMachineType);
    filter.setSize(494, 190);
    // Two halves of 236 px with 6 px between them: the envelope starts at 8 + 236 + 6 = 250 and
    // ends at 486, 8 px short of 494. The height is 190 - 16 = 174.
    const R envelope(8 + 236 + 6, 8, 236, 174);
    // One section goes through all these types, so each change has to replace the panel shown
    // before it. The new panel takes the same left half, and the envelope is measured again after
    // each change.
    for (const int type : {0, 2, 4, 5, 1})
    {
        SCOPED_TRACE(type);
        rig.fromUnit(sound, Sound_FilterMachineType, type);
        EXPECT_EQ(filter.getCurrentFilterType(), type);
        ASSERT_NE(filter.getFilterPanel(type), nullptr);
        EXPECT_TRUE(filter.getFilterPanel(type)->isVisible());
        EXPECT_EQ(filter.getFilterPanel(type)->getBounds(), R(8, 8, 236, 174));
        EXPECT_EQ(filter.envelopePanel.getBounds(), envelope);
    }
}

TEST_F(TrackSectionsTest, BoundSectionsDrawn)
{
    auto& sound = rig.sound(0);
    // Makes parameters of track 0's sound only. The amp's track level is kept in the kit, so it is
    // made separately below, with the constant that counts this track as 1.
    const auto make = [&](const juce::Identifier& id) { return rig.make(sound, id); };
    AmpPanel amp;
    amp.bindParameters(make(Sound_AmpAttack), make(Sound_AmpHold), make(Sound_AmpDecay), make(Sound_AmpSustain),
                       make(Sound_AmpRelease), make(Sound_AmpEnvReset), make(Sound_AmpMode), make(Sound_AmpPan),
                       make(Sound_AmpVolume), rig.make(rig.processor->getKit(), Kit_TrackLevel1));
    amp.setHue(13);
    amp.setSize(458, 190);
    FxPanel fx;
    fx.bindParameters(make(Sound_DistBitReduction), make(Sound_DistSampleRateReduction),
                      make(Sound_DistSampleRateReductionRouting), make(Sound_AmpDelaySend), make(Sound_AmpReverbSend),
                      make(Sound_AmpChorusSend), make(Sound_DistDistortion), make(Sound_DistDistortionRouting));
    fx.setHue(14);
    fx.setSize(561, 142);
    // This filter's controls are drawn on their own, outside a FilterPanel, so no filter type has
    // to be sent first.
    BaseWidthFilterPanel band;
    band.bindParameters(make(Sound_FilterBase), make(Sound_FilterWidth), make(Sound_FilterBaseWidthRouting));
    band.setHue(11);
    band.setSize(226, 190);
    const auto folder = testing::pictureFolder();
    // By now each section has its parameters, hue and size, all of which show in its picture.
    testsupport::writeAndCheckPicture(amp, folder, "amp-section.png");
    testsupport::writeAndCheckPicture(fx, folder, "fx-section.png");
    testsupport::writeAndCheckPicture(band, folder, "base-width-section.png");
}
} // namespace
} // namespace linqora::marrowin2
