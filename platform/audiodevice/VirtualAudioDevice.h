#pragma once

// [host] A clock-paced audio output device for the standalone programs, where
// a machine has no sound card (build machines, tests): the device type
// "Virtual", offered after the system's own types. Its devices play into a
// meter instead of a loudspeaker: the peak and the zero-crossing frequency of
// each output channel, measured on the audio thread and logged once a second,
// so a test or a person can tell that a tone arrived and at what pitch.
//
// A bench holds what its devices are and how they behave: the device list,
// the pacing (a clock thread that calls back every buffer period, or steps a
// test gives on its own thread), and the faults a real interface shows (a
// device that cannot be opened, one that stops by itself as an unplugged one
// does). The device type and every device it creates share the bench.
//
// Threads: the clock thread runs the callback and writes the meter (atomics,
// no allocation, no lock); open, close, start and stop come from the message
// thread. In stepped pacing the stepping thread takes the place of the clock
// thread, and a lock between it and start/stop is uncontended in practice.

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::audiodevice
{
inline constexpr const char* kVirtualTypeName = "Virtual";

struct VirtualDeviceDescription
{
    juce::String name;
    int outputChannels = 2;
    juce::Array<int> bufferSizes{64, 128, 256, 512, 1024};
    juce::Array<double> sampleRates{44100.0, 48000.0};
    bool controlPanel = false;
};

// The devices the program offers: two outputs, twelve outputs, buffers from
// 512 samples only, and one with a control panel.
std::vector<VirtualDeviceDescription> standardVirtualDevices();

struct MeterReading
{
    float peak = 0.0f;        // linear, of the last full second
    double frequency = 0.0;   // Hz, from the positive-going zero crossings of the last second
    bool measured = false;    // false until one second has been played
};

class VirtualAudioDevice;

class VirtualAudioBench
{
public:
    enum class Pacing
    {
        clock,  // a thread calls back every buffer period
        stepped // nothing plays until step()
    };

    explicit VirtualAudioBench(std::vector<VirtualDeviceDescription> devices = standardVirtualDevices(),
                               Pacing pacing = Pacing::clock);
    ~VirtualAudioBench();

    const std::vector<VirtualDeviceDescription>& devices() const { return deviceList; }
    Pacing pacing() const { return pacingMode; }

    // The next opens of `deviceName` fail with `error` (until cleared with an empty error).
    void setOpenFault(const juce::String& deviceName, const juce::String& error);
    juce::String openFault(const juce::String& deviceName) const;

    // What the control panel reports when shown: whether it changed anything.
    void setControlPanelChangesSettings(bool changes) { controlPanelChanges = changes; }
    bool controlPanelChangesSettings() const { return controlPanelChanges; }
    int controlPanelShows() const { return controlPanelShown; }

    // Stepped pacing: runs `blocks` callbacks of the playing device on this
    // thread. False when no device plays.
    bool step(int blocks = 1);
    // Steps the playing device through `seconds` of audio at its rate.
    bool stepSeconds(double seconds);

    // The playing device stops by itself, as an unplugged interface does: its
    // callback learns that it stopped; opening it again works.
    bool stopPlayingDeviceByItself();

    // The meter of the device that plays or last played; channel counts from 0.
    MeterReading meter(int channel) const;
    juce::String playingDeviceName() const;
    int opens() const { return openCount; }

private:
    friend class VirtualAudioDevice;
    void attach(VirtualAudioDevice*);
    void detach(VirtualAudioDevice*);
    void noteShown() { ++controlPanelShown; }

    std::vector<VirtualDeviceDescription> deviceList;
    Pacing pacingMode;
    mutable std::mutex lock; // guards faults and the playing device's pointer
    std::vector<std::pair<juce::String, juce::String>> openFaults;
    VirtualAudioDevice* playing = nullptr;
    std::atomic<bool> controlPanelChanges{false};
    std::atomic<int> controlPanelShown{0};
    std::atomic<int> openCount{0};

    // Written by the playing device's callback only, read from anywhere.
    static constexpr int kMeterChannels = 16;
    struct ChannelMeter
    {
        std::atomic<float> peak{0.0f};
        std::atomic<double> frequency{0.0};
        std::atomic<bool> measured{false};
    };
    std::array<ChannelMeter, kMeterChannels> meters;
};

// The device type "Virtual" over a bench.
class VirtualAudioDeviceType : public juce::AudioIODeviceType
{
public:
    explicit VirtualAudioDeviceType(std::shared_ptr<VirtualAudioBench> bench);

    void scanForDevices() override {}
    juce::StringArray getDeviceNames(bool wantInputNames = false) const override;
    int getDefaultDeviceIndex(bool forInput) const override;
    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice(const juce::String& outputDeviceName,
                                      const juce::String& inputDeviceName) override;

private:
    std::shared_ptr<VirtualAudioBench> bench;
};
} // namespace linqora::audiodevice
