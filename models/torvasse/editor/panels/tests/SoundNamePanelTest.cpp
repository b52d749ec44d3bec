// The Torvasse's sound name panel: the name and chromatic switches both ways,
// Reload, Clear and the library load as they reach the unit, the load menu's
// banks and items, defaults, glow, the right-click menu and the layout.

#include "models/torvasse/editor/panels/SoundNamePanel.h"

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testing/WireReader.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <vector>

namespace linqora::torvasse
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;
using editor_core::SoundLibraryEntry;
using testing::readMenu;
using Bytes = std::vector<uint8_t>;

// Most tests work on track 4, the default of make(), and compare the panel with soundOf(4). What
// the panel sends is read back from the rig's link, and its menus go to a recording runner that a
// test answers itself, so no real menu opens.
struct TorvasseSoundNamePanelTest : testing::ModulationFixture
{
    // With bind false the panel is built and shown but never connected to the sound's parameters.
    // The closing tick lets the stored values reach a bound panel before the test looks at it.
    std::unique_ptr<SoundNamePanel> make(int track = 4, bool bind = true)
    {
        auto panel = std::make_unique<SoundNamePanel>(*rig.processor, track);
        if (bind)
            panel->bindParameters();
        panel->setSize(916, 60);
        panel->setVisible(true);
        tick();
        return panel;
    }

    // The transactions on channel 1 since the last call.
    std::vector<editor_core::testing::WireReader::Transaction> sentOnChannel1()
    {
        editor_core::testing::WireReader reader;
        // take() empties the link, so tests also call this and drop the result, to get rid of what
        // building the panel has sent.
        reader.readAll(rig.link->take());
        return reader.onChannel(1);
    }

    // Only the header-only and load commands: the sound's own records are
    // not what these tests look at.
    std::vector<editor_core::testing::WireReader::Transaction> commandsSent()
    {
        std::vector<editor_core::testing::WireReader::Transaction> out;
        // Reload (0x40), Clear (0x42) and the library load (0x43) lie in this range. Other traffic
        // is dropped, so a test can insist on exactly one command.
        for (auto& t : sentOnChannel1())
            if (t.header.cmd >= 0x40 && t.header.cmd <= 0x45)
                out.push_back(t);
        return out;
    }

    void rightClick(SoundNamePanel& panel, juce::Component& control)
    {
        // The event names the control as its source but goes straight to the panel's handler. The
        // panel must therefore find the parameter from the event's component, not from a position
        // of its own.
        panel.mouseDown(
            clickAt(control, control.getLocalBounds().getCentre(), juce::ModifierKeys::rightButtonModifier));
    }

    Torvasse::Sound& soundOf(int track) { return kit.getSound(track); }

    // Must stay declared before scoped, which refers to it: members are built in this order and
    // destroyed in reverse, so the runner outlives its registration.
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
};

TEST_F(TorvasseSoundNamePanelTest, ReloadAndClearSendTheirCommandForTheTracksSound)
{
    struct Case
    {
        int track;
        bool reload;
        uint8_t command;
        uint16_t index;
    };
    // The last two cases lie outside the kit's twelve tracks and are pulled to the nearest end: 15
    // sends index 11 and -3 sends index 0.
    const Case cases[] = {{4, true, 0x40, 4},    {4, false, 0x42, 4},  {0, true, 0x40, 0},
                          {11, false, 0x42, 11}, {15, true, 0x40, 11}, {-3, false, 0x42, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.track) + (c.reload ? " reload" : " clear"));
        auto panel = make(c.track);
        // Drops what the new panel sent while it was built, so that only the click's traffic is
        // counted.
        sentOnChannel1();
        panel->buttonClicked(c.reload ? &panel->reloadButton : &panel->clearButton);
        const auto sent = commandsSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.cmd, c.command);
        EXPECT_EQ(sent[0].header.type, 4);
        EXPECT_EQ(sent[0].header.index, c.index);
        EXPECT_EQ(sent[0].header.replySeqNr, editor_core::LqAsyncDataHeader::kNoReply);
        EXPECT_TRUE(sent[0].payload.empty()) << "a header-only transaction";
    }
}

TEST_F(TorvasseSoundNamePanelTest, EachCommandTakesTheNextTransactionNumber)
{
    auto panel = make();
    sentOnChannel1();
    panel->buttonClicked(&panel->reloadButton);
    panel->buttonClicked(&panel->clearButton);
    const auto sent = commandsSent();
    ASSERT_EQ(sent.size(), 2u);
    // Only the difference is checked, because making the panel may already have used up some
    // numbers.
    EXPECT_EQ(sent[1].header.seqNr, sent[0].header.seqNr + 1);
}

