/*
 * Checks the chain of steps that brings a stored kit of an older layout to version 11 inside its
 * container. Each test fills a typed layout in host order, copies it into a container, runs the
 * upgrade and reads the result back as a typed layout or compares raw bytes. A kit carries
 * versions of its own, those of its twelve sounds and that of its FX block, and the tests spoil
 * one of them to make a chosen step refuse. The last test calls the FX block steps directly,
 * without a kit around them.
 */
#include "models/pembrak/model/data/KitStorageUpgrade.h"
#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace linqora::pembrak
{
namespace
{
using Wembel::kitStorageContainer_t;

template <typename Layout>
kitStorageContainer_t containerOf(const Layout& layout)
{
    // The container starts zeroed, so what lies past a shorter layout stays zero: a version 0 kit
    // fills 4608 of the 5632 bytes and leaves 1024.
    kitStorageContainer_t container;
    container.store(layout);
    return container;
}

Wembel::kitStorage_v11_t newest(const kitStorageContainer_t& container)
{
    Wembel::kitStorage_v11_t kit;
    // Reads the bytes as layout 11 whatever the version word says, so the fields mean something
    // only after an upgrade that succeeded.
    container.load(kit);
    return kit;
}

// A kit of the given layout whose sounds and FX block carry the versions
// that layout holds.
template <typename Layout>
Layout validKit(uint32_t soundVersion, uint32_t fxVersion)
{
    // Value-initialised, so each field a test does not set is zero, and a nonzero result in such a
    // field comes from the upgrade.
    Layout kit{};
    kit.version = Layout::kVersion;
    for (size_t k = 0; k < 12; ++k)
        kit.sounds[k].version = soundVersion;
    kit.fx.version = fxVersion;
    return kit;
}

TEST(KitStorageUpgrade, AVersionZeroKitComesOutAsTheNewestLayout)
{
    auto kit = validKit<Wembel::kitStorage_v0_t>(0, 0);
    std::memcpy(kit.name, "OLD KIT", 7);
    kit.trackLevel[12] = 0x5000;
    kit.sounds[4].setupParameters[0] = 3;
    kit.sounds[4].values[44] = 0x4000;
    kit.midiSetups[2].values[5] = 0x0707;
    kit.midiSetups[2].extra = -3;
    kit.tail.track_mute_from_main_mask = 0x0101;
    kit.tail.track_mute_from_fx_mask = 0x0202;
    // Nonzero on purpose: the zero expected below then shows that the word is dropped, not that it
    // was empty.
    kit.tail.thirdTrackMask = 0x0303;
    auto container = containerOf(kit);

    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(upgradeKitStorage(&container));
    EXPECT_EQ(capture.text(), "");
    const auto out = newest(container);
    EXPECT_EQ(out.version, 11u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.name), 7), "OLD KIT") << "every step carries the name";
    EXPECT_EQ(out.trackLevel[12], 0x5000);
    for (size_t k = 0; k < 12; ++k)
    {
        EXPECT_EQ(out.sounds[k].version, 7u) << "sound " << k;
        // The fifth setup byte was left zero in the source, so this 1 is filled in by the upgrade.
        EXPECT_EQ(out.sounds[k].setupParameters.transposable, 1) << "sound " << k;
    }
    // The source held 0x4000 at stored index 44; the sound steps both move it to index 26 and
    // rescale it to 0x2D00.
    EXPECT_EQ(out.sounds[4].values[26], 0x2D00) << "the sound steps ran on the kit's sounds";
    EXPECT_EQ(out.fx.version, 2u);
    // Both source values were zero. The FX step from 0 to 1 fills in index 66 and the step from 1
    // to 2 fills in index 67.
    EXPECT_EQ(out.fx.values[66], 0x0100);
    EXPECT_EQ(out.fx.values[67], 0x4000);
    EXPECT_EQ(out.midiSetups[2].values[5], 0x0707);
    EXPECT_EQ(out.midiSetups[2].extra, -3);
    EXPECT_EQ(out.tail.track_mute_from_main_mask, 0x0101);
    EXPECT_EQ(out.tail.track_mute_from_fx_mask, 0x0202);
    EXPECT_EQ(out.tail.thirdTrackMask, 0) << "layout 0 had no third track mask";
    EXPECT_EQ(out.tail.kitMaskWord, 0xFFFF);
    const trigModifierStorage_t first = out.tail.trigModifiers[0];
    EXPECT_EQ(first.param_idx, 0);
    EXPECT_EQ(first.trig, 1);
    EXPECT_EQ((std::vector<int>{first.values[0], first.values[1], first.values[2], first.values[3]}),
              (std::vector<int>{6, 9, 11, 12}));
    // The first modifier gets defaults of its own; the other three share one set.
    for (size_t i = 1; i < 4; ++i)
    {
        const trigModifierStorage_t other = out.tail.trigModifiers[i];
        EXPECT_EQ(other.param_idx, 0);
        EXPECT_EQ(other.trig, 1);
        EXPECT_EQ((std::vector<int>{other.values[0], other.values[1], other.values[2], other.values[3]}),
                  (std::vector<int>{32, 64, 96, 127}));
    }
    for (size_t t = 0; t < 13; ++t)
    {
        EXPECT_EQ(out.tail.layerMask[t], 0);
        EXPECT_EQ(out.tail.chokeMask[t], 0);
    }
}

