#pragma once

// The sample slot chooser at the top of a sample machine's panel: the caption
// "RAM Bank:", a row of eight bank buttons and the drop-down of the slots of
// one bank, 128 rows numbered 000 to 127 on every bank. It keeps the look and
// the plumbing only: it tells its owner that the bank or the slot was picked,
// and the owner reads both from the children, decides what they stand for
// and turns the drop-down to the bank of the slot it shows. Changes of the
// slot table or of the sample names refresh the drop-down without telling
// the owner.
//
// A template over the settings type (the object that holds the slot table
// and the sample information cache), so the panels need no model: an
// editor instantiates it with its own settings. Message thread only; the
// settings' broadcasters may fire on any thread, their messages arrive here
// on the message thread.

#include "editor/components/panels/SampleComboBox.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace linqora::quillon2
{
// A slot value and its place: eight banks of 128 rows.
constexpr int kSlotsPerBank = 128;

// Eight bank buttons "A" to "H" in one radio group; a click selects its bank
// and tells the listeners.
class BankSelector : public juce::Component,
                     public juce::Button::Listener,
                     public foundation::SafeChangeBroadcaster,
                     public widgets::HasHue,
                     public juce::SettableTooltipClient
{
public:
    static constexpr int kBanks = 8;
    static constexpr int kRadioGroup = 1;

    BankSelector();
    ~BankSelector() override;

    void buttonClicked(juce::Button* button) override;
    // The buttons take the hue, their faces its third colour.
    void setHue(int newHue) override;
    // The row's tooltip is every button's.
    void setTooltip(const juce::String& newTooltip) override;
    // An equal share each (truncated), one pixel apart; the rest at the right
    // stays empty.
    void resized() override;

    int getSelectedIndex() const noexcept { return selectedIndex; }
    // The bank a slot value names, without telling anyone; one beyond the
    // buttons changes nothing.
    void selectBank(int bank);

    std::vector<std::unique_ptr<widgets::ColorfulActionButton>> buttons;

private:
    int selectedIndex = 0;
};

template <typename Settings>
class SampleSelector : public juce::Component,
                       public juce::ComboBox::Listener,
                       public foundation::SafeChangeListener,
                       public foundation::SafeChangeBroadcaster,
                       public widgets::HasHue
{
public:
    static constexpr int kLabelWidth = 56;
    static constexpr int kBankButtonWidth = 17;
    static constexpr int kBankRowHeight = 16;
    static constexpr int kListGap = 16;

    explicit SampleSelector(Settings& settingsObject)
        : settings(settingsObject), sampleComboBox(settingsObject, kSlotsPerBank, 0)
    {
        const auto& colours = widgets::hueColoursOf(*this, hue);

        addAndMakeVisible(label);
        label.setJustificationType(juce::Justification::centredLeft);

        addAndMakeVisible(bankSelector);
        bankSelector.setColour(widgets::actionButtonColourId, colours.medium);
        bankSelector.addChangeListener(this);

        addAndMakeVisible(sampleComboBox);
        sampleComboBox.combo.backgroundColour = colours.dim;
        sampleComboBox.combo.addListener(this);
        sampleComboBox.triggerUpdate();

        slotTable().addChangeListener(this);
        settings.getSampleInfoCache().addChangeListener(this);
    }

    ~SampleSelector() override
    {
        slotTable().removeChangeListener(this);
        settings.getSampleInfoCache().removeChangeListener(this);
        sampleComboBox.combo.removeListener(this);
        bankSelector.removeChangeListener(this);
    }

    void comboBoxChanged(juce::ComboBox* changed) override
    {
        if (changed == &sampleComboBox.combo)
            sendChangeMessage({});
    }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        if (source == &bankSelector)
            sendChangeMessage({});
        else if (source == &slotTable() || source == &settings.getSampleInfoCache())
            sampleComboBox.triggerUpdate();
    }

    // The caption, then the bank row at its full width after it where there
    // is room (centred on what is left, overhanging both sides, where there
    // is not), then the list in the rest.
    void resized() override
    {
        const int width = getWidth();
        const int height = getHeight();
        const int labelWidth = std::min(width, kLabelWidth);
        label.setBounds(0, 0, labelWidth, height);
        const int bankWidth = bankCount * kBankButtonWidth;
        const int room = width - labelWidth;
        const int used = std::min(room, bankWidth);
        bankSelector.setBounds(labelWidth + (used - bankWidth) / 2, (height - kBankRowHeight) / 2, bankWidth,
                               kBankRowHeight);
        sampleComboBox.setBounds(labelWidth + used + kListGap, 0, std::max(0, room - used - kListGap), height);
    }

    // The owner's slot is bank * 128 + the list's selected id - this.
    const int firstItemId = 1;
    const int bankCount = BankSelector::kBanks;

private:
    // The settings object is itself the slot table's broadcaster.
    foundation::SafeChangeBroadcaster& slotTable() const
    {
        return static_cast<foundation::SafeChangeBroadcaster&>(settings);
    }

    Settings& settings;

public:
    widgets::SmallLabel label{"RAM Bank:"};
    BankSelector bankSelector;
    editor_components::SampleComboBox<Settings> sampleComboBox;
};
} // namespace linqora::quillon2
