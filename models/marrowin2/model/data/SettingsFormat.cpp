#include "models/marrowin2/model/data/Serializer.h"

namespace linqora::marrowin2
{
namespace
{
using namespace quillon2::settings_rows;
using Rule = quillon2::SettingsField::Rule;
using Ferrowane::projectSettingsStorage_v1_t;
#define HOST LINQORA_QUILLON2_SETTINGS_FIELD

constexpr int64_t kNoMaximum = 0x7FFFFFFF;

// The Marrowin II's project settings, in record order.
constexpr quillon2::SettingsField kMarrowin2Fields[] = {
    checked<uint16_t>(4, "src->globalTempo", 3600, 36000, 14400, HOST(globalTempo)),
    checked<int8_t>(6, "src->patternTempoEnabled", 0, 1, 1, HOST(patternTempoEnabled)),
    checked<int8_t>(7, "src->activeEditTrack", 0, 15, 0, HOST(activeEditTrack)),
    checked<int8_t>(8, "src->activeParamPage", 0, 8, 0, HOST(activeParamPage)),
    checked<int8_t>(9, "src->activeScalePage", 0, 3, 0, HOST(activeScalePage)),
    checked<int8_t>(10, "src->activeBank", 0, 7, 0, HOST(activeBank)),
    checked<int8_t>(11, "src->activePattern", 0, kNoMaximum, 0, HOST(activePattern)),
    copied<int16_t>(12, HOST(trackMuteMask)),
    checked<int8_t>(16, "src->midiTurboSpeed", 0, 11, 0, HOST(midiTurboSpeed)),
    checked<int8_t>(17, "src->keyboardActive", 0, 1, 0, HOST(keyboardActive)),
    checked<int8_t>(18, "src->activeSong", 0, 15, 0, HOST(activeSong)),
    checked<int8_t>(19, "src->songMode", 0, 2, 0, HOST(songMode)),
    checked<int8_t>(20, "src->clickEnabled", 0, 1, 0, HOST(clickEnabled)),
    checked<int8_t>(21, "src->clickNumerator", 0, 15, 3, HOST(clickNumerator)),
    checked<int8_t>(22, "src->clickDenominator", 0, 4, 2, HOST(clickDenominator)),
    checked<int8_t>(23, "src->clickPreroll", 0, 16, 0, HOST(clickPreroll)),
    checked<int8_t>(24, "src->clickVolume", 0, kNoMaximum, 64, HOST(clickVolume)),
    checked<int8_t>(25, "src->clickTonalEnabled", 0, 1, 0, HOST(clickTonalEnabled)),
    checked<int8_t>(26, "src->clickPitch", 0, kNoMaximum, 64, HOST(clickPitch)),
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
    checked<int8_t>(69, "src->pre_post_and_internal_output_mode >> 4", 0, 1, 0, HOST(outputModeHigh),
                    Rule::HighNibble),
    checked<int8_t>(69, "src->pre_post_and_internal_output_mode & 15", 0, 2, 1, HOST(outputModeLow),
                    Rule::LowNibble),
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
    // 128..235: bytes and words the unit keeps, carried as the 16-bit words
    // they are swapped as.
    copied<int16_t>(128, HOST(levels[17])).times(54),
    checked<int16_t>(236, "src->masterTune", 4000, 4999, 4400, HOST(masterTune)),
};
#undef HOST

static_assert(fitsRecord(kMarrowin2Fields, sizeof(projectSettingsStorage_v1_t)));
static_assert(sizeof(projectSettingsStorage_v1_t) == 512);

constexpr quillon2::SettingsFormat kMarrowin2Format{sizeof(projectSettingsStorage_v1_t), 0,
                                                    Ferrowane::kCurrentSettingsVersion, kMarrowin2Fields};
} // namespace

const quillon2::SettingsFormat& marrowin2SettingsFormat()
{
    return kMarrowin2Format;
}
} // namespace linqora::marrowin2
