// The settings and globals blocks: their byte order, and their readers over
// blocks written byte by byte at the unit's offsets. The decoded records are
// read back at their own offsets, so the tests take neither layout from the
// structs they check.

#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "models/brennic/model/data/tests/StorageFixtures.h"

#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using namespace Brennic;
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;
using testing::Block;

// Sizes of the stored blocks, which are packed and smaller than the decoded records of 112 and
// 2480 bytes.
constexpr size_t kSettingsBytes = 62;
constexpr size_t kGlobalsBytes = 2277;

// Lists the fields wider than one byte as offset and width. Bytes 6 to 13 and those from 22 on are
// single-byte fields, which have no byte order and so are not listed.
FieldMap settingsMap()
{
    FieldMap map;
    map.size = kSettingsBytes;
    map.words(0, 4);  // version
    map.words(4, 2);  // tempo
    map.words(14, 2); // activeSong
    map.words(16, 4); // songMode
    map.words(20, 2); // transpose
    return map;
}

// The CV part is 4 * 10 = 40 words of 4 bytes from offset 43, so it ends at 203, where single
// bytes start again. The multi-map, the name and the USB values are bytes and do not appear here.
FieldMap globalsMap()
{
    FieldMap map;
    map.size = kGlobalsBytes;
    map.words(0, 4);      // version
    map.words(41, 2);     // masterTune, at its odd offset
    map.words(43, 4, 40); // the four CV outputs' ten values
    return map;
}

// Copies an object's raw bytes, so that the tests can look at it by offset without using its
// member names.
template <typename Layout>
Bytes imageOf(const Layout& layout)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&layout);
    return Bytes(p, p + sizeof layout);
}

// Checks swapByteOrder() against the field map, then that a second swap restores the input, then
// both again in place. Layout appears in no parameter, so the caller has to name it.
template <typename Layout>
void expectConversionAndItsInverse(const FieldMap& map)
{
    const Bytes image = patterned(map.size);
    // Must come before the memcpy, which reads sizeof(Layout) bytes from an image of map.size
    // bytes.
    ASSERT_EQ(sizeof(Layout), map.size);
    Layout source;
    std::memcpy(&source, image.data(), sizeof source);
    Layout once{};
    swapByteOrder(source, once);
    EXPECT_EQ(imageOf(once), expectedConversion(image, map));
    Layout twice{};
    // Swapping is its own inverse. A field converted with the wrong width in a way that is still
    // reversible passes here, which is why the comparison with the map above is needed as well.
    swapByteOrder(once, twice);
    EXPECT_EQ(imageOf(twice), image);
    Layout inPlace = source;
    // Source and destination are the same object. A conversion that wrote part of a field before
    // reading all of it would pass the two-object check and fail this one.
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(imageOf(inPlace), expectedConversion(image, map));
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(imageOf(inPlace), image);
}

TEST(BrennicProjectStorage, SettingsAndGlobalsConvertAsTheirFieldMapsSay)
{
    {
        SCOPED_TRACE("settings");
        expectConversionAndItsInverse<projectSettingsStorage_v5_t>(settingsMap());
    }
    {
        SCOPED_TRACE("globals");
        expectConversionAndItsInverse<projectGlobalsStorage_v11_t>(globalsMap());
    }
}

// The decoded records by their own offsets. Settings: twenty 32-bit values,
// then the external MIDI control as bytes (112 bytes).
const std::vector<std::string> kSettingsWords = {"tempo",
                                                 "patternTempoEnabled",
                                                 "activeEditTrack",
                                                 "activePlayTrack",
                                                 "activeSynthParamPage",
                                                 "activeFxParamPage",
                                                 "activeCvParamPage",
                                                 "activeScalePage",
                                                 "activeBankGroup",
                                                 "trackMuteMask",
                                                 "activeSong",
                                                 "songMode",
                                                 "transpose",
                                                 "patternChangeMode",
                                                 "midiTurboSpeed",
                                                 "globalSlot",
                                                 "gridMode",
                                                 "trackKbdTransposeMask",
                                                 "multiMapMode",
                                                 "multiMapOctave"};
// The twenty 32-bit values take 80 bytes. The external control fills the remaining 32: three
// single bytes, nine that stay zero, ten CC parameters and ten CC values.
constexpr size_t kExt = 80;

