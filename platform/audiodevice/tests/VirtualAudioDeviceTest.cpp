/*
 * Drives the virtual audio device through JUCE's device interface and checks what the callback and
 * the bench's meter observe. openDevice builds a bench, a device type sharing it and one opened
 * device. A test then starts a SineCallback, advances the bench by blocks or seconds, and compares
 * the readings with the tone it asked for. A step is expected to answer false unless a device is
 * playing, so open and start come first. One test uses clock pacing instead, where blocks arrive
 * without being asked for.
 */
#include "platform/audiodevice/VirtualAudioDevice.h"

#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>

namespace linqora::audiodevice
{
namespace
{
// Plays a sine into every output and counts what the device says.
class SineCallback : public juce::AudioIODeviceCallback
{
public:
    SineCallback(double frequencyToPlay, float levelToPlay) : frequency(frequencyToPlay), level(levelToPlay) {}

    void audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs, int numOutputs,
                                          int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto value = level * static_cast<float>(std::sin(phase));
            // The phase advances once per sample, outside the channel loop, so every channel gets
            // the same value. It also carries over between blocks: 1000 Hz at 48000 takes 48
            // samples a cycle, so a block of 128 ends partway through its third cycle, and
            // restarting at zero would put a jump in the wave.
            phase += juce::MathConstants<double>::twoPi * frequency / rate;
            for (int channel = 0; channel < numOutputs; ++channel)
                outputs[channel][i] = value;
        }
        ++blocks;
        lastChannels = numOutputs;
    }
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override
    {
        // The tone is only right at the device's real rate. With the 48000 default left in place,
        // a 1000 Hz tone played at 44100 would come out as 918.75 Hz.
        rate = device->getCurrentSampleRate();
        ++starts;
    }
    void audioDeviceStopped() override { ++stops; }

    double frequency;
    float level;
    double rate = 48000.0;
    double phase = 0.0;
    // The counters are atomic because the clock test reads them while callbacks may still be
    // arriving. The phase and rate are touched by the callback methods alone.
    std::atomic<int> blocks{0};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> lastChannels{0};
};

// Members are destroyed in reverse order, so the device goes before the type that created it, and
// this holder's share of the bench goes last.
struct Opened
{
    std::shared_ptr<VirtualAudioBench> bench;
    std::unique_ptr<VirtualAudioDeviceType> type;
    std::unique_ptr<juce::AudioIODevice> device;
};

// An unknown name leaves the device null and skips the open. A failed open is recorded as a test
// failure, but the device is still returned.
Opened openDevice(const juce::String& name, double rate, int bufferSize, int outputs = 2,
                  VirtualAudioBench::Pacing pacing = VirtualAudioBench::Pacing::stepped)
{
    Opened result;
    result.bench = std::make_shared<VirtualAudioBench>(standardVirtualDevices(), pacing);
    result.type = std::make_unique<VirtualAudioDeviceType>(result.bench);
    result.device.reset(result.type->createDevice(name, {}));
    if (result.device != nullptr)
    {
        juce::BigInteger channels;
        // Sets bits 0 to outputs - 1, so 12 outputs set bits 0 to 11. The empty set passed to open
        // asks for no inputs.
        channels.setRange(0, outputs, true);
        EXPECT_EQ(result.device->open({}, channels, rate, bufferSize), "");
    }
    return result;
}
} // namespace

TEST(VirtualAudioDeviceTest, TheTypeOffersItsDevicesWithTheirChannelsSizesAndPanels)
{
    struct Case
    {
        const char* name;
        int outputs;
        int smallestBuffer;
        bool panel;
    };
    VirtualAudioDeviceType type(std::make_shared<VirtualAudioBench>());
    EXPECT_EQ(type.getTypeName(), "Virtual");
    EXPECT_EQ(type.getDeviceNames(true).size(), 0) << "outputs only";
    EXPECT_EQ(type.getDefaultDeviceIndex(false), 0);
    for (const auto& [name, outputs, smallestBuffer, panel] :
         std::vector<Case>{{"Virtual Output", 2, 64, false},
                           {"Virtual 12 Outputs", 12, 64, false},
                           {"Virtual Large Buffers", 2, 512, false},
                           {"Virtual Output With Panel", 2, 64, true}})
    {
        ASSERT_TRUE(type.getDeviceNames().contains(name)) << name;
        std::unique_ptr<juce::AudioIODevice> device(type.createDevice(name, {}));
        ASSERT_NE(device, nullptr) << name;
        EXPECT_EQ(device->getOutputChannelNames().size(), outputs) << name;
        EXPECT_EQ(device->getAvailableBufferSizes().getFirst(), smallestBuffer) << name;
        EXPECT_EQ(device->hasControlPanel(), panel) << name;
        // The index of a created device must match the position of its name in the list.
        EXPECT_EQ(type.getIndexOfDevice(device.get(), false), type.getDeviceNames().indexOf(name));
    }
    EXPECT_EQ(type.createDevice("Not There", {}), nullptr);
}

TEST(VirtualAudioDeviceTest, OpenTakesTheAskedChannelsAndTheNearestOfferedSize)
{
    auto twelve = openDevice("Virtual 12 Outputs", 48000.0, 128, 12);
    EXPECT_EQ(twelve.device->getActiveOutputChannels().countNumberOfSetBits(), 12);
    EXPECT_EQ(twelve.device->getCurrentBufferSizeSamples(), 128);

    auto large = openDevice("Virtual Large Buffers", 44100.0, 256);
    // The 256 asked for lies below the smallest size this device offers, so 512 is taken.
    EXPECT_EQ(large.device->getCurrentBufferSizeSamples(), 512);
    EXPECT_EQ(large.device->getCurrentSampleRate(), 44100.0);
}

