/*
 * Carries parameter values both ways between the data object and the unit. The id stored at
 * registration links the two directions: sending looks it up from the identifier, and a
 * notification is matched back to the identifier by it. Values travel as 16 bits and are read back
 * as signed.
 */
#include "editor/core/testing/ProbeSettings.h"

namespace linqora::editor_core::testing
{
const juce::Identifier ProbeSettings::level("Probe_Level");
const juce::Identifier ProbeSettings::mode("Probe_Mode");
const juce::Identifier ProbeSettings::tuning("Probe_Tuning");

ProbeSettings::ProbeSettings(AsyncIoProcessor& asyncIoProcessor, Hooks hooks)
    : MachineDataObject(std::move(hooks)), processor(asyncIoProcessor)
{
    registerProbeParameter(level, 100, {0, 127}, kLevelParamId, true);
    registerProbeParameter(mode, 0, {0, 3}, kModeParamId, false);
    registerProbeParameter(tuning, 0, {-64, 63}, kTuningParamId, false);
}

ProbeSettings::~ProbeSettings() = default;

void ProbeSettings::registerProbeParameter(const juce::Identifier& id, int initial, Range range, int paramId,
                                           bool host)
{
    addParameter(id, initial, range, false);
    describeParameter(id, [&](ParameterInfo& info) {
        info.logicalNumber = paramId;
        info.deviceParameterId = paramId;
        info.exposedToHost = host;
        info.hostGroup = 0;
    });
    addToGroup(0, id);
}

bool ProbeSettings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // An identifier that was not registered has no info, so nothing is queued.
    const auto info = getParameterInfo(id);
    if (! info)
        return false;
    // The unit reads the value as 16 bits; a negative one in two's complement.
    return processor.queueTransmission(kObjectType, 0, 0, static_cast<uint16_t>(info->deviceParameterId),
                                       static_cast<uint16_t>(value));
}

bool ProbeSettings::transmitToMachine(const juce::Identifier& id)
{
    int value = 0;
    // Sends the value held now; without one the right-hand side is not evaluated and nothing is
    // queued.
    return getValue(id, value) && transmitValueToMachine(id, value);
}

bool ProbeSettings::applyNotification(uint8_t type, const LqAsyncParamData& data)
{
    if (type != kObjectType)
        return false;
    const auto id = getIdentifierForParamId(data.paramId, -1);
    if (id.isNull())
        return false;
    // The cast restores the sign: a tuning of -3 travels as 65533 (0xFFFD) and would otherwise
    // stay 65533, far outside -64..63.
    setValueFromMachine(id, static_cast<int16_t>(data.value), true);
    return true;
}

void ProbeSettings::handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data)
{
    // A notification may come without data, which is ignored here because applyNotification takes
    // a reference.
    if (data != nullptr)
        applyNotification(type, *data);
}
} // namespace linqora::editor_core::testing
