/*
 * Checks the steps that lift stored sounds and kits from one version to the next, first singly
 * with worked values and then as the chains in Serializer. markedSound and kitOfVersion build
 * zeroed records with the marks and version words in place, and a test then changes just the
 * fields it is about. A step yields the record of the next version, or nothing when the input does
 * not fit, and some kit steps also convert the sounds inside the kit. The chain tests capture the
 * printed reports, because a chain that stops shows it in three places: the false result, the
 * lines it prints and the version left in the container.
 */
#include "models/torvasse/model/data/StorageUpgrade.h"

#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/Serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace linqora::torvasse::Torvasse
{
namespace
{
class StorageUpgradeTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so the tests share the maps and none of them
    // may depend on building them anew. The capture holds back what is reported during the build.
    static void SetUpTestSuite()
    {
        foundation::ScopedReportCapture quiet;
        buildParameterMaps();
    }
};

// The version is passed apart from the layout, so a test can also make a mismatch, such as a
// version 1 word in the version 0 layout. It suits the sound layouts up to version 3, where
// machineType is a direct member; version 4 has it inside setupParameters and is built by hand.
template <typename Sound>
Sound markedSound(uint32_t version, int8_t machine = 0)
{
    Sound sound;
    std::memset(&sound, 0, sizeof sound);
    sound.head = kSoundHeadMark;
    sound.version = version;
    sound.tail = kSoundTailMark;
    sound.machineType = machine;
    return sound;
}

// A container holding a kit of the given version with well-formed sounds.
std::unique_ptr<kitStorageContainer_t> kitOfVersion(uint32_t version)
{
    auto kit = std::make_unique<kitStorageContainer_t>();
    std::memset(kit.get(), 0, sizeof *kit);
    // One generic lambda serves all the kit layouts because they share these member names.
    // makeSound has to return the sound type that the layout holds.
    auto fill = [&](auto& layout, auto makeSound) {
        layout.version = version;
        for (auto& sound : layout.sounds)
            sound = makeSound();
        for (int i = 0; i < kAssignmentEntries; ++i)
        {
            // The fields are value, track, parameter and a fourth one, so this entry is value 0 on
            // track 255 with parameter 0.
            layout.performance.entries[i] = assignmentStorage_t{0, 255, 0, -1};
            layout.scenes.entries[i] = assignmentStorage_t{0, 255, 0, -1};
        }
    };
    // Kit and sound versions part after 3: kits 4 and 5 still hold version 3 sounds, and kit 6
    // holds version 4 sounds. The default branch takes any number above 5 and writes it into a
    // version 6 layout.
    switch (version)
    {
    case 0: fill(kit->v0, [] { return markedSound<soundStorage_v0_t>(0); }); break;
    case 1: fill(kit->v1, [] { return markedSound<soundStorage_v1_t>(1); }); break;
    case 2: fill(kit->v2, [] { return markedSound<soundStorage_v2_t>(2); }); break;
    case 3: fill(kit->v3, [] { return markedSound<soundStorage_v3_t>(3); }); break;
    case 4: fill(kit->v4, [] { return markedSound<soundStorage_v3_t>(3); }); break;
    case 5: fill(kit->v5, [] { return markedSound<soundStorage_v3_t>(3); }); break;
    default:
        fill(kit->v6, [] {
            soundStorage_v4_t sound{};
            sound.head = kSoundHeadMark;
            sound.version = 4;
            sound.tail = kSoundTailMark;
            return sound;
        });
        break;
    }
    return kit;
}

TEST_F(StorageUpgradeTest, SoundZeroToOneBendsTheFilterCurve)
{
    struct Case
    {
        int stored, upgraded;
    };
    // Results are whole multiples of 256: 8192 becomes 29 * 256 = 7424 and 24576 becomes 98 * 256
    // = 25088. The curve lowers values below the centre 16384, raises those above it, and stops at
    // 127 * 256 = 32512. One unit of input, 6149 to 6150, is enough to move the result from 20 *
    // 256 to 21 * 256.
    const Case frequency[] = {{0, 0},         {8192, 7424},   {16384, 16384}, {24576, 25088},
                              {30000, 30976}, {31329, 32512}, {32768, 32512}, {65535, 32512},
                              {6149, 5120},   {6150, 5376}}; // either side of a half step
    // Unlike the frequency, the depth bends evenly about 16384: 8192 and 24576 both move away from
    // it by 768.
    const Case envelopeDepth[] = {{8192, 7424}, {24576, 25344}, {31000, 32256}, {16384, 16384}};
    // The LFO depth also bends evenly, by 678 on either side, but its results are not rounded to
    // multiples of 256.
    const Case lfoDepth[] = {{8192, 7514}, {24576, 25254}, {16384, 16384}};
    for (const auto& c : frequency)
    {
        auto sound = markedSound<soundStorage_v0_t>(0);
        sound.values[20] = static_cast<uint16_t>(c.stored);
        const auto upgraded = upgradeSoundStorageToV1(sound);
        ASSERT_TRUE(upgraded);
        EXPECT_EQ(upgraded->values[20], c.upgraded) << c.stored;
        EXPECT_EQ(upgraded->version, 1u);
    }
    // From 31329 upwards the result must stay at the ceiling and never wrap. The odd stride of 97
    // varies the low byte as well as the high one. This loop uses the overload that writes into a
    // given destination, which comes first in the argument list.
    for (int v = 31329; v <= 65535; v += 97)
    {
        auto sound = markedSound<soundStorage_v0_t>(0);
        sound.values[20] = static_cast<uint16_t>(v);
        soundStorage_v1_t upgraded{};
        ASSERT_TRUE(upgradeSoundStorageToV1(upgraded, sound));
        ASSERT_EQ(upgraded.values[20], 32512) << v;
    }
    for (const auto& c : envelopeDepth)
    {
        auto sound = markedSound<soundStorage_v0_t>(0);
        sound.values[23] = static_cast<uint16_t>(c.stored);
        EXPECT_EQ(upgradeSoundStorageToV1(sound)->values[23], c.upgraded) << c.stored;
    }
    for (const auto& c : lfoDepth)
    {
        auto sound = markedSound<soundStorage_v0_t>(0);
        // The high byte of values[36] holds the parameter the LFO is aimed at: 0x14 is 20, the
        // filter frequency. Only then does the depth in values[40] follow the curve; with 0x15,
        // parameter 21, it must stay as stored.
        sound.values[36] = 0x1400;
        sound.values[40] = static_cast<uint16_t>(c.stored);
        EXPECT_EQ(upgradeSoundStorageToV1(sound)->values[40], c.upgraded) << c.stored;
        sound.values[36] = 0x1500;
        EXPECT_EQ(upgradeSoundStorageToV1(sound)->values[40], c.stored) << "aimed elsewhere";
    }
}

TEST_F(StorageUpgradeTest, SoundOneToTwoAndTwoToThree)
{
    auto one = markedSound<soundStorage_v1_t>(1, 5);
    // The step to version 2 turns this switch on even where it was stored as 0, while the values
    // and the machine pass unchanged.
    one.legacyFxSend = 0;
    one.values[3] = 777;
    const auto two = upgradeSoundStorageToV2(one);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->version, 2u);
    EXPECT_EQ(two->legacyFxSend, 1);
    EXPECT_EQ(two->values[3], 777);
    EXPECT_EQ(two->machineType, 5);

    auto source = markedSound<soundStorage_v2_t>(2, 9);
    source.tags = 0xA1B2C3D4;
    // Eleven bytes are copied, including the zero in the middle and the text behind it. The step
    // to version 3 must end the name at that zero and clear the rest.
    std::memcpy(source.name, "HAT\0garbage", 11);
    source.values[0] = 1;
    source.values[47] = 4747;
    source.velocityVolumeMode = 2;
    source.chromaticFlags = 1;
    source.legacyFxSend = 1;
    std::memset(source.reserved, 0x77, sizeof source.reserved);
    for (int w = 0; w < 4; ++w)
        source.sampleReference[w] = static_cast<uint32_t>(10 + w);
    source.velocityModulation[2] = {5, 20};
    source.aftertouchModulation[3] = {-5, 21};
    const auto three = upgradeSoundStorageToV3(source);
    ASSERT_TRUE(three);
    // Raw offsets check where the fields land, independently of the struct's own member names.
    // Head, version and tags take 12 bytes, the name 16 and the 48 values 96, so the single-byte
    // settings begin at 124. The four sample words then fill 132 to 147.
    const auto* bytes = reinterpret_cast<const uint8_t*>(three.get());
    EXPECT_EQ(three->head, kSoundHeadMark);
    EXPECT_EQ(three->version, 3u);
    EXPECT_EQ(three->tags, 0xA1B2C3D4u);
    EXPECT_EQ(std::string(three->name, 16), std::string("HAT") + std::string(13, '\0'));
    EXPECT_EQ(three->values[0], 1);
    EXPECT_EQ(three->values[47], 4747);
    EXPECT_EQ(bytes[124], 9);
    EXPECT_EQ(bytes[125], 2);
    EXPECT_EQ(bytes[126], 1);
    EXPECT_EQ(bytes[127], 1);
    EXPECT_EQ(bytes[128], 2) << "filter envelope restart on";
    EXPECT_EQ(bytes[129] | bytes[130] | bytes[131], 0) << "the old unnamed bytes are dropped";
    EXPECT_EQ(three->sampleReference[0], 10u);
    EXPECT_EQ(three->sampleReference[3], 13u);
    // Modulation entries are two bytes each, depth before destination. Velocity begins at 148, so
    // entry 2 is at 152; aftertouch begins at 156, so entry 3 is at 162.
    EXPECT_EQ(bytes[148 + 4], 5);
    EXPECT_EQ(bytes[148 + 5], 20);
    EXPECT_EQ(static_cast<int8_t>(bytes[156 + 6]), -5);
    EXPECT_EQ(bytes[156 + 7], 21);
    EXPECT_EQ(three->tail, kSoundTailMark);
}

