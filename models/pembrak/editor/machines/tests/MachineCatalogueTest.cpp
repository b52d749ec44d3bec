/*
 * Checks that the machine lists offered to a group of tracks agree with the panels the factory can
 * build. The first test works on the lists: what a group's selector offers must be among that
 * group's panel types and must run on its tracks. The second sends the type numbers through
 * makeMachinePanel and tells real panels from the MIDI placeholder by dynamic_cast.
 */
#include "models/pembrak/editor/machines/MachineCatalogue.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
TEST(MachineCatalogueTest, EachSelectorItemHasAPanelInItsGroupAndRunsOnItsTracks)
{
    // Tracks count from 0 here while machineRunsOnTrack counts from 1, hence track + 1 below: the
    // cymbal group's track 11 is asked for as 12.
    const std::pair<int, std::vector<int>> groups[] = {
        {kDigitalGroup, {0, 1, 2, 3, 4, 5, 6, 7}}, {kAnalogDrumGroup, {8, 9, 10}}, {kAnalogCymbalGroup, {11}}};
    for (const auto& [group, tracks] : groups)
    {
        const auto& types = getSynthPanelMachineTypes(group);
        for (const auto& entry : getMachineSelectorEntries(group))
        {
            EXPECT_NE(std::find(types.begin(), types.end(), entry.machineType), types.end())
                << "group " << group << " offers " << entry.machineType << " without a panel";
            for (int track : tracks)
                EXPECT_TRUE(machineRunsOnTrack(entry.machineType, track + 1))
                    << entry.machineType << " on track " << track + 1;
        }
    }
    EXPECT_EQ(getSynthPanelMachineTypes(kDigitalGroup).size(), 13u);
    EXPECT_EQ(getSynthPanelMachineTypes(kAnalogDrumGroup).size(), 22u);
    EXPECT_EQ(getSynthPanelMachineTypes(kAnalogCymbalGroup).size(), 15u);
    EXPECT_TRUE(getSynthPanelMachineTypes(3).empty());
}

TEST(MachineCatalogueTest, TheFactoryGivesTheBuiltPanelsAndNamesTheOthers)
{
    testing::PembrakRig rig;
    auto built = makeMachinePanel(19, *rig.processor, 9);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(dynamic_cast<MachinePanel*>(built.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MachinePanel*>(built.get())->getTable().machineType, 19);

    // Every type has a panel of its own but MIDI, which the synth panel
    // makes itself; the factory names it with a stand-in.
    for (int type = 0; type < kMachineTypeCount; ++type)
    {
        // Types 0 to 7 and 36 upwards are built for track 3, in the digital group, and 8 to 35 for
        // track 9, in the analog drum group.
        auto panel = makeMachinePanel(type, *rig.processor, type < 8 || type > 35 ? 3 : 9);
        ASSERT_NE(panel, nullptr) << type;
        auto* built = dynamic_cast<MachinePanel*>(panel.get());
        EXPECT_EQ(built != nullptr, type != kMachineTypeMidi) << type;
        if (built != nullptr)
            EXPECT_EQ(built->getTable().machineType, type);
    }
    auto midi = makeMachinePanel(kMachineTypeMidi, *rig.processor, 0);
    auto* placeholder = dynamic_cast<PlaceholderMachinePanel*>(midi.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getName(), "MIDI");
    // 45 is one past the last type and -1 one before the first; both give no panel, not even a
    // placeholder.
    EXPECT_EQ(makeMachinePanel(45, *rig.processor, 9), nullptr);
    EXPECT_EQ(makeMachinePanel(-1, *rig.processor, 9), nullptr);
}
} // namespace
} // namespace linqora::pembrak
