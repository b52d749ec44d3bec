#pragma once

// The mixer page of the sound editor: four titled sections, the compressor's
// routing and the compressor above, the external inputs and the mixer below,
// with the inputs' "Dual Mono" switch in the heading of their section. The
// page lays out and colours the sections; their contents come built and
// bound, so the page needs none of the processor's own types and the
// related models' editors build it over theirs. Message thread only.

#include "models/quillon2/editor/panels/MixerPanel.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::quillon2
{
class MixerTab : public juce::Component
{
public:
    static constexpr int kMixerHue = 9;
    static constexpr int kCompressorHue = 12;
    static constexpr int kExternalInputHue = 16;
    static constexpr int kDualMonoHue = 15;
    static constexpr int kTopRowHeight = 246;
    static constexpr int kRoutingWidth = 524;
    static constexpr int kExternalInputWidth = 216;
    static constexpr int kGap = 4;
    // The switch's background colour id.
    static constexpr int kDualMonoBackgroundColourId = 0x2306506;

    struct Contents
    {
        std::unique_ptr<MixerPanel> mixer;
        std::unique_ptr<vostrel::Panel> compressorRouting;
        std::unique_ptr<vostrel::Panel> compressor;
        std::unique_ptr<vostrel::Panel> externalInput;
    };

    // `dualMono`: the inputs' dual-mono parameter of the FX object, the one
    // the contents were bound with too.
    MixerTab(Contents contents, const std::shared_ptr<editor_components::GuiParameterIfc>& dualMono);
    ~MixerTab() override;

    void resized() override;

    vostrel::StaticPanel mixerSection;
    vostrel::StaticPanel compressorRoutingSection;
    vostrel::StaticPanel compressorSection;
    vostrel::StaticPanel externalInputSection;
    editor_components::Adaptable<widgets::LabeledOnOffButton> dualMonoButton{"Dual Mono"};
};
} // namespace linqora::quillon2