// Globals: the name, 38 single values, four CV outputs of 14 values, six
// more values, the multi-map's 128 entries of 16 bytes, four USB values
// (2480 bytes).
const std::vector<std::string> kGlobalsSingles = {"clickEnabled",
                                                  "clickNumerator",
                                                  "clickDenominator",
                                                  "clickPreroll",
                                                  "clickVolume",
                                                  "clickTonalEnabled",
                                                  "clickPitch",
                                                  "midiAutoChannel",
                                                  "midiChannel0",
                                                  "midiChannel1",
                                                  "midiChannel2",
                                                  "midiChannel3",
                                                  "midiChannel4",
                                                  "midiChannel5",
                                                  "midiProgramChangeRxChannel",
                                                  "midiProgramChangeTxChannel",
                                                  "midiPerfChannel",
                                                  "midiOutPortCfg",
                                                  "midiThruPortCfg",
                                                  "midiInputFilter",
                                                  "midiOutputFilter",
                                                  "midiEncoderOutputType",
                                                  "midiSyncIn",
                                                  "midiSyncOut",
                                                  "midiTransportIn",
                                                  "midiTransportOut",
                                                  "midiProgramChangeIn",
                                                  "midiProgramChangeOut",
                                                  "midiNoteInputEnabled",
                                                  "midiParamInputEnabled",
                                                  "midiJoystickOutputConf",
                                                  "midiArpeggiatorOutputConf",
                                                  "midiKeyboardOutputConf",
                                                  "midiEncoderOutputConf",
                                                  "midiMuteOutputConf",
                                                  "midiSequencerOutputConf",
                                                  "midiOutputToTrkChannel",
                                                  "masterTune"};
// The record groups the two notes and then the two voltages, whereas the block alternates them.
// volt0 is thus at byte 12 of a record output but at byte 8 of a block output. The four zero
// fields exist only in the record.
const std::vector<std::string> kCvRecordOrder = {
    "type",       "note0",         "note1",         "volt0", "volt1", "trigPolarity", "trigLevel",
    "trigLength", "valueRangeMin", "valueRangeMax", "zero0", "zero1", "zero2",        "zero3"};
const std::vector<std::string> kCvBlockOrder = {"type",          "note0",        "volt0",     "note1",
                                                "volt1",         "trigPolarity", "trigLevel", "trigLength",
                                                "valueRangeMin", "valueRangeMax"};
// These six, like the USB values below, are single bytes in the block and 32-bit values in the
// record.
const std::vector<std::string> kGlobalsAfterCv = {"kitReloadOnKitChange", "quantizedLiveRecord",
                                                  "stepRecordMode",       "voiceMuteFromMainMask",
                                                  "voiceMuteFromFxMask",  "midiTrkChannelLiveRecording"};
const std::vector<std::string> kGlobalsUsb = {"usb_cc_mode_in", "usb_cc_mode_out", "usb_to_main_volume",
                                              "int_to_usb_volume"};
// Running offsets in the record: 16 + 152 = 168 for the CV outputs, 392 for the values after them,
// 416 for the multi-map and 2464 for USB. Four USB values of 4 bytes end at 2480, the size that
// decodeGlobals() checks.
constexpr size_t kRecordCv = 16 + 4 * 38;
constexpr size_t kRecordAfterCv = kRecordCv + 4 * 56;
constexpr size_t kRecordMultiMap = kRecordAfterCv + 4 * 6;
constexpr size_t kRecordUsb = kRecordMultiMap + 16 * 128;

// Block offsets of the globals.
constexpr size_t kMasterTune = 41;
// Block offset of a CV field by name: 43, plus 40 for each output before it, plus 4 for each field
// before it. cvAt(1, "note1") is 43 + 40 + 12 = 95.
size_t cvAt(int output, const std::string& field)
{
    for (size_t j = 0; j < kCvBlockOrder.size(); ++j)
        if (kCvBlockOrder[j] == field)
            return 43 + 40 * static_cast<size_t>(output) + 4 * j;
    // An unknown name fails the test but still has to return something. Offset 0 is the version,
    // so a write through it would damage the version as well.
    ADD_FAILURE() << "no CV field " << field;
    return 0;
}
// The multi-map starts at 209, after the six bytes from 203 on. Its last byte, mapAt(127, 15), is
// 209 + 2032 + 15 = 2256, directly before the name.
size_t mapAt(int entry, size_t byte) { return 209 + 16 * static_cast<size_t>(entry) + byte; }
// The name takes 16 bytes, 2257 to 2272, and the four USB bytes follow up to the block's end at
// 2277.
constexpr size_t kName = 2257;

// cvKey() and mapKey() build the keys of Decoded::fields, such as "cv2.type" and "map7[2]". The
// decoders and the expectations both use them, so the spelling cannot drift apart.
std::string cvKey(int output, const std::string& field) { return "cv" + std::to_string(output) + "." + field; }
std::string mapKey(int entry, size_t byte) { return "map" + std::to_string(entry) + "[" + std::to_string(byte) + "]"; }

// A record flattened into named integers, whatever the width of the fields. It lets a test compare
// all fields in one loop and name the one that differs.
struct Decoded
{
    bool ok = false;
    std::map<std::string, int> fields;
    std::string name; // all 16 bytes
};

int32_t word(const Bytes& b, size_t offset)
{
    int32_t v;
    // memcpy reads the value in host byte order and works at an offset that is not aligned for an
    // int32_t.
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}
// Sign-extends the byte, so 0xFF becomes -1. Where a decoder indexes the image directly instead,
// the byte is taken as unsigned and 0xFF becomes 255.
int byteAt(const Bytes& b, size_t offset) { return static_cast<int8_t>(b[offset]); }

