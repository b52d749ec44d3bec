// The Pembrak's part of the shared headless run on its processor, without an
// engine: a --set reaches the host parameter the processor registered for
// that object and track.

#include "models/pembrak/tools/HeadlessPembrak.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::pembrak
{
namespace
{
using PembrakRunRig = editor_components::testing::HeadlessRunRig<HeadlessPembrak>;

TEST(HeadlessPembrak, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    PembrakRunRig rig;
    auto& wembel = rig.processor()->getWembelInterface();
    auto& kit = wembel.getKit();
    rig.expectSetsReach({
        {"track 3's filter frequency", kit.getSound(2), "T3 ", "Sound_FilterFrequency", 2},
        {"a sound value of track 1 without a track", kit.getSound(0), "T1 ", "Sound_", -1},
        {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
        {"a kit value", kit, "", "Kit_", -1},
        {"a settings value", wembel.getSettings(), "", "Settings_", -1},
    });
}
} // namespace
} // namespace linqora::pembrak
