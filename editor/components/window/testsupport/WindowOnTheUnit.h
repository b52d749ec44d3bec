#pragma once

// The fixture of the models' end-to-end window tests: the model's processor
// linked through the engine to the driver host with a simulated unit, its
// window opened on the test display as a host opens it (the processor makes
// it with the editor factory the deliverables hand it), closed and the
// programs stopped after each test. A model with a state and a window shell
// of its own names them.

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "editor/core/testsupport/PlayingHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace linqora::editor_window::testing
{
template <typename Processor, typename Options, typename State = editor_core::SynthPluginState,
          typename Window = PluginAudioProcessorEditor>
class WindowOnTheUnit : public ::testing::Test,
                        protected editor_core::testing::ModelOnTheUnit<Processor, Options, State>
{
protected:
    struct Programs
    {
        const char* driverHost;
        const char* engine;
    };

    // The unit `unitKey` as `unitId`, the model's product types and its
    // window factory.
    void openOnTheUnit(const char* unitKey, uint64_t unitId, const std::set<int>& productTypes, Programs programs,
                       std::function<juce::AudioProcessorEditor*(Processor&)> makeEditor)
    {
        Options options;
        options.editorFactory = std::move(makeEditor);
        ASSERT_TRUE(this->startModel(unitKey, unitId, productTypes, programs.driverHost, programs.engine,
                                     std::move(options)));
        ASSERT_TRUE(desktop.open(*this->processor));
        window = desktop.window;
    }

    // The same with the unit playing a tone and a host playing the
    // processor, so that the tone is taken up.
    void openPlayingOnTheUnit(const char* unitKey, uint64_t unitId, const std::set<int>& productTypes,
                              Programs programs, std::function<juce::AudioProcessorEditor*(Processor&)> makeEditor)
    {
        this->hostArguments = {"--tone", "997:-12"};
        openOnTheUnit(unitKey, unitId, productTypes, programs, std::move(makeEditor));
        host = std::make_unique<editor_core::testing::PlayingHost>(*this->processor);
    }

    void TearDown() override
    {
        host.reset();
        desktop.close();
        this->stop();
    }

    WindowOfTheModelOnTheDesktop<Window> desktop;
    Window* window = nullptr;
    std::unique_ptr<editor_core::testing::PlayingHost> host;
};
} // namespace linqora::editor_window::testing
