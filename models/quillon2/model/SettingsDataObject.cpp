/*
 * Keeps the project settings as parameters and sample slots, and passes edits on to the unit. A
 * record from the unit enters through updateFromDevice, which stores the page, mutes, slots and
 * levels; edits leave through the two transmit methods. Sample information arrives separately
 * through storeSampleInfo, and its details share the information cache's mutex with the names.
 */
#include "models/quillon2/model/SettingsDataObject.h"

#include "models/quillon2/model/common/TrackSettings.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterTable.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

namespace linqora::quillon2::Ferrowane
{
namespace
{
constexpr int kSynthPages = 10; // pages 0..9
} // namespace

Settings::Settings(editor_core::AsyncIoProcessor& io, KitUpdateRequest kitUpdate, Hooks hooks)
    : Quillon2DataObject(io, std::move(hooks)), ListedSampleSlots(kSampleSlots), requestKitUpdate(std::move(kitUpdate))
{
    addTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false, 0);
    addParameter(Settings_ActiveSynthParamPage, 0, {0, kSynthPages - 1}, true);
    describeParameter(Settings_ActiveSynthParamPage, [](ParameterInfo& info) { info.exposedToHost = true; });
    addUnrangedParameter(Settings_GridMode);
    // The helper chooses identifiers, rows and tracks; the lambda only lends it this object's
    // addTableParameter.
    addTrackSettingsParameters(Settings_GlobalModeMask, {kMuteRow, kSoloRow, kGlobalModeRow, kLevelRow},
                               [this](const juce::Identifier& id, int row, bool exposed, std::optional<int> track) {
                                   addTableParameter(id, row, exposed, track);
                               });
}

Settings::~Settings() = default;

bool Settings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueTrackEntry(kEntryKind, 0, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier& id)
{
    return transmitRegisteredValue(id);
}

void Settings::handleValueChanged(const juce::Identifier& id, int value)
{
    if (id != Settings_GlobalModeMask)
        return;
    // The mask is tested first, so the follower sees each new mask even when no request is set.
    // Going from 6 to 2 clears bit 2 and asks for the kit; going from 2 to 6 asks for nothing.
    if (globalModeMask.clearsBits(value) && requestKitUpdate)
        requestKitUpdate();
}

bool Settings::updateFromDevice(const settings_t& record)
{
    setValueFromMachine(Settings_ActiveEditTrack, record.activeEditTrack, false);
    setValueFromMachine(Settings_ActiveSynthParamPage, record.activeParamPage, false);
    applyTrackMutes(*this, record);
    for (int slot = 0; slot < kSampleSlots; ++slot)
    {
        storeSampleSlot(slot, record.sampleSlots[slot].words);
        sendChangeMessage({});
    }
    applyTrackLevels(*this, Settings_GlobalModeMask, record);
    sendChangeMessage({});
    return true;
}

void Settings::storeSampleInfo(int sampleKey, juce::String name, SampleDetails details)
{
    {
        // The inner block frees the mutex before storeName is called, so that call runs without
        // this lock.
        std::lock_guard lock(getSampleInfoCache().getMutex());
        sampleDetails[sampleKey] = details;
    }
    getSampleInfoCache().storeName(sampleKey, std::move(name));
}

std::optional<SampleDetails> Settings::getSampleDetails(int sampleKey) const
{
    std::lock_guard lock(getSampleInfoCache().getMutex());
    const auto found = sampleDetails.find(sampleKey);
    if (found == sampleDetails.end())
        return std::nullopt;
    return found->second;
}

bool Settings::getSampleLength(int sampleKey, int& frames) const
{
    const auto details = getSampleDetails(sampleKey);
    if (! details)
        return false;
    // The cap keeps a large unsigned count from turning negative: 3000000000 frames are given as
    // 2147483647.
    frames = static_cast<int>(std::min<uint32_t>(details->frames, std::numeric_limits<int>::max()));
    return true;
}
} // namespace linqora::quillon2::Ferrowane
