/*
 * Saves the device's preset and its active flag in the plug-in state, and puts them back. Capture
 * serializes the current preset to base64 text. Restore decodes that text, sends the settings,
 * then checks the record, updates the sound and writes the record to the unit. Both work on the
 * attached device and handle its absence.
 */
#include "models/solvenar/model/SolvenarPluginState.h"

#include "foundation/VostrelLogger.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/SolvenarInterface.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>
#include <cstring>

namespace linqora::solvenar
{
SolvenarPluginState::SolvenarPluginState(std::set<int> compatibleProductTypes)
    : SolvenarPluginStateBase(std::move(compatibleProductTypes))
{
}

SolvenarPluginState::~SolvenarPluginState() = default;

void SolvenarPluginState::captureTotalRecallState()
{
    // Loaded once into a local, so the null check and the later uses see the same pointer.
    auto* device = attached.load();
    if (device == nullptr)
    {
        setPresetData({});
        setBoolProperty(EffectActive, false);
        return;
    }
    int active = 0;
    // A value that cannot be read counts as off, like a 0.
    setBoolProperty(EffectActive, device->getSettings().getValue(Settings_Active, active) && active != 0);
    // The shared pointer keeps the record while it is copied.
    if (const auto preset = device->getSound().getCurrentPreset())
    {
        const auto record = Serializer::writePreset(*preset);
        setPresetData(juce::MemoryBlock(&record, sizeof record).toBase64Encoding());
    }
}

bool SolvenarPluginState::restoreTotalRecallState()
{
    auto* device = attached.load();
    if (device == nullptr)
        return false;
    const auto text = getPresetData();
    // Missing, undecodable or empty data returns before anything is sent to the unit.
    if (text.isEmpty())
        return false;
    juce::MemoryBlock image;
    if (! decodeBase64Text(text, image))
    {
        foundation::getGlobalLogger()->error("Error decoding base64 total recall data");
        return false;
    }
    if (image.isEmpty())
        return false;

    auto& settings = device->getSettings();
    settings.transmitToMachine(Setting_FxActiveOnChannels);
    // The saved flag has to be in the settings object before the next line transmits it.
    settings.setValueFromGui(Settings_Active, getBoolPropertyOr(EffectActive, false) ? 1 : 0);
    settings.transmitToMachine(Settings_Active);

    Preset_storage_container record{};
    std::memcpy(&record, image.getData(), std::min(image.getSize(), sizeof record));
    // The settings have gone out by now, so a false from here on does not mean that nothing was
    // restored.
    if (Serializer::test(record) != kRecordValid)
        return false;
    preset_t preset{};
    if (Serializer::readPreset(preset, record) != kRecordValid)
        return false;
    device->getSound().updateFromDevice(preset);
    // What the unit is sent is the restored record whole, a shorter layout
    // zero-padded to it.
    return device->writePresetRecord(record);
}
} // namespace linqora::solvenar
