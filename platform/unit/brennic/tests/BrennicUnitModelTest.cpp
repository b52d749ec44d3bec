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
#include <memory>
#include <tuple>

namespace linqora::unit_brennic
{
namespace
{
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
        EXPECT_EQ(unit::testing::valueOf(object, id), static_cast<int16_t>(words[w])) << what << " word " << w;
    }
    EXPECT_GT(compared, 0) << what;
}

TEST(BrennicUnitModel, TheReadsOfAnOpenGiveTheModelWhatTheUnitKeeps)
{
    constexpr int kDetuneWord = 2; // a sound word the reader keeps as stored
    const auto wire = [](int row) { return static_cast<uint16_t>(brennic::getParameterDescription(row).wireNumber); };
    const int detuneRow = brennic::getLogicalSoundWord(kDetuneWord).row;
    ASSERT_NE(detuneRow, 0);

    foundation::ScopedReportCapture capture;
    const auto firmware = std::make_shared<BrennicUnit>();
    unit::testing::UnitOnTheLink unit(firmware);
    // The unit plays kit slot 3, and values change on its panel, before the
    // model is there to hear of it.
    unit.onUnit([&](unit::UnitBulkLink& link) {
        for (const auto& packet : unit::encodeTransaction(
                 {0xE1, 1, 0xFFFFFFFF, unit::kit_commands::kLoad, BrennicUnit::kKit, 2}, {}, false))
            link.write(packet);
        ASSERT_TRUE(link.changeOnUnit(BrennicUnit::kSoundValue, 2, wire(detuneRow), 12345)); // track 3
        ASSERT_TRUE(link.changeOnUnit(BrennicUnit::kKitValue, 4, wire(30), 7000));          // FX level
        ASSERT_TRUE(link.changeOnUnit(BrennicUnit::kSettingsValue, 5, wire(31), 256));      // CV mute
    });
    unit.enableRequests();
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }, std::chrono::seconds(20)));

    editor_link::ThreadPoolJobExecutor executor;
    brennic::Brennic::BrennicInterface model(unit.getWorker(), executor);
    model.postOpenUpdates();
    auto& kit = model.getKit();
    auto& settings = model.getSettings();
    const auto everythingApplied = [&] {
        juce::String name;
        return unit.readCount() == 22 && kit.getStringValue(brennic::Kit_Name, name) && name == "SIM KIT 3" &&
               model.getKitNames().size() == 128 && model.getActiveKitIndex() == 2 &&
               model.getSoundLibrary().getEntry(15).name == "LIB SOUND 16" &&
               unit::testing::valueOf(settings, brennic::Settings_TrackMuteCv) == 256 &&
               unit::testing::valueOf(model.getGlobals(), brennic::Click_Volume) == 64;
    };
    ASSERT_TRUE(testsupport::waitFor(everythingApplied, std::chrono::seconds(20))) << unit.readCount();
    executor.setAcceptingJobs(false);
    executor.getThreadPool().removeAllJobs(false, 10000);

    // One read each: the kit, its names, the active kit, the settings, the
    // globals, the pool, then the sixteen library banks.
    std::map<std::tuple<int, int, uint32_t>, int> reads;
    for (const int type : {13, 41, 42, 24, 21, 36})
        reads[{type, 0, 0}] = 1;
    for (int bank = 0; bank < 16; ++bank)
        reads[{38, bank, 0}] = 1;
    EXPECT_EQ(unit.reads(), reads);

    // The kit of slot 3 with the changes made on the unit, word for word.
    const auto& kept = firmware->kit();
    const uint16_t detune = kept.sound[2].values[kDetuneWord];
    EXPECT_EQ(detune, 12345);
    EXPECT_EQ(unit::testing::valueOf(kit, brennic::Kit_TrackLevelFx), 7000);
    EXPECT_EQ(unit::testing::valueOf(kit, brennic::Kit_TrackLevel4), 25600);
    for (int t = 0; t < BrennicUnit::kTracks; ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(unit::testing::textOf(kit.getSound(t), brennic::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        brennic::sound_t read{};
        const BrennicUnit::Sound stored = kept.sound[t];
        ASSERT_TRUE(brennic::Serializer::readSound(&read, &stored));
        expectWordsHeld(kit.getSound(t), read.values, "sound");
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
    EXPECT_EQ(unit::testing::valueOf(kit, brennic::Kit_PolyMode), poly.polyMode);
    EXPECT_EQ(unit::testing::valueOf(kit, brennic::Kit_VoiceMuteFromMainMask), poly.voiceMuteFromMainMask);

    const auto kitNames = model.getKitNames();
    EXPECT_EQ(kitNames[0], "SIMULATED KIT");
    EXPECT_EQ(kitNames[2], "SIM KIT 3");
    EXPECT_EQ(kitNames[3], "");

    // The mute made on the unit, the CV track's alone.
    const juce::Identifier* mutes[] = {&brennic::Settings_TrackMute1, &brennic::Settings_TrackMute2,
                                       &brennic::Settings_TrackMute3, &brennic::Settings_TrackMute4,
                                       &brennic::Settings_TrackMuteFx, &brennic::Settings_TrackMuteCv};
    for (size_t t = 0; t < std::size(mutes); ++t)
        EXPECT_EQ(unit::testing::valueOf(settings, *mutes[t]), t == 5 ? 256 : 0) << t;
    EXPECT_EQ(unit::testing::valueOf(settings, brennic::Settings_ActiveEditTrack), 0);

    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 4096);

    // Not one warning of a reader, nor anything else, on the way.
    EXPECT_EQ(capture.text(), "");
}
} // namespace
} // namespace linqora::unit_brennic
