/*
 * Exercises the host that holds one panel per machine type and shows the one for the sound's
 * machine. A type reaches it from the unit through the rig, by a direct valueChanged, or through
 * switchToMachineType. The unit's changes move nothing until setWatchedParameter has been called,
 * so tests that rely on them call it first. The rest covers the size of hidden panels, the order
 * in which parameters are bound to controls, the rebuilding of a panel, and a picture of each one.
 */
#include "models/marrowin2/editor/MachinePanel.h"

#include "models/marrowin2/editor/FmDrumPanel.h"
#include "models/marrowin2/editor/SwarmerPanel.h"
#include "models/marrowin2/editor/WavetonePanel.h"
#include "models/marrowin2/editor/tests/MachinePanelRig.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "models/marrowin/editor/fm/FmTonePanel.h"

#include "editor/components/panels/MidiMachinePanel.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
// The sections of the FM drum panel end at x 906 and y 338, which leaves a margin of 8 px at the
// right and bottom of this size.
constexpr int kWidth = 914;
constexpr int kHeight = 346;

// Returns the visible panels and not just the current type, so comparing with a list of one also
// proves that the others are hidden.
std::vector<int> visibleTypes(const MachinePanel& host)
{
    std::vector<int> shown;
    // isVisible is the component's own flag and does not ask whether it is on screen, which is why
    // these tests need no window.
    for (const auto& [type, panel] : host.getPanels())
        if (panel->isVisible())
            shown.push_back(type);
    return shown;
}

// Counts the visibility changes of the components it watches.
struct VisibilityCounter : juce::ComponentListener
{
    // Hiding and showing both count, so a switch between two panels gives more than one change.
    void componentVisibilityChanged(juce::Component&) override { ++changes; }
    int changes = 0;
};

struct MachinePanelTest : ::testing::Test
{
    // Sizing the host here gives the panels their bounds before a test body runs.
    MachinePanelTest() { host.setSize(kWidth, kHeight); }

    // Checks presence and type in one go, as the cast gives null for a missing panel as well as
    // for one of another class. Some tests call it for that check alone and drop the reference.
    template <typename Panel>
    Panel& panel(int type)
    {
        auto* found = dynamic_cast<Panel*>(host.getPanel(type));
        EXPECT_NE(found, nullptr) << type;
        return *found;
    }

    // The host comes last because it refers to the processor and the sound; it is destroyed first,
    // while both still exist.
    editor_components::testing::ScopedLook lookAndFeel;
    testing::Marrowin2Rig rig;
    Ferrowane::Sound& sound = rig.sound(1);
    MachinePanel host{*rig.processor, sound};
};

TEST_F(MachinePanelTest, ANewHostHoldsTheFivePanelsAndShowsTheFmToneBeforeItWatches)
{
    EXPECT_EQ(host.getMachineTypes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(host.getNumChildComponents(), 5);
    panel<marrowin::gui_widgets::FmTonePanel>(kFmToneMachine);
    panel<WavetonePanel>(kWavetoneMachine);
    panel<FmDrumPanel>(kFmDrumMachine);
    panel<SwarmerPanel>(kSwarmerMachine);
    panel<editor_components::MidiMachinePanel>(kMidiMachine);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kFmToneMachine}));

    // The unit's machine is not watched yet.
    rig.fromUnit(sound, Sound_MachineType, kSwarmerMachine);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kFmToneMachine}));
}

TEST_F(MachinePanelTest, WatchingTheMachineTypeShowsTheSoundsMachineAndTheUnitSwitchesIt)
{
    rig.fromUnit(sound, Sound_MachineType, kSwarmerMachine);
    // Starting to watch must also read the value already there: the swarmer was set before this
    // call and no further change follows.
    host.setWatchedParameter(Sound_MachineType.toString());
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kSwarmerMachine}));

    rig.fromUnit(sound, Sound_MachineType, kFmDrumMachine);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kFmDrumMachine}));

    // Another identifier of the sound switches nothing, nor does a type the
    // host does not list.
    rig.fromUnit(sound, Sound_FilterMachineType, kWavetoneMachine);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kFmDrumMachine}));
    // Calls the host directly, past the rig. The value is a type the host does list, so only the
    // identifier can be the reason for ignoring it.
    host.valueChanged(&sound, Sound_FilterMachineType, kMidiMachine);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kFmDrumMachine}));
    // The reverse case: the right identifier with a type just past the listed 0 to 4. The current
    // machine must stay as well as the visible panel, and the next valid type must still switch.
    host.valueChanged(&sound, Sound_MachineType, 5);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kFmDrumMachine}));
    EXPECT_EQ(host.getCurrentMachine(), kFmDrumMachine);

    rig.fromUnit(sound, Sound_MachineType, kMidiMachine);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{kMidiMachine}));
}

