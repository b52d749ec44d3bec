/*
 * Assembles a track's sound page by building content panels, binding them to parameter handles of
 * one sound and handing each to a titled section. The constructor does all the building and
 * binding; afterwards only painting and layout run here. The synth, filter and LFO panels come
 * from PanelFactory, the others are made in the constructor, and the local helpers set hues,
 * install contents and divide rectangles. Handles come from makeGuiParameter for the same
 * processor and sound, while the LFO panels also read live output from the processor's realtime
 * states. Layout uses proportional weights, so the sections scale with the page.
 */
#include "models/marrowin/editor/panels/TrackTab.h"

#include "models/marrowin/editor/fm/FmTonePanel.h"
#include "models/marrowin/editor/panels/AmpPanel.h"
#include "models/marrowin/editor/panels/Filter2Panel.h"
#include "models/marrowin/editor/panels/FilterPanel.h"
#include "models/marrowin/editor/panels/FxPanel.h"
#include "models/marrowin/editor/panels/MarrowinGuiParameter.h"
#include "models/marrowin/editor/panels/SoundNamePanel.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"
#include "models/quillon2/editor/adapters/LfoPanels.h"

#include <algorithm>
#include <array>
#include <vector>

namespace linqora::marrowin
{
namespace
{
constexpr int kSynthHue = 10;
constexpr int kFilterHue = 11;
constexpr int kModulationHue = 12;
constexpr int kAmpHue = 13;
constexpr int kFxHue = 14;
// The LFO waveform whose start-phase control is labelled "Slew".
constexpr int kSlewWaveform = 6;
// Divisor for the realtime LFO output before the panel gets it: a stored 127 becomes 1.0, and 0
// stays 0.
constexpr float kLfoOutputScale = 127.0f;

// Bundles one LFO's ids so both LFOs can share makeLfoPanel(). The members are references, so the
// identifiers must outlive the struct, and the braced initialisers in the factory must follow this
// member order.
struct LfoIds
{
    const juce::Identifier& speed;
    const juce::Identifier& multiplier;
    const juce::Identifier& fade;
    const juce::Identifier& trigger;
    const juce::Identifier& start;
    const juce::Identifier& waveform;
    const juce::Identifier& destination;
    const juce::Identifier& depth;
};

// Pairs a tab's untranslated title with the key that finds its destinations and depths in
// soundModulationSources().
struct ModulatorTab
{
    const char* name;
    int source;
};
// Array order is tab order; the constructor appends these after LFO1 and LFO2.
constexpr std::array<ModulatorTab, 5> kModulatorTabs{{{"PITCH BEND", Marrowin::kSourcePitchBend},
                                                      {"VELOCITY", Marrowin::kSourceVelocity},
                                                      {"MOD WHEEL", Marrowin::kSourceModWheel},
                                                      {"BREATH", Marrowin::kSourceBreath},
                                                      {"AFTERTOUCH", Marrowin::kSourceAftertouch}}};

// The settings' level of a track 0..3 (global level mode); empty otherwise.
juce::Identifier settingsTrackLevelOf(int track)
{
    static const std::array<juce::Identifier, 4> ids{Settings_TrackLevel1, Settings_TrackLevel2, Settings_TrackLevel3,
                                                     Settings_TrackLevel4};
    // The range check comes before the index is used, so a negative track or one above 3 yields an
    // empty identifier instead of reading past the array.
    return track >= 0 && track < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(track)] : juce::Identifier();
}

// Takes ownership and gives it back, so a factory method can set the hue in its return statement.
std::unique_ptr<vostrel::Panel> hued(std::unique_ptr<vostrel::Panel> panel, int hue)
{
    panel->setHue(hue);
    return panel;
}

std::unique_ptr<vostrel::Panel> makeLfoPanel(MarrowinAudioProcessor& processor, Marrowin::Sound& sound, int lfo,
                                             const LfoIds& ids)
{
    const auto make = [&](const juce::Identifier& id) { return makeGuiParameter(processor, sound, id); };
    // Selects whose realtime LFO output the panel shows. A sound without a track index falls back
    // to track 0, which keeps the array index below valid.
    const int track = sound.getTrackIndex().value_or(0);
    auto& states = processor.getRealtimeStates();
    // The callback keeps a reference to the processor's states, so the processor must outlive the
    // panel. The track and LFO numbers are captured by value because they are gone once this
    // function returns. Each call loads the current output afresh.
    auto panel = std::make_unique<quillon2::gui_widgets::LfoPanel>(kSlewWaveform, [&states, track, lfo] {
        return static_cast<float>(states.lfoOutput[static_cast<size_t>(track)][static_cast<size_t>(lfo)].load())
               / kLfoOutputScale;
    });
    // Made once because the handle is passed twice below: as the waveform binding and again in the
    // closing list.
    const auto waveform = make(ids.waveform);
    panel->bindParameters(make(ids.speed), make(ids.multiplier), make(ids.fade), make(ids.trigger), make(ids.start),
                          std::nullopt, waveform, make(ids.destination), make(ids.depth), make(Sound_MachineType),
                          make(Sound_FilterMachineType), {waveform});
    return hued(std::move(panel), kModulationHue);
}

// Hands the content to the section, which is a member of the page; the page adds it as a child
// without owning it through a pointer. The template lets callers pass their concrete panel type
// without converting it first.
template <typename Content>
void install(juce::Component& owner, vostrel::StaticPanel& section, const juce::String& title,
             std::unique_ptr<Content> content)
{
    section.setTitle(title);
    section.setContent(std::move(content));
    owner.addAndMakeVisible(section);
}

// Returns one rectangle per weight, in the order given, with TrackTab::kGap passed as the spacing.
// The weights are shares, not pixels: {1, 3} asks for a quarter and three quarters. The slices are
// sized to match the parts before the split fills them in.
std::vector<juce::Rectangle<int>> split(juce::Rectangle<int> area, std::initializer_list<int> weights,
                                        vostrel::Orientation orientation)
{
    std::vector<vostrel::PartSpecification> parts;
    for (const int weight : weights)
        parts.push_back({weight, vostrel::PartSpecification::proportional});
    std::vector<juce::Rectangle<int>> slices(parts.size());
    vostrel::splitRectangle(area, parts, slices, orientation, TrackTab::kGap);
    return slices;
}
} // namespace

