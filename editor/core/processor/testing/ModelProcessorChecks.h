#pragma once

// The checks every model's processor tests share (GoogleTest, header only):
// the order and names of its host parameters, what its host MIDI sends, the
// job names it posts, its end while a job still runs, and the import of a
// legacy total recall image from an old saved state.

#include "editor/core/LegacyTotalRecall.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/tests/AllocationCounter.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace linqora::editor_core::testing
{
// One data object whose host parameters a model registers, as the test
// sees it: the parameters' name prefix ("T4 ", "FX ", none).
struct HostParameterSourceView
{
    const MachineDataObject& object;
    juce::String prefix;
};

// Where the runs of the host's list begin: the first parameter of each
// group's pass, and of each source (none for a source without parameters).
struct HostParameterRuns
{
    std::vector<int> groupStarts;
    std::vector<std::optional<int>> sourceStarts;
};

// A kit unit's sources in the order its processor registers them: each
// track's sound ("T1 " ..), the effect block ("FX "), the kit, the settings.
template <typename Processor>
std::vector<HostParameterSourceView> kitHostParameterSources(Processor& processor)
{
    auto& kit = processor.getKit();
    std::vector<HostParameterSourceView> sources;
    for (int track = 0; track < Processor::kTracks; ++track)
        sources.push_back({kit.getSound(track), "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), "FX "});
    sources.push_back({kit, ""});
    sources.push_back({processor.getSettings(), ""});
    return sources;
}

// The processor's host parameters are the sources' parameters one host
// group a pass (group 0, 1, ... up to the first group no source has), every
// source in each pass in list order, each named by its source's prefix, and
// no two share a host id.
inline HostParameterRuns expectHostParameterPasses(const juce::AudioProcessor& processor,
                                                   const std::vector<HostParameterSourceView>& sources)
{
    struct Expected
    {
        size_t source;
        juce::Identifier id;
    };
    std::vector<Expected> expected;
    HostParameterRuns runs;
    runs.sourceStarts.resize(sources.size());
    for (int group = 0;; ++group)
    {
        const size_t before = expected.size();
        for (size_t source = 0; source < sources.size(); ++source)
            for (const auto& id : sources[source].object.getParameterIds(group))
            {
                if (! runs.sourceStarts[source])
                    runs.sourceStarts[source] = static_cast<int>(expected.size());
                expected.push_back({source, id});
            }
        if (expected.size() == before)
            break;
        runs.groupStarts.push_back(static_cast<int>(before));
    }

    const auto& parameters = processor.getParameters();
    EXPECT_EQ(static_cast<size_t>(parameters.size()), expected.size());
    std::set<juce::String> hostIds;
    for (size_t i = 0; i < expected.size() && i < static_cast<size_t>(parameters.size()); ++i)
    {
        const auto* parameter = dynamic_cast<const MachineParameter*>(parameters[static_cast<int>(i)]);
        if (parameter == nullptr)
        {
            ADD_FAILURE() << i << " is no machine parameter";
            break;
        }
        const auto& prefix = sources[expected[i].source].prefix;
        if (parameter->getIdentifier() != expected[i].id || ! parameter->getName(100).startsWith(prefix))
        {
            ADD_FAILURE() << i << ": " << parameter->getName(100) << " (" << parameter->getIdentifier().toString()
                          << "), expected " << prefix << expected[i].id.toString();
            break;
        }
        EXPECT_TRUE(hostIds.insert(parameter->getParameterID()).second)
            << "two host parameters share " << parameter->getParameterID();
    }
    return runs;
}

// One host MIDI message and what reaches the unit on channel 0 for it
// (realtimeSent's form).
struct HostMidiCase
{
    std::vector<uint8_t> message;
    std::vector<std::vector<int>> sent;
};

// Each case's message through the processor's MIDI intake, which allocates
// nothing; what the unit is sent for it, and the bytes of each realtime
// controller record among that.
template <typename Rig>
void expectHostMidiSends(Rig& rig, const std::vector<HostMidiCase>& cases, size_t controllerRecordBytes)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String::toHexString(c.message.data(), static_cast<int>(c.message.size())).toStdString());
        const juce::MidiMessage message(c.message.data(), static_cast<int>(c.message.size()));
        const auto sent = rig.realtimeSentFor([&] {
            AllocationCounter allocations;
            rig.processor->handleHostMidiMessage(message);
            EXPECT_EQ(allocations.count(), 0u);
        });
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(*sent, c.sent);
        WireReader reader;
        reader.readAll(rig.realtimeFrames);
        for (const auto& t : reader.onChannel(0))
            if (t.header.type == AsyncObjectType::kRealtimeController)
            {
                EXPECT_EQ(t.payload.size(), controllerRecordBytes);
            }
    }
}

// A model's processor that keeps the name of every job posted through it.
template <typename Processor>
class JobNamingProcessor : public Processor
{
public:
    using Processor::Processor;
    using JobStatus = juce::ThreadPoolJob::JobStatus;

    bool addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body) override
    {
        {
            const std::lock_guard lock(mutex);
            names.push_back(name);
        }
        return Processor::addJob(name, std::move(body));
    }
    std::vector<std::string> posted()
    {
        const std::lock_guard lock(mutex);
        return names;
    }

