#pragma once

// The host's face of the unit's parameters. Every parameter that a data
// object exposes to the host becomes one automatable host parameter; edits
// made in the editor and values read from the unit reach the host inside a
// change gesture, so that a host records them as one automation move.

#include "editor/core/HostParameterIfc.h"
#include "editor/core/MachineDataObject.h"
#include "foundation/HookableTimer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace linqora::editor_core
{
// What every host parameter of the program shares: a change that the program
// itself makes opens a gesture at the host, and the gesture closes once no
// change has come for gestureEndDelayMs.
class PluginParameter : public juce::AudioProcessorParameterWithID, public HostParameterIfc
{
public:
    static constexpr int gestureEndDelayMs = 100;

    // Empty hooks make the gesture's end a juce::Timer on the message thread.
    PluginParameter(const juce::ParameterID& id, const juce::String& name, foundation::TimerHooks timerHooks = {});
    // Closes a gesture still open, so that the host is never left inside one.
    ~PluginParameter() override;

    // Host text entry is not offered.
    float getValueForText(const juce::String& text) const override;

    // On the message thread at once, from any other thread through a posted
    // message, in the order of posting.
    void setValueNotifyingHostWithGesture(float normalisedValue) override;

    // The gesture's end; the timer calls it, and so may a test.
    virtual void timerCallback();

    bool isGestureOpen() const noexcept { return gestureOpen; }

private:
    void changeOnMessageThread(float normalisedValue);

    bool gestureOpen = false;
    // Cleared by the destructor, so that a message posted from another thread
    // that arrives later finds the parameter gone.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    foundation::HookableTimer timer;
};

// One parameter of one data object as a host parameter. Its host ID is the
// parameter's number on the unit and its track, "<number>@<track>", stable
// across sessions so that a host's automation finds it again.
class MachineParameter : public PluginParameter
{
public:
    // A parameter whose description names no track takes defaultTrackIndex.
    // The data object outlives the parameter.
    MachineParameter(MachineDataObject& dataObject, const juce::Identifier& identifier, int defaultTrackIndex,
                     const juce::String& namePrefix, foundation::TimerHooks timerHooks = {});
    ~MachineParameter() override;

    static juce::String makeHostId(const MachineDataObject& dataObject, const juce::Identifier& identifier,
                                   int defaultTrackIndex);

    float getValue() const override;
    // Any thread, the audio thread included.
    void setValue(float newValue) override;
    float getDefaultValue() const override;
    // The whole name: a host that asks for fewer characters still gets it all,
    // since the prefix alone would not tell the tracks' parameters apart.
    juce::String getName(int maximumStringLength) const override;

    const juce::Identifier& getIdentifier() const noexcept { return parameterIdentifier; }

    // After the host restored a state: the unit's last reported value in
    // place of one the unit has not answered yet, told to the host's
    // listeners (not sent to the unit again).
    void showUnitValue();

private:
    MachineDataObject& dataObject;
    const juce::Identifier parameterIdentifier;
};
} // namespace linqora::editor_core
