#pragma once

// The page of one track in the sound editor: the whole sound of the track in
// seven titled sections. The first column holds the preset, the sample
// machine and the modulation tabs (the three LFOs and the six fixed sources),
// the second the base/width band filter over the filter, the third the amp
// over the effects. The machine type and the filter type are chosen in the
// headings of the SAMPLE and FILTER sections.
//
// Every control is bound to the track's sound, the track level to the kit.
// The page builds and binds its sections from the handles its factory makes;
// the machine and preset panels come ready-made from the factories it is
// given, so the page itself needs no processor: trackTabSources fills
// everything in from one. Message thread only.

#include "models/quillon2/editor/adapters/Quillon2GuiParameter.h"
#include "models/quillon2/editor/adapters/LfoPanels.h"
#include "models/quillon2/editor/panels/MachinePanels.h"
#include "models/quillon2/editor/adapters/PanelBase.h"
#include "models/quillon2/editor/panels/SoundSectionPanels.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"
#include "models/quillon2/model/common/SoundModulation.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/ModulationSlots.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
class TrackTab : public juce::Component
{
public:
    static constexpr int kMachineHue = 10;
    static constexpr int kFilterHue = 11;
    static constexpr int kModulationHue = 12;
    static constexpr int kAmpHue = 13;
    static constexpr int kFxHue = 14;

    static constexpr int kGap = 4;
    static constexpr int kFirstColumnWidth = 640;
    static constexpr int kSecondColumnWidth = 280;
    static constexpr int kPresetHeight = 90;
    static constexpr int kSampleHeight = 256;
    static constexpr int kBaseWidthFilterHeight = 156;
    static constexpr int kAmpHeight = 288;

    // The random waveform: the LFOs' slew knob stands in for the start phase.
    static constexpr int kSlewWaveform = kRandomLfoWaveform;

    // The choices of the two boxes, in the order they are offered. The MIDI
    // machine (5) is no sample machine and is chosen elsewhere.
    static constexpr std::array<int, 6> kMachineTypes{0, 1, 2, 3, 6, 4};
    static constexpr std::array<int, 6> kFilterTypes{0, 1, 4, 3, 5, 2};

    // The fixed sources' tabs after the LFOs': name and source number.
    struct ModulatorTab
    {
        const char* name;
        int source;
    };
    static constexpr std::size_t kModulatorTabCount = 6;
    static constexpr std::array<ModulatorTab, kModulatorTabCount> kModulatorTabs{{{"KEY TR.", kSourceKeyTracking},
                                                                {"PITCH BEND", kSourcePitchBend},
                                                                {"VELOCITY", kSourceVelocity},
                                                                {"MOD WHEEL", kSourceModWheel},
                                                                {"BREATH", kSourceBreath},
                                                                {"AFTERTOUCH", kSourceAftertouch}}};

    struct Sources
    {
        ParameterFactory makeParameter;
        // The data-update timer the filter section follows its type on.
        editor_core::MachineDataUpdateTimer::Provider& timerProvider;
        // The track's sound, and the kit that holds the track's level.
        editor_core::MachineDataObject& sound;
        editor_core::MachineDataObject& kit;
        int track;
        // LFO 1..3's current output of this track, about -1..1.
        std::function<float(int lfo)> lfoValue;
        // The sound's modulation sources; every fixed source of the tabs is
        // in it.
        const editor_core::ModulationSourceMap& modulationSources;
        // The SAMPLE section's machine panel and the PRESET section's panel;
        // an empty factory leaves its section empty.
        std::function<std::unique_ptr<juce::Component>()> makeMachinePanel;
        std::function<std::unique_ptr<juce::Component>()> makePresetPanel;
    };

    // Builds and binds every section and shows the "LFO1" tab.
    explicit TrackTab(const Sources& sources);
    // The boxes first, then the sections with their contents.
    ~TrackTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    // Made first: the boxes, the LFOs and the modulators share them.
    std::shared_ptr<GuiParameterIfc> machineType;
    std::shared_ptr<GuiParameterIfc> filterMachineType;
    ParameterHandles lfoWaveforms;

public:
    vostrel::StaticTabSet modulationSection;
    vostrel::StaticPanel sampleSection;
    vostrel::StaticPanel presetSection;
    vostrel::StaticPanel baseWidthFilterSection;
    vostrel::StaticPanel filterSection;
    vostrel::StaticPanel ampSection;
    vostrel::StaticPanel fxSection;

    Adaptable<juce::ComboBox> machineBox;
    widgets::SmallLabel machineLabel;
    Adaptable<juce::ComboBox> filterTypeBox;