TEST_F(StorageUpgradeTest, SoundThreeToFourRescalesTheNarrowedParameters)
{
    struct ValueCase
    {
        int machine, stored, before, after;
    };
    // Whether a value is rescaled depends on machine and parameter together. Some shrink towards
    // the centre 16384: 24576 on machine 0 becomes 16384 + 8192 / 2 = 20480, and 32512 on machine
    // 28 becomes 16384 + 16128 / 4 = 20416. Machine 3 scales from zero instead, 30000 / 4 = 7500.
    // The last two cases pass unchanged.
    const ValueCase values[] = {
        {0, 1, 16384, 16384}, {0, 1, 24576, 20480}, {0, 1, 8192, 12288}, {3, 3, 30000, 7500},
        {28, 3, 32512, 20416}, {13, 7, 0, 8192},    {1, 1, 32512, 24448}, {7, 1, 24576, 24576},
        {0, 2, 24576, 24576},
    };
    for (const auto& c : values)
    {
        auto sound = markedSound<soundStorage_v3_t>(3, static_cast<int8_t>(c.machine));
        sound.values[c.stored] = static_cast<uint16_t>(c.before);
        const auto four = upgradeSoundStorageToV4(sound);
        ASSERT_TRUE(four);
        EXPECT_EQ(four->values[c.stored], c.after) << "machine " << c.machine << " S " << c.stored;
        EXPECT_EQ(four->version, 4u);
    }

    struct DepthCase
    {
        int machine, destination, before, after;
    };
    // A modulation depth is a signed amount without a centre, so it is only divided, by the factor
    // that belongs to its destination. Division cuts towards zero: -21 / 2 gives -10, not -11.
    const DepthCase depths[] = {
        {0, 1, 20, 10}, {0, 1, -21, -10}, {0, 2, 20, 20}, {3, 3, 100, 25}, {3, 3, -100, -25}, {7, 1, 20, 20},
    };
    for (const auto& c : depths)
    {
        auto sound = markedSound<soundStorage_v3_t>(3, static_cast<int8_t>(c.machine));
        sound.velocityModulation[1] = {static_cast<int8_t>(c.before), static_cast<int8_t>(c.destination)};
        sound.aftertouchModulation[2] = {static_cast<int8_t>(c.before), static_cast<int8_t>(c.destination)};
        const auto four = upgradeSoundStorageToV4(sound);
        EXPECT_EQ(four->velocityModulation[1].depth, c.after) << c.machine << " " << c.before;
        EXPECT_EQ(four->aftertouchModulation[2].depth, c.after) << c.machine << " " << c.before;
    }

    auto aimed = markedSound<soundStorage_v3_t>(3, 0);
    // The high byte 1 aims the LFO at parameter 1, which machine 0 halves, so the depth moves
    // halfway to the centre: 16384 + 8192 / 2 = 20480. Aimed at parameter 2, which is not
    // rescaled, it keeps 24576.
    aimed.values[36] = 0x0100; // the LFO on the tune
    aimed.values[40] = 24576;
    EXPECT_EQ(upgradeSoundStorageToV4(aimed)->values[40], 20480);
    aimed.values[36] = 0x0200;
    EXPECT_EQ(upgradeSoundStorageToV4(aimed)->values[40], 24576);
}

