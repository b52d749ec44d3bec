// The unit selector on a model's own processor against the engine: the
// driver host serves two simulated units that the model's build accepts and
// units of other models, linqora-engine is the master, the plug-in offers
// only the first two, and what the user picks in the selector moves the
// engine's audio client.
// The test process runs in namespaces of its own where it may, so that the
// family's port is its own.

#include "editor/core/processor/CommonAudioProcessor.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/SharedStateIdentifiers.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "standalone/YetAnotherDeviceSelector.h"

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include LINQORA_MODEL_PROCESSOR_HEADER

#include <fmt/format.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::builds
{
namespace
{
using namespace std::chrono_literals;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

constexpr uint64_t kFirst = 0x5eed61;
constexpr uint64_t kSecond = 0x5eed62;
// The other models' units take the ids from here on.
constexpr uint64_t kOtherModels = 0x5eed63;
constexpr int kMasterPort = 46000;

std::vector<std::string> unitKeys(const char* list)
{
    std::vector<std::string> keys;
    std::istringstream in(list);
    for (std::string key; std::getline(in, key, ',');)
        keys.push_back(key);
    return keys;
}

int itemIdOf(juce::ComboBox& box, uint64_t uid, editor_core::LinqoraDeviceList& list)
{
    const auto name = list.getDeviceName(uid).value_or(juce::String());
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText(i) == name)
            return box.getItemId(i);
    return 0;
}
} // namespace

TEST(LINQORA_SUITE(SelectorSystemTest), PickingTheSecondUnitMovesTheAudioClientAndUnpairFreesIt)
{
    if (!testsupport::canListenOnLoopback(kMasterPort))
        GTEST_SKIP() << "port " << kMasterPort << " is taken and the test has no network namespace of its own";
    {
        foundation::GlobalPreferences preferences(true);
        preferences.setCheckForUpdates(false);
    }
    testsupport::ProcessHarness harness;
    const auto selectable = unitKeys(LINQORA_SELECTABLE_UNITS);
    ASSERT_EQ(selectable.size(), 2u);
    std::vector<std::string> arguments{"--unit", fmt::format("{}:{:x}", selectable[0], kFirst), "--name", "First",
                                       "--unit", fmt::format("{}:{:x}", selectable[1], kSecond), "--name", "Second"};
    std::vector<uint64_t> others;
    for (const auto& key : unitKeys(LINQORA_OTHER_UNITS))
    {
        others.push_back(kOtherModels + others.size());
        for (const auto& argument : {std::string("--unit"), fmt::format("{}:{:x}", key, others.back()),
                                     std::string("--name"), fmt::format("Other {}", others.size())})
            arguments.push_back(argument);
    }
    auto host = harness.start(LINQORA_DRIVER_HOST, arguments);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    auto master = harness.start(LINQORA_ENGINE, {});
    ASSERT_NE(master, nullptr);
    for (const auto uid : {kFirst, kSecond})
        ASSERT_TRUE(testsupport::waitForLogLine(fmt::format("Slave process ready for device: {:x}", uid), 20s))
            << testsupport::familyLogText();
    // The other models' units are known to the engine before the plug-in asks for units.
    for (const auto uid : others)
        ASSERT_TRUE(testsupport::waitForLogLine(fmt::format("Found device {:x} ", uid), 20s))
            << testsupport::familyLogText();

    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    std::unique_ptr<juce::AudioProcessor> owned(LINQORA_MODEL_NAMESPACE::createPluginFilter());
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    auto* processor = dynamic_cast<editor_core::CommonAudioProcessor*>(owned.get());
    ASSERT_NE(processor, nullptr);
    processor->prepareToPlay(48000.0, 256);
    auto state = processor->getPluginState();
    auto list = processor->getDeviceLink().getDeviceList();
    standalone::YetAnotherDeviceSelector selector(*state, *list);
    auto& box = selector.getComboBox();

    const auto selected = [&] {
        return static_cast<uint64_t>(state->getInt64Property(foundation::ids::SelectedDeviceUID, 0));
    };
    // The engine's own count, asked again each time.
    const auto audioClients = [&](uint64_t uid) {
        list->refresh();
        return list->getNumberOfAudioClients(uid);
    };
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return selected() != 0 && list->getDeviceUids().size() == 2; },
                                               20s))
        << testsupport::familyLogText();
    // Only the model's own units are offered: the other models' are neither listed nor picked.
    const auto uids = list->getDeviceUids();
    EXPECT_EQ(std::set<uint64_t>(uids.begin(), uids.end()), (std::set<uint64_t>{kFirst, kSecond}));
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        const int id = box.getItemId(i);
        if (id == standalone::YetAnotherDeviceSelector::autoSelectId || id == standalone::YetAnotherDeviceSelector::unpairId)
            continue;
        EXPECT_TRUE(box.getItemText(i) == "First" || box.getItemText(i) == "Second") << box.getItemText(i);
    }
    const uint64_t first = selected();
    const uint64_t second = first == kFirst ? kSecond : kFirst;
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients(first) == 1; }, 20s));

    // Automatic selection off, then Unpair: the unit is free and stays so.
    box.setSelectedId(standalone::YetAnotherDeviceSelector::autoSelectId, juce::sendNotificationSync);
    box.setSelectedId(standalone::YetAnotherDeviceSelector::unpairId, juce::sendNotificationSync);
    EXPECT_EQ(selected(), 0u);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients(first) == 0; }, 20s));

    const int secondId = itemIdOf(box, second, *list);
    ASSERT_GT(secondId, 0);
    box.setSelectedId(secondId, juce::sendNotificationSync);
    EXPECT_EQ(selected(), second);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients(second) == 1; }, 20s))
        << testsupport::familyLogText();
    EXPECT_EQ(audioClients(first), 0);

    box.setSelectedId(standalone::YetAnotherDeviceSelector::unpairId, juce::sendNotificationSync);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients(second) == 0; }, 20s));

    processor->releaseResources();
    owned.reset();
    master->signal(SIGINT);
    EXPECT_TRUE(master->waitForExit().has_value());
    host->signal(SIGTERM);
    EXPECT_TRUE(host->waitForExit().has_value());
}
} // namespace linqora::builds
