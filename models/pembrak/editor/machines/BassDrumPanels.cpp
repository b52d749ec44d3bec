#include "models/pembrak/editor/machines/BassDrumPanels.h"

#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::pembrak
{
namespace
{
constexpr const char* kTuneTip = "Sets the pitch of the oscillator.";
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kDepthTip = "Sets the depth of the pitch sweep.";
constexpr const char* kOverdriveTip =
    "Sets the overdrive (gain increase boost of the amp), located before the multi-mode filter in the signal path.";
constexpr const char* kAcousticWaveformTip =
    "Sets the waveform. There are six waveforms to choose from (Sine, Asymmetric Sine, Triangle, Sinetooth, "
    "Sawtooth and Square), and there is a choice between letting the oscillator run freely, or have it reset each "
    "time the sound is trigged.";
constexpr const char* kClassicWaveformTip = "Sets the oscillator waveform to sine, asymmetric sine or triangle.";
constexpr const char* kTransientTip = "Sets the level of the tick or noise transient sound.";
constexpr size_t kAcousticWaveformColumn = 6;
constexpr size_t kClassicWaveformColumn = 4;
constexpr size_t kClassicTransientColumn = 6;

PanelTable acousticTable()
{
    using K = ControlKind;
    return {kBassDrumAcousticType,
            {{"Tune", K::tune, &Sound_BdAcousticTune, kTuneTip},
             {"Sweep Time", K::knob, &Sound_BdAcousticSweepTime, "Sets the pitch sweep time."},
             {"Sweep Depth", K::knob, &Sound_BdAcousticSweepDepth, kDepthTip},
             {"Decay Time", K::knob, &Sound_BdAcousticDecay, kDecayTip},
             {"Hold Time", K::knob, &Sound_BdAcousticHoldTime, "Sets the length of the hold phase."},
             {"Impact", K::knob, &Sound_BdAcousticImpact, "Sets the level of the transient tick."},
             {"Waveform", K::custom, &Sound_BdAcousticWaveform, kAcousticWaveformTip},
             {"Overdrive", K::overdrive, &Sound_BdAcousticLevel, kOverdriveTip}}};
}

PanelTable classicTable()
{
    using K = ControlKind;
    constexpr auto L = BindingStyle::listener;
    return {kBassDrumClassicType,
            {{"Tune", K::tune, &Sound_BdClassicTune, kTuneTip},
             {"Sweep Time", K::knob, &Sound_BdClassicSweepTime,
              "Sets the pitch sweep time. Low values result in a short sweep.", L},
             {"Sweep Depth", K::knob, &Sound_BdClassicSweepDepth, kDepthTip, L},
             {"Decay Time", K::knob, &Sound_BdClassicDecayTime, kDecayTip, L},
             {nullptr, K::custom, &Sound_BdClassicWaveform, kClassicWaveformTip},
             {"Hold Time", K::knob, &Sound_BdClassicHoldTime,
              "Sets the hold time, the time before the decay phase starts.", L},
             {"Transient", K::custom, &Sound_BdClassicTransient, kTransientTip},
             {"Overdrive", K::overdrive, &Sound_BdClassicLevel, kOverdriveTip, L}}};
}
} // namespace

ResetWaveformPanel::ResetWaveformPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track, PanelTable table,
                                       size_t column)
    : MachinePanel(owner, track, std::move(table)), waveformColumn(column)
{
    const auto tooltip = juce::translate(getTable().columns[waveformColumn].tooltip);
    addAndShow(waveform, tooltip);
    waveform.addChangeListener(this);
    reset.setButtonText(juce::translate("Reset"));
    reset.setClickingTogglesState(true);
    addAndShow(reset, tooltip);
    reset.addListener(this);
    finishConstruction();
}

ResetWaveformPanel::~ResetWaveformPanel() { stopUpdates(); }

void ResetWaveformPanel::sendWaveform()
{
    // Until the unit's waveform has been shown no button is on: sending then
    // would pick a waveform the user never chose.
    const int index = waveform.getSelectedIndex();
    if (index < 0)
        return;
    send(*getTable().columns[waveformColumn].id, (index * 2 + (reset.getToggleState() ? 0 : 1)) * 256);
}

void ResetWaveformPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &waveform)
        sendWaveform();
}

void ResetWaveformPanel::buttonClicked(juce::Button*) { sendWaveform(); }

void ResetWaveformPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    if (column != waveformColumn)
        return;
    waveform.setBounds(box.getX(), box.getY() + 20, box.getWidth(), 40);
    reset.setBounds(box.getX() + 2, box.getY() + 60, std::max(box.getWidth() - 4, 0), 14);
}

void ResetWaveformPanel::refreshCustom(const juce::Identifier& id, int value)
{
    if (id != *getTable().columns[waveformColumn].id)
        return;
    const int v = value / 256;
    waveform.setSelectedIndex(v / 2);
    reset.setToggleState((v & 1) == 0, juce::dontSendNotification);
}

std::vector<juce::Component*> ResetWaveformPanel::customComponents(size_t column)
{
    if (column == waveformColumn)
        return {&reset, &waveform};
    return {};
}

BassDrumAcousticPanel::BassDrumAcousticPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : ResetWaveformPanel(owner, track, acousticTable(), kAcousticWaveformColumn)
{
}

BassDrumClassicPanel::BassDrumClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track, classicTable()),
      transientLevel({}, std::make_unique<widgets::VerticalSlider::ExtendedSlider>())
{
    addAndShow(waveform, juce::translate(kClassicWaveformTip));
    waveform.addChangeListener(this);

    addAndShow(transientKind);
    transientKind.addListener(this);
    transientKind.addItemList({"Off", "Tic", "A1", "B1", "C1", "D1", "E1", "A2", "B2", "C2", "D2", "E2"}, 1);

    addAndShow(transientLevel);
    auto& inner = *transientLevel.slider;
    inner.addListener(static_cast<juce::Slider::Listener*>(this));
    inner.setRange(0.0, 4.0, 1.0);
    inner.setTooltip(juce::translate(kTransientTip));
    transientLevel.setOpaque(false);
    inner.setOpaque(false);
    transientLevel.backgroundColour = juce::Colour(0x00000000);
    inner.setRepaintsOnMouseActivity(false);
    finishConstruction();
}

BassDrumClassicPanel::~BassDrumClassicPanel() { stopUpdates(); }

int BassDrumClassicPanel::packTransient(int type, double level)
{
    if (type <= 0)
        return 0;
    return static_cast<int>(5.0 * type - 5.0 + (level + 1.0)) * 256;
}

void BassDrumClassicPanel::sendTransient()
{
    send(Sound_BdClassicTransient, packTransient(transientType, transientLevel.slider->getValue()));
}

void BassDrumClassicPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &waveform)
        return;
    const int index = waveform.getSelectedIndex();
    if (index >= 0)
        send(Sound_BdClassicWaveform, index * 256);
}

void BassDrumClassicPanel::comboBoxChanged(juce::ComboBox*)
{
    transientType = transientKind.getSelectedId() - 1;
    sendTransient();
}

void BassDrumClassicPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider == transientLevel.slider.get())
        sendTransient();
    else
        MachinePanel::sliderValueChanged(slider);
}

void BassDrumClassicPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    const int x = box.getX();
    const int y0 = box.getY();
    const int w = box.getWidth();
    if (column == kClassicWaveformColumn)
    {
        waveform.setBounds(x, y0 - 2, w, 70);
    }
    else if (column == kClassicTransientColumn)
    {
        const int m = std::min(w, 40);
        transientKind.setBounds(x + 8 + (m - 52) / 2, y0 + 29, 52, 24);
        transientLevel.setBounds(x + 8 + m, y0 + 3, std::max(w - m, 0), 76);
    }
}

void BassDrumClassicPanel::refreshCustom(const juce::Identifier& id, int value)
{
    if (id == Sound_BdClassicWaveform)
    {
        waveform.setSelectedIndex(value / 256);
        return;
    }
    if (id != Sound_BdClassicTransient)
        return;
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

std::vector<juce::Component*> BassDrumClassicPanel::customComponents(size_t column)
{
    if (column == kClassicWaveformColumn)
        return {&waveform};
    if (column == kClassicTransientColumn)
        return {&transientKind, &transientLevel};
    return {};
}
} // namespace linqora::pembrak
