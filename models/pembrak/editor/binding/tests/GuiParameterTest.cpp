/*
 * Checks a parameter handle against a processor rig: what it reports for a parameter the sound has
 * and for one it lacks, and what assigning it to a modulation slot stores. The fixture's make
 * builds a handle from an identifier and the object it belongs to. Reads and writes go to the
 * kit's first sound, so results are compared with the sound's own answers.
 */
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
    // Hands over what was heard and empties the list, so the next call sees only later values.
    std::vector<int> take() { return std::exchange(values, {}); }
    std::vector<int> values;
};

struct GuiParameterTest : ::testing::Test
{
    // Runs one timer callback by hand, so a test decides when listeners could be told of changes.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    std::shared_ptr<Handle> make(const juce::Identifier& id, editor_core::MachineDataObject& object)
    {
        return std::make_shared<Handle>(*rig.processor, object, id);
    }

    testing::PembrakRig rig;
    // Taken from rig while the fixture is built, so rig has to stay declared above it.
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
};

TEST_F(GuiParameterTest, DescribesARegisteredParameterAndAnUnknownOneByAbsence)
{
    Wembel::Sound& sound = kit.getSound(0);
    auto volume = make(Sound_AmpVolume, sound);
    // Values carry the coarse step in the high byte: the top is 127 * 256 = 32512 and the default
    // 110 * 256 = 28160.
    EXPECT_EQ(volume->getRange(), std::optional(juce::Range<int>(0, 32512)));
    EXPECT_EQ(volume->getDefaultValue(), std::optional<int>(28160));
    EXPECT_EQ(volume->getIdentifier(), Sound_AmpVolume);
    EXPECT_EQ(volume->getName(), sound.getParameterName(Sound_AmpVolume).toStdString());
    EXPECT_EQ(volume->isHighResolution(), sound.getHighResolutionFlag(Sound_AmpVolume));
    EXPECT_FALSE(volume->getModulationSlotGroups().empty());
    EXPECT_FALSE(volume->supportsRealtimeModulation());

    const juce::Identifier unknown("Sound_NoSuchParameter");
    // Building a handle for an unknown identifier succeeds. Its queries then give nullopt or an
    // empty list, except the name, which falls back to the identifier's text.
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
    // Read after the unknown parameter's assignment, so the difference checked at the end comes
    // from the volume's assignment alone.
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
