#pragma once

// What the chain tab's and the preset page's tests share: the +FX rig with a
// preset routing set as the unit reports it, the effect-routing records the
// link carried, and what the data objects sent.

#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "editor/core/TransmittingDataObject.h"
#include "editor/core/testing/WireReader.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace linqora::solvenarfx::testing
{
inline const std::array<juce::Identifier, 10>& slotIds()
{
    using namespace linqora::solvenar;
    static const std::array<juce::Identifier, 10> ids{
        Preset_EffectSlot1, Preset_EffectSlot2, Preset_EffectSlot3, Preset_EffectSlot4, Preset_EffectSlot5,
        Preset_EffectSlot6, Preset_EffectSlot7, Preset_EffectSlot8, Preset_EffectSlot9, Preset_EffectSlot10};
    return ids;
}

struct ChainRig : FxRig
{
    using Record = std::vector<uint8_t>;

    // The routing as the unit reports it (slots 9 and 10 as the default
    // chain has them), without a tick.
    void setRouting(const std::vector<int>& order, int mask)
    {
        for (size_t k = 0; k < order.size(); ++k)
            sound().setValueFromMachine(slotIds()[k], order[k], false);
        sound().setValueFromMachine(slotIds()[8], 8, false);
        sound().setValueFromMachine(slotIds()[9], 9, false);
        sound().setValueFromMachine(solvenar::Preset_EffectMuteMask, mask, false);
    }

    // The payloads of the routing records (command 16, argument 9, index 0)
    // sent since the last call; any other record write fails the test.
    std::vector<Record> routingSent()
    {
        processor->getSolvenarInterface().getIoProcessor().runPass();
        std::vector<Record> found;
        for (const auto& t : editor_core::testing::WireReader::onChannelOf(link->take(), editor_core::kRecordChannel))
        {
            EXPECT_EQ(t.header.cmd, 16);
            EXPECT_EQ(t.header.type, 9);
            EXPECT_EQ(t.header.index, 0);
            found.push_back(t.expanded());
        }
        return found;
    }

    // Whether the preset object sent any value since the last call.
    bool soundSentSomething()
    {
        sound().processPendingUpdates();
        processor->getSolvenarInterface().getIoProcessor().runPass();
        return ! link->take().empty();
    }
};
} // namespace linqora::solvenarfx::testing
