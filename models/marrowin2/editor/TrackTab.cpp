/*
 * Builds the whole page of one track and lays it out in three rows. The constructor makes each
 * panel, binds it to parameters of the sound or of the kit, and then hands it over to its section,
 * keeping a pointer for later use. The track index picks the kit parameters that belong to this
 * track. resized places the sections first and then the heading controls that lie on them.
 */
#include "models/marrowin2/editor/TrackTab.h"

#include "models/marrowin2/editor/Marrowin2GuiParameter.h"
#include "models/marrowin2/editor/PageLayout.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/model/common/SoundModulation.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace linqora::marrowin2
{
using namespace page_layout;
using quillon2::track_page::hued;
using quillon2::track_page::installSection;

// A sound without a track index is treated as track 0, and then the kit parameters of track 0 are
// bound.
TrackTab::TrackTab(Marrowin2AudioProcessor& owner, Ferrowane::Sound& sound)
    : processor(owner), track(sound.getTrackIndex().value_or(0))
{
    const auto factory = quillon2::parameterFactory(processor);
    // make reads from the sound and makeKit from the kit, so the choice between them decides where
    // a value lives. Both capture local names by reference and must not be kept beyond the
    // constructor.
    const auto make = [&](const juce::Identifier& id) { return makeGuiParameter(processor, sound, id); };
    auto& kit = processor.getKit();
    const auto makeKit = [&](const juce::Identifier& id) { return makeGuiParameter(processor, kit, id); };

    auto machine = std::make_unique<MachinePanel>(processor, sound);
    machine->setWatchedParameter(Sound_MachineType.toString());
    machinePanel = installSection(*this, synthSection, "SYNTH", hued(std::move(machine), kMachineHue));

    auto preset = std::make_unique<PresetPanel>(processor, sound);
    preset->setNameIdentifier(Sound_Name);
    presetPanel = installSection(*this, presetSection, "PRESET", std::move(preset));

    auto band = std::make_unique<BaseWidthFilterPanel>();
    band->bindParameters(make(Sound_FilterBase), make(Sound_FilterWidth), make(Sound_FilterBaseWidthRouting));
    baseWidthFilter = installSection(*this, baseWidthFilterSection, "BASE / WIDTH FILTER",
                                     hued(std::move(band), kFilterHue));

    // The order matters: the sub-panels must exist before one can be shown. Type 0 is shown first,
    // and from then on the panel listens to the sound's filter type.
    auto filterPanel = std::make_unique<FilterPanel>(factory, processor, sound);
    filterPanel->createFilterPanels();
    filterPanel->showFilterType(0);
    filterPanel->listenToFilterType(Sound_FilterMachineType);
    filter = installSection(*this, filterSection, "FILTER", hued(std::move(filterPanel), kFilterHue));

    auto ampPanel = std::make_unique<AmpPanel>();
    // Everything here belongs to the sound except the last parameter, the track level, which is a
    // kit value chosen by the track index.
    ampPanel->bindParameters(make(Sound_AmpAttack), make(Sound_AmpHold), make(Sound_AmpDecay),
                             make(Sound_AmpSustain), make(Sound_AmpRelease), make(Sound_AmpEnvReset),
                             make(Sound_AmpMode), make(Sound_AmpPan), make(Sound_AmpVolume),
                             makeKit(quillon2::getTrackLevelIdentifier(track)));
    amp = installSection(*this, ampSection, "AMP", hued(std::move(ampPanel), kAmpHue));

    auto fxPanel = std::make_unique<FxPanel>();
    fxPanel->bindParameters(make(Sound_DistBitReduction), make(Sound_DistSampleRateReduction),
                            make(Sound_DistSampleRateReductionRouting), make(Sound_AmpDelaySend),
                            make(Sound_AmpReverbSend), make(Sound_AmpChorusSend), make(Sound_DistDistortion),
                            make(Sound_DistDistortionRouting));
    fx = installSection(*this, fxSection, "FX", hued(std::move(fxPanel), kFxHue));

    // These two handles are used twice: by the modulation pages and by the heading boxes further
    // down.
    const auto machineType = make(Sound_MachineType);
    const auto filterMachineType = make(Sound_FilterMachineType);
    addAndMakeVisible(modulationSection);
    modulationSection.setTitle(juce::translate("MODULATION"));
    // The LFO callback captures this, so the pages must not outlive the tab.
    modulationPages = quillon2::track_page::addModulationPages(
        modulationSection, factory, sound, [this](int lfo) { return lfoValue(lfo); },
        quillon2::soundModulationSources(), machineType, filterMachineType,
        quillon2::track_page::makeLfoWaveforms(factory, sound), kSlewWaveform, kModulationHue,
        quillon2::TrackTab::kModulatorTabs);
    modulationSection.setCurrentTabIndex(0);

    // The label and boxes are children of the page, not of the sections. JUCE draws later children
    // in front, so adding them after the sections keeps them visible on the headings.
    addAndMakeVisible(machineLabel);
    addAndMakeVisible(machineBox);
    addAndMakeVisible(filterTypeBox);
    quillon2::bindComboBox(machineBox, machineType);
    quillon2::track_page::bindChoices(filterTypeBox, filterMachineType, kFilterTypes);

    addAndMakeVisible(setupSection);
    setupSection.setTitle(juce::translate("SETUP"));
    auto trk = std::make_unique<TrkSetupPanel>();
    trk->bindParameters(make(Sound_PitchBendDepth), make(Sound_Transpose), make(Sound_PlayMode),
                        make(Sound_MonoNotePriority), make(Sound_VelocityVolMode));
    // The pointer is taken before the move, since the unique_ptr is null afterwards. The other
    // setup pages follow the same order: bind, keep the pointer, hand over.
    trkSetup = trk.get();
    setupSection.addTab("TRK", std::move(trk));

    // Holds one handle for each track in track order, so the entry at index t belongs to track t.
    // This track is included too, besides the separate handle passed first below.
    std::vector<ParameterPtr> allLockedVoices;
    for (int t = 0; t < Marrowin2AudioProcessor::kTracks; ++t)
        allLockedVoices.push_back(makeKit(getKitLockedVoicesIdentifier(t)));
    auto voice = std::make_unique<VoiceSetupPanel>();
    // The first five values are this track's own within the kit. The voice stealing has no track
    // index: one value serves the whole kit, so changing it on one page changes it for all tracks.
    voice->bindParameters(makeKit(getKitLockedVoicesIdentifier(track)), makeKit(getKitVoiceReuseIdentifier(track)),
                          makeKit(getKitUnisonIdentifier(track)), makeKit(getKitVoiceAmountIdentifier(track)),
                          makeKit(getKitUnisonSpreadIdentifier(track)), makeKit(Kit_VoiceAllocationVoiceSteal),
                          std::move(allLockedVoices));
    voiceSetup = voice.get();
    setupSection.addTab("VOICE", std::move(voice));

    auto portamento = std::make_unique<PortamentoSetupPanel>();
    portamento->bindParameters(make(Sound_Portamento_Type), make(Sound_Portamento_Slope),
                               make(Sound_Portamento_Amount), make(Sound_Portamento_Style),
                               make(Sound_Portamento_Gating), make(Sound_PortamentoTime),
                               make(Sound_PortamentoEnabled));
    portamentoSetup = portamento.get();
    setupSection.addTab("PORTAMENTO", std::move(portamento));

    // This page has no binding call of its own, so its button group is bound directly, which must
    // happen before the move empties layer.
    auto layer = std::make_unique<LayerSetupPanel>(track);
    bindLayerMaskButtonGroup(layer->layerMask, makeKit(getKitLayerMaskIdentifier(track)));
    layerSetup = layer.get();
    setupSection.addTab("LAYER", std::move(layer));
    setupSection.setCurrentTabIndex(0);

    // Tells JUCE not to draw what lies behind, so paint must cover the full bounds with a colour
    // that has no transparency.
    setOpaque(true);
}

TrackTab::~TrackTab() = default;

// Makes a reader for this track on each call and asks it for one LFO, so no reader is stored.
float TrackTab::lfoValue(int lfo) const
{
    return quillon2::makeLfoValueReader(processor.getRealtimeStates(), track)(lfo);
}

void TrackTab::paint(juce::Graphics& g) { g.fillAll(juce::Colour(kPageColour)); }

void TrackTab::resized()
{
    const juce::Rectangle<int> area(kGap, kGap, std::max(getWidth() - 2 * kGap, 0),
                                    std::max(getHeight() - 2 * kGap, 0));
    // Weights count only against others in the same split: if 699 px are left for the rows, they
    // get 367, 190 and 142. The columns below have totals of their own, 1183 or 1178.
    const auto rows = split(area, {weight(367), weight(190), weight(142)}, Orientation::vertical, kGap);

    const auto top = split(rows[0], {weight(913), weight(270)}, Orientation::horizontal, kGap);
    synthSection.setBounds(top[0]);
    const auto right = split(top[1], {fixed(kPresetHeight), weight(1)}, Orientation::vertical, kGap);
    presetSection.setBounds(right[0]);
    setupSection.setBounds(right[1]);

    const auto middle = split(rows[1], {weight(226), weight(494), weight(458)}, Orientation::horizontal, kGap);
    baseWidthFilterSection.setBounds(middle[0]);
    filterSection.setBounds(middle[1]);
    ampSection.setBounds(middle[2]);

    const auto bottom = split(rows[2], {weight(622), weight(561)}, Orientation::horizontal, kGap);
    modulationSection.setBounds(bottom[0]);
    fxSection.setBounds(bottom[1]);

    // Comes last because it reads the bounds just given to the sections. The box is placed first,
    // and its result then positions the label.
    quillon2::track_page::placeHeadingLabel(
        machineLabel, quillon2::track_page::placeHeadingBox(machineBox, synthSection.getBounds()));
    quillon2::track_page::placeHeadingBox(filterTypeBox, filterSection.getBounds());
}
} // namespace linqora::marrowin2
