/*
 * Drives the modulation menu on a real Torvasse kit whose processor talks to a fake engine link.
 * The fixture seeds a sound, the FX track and both setups with known numbers, and the expected
 * item texts and counts follow from those seeds. Tests build or show the menu, pass an item id
 * back through the recording runner or straight to menuItemChosen, and then compare the kit's
 * state. Where sending matters, takeSetups decodes the frames the link kept, and reading them also
 * empties the link, so it has to be called once per step.
 */
#include "models/torvasse/editor/common/ModulationPopupMenu.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/testing/LogCapture.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/StorageLayouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;
using Torvasse::Assignment;

constexpr int kTrack = 1; // SD 2
// The machine the track plays in these tests; names such as "SD HD Level" in the expected menu
// depend on it.
constexpr int kSdHard = 2;
// The number by which assignments and destination slots refer to the filter frequency. Slots hold
// it times 256: 30 * 256 = 7680.
constexpr int kFilterFrequencyNumber = 30;
// Not a multiple of 256 on purpose of the checks below: the kit keeps 20000 whole, while a sent
// record carries just the coarse part, 20000 >> 8 = 78.
constexpr int kFilterFrequency = 20000;
constexpr int kNowhere = 127; // a position no record carries

using Entry = editor_components::testing::MenuEntry;
using editor_components::testing::flatten;

// Relies on flatten giving a submenu's own row the id 0 and putting it where the submenu stands,
// so the titles come back in menu order.
std::vector<juce::String> subMenuTitles(const juce::PopupMenu& menu)
{
    std::vector<juce::String> titles;
    for (const auto& entry : flatten(menu))
        if (entry.id == 0)
            titles.push_back(entry.subMenu);
    return titles;
}

// "Add to Scene 1 (0)" .. for twelve numbers, each with its count.
std::vector<Entry> addItems(const juce::String& subMenu, int firstId, const std::vector<int>& counts)
{
    // The submenu's own row comes first with id 0, then twelve items with consecutive ids. From 1
    // the scenes take 1 to 12, from 13 the performances take 13 to 24, and so the LFO item starts
    // at 25.
    std::vector<Entry> entries{{subMenu, 0, subMenu}};
    for (int n = 0; n < 12; ++n)
        entries.push_back({subMenu, firstId + n,
                           "Add to " + subMenu + " " + juce::String(n + 1) + " ("
                               + juce::String(counts[static_cast<size_t>(n)]) + ")"});
    return entries;
}

// Twelve counts, all 0 but one. The index is zero-based while the item text counts from 1:
// countsWith(2, 2) expects "Add to Scene 3 (2)".
std::vector<int> countsWith(int index, int count)
{
    std::vector<int> counts(12, 0);
    counts[static_cast<size_t>(index)] = count;
    return counts;
}

// The tests keep the addresses of these results in tables, so both helpers must go on returning
// references to lasting identifiers and not to temporaries.
const juce::Identifier& velocity(unsigned slot) { return Torvasse::getSoundVelocityDestinationIdentifier(slot); }
const juce::Identifier& aftertouch(unsigned slot) { return Torvasse::getSoundAftertouchDestinationIdentifier(slot); }

// One setup record as the unit gets it, and its entries that hold an
// assignment (number, track, stored parameter, coarse value).
struct SentSetup
{
    int type = 0;
    size_t bytes = 0;
    std::vector<std::vector<int>> entries;
};

