/*
 * Tests a whole track tab: which filter panels and machines it offers for each kind of track, how
 * the machine selector follows and writes the sound, and where the parts sit. The selector and the
 * synth area both depend on Sound_MachineType in the track's sound. A choice in the selector is
 * written there at once, and the next run of the update timer brings the matching synth panel into
 * view. Values from the unit take the same way through the timer.
 */
#include "models/pembrak/editor/track/TrackTab.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/editor/panels/AmpEnvelopePanel.h"
#include "models/pembrak/editor/panels/AnalogEnvelopePanel.h"
#include "models/pembrak/editor/panels/BaseWidthFilterPanel.h"
#include "models/pembrak/editor/panels/DigitalEnvelopePanel.h"
#include "models/pembrak/editor/panels/LfoPanel.h"
#include "models/pembrak/editor/panels/ModulationTabContent.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// The look is the first member, so it outlives the rig, and the destructor takes it back as the
// default before any member goes.
struct TrackTabTest : ::testing::Test
{
    TrackTabTest() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~TrackTabTest() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    std::unique_ptr<TrackTab> make(int track)
    {
        // The tab is given the sound of the same track, so values stored through the kit are the
        // ones it listens to.
        auto tab = std::make_unique<TrackTab>(*rig.processor, track, kit.getSound(track));
        tab->setSize(1206, 500);
        return tab;
    }
    // Keeps the order of the box, so a comparison covers the sequence of the menu as well as its
    // contents.
    static std::vector<int> itemIds(const juce::ComboBox& box)
    {
        std::vector<int> ids;
        for (int i = 0; i < box.getNumItems(); ++i)
            ids.push_back(box.getItemId(i));
        return ids;
    }
    // Item ids are the machine type plus 1, because JUCE keeps id 0 for no selection and type 0 is
    // a real machine. The index is -1 when the id is absent.
    static bool hasItem(const juce::ComboBox& box, int machineType) { return box.indexOfItemId(machineType + 1) >= 0; }

    widgets::LookAndFeelVostrel look;
    testing::PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
};

TEST_F(TrackTabTest, EachKindOfTrackBuildsItsFiltersAndMachineList)
{
    auto digital = make(7);
    EXPECT_EQ(digital->baseWidthFilterPanel.getParentComponent(), digital.get());
    EXPECT_EQ(digital->multimodeFilterPanel.getParentComponent(), digital.get());
    // A filter panel that does not suit the track exists as a member but has no parent, so it is
    // never drawn.
    EXPECT_EQ(digital->analogFilterPanel.getParentComponent(), nullptr);
    EXPECT_NE(dynamic_cast<BaseWidthFilterPanel*>(digital->baseWidthFilterPanel.getContent()), nullptr);
    EXPECT_NE(dynamic_cast<DigitalEnvelopePanel*>(digital->multimodeFilterPanel.getContent()), nullptr);
    EXPECT_EQ(digital->baseWidthFilterPanel.getContent()->hue, TrackTab::kFilterHue);
    // These are ids, so the first item is type 0 and the last, 36, is type 35, the MIDI machine.
    // The list follows menu order, not the order of the types.
    EXPECT_EQ(itemIds(digital->machineSelector),
              (std::vector<int>{1, 2, 7, 4, 8, 3, 38, 6, 5, 37, 39, 45, 36}));
    EXPECT_EQ(digital->machineSelector.getItemText(0), "BD Modern");

    auto cymbal = make(11);
    EXPECT_EQ(cymbal->analogFilterPanel.getParentComponent(), cymbal.get());
    EXPECT_EQ(cymbal->baseWidthFilterPanel.getParentComponent(), nullptr);
    EXPECT_NE(dynamic_cast<AnalogEnvelopePanel*>(cymbal->analogFilterPanel.getContent()), nullptr);
    EXPECT_EQ(cymbal->machineSelector.getNumItems(), 15);
    EXPECT_EQ(cymbal->machineSelector.getItemText(0), "Closed Hihat Classic");
    EXPECT_EQ(cymbal->selectorShortNames[0], "CH CLASSIC");

    // Covers all twelve tracks, since the split at track index 8 decides whether type 34 is
    // offered.
    for (int track = 0; track < 12; ++track)
    {
        auto tab = make(track);
        EXPECT_TRUE(hasItem(tab->machineSelector, 35)) << "MIDI on track " << track + 1;
        EXPECT_EQ(hasItem(tab->machineSelector, 34), track >= 8) << "Disable on track " << track + 1;
        EXPECT_FALSE(hasItem(tab->machineSelector, 21)) << "never offered";
        EXPECT_EQ(tab->machineSelector.getSelectedId(), 0) << "nothing before the first value";
    }
}

