#pragma once

// For the tests of the shared panel bases: a sound of a few parameters that
// logs what the user wrote, and an update timer that polls only when the
// test calls it.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "foundation/testing/ManualClock.h"

#include <functional>
#include <utility>
#include <vector>

namespace linqora::editor_components::testing
{
struct ProbeParameter
{
    juce::Identifier id;
    int value = 0;
    int destinationNumber = -1; // -1: none
};

class ProbeSound : public editor_core::MachineDataObject
{
public:
    using Write = std::pair<juce::String, int>;

    explicit ProbeSound(const std::vector<ProbeParameter>& parameters)
        : MachineDataObject(Hooks{{}, {[](int, std::function<void()>) {}, [] {}}})
    {
        for (const auto& parameter : parameters)
        {
            addParameter(parameter.id, parameter.value, {0, 0x7fff}, false);
            if (parameter.destinationNumber >= 0)
                describeParameter(parameter.id,
                                  [&](ParameterInfo& info) { info.destinationNumber = parameter.destinationNumber; });
        }
    }
    void handleValueChanged(const juce::Identifier& id, int value) override
    {
        writes.emplace_back(id.toString(), value);
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }

    std::vector<Write> writes; // every value stored, the user's and the unit's
};

struct ProbeTimerProvider : editor_core::MachineDataUpdateTimer::Provider
{
    editor_core::MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }
    // One poll of every listener.
    void poll() { timer.timerCallback(); }

    foundation::testing::ManualTimer clock;
    editor_core::MachineDataUpdateTimer timer{clock.hooks()};
};
} // namespace linqora::editor_components::testing
