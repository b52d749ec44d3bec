#include "editor/core/processor/SynthAudioProcessor.h"

#include "editor/core/processor/MachineParameter.h"

#include <memory>

namespace linqora::editor_core
{
bool SynthAudioProcessor::registerMachineParameters(MachineDataObject& dataObject, int defaultTrackIndex,
                                                    const juce::String& namePrefix, int hostGroup)
{
    bool any = false;
    for (const auto& id : dataObject.getParameterIds(hostGroup))
    {
        auto parameter = std::make_unique<MachineParameter>(dataObject, id, defaultTrackIndex, namePrefix);
        dataObject.setHostParameter(id, parameter.get());
        addParameter(parameter.release());
        any = true;
    }
    return any;
}
} // namespace linqora::editor_core