Decoded decodeSettings(const Block& block)
{
    const auto layout = block.layout<projectSettingsStorage_v5_t>();
    // Zeroed first, so anything the reader leaves alone shows up as 0 and not as leftover memory.
    settings_t record{};
    Decoded d;
    d.ok = Serializer::readSettings(&record, &layout);
    const Bytes r = imageOf(record);
    // The offsets used below hold only for this size. A member added to the record trips this
    // check first.
    EXPECT_EQ(r.size(), 112u);
    for (size_t i = 0; i < kSettingsWords.size(); ++i)
        d.fields[kSettingsWords[i]] = word(r, 4 * i);
    d.fields["ext.enabled"] = byteAt(r, kExt);
    d.fields["ext.channel"] = byteAt(r, kExt + 1);
    d.fields["ext.channelVolume"] = r[kExt + 2];
    // Nine record bytes that the reader is expected to leave zero, whatever the block holds at
    // bytes 32 to 40.
    for (size_t i = 0; i < 9; ++i)
        d.fields["ext.zero" + std::to_string(i)] = r[kExt + 3 + i];
    for (size_t i = 0; i < 10; ++i)
    {
        d.fields["ext.ccParams" + std::to_string(i)] = byteAt(r, kExt + 12 + i);
        d.fields["ext.ccValues" + std::to_string(i)] = r[kExt + 22 + i];
    }
    return d;
}

Decoded decodeGlobals(const Block& block)
{
    const auto layout = block.layout<projectGlobalsStorage_v11_t>();
    globals_t record{};
    Decoded d;
    d.ok = Serializer::readGlobals(&record, &layout);
    const Bytes r = imageOf(record);
    EXPECT_EQ(r.size(), 2480u);
    // Takes all 16 bytes without stopping at the first zero, so the padding after a short name is
    // compared too.
    d.name.assign(reinterpret_cast<const char*>(r.data()), 16);
    for (size_t i = 0; i < kGlobalsSingles.size(); ++i)
        d.fields[kGlobalsSingles[i]] = word(r, 16 + 4 * i);
    // An output is 14 values of 4 bytes, or 56 bytes, in the record, against 40 in the block.
    for (int c = 0; c < 4; ++c)
        for (size_t j = 0; j < kCvRecordOrder.size(); ++j)
            d.fields[cvKey(c, kCvRecordOrder[j])] = word(r, kRecordCv + 56 * static_cast<size_t>(c) + 4 * j);
    for (size_t i = 0; i < kGlobalsAfterCv.size(); ++i)
        d.fields[kGlobalsAfterCv[i]] = word(r, kRecordAfterCv + 4 * i);
    // Byte 0 of an entry, the range start, is read as unsigned, so 0xF0 is 240. The other bytes
    // are signed, because some parameters use negative values.
    for (int e = 0; e < 128; ++e)
        for (size_t b = 0; b < 16; ++b)
            d.fields[mapKey(e, b)] = b == 0 ? r[kRecordMultiMap + 16 * static_cast<size_t>(e)]
                                            : byteAt(r, kRecordMultiMap + 16 * static_cast<size_t>(e) + b);
    for (size_t i = 0; i < kGlobalsUsb.size(); ++i)
        d.fields[kGlobalsUsb[i]] = word(r, kRecordUsb + 4 * i);
    return d;
}

// The name may have at most 16 characters. A longer one would make the subtraction wrap and the
// string constructor throw.
std::string padded(const std::string& name) { return name + std::string(16 - name.size(), '\0'); }

// Every field in range; tempo is the one field zero does not satisfy.
Block validSettings()
{
    Block b(kSettingsBytes);
    // Version 5 is the one readSettings() accepts, and 14400 lies within the tempo range of 3600
    // to 36000.
    b.put32(0, 5).put16(4, 14400);
    return b;
}
Block validGlobals()
{
    // Zero is in range for all globals fields, so only the version has to be stored.
    Block b(kGlobalsBytes);
    b.put32(0, 11);
    return b;
}

// over() and under() build the exact line the reader reports. The check is the reader's own
// expression as text, so "[i]" appears literally and does not tell which element failed:
// over("src->tempo", 36000) gives WARNING: 'src->tempo' > max value 36000.
std::string over(const std::string& check, int maximum)
{
    return "WARNING: '" + check + "' > max value " + std::to_string(maximum) + "\n";
}
std::string under(const std::string& check, int minimum)
{
    return "WARNING: '" + check + "' < min value " + std::to_string(minimum) + "\n";
}

enum class Kind
{
    settings,
    globals
};

