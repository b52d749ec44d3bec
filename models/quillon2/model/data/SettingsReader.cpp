#include "models/quillon2/model/data/SettingsReader.h"

#include "foundation/RecordReception.h"
#include "foundation/StorageChecks.h"

#include <cstring>

namespace linqora::quillon2
{
namespace
{
using namespace settings_rows;
using Rule = SettingsField::Rule;
#define HOST LINQORA_QUILLON2_SETTINGS_FIELD

constexpr int64_t kInt32Max = 2147483647;

// The Quillon II's project settings, in record order.
constexpr SettingsField kQuillon2Fields[] = {
    checked<uint16_t>(4, "src->globalTempo", 3600, 36000, 14400, HOST(globalTempo)),
    checked<int8_t>(6, "src->patternTempoEnabled", 0, 1, 1, HOST(patternTempoEnabled)),
    checked<int8_t>(7, "src->activeEditTrack", 0, 15, 0, HOST(activeEditTrack)),
    checked<int8_t>(8, "src->activeParamPage", 0, 8, 0, HOST(activeParamPage)),
    checked<int8_t>(9, "src->activeScalePage", 0, 3, 0, HOST(activeScalePage)),
    checked<int8_t>(10, "src->activeBank", 0, 7, 0, HOST(activeBank)),
    checked<int8_t>(11, "src->activePattern", 0, 127, 0, HOST(activePattern)),
    copied<int16_t>(12, HOST(trackMuteMask)),
    checked<int8_t>(16, "src->midiTurboSpeed", 0, 11, 0, HOST(midiTurboSpeed)),
    checked<int8_t>(17, "src->keyboardActive", 0, 1, 0, HOST(keyboardActive)),
    checked<int8_t>(18, "src->activeSong", 0, 15, 0, HOST(activeSong)),
    checked<int8_t>(19, "src->songMode", 0, 2, 0, HOST(songMode)),
    checked<int8_t>(20, "src->clickEnabled", 0, 1, 0, HOST(clickEnabled)),
    checked<int8_t>(21, "src->clickNumerator", 0, 15, 3, HOST(clickNumerator)),
    checked<int8_t>(22, "src->clickDenominator", 0, 4, 2, HOST(clickDenominator)),
    checked<int8_t>(23, "src->clickPreroll", 0, 16, 0, HOST(clickPreroll)),
    checked<int8_t>(24, "src->clickVolume", 0, 127, 64, HOST(clickVolume)),
    checked<int8_t>(25, "src->clickTonalEnabled", 0, 1, 0, HOST(clickTonalEnabled)),
    checked<int8_t>(26, "src->clickPitch", 0, 127, 64, HOST(clickPitch)),
    checked<int8_t>(27, "src->midiAutoChannel", -1, 15, 9, HOST(midiAutoChannel)),
    checked<int8_t>(28, "src->midiChannel[i]", -1, 15, 0, HOST(midiChannel[0])).times(8).replacedByItsIndex(),
    checked<int8_t>(36, "src->midiChannel[i]", -1, 15, -1, HOST(midiChannel[8])).times(8),
    checked<int8_t>(44, "src->midiChannel[FX_TRACK]", -1, 15, 8, HOST(midiChannel[16])),
    checked<int8_t>(45, "src->midiProgramChangeRxChannel", -1, 15, -1, HOST(midiProgramChangeRxChannel)),
    checked<int8_t>(46, "src->midiProgramChangeTxChannel", -1, 15, -1, HOST(midiProgramChangeTxChannel)),
    checked<int8_t>(47, "src->midiOutPortCfg", 0, 2, 0, HOST(midiOutPortCfg)),
    checked<int8_t>(48, "src->midiThruPortCfg", 0, 2, 0, HOST(midiThruPortCfg)),
    checked<int8_t>(49, "src->midiInputFilter", 0, 3, 3, HOST(midiInputFilter)),
    checked<int8_t>(50, "src->midiOutputFilter", 0, 3, 1, HOST(midiOutputFilter)),
    checked<int8_t>(51, "src->midiEncoderOutputType", 0, 1, 0, HOST(midiEncoderOutputType)),
    checked<int8_t>(52, "src->midiSyncIn", 0, 1, 1, HOST(midiSyncIn)),
    checked<int8_t>(53, "src->midiSyncOut", 0, 1, 0, HOST(midiSyncOut)),
    checked<int8_t>(54, "src->midiTransportIn", 0, 1, 1, HOST(midiTransportIn)),
    checked<int8_t>(55, "src->midiTransportOut", 0, 1, 0, HOST(midiTransportOut)),
    checked<int8_t>(56, "src->midiProgramChangeIn", 0, 1, 0, HOST(midiProgramChangeIn)),
    checked<int8_t>(57, "src->midiProgramChangeOut", 0, 1, 0, HOST(midiProgramChangeOut)),
    checked<int8_t>(58, "src->midiNoteInputEnabled", 0, 1, 1, HOST(midiNoteInputEnabled)),
    checked<int8_t>(59, "src->midiParamInputEnabled", 0, 1, 1, HOST(midiParamInputEnabled)),
    checked<int8_t>(62, "src->midiNoteOutputConf", 0, 2, 1, HOST(midiNoteOutputConf)),
    checked<int8_t>(64, "src->midiEncoderOutputConf", 0, 2, 1, HOST(midiEncoderOutputConf)),
    checked<int8_t>(65, "src->midiMuteOutputConf", 0, 2, 1, HOST(midiMuteOutputConf)),
    checked<int8_t>(66, "src->midiOutputToTrkChannel", 0, 1, 0, HOST(midiOutputToTrkChannel)),
    checked<int8_t>(68, "src->quantizedLiveRecord", 0, 1, 0, HOST(quantizedLiveRecord)),
    checked<int8_t>(69, "src->pre_post_and_internal_output_mode >> 4", 0, 1, 0, HOST(outputModeHigh), Rule::HighNibble),
    checked<int8_t>(69, "src->pre_post_and_internal_output_mode & 15", 0, 2, 1, HOST(outputModeLow), Rule::LowNibble),
    copied<uint32_t>(70, HOST(settingsWords[0])).times(2),
    checked<int8_t>(78, "src->usb_to_main_volume", 0, 3, 0, HOST(usb_to_main_volume)),
    masked(79, 0xE3FFFF, HOST(routingMask1)),
    masked(83, 0xA3FFFF, HOST(routingMask2)),
    checked<int8_t>(87, "src->stepRecordMode", 0, 1, 0, HOST(stepRecordMode)),
    checked<int8_t>(88, "src->activePlayTrack", 0, 15, 0, HOST(activePlayTrack)),
    checked<int8_t>(89, "src->dual_mono", 0, 1, 1, HOST(dual_mono)),
    checked<int8_t>(91, "src->performanceMode", 0, 1, 0, HOST(performanceMode)),
    checked<uint8_t>(92, "src->trigMode", 0, 3, 0, HOST(trigMode)),
    checked<uint8_t>(93, "src->trigModePage", 0, 7, 0, HOST(trigModePage)),
    checked<int16_t>(94, "src->globalLevels", 0, 255, 0, HOST(levels[0])),
    checked<int16_t>(96, "src->trackLevel[i]", 0, 0x7F00, 0x6400, HOST(levels[1])).times(16),
    copied<int16_t>(128, HOST(levels[17])).times(54),
    checked<int8_t>(236, "src->samplerSource", 0, 18, 18, HOST(samplerSource)),
    checked<int8_t>(237, "src->samplerThreshold", 0, 127, 0, HOST(samplerThreshold)),
    checked<int8_t>(238, "src->samplerMonitor", 0, 1, 0, HOST(samplerMonitor)),
    checked<int8_t>(239, "src->samplerRecLenLog2", 0, 8, 8, HOST(samplerRecLenLog2)),
    checked<int8_t>(240, "src->samplerChannelMode", 0, 3, 0, HOST(samplerChannelMode)),
    checked<int8_t>(241, "src->samplerStartMode", 0, 1, 0, HOST(samplerStartMode)),
    checked<int32_t>(242, "src->samplerPreviewStartSample", 0, kInt32Max, 0, HOST(samplerPreviewStartSample)),
    checked<int32_t>(246, "src->samplerPreviewEndSample", 0, kInt32Max, kInt32Max, HOST(samplerPreviewEndSample)),
    checked<int8_t>(250, "src->samplerPreviewLoop", 0, 1, 0, HOST(samplerPreviewLoop)),
    copied<uint32_t>(251, HOST(sampleSlots[0].words[0])).times(4 * Ferrowane::kSampleSlotEntries),
    checked<int16_t>(16635, "src->masterTune", 4000, 4999, 4400, HOST(masterTune)),
};
#undef HOST

static_assert(fitsRecord(kQuillon2Fields, sizeof(Ferrowane::projectSettingsStorage_v1_t)));
static_assert(sizeof(Ferrowane::projectSettingsStorage_v1_t) == 16896);

constexpr SettingsFormat kQuillon2Format{sizeof(Ferrowane::projectSettingsStorage_v1_t), 0,
                                         Ferrowane::kCurrentSettingsVersion, kQuillon2Fields};

int64_t storedValue(const uint8_t* at, const SettingsField& f)
{
    switch (f.width)
    {
        case 1:
            return f.isSigned ? int64_t{static_cast<int8_t>(at[0])} : int64_t{at[0]};
        case 2:
        {
            uint16_t v;
            std::memcpy(&v, at, sizeof v);
            return f.isSigned ? int64_t{static_cast<int16_t>(v)} : int64_t{v};
        }
        default:
        {
            uint32_t v;
            std::memcpy(&v, at, sizeof v);
            return f.isSigned ? int64_t{static_cast<int32_t>(v)} : int64_t{v};
        }
    }
}

void writeHost(uint8_t* at, uint8_t width, int64_t value)
{
    if (width == 2)
    {
        const auto v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, sizeof v);
    }
    else
    {
        const auto v = static_cast<uint32_t>(value);
        std::memcpy(at, &v, sizeof v);
    }
}

int64_t readField(int64_t stored, const SettingsField& f, int index)
{
    const int64_t replacement = f.replacedByIndex ? f.replacement + index : f.replacement;
    switch (f.rule)
    {
        case Rule::Copied:
            return stored;
        case Rule::Masked:
            return stored & int64_t{f.mask};
        case Rule::HighNibble:
            // Arithmetic shift: a negative byte stays below the range.
            return foundation::checkedRange(stored >> 4, f.name, f.minimum, f.maximum, replacement);
        case Rule::LowNibble:
            return foundation::checkedRange(stored & 15, f.name, f.minimum, f.maximum, replacement);
        case Rule::Checked:
        default:
            return foundation::checkedRange(stored, f.name, f.minimum, f.maximum, replacement);
    }
}
} // namespace

