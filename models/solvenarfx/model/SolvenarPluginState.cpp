/*
 * Saves the attached device's current preset and its active flag in the plug-in's stored
 * properties, and puts them back into a device later. Capture stores the preset as Base64 text of
 * one record. Restore goes the other way: it decodes, swaps and checks the record before the sound
 * object takes it, then sends the unit the bytes as they were saved. Both read the attached device
 * once at the start, and restore answers true only when that last write succeeded.
 */
#include "models/solvenarfx/model/SolvenarPluginState.h"

#include "foundation/VostrelLogger.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/SolvenarInterface.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>

namespace linqora::solvenarfx
{
using namespace linqora::solvenar;

SolvenarPluginState::SolvenarPluginState(std::set<int> compatibleProductTypes)
    : SolvenarPluginStateBase(std::move(compatibleProductTypes))
{
}

SolvenarPluginState::~SolvenarPluginState() = default;

void SolvenarPluginState::captureTotalRecallState()
{
    auto* device = attached.load();
    if (device == nullptr)
    {
        setPresetData({});
        setBoolProperty(EffectActive, false);
        return;
    }
    int active = 0;
    // getValue runs first and fills active; when it returns false the effect counts as inactive.
    setBoolProperty(EffectActive, device->getSettings().getValue(Settings_Active, active) && active != 0);
    // The shared pointer keeps the preset while it is written.
    if (const auto preset = device->getSound().getCurrentPreset())
    {
        const auto record = Solvenar::writePresetRecord(*preset);
        setPresetData(juce::MemoryBlock(&record, sizeof record).toBase64Encoding());
    }
}

bool SolvenarPluginState::restoreTotalRecallState()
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
    if (image.isEmpty())
        return false;

    auto& settings = device->getSettings();
    // These settings are handled before the record is checked, so they stand even when the preset
    // is then refused.
    settings.transmitToMachine(Setting_FxActiveOnChannels);
    settings.setValueFromGui(Settings_Active, getBoolPropertyOr(EffectActive, false) ? 1 : 0);
    settings.transmitToMachine(Settings_Active);

    // The image is in the unit's order; a shorter one is zero-padded.
    Preset_storage_container unitOrder{};
    // The smaller size bounds the copy: of a 310-byte image, the last 6 bytes are dropped for a
    // 304-byte record.
    std::memcpy(&unitOrder, image.getData(), std::min(image.getSize(), sizeof unitOrder));
    Preset_storage_container record{};
    // The swapped copy serves the check and the sound object; unitOrder stays untouched because it
    // is what gets sent.
    Solvenar::byteSwapPresetRecord(unitOrder, record, false);
    preset_t preset{};
    if (Solvenar::convertPresetLayout(preset, record) != kRecordValid)
        return false;
    device->getSound().updateFromDevice(preset);
    // A write that fails is no restore: the open then reads the unit's preset.
    return device->writePresetRecord(unitOrder);
}
} // namespace linqora::solvenarfx