TEST_F(StorageUpgradeTest, SoundThreeToFourPacksTheSetupAndMovesTheRest)
{
    auto sound = markedSound<soundStorage_v3_t>(3, 12);
    sound.tags = 42;
    std::memcpy(sound.name, "COWBELL", 7);
    sound.velocityVolumeMode = 2;
    sound.chromaticFlags = 1;
    sound.legacyFxSend = 1;
    sound.envelopeRestart = 3;
    // These three are stored with values that the step must replace for this machine and waveform,
    // so a plain copy would fail. The second half of the test shows when they are kept.
    sound.values[4] = 100;
    sound.values[5] = 200;
    sound.values[37] = 6;
    sound.values[38] = 9999;
    for (int w = 0; w < 4; ++w)
        sound.sampleReference[w] = static_cast<uint32_t>(0x50 + w);
    sound.velocityModulation[0] = {3, 30};
    sound.aftertouchModulation[0] = {4, 31};
    const auto four = upgradeSoundStorageToV4(sound);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->head, kSoundHeadMark);
    EXPECT_EQ(four->tail, kSoundTailMark);
    EXPECT_EQ(four->tags, 42u);
    EXPECT_EQ(std::string(four->name, 8), std::string("COWBELL\0", 8));
    EXPECT_EQ(four->setupParameters.machineType, 12);
    // Four settings share one byte: the velocity mode 2 is moved up six bits, the two single
    // switches add 16 and 4, and the envelope restart 3 fills the lowest bits, giving 128 + 16 + 4
    // + 3 = 151.
    EXPECT_EQ(four->setupParameters.flags, 2 * 64 + 1 * 16 + 1 * 4 + 3);
    EXPECT_EQ(four->values[4], 16384) << "pulse width 1 from its default";
    EXPECT_EQ(four->values[5], 16384) << "pulse width 2 from its default";
    EXPECT_EQ(four->values[38], 0) << "waveform 6 starts at phase 0";
    EXPECT_EQ(four->sampleReference[0], 0x50u);
    EXPECT_EQ(four->sampleReference[3], 0x53u);
    EXPECT_EQ(four->velocityModulation[0].depth, 3);
    EXPECT_EQ(four->velocityModulation[0].destination, 30);
    EXPECT_EQ(four->aftertouchModulation[0].depth, 4);

    // Machine 11 keeps the two stored values that machine 12 resets, and waveform 5 keeps the
    // phase that waveform 6 clears. Both conditions are changed at once, and the results are
    // checked apart.
    sound.machineType = 11;
    sound.values[37] = 5;
    const auto other = upgradeSoundStorageToV4(sound);
    EXPECT_EQ(other->values[4], 100);
    EXPECT_EQ(other->values[5], 200);
    EXPECT_EQ(other->values[38], 9999);
}

