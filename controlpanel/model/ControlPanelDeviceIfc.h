#pragma once

// What the control panel asks of one attached unit, and the factory that makes
// one such access per unit. The program sees the driver only through these;
// every call is synchronous and runs on the message thread.

#include "controlpanel/model/StreamSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::controlpanel_model
{
// The unit's levels as the driver delivers them; a direction that could not
// be read is all zeros.
struct DeviceLevels
{
    static constexpr size_t kNumInputs = 42;
    static constexpr size_t kNumOutputs = 12;
    std::array<int32_t, kNumInputs> inputs{};
    std::array<int32_t, kNumOutputs> outputs{};
};

struct OsVersion
{
    int32_t number = 0;
    std::string name;
};

struct ChannelMaps
{
    std::vector<uint8_t> input;  // 8 places, 0xFF for an empty one
    std::vector<uint8_t> output;
};

class ControlPanelDeviceIfc
{
public:
    virtual ~ControlPanelDeviceIfc() = default;

    virtual int getProductType() = 0; // 0 on failure
    virtual std::optional<std::string> getName() = 0;
    virtual bool setName(const std::string& name) = 0;
    virtual std::optional<uint64_t> getUid() = 0;
    virtual std::optional<OsVersion> getOsVersion() = 0;
    virtual std::optional<std::string> getDriverVersion() = 0;
    virtual std::optional<uint32_t> getInputBitDepth() = 0;
    virtual std::optional<uint32_t> getOutputBitDepth() = 0;
    virtual std::optional<ChannelMaps> getChannelMaps() = 0;
    virtual bool setStreamSettings(const StreamSettings& settings) = 0;
    virtual DeviceLevels getLevels() = 0;
    virtual bool isReady() = 0;
    // Milliseconds per transfer in the low 32 bits, number of transfers in the high.
    virtual bool setTransferTiming(uint64_t timing) = 0;
};

class ControlPanelDeviceCreatorIfc
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void deviceAttached(std::shared_ptr<ControlPanelDeviceIfc> device) = 0;
        virtual void deviceDetached(std::shared_ptr<ControlPanelDeviceIfc> device) = 0;
        virtual void deviceConfigurationChanged(std::shared_ptr<ControlPanelDeviceIfc> device) = 0;
        virtual void deviceControlsChanged(std::shared_ptr<ControlPanelDeviceIfc> device) = 0;
        virtual void otherDeviceEvent(std::shared_ptr<ControlPanelDeviceIfc>) {}
    };

    virtual ~ControlPanelDeviceCreatorIfc() = default;

    virtual void setListener(Listener* listener) = 0; // not owned; exactly one
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void noOperation() = 0;
    virtual std::vector<int> getSupportedBufferSizes() = 0;
    virtual int getNumPerformanceModes() = 0;
    virtual std::string getPerformanceModeName(int index) = 0;
    virtual int getPerformanceModeId(int index) = 0;
    virtual std::optional<int> getCurrentPerformanceMode() = 0;
    virtual bool setPerformanceMode(int index) = 0;
    virtual float getExpectedInputLatencyMs() = 0;
    virtual float getExpectedOutputLatencyMs() = 0;
};
} // namespace linqora::controlpanel_model
