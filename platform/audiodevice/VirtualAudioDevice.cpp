/*
 * Plays audio callbacks into a meter, with a bench that controls the device from outside. open
 * settles rate, buffer size and active channels; start publishes the callback and attaches the
 * device to the bench; then runClock or the bench's step calls processBlock, which runs the
 * callback and measures its output. Once per second of audio, measure publishes peak and frequency
 * to the bench, where meter and the log timer read them. Two locks are involved, and step takes
 * the bench's lock before the device's stepLock, so no code may take the bench's lock while
 * holding stepLock.
 */
#include "platform/audiodevice/VirtualAudioDevice.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>

namespace linqora::audiodevice
{
// The order counts: getDefaultDeviceIndex offers the first entry as the default.
std::vector<VirtualDeviceDescription> standardVirtualDevices()
{
    std::vector<VirtualDeviceDescription> devices;
    devices.push_back({"Virtual Output", 2, {64, 128, 256, 512, 1024}, {44100.0, 48000.0}, false});
    devices.push_back({"Virtual 12 Outputs", 12, {64, 128, 256, 512, 1024}, {44100.0, 48000.0}, false});
    devices.push_back({"Virtual Large Buffers", 2, {512, 1024, 2048}, {44100.0, 48000.0}, false});
    devices.push_back({"Virtual Output With Panel", 2, {64, 128, 256, 512, 1024}, {44100.0, 48000.0, 96000.0}, true});
    return devices;
}

// One device of the bench. The audio side (processBlock) runs on the clock
// thread or the stepping thread; everything else on the message thread.
class VirtualAudioDevice : public juce::AudioIODevice, private juce::Timer
{
public:
    VirtualAudioDevice(std::shared_ptr<VirtualAudioBench> benchToUse, VirtualDeviceDescription descriptionToUse)
        : juce::AudioIODevice(descriptionToUse.name, kVirtualTypeName),
          bench(std::move(benchToUse)),
          description(std::move(descriptionToUse))
    {
    }

    // Joins the clock thread and stops the timer before the members they use are destroyed.
    ~VirtualAudioDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override
    {
        juce::StringArray names;
        for (int i = 1; i <= description.outputChannels; ++i)
            names.add("Output " + juce::String(i));
        return names;
    }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return description.sampleRates; }
    juce::Array<int> getAvailableBufferSizes() override { return description.bufferSizes; }
    int getDefaultBufferSize() override
    {
        return description.bufferSizes.contains(512) ? 512 : description.bufferSizes.getFirst();
    }

    juce::String open(const juce::BigInteger&, const juce::BigInteger& outputChannels, double sampleRate,
                      int bufferSizeSamples) override
    {
        close();
        // Asked after close, so a refused open leaves the device closed. On success this also
        // clears the error of an earlier attempt.
        lastError = bench->openFault(description.name);
        if (lastError.isNotEmpty())
            return lastError;

        // An unsupported rate is no error: 96000 asked of a device with 44100 and 48000 gives
        // 44100, and getCurrentSampleRate tells the caller.
        rate = sampleRate > 0.0 && description.sampleRates.contains(sampleRate) ? sampleRate
                                                                               : description.sampleRates.getFirst();
        bufferSize = nearestBufferSize(bufferSizeSamples);
        activeOutputs = outputChannels;
        // Drops requested channels the device does not have. With 2 outputs and bits 0 to 3 set,
        // bits 2 and up are cleared. An empty request has highest bit -1, which makes the length
        // 0.
        activeOutputs.setRange(description.outputChannels, std::max(0, activeOutputs.getHighestBit() + 1), false);

        // The callback sees the active channels packed together: with outputs 0 and 5 active, rows
        // 0 and 1 of the buffer belong to them, and this list leads back from row to output.
        activeChannelIndex.clear();
        for (int channel = 0; channel < description.outputChannels; ++channel)
            if (activeOutputs[channel])
                activeChannelIndex.push_back(channel);
        // Keeps one row even with no active output; the callback then still gets 0 channels,
        // because `pointers` stays empty.
        buffer.setSize(std::max<int>(1, static_cast<int>(activeChannelIndex.size())), bufferSize);
        pointers.assign(activeChannelIndex.size(), nullptr);
        // Taken after setSize, which may move the samples; the buffer must keep its size until the
        // next open.
        for (size_t i = 0; i < activeChannelIndex.size(); ++i)
            pointers[i] = buffer.getWritePointer(static_cast<int>(i));
        // Indexed by the device's output number, not by buffer row, so it covers inactive outputs
        // too.
        meterState.assign(static_cast<size_t>(description.outputChannels), {});

        opened = true;
        ++bench->openCount;
        return {};
    }

