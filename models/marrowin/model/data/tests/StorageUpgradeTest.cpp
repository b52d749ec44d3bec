/*
 * Checks the upgrade of kits, sounds and effect blocks to the current versions, field by field and
 * step by step. Inputs are valid images of an old version in host order with a few marked bytes;
 * they are copied into a container, upgraded in place and copied out again, and the result is read
 * at the current layout's offsets. Chains that must complete and chains that must stop share one
 * helper, which also checks that a stop is reported exactly once. The version word left behind
 * tells how far a chain came.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "models/marrowin/model/data/StorageUpgrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using namespace Marrowin;
using testing::kitOffsets;
using testing::Order;
using testing::RecordImage;
using testing::soundOffsets;

// The text a stopped chain reports, matched as part of a line.
const char* const kNotUpgraded = "Not fully upgraded! (missing code?)";

// Offsets of the current layouts, written out.
constexpr size_t kV6Vvm = 188;
// Twenty 3-byte assignments from 190 end here.
constexpr size_t kV6Arp = 250;
constexpr size_t kV6ArpMask = 255;
constexpr size_t kV6Transpose = 280;
constexpr size_t kV6Play = 281;
constexpr size_t kV6Portamento = 283;
// Each area starts where the one before ends: four sounds of 302 bytes from 28 reach 1236, the
// effect block of 116 reaches 1352, and four MIDI blocks of 172 reach 2040.
constexpr size_t kKitFx = 1236;
constexpr size_t kKitMidi = 1352;
constexpr size_t kKitVoice = 2040;
// The voice configuration of 21 bytes ends here; the two masks take 4 more before the macros. Both
// offsets are odd.
constexpr size_t kKitMasks = 2061;
constexpr size_t kKitMacros = 2065;

// Offset from the start of a sound, by stored position and not by slot: position 77 is at 28 + 154
// = 182.
size_t value(int position)
{
    return testing::kSoundValues + 2 * static_cast<size_t>(position);
}

// Relative to the effect block, so inside a kit the block's own offset must be added: position 24
// is at 52, or 1236 + 52 = 1288 in a current kit.
size_t fxValue(int position)
{
    return testing::kFxValues + 2 * static_cast<size_t>(position);
}

// Container is deduced from the upgrade function. The image is returned after a failed upgrade
// too, because the stop tests read the version reached from it.
template <typename Container>
RecordImage upgraded(const RecordImage& image, bool (*upgrade)(Container*), bool expected)
{
    auto container = std::make_unique<Container>();
    image.into(*container);
    foundation::ScopedReportCapture capture;
    EXPECT_EQ(upgrade(container.get()), expected);
    // A completed chain must be silent, and a stopped one must give one report and not one for
    // each step left undone.
    EXPECT_EQ(capture.countLinesContaining(kNotUpgraded), expected ? 0 : 1) << capture.text();
    return RecordImage::of(*container);
}

// One expected field of the result, at an offset of the current layout.
struct Check
{
    size_t offset;
    int width; // 1, 2 or 4
    uint32_t value;
    const char* what;
};

// A width other than 1 or 2 is read as 4 bytes.
uint32_t read(const RecordImage& image, const Check& c)
{
    return c.width == 1 ? image.byte(c.offset) : c.width == 2 ? image.word16(c.offset) : image.word32(c.offset);
}

// The input is a function, so the image is built when its row runs, under that row's trace.
struct WorkedCase
{
    std::string name;
    std::function<RecordImage()> input;      // host order
    std::function<RecordImage(const RecordImage&)> upgrade;
    std::vector<Check> checks;
};

// Starts from a valid kit so that the upgrade gets past its checks; mark runs last and can
// therefore also damage the valid parts. The offsets it receives are those of the old version, not
// the current ones.
RecordImage kitOf(uint32_t version, const std::function<void(RecordImage&, const testing::KitOffsets&)>& mark)
{
    RecordImage image = testing::validKit(version, Order::Host);
    mark(image, kitOffsets(version));
    return image;
}

RecordImage soundOf(uint32_t version, const std::function<void(RecordImage&, const testing::SoundOffsets&)>& mark)
{
    RecordImage image = testing::validSound(version, Order::Host);
    mark(image, soundOffsets(version));
    return image;
}

// These expect the chain to reach the end; the stop tests build their own counterparts.
const auto kitToCurrent = [](const RecordImage& image) { return upgraded(image, upgradeKitStorage, true); };
const auto soundToCurrent = [](const RecordImage& image) { return upgraded(image, upgradeSoundStorage, true); };
const auto fxToCurrent = [](const RecordImage& image) { return upgraded(image, upgradeFxSetupStorage, true); };

TEST(MarrowinStorageUpgradeTest, TheStepsWorkedValues)
{
    // A sound, effect block or kit starts at its own version and runs through all later steps, so
    // a check sees the sum of those steps. In the version 2 sound rows, a filter type of 0x0400 is
    // brought down to 0x0300 while 0x03FF stays, so the limit is on the high byte and the low byte
    // alone does not trigger it.
    const WorkedCase cases[] = {
        {"sound 0: the transpose byte is cleared",
         [] { return soundOf(0, [](RecordImage& r, const auto&) { r.u8(263, 5).u8(257, 9); }); }, soundToCurrent,
         {{kV6Transpose, 1, 0, "transpose"}, {274, 1, 9, "keyScalingA"}, {298, 4, testing::kMagicTail, "tail"}}},
        {"sound 1: portamento values, moved bytes, widened amounts",
         [] {
             return soundOf(1, [](RecordImage& r, const auto& s) {
                 // The values at 71 and 72 are set to differ from the fixed ones the upgrade
                 // writes, while 70 shows that their neighbour is left alone.
                 r.u16(value(71), 0x1111).u16(value(72), 0x2222).u16(value(70), 0x3333);
                 // The two bytes at 190 move to 188. An amount is widened by moving it into the
                 // high byte: 0x12 becomes 0x1200.
                 r.u8(190, 3).u8(191, 2).u8(s.modulation, 0x12).u8(s.modulation + 1, 7);
                 // The last assignment moves from 192 + 2 * 19 = 230 to 190 + 3 * 19 = 247. Its
                 // amount 0x80 must become 0x8000, without any sign extension. The byte at 232
                 // lies between the assignments and the arpeggiator and has no counterpart in the
                 // checks.
                 r.u8(s.modulation + 2 * 19, 0x80).u8(s.modulation + 2 * 19 + 1, 78).u8(232, 0x55);
                 // The arpeggiator block, the mask and the notes all move up by 17: 233 to 250,
                 // 238 to 255, and the sixteenth note from 255 to 272.
                 r.u8(233, 3).u8(237, 12).u16(238, 0x0F0F).u8(255, 60).u8(263, 0xF4);
                 // Names are checked as one host word: 0x00444150 has P in its lowest byte, so
                 // these expected values hold on a little-endian host.
                 r.text(testing::kSoundName, "PAD").u32(testing::kSoundTags, 0xA5A5A5A5);
             });
         },
         soundToCurrent,
         {{value(71), 2, 0x3F00, "portamento switch off"},
          {value(72), 2, 0x2700, "portamento time"},
          {value(70), 2, 0x3333, "other values carried"},
          {kV6Vvm, 1, 3, "velocityVolMode from 190"},
          {kV6Vvm + 1, 1, 2, "envResetMask from 191"},
          {190, 2, 0x1200, "first amount x 256"},
          {192, 1, 7, "its destination"},
          {190 + 3 * 19, 2, 0x8000, "last amount x 256"},
          {190 + 3 * 19 + 2, 1, 78, "its destination"},
          {kV6Arp, 1, 3, "arpeggiator mode"},
          {254, 1, 12, "pattern length"},
          {kV6ArpMask, 2, 0x0F0F, "step mask"},
          {257 + 15, 1, 60, "last step note"},
          {kV6Transpose, 1, 0xF4, "transpose"},
          {kV6Play, 1, 0, "play mode"},
          {kV6Portamento, 1, 100, "portamento amount"},
          {testing::kSoundName, 4, 0x00444150, "name"},
          {testing::kSoundTags, 4, 0xA5A5A5A5, "tags"}}},
        {"sound 2: ratio offsets and a filter type beyond the last",
         [] { return soundOf(2, [](RecordImage& r, const auto&) { r.u16(value(50), 0x0400).u16(value(73), 7); }); },
         soundToCurrent,
         {{value(50), 2, 0x0300, "filter type"},
          {value(73), 2, 0x4000, "ratio offset C"},
          {value(76), 2, 0x4000, "ratio offset B2"}}},
        {"sound 2: the last filter type stays",
         [] { return soundOf(2, [](RecordImage& r, const auto&) { r.u16(value(50), 0x03FF); }); }, soundToCurrent,
         {{value(50), 2, 0x03FF, "filter type"}}},
        {"sound 3: the portamento bytes move, play mode and priority start at 0",
         [] {
             return soundOf(3, [](RecordImage& r, const auto&) {
                 // The bytes at 261 and 262 are set to nonzero because the current layout has play
                 // mode and note priority right behind the transpose byte; a plain shift would
                 // carry them there, and both must be 0. The five portamento bytes move from 263
                 // to 283.
                 r.u8(261, 2).u8(262, 1).u8(263, 50).u8(264, 2).u8(265, 1).u8(266, 1).u8(267, 1).u8(260, 0xFE);
             });
         },
         soundToCurrent,
         {{kV6Play, 1, 0, "play mode"},
          {kV6Play + 1, 1, 0, "mono note priority"},
          {kV6Portamento, 1, 50, "portamento amount"},
          {kV6Portamento + 1, 1, 2, "type"},
          {kV6Portamento + 4, 1, 1, "gating"},
          {kV6Transpose, 1, 0xFE, "transpose"}}},
        {"sound 4: the filter envelope delay is cleared",
         [] { return soundOf(4, [](RecordImage& r, const auto&) { r.u16(value(77), 0x1234).u16(value(78), 9); }); },
         soundToCurrent, {{value(77), 2, 0, "filter envelope delay"}, {value(78), 2, 9, "position 78"}}},
        {"sound 5: a start phase beside waveform 6 is cleared, beside 0x600 kept",
         [] {
             return soundOf(5, [](RecordImage& r, const auto&) {
                 // Position 9 decides about 11, and 10 about 12. The waveform is compared as a
                 // whole word: 6 clears the start phase, whereas 0x600, which has the 6 in its
                 // high byte, does not.
                 r.u16(value(9), 6).u16(value(11), 0x4000).u16(value(10), 0x600).u16(value(12), 0x2000);
             });
         },
         soundToCurrent,
         {{value(11), 2, 0, "LFO 1 start phase"}, {value(12), 2, 0x2000, "LFO 2 start phase"}}},
        {"effect 0: position 8 cleared, pattern volume set",
         [] {
             RecordImage r = testing::validFx(0, Order::Host);
             // Position 8 is cleared and 24 overwritten whatever they held; position 1 shows that
             // the others pass through.
             r.u16(fxValue(8), 0x1111).u16(fxValue(24), 0x1234).u16(fxValue(1), 0x0101);
             return r;
         },
         fxToCurrent,
         {{fxValue(8), 2, 0, "position 8"}, {fxValue(24), 2, 0x6400, "pattern volume"},
          {fxValue(1), 2, 0x0101, "position 1"}}},
        {"effect 1: the input sends split, overdrive and dual mono",
         [] {
             RecordImage r = testing::validFx(1, Order::Host);
             // From 29 on the old values spread out: 29 goes to 29 and 30, 30 to 31 and 32, 31 to
             // 33 and 34, and 32 lands at 35. Copying in place from the front would overwrite
             // sends not yet read. Position 28 keeps its place.
             r.u16(fxValue(0), 0x7777).u16(fxValue(28), 0x2828).u16(fxValue(29), 0x2000).u16(fxValue(30), 0x3000);
             // The 0x6666 at 33 is not carried on: send 3 takes that position, and 36 receives the
             // fixed value 0x0100.
             r.u16(fxValue(31), 0x4000).u16(fxValue(32), 0x5000).u16(fxValue(33), 0x6666);
             return r;
         },
         fxToCurrent,
         {{0, 4, 2, "version"},
          {fxValue(0), 2, 0, "position 0"},
          {fxValue(28), 2, 0x2828, "position 28"},
          {fxValue(29), 2, 0x2000, "send 1 left"},
          {fxValue(30), 2, 0x2000, "send 1 right"},
          {fxValue(31), 2, 0x3000, "send 2 left"},
          {fxValue(32), 2, 0x3000, "send 2 right"},
          {fxValue(33), 2, 0x4000, "send 3 left"},
          {fxValue(34), 2, 0x4000, "send 3 right"},
          {fxValue(35), 2, 0x5000, "master overdrive"},
          {fxValue(36), 2, 0x0100, "dual mono"}}},
        {"kit 0: the name filtered, the MIDI area carried",
         [] {
             return kitOf(0, [](RecordImage& r, const auto& k) {
                 // The star is dropped and the rest closes up, so "my kit*2" becomes "MY KIT2",
                 // checked as two words of four characters.
                 r.text(testing::kKitName, "my kit*2").u16(k.fx + fxValue(24), 0x1234);
                 // The MIDI area starts at 1268 in version 0 and must arrive at 1352 with its
                 // content intact.
                 r.u16(testing::kKitTrackLevels + 6, 0x7F00).u16(1268 + 4, 0x0A0B);
             });
         },
         kitToCurrent,
         {{testing::kKitName, 4, 0x4B20594D, "name \"MY K\""},
          {testing::kKitName + 4, 4, 0x00325449, "name \"IT2\", the star dropped"},
          {testing::kKitTrackLevels + 6, 2, 0x7F00, "track 4 level"},
          {kKitFx + fxValue(24), 2, 0x6400, "pattern volume"},
          {kKitMidi + 4, 2, 0x0A0B, "MIDI track 1, position 0"},
          {kKitVoice + 5, 1, 1, "voice reuse"}}},
        {"kit 1: the masks start as every track",
         [] { return kitOf(1, [](RecordImage&, const auto&) {}); }, kitToCurrent,
         {{kKitMasks, 2, 0xFFFF, "from main"}, {kKitMasks + 2, 2, 0xFFFF, "from effects"}}},
        {"kit 5: voice configuration and macros widened",
         [] {
             return kitOf(5, [](RecordImage& r, const auto& k) {
                 // A track's voice bytes grow from 4 to 5, so the fourth track moves from + 13 to
                 // + 16 and its new reuse byte is at + 20.
                 r.u8(k.voice, 2).u8(k.voice + 1 + 4 * 3, 8).u8(k.voice + 4 + 4 * 3, 15);
                 r.u16(k.masks, 0x007F).u16(k.masks + 2, 0x0003);
                 r.u8(k.macros + 8, 99).text(testing::macroAt(k, 6), "CUTOFF").u8(testing::macroAt(k, 6) + 16, 4);
                 // The fourth target of the seventh macro is at 17 + 2 * 3 = 23 in the old entry
                 // and at 17 + 3 * 3 = 26 in the new one. The amount 0x7F is widened to 0x7F00 and
                 // the destination stays a byte.
                 r.u8(testing::macroAt(k, 6) + 17 + 2 * 3, 0x7F).u8(testing::macroAt(k, 6) + 18 + 2 * 3, 28);
             });
         },
         kitToCurrent,
         {{kKitVoice, 1, 2, "voice steal"},
          {kKitVoice + 16, 1, 8, "track 4 locked voices"},
          {kKitVoice + 19, 1, 15, "track 4 layer"},
          {kKitVoice + 20, 1, 1, "track 4 voice reuse"},
          {kKitMasks, 2, 0x007F, "from main"},
          {kKitMasks + 2, 2, 0x0003, "from effects"},
          {kKitMacros + 8, 1, 99, "ninth setting byte"},
          {kKitMacros + 9 + 29 * 6, 4, 0x4F545543, "macro 7 name"},
          {kKitMacros + 9 + 29 * 6 + 16, 1, 4, "macro 7 byte"},
          {kKitMacros + 9 + 29 * 6 + 17 + 3 * 3, 2, 0x7F00, "target 4 amount x 256"},
          {kKitMacros + 9 + 29 * 6 + 19 + 3 * 3, 1, 28, "target 4 destination"}}},
        {"kit 7: keeps its name",
         [] { return kitOf(7, [](RecordImage& r, const auto&) { r.text(testing::kKitName, "SEVEN"); }); },
         kitToCurrent, {{testing::kKitName, 4, 0x45564553, "SEVE"}, {testing::kKitName + 4, 1, 'N', "N"}}},
        {"kit 8: its effect block grows in place, the blocks behind it move",
         [] {
             return kitOf(8, [](RecordImage& r, const auto& k) {
                 // The block keeps its start at 1236 but gains 8 bytes, so the MIDI blocks, voice
                 // configuration, masks and macros each move by 8. A copy that let the longer
                 // block overrun the MIDI area before it was moved would damage the first track.
                 r.u16(k.fx + fxValue(30), 0x3000).u16(testing::midiAt(k, 3) + testing::kMidiExtra, 0xFFFE);
                 r.u8(k.voice + 2, 5).u16(k.masks + 2, 0x0011).text(testing::macroAt(k, 0), "M0");
             });
         },
         kitToCurrent,
         {{kKitFx + fxValue(31), 2, 0x3000, "send 2 left"},
          {kKitFx + fxValue(32), 2, 0x3000, "send 2 right"},
          {kKitMidi + 3 * 172 + testing::kMidiExtra, 2, 0xFFFE, "MIDI track 4 extra"},
          {kKitVoice + 2, 1, 5, "track 1 unison"},
          {kKitMasks + 2, 2, 0x0011, "from effects"},
          {kKitMacros + 9, 2, 0x304D, "macro 1 name"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RecordImage result = c.upgrade(c.input());
        // Expectations do not abort the row, so one run lists all the fields that are wrong.
        for (const auto& check : c.checks)
            EXPECT_EQ(read(result, check), check.value) << check.what << " at " << check.offset;
    }
}

TEST(MarrowinStorageUpgradeTest, AVersionTwoKitReachesElevenWithMacrosRatioOffsetsAndVoiceReuse)
{
    // A version 2 kit has no macro area, so the setting bytes, names and entries below are created
    // by the upgrade and not converted.
    const RecordImage kit = kitToCurrent(testing::validKit(2, Order::Host));
    EXPECT_EQ(kit.word32(0), 11u);
    const uint8_t settings[] = {0, 30, 31, 32, 33, 108, 113, 45, 34};
    for (size_t b = 0; b < sizeof settings; ++b)
        EXPECT_EQ(kit.byte(kKitMacros + b), settings[b]) << "setting byte " << b;
    for (int m = 0; m < 8; ++m)
    {
        const size_t at = kKitMacros + 9 + 29 * static_cast<size_t>(m);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&kit.bytes[at]), 6), "MACRO" + std::to_string(m));
        // The six characters must be followed by a terminator.
        EXPECT_EQ(kit.byte(at + 6), 0);
    }
    for (int t = 0; t < 4; ++t)
    {
        SCOPED_TRACE("track " + std::to_string(t + 1));
        // The reuse byte is the fifth of each track's five bytes, behind the leading byte of the
        // whole kit.
        EXPECT_EQ(kit.byte(kKitVoice + 5 + 5 * static_cast<size_t>(t)), 1) << "voice reuse";
        const size_t sound = testing::kKitSounds + 302 * static_cast<size_t>(t);
        EXPECT_EQ(kit.word32(sound + testing::kSoundVersion), 6u);
        // The input left these four values at zero.
        for (int position = 73; position <= 76; ++position)
            EXPECT_EQ(kit.word16(sound + value(position)), 0x4000) << "ratio offset at " << position;
        EXPECT_EQ(kit.word32(sound + 298), testing::kMagicTail);
    }
    EXPECT_EQ(kit.word32(kKitFx), 2u);
}

TEST(MarrowinStorageUpgradeTest, EveryOldVersionReachesTheCurrentOne)
{
    // The range includes the current version, which has no step left to do and must still succeed
    // without a report.
    for (uint32_t from = 0; from <= 11; ++from)
    {
        SCOPED_TRACE("kit version " + std::to_string(from));
        EXPECT_EQ(kitToCurrent(testing::validKit(from, Order::Host)).word32(0), 11u);
    }
    for (uint32_t from = 0; from <= 6; ++from)
    {
        SCOPED_TRACE("sound version " + std::to_string(from));
        EXPECT_EQ(soundToCurrent(testing::validSound(from, Order::Host)).word32(testing::kSoundVersion), 6u);
    }
    for (uint32_t from = 0; from <= 2; ++from)
    {
        SCOPED_TRACE("effect version " + std::to_string(from));
        EXPECT_EQ(fxToCurrent(testing::validFx(from, Order::Host)).word32(0), 2u);
    }
}

// Like a worked case, but what is checked is how far the chain came.
struct StopCase
{
    std::string name;
    std::function<RecordImage()> input;
    std::function<RecordImage(const RecordImage&)> upgrade; // expected to fail
    size_t versionOffset;
    uint32_t versionReached;
};

TEST(MarrowinStorageUpgradeTest, AChainThatStopsReportsOnceAndKeepsTheVersionReached)
{
    const auto kitStops = [](const RecordImage& r) { return upgraded(r, upgradeKitStorage, false); };
    const auto soundStops = [](const RecordImage& r) { return upgraded(r, upgradeSoundStorage, false); };
    const StopCase cases[] = {
        {"kit 5, third sound's tail damaged",
         [] {
             // The tail differs in its last digit only. The kit stays at 5, so the failure of one
             // sound keeps the whole step from counting.
             return kitOf(5, [](RecordImage& r, const auto& k) { r.u32(testing::soundAt(k, 2) + 278, 0xBACEF00D); });
         },
         kitStops, 0, 5},
        {"kit 1, a sound's head damaged: stops after the copy to 2",
         [] { return kitOf(1, [](RecordImage& r, const auto& k) { r.u32(testing::soundAt(k, 0), 0); }); }, kitStops,
         0, 2},
        {"kit 0 holding a version 1 sound",
         [] {
             // Each kit version goes with one sound version and one effect version, and a part
             // that is already ahead stops the chain just as damage does. The rows for kits 8 and
             // 10 show the same with an effect block and a sound.
             return kitOf(0, [](RecordImage& r, const auto& k) { r.u32(testing::soundAt(k, 3) + 4, 1); });
         },
         kitStops, 0, 0},
        {"kit 8 holding a version 2 effect block",
         [] { return kitOf(8, [](RecordImage& r, const auto& k) { r.u32(k.fx, 2); }); }, kitStops, 0, 8},
        {"kit 10 holding a version 6 sound",
         [] { return kitOf(10, [](RecordImage& r, const auto& k) { r.u32(testing::soundAt(k, 1) + 4, 6); }); },
         kitStops, 0, 10},
        {"sound 3, tail damaged",
         [] { return soundOf(3, [](RecordImage& r, const auto&) { r.u32(278, 0); }); }, soundStops, 4, 3},
        {"sound 1, head damaged", [] { return soundOf(1, [](RecordImage& r, const auto&) { r.u32(0, 1); }); },
         soundStops, 4, 1},
        {"sound 0 without magic words reaches 1",
         [] { return soundOf(0, [](RecordImage& r, const auto&) { r.u32(0, 0).u32(279, 0); }); }, soundStops, 4,
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RecordImage result = c.upgrade(c.input());
        // The word names the last completed step. A version 0 sound without magic words ends at 1,
        // because the step to 1 goes through without them and the step to 2 does not.
        EXPECT_EQ(result.word32(c.versionOffset), c.versionReached);
    }
}

TEST(MarrowinStorageUpgradeTest, AStartPhaseSurvivesStepFourToFiveAndGoesInFiveToSix)
{
    soundStorage_v4_t v4;
    // Waveform 6 at position 9 is the condition for clearing the start phase at 11; calling the
    // steps one by one shows which of them does it.
    soundOf(4, [](RecordImage& r, const auto&) { r.u16(value(9), 6).u16(value(11), 0x4000); }).into(v4);
    soundStorage_v5_t v5;
    ASSERT_TRUE(upgradeSoundToV5(v4, v5));
    // The index is the stored position here, not a slot.
    EXPECT_EQ(v5.values[11], 0x4000);
    soundStorage_v6_t v6;
    ASSERT_TRUE(upgradeSoundToV6(v5, v6));
    EXPECT_EQ(v6.values[11], 0);
    // Each step takes only its own version.
    EXPECT_FALSE(upgradeSoundToV6(v4, v6));
    EXPECT_FALSE(upgradeSoundToV5(v5, v5));
}
} // namespace
} // namespace linqora::marrowin
