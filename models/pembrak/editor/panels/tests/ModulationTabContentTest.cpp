/*
 * Checks the page that edits the four destination and depth pairs of one modulation source. The
 * fixture's tab shows the velocity source of sound 2, and one test builds further pages for other
 * sources on sound 9. Depths are sent in as machine values and read from the knobs, then set on
 * the knobs and read back from the sound. The other tests cover the highlight's fade and the
 * layout at several sizes.
 */
#include "models/pembrak/editor/panels/ModulationTabContent.h"

// The support header names the filter panels' value displays.
#include "editor/widgets/TextBoxSliders.h"
#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "linqora/testing/Pictures.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct ModulationTabContentTest : testing::FilterPanelFixture
{
    ModulationTabContentTest()
    {
        // The 8 px margin on each side leaves 400 x 200 for the cells.
        tab.setBounds(0, 0, 416, 216);
        tick();
    }
    // Stores the value as a received one, then ticks so that the tab has caught up before the test
    // looks at it.
    void fromUnit(const juce::Identifier& id, int value)
    {
        sound.setValueFromMachine(id, value, false);
        tick();
    }

    Wembel::Sound& sound = kit.getSound(2);
    ModulationTabContent tab{*rig.processor, sound, Wembel::Sound::kVelocity, false};
};

TEST_F(ModulationTabContentTest, EachSourceGetsFourSlotsWithBoxesOfItsTrackGroup)
{
    for (const int kind : {8, 4, 3, 5, 6, 7})
    {
        SCOPED_TRACE(kind);
        auto& analog = kit.getSound(9);
        // The last argument picks the destination group of the boxes: true gives section type 5
        // here, and the fixture's false gives 4.
        const ModulationTabContent page(*rig.processor, analog, kind, true);
        ASSERT_EQ(page.destinationBoxes.size(), 4u);
        const auto slots = analog.getModulationSlotIds(kind);
        // Labels, knobs, boxes and parameters run in parallel, so index n must mean the same slot
        // in each list.
        for (size_t n = 0; n < 4; ++n)
        {
            const juce::String number(static_cast<int>(n) + 1);
            EXPECT_EQ(page.destinationLabels[n]->getText(), "Destination " + number);
            EXPECT_EQ(page.depthLabels[n]->getText(), "Depth " + number);
            EXPECT_EQ(page.depthKnobs[n]->getName(), "Depth " + number);
            EXPECT_EQ(page.destinationBoxes[n]->getDestinationParameter(), slots[n]);
            EXPECT_EQ(page.destinationBoxes[n]->sectionType, 5);
            EXPECT_EQ(page.depthParameters[n], Wembel::Sound::modulationSourceMap().at(kind).depths[n]);
        }
    }
    EXPECT_EQ(tab.destinationBoxes[0]->sectionType, 4);
    // A kind the object does not offer (2) gives an empty page.
    const ModulationTabContent empty(*rig.processor, sound, 2, false);
    EXPECT_TRUE(empty.depthKnobs.empty());
}

TEST_F(ModulationTabContentTest, DepthsGoBothWaysOverTheWholeRange)
{
    const auto& depth = tab.depthParameters[1];
    // The label divides by 256 with the sign kept: 384 reads 1.50 and -32768 reads -128.00. The
    // knob itself holds the raw number.
    fromUnit(depth, 384);
    EXPECT_EQ(tab.depthKnobs[1]->getValue(), 384.0);
    EXPECT_EQ(tab.depthKnobs[1]->highResLabel.getText(), "1.50");
    EXPECT_EQ(tab.depthKnobs[0]->highResLabel.getText(), "0.00");
    fromUnit(depth, -32768);
    EXPECT_EQ(tab.depthKnobs[1]->highResLabel.getText(), "-128.00");

    EXPECT_EQ(tab.depthKnobs[1]->getMinimum(), -32768.0);
    EXPECT_EQ(tab.depthKnobs[1]->getMaximum(), 32512.0);
    tab.depthKnobs[1]->setValue(384.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, depth), 384);
    // The knob limits the value to its maximum before it is written, so 40000 is stored as 32512.
    tab.depthKnobs[1]->setValue(40000.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, depth), 32512);
    EXPECT_EQ(value(sound, tab.depthParameters[0]), 0);
}

