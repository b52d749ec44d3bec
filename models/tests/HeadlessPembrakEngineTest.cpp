// The Pembrak's own checks against the real engine, beside the suite's
// (HeadlessModelEngineSuiteTest.cpp): a name change and a host's note on
// channel 16, and the Pembrak editor's pages used as a user uses them (the
// layers page, the FX pages, the track tab and a machine's panel, the total
// recall pop-up).

#include "models/tests/HeadlessModelEngineSuite.h"

#include "models/pembrak/model/data/StorageByteOrder.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TimedRun.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::model_tests
{
namespace
{
using namespace std::chrono_literals;
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::Not;
namespace Wembel = pembrak::Wembel;

constexpr uint64_t kUnit = 0x5EED18;

class HeadlessPembrakEngine : public HeadlessModelEngineTest
{
protected:
    HeadlessPembrakEngine() : HeadlessModelEngineTest(modelRow("Pembrak")) {}

    void SetUp() override
    {
        HeadlessModelEngineTest::SetUp();
        ASSERT_EQ(row.uid, kUnit);
    }
};
} // namespace

// A sound's name typed in the editor reaches the unit as one setup record of
// that track, and a host's note on MIDI channel 16 as one note event.
TEST_F(HeadlessPembrakEngine, ThePembrakModelsNameChangeSendsOneSetupRecordAndAChannel16NoteOneNoteEvent)
{
    linqora::testsupport::runTimed(3, [&] {
        EngineRun run;
        ASSERT_TRUE(startRun(run, {"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback", "--latency", "0"},
                             {"--set-name", "2=RENAMED", "--host", "48000/128", "--host-channel16-note", "64"},
                             EditorReady::streaming));
        const auto& [host, master, editor] = run;
        ASSERT_TRUE(editor->waitForOutput("set-name: 2 \"RENAMED\"", kStartLimit)) << editor->output();
        ASSERT_NO_FATAL_FAILURE(expectOneNameRecord(kUnit, 2, 12)) << editorLog(*editor);
        EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "pembrakRecordsApplied"), 1u);

        ASSERT_TRUE(editor->waitForOutput("host: notes sent", kStartLimit)) << editor->output();
        ASSERT_TRUE(waitFor([&] { return ! unitTransactions(kUnit, 0x33, 3, 0).empty(); }, 5000ms))
            << editorLog(*editor);
        EXPECT_FALSE(waitFor([&] { return unitTransactions(kUnit, 0x33, 3, 0).size() > 1; }, 500ms));
        const auto note = unitTransactions(kUnit, 0x33, 3, 0).front();
        EXPECT_THAT(note, HasSubstr("payloadBytes=1 "));
        // The note number is the payload's one byte, the last on the wire.
        EXPECT_EQ(note.substr(note.size() - 3), " 40") << note;
        stopAll({editor, master, host}, master);
    });
}

