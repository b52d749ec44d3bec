#pragma once

// The Solvenar +FX's parameter table: 189 constant entries, one per value of
// a preset, of the unit's global settings or of nothing stored (the reserved
// rows, the live control inputs and the tempo display), addressed by table
// index, the entry's logical id. An entry says where its value lives (preset
// word or settings field, byte offset and width), its number in the unit's
// parameter messages, its range and stepping, its MIDI controllers, which
// modulation sources may target it, its names, and three callbacks: the
// text, the fine text and the check of a value (ValueRules.h).
//
// Preset values are 16-bit fixed-point words, 256 units a step of the unit's
// 0..127 scale (a list value n is n x 256; modulation depths 128 units a
// step centred on 16384); settings values are plain integers.
//
// The table and its maps are built on first use and never change after:
// any thread may read them without locks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace linqora::solvenarfx::Solvenar
{
constexpr int kParameterCount = 189; // table indices 0..188
constexpr int kLqIdCount = 385;      // the unit's parameter numbers 0..384
constexpr int kPresetWordCount = 128;

enum class ParameterStorage : uint32_t
{
    Preset = 0,   // a word of the preset's parameter block
    Settings = 1, // a 32-bit field of the settings values
    None = 2,     // not stored: reserved rows, control inputs, tempo display
};

enum class ParameterValueType : uint32_t
{
    Bipolar = 0,    // centred on 16384 for a preset word
    Toggle = 1,     // 0 off, anything else on
    List = 2,       // named values
    Unipolar = 3,   // a plain amount
    SparseList = 4, // a modulation destination: preset word x 256, with gaps
};

struct ParameterRange
{
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
    int32_t step;
    int32_t coarseStep;

    bool operator==(const ParameterRange&) const = default;
};

constexpr uint8_t kNoChannelGroup = 255;
constexpr uint16_t kNoController = 65535;

struct MidiAssignment
{
    uint8_t channelGroup;      // 0 the analog section and modulation, 1 the digital effects
    uint16_t controller;       // kNoController for none
    uint16_t secondController; // the low 7 bits of a 14-bit value, or kNoController

    bool operator==(const MidiAssignment&) const = default;
};

// Writes a NUL-terminated text of at most `size` bytes, the terminator included.
using FormatFunction = std::function<void(char* buffer, size_t size, int value)>;
using CheckFunction = std::function<bool(int value)>;

struct TargetFlags
{
    bool lfo1;
    bool lfo2;
    bool lfo3;
    bool envelope;
    bool controlInput;
};

// One entry of the table: the table's entry type only, no host parameter.
class Parameter
{
public:
    // Callers move their texts and callbacks in.
    Parameter(ParameterStorage storage, int index, int recordWord, int recordOffset, int width,
              ParameterValueType valueType, const ParameterRange& range, bool highResolution, MidiAssignment midi,
              int midiIndex, int lqId, TargetFlags targets, std::string name, std::string shortName,
              std::string label, std::string groupName, std::string groupLabel, FormatFunction formatValue,
              FormatFunction formatValueFine, CheckFunction isValidValue);
    Parameter(const Parameter&) = default;
    Parameter& operator=(const Parameter&) = delete;
    virtual ~Parameter() = default;

    virtual int getIndex() const;
    virtual int getRecordWord() const;
    virtual ParameterStorage getStorage() const;
    virtual ParameterValueType getValueType() const;
    virtual ParameterRange getRange() const;
    virtual bool isHighResolution() const;
    virtual std::string getLabel() const;
    virtual std::string getShortName() const;
    virtual std::string getName() const;
    virtual std::string getGroupName() const;
    virtual std::string getGroupLabel() const;
    virtual std::string getLabelUpper() const;
    virtual std::string getNameUpper() const;
    virtual std::string getGroupNameUpper() const;
    virtual MidiAssignment getMidiAssignment() const;
    virtual int getMidiIndex() const;
    virtual bool isValidValue(int value) const;
    virtual bool isLfoTarget() const;
    virtual bool isLfo1Target() const;
    virtual bool isLfo2Target() const;
    virtual bool isLfo3Target() const;
    virtual bool isEnvelopeTarget() const;
    virtual bool isControlInputTarget() const;
    // "ERR" for a value the entry does not accept; else the callback's text
    // written into `size` zero bytes, up to its first NUL.
    virtual std::string valueToText(int value, size_t size) const;
    virtual std::string valueToFineText(int value, size_t size) const;
    // The value one move of `delta` away: the default for a value the entry
    // does not accept; else within minimum..maximum, clamped or, with `wrap`,
    // wrapped round. A destination moves on to the next value it accepts:
    // wrapping round, or without wrap turning back at either end.
    virtual int stepValue(int value, int delta, bool wrap) const;
    virtual int getLqId() const;
    virtual int getRecordOffset() const;
    virtual int getWidth() const;

private:
    std::string textOf(const FormatFunction& format, int value, size_t size) const;
    int stepDestination(int value, int delta, bool wrap) const;

    ParameterStorage storage;
    int index;
    int recordWord;   // preset word 0..127; half the settings field's byte offset; -1
    int recordOffset; // byte offset in the parameter block or the settings values; 0
    int width;        // 2 preset, 4 settings, 0 none
    ParameterValueType valueType;
    ParameterRange range;
    bool highResolution;
    MidiAssignment midi;
    int midiIndex; // 128 x (channelGroup + 1) + controller, or -1
    int lqId;      // 0 for none
    TargetFlags targets;
    std::string name;
    std::string shortName;
    std::string label;
    std::string groupName;
    std::string groupLabel;
    std::string nameUpper;
    std::string labelUpper;
    std::string groupNameUpper;
    FormatFunction formatValue;
    FormatFunction formatValueFine;
    CheckFunction checkValue;
};

// The whole table in index order.
const std::vector<Parameter>& parameterTable();

// The entry at a table index; an index outside 0..188 gives entry 0 ("Error",
// whose only acceptable value is 0).
const Parameter& getParameter(int index);

// Preset word to table index: every preset entry's word, and -1 to 0 (118
// pairs). Words 116..126, the effect chain, have none.
const std::map<int, int>& presetWordToParameterMap();

// The table index of a preset word; a word without an entry throws
// std::out_of_range.
int presetWordToParameter(int word);

// The table index that a parameter number of the unit's messages names: 0
// for a number no entry carries. A number outside 0..384 prints
// "getLogicalParamIdFromLqId(): invalid param!" and gives 0.
int getLogicalParamIdFromLqId(int lqId);

// The preset index to table index map of the processor and the unit: built
// once per process; a second call prints a warning and keeps the first.
void buildParameterMaps();
// The entry owning preset word `word` once the maps are built; 0 before,
// for a word no entry owns and for one outside 0..127.
int parameterOfPresetIndex(int word);
} // namespace linqora::solvenarfx::Solvenar