TEST_F(ModulationTabContentTest, AnEditedDepthFadesOverThirtyCallbacks)
{
    auto& knob = *tab.depthKnobs[0];
    // Starting below zero shows that the 1.0 comes from knobValueChanged.
    knob.changeHighlight = -1.0f;
    tab.knobValueChanged(knob, 256.0);
    EXPECT_EQ(knob.changeHighlight, 1.0f);
    // An even fade over 30 callbacks leaves 1/30, about 0.033, after 29 of them, which lies
    // between the two bounds below.
    for (int n = 0; n < 29; ++n)
        tab.timerCallback();
    EXPECT_GT(knob.changeHighlight, 0.0f);
    EXPECT_LT(knob.changeHighlight, 0.05f);
    // Two more callbacks, as repeated float steps may leave a trace above zero after the
    // thirtieth.
    tab.timerCallback();
    tab.timerCallback();
    EXPECT_LE(knob.changeHighlight, 0.0f);
}

TEST_F(ModulationTabContentTest, SlotsFillTheCellsColumnByColumn)
{
    // 400 x 200 inside the margin: four 200 x 100 cells.
    const juce::Point<int> corners[] = {{8, 8}, {8, 108}, {208, 8}, {208, 108}};
    for (size_t n = 0; n < 4; ++n)
    {
        SCOPED_TRACE(n);
        const auto [x, y] = corners[n];
        EXPECT_EQ(tab.destinationLabels[n]->getBounds(), juce::Rectangle<int>(x, y, 110, 16));
        EXPECT_EQ(tab.depthLabels[n]->getBounds(), juce::Rectangle<int>(x + 110, y, 90, 16));
        // The depth column takes 90 of the cell's 200 px. Under the 16 px label the knob is
        // centred in the remaining 84: (84 - 28) / 2 = 28.
        EXPECT_EQ(tab.depthKnobs[n]->getBounds(), juce::Rectangle<int>(x + 110, y + 16 + 28, 90, 28));
        EXPECT_EQ(tab.destinationBoxes[n]->getBounds(), juce::Rectangle<int>(x + 4, y + 16 + 6, 102, 28));
    }

    // The page of the track tab's modulation set: 310 x 53 cells, the box centred.
    tab.setBounds(0, 0, 636, 122);
    const juce::Point<int> pageCorners[] = {{8, 8}, {8, 61}, {318, 8}, {318, 61}};
    for (size_t n = 0; n < 4; ++n)
    {
        SCOPED_TRACE(n);
        const auto [x, y] = pageCorners[n];
        EXPECT_EQ(tab.destinationLabels[n]->getBounds(), juce::Rectangle<int>(x, y, 220, 16));
        // Under the label 37 px remain, and (37 - 28) / 2 rounds down to 4, hence y + 16 + 4.
        EXPECT_EQ(tab.depthKnobs[n]->getBounds(), juce::Rectangle<int>(x + 220, y + 20, 90, 28));
        EXPECT_EQ(tab.destinationBoxes[n]->getBounds(), juce::Rectangle<int>(x + 4, y + 20, 212, 28));
    }

    // Narrow cells are all depth column.
    tab.setBounds(0, 0, 196, 76);
    // 196 x 76 gives cells of 90 x 30. The depth column uses up the width, so the box gets none,
    // and with 14 px left below the label the offset is -7: the controls move up over the label.
    EXPECT_EQ(tab.destinationBoxes[0]->getBounds(), juce::Rectangle<int>(12, 8 + 16 + (14 - 28) / 2, 0, 28));
    EXPECT_EQ(tab.destinationLabels[0]->getWidth(), 0);
    EXPECT_EQ(tab.depthLabels[2]->getBounds(), juce::Rectangle<int>(98, 8, 90, 16));
    EXPECT_EQ(tab.depthKnobs[3]->getBounds(), juce::Rectangle<int>(98, 38 + 16 + (14 - 28) / 2, 90, 28));

    tab.setBounds(0, 0, 0, 0);
    for (auto& box : tab.destinationBoxes)
        EXPECT_EQ(box->getWidth(), 0);
    // The knob keeps its size even without any cell and is centred on the margin's corner at (8,
    // 8).
    EXPECT_EQ(tab.depthKnobs[0]->getBounds(), juce::Rectangle<int>(8 - 45, 8 - 14, 90, 28));
}

TEST_F(ModulationTabContentTest, PictureShowsEverySlot)
{
    tab.setBounds(0, 0, 636, 122);
    testsupport::writeAndCheckPicture(tab, juce::File(LINQORA_PANEL_PICTURES), "modulation-tab.png");
}
} // namespace
} // namespace linqora::pembrak