// One change to a valid block, with the report and the decoded differences it must cause.
struct CheckCase
{
    std::string name;
    Kind kind;
    // Edits a fresh valid block, so the case states just the bytes that matter to it.
    std::function<void(Block&)> store;
    // The whole captured text. The order of its lines is therefore checked too, and an empty
    // string means that nothing may be reported.
    std::string report;
    std::map<std::string, int> changed; // the decoded fields that differ from the valid block's
    // Sixteen zero bytes, the name a valid block decodes to, so that cases without a name of their
    // own can leave this out.
    std::string decodedName = std::string(16, '\0');
};

// The cases come in three kinds: values at and just past a limit, bytes whose meaning depends on
// being signed or unsigned, and blocks with several bad fields that pin down the order of the
// checks.
std::vector<CheckCase> checkCases()
{
    const std::string intParams = "src->multiMapEntries[i].noteTrigIntParams.";
    const std::string patternParams = "src->multiMapEntries[i].patternStartParams.";
    // A bad value with no entry in changed is replaced by what the valid block already decodes to:
    // tempo 3599 becomes 14400. Other replacements are listed, and may depend on the index: a bad
    // CV type gives 5 for output 0 but 1 for output 2. Enabling the external control forces
    // multiMapMode to 0, but an enabled byte of 2 is itself replaced by 0, so the multi-map mode
    // stays. Tempo 40000 would be -25536 as a signed 16-bit value; the expected "max" report shows
    // it is read as unsigned.
    return {
        {"tempo 3599", Kind::settings, [](Block& b) { b.put16(4, 3599); }, under("src->tempo", 3600), {}},
        {"tempo 3600", Kind::settings, [](Block& b) { b.put16(4, 3600); }, "", {{"tempo", 3600}}},
        {"tempo 36000", Kind::settings, [](Block& b) { b.put16(4, 36000); }, "", {{"tempo", 36000}}},
        {"tempo 40000 is above the maximum, not negative",
         Kind::settings,
         [](Block& b) { b.put16(4, 40000); },
         over("src->tempo", 36000),
         {}},
        {"trackMuteMask 0x40", Kind::settings, [](Block& b) { b.put8(13, 0x40); }, over("src->trackMuteMask", 63), {}},
        {"trackMuteMask 0x3F", Kind::settings, [](Block& b) { b.put8(13, 0x3F); }, "", {{"trackMuteMask", 63}}},
        {"trackKbdTransposeMask 0xFF is unsigned",
         Kind::settings,
         [](Block& b) { b.put8(26, 0xFF); },
         over("src->trackKbdTransposeMask", 63),
         {}},
        {"multiMapMode 1 with external control off",
         Kind::settings,
         [](Block& b) { b.put8(27, 1); },
         "",
         {{"multiMapMode", 1}}},
        {"external control enabled turns the multi-map off",
         Kind::settings,
         [](Block& b) { b.put8(27, 1).put8(29, 1); },
         "",
         {{"multiMapMode", 0}, {"ext.enabled", 1}}},
        {"an unreadable enabled byte leaves the multi-map",
         Kind::settings,
         [](Block& b) { b.put8(27, 1).put8(29, 2); },
         over("src->extMidiControlSettings.enabled", 1),
         {{"multiMapMode", 1}}},
        {"external channel 0xFF is off", Kind::settings, [](Block& b) { b.put8(30, 0xFF); }, "", {{"ext.channel", -1}}},
        {"external channel 0xF0",
         Kind::settings,
         [](Block& b) { b.put8(30, 0xF0); },
         under("src->extMidiControlSettings.channel", -1),
         {{"ext.channel", 15}}},
        {"channel volume 0x80 is negative",
         Kind::settings,
         [](Block& b) { b.put8(31, 0x80); },
         under("src->extMidiControlSettings.channelVolume", 0),
         {{"ext.channelVolume", 100}}},
        {"CC parameter 0x80",
         Kind::settings,
         [](Block& b) { b.put8(41 + 4, 0x80); },
         under("src->extMidiControlSettings.ccParams[i]", -1),
         {{"ext.ccParams4", -1}}},
        {"CC value 0xFF",
         Kind::settings,
         [](Block& b) { b.put8(51 + 9, 0xFF); },
         under("src->extMidiControlSettings.ccValues[i]", 0),
         {}},
        {"patternTempoEnabled 2",
         Kind::settings,
         [](Block& b) { b.put8(61, 2); },
         over("src->patternTempoEnabled", 1),
         {{"patternTempoEnabled", 1}}},
        {"transpose -37", Kind::settings, [](Block& b) { b.put16(20, -37); }, under("src->transpose", -36), {}},
        {"settings read order: tempo, patternTempoEnabled, then by offset, then the external control",
         Kind::settings,
         [](Block& b) { b.put16(4, 1).put8(6, 6).put8(28, 6).put8(29, 5).put8(51, 0x90).put8(61, 3).put32(16, 3); },
         under("src->tempo", 3600) + over("src->patternTempoEnabled", 1) + over("src->activeEditTrack", 5) +
             over("src->songMode", 2) + over("src->multiMapOctave", 5) +
             over("src->extMidiControlSettings.enabled", 1) + under("src->extMidiControlSettings.ccValues[i]", 0),
         {{"patternTempoEnabled", 1}}},

        {"masterTune 4400", Kind::globals, [](Block& b) { b.put16(kMasterTune, 4400); }, "", {{"masterTune", 4400}}},
        {"masterTune 4401",
         Kind::globals,
         [](Block& b) { b.put16(kMasterTune, 4401); },
         over("src->masterTune", 4400),
         {}},
        {"masterTune -2200", Kind::globals, [](Block& b) { b.put16(kMasterTune, -2200); }, "", {{"masterTune", -2200}}},
        {"masterTune -2201",
         Kind::globals,
         [](Block& b) { b.put16(kMasterTune, -2201); },
         under("src->masterTune", -2200),
         {}},
        {"midiChannel of track 3 at 16 takes the track's number",
         Kind::globals,
         [](Block& b) { b.put8(12 + 3, 16); },
         over("src->midiChannel[i]", 15),
         {{"midiChannel3", 3}}},
        {"clickVolume 0x80 is negative",
         Kind::globals,
         [](Block& b) { b.put8(8, 0x80); },
         under("src->clickVolume", 0),
         {{"clickVolume", 64}}},
        {"cvSettings[2].type 7",
         Kind::globals,
         [](Block& b) { b.put32(cvAt(2, "type"), 7); },
         over("src->cvSettings[2].type", 6),
         {{cvKey(2, "type"), 1}}},
        {"cvSettings[0].type -1",
         Kind::globals,
         [](Block& b) { b.put32(cvAt(0, "type"), 0xFFFFFFFF); },
         under("src->cvSettings[0].type", 0),
         {{cvKey(0, "type"), 5}}},
        {"cvSettings[1].note1 128",
         Kind::globals,
         [](Block& b) { b.put32(cvAt(1, "note1"), 128); },
         over("src->cvSettings[i].note1", 127),
         {{cvKey(1, "note1"), 72}}},
        {"cvSettings[3].volt0 -10001",
         Kind::globals,
         [](Block& b) { b.put32(cvAt(3, "volt0"), -10001); },
         under("src->cvSettings[i].volt0", -10000),
         {}},
        {"multi-map function 4",
         Kind::globals,
         [](Block& b) {
             // A bad function decodes as 0, and function 0 takes no parameters. The threes stored
             // in bytes 8 to 15 must therefore stay out of the record and cause no further
             // reports.
             b.put8(mapAt(7, 2), 4);
             for (size_t i = 8; i < 16; ++i)
                 b.put8(mapAt(7, i), 3);
         },
         over("src->multiMapEntries[i].function", 3),
         {}},
        {"multi-map function 2, soundSlot 0xFE",
         Kind::globals,
         [](Block& b) { b.put8(mapAt(0, 2), 2).put8(mapAt(0, 8), 1).put8(mapAt(0, 11), 0xFE); },
         under(intParams + "soundSlot", -1),
         {{mapKey(0, 2), 2}, {mapKey(0, 8), 1}, {mapKey(0, 11), -1}}},
        {"multi-map function 1, pattern 0x80 and change mode 3",
         Kind::globals,
         [](Block& b) { b.put8(mapAt(127, 2), 1).put8(mapAt(127, 8), 0x80).put8(mapAt(127, 12), 3); },
         under(patternParams + "pattern", -1) + over(patternParams + "changeMode", 2),
         {{mapKey(127, 2), 1}, {mapKey(127, 8), -1}, {mapKey(127, 12), 1}}},
        {"multi-map rangeLen 0x80",
         Kind::globals,
         [](Block& b) { b.put8(mapAt(5, 1), 0x80); },
         under("src->multiMapEntries[i].rangeLen", 0),
         {}},
        {"usb_cc_mode_out 11", Kind::globals, [](Block& b) { b.put8(2274, 11); }, over("src->usb_cc_mode_out", 10), {}},
        {"globals name empty", Kind::globals, [](Block& b) { b.putText(kName + 1, "SLOT"); }, "", {}},
        {"globals name of filtered characters only",
         Kind::globals,
         [](Block& b) { b.putText(kName, "..**,,"); },
         "",
         {},
         padded("GLOBAL SLOT")},
        {"globals name raised and filtered",
         Kind::globals,
         [](Block& b) { b.putText(kName, "slot.b?"); },
         "",
         {},
         padded("SLOTB")},
        {"globals read order: by offset, the CV values of every output before the types, the multi-map, USB",
         Kind::globals,
         [](Block& b) {
             // The type comes first in an output's block, yet its report is expected after the
             // values of all the outputs: types are checked in a second pass, with the output's
             // number in the text.
             b.put32(cvAt(0, "type"), 9).put32(cvAt(0, "valueRangeMax"), 10001).put32(cvAt(3, "note0"), 200);
             // Offset 40, just before masterTune, is midiOutputToTrkChannel, the last of the 37
             // single bytes; 203 is kitReloadOnKitChange and 2276 the last byte of the block.
             b.put8(4, 2).put8(kMasterTune - 1, 2).put8(203, 2).put8(mapAt(1, 2), 9).put8(2276, 6);
             // Stored last but reported between the fields of outputs 0 and 3, as the report
             // follows the reader's order and not the order of the writes. Its replacement is 0,
             // the same as in the valid block, so changed does not list it.
             b.put32(cvAt(1, "trigPolarity"), 2);
         },
         over("src->clickEnabled", 1) + over("src->midiOutputToTrkChannel", 1) +
             over("src->cvSettings[i].valueRangeMax", 10000) + over("src->cvSettings[i].trigPolarity", 1) +
             over("src->cvSettings[i].note0", 127) + over("src->cvSettings[0].type", 6) +
             over("src->kitReloadOnKitChange", 1) + over("src->multiMapEntries[i].function", 3) +
             over("src->int_to_usb_volume", 5),
         {{cvKey(0, "type"), 5}, {cvKey(0, "valueRangeMax"), 5000}, {cvKey(3, "note0"), 60}}},
    };
}