struct MenuFixture : ::testing::Test
{
    void SetUp() override
    {
        // The machine type gives the machine positions their names: with this one, position 9
        // reads "SD HD Level" and position 16 "SD HD Sweep Time".
        sound.setValueFromMachine(Sound_MachineType, kSdHard, false);
        sound.setValueFromMachine(Sound_FilterFrequency, kFilterFrequency, false);
        // Scene 3 holds two assignments of other tracks, performance 5 one.
        kit.getSceneSetup().addAssignment({2, 0, 31, 256});
        // The fields are number, track, parameter and value, with the number zero-based: 2 is the
        // menu's Scene 3. Neither scene seed is on kTrack, so adding the filter frequency there
        // makes a new entry.
        kit.getSceneSetup().addAssignment({2, 5, 37, 512});
        kit.getPerformanceSetup().addAssignment({4, 3, 30, 1});
        // What the LFO and the slots point to.
        sound.setValueFromMachine(Sound_LfoDest, 31 * 256, false);
        // A slot holds the destination's number in its high byte, so position 37 is stored as 37 *
        // 256 = 9472.
        sound.setValueFromMachine(velocity(0), 37 * 256, false);
        sound.setValueFromMachine(velocity(1), kNowhere * 256, false);
        sound.setValueFromMachine(velocity(2), 9 * 256, false);
        sound.setValueFromMachine(velocity(3), 30 * 256, false);
        sound.setValueFromMachine(aftertouch(0), 16 * 256, false);
        sound.setValueFromMachine(aftertouch(1), 22 * 256, false);
        sound.setValueFromMachine(aftertouch(2), kNowhere * 256, false);
        sound.setValueFromMachine(aftertouch(3), kNowhere * 256, false);
        // The same number 9 means "Delay Time" on the FX track and "SD HD Level" on the sound,
        // which shows whether the menu looks a name up in the right object.
        kit.getFx().setValueFromMachine(FX_LfoDest, 9 * 256, false);
        // Throws away whatever the seeding put on the link, so that takeSetups reports just what a
        // test's own answers sent.
        rig.link->take();
    }

    // The records sent to the unit since the last call.
    std::vector<SentSetup> takeSetups()
    {
        // A new reader for each call: take has emptied the link, so nothing of an earlier answer
        // is decoded again.
        editor_core::testing::WireReader reader;
        reader.readAll(rig.link->take());
        std::vector<SentSetup> setups;
        for (const auto& t : reader.onChannel(1))
        {
            const auto payload = t.expanded();
            SentSetup setup{t.header.type, payload.size(), {}};
            // A performance record has 16 bytes ahead of its entries, a scene record none.
            const size_t head = t.header.type == Torvasse::Kit::kPerformanceRecordType ? 16 : 0;
            // Stops after 48 entries of four bytes, so the bytes that follow them in a performance
            // record are not read as assignments. Track 255 marks an empty entry. The wire order
            // is value, track, parameter, number and is turned round here; the signed casts read a
            // byte of 255 as -1.
            for (size_t at = head; at + 4 <= payload.size() && at < head + 4 * 48; at += 4)
                if (payload[at + 1] != 255)
                    setup.entries.push_back({static_cast<int8_t>(payload[at + 3]), payload[at + 1],
                                             static_cast<int8_t>(payload[at + 2]), static_cast<int8_t>(payload[at])});
            setups.push_back(setup);
        }
        return setups;
    }

    // Must stay the first member: kit and sound are references into its processor and are bound in
    // order of declaration.
    testing::TorvasseRig rig;
    Torvasse::Kit& kit = rig.processor->getKit();
    Torvasse::Sound& sound = kit.getSound(kTrack);
    RecordingRunner runner;
    // Declared after the runner it installs, so it is destroyed before it and the installed runner
    // never dangles.
    ScopedMenuRunner scoped{runner};
};