struct StopCase
{
    std::string name;
    kitStorageContainer_t start;
    uint32_t stopsAt;
};

TEST(KitStorageUpgrade, AChainThatStopsPrintsOnceAndStaysAtTheVersionItReached)
{
    std::vector<StopCase> cases;
    {
        auto kit = validKit<Wembel::kitStorage_v5_t>(3, 0);
        // The kit step from 5 to 6 takes sounds from layout 3 to 4, so a single sound still marked
        // 2 is enough to refuse it.
        kit.sounds[7].version = 2;
        cases.push_back({"a version-5 kit with one sound of layout 2", containerOf(kit), 5});
    }
    cases.push_back({"a version-9 kit whose FX block is still version 0",
                     containerOf(validKit<Wembel::kitStorage_v9_t>(6, 0)), 9});
    {
        auto kit = validKit<Wembel::kitStorage_v3_t>(1, 0);
        kit.sounds[0].version = 0;
        cases.push_back({"a version-3 kit with a layout-0 sound", containerOf(kit), 3});
    }
    {
        // The step out of kit version 6 takes the FX block from 0 to 1 and refuses a block that is
        // already there.
        auto kit = validKit<Wembel::kitStorage_v6_t>(4, 1);
        cases.push_back({"a version-6 kit whose FX block is already version 1", containerOf(kit), 6});
    }
    {
        auto kit = validKit<Wembel::kitStorage_v2_t>(0, 0);
        // Only the twelfth sound is wrong, so a step that wrote its results into the container as
        // it went would have changed eleven sounds before refusing. The byte comparison below
        // would show that.
        kit.sounds[11].version = 1;
        cases.push_back({"a version-2 kit whose last sound is of layout 1", containerOf(kit), 2});
    }
    {
        kitStorageContainer_t unknown;
        // One past the newest layout. The rest of the container stays zero.
        const uint32_t twelve = 12;
        std::memcpy(unknown.bytes, &twelve, 4);
        cases.push_back({"a version word no unit sends", unknown, 12});
    }

    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The upgrade works in place, so the comparison needs a copy taken beforehand.
        const kitStorageContainer_t before = c.start;
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(upgradeKitStorage(&c.start));
        EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\n");
        EXPECT_EQ(c.start.version(), c.stopsAt);
        EXPECT_EQ(std::memcmp(before.bytes, c.start.bytes, kitStorageContainer_t::kBytes), 0)
            << "a refused step leaves the container as it was";
    }
    EXPECT_FALSE(upgradeKitStorage(nullptr));
}

TEST(KitStorageUpgrade, AChainThatStopsHalfWayKeepsTheStepsItTook)
{
    auto kit = validKit<Wembel::kitStorage_v4_t>(2, 0);
    auto container = containerOf(kit);
    // The sounds reach layout 4 with the kit at 6; the FX block then refuses.
    Wembel::kitStorage_v4_t prepared;
    container.load(prepared);
    // The first two steps do not refuse this FX version: the sounds go from 2 to 3 as the kit
    // reaches 5, and from 3 to 4 as it reaches 6. The step to 7 then wants an FX block of version
    // 0 and finds 1, so the container keeps the work of the two steps before it.
    prepared.fx.version = 1;
    container.store(prepared);
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(upgradeKitStorage(&container));
    EXPECT_EQ(container.version(), 6u);
    Wembel::kitStorage_v6_t reached;
    container.load(reached);
    EXPECT_EQ(reached.sounds[0].version, 4u);
    EXPECT_EQ(capture.countLinesContaining("Not fully upgraded!"), 1);
}

