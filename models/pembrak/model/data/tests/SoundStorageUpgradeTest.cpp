/*
 * Checks that stored sounds of older layout versions come out right as version 7, both through the
 * whole upgrade chain and one step at a time. The small builders make a zeroed sound of a given
 * version, containerOf wraps it in the version-independent container, upgradeSoundStorage rewrites
 * that container in place, and newest reads the result back for the checks. Further tests cover a
 * step given the wrong source version, a chain that cannot finish, and the lookup tables with
 * their edges. Parameter values are 16 bits wide, and many conversions here work on the high byte,
 * so 0x2D00 stands for 45.
 */
#include "models/pembrak/model/data/LegacyConversionTables.h"
#include "foundation/ReportPrint.h"
#include "models/pembrak/model/data/SoundStorageUpgrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace linqora::pembrak
{
namespace
{
using Wembel::soundStorageContainer_t;

// The result must be a snapshot of the layout: the cases below go on editing the same local sound
// after wrapping it, and the sound is gone by the time the chain runs.
template <typename Layout>
soundStorageContainer_t containerOf(const Layout& layout)
{
    soundStorageContainer_t container;
    container.store(layout);
    return container;
}

// Reads the container as a version-7 layout without looking at its version. The callers therefore
// either check version() as well or know that a version-7 layout was stored.
Wembel::soundStorage_v7_t newest(const soundStorageContainer_t& container)
{
    Wembel::soundStorage_v7_t sound;
    container.load(sound);
    return sound;
}

// The empty braces zero every field, so a case sets only what it is about. The version field has
// to match the layout, because a conversion step refuses a source with another number. In versions
// 0 and 1 the machine sits in element 0 of the setup array; version 3 has a named member for it.
Wembel::soundStorage_v0_t soundV0(int8_t machine)
{
    Wembel::soundStorage_v0_t sound{};
    sound.version = 0;
    sound.setupParameters[0] = machine;
    return sound;
}

Wembel::soundStorage_v1_t soundV1(int8_t machine)
{
    Wembel::soundStorage_v1_t sound{};
    sound.version = 1;
    sound.setupParameters[0] = machine;
    return sound;
}

Wembel::soundStorage_v3_t soundV3(int8_t machine)
{
    Wembel::soundStorage_v3_t sound{};
    sound.version = 3;
    sound.setupParameters.machineType = machine;
    return sound;
}

// One table row: the name appears in failure output, start holds a sound of some older version,
// and check receives the sound as it reads after the full chain.
struct UpgradeCase
{
    std::string name;
    soundStorageContainer_t start;
    std::function<void(const Wembel::soundStorage_v7_t&)> check;
};

TEST(SoundStorageUpgrade, WorkedValuesComeOutOfTheWholeChain)
{
    std::vector<UpgradeCase> cases;
    {
        // Two steps act on one value here. The first moves 0x4000 from j44 to j26 unchanged, and a
        // later one maps its high byte 64 to 45, which is 0x2D, giving 0x2D00.
        auto s = soundV0(3);
        s.values[44] = 0x4000;
        cases.push_back({"v0 machine 3: j44 moves to j26, then high byte 64 becomes 45", containerOf(s),
                         [](const auto& out) { EXPECT_EQ(out.values[26], 0x2D00); }});
    }
    {
        auto s = soundV0(20);
        // Only the high byte names the destination. In 0x002C the 44 sits in the low byte, so the
        // destination is 0 and the low byte does not survive. In 0x2D00 the high byte is 45, which
        // moves down by one because j44 was taken out of the numbering.
        s.values[7] = 0x002C;
        cases.push_back({"v0 machine 20: LFO1 destination 0x002C is no destination", containerOf(s),
                         [](const auto& out) { EXPECT_EQ(out.values[7], 0); }});
        s.values[7] = 0x2D00;
        cases.push_back({"v0 machine 20: LFO1 destination 45 becomes 44", containerOf(s),
                         [](const auto& out) { EXPECT_EQ(out.values[7], 0x2C00); }});
    }
    {
        auto s = soundV1(3);
        s.values[27] = 0x0000;
        cases.push_back({"v1 machine 3: j27 coarse 0 wraps to 7", containerOf(s),
                         [](const auto& out) { EXPECT_EQ(out.values[27], 0x0700); }});
        s.values[27] = 0x0300;
        cases.push_back({"v1 machine 3: j27 coarse 3 becomes 2", containerOf(s),
                         [](const auto& out) { EXPECT_EQ(out.values[27], 0x0200); }});
    }
    {
        auto s = soundV1(8);
        // Attack and hold are converted as a pair, since each result depends on both old values.
        // With attack 0 and hold 5, the new hold comes from row 0, column 5, which is 15. The
        // envelope times need only their own value: 127 stays 127 and 1 becomes 3.
        s.values[39] = 0x0000;
        s.values[40] = 0x0500;
        s.values[41] = 0x7F00;
        s.values[43] = 0x0100;
        cases.push_back({"v1 machine 8: attack, hold and envelope times through their tables", containerOf(s),
                         [](const auto& out) {
                             EXPECT_EQ(out.values[39], 0x0000) << "curve 34 capped by attack 0";
                             EXPECT_EQ(out.values[40], 15 * 256) << "hold row 0, column 5";
                             EXPECT_EQ(out.values[41], 0x7F00);
                             EXPECT_EQ(out.values[43], 0x0300);
                         }});
    }
    {
        auto s = soundV3(0);
        // The high byte counts semitones, so an octave is 0x0C00. Two octaves off 0x7000 leave
        // 0x5800, and transpose takes up the 24 semitones so that the sounding pitch stays the
        // same.
        s.values[18] = 0x7000;
        cases.push_back({"v3 machine 0: pitch folds down two octaves", containerOf(s), [](const auto& out) {
                             EXPECT_EQ(out.values[18], 0x5800);
                             EXPECT_EQ(out.setupParameters.transpose, 24);
                         }});
    }
    {
        auto s = soundV3(8);
        // Halving is done around the centre 0x4000, not around zero. The value 0 lies 0x4000 below
        // the centre and becomes 0x2000, then one octave up gives 0x2C00 with transpose at -12.
        // The next case, 0x1000, becomes 0x2800 and needs no fold.
        s.values[18] = 0x0000;
        cases.push_back({"v3 machine 8: pitch halved, then folds up one octave", containerOf(s),
                         [](const auto& out) {
                             EXPECT_EQ(out.values[18], 0x2C00);
                             EXPECT_EQ(out.setupParameters.transpose, -12);
                         }});
        s.values[18] = 0x1000;
        cases.push_back({"v3 machine 8: halved pitch already in range", containerOf(s), [](const auto& out) {
                             EXPECT_EQ(out.values[18], 0x2800);
                             EXPECT_EQ(out.setupParameters.transpose, 0);
                         }});
    }
    {
        auto s = soundV3(37);
        s.values[22] = 0x1234;
        cases.push_back({"v3 machine 37 keeps j22", containerOf(s),
                         [](const auto& out) { EXPECT_EQ(out.values[22], 0x1234); }});
        // The sound is reused, so j22 still holds 0x1234 from the case above. j8 selects
        // destination 22 and j16 is the depth that belongs to it. The parameter mirrors within
        // 0x7F00, but the depth mirrors around its centre 0x4000, so 0x1000 becomes 0x7000.
        s.setupParameters.machineType = 0;
        s.values[8] = 22 * 256;
        s.values[16] = 0x1000;
        cases.push_back({"v3 machine 0 mirrors j22 and the depth of the LFO on it", containerOf(s),
                         [](const auto& out) {
                             EXPECT_EQ(out.values[22], 0x7F00 - 0x1234);
                             EXPECT_EQ(out.values[16], 0x7000);
                         }});
    }
    {
        auto s = soundV3(20);
        // Both values start 0x4000 below the centre. A quarter of that distance is 0x1000, so both
        // land on 0x3000. The depth in j15 is scaled only because j7 points at destination 20.
        s.values[20] = 0;
        s.values[7] = 20 * 256;
        s.values[15] = 0;
        cases.push_back({"v3 machine 20: j20 and its LFO depth a quarter as far from the centre", containerOf(s),
                         [](const auto& out) {
                             EXPECT_EQ(out.values[20], 0x3000);
                             EXPECT_EQ(out.values[15], 0x3000);
                         }});
    }
    {
        Wembel::soundStorage_v4_t s{};
        s.version = 4;
        // Nonzero input in j0 and j60 shows that the step clears them, while j51 to j53 come out
        // nonzero although the source left them at zero.
        s.values[0] = 0x1111;
        s.values[60] = 0x2222;
        s.setupParameters.velocityVolMode = 1;
        s.setupParameters.pitchbend_depth = 12;
        cases.push_back({"v4: new values, play mode and portamento", containerOf(s), [](const auto& out) {
                             EXPECT_EQ(out.values[0], 0);
                             EXPECT_EQ(out.values[51], 0x3F00);
                             EXPECT_EQ(out.values[52], 0x2775);
                             EXPECT_EQ(out.values[53], 0x0100);
                             EXPECT_EQ(out.values[60], 0);
                             EXPECT_EQ(out.setupParameters.velocityVolMode, 2);
                             EXPECT_EQ(out.setupParameters.pitchbend_depth, 0);
                             EXPECT_EQ(out.playParameters.playMode, 2);
                             EXPECT_EQ(out.playParameters.portamentoAmount, 100);
                             EXPECT_EQ(out.playParameters.portamentoSlope, 0);
                         }});
    }
    {
        Wembel::soundStorage_v5_t s{};
        s.version = 5;
        // j9 pairs with j11 and j10 with j12. High byte 6 marks the slew shape, whose start value
        // is cleared; 5 is another shape, so the same 0x4000 survives in j12.
        s.values[9] = 0x0600;
        s.values[11] = 0x4000;
        s.values[10] = 0x0500;
        s.values[12] = 0x4000;
        cases.push_back({"v5: the start value of a slew LFO is cleared, of another kept", containerOf(s),
                         [](const auto& out) {
                             EXPECT_EQ(out.values[11], 0);
                             EXPECT_EQ(out.values[12], 0x4000);
                         }});
    }
    {
        auto s = soundV0(3);
        s.header = 0xAABBCCDD;
        s.tags = 0x00010004;
        s.name[0] = 'K';
        s.trailer = 0x11223344;
        // The old depth is one byte and becomes the high byte of a 16-bit depth, so 0x12 turns
        // into 0x1200, while the code is carried over as it is.
        s.modulation[0] = {0x12, 5};
        s.setupParameters[3] = 50;
        cases.push_back({"v0: header, tags, name, trailer and modulation travel to v7", containerOf(s),
                         [](const auto& out) {
                             EXPECT_EQ(out.header, 0xAABBCCDDu);
                             EXPECT_EQ(out.tags, 0x00010004u);
                             EXPECT_EQ(out.name[0], 'K');
                             EXPECT_EQ(out.trailer, 0x11223344u);
                             EXPECT_EQ(out.modulation[0].depth, 0x1200);
                             EXPECT_EQ(out.modulation[0].code, 5);
                             EXPECT_EQ(out.setupParameters.filterKeyTracking, 50);
                         }});
    }

    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The capture must exist before the upgrade runs, and a fresh one for each case keeps the
        // text separate. A chain that completes is expected to print nothing.
        foundation::ScopedReportCapture capture;
        // A failed ASSERT leaves the whole test, so later cases do not run; the EXPECT checks let
        // the loop continue.
        ASSERT_TRUE(upgradeSoundStorage(&c.start));
        EXPECT_EQ(c.start.version(), 7u);
        c.check(newest(c.start));
        EXPECT_EQ(capture.text(), "");
    }
}

// Stopping after one step shows the bare move: j26 still holds 0x4000 here, whereas the full chain
// turns it into 0x2D00. Taking out j44 shifts the values above it down, which leaves j51 empty.
TEST(SoundStorageUpgrade, TheFirstStepAloneMovesJ44ToJ26)
{
    auto s = soundV0(3);
    s.values[44] = 0x4000;
    s.values[51] = 0x0707;
    Wembel::soundStorage_v1_t out;
    ASSERT_TRUE(convertSoundStorage_v0_v1(&out, &s));
    EXPECT_EQ(out.version, 1u);
    EXPECT_EQ(out.values[26], 0x4000);
    EXPECT_EQ(out.values[50], 0x0707) << "j45..j51 move down by one";
    EXPECT_EQ(out.values[51], 0);
}

TEST(SoundStorageUpgrade, AStepRefusesASourceOfAnotherVersion)
{
    auto s = soundV0(3);
    s.version = 1;
    Wembel::soundStorage_v1_t out{};
    // A marker that no successful step to version 1 would leave, so it reveals any write made
    // before the version check.
    out.version = 99;
    EXPECT_FALSE(convertSoundStorage_v0_v1(&out, &s));
    EXPECT_EQ(out.version, 99u) << "the destination is untouched";
    EXPECT_FALSE(convertSoundStorage_v0_v1(nullptr, &s));
    EXPECT_FALSE(convertSoundStorage_v6_v7(nullptr, nullptr));
    const auto container = containerOf(soundV0(3));
    // Each make function takes exactly one step, so a version-0 container can yield version 1 but
    // not jump to version 3.
    EXPECT_EQ(makeSoundStorage_v3(container), nullptr);
    EXPECT_NE(makeSoundStorage_v1(container), nullptr);
}

TEST(SoundStorageUpgrade, AChainThatStopsPrintsOnceAndStaysWhereItIs)
{
    // One past the newest version and the largest possible number: neither has a step leading on,
    // so the chain must report once, return false and leave the contents as they were.
    for (uint32_t version : {8u, 0xFFFFFFFFu})
    {
        Wembel::soundStorage_v7_t s{};
        s.version = version;
        s.values[3] = 0x1234;
        auto container = containerOf(s);
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(upgradeSoundStorage(&container));
        EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\n");
        EXPECT_EQ(container.version(), version);
        EXPECT_EQ(newest(container).values[3], 0x1234);
    }
    EXPECT_FALSE(upgradeSoundStorage(nullptr));

    Wembel::soundStorage_v7_t current{};
    current.version = 7;
    current.values[5] = 0x4242;
    auto container = containerOf(current);
    foundation::ScopedReportCapture capture;
    EXPECT_TRUE(upgradeSoundStorage(&container));
    EXPECT_EQ(newest(container).values[5], 0x4242) << "a version-7 sound passes unchanged";
    EXPECT_EQ(capture.text(), "");
}

TEST(LegacyConversionTables, GivenValues)
{
    // Destinations below 44 stay, 44 goes to 26, and 45 to 51 move down by one. Anything outside 0
    // to 51 becomes 0, meaning no destination.
    EXPECT_EQ(remapLegacyDestination(43), 43);
    EXPECT_EQ(remapLegacyDestination(44), 26);
    EXPECT_EQ(remapLegacyDestination(45), 44);
    EXPECT_EQ(remapLegacyDestination(51), 50);
    EXPECT_EQ(remapLegacyDestination(52), 0);
    EXPECT_EQ(remapLegacyDestination(-1), 0);
    EXPECT_EQ(legacyParam26(64), 45);
    EXPECT_EQ(legacyParam26(127), 90);
    EXPECT_EQ(legacyParam26(128), 0);
    EXPECT_EQ(envelopeTime(1), 3);
    EXPECT_EQ(envelopeTime(127), 127);
    EXPECT_EQ(envelopeTime(-1), 0);
    EXPECT_EQ(attackHoldToAttack(127, 127), 122);
    EXPECT_EQ(attackHoldToAttack(1, 127), 13);
    // With hold 0, attack 108 and attack 127 give the same 20, so the result has stopped rising by
    // then.
    EXPECT_EQ(attackHoldToAttack(127, 0), 20);
    EXPECT_EQ(attackHoldToAttack(108, 0), 20);

    const int row0[] = {9, 10, 12, 13, 14, 15, 16, 17, 17, 18, 19, 19, 20, 21, 21, 22};
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(attackHoldToHold(0, c), row0[c]) << "row 0 column " << c;
    // Each LT and EQ pair on neighbouring columns pins where the row reaches its ceiling of 127.
    // The first argument is the attack and picks the row: the larger it is, the more hold is
    // needed before any is left over, starting at column 14 in row 16 and column 75 in row 64.
    EXPECT_LT(attackHoldToHold(0, 113), 127);
    EXPECT_EQ(attackHoldToHold(0, 114), 127);
    EXPECT_EQ(attackHoldToHold(16, 13), 0);
    const int row16[] = {6, 8, 10, 11, 13, 14, 15, 16};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(attackHoldToHold(16, 14 + c), row16[c]) << "row 16 column " << 14 + c;
    EXPECT_LT(attackHoldToHold(16, 114), 127);
    EXPECT_EQ(attackHoldToHold(16, 115), 127);
    EXPECT_EQ(attackHoldToHold(64, 74), 0);
    const int row64[] = {7, 17, 22, 26, 31};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(attackHoldToHold(64, 75 + c), row64[c]) << "row 64 column " << 75 + c;
    EXPECT_LT(attackHoldToHold(64, 117), 127);
    EXPECT_EQ(attackHoldToHold(64, 118), 127);
    // At the longest attack no hold remains for any column, and a row past the table also gives 0.
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(attackHoldToHold(127, c), 0);
    EXPECT_EQ(attackHoldToHold(128, 0), 0);
}
} // namespace
} // namespace linqora::pembrak