// Compares the complete flattened menu, order, ids and enabled state included, so adding or moving
// an item means extending the expected list here.
TEST_F(MenuFixture, ASoundParametersMenuNamesWhatEverySlotPointsTo)
{
    ModulationPopupMenu menu(kit, kTrack, true);
    menu.setParameterName(Sound_FilterFrequency);
    menu.buildMenu();

    std::vector<Entry> expected{{{}, ModulationPopupMenu::kHeaderItem, "Filter Frequency", false},
                                {{}, ModulationPopupMenu::kResetItem, "Reset to default value"}};
    // The counts follow from the fixture: two assignments in scene index 2 and one in performance
    // index 4.
    for (const auto& part : {addItems("Scene", 1, countsWith(2, 2)), addItems("Performance", 13, countsWith(4, 1))})
        expected.insert(expected.end(), part.begin(), part.end());
    // The LFO item is 25, the velocity slots start at 200 and the aftertouch slots at 300. Each
    // name comes from the seeded slot: 31 reads "Filter Resonance", 37 "Volume", 30 "Filter
    // Frequency" and 22 "Sample End".
    const std::vector<Entry> destinations{
        {"LFO", 0, "LFO"},
        {"LFO", 25, "Destination 1 (Filter Resonance)"},
        {"Velocity", 0, "Velocity"},
        {"Velocity", 200, "Destination 1 (Volume)"},
        // A slot whose value matches no record names nothing.
        {"Velocity", 201, "Destination 2 ()"},
        // A machine position names the machine the sound plays.
        {"Velocity", 202, "Destination 3 (SD HD Level)"},
        {"Velocity", 203, "Destination 4 (Filter Frequency)"},
        {"Aftertouch", 0, "Aftertouch"},
        {"Aftertouch", 300, "Destination 1 (SD HD Sweep Time)"},
        {"Aftertouch", 301, "Destination 2 (Sample End)"},
        {"Aftertouch", 302, "Destination 3 ()"},
        {"Aftertouch", 303, "Destination 4 ()"},
    };
    expected.insert(expected.end(), destinations.begin(), destinations.end());
    EXPECT_EQ(flatten(menu.getMenu()), expected);
}

// What one answer changes: a value of the track's objects, or one more
// assignment (with its setup sent whole), or nothing.
struct Effect
{
    int id;
    const juce::Identifier* changed = nullptr; // on the sound; FX_LfoDest on the FX track
    int value = 0;
    std::optional<Assignment> scene;
    std::optional<Assignment> performance;
};

// A snapshot compared as a whole, so an answer that changes something besides its expected effect
// fails too. Assignments are compared in the order the setups hold them.
struct Watched
{
    std::vector<Assignment> scenes;
    std::vector<Assignment> performances;
    std::vector<int> values;
    bool operator==(const Watched&) const = default;
};

TEST_F(MenuFixture, EachItemOfASoundParameterDoesWhatItSays)
{
    // A position in this list is also the position in Watched::values, which is how an expected
    // change finds its place below.
    const std::vector<const juce::Identifier*> watched{&Sound_LfoDest, &velocity(0),   &velocity(1),
                                                       &velocity(2),   &velocity(3),   &aftertouch(0),
                                                       &aftertouch(1), &aftertouch(2), &aftertouch(3),
                                                       &Sound_FilterFrequency};
    const auto state = [&] {
        Watched now{kit.getSceneSetup().getAssignments(), kit.getPerformanceSetup().getAssignments(), {}};
        for (const auto* id : watched)
        {
            int value = -1;
            EXPECT_TRUE(sound.getValue(*id, value)) << id->toString();
            now.values.push_back(value);
        }
        // Goes in last, one past the end of the watched list. The loop that applies expected
        // changes stops before it, so a sound's menu must leave the FX track's LFO alone.
        int fxLfo = -1;
        kit.getFx().getValue(FX_LfoDest, fxLfo);
        now.values.push_back(fxLfo);
        return now;
    };
    // What a slot holds once it points to the filter frequency: 30 * 256 = 7680.
    constexpr int kPointed = kFilterFrequencyNumber * 256;
    // The rows run on one kit and nothing is reset between them, so each builds on what the
    // earlier ones added. Scene items store the parameter's current value, 20000, under a
    // zero-based number: item 3 gives scene index 2, item 12 index 11.
    const std::vector<Effect> effects{
        {0},
        {ModulationPopupMenu::kHeaderItem},
        // The owner writes the default.
        {ModulationPopupMenu::kResetItem},
        {1, nullptr, 0, Assignment{0, kTrack, kFilterFrequencyNumber, kFilterFrequency}},
        {3, nullptr, 0, Assignment{2, kTrack, kFilterFrequencyNumber, kFilterFrequency}},
        {12, nullptr, 0, Assignment{11, kTrack, kFilterFrequencyNumber, kFilterFrequency}},
        // A performance moves the parameter by 1.
        {13, nullptr, 0, std::nullopt, Assignment{0, kTrack, kFilterFrequencyNumber, 1}},
        {24, nullptr, 0, std::nullopt, Assignment{11, kTrack, kFilterFrequencyNumber, 1}},
        {25, &Sound_LfoDest, kPointed},
        {200, &velocity(0), kPointed},
        {203, &velocity(3), kPointed},
        {300, &aftertouch(0), kPointed},
        {303, &aftertouch(3), kPointed},
        // Past the slots, between the items, beyond them.
        {204},
        {26},
        {304},
        {99997},
    };
    ModulationPopupMenu menu(kit, kTrack, true);
    menu.setParameterName(Sound_FilterFrequency);
    for (const auto& effect : effects)
    {
        SCOPED_TRACE(effect.id);
        // Taken before the menu is shown, so a change made by merely showing it would be caught as
        // well.
        const Watched before = state();
        menu.showAndHandle();
        runner.answer(effect.id);
        Watched expected = before;
        if (effect.changed != nullptr)
            for (size_t k = 0; k < watched.size(); ++k)
                if (*watched[k] == *effect.changed)
                    expected.values[k] = effect.value;
        // A new assignment is expected at the end, since none of these rows adds the same scene
        // and parameter twice.
        if (effect.scene)
            expected.scenes.push_back(*effect.scene);
        if (effect.performance)
            expected.performances.push_back(*effect.performance);
        EXPECT_EQ(state(), expected);

        // An add sends its whole setup, and only then.
        const auto sent = takeSetups();
        // Items that point a slot, reset or do nothing must send no setup record; a slot's new
        // value is checked through the state alone.
        if (! effect.scene && ! effect.performance)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        const bool scene = effect.scene.has_value();
        EXPECT_EQ(sent[0].type, scene ? Torvasse::Kit::kSceneRecordType : Torvasse::Kit::kPerformanceRecordType);
        // A scene record is 48 entries of 4 bytes, 192 in all. A performance record has its
        // 16-byte head, the same 192 and 21 bytes more.
        EXPECT_EQ(sent[0].bytes, scene ? 192u : 229u);
        std::vector<std::vector<int>> entries;
        // Expects the whole setup, the fixture's assignments included. Parameters go out under
        // their stored index and values as their high byte: 20000 becomes 78, 512 becomes 2, and a
        // performance's 1 becomes 0.
        for (const auto& a : scene ? expected.scenes : expected.performances)
            entries.push_back({a.index, a.track, mapSoundLogicalIndex(a.parameter), a.value >> 8});
        EXPECT_EQ(sent[0].entries, entries);
    }
}