TEST_F(StorageUpgradeTest, SoundStepsRefuseRecordsWithoutMarksOrOfAnotherVersion)
{
    auto zero = markedSound<soundStorage_v0_t>(0);
    zero.tail = 0;
    EXPECT_FALSE(upgradeSoundStorageToV1(zero));
    zero = markedSound<soundStorage_v0_t>(0);
    zero.head = 0xBEEFBACF;
    EXPECT_FALSE(upgradeSoundStorageToV1(zero));
    // The marks are right in these records and only the version word is off, once too high and
    // once too low across the steps. A step accepts exactly the version it starts from, so it
    // cannot be applied twice to the same record.
    EXPECT_FALSE(upgradeSoundStorageToV1(markedSound<soundStorage_v0_t>(1)));
    EXPECT_FALSE(upgradeSoundStorageToV2(markedSound<soundStorage_v1_t>(2)));
    EXPECT_FALSE(upgradeSoundStorageToV3(markedSound<soundStorage_v2_t>(1)));
    auto three = markedSound<soundStorage_v3_t>(3);
    three.tail = 0;
    EXPECT_FALSE(upgradeSoundStorageToV4(three));
    EXPECT_FALSE(upgradeSoundStorageToV4(markedSound<soundStorage_v3_t>(4)));
}

