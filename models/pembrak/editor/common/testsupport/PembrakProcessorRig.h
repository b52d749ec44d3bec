#pragma once

// For the tests of the editor's pieces: the Pembrak's own processor on the
// editor core's model rig (a fake engine link that keeps every frame the
// editor sends, the update timer ticked only by the test, the session
// commands read back from those frames), its decoder thread left off.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <memory>
#include <vector>

namespace linqora::pembrak::testing
{
using Bytes = std::vector<uint8_t>;

struct PembrakRig : editor_core::testing::ModelProcessorRig<WembelAudioProcessor>
{
    explicit PembrakRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3,
                        bool auValidation = false)
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()),
                            {wrapper, auValidation}, WembelAudioProcessor::Options{false})
    {
    }
};
} // namespace linqora::pembrak::testing
