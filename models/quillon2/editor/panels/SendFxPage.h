#pragma once

// Two pages of the sound editor's effect and mixer area. The send effects
// page shows the chorus, delay and reverb, each in a titled section, bound
// to the kit's FX data object. The compressor routing panel is the matrix of
// toggles that picks what feeds the compressor (the 16 tracks, the external
// inputs' two sides, the send effects), kept as one bit mask: bit i is track
// i + 1 for i below 16, then the left input, the right input and the
// effects. Message thread only.

#include "models/quillon2/editor/adapters/RoutingButtons.h"
#include "models/quillon2/editor/adapters/PanelBase.h"
#include "models/quillon2/editor/panels/SendEffectPanels.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
class SendFx : public juce::Component
{
public:
    static constexpr int kChorusHue = 12;
    static constexpr int kDelayHue = 11;
    static constexpr int kReverbHue = 14;
    static constexpr int kChorusMaxWidth = 522;
    static constexpr int kDelayWidth = 587;
    static constexpr int kBackgroundColourId = 0x2000100;

    // Binds every section at once, with handles `makeParameter` makes over
    // `fx` (the kit's FX data object).
    SendFx(const ParameterFactory& makeParameter, editor_core::MachineDataObject& fx);

    void paint(juce::Graphics& g) override;
    void resized() override;

    vostrel::StaticPanel chorusSection;
    vostrel::StaticPanel delaySection;
    vostrel::StaticPanel reverbSection;

    // The sections' contents, owned by the sections.
    DuruzivovChorusPanel& chorus;
    DezoruzodDelayPanel& delay;
    ZuvadidarReverbPanel& reverb;
};

class CompressorRoutingPanel : public vostrel::Panel
{
public:
    static constexpr std::uint64_t kLeftInputId = 16;
    static constexpr std::uint64_t kRightInputId = 17;
    static constexpr std::uint64_t kSendEffectsId = 18;

    // `trackMachineTypes` in track order; a track whose machine type is
    // `midiMachineType` carries no audio, so its button shows unavailable.
    CompressorRoutingPanel(std::shared_ptr<GuiParameterIfc> routingMask, std::shared_ptr<GuiParameterIfc> dualMono,
                           std::vector<std::shared_ptr<GuiParameterIfc>> trackMachineTypes, int midiMachineType);

    void resized() override;

    // Kept for the matrix's life, which is built from it.
    const std::vector<std::vector<RoutingButtons::RowItemInfo>> rows;
    Adaptable<RoutingButtons> matrix;
};
} // namespace linqora::quillon2::gui_widgets