TEST_F(StorageUpgradeTest, KitZeroToOneFollowsTheFilterFrequencyInAssignments)
{
    struct Case
    {
        int track, parameter, before, after;
    };
    // A scene holds an absolute value, here bent about 64: 100 rises to 103, 5 and 6 fall to 0 and
    // 1, and the ends stay within 0 to 127. A negative value passes unchanged. Track 255 follows
    // the curve as track 0 does, while track 12 and parameters other than 20 are left alone.
    const Case scenes[] = {
        {0, 20, 5, 0},   {0, 20, 6, 1},   {0, 20, 64, 64}, {0, 20, 100, 103}, {0, 20, 127, 127},
        {0, 20, -5, -5}, {12, 20, 100, 100}, {0, 21, 100, 100}, {255, 20, 100, 103},
    };
    // A performance entry holds a signed depth, so the curve is bent about 0 and not about 64: 64
    // becomes 70 and -64 becomes -70. Near the limits the results stay inside int8_t, with 127
    // giving 126 and -128 staying.
    const Case performances[] = {
        {0, 20, -128, -128}, {0, 20, -64, -70}, {0, 20, -1, -2},    {0, 20, 0, 0},      {0, 20, 1, 2},
        {0, 20, 64, 70},     {0, 20, 127, 126}, {12, 20, 64, 64},   {0, 19, 64, 64},
    };
    sceneStorage_v0_t scene{};
    for (size_t i = 0; i < std::size(scenes); ++i)
        scene.entries[i] = {static_cast<int8_t>(scenes[i].before), static_cast<uint8_t>(scenes[i].track),
                            static_cast<int8_t>(scenes[i].parameter), 1};
    sceneStorage_v0_t upgradedScene{};
    ASSERT_TRUE(upgradeSceneValues(&upgradedScene, &scene));
    for (size_t i = 0; i < std::size(scenes); ++i)
        EXPECT_EQ(upgradedScene.entries[i].value, scenes[i].after) << "scene " << i;

    perfParamStorage_v0_t performance{};
    for (size_t i = 0; i < std::size(performances); ++i)
        performance.entries[i] = {static_cast<int8_t>(performances[i].before),
                                  static_cast<uint8_t>(performances[i].track),
                                  static_cast<int8_t>(performances[i].parameter), 1};
    perfParamStorage_v0_t upgradedPerformance{};
    ASSERT_TRUE(upgradePerformanceDepths(&upgradedPerformance, &performance));
    for (size_t i = 0; i < std::size(performances); ++i)
        EXPECT_EQ(upgradedPerformance.entries[i].value, performances[i].after) << "performance " << i;

    // The converters refuse to work in place, with source and destination the same, and refuse a
    // null on either side.
    EXPECT_FALSE(upgradeSceneValues(&scene, &scene));
    EXPECT_FALSE(upgradeSceneValues(nullptr, &scene));
    EXPECT_FALSE(upgradePerformanceDepths(&performance, nullptr));

    // The same through the kit step.
    auto kit = kitOfVersion(0);
    // The scene value 100, the performance depth 64 and the sound value 8192 all belong to
    // parameter 20, so one kit step has to move all three together: to 103, 70 and 7424. The
    // remaining fields set below must arrive untouched, down to the last reserved byte.
    kit->v0.scenes.entries[0] = {100, 0, 20, 1};
    kit->v0.performance.entries[0] = {64, 0, 20, 1};
    kit->v0.sounds[2].values[20] = 8192;
    std::memcpy(kit->v0.name, "OLD", 3);
    kit->v0.trackLevel[12] = 1234;
    kit->v0.fx.values[7] = 77;
    kit->v0.retrigAlwaysActiveMask = 99;
    kit->v0.reserved[47] = 0xEE;
    const auto one = upgradeKitStorageToV1(kit->v0);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->version, 1u);
    EXPECT_EQ(one->scenes.entries[0].value, 103);
    EXPECT_EQ(one->performance.entries[0].value, 70);
    EXPECT_EQ(one->sounds[2].values[20], 7424);
    EXPECT_EQ(one->sounds[2].version, 1u);
    EXPECT_EQ(std::string(one->name, 3), "OLD");
    EXPECT_EQ(one->trackLevel[12], 1234);
    EXPECT_EQ(one->fx.values[7], 77);
    EXPECT_EQ(one->retrigAlwaysActiveMask, 99);
    EXPECT_EQ(one->reserved[47], 0xEE);
}

