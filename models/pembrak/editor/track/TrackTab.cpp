#include "models/pembrak/editor/track/TrackTab.h"

#include "models/pembrak/model/WembelPadButton.h"
#include "models/pembrak/editor/machines/MachineCatalogue.h"
#include "models/pembrak/editor/panels/TrackGroup.h"
#include "models/pembrak/editor/panels/AmpEnvelopePanel.h"
#include "models/pembrak/editor/panels/AnalogEnvelopePanel.h"
#include "models/pembrak/editor/panels/BaseWidthFilterPanel.h"
#include "models/pembrak/editor/panels/DigitalEnvelopePanel.h"
#include "models/pembrak/editor/panels/LfoPanel.h"
#include "models/pembrak/editor/panels/ModulationTabContent.h"
#include "models/pembrak/editor/track/SoundSettingsPages.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
template <typename PanelType>
std::unique_ptr<PanelType> withHue(std::unique_ptr<PanelType> panel, int hue)
{
    panel->setHue(hue);
    return panel;
}
} // namespace

TrackTab::TrackTab(WembelAudioProcessor& processor, int track, editor_core::MachineDataObject& sound)
    : editor_core::MachineDataObject::Listener<int>(processor, &sound, {}), trackIndex(track),
      machineParameter(Sound_MachineType), machineLabel(juce::translate("Machine"))
{
    addAndMakeVisible(soundSettingsTabs);
    soundSettingsTabs.setTitle(juce::translate("SOUND SETTINGS"));
    for (auto& [title, page] : makeSoundSettingsPages(processor, trackIndex))
        soundSettingsTabs.addTab(title, std::move(page));
    soundSettingsTabs.setCurrentTabIndex(0);

    addAndMakeVisible(synthPanel);
    synthPanel.setTitle(juce::translate("SYNTH"));
    auto synth = std::make_unique<SynthPanel>(processor, &sound, trackIndex);
    synth->setWatchedParameter("Sound_MachineType");
    synth->setHue(kSynthHue);
    synthPanel.setContent(std::move(synth));

    buildFilters(processor, sound);

    addAndMakeVisible(ampPanel);
    ampPanel.setTitle(juce::translate("AMP"));
    auto amp = std::make_unique<AmpEnvelopePanel>(processor, sound, trackIndex);
    amp->bindParameters();
    ampPanel.setContent(withHue(std::move(amp), kAmpHue));

    buildModulation(processor, sound);

    addAndMakeVisible(machineSelector);
    addAndMakeVisible(machineLabel);
    fillMachineSelector();
    machineSelector.addListener(this);
    machineSelector.setOpaque(true);
    machineSelector.setColour(kSelectorBackgroundColourId, juce::Colour(0xff323232));

    addParameterIds({machineParameter});
    setOpaque(true);
}

TrackTab::~TrackTab() { machineSelector.removeListener(this); }

bool TrackTab::isDigital() const noexcept { return getTrackGroup(static_cast<unsigned>(trackIndex)) == kDigitalGroup; }

SynthPanel* TrackTab::getSynthPanel() const { return dynamic_cast<SynthPanel*>(synthPanel.getContent()); }

void TrackTab::buildFilters(WembelAudioProcessor& processor, editor_core::MachineDataObject& sound)
{
    if (isDigital())
    {
        addAndMakeVisible(baseWidthFilterPanel);
        baseWidthFilterPanel.setTitle(juce::translate("1. BASE-WIDTH FILTER"));
        auto baseWidth = std::make_unique<BaseWidthFilterPanel>(processor, sound, trackIndex);
        baseWidth->setParameterIds(Sound_FilterBase, Sound_FilterWidth);
        baseWidthFilterPanel.setContent(withHue(std::move(baseWidth), kFilterHue));

        addAndMakeVisible(multimodeFilterPanel);
        multimodeFilterPanel.setTitle(juce::translate("2. MULTIMODE FILTER"));
        auto multimode = std::make_unique<DigitalEnvelopePanel>(processor, sound, trackIndex);
        multimode->setParameterIds(Sound_FilterAttack, Sound_FilterDecay, Sound_FilterSustain, Sound_FilterRelease,
                                   Sound_FilterEnvRestart, Sound_FilterResonance, Sound_FilterFrequency,
                                   Sound_FilterEnvDepth, Sound_DigitalFilterType, Sound_FilterEnvDelay);
        multimodeFilterPanel.setContent(withHue(std::move(multimode), kFilterHue));
        return;
    }
    addAndMakeVisible(analogFilterPanel);
    analogFilterPanel.setTitle(juce::translate("ANALOG MULTI-MODE FILTER"));
    auto analog = std::make_unique<AnalogEnvelopePanel>(processor, sound, trackIndex);
    analog->setParameterIds(Sound_FilterAttack, Sound_FilterDecay, Sound_FilterSustain, Sound_FilterRelease,
                            Sound_FilterResonance, Sound_FilterFrequency, Sound_FilterEnvDepth,
                            Sound_AnalogFilterType, Sound_FilterEnvDelay, Sound_FilterEnvRestart);
    analogFilterPanel.setContent(withHue(std::move(analog), kFilterHue));
}

