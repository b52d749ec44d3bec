/*
 * Maps a tab index to its caption and to a newly built page, which the caller owns. Indexes below
 * the track count get a track page bound to that track's sound, the next two get the effect pages,
 * and anything else gets a page showing only its caption.
 */
#include "models/pembrak/editor/KitEditorPages.h"

#include "models/pembrak/editor/tabs/FxTab.h"
#include "models/pembrak/editor/tabs/ProcessingTab.h"
#include "models/pembrak/editor/track/TrackTab.h"
#include "models/pembrak/model/KitDataObject.h"

namespace linqora::pembrak
{
juce::String KitEditorPages::caption(int index)
{
    if (index == kProcessingTab)
        return "ANALOG FX BLOCK";
    if (index == kEffectsTab)
        return "EFFECTS";
    return Wembel::getTrackShortName(index);
}

std::unique_ptr<juce::Component> KitEditorPages::makeDefaultPage(WembelAudioProcessor& processor, int index)
{
    auto& kit = processor.getWembelInterface().getKit();
    // Checked before getSound, so tab 12 or a negative index never reaches it.
    if (index >= 0 && index < Wembel::Kit::kTracks)
        return std::make_unique<TrackTab>(processor, index, kit.getSound(index));
    if (index == kProcessingTab)
        return std::make_unique<ProcessingTab>(processor, kit.getFx());
    if (index == kEffectsTab)
        return std::make_unique<FxTab>(processor);
    return std::make_unique<NamedPlaceholderPage>(caption(index));
}

// The name is kept as the component's own name, which paint reads back.
NamedPlaceholderPage::NamedPlaceholderPage(const juce::String& name) : juce::Component(name) {}

void NamedPlaceholderPage::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF1E1E1Eu));
    g.setColour(juce::Colour(0xFF646464u));
    g.setFont(18.0f);
    g.drawText(getName(), getLocalBounds(), juce::Justification::centred, false);
}
} // namespace linqora::pembrak
