/*
 * Keeps each pad's caption in step with the sample its sound's slot refers to, and supplies the
 * pads and options for the strip. The caption is refreshed from valueChanged when the slot value
 * arrives and from changeListenerCallback when sample names may have changed. Both go through
 * show, which swaps the text and asks for a repaint.
 */
#include "models/quillon/editor/PadButton.h"

#include "editor/components/header/PadFace.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon
{
PadButton::PadButton(QuillonAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                     const juce::Identifier& watched, int padNumber)
    : editor_core::MachineDataObject::Listener<int>(processor, &soundObject, {watched}),
      juce::Button("pad" + juce::String(padNumber)),
      settings(processor.getSettings()), sound(soundObject), identifier(watched)
{
    // Both a new slot table and a newly learnt sample name may name the slot.
    static_cast<torvasse::SampleSlotIfc&>(settings).addChangeListener(this);
    settings.getSampleInfoCache().addChangeListener(this);
}

PadButton::~PadButton()
{
    // The settings are only referenced, so a registration left behind would send later changes to
    // a destroyed pad.
    static_cast<torvasse::SampleSlotIfc&>(settings).removeChangeListener(this);
    settings.getSampleInfoCache().removeChangeListener(this);
}

void PadButton::show(const juce::String& text)
{
    shownText.exchange(std::make_shared<const juce::String>(text));
    repaint();
}

void PadButton::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != identifier)
        return;
    // The slot is in the bits above the low byte: 0x0503 gives slot 5. Until a name is known, the
    // pad shows that number.
    const int slot = value >> 8;
    juce::String name;
    show(settings.getSampleName(slot, name) ? name : juce::String(slot));
}

void PadButton::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    int value = 0;
    if (! sound.getValue(identifier, value))
        return;
    juce::String name;
    // A change may concern another slot, so an unchanged name causes no repaint, and a missing
    // name leaves the caption as it is.
    if (settings.getSampleName(value >> 8, name) && name != getShownText())
        show(name);
}

void PadButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown)
{
    g.setColour(editor_components::paintPadFace(g, getLocalBounds(), isHighlighted && isDown));
    const juce::Rectangle<int> area(1, 1, std::max(0, getWidth() - 2), std::max(0, getHeight() - 2));
    g.drawFittedText(getShownText(), area, juce::Justification::centred, 4, 1.0f);
}

std::unique_ptr<juce::Button> makePadButton(QuillonAudioProcessor& processor, int track)
{
    // Only the sound's index is limited: track 9 uses the last sound, but its button is still
    // named "pad9".
    auto& sound = processor.getKit().getSound(std::clamp(track, 0, QuillonAudioProcessor::kTracks - 1));
    return std::make_unique<PadButton>(processor, sound, Sound_SampleSlot, track);
}

void usePadButtons(QuillonAudioProcessor& processor)
{
    // The stored function holds the processor by reference and must not be called after the
    // processor is gone.
    setQuillonPadFactory(processor, [&processor](int track) { return makePadButton(processor, track); });
}

editor_components::MidiPadsOptions padsOptions()
{
    editor_components::MidiPadsOptions options;
    options.pads = QuillonAudioProcessor::kTracks;
    options.noteOnVelocity = 0.8f;
    options.noteOffVelocity = 0.8f;
    options.lowestTrackNote = 12;
    options.highestTrackNote = 108;
    options.highestChannel = QuillonAudioProcessor::kTracks;
    options.padX = 3;
    options.padY = 0;
    options.padWidthChange = -4;
    options.padHeightChange = -4;
    options.showLitPads = true;
    options.opaque = true;
    return options;
}
} // namespace linqora::quillon