    void close() override
    {
        stop();
        opened = false;
    }

    bool isOpen() override { return opened; }

    // Does nothing on a closed device, without a callback or while already playing; to change the
    // callback, stop first.
    void start(juce::AudioIODeviceCallback* newCallback) override
    {
        if (!opened || newCallback == nullptr || isPlaying())
            return;
        // The callback prepares itself before any block can reach it. stepLock is not held here,
        // so it may ask isPlaying, which takes that lock.
        newCallback->audioDeviceAboutToStart(this);
        // Clears all of the bench's channels, so a device with fewer outputs does not show
        // readings of the one before.
        for (auto& meter : bench->meters)
            meter.measured = false;
        for (auto& state : meterState)
            state = {};
        {
            const std::lock_guard guard(stepLock);
            callback = newCallback;
        }
        // Comes after stepLock is released, to keep the lock order. From here on step can reach
        // the device.
        bench->attach(this);
        if (bench->pacing() == VirtualAudioBench::Pacing::clock)
        {
            // The last stop left this true; the clock thread would end at once if it were not
            // reset before the thread starts.
            quit = false;
            clockThread = std::thread([this] { runClock(); });
        }
        startTimer(1000);
    }

    void stop() override
    {
        // Once this returns, no block is running and none can begin, so the callback hears of the
        // stop after its last block. A second stop gets null and tells nobody.
        auto* stopped = detachCallback();
        if (stopped != nullptr)
            stopped->audioDeviceStopped();
    }

    // As an unplugged interface: the callback hears that the device stopped,
    // but nobody asked it to.
    void stopByItself() { stop(); }

    // Waits for a block in progress. The audio callback must not call it, as processBlock holds
    // the same non-recursive lock around the callback.
    bool isPlaying() override
    {
        const std::lock_guard guard(stepLock);
        return callback != nullptr;
    }

