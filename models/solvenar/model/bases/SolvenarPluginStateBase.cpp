#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
SolvenarPluginStateBase::SolvenarPluginStateBase(std::set<int> compatibleProductTypes)
    : PluginState(std::move(compatibleProductTypes))
{
    // The base's constructor ran only its own defaults.
    addMissingDefaults();
}

SolvenarPluginStateBase::~SolvenarPluginStateBase() = default;

void SolvenarPluginStateBase::prepareForSave() { captureTotalRecallState(); }

void SolvenarPluginStateBase::stateRestored() { restoreTotalRecallState(); }

void SolvenarPluginStateBase::addMissingDefaults()
{
    PluginState::addMissingDefaults();
    const juce::ScopedLock scopedLock(getLock());
    auto settings = getOrCreateSettings();
    setMissingProperty(settings, EffectActive, false);
    setMissingProperty(settings, InputTrimGain_dB, 0.0);
    setMissingProperty(settings, ChannelProcessingMode, 0);
    setMissingProperty(settings, WaveformPanelVisibleChannels, 0);
    setMissingProperty(settings, WaveformPanelSpeed, kDefaultWaveformPanelSpeed);
    setMissingProperty(settings, WaveformPanelEnvelopeVisible, true);
    setMissingProperty(settings, WaveformPanelFollowerVisible, false);
    setMissingProperty(settings, WaveformPanelLfoVisible, false);
    setMissingProperty(settings, WaveformPanelTriggerVisible, false);
    setMissingProperty(settings, PresetData, juce::String());
}

double SolvenarPluginStateBase::getInputTrimGainDb() const { return getDoubleProperty(InputTrimGain_dB, 0.0); }

void SolvenarPluginStateBase::setInputTrimGainDb(double decibels) { setDoubleProperty(InputTrimGain_dB, decibels); }

juce::String SolvenarPluginStateBase::getPresetData() const { return getStringProperty(PresetData, {}); }

void SolvenarPluginStateBase::setPresetData(const juce::String& text) { setStringProperty(PresetData, text); }
} // namespace linqora::solvenar
