// The unit selector on a model's own processor against the engine: the
// driver host serves one simulated unit of every model with an editor (the
// related models' among them) and a second unit of the model's own,
// linqora-engine is the master, the plug-in offers exactly the units whose
// product types are its build's, and what the user picks in the selector
// moves the engine's audio client.
// The test process runs in namespaces of its own where it may, so that the
// family's port is its own.

#include "editor/core/processor/CommonAudioProcessor.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/SharedStateIdentifiers.h"
#include "platform/unit/UnitModels.h"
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

// The second unit of the model's own; every model's units take the ids from
// the next on, in the order of their keys.
constexpr uint64_t kSecondOwn = 0x5eed61;
constexpr uint64_t kEveryModel = 0x5eed62;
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
    // The units of the build's product types are the ones it offers.
    const std::set<int> types{LINQORA_IDENTITY_PRODUCT_TYPES};
    std::vector<std::string> arguments{"--unit", fmt::format(LINQORA_MODEL_UNIT ":{:x}", kSecondOwn), "--name",
                                       "Second own"};
    std::set<uint64_t> offeredUids{kSecondOwn};
    std::set<std::string> offeredNames{"Second own"};
    std::vector<uint64_t> others;
    uint64_t uid = kEveryModel;
    for (const auto& key : unitKeys(LINQORA_EVERY_MODELS_UNITS))
    {
        const auto* model = unit::findUnitModel(key);
        ASSERT_NE(model, nullptr) << key;
        const auto name = "Unit " + key;
        if (types.count(model->productType) != 0)
        {
            offeredUids.insert(uid);
            offeredNames.insert(name);
        }
        else
            others.push_back(uid);
        for (const auto& argument : {std::string("--unit"), fmt::format("{}:{:x}", key, uid), std::string("--name"), name})
            arguments.push_back(argument);
        ++uid;
    }
    auto host = harness.start(LINQORA_DRIVER_HOST, arguments);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    auto master = harness.start(LINQORA_ENGINE, {});
    ASSERT_NE(master, nullptr);
    for (const auto ownUid : offeredUids)
        ASSERT_TRUE(testsupport::waitForLogLine(fmt::format("Slave process ready for device: {:x}", ownUid), 20s))
            << testsupport::familyLogText();
    // The other models' units are known to the engine before the plug-in asks for units.
    for (const auto otherUid : others)
        ASSERT_TRUE(testsupport::waitForLogLine(fmt::format("Found device {:x} ", otherUid), 20s))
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
    ASSERT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return selected() != 0 && list->getDeviceUids().size() == offeredUids.size(); }, 20s))
        << testsupport::familyLogText();
    // Only the units of the build's types are offered: the other models'
    // (related ones too) are neither listed nor picked.
    const auto uids = list->getDeviceUids();
    EXPECT_EQ(std::set<uint64_t>(uids.begin(), uids.end()), offeredUids);
    std::set<std::string> listed;
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        const int id = box.getItemId(i);
        if (id != standalone::YetAnotherDeviceSelector::autoSelectId && id != standalone::YetAnotherDeviceSelector::unpairId)
            listed.insert(box.getItemText(i).toStdString());
    }
    EXPECT_EQ(listed, offeredNames);
    const uint64_t first = selected();
    ASSERT_EQ(offeredUids.count(first), 1u);
    const uint64_t second = first == kSecondOwn ? *offeredUids.rbegin() : kSecondOwn;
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
