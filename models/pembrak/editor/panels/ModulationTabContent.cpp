#include "models/pembrak/editor/panels/ModulationTabContent.h"

#include "editor/widgets/KnobValueTexts.h"
#include "models/pembrak/model/SoundDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace linqora::pembrak
{
namespace
{
constexpr int kDepthColumn = 90;
constexpr int kKnobHeight = 28;
constexpr int kBoxHeight = 28;
} // namespace

ModulationDepthKnob::ModulationDepthKnob(const juce::String& name) : widgets::HighResKnob(name)
{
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
            box.sectionType = analogTrack ? 5 : 4;
            box.rebuildItems();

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
    stopTimer();
    for (auto& knob : depthKnobs)
        knob->removeListener(this);
}

void ModulationTabContent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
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
            setValueFromGui(depthParameters[n], static_cast<int>(value));
            return;
        }
}

void ModulationTabContent::timerCallback()
{
    for (auto& knob : depthKnobs)
        if (knob->changeHighlight >= 0.0f)
        {
            knob->updateChangeHighlight(1.0f / 30.0f);
            knob->repaint();
        }
}

void ModulationTabContent::resized()
{
    const int width = std::max(0, getWidth() - 16);
    const int height = std::max(0, getHeight() - 16);
    const int left = width / 2;
    const int top = height / 2;
    const juce::Rectangle<int> cells[] = {{8, 8, left, top},
                                          {8, 8 + top, left, height - top},
                                          {8 + left, 8, width - left, top},
                                          {8 + left, 8 + top, width - left, height - top}};
    for (size_t n = 0; n < depthKnobs.size() && n < std::size(cells); ++n)
    {
        const auto cell = cells[n];
        const int x = cell.getX(), y = cell.getY(), cw = cell.getWidth(), ch = cell.getHeight();
        const int d = std::min(cw, kDepthColumn);
        const int labelHeight = std::min(ch, 16);
        const int rest = ch - labelHeight;
        depthLabels[n]->setBounds(x + cw - d, y, d, labelHeight);
        depthKnobs[n]->setBounds(x + cw - d + (d - kDepthColumn) / 2, y + labelHeight + (rest - kKnobHeight) / 2,
                                 kDepthColumn, kKnobHeight);
        destinationLabels[n]->setBounds(x, y, cw - d, labelHeight);
        const int offset = rest < 40 ? (rest - kBoxHeight) / 2 : 6;
        destinationBoxes[n]->setBounds(x + 4, y + labelHeight + offset, std::max(0, cw - d - 8), kBoxHeight);
    }
}
} // namespace linqora::pembrak