TEST(VirtualAudioDeviceTest, AnOpenFaultFailsEveryOpenUntilCleared)
{
    auto bench = std::make_shared<VirtualAudioBench>();
    VirtualAudioDeviceType type(bench);
    std::unique_ptr<juce::AudioIODevice> device(type.createDevice("Virtual Output", {}));
    bench->setOpenFault("Virtual Output", "Device busy");
    juce::BigInteger stereo;
    stereo.setRange(0, 2, true);
    EXPECT_EQ(device->open({}, stereo, 48000.0, 128), "Device busy");
    EXPECT_FALSE(device->isOpen());
    EXPECT_EQ(device->open({}, stereo, 48000.0, 128), "Device busy");
    // An empty text clears the fault.
    bench->setOpenFault("Virtual Output", {});
    EXPECT_EQ(device->open({}, stereo, 48000.0, 128), "");
    EXPECT_TRUE(device->isOpen());
    // Three opens were tried, and only the one that succeeded is counted.
    EXPECT_EQ(bench->opens(), 1);
}

// The meter is what tells a test the tone reached the outputs: its frequency
// and level must hold at both rates the program offers.
TEST(VirtualAudioDeviceTest, TheMeterReadsTheFrequencyAndPeakOfEachSecondPlayed)
{
    struct Case
    {
        double rate;
        int bufferSize;
        double frequency;
        float level;
    };
    for (const auto& [rate, bufferSize, frequency, level] :
         std::vector<Case>{{44100.0, 128, 1000.0, 0.5f}, {48000.0, 256, 440.0, 0.25f}, {48000.0, 64, 5000.0, 1.0f}})
    {
        // Each case gets a fresh bench and device, so no reading is left over from the case
        // before.
        auto opened = openDevice("Virtual Output", rate, bufferSize);
        SineCallback sine(frequency, level);
        opened.device->start(&sine);
        EXPECT_FALSE(opened.bench->meter(0).measured) << "nothing measured before a whole second";
        // A second need not be a whole number of blocks: 48000 / 256 is 187.5, so the first second
        // ends in the middle of a block.
        ASSERT_TRUE(opened.bench->stepSeconds(2.0));
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto reading = opened.bench->meter(channel);
            ASSERT_TRUE(reading.measured) << rate;
            // The tolerance is a thousandth of the tone, 1 Hz at 1000 Hz, while the peak may be
            // off by a hundredth of its level.
            EXPECT_NEAR(reading.frequency, frequency, frequency * 1e-3) << rate;
            EXPECT_NEAR(reading.peak, level, level * 0.01f) << rate;
        }
        EXPECT_EQ(opened.bench->playingDeviceName(), "Virtual Output");
        opened.device->stop();
        EXPECT_EQ(sine.stops, 1);
        EXPECT_FALSE(opened.bench->step()) << "a stopped device plays nothing";
    }
}

TEST(VirtualAudioDeviceTest, ADeviceThatStopsByItselfTellsItsCallbackAndOpensAgain)
{
    auto opened = openDevice("Virtual Output", 48000.0, 128);
    SineCallback sine(1000.0, 0.5f);
    opened.device->start(&sine);
    ASSERT_TRUE(opened.bench->step(3));
    EXPECT_EQ(sine.blocks, 3);

    // Nobody calls stop here, yet the callback must hear of it once and the device must no longer
    // count as playing.
    ASSERT_TRUE(opened.bench->stopPlayingDeviceByItself());
    EXPECT_EQ(sine.stops, 1);
    EXPECT_FALSE(opened.device->isPlaying());
    EXPECT_FALSE(opened.bench->step());

    juce::BigInteger stereo;
    stereo.setRange(0, 2, true);
    ASSERT_EQ(opened.device->open({}, stereo, 48000.0, 128), "");
    opened.device->start(&sine);
    // The same callback is used again and its counters run on, so 2 means one start before the
    // stop and one after.
    EXPECT_EQ(sine.starts, 2);
    EXPECT_TRUE(opened.bench->step());
    EXPECT_EQ(sine.lastChannels, 2);
}

TEST(VirtualAudioDeviceTest, TheClockCallsBackOnItsOwnUntilStopped)
{
    auto opened = openDevice("Virtual Output", 48000.0, 64, 2, VirtualAudioBench::Pacing::clock);
    SineCallback sine(1000.0, 0.5f);
    opened.device->start(&sine);
    // 750 blocks a second; a few dozen arrive however busy the machine is.
    EXPECT_TRUE(testsupport::waitFor([&] { return sine.blocks >= 40; }));
    // Closing without a stop must also end playback and tell the callback. It has to happen before
    // the test returns, because sine is declared after opened and is therefore destroyed first,
    // while the clock could still be calling it.
    opened.device->close();
    const int afterClose = sine.blocks;
    EXPECT_EQ(sine.stops, 1);
    EXPECT_FALSE(opened.device->isPlaying());
    EXPECT_EQ(sine.blocks, afterClose) << "no callback after close";
}
} // namespace linqora::audiodevice