// A scene holds one value for a given track and parameter, so adding the pair again has to replace
// the value and not add a second entry.
TEST_F(MenuFixture, AddingAParameterToASceneAgainKeepsTheCountAndTakesTheNewValue)
{
    ModulationPopupMenu menu(kit, kTrack, true);
    menu.setParameterName(Sound_FilterFrequency);
    // Puts the parameter into scene 3 with an old value of 256. With the two seeds the count
    // becomes 3.
    kit.getSceneSetup().addAssignment({2, kTrack, kFilterFrequencyNumber, 256});
    menu.buildMenu();
    const auto scenes = flatten(menu.getMenu());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), Entry{"Scene", 3, "Add to Scene 3 (3)"}), scenes.end());

    // Takes one seed away without rebuilding the menu. The shown menu must read (2) all the same,
    // so showAndHandle has to build it afresh.
    kit.getSceneSetup().removeAssignment(2, 5, 37);
    menu.showAndHandle();
    EXPECT_EQ(flatten(runner.last), flatten(menu.getMenu()));
    const auto shown = flatten(runner.last);
    EXPECT_NE(std::find(shown.begin(), shown.end(), Entry{"Scene", 3, "Add to Scene 3 (2)"}), shown.end());
    // Item 3 is scene index 2, which already holds this parameter: the count stays 2 and the value
    // goes from 256 to 20000.
    runner.answer(3);
    menu.buildMenu();
    const auto after = flatten(menu.getMenu());
    EXPECT_NE(std::find(after.begin(), after.end(), Entry{"Scene", 3, "Add to Scene 3 (2)"}), after.end());
    {
        // Held for as long as the pointer from findAssignment is in use.
        const juce::ScopedLock lock(kit.getSceneSetup().getLock());
        const auto* stored = kit.getSceneSetup().findAssignment(2, kTrack, kFilterFrequencyNumber);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->value, kFilterFrequency);
    }
}

