#pragma once

// The choice of one sample slot of the unit's global sample bank with its
// play direction, packed into one value: with n the bank's size now and s the
// 0-based slot, forward play is n + s and reverse play n - s - 1 (so values
// 0..n-1 play slots n-1..0 backwards). The list follows the bank's listing,
// refreshed at most ten times a second.
//
// Templates over the settings type, which lists the bank (getNumSamples,
// getSampleNames) and is the broadcaster of its listing's changes.
// Message thread only.

#include "foundation/SafeChangeBroadcaster.h"
#include "editor/components/panels/SampleComboBox.h"
#include "models/pembrak/editor/binding/PanelSupport.h"

#include "editor/widgets/Labels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace linqora::pembrak
{
using editor_components::SampleComboBox;

template <typename SettingsType>
class SampleSelectionAndPlayModeComponent : public juce::Component, public foundation::SafeChangeListener
{
public:
    static constexpr int kForward = 1;
    static constexpr int kReverse = 2;

    explicit SampleSelectionAndPlayModeComponent(SettingsType& settingsObject)
        : settings(settingsObject), sampleBox(settingsObject, settingsObject.getNumSamples()),
          playModeLabel(juce::translate("Play Mode"))
    {
        playModeLabel.setJustificationType(juce::Justification::centred);
        sampleBox.triggerUpdate();
        addAndMakeVisible(sampleBox);
        addAndMakeVisible(playModeLabel);
        addAndMakeVisible(playModeBox);
        playModeBox.addItem(juce::translate("Forward"), kForward);
        playModeBox.addItem(juce::translate("Reverse"), kReverse);
        playModeBox.setTooltip(juce::translate("Select a sample playback mode."));
        const auto changed = [this] {
            if (onValueChange)
                onValueChange();
        };
        sampleBox.combo.onChange = changed;
        playModeBox.onChange = changed;
        broadcaster().addChangeListener(this);
    }

    ~SampleSelectionAndPlayModeComponent() override { broadcaster().removeChangeListener(this); }

    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { sampleBox.triggerUpdate(); }

    // The value as the parameter holds it shifted right by 8; shown without
    // telling onValueChange.
    void showValue(int value)
    {
        const int n = settings.getNumSamples();
        const bool reverse = value < n;
        sampleBox.combo.setSelectedId(reverse ? n - value : value - n + 1, juce::dontSendNotification);
        playModeBox.setSelectedId(reverse ? kReverse : kForward, juce::dontSendNotification);
    }

    // The packed value, none while either box lacks a selection (nothing is
    // then written).
    std::optional<int> getValue() const
    {
        const int slotId = sampleBox.combo.getSelectedId();
        const int mode = playModeBox.getSelectedId();
        if (slotId == 0 || mode == 0)
            return std::nullopt;
        const int n = settings.getNumSamples();
        const int slot = slotId - 1;
        return mode == kForward ? n + slot : n - slot - 1;
    }

    void resized() override
    {
        const int width = getWidth();
        const int height = getHeight();
        const int row = static_cast<int>(static_cast<float>(height) * 0.4f);
        const int top = std::min(height, row);
        sampleBox.setBounds(0, 0, width, top);
        const int bottom = std::min(height - top, row);
        const int y = height - bottom;
        playModeLabel.setBounds(0, y, width / 2, bottom);
        playModeBox.setBounds(width / 2, y, width - width / 2, bottom);
    }

    std::function<void()> onValueChange;
    SettingsType& settings;
    SampleComboBox<SettingsType> sampleBox;
    widgets::SmallLabel playModeLabel;
    juce::ComboBox playModeBox;

private:
    foundation::SafeChangeBroadcaster& broadcaster() { return static_cast<foundation::SafeChangeBroadcaster&>(settings); }
};

// The sample chooser's binding: a change writes the packed value x 256 to
// the identifier, after the extra callback heard it; a chooser lacking a
// selection writes nothing.
template <typename Panel, typename SettingsType>
void setOnValueChanged(SampleSelectionAndPlayModeComponent<SettingsType>& chooser, Panel* panel,
                       const juce::Identifier& id, std::function<void(double)> callback)
{
    chooser.onValueChange = [chooserPointer = &chooser, panel, idPointer = &id, call = std::move(callback)] {
        const auto value = chooserPointer->getValue();
        if (! value)
            return;
        if (call)
            call(*value);
        if (idPointer->isNull() || panel == nullptr || panel->getDataObject() == nullptr)
            return;
        panel->getDataObject()->setValueFromGui(*idPointer, *value * 256);
    };
}
} // namespace linqora::pembrak
