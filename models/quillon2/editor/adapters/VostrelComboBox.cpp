#include "models/quillon2/editor/adapters/VostrelComboBox.h"

#include <algorithm>

namespace linqora::quillon2::gui_widgets
{
VostrelComboBox::MySpecialComboBox::MySpecialComboBox(VostrelComboBox& boxOwner)
    : juce::ComboBox(juce::String()), owner(&boxOwner)
{
}

void VostrelComboBox::MySpecialComboBox::showPopup()
{
    // The closed box holds the short text in the selected item; the menu lists
    // the full texts.
    fillFromEntries();
    juce::ComboBox::showPopup();
}

void VostrelComboBox::MySpecialComboBox::fillFromEntries()
{
    const int selected = getSelectedId();
    clear(juce::dontSendNotification);
    // Straight into the menu: the box's own addItem drops empty texts and id 0.
    auto* menu = getRootMenu();
    for (const auto& entry : owner->entries)
        menu->addItem(entry.id, juce::String(entry.text), true, false);
    setSelectedId(selected, juce::dontSendNotification);
}

VostrelComboBox::VostrelComboBox() : comboBox(*this)
{
    addAndMakeVisible(comboBox);
    comboBox.addListener(this);
}

VostrelComboBox::~VostrelComboBox()
{
    comboBox.removeListener(this);
}

void VostrelComboBox::resized()
{
    comboBox.setBounds(getLocalBounds());
}

void VostrelComboBox::addEntry(std::string text, std::string selectedText, int id)
{
    if (!text.empty() && id != 0)
        comboBox.addItem(juce::String(text), id);
    entries.push_back({std::move(text), std::move(selectedText), id});
}

void VostrelComboBox::setSelectedItem(int id)
{
    const auto entry = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    // An entry left out of the items (id 0, no text) has no item to rename.
    if (entry != entries.end() && comboBox.indexOfItemId(id) >= 0)
        comboBox.changeItemText(id, juce::String(entry->selectedText));
    comboBox.setSelectedId(id, juce::dontSendNotification);
}

void VostrelComboBox::addListener(Listener* listener)
{
    listeners.push_back(listener);
}

void VostrelComboBox::removeListener(Listener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void VostrelComboBox::comboBoxChanged(juce::ComboBox* changed)
{
    if (changed != &comboBox)
        return;
    setSelectedItem(comboBox.getSelectedId());
    // A copy: a listener may add or remove listeners while being told.
    const auto toTell = listeners;
    for (auto* listener : toTell)
        listener->comboBoxChanged(this);
}
} // namespace linqora::quillon2::gui_widgets