TEST_F(MenuFixture, TheFxTrackAndTheLfoPanelsLeaveOutWhatTheyCannotModulate)
{
    struct Case
    {
        int track;
        bool offersLfo;
        const juce::Identifier* parameter;
        juce::String header;
        std::vector<juce::String> titles;
        juce::String lfoItem; // empty: no LFO item
    };
    // An LFO's own panel passes false for offersLfo and gets no LFO submenu. Track 12 gets no
    // velocity or aftertouch whichever way the flag is set.
    const std::vector<Case> cases{
        {kTrack, true, &Sound_AmpVolume, "Volume", {"Scene", "Performance", "LFO", "Velocity", "Aftertouch"},
         "Destination 1 (Filter Resonance)"},
        // The sound's LFO panel.
        {kTrack, false, &Sound_LfoSpeed, "LFO Speed", {"Scene", "Performance", "Velocity", "Aftertouch"}, {}},
        // The FX track: its own LFO, no velocity or aftertouch.
        {12, true, &FX_ReverbDecayTime, "Reverb Decay Time", {"Scene", "Performance", "LFO"},
         "Destination 1 (Delay Time)"},
        // The FX track's LFO panel.
        {12, false, &FX_LfoSpeed, "LFO Speed", {"Scene", "Performance"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.header);
        ModulationPopupMenu menu(kit, c.track, c.offersLfo);
        menu.setParameterName(*c.parameter);
        menu.buildMenu();
        const auto entries = flatten(menu.getMenu());
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0], (Entry{{}, ModulationPopupMenu::kHeaderItem, c.header, false}));
        EXPECT_EQ(subMenuTitles(menu.getMenu()), c.titles);
        // A menu without item 25 is compared as an empty text, which is what the rows without an
        // LFO expect.
        const auto lfo = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.id == 25; });
        EXPECT_EQ(lfo == entries.end() ? juce::String() : lfo->text, c.lfoItem);
    }
}

TEST_F(MenuFixture, OnTheFxTrackTheLfoItemPointsTheFxLfoAndTheSlotIdsDoNothing)
{
    ModulationPopupMenu menu(kit, 12, true);
    EXPECT_EQ(&menu.getDataObject(), &kit.getFx());
    menu.setParameterName(FX_ReverbDecayTime);
    // Read from the model and not written out. It must be above 0, because slots nobody seeded
    // hold 0 and a wrong write of 0 would go unnoticed.
    const int reverbDecay = kit.getFx().getParameterInfo(FX_ReverbDecayTime)->destinationNumber;
    ASSERT_GT(reverbDecay, 0);
    int velocityBefore = -1, lfoOfSound = -1;
    ASSERT_TRUE(sound.getValue(velocity(0), velocityBefore));
    ASSERT_TRUE(sound.getValue(Sound_LfoDest, lfoOfSound));
    // The two slot ids come first and must change nothing; 25 then moves the FX LFO away from its
    // seeded 9 * 256.
    for (int id : {200, 300, 25})
        menu.menuItemChosen(id);
    int value = -1;
    ASSERT_TRUE(kit.getFx().getValue(FX_LfoDest, value));
    EXPECT_EQ(value, reverbDecay * 256);
    // Looks at every sound, not just the seeded one: kTrack must keep its values and the others
    // must still hold 0.
    for (int track = 0; track < Torvasse::Kit::kTracks; ++track)
    {
        ASSERT_TRUE(kit.getSound(track).getValue(velocity(0), value));
        EXPECT_EQ(value, track == kTrack ? velocityBefore : 0) << track;
        ASSERT_TRUE(kit.getSound(track).getValue(Sound_LfoDest, value));
        EXPECT_EQ(value, track == kTrack ? lfoOfSound : 0) << track;
    }

    // An FX parameter's assignment is the FX track's.
    menu.menuItemChosen(13 + 7);
    // Item 20 is performance index 7, and the new assignment is the last in the list.
    const auto performances = kit.getPerformanceSetup().getAssignments();
    EXPECT_EQ(performances.back(), (Assignment{7, 12, reverbDecay, 1}));
}

