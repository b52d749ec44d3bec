#pragma once

// A drop-down of a unit's sample slots, each entry its number and the name
// of the sample in it, rebuilt from the settings at most ten times a second
// however often the slots change (the owner calls triggerUpdate when they
// do). The settings type lists the names into a juce::StringArray:
// getSampleSlotNames when it has it, else getSampleNames.
//
// A unit whose slots come in banks shows one bank at a time: the box holds
// one page of entries, numbered the same on every page, and names them from
// the page the owner turns to (the first until it does).
//
// Message thread only.

#include "editor/components/panels/CappedAsyncUpdater.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
template <typename SettingsType>
class SampleComboBox : public juce::Component,
                       public AsyncUpdaterWithCappedFrequency,
                       public juce::SettableTooltipClient
{
public:
    // Fills its whole area with its own background before the ordinary
    // drawing, so that a box on a coloured panel keeps its colour.
    class InternalComboBox : public juce::ComboBox
    {
    public:
        InternalComboBox() { setOpaque(true); }
        void paint(juce::Graphics& g) override
        {
            g.fillAll(backgroundColour);
            juce::ComboBox::paint(g);
        }
        juce::Colour backgroundColour = juce::Colours::transparentBlack;
    };

    // `slots` entries numbered from firstNumber, the numbers padded with
    // zeros to the width of the last one. Items are 1-based whatever the
    // numbering.
    SampleComboBox(SettingsType& settingsObject, int slots, int firstNumber = 1)
        : settings(settingsObject), entriesPerPage(slots)
    {
        addAndMakeVisible(combo);
        combo.setTooltip(juce::translate("Click to select sample slot from a list."));
        const int digits = juce::String(firstNumber + entriesPerPage - 1).length();
        for (int i = 0; i < entriesPerPage; ++i)
            prefixes.add(juce::String(firstNumber + i).paddedLeft('0', digits) + ": ");
        itemTexts = prefixes;
        combo.addItemList(itemTexts, 1);
    }

    // A project's slot table, slot 0 first.
    explicit SampleComboBox(SettingsType& settingsObject) requires requires
    {
        SettingsType::kSampleSlots;
    } : SampleComboBox(settingsObject, SettingsType::kSampleSlots, 0) {}

    ~SampleComboBox() override { cancelPendingUpdate(); }

    // Keeps the selected item and tells nobody; a list shorter than the
    // current page leaves the entries as they were.
    void handleAsyncUpdate() override
    {
        sampleNames.clear();
        if constexpr (requires { settings.getSampleSlotNames(sampleNames); })
            settings.getSampleSlotNames(sampleNames);
        else
            settings.getSampleNames(sampleNames);
        if (page < 0 || sampleNames.size() < (page + 1) * entriesPerPage)
            return;
        const int selected = combo.getSelectedId();
        combo.clear(juce::dontSendNotification);
        for (int i = 0; i < entriesPerPage; ++i)
            itemTexts.set(i, prefixes[i] + sampleNames[entriesPerPage * page + i]);
        combo.addItemList(itemTexts, 1);
        combo.setSelectedId(selected, juce::dontSendNotification);
    }

    void resized() override { combo.setBounds(getLocalBounds()); }

    // Names the entries from this page at the next refresh, which the owner
    // asks for; the items, their ids and the selection stay.
    void setPage(int newPage) noexcept { page = newPage; }
    int getPage() const noexcept { return page; }
    int getEntriesPerPage() const noexcept { return entriesPerPage; }

    InternalComboBox combo;

private:
    SettingsType& settings;
    juce::StringArray prefixes;
    juce::StringArray sampleNames;
    juce::StringArray itemTexts;
    const int entriesPerPage;
    int page = 0;
};
} // namespace linqora::editor_components
