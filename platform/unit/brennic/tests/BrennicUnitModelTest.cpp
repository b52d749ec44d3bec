// The Brennic model's device interface reading the simulated Brennic: every
// read of an open is answered from the unit's store and decoded without a
// warning, and what the model holds after it is what the unit keeps.

#include "platform/unit/brennic/BrennicUnit.h"

#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/SoundStorageChecks.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/WaitFor.h"
#include "models/brennic/model/BrennicInterface.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/Serializer.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/UnitOnTheLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <tuple>

namespace linqora::unit_brennic
{
namespace
{
using namespace std::chrono_literals;
using unit::testing::textOf;
using unit::testing::UnitOnTheLink;
using unit::testing::valueOf;

uint16_t wireOfRow(int row)
{
    return static_cast<uint16_t>(brennic::getParameterDescription(row).wireNumber);
}

// Each word of a stored record that the object holds a parameter for, as
// the object holds it (signed) and as the unit keeps it.
template <size_t N>
void expectWordsHeld(const brennic::BrennicDataObject& object, const uint16_t (&words)[N], const char* what)
{
    int compared = 0;
    for (int w = 0; w < static_cast<int>(N); ++w)
    {
        const auto id = object.getIdentifierForGroupIndex(w);
        if (id.isNull())
            continue;
        ++compared;
        EXPECT_EQ(valueOf(object, id), static_cast<int16_t>(words[w])) << what << " word " << w;
    }
    EXPECT_GT(compared, 0) << what;
}

TEST(BrennicUnitModel, TheReadsOfAnOpenGiveTheModelWhatTheUnitKeeps)
{
    constexpr int kDetuneWord = 2; // a sound word the reader keeps as stored
    const int detuneRow = brennic::getLogicalSoundWord(kDetuneWord).row;
    ASSERT_NE(detuneRow, 0);

    foundation::ScopedReportCapture capture;
    auto brennicUnit = std::make_shared<BrennicUnit>();
    UnitOnTheLink unit(brennicUnit);
    // Before the editor reads: the unit plays kit slot 3, and values change
    // on the unit.
    unit.onUnit([&](unit::UnitBulkLink& link) {
        for (const auto& packet : unit::encodeTransaction(
                 {0xE1, 1, 0xFFFFFFFF, unit::kit_commands::kLoad, BrennicUnit::kKit, 2}, {}, false))
            link.write(packet);
        ASSERT_TRUE(link.changeOnUnit(BrennicUnit::kSoundValue, 2, wireOfRow(detuneRow), 12345)); // track 3
        ASSERT_TRUE(link.changeOnUnit(BrennicUnit::kKitValue, 4, wireOfRow(30), 7000));           // FX level
        ASSERT_TRUE(link.changeOnUnit(BrennicUnit::kSettingsValue, 5, wireOfRow(31), 256));       // CV mute
    });

    editor_link::ThreadPoolJobExecutor jobs;
    brennic::Brennic::BrennicInterface model(unit.getWorker(), jobs);
    unit.enableRequests();
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }, 20s));
    model.postOpenUpdates();

    auto& kit = model.getKit();
    const auto applied = [&] {
        juce::String name;
        return kit.getStringValue(brennic::Kit_Name, name) && name == "SIM KIT 3" &&
               model.getKitNames().size() == 128 && model.getActiveKitIndex() == 2 &&
               model.getSoundLibrary().getEntry(15).name == "LIB SOUND 16" &&
               valueOf(model.getSettings(), brennic::Settings_TrackMuteCv) == 256 &&
               valueOf(model.getGlobals(), brennic::Click_Volume) == 64;
    };
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.readCount() == 22 && applied(); }, 20s))
        << unit.readCount();
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);

    std::map<std::tuple<int, int, uint32_t>, int> expected{{{13, 0, 0}, 1}, {{41, 0, 0}, 1}, {{42, 0, 0}, 1},
                                                           {{24, 0, 0}, 1}, {{21, 0, 0}, 1}, {{36, 0, 0}, 1}};
    for (int bank = 0; bank < 16; ++bank)
        expected[{38, bank, 0}] = 1;
    EXPECT_EQ(unit.reads(), expected);

    // The kit of slot 3 with the changes made on the unit.
    const auto& kept = brennicUnit->kit();
    const uint16_t detune = kept.sound[2].values[kDetuneWord];
    EXPECT_EQ(detune, 12345);
    EXPECT_EQ(valueOf(kit, brennic::Kit_TrackLevelFx), 7000);
    EXPECT_EQ(valueOf(kit, brennic::Kit_TrackLevel4), 25600);
    for (int t = 0; t < BrennicUnit::kTracks; ++t)
    {
        SCOPED_TRACE(t);
        const auto& sound = kit.getSound(t);
        EXPECT_EQ(textOf(sound, brennic::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        brennic::sound_t read{};
        const BrennicUnit::Sound stored = kept.sound[t];
        ASSERT_TRUE(brennic::Serializer::readSound(&read, &stored));
        expectWordsHeld(sound, read.values, "sound");
    }
    brennic::fxParams_t fx{};
    const BrennicUnit::Fx storedFx = kept.fx;
    ASSERT_TRUE(brennic::Serializer::readFxParams(&fx, &storedFx));
    expectWordsHeld(kit.getFx(), fx.values, "FX");
    brennic::cvParams_t cv{};
    const BrennicUnit::Cv storedCv = kept.cv;
    ASSERT_TRUE(brennic::Serializer::readCvParams(&cv, &storedCv));
    expectWordsHeld(kit.getCv(), cv.values, "CV");
    const brennic::Brennic::kitPolyStorage_t poly = kept.poly;
    EXPECT_EQ(valueOf(kit, brennic::Kit_PolyMode), poly.polyMode);
    EXPECT_EQ(valueOf(kit, brennic::Kit_VoiceMuteFromMainMask), poly.voiceMuteFromMainMask);

    const auto kitNames = model.getKitNames();
    EXPECT_EQ(kitNames[0], "SIMULATED KIT");
    EXPECT_EQ(kitNames[2], "SIM KIT 3");
    EXPECT_EQ(kitNames[3], "");

    // The settings: the mute made on the unit; the globals at their defaults.
    auto& settings = model.getSettings();
    const juce::Identifier* mutes[] = {&brennic::Settings_TrackMute1, &brennic::Settings_TrackMute2,
                                       &brennic::Settings_TrackMute3, &brennic::Settings_TrackMute4,
                                       &brennic::Settings_TrackMuteFx, &brennic::Settings_TrackMuteCv};
    for (size_t t = 0; t < std::size(mutes); ++t)
        EXPECT_EQ(valueOf(settings, *mutes[t]), t == 5 ? 256 : 0) << t;
    EXPECT_EQ(valueOf(settings, brennic::Settings_ActiveEditTrack), 0);

    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 4096);

    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("Not fully upgraded"), 0) << capture.text();
}
} // namespace
} // namespace linqora::unit_brennic
