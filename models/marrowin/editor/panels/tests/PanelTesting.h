#pragma once

// What the Marrowin panels' tests share: the Marrowin's own processor on the
// editor core's rig (its data-update timer ticked by the test), a sound driven
// as the unit drives it (a value, then one tick), what a data object stores,
// and where the pictures go.

#include "models/marrowin/editor/panels/MarrowinGuiParameter.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace linqora::marrowin::testing
{
struct MarrowinRig : editor_core::testing::ModelProcessorRig<MarrowinAudioProcessor>
{
    MarrowinRig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            MarrowinAudioProcessor::Options{false})
    {
    }

    // One tick of the data-update timer, as the editor's 33 ms timer gives it.
    void tick() { processor->getMachineDataUpdateTimer().timerCallback(); }

    Marrowin::Kit& kit() { return processor->getKit(); }
    Marrowin::Sound& sound(int track) { return processor->getKit().getSound(track); }
    std::shared_ptr<editor_components::GuiParameterIfc> make(editor_core::MachineDataObject& data,
                                                            const juce::Identifier& id)
    {
        return makeGuiParameter(*processor, data, id);
    }

    // A value from the unit, seen by every listener after the tick.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int value)
    {
        data.setValueFromMachine(id, value, false);
        tick();
    }

    static std::optional<int> stored(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        int value = 0;
        if (! data.getValue(id, value))
            return std::nullopt;
        return value;
    }
};

inline juce::File pictureFolder() { return juce::File(LINQORA_WIDGET_PICTURES); }

// The family's look-and-feel for the test's lifetime.
struct ScopedLookAndFeel
{
    ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    ~ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }
    widgets::LookAndFeelVostrel lookAndFeel;
};
} // namespace linqora::marrowin::testing