TEST_F(TorvasseSoundNamePanelTest, AChoiceInTheLoadMenuLoadsThatLibrarySlotToTheTrack)
{
    struct Case
    {
        int track;
        int result;
        Bytes payload; // empty: nothing is sent
    };
    // The payload is two 32-bit numbers, high byte first: the library slot, then the track. The
    // menu result is the slot plus one, since 0 means the menu was closed without a choice: 301
    // gives slot 300, or 0x012C. A result beyond the library is held at the last slot, so 9000
    // sends 4095, or 0x0FFF, just as 4096 does.
    const Case cases[] = {
        {4, 301, {0x00, 0x00, 0x01, 0x2C, 0x00, 0x00, 0x00, 0x04}},
        {0, 1, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {11, 4096, {0x00, 0x00, 0x0F, 0xFF, 0x00, 0x00, 0x00, 0x0B}},
        {2, 9000, {0x00, 0x00, 0x0F, 0xFF, 0x00, 0x00, 0x00, 0x02}},
        {4, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.track) + " " + juce::String(c.result));
        auto panel = make(c.track);
        sentOnChannel1();
        // The runner counts across all cases, so one more menu is expected than before the click,
        // not a total of one.
        const int shown = runner.shown;
        panel->buttonClicked(&panel->loadButton);
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_TRUE(panel->loadButton.getToggleState()) << "lit while the menu is open";
        // The answer ends the menu, and the button must go dark whether a slot was chosen or, with
        // 0, none was.
        runner.answer(c.result);
        EXPECT_FALSE(panel->loadButton.getToggleState());
        const auto sent = commandsSent();
        if (c.payload.empty())
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.cmd, 0x43);
        EXPECT_EQ(sent[0].header.type, 37);
        // The bytes are compared after expansion, so the case table shows the plain payload and
        // not its form on the wire.
        EXPECT_EQ(sent[0].expanded(), c.payload);
    }
}

