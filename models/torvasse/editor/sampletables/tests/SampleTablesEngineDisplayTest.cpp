// The sample tables of a Torvasse processor against the real programs:
// linqora-driverd serving a simulated Torvasse and linqora-engine as the
// master, which starts the unit's slave. The storage table shows the top
// directory the open reads; a file dragged with the pointer's events onto a
// slot row becomes the unit's slot command, and the row then shows the name
// the unit gives the slot's sample.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/torvasse/editor/sampletables/OrvaltTable.h"
#include "models/torvasse/editor/sampletables/SampleTable.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ProcessorOnTheEngine.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/UnitAndEngine.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>

namespace linqora::torvasse
{
namespace
{
using namespace std::chrono_literals;

constexpr uint64_t kUnit = 0x5EED22;
constexpr auto kUnitLimit = 30000ms;
constexpr int kTrack = 0;
constexpr int kSlot = 5;
// The simulated unit's file in its top directory.
constexpr const char* kToneName = "TONE 440.WAV";
constexpr uint32_t kToneHash = 0x1F2E3D04u;
constexpr uint32_t kToneSize = 192000;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

std::string payloadWords(uint32_t first, uint32_t second)
{
    const auto bytes = [](uint32_t v) {
        return fmt::format("{:02X} {:02X} {:02X} {:02X}", v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    };
    return bytes(first) + " " + bytes(second);
}

// A track's sample page as far as the tables go: the storage beside the
// slots, and the container that carries a drag between them.
class SamplePage : public juce::Component, public juce::DragAndDropContainer
{
public:
    explicit SamplePage(Torvasse::TorvasseInterface& device)
        : storage(device.getSampleFileSystem(), kTrack),
          slots(device.getSampleFileSystem(), device.getSettings(), kTrack)
    {
        addAndMakeVisible(storage);
        addAndMakeVisible(slots);
    }

    void resized() override
    {
        storage.setBounds(0, 0, 300, getHeight());
        slots.setBounds(310, 0, 340, getHeight());
    }

    OrvaltTable storage;
    SampleTable slots;
};

class SampleTablesOnTheUnit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        ASSERT_TRUE(
            programs.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("torvasse:{:x}", kUnit)}, LINQORA_ENGINE));

        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        processor = editor_core::testing::makeProcessorOnTheEngine<TorvasseAudioProcessor>(getCompatibleProductTypes(), programs.masterPort);

        page = std::make_unique<SamplePage>(processor->getTorvasseInterface());
        page->setBounds(10, 10, 650, 420);
        page->addToDesktop(0);
        page->setVisible(true);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return page->getPeer() != nullptr; }));
    }

    void TearDown() override
    {
        // A drop fades its drag image out on the desktop; the display must
        // outlive that animation.
        EXPECT_TRUE(testsupport::pumpMessagesUntil(
            [] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
        if (page != nullptr)
            page->removeFromDesktop();
        page.reset();
        processor.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        programs.stop();
    }

    static bool until(const std::function<bool()>& done) { return testsupport::pumpMessagesUntil(done, kUnitLimit); }

    int storageRowOf(const char* name) const
    {
        const auto rows = page->storage.getRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    std::string transactions()
    {
        return fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "transaction"), "\n"));
    }

    testsupport::UnitAndEngine programs;
    widgets::LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<TorvasseAudioProcessor> processor;
    std::unique_ptr<SamplePage> page;
};

TEST_F(SampleTablesOnTheUnit, AFileDroppedOnSlotRowFiveReachesTheUnitAndComesBackNamed)
{
    auto& slots = page->slots;
    auto& storage = page->storage;
    // The open's reads: the top directory with its names, the project's
    // slots with theirs.
    ASSERT_TRUE(until([&] { return storageRowOf(kToneName) >= 0 && slots.getRows()[1].name == "KICK 1.WAV"; }))
        << "storage rows " << storage.getRows().size() << ", slot 1 \"" << slots.getRows()[1].name << "\"";
    // The top directory lists no link to its parent.
    EXPECT_EQ(storageRowOf(".."), -1);
    EXPECT_EQ(slots.getRows()[kSlot].name, "---");

    const int row = storageRowOf(kToneName);
    auto& from = storage.getTable();
    ASSERT_TRUE(testsupport::dragThroughPeer(*page, from, from.getRowPosition(row, true).getCentre(), slots,
                                             slots.getRowPosition(kSlot, true).getCentre()));

    ASSERT_TRUE(until([&] { return ! editor_core::testing::unitTransactions(kUnit, 0x43, 34, kSlot).empty(); }))
        << transactions();
    const auto assigns = editor_core::testing::unitTransactions(kUnit, 0x43, 34, kSlot);
    ASSERT_EQ(assigns.size(), 1u) << transactions();
    EXPECT_NE(assigns[0].find(" payloadBytes=8 "), std::string::npos) << assigns[0];
    EXPECT_NE(assigns[0].find(" outcome=ok"), std::string::npos) << assigns[0];
    EXPECT_NE(assigns[0].find(payloadWords(kToneHash, kToneSize)), std::string::npos) << assigns[0];

    // The unit's settings name the slot's sample; once their messages are
    // in, the next rebuild shows the unit's name, not the dropped one.
    auto& settings = processor->getSettings();
    ASSERT_TRUE(until([&] {
        int hash = 0;
        juce::String name;
        return settings.getSampleHash(kSlot, hash) && static_cast<uint32_t>(hash) == kToneHash
               && settings.getSampleName(kSlot, name);
    }));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_TRUE(until([&] { return ! slots.isRefreshPending() && slots.getRows()[kSlot].name == kToneName; }))
        << "\"" << slots.getRows()[kSlot].name << "\"";
    EXPECT_EQ(static_cast<uint32_t>(slots.getRows()[kSlot].hash), kToneHash);
    EXPECT_EQ(slots.getRows()[kSlot].size, static_cast<int>(kToneSize));
}
} // namespace
} // namespace linqora::torvasse
