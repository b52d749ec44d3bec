#include "models/pembrak/editor/binding/GuiParameter.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
using Handle = GuiParameter<WembelAudioProcessor, editor_core::MachineDataObject,
                            editor_core::MachineDataObject::Listener<int>>;
using editor_components::GuiParameterIfc;

struct Heard : GuiParameterIfc::Listener
{
    void parameterValueChanged(int value, GuiParameterIfc*) override { values.push_back(value); }
    std::vector<int> take() { return std::exchange(values, {}); }
    std::vector<int> values;
};

struct GuiParameterTest : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    std::shared_ptr<Handle> make(const juce::Identifier& id, editor_core::MachineDataObject& object)
    {
        return std::make_shared<Handle>(*rig.processor, object, id);
    }

    testing::PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
    const juce::Identifier layers3 = getLayerMaskIdentifier(2);
};

TEST_F(GuiParameterTest, TheFirstTickReportsTheValueAndAWriterHearsItsOwnWriteATickLater)
{
    kit.setValueFromMachine(layers3, 0x0004, false);
    auto handle = make(layers3, kit);
    auto a = std::make_shared<Heard>();
    auto b = std::make_shared<Heard>();
    handle->addListener(a);
    handle->addListener(b);

    tick();
    EXPECT_EQ(a->take(), std::vector<int>{0x0004});
    EXPECT_EQ(b->take(), std::vector<int>{0x0004});
    tick();
    EXPECT_TRUE(a->take().empty());

    handle->setValue(0x1001, a.get());
    EXPECT_TRUE(a->take().empty());
    EXPECT_EQ(b->take(), std::vector<int>{0x1001});
    EXPECT_EQ(handle->getValue(), std::optional<int>(0x1001));
    tick();
    EXPECT_EQ(a->take(), std::vector<int>{0x1001});
    EXPECT_EQ(b->take(), std::vector<int>{0x1001});

    // Changed and changed back between two ticks: nothing to report.
    kit.setValueFromMachine(layers3, 0x0002, false);
    kit.setValueFromMachine(layers3, 0x1001, false);
    tick();
    EXPECT_TRUE(a->take().empty());
}

TEST_F(GuiParameterTest, AListenerAddedTwiceHearsTwiceAndOneRemovalDropsBoth)
{
    auto handle = make(layers3, kit);
    auto a = std::make_shared<Heard>();
    auto b = std::make_shared<Heard>();
    handle->addListener(a);
    handle->addListener(b);
    handle->addListener(a);
    handle->setValue(3, nullptr);
    EXPECT_EQ(a->take(), (std::vector<int>{3, 3}));
    handle->removeListener(a);
    handle->setValue(5, nullptr);
    EXPECT_TRUE(a->take().empty());
    EXPECT_EQ(b->take(), (std::vector<int>{3, 5}));
}

TEST_F(GuiParameterTest, DescribesARegisteredParameterAndAnUnknownOneByAbsence)
{
    Wembel::Sound& sound = kit.getSound(0);
    auto volume = make(Sound_AmpVolume, sound);
    EXPECT_EQ(volume->getRange(), std::optional(juce::Range<int>(0, 32512)));
    EXPECT_EQ(volume->getDefaultValue(), std::optional<int>(28160));
    EXPECT_EQ(volume->getIdentifier(), Sound_AmpVolume);
    EXPECT_EQ(volume->getName(), sound.getParameterName(Sound_AmpVolume).toStdString());
    EXPECT_EQ(volume->isHighResolution(), sound.getHighResolutionFlag(Sound_AmpVolume));
    EXPECT_FALSE(volume->getModulationSlotGroups().empty());
    EXPECT_FALSE(volume->supportsRealtimeModulation());

    const juce::Identifier unknown("Sound_NoSuchParameter");
    auto missing = make(unknown, sound);
    EXPECT_EQ(missing->getRange(), std::nullopt);
    EXPECT_EQ(missing->getDefaultValue(), std::nullopt);
    EXPECT_EQ(missing->getValue(), std::nullopt);
    EXPECT_EQ(missing->getTooltip(), std::nullopt);
    EXPECT_EQ(missing->isHighResolution(), std::nullopt);
    EXPECT_EQ(missing->getName(), std::optional<std::string>("Sound_NoSuchParameter"));
    EXPECT_TRUE(missing->getModulationSlotGroups().empty());
    EXPECT_TRUE(missing->getModulationDestinations().empty());
    auto heard = std::make_shared<Heard>();
    missing->addListener(heard);
    tick();
    EXPECT_TRUE(heard->take().empty());
    missing->assignToModulationSlot(Sound_Lfo2Dest);
    int slot = -1;
    ASSERT_TRUE(sound.getValue(Sound_Lfo2Dest, slot));
    const int before = slot;

    // A slot is pointed at its target by the target's destination code.
    volume->assignToModulationSlot(Sound_Lfo2Dest);
    ASSERT_TRUE(sound.getValue(Sound_Lfo2Dest, slot));
    const auto info = sound.getParameterInfo(Sound_AmpVolume);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(slot, info->destinationNumber * 256);
    EXPECT_NE(slot, before);
}
} // namespace
} // namespace linqora::pembrak
