#pragma once

// The kit's mixer: one row of twenty strips, the sixteen tracks, the delay,
// reverb and chorus returns and the pattern's master output, each bound to
// its parameters of the kit, settings, track sounds and FX objects that
// exist when the panel is built. Message thread only.

#include "models/quillon2/editor/panels/MixerStrips.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Panel.h"

#include <memory>
#include <vector>

namespace linqora::quillon2
{
class MixerPanel : public vostrel::Panel
{
public:
    static constexpr int kTracks = 16;
    static constexpr int kStrips = kTracks + 4;
    static constexpr int kMargin = 8;
    static constexpr int kTop = 10;

    // What the strips show and write. `sounds` are the kit's track sounds in
    // track order, at least one; a track past the list uses the last one.
    struct Sources
    {
        ParameterFactory makeParameter;
        editor_core::SamplePublisher& publisher;
        editor_core::PluginState& pluginState;
        gui_widgets::OutputList outputs;
        editor_core::MachineDataObject& kit;
        editor_core::MachineDataObject& settings;
        editor_core::MachineDataObject& fx;
        std::vector<editor_core::MachineDataObject*> sounds;
    };

    explicit MixerPanel(const Sources& sources);
    ~MixerPanel() override;

    void resized() override;

    std::vector<std::unique_ptr<gui_widgets::QLChannelComponent>> trackStrips;
    std::vector<std::unique_ptr<gui_widgets::QLFXChannelComponent>> effectStrips;
    std::unique_ptr<gui_widgets::PatternChannelComponent> patternStrip;
};
} // namespace linqora::quillon2
