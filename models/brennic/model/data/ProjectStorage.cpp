// The project settings and globals blocks: their readers. Each block exists
// in one version only, so there is nothing to upgrade.

#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageChecks.h"

#include <climits>

namespace linqora::brennic
{
using namespace Brennic;

namespace
{
// A field checked only from below accepts any value the byte can hold above
// its bound.
int checkedMinimum(int value, const char* name, int minimum, int replacement)
{
    // INT_MAX can't be exceeded by an int, so only the lower bound can refuse a value. For
    // clickVolume, with minimum 0 and replacement 64, a stored -1 becomes 64 while 127 passes
    // unchanged.
    return checkedRange(value, name, minimum, INT_MAX, replacement);
}

// The check names of the CV outputs' types carry their output's number;
// the other CV values share one name per field.
constexpr const char* kCvTypeNames[kCvOutputs] = {"src->cvSettings[0].type", "src->cvSettings[1].type",
                                                  "src->cvSettings[2].type", "src->cvSettings[3].type"};
// Indexed by output number in step with kCvTypeNames: a refused type on output 0 becomes 5, on
// output 2 it becomes 1. If kCvOutputs grew without a new entry here, the added output would
// silently get 0.
constexpr int kCvTypeReplacements[kCvOutputs] = {5, 0, 1, 0};

// Converts everything of one CV output except its type, which stays 0 until readGlobals fills it
// in a second pass. The fields are assigned by name because the block stores note0, volt0, note1,
// volt1 while the record holds note0, note1, volt0, volt1; a raw copy would swap volt0 and note1.
cvSetting_t readCvValues(const cvSettingStorage_t& stored)
{
    const cvSettingStorage_t in = stored;
    cvSetting_t out{};
    // The replacements of the two note and volt pairs belong together: note 60 at 0 and note 72 at
    // 1000, a difference of 1000 over twelve notes. Each field is still replaced on its own, so a
    // refused note1 is paired with whatever volt1 was stored.
    out.note0 = checkedRange(in.note0, "src->cvSettings[i].note0", 0, 127, 60);
    out.volt0 = checkedRange(in.volt0, "src->cvSettings[i].volt0", -10000, 10000, 0);
    out.note1 = checkedRange(in.note1, "src->cvSettings[i].note1", 0, 127, 72);
    out.volt1 = checkedRange(in.volt1, "src->cvSettings[i].volt1", -10000, 10000, 1000);
    out.trigPolarity = checkedRange(in.trigPolarity, "src->cvSettings[i].trigPolarity", 0, 1, 0);
    out.trigLevel = checkedRange(in.trigLevel, "src->cvSettings[i].trigLevel", 0, 10000, 5000);
    out.trigLength = checkedRange(in.trigLength, "src->cvSettings[i].trigLength", 0, 127, 32);
    out.valueRangeMin = checkedRange(in.valueRangeMin, "src->cvSettings[i].valueRangeMin", -10000, 10000, 0);
    out.valueRangeMax = checkedRange(in.valueRangeMax, "src->cvSettings[i].valueRangeMax", -10000, 10000, 5000);
    return out;
}

// The values are the function byte as stored in the block, so they can't be renumbered. A new
// function needs a value here, a wider range in the function check of readMultiMapEntry and a case
// of its own there.
enum MultiMapFunction
{
    kNoFunction = 0,
    kPatternStart = 1,
    kInternalNoteTrig = 2,
    kExternalNoteTrig = 3
};

// The cast loses nothing as long as the bounds and the replacement themselves fit in -128..127,
// which every caller has to ensure.
int8_t checked8(int value, const char* name, int minimum, int maximum, int replacement)
{
    return static_cast<int8_t>(checkedRange(value, name, minimum, maximum, replacement));
}

// With no upper bound, the cast relies on the value coming from a signed byte, so that it is at
// most 127. Passing a wider source would break this: 200 would pass the check and wrap to -56.
int8_t checkedMinimum8(int value, const char* name, int minimum, int replacement)
{
    return static_cast<int8_t>(checkedMinimum(value, name, minimum, replacement));
}

// Only the parameter bytes of the entry's function are carried; every other
// byte of the record stays zero, so an entry whose function was refused
// carries nothing.
multiMapEntry_t readMultiMapEntry(const multiMapEntryStorage_t& stored)
{
    const multiMapEntryStorage_t in = stored;
    multiMapEntry_t out{};
    // Taken over without a check, so any byte value 0..255 reaches the record.
    out.rangeStart = in.rangeStart;
    out.rangeLen = checkedMinimum8(in.rangeLen, "src->multiMapEntries[i].rangeLen", 0, 0);
    // This has to come before the switch, which tests the checked function and not the stored one.
    // A stored 7 becomes 0 here, takes the default branch and leaves all eight parameter bytes
    // zero.
    out.function = checked8(in.function, "src->multiMapEntries[i].function", 0, 3, kNoFunction);
    // Both pointers use the same index in every case, so a parameter keeps its byte position from
    // the block to the record.
    const int8_t* p = in.parameters;
    int8_t* q = out.parameters;
    switch (out.function)
    {
    case kPatternStart:
        // Here -1 is both the lowest accepted value and the replacement, so -1 passes and -2 also
        // ends up as -1.
        q[0] = checkedMinimum8(p[0], "src->multiMapEntries[i].patternStartParams.pattern", -1, -1);
        q[1] = checked8(p[1], "src->multiMapEntries[i].patternStartParams.patternIncrement", -16, 16, 0);
        q[2] = checked8(p[2], "src->multiMapEntries[i].patternStartParams.transpose", -36, 36, 0);
        q[3] = checked8(p[3], "src->multiMapEntries[i].patternStartParams.transposeIncrement", -12, 12, 0);
        q[4] = checked8(p[4], "src->multiMapEntries[i].patternStartParams.changeMode", 0, 2, 1);
        break;
    case kInternalNoteTrig:
        q[0] = checked8(p[0], "src->multiMapEntries[i].noteTrigIntParams.track", -1, 5, -1);
        // The byte is signed, so a stored 0x80 or higher reads as negative and becomes 64. That is
        // why checking from below is enough to keep the note within 0..127.
        q[1] = checkedMinimum8(p[1], "src->multiMapEntries[i].noteTrigIntParams.note", 0, 64);
        q[2] = checked8(p[2], "src->multiMapEntries[i].noteTrigIntParams.noteIncrement", -12, 12, 1);
        q[3] = checkedMinimum8(p[3], "src->multiMapEntries[i].noteTrigIntParams.soundSlot", -1, -1);
        q[4] = checked8(p[4], "src->multiMapEntries[i].noteTrigIntParams.soundSlotIncrement", -32, 32, 0);
        q[5] = checkedMinimum8(p[5], "src->multiMapEntries[i].noteTrigIntParams.fixedVelocity", 0, 0);
        break;
    // The layout differs from the internal note trig: the fixed velocity is byte 3 here and byte 5
    // there, and byte 0 is a channel up to 15 instead of a track up to 5. The two cases can't
    // share their reads.
    case kExternalNoteTrig:
        q[0] = checked8(p[0], "src->multiMapEntries[i].noteTrigExtParams.channel", -1, 15, -1);
        q[1] = checkedMinimum8(p[1], "src->multiMapEntries[i].noteTrigExtParams.note", 0, 64);
        q[2] = checked8(p[2], "src->multiMapEntries[i].noteTrigExtParams.noteIncrement", -12, 12, 1);
        q[3] = checkedMinimum8(p[3], "src->multiMapEntries[i].noteTrigExtParams.fixedVelocity", 0, 0);
        break;
    default:
        break;
    }
    return out;
}
} // namespace

// Returns false for a null pointer or a wrong version before anything is written, so the
// destination is then unchanged. Past that point a bad field is replaced by its own fallback and
// does not fail the read. The source must already be in host order: on a little-endian host an
// unswapped version 5 reads as 0x05000000 and is refused.
bool Serializer::readSettings(settings_t* destination, const projectSettingsStorage_v5_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const projectSettingsStorage_v5_t in = *source;
    // Only an exact match is accepted, since the struct's offsets describe this one version; lower
    // and higher numbers are refused alike.
    if (in.version != kCurrentSettingsVersion)
    {
        reportWrongVersion("readSettings", in.version);
        return false;
    }
    settings_t& out = *destination;
    // The word is unsigned: a stored tempo above 32767 is too fast, not
    // negative.
    out.tempo = checkedRange(in.tempo, "src->tempo", 3600, 36000, 14400);
    // The last byte of the block but the second value of the record. Unlike the other switches in
    // this method, it falls back to on.
    out.patternTempoEnabled = checkedRange(in.patternTempoEnabled, "src->patternTempoEnabled", 0, 1, 1);
    out.activeEditTrack = checkedRange(in.activeEditTrack, "src->activeEditTrack", 0, 5, 0);
    out.activePlayTrack = checkedRange(in.activePlayTrack, "src->activePlayTrack", 0, 5, 0);
    out.activeSynthParamPage = checkedRange(in.activeSynthParamPage, "src->activeSynthParamPage", 0, 27, 0);
    out.activeFxParamPage = checkedRange(in.activeFxParamPage, "src->activeFxParamPage", 0, 27, 0);
    out.activeCvParamPage = checkedRange(in.activeCvParamPage, "src->activeCvParamPage", 0, 27, 0);
    out.activeScalePage = checkedRange(in.activeScalePage, "src->activeScalePage", 0, 3, 0);
    out.activeBankGroup = checkedRange(in.activeBankGroup, "src->activeBankGroup", 0, 1, 0);
    // The masks are unsigned bytes: only the bits beyond the six tracks are
    // wrong.
    out.trackMuteMask = checkedRange(in.trackMuteMask, "src->trackMuteMask", 0, 63, 0);
    out.activeSong = checkedRange(in.activeSong, "src->activeSong", 0, 15, 0);
    out.songMode = checkedRange(in.songMode, "src->songMode", 0, 2, 0);
    out.transpose = checkedRange(in.transpose, "src->transpose", -36, 36, 0);
    out.patternChangeMode = checkedRange(in.patternChangeMode, "src->patternChangeMode", 0, 2, 0);
    out.midiTurboSpeed = checkedRange(in.midiTurboSpeed, "src->midiTurboSpeed", 0, 11, 0);
    out.globalSlot = checkedRange(in.globalSlot, "src->globalSlot", 0, 3, 0);
    out.gridMode = checkedRange(in.gridMode, "src->gridMode", 0, 1, 0);
    // A mask with a wrong bit is dropped whole, not trimmed to its valid bits: 63 (all six tracks)
    // passes, while 65 becomes 0 and loses the bit for the first track too.
    out.trackKbdTransposeMask = checkedRange(in.trackKbdTransposeMask, "src->trackKbdTransposeMask", 0, 63, 0);
    // Provisional until the external control has been read, which may clear it. Moving this line
    // below that step would undo the exclusion.
    out.multiMapMode = checkedRange(in.multiMapMode, "src->multiMapMode", 0, 1, 0);
    out.multiMapOctave = checkedRange(in.multiMapOctave, "src->multiMapOctave", -5, 5, 0);

    const extMidiControlStorage_t& ext = in.extMidiControlSettings;
    extMidiControl_t& control = out.extMidiControlSettings;
    // A refused byte counts as off, so a damaged switch leaves the multi-map mode as it was read.
    control.enabled = checked8(ext.enabled, "src->extMidiControlSettings.enabled", 0, 1, 0);
    // The external control and the multi-map exclude each other: with the
    // control on, the multi-map reads as off.
    if (control.enabled == 1)
        out.multiMapMode = 0;
    // A stored -1 is valid and stays off, but a refused channel such as 16 becomes 15, not off.
    control.channel = checked8(ext.channel, "src->extMidiControlSettings.channel", -1, 15, 15);
    // The stored byte is signed and the record's is unsigned, so the check has to run before the
    // cast: -1 becomes 100 here, where a bare cast would give 255. The result is within 0..127.
    control.channelVolume =
        static_cast<uint8_t>(checkedMinimum(ext.channelVolume, "src->extMidiControlSettings.channelVolume", 0, 100));
    // The block's reserved bytes are not carried over. The record belongs to the caller and is not
    // rebuilt here, so these bytes are cleared explicitly.
    for (auto& zero : control.zero)
        zero = 0;
    // Any negative controller number ends up as -1, which means off; 0..127 pass.
    for (int i = 0; i < kExternalControls; ++i)
        control.ccParams[i] = checkedMinimum8(ext.ccParams[i], "src->extMidiControlSettings.ccParams[i]", -1, -1);
    for (int i = 0; i < kExternalControls; ++i)
        control.ccValues[i] =
            static_cast<uint8_t>(checkedMinimum(ext.ccValues[i], "src->extMidiControlSettings.ccValues[i]", 0, 0));
    // True means the version matched and the whole record was written, not that every stored value
    // was accepted.
    return true;
}

// Follows the same contract as readSettings: a null pointer or a version other than 11 returns
// false with the destination untouched, and a refused field only costs that field its stored
// value.
bool Serializer::readGlobals(globals_t* destination, const projectGlobalsStorage_v11_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const projectGlobalsStorage_v11_t in = *source;
    if (in.version != kCurrentGlobalsVersion)
    {
        reportWrongVersion("readGlobals", in.version);
        return false;
    }
    globals_t& out = *destination;
    readStoredName(out.name, in.name, "GLOBAL SLOT");

    out.clickEnabled = checkedRange(in.clickEnabled, "src->clickEnabled", 0, 1, 0);
    out.clickNumerator = checkedRange(in.clickNumerator, "src->clickNumerator", 0, 15, 3);
    out.clickDenominator = checkedRange(in.clickDenominator, "src->clickDenominator", 0, 4, 2);
    out.clickPreroll = checkedRange(in.clickPreroll, "src->clickPreroll", 0, 16, 0);
    out.clickVolume = checkedMinimum(in.clickVolume, "src->clickVolume", 0, 64);
    out.clickTonalEnabled = checkedRange(in.clickTonalEnabled, "src->clickTonalEnabled", 0, 1, 0);
    out.clickPitch = checkedMinimum(in.clickPitch, "src->clickPitch", 0, 64);
    // The fallback channels are distinct: 8 here, 0..5 for the six tracks and 7 for
    // midiPerfChannel. A block in which all of these are damaged therefore still gets separate
    // channels.
    out.midiAutoChannel = checkedRange(in.midiAutoChannel, "src->midiAutoChannel", -1, 15, 8);
    // A track whose channel is unreadable gets the channel of its own number.
    for (int i = 0; i < kTracks; ++i)
        out.midiChannel[i] = checkedRange(in.midiChannel[i], "src->midiChannel[i]", -1, 15, i);
    // Both program change channels fall back to -1, unlike the channels around them, which fall
    // back to a channel number.
    out.midiProgramChangeRxChannel =
        checkedRange(in.midiProgramChangeRxChannel, "src->midiProgramChangeRxChannel", -1, 15, -1);
    out.midiProgramChangeTxChannel =
        checkedRange(in.midiProgramChangeTxChannel, "src->midiProgramChangeTxChannel", -1, 15, -1);
    out.midiPerfChannel = checkedRange(in.midiPerfChannel, "src->midiPerfChannel", -1, 15, 7);
    out.midiOutPortCfg = checkedRange(in.midiOutPortCfg, "src->midiOutPortCfg", 0, 2, 0);
    out.midiThruPortCfg = checkedRange(in.midiThruPortCfg, "src->midiThruPortCfg", 0, 2, 0);
    out.midiInputFilter = checkedRange(in.midiInputFilter, "src->midiInputFilter", 0, 3, 3);
    out.midiOutputFilter = checkedRange(in.midiOutputFilter, "src->midiOutputFilter", 0, 3, 1);
    out.midiEncoderOutputType = checkedRange(in.midiEncoderOutputType, "src->midiEncoderOutputType", 0, 1, 1);
    // The replacements depend on direction: sync and transport fall back to on for input and off
    // for output, while program change falls back to off both ways.
    out.midiSyncIn = checkedRange(in.midiSyncIn, "src->midiSyncIn", 0, 1, 1);
    out.midiSyncOut = checkedRange(in.midiSyncOut, "src->midiSyncOut", 0, 1, 0);
    out.midiTransportIn = checkedRange(in.midiTransportIn, "src->midiTransportIn", 0, 1, 1);
    out.midiTransportOut = checkedRange(in.midiTransportOut, "src->midiTransportOut", 0, 1, 0);
    out.midiProgramChangeIn = checkedRange(in.midiProgramChangeIn, "src->midiProgramChangeIn", 0, 1, 0);
    out.midiProgramChangeOut = checkedRange(in.midiProgramChangeOut, "src->midiProgramChangeOut", 0, 1, 0);
    out.midiNoteInputEnabled = checkedRange(in.midiNoteInputEnabled, "src->midiNoteInputEnabled", 0, 1, 1);
    out.midiParamInputEnabled = checkedRange(in.midiParamInputEnabled, "src->midiParamInputEnabled", 0, 1, 1);
    // The six output settings share the range 0..2 but not the replacement: joystick, keyboard and
    // mute fall back to 1, arpeggiator, encoder and sequencer to 0.
    out.midiJoystickOutputConf = checkedRange(in.midiJoystickOutputConf, "src->midiJoystickOutputConf", 0, 2, 1);
    out.midiArpeggiatorOutputConf =
        checkedRange(in.midiArpeggiatorOutputConf, "src->midiArpeggiatorOutputConf", 0, 2, 0);
    out.midiKeyboardOutputConf = checkedRange(in.midiKeyboardOutputConf, "src->midiKeyboardOutputConf", 0, 2, 1);
    out.midiEncoderOutputConf = checkedRange(in.midiEncoderOutputConf, "src->midiEncoderOutputConf", 0, 2, 0);
    out.midiMuteOutputConf = checkedRange(in.midiMuteOutputConf, "src->midiMuteOutputConf", 0, 2, 1);
    out.midiSequencerOutputConf = checkedRange(in.midiSequencerOutputConf, "src->midiSequencerOutputConf", 0, 2, 0);
    out.midiOutputToTrkChannel = checkedRange(in.midiOutputToTrkChannel, "src->midiOutputToTrkChannel", 0, 1, 0);
    // Tuning reaches further up than down.
    out.masterTune = checkedRange(in.masterTune, "src->masterTune", -2200, 4400, 0);

    // The types are checked after every output's other values, each with a
    // replacement of its own.
    for (int c = 0; c < kCvOutputs; ++c)
        out.cvSettings[c] = readCvValues(in.cvSettings[c]);
    // This must stay behind the loop above, because readCvValues returns a whole record whose type
    // is 0 and assigning it would wipe a type set earlier. A stored type of 9 on output 0 becomes
    // 5 here, on output 1 it becomes 0.
    for (int c = 0; c < kCvOutputs; ++c)
    {
        const cvSettingStorage_t setting = in.cvSettings[c];
        out.cvSettings[c].type = checkedRange(setting.type, kCvTypeNames[c], 0, 6, kCvTypeReplacements[c]);
    }

    out.kitReloadOnKitChange = checkedRange(in.kitReloadOnKitChange, "src->kitReloadOnKitChange", 0, 1, 0);
    out.quantizedLiveRecord = checkedRange(in.quantizedLiveRecord, "src->quantizedLiveRecord", 0, 1, 0);
    out.stepRecordMode = checkedRange(in.stepRecordMode, "src->stepRecordMode", 0, 1, 0);
    // Four bits are valid, so 15 passes, and 16 or a negative byte clears the whole mask.
    out.voiceMuteFromMainMask = checkedRange(in.voiceMuteFromMainMask, "src->voiceMuteFromMainMask", 0, 15, 0);
    out.voiceMuteFromFxMask = checkedRange(in.voiceMuteFromFxMask, "src->voiceMuteFromFxMask", 0, 15, 0);
    out.midiTrkChannelLiveRecording =
        checkedRange(in.midiTrkChannelLiveRecording, "src->midiTrkChannelLiveRecording", 0, 1, 1);

    // Each entry keeps its index. One with a refused function is still written, as an entry with
    // function 0, so the positions of the others don't shift.
    for (int i = 0; i < kMultiMapEntries; ++i)
        out.multiMapEntries[i] = readMultiMapEntry(in.multiMapEntries[i]);

    out.usb_cc_mode_in = checkedRange(in.usb_cc_mode_in, "src->usb_cc_mode_in", 0, 9, 0);
    // The outgoing mode accepts one value more than the incoming one, 10 against 9, so the two
    // checks need separate bounds.
    out.usb_cc_mode_out = checkedRange(in.usb_cc_mode_out, "src->usb_cc_mode_out", 0, 10, 0);
    out.usb_to_main_volume = checkedRange(in.usb_to_main_volume, "src->usb_to_main_volume", 0, 3, 0);
    out.int_to_usb_volume = checkedRange(in.int_to_usb_volume, "src->int_to_usb_volume", 0, 5, 0);
    return true;
}
} // namespace linqora::brennic