TEST(BrennicProjectStorage, OutOfRangeFieldsWarnAndTakeTheirReplacements)
{
    // What the unmodified blocks decode to. A case's expected record is one of these with its
    // changes applied.
    const Decoded validSettingsRecord = decodeSettings(validSettings());
    const Decoded validGlobalsRecord = decodeGlobals(validGlobals());
    for (const auto& c : checkCases())
    {
        SCOPED_TRACE(c.name);
        const bool settings = c.kind == Kind::settings;
        Block b = settings ? validSettings() : validGlobals();
        c.store(b);
        // Starts after the block is built, so the captured text belongs to this one decode.
        foundation::ScopedReportCapture capture;
        const Decoded got = settings ? decodeSettings(b) : decodeGlobals(b);
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(capture.text(), c.report);
        // A copy, so that one case's changes do not reach the next.
        auto expected = (settings ? validSettingsRecord : validGlobalsRecord).fields;
        for (const auto& [key, value] : c.changed)
        {
            // A misspelled key would otherwise be added by operator[] and then make at() throw
            // below. This names it instead.
            ASSERT_TRUE(expected.count(key)) << key;
            expected[key] = value;
        }
        // Goes through all the fields and not just the changed ones, so a replacement that
        // disturbs a neighbour is caught.
        for (const auto& [key, value] : expected)
            EXPECT_EQ(got.fields.at(key), value) << key;
        // decodeSettings() leaves the name empty, as settings have none, so only globals can be
        // compared with sixteen bytes.
        if (! settings)
        {
            EXPECT_EQ(got.name, c.decodedName);
        }
    }
}