const SettingsFormat& quillon2SettingsFormat()
{
    return kQuillon2Format;
}

bool readSettingsRecord(Ferrowane::settings_t* settings, const uint8_t* record, size_t length,
                        const SettingsFormat& format)
{
    if (settings == nullptr || record == nullptr)
        return false;
    if (length < format.recordBytes || format.recordBytes < size_t{format.versionOffset} + 4)
    {
        foundation::logRefusedRecord("project settings", length, format.recordBytes);
        return false;
    }
    uint32_t version;
    std::memcpy(&version, record + format.versionOffset, sizeof version);
    if (version != format.version)
    {
        foundation::reportWrongVersion("readSettings", version);
        return false;
    }
    // A table checked at compile time never fails this; a table built at run
    // time is held to the same bounds.
    if (! fitsRecord(format.fields, format.recordBytes))
        return false;

    auto* host = reinterpret_cast<uint8_t*>(settings);
    settings->trackSoloMask = 0;
    for (const SettingsField& f : format.fields)
        for (int i = 0; i < f.count; ++i)
        {
            const int64_t stored = storedValue(record + f.offset + size_t{f.width} * static_cast<size_t>(i), f);
            writeHost(host + f.hostOffset + size_t{f.hostWidth} * static_cast<size_t>(i), f.hostWidth,
                      readField(stored, f, i));
        }
    return true;
}

void putReplacements(uint8_t* record, const SettingsFormat& format)
{
    const auto put = [](uint8_t* at, uint8_t width, int64_t value) {
        const auto bits = static_cast<uint64_t>(value);
        for (uint8_t i = 0; i < width; ++i)
            at[i] = static_cast<uint8_t>(bits >> (8 * i));
    };
    put(record + format.versionOffset, 4, format.version);
    for (const SettingsField& f : format.fields)
        for (int i = 0; i < f.count; ++i)
        {
            uint8_t* at = record + f.offset + size_t{f.width} * static_cast<size_t>(i);
            const int64_t replacement = f.replacedByIndex ? f.replacement + i : f.replacement;
            switch (f.rule)
            {
                case Rule::Checked:
                    put(at, f.width, replacement);
                    break;
                case Rule::HighNibble:
                    *at = static_cast<uint8_t>(*at | (replacement << 4));
                    break;
                case Rule::LowNibble:
                    *at = static_cast<uint8_t>(*at | (replacement & 15));
                    break;
                default:
                    break;
            }
        }
}
} // namespace linqora::quillon2
