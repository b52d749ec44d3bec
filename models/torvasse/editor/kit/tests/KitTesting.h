#pragma once

// What the kit tab's tests share: the Torvasse processor on the rig with the
// editor's look in force, its update timer ticked by hand, values as the unit
// reports them, and the transactions the editor sends read back off the link.

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/testing/WireReader.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/SettingsDataObject.h"

#include <gtest/gtest.h>
#include <linqora/testing/MessagePump.h>
#include <linqora/testing/WaitFor.h>

#include <vector>

namespace linqora::torvasse::testing
{
#ifndef LINQORA_KIT_PICTURES
#define LINQORA_KIT_PICTURES "gallery/torvasse-kit"
#endif

inline juce::File pictureFolder() { return juce::File(LINQORA_KIT_PICTURES); }

// One transaction on channel 1 as the unit gets it.
struct Sent
{
    int cmd = 0;
    int type = 0;
    int index = 0;
    size_t bytes = 0;
    bool operator==(const Sent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sent& s)
{
    return out << "{cmd " << s.cmd << ", type " << s.type << ", index " << s.index << ", " << s.bytes << " bytes}";
}

// No component of the tree, the root included, has a negative size.
inline void expectNothingNegative(juce::Component& c)
{
    EXPECT_GE(c.getWidth(), 0) << c.getName();
    EXPECT_GE(c.getHeight(), 0) << c.getName();
    for (auto* child : c.getChildren())
        expectNothingNegative(*child);
}

struct KitFixture : ::testing::Test
{
    KitFixture() { rig.link->take(); }

    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    static int value(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        int out = -12345;
        EXPECT_TRUE(data.getValue(id, out)) << id.toString();
        return out;
    }

    // The unit reports a value; the next tick shows it.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int v)
    {
        data.setValueFromMachine(id, v, false);
        tick();
    }

    // A click as the user makes it: the button's own click path, delivered
    // by the message loop (a disabled button takes none).
    static void press(juce::Button& button)
    {
        button.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }

    // The unit's word that it takes read requests now, as it says it once
    // open; until then the editor's reads wait.
    void enableRequests()
    {
        editor_core::LqAsyncDataHeader header;
        header.connection = 0xE1; // channel 1
        header.version = editor_core::LqAsyncDataHeader::kVersion;
        header.seqNr = 1;
        header.replySeqNr = editor_core::LqAsyncDataHeader::kNoReply;
        header.cmd = editor_core::AsyncCommand::kRequestsEnabled;
        const auto frame = editor_core::testing::makeFrame(header, {});
        auto& worker = rig.processor->getAsyncWorker();
        worker.getIoProcessor().handleReceivedAsyncData(frame.data(), static_cast<int>(frame.size()));
        ASSERT_TRUE(testsupport::waitFor([&] { return worker.areRequestsEnabled(); }));
    }

    // The transactions on channel 1 since the last call.
    std::vector<Sent> takeSent()
    {
        editor_core::testing::WireReader reader;
        reader.readAll(rig.link->take());
        std::vector<Sent> out;
        for (const auto& t : reader.onChannel(1))
            out.push_back({t.header.cmd, t.header.type, t.header.index, t.expanded().size()});
        return out;
    }

    editor_components::testing::ScopedLook look;
    TorvasseRig rig;
    Torvasse::Kit& kit = rig.processor->getKit();
    Torvasse::Settings& settings = rig.processor->getSettings();
};
} // namespace linqora::torvasse::testing
