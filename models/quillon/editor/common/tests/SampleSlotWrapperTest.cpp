// The follower of a sound's sample slot: bound at once to the machine the
// sound has, re-bound on every machine change, silent for the slots of other
// machines and for a machine without a slot, and gone from the timer with
// its slot listener when it is destroyed.

#include "models/quillon/editor/common/SampleSlotWrapper.h"

#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::quillon
{
namespace
{
using Reports = std::vector<std::optional<int>>;

// Knows slots for the one-shot, warp and slice machines; the repitch machine
// has none here, so that a machine without one can be tried on a real sound.
struct RecordingOwner : SampleSlotWrapper::Listener
{
    void sampleSlotChanged(std::optional<int> value) override { reports.push_back(value); }
    juce::Identifier getSampleSlotIdentifier(int machineType) override
    {
        asked.push_back(machineType);
        switch (machineType)
        {
            case kMachineSamplePlayer: return Sound_SampleSlot;
            case kMachineWarp: return Sound_WarpSampleSlot;
            case kMachineSlice: return Sound_SliceSampleSlot;
            default: return {};
        }
    }
    Reports take() { return std::exchange(reports, {}); }

    Reports reports;
    std::vector<int> asked;
};

struct SampleSlotWrapperTest : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    void fromUnit(const juce::Identifier& id, int value)
    {
        sound.setValueFromMachine(id, value, false);
        tick();
    }

    testing::QuillonRig rig;
    Quillon::Sound& sound = rig.processor->getKit().getSound(4);
    RecordingOwner owner;
};

TEST_F(SampleSlotWrapperTest, ItBindsAtOnceToTheSoundsMachineAndReportsItsSlotOnTheFirstPass)
{
    sound.setValueFromMachine(Sound_MachineType, kMachineSlice, false);
    sound.setValueFromMachine(Sound_SliceSampleSlot, 0x0C00, false);
    sound.setValueFromMachine(Sound_SampleSlot, 0x0200, false);
    auto wrapper = makeSampleSlotWrapper(owner, *rig.processor, sound);
    EXPECT_EQ(wrapper->getSampleSlotIdentifier(), Sound_SliceSampleSlot) << "bound before any pass";
    EXPECT_EQ(wrapper->getSampleSlotValue(), 0x0C00);
    EXPECT_EQ(&wrapper->getSound(), &sound);
    EXPECT_TRUE(owner.take().empty()) << "nothing is reported before the first pass";

    tick();
    const auto first = owner.take();
    ASSERT_FALSE(first.empty());
    for (const auto& report : first)
        EXPECT_EQ(report, 0x0C00);

    fromUnit(Sound_SliceSampleSlot, 0x0500);
    EXPECT_EQ(owner.take(), (Reports{0x0500}));
    fromUnit(Sound_SampleSlot, 0x0700);
    EXPECT_EQ(owner.take(), Reports{}) << "another machine's slot";
    tick();
    EXPECT_EQ(owner.take(), Reports{}) << "an unchanged slot is not reported again";
}

TEST_F(SampleSlotWrapperTest, AMachineChangeFollowsTheNewMachinesSlotAndDropsTheOldOne)
{
    sound.setValueFromMachine(Sound_MachineType, kMachineSamplePlayer, false);
    sound.setValueFromMachine(Sound_SampleSlot, 0x0100, false);
    sound.setValueFromMachine(Sound_WarpSampleSlot, 0x0900, false);
    auto wrapper = makeSampleSlotWrapper(owner, *rig.processor, sound);
    tick();
    owner.take();

    fromUnit(Sound_MachineType, kMachineWarp);
    EXPECT_EQ(wrapper->getSampleSlotIdentifier(), Sound_WarpSampleSlot);
    const auto switched = owner.take();
    ASSERT_FALSE(switched.empty());
    for (const auto& report : switched)
        EXPECT_EQ(report, 0x0900) << "the warp slot's value, at once";

    fromUnit(Sound_SampleSlot, 0x0300);
    EXPECT_EQ(owner.take(), Reports{}) << "the one-shot slot no longer counts";
    fromUnit(Sound_WarpSampleSlot, 0x0A00);
    EXPECT_EQ(owner.take(), (Reports{0x0A00}));

    // A machine without a slot: none reported, the old slot's reports dropped.
    fromUnit(Sound_MachineType, kMachineRepitch);
    EXPECT_TRUE(wrapper->getSampleSlotIdentifier().isNull());
    EXPECT_EQ(wrapper->getSampleSlotValue(), std::nullopt);
    EXPECT_EQ(owner.take(), (Reports{std::nullopt}));
    fromUnit(Sound_WarpSampleSlot, 0x0B00);
    EXPECT_EQ(owner.take(), Reports{});

    // Back to a machine with a slot: bound again.
    fromUnit(Sound_MachineType, kMachineSlice);
    EXPECT_EQ(wrapper->getSampleSlotIdentifier(), Sound_SliceSampleSlot);
    EXPECT_FALSE(owner.take().empty());
    fromUnit(Sound_SliceSampleSlot, 0x0400);
    EXPECT_EQ(owner.take(), (Reports{0x0400}));
    EXPECT_EQ(owner.asked, (std::vector<int>{kMachineSamplePlayer, kMachineSamplePlayer, kMachineWarp,
                                             kMachineRepitch, kMachineSlice}));
}

TEST_F(SampleSlotWrapperTest, AWrapperDestroyedInAPassHearsNothingMore)
{
    // An owner that replaces its wrapper from a listener of its own, polled
    // before the wrapper's two listeners in the same pass.
    std::unique_ptr<SampleSlotWrapper> wrapper;
    struct Replacer : editor_core::MachineDataObject::Listener<int>
    {
        Replacer(testing::QuillonRig& rig, Quillon::Sound& sound, std::unique_ptr<SampleSlotWrapper>& w)
            : Listener(*rig.processor, &sound, {}), wrapper(w)
        {
        }
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int) override { wrapper.reset(); }
        std::unique_ptr<SampleSlotWrapper>& wrapper;
    } replacer(rig, sound, wrapper);
    sound.setValueFromMachine(Sound_MachineType, kMachineSamplePlayer, false);
    wrapper = makeSampleSlotWrapper(owner, *rig.processor, sound);
    tick();
    owner.take();

    replacer.addParameterIds({Sound_SampleTune});
    sound.setValueFromMachine(Sound_SampleSlot, 0x0600, false);
    sound.setValueFromMachine(Sound_MachineType, kMachineWarp, false);
    tick();
    EXPECT_EQ(wrapper, nullptr);
    EXPECT_EQ(owner.take(), Reports{}) << "the pass went on without the wrapper's listeners";
    fromUnit(Sound_SampleSlot, 0x0700);
    EXPECT_EQ(owner.take(), Reports{});
}
} // namespace
} // namespace linqora::quillon
