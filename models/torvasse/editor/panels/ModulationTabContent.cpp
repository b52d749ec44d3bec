/*
 * Builds the four destination and depth pairs of one modulation source and links the depth knobs
 * to the stored values. The source name picks the velocity or the aftertouch identifiers once, in
 * the constructor. A knob's callback writes its depth, and valueChanged finds the knob by the
 * position of the identifier in depthIds, so the vectors must stay in the same slot order. The
 * destination boxes get their own identifiers and are not updated here.
 */
#include "models/torvasse/editor/panels/ModulationTabContent.h"

#include "editor/components/modulation/ModulationSlots.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "models/torvasse/model/SoundDataObject.h"

namespace linqora::torvasse
{
namespace
{
// Moves the signed depth into 0..255 before the shift: -128 is stored as 0, 0 as 128 << 8 = 32768,
// and 127 as 255 << 8 = 65280.
constexpr int kDepthOffset = 128;
constexpr int kShift = 8;
// Thirty timer ticks of 33 ms add up to 1.0, in about one second.
constexpr float kFadeStep = 1.0f / 30.0f;
} // namespace

ModulationTabContent::ModulationTabContent(editor_core::SynthAudioProcessor& processor,
                                           const juce::String& sourceName, editor_core::MachineDataObject& data)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &data, {})
{
    // The comparison is exact; any other name selects velocity.
    const bool aftertouch = sourceName == "AFTERTOUCH";
    for (int k = 0; k < kSlots; ++k)
    {
        const auto slot = static_cast<unsigned>(k);
        const juce::String number(k + 1);
        auto& destinationCaption =
            *destinationCaptions.emplace_back(std::make_unique<widgets::SmallLabel>("Destination " + number));
        auto& depthCaption = *depthCaptions.emplace_back(std::make_unique<widgets::SmallLabel>("Depth " + number));
        for (auto* caption : {&destinationCaption, &depthCaption})
        {
            addAndMakeVisible(caption);
            caption->setJustificationType(juce::Justification::centredTop);
        }

        auto& knob = *depthKnobs.emplace_back(std::make_unique<widgets::DuodirectionalKnob>("Depth " + number));
        knob.setName("Depth " + number);
        addAndMakeVisible(knob);
        knob.setValueLabelPosition(juce::Justification::centredRight);
        knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
        knob.setRange(-128.0, 127.0, 1.0);
        const auto& depthId = aftertouch ? Torvasse::getSoundAftertouchDepthIdentifier(slot)
                                         : Torvasse::getSoundVelocityDepthIdentifier(slot);
        depthIds.push_back(depthId);
        // The lambda keeps the knob's address and the slot index by value. The knob is owned
        // through a unique_ptr, so its address stays good while the vector grows in later rounds
        // of the loop.
        knob.onValueChange = [this, k, knobPointer = &knob] {
            knobPointer->updateChangeHighlight(-1.0f);
            const int depth = static_cast<int>(knobPointer->getValue());
            setValueFromGui(depthIds[static_cast<size_t>(k)], (depth + kDepthOffset) << kShift);
        };

        const auto& destinationId = aftertouch ? Torvasse::getSoundAftertouchDestinationIdentifier(slot)
                                               : Torvasse::getSoundVelocityDestinationIdentifier(slot);
        auto& box = *destinationBoxes.emplace_back(std::make_unique<DestinationBox>(processor, data, destinationId,
                                                                                     false));
        addAndMakeVisible(box);
        // The section set is assigned after the box is constructed, so the refresh has to follow
        // it.
        box.sectionSet = kSectionSet;
        box.refresh();

        addParameterIds({depthId});
    }
    startTimer(33);
}

// Stops the ticks before the knobs that timerCallback walks through are destroyed.
ModulationTabContent::~ModulationTabContent() { stopTimer(); }

void ModulationTabContent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // An identifier that matches no slot leaves the knobs as they are.
    for (size_t k = 0; k < depthIds.size(); ++k)
        if (depthIds[k] == id)
            depthKnobs[k]->setValueFromModel((value >> kShift) - kDepthOffset, juce::dontSendNotification);
}

void ModulationTabContent::timerCallback()
{
    // Knobs with a negative highlight are skipped, so an idle page repaints nothing.
    for (auto& knob : depthKnobs)
        if (knob->changeHighlight >= 0.0f)
        {
            knob->updateChangeHighlight(kFadeStep);
            knob->repaint();
        }
}

void ModulationTabContent::resized()
{
    // The views are plain pointers collected for this one layout call; the vectors of the page
    // keep ownership.
    std::vector<editor_components::ModulationSlotViews> slots;
    for (size_t k = 0; k < depthKnobs.size(); ++k)
        slots.push_back({destinationCaptions[k].get(), destinationBoxes[k].get(), depthCaptions[k].get(),
                         depthKnobs[k].get()});
    editor_components::layoutModulationSlots(getWidth(), getHeight(), slots);
}
} // namespace linqora::torvasse