    juce::String getLastError() override { return lastError; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    bool hasControlPanel() const override { return description.controlPanel; }
    bool showControlPanel() override
    {
        // The panel is only counted; whether it reports changed settings is the bench's choice.
        bench->noteShown();
        return bench->controlPanelChangesSettings();
    }

    // One buffer period of audio, on the clock or stepping thread.
    void processBlock()
    {
        // Held for the whole block, so detachCallback cannot take the callback away while it runs.
        const std::lock_guard guard(stepLock);
        if (callback == nullptr)
            return;
        // Outputs the callback leaves untouched are then measured as silence, not as the previous
        // block.
        buffer.clear();
        const juce::AudioIODeviceCallbackContext context{};
        callback->audioDeviceIOCallbackWithContext(nullptr, 0, pointers.data(), static_cast<int>(pointers.size()),
                                                   bufferSize, context);
        for (size_t i = 0; i < activeChannelIndex.size(); ++i)
            measure(activeChannelIndex[i], pointers[i]);
    }

    // For example, 512 samples at 48000 Hz are about 10.7 ms; 0 before the first open.
    double blockSeconds() const { return rate > 0.0 ? bufferSize / rate : 0.0; }

private:
    // The audio side's own counting per channel, published once per second.
    struct MeterState
    {
        float peak = 0.0f;
        // Carried over blocks and seconds, so a crossing right at a seam is found.
        float previous = 0.0f;
        int crossings = 0;
        // In samples from the start of the second; means something only once `crossings` is above
        // 0.
        double firstCrossing = 0.0;
        double lastCrossing = 0.0;
        long long position = 0; // samples into the current second
    };

    // Starts from the default, which also answers a request of 0 or less. Of {64, 128, 256, 512,
    // 1024}, 300 gives 256; 384 lies equally far from 256 and 512 and stays at the default 512.
    int nearestBufferSize(int wanted) const
    {
        int best = getDefaultBufferSizeConst();
        for (auto size : description.bufferSizes)
            if (wanted > 0 && std::abs(size - wanted) < std::abs(best - wanted))
                best = size;
        return best;
    }

    // The const twin of getDefaultBufferSize, for nearestBufferSize; the two must give the same
    // answer.
    int getDefaultBufferSizeConst() const
    {
        return description.bufferSizes.contains(512) ? 512 : description.bufferSizes.getFirst();
    }

    void measure(int channel, const float* samples)
    {
        auto& state = meterState[static_cast<size_t>(channel)];
        // One second in samples. It need not end with a block: at 48000 Hz and 512 samples it ends
        // 384 samples into the 94th block.
        const auto window = static_cast<long long>(rate);
        for (int i = 0; i < bufferSize; ++i)
        {
            const auto sample = samples[i];
            state.peak = std::max(state.peak, std::abs(sample));
            // Zero counts as the positive side, so the difference divided by below is above zero.
            // With -0.25 before and 0.75 at position 100, the crossing is at 99.25.
            if (state.previous < 0.0f && sample >= 0.0f)
            {
                // Where the line between the two samples meets zero.
                const double at = static_cast<double>(state.position) - 1.0
                                  + static_cast<double>(-state.previous) / static_cast<double>(sample - state.previous);
                if (state.crossings == 0)
                    state.firstCrossing = at;
                state.lastCrossing = at;
                ++state.crossings;
            }
            state.previous = sample;
            if (++state.position >= window)
            {
                // Outputs beyond the bench's 16 meter channels are counted but not published.
                if (channel < static_cast<int>(bench->meters.size()))
                {
                    auto& published = bench->meters[static_cast<size_t>(channel)];
                    published.peak = state.peak;
                    // n crossings enclose n - 1 periods. At 48000 Hz, 1000 crossings spread over
                    // 47952 samples give 999 * 48000 / 47952 = 1000 Hz. Fewer than two crossings,
                    // as in silence, give 0.
                    published.frequency = state.crossings >= 2 && state.lastCrossing > state.firstCrossing
                                              ? (state.crossings - 1) * rate / (state.lastCrossing - state.firstCrossing)
                                              : 0.0;
                    published.measured = true;
                }
                state.peak = 0.0f;
                state.crossings = 0;
                state.position = 0;
            }
        }
    }

    // Ends the audio side and returns the callback that was playing, or null. The join comes
    // before stepLock is taken, since the clock thread needs that lock to finish its block; for
    // the same reason this must not run on the clock thread.
    juce::AudioIODeviceCallback* detachCallback()
    {
        stopTimer();
        quit = true;
        quitSignal.notify_all();
        if (clockThread.joinable())
            clockThread.join();
        juce::AudioIODeviceCallback* stopped = nullptr;
        {
            const std::lock_guard guard(stepLock);
            std::swap(stopped, callback);
        }
        // Outside stepLock, because detach takes the bench's lock.
        if (stopped != nullptr)
            bench->detach(this);
        return stopped;
    }

    void runClock()
    {
        using clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(blockSeconds()));
        auto next = clock::now();
        // Local, since it serves the wait alone; `quit` is atomic.
        std::mutex waitLock;
        while (!quit)
        {
            processBlock();
            // Counted from the last due time, not from now, so the time a block takes does not
            // slow the pace.
            next += period;
            const auto now = clock::now();
            // Up to four periods of delay are caught up. With a 10 ms period, being 50 ms late
            // drops the missed blocks instead.
            if (next < now - 4 * period)
                next = now; // a long stall is not made up for in a burst
            std::unique_lock wait(waitLock);
            // Ends at the due time, or earlier on quit, so a stop need not sit out a long period
            // (2048 samples at 44100 Hz are about 46 ms).
            quitSignal.wait_until(wait, next, [this] { return quit.load(); });
        }
    }

    void timerCallback() override
    {
        // Logs two outputs at most. It reads the bench's published values, as meterState belongs
        // to the audio side.
        for (int channel = 0; channel < std::min(2, description.outputChannels); ++channel)
        {
            const auto reading = bench->meter(channel);
            if (reading.measured)
                foundation::getGlobalLogger()->info("Virtual output {}: peak {:.1f} dBFS, {:.1f} Hz", channel + 1,
                                                    juce::Decibels::gainToDecibels(reading.peak, -120.0f),
                                                    reading.frequency);
        }
    }

    // Shared, so the bench outlives its devices and detach still works in their destructors.
    std::shared_ptr<VirtualAudioBench> bench;
    VirtualDeviceDescription description;
    juce::String lastError;
    bool opened = false;
    double rate = 0.0;
    int bufferSize = 0;
    juce::BigInteger activeOutputs;
    std::vector<int> activeChannelIndex;
    juce::AudioBuffer<float> buffer;
    std::vector<float*> pointers;
    std::vector<MeterState> meterState;

