/*
 * Keeps a set of toggle buttons as one radio choice and broadcasts when a click leaves a button
 * on. The choice lives only in the buttons' toggle states: getSelectedIndex searches them, so no
 * stored index can disagree. setSelectedIndex writes the states silently and therefore causes no
 * broadcast.
 */
#include "models/solvenar/editor/shared/WaveformSelectors.h"

namespace linqora::solvenar
{
WaveformSelectorBase::WaveformSelectorBase(int radioGroup) : radioGroup(radioGroup) {}

WaveformSelectorBase::~WaveformSelectorBase() = default;

juce::Button& WaveformSelectorBase::addButton(std::unique_ptr<juce::Button> button)
{
    // The button lives on the heap, so this reference, which the click handler captures, survives
    // later growth of the vector.
    auto& added = *buttons.emplace_back(std::move(button));
    added.setClickingTogglesState(true);
    added.setRadioGroupId(radioGroup, juce::dontSendNotification);
    // The radio group turns the previous choice off with a click
    // notification of its own: only the button that is on speaks.
    added.onClick = [this, &added] {
        if (added.getToggleState())
            sendChangeMessage({});
    };
    addAndMakeVisible(added);
    return added;
}

juce::Button* WaveformSelectorBase::getButton(int index) const
{
    if (index < 0 || index >= getNumButtons())
        return nullptr;
    return buttons[static_cast<size_t>(index)].get();
}

int WaveformSelectorBase::getSelectedIndex() const
{
    for (int index = 0; index < getNumButtons(); ++index)
        if (buttons[static_cast<size_t>(index)]->getToggleState())
            return index;
    return 0;
}

void WaveformSelectorBase::setSelectedIndex(int index)
{
    for (int k = 0; k < getNumButtons(); ++k)
        buttons[static_cast<size_t>(k)]->setToggleState(k == index, juce::dontSendNotification);
}
} // namespace linqora::solvenar