private:
    std::mutex mutex;
    std::vector<std::string> names;
};

// Ends the rig's processor while one of its jobs runs as a read waiting for
// its record does, until it is asked to stop. The end asks it, returns only
// after it, takes no job from then on, and what the job then touches
// (`touch`, true when the object it asks is there) still exists.
template <typename Rig>
void expectTheEndWaitsForARunningJob(std::unique_ptr<Rig> rig, std::function<bool()> touch)
{
    auto* processor = rig->processor.get();
    std::atomic<bool> running{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> touched{false};
    std::atomic<bool> lateJobTaken{false};
    ASSERT_TRUE(processor->addJob("Busy", [&, processor](juce::ThreadPoolJob* job) {
        running = true;
        while (! job->shouldExit())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        lateJobTaken = processor->addOneTimeJob("Late", [](juce::ThreadPoolJob*) {});
        touched = touch();
        ended = true;
        return juce::ThreadPoolJob::jobHasFinished;
    }));
    ASSERT_TRUE(testsupport::waitFor([&] { return running.load(); }));
    rig.reset();
    EXPECT_TRUE(ended.load()) << "the end returned before the job did";
    EXPECT_TRUE(touched.load()) << "what the job uses was gone";
    EXPECT_FALSE(lateJobTaken.load()) << "no job is taken once the end has begun";
}

// --- the legacy total recall image ---------------------------------------------------

using LegacyBytes = std::vector<uint8_t>;

// A legacy image as an old plug-in kept it: every byte set from its
// position, the version word at `versionOffset` in the computer's order.
inline LegacyBytes legacyImageBytes(uint32_t version, size_t size, size_t versionOffset = 4)
{
    LegacyBytes image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    const uint32_t word = juce::ByteOrder::swapIfBigEndian(version);
    if (size >= versionOffset + sizeof word)
        std::memcpy(image.data() + versionOffset, &word, sizeof word);
    return image;
}

inline juce::String base64Of(const LegacyBytes& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding();
}

inline juce::ValueTree pluginSettingsOf(const SynthPluginState& state)
{
    return state.getState().getChildWithName(foundation::ids::PluginSettings);
}

// The image the state keeps, uncompressed; empty when it keeps none.
inline LegacyBytes storedTotalRecallImage(const SynthPluginState& state)
{
    juce::MemoryBlock stored;
    if (! state.getTotalRecallData(stored))
        return {};
    const auto* data = static_cast<const uint8_t*>(stored.getData());
    return LegacyBytes(data, data + stored.getSize());
}

struct LegacyRefusalCase
{
    const char* name;
    std::optional<juce::String> text; // none: no "TotalRecallData" at all
    std::string error;                // the error logged; empty: silent
};

// Each case's "TotalRecallData" through the model's import: refused, its
// error logged once, the settings as they were and no image stored.
inline void expectLegacyRefusals(const std::set<int>& productTypes, const SynthPluginState::LegacyImport& import,
                                 const std::vector<LegacyRefusalCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SynthPluginState state(productTypes);
        auto settings = pluginSettingsOf(state);
        if (c.text)
            settings.setProperty(foundation::ids::TotalRecallData, *c.text, nullptr);
        const auto before = settings.createCopy();

        foundation::testing::LogCapture log;
        bool imported = true;
        {
            const juce::ScopedLock lock(state.getLock());
            imported = import(state, settings);
        }
        EXPECT_FALSE(imported);
        if (c.error.empty())
            EXPECT_TRUE(log.lines().empty()) << log.text();
        else
            EXPECT_EQ(log.count("error " + c.error), 1) << log.text();
        EXPECT_TRUE(settings.isEquivalentTo(before)) << "the legacy property is kept, nothing is stored";
        EXPECT_EQ(settings.hasProperty(foundation::ids::TotalRecallData), c.text.has_value());
        EXPECT_TRUE(storedTotalRecallImage(state).empty());
    }
}

// A saved state holding `legacy` as its "TotalRecallData", restored by the
// host into the rig's processor: the image it then stores, with no error
// logged, the legacy property gone and the session kept.
template <typename Rig>
LegacyBytes restoreLegacyState(Rig& rig, const LegacyBytes& legacy)
{
    juce::ValueTree saved(foundation::ids::PluginSettings);
    juce::ValueTree child(foundation::ids::PluginSettings);
    child.setProperty(foundation::ids::TotalRecallData, base64Of(legacy), nullptr);
    child.setProperty(foundation::ids::TotalRecallSessionId, 77, nullptr);
    saved.appendChild(child, nullptr);
    juce::MemoryOutputStream chunk;
    saved.writeToStream(chunk);
    foundation::testing::LogCapture log;
    rig.processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getDataSize()));

    EXPECT_FALSE(log.has("error ")) << log.text();
    EXPECT_FALSE(pluginSettingsOf(*rig.state).hasProperty(foundation::ids::TotalRecallData));
    EXPECT_NE(rig.state->getInt64Property(foundation::ids::TotalRecallTimestamp, 0), 0);
    EXPECT_TRUE(rig.state->hasTotalRecallSession());
    return storedTotalRecallImage(*rig.state);
}
} // namespace linqora::editor_core::testing