TEST_F(MenuFixture, FortyEightAssignmentsCloseTheirSubmenuOnly)
{
    struct Case
    {
        int scenes;
        int performances;
        size_t sceneItems;
        size_t performanceItems;
    };
    // The limit is 48 for each setup on its own: 47 still offers all twelve items and 48 none,
    // while the other submenu stays as it was. The last row goes past the limit in both.
    const std::vector<Case> cases{{47, 1, 12, 12}, {48, 1, 0, 12}, {3, 48, 12, 0}, {60, 50, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scenes);
        Torvasse::SceneSetup& scenes = kit.getSceneSetup();
        Torvasse::PerformanceSetup& performances = kit.getPerformanceSetup();
        // The cases share one kit, so both setups are emptied first, the fixture's seeds included.
        for (const auto& a : scenes.getAssignments())
            scenes.removeAssignment(a.index, a.track, a.parameter);
        for (const auto& a : performances.getAssignments())
            performances.removeAssignment(a.index, a.track, a.parameter);
        // Spreads the assignments over numbers and tracks so that none replaces another: k = 13
        // gives scene index 1 on track 1, k = 47 scene index 11 on track 3.
        for (int k = 0; k < c.scenes; ++k)
            scenes.addAssignment({k % 12, k / 12, 30, 256});
        for (int k = 0; k < c.performances; ++k)
            performances.addAssignment({k % 12, k / 12, 30, 1});
        ModulationPopupMenu menu(kit, kTrack, true);
        menu.setParameterName(Sound_FilterFrequency);
        menu.buildMenu();
        size_t sceneItems = 0, performanceItems = 0;
        for (const auto& entry : flatten(menu.getMenu()))
        {
            // The submenu's own row has id 0 and is left out of the count.
            sceneItems += entry.subMenu == "Scene" && entry.id != 0 ? 1 : 0;
            performanceItems += entry.subMenu == "Performance" && entry.id != 0 ? 1 : 0;
        }
        EXPECT_EQ(sceneItems, c.sceneItems);
        EXPECT_EQ(performanceItems, c.performanceItems);
        // The submenus themselves stay, empty or not.
        EXPECT_EQ(subMenuTitles(menu.getMenu()).front(), "Scene");
    }
}

TEST_F(MenuFixture, AFailedSendIsLoggedWhenTheMenuWasShownAndTheAssignmentStays)
{
    ModulationPopupMenu menu(kit, kTrack, true);
    menu.setParameterName(Sound_FilterFrequency);
    // From here on the link turns down what the kit sends, while changes to the kit itself still
    // go through.
    rig.link->refusing = true;
    foundation::testing::LogCapture log;

    // Item 4 adds to scene index 3. Called directly, without a shown menu, the failed send leaves
    // no log line.
    menu.menuItemChosen(4);
    EXPECT_EQ(log.count("Could not transmit"), 0) << "choosing without the menu reports nothing";

    struct Case
    {
        int id;
        const char* logged;
    };
    // Item 5 is scene index 4 and item 17 performance index 4, one for each of the two messages.
    for (const Case& c : {Case{5, "error Could not transmit scene setup to machine"},
                          Case{17, "error Could not transmit performance setup to machine"}})
    {
        menu.showAndHandle();
        runner.answer(c.id);
        EXPECT_EQ(log.count(c.logged), 1) << log.text();
    }
    // One line for each shown menu and none from the direct call.
    EXPECT_EQ(log.count("Could not transmit"), 2);
    const juce::ScopedLock lock(kit.getSceneSetup().getLock());
    // Index 3 came from the direct call and index 4 from the shown menu; both stay in the kit
    // although the unit did not get them.
    EXPECT_NE(kit.getSceneSetup().findAssignment(3, kTrack, kFilterFrequencyNumber), nullptr);
    EXPECT_NE(kit.getSceneSetup().findAssignment(4, kTrack, kFilterFrequencyNumber), nullptr);
}