TEST(BrennicProjectStorage, AValidSettingsBlockDecodesFieldByField)
{
    Block b(kSettingsBytes);
    // Neighbouring fields mostly get different values, so a field read from the next offset is
    // noticed: the three parameter pages are 27, 26 and 25.
    b.put32(0, 5).put16(4, 35999).put8(6, 5).put8(7, 4).put8(8, 27).put8(9, 26).put8(10, 25).put8(11, 3);
    b.put8(12, 1).put8(13, 0x2A).put16(14, 15).put32(16, 2).put16(20, -36).put8(22, 2).put8(23, 11).put8(24, 3);
    // Negative numbers are stored as two's complement bytes: -5 as 0xFB and -1 as 0xFF. Byte 29
    // stays 0 because an enabled external control would turn off the multi-map mode set in byte
    // 27.
    b.put8(25, 1).put8(26, 0x15).put8(27, 1).put8(28, -5).put8(29, 0).put8(30, -1).put8(31, 127);
    // Fills bytes 32 to 40 with 0xC0 to 0xC8. The record's nine ext.zero bytes must still be 0.
    for (size_t i = 32; i < 41; ++i)
        b.put8(i, 0xA0 + static_cast<int>(i)); // bytes the editor does not read
    // CC parameters start at 41 and CC values at 51. The first parameter is -1, its lower limit,
    // and the last is 12 * 9 + 1 = 109; the values fall from 127 to 100.
    for (int i = 0; i < 10; ++i)
        b.put8(41 + static_cast<size_t>(i), i == 0 ? -1 : 12 * i + 1).put8(51 + static_cast<size_t>(i), 127 - 3 * i);
    b.put8(61, 0);

    std::map<std::string, int> expected = {{"tempo", 35999},
                                           {"patternTempoEnabled", 0},
                                           {"activeEditTrack", 5},
                                           {"activePlayTrack", 4},
                                           {"activeSynthParamPage", 27},
                                           {"activeFxParamPage", 26},
                                           {"activeCvParamPage", 25},
                                           {"activeScalePage", 3},
                                           {"activeBankGroup", 1},
                                           {"trackMuteMask", 0x2A},
                                           {"activeSong", 15},
                                           {"songMode", 2},
                                           {"transpose", -36},
                                           {"patternChangeMode", 2},
                                           {"midiTurboSpeed", 11},
                                           {"globalSlot", 3},
                                           {"gridMode", 1},
                                           {"trackKbdTransposeMask", 0x15},
                                           {"multiMapMode", 1},
                                           {"multiMapOctave", -5},
                                           {"ext.enabled", 0},
                                           {"ext.channel", -1},
                                           {"ext.channelVolume", 127}};
    for (int i = 0; i < 9; ++i)
        expected["ext.zero" + std::to_string(i)] = 0;
    for (int i = 0; i < 10; ++i)
    {
        expected["ext.ccParams" + std::to_string(i)] = i == 0 ? -1 : 12 * i + 1;
        expected["ext.ccValues" + std::to_string(i)] = 127 - 3 * i;
    }

    foundation::ScopedReportCapture capture;
    const Decoded got = decodeSettings(b);
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(capture.text(), "");
    // With equal sizes and every expected key found below, no decoded field can go without an
    // expectation. Here that is 52 fields.
    ASSERT_EQ(got.fields.size(), expected.size());
    for (const auto& [key, value] : expected)
        EXPECT_EQ(got.fields.at(key), value) << key;
}

