#pragma once

// LinqoraAsioDriver: the object an audio host creates through COM when it
// picks a unit as its sound card. Which model it drives follows from the
// module's file name; it answers the host only as that model's class.
//
// It opens one unit's "usbmessages" and "audio" clients itself, lets the host
// make double buffers for any of the unit's channels, runs the host's buffer
// switch on the audio client's thread and converts between the unit's 48 kHz
// and the host's 44.1, 48 or 96 kHz. It asks the host for a reset when the
// opened unit goes, when a suitable unit comes while none is open, and when
// the shared "AsioBufferSize" preference changes.
//
// Threads: the host's thread calls IASIO; the audio thread calls
// onAudioBuffer, the converter and hostBufferReady (and with them the host's
// buffer switch); the preferences' reload thread calls
// globalPreferencesChanged; the driver's own "asio notifications" thread
// pumps the discovery, so arrivals and removals come from there (a host lends
// its driver no message loop). start, stop and the preference path run under
// one driver mutex; reset requests go out after it is released. Nothing on
// the audio path locks, allocates or logs.

#include "asio/AsioModelIdentity.h"
#include "asio/dsp/FormatConverterIfc.h"
#include "engine/device/WindowsAudioClient.h"
#include "engine/device/WindowsDeviceDiscovery.h"
#include "engine/device/WindowsUsbMessageClient.h"
#include "foundation/GlobalPreferences.h"
#include "platform/asio/Asio.h"

