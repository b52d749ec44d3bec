#pragma once

namespace linqora::editor_core
{
// What a data object needs of the host parameter that mirrors one of its
// parameters: the host parameter lives with the audio processor, the data
// object only hands it values. The host's answer to the value comes back as
// the data object's setValueFromHost.
class HostParameterIfc
{
public:
    virtual ~HostParameterIfc() = default;

    // A normalised value (0..1) the host is to see inside a change gesture.
    virtual void setValueNotifyingHostWithGesture(float normalisedValue) = 0;
};
} // namespace linqora::editor_core
