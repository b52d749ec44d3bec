// JUCE's VST3 host, as pluginval hosts the bundles (on the project's mends of
// JUCE, cmake/LinqoraJuceFixes.cmake), taking down an instance whose plug-in
// has just asked for a restart. A JUCE plug-in on Linux asks from its own
// message thread, so the host carries the restart out later on its message
// thread; the host's context of the instance outlives the instance (the
// plug-in's factory keeps the context of the last instance whose description
// was read), and a restart that comes after the instance
// was deleted must find nothing to call. The plug-in (LateRestartPlugin.cpp)
// changes its latency whenever it is prepared and returns once it has asked.
//
// Freed memory is written over in this program before it goes back, as a
// reused block would be: a host that calls into the deleted instance then
// fails here at once rather than finding the old bytes by chance. (Under the
// address sanitizer, which watches freed memory itself, the runtime's delete
// stays.)

#include "linqora/testing/MessagePump.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>

#if ! LINQORA_SANITIZED
namespace
{
void scribble(void* block) noexcept
{
    if (block == nullptr)
        return;
    std::memset(block, 0x11, malloc_usable_size(block));
    // Kept, although the block is freed next: the compiler would drop it.
    asm volatile("" : : "r"(block) : "memory");
}
} // namespace

void operator delete(void* block) noexcept
{
    scribble(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    scribble(block);
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    scribble(block);
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    scribble(block);
    std::free(block);
}
#endif

namespace linqora::builds
{
namespace
{
struct Vst3HostTeardown : ::testing::Test
{
    void SetUp() override
    {
        format.findAllTypesForFile(types, LINQORA_LATE_RESTART_VST3);
        ASSERT_EQ(types.size(), 1) << LINQORA_LATE_RESTART_VST3;
    }

    std::unique_ptr<juce::AudioPluginInstance> open()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription(*types[0], 48000.0, 512, error);
        EXPECT_NE(instance, nullptr) << error;
        // Its description, as pluginval reads it of every instance: the host
        // hands the plug-in's factory the instance's context, which the
        // factory keeps.
        if (instance != nullptr)
        {
            EXPECT_EQ(instance->getPluginDescription().name, "LateRestart");
        }
        return instance;
    }

    // Prepared at a rate and block size it was not at before, so that the
    // host passes it on: the plug-in asks for a restart.
    static void askForARestart(juce::AudioPluginInstance& instance)
    {
        const bool other = instance.getSampleRate() == 48000.0;
        instance.releaseResources();
        instance.prepareToPlay(other ? 44100.0 : 48000.0, other ? 256 : 512);
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
};

TEST_F(Vst3HostTeardown, ARestartAskedForBeforeTheInstanceWentFindsNothingAfterIt)
{
    // While the instance lives, each restart comes through.
    auto instance = open();
    ASSERT_NE(instance, nullptr);
    askForARestart(*instance);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    const int latency = instance->getLatencySamples();
    EXPECT_GT(latency, 0);
    askForARestart(*instance);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_GT(instance->getLatencySamples(), latency);

    // Asked for, then the instance goes before the host's message thread
    // comes to it.
    askForARestart(*instance);
    instance.reset();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());

    // The next instance has a context of its own and restarts as the first did.
    instance = open();
    ASSERT_NE(instance, nullptr);
    askForARestart(*instance);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_GT(instance->getLatencySamples(), 0);
}

} // namespace
} // namespace linqora::builds
