#include "editor/core/processor/MachineParameter.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace linqora::editor_core
{
PluginParameter::PluginParameter(const juce::ParameterID& id, const juce::String& name,
                                 foundation::TimerHooks timerHooks)
    : juce::AudioProcessorParameterWithID(id, name), timer(std::move(timerHooks), [this] { timerCallback(); })
{
}

PluginParameter::~PluginParameter()
{
    alive->store(false);
    timer.stop();
    if (gestureOpen)
    {
        gestureOpen = false;
        endChangeGesture();
    }
}

float PluginParameter::getValueForText(const juce::String&) const { return 0.0f; }

void PluginParameter::setValueNotifyingHostWithGesture(float normalisedValue)
{
    // Without a message loop (a command-line tool, a test) the caller's
    // thread is the only one there is.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        changeOnMessageThread(normalisedValue);
        return;
    }
    juce::MessageManager::callAsync([this, flag = alive, normalisedValue] {
        if (flag->load())
            changeOnMessageThread(normalisedValue);
    });
}

void PluginParameter::changeOnMessageThread(float normalisedValue)
{
    if (! gestureOpen)
    {
        beginChangeGesture();
        gestureOpen = true;
    }
    setValueNotifyingHost(normalisedValue);
    timer.start(gestureEndDelayMs);
}

void PluginParameter::timerCallback()
{
    timer.stop();
    if (gestureOpen)
    {
        gestureOpen = false;
        endChangeGesture();
    }
}

// ---------------------------------------------------------------------------

MachineParameter::MachineParameter(MachineDataObject& object, const juce::Identifier& identifier,
                                   int defaultTrackIndex, const juce::String& namePrefix,
                                   foundation::TimerHooks timerHooks)
    : PluginParameter(juce::ParameterID(makeHostId(object, identifier, defaultTrackIndex), 1),
                      namePrefix + object.getParameterName(identifier), std::move(timerHooks)),
      dataObject(object), parameterIdentifier(identifier)
{
}

// The data object may already be gone when the processor deletes its
// parameters, so nothing here reaches it.
MachineParameter::~MachineParameter() = default;

juce::String MachineParameter::makeHostId(const MachineDataObject& object, const juce::Identifier& identifier,
                                          int defaultTrackIndex)
{
    const auto info = object.getParameterInfo(identifier);
    const int number = info ? info->deviceParameterId : 0;
    const int track = info && info->trackIndex >= 0 ? info->trackIndex : defaultTrackIndex;
    return juce::String(number) + "@" + juce::String(track);
}

float MachineParameter::getValue() const
{
    // An empty range (or a whole word's) has no position to hand the host:
    // the data object has no normalised value of it, and the host sees 0
    // rather than a division by zero.
    float value = 0.0f;
    return dataObject.getNormalisedValue(parameterIdentifier, value) ? value : 0.0f;
}

void MachineParameter::setValue(float newValue) { dataObject.setValueFromHost(parameterIdentifier, newValue); }

void MachineParameter::showUnitValue()
{
    if (dataObject.showReportedValue(parameterIdentifier))
        sendValueChangedMessageToListeners(getValue());
}

float MachineParameter::getDefaultValue() const
{
    int value = 0, min = 0, max = 0;
    if (! dataObject.getDefaultValue(parameterIdentifier, value) || ! dataObject.getRange(parameterIdentifier, min, max))
        return 0.0f;
    // A whole word's span, max - min, is more than an int holds: such a
    // range is one the host sees at its start, as an empty one.
    const auto span = std::int64_t{max} - std::int64_t{min};
    if (span <= 0 || span > std::numeric_limits<int>::max())
        return 0.0f;
    return static_cast<float>(std::int64_t{value} - min) / static_cast<float>(span);
}

juce::String MachineParameter::getName(int) const { return name; }
} // namespace linqora::editor_core