TEST_F(TorvasseSoundNamePanelTest, TheLoadMenuListsWhatTheTrackCanPlayByBank)
{
    struct Item
    {
        juce::String bank;
        int id;
        juce::String text;
    };
    struct Case
    {
        const char* what;
        std::vector<SoundLibraryEntry> listing;
        int track;
        std::vector<Item> expected;
    };
    const auto entry = [](int slot, int machine, const char* name) {
        SoundLibraryEntry e;
        // Entries here are always occupied, so one that is left out of a menu is left out for its
        // machine or the track, not for being free.
        e.occupied = true;
        e.position = slot;
        e.kind = machine;
        e.name = name;
        return e;
    };
    // A bank holds 256 slots, and the number in the text starts again at 1 in each bank, while the
    // item id is the slot plus one over the whole library. Slot 600 is 2 * 256 + 88, so it appears
    // in bank C as "89." with id 601. The machine decides which tracks list an entry: 7 appears on
    // track 4 but not on track 0, while 15 is listed on tracks 7 and 10, yet not on 12, which is
    // past the last track.
    const Case cases[] = {
        {"an empty library", {}, 0, {}},
        {"slot 256 opens bank B", {entry(256, 0, "KICK")}, 0, {{"B", 257, "1. KICK"}}},
        {"a nameless entry", {entry(5, 0, "")}, 0, {{"A", 6, "6. Empty"}}},
        {"the last slot", {entry(4095, 15, "END")}, 7, {{"P", 4096, "256. END"}}},
        {"BD machines on BD, not on BT", {entry(0, 0, "BD"), entry(1, 7, "BT")}, 0, {{"A", 1, "1. BD"}}},
        {"the BT machine on BT", {entry(0, 0, "BD"), entry(1, 7, "BT")}, 4, {{"A", 2, "2. BT"}}},
        {"group 7 machines on RS and CP", {entry(10, 4, "RS"), entry(11, 9, "HH")}, 3, {{"A", 11, "11. RS"}}},
        {"hats on CH and OH", {entry(10, 4, "RS"), entry(11, 9, "HH")}, 9, {{"A", 12, "12. HH"}}},
        {"machines 34 and up play nowhere", {entry(3, 34, "X"), entry(4, 52, "Y"), entry(6, 53, "Z")}, 0, {}},
        {"an empty machine type", {entry(3, -1, "")}, 0, {}},
        {"a track outside the kit", {entry(0, 15, "ALL")}, 12, {}},
        {"machines for all groups, banks in order",
         {entry(513, 15, "C1"), entry(600, 16, "C2"), entry(2, 27, "OFF")},
         10,
         {{"A", 3, "3. OFF"}, {"C", 514, "2. C1"}, {"C", 601, "89. C2"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The menu is built from a listing and a track alone, so these cases need neither a panel
        // nor a library read from the unit.
        const auto contents = readMenu(buildSoundLoadMenu(c.listing, c.track));
        EXPECT_TRUE(contents.itemIds.empty()) << "only bank submenus at the top";
        std::vector<Item> items;
        for (const auto& section : contents.sections)
        {
            EXPECT_FALSE(section.itemIds.empty()) << "no empty bank " << section.title;
            for (size_t i = 0; i < section.itemIds.size(); ++i)
                items.push_back({section.title, section.itemIds[i], section.texts[i]});
        }
        // This has to stop the case when the counts differ, because the loop below indexes both
        // lists with the same i.
        ASSERT_EQ(items.size(), c.expected.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ(items[i].bank, c.expected[i].bank);
            EXPECT_EQ(items[i].id, c.expected[i].id);
            EXPECT_EQ(items[i].text, c.expected[i].text);
        }
    }
}

TEST_F(TorvasseSoundNamePanelTest, TheNameBothWays)
{
    auto panel = make();
    auto& sound = soundOf(4);
    // The synchronous notification runs the panel's handler before setText returns, so the stored
    // name can be read on the next line without a tick.
    panel->nameEditor.setText("BIG KICK", juce::sendNotificationSync);
    juce::String stored;
    ASSERT_TRUE(sound.getStringValue(Sound_Name, stored));
    EXPECT_EQ(stored, "BIG KICK");

    sound.setStringValueFromMachine(Sound_Name, "SNAP");
    tick();
    EXPECT_EQ(panel->nameEditor.getText(), "SNAP");
}

TEST_F(TorvasseSoundNamePanelTest, TheChromaticSwitchesBothWays)
{
    struct Case
    {
        bool sample;
        int unit;
        bool shown;
    };
    // Only a 1 shows as on; a 2 shows as off, just like 0.
    const Case cases[] = {{true, 1, true},  {true, 0, false},  {true, 2, false},
                          {false, 1, true}, {false, 0, false}, {false, 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.sample ? "sample " : "synth ") + juce::String(c.unit));
        auto panel = make();
        auto& sound = soundOf(4);
        const auto& id = c.sample ? Sound_ChromaticEnabledSample : Sound_ChromaticEnabledSynth;
        auto& control = c.sample ? panel->sampleSwitch : panel->synthSwitch;
        auto& other = c.sample ? panel->synthSwitch : panel->sampleSwitch;
        // The two switches stand for separate parameters, so a report for one must leave the other
        // as it was.
        const bool otherBefore = other.getToggleState();
        // The sound keeps its 0..1 range, so a 2 arrives as a report only.
        if (c.unit <= 1)
        {
            sound.setValueFromMachine(id, c.unit, false);
            tick();
        }
        else
        {
            tick();
            // The sound still holds the 1 that the end of the case before wrote, so the switch can
            // only be off here because of the report itself.
            panel->valueChanged(&sound, id, c.unit);
        }
        EXPECT_EQ(control.getToggleState(), c.shown);
        EXPECT_EQ(other.getToggleState(), otherBefore);
        if (c.unit <= 1)
        {
            EXPECT_EQ(value(sound, id), c.unit) << "a shown value is not sent back";
        }

        // The opposite of the shown state is set because a JUCE button does not notify when its
        // state stays the same. A switch turned on writes 1, one turned off writes 0.
        control.setToggleState(! c.shown, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, id), c.shown ? 0 : 1);
    }
}

TEST_F(TorvasseSoundNamePanelTest, NothingIsWrittenBeforeBinding)
{
    auto panel = make(4, false);
    auto& sound = soundOf(4);
    const int sample = value(sound, Sound_ChromaticEnabledSample);
    juce::String name;
    ASSERT_TRUE(sound.getStringValue(Sound_Name, name));
    // The switch is set against the stored value and the name gets an extra letter, so a write
    // that slipped through would change what is read back below.
    panel->sampleSwitch.setToggleState(sample != 1, juce::sendNotificationSync);
    panel->nameEditor.setText(name + "X", juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_ChromaticEnabledSample), sample);
    juce::String after;
    sound.getStringValue(Sound_Name, after);
    EXPECT_EQ(after, name);
    // The right-click menu waits for the binding too, not just the writes.
    rightClick(*panel, panel->sampleSwitch);
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseSoundNamePanelTest, ARightClickOpensTheMenuOfTheSwitchAndResetWritesTheStoredDefault)
{
    auto panel = make();
    auto& sound = soundOf(4);
    const std::pair<juce::Component*, const juce::Identifier*> cases[] = {
        {&panel->sampleSwitch, &Sound_ChromaticEnabledSample}, {&panel->synthSwitch, &Sound_ChromaticEnabledSynth}};
    for (const auto& [control, id] : cases)
    {
        SCOPED_TRACE(id->toString());
        const int shown = runner.shown;
        rightClick(*panel, *control);
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_EQ(panel->getPopupMenu().getParameterName(), *id);
        int stored = 0;
        ASSERT_TRUE(sound.getDefaultValue(*id, stored));
        // Moves the value off its default while the menu is open, as a reset would otherwise
        // change nothing that the test could see.
        sound.setValueFromMachine(*id, stored == 0 ? 1 : 0, false);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(sound, *id), stored);
    }
}