TEST_F(MachinePanelTest, ShowingTheSameTypeTwiceHidesAndShowsNothing)
{
    VisibilityCounter counter;
    for (const auto& [type, panel] : host.getPanels())
        panel->addComponentListener(&counter);
    host.switchToMachineType(kWavetoneMachine);
    // Shows that the counter is attached and does count; without this the zero below would prove
    // nothing.
    EXPECT_GT(counter.changes, 0);
    counter.changes = 0;
    host.switchToMachineType(kWavetoneMachine);
    EXPECT_EQ(counter.changes, 0);
    // The counter is a local and the panels outlive it, so it has to be detached before the test
    // returns.
    for (const auto& [type, panel] : host.getPanels())
        panel->removeComponentListener(&counter);
}

TEST_F(MachinePanelTest, EveryPanelHasTheHostsFullSizeVisibleOrNot)
{
    // Differs from the size set in the constructor, so the hidden panels must have followed this
    // change and not merely kept their first bounds.
    host.setSize(700, 300);
    for (const auto& [type, panel] : host.getPanels())
        EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(0, 0, 700, 300)) << type;
}

TEST_F(MachinePanelTest, EachPanelIsBoundToTheSoundInItsOwnOrder)
{
    EXPECT_EQ(machinePanelIdentifiers(kFmToneMachine).size(), 30u);
    EXPECT_EQ(machinePanelIdentifiers(kWavetoneMachine).size(), 23u);
    EXPECT_EQ(machinePanelIdentifiers(kFmDrumMachine).size(), 30u);
    EXPECT_EQ(machinePanelIdentifiers(kSwarmerMachine).size(), 8u);
    // A type without parameters and an unknown type both give an empty list, so a loop over the
    // identifiers simply does nothing for them.
    EXPECT_TRUE(machinePanelIdentifiers(kMidiMachine).empty());
    EXPECT_TRUE(machinePanelIdentifiers(7).empty());
    for (int type : {0, 1, 2, 3})
        for (const auto& id : machinePanelIdentifiers(type))
            EXPECT_TRUE(rig.make(sound, id)->getRange().has_value()) << id.toString() << " is a sound parameter";

    // The first, a middle and the last parameter of each panel reach the
    // control that place in the order binds.
    struct Case
    {
        const juce::Identifier& id;
        // The lambdas below spell out their return type because a deduced one would be the control
        // by value, and a slider cannot be copied.
        std::function<juce::Slider&()> control;
    };
    auto& fmTone = panel<marrowin::gui_widgets::FmTonePanel>(kFmToneMachine);
    auto& wavetone = panel<WavetonePanel>(kWavetoneMachine);
    auto& drum = panel<FmDrumPanel>(kFmDrumMachine);
    auto& swarmer = panel<SwarmerPanel>(kSwarmerMachine);
    const std::vector<Case> cases{
        {Sound_FmARatio, [&]() -> juce::Slider& { return fmTone.ratioA; }},
        {Sound_FmMix, [&]() -> juce::Slider& { return fmTone.mixValue; }},
        {Sound_FmB2KeyScale, [&]() -> juce::Slider& { return fmTone.keyScalingB2; }},
        {Sound_VaOsc1Tune, [&]() -> juce::Slider& { return wavetone.oscillator1.tune; }},
        {Sound_VaOsc2WaveTable, [&]() -> juce::Slider& { return wavetone.oscillator2.table; }},
        {Sound_VaNoiseCharacter, [&]() -> juce::Slider& { return wavetone.character; }},
        {Sound_DrumTune, [&]() -> juce::Slider& { return drum.tune; }},
        {Sound_DrumPhaseWave1, [&]() -> juce::Slider& { return drum.phaseStart; }},
        {Sound_DrumNoiseLevel, [&]() -> juce::Slider& { return drum.noiseLevel; }},
        {Sound_SwarmerTune, [&]() -> juce::Slider& { return swarmer.tune; }},
        {Sound_SwarmerMix, [&]() -> juce::Slider& { return swarmer.mix; }},
        {Sound_SwarmerNoiseMod, [&]() -> juce::Slider& { return swarmer.noise; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        const auto range = *rig.make(sound, c.id)->getRange();
        // Going to the start first makes the move to the end a real change, whatever value the
        // sound began with. The way back then rules out a control that merely sits at one end.
        rig.fromUnit(sound, c.id, range.getStart());
        rig.fromUnit(sound, c.id, range.getEnd());
        EXPECT_EQ(c.control().getValue(), range.getEnd());
        rig.fromUnit(sound, c.id, range.getStart());
        EXPECT_EQ(c.control().getValue(), range.getStart());
    }
}

TEST_F(MachinePanelTest, AnUnknownTypeIsLoggedAndChangesNothing)
{
    // Has to be in place before the call, since it is what collects the error line counted below.
    foundation::testing::LogCapture log;
    host.createPanel(7);
    EXPECT_EQ(log.count("error No panel for machine type: 7"), 1);
    EXPECT_EQ(host.getPanels().size(), 5u);
    EXPECT_EQ(host.getNumChildComponents(), 5);

    // A type built again replaces its panel.
    auto* before = host.getPanel(kSwarmerMachine);
    // The old pointer is only compared and never dereferenced afterwards, because the panel it
    // named has been replaced.
    host.createPanel(kSwarmerMachine);
    // Two objects are sure to have different addresses only while both exist, so this check counts
    // on the new panel being built before the old one is destroyed.
    EXPECT_NE(host.getPanel(kSwarmerMachine), before);
    // Still five: the replaced panel must leave the host's children and not stay behind under the
    // new one.
    EXPECT_EQ(host.getNumChildComponents(), 5);
}

TEST_F(MachinePanelTest, TheMidiPanelSaysWhereItsSettingsAreAcrossItsWholeArea)
{
    auto& midi = panel<editor_components::MidiMachinePanel>(kMidiMachine);
    EXPECT_EQ(midi.label.getText(), "MIDI settings are available on the device");
    EXPECT_EQ(midi.label.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ(midi.label.getBounds(), midi.getLocalBounds());
    EXPECT_EQ(midi.getBounds(), host.getLocalBounds());
}

TEST_F(MachinePanelTest, PicturesOfTheFiveMachinePanels)
{
    // The track page gives its SYNTH area this hue.
    host.setHue(10);
    host.setWatchedParameter(Sound_MachineType.toString());
    const std::vector<std::pair<int, const char*>> pictures{{kFmToneMachine, "fm-tone-panel.png"},
                                                            {kWavetoneMachine, "wavetone-panel.png"},
                                                            {kFmDrumMachine, "fm-drum-panel.png"},
                                                            {kSwarmerMachine, "swarmer-panel.png"},
                                                            {kMidiMachine, "midi-panel.png"}};
    for (const auto& [type, name] : pictures)
    {
        SCOPED_TRACE(name);
        for (const auto& id : machinePanelIdentifiers(type))
        {
            // A third of the way up, in whole numbers, moves the controls off their lower end: a
            // range from 0 to 127 gives 0 + 127 / 3 = 42. The MIDI panel has no identifiers and
            // skips this loop.
            const auto range = *rig.make(sound, id)->getRange();
            sound.setValueFromMachine(id, range.getStart() + range.getLength() / 3, false);
        }
        rig.fromUnit(sound, Sound_MachineType, type);
        // An ASSERT, so that no picture is written under the name of a panel that is not the one
        // shown.
        ASSERT_EQ(visibleTypes(host), (std::vector<int>{type}));
        testsupport::writeAndCheckPicture(host, testing::pictureFolder(), name);
    }
}
} // namespace
} // namespace linqora::marrowin2