TEST(BrennicProjectStorage, AValidGlobalsBlockDecodesFieldByField)
{
    Block b(kGlobalsBytes);
    b.put32(0, 11);
    std::map<std::string, int> expected;
    // The single bytes from clickEnabled to midiOutputToTrkChannel, each at
    // the top of its range (or a valid value of its own).
    const std::vector<int> singles = {1, 15, 4, 16, 127, 1, 99, -1, 0, 1, 15, -1, 14, 13, 12, 11, 10, 2, 1,
                                      3, 2,  1, 1,  0,   1, 0,  1,  0, 1, 0,  2,  2,  1,  2,  1,  2,  1};
    // The names include masterTune, which is 16 bits wide and stored separately, so there is one
    // more name than there are single bytes.
    ASSERT_EQ(singles.size() + 1, kGlobalsSingles.size());
    for (size_t i = 0; i < singles.size(); ++i)
    {
        // Names and block bytes run in the same order, so one index serves both: offsets 4 to 40
        // match the first 37 names.
        b.put8(4 + i, singles[i]);
        expected[kGlobalsSingles[i]] = singles[i];
    }
    // Negative, to check that the sign survives the widening from 16 to 32 bits.
    b.put16(kMasterTune, -1234);
    expected["masterTune"] = -1234;
    for (int c = 0; c < 4; ++c)
    {
        // All fields but trigPolarity differ between the outputs, so reading the wrong output
        // shows up. The valid types also cover 6 down to 3.
        const std::map<std::string, int> values = {{"type", 6 - c},
                                                   {"note0", 10 + c},
                                                   {"volt0", -10000 + c},
                                                   {"note1", 127 - c},
                                                   {"volt1", 9000 + c},
                                                   {"trigPolarity", c % 2},
                                                   {"trigLevel", 10000 - c},
                                                   {"trigLength", 100 + c},
                                                   {"valueRangeMin", -500 - c},
                                                   {"valueRangeMax", 7000 + c}};
        for (const auto& [field, value] : values)
        {
            // The cast keeps the two's complement pattern, so -10000 is stored as its 32-bit form.
            // The map's own order does not matter, since cvAt() finds the offset by name.
            b.put32(cvAt(c, field), static_cast<uint32_t>(value));
            expected[cvKey(c, field)] = value;
        }
        // The block has no source for these four record values, so they must stay 0.
        for (int z = 0; z < 4; ++z)
            expected[cvKey(c, "zero" + std::to_string(z))] = 0;
    }
    const std::vector<int> afterCv = {1, 1, 1, 15, 9, 0};
    for (size_t i = 0; i < afterCv.size(); ++i)
    {
        b.put8(203 + i, afterCv[i]);
        expected[kGlobalsAfterCv[i]] = afterCv[i];
    }

    // Every entry starts unused; four carry a function each, with stray bytes
    // in the reserved bytes and beyond their function's parameters.
    for (int e = 0; e < 128; ++e)
        for (size_t i = 0; i < 16; ++i)
            expected[mapKey(e, i)] = 0;
    // One multi-map entry to store. The parameters are valid as signed bytes, and those from index
    // carried on are stray bytes the reader must ignore.
    struct Entry
    {
        int index, rangeStart, rangeLen, function;
        std::vector<int> parameters; // bytes 8.. of the block, valid
        size_t carried;              // how many of them the function reads
    };
    // The functions 0, 1, 2 and 3 read 0, 5, 6 and 4 parameter bytes. Entry 10, with function 1,
    // thus keeps 127, -16, 36, -12 and 2 from bytes 8 to 12, while its three nines are dropped.
    // The range start 0xF0 must come out as 240. Entry 127 checks the end of the array.
    const std::vector<Entry> entries = {
        {3, 0xF0, 127, 0, {5, 5, 5, 5, 5, 5, 5, 5}, 0},
        {10, 36, 12, 1, {127, -16, 36, -12, 2, 9, 9, 9}, 5},
        {64, 48, 1, 2, {5, 127, -12, 127, 32, 127, 9, 9}, 6},
        {127, 0, 0, 3, {15, 0, 12, 100, 9, 9, 9, 9}, 4},
    };
    for (const auto& entry : entries)
    {
        b.put8(mapAt(entry.index, 0), entry.rangeStart).put8(mapAt(entry.index, 1), entry.rangeLen);
        b.put8(mapAt(entry.index, 2), entry.function);
        // Reserved bytes 3 to 7 are filled with something other than zero, while their expected
        // values stay 0 from the loop above.
        for (size_t i = 3; i < 8; ++i)
            b.put8(mapAt(entry.index, i), 0x77);
        for (size_t i = 0; i < 8; ++i)
            b.put8(mapAt(entry.index, 8 + i), entry.parameters[i]);
        expected[mapKey(entry.index, 0)] = entry.rangeStart;
        expected[mapKey(entry.index, 1)] = entry.rangeLen;
        expected[mapKey(entry.index, 2)] = entry.function;
        // Only the carried parameters enter the expectation; the remaining ones keep 0 although
        // the block holds nines or fives there.
        for (size_t i = 0; i < entry.carried; ++i)
            expected[mapKey(entry.index, 8 + i)] = entry.parameters[i];
    }
    // The reader raises letters to upper case but keeps the space and the digit, so the expected
    // name is "GLOBAL 2".
    b.putText(kName, "Global 2");
    const std::vector<int> usb = {9, 10, 3, 5};
    // The USB bytes fill offsets 2273 to 2276, the last four of the block.
    for (size_t i = 0; i < usb.size(); ++i)
    {
        b.put8(2273 + i, usb[i]);
        expected[kGlobalsUsb[i]] = usb[i];
    }

    foundation::ScopedReportCapture capture;
    const Decoded got = decodeGlobals(b);
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(got.name, padded("GLOBAL 2"));
    // 38 single values, 56 CV values, 6 after them, 2048 multi-map bytes and 4 USB values: 2152
    // fields on both sides.
    ASSERT_EQ(got.fields.size(), expected.size());
    for (const auto& [key, value] : expected)
        EXPECT_EQ(got.fields.at(key), value) << key;
}