TEST_F(StorageUpgradeTest, KitThreeToFourAndFourToFive)
{
    auto three = kitOfVersion(3);
    three->v3.reserved[0] = 0x31;
    three->v3.activeScene = 4;
    const auto four = upgradeKitStorageToV4(three->v3);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->version, 4u);
    EXPECT_EQ(four->reserved[0], 0x31);
    EXPECT_EQ(four->activeScene, 4);
    // Version 3 has no counterpart for these fields, so the step must start them at zero rather
    // than leave them undefined.
    EXPECT_EQ(four->quickPerfIndex, 0);
    EXPECT_EQ(four->extra, 0);
    EXPECT_EQ(four->targetGroups[1].tracks[3], 0);

    struct Case
    {
        int index, mask;
    };
    // The index becomes a mask with one bit set. It counts modulo 32 and the mask keeps 16 bits:
    // 33 acts as 1 and gives 2, 47 acts as 15 and gives 32768, while 16 to 31 would set a bit
    // above the mask and give 0.
    const Case cases[] = {{0, 1}, {11, 2048}, {15, 32768}, {16, 0}, {31, 0}, {32, 1}, {33, 2}, {47, 32768}};
    for (const auto& c : cases)
    {
        auto kit = kitOfVersion(4);
        kit->v4.quickPerfIndex = static_cast<uint8_t>(c.index);
        kit->v4.extra = -3;
        kit->v4.targetGroups[1].targets[2] = {0xABCD, 7};
        kit->v4.reserved[47] = 0x47;
        const auto five = upgradeKitStorageToV5(kit->v4);
        ASSERT_TRUE(five);
        // The cast compares the bits alone, so the top bit reads as 32768 even if the field is
        // signed.
        EXPECT_EQ(static_cast<uint16_t>(five->quickPerfSelection), c.mask) << c.index;
        EXPECT_EQ(five->extra, -3);
        EXPECT_EQ(five->targetGroups[1].targets[2].value, 0xABCD);
        EXPECT_EQ(five->targetGroups[1].targets[2].parameter, 7);
        EXPECT_EQ(five->reserved[47], 0x47);
        EXPECT_EQ(five->version, 5u);
    }
}

