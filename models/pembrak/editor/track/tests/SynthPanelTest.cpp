/*
 * Tests how the synth area holds one panel for each machine type of its track group and shows a
 * single one at a time. The panels are all built with the area, and a change of Sound_MachineType
 * only moves visibility between them. The tests put a type into the sound, then either start
 * watching the parameter, which reads the current value at once, or run the update timer to
 * deliver it. Types outside the group, unknown parameters and small sizes are covered too.
 */
#include "models/pembrak/editor/track/SynthPanel.h"

#include "foundation/testing/LogCapture.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/editor/machines/MachineCatalogue.h"
#include "models/pembrak/editor/panels/TrackGroup.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace linqora::pembrak
{
namespace
{
// The kit reference points into the rig's processor, so the rig has to be declared before it.
struct SynthPanelTest : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    Wembel::Sound& sound(int track) { return kit.getSound(track); }
    // The panel gets a real size here because some tests compare the bounds of its children or
    // draw it.
    std::unique_ptr<SynthPanel> make(int track)
    {
        auto panel = std::make_unique<SynthPanel>(*rig.processor, &sound(track), track);
        panel->setSize(636, 222);
        return panel;
    }
    // The types whose panels are visible.
    static std::vector<int> visible(const SynthPanel& panel)
    {
        // Returning a list instead of one type lets the tests catch two panels shown together as
        // well as none.
        std::vector<int> types;
        for (const auto& [type, child] : panel.getPanels())
            if (child->isVisible())
                types.push_back(type);
        return types;
    }
    // Collects the addresses of the panels. Equal sets before and after a switch prove that no
    // panel was built, replaced or dropped.
    static std::set<juce::Component*> objects(const SynthPanel& panel)
    {
        std::set<juce::Component*> found;
        for (const auto& [type, child] : panel.getPanels())
            found.insert(child.get());
        return found;
    }

    testing::PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
};

TEST_F(SynthPanelTest, EachGroupBuildsItsPanelsAndShowsTheFirstBeforeAnyValue)
{
    // Tracks 0 and 7 stand for the digital group, 8 and 9 for the drums and 11 for the cymbals. No
    // type is set and nothing is watched, so the visible panel comes from the constructor alone.
    const struct
    {
        int track;
        int first;
        size_t panels;
    } cases[] = {{0, 0, 13}, {7, 0, 13}, {9, 19, 22}, {8, 19, 22}, {11, 22, 15}};
    for (const auto& c : cases)
    {
        auto panel = make(c.track);
        EXPECT_EQ(panel->getPanels().size(), c.panels) << c.track;
        EXPECT_EQ(panel->getCurrentMachine(), c.first) << c.track;
        EXPECT_EQ(visible(*panel), std::vector<int>{c.first}) << c.track;
        EXPECT_EQ(panel->getMachineTypes(), getSynthPanelMachineTypes(getTrackGroup(static_cast<unsigned>(c.track))));
        // As many children as panels, each with the right parent, means the hidden ones are
        // attached from the start too.
        EXPECT_EQ(panel->getNumChildComponents(), static_cast<int>(c.panels));
        for (const auto& [type, child] : panel->getPanels())
            EXPECT_EQ(child->getParentComponent(), panel.get());
    }
    // The analog panels that exist are the real ones.
    auto drums = make(9);
    EXPECT_NE(dynamic_cast<MachinePanel*>(drums->getPanel(19)), nullptr);
    EXPECT_NE(dynamic_cast<MidiMachinePanel*>(drums->getPanel(35)), nullptr);
}

TEST_F(SynthPanelTest, TheMachineTypeSwitchesPanelsWithoutBuildingAny)
{
    auto digital = make(2);
    auto drums = make(8);
    // Taken before the first switch, to be compared with the sets at the end of the test.
    const auto digitalPanels = objects(*digital);
    const auto drumPanels = objects(*drums);
    sound(2).setValueFromMachine(Sound_MachineType, 4, false);
    sound(8).setValueFromMachine(Sound_MachineType, 9, false);
    // Both types were stored before this call and no tick follows, so starting to watch must
    // itself read the value.
    digital->setWatchedParameter("Sound_MachineType");
    drums->setWatchedParameter("Sound_MachineType");
    EXPECT_EQ(visible(*digital), std::vector<int>{4}) << "the current value shows at once";
    EXPECT_EQ(visible(*drums), std::vector<int>{9});

    // 34 is no machine of the digital tracks: what was shown stays.
    sound(2).setValueFromMachine(Sound_MachineType, 34, false);
    sound(8).setValueFromMachine(Sound_MachineType, 34, false);
    // One tick serves both panels: 34 is refused by the digital one and accepted by the drums,
    // which shows that each checks its own group's list.
    tick();
    EXPECT_EQ(visible(*digital), std::vector<int>{4});
    EXPECT_EQ(visible(*drums), std::vector<int>{34});

    sound(2).setValueFromMachine(Sound_MachineType, 9, false); // an analog machine
    sound(8).setValueFromMachine(Sound_MachineType, 19, false);
    tick();
    EXPECT_EQ(visible(*digital), std::vector<int>{4});
    EXPECT_EQ(visible(*drums), std::vector<int>{19});
    // After the refused types, a type the group does have must still switch the panel, so a
    // refusal does not block later changes.
    for (int type : {35, 4})
    {
        sound(2).setValueFromMachine(Sound_MachineType, type, false);
        tick();
        EXPECT_EQ(visible(*digital), std::vector<int>{type});
    }
    EXPECT_EQ(objects(*digital), digitalPanels);
    EXPECT_EQ(objects(*drums), drumPanels);
}

TEST_F(SynthPanelTest, TheMidiMachineShowsItsDarkNotice)
{
    // One track from each group, since the MIDI machine belongs to all three.
    for (int track : {0, 9, 11})
    {
        sound(track).setValueFromMachine(Sound_MachineType, 35, false);
        auto panel = make(track);
        panel->setWatchedParameter("Sound_MachineType");
        ASSERT_EQ(visible(*panel), std::vector<int>{35}) << track;
        auto* midi = dynamic_cast<MidiMachinePanel*>(panel->getPanel(35));
        ASSERT_NE(midi, nullptr);
        EXPECT_EQ(midi->label.getText(), "MIDI settings are available on the device");
        EXPECT_EQ(midi->label.getBounds(), midi->getLocalBounds());
        EXPECT_EQ(midi->label.getJustificationType(), juce::Justification::centred);
        // A small corner is enough: the label is centred in a much larger panel, so pixel (4, 4)
        // shows the plain background and not the text.
        const auto image = midi->createComponentSnapshot({0, 0, 20, 20}, false);
        EXPECT_EQ(image.getPixelAt(4, 4), juce::Colour(0xff1e1e1e));
    }
}

TEST_F(SynthPanelTest, ATypeBeyondTheTableBuildsNothingAndSaysSo)
{
    auto panel = make(9);
    // Created after the panel, so that only the two calls below run while it captures.
    foundation::testing::LogCapture log;
    panel->showPanelForMachine(45);
    panel->showPanelForMachine(-1);
    EXPECT_TRUE(log.has("error No such panel: 45"));
    EXPECT_TRUE(log.has("error No such panel: -1"));
    // The failed lookups must not leave an entry or a child behind; 22 is the full drum set.
    EXPECT_EQ(panel->getPanels().size(), 22u);
    EXPECT_EQ(panel->getNumChildComponents(), 22);
}

TEST_F(SynthPanelTest, AFailedReadKeepsTheFirstPanelUntilAValueComes)
{
    auto panel = make(9);
    // The name matches no parameter, so the first read fails and the panel chosen by the
    // constructor has to stay.
    panel->setWatchedParameter("Sound_NoSuchParameter");
    EXPECT_EQ(visible(*panel), std::vector<int>{19});
    tick();
    EXPECT_EQ(visible(*panel), std::vector<int>{19}) << "another parameter never switches the machine";
}

TEST_F(SynthPanelTest, EveryPanelTakesTheInnerBoundsAndTheHue)
{
    auto panel = make(11);
    // 23 is not the group's first machine, so the loop below meets a shown panel that is not the
    // default, along with the hidden ones.
    sound(11).setValueFromMachine(Sound_MachineType, 23, false);
    panel->setWatchedParameter("Sound_MachineType");
    // The inset is 8 on each side, so 10 - 16 would be negative and the size must stop at 0.
    panel->setSize(10, 10);
    panel->setHue(14);
    // Hidden panels are checked as well, because switching only makes a panel visible and relies
    // on its bounds and hue being set already.
    for (const auto& [type, child] : panel->getPanels())
    {
        EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(8, 8, 0, 0)) << type;
        auto* hued = dynamic_cast<widgets::HasHue*>(child.get());
        ASSERT_NE(hued, nullptr);
        EXPECT_EQ(hued->hue, 14) << type << (child->isVisible() ? " shown" : " hidden");
    }
    panel->setSize(300, 120);
    // 300 - 16 = 284 and 120 - 16 = 104.
    EXPECT_EQ(panel->getPanel(22)->getBounds(), juce::Rectangle<int>(8, 8, 284, 104));
}
TEST_F(SynthPanelTest, APictureOfTheMachineAreaOfEachGroup)
{
    widgets::LookAndFeelVostrel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    for (const auto& [track, type, name] : {std::tuple{9, 19, "synth-panel-rimshot.png"},
                                            std::tuple{11, 35, "synth-panel-midi.png"}})
    {
        sound(track).setValueFromMachine(Sound_MachineType, type, false);
        auto panel = make(track);
        panel->setWatchedParameter("Sound_MachineType");
        panel->setHue(14);
        const auto image = panel->createComponentSnapshot(panel->getLocalBounds(), false);
        EXPECT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_TRACK_PICTURES), name));
    }
    // The look is a local object, and JUCE requires that it no longer be the default when it is
    // destroyed. The panels drawn with it are already gone, as each lived for one pass of the
    // loop.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::pembrak
