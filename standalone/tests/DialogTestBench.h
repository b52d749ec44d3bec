#pragma once

// A device manager on the virtual device type alone, stepped by the test, for
// the settings dialog's tests.

#include "platform/audiodevice/VirtualAudioDevice.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace linqora::vostrel::testing
{
struct DialogTestBench
{
    DialogTestBench()
    {
        auto devices = audiodevice::standardVirtualDevices();
        // A device that reports no rate, as some drivers do before they run.
        devices.push_back({"Virtual Unclocked", 2, {128, 256}, {}, false});
        bench = std::make_shared<audiodevice::VirtualAudioBench>(devices, audiodevice::VirtualAudioBench::Pacing::stepped);
        manager.addAudioDeviceType(std::make_unique<audiodevice::VirtualAudioDeviceType>(bench));
        manager.initialise(0, 2, nullptr, true);
    }

    juce::String open(const juce::String& device, double rate = 44100.0, int bufferSize = 128)
    {
        auto setup = manager.getAudioDeviceSetup();
        setup.outputDeviceName = device;
        setup.sampleRate = rate;
        setup.bufferSize = bufferSize;
        setup.useDefaultOutputChannels = true;
        return manager.setAudioDeviceSetup(setup, true);
    }

    std::shared_ptr<audiodevice::VirtualAudioBench> bench;
    juce::AudioDeviceManager manager;
};
} // namespace linqora::vostrel::testing