TEST_F(StorageUpgradeTest, KitFiveToSixFollowsTheRescaledParametersInAssignments)
{
    struct Case
    {
        int track, parameter, before, scene, performance;
    };
    // The same stored number changes differently in the two lists. For parameter 1 on machine 0
    // the scene value is halved about 64, so 100 becomes 64 + 36 / 2 = 82 and 0 becomes 32, while
    // the performance depth is halved from zero, so 100 becomes 50. Parameter 3 on machine 3 is
    // quartered from zero in both. Track 255 stays as it is here, unlike in the step from 0 to 1.
    const Case cases[] = {
        {0, 1, 100, 82, 50},    {0, 1, 0, 32, 0},     {0, 2, 100, 100, 100}, {12, 1, 100, 100, 100},
        {255, 1, 100, 100, 100}, {1, 3, 100, 25, 25}, {4, 1, 100, 100, 100},
    };
    auto kit = kitOfVersion(5);
    // The step finds the scaling of an entry through the machine of the sound on its track, so
    // tracks 0, 1 and 4 get machines with different rules.
    kit->v5.sounds[0].machineType = 0; // BD Hard
    kit->v5.sounds[1].machineType = 3; // SD Classic
    kit->v5.sounds[4].machineType = 7; // BT Classic: nothing rescaled
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        const assignmentStorage_t entry{static_cast<int8_t>(c.before), static_cast<uint8_t>(c.track),
                                        static_cast<int8_t>(c.parameter), 0};
        kit->v5.scenes.entries[i] = entry;
        kit->v5.performance.entries[i] = entry;
    }
    kit->v5.quickPerfSelection = 0x0404;
    kit->v5.extra = 9;
    kit->v5.targetGroups[0].tracks[0] = 11;
    kit->v5.fx.values[0] = 0x1111;
    const auto six = upgradeKitStorageToV6(kit->v5);
    ASSERT_TRUE(six);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(six->scenes.entries[i].value, cases[i].scene) << "scene " << i;
        EXPECT_EQ(six->performance.entries[i].value, cases[i].performance) << "performance " << i;
    }
    EXPECT_EQ(six->version, 6u);
    EXPECT_EQ(six->sounds[0].version, 4u);
    EXPECT_EQ(six->quickPerfSelection, 0x0404);
    EXPECT_EQ(six->extra, 9);
    EXPECT_EQ(six->targetGroups[0].tracks[0], 11);
    EXPECT_EQ(six->fx.values[0], 0x1111);
}

TEST_F(StorageUpgradeTest, TheChainBringsEveryVersionToTheCurrentOne)
{
    for (uint32_t version = 0; version <= 6; ++version)
    {
        auto kit = kitOfVersion(version);
        // A new capture for each version keeps one kit's reports from being counted against the
        // next. It must still be empty after the upgraded kit has been read into a record, so both
        // stages are silent.
        foundation::ScopedReportCapture capture;
        EXPECT_TRUE(Serializer::upgradeKit(kit.get())) << version;
        EXPECT_EQ(versionOf(*kit), 6u) << version;
        EXPECT_EQ(capture.text(), "") << version;
        auto record = std::make_unique<KitRecord>();
        EXPECT_TRUE(Serializer::readKit(record.get(), kit.get())) << version;
        EXPECT_EQ(capture.text(), "") << version;
    }

    for (uint32_t version = 0; version <= 4; ++version)
    {
        soundStorageContainer_t sound{};
        // The layouts of versions 0 to 2 are equally long and have the marks and version word in
        // the same places, so one of them can carry all three numbers. The word alone tells the
        // chain where to begin.
        if (version <= 2)
            sound.v0 = markedSound<soundStorage_v0_t>(version);
        else if (version == 3)
            sound.v3 = markedSound<soundStorage_v3_t>(3);
        else
            sound.v4 = soundStorage_v4_t{kSoundHeadMark, 4, 0, {}, {}, {}, {}, {}, {}, kSoundTailMark};
        foundation::ScopedReportCapture capture;
        EXPECT_TRUE(Serializer::upgradeSound(&sound)) << version;
        EXPECT_EQ(versionOf(sound), 4u) << version;
        SoundRecord decoded{};
        EXPECT_TRUE(Serializer::readSound(&decoded, &sound)) << version;
        EXPECT_EQ(capture.text(), "") << version;
    }
}