TEST_F(TorvasseSoundNamePanelTest, NoMenuOnTheNameTheButtonsOrWithTheLeftButton)
{
    auto panel = make();
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &panel->nameEditor, &panel->reloadButton, &panel->loadButton, &panel->chromaticCaption})
        rightClick(*panel, *control);
    // This switch does open a menu for the right button, so here the left button alone makes the
    // difference.
    panel->mouseDown(clickAt(panel->sampleSwitch, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseSoundNamePanelTest, DoubleClickWritesTheDefault)
{
    auto panel = make();
    auto& sound = soundOf(4);
    for (auto [control, id] : {std::pair{&panel->sampleSwitch, &Sound_ChromaticEnabledSample},
                               std::pair{&panel->synthSwitch, &Sound_ChromaticEnabledSynth}})
    {
        SCOPED_TRACE(id->toString());
        int stored = 0;
        ASSERT_TRUE(sound.getDefaultValue(*id, stored));
        // Stores the state opposite to the default first: a default of 1 starts from 0, any other
        // from 1. The double click then has to move both the value and the switch.
        sound.setValueFromMachine(*id, stored == 1 ? 0 : 1, false);
        tick();
        panel->mouseDoubleClick(
            clickAt(*control, control->getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier));
        EXPECT_EQ(value(sound, *id), stored);
        EXPECT_EQ(control->getToggleState(), stored == 1);
    }
}

TEST_F(TorvasseSoundNamePanelTest, AChangeFromTheUnitGlowsForThirtyTicks)
{
    auto panel = make();
    auto& sound = soundOf(4);
    // The switch has to be on first, because only a change of its state lights the glow; the 0
    // below is then a real change.
    sound.setValueFromMachine(Sound_ChromaticEnabledSynth, 1, false);
    tick();
    // Puts out whatever the first change lit. A level below zero also shows later that the Sample
    // switch was never touched.
    panel->sampleGlow.level = -1.0f;
    panel->synthGlow.level = -1.0f;
    sound.setValueFromMachine(Sound_ChromaticEnabledSynth, 0, false);
    tick();
    EXPECT_FLOAT_EQ(panel->synthGlow.level, 1.0f);
    EXPECT_LT(panel->sampleGlow.level, 0.0f);
    // After 29 calls some light must be left and the thirtieth must end it. The small tolerance
    // there allows for float rounding in the countdown.
    for (int t = 0; t < 29; ++t)
        panel->timerCallback();
    EXPECT_GT(panel->synthGlow.level, 0.0f);
    panel->timerCallback();
    EXPECT_LE(panel->synthGlow.level, 1e-5f);

    // 2 shows off as 0 did: the switch does not change, nor light up.
    const float faded = panel->synthGlow.level;
    panel->valueChanged(&sound, Sound_ChromaticEnabledSynth, 2);
    EXPECT_FALSE(panel->synthSwitch.getToggleState());
    EXPECT_FLOAT_EQ(panel->synthGlow.level, faded);
}

TEST_F(TorvasseSoundNamePanelTest, CaptionsTooltipsAndFocus)
{
    auto panel = make();
    for (auto* caption : {&panel->presetCaption, &panel->chromaticCaption})
    {
        EXPECT_EQ(caption->findColour(0x200110E), juce::Colour(0xFF7C7C7C));
        EXPECT_EQ(caption->getFont().getTypefaceName(), "Grotesk Text 65");
        EXPECT_FLOAT_EQ(caption->getFont().getHeight(), 11.0f);
    }
    EXPECT_EQ(panel->chromaticCaption.getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ(panel->presetCaption.getText(), "PRESET");
    EXPECT_EQ(panel->chromaticCaption.getText(), "CHROMATIC PLAYBACK");
    for (auto* button : {&panel->saveButton, &panel->reloadButton, &panel->clearButton, &panel->loadButton})
        EXPECT_FALSE(button->getWantsKeyboardFocus()) << button->getButtonText();
    EXPECT_EQ(panel->loadButton.getTooltip(), "Load sound.");
    EXPECT_EQ(panel->reloadButton.getTooltip(), "Reload the sound to the saved (kit) state.");
    EXPECT_EQ(panel->nameEditor.getBorderSize(), juce::BorderSize<int>(4));
}

TEST_F(TorvasseSoundNamePanelTest, Layouts)
{
    using R = juce::Rectangle<int>;
    // Preset caption, name, Save..., Reload, Clear, Load..., chromatic
    // caption, Sample, Synth in the SOUND SETTINGS frame's content of a track
    // tab of 1208 x 712.
    const std::vector<R> full = {{12, 8, 56, 44},   {68, 15, 180, 30}, {252, 15, 64, 30},
                                 {320, 15, 64, 30}, {388, 15, 64, 30}, {456, 15, 64, 30},
                                 {556, 8, 140, 44}, {712, 8, 68, 44},  {800, 8, 60, 44}};
    // The content lies inside an 8 pixel margin and runs from x 8 to 860, which is 852 wide. With
    // 10 pixels less it ends at 850, so the Synth switch, last in the row and starting at 800,
    // keeps 50 of its 60.
    auto synthShrunk = full;
    synthShrunk.back() = {800, 8, 50, 44};
    struct Case
    {
        const char* what;
        int w, h;
        std::vector<R> expected;
    };
    // In the narrow case the content ends at 166 - 8 = 158. The editor and the buttons keep their
    // size and are centred in their slots: the editor lands at 68 + (90 - 180) / 2 = 23, and a
    // button in an empty slot at 158 - 64 / 2 = 126. The captions and switches fill their slots
    // instead, so those past the edge get width 0.
    const Case cases[] = {
        {"the track tab's frame", 916, 60, full},
        {"ten pixels short: the Synth switch shrinks first", 16 + 852 - 10, 60, synthShrunk},
        // 90 pixels left for the name's slot of 180: the editor moves left by
        // half the shortfall, what follows shrinks to nothing.
        {"the name's slot short",
         166,
         60,
         {{12, 8, 56, 44},
          {23, 15, 180, 30},
          {126, 15, 64, 30},
          {126, 15, 64, 30},
          {126, 15, 64, 30},
          {126, 15, 64, 30},
          {158, 8, 0, 44},
          {158, 8, 0, 44},
          {158, 8, 0, 44}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto panel = make();
        panel->setSize(c.w, c.h);
        // The order must match the expected rectangles, which are paired with the children by
        // index.
        const juce::Component* children[] = {&panel->presetCaption,    &panel->nameEditor,   &panel->saveButton,
                                             &panel->reloadButton,     &panel->clearButton,  &panel->loadButton,
                                             &panel->chromaticCaption, &panel->sampleSwitch, &panel->synthSwitch};
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(children[i]->getBounds(), c.expected[i]) << i;
    }
}

TEST_F(TorvasseSoundNamePanelTest, NoNegativeSizesWhenSmall)
{
    auto panel = make();
    // The first two sizes are smaller than the margins alone, which take 16 pixels each way. At
    // 300 x 16 the margins use up the whole height, and the width ends inside the Save... button.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{10, 10}, std::pair{70, 20}, std::pair{300, 16}})
    {
        panel->setSize(w, h);
        for (auto* child : panel->getChildren())
        {
            EXPECT_GE(child->getWidth(), 0) << w << " x " << h;
            EXPECT_GE(child->getHeight(), 0) << w << " x " << h;
        }
    }
}

TEST_F(TorvasseSoundNamePanelTest, Picture)
{
    auto& sound = soundOf(4);
    sound.setStringValueFromMachine(Sound_Name, "TOM LOW");
    sound.setValueFromMachine(Sound_ChromaticEnabledSample, 1, false);
    sound.setValueFromMachine(Sound_ChromaticEnabledSynth, 0, false);
    auto panel = make();
    // Showing the stored values may light the switches, so the thirty ticks of a full fade are run
    // first; otherwise the glow would end up in the picture.
    for (int t = 0; t < 30; ++t)
        panel->timerCallback();
    linqora::testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "sound-name.png");
}
} // namespace
} // namespace linqora::torvasse