#include <atomic>
#include <functional>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linqora::asio
{
class LinqoraAsioDriver : public asiocom::IASIO,
                          public asiocom::CUnknown,
                          private engine_device::WindowsAudioClient::Client,
                          private engine_device::WindowsDeviceDiscovery::Client,
                          private engine_device::WindowsUsbMessageClient::MessageListener,
                          private foundation::GlobalPreferencesIfc::Listener,
                          private asio_dsp::FormatConverterIfc::CallbackIfc
{
public:
    // What a host never gives but a test does.
    struct Options
    {
        // The model; 0 takes it from the module's file name.
        int productType = 0;
        // The preferences' poll clock; the system's when empty.
        foundation::GlobalPreferences::Hooks preferencesHooks;
        // The control panel program; empty for the one beside the module.
        std::string controlPanelPath;
        // Opens the unit's usbmessages and audio clients in place of the
        // discovery (a test that has one refused); none: the discovery.
        std::function<std::optional<win32io::Handle>(engine_device::DeviceId, const std::string&,
                                                     engine_device::WindowsDeviceDiscovery::ClientKind)>
            openClient;
    };

    // The buffer size taken when "AsioBufferSize" is off the grid or range
    // that the unit and the converters serve.
    static constexpr int kDefaultBufferSize = 128;
    static constexpr int kMinBufferSize = 32;
    static constexpr int kMaxBufferSize = 512;
    static constexpr int kBufferSizeGranularity = 32;
    // The control panel's file name, in the folder of the driver module.
    static constexpr const char* kControlPanelName = "linqora-controlpanel";

    // outer: the aggregating object, or null for none.
    explicit LinqoraAsioDriver(asiocom::IUnknown* outer);
    LinqoraAsioDriver(asiocom::IUnknown* outer, Options options);
    ~LinqoraAsioDriver() override;

    // The live driver objects of this module.
    static long liveObjectCount();

    asiocom::HRESULT QueryInterface(const asiocom::IID& iid, void** object) override;
    asiocom::ULONG AddRef() override;
    asiocom::ULONG Release() override;

    asiocom::ASIOBool init(void* sysHandle) override;
    void getDriverName(char* name) override;
    int32_t getDriverVersion() override;
    void getErrorMessage(char* text) override;
    asiocom::ASIOError start() override;
    asiocom::ASIOError stop() override;
    asiocom::ASIOError getChannels(int32_t* numInputChannels, int32_t* numOutputChannels) override;
    asiocom::ASIOError getLatencies(int32_t* inputLatency, int32_t* outputLatency) override;
    asiocom::ASIOError getBufferSize(int32_t* minSize, int32_t* maxSize, int32_t* preferredSize,
                                     int32_t* granularity) override;
    asiocom::ASIOError canSampleRate(asiocom::ASIOSampleRate sampleRate) override;
    asiocom::ASIOError getSampleRate(asiocom::ASIOSampleRate* sampleRate) override;
    asiocom::ASIOError setSampleRate(asiocom::ASIOSampleRate sampleRate) override;
    asiocom::ASIOError getClockSources(asiocom::ASIOClockSource* clocks, int32_t* numSources) override;
    asiocom::ASIOError setClockSource(int32_t reference) override;
    asiocom::ASIOError getSamplePosition(asiocom::ASIOSamples* samplePosition,
                                         asiocom::ASIOTimeStamp* timeStamp) override;
    asiocom::ASIOError getChannelInfo(asiocom::ASIOChannelInfo* info) override;
    asiocom::ASIOError createBuffers(asiocom::ASIOBufferInfo* bufferInfos, int32_t numChannels, int32_t bufferSize,
                                     asiocom::ASIOCallbacks* callbacks) override;
    asiocom::ASIOError disposeBuffers() override;
    asiocom::ASIOError controlPanel() override;
    asiocom::ASIOError future(int32_t selector, void* opt) override;
    asiocom::ASIOError outputReady() override;

    // Its own class id gives the IASIO face, IUnknown's the CUnknown face.
    asiocom::HRESULT NonDelegatingQueryInterface(const asiocom::IID& iid, void** object) override;

    int getProductType() const { return productType; }
    bool isRunning() const { return running.load(); }
    uint64_t getActiveDeviceId() const { return activeDeviceId.load(); }

    // Wakes the preferences' poll (a test that moved their clock).
    void wakePreferencesPoll() { preferences->notify(); }

    // A buffer size the driver can serve: a multiple of 32 from 32 to 512.
    static bool isServableBufferSize(int frames);

private:
    void onAudioBuffer(uint32_t numFrames, uint32_t numInputs, const int32_t* inputs, uint32_t numOutputs,
                       int32_t* outputs, uint64_t timeStamp,
                       const engine_device::WindowsAudioClient::PrivateArea& fromDevice,
                       const engine_device::WindowsAudioClient::PrivateArea& toDevice, uint32_t& gain) override;
    void onDeviceAdded(engine_device::DeviceId deviceId) override;
    void onDeviceDetached(engine_device::DeviceId deviceId) override;
    void onChannelMapChanged() override {}
    void onDeviceNameChanged() override {}
    void onWakeupFromSleepMode() override {}
    void onLatencyChanged() override {}
    void globalPreferencesChanged() override;
    void hostBufferReady(int bufferIndex, uint64_t systemTimeNs, uint64_t samplePosition) override;

    asiocom::ASIOError startLocked();
    void stopLocked();
    bool openUnit(engine_device::DeviceId id, const std::string& path);
    std::optional<win32io::Handle> openUnitClient(engine_device::DeviceId id, const std::string& path,
                                                  engine_device::WindowsDeviceDiscovery::ClientKind kind);
    bool createFormatConverter();
    void updateLatencies();
    void requestReset();
    void freeBuffers();
    void reapControlPanels();

    DriverLoggerHolder loggerHolder;
    std::unique_ptr<foundation::GlobalPreferences> preferences;
    const int productType;
    const std::string controlPanelPath;
    const decltype(Options::openClient) openClient;
    std::unique_ptr<engine_device::WindowsAudioClient> audioClient;
    std::unique_ptr<engine_device::WindowsUsbMessageClient> usbMessageClient;
    std::unique_ptr<engine_device::WindowsDeviceDiscovery> discovery;
    std::thread notificationThread;
    std::atomic<bool> notificationsEnd{false};
    std::atomic<uint64_t> activeDeviceId{0};
    int32_t numChannelsFromDevice = 0;
    int32_t numChannelsToDevice = 0;
    // Written by the audio thread, read by the host's.
    std::atomic<uint64_t> samplePosition{0};
    std::atomic<uint64_t> systemTime{0};
    asiocom::ASIOSampleRate sampleRate = 48000.0;
    std::atomic<asiocom::ASIOCallbacks*> callback{nullptr};
    asiocom::ASIOTime asioTime{};
    std::unique_ptr<asio_dsp::FormatConverterIfc> converter;
    std::vector<std::unique_ptr<int32_t[]>> bufferStorage;
    std::vector<asio_dsp::BufferPair> inputBuffers;
    std::vector<asio_dsp::BufferPair> outputBuffers;
    std::vector<int> activeInputs;
    std::vector<int> activeOutputs;
    std::vector<int> inactiveOutputs;
    std::atomic<int> bufferSize{kDefaultBufferSize};
    int32_t inputLatency = 0;
    int32_t outputLatency = 0;
    int activeInputCount = 0;
    int activeOutputCount = 0;
    bool initialised = false;
    std::atomic<bool> running{false};
    bool useTimeInfo = false;
    // start, stop and the preference path.
    std::mutex driverMutex;
    // Control panels this object started and has not yet seen end.
    std::vector<int> controlPanels;
};

// The factory's creation routine: a new driver with the outer unknown, given
// as its CUnknown face; the result argument is not written.
asiocom::CUnknown* createLinqoraAsioDriver(asiocom::IUnknown* outer, asiocom::HRESULT* result);

// The name future() logs for a selector ("unknown selector" for others).
const char* futureSelectorName(int32_t selector);
} // namespace linqora::asio
