#pragma once

// The bass drum panels of the analog tracks: BD Acoustic (six waveforms with
// a free-running or reset oscillator) and BD Classic (three waveforms and a
// transient whose kind and level share one parameter).

#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/VerticalSlider.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
constexpr int kBassDrumClassicType = 9;
constexpr int kBassDrumAcousticType = 41;

// A bass drum whose waveform column is six waveform buttons over a Reset
// switch, both packed into one parameter: (index * 2 + (Reset off ? 1 : 0))
// x 256. A click on either sends both; the unit's value sets both silently.
class ResetWaveformPanel : public MachinePanel,
                           public foundation::SafeChangeListener,
                           public juce::Button::Listener
{
public:
    ~ResetWaveformPanel() override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    widgets::BassDrumSharpWaveformSelector waveform;
    widgets::LabeledOnOffButton reset;

protected:
    // The column's row names the packed parameter; its tooltip goes to both.
    ResetWaveformPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track, PanelTable table,
                       size_t waveformColumn);

private:
    void sendWaveform();
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;

    size_t waveformColumn;
};

class BassDrumAcousticPanel final : public ResetWaveformPanel
{
public:
    BassDrumAcousticPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class BassDrumClassicPanel final : public MachinePanel,
                                   public foundation::SafeChangeListener,
                                   public juce::ComboBox::Listener
{
public:
    BassDrumClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~BassDrumClassicPanel() override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void sliderValueChanged(juce::Slider* slider) override;

    // Off 0, Tic 1, the ten kinds 2..11; levels 0..4 (none for Off).
    static int packTransient(int type, double level);

    widgets::BassDrumWaveformSelector waveform;
    widgets::VerticalSlider transientLevel;
    juce::ComboBox transientKind;
    int transientType = 0;

private:
    void sendTransient();
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;
};
} // namespace linqora::pembrak