    // The sections' contents, owned by the sections; null for a section a
    // factory left empty.
    juce::Component* machinePanel = nullptr;
    juce::Component* presetPanel = nullptr;
    BaseWidthFilterPanel* baseWidthFilter = nullptr;
    FilterPanel* filter = nullptr;
    AmpPanel* amp = nullptr;
    FxPanel* fx = nullptr;
    // The modulation tabs' pages, owned by the tab set.
    std::array<gui_widgets::LfoPanel*, 3> lfoPanels{};
    std::array<gui_widgets::GenericModulatorPanel*, kModulatorTabCount> modulatorPanels{};
};

// The parts of a track page the related models' pages build theirs from.
namespace track_page
{
// A section's content as a panel: a panel itself, anything else in a holder
// that fills it and passes its hue on.
std::unique_ptr<vostrel::Panel> asPanel(std::unique_ptr<juce::Component> content);

// Shows the section under its title on the page; it owns the content (when
// there is one) from then on. Answers the content.
template <typename C>
C* installSection(juce::Component& page, vostrel::StaticPanel& section, const char* title, std::unique_ptr<C> content)
{
    page.addAndMakeVisible(section);
    section.setTitle(juce::translate(title));
    auto* shown = content.get();
    if (content != nullptr)
        section.setContent(asPanel(std::move(content)));
    return shown;
}

template <typename C>
std::unique_ptr<C> hued(std::unique_ptr<C> content, int hue)
{
    if (auto* coloured = dynamic_cast<widgets::HasHue*>(content.get()))
        coloured->setHue(hue);
    return content;
}

// Places the box in the section's heading against its right end (8 px in),
// as wide as its widest item (at least 95 px, at most what the row has), and
// answers the row left of it, less a 12 px gap.
juce::Rectangle<int> placeHeadingBox(juce::ComboBox& box, juce::Rectangle<int> section);
// The label against the row's right end, as wide as its text (at most the
// row).
void placeHeadingLabel(juce::Label& label, juce::Rectangle<int> row);

// Binds the box and keeps only the listed values, in their order.
void bindChoices(Adaptable<juce::ComboBox>& box, const std::shared_ptr<GuiParameterIfc>& parameter,
                 std::span<const int> values);

// The three LFOs' waveform handles on the sound, LFO 1 first.
ParameterHandles makeLfoWaveforms(const ParameterFactory& makeParameter, editor_core::MachineDataObject& sound);

struct ModulationPages
{
    std::array<gui_widgets::LfoPanel*, 3> lfoPanels{};
    std::array<gui_widgets::GenericModulatorPanel*, TrackTab::kModulatorTabCount> modulatorPanels{};
};
// Adds "LFO1" .. "LFO3" (each bound to the sound, live from `lfoValue`) and
// one page per modulator tab (its source's slots from `modulationSources`,
// std::out_of_range for a source it lacks), all in `hue`.
ModulationPages addModulationPages(vostrel::StaticTabSet& tabs, const ParameterFactory& makeParameter,
                                   editor_core::MachineDataObject& sound, const std::function<float(int)>& lfoValue,
                                   const editor_core::ModulationSourceMap& modulationSources,
                                   const std::shared_ptr<GuiParameterIfc>& machineType,
                                   const std::shared_ptr<GuiParameterIfc>& filterMachineType,
                                   const ParameterHandles& lfoWaveforms, int slewWaveform, int hue,
                                   std::span<const TrackTab::ModulatorTab> modulatorTabs);
} // namespace track_page

// LFO 1..3's output of the track as the unit streams it: a signed byte over
// 127. Another LFO number reads 0; a track past the unit's is its last.
std::function<float(int lfo)> makeLfoValueReader(const LqRealtimeStates& states, int track);

// The page's sources over a processor: its handles, the kit's sound of the
// track (the last one for a track past them) and its realtime LFO outputs,
// the sound's modulation sources and the machine panel of its settings and
// sound. `makePresetPanel` may be empty.
template <typename Processor>
TrackTab::Sources trackTabSources(Processor& processor, int track,
                                  std::function<std::unique_ptr<juce::Component>()> makePresetPanel)
{
    using Settings = std::remove_reference_t<decltype(processor.getSettings())>;
    using Sound = std::remove_reference_t<decltype(processor.getKit().getSound(track))>;
    ParameterFactory factory = parameterFactory(processor);
    Sound& sound = processor.getKit().getSound(track);
    auto makeMachinePanel = [&processor, &sound, factory]() -> std::unique_ptr<juce::Component> {
        return std::make_unique<MachinePanel<Settings, Sound>>(processor, factory, processor.getSettings(), sound,
                                                               processor.getRealtimeStates());
    };
    return {std::move(factory),
            processor,
            sound,
            processor.getKit(),
            track,
            makeLfoValueReader(processor.getRealtimeStates(), track),
            soundModulationSources(),
            std::move(makeMachinePanel),
            std::move(makePresetPanel)};
}
} // namespace linqora::quillon2
