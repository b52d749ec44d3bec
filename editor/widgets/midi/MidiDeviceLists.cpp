/*
 * Fetches the MIDI device lists through a replaceable service and carries the answer to the
 * calling thread. A caller on the message thread goes straight to askService; another caller goes
 * through a promise that a posted FetchMessage fills, and polls its future. The service is shared
 * state behind serviceMutex, while each request has its own promise and future.
 */
#include "editor/widgets/midi/MidiDeviceLists.h"

#include "foundation/VostrelLogger.h"

#include <chrono>
#include <mutex>

namespace linqora::widgets_midi
{
namespace
{
constexpr std::chrono::milliseconds kWaitStep{100};

std::mutex serviceMutex;
MidiDeviceService service;

MidiDeviceList askService(MidiDirection direction)
{
    std::function<MidiDeviceList()> ask;
    {
        const std::lock_guard<std::mutex> lock(serviceMutex);
        // Copied under the lock and called after it is released, so a slow service does not hold
        // up setMidiDeviceService, and a replacement made meanwhile cannot destroy the function
        // being run.
        ask = direction == MidiDirection::inputs ? service.inputs : service.outputs;
    }
    if (ask)
        return ask();
    return direction == MidiDirection::inputs ? juce::MidiInput::getAvailableDevices()
                                              : juce::MidiOutput::getAvailableDevices();
}

void fetch(MidiDirection direction, std::promise<MidiDeviceList>& promise)
{
    // An exception from the service travels in the promise and is thrown again by future.get() in
    // the waiter, instead of escaping into the message loop. A promise takes one result, so fetch
    // may run once per request.
    try
    {
        promise.set_value(askService(direction));
    }
    catch (...)
    {
        promise.set_exception(std::current_exception());
    }
}

class FetchMessage : public juce::MessageManager::MessageBase
{
public:
    FetchMessage(std::shared_ptr<std::promise<MidiDeviceList>> promise, MidiDirection direction)
        : promise(std::move(promise)), direction(direction)
    {
    }

    void messageCallback() override
    {
        if (direction == MidiDirection::inputs)
            fetchMidiInputDevicesOnMessageThread(*promise);
        else
            fetchMidiOutputDevicesOnMessageThread(*promise);
    }

private:
    // Released with the message, whether it ran or not.
    const std::shared_ptr<std::promise<MidiDeviceList>> promise;
    const MidiDirection direction;
};

bool messageLoopIsQuitting()
{
    // Does not create a manager just to ask; having none counts as quitting, as nobody would
    // answer.
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->hasStopMessageBeenSent();
}

MidiDeviceList getAvailableDevices(MidiDirection direction)
{
    try
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            return askService(direction);

        auto request = requestMidiDevicesOnMessageThread(direction);
        // Returns as soon as the answer is there; the step only bounds how late an exit or a quit
        // is noticed.
        while (request.future.wait_for(kWaitStep) != std::future_status::ready)
        {
            // Null on a thread that JUCE did not start, such as a std::thread, which therefore
            // waits for the answer or the quit.
            if (auto* thread = juce::Thread::getCurrentThread(); thread != nullptr && thread->threadShouldExit())
                return {};
            if (messageLoopIsQuitting())
                return {};
        }
        return request.future.get();
    }
    catch (const std::exception& e)
    {
        foundation::getGlobalLogger()->error(
            "Exception while getting MIDI device list from non-message thread. What: {}", e.what());
        return {};
    }
}
} // namespace

MidiDeviceRequest requestMidiDevicesOnMessageThread(MidiDirection direction)
{
    MidiDeviceRequest request;
    request.promise = std::make_shared<std::promise<MidiDeviceList>>();
    request.future = request.promise->get_future();
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // The future is already ready when the request is returned.
        fetch(direction, *request.promise);
        return request;
    }
    // A refused post has already deleted its message.
    if (! (new FetchMessage(request.promise, direction))->post())
        request.promise->set_value({});
    return request;
}

void fetchMidiInputDevicesOnMessageThread(std::promise<MidiDeviceList>& promise)
{
    fetch(MidiDirection::inputs, promise);
}

void fetchMidiOutputDevicesOnMessageThread(std::promise<MidiDeviceList>& promise)
{
    fetch(MidiDirection::outputs, promise);
}

juce::Array<juce::MidiDeviceInfo> getAvailableMidiInputDevices()
{
    return getAvailableDevices(MidiDirection::inputs);
}

juce::Array<juce::MidiDeviceInfo> getAvailableMidiOutputDevices()
{
    return getAvailableDevices(MidiDirection::outputs);
}

MidiDeviceService setMidiDeviceService(MidiDeviceService replacement)
{
    const std::lock_guard<std::mutex> lock(serviceMutex);
    // Handed back so that the caller can restore it later.
    auto previous = std::move(service);
    service = std::move(replacement);
    return previous;
}
} // namespace linqora::widgets_midi