TEST(KitStorageUpgrade, FxValuesOfTheOlderLayouts)
{
    struct Case
    {
        std::string name;
        int j;
        uint16_t before;
        uint16_t after;
    };
    // Each row sets one stored index of a version 2 kit and follows it to version 11. The two rows
    // for j43 show that the change applies to the exact value 0x0600, as 0x0601 passes through
    // untouched. The two time table rows cover a low entry, where the high byte goes from 1 to 3,
    // and the top one, 0x7F00, which maps to itself.
    const Case fromV2[] = {{"j43 0x0600 becomes 0x0700", 43, 0x0600, 0x0700},
                           {"j43 0x0601 stays", 43, 0x0601, 0x0601},
                           {"j63 is cleared in step 3 to 4", 63, 0x1234, 0},
                           {"j55 through the envelope time table", 55, 0x0100, 0x0300},
                           {"j57 through the envelope time table", 57, 0x7F00, 0x7F00},
                           {"j65 is cleared", 65, 0x1111, 0},
                           {"j68 is cleared", 68, 0x2222, 0},
                           {"j10 is carried", 10, 0x3333, 0x3333}};
    for (const auto& c : fromV2)
    {
        SCOPED_TRACE(c.name);
        auto kit = validKit<Wembel::kitStorage_v2_t>(0, 0);
        kit.fx.values[c.j] = c.before;
        auto container = containerOf(kit);
        ASSERT_TRUE(upgradeKitStorage(&container));
        EXPECT_EQ(newest(container).fx.values[c.j], c.after);
    }

    auto kit = validKit<Wembel::kitStorage_v3_t>(1, 0);
    kit.fx.values[53] = 0x0000; // attack 0
    kit.fx.values[54] = 0x0500; // hold 5
    // The step count sits in the high byte: 0x0500 is 5 * 256 and comes out as 15 * 256, or
    // 0x0F00. An attack of 0 has to stay 0.
    auto container = containerOf(kit);
    ASSERT_TRUE(upgradeKitStorage(&container));
    EXPECT_EQ(newest(container).fx.values[53], 0);
    EXPECT_EQ(newest(container).fx.values[54], 15 * 256);
}

TEST(KitStorageUpgrade, TheNewerTailsAreCarried)
{
    // Layout 11 has longer sounds, 263 bytes against 251, so the tail starts 12 * 12 = 144 bytes
    // later, at 5230 instead of 5086. The tail must therefore be carried field by field or as a
    // block to its new place; left where it was, it would be overwritten by the larger records
    // before it.
    auto kit = validKit<Wembel::kitStorage_v10_t>(6, 2);
    kit.tail.kitMaskWord = 0x0F0F;
    kit.tail.layerMask[12] = 0x1234;
    kit.tail.chokeMask[0] = 0x4321;
    // Unlike the defaults in every field, so a step that filled the modifiers in anew would be
    // noticed.
    kit.tail.trigModifiers[2] = {5, 0, {1, 2, 3, 4}};
    kit.tail.thirdTrackMask = 0x0808;
    auto container = containerOf(kit);
    ASSERT_TRUE(upgradeKitStorage(&container));
    const auto out = newest(container);
    EXPECT_EQ(out.tail.kitMaskWord, 0x0F0F);
    EXPECT_EQ(out.tail.layerMask[12], 0x1234);
    EXPECT_EQ(out.tail.chokeMask[0], 0x4321);
    EXPECT_EQ(out.tail.thirdTrackMask, 0x0808);
    const trigModifierStorage_t modifier = out.tail.trigModifiers[2];
    EXPECT_EQ(modifier.param_idx, 5);
    EXPECT_EQ(modifier.values[3], 4);
}

TEST(KitStorageUpgrade, AVersionElevenKitIsNotChanged)
{
    auto kit = validKit<Wembel::kitStorage_v11_t>(7, 2);
    kit.sounds[3].values[0] = 0x7777;
    // Set so that the byte comparison also covers the reserved tail, which a needless rewrite
    // through the typed fields could lose.
    kit.tail.reserved[0] = 0x55;
    auto container = containerOf(kit);
    const kitStorageContainer_t before = container;
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(upgradeKitStorage(&container));
    EXPECT_EQ(std::memcmp(before.bytes, container.bytes, kitStorageContainer_t::kBytes), 0);
    EXPECT_EQ(capture.text(), "");
}

TEST(KitStorageUpgrade, FxBlockStepsCheckTheirSourceVersion)
{
    fxParamsStorage_t zero{};
    fxParamsStorage_t out{};
    ASSERT_TRUE(convertFxParamsStorage_v0_v1(&out, &zero));
    EXPECT_EQ(out.version, 1u);
    EXPECT_EQ(out.values[66], 0x0100);
    // The block is at version 1 after the call above, so the same step must refuse it as a source.
    EXPECT_FALSE(convertFxParamsStorage_v0_v1(&out, &out));
    EXPECT_FALSE(convertFxParamsStorage_v0_v1(&out, nullptr));
    fxParamsStorage_t second{};
    EXPECT_FALSE(convertFxParamsStorage_v1_v2(&second, &zero));
    EXPECT_EQ(second.version, 0u);
    // Relies on the refused calls having left the block at version 1, the source version this step
    // asks for.
    ASSERT_TRUE(convertFxParamsStorage_v1_v2(&second, &out));
    EXPECT_EQ(second.version, 2u);
    EXPECT_EQ(second.values[67], 0x4000);
}
} // namespace
} // namespace linqora::pembrak
