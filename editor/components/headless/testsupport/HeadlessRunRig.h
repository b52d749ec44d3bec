#pragma once

// For the tests of the models' shared headless run and of a model's part of
// it, without an engine: the run on the model's processor, made as the
// headless editor makes it (on a fake device link) and started on the
// model's plug-in state of its product types, with the run's clock in the test's
// hands; a --set as the command line gives it, the host parameter a set
// should reach, and a set checked to reach it.

#include "editor/components/headless/HeadlessModelRun.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "foundation/GlobalPreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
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