TEST_F(MenuFixture, TheRightButtonShowsTheMenuAndTheMenuGoneHearsNoAnswer)
{
    int answered = 0;
    {
        ModulationPopupMenu menu(kit, kTrack, true);
        menu.setParameterName(Sound_FilterFrequency);
        menu.setSize(10, 10);
        menu.mouseDown(clickAt(menu, {5, 5}, juce::ModifierKeys::leftButtonModifier));
        EXPECT_EQ(runner.shown, 0);
        menu.mouseDown(clickAt(menu, {5, 5}, juce::ModifierKeys::rightButtonModifier));
        EXPECT_EQ(runner.shown, 1);
        EXPECT_EQ(flatten(runner.last), flatten(menu.getMenu()));
        // Settles the first showing with the id that chooses nothing, before the menu is shown
        // again.
        runner.answer(0);
        // Left open on purpose of the check: the menu is destroyed at the end of this block with
        // its answer still to come.
        menu.showAndHandle([&](int) { ++answered; });
    }
    // Item 1 would add to the first scene. Coming after the menu is gone, it must neither reach
    // the callback nor touch the kit.
    runner.answer(1);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(kit.getSceneSetup().getAssignments().size(), 2u) << "nothing added after the menu went";
}

TEST_F(MenuFixture, TheTrackPicksItsObjectClampedToTheSounds)
{
    struct Case
    {
        int track;
        editor_core::MachineDataObject* object;
    };
    // Exactly 12 means the FX track. Other numbers outside 0 to 11 go to the nearest sound: 40
    // gives sound 11 and -3 gives sound 0.
    for (const Case& c : {Case{0, &kit.getSound(0)}, Case{11, &kit.getSound(11)}, Case{12, &kit.getFx()},
                          Case{40, &kit.getSound(11)}, Case{-3, &kit.getSound(0)}})
        EXPECT_EQ(&ModulationPopupMenu(kit, c.track, true).getDataObject(), c.object) << c.track;
}

TEST_F(MenuFixture, AParameterTheObjectDoesNotKnowCountsAsNumberAndValueZero)
{
    ModulationPopupMenu menu(kit, kTrack, true);
    // An FX parameter on a sound's menu, so the sound can supply neither a number nor a value.
    menu.setParameterName(FX_ReverbDecayTime);
    menu.menuItemChosen(8);
    EXPECT_EQ(kit.getSceneSetup().getAssignments().back(), (Assignment{7, kTrack, 0, 0}));
    // The second velocity slot held 127 * 256 before, so the 0 read back shows that the item did
    // write.
    menu.menuItemChosen(201);
    int value = -1;
    ASSERT_TRUE(sound.getValue(velocity(1), value));
    EXPECT_EQ(value, 0);
}

TEST_F(MenuFixture, TheOwnerShowsTheMenuOfAKnownParameterAndWritesItsDefault)
{
    // The least an owner needs here: a component that hands out its data object through
    // getDataObject.
    struct Owner : juce::Component
    {
        explicit Owner(editor_core::MachineDataObject& o) : object(&o) {}
        editor_core::MachineDataObject* getDataObject() const { return object; }
        editor_core::MachineDataObject* object;
    } owner(sound);
    ModulationPopupMenu menu(kit, kTrack, true);
    // A name the sound does not have must keep the menu from being shown at all.
    menu.setParameterName(juce::Identifier("Sound_NoSuchParameter"));
    editor_components::showParameterPopupMenu(sound, menu, owner);
    EXPECT_EQ(runner.shown, 0);

    menu.setParameterName(Sound_FilterFrequency);
    editor_components::showParameterPopupMenu(sound, menu, owner);
    ASSERT_EQ(runner.shown, 1);
    // The menu itself writes nothing for this item; showParameterPopupMenu handles the answer and
    // sets the default.
    runner.answer(ModulationPopupMenu::kResetItem);
    int value = -1, defaultValue = -2;
    ASSERT_TRUE(sound.getValue(Sound_FilterFrequency, value));
    ASSERT_TRUE(sound.getDefaultValue(Sound_FilterFrequency, defaultValue));
    EXPECT_EQ(value, defaultValue);
    // Without this the check above could pass with no write at all, if the default happened to be
    // the seeded 20000.
    EXPECT_NE(defaultValue, kFilterFrequency);
}
} // namespace
} // namespace linqora::torvasse
