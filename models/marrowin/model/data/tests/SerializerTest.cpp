/*
 * Checks how the serializer turns stored, host-order records into the structures the program works
 * with. A test takes a valid byte image from the fixtures, patches a few offsets, copies it into
 * the stored layout and reads it into a prepared destination while the printed reports are
 * captured. Field limits are written as tables that one routine walks; the other tests follow
 * single values through slot translation, version refusal and replacement by defaults. The last
 * test reads no image: it needs the process-wide parameter maps built before it asks for default
 * records.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"
#include "models/marrowin/model/data/ParameterMaps.h"
#include "models/marrowin/model/data/ParameterTable.h"
#include "models/marrowin/model/data/Serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using namespace Marrowin;
using testing::Order;
using testing::RecordImage;

// Stands for "no upper bound" in a row. It is the largest 64-bit number, so it has to be tested
// for before anything is added to it.
constexpr int64_t kNone = std::numeric_limits<int64_t>::max();

// Defaults that show where they came from: 0x1000 + slot for a sound, 0x2000
// + slot for the effect block, 0x3000 + slot for a MIDI track.
class MarkedDefaults final : public SlotDefaults
{
public:
    // In a kit read with these, slot 5 of a replaced sound holds 0x1005 and slot 9 of a replaced
    // MIDI track 0x3009, so a wrong slot or a wrong kind of default shows in the number.
    int16_t soundDefault(int slot) const override { return static_cast<int16_t>(0x1000 + slot); }
    int16_t fxDefault(int slot) const override { return static_cast<int16_t>(0x2000 + slot); }
    int16_t midiDefault(int slot) const override { return static_cast<int16_t>(0x3000 + slot); }
};

// Reads one stored sound image and gives back the host sound. The result is checked with EXPECT,
// so a refusal fails the test but still returns the sound, and the caller's own checks go on to
// run.
std::unique_ptr<sound_t> readSoundImage(const RecordImage& image, bool expected = true)
{
    soundStorage_v6_t stored;
    image.into(stored);
    auto sound = std::make_unique<sound_t>();
    // Starting from zero gives a field the reader doesn't write a known value instead of whatever
    // the heap held.
    std::memset(sound.get(), 0, sizeof *sound);
    EXPECT_EQ(Serializer::readSound(sound.get(), &stored), expected);
    return sound;
}

std::unique_ptr<kit_t> readKitImage(const RecordImage& image, bool expected = true)
{
    auto stored = std::make_unique<kitStorage_v11_t>();
    image.into(*stored);
    auto kit = std::make_unique<kit_t>();
    std::memset(kit.get(), 0, sizeof *kit);
    // Passed as the source of defaults, so a block the reader had to replace can be told apart
    // from one that came out of the image.
    static const MarkedDefaults defaults;
    EXPECT_EQ(Serializer::readKit(kit.get(), stored.get(), defaults), expected);
    return kit;
}

// The same steps for the project settings. Because the destination is zeroed here, a test that
// needs other contents in it before the read has to call the serializer itself.
std::unique_ptr<settings_t> readSettingsImage(const RecordImage& image, bool expected = true)
{
    auto stored = std::make_unique<projectSettingsStorage_v7_t>();
    image.into(*stored);
    auto settings = std::make_unique<settings_t>();
    std::memset(settings.get(), 0, sizeof *settings);
    EXPECT_EQ(Serializer::readSettings(settings.get(), stored.get()), expected);
    return settings;
}

// One checked field: where it lies in the stored record, what it may hold, what takes the place of
// a bad value, and how to fetch the result from the host record. Host is the structure read into,
// so a getter can't be paired with the wrong record.
template <typename Host>
struct RangeRow
{
    const char* name; // as printed, without "src->"
    size_t offset;    // in the current layout
    int width;        // 1 or 2 bytes
    // Matters for two-byte fields only; the helpers below treat a one-byte field as signed
    // whatever stands here.
    bool isSigned;
    int64_t minimum;
    int64_t maximum; // kNone for a lower bound only
    // Expected in the host when the stored value is out of range. For a byte, 255 and -1 mean the
    // same here, since both sides are folded before they are compared.
    int64_t replacement;
    int64_t (*read)(const Host&);
    // Optional change to the image, made before the tried value is written. It serves fields that
    // are checked only when another byte selects them.
    void (*prepare)(RecordImage&) = nullptr;
};

// Folds a number to what the field's bits mean, so the host member's own signedness doesn't
// matter: in one byte 255 becomes -1, and in a signed two-byte field 0x8000 becomes -32768.
int64_t normalised(int64_t v, int width, bool isSigned)
{
    if (width == 1)
        return static_cast<int8_t>(v);
    return isSigned ? static_cast<int64_t>(static_cast<int16_t>(v)) : static_cast<int64_t>(static_cast<uint16_t>(v));
}

// Tells whether the stored field can hold v at all. For an unsigned two-byte field with minimum 0,
// the trial value -1 would wrap to 65535 and test the upper bound instead, so such a trial has to
// be left out.
bool representable(int64_t v, int width, bool isSigned)
{
    const int64_t low = isSigned || width == 1 ? -(int64_t{1} << (8 * width - 1)) : 0;
    const int64_t high = isSigned || width == 1 ? (int64_t{1} << (8 * width - 1)) - 1 : (int64_t{1} << (8 * width)) - 1;
    return v >= low && v <= high;
}

// Each row at, below and above its bounds: the value kept without a word, or
// the warning with the bound and the replacement stored.
template <typename Host>
void checkRows(const std::vector<RangeRow<Host>>& rows, const RecordImage& base,
               const std::function<std::unique_ptr<Host>(const RecordImage&)>& read)
{
    // A row gives two to four trials: both bounds, which must pass, and the values just outside
    // them where the field can hold those. A row without an upper bound gets the field's largest
    // positive value in place of the upper pair.
    for (const auto& row : rows)
    {
        struct Trial
        {
            int64_t value;
            std::string text;
        };
        std::vector<Trial> trials;
        // The report quotes the field with its "src->" prefix. The index stays the letter i, so
        // rows for different elements of one array expect the same text.
        const std::string name = std::string("'src->") + row.name + "'";
        trials.push_back({row.minimum, ""});
        if (representable(row.minimum - 1, row.width, row.isSigned))
            trials.push_back(
                {row.minimum - 1, "WARNING: " + name + " < min value " + std::to_string(row.minimum) + "\n"});
        // This test also protects the sum inside: adding 1 to kNone would overflow a signed 64-bit
        // number.
        if (row.maximum != kNone)
        {
            trials.push_back({row.maximum, ""});
            if (representable(row.maximum + 1, row.width, row.isSigned))
                trials.push_back(
                    {row.maximum + 1, "WARNING: " + name + " > max value " + std::to_string(row.maximum) + "\n"});
        }
        else
        {
            // With no upper bound, the largest positive value of the width must be stored as it is
            // and without a warning.
            trials.push_back({row.width == 1 ? 127 : 0x7FFF, ""});
        }
        for (const auto& trial : trials)
        {
            SCOPED_TRACE(std::string(row.name) + " = " + std::to_string(trial.value));
            // A fresh copy for each trial keeps an earlier bad value from adding its own warning
            // to a later one.
            RecordImage image = base;
            // Has to come before the tried value is written, so that a preparation touching the
            // same bytes couldn't overwrite the trial.
            if (row.prepare != nullptr)
                row.prepare(image);
            if (row.width == 1)
                image.u8(row.offset, static_cast<int>(trial.value));
            else
                image.u16(row.offset, static_cast<int>(trial.value));
            // The whole captured text is compared below, so the base image must be valid in its
            // other fields too; a stray warning from any of them would fail the trial.
            foundation::ScopedReportCapture capture;
            const auto host = read(image);
            EXPECT_EQ(capture.text(), trial.text);
            // An empty text doubles as the mark of an accepted value: it must come back unchanged,
            // while a warned one must come back as the row's replacement.
            const int64_t expected = trial.text.empty() ? trial.value : row.replacement;
            EXPECT_EQ(normalised(row.read(*host), row.width, row.isSigned),
                      normalised(expected, row.width, row.isSigned));
        }
    }
}

TEST(MarrowinSerializerTest, EverySoundRangeRowAtBelowAndAboveItsBounds)
{
    using R = RangeRow<sound_t>;
    // Offsets are those of the version 6 sound. A replacement here isn't necessarily the default
    // sound's value: a bad portamentoSlope becomes 1, while the default record checked in the last
    // test holds 0.
    const std::vector<R> rows = {
        {"velocityVolMode", 188, 1, true, 0, 3, 2, [](const sound_t& s) -> int64_t { return s.velocityVolMode; }},
        {"envResetMask", 189, 1, true, 0, 3, 0, [](const sound_t& s) -> int64_t { return s.envResetMask; }},
        {"defaultArpMode", 250, 1, true, 0, 4, 0, [](const sound_t& s) -> int64_t { return s.defaultArpMode; }},
        {"defaultArpSpeed", 251, 1, true, 0, 17, 9, [](const sound_t& s) -> int64_t { return s.defaultArpSpeed; }},
        {"defaultArpRange", 252, 1, true, 0, 7, 0, [](const sound_t& s) -> int64_t { return s.defaultArpRange; }},
        {"defaultArpNoteLen", 253, 1, true, 0, kNone, 14,
         [](const sound_t& s) -> int64_t { return s.defaultArpNoteLen; }},
        {"arpPattern.length", 254, 1, true, 0, 15, 15, [](const sound_t& s) -> int64_t { return s.arpPatternLength; }},
        {"keyScalingA", 274, 1, true, 0, kNone, 0, [](const sound_t& s) -> int64_t { return s.keyScalingA; }},
        {"keyScalingB1", 275, 1, true, 0, kNone, 0, [](const sound_t& s) -> int64_t { return s.keyScalingB1; }},
        {"keyScalingB2", 276, 1, true, 0, kNone, 0, [](const sound_t& s) -> int64_t { return s.keyScalingB2; }},
        {"filterKeytracking1", 277, 1, true, 0, 100, 0,
         [](const sound_t& s) -> int64_t { return s.filterKeytracking1; }},
        {"filterKeytracking2", 278, 1, true, 0, 100, 0,
         [](const sound_t& s) -> int64_t { return s.filterKeytracking2; }},
        {"pitchbend_depth", 279, 1, true, 0, 60, 2, [](const sound_t& s) -> int64_t { return s.pitchbend_depth; }},
        {"playMode", 281, 1, true, 0, 3, 0, [](const sound_t& s) -> int64_t { return s.playMode; }},
        {"mono_note_priority", 282, 1, true, 0, 2, 0,
         [](const sound_t& s) -> int64_t { return s.mono_note_priority; }},
        {"portamentoAmount", 283, 1, true, 0, 100, 100, [](const sound_t& s) -> int64_t { return s.portamentoAmount; }},
        {"portamentoType", 284, 1, true, 0, 2, 0, [](const sound_t& s) -> int64_t { return s.portamentoType; }},
        {"portamentoStyle", 285, 1, true, 0, 1, 0, [](const sound_t& s) -> int64_t { return s.portamentoStyle; }},
        {"portamentoSlope", 286, 1, true, 0, 1, 1, [](const sound_t& s) -> int64_t { return s.portamentoSlope; }},
        {"portamentoGating", 287, 1, true, 0, 1, 0, [](const sound_t& s) -> int64_t { return s.portamentoGating; }},
    };
    // The lambda is needed because default arguments are not part of a function's type: through
    // std::function, readSoundImage couldn't be called with the image alone.
    checkRows<sound_t>(rows, testing::validSound(6, Order::Host),
                       [](const RecordImage& i) { return readSoundImage(i); });
}

TEST(MarrowinSerializerTest, EveryKitRangeRowAtBelowAndAboveItsBounds)
{
    using R = RangeRow<kit_t>;
    // The voice settings take five bytes a track from 2041 on, so the fourth track's layer lies at
    // 2041 + 3 x 5 + 3 = 2059. First and last elements are listed to catch a wrong stride. The two
    // masks follow at odd offsets, 2061 and 2063, and a bad one becomes -1 whichever bound it
    // broke.
    const std::vector<R> rows = {
        {"trackLevel[i]", 20, 2, false, 0, 0x7F00, 0x6400, [](const kit_t& k) -> int64_t { return k.trackLevel[0]; }},
        {"trackLevel[i]", 26, 2, false, 0, 0x7F00, 0x6400, [](const kit_t& k) -> int64_t { return k.trackLevel[3]; }},
        {"voiceSteal", 2040, 1, true, 0, 3, 0, [](const kit_t& k) -> int64_t { return k.voiceConfig.voiceSteal; }},
        {"voicePerTrack[i].lockedVoices", 2041, 1, true, 0, 8, 0,
         [](const kit_t& k) -> int64_t { return k.voiceConfig.voicePerTrack[0].lockedVoices; }},
        {"voicePerTrack[i].unison", 2042, 1, true, 0, 7, 0,
         [](const kit_t& k) -> int64_t { return k.voiceConfig.voicePerTrack[0].unison; }},
        {"voicePerTrack[i].unisonSpread", 2043, 1, true, 0, kNone, 0,
         [](const kit_t& k) -> int64_t { return k.voiceConfig.voicePerTrack[0].unisonSpread; }},
        {"voicePerTrack[i].layer", 2044, 1, true, 0, 15, 0,
         [](const kit_t& k) -> int64_t { return k.voiceConfig.voicePerTrack[0].layer; }},
        {"voicePerTrack[i].voice_reuse", 2045, 1, true, 0, 1, 0,
         [](const kit_t& k) -> int64_t { return k.voiceConfig.voicePerTrack[0].voice_reuse; }},
        {"voicePerTrack[i].layer", 2059, 1, true, 0, 15, 0,
         [](const kit_t& k) -> int64_t { return k.voiceConfig.voicePerTrack[3].layer; }},
        {"track_mute_from_main_mask", 2061, 2, true, -1, 127, -1,
         [](const kit_t& k) -> int64_t { return k.track_mute_from_main_mask; }},
        {"track_mute_from_fx_mask", 2063, 2, true, -1, 63, -1,
         [](const kit_t& k) -> int64_t { return k.track_mute_from_fx_mask; }},
    };
    checkRows<kit_t>(rows, testing::validKit(11, Order::Host), [](const RecordImage& i) { return readKitImage(i); });
}

// A multi-map entry's function, set before its parameters are checked: the
// last entry of the last map.
constexpr size_t kLastEntry = testing::kSettingsMultiMaps + (7 * 128 + 127) * 11;
// The function number is a template argument so that each instance is a plain function whose
// address fits the row's prepare pointer.
template <int Function>
void setFunction(RecordImage& image)
{
    // Byte 2 of an entry decides how the bytes from 3 on are named and limited: byte 3 is a
    // pattern for function 1, a track up to 7 for function 2 and a channel up to 15 for function
    // 3. An entry of function 0 gets zero parameters, so without this step the parameter rows
    // would have nothing to check.
    image.u8(kLastEntry + 2, Function);
}

// The parameter k is the stored byte 3 + k of the entry. The getters of all three functions share
// it, as the host keeps the parameters in one plain array.
int64_t lastEntryParam(const settings_t& s, int k)
{
    return s.multiMapEntries[7][127].params[k];
}

TEST(MarrowinSerializerTest, EverySettingsRangeRowAtBelowAndAboveItsBounds)
{
    using R = RangeRow<settings_t>;
    using S = settings_t;
    // Rows need not follow the layout, since each trial patches its own image; several fields,
    // such as activeSong at 11764, lie far from their neighbours here. A bad midiChannel[i]
    // becomes i itself, hence 0, 5 and 7. The external MIDI settings take 39 bytes a slot, so the
    // last byte of slot 7 is 11338 + 7 x 39 + 38 = 11649, just before pitchModTarget. Each tracks
    // record is 16 bytes, its track numbers in the last four.
    const std::vector<R> rows = {
        {"globalTempo", 4, 2, false, 3600, 36000, 14400, [](const S& s) -> int64_t { return s.globalTempo; }},
        {"patternTempoEnabled", 6, 1, true, 0, 1, 1, [](const S& s) -> int64_t { return s.patternTempoEnabled; }},
        {"activeTrack", 7, 1, true, 0, 7, 0, [](const S& s) -> int64_t { return s.activeTrack; }},
        {"activeParamPage", 8, 1, true, 0, 10, 0, [](const S& s) -> int64_t { return s.activeParamPage; }},
        {"activeScalePage", 9, 1, true, 0, 3, 0, [](const S& s) -> int64_t { return s.activeScalePage; }},
        {"activeBank", 10, 1, true, 0, 7, 0, [](const S& s) -> int64_t { return s.activeBank; }},
        {"activePattern", 11, 1, true, 0, kNone, 0, [](const S& s) -> int64_t { return s.activePattern; }},
        {"activeSong", 11764, 1, true, 0, 15, 0, [](const S& s) -> int64_t { return s.activeSong; }},
        {"songMode", 11765, 1, true, 0, 2, 0, [](const S& s) -> int64_t { return s.songMode; }},
        {"midiTurboSpeed", 16, 1, true, 0, 11, 0, [](const S& s) -> int64_t { return s.midiTurboSpeed; }},
        {"clickEnabled", 18, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.clickEnabled; }},
        {"clickNumerator", 19, 1, true, 0, 15, 3, [](const S& s) -> int64_t { return s.clickNumerator; }},
        {"clickDenominator", 20, 1, true, 0, 4, 2, [](const S& s) -> int64_t { return s.clickDenominator; }},
        {"clickPreroll", 21, 1, true, 0, 16, 0, [](const S& s) -> int64_t { return s.clickPreroll; }},
        {"clickVolume", 22, 1, true, 0, kNone, 64, [](const S& s) -> int64_t { return s.clickVolume; }},
        {"clickTonalEnabled", 23, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.clickTonalEnabled; }},
        {"clickPitch", 24, 1, true, 0, kNone, 64, [](const S& s) -> int64_t { return s.clickPitch; }},
        {"midiFxChannel", 25, 1, true, -1, 15, 8, [](const S& s) -> int64_t { return s.midiFxChannel; }},
        {"midiAutoChannel", 26, 1, true, -1, 15, 9, [](const S& s) -> int64_t { return s.midiAutoChannel; }},
        {"midiChannel[i]", 27, 1, true, -1, 15, 0, [](const S& s) -> int64_t { return s.midiChannel[0]; }},
        {"midiChannel[i]", 32, 1, true, -1, 15, 5, [](const S& s) -> int64_t { return s.midiChannel[5]; }},
        {"midiChannel[i]", 34, 1, true, -1, 15, 7, [](const S& s) -> int64_t { return s.midiChannel[7]; }},
        {"midiProgramChangeRxChannel", 35, 1, true, -1, 15, -1,
         [](const S& s) -> int64_t { return s.midiProgramChangeRxChannel; }},
        {"midiProgramChangeTxChannel", 36, 1, true, -1, 15, -1,
         [](const S& s) -> int64_t { return s.midiProgramChangeTxChannel; }},
        {"midiChannel_MultiMap", 37, 1, true, -1, 15, -1, [](const S& s) -> int64_t { return s.midiChannel_MultiMap; }},
        {"midiOutPortCfg", 38, 1, true, 0, 2, 0, [](const S& s) -> int64_t { return s.midiOutPortCfg; }},
        {"midiThruPortCfg", 39, 1, true, 0, 2, 0, [](const S& s) -> int64_t { return s.midiThruPortCfg; }},
        {"midiInputFilter", 40, 1, true, 0, 3, 3, [](const S& s) -> int64_t { return s.midiInputFilter; }},
        {"midiOutputFilter", 41, 1, true, 0, 3, 1, [](const S& s) -> int64_t { return s.midiOutputFilter; }},
        {"midiEncoderOutputType", 42, 1, true, 0, 1, 0,
         [](const S& s) -> int64_t { return s.midiEncoderOutputType; }},
        {"midiSyncIn", 43, 1, true, 0, 1, 1, [](const S& s) -> int64_t { return s.midiSyncIn; }},
        {"midiSyncOut", 44, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.midiSyncOut; }},
        {"midiTransportIn", 45, 1, true, 0, 1, 1, [](const S& s) -> int64_t { return s.midiTransportIn; }},
        {"midiTransportOut", 46, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.midiTransportOut; }},
        {"midiProgramChangeIn", 47, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.midiProgramChangeIn; }},
        {"midiProgramChangeOut", 48, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.midiProgramChangeOut; }},
        {"midiNoteInputEnabled", 49, 1, true, 0, 1, 1, [](const S& s) -> int64_t { return s.midiNoteInputEnabled; }},
        {"midiParamInputEnabled", 50, 1, true, 0, 1, 1,
         [](const S& s) -> int64_t { return s.midiParamInputEnabled; }},
        {"midiNoteOutputConf", 53, 1, true, 0, 2, 1, [](const S& s) -> int64_t { return s.midiNoteOutputConf; }},
        {"midiExtKbOutputConf", 11683, 1, true, 0, 2, 1, [](const S& s) -> int64_t { return s.midiExtKbOutputConf; }},
        {"midiEncoderOutputConf", 55, 1, true, 0, 2, 1,
         [](const S& s) -> int64_t { return s.midiEncoderOutputConf; }},
        {"midiMuteOutputConf", 56, 1, true, 0, 2, 1, [](const S& s) -> int64_t { return s.midiMuteOutputConf; }},
        {"midiAnalogOutputConf", 57, 1, true, 0, 2, 1, [](const S& s) -> int64_t { return s.midiAnalogOutputConf; }},
        {"midiOutputToTrkChannel", 58, 1, true, 0, 1, 0,
         [](const S& s) -> int64_t { return s.midiOutputToTrkChannel; }},
        {"midiMode", 59, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.midiMode; }},
        {"lastSelectedTrack", 60, 1, true, 0, 7, 4, [](const S& s) -> int64_t { return s.lastSelectedTrack; }},
        {"quantizedLiveRecord", 62, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.quantizedLiveRecord; }},
        {"stepRecordMode", 11686, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.stepRecordMode; }},
        {"internal_output_mode", 63, 1, true, 0, 2, 1, [](const S& s) -> int64_t { return s.internal_output_mode; }},
        {"track_mute_from_main_mask", 64, 2, true, 0, 127, 0,
         [](const S& s) -> int64_t { return s.track_mute_from_main_mask; }},
        {"track_mute_from_fx_mask", 66, 2, true, 0, 63, 0,
         [](const S& s) -> int64_t { return s.track_mute_from_fx_mask; }},
        {"usb_to_main_volume", 68, 1, true, 0, 3, 0, [](const S& s) -> int64_t { return s.usb_to_main_volume; }},
        {"midiExtEnabled", 11336, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.midiExtEnabled; }},
        {"midiExtSlot", 11337, 1, true, 0, 7, 0, [](const S& s) -> int64_t { return s.midiExtSlot; }},
        {"midiExtSettings[i].channel", 11338, 1, true, -1, 15, 15,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].channel; }},
        {"midiExtSettings[i].octave", 11339, 1, true, 0, 8, 4,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].octave; }},
        {"midiExtSettings[i].ccParams[j]", 11340, 1, true, -1, kNone, 255,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].ccParams[0]; }},
        {"midiExtSettings[i].ccParams[j]", 11355, 1, true, -1, kNone, 255,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].ccParams[15]; }},
        {"midiExtSettings[i].ccValues[j]", 11356, 1, true, 0, kNone, 0,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].ccValues[0]; }},
        {"midiExtSettings[i].keyboardOutputConf", 11372, 1, true, 0, 2, 2,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].keyboardOutputConf; }},
        {"midiExtSettings[i].userKnobsOutputConf", 11373, 1, true, 0, 2, 2,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].userKnobsOutputConf; }},
        {"midiExtSettings[i].dataKnobsOutputConf", 11374, 1, true, 0, 2, 0,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].dataKnobsOutputConf; }},
        {"midiExtSettings[i].mwpbOutputConf", 11375, 1, true, 0, 2, 2,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].mwpbOutputConf; }},
        {"midiExtSettings[i].transportOutputConf", 11376, 1, true, 0, 2, 0,
         [](const S& s) -> int64_t { return s.midiExtSettings[0].transportOutputConf; }},
        {"midiExtSettings[i].transportOutputConf", 11338 + 7 * 39 + 38, 1, true, 0, 2, 0,
         [](const S& s) -> int64_t { return s.midiExtSettings[7].transportOutputConf; }},
        {"multiMapEntries[id][i].rangeLen", kLastEntry + 1, 1, true, 0, kNone, 0,
         [](const S& s) -> int64_t { return s.multiMapEntries[7][127].rangeLen; }},
        {"multiMapEntries[id][i].function", kLastEntry + 2, 1, true, 0, 3, 0,
         [](const S& s) -> int64_t { return s.multiMapEntries[7][127].function; }},
        {"multiMapEntries[id][i].patternStartParams.pattern", kLastEntry + 3, 1, true, -1, kNone, 255,
         [](const S& s) { return lastEntryParam(s, 0); }, setFunction<1>},
        {"multiMapEntries[id][i].patternStartParams.patternIncrement", kLastEntry + 4, 1, true, -16, 16, 0,
         [](const S& s) { return lastEntryParam(s, 1); }, setFunction<1>},
        {"multiMapEntries[id][i].noteTrigIntParams.track", kLastEntry + 3, 1, true, -1, 7, 255,
         [](const S& s) { return lastEntryParam(s, 0); }, setFunction<2>},
        {"multiMapEntries[id][i].noteTrigIntParams.note", kLastEntry + 4, 1, true, 0, kNone, 64,
         [](const S& s) { return lastEntryParam(s, 1); }, setFunction<2>},
        {"multiMapEntries[id][i].noteTrigIntParams.noteIncrement", kLastEntry + 5, 1, true, -12, 12, 1,
         [](const S& s) { return lastEntryParam(s, 2); }, setFunction<2>},
        {"multiMapEntries[id][i].noteTrigIntParams.soundSlot", kLastEntry + 6, 1, true, -1, kNone, 255,
         [](const S& s) { return lastEntryParam(s, 3); }, setFunction<2>},
        {"multiMapEntries[id][i].noteTrigIntParams.soundSlotIncrementNote", kLastEntry + 7, 1, true, -32, 32, 0,
         [](const S& s) { return lastEntryParam(s, 4); }, setFunction<2>},
        {"multiMapEntries[id][i].noteTrigIntParams.fixedVelocity", kLastEntry + 8, 1, true, 0, kNone, 0,
         [](const S& s) { return lastEntryParam(s, 5); }, setFunction<2>},
        {"multiMapEntries[id][i].noteTrigIntParams.soundSlotIncrementVel", kLastEntry + 9, 1, true, -32, 32, 0,
         [](const S& s) { return lastEntryParam(s, 6); }, setFunction<2>},
        {"multiMapEntries[id][i].noteTrigExtParams.channel", kLastEntry + 3, 1, true, -1, 15, 255,
         [](const S& s) { return lastEntryParam(s, 0); }, setFunction<3>},
        {"multiMapEntries[id][i].noteTrigExtParams.note", kLastEntry + 4, 1, true, 0, kNone, 64,
         [](const S& s) { return lastEntryParam(s, 1); }, setFunction<3>},
        {"multiMapEntries[id][i].noteTrigExtParams.noteIncrement", kLastEntry + 5, 1, true, -12, 12, 1,
         [](const S& s) { return lastEntryParam(s, 2); }, setFunction<3>},
        {"multiMapEntries[id][i].noteTrigExtParams.fixedVelocity", kLastEntry + 6, 1, true, 0, kNone, 0,
         [](const S& s) { return lastEntryParam(s, 3); }, setFunction<3>},
        {"multiMapSlot", 11333, 1, true, 0, 7, 0, [](const S& s) -> int64_t { return s.multiMapSlot; }},
        {"multiMapOctave", 11334, 1, true, -4, 4, 0, [](const S& s) -> int64_t { return s.multiMapOctave; }},
        {"multiMapEnabled", 11335, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.multiMapEnabled; }},
        {"pitchModTarget", 11650, 1, true, 0, 1, 0, [](const S& s) -> int64_t { return s.pitchModTarget; }},
        {"tracks[i]", 11651 + 12, 1, true, 0, 7, 0, [](const S& s) -> int64_t { return s.tracks[0].tracks[0]; }},
        {"tracks[i]", 11651 + 16 + 15, 1, true, 0, 7, 0, [](const S& s) -> int64_t { return s.tracks[1].tracks[3]; }},
        {"masterTune", 11684, 2, false, 4000, 4999, 4400, [](const S& s) -> int64_t { return s.masterTune; }},
        {"globalLevels", 11687, 1, true, 0, 63, 0, [](const S& s) -> int64_t { return s.levels.globalLevels; }},
        {"trackLevel[i]", 11688, 2, false, 0, 0x7F00, 0x6400,
         [](const S& s) -> int64_t { return s.levels.trackLevel[0]; }},
        {"trackLevel[i]", 11694, 2, false, 0, 0x7F00, 0x6400,
         [](const S& s) -> int64_t { return s.levels.trackLevel[3]; }},
    };
    // The replacement 4 for lastSelectedTrack holds only with the MIDI mode of this base image; a
    // test of its own covers the other mode.
    checkRows<settings_t>(rows, testing::validSettings(Order::Host),
                          [](const RecordImage& i) { return readSettingsImage(i); });
}

// A reader must refuse a foreign version before it writes anything. Each case fills the
// destination with a pattern, reads, and compares the whole record byte by byte, so even one field
// written early would show.
TEST(MarrowinSerializerTest, AWrongVersionFailsItsReaderAndLeavesTheDestination)
{
    struct Case
    {
        std::string name;
        std::function<bool()> read; // true when the destination stayed as it was
        const char* text;
    };
    const Case cases[] = {
        {"kit 10",
         [] {
             auto stored = std::make_unique<kitStorage_v11_t>();
             // The image is a valid version 11 kit with only the version word at offset 0 changed,
             // so nothing but the version can be the cause of the refusal.
             testing::validKit(11, Order::Host).u32(0, 10).into(*stored);
             auto kit = std::make_unique<kit_t>();
             // A non-zero pattern is needed: over a zeroed destination, a reader that cleared the
             // record before refusing it would go unnoticed.
             std::memset(kit.get(), 0x5A, sizeof *kit);
             const auto before = RecordImage::of(*kit);
             return ! Serializer::readKit(kit.get(), stored.get()) && RecordImage::of(*kit).bytes == before.bytes;
         },
         "ERROR! Serializer::readKit() Wrong version: 10\n"},
        {"sound 5",
         [] {
             soundStorage_v6_t stored;
             // Here the fixture is asked for a version 5 sound instead of patching the first word
             // as the other cases do.
             testing::validSound(5, Order::Host).into(stored);
             sound_t sound;
             std::memset(&sound, 0x5A, sizeof sound);
             const auto before = RecordImage::of(sound);
             return ! Serializer::readSound(&sound, &stored) && RecordImage::of(sound).bytes == before.bytes;
         },
         "ERROR! Serializer::readSound() Wrong version: 5\n"},
        {"effect 1",
         [] {
             fxSetupStorage_v2_t stored;
             testing::validFx(2, Order::Host).u32(0, 1).into(stored);
             fx_t fx;
             std::memset(&fx, 0x5A, sizeof fx);
             const auto before = RecordImage::of(fx);
             return ! Serializer::readFxParams(&fx, &stored) && RecordImage::of(fx).bytes == before.bytes;
         },
         "ERROR! Serializer::readFxParams() Wrong version: 1\n"},
        {"settings 6",
         [] {
             auto stored = std::make_unique<projectSettingsStorage_v7_t>();
             testing::validSettings(Order::Host).u32(0, 6).into(*stored);
             auto settings = std::make_unique<settings_t>();
             std::memset(settings.get(), 0x5A, sizeof *settings);
             const auto before = RecordImage::of(*settings);
             return ! Serializer::readSettings(settings.get(), stored.get())
                    && RecordImage::of(*settings).bytes == before.bytes;
         },
         "ERROR! Serializer::readSettings() Wrong version: 6\n"},
        {"missing arguments",
         [] {
             // The destinations stay uninitialised because only their addresses are used. A reader
             // given no source must answer false and, unlike with a wrong version, print nothing.
             kit_t kit;
             sound_t sound;
             fx_t fx;
             settings_t settings;
             return ! Serializer::readKit(&kit, nullptr) && ! Serializer::readKit(nullptr, nullptr)
                    && ! Serializer::readSound(&sound, nullptr) && ! Serializer::readFxParams(&fx, nullptr)
                    && ! Serializer::readSettings(&settings, nullptr);
         },
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so a message is counted only for the read that printed it.
        foundation::ScopedReportCapture capture;
        EXPECT_TRUE(c.read());
        EXPECT_EQ(capture.text(), c.text);
    }
}

// Stored values are numbered by position, host values by slot, and the two orders differ. The test
// follows single values across that translation, and also the destinations, which are positions
// held inside values, modulation assignments and so on.
TEST(MarrowinSerializerTest, ASoundsPositionsLandOnTheirSlotsWithTheirDestinationsTranslated)
{
    RecordImage image = testing::validSound(6, Order::Host);
    // Byte offset of a stored position: the values are two bytes each, one after the other.
    const auto value = [](int position) { return testing::kSoundValues + 2 * static_cast<size_t>(position); };
    // The name's lower-case letters must come out as capitals while the digit and the sign stay.
    // The tags set the highest and the lowest bit, so a conversion that loses either end is
    // caught.
    image.text(testing::kSoundName, "bell#2").u32(testing::kSoundTags, 0x80000001);
    // Four recognisable values: positions 2, 70 and 78 must appear at slots 9, 76 and 65. Position
    // 79 has no slot, so its value isn't looked for afterwards.
    image.u16(value(2), 0x1111).u16(value(70), 0x2222).u16(value(78), 0x3333).u16(value(79), 0x4444);
    // An LFO destination keeps its position in the high byte. 0x0300 is position 3, which is slot
    // 2, so the host value becomes 0x0200; 0x4F00 is position 79 and becomes 0.
    image.u16(value(7), 0x0300);  // LFO 1 destination: position 3
    image.u16(value(8), 0x4F00);  // LFO 2 destination: position 79
    // Step 5 lies above the last filter type, step 3, and must be brought down to 0x0300. That
    // happens silently, unlike the range checks with their warnings.
    image.u16(value(50), 0x0500); // filter type beyond the last
    const auto& s = testing::soundOffsets(6);
    // An assignment is a two-byte amount followed by a one-byte destination. 0x8000 is the most
    // negative amount and must keep its sign.
    image.u16(testing::assignmentAt(s, 0, 0), 0x8000).u8(testing::assignmentAt(s, 0, 0) + 2, 3);
    // Two destinations without a slot: 79 is a position that has none, and 0xFF reads as -1. Both
    // must become 0 and not index outside the translation table.
    image.u8(testing::assignmentAt(s, 2, 1) + 2, 79).u8(testing::assignmentAt(s, 4, 3) + 2, 0xFF);
    image.u8(testing::assignmentAt(s, 4, 2) + 2, 78);
    // 0xF6 is -10 as a signed byte. The pattern mask lies at 255, directly before the sixteen note
    // bytes that begin at 257, so the last note is at 257 + 15.
    image.u8(280, 0xF6).u16(255, 0xA5A5).u8(257 + 15, 0x7F);
    foundation::ScopedReportCapture capture;
    const auto sound = readSoundImage(image);
    // No report at all: destinations without a slot and the lowered filter type are corrected
    // quietly.
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(std::string(sound->name), "BELL#2");
    EXPECT_EQ(sound->tags, 0x80000001u);
    EXPECT_EQ(sound->values[9], 0x1111) << "position 2 is LFO 2's speed";
    EXPECT_EQ(sound->values[76], 0x2222);
    EXPECT_EQ(sound->values[65], 0x3333);
    EXPECT_EQ(sound->values[4], 0x0200) << "position 3 is slot 2, the LFO 1 multiplier";
    EXPECT_EQ(sound->values[12], 0) << "position 79 has no slot";
    EXPECT_EQ(sound->values[54], 0x0300) << "filter type";
    EXPECT_EQ(sound->modulation[0][0].amount, -0x8000);
    EXPECT_EQ(sound->modulation[0][0].destination, 2);
    EXPECT_EQ(sound->modulation[2][1].destination, 0);
    EXPECT_EQ(sound->modulation[4][3].destination, 0) << "a negative position";
    EXPECT_EQ(sound->modulation[4][2].destination, 65);
    EXPECT_EQ(sound->modulationWord, 0);
    EXPECT_EQ(sound->transpose, -10);
    EXPECT_EQ(sound->arpPatternMask, 0xA5A5);
    EXPECT_EQ(sound->arpPatternNotes[15], 0x7F);
}

// A bad block inside a kit costs only that block: it is replaced by its default and the kit as a
// whole still reads. Damaged and sound blocks are mixed here, so that the replacement can be seen
// to stay within its own block.
TEST(MarrowinSerializerTest, AKitsBlocksOfTheWrongVersionBecomeDefaultsAndTheKitStillReads)
{
    const auto& k = testing::kitOffsets(11);
    RecordImage image = testing::validKit(11, Order::Host);
    image.text(testing::kKitName, "Kit!");
    // The third sound gets an old version while the second keeps a marked value, which shows that
    // the neighbour is still read from the image.
    image.u32(testing::soundAt(k, 2) + testing::kSoundVersion, 3);
    image.u16(testing::soundAt(k, 1) + testing::kSoundValues, 0x0101);
    image.u32(testing::midiAt(k, 1), 1);
    // MIDI track 1: position 2 is slot 9; the LFO 1 destination holds
    // position 40; the extra value.
    image.u16(testing::midiAt(k, 0) + testing::kMidiValues + 2 * 2, 0x0909);
    // Positions 7 and 8 hold destinations here as well, in the high byte: 0x28 is position 40 and
    // 0x29 is position 41, which a MIDI track has no slot for.
    image.u16(testing::midiAt(k, 0) + testing::kMidiValues + 2 * 7, 0x2800);
    image.u16(testing::midiAt(k, 0) + testing::kMidiValues + 2 * 8, 0x2900);
    image.u16(testing::midiAt(k, 0) + testing::kMidiExtra, 0xFFFE);
    // Effect positions 0 and 8 on slot 0, 24 on slot 51.
    image.u16(k.fx + testing::kFxValues, 0x0A0A).u16(k.fx + testing::kFxValues + 16, 0x0B0B);
    // Effect values are two bytes each, so the byte offset 48 is position 24, as 16 above is
    // position 8.
    image.u16(k.fx + testing::kFxValues + 48, 0x5151);
    // Macro 3: name, byte, a target on position 3 and one on 200.
    const size_t macro = testing::macroAt(k, 2);
    // A macro is 16 bytes of name, one setting byte and then targets of three bytes, amount before
    // destination. The first target's destination is therefore byte 19 and the second's byte 22;
    // 200 names no position and must become 0.
    image.u8(k.macros, 7).text(macro, "lower").u8(macro + 16, 0x99);
    image.u16(macro + 17, 0xFF00).u8(macro + 19, 3).u8(macro + 22, 200);
    foundation::ScopedReportCapture capture;
    const auto kit = readKitImage(image);
    // The second line comes from the MIDI track with version 1, whose report names readFxParams as
    // well. The kit's effect block is still good at this point, as its stored value on slot 51
    // shows below.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"ERROR! Serializer::readSound() Wrong version: 3",
                                                         "ERROR! Serializer::readFxParams() Wrong version: 1"}));
    EXPECT_EQ(std::string(kit->name), "KIT!");
    EXPECT_EQ(kit->sounds[1].values[0], 0x0101);
    EXPECT_EQ(kit->sounds[2].values[5], 0x1005) << "the default sound";
    // A default sound is more than its slot values: the fields outside the slots must be filled
    // too, and in the zeroed kit they would otherwise be 0.
    EXPECT_EQ(kit->sounds[2].velocityVolMode, 2);
    EXPECT_EQ(kit->sounds[2].reserved, 1);
    EXPECT_EQ(kit->midiTracks[0].values[9], 0x0909);
    EXPECT_EQ(kit->midiTracks[0].values[4], 40 * 256) << "position 40 is slot 40";
    EXPECT_EQ(kit->midiTracks[0].values[12], 0) << "position 41 has no MIDI slot";
    EXPECT_EQ(kit->midiTracks[0].extra, -2);
    EXPECT_EQ(kit->midiTracks[1].values[9], 0x3009) << "the default MIDI track";
    EXPECT_EQ(kit->midiTracks[1].extra, 0);
    // The third track was left alone, so its slot must not carry the 0x3009 of a default track.
    EXPECT_EQ(kit->midiTracks[2].values[9], 0);
    // Two positions share slot 0, and the later one wins. Reading the positions in another order
    // would leave 0x0A0A here.
    EXPECT_EQ(kit->fx.values[0], 0x0B0B) << "position 8 after position 0";
    EXPECT_EQ(kit->fx.values[51], 0x5151);
    EXPECT_EQ(kit->fx.values[1], 0) << "a slot no position names";
    EXPECT_EQ(kit->macros.settings[0], 7);
    EXPECT_EQ(std::string(kit->macros.macros[2].name), "lower") << "macro names are not filtered";
    EXPECT_EQ(kit->macros.macros[2].setting, 0x99);
    EXPECT_EQ(kit->macros.macros[2].targets[0].amount, -256);
    EXPECT_EQ(kit->macros.macros[2].targets[0].destination, 2);
    EXPECT_EQ(kit->macros.macros[2].targets[1].destination, 0);

    // A kit effect block of another version is the default one.
    image.u32(k.fx, 1);
    // Drops the lines of the first read, which would otherwise be counted again.
    capture.clear();
    const auto other = readKitImage(image);
    // Two equal lines are expected, one for the MIDI track still at version 1 and one for the
    // effect block. They are counted, not compared as a whole, because the bad sound reports again
    // too.
    EXPECT_EQ(capture.countLinesContaining("ERROR! Serializer::readFxParams() Wrong version: 1"), 2);
    EXPECT_EQ(other->fx.values[51], 0x2000 + 51);
}

// Gathers what the range table can't show: fields the reader must leave alone or clear,
// destinations without a slot, and multi-map entries whose parameters don't count.
TEST(MarrowinSerializerTest, TheSettingsEdgeCases)
{
    foundation::ScopedReportCapture capture;
    foundation::testing::LogCapture log;
    RecordImage image = testing::validSettings(Order::Host);
    // 0xFF is -1 and still allowed, while 0xFE is -2 and must be replaced by the channel's own
    // index, 3.
    image.u8(testing::kSettingsMidiChannels + 2, 0xFF).u8(testing::kSettingsMidiChannels + 3, 0xFE);
    // 0x0080 is 128, one above the limit of the main mask. The mute mask has no such check, so
    // 0x8005 must arrive with its top bit set, as a negative number.
    image.u16(testing::kSettingsMasks, 0x0080).u16(testing::kSettingsMuteMask, 0x8005);
    image.u16(testing::kSettingsNotRead14, 0x1234);
    image.u16(testing::kSettingsTracks, 0x0100).u8(testing::kSettingsTracks + 2, 3);
    // The second tracks record starts 16 bytes on, and its fourth pair 9 bytes further; the
    // destination is that pair's third byte. 79 has no slot and must become 0.
    image.u8(testing::kSettingsTracks + 16 + 3 * 3 + 2, 79);
    // The levels begin with one byte and four two-byte track levels, so effect level 33 lies 1 + 8
    // + 66 = 75 bytes in.
    image.u16(testing::kSettingsLevels + 1 + 8 + 2 * 33, 0x7777);
    // An entry of function 0 and one of function 5, both holding bytes.
    const size_t first = testing::kSettingsMultiMaps;
    const size_t second = first + 11;
    // Bytes 3 and 10 are the first and the last of the eight parameters. Both hold 9 in both
    // entries, so clearing only part of the array would be noticed.
    image.u8(first, 0x42).u8(first + 3, 9).u8(first + 10, 9);
    image.u8(second + 2, 5).u8(second + 3, 9).u8(second + 10, 9);
    auto stored = std::make_unique<projectSettingsStorage_v7_t>();
    image.into(*stored);
    auto settings = std::make_unique<settings_t>();
    std::memset(settings.get(), 0, sizeof *settings);
    // The reader must leave this member as it is, whereas the solo mask set next must be cleared.
    // Both need a value other than 0 beforehand, which is why this test doesn't use the helper
    // that zeroes the destination.
    settings->untouched = 0x5A5A;
    settings->trackSoloMask = 3;
    // The checks that follow make no sense on settings that were refused, so the test stops here
    // on failure.
    ASSERT_TRUE(Serializer::readSettings(settings.get(), stored.get()));
    // The full list, in the order in which the fields are checked. The two destinations handled
    // here add nothing to it.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "WARNING: 'src->midiChannel[i]' < min value -1",
                                   "WARNING: 'src->track_mute_from_main_mask' > max value 127",
                                   "WARNING: 'src->multiMapEntries[id][i].function' > max value 3",
                               }));
    EXPECT_EQ(log.count("warning WARNING: 'src->midiChannel[i]' < min value -1"), 1) << "and to the log";
    EXPECT_EQ(settings->midiChannel[2], -1);
    EXPECT_EQ(settings->midiChannel[3], 3);
    EXPECT_EQ(settings->track_mute_from_main_mask, 0);
    EXPECT_EQ(settings->trackMuteMask, static_cast<int16_t>(0x8005));
    EXPECT_EQ(settings->trackSoloMask, 0);
    EXPECT_EQ(settings->untouched, 0x5A5A);
    EXPECT_EQ(settings->tracks[0].pairs[0].amount, 0x0100);
    EXPECT_EQ(settings->tracks[0].pairs[0].destination, 2);
    EXPECT_EQ(settings->tracks[1].pairs[3].destination, 0);
    EXPECT_EQ(settings->levels.effectLevels[33], 0x7777);
    const auto& a = settings->multiMapEntries[0][0];
    const auto& b = settings->multiMapEntries[0][1];
    EXPECT_EQ(a.carried, 0x42);
    EXPECT_EQ(a.params[0], 0);
    EXPECT_EQ(a.params[7], 0);
    // Function 5 is replaced by 0 first, and the parameters are then treated as those of function
    // 0, so they are cleared as well.
    EXPECT_EQ(b.function, 0);
    EXPECT_EQ(b.params[0], 0);
    EXPECT_EQ(b.params[7], 0);

    // The same kit mask stays "every track" in a kit.
    RecordImage kit = testing::validKit(11, Order::Host);
    // The settings turned the same 128 into 0 above; in a kit the replacement is -1. The two
    // readers can't share one replacement for this mask.
    kit.u16(2061, 0x0080);
    capture.clear();
    EXPECT_EQ(readKitImage(kit)->track_mute_from_main_mask, -1);
}

// The replacement for a bad last selected track depends on another field, the MIDI mode, so the
// reader has to settle the mode before it looks at the track.
TEST(MarrowinSerializerTest, TheLastSelectedTracksReplacementFollowsTheCheckedMidiMode)
{
    struct Case
    {
        int midiMode;
        int expectedMode;
        int expectedTrack;
    };
    // Mode 0 leads to track 4 and mode 1 to track 0. The third case tells the order apart: the
    // stored mode 5 is first replaced by 0, and the track must then follow that 0, not the raw 5.
    for (const Case c : {Case{0, 0, 4}, Case{1, 1, 0}, Case{5, 0, 4}})
    {
        SCOPED_TRACE("midiMode " + std::to_string(c.midiMode));
        RecordImage image = testing::validSettings(Order::Host);
        image.u8(testing::kSettingsMidiMode, c.midiMode).u8(testing::kSettingsLastSelectedTrack, 9);
        foundation::ScopedReportCapture capture;
        const auto settings = readSettingsImage(image);
        EXPECT_EQ(settings->midiMode, c.expectedMode);
        EXPECT_EQ(settings->lastSelectedTrack, c.expectedTrack);
        // Counted instead of compared as a whole, because the case with mode 5 prints a warning
        // about the mode too.
        EXPECT_EQ(capture.countLinesContaining("WARNING: 'src->lastSelectedTrack' > max value 7"), 1);
    }
}

// The expected values are worked out from the parameter table through the same slot maps, so a
// changed default in the table doesn't break the test. The fields that belong to no table row are
// listed by number at the end.
TEST(MarrowinSerializerTest, TheDefaultRecordsComeFromTheTableThroughTheSlotMaps)
{
    {
        // The build reports the rows that sit in no array.
        foundation::ScopedReportCapture quiet;
        // The maps must exist before a default record is made, since an unbuilt map answers 0 for
        // its slots. Building them again does no harm: it leaves them as they were, and its
        // message is swallowed here too.
        buildParameterMaps();
    }
    sound_t sound;
    Serializer::makeDefaultSound(&sound);
    fx_t fx;
    Serializer::makeDefaultFx(&fx);
    midiTrack_t midi;
    // Filled with a pattern so that the zero expected in the extra value below must have been
    // written by the call.
    std::memset(&midi, 0x5A, sizeof midi);
    Serializer::makeDefaultMidiTrack(&midi);
    for (int slot = 0; slot < kSlots; ++slot)
    {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Row 0 in a map means that the slot carries no parameter, so 0 is expected there and not
        // the default of the table's row 0.
        const auto expected = [](int row) { return row == 0 ? 0 : getParameterValueRange(row).defaultValue; };
        EXPECT_EQ(sound.values[slot], static_cast<int16_t>(expected(soundSlotMap(slot))));
        EXPECT_EQ(fx.values[slot], static_cast<int16_t>(expected(fxSlotMap(slot))));
        EXPECT_EQ(midi.values[slot], static_cast<int16_t>(expected(midiSlotMap(slot))));
    }
    EXPECT_EQ(midi.extra, 0);
    EXPECT_EQ(sound.tags, 0u);
    EXPECT_EQ(sound.name[0], 0);
    EXPECT_EQ(sound.velocityVolMode, 2);
    EXPECT_EQ(sound.pitchbend_depth, 2);
    EXPECT_EQ(sound.defaultArpSpeed, 9);
    EXPECT_EQ(sound.defaultArpNoteLen, 14);
    EXPECT_EQ(sound.arpPatternLength, 15);
    // All sixteen bits are set, one for each of the pattern's sixteen notes; the length 15 above
    // is likewise the highest value its range check accepts.
    EXPECT_EQ(sound.arpPatternMask, 0xFFFF);
    EXPECT_EQ(sound.reserved, 1);
    EXPECT_EQ(sound.portamentoAmount, 100);
    EXPECT_EQ(sound.portamentoSlope, 0);
    // The last assignment of the last group, which a loop ending too early would leave unset.
    EXPECT_EQ(sound.modulation[4][3].destination, 0);
}
} // namespace
} // namespace linqora::marrowin
