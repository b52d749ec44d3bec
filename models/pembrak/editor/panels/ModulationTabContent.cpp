/*
 * Builds the controls of a modulation source's slots and links the depth knobs to the sound.
 * Labels, knobs, boxes and depth ids sit in parallel vectors, where index n means the same slot
 * throughout. Depths come in through valueChanged and go out through knobValueChanged, which both
 * search for that index; the destination boxes receive the sound and their own id instead. The set
 * of slots is fixed in the constructor.
 */
#include "models/pembrak/editor/panels/ModulationTabContent.h"

#include "editor/components/modulation/ModulationSlots.h"
#include "editor/widgets/KnobValueTexts.h"
#include "models/pembrak/model/SoundDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace linqora::pembrak
{
ModulationDepthKnob::ModulationDepthKnob(const juce::String& name) : widgets::HighResKnob(name)
{
    // In units of 256 this is -128.00 to 127.00, as 32512 = 127 * 256.
    setRange(-32768.0, 32512.0, 1.0);
    stepsPerUnit = 256.0;
}

juce::String ModulationDepthKnob::getTextFromValue(double value)
{
    return widgets::formatFixedPointValue(static_cast<int>(value));
}

void ModulationDepthKnob::labelTextChanged(juce::Label* label)
{
    if (label != &highResLabel)
    {
        widgets::HighResKnob::labelTextChanged(label);
        return;
    }
    // Typed text is in shown units: "1.5" becomes 384, and "200" becomes 51200 and is clamped to
    // 32512. Text that isn't a number reads as 0. The floor rounds downwards, so -0.01 gives -2.56
    // and then -3.
    const double typed = label->getText().getDoubleValue() * stepsPerUnit;
    applyTypedValue(std::floor(std::clamp(typed, getMinimum(), getMaximum())));
}

ModulationTabContent::ModulationTabContent(WembelAudioProcessor& processor, editor_core::MachineDataObject& sound,
                                           int sourceKind, bool analogTrack)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &sound, {})
{
    setHue(9);
    const auto& offered = sound.getModulationSources();
    const bool listed = std::any_of(offered.begin(), offered.end(),
                                    [sourceKind](const auto& source) { return source.first == sourceKind; });
    const auto& sources = Wembel::Sound::modulationSourceMap();
    const auto found = sources.find(sourceKind);
    // The source must be offered by this sound and also be known to the map. Otherwise the tab
    // stays empty, and the other methods simply loop over nothing.
    if (listed && found != sources.end())
    {
        const auto& source = found->second;
        for (size_t n = 0; n < source.destinations.size(); ++n)
        {
            const juce::String number(static_cast<int>(n) + 1);
            auto& destinationLabel = *destinationLabels.emplace_back(
                std::make_unique<widgets::SmallLabel>(juce::translate("Destination ") + number));
            auto& depthLabel =
                *depthLabels.emplace_back(std::make_unique<widgets::SmallLabel>(juce::translate("Depth ") + number));
            for (auto* label : {&destinationLabel, &depthLabel})
            {
                addAndMakeVisible(label);
                label->setJustificationType(juce::Justification::centredTop);
            }

            auto& knob = *depthKnobs.emplace_back(std::make_unique<ModulationDepthKnob>("Depth " + number));
            knob.setName("Depth " + number);
            addAndMakeVisible(knob);
            knob.addListener(this);
            // The knob at the right end, its value text left of it.
            knob.setValueLabelPosition(juce::Justification::centredRight);
            knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());

            auto& box = *destinationBoxes.emplace_back(
                std::make_unique<DestinationBox>(processor, sound, source.destinations[n], false));
            addAndMakeVisible(box);
            // Set before rebuildItems, so that the section type is in place when the list is
            // built.
            box.sectionType = analogTrack ? 5 : 4;
            box.rebuildItems();

            // There may be fewer depths than destinations. An empty id is stored for such a slot,
            // though not subscribed, because a missing entry would shift the later slots out of
            // step.
            const auto depth = n < source.depths.size() ? source.depths[n] : juce::Identifier();
            depthParameters.push_back(depth);
            if (depth.isValid())
                addParameterIds({depth});
        }
    }
    startTimer(33);
}

ModulationTabContent::~ModulationTabContent()
{
    // The timer stops and the knobs let go of this listener before the vectors are destroyed.
    stopTimer();
    for (auto& knob : depthKnobs)
        knob->removeListener(this);
}

void ModulationTabContent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // The search doesn't stop at the first match, so slots that share a depth id are updated
    // together. The value goes in unshifted, as the knob itself works in 256ths.
    for (size_t n = 0; n < depthParameters.size(); ++n)
        if (depthParameters[n] == id)
            depthKnobs[n]->setHighResValue(value);
}

void ModulationTabContent::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    knob.updateChangeHighlight(-1.0f);
    for (size_t n = 0; n < depthKnobs.size(); ++n)
        if (depthKnobs[n].get() == &knob)
        {
            // Written as it stands, without the shift by 8 used for whole-number parameters: a
            // shown 1.50 is sent as 384.
            setValueFromGui(depthParameters[n], static_cast<int>(value));
            return;
        }
}

void ModulationTabContent::timerCallback()
{
    // Runs about 30 times a second and passes on 1/30 per call, so roughly 1 per second. Knobs
    // whose highlight is below 0 are skipped and cost no repaint.
    for (auto& knob : depthKnobs)
        if (knob->changeHighlight >= 0.0f)
        {
            knob->updateChangeHighlight(1.0f / 30.0f);
            knob->repaint();
        }
}

void ModulationTabContent::resized()
{
    // The slots hold plain pointers for the length of this call; the member vectors keep
    // ownership.
    std::vector<editor_components::ModulationSlotViews> slots;
    for (size_t n = 0; n < depthKnobs.size(); ++n)
        slots.push_back({destinationLabels[n].get(), destinationBoxes[n].get(), depthLabels[n].get(),
                         depthKnobs[n].get()});
    editor_components::layoutModulationSlots(getWidth(), getHeight(), slots);
}
} // namespace linqora::pembrak
