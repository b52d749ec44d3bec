/*
 * Gives derived panels their shared wiring: captions, mouse listening, the fade timer, guarded
 * writes and double-click defaults. The listener starts with an empty parameter list, so a derived
 * panel registers its own identifiers.
 */
#include "editor/components/panels/ParameterPanel.h"

#include "editor/components/panels/ParameterMenu.h"

namespace linqora::editor_components
{
ParameterPanel::ParameterPanel(editor_core::MachineDataUpdateTimer::Provider& processor,
                               editor_core::MachineDataObject& dataObject)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &dataObject, {}), data(dataObject)
{
}

ParameterPanel::~ParameterPanel()
{
    stopTimer();
    removeMouseListener(this);
}

void ParameterPanel::addCaptions(std::initializer_list<juce::Label*> captions)
{
    for (auto* caption : captions)
    {
        addAndMakeVisible(caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }
}

void ParameterPanel::startListening(bool fades)
{
    // The true also brings in presses on nested children, which would otherwise reach only the
    // control pressed.
    addMouseListener(this, true);
    if (fades)
        startTimer(kFadeMs);
}

void ParameterPanel::write(const juce::Identifier& id, int stored)
{
    if (! id.isNull())
        setValueFromGui(id, stored);
}

void ParameterPanel::setDefault(juce::Slider& control, const juce::Identifier& id, int (*toControl)(int)) const
{
    // With bipolar as toControl, a stored default of 0x4000 becomes (0x4000 >> 8) - 64 = 0.
    setDoubleClickDefault(data, control, id, toControl);
}
} // namespace linqora::editor_components
