// Every conversion is checked against a field map written out from the
// unit's offsets, independently of the structs (StorageFieldMaps.h): once it
// turns around exactly the mapped multi-byte fields of a patterned image,
// twice it gives the image back. The receptions that pick a conversion by
// version are StorageReceptionTest's.

#include "models/brennic/model/data/StorageByteOrder.h"

#include "StorageFieldMaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace linqora::brennic
{
namespace
{
using namespace Brennic;
using namespace testing;
using foundation::testing::expectedConversion;
using foundation::testing::patterned;

template <typename Layout>
Layout layoutOf(const Bytes& bytes)
{
    Layout layout;
    EXPECT_EQ(bytes.size(), sizeof layout);
    std::memcpy(&layout, bytes.data(), sizeof layout);
    return layout;
}

template <typename Layout>
Bytes imageOf(const Layout& layout)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&layout);
    return Bytes(p, p + sizeof layout);
}

// Once gives the map's conversion, twice the image back, into another
// object and in place alike.
template <typename Layout>
void expectConversionAndItsInverse(const FieldMap& map, const std::string& name)
{
    SCOPED_TRACE(name);
    const Bytes image = patterned(map.size);
    const Layout source = layoutOf<Layout>(image);
    Layout once{};
    swapByteOrder(source, once);
    EXPECT_EQ(imageOf(once), expectedConversion(image, map));
    Layout twice{};
    swapByteOrder(once, twice);
    EXPECT_EQ(imageOf(twice), image);
    Layout inPlace = source;
    swapByteOrder(inPlace, inPlace);
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(imageOf(inPlace), image);
}

TEST(BrennicStorageByteOrder, EachConversionTwiceGivesItsInput)
{
    expectConversionAndItsInverse<soundStorage_v0_t>(firstFamilySound(), "sound 0-2");
    expectConversionAndItsInverse<soundStorage_v3_t>(secondFamilySound(), "sound 3-4");
    expectConversionAndItsInverse<soundStorage_v5_t>(thirdFamilySound(), "sound 5-6");
    expectConversionAndItsInverse<setupStorage_v0_t>(oldSetup(), "FX 0-2, CV 0-3");
    expectConversionAndItsInverse<fxSetupStorage_v3_t>(fxSetup3(), "FX 3");
    expectConversionAndItsInverse<fxSetupStorage_v4_t>(fxSetup4(), "FX 4");
    expectConversionAndItsInverse<cvSetupStorage_v4_t>(cvSetup4(), "CV 4");
    expectConversionAndItsInverse<cvSetupStorage_v5_t>(cvSetup5(), "CV 5");
    expectConversionAndItsInverse<kitStorage_v0_t>(kit(0), "kit 0-3");
    expectConversionAndItsInverse<kitStorage_v4_t>(kit(4), "kit 4-5");
    expectConversionAndItsInverse<kitStorage_v6_t>(kit(6), "kit 6");
    expectConversionAndItsInverse<kitStorage_v7_t>(kit(7), "kit 7");
    expectConversionAndItsInverse<kitStorage_v8_t>(kit(8), "kit 8");
    expectConversionAndItsInverse<kitStorage_v9_t>(kit(9), "kit 9");
    expectConversionAndItsInverse<kitStorage_v10_t>(kit(10), "kit 10-11");
    expectConversionAndItsInverse<perfParamStorage_v0_t>(performanceSlot(), "performance slot");
    expectConversionAndItsInverse<projectSettingsStorage_v5_t>(projectSettings(), "project settings");
    expectConversionAndItsInverse<projectGlobalsStorage_v11_t>(projectGlobals(), "project globals");
    FieldMap modulation;
    modulation.size = 102;
    addModulation(modulation, 0);
    expectConversionAndItsInverse<modulationStorage_t>(modulation, "modulation block");
    FieldMap entry;
    entry.size = 4;
    entry.words(0, 2);
    expectConversionAndItsInverse<modDestinationStorage_t>(entry, "destination entry");
    expectConversionAndItsInverse<LqAsyncSoundSetupData>(soundSetupRecord(), "sound setup record");
    expectConversionAndItsInverse<LqAsyncKitSetupData>(kitSetupRecord(), "kit setup record");
}
} // namespace
} // namespace linqora::brennic
