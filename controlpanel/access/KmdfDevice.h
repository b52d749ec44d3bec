#pragma once

// One attached unit as the control panel reaches it: the driver's
// "properties" client (a plain handle) for identity and naming, and its
// "settings" client (overlapped, in a StreamSettingsClient) for the stream.
// Every operation is synchronous on the calling thread (the message thread).

#include "controlpanel/access/StreamSettingsClient.h"
#include "controlpanel/model/ControlPanelDeviceIfc.h"

#include <memory>

namespace linqora::controlpanel_access
{
namespace controlpanel_model = linqora::controlpanel_model;

class KmdfDevice : public controlpanel_model::ControlPanelDeviceIfc
{
public:
    static constexpr size_t kMaxNameLength = 31;
    static constexpr size_t kMaxMapEntries = 8;

    // Owns both.
    KmdfDevice(win32io::Handle propertiesHandle, std::unique_ptr<StreamSettingsClient> settingsClient);
    ~KmdfDevice() override;
    KmdfDevice(const KmdfDevice&) = delete;
    KmdfDevice& operator=(const KmdfDevice&) = delete;

    int getProductType() override;
    std::optional<std::string> getName() override;
    bool setName(const std::string& name) override;
    std::optional<uint64_t> getUid() override;
    std::optional<controlpanel_model::OsVersion> getOsVersion() override;
    std::optional<std::string> getDriverVersion() override;
    std::optional<uint32_t> getInputBitDepth() override;
    std::optional<uint32_t> getOutputBitDepth() override;
    // A bit depth the driver should never report is logged and gives no
    // maps: the readiness test and every re-read call this on the message
    // thread, where an exception would end the program.
    std::optional<controlpanel_model::ChannelMaps> getChannelMaps() override;
    // Throws std::runtime_error for a bit depth other than 16, 24 and 32.
    bool setStreamSettings(const controlpanel_model::StreamSettings& settings) override;
    controlpanel_model::DeviceLevels getLevels() override;
    bool isReady() override { return true; }
    bool setTransferTiming(uint64_t timing) override;

    // The driver's version text on a properties handle, as getDriverVersion.
    static std::optional<std::string> readDriverVersion(win32io::Handle propertiesHandle);

private:
    win32io::Handle properties;
    std::unique_ptr<StreamSettingsClient> settings;
    engine_device::RepeatedCallLog inputLevelsLog{"IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS"};
    engine_device::RepeatedCallLog outputLevelsLog{"IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS"};
};
} // namespace linqora::controlpanel_access