    std::mutex stepLock; // the callback pointer between the audio side and start/stop
    juce::AudioIODeviceCallback* callback = nullptr;
    std::thread clockThread;
    std::atomic<bool> quit{false};
    std::condition_variable_any quitSignal;
};

VirtualAudioBench::VirtualAudioBench(std::vector<VirtualDeviceDescription> devices, Pacing pacing)
    : deviceList(std::move(devices)), pacingMode(pacing)
{
}

VirtualAudioBench::~VirtualAudioBench() = default;

void VirtualAudioBench::setOpenFault(const juce::String& deviceName, const juce::String& error)
{
    const std::lock_guard guard(lock);
    // Removing first keeps one entry per device: a new error replaces the old one.
    std::erase_if(openFaults, [&](const auto& fault) { return fault.first == deviceName; });
    if (error.isNotEmpty())
        openFaults.emplace_back(deviceName, error);
}

juce::String VirtualAudioBench::openFault(const juce::String& deviceName) const
{
    const std::lock_guard guard(lock);
    for (const auto& [name, error] : openFaults)
        if (name == deviceName)
            return error;
    return {};
}

bool VirtualAudioBench::step(int blocks)
{
    // Held over all blocks, so the device cannot detach midway. A callback run from here must not
    // call bench functions that take this lock, such as playingDeviceName; meter takes none.
    const std::lock_guard guard(lock);
    if (playing == nullptr)
        return false;
    for (int i = 0; i < blocks; ++i)
        playing->processBlock();
    return true;
}

bool VirtualAudioBench::stepSeconds(double seconds)
{
    double block = 0.0;
    {
        // Released before step, which takes the same non-recursive lock.
        const std::lock_guard guard(lock);
        if (playing == nullptr)
            return false;
        block = playing->blockSeconds();
    }
    // Rounds up to whole blocks: one second at 48000 Hz and 512 samples is 93.75, so 94 blocks run
    // and a full second gets measured.
    return step(static_cast<int>(std::ceil(seconds / block)));
}

bool VirtualAudioBench::stopPlayingDeviceByItself()
{
    VirtualAudioDevice* device = nullptr;
    {
        // Held just to copy the pointer, because stopping leads to detach, which takes this lock
        // again.
        const std::lock_guard guard(lock);
        device = playing;
    }
    if (device == nullptr)
        return false;
    device->stopByItself();
    return true;
}

MeterReading VirtualAudioBench::meter(int channel) const
{
    // An output without a meter reads as not measured.
    if (channel < 0 || channel >= kMeterChannels)
        return {};
    const auto& published = meters[static_cast<size_t>(channel)];
    return {published.peak.load(), published.frequency.load(), published.measured.load()};
}

juce::String VirtualAudioBench::playingDeviceName() const
{
    const std::lock_guard guard(lock);
    return playing == nullptr ? juce::String() : playing->getName();
}

void VirtualAudioBench::attach(VirtualAudioDevice* device)
{
    const std::lock_guard guard(lock);
    playing = device;
}

void VirtualAudioBench::detach(VirtualAudioDevice* device)
{
    const std::lock_guard guard(lock);
    // If another device has attached since, the late stop of this one must not clear it.
    if (playing == device)
        playing = nullptr;
}

VirtualAudioDeviceType::VirtualAudioDeviceType(std::shared_ptr<VirtualAudioBench> benchToUse)
    : juce::AudioIODeviceType(kVirtualTypeName), bench(std::move(benchToUse))
{
}

juce::StringArray VirtualAudioDeviceType::getDeviceNames(bool wantInputNames) const
{
    juce::StringArray names;
    if (!wantInputNames)
        for (const auto& device : bench->devices())
            names.add(device.name);
    return names;
}

int VirtualAudioDeviceType::getDefaultDeviceIndex(bool forInput) const
{
    return forInput || bench->devices().empty() ? -1 : 0;
}

int VirtualAudioDeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const
{
    if (device == nullptr || asInput)
        return -1;
    // Matched by name; -1 when the bench has no device so named.
    return getDeviceNames().indexOf(device->getName());
}

// The caller owns the new device. The input name is ignored, and an unknown output name gives
// null.
juce::AudioIODevice* VirtualAudioDeviceType::createDevice(const juce::String& outputDeviceName, const juce::String&)
{
    for (const auto& device : bench->devices())
        if (device.name == outputDeviceName)
            return new VirtualAudioDevice(bench, device);
    return nullptr;
}
} // namespace linqora::audiodevice
