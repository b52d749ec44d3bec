// The models of the headless engine suite, one row each: the host, the
// simulated unit on the bus and what it holds, and the few records and
// checks only that model has.

#include "models/tests/HeadlessModelEngineSuite.h"

#include "models/brennic/model/data/StorageByteOrder.h"
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "models/marrowin/model/data/tests/StorageFixtures.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"
#include "models/pembrak/model/data/StorageByteOrder.h"
#include "models/quillon/model/data/tests/StorageFixtures.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/tests/StorageFixtures.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/torvasse/model/data/StorageByteOrder.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/brennic/BrennicUnit.h"
#include "platform/unit/marrowin/MarrowinUnit.h"
#include "platform/unit/marrowin2/Marrowin2Unit.h"
#include "platform/unit/solvenar/SolvenarUnit.h"
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"

#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace linqora::model_tests
{
namespace
{
using namespace editor_core::testing;
using ::testing::HasSubstr;
using ::testing::Not;

// --- The Pembrak ---

// A version-3 sound of machine 0 with its pitch at 0x7000: it folds down
// two octaves into the transpose.
OlderRecord pembrakOlderSound()
{
    pembrak::Wembel::soundStorage_v3_t sound{};
    sound.version = 3;
    sound.tags = 4;
    const std::string name = "OLD SOUND";
    std::copy(name.begin(), name.end(), sound.name);
    std::fill(sound.name + name.size(), std::end(sound.name), ' ');
    sound.setupParameters.machineType = 0;
    sound.values[18] = 0x7000;
    pembrak::Wembel::soundStorage_v3_t wire{};
    pembrak::Wembel::swapByteOrder(sound, wire);
    return {4,
            2,
            controlHex(wire),
            {"dump: Sound_Name@2 OLD SOUND", "dump: Sound_MachineType@2 0\n", "dump: Sound_Tags@2 4\n",
             "dump: Sound_Transpose@2 24\n"}};
}

// --- The Quillon ---

OlderRecord quillonOlderSound()
{
    quillon::testing::WireImage sound(160);
    quillon::testing::putValidSound(sound, 0);
    sound.u32(0x04, 2);
    const std::string name = "OLD SOUND";
    for (size_t i = 0; i < name.size(); ++i)
        sound.u8(0x0C + i, name[i]);
    return {4, 1, controlHex(sound.bytes), {"dump: Sound_Name@1 OLD SOUND\n"}};
}

// --- The Quillon II ---

// Where a stored sound keeps the value of a block.
size_t quillon2StoredIndexOfBlock(int block)
{
    for (int index = 0; index < static_cast<int>(quillon2::storageToBlockIndex.size()); ++index)
        if (quillon2::blockIndexOfStoredIndex(index) == block)
            return static_cast<size_t>(index);
    ADD_FAILURE() << "no stored value holds block " << block;
    return 0;
}

// A sound of the older layout: its name and values arrive.
OlderRecord quillon2OlderSound()
{
    constexpr int kAmpVolumeBlock = 59;
    auto sound = quillon2::testing::validSound(2, quillon2::testing::Order::Unit);
    sound.text(quillon2::testing::kSoundName, "OLD SOUND");
    sound.u16(quillon2::testing::kSoundValues + 2 * quillon2StoredIndexOfBlock(kAmpVolumeBlock), 0x3000);
    return {4, 1, controlHex(sound.bytes), {"dump: Sound_Name@1 OLD SOUND\n", "dump: Sound_AmpVolume@1 12288\n"}};
}

// --- The Brennic ---

void brennicDumpHolds(const std::string& output, const std::string&, uint64_t)
{
    EXPECT_THAT(output, HasSubstr("dump: Sound_Osc1Tune@0 16384\n"));
}

// Track 3's starting sound in the older layout: a version-3 sound's four
// setup bytes become the newest layout's named fields and are read back
// into the sound's switches.
OlderRecord brennicOlderSound()
{
    const auto current = unit_brennic::BrennicUnit::startingSound(2);
    brennic::Brennic::soundStorage_v3_t sound{};
    sound.magic = brennic::Brennic::kSoundMagic;
    sound.version = 3;
    sound.tags = 4;
    const std::string name = "OLD SOUND";
    std::copy(name.begin(), name.end(), sound.name);
    std::copy(std::begin(current.values), std::end(current.values), sound.values);
    sound.setupParameters[0] = current.oscillatorDrift;
    sound.setupParameters[1] = 1; // portamento
    sound.setupParameters[2] = 1; // legato
    sound.setupParameters[3] = current.velocityVolMode;
    sound.modulation = current.modulation;
    sound.endMarker = brennic::Brennic::kSoundEndMarker;
    brennic::Brennic::soundStorage_v3_t wire{};
    brennic::Brennic::swapByteOrder(sound, wire);
    return {4,
            2,
            controlHex(wire),
            {"dump: Sound_Name@2 OLD SOUND\n", "dump: Sound_Tags@2 4\n", "dump: Sound_PortamentoMode@2 1\n",
             "dump: Sound_LegatoMode@2 1\n"}};
}

// --- The Torvasse ---

// A version-3 sound's separate flags are folded into the newest layout's
// one byte, and read back into the sound's switches.
OlderRecord torvasseOlderSound()
{
    torvasse::Torvasse::soundStorage_v3_t sound{};
    sound.head = torvasse::kSoundHeadMark;
    sound.tail = torvasse::kSoundTailMark;
    sound.version = 3;
    sound.tags = 4;
    const std::string name = "OLD SOUND";
    std::copy(name.begin(), name.end(), sound.name);
    sound.machineType = 0;
    sound.chromaticFlags = 1;
    sound.envelopeRestart = 2;
    torvasse::Torvasse::soundStorage_v3_t wire{};
    torvasse::Torvasse::swapByteOrder(sound, wire);
    return {4,
            2,
            controlHex(wire),
            {"dump: Sound_Name@2 OLD SOUND\n", "dump: Sound_MachineType@2 0\n", "dump: Sound_Tags@2 4\n",
             "dump: Sound_ChromaticEnabledSynth@2 1\n", "dump: Sound_FilterEnvRestart@2 1\n",
             "dump: Sound_AmpEnvRestart@2 0\n"}};
}

// --- The Marrowin ---

// The filter frequency's stored position in a sound.
constexpr int kMarrowinFilterFrequencyPosition = 51;

// A stored layout in wire order, as the unit's report sums a record.
constexpr auto kMarrowinToWire = [](const auto& hostOrder, auto& wire) { marrowin::Marrowin::swapByteOrder(hostOrder, wire); };

// The records the dump was read from: the starting kit with the value
// changed before, whose name the model shows as the kit's.
void marrowinDumpHolds(const std::string& output, const std::string&, uint64_t uid)
{
    using unit_marrowin::MarrowinUnit;
    auto kit = MarrowinUnit::startingKit();
    marrowin::Marrowin::soundStorage_v6_t changed = kit.sounds[1];
    changed.values[kMarrowinFilterFrequencyPosition] = 12800;
    kit.sounds[1] = changed;
    const auto records = unitRecords(uid);
    EXPECT_EQ(records.at({13, 0}), wireSummaryOf(kit, kMarrowinToWire));
    EXPECT_EQ(records.at({4, 1}), wireSummaryOf(changed, kMarrowinToWire));
    EXPECT_EQ(records.at({25, 0}), wireSummaryOf(MarrowinUnit::startingSettings(), kMarrowinToWire));
    const marrowin::Marrowin::soundStorage_v6_t first = kit.sounds[0];
    for (const auto& line :
         {fmt::format("dump: Sound_FilterFrequency@0 {}\n", first.values[kMarrowinFilterFrequencyPosition]),
          std::string("dump: Kit_TrackLevel1 25600\n"), std::string("dump: Kit_VoiceReuse1 0\n"),
          std::string("dump: Kit_PatternTrackMute1 0\n")})
        EXPECT_NE(output.find(line), std::string::npos) << line;
}

// At slot 55's position in track 3's stored sound, and nowhere else.
std::optional<RecordSummary> marrowinEditedSound(int value)
{
    marrowin::Marrowin::soundStorage_v6_t expected = unit_marrowin::MarrowinUnit::startingSound(2);
    expected.values[kMarrowinFilterFrequencyPosition] = static_cast<uint16_t>(value);
    return wireSummaryOf(expected, kMarrowinToWire);
}

// A version-2 kit: the ratio offsets at their centre and the voice reuse
// on, which it does not have.
OlderRecord marrowinOlderKit()
{
    auto kit = marrowin::testing::validKit(2, marrowin::testing::Order::Unit);
    kit.text(marrowin::testing::soundAt(marrowin::testing::kitOffsets(2), 0) + marrowin::testing::kSoundName,
             "OLD KIT SOUND");
    return {13,
            0,
            controlHex(kit.bytes),
            {"dump: Sound_RatioOffsetA@0 16384\n", "dump: Sound_RatioOffsetC@3 16384\n", "dump: Kit_VoiceReuse1 1\n",
             "dump: Kit_VoiceReuse4 1\n"}};
}

// --- The Marrowin II ---

// The FM drum's tune: its stored word in a sound.
constexpr int kMarrowin2DrumTuneWord = 33;

constexpr auto kMarrowin2ToWire = [](const auto& hostOrder, auto& wire) {
    unit_marrowin2::Marrowin2Layouts::toWire(hostOrder, wire);
};

// Track 3's starting sound (the FM drum) with its tune at `value`.
unit_marrowin2::Marrowin2Unit::Sound marrowin2DrumTuned(int value)
{
    auto sound = unit_marrowin2::Marrowin2Unit::startingSound(2);
    sound.params[kMarrowin2DrumTuneWord] = static_cast<uint16_t>(value);
    return sound;
}

void marrowin2DumpHolds(const std::string& output, const std::string& log, uint64_t uid)
{
    using unit_marrowin2::Marrowin2Unit;
    auto kit = Marrowin2Unit::startingKit();
    kit.sounds[2] = marrowin2DrumTuned(12800);
    const auto records = unitRecords(uid);
    EXPECT_EQ(records.at({13, 0}), wireSummaryOf(kit, kMarrowin2ToWire));
    EXPECT_EQ(records.at({4, 2}), wireSummaryOf(marrowin2DrumTuned(12800), kMarrowin2ToWire));
    EXPECT_EQ(records.at({25, 0}), wireSummaryOf(Marrowin2Unit::startingSettings(), kMarrowin2ToWire));
    const Marrowin2Unit::Sound eighth = kit.sounds[7];
    for (const auto& line :
         {fmt::format("dump: Sound_DrumTune@7 {}\n", eighth.params[kMarrowin2DrumTuneWord]),
          std::string("dump: Kit_TrackLevel1 25600\n"), std::string("dump: Kit_VoiceAmount16 2\n"),
          std::string("dump: Kit_UnisonSpread1 32\n"), std::string("dump: Kit_PatternTrackMute16 0\n"),
          std::string("dump: FX_IdCompressorRoutingMask 65535\n")})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    EXPECT_THAT(log, Not(HasSubstr("WARNING")));
}

// In stored word 33 of track 3's sound, and nowhere else.
std::optional<RecordSummary> marrowin2EditedSound(int value)
{
    return wireSummaryOf(marrowin2DrumTuned(value), kMarrowin2ToWire);
}

// A kit of version 1: its sounds, named, with arpeggiator speeds of the old
// scale that the upgrade remaps (the reader would refuse a version-1 kit,
// and warn of an old speed past its range).
OlderRecord marrowin2Version1Kit()
{
    namespace fixtures = marrowin2::testing;
    auto kit = fixtures::kit(1);
    const auto& offsets = fixtures::kitOffsets(1);
    for (int track = 0; track < 16; ++track)
    {
        const size_t sound = fixtures::kKitSounds + static_cast<size_t>(track) * offsets.soundBytes;
        kit.text(sound + fixtures::sound::kName, fmt::format("OLD SOUND {}", track + 1).c_str());
        kit.u8(sound + fixtures::sound::kArpSpeed, 17);
    }
    const auto wire = foundation::testing::expectedConversion(kit.bytes, fixtures::kitFieldMap(1));
    return {13, 0, controlHex(wire), {"dump: Sound_Name@0 OLD SOUND 1\n", "dump: Sound_Name@15 OLD SOUND 16\n"}};
}

// --- The Solvenar ---

constexpr uint64_t kSolvenarUnit = 0x5EED0B;
constexpr int kSolvenarDriveEntry = 13;

// A host-order preset record as a read answers it: in the unit's order.
unit_solvenar::SolvenarUnit::Preset solvenarWireOf(const unit_solvenar::SolvenarUnit::Preset& host)
{
    unit_solvenar::SolvenarUnit::Preset wire{};
    solvenar::Solvenar::byteSwapPresetRecord(host, wire, true);
    return wire;
}

// The editor saves the preset in host order; the unit's record is in its own.
std::string solvenarUnitRecordOf(const juce::MemoryBlock& image)
{
    unit_solvenar::SolvenarUnit::Preset kept{};
    if (image.getSize() != sizeof kept)
        return "(" + std::to_string(image.getSize()) + " bytes)";
    std::memcpy(&kept, image.getData(), sizeof kept);
    const auto wire = solvenarWireOf(kept);
    return unit::hexText(&wire, sizeof wire);
}

// The records the dump came from: the starting store; preset words the
// dump shows are the unit's, each at its device number.
void solvenarOpenDumpHolds(const std::string& output, const std::string&, uint64_t uid)
{
    using unit_solvenar::SolvenarUnit;
    const SolvenarUnit unit;
    const auto records = unitRecords(uid);
    const auto preset = solvenarWireOf(unit.preset());
    EXPECT_EQ(records.at({3, 0}), (RecordSummary{sizeof preset, byteSum(juce::MemoryBlock(&preset, sizeof preset))}));
    for (const auto& line : {std::string("dump: Preset_Name SIMULATED PRESET\n"),
                             fmt::format("dump: Preset_DistDrive {}\n", SolvenarUnit::kStartingDrive),
                             fmt::format("dump: Settings_Preset {}\n", SolvenarUnit::kStartingPresetSlot),
                             std::string("dump: Settings_Active 0\n"), std::string("dump: slot 0 SIM PRESET 0\n"),
                             std::string("dump: slot 15 SIM PRESET 15\n")})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    EXPECT_EQ(output.find("dump: slot 16 "), std::string::npos);
    const auto words = driverhost::testing::reportedText(uid, "solvenarPresetWords");
    for (const auto& [identifier, entry] : std::vector<std::pair<std::string, int>>{
             {"Preset_DistCircuitSelect", 12}, {"Preset_DistDrive", 13}, {"Preset_EqualizerLow", 17},
             {"Preset_FilterFrequency", 20}, {"Preset_FilterFrequencyPan", 45}, {"Preset_LfoDepth2", 44},
             {"Preset_ExpressionAmountB", 53}})
    {
        const int device = solvenar::Solvenar::getParameter(entry).getDeviceNumber();
        const auto word =
            static_cast<int16_t>(std::stoi(words.substr(static_cast<size_t>(device - 1) * 5, 4), nullptr, 16));
        EXPECT_THAT(output, HasSubstr(fmt::format("dump: {} {}\n", identifier, word))) << words;
    }
}

// --- The Solvenar +FX ---

constexpr int kSolvenarFxChorusSpeedEntry = 89;

// A report's preset word (words 1..127, four hexadecimal digits each).
int16_t solvenarFxReportedWord(uint64_t uid, int word)
{
    const auto words = driverhost::testing::reportedText(uid, "solvenarfxPresetWords");
    return static_cast<int16_t>(std::stoi(words.substr(static_cast<size_t>(word - 1) * 5, 4), nullptr, 16));
}

// The +FX saves its preset as the unit's record.
std::string solvenarFxUnitRecordOf(const juce::MemoryBlock& image)
{
    return unit::hexText(image.getData(), image.getSize());
}

// The four records' starting store: the chain as the unit keeps it, slots 9
// and 10 at their parameters' bound; values the dump shows are the unit's
// words.
void solvenarFxOpenDumpHolds(const std::string& output, const std::string&, uint64_t uid)
{
    using unit_solvenarfx::SolvenarFxUnit;
    const SolvenarFxUnit unit;
    const auto& preset = unit.presetRecord();
    EXPECT_EQ(unitRecords(uid).at({3, 0}),
              (RecordSummary{sizeof preset, byteSum(juce::MemoryBlock(&preset, sizeof preset))}));
    std::vector<std::string> expected{
        "dump: Preset_Name SIMULATED FX\n", fmt::format("dump: Settings_Preset {}\n", SolvenarFxUnit::kStartingPresetSlot),
        "dump: Preset_EffectMuteMask 247\n", "dump: slot 0 SIM FX 0\n", "dump: slot 15 SIM FX 15\n"};
    const int chain[] = {4, 0, 1, 2, 3, 5, 6, 7, 7, 7};
    for (int position = 1; position <= 10; ++position)
        expected.push_back(fmt::format("dump: Preset_EffectSlot{} {}\n", position, chain[position - 1]));
    expected.push_back(fmt::format("dump: Preset_ChorusSpeed {}\n", solvenarFxReportedWord(uid, 73)));
    expected.push_back(fmt::format("dump: Preset_DistDrive {}\n", solvenarFxReportedWord(uid, 3)));
    for (const auto& line : expected)
        EXPECT_NE(output.find(line), std::string::npos) << line;
    EXPECT_EQ(output.find("dump: slot 16 "), std::string::npos);
}

std::vector<ModelRow> makeRows()
{
    std::vector<ModelRow> rows;
    {
        ModelRow row{"Pembrak", LINQORA_HEADLESS_PEMBRAK, {"pembrak"}, 0x5EED18, "pembrak"};
        row.reads = {{{13, 0}, {24, 0}, {31, 0}, {38, 0}, {34, 0}}, {{4, 12}, {6, 12}, {33, 8}}, {}, 37};
        KitUnit kit;
        kit.tracks = 12;
        kit.machines = {0, 6, 7, 2, 4, 5, 37, 36, 8, 15, 20, 30};
        kit.tagsShown = true;
        kit.identifier = "Sound_FilterFrequency";
        kit.number = 60;
        kit.maximum = 32512;
        kit.changedBefore = {2, 12345};
        kit.edited = {2, 12345};
        kit.turned = {2, 20000};
        kit.recallFolder = "pembrak-total-recall";
        kit.imagePattern = 27;
        kit.olderRecord = pembrakOlderSound;
        kit.beforeUpgrade = "dump: Sound_MachineType@2 7\n";
        row.kit = kit;
        rows.push_back(row);
    }
    {
        ModelRow row{"Quillon", LINQORA_HEADLESS_QUILLON, {"quillon"}, 0x5EED0E, "quillon"};
        // The settings, the kit, the pattern mutes, the pool, the library's
        // eight banks, the session id and the top sample directory; the four
        // sample slots' information and waveforms, the names of the
        // directory's six entries.
        row.reads = {{{24, 0}, {13, 0}, {42, 0}, {36, 0}, {40, 0}, {33, 0}}, {{38, 8}}, {{30, 4}, {31, 4}, {32, 6}}, 14};
        KitUnit kit;
        kit.tracks = 8;
        // The sound's amp volume (row 51).
        kit.identifier = "Sound_AmpVolume";
        kit.number = 78;
        kit.maximum = 32512;
        kit.changedBefore = {1, 12800};
        kit.edited = {2, 16384};
        kit.turned = {2, 20000};
        kit.onlyTheEditApplied = false;
        kit.name = KitUnit::Name{2, "KICK", 49};
        kit.recallFolder = "quillon-total-recall";
        kit.olderRecord = quillonOlderSound;
        row.kit = kit;
        rows.push_back(row);
    }
    {
        ModelRow row{"Quillon2", LINQORA_HEADLESS_QUILLON2, {"quillon2"}, 0x5EED27, "quillon2"};
        // A Marrowin II beside it, of the same stream and family.
        row.beside = {{"marrowin2", 0x5EED42}};
        // The settings, the kit with its FX setup and pattern mutes, the
        // pool, the sound library's eight banks and the kit library's eight,
        // the session id; the four sample slots' information and waveforms.
        row.reads = {{{26, 0}, {14, 0}, {10, 16}, {46, 0}, {38, 0}, {44, 0}}, {{40, 8}, {42, 8}}, {{32, 4}, {33, 4}}, 22};
        KitUnit kit;
        kit.tracks = 16;
        kit.kitLibrary = 4;
        // The sound's amp volume by its Lq id, which its host parameter goes by too.
        kit.identifier = "Sound_AmpVolume";
        kit.number = 71;
        kit.maximum = 32512;
        kit.changedBefore = {1, 12800};
        kit.edited = {3, 16384};
        // Stored in track 3's sound, and not sent back to the editor.
        kit.editAlsoShows = {"dump: Sound_AmpVolume@2 28160\n"};
        kit.turned = {2, 20000};
        kit.onlyTheEditApplied = false;
        kit.imageType = 29;
        kit.recallFolder = "quillon2-total-recall";
        kit.olderRecord = quillon2OlderSound;
        row.kit = kit;
        rows.push_back(row);
    }
    {
        // Both product types; a Halvern beside it is another build's.
        ModelRow row{"Brennic", LINQORA_HEADLESS_BRENNIC, {"brennic", "brennic-varn"}, 0x5EED02, "brennic"};
        row.beside = {{"halvern", 0x5EED05}};
        row.reads = {{{13, 0}, {41, 0}, {42, 0}, {24, 0}, {21, 0}, {36, 0}}, {{38, 16}}, {}, 22};
        KitUnit kit;
        kit.tracks = 4;
        kit.kitSlots = 3;
        // Track 2's oscillator 1 coarse tune: its wire number and range.
        kit.identifier = "Sound_Osc1Tune";
        kit.number = 57;
        kit.minimum = 128;
        kit.maximum = 32638;
        kit.changedBefore = {1, 12800};
        kit.edited = {1, 20000};
        kit.turned = {1, 30000};
        kit.storedSoundChanges = true;
        kit.name = KitUnit::Name{1, "KICK", 129};
        kit.recallFolder = "brennic-total-recall";
        kit.dumpHolds = brennicDumpHolds;
        kit.olderRecord = brennicOlderSound;
        kit.beforeUpgrade = "dump: Sound_Name@2 SIM SOUND 3\n";
        row.kit = kit;
        rows.push_back(row);
    }
    {
        ModelRow row{"Torvasse", LINQORA_HEADLESS_TORVASSE, {"torvasse", "torvasse-varn"}, 0x5EED08, "torvasse"};
        // The 23 reads of an open; the three sample slots' names and
        // waveforms, the names of the six entries of the top sample directory.
        row.reads = {{{13, 0}, {41, 0}, {42, 0}, {24, 0}, {21, 0}, {36, 0}, {33, 0}}, {{38, 16}}, {{30, 3}, {31, 3}, {32, 6}}, 23};
        KitUnit kit;
        kit.tracks = 12;
        kit.machines = {0, 2, 4, 6, 7, 8, 8, 8, 9, 10, 11, 12};
        kit.tagsShown = true;
        kit.kitSlots = 4;
        // The amp decay (object id 73).
        kit.identifier = "Sound_AmpDecay";
        kit.number = 73;
        kit.maximum = 32512;
        kit.changedBefore = {3, 12800};
        kit.edited = {3, 16384};
        kit.turned = {3, 20000};
        kit.storedSoundChanges = true;
        kit.name = KitUnit::Name{2, "RENAMED", 59};
        kit.recallFolder = "torvasse-total-recall";
        kit.olderRecord = torvasseOlderSound;
        kit.beforeUpgrade = "dump: Sound_FilterEnvRestart@2 0\n";
        row.kit = kit;
        rows.push_back(row);
    }
    {
        // Both product types; a Pembrak beside it is another build's.
        ModelRow row{"Marrowin", LINQORA_HEADLESS_MARROWIN, {"marrowin", "marrowin-keys"}, 0x5EED18, "marrowin"};
        row.beside = {{"pembrak", 0x5EED21}};
        // The settings, the kit, the four sound setups, the pattern
        // settings, the pool, the sound library's eight banks and the session id.
        row.reads = {{{25, 0}, {13, 0}, {43, 0}, {37, 0}, {41, 0}}, {{6, 4}, {39, 8}}, {}, 17};
        KitUnit kit;
        kit.tracks = 4;
        // The filter frequency: its protocol number (and host parameter), its range's top.
        kit.identifier = "Sound_FilterFrequency";
        kit.number = 60;
        kit.maximum = 0x7F00;
        kit.changedBefore = {1, 12800};
        kit.edited = {2, 16384};
        kit.turned = {2, 20000};
        kit.name = KitUnit::Name{1, "BELL", 119};
        kit.imageType = 28;
        kit.recallFolder = "marrowin-total-recall";
        kit.dumpHolds = marrowinDumpHolds;
        kit.editedSound = marrowinEditedSound;
        kit.olderRecord = marrowinOlderKit;
        row.kit = kit;
        rows.push_back(row);
    }
    {
        ModelRow row{"Marrowin2", LINQORA_HEADLESS_MARROWIN2, {"marrowin2"}, 0x5EED42, "marrowin2"};
        // A Quillon II beside it, of the same stream and family.
        row.beside = {{"quillon2", 0x5EED39}};
        // The settings, the kit with its voice configuration, effect setup
        // and pattern mutes, the pool, the sound library's eight banks and
        // the kit library's eight, the session id.
        row.reads = {{{25, 0}, {13, 0}, {16, 0}, {9, 16}, {45, 0}, {37, 0}, {43, 0}}, {{39, 8}, {41, 8}}, {}, 23};
        KitUnit kit;
        kit.tracks = 16;
        // Five machines in turn.
        kit.machines = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
        kit.kitLibrary = 4;
        // The FM drum's tune: its protocol number (and host parameter), its range.
        kit.identifier = "Sound_DrumTune";
        kit.number = 316;
        kit.minimum = 0x400;
        kit.maximum = 0x7C00;
        kit.changedBefore = {2, 12800};
        kit.edited = {2, 20480};
        kit.turned = {2, 24000};
        kit.imageType = 28;
        kit.recallFolder = "marrowin2-total-recall";
        kit.dumpHolds = marrowin2DumpHolds;
        kit.editedSound = marrowin2EditedSound;
        kit.olderRecord = marrowin2Version1Kit;
        kit.quietWords = {"WARNING"};
        row.kit = kit;
        rows.push_back(row);
    }
    {
        // Both product types; a Pembrak beside them is another build's.
        ModelRow row{"Solvenar", LINQORA_HEADLESS_SOLVENAR, {"solvenar", "solvenar-varn"}, kSolvenarUnit, "solvenar"};
        row.beside = {{"pembrak", 0x5EED21}};
        // The preset, the settings and the list.
        row.reads = {{{3, 0}, {6, 0}, {8, 0}}, {}, {}, 3};
        row.openDumps = true;
        row.openDumpHolds = solvenarOpenDumpHolds;
        PresetUnit preset;
        preset.presetBytes = sizeof(unit_solvenar::SolvenarUnit::Preset);
        preset.identifier = "Preset_DistDrive";
        preset.number = 21;
        preset.word = 2;
        const auto range = solvenar::Solvenar::getParameter(kSolvenarDriveEntry).getRange();
        preset.minimum = range.minimum;
        preset.maximum = range.maximum;
        // The effect's channels (7/201).
        preset.openSends = {{7, 201}};
        preset.setting = {"Settings_Active", 200, 1};
        preset.storeSlot = 20;
        preset.slotName = "SIM PRESET";
        preset.loadedAlsoShows = {fmt::format("dump: Preset_DistDrive {}\n", range.defaultValue)};
        preset.unitRecordOf = solvenarUnitRecordOf;
        row.preset = preset;
        rows.push_back(row);
    }
    {
        // A Solvenar beside it on the bus is another build's.
        ModelRow row{"SolvenarFx", LINQORA_HEADLESS_SOLVENARFX, {"solvenarfx"}, 0x5EED36, "solvenarfx"};
        row.beside = {{"solvenar", 0x5EED11}};
        // The preset, the settings, the routing and the list.
        row.reads = {{{3, 0}, {6, 0}, {9, 0}, {8, 0}}, {}, {}, 4};
        row.openDumps = true;
        row.openDumpHolds = solvenarFxOpenDumpHolds;
        PresetUnit preset;
        preset.presetBytes = sizeof(solvenarfx::Preset_storage_container);
        preset.identifier = "Preset_ChorusSpeed";
        preset.number = 331;
        preset.word = 73;
        // After the record's header and the name.
        preset.imageWords = 16 + 32;
        const auto range = solvenarfx::Solvenar::getParameter(kSolvenarFxChorusSpeedEntry).getRange();
        preset.minimum = range.minimum;
        preset.maximum = range.maximum;
        preset.setting = {"Settings_MidiChannelMain", 108, 5};
        preset.storeSlot = 300;
        preset.slotName = "SIM FX";
        preset.unitRecordOf = solvenarFxUnitRecordOf;
        row.preset = preset;
        rows.push_back(row);
    }
    return rows;
}
} // namespace

Reads OpenReads::ofTheOpen() const
{
    Reads reads(once.begin(), once.end());
    for (const auto& [type, count] : everyIndex)
        for (int index = 0; index < count; ++index)
            reads.insert({type, index});
    return reads;
}

Reads OpenReads::all() const
{
    auto reads = ofTheOpen();
    for (const auto& [type, times] : followUps)
        for (int n = 0; n < times; ++n)
            reads.insert({type, 0});
    return reads;
}

std::vector<std::string> ModelRow::unitArguments(const std::string& key) const
{
    std::vector<std::string> arguments;
    if (beside)
        arguments.insert(arguments.end(), {"--unit", fmt::format("{}:{:x}", beside->first, beside->second)});
    arguments.insert(arguments.end(), {"--unit", fmt::format("{}:{:x}", key, uid)});
    return arguments;
}

const std::vector<ModelRow>& modelRows()
{
    static const std::vector<ModelRow> rows = makeRows();
    return rows;
}

std::vector<ModelRow> kitModelRows()
{
    std::vector<ModelRow> rows;
    for (const auto& row : modelRows())
        if (row.kit)
            rows.push_back(row);
    return rows;
}

std::vector<ModelRow> presetModelRows()
{
    std::vector<ModelRow> rows;
    for (const auto& row : modelRows())
        if (row.preset)
            rows.push_back(row);
    return rows;
}

const ModelRow& modelRow(const std::string& name)
{
    for (const auto& row : modelRows())
        if (row.name == name)
            return row;
    throw std::invalid_argument("no model row " + name);
}

std::string rowName(const ::testing::TestParamInfo<ModelRow>& info)
{
    return info.param.name;
}

std::string driverHostProgram()
{
    return LINQORA_DRIVER_HOST;
}

std::string engineProgram()
{
    return LINQORA_ENGINE;
}

HeadlessModelEngineTest::HeadlessModelEngineTest(const ModelRow& model)
    : HeadlessEngineTest({driverHostProgram(), engineProgram(), model.program}), row(model)
{
}

std::vector<std::string> HeadlessModelEngineTest::parametersFor(int kind, int number) const
{
    std::vector<std::string> found;
    for (const auto& entry : driverhost::testing::reportValues(row.uid, "parameter"))
        if (entry.find(fmt::format("type={} ", kind)) == 0
            && entry.find(fmt::format(" keyB={} ", number)) != std::string::npos)
            found.push_back(entry);
    return found;
}

std::string HeadlessModelEngineTest::report() const
{
    std::string text;
    for (const auto& line : driverhost::testing::expectControl(fmt::format("report {:x}", row.uid)).lines)
        text += line + "\n";
    return text;
}

bool HeadlessModelEngineTest::reportShows(const std::vector<std::string>& lines) const
{
    return linqora::testsupport::waitFor(
        [&] {
            const auto text = report();
            return std::all_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return text.find(line + "\n") != std::string::npos; });
        },
        kStartLimit);
}
} // namespace linqora::model_tests
