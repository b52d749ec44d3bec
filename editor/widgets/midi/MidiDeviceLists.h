#pragma once

// The computer's MIDI inputs and outputs, from any thread. The platform's MIDI
// service may only be asked on the message thread: there the lists are
// fetched at once; any other thread posts a request to the message thread and
// waits for the answer in 100 ms steps, giving up (with an empty list) when
// it is a juce::Thread asked to exit or when the message loop is quitting.
// The request's promise is shared by the waiter and the posted message, so a
// waiter that gave up leaves the message to complete harmlessly later. The
// message thread itself never waits.

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <future>
#include <memory>

namespace linqora::widgets_midi
{
using MidiDeviceList = juce::Array<juce::MidiDeviceInfo>;

juce::Array<juce::MidiDeviceInfo> getAvailableMidiInputDevices();
juce::Array<juce::MidiDeviceInfo> getAvailableMidiOutputDevices();

enum class MidiDirection
{
    inputs,
    outputs
};

struct MidiDeviceRequest
{
    std::shared_ptr<std::promise<MidiDeviceList>> promise;
    std::future<MidiDeviceList> future;
};

// Makes the promise and its future; on the message thread fills it at once,
// elsewhere posts the fetch to the message thread (a post the message loop
// refuses, as while quitting, answers an empty list at once).
MidiDeviceRequest requestMidiDevicesOnMessageThread(MidiDirection direction);

// Message thread: ask the MIDI service and set the promise's value (or the
// service's exception).
void fetchMidiInputDevicesOnMessageThread(std::promise<MidiDeviceList>& promise);
void fetchMidiOutputDevicesOnMessageThread(std::promise<MidiDeviceList>& promise);

// What asks the platform: JUCE's MidiInput and MidiOutput by default. Tests
// put their own in; empty functions put the default back.
struct MidiDeviceService
{
    std::function<MidiDeviceList()> inputs;
    std::function<MidiDeviceList()> outputs;
};
MidiDeviceService setMidiDeviceService(MidiDeviceService service);

class ScopedMidiDeviceService
{
public:
    explicit ScopedMidiDeviceService(MidiDeviceService service) : previous(setMidiDeviceService(std::move(service))) {}
    ~ScopedMidiDeviceService() { setMidiDeviceService(std::move(previous)); }
    ScopedMidiDeviceService(const ScopedMidiDeviceService&) = delete;
    ScopedMidiDeviceService& operator=(const ScopedMidiDeviceService&) = delete;

private:
    MidiDeviceService previous;
};
} // namespace linqora::widgets_midi
