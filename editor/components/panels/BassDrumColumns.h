#pragma once

// The bass drum columns that pack two controls into one parameter, on any
// model's panel base (its constructor arguments come last and are passed
// on). Each model places the controls in its own grid (placeCustom); what is
// sent and shown is the same everywhere:
//
// - ResetWaveformPanel: six waveform buttons over a Reset switch, both in one
//   parameter: (index * 2 + (Reset off ? 1 : 0)) x 256. A click on either
//   sends both; the unit's value sets both silently.
// - TransientPanel: a three-waveform selector column and a transient column
//   whose kind (a combo box: Off, Tic, A1..E2) and level (a slider 0..4)
//   share one parameter: 0 for Off, else (5 * (kind - 1) + level + 1) x 256.

#include "editor/components/panels/SelectorPanel.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/VerticalSlider.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
template <class PanelBase>
class ResetWaveformPanel : public PanelBase, public foundation::SafeChangeListener, public juce::Button::Listener
{
public:
    ~ResetWaveformPanel() override { this->stopUpdates(); }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        if (source == &waveform)
            sendWaveform();
    }

    void buttonClicked(juce::Button*) override { sendWaveform(); }

    widgets::BassDrumSharpWaveformSelector waveform;
    widgets::LabeledOnOffButton reset;

protected:
    // The column's row names the packed parameter; its tooltip goes to both.
    template <class... PanelArguments>
    ResetWaveformPanel(size_t column, PanelArguments&&... panelArguments)
        : PanelBase(std::forward<PanelArguments>(panelArguments)...), waveformColumn(column)
    {
        const auto tooltip = juce::translate(this->getTable().columns[waveformColumn].tooltip);
        this->addAndShow(waveform, tooltip);
        waveform.addChangeListener(this);
        reset.setButtonText(juce::translate("Reset"));
        reset.setClickingTogglesState(true);
        this->addAndShow(reset, tooltip);
        reset.addListener(this);
        this->finishConstruction();
    }

    void refreshCustom(const juce::Identifier& id, int value) override
    {
        if (id != *this->getTable().columns[waveformColumn].id)
            return;
        const int v = value / 256;
        waveform.setSelectedIndex(v / 2);
        reset.setToggleState((v & 1) == 0, juce::dontSendNotification);
    }

    std::vector<juce::Component*> customComponents(size_t column) override
    {
        if (column == waveformColumn)
            return {&reset, &waveform};
        return {};
    }

    const size_t waveformColumn;

private:
    void sendWaveform()
    {
        // Until the unit's waveform has been shown no button is on: sending
        // then would pick a waveform the user never chose.
        const int index = waveform.getSelectedIndex();
        if (index < 0)
            return;
        this->send(*this->getTable().columns[waveformColumn].id,
                   (index * 2 + (reset.getToggleState() ? 0 : 1)) * 256);
    }
};

template <class PanelBase>
class TransientPanel : public WaveformSelectorPanel<PanelBase>, public juce::ComboBox::Listener
{
public:
    ~TransientPanel() override { this->stopUpdates(); }

    void comboBoxChanged(juce::ComboBox*) override
    {
        transientType = transientKind.getSelectedId() - 1;
        sendTransient();
    }

    void sliderValueChanged(juce::Slider* slider) override
    {
        if (slider == transientLevel.slider.get())
            sendTransient();
        else
            PanelBase::sliderValueChanged(slider);
    }

    // Off 0, Tic 1, the ten kinds 2..11; levels 0..4 (none for Off).
    static int packTransient(int type, double level)
    {
        if (type <= 0)
            return 0;
        return static_cast<int>(5.0 * type - 5.0 + (level + 1.0)) * 256;
    }

    widgets::VerticalSlider transientLevel;
    juce::ComboBox transientKind;
    int transientType = 0;

protected:
    template <class... PanelArguments>
    TransientPanel(size_t waveformColumn, size_t column, PanelArguments&&... panelArguments)
        : WaveformSelectorPanel<PanelBase>(waveformColumn, false, std::forward<PanelArguments>(panelArguments)...),
          transientLevel({}, std::make_unique<widgets::VerticalSlider::ExtendedSlider>()), transientColumn(column)
    {
        this->addAndShow(transientKind);
        transientKind.addListener(this);
        transientKind.addItemList({"Off", "Tic", "A1", "B1", "C1", "D1", "E1", "A2", "B2", "C2", "D2", "E2"}, 1);

        this->addAndShow(transientLevel);
        auto& inner = *transientLevel.slider;
        inner.addListener(static_cast<juce::Slider::Listener*>(this));
        inner.setRange(0.0, 4.0, 1.0);
        inner.setTooltip(juce::translate(this->getTable().columns[transientColumn].tooltip));
        transientLevel.setOpaque(false);
        inner.setOpaque(false);
        transientLevel.backgroundColour = juce::Colour(0x00000000);
        inner.setRepaintsOnMouseActivity(false);
        this->finishConstruction();
    }

    // The transient column's kind box and level slider, in the model's grid.
    virtual void placeTransient(juce::Rectangle<int> box) = 0;

    void placeCustom(size_t column, juce::Rectangle<int> box) override
    {
        if (column == transientColumn)
            placeTransient(box);
        else
            WaveformSelectorPanel<PanelBase>::placeCustom(column, box);
    }

    void refreshCustom(const juce::Identifier& id, int value) override
    {
        if (id != *this->getTable().columns[transientColumn].id)
        {
            WaveformSelectorPanel<PanelBase>::refreshCustom(id, value);
            return;
        }
        const int t = value / 256;
        auto& inner = *transientLevel.slider;
        if (t <= 0)
        {
            transientType = 0;
            transientKind.setSelectedId(1, juce::dontSendNotification);
            inner.setValue(0.0, juce::dontSendNotification);
            transientLevel.setEnabled(false);
            return;
        }
        transientType = (t - 1) / 5 + 1;
        transientKind.setSelectedId(transientType + 1, juce::dontSendNotification);
        inner.setValue((t - 1) % 5, juce::dontSendNotification);
        transientLevel.setEnabled(true);
    }

    std::vector<juce::Component*> customComponents(size_t column) override
    {
        if (column == transientColumn)
            return {&transientKind, &transientLevel};
        return WaveformSelectorPanel<PanelBase>::customComponents(column);
    }

    const size_t transientColumn;

private:
    void sendTransient()
    {
        this->send(*this->getTable().columns[transientColumn].id,
                   packTransient(transientType, transientLevel.slider->getValue()));
    }
};
} // namespace linqora::editor_components
