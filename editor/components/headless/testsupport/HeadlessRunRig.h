#pragma once

// For the tests of the models' shared headless run and of a model's part of
// it, without an engine: the run on the model's processor, made as the
// headless editor makes it (on a fake device link) and started on the
// model's plug-in state of its product types, with the run's clock in the test's
// hands; a --set as the command line gives it, the host parameter a set
// should reach, a set checked to reach it, and the dump and the name field
// checked as every model's run gives them.

#include "editor/components/headless/HeadlessModelRun.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "foundation/GlobalPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_components::testing
{
// One value a --set should reach through its host parameter: the first that
// HeadlessRunRig::hostParameter(prefix, identifier, object) finds, named with
// `track` on the command line (-1: with none).
struct HostSetCase
{
    const char* what;
    editor_core::MachineDataObject& object;
    juce::String prefix;
    juce::String identifier;
    int track;
};

// What HeadlessRunRig::expectSetReaches set: the host parameter, and whether
// the value went to the top of its range (else to its bottom).
struct HostSetReached
{
    editor_core::MachineParameter* parameter = nullptr;
    bool top = false;
};

template <class Model>
struct HeadlessRunRig
{
    // `arguments`: the run's and the model's options, each of which must be
    // taken.
    explicit HeadlessRunRig(const std::vector<std::string>& arguments = {})
    {
        std::string error;
        for (size_t at = 0; at < arguments.size(); ++at)
            EXPECT_EQ(run.parseOption(arguments, at, error), editor_core::HeadlessModel::Option::taken) << error;
        editor_core::HeadlessProcessorSetup setup{
            {}, state, std::make_shared<foundation::GlobalPreferences>(true, false),
            std::make_unique<editor_core::testing::FakeDeviceLink>(), {}};
        hosted = run.createProcessor(std::move(setup), counts);
        run.start(state);
    }
    ~HeadlessRunRig()
    {
        run.stop();
        hosted.reset();
    }

    HeadlessRunRig(const HeadlessRunRig&) = delete;
    HeadlessRunRig& operator=(const HeadlessRunRig&) = delete;

    // The model's processor as its own class (a HeadlessModelBase's).
    auto* processor() const { return model.getProcessor(); }

    // `text` as the value of one --set.
    HeadlessModelOptions::Set set(const std::string& text) const
    {
        HeadlessModelOptions options;
        std::string error;
        size_t at = 0;
        const std::vector<std::string> arguments{"--set", text};
        EXPECT_EQ(parseHeadlessModelOption(arguments, at, model.getTrackCount(), options, error),
                  editor_core::HeadlessModel::Option::taken)
            << error;
        return options.sets.at(0);
    }

    // The first of the processor's host parameters whose name starts with
    // `prefix` and whose identifier starts with `identifier`: one that
    // `object` holds without a track of its own where there is one (its host
    // id then takes the track the object was registered with).
    editor_core::MachineParameter* hostParameter(const juce::String& prefix, const juce::String& identifier,
                                                 const editor_core::MachineDataObject& object) const
    {
        editor_core::MachineParameter* first = nullptr;
        for (auto* parameter : hosted->getParameters())
            if (auto* machine = dynamic_cast<editor_core::MachineParameter*>(parameter);
                machine != nullptr && machine->getName(100).startsWith(prefix)
                && machine->getIdentifier().toString().startsWith(identifier))
            {
                if (const auto info = object.getParameterInfo(machine->getIdentifier()); info && info->trackIndex < 0)
                    return machine;
                first = first != nullptr ? first : machine;
            }
        return first;
    }

    // The case's value --set to the end of its range that it does not hold:
    // the run's line names the host parameter it went through, and the
    // object then holds that value. A fatal failure where there is no such
    // parameter or value (the caller wraps it in ASSERT_NO_FATAL_FAILURE).
    void expectSetReaches(const HostSetCase& c, HostSetReached* reached = nullptr)
    {
        auto* parameter = hostParameter(c.prefix, c.identifier, c.object);
        ASSERT_NE(parameter, nullptr) << c.what;
        const auto& id = parameter->getIdentifier();
        int minimum = 0;
        int maximum = 0;
        ASSERT_TRUE(c.object.getRange(id, minimum, maximum)) << c.what;
        int before = 0;
        ASSERT_TRUE(c.object.getValue(id, before)) << c.what;
        const int value = before == maximum ? minimum : maximum;
        const auto name = id.toString().toStdString() + (c.track >= 0 ? "@" + std::to_string(c.track) : "");

        EXPECT_EQ(run.applySet(set(name + "=" + std::to_string(value))),
                  "set: " + name + " " + std::to_string(value) + " through "
                      + parameter->getParameterID().toStdString())
            << c.what;
        int after = 0;
        c.object.getValue(id, after);
        EXPECT_EQ(after, value) << c.what;
        if (reached != nullptr)
            *reached = {parameter, value == maximum};
    }

    // Each case as expectSetReaches, and its host parameter then at the end
    // of its range the value went to.
    void expectSetsReach(const std::vector<HostSetCase>& cases)
    {
        for (const auto& c : cases)
        {
            HostSetReached reached;
            ASSERT_NO_FATAL_FAILURE(expectSetReaches(c, &reached));
            EXPECT_FLOAT_EQ(reached.parameter->getValue(), reached.top ? 1.0f : 0.0f) << c.what;
        }
    }

    // Each case as expectSetsReach, and `neighbour` (an object none of them
    // names, of another track) then still holding its value of `identifier`.
    void expectSetsReachPast(const std::vector<HostSetCase>& cases, const editor_core::MachineDataObject& neighbour,
                             const juce::Identifier& identifier)
    {
        int before = 0;
        ASSERT_TRUE(neighbour.getValue(identifier, before));
        expectSetsReach(cases);
        int after = -1;
        neighbour.getValue(identifier, after);
        EXPECT_EQ(after, before) << "the other tracks' objects keep theirs";
    }

    // Whether one of `lines` starts with `prefix`.
    static bool hasLine(const std::vector<std::string>& lines, const std::string& prefix)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    // The dump, checked to end with its end line and to list `identifier`
    // of each of the `tracks` (the line `lineOf(track)` starts with) and of
    // no track after them, and each of `prefixes`.
    std::vector<std::string> expectDumpListsTracks(int tracks, const std::string& identifier,
                                                   const std::function<std::string(int track)>& lineOf,
                                                   const std::vector<std::string>& prefixes)
    {
        const auto lines = run.dumpLines();
        EXPECT_FALSE(lines.empty());
        if (lines.empty())
            return lines;
        EXPECT_EQ(lines.back(), "dump: end");
        for (int track = 0; track < tracks; ++track)
            EXPECT_TRUE(hasLine(lines, lineOf(track))) << lineOf(track);
        EXPECT_FALSE(hasLine(lines, "dump: " + identifier + "@" + std::to_string(tracks) + " "))
            << tracks << " tracks, no more";
        for (const auto& prefix : prefixes)
            EXPECT_TRUE(hasLine(lines, prefix)) << prefix;
        return lines;
    }

    // `name` through the name field of `track`: the run tells it, and the
    // track's object (`named`) holds it in its `identifier`, the next
    // track's (`other`) what it held.
    void expectNameGoesTo(int track, const std::string& name, const editor_core::MachineDataObject& named,
                          const editor_core::MachineDataObject& other, const juce::Identifier& identifier)
    {
        juce::String otherBefore;
        other.getStringValue(identifier, otherBefore);
        EXPECT_EQ(run.applyName(track, name), "set-name: " + std::to_string(track) + " \"" + name + "\"");
        juce::String stored;
        juce::String otherAfter;
        named.getStringValue(identifier, stored);
        other.getStringValue(identifier, otherAfter);
        EXPECT_EQ(stored, juce::String(name));
        EXPECT_EQ(otherAfter, otherBefore);
    }

    Model model;
    // The run's clock, which paces the wait before its edits.
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    HeadlessModelRun run{model, [this] { return now; }};
    editor_core::HeadlessCounts counts;
    // The model's own plug-in state, as the headless editor makes it.
    std::shared_ptr<editor_core::PluginState> state = run.createPluginState(model.getProductTypes());
    // The processor the run made, held as the headless editor holds it.
    std::unique_ptr<editor_core::CommonAudioProcessor> hosted;
};
} // namespace linqora::editor_components::testing
