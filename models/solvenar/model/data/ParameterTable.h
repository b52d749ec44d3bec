#pragma once

// The Solvenar's parameter table: 103 constant entries, one per value of a
// preset, of the unit's settings or of a live control input, addressed by
// table index. An entry says where its value lives (its record, its number
// there, its byte offset and width), the id that names it in the unit's
// parameter messages, its range and stepping, its MIDI controllers, which
// modulation sources may target it, its names, and three callbacks: the
// coarse text, the precise text and the validity of a value
// (ParameterTexts.h).
//
// Preset and control-input values are 16-bit fixed-point words (the coarse
// value 0..127 is the word shifted right by 8; a list value n is n x 256);
// the depths run in half steps of 0x80 centred on 0x4000; settings values
// are plain integers.
//
// The table and its maps are built on first use and never change after:
// any thread may read them without locks.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace linqora::solvenar::Solvenar
{
constexpr int kParameterCount = 103;   // table indices 0..102
constexpr int kProtocolIdCount = 202;  // protocol ids 0..201
constexpr int kPresetWordCount = 47;   // device numbers of the preset words 0..46

namespace ParameterKind
{
enum : int
{
    Preset = 0,       // a word of the preset record
    Settings = 1,     // a value of the unit's settings
    ControlInput = 2, // in no record: the reserved rows 0..4 and the live control inputs 5..10
};
} // namespace ParameterKind

namespace ParameterType
{
enum : int
{
    Bipolar = 0,     // shown relative to a centre (0x4000 for preset words)
    Destination = 1, // a device number x 256; legal only where the validity callback says so
    List = 2,        // named values
    Unipolar = 3,    // a plain amount
    Toggle = 4,      // off (0) or on (1)
};
} // namespace ParameterType

struct ParameterRange
{
    int minimum;
    int maximum;
    int defaultValue;
    int step;      // one coarse step
    int largeStep; // eight steps, but for "Env Mode" and "Internal Tempo"

    bool operator==(const ParameterRange&) const = default;
};

constexpr int16_t kNoController = -1;

struct MidiControllerPair
{
    int16_t coarse; // the controller carrying the value, or the first one a reserved row holds
    int16_t fine;   // the controller carrying the low 7 bits of a 14-bit value

    bool operator==(const MidiControllerPair&) const = default;
};

// Writes a value's text into a buffer of `length` characters (never more).
using TextFunction = std::function<void(char* buffer, uint64_t length, int value)>;
using ValidityFunction = std::function<bool(int value)>;

// One entry of the table. It is the table's entry type only: no host
// parameter, no base but its own interface.
class Parameter
{
public:
    Parameter(int kind, int index, int deviceNumber, int recordOffset, int recordWidth, int type,
              const ParameterRange& range, bool highResolution, MidiControllerPair midiControllers,
              int midiController, int protocolId, bool lfoDestination, bool envelopeDestination,
              bool controlInputDestination, std::string name, std::string shortName, std::string groupName,
              TextFunction textFunction, TextFunction preciseTextFunction, ValidityFunction validityFunction);
    Parameter(const Parameter&) = default;
    Parameter& operator=(const Parameter&) = delete;
    virtual ~Parameter() = default;

    virtual int getIndex() const;
    virtual int getDeviceNumber() const;
    virtual int getKind() const;
    virtual int getType() const;
    virtual ParameterRange getRange() const;
    virtual bool isHighResolution() const;
    virtual std::string getShortName() const;
    virtual std::string getName() const;
    virtual std::string getGroupName() const;
    virtual std::string getShortNameUpperCase() const;
    virtual std::string getNameUpperCase() const;
    virtual std::string getGroupNameUpperCase() const;
    virtual MidiControllerPair getMidiControllers() const;
    virtual int getMidiController() const;
    virtual bool isValid(int value) const;
    virtual bool isLfoDestination() const;
    virtual bool isEnvelopeDestination() const;
    virtual bool isControlInputDestination() const;
    // "ERR" for a value the entry does not accept; else the callback's text
    // written into `length` NUL characters, up to its first NUL.
    virtual std::string getText(int value, uint64_t length) const;
    virtual std::string getPreciseText(int value, uint64_t length) const;
    // The value one move of `delta` raw units away: the default for a value
    // the entry does not accept; within minimum..maximum, clamped or, with
    // `wrap`, wrapped round. A destination moves on to the next value it
    // accepts: wrapping round, or without wrap turning back at either end.
    virtual int nextValue(int value, int delta, bool wrap) const;
    virtual int getProtocolId() const;
    virtual int getRecordOffset() const;
    virtual int getRecordWidth() const;

private:
    std::string textOf(const TextFunction& function, int value, uint64_t length) const;

    int kind;
    int index;
    int deviceNumber; // preset: its word after the name (and its modulation slot); settings: its number; else -1
    int recordOffset; // 2 x deviceNumber; 0 for control inputs
    int recordWidth;  // 2 preset, 4 settings, 0 control inputs
    int type;
    ParameterRange range;
    bool highResolution; // exactly the preset rows with a fine controller
    MidiControllerPair midiControllers;
    int midiController;
    int protocolId; // 0 for none
    bool lfoDestination;
    bool envelopeDestination;
    bool controlInputDestination;
    std::string name;
    std::string shortName;
    std::string groupName;
    std::string nameUpperCase;
    std::string shortNameUpperCase;
    std::string groupNameUpperCase;
    TextFunction textFunction;
    TextFunction preciseTextFunction;
    ValidityFunction validityFunction;
};

// The whole table in table-index order.
const std::vector<Parameter>& parameterTable();

// The entry at a table index; an index outside 0..102 gives entry 0 (the
// first "Error" row, whose only legal value is 0).
const Parameter& getParameter(int tableIndex);

// Device number to table index: -1 to 0 and every preset row's device number
// to its index (48 pairs).
const std::map<int, int>& presetParameterIndex();

// The table index of a preset row's device number; a device number no preset
// row has throws std::out_of_range.
int presetTableIndex(int deviceNumber);

// The table index that a protocol id of the unit's parameter messages names:
// 0 for an id no entry carries. An id outside 0..201 prints
// "getLogicalParamIdFromLqId(): invalid param!" and gives 0.
int getLogicalParamIdFromLqId(int protocolId);
} // namespace linqora::solvenar::Solvenar