namespace TrackPanels
{
std::unique_ptr<vostrel::Panel> PanelFactory::createSynthPanel(MarrowinAudioProcessor& processor,
                                                               Marrowin::Sound& sound)
{
    const auto make = [&](const juce::Identifier& id) { return makeGuiParameter(processor, sound, id); };
    auto panel = std::make_unique<gui_widgets::FmTonePanel>();
    // Binding is by position and every argument comes from the same lambda, so they share one
    // type. Two swapped handles would still compile and leave controls editing each other's
    // parameters; keep this order in step with setupIds().
    panel->setupIds(make(Sound_FmARatio), make(Sound_FmBRatio), make(Sound_FmCRatio), make(Sound_FmWaveform),
                    make(Sound_FmDetune), make(Sound_FmFeedback), make(Sound_FmAAttack), make(Sound_FmADecay),
                    make(Sound_FmAEnd), make(Sound_FmALevel), make(Sound_FmADelay), make(Sound_FmAEnvReset),
                    make(Sound_FmATrig), make(Sound_FmBAttack), make(Sound_FmBDecay), make(Sound_FmBEnd),
                    make(Sound_FmBLevel), make(Sound_FmBDelay), make(Sound_FmBEnvReset), make(Sound_FmBTrig),
                    make(Sound_FmPhaseReset), make(Sound_FmAlgorithm), make(Sound_FmMix), make(Sound_RatioOffsetC),
                    make(Sound_RatioOffsetA), make(Sound_RatioOffsetB1), make(Sound_RatioOffsetB2),
                    make(Sound_KeyScalingA), make(Sound_KeyScalingB1), make(Sound_KeyScalingB2));
    return hued(std::move(panel), kSynthHue);
}

std::unique_ptr<vostrel::Panel> PanelFactory::createFilterPanel(MarrowinAudioProcessor& processor,
                                                                Marrowin::Sound& sound)
{
    const auto make = [&](const juce::Identifier& id) { return makeGuiParameter(processor, sound, id); };
    auto panel = std::make_unique<FilterPanel>(processor, sound);
    // Positional as well, with the resonance ahead of the frequency.
    panel->bindParameters(make(Sound_FilterResonance), make(Sound_FilterFrequency), make(Sound_FilterEnvDepth),
                          make(Sound_FilterType), make(Sound_FilterAttack), make(Sound_FilterDecay),
                          make(Sound_FilterSustain), make(Sound_FilterRelease), make(Sound_FilterEnvelopeDelay));
    return hued(std::move(panel), kFilterHue);
}

std::unique_ptr<vostrel::Panel> PanelFactory::createLfo1Panel(MarrowinAudioProcessor& processor,
                                                              Marrowin::Sound& sound)
{
    // LFO numbers count from 0 here, so LFO1 passes 0 and LFO2 passes 1. The number selects the
    // realtime output only; the ids select the parameters, so the two must be changed together.
    return makeLfoPanel(processor, sound, 0,
                        {Sound_Lfo1Speed, Sound_Lfo1Mult, Sound_Lfo1Fade, Sound_Lfo1Trig, Sound_Lfo1Start,
                         Sound_Lfo1Waveform, Sound_Lfo1Dest, Sound_Lfo1Depth});
}

std::unique_ptr<vostrel::Panel> PanelFactory::createLfo2Panel(MarrowinAudioProcessor& processor,
                                                              Marrowin::Sound& sound)
{
    return makeLfoPanel(processor, sound, 1,
                        {Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Trig, Sound_Lfo2Start,
                         Sound_Lfo2Waveform, Sound_Lfo2Dest, Sound_Lfo2Depth});
}
} // namespace TrackPanels