// Track 3's layers page in the Pembrak's host: its clicks reach the unit as
// the kit setup record, and a choke mask the unit changes disables the
// choked track's button.
TEST_F(HeadlessPembrakEngine, ThePembrakLayersPageWritesTheKitSetupAndFollowsTheUnitsChokes)
{
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--layers-click", "2=0,12"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("layers: track 2 clicked 12 mask 0x1001", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editor->output(), HasSubstr("layers: track 2 clicked 0 mask 0x0001"));
    EXPECT_TRUE(editor->waitForOutput("layers: track 2 disabled 2\n", kStartLimit)) << editor->output();

    // Each click sent the kit setup record (command 16, type 15); the unit
    // holds track 3's layer mask from the last.
    const auto layerMasks = [] {
        const auto masks = driverhost::testing::reportValues(kUnit, "pembrakLayerMasks");
        return masks.empty() ? std::string() : masks.front();
    };
    const auto thirdMask = [&] {
        std::istringstream in(layerMasks());
        std::string word;
        for (int i = 0; i < 3 && in >> word; ++i)
        {
        }
        return word;
    };
    ASSERT_TRUE(waitFor([&] { return thirdMask() == "1001"; }, kStartLimit)) << layerMasks() << editorLog(*editor);
    const auto setups = unitTransactions(kUnit, 0x10, 15, 0);
    ASSERT_EQ(setups.size(), 2u);
    for (const auto& setup : setups)
        EXPECT_THAT(setup, HasSubstr("payloadBytes=68 ")) << setup;
    EXPECT_THAT(setups.back(), HasSubstr("outcome=ok"));

    // The unit's kit now chokes track 5 from track 3.
    Wembel::kitStorage_v11_t kit{};
    kit.version = 11;
    for (auto& sound : kit.sounds)
    {
        sound.version = 7;
        std::fill(std::begin(sound.name), std::end(sound.name), ' ');
    }
    kit.fx.version = 2;
    kit.tail.chokeMask[2] = 1 << 4;
    Wembel::kitStorage_v11_t wire{};
    Wembel::swapByteOrder(kit, wire);
    driverhost::testing::expectControl(fmt::format("record {:x} 13 0 {}", kUnit, controlHex(wire)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 13 0 0 0 0", kUnit));
    EXPECT_TRUE(editor->waitForOutput("layers: track 2 disabled 2,4\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopAll({editor, master, host}, master);
}

// The FX pages against the simulated unit: the delay's Global Mode toggle
// reaches the unit as the settings' global-mode mask (kind 25, id 17), and a
// mask set on the unit moves the effects tab's four toggles and the analog FX
// block tab's four.
TEST_F(HeadlessPembrakEngine, ThePembrakFxPagesWriteTheGlobalModeMaskAndFollowTheUnits)
{
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--fx-pages"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("fx pages: delay clicked mask ", kStartLimit))
        << editor->output() << editorLog(*editor);
    const auto output = editor->output();
    const auto at = output.find("fx pages: delay clicked mask ");
    const int mask = std::stoi(output.substr(at + std::string("fx pages: delay clicked mask ").size()));
    EXPECT_EQ(mask & 64, 64) << output;
    EXPECT_TRUE(waitFor([&] {
        for (const auto& parameter : driverhost::testing::reportValues(kUnit, "parameter"))
            if (parameter.find("type=25 ") != std::string::npos && parameter.find("keyB=17 ") != std::string::npos
                && parameter.find(fmt::format("value={}", mask)) != std::string::npos)
                return true;
        return false;
    }, kStartLimit)) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"))
                     << editorLog(*editor);

    driverhost::testing::expectControl(fmt::format("set-param {:x} 25 0 17 {}", kUnit, 0x3C));
    EXPECT_TRUE(editor->waitForOutput("fx pages: effects 0000 processing 1111\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    driverhost::testing::expectControl(fmt::format("set-param {:x} 25 0 17 {}", kUnit, 0xC3));
    EXPECT_TRUE(editor->waitForOutput("fx pages: effects 1111 processing 0000\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    stopAll({editor, master, host}, master);
}

// The Pembrak's track tab against the simulated unit: a library sound loaded
// from the menu replaces track 1's sound; Clear on track 1 resets it, and the
// reset sound the unit announces comes back to the page; on track 10 the
// loaded sound and the machine chosen in the selector reach the unit.
TEST_F(HeadlessPembrakEngine, ThePembrakTrackTabLoadsClearsAndChoosesTheMachineOnTheUnit)
{
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto run = [&](const std::string& actions, const std::string& lastLine) {
        auto editor = startEditor({"--track-tab", actions});
        EXPECT_NE(editor, nullptr);
        if (editor == nullptr)
            return std::string();
        EXPECT_TRUE(editor->waitForOutput(lastLine, kStartLimit)) << editor->output() << editorLog(*editor);
        editor->signal(SIGTERM);
        EXPECT_EQ(editor->waitForExit(), 0) << editor->output();
        return editor->output();
    };
    const auto loads = [] { return unitTransactions(kUnit, 67, 32, 0); };

    // The simulated library holds sounds at positions 0..15 only.
    run("0=load:5", "track tab: track 0 name LIB SOUND 6\n");
    ASSERT_EQ(loads().size(), 1u);
    EXPECT_THAT(loads().front(), HasSubstr("payloadBytes=8 "));

    const auto cleared = run("0=clear", "track tab: track 0 name SIM SOUND 1\n");
    const auto before = cleared.find("track tab: track 0 name LIB SOUND 6\n");
    EXPECT_NE(before, std::string::npos) << "the page started from the loaded sound";
    EXPECT_LT(before, cleared.find("track tab: track 0 name SIM SOUND 1\n"));
    const auto clears = unitTransactions(kUnit, 0x42, 4, 0);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_THAT(clears.front(), HasSubstr("payloadBytes=0 "));

    const auto tenthMachine = [] {
        const auto types = driverhost::testing::reportValues(kUnit, "pembrakMachineTypes");
        std::istringstream in(types.empty() ? std::string() : types.front());
        std::string word;
        for (int i = 0; i < 10 && in >> word; ++i)
        {
        }
        return word;
    };
    auto editor = startEditor({"--track-tab", "9=load:300,machine:39"});
    ASSERT_NE(editor, nullptr);
    // Position 300 holds no sound there: the unit refuses the load, which is
    // on the wire all the same.
    ASSERT_TRUE(editor->waitForOutput("track tab: track 9 machine:39\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    ASSERT_TRUE(waitFor([&] { return loads().size() == 2; }, kStartLimit));
    EXPECT_THAT(loads().back(), HasSubstr("payloadBytes=8 "));
    EXPECT_THAT(loads().back(), HasSubstr("00 00 01 2C 00 00 00 09")) << "position 300, track 10";
    EXPECT_TRUE(waitFor([&] { return tenthMachine() == "39"; }, kStartLimit)) << tenthMachine() << editorLog(*editor);
    EXPECT_TRUE(editor->waitForOutput("track tab: track 9 machine SY Raw panel 39\n", kStartLimit))
        << editor->output();
    stopAll({editor, master, host}, master);
}

// A machine chosen on track 10's tab shows its own panel, and that panel's
// Decay Time turned to 100 reaches the unit as the sound's entry, 100 × 256.
TEST_F(HeadlessPembrakEngine, AMachineChosenOnTheTrackTabShowsItsPanelWhoseKnobReachesTheUnit)
{
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--track-tab", "9=machine:15,turn:Decay Time=100"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("track tab: track 9 turn:Decay Time=100\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editor->output(), HasSubstr(" panel 15\n")) << "Snare Drum Classic's own panel";
    EXPECT_TRUE(waitFor([&] {
        for (const auto& parameter : driverhost::testing::reportValues(kUnit, "parameter"))
            if (parameter.find("type=5 index=9 ") == 0 && parameter.find(" value=25600") != std::string::npos)
                return true;
        return false;
    }, kStartLimit)) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"))
                     << editorLog(*editor);
    stopAll({editor, master, host}, master);
}

// The total recall pop-up's own path, from ENABLE NOW to DISABLE: each
// button's session command reaches the unit and the view follows the state.
TEST_F(HeadlessPembrakEngine, TheTotalRecallPopupsButtonsRunTheSessionOnTheUnit)
{
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto unitSession = [](const char* key) { return driverhost::testing::reportedNumber(kUnit, key); };

    auto editor =
        startEditor({"--total-recall-clock", "1700000000000", "--total-recall-sync", "--total-recall-disable"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("total recall view: ENABLE NOW enabled, lamp 4", kStartLimit)) << editor->output();
    // 0xE4FB801D: the unit holds the id the command carried; the plug-in
    // state keeps it as an int.
    ASSERT_TRUE(editor->waitForOutput("total recall enable: id 3841687581 (property -453279715)", kStartLimit))
        << editor->output();
    ASSERT_TRUE(waitFor([&] { return unitSession("pembrakSessionId") == 3841687581u; }, kStartLimit)) << editorLog(*editor);
    // Follow-up 10: the new session is filled from the unit.
    ASSERT_TRUE(editorLogged(*editor, "Total Recall accepted, but machine is master")) << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput("total recall image: 20000 bytes", kStartLimit)) << editor->output();
    ASSERT_TRUE(editor->waitForOutput("total recall view: SYNC NOW enabled, lamp 1, \"Total Recall session is active "
                                      "in the device!\", \"Total Recall is enabled. The device state was last synced at ",
                                      kStartLimit))
        << editor->output();

    // SYNC NOW: state 12 with the id, and the image comes again.
    ASSERT_TRUE(editor->waitForOutput("total recall: SYNC NOW", kStartLimit)) << editor->output();
    const auto output = [&] { return editor->output(); };
    ASSERT_TRUE(waitFor([&] {
        const auto text = output();
        const auto sync = text.find("total recall: SYNC NOW");
        return sync != std::string::npos && text.find("total recall image: 20000 bytes", sync) != std::string::npos;
    }, kStartLimit)) << output();

    // DISABLE: state 3 with 0; the unit ends its session, the state forgets it.
    ASSERT_TRUE(editor->waitForOutput("total recall: DISABLE", kStartLimit)) << editor->output();
    ASSERT_TRUE(waitFor([&] { return unitSession("pembrakSessionId") == 0 && unitSession("pembrakSessionState") == 1; },
                        kStartLimit)) << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput("total recall image: 0 bytes, timestamp 0", kStartLimit)) << editor->output();
    ASSERT_TRUE(waitFor([&] {
        const auto text = output();
        const auto disable = text.find("total recall: DISABLE");
        return disable != std::string::npos
               && text.find("total recall view: ENABLE NOW enabled, lamp 4", disable) != std::string::npos;
    }, kStartLimit)) << output();
    stopAll({editor, master, host}, master);
}
} // namespace linqora::model_tests
