#pragma once

// What the adapters' tests share: the Quillon II's own processor on the
// editor core's rig (its data-update timer ticked by the test), handles made
// over it, and a listener that keeps what it hears.

#include "models/quillon2/editor/adapters/Quillon2GuiParameter.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <memory>
#include <utility>
#include <vector>

namespace linqora::quillon2::testing
{
using Parameter = Quillon2GuiParameter<Quillon2AudioProcessor>;
using editor_components::GuiParameterIfc;

struct Quillon2Rig : editor_core::testing::ModelProcessorRig<Quillon2AudioProcessor>
{
    Quillon2Rig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            Quillon2AudioProcessor::Options{false})
    {
    }

    // One tick of the data-update timer, as the editor's 33 ms timer gives it.
    void tick() { processor->getMachineDataUpdateTimer().timerCallback(); }

    std::shared_ptr<Parameter> make(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        return std::make_shared<Parameter>(*processor, data, id);
    }

    Ferrowane::Kit& kit() { return processor->getKit(); }
    Ferrowane::Sound& sound(int track) { return processor->getKit().getSound(track); }
};

struct Heard : GuiParameterIfc::Listener
{
    void parameterValueChanged(int value, GuiParameterIfc* source) override
    {
        values.push_back(value);
        sources.push_back(source);
    }
    std::vector<int> take()
    {
        sources.clear();
        return std::exchange(values, {});
    }
    std::vector<int> values;
    std::vector<GuiParameterIfc*> sources;
};
} // namespace linqora::quillon2::testing
