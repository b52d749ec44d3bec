/*
 * Builds the page that edits one track's sound: tabbed sections for oscillators, filters,
 * envelopes, LFOs and modulators, and two plain sections for the amp and the sound's settings. The
 * constructor first settles which sound and which track it serves, and the panels it then makes
 * work on that sound. Each panel gets its parameters and hue while the constructor still owns it,
 * then moves into a section. Modulation is wired in two directions: bit masks choose the sources
 * offered to a panel's knobs, and list numbers choose the destinations offered by its boxes.
 */
#include "models/brennic/editor/tabs/TheTrackTab.h"

#include "editor/components/TabColour.h"
#include "models/brennic/editor/panels/EnvelopePanels.h"
#include "models/brennic/editor/panels/FilterPanels.h"
#include "models/brennic/editor/panels/LfoPanels.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"
#include "models/brennic/editor/panels/OscillatorPanels.h"
#include "models/brennic/editor/panels/SoundMixerPanel.h"
#include "models/brennic/editor/panels/SoundNamePanel.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::brennic
{
namespace
{
// The modulation menus' sources: which sub-menus a panel's knobs offer.
constexpr int kPerformanceAndControllers = 0x200;
// Each source has a bit of its own, so one int can carry any combination of them, joined with |.
constexpr int kLfo2 = 0x400;
constexpr int kUserEnvelope = 0x800;
constexpr int kLfo1 = 0x1000;
constexpr int kFilterEnvelope = 0x2000;

constexpr int kLfoMultiplierTop = 35;
constexpr int kOscillatorHue = 14;
constexpr int kFilterHue = 11;
constexpr int kEnvelopeHue = 11;
constexpr int kLfoHue = 12;
constexpr int kModulatorHue = 10;
constexpr int kMixerHue = 13;

// The destination lists of the track's boxes.
constexpr int kLfo1List = 0;
constexpr int kLfo2List = 1;
constexpr int kFilterEnvelopeList = 2;
constexpr int kUserEnvelopeList = 3;
constexpr int kModulatorsList = 4;

Brennic::Sound& soundOf(BrennicAudioProcessor& processor, int track) { return processor.getKit().getSound(track); }

// The sound's own track index wins; the asked track counts only when the sound has none, and only
// then is it clamped. Asked for 6, such a sound gets 3.
int trackOf(const Brennic::Sound& sound, int asked) { return sound.getTrackIndex().value_or(std::clamp(asked, 0, 3)); }

// Works for any panel with members destinationA and destinationB; both boxes of a panel get the
// same list.
template <typename Panel>
void pointBoxesAt(Panel& panel, int list)
{
    panel.destinationA.setSourceType(list);
    panel.destinationB.setSourceType(list);
}

// Hands the content back so that colouring fits into the call that adds it to a section. The
// content must not be null.
template <typename Content>
std::unique_ptr<Content> withHue(std::unique_ptr<Content> content, int hue)
{
    content->setHue(hue);
    return content;
}

// A track's level belongs to the kit, not to its sound, so it has to be looked up by track: 2
// gives Kit_TrackLevel3. The array holds pointers to the identifiers, so the returned reference
// outlives the local array.
const juce::Identifier& trackLevelOf(int track)
{
    const std::array<const juce::Identifier*, 4> levels{&Kit_TrackLevel1, &Kit_TrackLevel2, &Kit_TrackLevel3,
                                                        &Kit_TrackLevel4};
    return *levels[static_cast<size_t>(std::clamp(track, 0, 3))];
}
} // namespace

// Makes one page of modulation slots for one source. The two function arguments turn a slot number
// into the parameter identifiers for that slot, which lets five sources share this code.
std::unique_ptr<SoundModulationTabContent> makeSoundModulationTab(const juce::String& title,
                                                                  BrennicAudioProcessor& processor,
                                                                  Brennic::Sound& sound, SlotIdentifier destination,
                                                                  SlotIdentifier depth)
{
    constexpr int slots = TheTrackTab::kModulationSlots;
    auto page = std::make_unique<SoundModulationTabContent>(processor, slots, sound);
    page->setName(juce::translate(title));
    // A sound with no track index is treated as track 0.
    const int track = sound.getTrackIndex().value_or(0);
    for (int slot = 0; slot < slots; ++slot)
    {
        // The page and the list are set before the loop below binds the parameters, so each box
        // has its list by the time its identifier arrives.
        page->destinationOf(slot).setPage(track);
        page->destinationOf(slot).setSourceType(kModulatorsList);
    }
    page->setHue(kModulatorHue);
    // Mind the order: this call takes the depth before the destination, while this function's own
    // parameters have the destination first.
    for (unsigned slot = 0; slot < static_cast<unsigned>(slots); ++slot)
        page->setSlotParameterIds(static_cast<int>(slot), depth(slot), destination(slot));
    return page;
}

// The initialiser of targetPage reads the member sound, so sound must be declared ahead of it in
// the class. targetPage counts from 1: a sound on track 2 gives 3.
TheTrackTab::TheTrackTab(BrennicAudioProcessor& processor, int track)
    : sound(soundOf(processor, track)), targetPage(trackOf(sound, track) + 1)
{
    // JUCE draws nothing of the parent behind an opaque component, so paint() has to cover the
    // whole tab.
    setOpaque(true);
    // Taken back from targetPage rather than from the argument, so it follows the sound's own
    // track index where there is one.
    const int soundTrack = targetPage - 1;

    addAndMakeVisible(oscillators);
    oscillators.setTitle(juce::translate("OSCILLATORS"));
    auto osc1 = std::make_unique<OscillatorTunePanel>(processor, sound, true);
    // The identifiers go by position, in the same order for both oscillators.
    osc1->setParameterIds(Sound_Osc1Level, Sound_Osc1Tune, Sound_Osc1Waveform, Sound_Osc1PulseWidth,
                          Sound_Osc1SubOscillator, Sound_Osc1Detune, Sound_Osc1PitchMod, Sound_Osc1Am,
                          Sound_Osc1Keytrack, Sound_Osc1PwmSpeed, Sound_Osc1PwmDepth);
    oscillators.addTab(juce::translate("OSC 1"), withHue(std::move(osc1), kOscillatorHue));
    auto osc2 = std::make_unique<OscillatorTunePanel>(processor, sound, false);
    osc2->setParameterIds(Sound_Osc2Level, Sound_Osc2Tune, Sound_Osc2Waveform, Sound_Osc2PulseWidth,
                          Sound_Osc2SubOscillator, Sound_Osc2Detune, Sound_Osc2PitchMod, Sound_Osc2Am,
                          Sound_Osc2Keytrack, Sound_Osc2PwmSpeed, Sound_Osc2PwmDepth);
    oscillators.addTab(juce::translate("OSC 2"), withHue(std::move(osc2), kOscillatorHue));
    oscillators.addTab(juce::translate("COMMON"),
                       withHue(std::make_unique<OscillatorCommon>(processor, sound), kOscillatorHue));
    // Comes after the addTab calls, so that there is a tab 0 to select; the other tabbed sections
    // do the same.
    oscillators.setCurrentTabIndex(0);

    addAndMakeVisible(filters);
    filters.setTitle(juce::translate("FILTERS"));
    auto filter1 = std::make_unique<Filter1Panel>(processor, sound);
    filter1->bindParameters();
    filters.addTab(juce::translate("FILTER 1"), withHue(std::move(filter1), kFilterHue));
    auto filter2 = std::make_unique<Filter2Panel>(processor, sound);
    filter2->bindParameters();
    filters.addTab(juce::translate("FILTER 2"), withHue(std::move(filter2), kFilterHue));
    filters.setCurrentTabIndex(0);

    addAndMakeVisible(envelopes);
    envelopes.setTitle(juce::translate("ENVELOPES"));
    // The amp envelope offers all five sources, a mask of 0x3E00.
    auto ampEnvelope = std::make_unique<AmpEnvelopePanel>(
        processor, sound, targetPage, kFilterEnvelope | kLfo1 | kUserEnvelope | kLfo2 | kPerformanceAndControllers);
    ampEnvelope->bindParameters();
    envelopes.addTab(juce::translate("AMP"), withHue(std::move(ampEnvelope), kEnvelopeHue));
    // The filter envelope, LFO 1, the user envelope and LFO 2 form a chain in that order, and each
    // offers only the ones after it, besides the performance and controller sources. So none
    // offers itself and no two offer each other; a new bit in one of these masks can break that.
    auto filterEnvelope = std::make_unique<FilterEnvelopePanel>(
        processor, sound, targetPage, kLfo1 | kUserEnvelope | kLfo2 | kPerformanceAndControllers, "T");
    // As with the modulation slots, the list goes in before the identifiers.
    pointBoxesAt(*filterEnvelope, kFilterEnvelopeList);
    filterEnvelope->setParameterIds(Sound_EnvFilterDepth1, Sound_EnvFilterDepth2, Sound_EnvFilterDest1,
                                    Sound_EnvFilterDest2, Sound_EnvFilterShape, Sound_EnvFilterAttack,
                                    Sound_EnvFilterDecay, Sound_EnvFilterSustain, Sound_EnvFilterRelease,
                                    Sound_EnvFilterGateLength);
    envelopes.addTab(juce::translate("FILTER"), withHue(std::move(filterEnvelope), kEnvelopeHue));
    // The chain leaves only LFO 2 here, so the mask is 0x400 | 0x200 = 0x600.
    auto userEnvelope =
        std::make_unique<FilterEnvelopePanel>(processor, sound, targetPage, kLfo2 | kPerformanceAndControllers, "T");
    pointBoxesAt(*userEnvelope, kUserEnvelopeList);
    userEnvelope->setParameterIds(Sound_Env2Depth1, Sound_Env2Depth2, Sound_Env2Dest1, Sound_Env2Dest2,
                                  Sound_Env2Shape, Sound_Env2Attack, Sound_Env2Decay, Sound_Env2Sustain,
                                  Sound_Env2Release, Sound_Env2GateLength);
    envelopes.addTab(juce::translate("USER"), withHue(std::move(userEnvelope), kEnvelopeHue));
    envelopes.setCurrentTabIndex(0);

    addAndMakeVisible(lfos);
    lfos.setTitle(juce::translate("LFOS"));
    // LFO 1 comes before the user envelope and LFO 2 in the chain and offers both: 0x800 | 0x400 |
    // 0x200 = 0xE00.
    auto lfo1 = std::make_unique<TrackLFOPanel>(processor, sound, targetPage,
                                                kUserEnvelope | kLfo2 | kPerformanceAndControllers, kLfoMultiplierTop);
    pointBoxesAt(*lfo1, kLfo1List);
    lfo1->setParameterIds(Sound_Lfo1Waveform, Sound_Lfo1Depth1, Sound_Lfo1Depth2, Sound_Lfo1Dest1, Sound_Lfo1Dest2,
                          Sound_Lfo1Speed, Sound_Lfo1Mult, Sound_Lfo1Start, Sound_Lfo1Fade, Sound_Lfo1Trig);
    lfos.addTab(juce::translate("LFO 1"), withHue(std::move(lfo1), kLfoHue));
    // The end of the chain: no envelope and no other LFO is offered.
    auto lfo2 = std::make_unique<TrackLFOPanel>(processor, sound, targetPage, kPerformanceAndControllers,
                                                kLfoMultiplierTop);
    pointBoxesAt(*lfo2, kLfo2List);
    lfo2->setParameterIds(Sound_Lfo2Waveform, Sound_Lfo2Depth1, Sound_Lfo2Depth2, Sound_Lfo2Dest1, Sound_Lfo2Dest2,
                          Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Start, Sound_Lfo2Fade, Sound_Lfo2Trig);
    lfos.addTab(juce::translate("LFO 2"), withHue(std::move(lfo2), kLfoHue));
    lfos.setCurrentTabIndex(0);

    addAndMakeVisible(modulators);
    modulators.setTitle(juce::translate("MODULATORS"));
    // The title becomes the page's name, while the short tab captions come from addTab below. The
    // order in which the pages are made has no effect on the tabs; the addTab calls decide it.
    auto velocity = makeSoundModulationTab("VELOCITY", processor, sound,
                                           &Brennic::getSoundVelocityDestinationIdentifier,
                                           &Brennic::getSoundVelocityDepthIdentifier);
    auto aftertouch = makeSoundModulationTab("AFTERTOUCH", processor, sound,
                                             &Brennic::getSoundAftertouchDestinationIdentifier,
                                             &Brennic::getSoundAftertouchDepthIdentifier);
    auto modWheel = makeSoundModulationTab("MOD WHEEL", processor, sound,
                                           &Brennic::getSoundModWheelDestinationIdentifier,
                                           &Brennic::getSoundModWheelDepthIdentifier);
    auto pitchBend = makeSoundModulationTab("PITCH BEND", processor, sound,
                                            &Brennic::getSoundPitchBendDestinationIdentifier,
                                            &Brennic::getSoundPitchBendDepthIdentifier);
    auto breath = makeSoundModulationTab("BREATH", processor, sound, &Brennic::getSoundBreathDestinationIdentifier,
                                         &Brennic::getSoundBreathDepthIdentifier);
    // Velocity is the one source here with a further parameter of its own, bound before the page
    // is moved away.
    velocity->setParameterId(Sound_VelocityBipolar);
    modulators.addTab(juce::translate("VEL"), std::move(velocity));
    modulators.addTab(juce::translate("PB"), std::move(pitchBend));
    modulators.addTab(juce::translate("MW"), std::move(modWheel));
    modulators.addTab(juce::translate("BRE"), std::move(breath));
    modulators.addTab(juce::translate("AT"), std::move(aftertouch));
    modulators.setCurrentTabIndex(0);

    addAndMakeVisible(amp);
    amp.setTitle(juce::translate("AMP"));
    auto mixer = std::make_unique<SoundMixerPanel>(processor, sound);
    // The mixer needs two origins: the sound for its own parameters and the kit's identifier for
    // this track's level.
    mixer->bindParameters(sound, trackLevelOf(soundTrack));
    amp.setContent(withHue(std::move(mixer), kMixerHue));

    addAndMakeVisible(soundSettings);
    soundSettings.setTitle(juce::translate("SOUND SETTINGS"));
    soundSettings.setContent(std::make_unique<SoundNamePanel>(processor, sound));
}

// The sections go in reverse order, each with its pages.
TheTrackTab::~TheTrackTab() = default;

void TheTrackTab::paint(juce::Graphics& g) { editor_components::fillWithFamilyTabColour(*this, g); }

void TheTrackTab::resized()
{
    // Cells are cut from the inner area; each section keeps 2 pixels from its
    // cell's edges, which leaves 4-pixel gaps between sections.
    auto inner = getLocalBounds().reduced(kBorder);
    const auto place = [](juce::Component& section, juce::Rectangle<int> cell)
    { section.setBounds(cell.reduced(kCellInset)); };

    // The right column is cut first and so runs the full height of the inner area, beside the LFOs
    // as well.
    auto right = inner.removeFromRight(std::min(inner.getWidth(), kRightWidth));
    // Used for both columns, so the oscillators and the sound settings end on the same line.
    const int topHeight = std::min(inner.getHeight(), kTopHeight);
    place(soundSettings, right.removeFromTop(topHeight));
    place(modulators, right);

    auto left = inner;
    place(oscillators, left.removeFromTop(topHeight));
    // The order of the cuts decides what gives way on a small tab: the LFOs take their height off
    // the bottom first, and the three sections between share what is left, down to nothing.
    place(lfos, left.removeFromBottom(std::min(left.getHeight(), kLfoHeight)));
    place(envelopes, left.removeFromRight(std::min(left.getWidth(), kEnvelopesWidth)));
    // The filters and the amp are stacked in the width the envelopes leave. The amp comes last, so
    // it is the first of the two to lose height; any space below it stays empty.
    place(filters, left.removeFromTop(std::min(left.getHeight(), kFiltersHeight)));
    place(amp, left.removeFromTop(std::min(left.getHeight(), kAmpHeight)));
}
} // namespace linqora::brennic
