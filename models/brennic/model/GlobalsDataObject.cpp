/*
 * Mirrors the unit's global configuration in one direction, from the unit to the editor. A single
 * list, built once, gives every value its identifier, its start value and a function that reads it
 * from a record. The constructor walks the list to create the parameters, and updateFromDevice
 * walks it again to refresh them, so a new value needs one new entry and no other change. The
 * multi-map is kept apart under its own mutex, and a counter parameter announces each copy of it.
 */
#include "models/brennic/model/GlobalsDataObject.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace linqora::brennic::Brennic
{
namespace
{
// One value of the object in declaration order: its initial value and the
// record's field it is read from (none for the multi-map counter).
struct GlobalValue
{
    // Held by address, so the identifier must outlive the list, which lasts until the program
    // ends.
    const juce::Identifier* id;
    int initialValue;
    // May be empty, and calling an empty std::function throws, so test it before use.
    std::function<int32_t(const globals_t&)> read;
};

// Turns a pointer to member into a reader: field(&globals_t::clickPitch) gives a function that
// returns clickPitch from whichever record it is handed.
std::function<int32_t(const globals_t&)> field(int32_t globals_t::*member)
{
    return [member](const globals_t& record) { return record.*member; };
}

std::function<int32_t(const globals_t&)> midiChannel(int track)
{
    // The index is captured by value and not checked; the list below uses 0 to 5, where 4 is the
    // FX track and 5 the CV track.
    return [track](const globals_t& record) { return record.midiChannel[track]; };
}

// Built on first use: the identifiers are another library's constants.
const std::vector<GlobalValue>& globalValues()
{
    // A function-local static is initialised once even when several threads arrive together, and
    // the list is const afterwards, so it can be read without a lock.
    static const std::vector<GlobalValue> all = [] {
        std::vector<GlobalValue> values;

        // Ten values per CV output, output 1's first.
        struct CvValue
        {
            // Indexed by the output number, the same index that picks the entry of cvSettings, so
            // the four identifiers must stand in output order.
            const juce::Identifier* ids[kCvOutputs];
            int initialValue;
            int32_t cvSetting_t::*member;
        };
        // Identifiers count from 1 but the record's members count from 0: Cv1Note1 reads note0 and
        // Cv1Note2 reads note1. The voltages are shifted in the same way.
        const CvValue cv[] = {
            {{&Cv1Type, &Cv2Type, &Cv3Type, &Cv4Type}, 0, &cvSetting_t::type},
            {{&Cv1Note1, &Cv2Note1, &Cv3Note1, &Cv4Note1}, 60, &cvSetting_t::note0},
            {{&Cv1Note2, &Cv2Note2, &Cv3Note2, &Cv4Note2}, 72, &cvSetting_t::note1},
            {{&Cv1NoteVoltage1, &Cv2NoteVoltage1, &Cv3NoteVoltage1, &Cv4NoteVoltage1}, 0, &cvSetting_t::volt0},
            {{&Cv1NoteVoltage2, &Cv2NoteVoltage2, &Cv3NoteVoltage2, &Cv4NoteVoltage2}, 1000, &cvSetting_t::volt1},
            {{&Cv1TrigLength, &Cv2TrigLength, &Cv3TrigLength, &Cv4TrigLength}, 32, &cvSetting_t::trigLength},
            {{&Cv1TrigLevel, &Cv2TrigLevel, &Cv3TrigLevel, &Cv4TrigLevel}, 5000, &cvSetting_t::trigLevel},
            {{&Cv1TrigPolarity, &Cv2TrigPolarity, &Cv3TrigPolarity, &Cv4TrigPolarity}, 1, &cvSetting_t::trigPolarity},
            {{&Cv1ValueVoltageMix, &Cv2ValueVoltageMix, &Cv3ValueVoltageMix, &Cv4ValueVoltageMix},
             0,
             &cvSetting_t::valueRangeMin},
            {{&Cv1ValueVoltageMax, &Cv2ValueVoltageMax, &Cv3ValueVoltageMax, &Cv4ValueVoltageMax},
             5000,
             &cvSetting_t::valueRangeMax},
        };
        // Outputs form the outer loop, so the values of one output stay together: Cv1Type is entry
        // 0, Cv2Type entry 10 and Cv4Type entry 30.
        for (int output = 0; output < kCvOutputs; ++output)
            for (const auto& value : cv)
            {
                // Both captures are copies. The reader lives as long as the static list, while the
                // cv array and the loop variables are gone once the list is built, so capturing by
                // reference would leave it dangling.
                auto read = [output, member = value.member](const globals_t& record) {
                    return record.cvSettings[output].*member;
                };
                values.push_back({value.ids[output], value.initialValue, read});
            }

        const GlobalValue rest[] = {
            {&Click_Denominator, 4, field(&globals_t::clickDenominator)},
            {&Click_Numerator, 4, field(&globals_t::clickNumerator)},
            {&Click_Pitch, 1300, field(&globals_t::clickPitch)},
            {&Click_Volume, 64, field(&globals_t::clickVolume)},
            {&Click_Enabled, 0, field(&globals_t::clickEnabled)},
            {&Click_Preroll, 0, field(&globals_t::clickPreroll)},
            {&Click_Tonal_Enabled, 0, field(&globals_t::clickTonalEnabled)},
            {&Midi_AutoChannel, 9, field(&globals_t::midiAutoChannel)},
            // Channels count from 0; each track starts on its own.
            {&Midi_Track1Channel, 0, midiChannel(0)},
            {&Midi_Track2Channel, 1, midiChannel(1)},
            {&Midi_Track3Channel, 2, midiChannel(2)},
            {&Midi_Track4Channel, 3, midiChannel(3)},
            {&Midi_TrackFxChannel, 4, midiChannel(4)},
            {&Midi_TrackCvChannel, 5, midiChannel(5)},
            {&Midi_ProgramChangeRxChannel, -1, field(&globals_t::midiProgramChangeRxChannel)},
            {&Midi_ProgramChangeTxChannel, -1, field(&globals_t::midiProgramChangeTxChannel)},
            {&Midi_PerfChannel, 8, field(&globals_t::midiPerfChannel)},
            {&Midi_OutPortCfg, 0, field(&globals_t::midiOutPortCfg)},
            {&Midi_ThruPortCfg, 0, field(&globals_t::midiThruPortCfg)},
            {&Midi_InputFilter, 3, field(&globals_t::midiInputFilter)},
            {&Midi_OutputFilter, 3, field(&globals_t::midiOutputFilter)},
            {&Midi_EncoderOutputType, 0, field(&globals_t::midiEncoderOutputType)},
            {&Midi_SyncIn, 1, field(&globals_t::midiSyncIn)},
            {&Midi_SyncOut, 1, field(&globals_t::midiSyncOut)},
            {&Midi_TransportIn, 1, field(&globals_t::midiTransportIn)},
            {&Midi_TransportOut, 1, field(&globals_t::midiTransportOut)},
            {&Midi_ProgramChangeIn, 1, field(&globals_t::midiProgramChangeIn)},
            {&Midi_ProgramChangeOut, 1, field(&globals_t::midiProgramChangeOut)},
            {&Midi_NoteInputEnabled, 1, field(&globals_t::midiNoteInputEnabled)},
            {&Midi_ParamInputEnabled, 1, field(&globals_t::midiParamInputEnabled)},
            {&Midi_JoystickOutputConf, 0, field(&globals_t::midiJoystickOutputConf)},
            {&Midi_ArpeggiatorOutputConf, 0, field(&globals_t::midiArpeggiatorOutputConf)},
            {&Midi_KeyboardOutputConf, 0, field(&globals_t::midiKeyboardOutputConf)},
            {&Midi_EncoderOutputConf, 0, field(&globals_t::midiEncoderOutputConf)},
            {&Midi_MuteOutputConf, 0, field(&globals_t::midiMuteOutputConf)},
            {&Midi_SequencerOutputConf, 0, field(&globals_t::midiSequencerOutputConf)},
            {&Midi_OutputToTrkChannel, 0, field(&globals_t::midiOutputToTrkChannel)},
            {&Globals_MasterTune, 4400, field(&globals_t::masterTune)},
            {&Globals_KitReloadOnKitChange, 0, field(&globals_t::kitReloadOnKitChange)},
            {&Globals_QuantizedLiveRecord, 0, field(&globals_t::quantizedLiveRecord)},
            {&Globals_VoiceMuteFromMainMask, 0, field(&globals_t::voiceMuteFromMainMask)},
            {&Globals_VoiceMuteFromFxMask, 0, field(&globals_t::voiceMuteFromFxMask)},
            {&Midi_TrkChannelLiveRecording, 0, field(&globals_t::midiTrkChannelLiveRecording)},
            // Counts the multi-map blocks copied, from 0.
            {&Globals_MultiMap, 0, {}},
        };
        // These follow the 40 CV values, which makes Click_Denominator entry 40.
        values.insert(values.end(), std::begin(rest), std::end(rest));
        return values;
    }();
    return all;
}
} // namespace

Globals::Globals(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : BrennicDataObject(ioProcessor, std::move(hooks))
{
    // Made without a range, which is what later sends these values down the storing branch of
    // setOrStoreValue.
    for (const auto& value : globalValues())
        addUnrangedParameter(*value.id, value.initialValue);
}

Globals::~Globals() = default;

bool Globals::transmitValueToMachine(const juce::Identifier&, int)
{
    return false;
}

bool Globals::transmitToMachine(const juce::Identifier&)
{
    return false;
}

void Globals::setOrStoreValue(const juce::Identifier& id, int value)
{
    // Only the answer of getRange matters here; the two limits are filled because the call asks
    // for them and are not used afterwards.
    int min = 0, max = 0;
    if (getRange(id, min, max))
        setValueFromMachine(id, value, false);
    else
        storeUnrangedValue(id, value);
}

bool Globals::updateFromDevice(const globals_t& record)
{
    // The multi-map counter has no reader and is passed over here; it moves only at the end of
    // this method.
    for (const auto& value : globalValues())
        if (value.read)
            setOrStoreValue(*value.id, value.read(record));
    {
        // The inner scope ends the lock before the counter is stored. The mutex is not recursive,
        // so a listener that ran on this thread during that store and called getMultiMap would
        // otherwise block itself.
        const std::lock_guard<std::mutex> lock(multiMapMutex);
        std::copy(std::begin(record.multiMapEntries), std::end(record.multiMapEntries), multiMap.begin());
    }
    // Stored after the copy: whoever sees the new count finds the new block.
    setOrStoreValue(Globals_MultiMap, valueOr0(Globals_MultiMap) + 1);
    // The counter moves once per record, whether or not the map differs: from its start at 0, two
    // identical records bring it to 2.
    return true;
}

Globals::MultiMap Globals::getMultiMap() const
{
    // The returned copy is complete before the lock is released, so a caller gets the map of one
    // record and never a mix of two.
    const std::lock_guard<std::mutex> lock(multiMapMutex);
    return multiMap;
}
} // namespace linqora::brennic::Brennic
