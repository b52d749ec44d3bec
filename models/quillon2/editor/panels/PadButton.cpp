/*
 * Draws a track's pad with its sound's name and supplies the pads strip with such pads. The
 * listener base delivers the name to valueChanged, which stores it and asks for a repaint;
 * paintButton then lays it out over the face. usePadButtons hands the components model a factory
 * that makes each pad on its track's sound.
 */
#include "models/quillon2/editor/panels/PadButton.h"

#include "editor/components/header/PadFace.h"
#include "editor/core/processor/KitComponentsModel.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon2
{
namespace
{
constexpr float kPadVelocity = 0.8f;
constexpr int kLowestTrackNote = 12;
constexpr int kHighestTrackNote = 108;
constexpr int kPadX = 3;
constexpr int kPadY = 0;
constexpr int kPadSizeChange = -4;
} // namespace

PadButton::TextAreas PadButton::textAreas(int width, int height)
{
    const int innerWidth = std::max(0, width - 2 * kTextInset);
    const int innerHeight = std::max(0, height - 2 * kTextInset);
    const int labelHeight = std::min(innerHeight, kLabelHeight);
    // A 60 by 50 pad gives the name 52 by 42 at (4, 4) and the label 52 by 10 at (4, 36). The two
    // overlap, so a long name can reach the label's rows.
    return {{kTextInset, kTextInset, innerWidth, innerHeight},
            {kTextInset, innerHeight - labelHeight + kTextInset, innerWidth, labelHeight}};
}

juce::GlyphArrangement PadButton::layOutName(const juce::String& name, juce::Rectangle<int> area,
                                             const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    if (name.isEmpty() || area.isEmpty())
        return glyphs;
    glyphs.addFittedText(font, name, static_cast<float>(area.getX()), static_cast<float>(area.getY()),
                         static_cast<float>(area.getWidth()), static_cast<float>(area.getHeight()),
                         juce::Justification::centred, kNameLines, kNameMinimumScale);
    return glyphs;
}

// The listener base copies the identifier before the members are initialised, so moving it into
// watchedIdentifier comes after its last other use. Index 0 gives the name "pad0" and the label
// "T1".
PadButton::PadButton(editor_core::MachineDataUpdateTimer::Provider& provider, editor_core::MachineDataObject& sound,
                     juce::Identifier identifier, int index)
    : editor_core::MachineDataObject::Listener<juce::String>(provider, &sound, {identifier}),
      juce::Button("pad" + juce::String(index)), watchedIdentifier(std::move(identifier)),
      trackLabel("T" + juce::String(index + 1))
{
}

void PadButton::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String text)
{
    if (id != watchedIdentifier)
        return;
    soundName = std::move(text);
    repaint();
}

void PadButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown)
{
    // The face goes first, as the texts lie on it, and the colour it returns is used for both. It
    // counts as pressed only while highlighted and down together.
    g.setColour(editor_components::paintPadFace(g, getLocalBounds(), isHighlighted && isDown));
    const auto areas = textAreas(getWidth(), getHeight());
    layOutName(soundName, areas.name, g.getCurrentFont()).draw(g);
    g.drawText(trackLabel, areas.label, juce::Justification::centredLeft, true);
}

std::unique_ptr<juce::Button> makePadButton(editor_core::MachineDataUpdateTimer::Provider& provider,
                                            editor_core::MachineDataObject& sound, int track)
{
    return std::make_unique<PadButton>(provider, sound, Sound_Name, track);
}

editor_components::MidiPadsOptions padsOptions()
{
    editor_components::MidiPadsOptions options;
    // The same count limits the channels below, so pads and track channels stay in step.
    options.pads = kTrackCount;
    options.noteOnVelocity = kPadVelocity;
    options.noteOffVelocity = kPadVelocity;
    options.lowestTrackNote = kLowestTrackNote;
    options.highestTrackNote = kHighestTrackNote;
    options.highestChannel = kTrackCount;
    options.padX = kPadX;
    options.padY = kPadY;
    options.padWidthChange = kPadSizeChange;
    options.padHeightChange = kPadSizeChange;
    options.showLitPads = true;
    options.opaque = true;
    return options;
}
void usePadButtons(editor_core::SynthAudioProcessor& processor)
{
    auto* model = dynamic_cast<editor_core::KitComponentsModel*>(processor.getComponentsModel());
    if (model == nullptr)
        return;
    // The factory holds a reference to the processor and a pointer to the model, so both must
    // exist whenever it runs. The track's sound is looked up at that time, not now.
    model->setPadFactory([&processor, model](int track) {
        return makePadButton(processor, model->getTrackSound(track), track);
    });
}
} // namespace linqora::quillon2
