#pragma once

// The fixture of the +FX blocks' and tabs' end-to-end tests: the +FX
// processor linked through the engine to linqora-driverd serving a simulated
// +FX, the unit holding a preset value of the test's before the master first
// reads it, the component under test on the processor in a window of the
// test's own on the display, closed and the programs stopped after each
// test. Message thread.

#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"

#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace linqora::solvenarfx::testing
{
template <typename Shown>
class FxOnTheUnit : public ::testing::Test,
                    protected editor_core::testing::ModelOnTheUnit<SolvenarAudioProcessor, SolvenarProcessorOptions,
                                                                   SolvenarPluginState>
{
protected:
    static constexpr int kPresetValueKind = 4;

    struct Programs
    {
        const char* driverHost;
        const char* engine;
    };
    // A preset value on the unit: its protocol number and word.
    struct PresetValue
    {
        int number;
        int word;
    };

    // The programs with the +FX as `unitId`, holding `held` where given,
    // and the processor linked to the engine.
    void startOnTheUnit(uint64_t unitId, Programs programs, std::optional<PresetValue> held = {})
    {
        if (held)
            this->beforeMaster = [this, value = *held] { setOnTheUnit(value); };
        this->protocolVersion = SolvenarAudioProcessor::kProtocolVersion;
        ASSERT_TRUE(this->startModel("solvenarfx", unitId, getCompatibleProductTypes(), programs.driverHost,
                                     programs.engine));
    }

    // The unit given a preset value as its own controls would.
    void setOnTheUnit(PresetValue value)
    {
        driverhost::testing::expectControl(
            fmt::format("set-param {:x} {} 0 {} {}", this->unit, kPresetValueKind, value.number, value.word));
    }

    // The component made on the processor, shown at this size.
    void show(int width, int height)
    {
        shown = std::make_unique<Shown>(*this->processor);
        ASSERT_TRUE(this->showInWindow(*shown, width, height));
    }

    void TearDown() override
    {
        if (shown != nullptr)
            this->closeWindow();
        shown.reset();
        this->stop();
    }

    std::unique_ptr<Shown> shown;
};
} // namespace linqora::solvenarfx::testing