TEST_F(StorageUpgradeTest, ACurrentKitPassesUnchanged)
{
    auto kit = kitOfVersion(6);
    // The pattern starts after the version word, so the kit still counts as version 6, but it
    // overwrites the sounds' marks too. A kit that is already current must therefore pass without
    // its sounds being examined, and the comparison covers the whole container, not just the
    // version 6 layout.
    for (size_t b = 4; b < sizeof kit->bytes; ++b)
        kit->bytes[b] = static_cast<uint8_t>(b * 13);
    std::vector<uint8_t> before(kit->bytes, kit->bytes + sizeof kit->bytes);
    foundation::ScopedReportCapture capture;
    EXPECT_TRUE(Serializer::upgradeKit(kit.get()));
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(std::vector<uint8_t>(kit->bytes, kit->bytes + sizeof kit->bytes), before);
}

TEST_F(StorageUpgradeTest, AChainThatStopsSaysSoAndKeepsTheVersionReached)
{
    // failingSounds is the number of sound lines expected before the closing line, and
    // versionReached is the version word that must remain in the container once the chain has
    // stopped.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<kitStorageContainer_t>()> make;
        int failingSounds;
        uint32_t versionReached;
    };
    const Case cases[] = {
        {"a version 0 kit whose third sound lacks its tail mark",
         [] {
             auto kit = kitOfVersion(0);
             kit->v0.sounds[2].tail = 0;
             return kit;
         },
         1, 0},
        {"a version 1 kit with two sounds of version 0",
         [] {
             // Both sounds must be reported, so the step goes on through the kit after its first
             // failure. The kit itself stays at version 1.
             auto kit = kitOfVersion(1);
             kit->v1.sounds[0].version = 0;
             kit->v1.sounds[11].version = 0;
             return kit;
         },
         2, 1},
        {"a version 2 kit whose sound lacks its head mark",
         [] {
             auto kit = kitOfVersion(2);
             kit->v2.sounds[7].head = 0;
             return kit;
         },
         1, 2},
        {"a version 3 kit whose sounds fail only the last step",
         [] {
             // The steps from 3 to 4 and from 4 to 5 take the sounds over without checking them,
             // so these three faults surface only when the step to version 6 converts the sounds.
             // By then the container has reached version 5.
             auto kit = kitOfVersion(3);
             kit->v3.sounds[4].tail = 1;
             kit->v3.sounds[5].version = 2;
             kit->v3.sounds[6].head = 1;
             return kit;
         },
         3, 5},
        {"a kit of a later version",
         [] {
             // No step starts from version 7, so no sound is tried and the closing line is the
             // only report.
             auto kit = kitOfVersion(6);
             kit->v6.version = 7;
             return kit;
         },
         0, 7},
    };
    for (const auto& c : cases)
    {
        auto kit = c.make();
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(Serializer::upgradeKit(kit.get())) << c.what;
        EXPECT_EQ(capture.countLinesContaining("Track sound upgrade failed"), c.failingSounds) << c.what;
        EXPECT_EQ(capture.countLinesContaining("Not fully upgraded! (missing code?)"), 1) << c.what;
        // The total rules out any further lines, and the check after it fixes the order: the
        // sounds' lines come first and the closing line last.
        EXPECT_EQ(capture.lines().size(), static_cast<size_t>(c.failingSounds + 1)) << c.what;
        EXPECT_EQ(capture.lines().back(), "Not fully upgraded! (missing code?)") << c.what;
        EXPECT_EQ(versionOf(*kit), c.versionReached) << c.what;
    }

    // A sound on its own gives the closing line without a line about a track. Version 5 has no
    // step to begin with, and the version 3 sound is refused for its missing tail. Each keeps its
    // version word.
    soundStorageContainer_t sound{};
    sound.v0 = markedSound<soundStorage_v0_t>(5);
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(Serializer::upgradeSound(&sound));
    EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\n");
    EXPECT_EQ(versionOf(sound), 5u);
    sound.v3 = markedSound<soundStorage_v3_t>(3);
    sound.v3.tail = 0;
    // The same capture serves both attempts, so the first report has to go before the exact text
    // is compared again.
    capture.clear();
    EXPECT_FALSE(Serializer::upgradeSound(&sound));
    EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\n");
    EXPECT_EQ(versionOf(sound), 3u);
    EXPECT_FALSE(Serializer::upgradeSound(nullptr));
    EXPECT_FALSE(Serializer::upgradeKit(nullptr));
}
} // namespace
} // namespace linqora::torvasse::Torvasse
