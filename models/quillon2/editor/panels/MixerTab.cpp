/*
 * Builds the mixer page's panels, binds them to parameter handles made from the given sources, and
 * lays them out in two rows. The bound* helpers each return a finished panel, which install moves
 * into its section while handing back a reference for the page to keep. One dual-mono handle is
 * made first and passed to three helpers and the switch. resized places the sections, then sets
 * the switch over the external inputs' heading.
 */
#include "models/quillon2/editor/panels/MixerTab.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>
#include <utility>

namespace linqora::quillon2
{
namespace
{
constexpr int kHeadingTop = 3;
constexpr int kHeadingRow = 24;
constexpr int kHeadingShrink = 5;
constexpr int kButtonRightMargin = 8;
constexpr int kButtonSlot = 90;
constexpr int kButtonSlotShrink = 8;

// Puts the bound panel into its titled section, which owns it from then on.
template <typename P>
P& install(juce::Component& tab, vostrel::StaticPanel& section, const char* title, std::unique_ptr<P> content,
           int hue)
{
    // Taken before the move below, after which content must not be used; the panel itself stays at
    // the same address.
    auto& shown = *content;
    section.setTitle(title);
    shown.setHue(hue);
    section.setContent(std::move(content));
    tab.addAndMakeVisible(section);
    return shown;
}

// Track n's machine type from the n-th sound, or the last one past the list;
// a sound that serves several tracks gives them one handle.
std::vector<std::shared_ptr<GuiParameterIfc>> trackMachineTypes(const MixerTab::Sources& sources)
{
    jassert(!sources.sounds.empty());
    std::map<editor_core::MachineDataObject*, std::shared_ptr<GuiParameterIfc>> made;
    std::vector<std::shared_ptr<GuiParameterIfc>> types;
    for (std::size_t track = 0; track < static_cast<std::size_t>(MixerPanel::kTracks); ++track)
    {
        // With 3 sounds, tracks 0, 1 and 2 read their own and each later one reads index 2. The
        // list must not be empty, since size() - 1 is unsigned.
        auto* sound = sources.sounds[std::min(track, sources.sounds.size() - 1)];
        // A sound not met before gets a null entry here; as this is a reference, the assignment
        // below also fills the map for later tracks.
        auto& handle = made[sound];
        if (handle == nullptr)
            handle = sources.makeParameter(*sound, Sound_MachineType);
        types.push_back(handle);
    }
    return types;
}

std::unique_ptr<gui_widgets::CompressorRoutingPanel> boundRouting(const MixerTab::Sources& sources,
                                                                  const std::shared_ptr<GuiParameterIfc>& dualMono)
{
    return std::make_unique<gui_widgets::CompressorRoutingPanel>(
        sources.makeParameter(sources.fx, FX_IdCompressorRoutingMask), dualMono, trackMachineTypes(sources),
        sources.midiMachineType);
}

std::unique_ptr<gui_widgets::CompressorPanel> boundCompressor(const MixerTab::Sources& sources,
                                                              const std::shared_ptr<GuiParameterIfc>& dualMono)
{
    auto panel = std::make_unique<gui_widgets::CompressorPanel>(sources.timerProvider, sources.fx, sources.reduction);
    // Each call asks for a new handle, so dualMono is passed in instead, to keep this panel on the
    // one the others hold.
    const auto make = [&](const juce::Identifier& id) { return sources.makeParameter(sources.fx, id); };
    // Arguments are matched by position and are all handles, so a swapped pair would compile and
    // bind the wrong control.
    panel->bindParameters(make(FX_CompressorThreshold), make(FX_CompressorMakeupGain), make(FX_CompressorDryWetMix),
                          make(FX_CompressorRatio), make(FX_CompressorSidechainSourceDualMono),
                          make(FX_CompressorSidechainFilter), make(FX_CompressorAttack), make(FX_CompressorRelease),
                          dualMono);
    return panel;
}

std::unique_ptr<gui_widgets::ExternalInputPanel> boundExternalInput(const MixerTab::Sources& sources,
                                                                    const std::shared_ptr<GuiParameterIfc>& dualMono)
{
    auto panel = std::make_unique<gui_widgets::ExternalInputPanel>(sources.publisher, sources.pluginState,
                                                                   sources.outputs);
    const auto make = [&](const juce::Identifier& id) { return sources.makeParameter(sources.fx, id); };
    panel->bindParameters(make(FX_ExtInInputLevel1), make(FX_ExtInInputPan1), make(FX_ExtInChorusSend1),
                          make(FX_ExtInDelaySend1), make(FX_ExtInReverbSend1), make(FX_ExtInInputLevel2),
                          make(FX_ExtInInputPan2), make(FX_ExtInChorusSend2), make(FX_ExtInDelaySend2),
                          make(FX_ExtInReverbSend2), dualMono);
    return panel;
}

// A fixed length, then the rest, kGap apart.
std::array<juce::Rectangle<int>, 2> split(juce::Rectangle<int> area, int first, vostrel::Orientation orientation)
{
    std::array<juce::Rectangle<int>, 2> parts;
    vostrel::splitRectangle(area,
                            std::array<vostrel::SliceItem, 2>{vostrel::SliceItem{first, vostrel::SliceItem::fixed},
                                                              vostrel::SliceItem{1, vostrel::SliceItem::proportional}},
                            parts, orientation, MixerTab::kGap);
    return parts;
}
} // namespace

// Members initialise in the header's order: the handle, the sections, then the references. The
// install calls need the sections already constructed, so a reference must not be declared above
// its section.
MixerTab::MixerTab(const Sources& sources)
    : dualMono(sources.makeParameter(sources.fx, FX_ExtInDualMono)),
      mixer(install(*this, mixerSection, "MIXER", std::make_unique<MixerPanel>(sources), kMixerHue)),
      compressorRouting(install(*this, compressorRoutingSection, "COMPRESSOR ROUTING",
                                boundRouting(sources, dualMono), kCompressorHue)),
      compressor(install(*this, compressorSection, "COMPRESSOR", boundCompressor(sources, dualMono),
                         kCompressorHue)),
      externalInput(install(*this, externalInputSection, "EXT-IN", boundExternalInput(sources, dualMono),
                            kExternalInputHue))
{
    dualMonoButton.setHue(kDualMonoHue);
    // The heading lies behind the switch, so an opaque or filled background would cover it.
    dualMonoButton.setOpaque(false);
    dualMonoButton.setColour(kDualMonoBackgroundColourId, juce::Colours::transparentBlack);
    bindLabeledOnOffButton(dualMonoButton, dualMono);
    // Added after the sections so that it lies in front of the external inputs' one, its sibling.
    addAndMakeVisible(dualMonoButton);
}

MixerTab::~MixerTab() = default;

void MixerTab::resized()
{
    // At 1000 by 700 the area is 992 by 692 from (4, 4): the top row is 246 high, the bottom one
    // 442 from y 254, and the mixer gets 772 px beside the inputs' 216.
    const juce::Rectangle<int> area(kGap, kGap, std::max(getWidth() - 2 * kGap, 0),
                                    std::max(getHeight() - 2 * kGap, 0));
    const auto rows = split(area, kTopRowHeight, vostrel::Orientation::vertical);
    const auto top = split(rows[0], kRoutingWidth, vostrel::Orientation::horizontal);
    const auto bottom = split(rows[1], kExternalInputWidth, vostrel::Orientation::horizontal);
    compressorRoutingSection.setBounds(top[0]);
    compressorSection.setBounds(top[1]);
    externalInputSection.setBounds(bottom[0]);
    mixerSection.setBounds(bottom[1]);

    const auto section = bottom[0];
    const int rowHeight = std::max(std::min(section.getHeight(), kHeadingRow) - kHeadingShrink, 0);
    const int slot = std::min(kButtonSlot, std::max(section.getWidth() - kButtonRightMargin, 0));
    // For a section at (4, 254), 216 wide, slotX is 220 - 8 - 90 = 122 and the switch is 82 by 19
    // at (122, 257). A narrow section shrinks the slot first.
    const int slotX = std::max(section.getRight() - kButtonRightMargin - slot, section.getX());
    dualMonoButton.setBounds(slotX, section.getY() + kHeadingTop, std::max(slot - kButtonSlotShrink, 0), rowHeight);
}
} // namespace linqora::quillon2