TEST_F(TrackTabTest, TheSelectorWritesTheMachineAndFollowsTheUnit)
{
    auto tab = make(9);
    kit.getSound(9).setValueFromMachine(Sound_MachineType, 19, false);
    tick();
    EXPECT_EQ(tab->machineSelector.getText(), "Rimshot Drum Classic");

    // Item 40 stands for type 39. The synchronous notification makes the write happen inside this
    // call, so the value can be read below before any tick.
    tab->machineSelector.setSelectedId(39 + 1, juce::sendNotificationSync);
    int written = -1;
    ASSERT_TRUE(kit.getSound(9).getValue(Sound_MachineType, written));
    EXPECT_EQ(written, 39);
    tick();
    // The synth area has its own link to the parameter; the selector does not switch it directly,
    // so the tick has to come first.
    EXPECT_EQ(tab->getSynthPanel()->getCurrentMachine(), 39);
    EXPECT_TRUE(tab->getSynthPanel()->getPanel(39)->isVisible());
    EXPECT_EQ(tab->machineSelector.getText(), "SY Raw");
    EXPECT_EQ(tab->shownMachine, 39);

    // A type the selector does not list leaves it as it was.
    kit.getSound(9).setValueFromMachine(Sound_MachineType, 21, false);
    tick();
    EXPECT_EQ(tab->machineSelector.getText(), "SY Raw");
    // Type 0 is a valid machine elsewhere but is not listed for this track, so it must leave the
    // text alone too.
    kit.getSound(9).setValueFromMachine(Sound_MachineType, 0, false);
    tick();
    EXPECT_EQ(tab->machineSelector.getText(), "SY Raw");
}

TEST_F(TrackTabTest, TheFirstValueAlwaysSelectsItsItem)
{
    for (int track : {0, 9, 11})
    {
        // These are the machines the synth area already shows before any value arrives. A tab that
        // took them as already selected would skip the first update and leave the selector empty.
        const int type = track == 0 ? 0 : track == 9 ? 19 : 22; // each list's first machine
        kit.getSound(track).setValueFromMachine(Sound_MachineType, type, false);
        auto tab = make(track);
        // -1 is no machine type, so the first value always counts as a change.
        EXPECT_EQ(tab->shownMachine, -1);
        tick();
        EXPECT_EQ(tab->machineSelector.getSelectedId(), type + 1) << track;
    }
}

