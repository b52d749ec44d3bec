/*
 * Moves the effect's on/off state and the current preset between a property tree and the attached
 * device interface. A capture pulls them from the device into properties, with the preset as
 * base-64 text; a restore pushes them back out and reports whether the preset's write succeeded.
 * Saving and loading hooks simply run these two. Both load the atomic interface pointer once and
 * work with that copy.
 */
#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"

#include "foundation/VostrelLogger.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
// A virtual call made in a constructor stops at the class being built, so a derived class with
// further defaults has to call addMissingDefaults again from its own constructor.
SolvenarPluginStateBase::SolvenarPluginStateBase(std::set<int> compatibleProductTypes)
    : PluginState(std::move(compatibleProductTypes))
{
    // The base's constructor ran only its own defaults.
    addMissingDefaults();
}

SolvenarPluginStateBase::~SolvenarPluginStateBase() = default;

void SolvenarPluginStateBase::captureTotalRecallState()
{
    auto* device = attached.load();
    if (device == nullptr)
    {
        // Without an interface the stored image is emptied, whereas an attached device that has no
        // preset yet leaves the previous image in place.
        setPresetData({});
        setBoolProperty(EffectActive, false);
        return;
    }
    int active = 0;
    // Settings that hold no such value count as inactive, because the failed lookup short-circuits
    // to false.
    setBoolProperty(EffectActive, device->recallSettings().getValue(Settings_Active, active) && active != 0);
    if (const auto image = device->currentPresetImage())
        setPresetData(image->toBase64Encoding());
    else
        foundation::getGlobalLogger()->info("No preset of the unit read yet: the state keeps {}",
                                            getPresetData().isEmpty() ? "none" : "the one it had");
}

bool SolvenarPluginStateBase::restoreTotalRecallState()
{
    auto* device = attached.load();
    if (device == nullptr)
        return false;
    const auto text = getPresetData();
    if (text.isEmpty())
        return false;
    juce::MemoryBlock image;
    if (! decodeBase64Text(text, image))
    {
        foundation::getGlobalLogger()->error("Error decoding base64 total recall data");
        return false;
    }
    // JUCE writes a block of no bytes as "0.", so text that is not empty can still stand for an
    // empty image.
    if (image.isEmpty())
        return false;

    // The effect's channels and on/off state go out before the preset. Their results are not
    // looked at: the return value speaks for the image alone.
    auto& settings = device->recallSettings();
    settings.transmitToMachine(Setting_FxActiveOnChannels);
    settings.setValueFromGui(Settings_Active, getBoolPropertyOr(EffectActive, false) ? 1 : 0);
    settings.transmitToMachine(Settings_Active);
    return device->restorePresetImage(image);
}

void SolvenarPluginStateBase::prepareForSave() { captureTotalRecallState(); }

void SolvenarPluginStateBase::stateRestored() { restoreTotalRecallState(); }

void SolvenarPluginStateBase::addMissingDefaults()
{
    PluginState::addMissingDefaults();
    // Taken after the base has added its own defaults, and held across the family's keys so that
    // another thread using this lock cannot come in between them.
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