TEST(BrennicProjectStorage, OnlyTheCurrentVersionIsRead)
{
    struct Case
    {
        Kind kind;
        uint32_t version;
        std::string report;
    };
    // Covers the versions on either side of the current one and the other block's version.
    // 0x05000000 is a 5 with its bytes reversed, which must not pass as version 5. The report
    // prints the number as signed, so 0xFFFFFFFF appears as -1.
    const std::vector<Case> cases = {
        {Kind::settings, 4, "ERROR! Serializer::readSettings() Wrong version: 4\n"},
        {Kind::settings, 6, "ERROR! Serializer::readSettings() Wrong version: 6\n"},
        {Kind::settings, 11, "ERROR! Serializer::readSettings() Wrong version: 11\n"},
        {Kind::settings, 0x05000000, "ERROR! Serializer::readSettings() Wrong version: 83886080\n"},
        {Kind::globals, 10, "ERROR! Serializer::readGlobals() Wrong version: 10\n"},
        {Kind::globals, 12, "ERROR! Serializer::readGlobals() Wrong version: 12\n"},
        {Kind::globals, 5, "ERROR! Serializer::readGlobals() Wrong version: 5\n"},
        {Kind::globals, 0xFFFFFFFF, "ERROR! Serializer::readGlobals() Wrong version: -1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.report);
        const bool settings = c.kind == Kind::settings;
        Block b = settings ? validSettings() : validGlobals();
        // The rest of the block stays valid, so the version alone can be the cause of the refusal.
        b.put32(0, c.version);
        foundation::ScopedReportCapture capture;
        const Decoded got = settings ? decodeSettings(b) : decodeGlobals(b);
        EXPECT_FALSE(got.ok);
        // The error line is the entire report, so a refused block produces no field warnings.
        EXPECT_EQ(capture.text(), c.report);
    }

    // Valid blocks for the null pointer checks, so that a false result can only come from the null
    // argument. Either pointer being null must be refused, and without a report.
    const auto settingsBlock = validSettings().layout<projectSettingsStorage_v5_t>();
    const auto globalsBlock = validGlobals().layout<projectGlobalsStorage_v11_t>();
    settings_t settings{};
    globals_t globals{};
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(Serializer::readSettings(nullptr, &settingsBlock));
    EXPECT_FALSE(Serializer::readSettings(&settings, nullptr));
    EXPECT_FALSE(Serializer::readGlobals(nullptr, &globalsBlock));
    EXPECT_FALSE(Serializer::readGlobals(&globals, nullptr));
    EXPECT_EQ(capture.text(), "");
}
} // namespace
} // namespace linqora::brennic