void TrackTab::buildModulation(WembelAudioProcessor& processor, editor_core::MachineDataObject& sound)
{
    addAndMakeVisible(modulationTabs);
    modulationTabs.setTitle(juce::translate("MODULATION"));
    const bool digital = isDigital();
    auto lfo1 = std::make_unique<LfoPanel>(processor, sound, digital ? 0 : 2, trackIndex, 0);
    lfo1->listenToParameters({Sound_Lfo1Speed, Sound_Lfo1Mult, Sound_Lfo1Fade, Sound_Lfo1Trig, Sound_Lfo1Start,
                              Sound_Lfo1Waveform, Sound_Lfo1Dest, Sound_Lfo1Depth});
    modulationTabs.addTab("LFO1", withHue(std::move(lfo1), kModulationHue));
    auto lfo2 = std::make_unique<LfoPanel>(processor, sound, digital ? 1 : 3, trackIndex, 1);
    lfo2->listenToParameters({Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Trig, Sound_Lfo2Start,
                              Sound_Lfo2Waveform, Sound_Lfo2Dest, Sound_Lfo2Depth});
    modulationTabs.addTab("LFO2", withHue(std::move(lfo2), kModulationHue));
    const std::pair<int, const char*> sources[] = {{8, "KEY TR."}, {4, "PITCH BEND"}, {3, "VELOCITY"},
                                                   {5, "MOD WHEEL"}, {6, "BREATH"},     {7, "AFTERTOUCH"}};
    for (const auto& [kind, name] : sources)
        modulationTabs.addTab(name, withHue(std::make_unique<ModulationTabContent>(processor, sound, kind, ! digital),
                                            kModulationHue));
    modulationTabs.setCurrentTabIndex(0);
}

void TrackTab::addMachine(int machineType, const juce::String& text)
{
    selectorMachineTypes.push_back(machineType);
    selectorShortNames.add(getPadMachineName(machineType));
    if (text.isNotEmpty())
        machineSelector.addItem(text, machineType + 1);
}

void TrackTab::fillMachineSelector()
{
    for (const auto& entry : getMachineSelectorEntries(getTrackGroup(static_cast<unsigned>(trackIndex))))
        addMachine(entry.machineType, juce::translate(entry.text));
}

void TrackTab::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &machineSelector)
        return;
    const int id = machineSelector.getSelectedId();
    if (id > 0)
        setValueFromGui(machineParameter, id - 1);
}

void TrackTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != machineParameter || value == shownMachine
        || std::find(selectorMachineTypes.begin(), selectorMachineTypes.end(), value) == selectorMachineTypes.end())
        return;
    shownMachine = value;
    const int position = selectorShortNames.indexOf(getPadMachineName(value));
    machineSelector.setSelectedId(position >= 0 ? machineSelector.getItemId(position) : 0,
                                  juce::dontSendNotification);
}

void TrackTab::changeListenerCallback(foundation::SafeChangeBroadcaster*) { repaint(); }

void TrackTab::paint(juce::Graphics& g) { g.fillAll(findColour(kTabColourId)); }

void TrackTab::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    const auto inset = [](juce::Rectangle<int> cell) {
        return juce::Rectangle<int>(cell.getX() + 2, cell.getY() + 2, std::max(cell.getWidth() - 4, 0),
                                    std::max(cell.getHeight() - 4, 0));
    };
    const int left = std::max(std::min(W - 2, 640), 0);
    const int filterWidth = std::max(std::min(W - 2 - left, 280), 0);
    const int ampWidth = std::max(W - 2 - left - filterWidth, 0);

    int y = 4;
    const auto take = [&](int height) {
        const int h = std::max(std::min(height, H - y), 0);
        const juce::Rectangle<int> cell(2, y, left, h);
        y += h;
        return cell;
    };
    soundSettingsTabs.setBounds(inset(take(120)));
    const auto synthBounds = inset(take(226));
    synthPanel.setBounds(synthBounds);
    modulationTabs.setBounds(inset(take(150)));

    const int selectorCell = std::min(140, synthBounds.getWidth());
    machineSelector.setBounds(inset({synthBounds.getRight() - selectorCell, synthBounds.getY(), selectorCell, 24}));
    machineLabel.setBounds(synthBounds.getRight() - selectorCell - 48, synthBounds.getY(), 48, 24);

    const int filterX = 2 + left;
    const int filterHeight = std::max(std::min(H - 4, 496), 0);
    analogFilterPanel.setBounds(inset({filterX, 4, filterWidth, filterHeight}));
    const int top = std::min(156, filterHeight);
    baseWidthFilterPanel.setBounds(inset({filterX, 4, filterWidth, top}));
    multimodeFilterPanel.setBounds(inset({filterX, 4 + top, filterWidth, std::min(filterHeight - top, 340)}));

    ampPanel.setBounds(2 + left + filterWidth + 2, 6, std::max(ampWidth - 4, 0), std::max(filterHeight - 4, 0));
}
} // namespace linqora::pembrak