TrackTab::TrackTab(MarrowinAudioProcessor& processor, int track, Marrowin::Sound& sound)
{
    using TrackPanels::PanelFactory;
    // Each section is a member declared in the header, so installing only fills it and makes it
    // visible. Its position comes later from resized().
    install(*this, synthSection, juce::translate("SYNTH"), PanelFactory::createSynthPanel(processor, sound));
    install(*this, filterSection, juce::translate("MULTI-MODE FILTER"),
            PanelFactory::createFilterPanel(processor, sound));

    auto baseWidth = std::make_unique<Filter2Panel>(processor, sound, track);
    baseWidth->bindParameters();
    baseWidth->setHue(kFilterHue);
    install(*this, baseWidthSection, juce::translate("BASE / WIDTH FILTER"), std::move(baseWidth));

    // The levels follow the sound actually shown. If page track 3 was given a sound whose own
    // index is 1, the amp binds track 1's levels; the page's number serves only when the sound has
    // no index.
    const int soundTrack = sound.getTrackIndex().value_or(track);
    auto amp = std::make_unique<AmpPanel>(processor, sound, soundTrack);
    // The amp gets both level ids, the kit's and the settings' one.
    amp->bindParameters(getKitTrackLevelIdentifier(soundTrack), settingsTrackLevelOf(soundTrack));
    amp->setHue(kAmpHue);
    install(*this, ampSection, juce::translate("AMP"), std::move(amp));

    // Built from the page's track rather than the sound, unlike most panels here.
    auto name = std::make_unique<SoundNamePanel>(processor, track);
    name->setNameIdentifier();
    install(*this, presetSection, juce::translate("PRESET SOUND SETTINGS"), std::move(name));

    // Not passed through install(), since this section holds several tabs instead of one content.
    modulationSection.setTitle(juce::translate("MODULATION"));
    addAndMakeVisible(modulationSection);
    modulationSection.addTab("LFO1", PanelFactory::createLfo1Panel(processor, sound));
    modulationSection.addTab("LFO2", PanelFactory::createLfo2Panel(processor, sound));
    const auto make = [&](const juce::Identifier& id) { return makeGuiParameter(processor, sound, id); };
    const auto& sources = Marrowin::soundModulationSources();
    for (const auto& tab : kModulatorTabs)
    {
        const auto& source = sources.at(tab.source);
        std::vector<quillon2::gui_widgets::GenericModulatorPanel::DestinationPair> pairs;
        // Destinations and depths pair up by position, and the shorter list sets the limit: four
        // destinations with three depths make three pairs, so neither list is read past its end.
        const size_t slots = std::min(source.destinations.size(), source.depths.size());
        for (size_t slot = 0; slot < slots; ++slot)
            pairs.push_back({make(source.destinations[slot]), make(source.depths[slot])});
        auto panel = std::make_unique<quillon2::gui_widgets::GenericModulatorPanel>(
            pairs, make(Sound_MachineType), make(Sound_FilterMachineType), quillon2::ParameterHandles{});
        panel->setHue(kModulationHue);
        modulationSection.addTab(juce::translate(tab.name), std::move(panel));
    }
    // Selects LFO1, the first tab added, once the whole set exists.
    modulationSection.setCurrentTabIndex(0);

    auto fx = std::make_unique<FxPanel>();
    fx->setHue(kFxHue);
    fx->bindParameters(make(Sound_AmpDelaySend), make(Sound_AmpReverbSend), make(Sound_AmpChorusSend),
                       make(Sound_AmpOverdrive));
    install(*this, fxSection, juce::translate("FX"), std::move(fx));
    // Tells JUCE that nothing behind the page needs drawing, so paint() must go on filling the
    // whole area with an opaque colour.
    setOpaque(true);
}

TrackTab::~TrackTab() = default;

void TrackTab::paint(juce::Graphics& g)
{
    g.fillAll(findColour(kBackgroundColourId));
}

void TrackTab::resized()
{
    // The margin is taken from both sides; the clamp keeps a page narrower than 8 pixels from
    // producing a negative size.
    const juce::Rectangle<int> area(kGap, kGap, std::max(0, getWidth() - 2 * kGap),
                                    std::max(0, getHeight() - 2 * kGap));
    // Shares of the height: the top row gets 367 parts of 699. Each row below divides its own
    // width in the same way, so the middle row's total of 1178 need not equal the 1183 of the
    // other two.
    const auto rows = split(area, {367, 190, 142}, vostrel::Orientation::vertical);
    const auto top = split(rows[0], {913, 270}, vostrel::Orientation::horizontal);
    synthSection.setBounds(top[0]);
    presetSection.setBounds(top[1]);
    const auto middle = split(rows[1], {226, 494, 458}, vostrel::Orientation::horizontal);
    baseWidthSection.setBounds(middle[0]);
    filterSection.setBounds(middle[1]);
    ampSection.setBounds(middle[2]);
    const auto bottom = split(rows[2], {622, 561}, vostrel::Orientation::horizontal);
    modulationSection.setBounds(bottom[0]);
    fxSection.setBounds(bottom[1]);
}
} // namespace linqora::marrowin
