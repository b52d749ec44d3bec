// Every layout is checked against a field map of the unit's offsets, written
// out here independently of the structs: a patterned image goes through the
// conversion, and the result must be the image with exactly the mapped
// multi-byte fields turned around and the bytes an old sound does not carry
// left zero. Converting the result again gives the image back.

#include "models/torvasse/model/data/StorageByteOrder.h"

#include "models/torvasse/model/data/tests/RecordFieldMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace linqora::torvasse::Torvasse
{
namespace
{
using namespace fieldmaps;

TEST(StorageByteOrder, SoundLayouts)
{
    checkLayout<soundStorage_v0_t>("sound v0", soundMap(0));
    checkLayout<soundStorage_v1_t>("sound v1", soundMap(1));
    checkLayout<soundStorage_v2_t>("sound v2", soundMap(2));
    checkLayout<soundStorage_v3_t>("sound v3", soundMap(3));
    checkLayout<soundStorage_v4_t>("sound v4", soundMap(4));
}

TEST(StorageByteOrder, KitLayouts)
{
    checkLayout<kitStorage_v0_t>("kit v0", kitMap(0));
    checkLayout<kitStorage_v1_t>("kit v1", kitMap(1));
    checkLayout<kitStorage_v2_t>("kit v2", kitMap(2));
    checkLayout<kitStorage_v3_t>("kit v3", kitMap(3));
    checkLayout<kitStorage_v4_t>("kit v4", kitMap(4));
    checkLayout<kitStorage_v5_t>("kit v5", kitMap(5));
    checkLayout<kitStorage_v6_t>("kit v6", kitMap(6));
}

TEST(StorageByteOrder, TheOtherRecords)
{
    FieldMap fx;
    fx.size = 108;
    addFx(fx, 0);
    checkLayout<fxSetupStorage_v0_t>("fx", fx);

    FieldMap performance;
    performance.size = 229;
    checkLayout<perfParamStorage_v0_t>("performance", performance);
    FieldMap scene;
    scene.size = 192;
    checkLayout<sceneStorage_v0_t>("scene", scene);

    FieldMap group;
    group.size = 16;
    addTargetGroup(group, 0);
    checkLayout<targetGroupStorage_t>("target group", group);

    FieldMap settings;
    settings.size = 2087;
    addSettings(settings, 0);
    checkLayout<projectSettingsStorage_v3_t>("settings", settings);

    FieldMap globals;
    globals.size = 80;
    addGlobals(globals, 0);
    checkLayout<projectGlobalsStorage_v2_t>("globals", globals);

    FieldMap setup;
    setup.size = 59;
    setup.words(0, 2);
    setup.words(2, 4);
    setup.words(27, 4, 4);
    checkLayout<LqAsyncSoundSetupData>("sound setup", setup);
}

TEST(StorageByteOrder, AnOldSoundKeepsTheDestinationsUncarriedBytes)
{
    const Bytes input = patterned(172);
    soundStorage_v0_t source;
    std::memcpy(&source, input.data(), sizeof source);
    soundStorage_v0_t destination;
    std::memset(&destination, 0x5A, sizeof destination);
    swapByteOrder(source, destination);
    const auto* out = reinterpret_cast<const uint8_t*>(&destination);
    for (size_t i = 128; i < 152; ++i)
        EXPECT_EQ(out[i], 0x5A) << i;
}
} // namespace
} // namespace linqora::torvasse::Torvasse
