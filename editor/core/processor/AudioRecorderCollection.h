#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_core
{
// The audio recorders of the standalone program, as the processor feeds
// them. This one records nothing; a model's processor hands the processor a
// factory of the recording kind (Config::recorderFactory).
class AudioRecorderCollection
{
public:
    struct OutputDescription
    {
        int deviceChannelOffset = 0;
        bool stereo = false;
        juce::String name;
    };

    using Factory = std::function<std::unique_ptr<AudioRecorderCollection>(const juce::String& prefix,
                                                                           std::vector<OutputDescription> outputs)>;

    AudioRecorderCollection(juce::String modelName, std::vector<OutputDescription> outputs)
        : modelName(std::move(modelName)), outputs(std::move(outputs))
    {
    }
    virtual ~AudioRecorderCollection() = default;

    // Device audio thread of the standalone program, every engine cycle.
    virtual void processBlock(const float* const*, int&, int&) {}

    const juce::String& getModelName() const { return modelName; }
    const std::vector<OutputDescription>& getOutputs() const { return outputs; }

private:
    juce::String modelName;
    std::vector<OutputDescription> outputs;
};
} // namespace linqora::editor_core
