#pragma once

// What the Brennic panel pieces' tests share: the Brennic processor on the
// editor core's model rig (the update timer ticked only by the test), a tick,
// a value from the unit and a value read back.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/brennic/model/BrennicAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::brennic::testing
{
struct BrennicPanelsRig : editor_core::testing::ModelProcessorRig<BrennicAudioProcessor>
{
    BrennicPanelsRig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {})
    {
    }
    Brennic::Kit& kit() { return processor->getKit(); }
    void tick() { processor->getMachineDataUpdateTimer().timerCallback(); }
    void fromUnit(editor_core::MachineDataObject& object, const juce::Identifier& id, int value)
    {
        object.setValueFromMachine(id, value, false);
        tick();
    }
    static int read(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        int value = -1;
        EXPECT_TRUE(object.getValue(id, value)) << id.toString();
        return value;
    }
    static int groupIndexOf(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        const auto info = object.getParameterInfo(id);
        EXPECT_TRUE(info.has_value()) << id.toString();
        return info ? info->destinationNumber : -1;
    }
};
} // namespace linqora::brennic::testing
