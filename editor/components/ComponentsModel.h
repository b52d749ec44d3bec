#pragma once

// The model face of the processor a shared component is built with.

#include "editor/core/processor/SynthAudioProcessor.h"

#include <stdexcept>

namespace linqora::editor_components
{
using editor_core::ComponentsModelInterface;

// The processor's face for the shared components; a processor whose model
// offers none is a programming error, reported at once rather than at the
// first click.
inline ComponentsModelInterface& componentsModelOf(editor_core::SynthAudioProcessor& processor)
{
    if (auto* model = processor.getComponentsModel())
        return *model;
    throw std::logic_error("the processor's model offers nothing to the shared editor components");
}

// The model's total recall; the total recall pop-up is only for a model that
// has it.
inline editor_core::TotalRecallDevice& totalRecallDeviceOf(editor_core::SynthAudioProcessor& processor)
{
    auto* model = processor.getModelInterface();
    if (auto* device = model != nullptr ? model->getTotalRecallDevice() : nullptr)
        return *device;
    throw std::logic_error("the processor's model has no total recall");
}
} // namespace linqora::editor_components
