#pragma once

// For tests and the headless editor: a settings object of three ranged
// parameters, one of them exposed to the host, that talks to the unit the way
// a model's settings object does. Both transmit operations queue the
// parameter's single value as one entry of the AsyncIoProcessor's
// transmission ring (object type 25, index 0, sub-index 0, the parameter's id
// on the unit), so a widget's edit without a host parameter goes out as one
// 34-byte transaction too. As the worker's listener it applies the unit's
// type 25 notifications to its parameters.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/MachineDataObject.h"

#include <cstdint>
#include <memory>

namespace linqora::editor_core::testing
{
class ProbeSettings : public MachineDataObject, public LqAsyncDataWorker::Listener
{
public:
    static constexpr uint8_t kObjectType = 25;

    // The parameters and their ids on the unit. Level is the host-exposed one.
    static const juce::Identifier level;  // 0..127, unit id 1
    static const juce::Identifier mode;   // 0..3, unit id 2
    static const juce::Identifier tuning; // -64..63, unit id 3
    static constexpr int kLevelParamId = 1;
    static constexpr int kModeParamId = 2;
    static constexpr int kTuningParamId = 3;

    explicit ProbeSettings(AsyncIoProcessor& processor, Hooks hooks = {});
    ~ProbeSettings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // Type 25 changes the parameter with the notification's unit id (and
    // tells the host); any other type is left to others. Answers whether it
    // applied one.
    bool applyNotification(uint8_t type, const LqAsyncParamData& data);
    void handleMachineNotification(uint8_t type, uint16_t index, std::shared_ptr<LqAsyncParamData> data) override;

private:
    void registerProbeParameter(const juce::Identifier& id, int initial, Range range, int paramId, bool host);

    AsyncIoProcessor& processor;
};
} // namespace linqora::editor_core::testing
