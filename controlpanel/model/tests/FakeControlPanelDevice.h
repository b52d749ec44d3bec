#pragma once

// A unit access whose answers a test sets field by field; an empty field is a
// failed read. Writes are recorded, and a write can be refused.

#include "controlpanel/model/ControlPanelDeviceIfc.h"

#include <stdexcept>
#include <string>

namespace linqora::controlpanel_model::testing
{
class FakeControlPanelDevice : public ControlPanelDeviceIfc
{
public:
    int productType = 8;
    std::optional<std::string> name = "Studio";
    std::optional<uint64_t> uid = 0x1234;
    std::optional<OsVersion> osVersion = OsVersion{7, "1.30"};
    std::optional<std::string> driverVersion = "2.25.3";
    std::optional<uint32_t> inputBitDepth = 24;
    std::optional<uint32_t> outputBitDepth = 16;
    std::optional<ChannelMaps> channelMaps =
        ChannelMaps{{0xA0, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x20, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    // Answers of the next writes, in order; a write beyond them succeeds.
    std::vector<bool> writeAnswers;
    std::vector<StreamSettings> written;
    // As the driver's access does: a write of a depth other than 16, 24 and
    // 32 bits throws.
    bool throwsOnUnknownBitDepths = false;

    int getProductType() override { return productType; }
    std::optional<std::string> getName() override { return name; }
    bool setName(const std::string& text) override
    {
        name = text;
        return true;
    }
    std::optional<uint64_t> getUid() override { return uid; }
    std::optional<OsVersion> getOsVersion() override { return osVersion; }
    std::optional<std::string> getDriverVersion() override { return driverVersion; }
    std::optional<uint32_t> getInputBitDepth() override { return inputBitDepth; }
    std::optional<uint32_t> getOutputBitDepth() override { return outputBitDepth; }
    std::optional<ChannelMaps> getChannelMaps() override { return channelMaps; }
    bool setStreamSettings(const StreamSettings& settings) override
    {
        for (const int bits : {settings.inputBitDepth, settings.outputBitDepth})
            if (throwsOnUnknownBitDepths && bits != 16 && bits != 24 && bits != 32)
                throw std::runtime_error("Unknown bit depth: " + std::to_string(bits));
        written.push_back(settings);
        const size_t index = written.size() - 1;
        const bool accepted = index >= writeAnswers.size() || writeAnswers[index];
        if (accepted)
        {
            // The unit now reports what it took, its maps in 8 places.
            ChannelMaps maps{settings.fromDevice, settings.toDevice};
            maps.input.resize(8, kEmptyCode);
            maps.output.resize(8, kEmptyCode);
            channelMaps = maps;
            inputBitDepth = static_cast<uint32_t>(settings.inputBitDepth);
            outputBitDepth = static_cast<uint32_t>(settings.outputBitDepth);
        }
        return accepted;
    }
    DeviceLevels getLevels() override { return {}; }
    bool isReady() override { return true; }
    bool setTransferTiming(uint64_t timing) override
    {
        timings.push_back(timing);
        return true;
    }
    std::vector<uint64_t> timings;
};
// Events of the test's own making; what the manager asks of it is recorded.
struct FakeCreator : ControlPanelDeviceCreatorIfc
{
    Listener* listener = nullptr;
    int* stops = nullptr;
    int noOperations = 0;

    void setListener(Listener* newListener) override { listener = newListener; }
    void start() override {}
    void stop() override
    {
        if (stops != nullptr)
            ++*stops;
    }
    void noOperation() override { ++noOperations; }
    std::vector<int> getSupportedBufferSizes() override { return {}; }
    int getNumPerformanceModes() override { return 0; }
    std::string getPerformanceModeName(int) override { return {}; }
    int getPerformanceModeId(int index) override { return index; }
    std::optional<int> getCurrentPerformanceMode() override { return std::nullopt; }
    bool setPerformanceMode(int) override { return true; }
    float getExpectedInputLatencyMs() override { return 0.0f; }
    float getExpectedOutputLatencyMs() override { return 0.0f; }
};

} // namespace linqora::controlpanel_model::testing