TEST_F(TrackTabTest, ThePagesComeInOrderAndTheLayoutIsFixed)
{
    auto tab = make(9);
    std::vector<juce::String> names;
    for (auto* button : tab->modulationTabs.buttons.tabButtons)
        names.push_back(button->getButtonText());
    EXPECT_EQ(names, (std::vector<juce::String>{"LFO1", "LFO2", "KEY TR.", "PITCH BEND", "VELOCITY", "MOD WHEEL",
                                                "BREATH", "AFTERTOUCH"}));
    EXPECT_EQ(tab->modulationTabs.getCurrentTabIndex(), std::optional<int>(0));
    // Fatal, because the loop indexes eight pages.
    ASSERT_EQ(tab->modulationTabs.pages.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
    {
        auto* page = tab->modulationTabs.pages[i].get();
        // Comparing the index test with the cast checks both directions: the first two pages must
        // be LFO panels and no later page may be one.
        EXPECT_EQ(i < 2, dynamic_cast<LfoPanel*>(page) != nullptr) << i;
        EXPECT_EQ(i >= 2, dynamic_cast<ModulationTabContent*>(page) != nullptr) << i;
        EXPECT_EQ(dynamic_cast<vostrel::Panel&>(*page).hue, TrackTab::kModulationHue);
    }
    EXPECT_TRUE(tab->modulationTabs.pages[0]->isVisible());
    EXPECT_FALSE(tab->modulationTabs.pages[1]->isVisible());
    ASSERT_NE(dynamic_cast<AmpEnvelopePanel*>(tab->ampPanel.getContent()), nullptr);
    EXPECT_EQ(tab->ampPanel.getContent()->hue, TrackTab::kAmpHue);
    ASSERT_EQ(tab->soundSettingsTabs.pages.size(), 5u);
    EXPECT_EQ(tab->soundSettingsTabs.getCurrentTabIndex(), std::optional<int>(0));
    EXPECT_NE(dynamic_cast<SoundNamePanel*>(tab->soundSettingsTabs.pages[0].get()), nullptr);
    EXPECT_EQ(tab->getSynthPanel()->hue, TrackTab::kSynthHue);
    EXPECT_EQ(tab->synthPanel.heading.getText(), "SYNTH");

    using R = juce::Rectangle<int>;
    // Three columns with gaps of 4: 4 to 640, 644 to 920 and 924 to 1204. The left one is split
    // into rows ending at 122, 348 and 498, each followed by the next after 4 pixels.
    EXPECT_EQ(tab->soundSettingsTabs.getBounds(), R(4, 6, 636, 116));
    EXPECT_EQ(tab->synthPanel.getBounds(), R(4, 126, 636, 222));
    EXPECT_EQ(tab->modulationTabs.getBounds(), R(4, 352, 636, 146));
    // This column holds either one analog panel or two digital ones over the same height: 152 + 4
    // + 336 = 492. All three get their bounds, even those without a parent on this track.
    EXPECT_EQ(tab->analogFilterPanel.getBounds(), R(644, 6, 276, 492));
    EXPECT_EQ(tab->baseWidthFilterPanel.getBounds(), R(644, 6, 276, 152));
    EXPECT_EQ(tab->multimodeFilterPanel.getBounds(), R(644, 162, 276, 336));
    EXPECT_EQ(tab->ampPanel.getBounds(), R(924, 6, 280, 492));
    // The selector lies in the top strip of the synth panel and ends at 502 + 136 = 638, 2 short
    // of that panel's right edge.
    EXPECT_EQ(tab->machineSelector.getBounds(), R(502, 128, 136, 20));
    EXPECT_EQ(tab->machineLabel.getBounds(), R(452, 126, 48, 24));

    tab->setSize(100, 50); // sizes clamp at 0, nothing negative
    for (auto* child : tab->getChildren())
        EXPECT_GE(child->getWidth(), 0);
}

TEST_F(TrackTabTest, APictureOfEachKindOfTrack)
{
    for (const auto& [track, name] : {std::pair{0, "track-tab-digital.png"}, std::pair{9, "track-tab-drums.png"},
                                      std::pair{11, "track-tab-cymbals.png"}})
    {
        // Track 11 uses type 23 instead of its first machine, so its picture shows a panel that
        // had to be switched to.
        kit.getSound(track).setValueFromMachine(Sound_MachineType, track == 0 ? 0 : track == 9 ? 19 : 23, false);
        auto tab = make(track);
        // Until this runs the selector is empty, and the picture would show it so.
        tick();
        const auto image = tab->createComponentSnapshot(tab->getLocalBounds(), false);
        // Not blank: the synth heading and the panels differ from the tab's fill.
        int differing = 0;
        // The panels start at x = 4 and y = 6, so pixel (1, 1) is the bare tab.
        const auto fill = image.getPixelAt(1, 1);
        // A step of 7 gives 173 columns and 72 rows, about 12456 samples, so the limit of 500 asks
        // for roughly 4 percent of them to differ.
        for (int y = 0; y < image.getHeight(); y += 7)
            for (int x = 0; x < image.getWidth(); x += 7)
                differing += image.getPixelAt(x, y) != fill ? 1 : 0;
        EXPECT_GT(differing, 500) << name;
        EXPECT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_TRACK_PICTURES), name));
    }
}
} // namespace
} // namespace linqora::pembrak
