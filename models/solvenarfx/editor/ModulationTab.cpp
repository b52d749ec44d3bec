/*
 * Builds the modulation pages, hands them to the two containers that show them, and keeps plain
 * pointers for the getters. The LFO pages differ by their lfoPages entry and index alone, so the
 * constructor makes them in one loop. Ownership moves to the containers, and the pointers hold as
 * long as the containers keep their pages.
 */
#include "models/solvenarfx/editor/ModulationTab.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

struct LfoPage
{
    const char* name;
    // The constructor passes these to setParameterIds by position, so the order must match that
    // call's arguments.
    std::array<juce::Identifier, 10> ids; // waveform, depth 1, destination 1, speed, multiplier, start phase,
                                          // fade, mode, depth 2, destination 2
    std::array<int, 6> modulationIndices;
};

const std::array<LfoPage, ModulationTab::kLfos>& lfoPages()
{
    // The modulation indices rise by 10 from one LFO to the next: 32, 42 and 52 for the first of
    // each.
    static const std::array<LfoPage, ModulationTab::kLfos> pages{{
        {"LFO 1",
         {Preset_LfoWaveform, Preset_LfoDepth1, Preset_LfoDest1, Preset_LfoSpeed, Preset_LfoMultiplier,
          Preset_LfoStartPhase, Preset_LfoFade, Preset_LfoMode, Preset_LfoDepth2, Preset_LfoDest2},
         {32, 28, 29, 30, 34, 36}},
        {"LFO 2",
         {Preset_Lfo2Waveform, Preset_Lfo2Depth1, Preset_Lfo2Dest1, Preset_Lfo2Speed, Preset_Lfo2Multiplier,
          Preset_Lfo2StartPhase, Preset_Lfo2Fade, Preset_Lfo2Mode, Preset_Lfo2Depth2, Preset_Lfo2Dest2},
         {42, 38, 39, 40, 44, 46}},
        {"LFO 3",
         {Preset_Lfo3Waveform, Preset_Lfo3Depth1, Preset_Lfo3Dest1, Preset_Lfo3Speed, Preset_Lfo3Multiplier,
          Preset_Lfo3StartPhase, Preset_Lfo3Fade, Preset_Lfo3Mode, Preset_Lfo3Depth2, Preset_Lfo3Dest2},
         {52, 48, 49, 50, 54, 56}},
    }};
    return pages;
}
} // namespace

ModulationTab::ModulationTab(SolvenarAudioProcessor& processor)
{
    auto& preset = processor.getSound();
    addAndMakeVisible(envelopePanel);
    envelopePanel.setTitle(juce::translate("ENVELOPE FOLLOWER"));
    auto follower = std::make_unique<EnvelopeFollowerPanel>(processor, preset);
    follower->setParameterIds();
    follower->setHue(kHue);
    envelopePanel.setContent(std::move(follower));

    addAndMakeVisible(modulators);
    modulators.setTitle(juce::translate("MODULATORS"));
    for (int k = 0; k < kLfos; ++k)
    {
        const auto& page = lfoPages()[static_cast<size_t>(k)];
        auto lfo = std::make_unique<LFOPanel>(processor, preset, k, kHighestMultiplierIndex);
        const auto& ids = page.ids;
        lfo->setParameterIds(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6], ids[7], ids[8], ids[9]);
        lfo->modulationIndices = page.modulationIndices;
        lfo->setHue(kHue);
        // Taken before the move below, which leaves lfo empty.
        lfos[static_cast<size_t>(k)] = lfo.get();
        modulators.addTab(juce::translate(page.name), std::move(lfo));
    }
    auto controlInputs = std::make_unique<ModulationPanel>(processor, preset);
    controlInputs->setHue(kHue);
    other = controlInputs.get();
    modulators.addTab(juce::translate("Other"), std::move(controlInputs));
    // Selected once the pages exist, without telling listeners.
    modulators.setCurrentTabIndex(0, juce::dontSendNotification);
}

ModulationTab::~ModulationTab() = default;

EnvelopeFollowerPanel& ModulationTab::getFollower()
{
    // The cast is unchecked and relies on the constructor having set an EnvelopeFollowerPanel as
    // the content. Putting another type there means changing this getter.
    return *static_cast<EnvelopeFollowerPanel*>(envelopePanel.getContent());
}

LFOPanel& ModulationTab::getLfo(int index) { return *lfos[static_cast<size_t>(index)]; }

ModulationPanel& ModulationTab::getOther() { return *other; }

void ModulationTab::resized()
{
    // Both parts and the gap take 576 + 560 = 1136 pixels, so a tab 1200 wide puts them at x = 32
    // and 608. In a narrower tab x turns negative and the pair overhangs both sides equally.
    const int x = (getWidth() - (kPartPitch + kPartWidth)) / 2;
    const int y = (getHeight() - kPartHeight) / 2;
    envelopePanel.setBounds(x, y, kPartWidth, kPartHeight);
    modulators.setBounds(x + kPartPitch, y, kPartWidth, kPartHeight);
}
} // namespace linqora::solvenarfx
