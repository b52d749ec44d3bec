/*
 * Builds one strip per track, then the three effect strips and the pattern strip, and gives their
 * controls parameters made by the factory in the sources. Binding happens once, in the
 * constructor, so a later change to the list of sounds doesn't reach the strips. The strips
 * subscribe their meters to the publisher and unsubscribe when destroyed, which means the
 * publisher has to outlive the panel. The layout reads the pattern strip without a null check and
 * so relies on a finished constructor.
 */
#include "models/quillon2/editor/panels/MixerPanel.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/core/TrackSettingsIdentifiers.h"

#include <algorithm>

namespace linqora::quillon2
{
namespace
{
constexpr int kCellInset = 2;
// Taken off the height in one go: with kTop at 10, a strip ends 10 px above the panel's bottom
// edge.
constexpr int kVerticalMargin = 20;
} // namespace

MixerPanel::MixerPanel(const Sources& sources)
{
    const auto make = [&](editor_core::MachineDataObject& data, const juce::Identifier& id) {
        return sources.makeParameter(data, id);
    };
    const auto soundOf = [&](int track) -> editor_core::MachineDataObject* {
        // Keeps size() - 1 below from wrapping round on an empty list.
        if (sources.sounds.empty())
            return nullptr;
        // With four sounds, track 2 takes index 2 and tracks 3 to 15 take index 3.
        return sources.sounds[std::min(static_cast<std::size_t>(track), sources.sounds.size() - 1)];
    };

    for (int track = 0; track < kTracks; ++track)
    {
        const auto n = static_cast<unsigned>(track);
        // Channel number and title count from 1, whereas the component name set below counts from
        // 0.
        auto strip = std::make_unique<gui_widgets::QLChannelComponent>(
            sources.publisher, sources.pluginState, track + 1, juce::String(track + 1), sources.outputs);
        addAndMakeVisible(*strip);
        auto* sound = soundOf(track);
        strip->bindParameters(make(sources.kit, getTrackLevelIdentifier(track)),
                              make(sources.settings, editor_core::getTrackMuteIdentifier(n, kTrackCount)),
                              sound != nullptr ? make(*sound, Sound_AmpPan) : nullptr,
                              make(sources.kit, getTrackPatternMuteIdentifier(track)),
                              make(sources.settings, editor_core::getTrackSoloIdentifier(n, kTrackCount)));
        strip->setComponentID("MixerChannel");
        strip->setName(juce::String(track));
        strip->setHue(hue);
        // Empties strip, so it must stay the last use in the loop body.
        trackStrips.push_back(std::move(strip));
    }

    effectStrips.push_back(std::make_unique<gui_widgets::QLFXChannelComponent>(
        sources.publisher, sources.pluginState, gui_widgets::kDelayChannel, "Delay", sources.outputs));
    effectStrips.push_back(gui_widgets::makeQLFXChannelComponent(sources.publisher, sources.pluginState,
                                                                 gui_widgets::kReverbChannel, "Reverb",
                                                                 sources.outputs));
    effectStrips.push_back(gui_widgets::makeQLFXChannelComponent(sources.publisher, sources.pluginState,
                                                                 gui_widgets::kChorusChannel, "Chorus",
                                                                 sources.outputs));
    // Runs parallel to effectStrips: index k must mean the same effect in both, and a strip added
    // without a level here would read past the array.
    const juce::Identifier* levels[] = {&FX_DelayMixLevel, &FX_ReverbMixVolume, &FX_ChorusMixVolume};
    for (std::size_t k = 0; k < effectStrips.size(); ++k)
    {
        addAndMakeVisible(*effectStrips[k]);
        effectStrips[k]->bindParameter(make(sources.fx, *levels[k]));
        effectStrips[k]->setHue(hue);
    }

    patternStrip = std::make_unique<gui_widgets::PatternChannelComponent>(
        sources.publisher, sources.pluginState, gui_widgets::kPatternChannel, "Pattern", sources.outputs);
    addAndMakeVisible(*patternStrip);
    bindVolumeSlider(patternStrip->volume, make(sources.fx, FX_MasterLevel));
    bindTextBoxModSlider(patternStrip->overdrive, make(sources.fx, FX_MasterOverdrive));
    patternStrip->setHue(hue);
}

MixerPanel::~MixerPanel()
{
    // The pattern strip goes first and the tracks last; a strip's destructor takes its meters off
    // the publisher.
    patternStrip.reset();
    effectStrips.clear();
    trackStrips.clear();
}

void MixerPanel::resized()
{
    std::vector<juce::Component*> strips;
    for (auto& strip : trackStrips)
        strips.push_back(strip.get());
    for (auto& strip : effectStrips)
        strips.push_back(strip.get());
    strips.push_back(patternStrip.get());

    int left = std::max(getWidth() - 2 * kMargin, 0);
    // Rounds down, so a remainder stays free at the right. At a panel width of 1000, left is 984
    // and a cell 49; the first strip spans x 10 to 55, and 4 px remain after the twentieth.
    const int cell = left / static_cast<int>(strips.size());
    const int height = std::max(getHeight() - kVerticalMargin, 0);
    int x = kMargin;
    for (auto* strip : strips)
    {
        const int width = std::min(cell, left);
        strip->setBounds(x + kCellInset, kTop, std::max(width - 2 * kCellInset, 0), height);
        x += width;
        left -= width;
    }
}
} // namespace linqora::quillon2
