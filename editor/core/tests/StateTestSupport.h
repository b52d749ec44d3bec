#pragma once

// Helpers of the plug-in state tests: the test's thread as JUCE's message
// thread, a listener that records change messages, a capture of log lines and
// trees shaped like saved states.

#include "foundation/SafeChangeBroadcaster.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
namespace testing
{
namespace ids = linqora::foundation::ids;

// Makes the test's thread the message thread for the fixture's lifetime.
class MessageThreadTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::MessageManager::getInstance(); }

    void TearDown() override
    {
        drainMessages();
        juce::MessageManager::deleteInstance();
    }

    // Delivers every message posted so far: a marker posted now is handled
    // after all of them.
    static void drainMessages()
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([done] { done->store(true); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (! done->load() && std::chrono::steady_clock::now() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        ASSERT_TRUE(done->load()) << "message thread did not run the marker within 10 s";
    }
};

class ChangeRecorder : public foundation::SafeChangeListener
{
public:
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        messages.push_back(source->getCurrentMessage().toString().toStdString());
    }

    std::vector<std::string> take() { return std::exchange(messages, {}); }

private:
    std::vector<std::string> messages;
};

// Installs a logger that keeps the last lines at every level.
class LogCapture
{
public:
    LogCapture() : ring(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64))
    {
        auto logger = std::make_shared<spdlog::logger>("capture", ring);
        logger->set_level(spdlog::level::trace);
        foundation::installGlobalLogger(logger);
    }
    ~LogCapture() { foundation::shutdownLogger(); }

    std::vector<std::pair<spdlog::level::level_enum, std::string>> lines() const
    {
        std::vector<std::pair<spdlog::level::level_enum, std::string>> result;
        for (const auto& message : ring->last_raw())
            result.emplace_back(message.level, std::string(message.payload.data(), message.payload.size()));
        return result;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ring;
};

// A saved state: a root "PluginSettings" whose one child of the same type
// holds the given properties.
inline juce::ValueTree savedState(std::initializer_list<std::pair<juce::Identifier, juce::var>> properties)
{
    juce::ValueTree settings(ids::PluginSettings);
    for (const auto& [id, value] : properties)
        settings.setProperty(id, value, nullptr);
    juce::ValueTree root(ids::PluginSettings);
    root.appendChild(settings, nullptr);
    return root;
}

inline juce::MemoryBlock toChunk(const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream(block, false);
    tree.writeToStream(stream);
    return block;
}

inline juce::var intArray(std::initializer_list<int> values)
{
    juce::Array<juce::var> array;
    for (const int value : values)
        array.add(value);
    return juce::var(array);
}

inline juce::var identityRouting(int count)
{
    juce::Array<juce::var> array;
    for (int i = 0; i < count; ++i)
        array.add(i);
    return juce::var(array);
}
} // namespace testing
} // namespace linqora::editor_core
