/*
 * Holds the description of each parameter: where it is stored, its range, texts, MIDI controllers,
 * protocol number and the modulation sources that may act on it. buildTable lists the rows through
 * a TableBuilder, and a row's position becomes its index, which other code uses as a plain number.
 * parameterTable builds the list on first use, and it stays constant from then on. The lookups at
 * the end turn preset words and protocol numbers back into indices, with entry 0 as the usual
 * answer for an unknown one. parameterOfPresetIndex answers 0 until buildParameterMaps has run.
 */
#include "models/solvenarfx/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "models/solvenar/model/shared/ValueTexts.h"
#include "models/solvenarfx/model/data/ValueRules.h"

#include <array>
#include <atomic>
#include <cctype>
#include <mutex>
#include <utility>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
using namespace linqora::solvenar; // the family's numeric formats and lists

using Type = ParameterValueType;
constexpr bool fine = true; // high resolution: the fine text shows two decimals
constexpr bool coarse = false;

constexpr int kPresetWidth = 2;
constexpr int kSettingsWidth = 4;
constexpr int kChannels = 128; // midiIndex = 128 x (channelGroup + 1) + controller

constexpr int kFullWord = 32512;    // 127 x 256
// Depths move in steps of 128 and reach 32640, one half step beyond 32512, so they have 256
// positions, 0 to 255.
constexpr int kFullDepth = 32640;   // 255 x 128
constexpr int kDepthStep = 128;
constexpr int kDepthCoarseStep = 1024;
constexpr int kTempoStep = 120;
constexpr int kTempoCoarseStep = 1440;
constexpr int kSettingsStep = 1;
constexpr int kSettingsCoarseStep = 8;

std::string upper(std::string text)
{
    // The cast to unsigned char matters: toupper is undefined for a negative char, which a byte
    // above 127 can be.
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool has(const char* flags, char flag)
{
    for (const char* c = flags; *c != '\0'; ++c)
        if (*c == flag)
            return true;
    return false;
}

// "123EI": LFO 1..3, envelope follower, control inputs; "-" none.
TargetFlags targetsOf(const char* flags)
{
    // The five answers fill TargetFlags by position and must stay in the order of its fields. "3I"
    // sets only LFO 3 and the control inputs.
    return {has(flags, '1'), has(flags, '2'), has(flags, '3'), has(flags, 'E'), has(flags, 'I')};
}

// Packs a controller assignment; the second controller is optional. The two "none" constants must
// come through the narrowing casts unchanged, because midiIndexOf compares the narrowed fields
// with them.
constexpr MidiAssignment midi(int channelGroup, int controller, int secondController = kNoController)
{
    return {static_cast<uint8_t>(channelGroup), static_cast<uint16_t>(controller),
            static_cast<uint16_t>(secondController)};
}
constexpr MidiAssignment noMidi = midi(kNoChannelGroup, kNoController);

// Numbers a controller across the channel groups: controller 12 of group 0 gives 128 x 1 + 12 =
// 140, controller 88 of group 1 gives 128 x 2 + 88 = 344. Results for group 0 start at 128, and -1
// means no assignment. The second controller does not enter the number.
int midiIndexOf(MidiAssignment m)
{
    if (m.channelGroup == kNoChannelGroup || m.controller == kNoController)
        return -1;
    return kChannels * (m.channelGroup + 1) + m.controller;
}

// A preset word's range in whole steps; depths in half steps.
ParameterRange words(int minimum, int maximum, int defaultValue, int step = kWordStep, int coarseStep = 2048)
{
    return {minimum, maximum, defaultValue, step, coarseStep};
}
ParameterRange depth(int defaultValue = kWordCentre)
{
    return {0, kFullDepth, defaultValue, kDepthStep, kDepthCoarseStep};
}
ParameterRange plain(int minimum, int maximum, int defaultValue)
{
    return {minimum, maximum, defaultValue, kSettingsStep, kSettingsCoarseStep};
}

// The text rules by the names the rows use.
ValueRules intText(const ParameterRange& r)
{
    // The numeric helpers from here to bpmText pair a short and a fine text writer and take only
    // the bounds from the range. Rows may therefore pass a range with another default, as in
    // full(0), and get the same rules.
    return numericRules(writeCoarseText, writeCoarseText, r.minimum, r.maximum);
}
ValueRules intDecText(const ParameterRange& r)
{
    return numericRules(writeCoarseText, writePreciseText, r.minimum, r.maximum);
}
ValueRules centredText(const ParameterRange& r)
{
    return numericRules(writeCentredCoarseText, writeCentredCoarseText, r.minimum, r.maximum);
}
ValueRules centredDecText(const ParameterRange& r)
{
    return numericRules(writeCentredCoarseText, writeCentredPreciseText, r.minimum, r.maximum);
}
ValueRules depthText(const ParameterRange& r)
{
    return numericRules(writeCentredHalfStepCoarseText, writeCentredHalfStepCoarseText, r.minimum, r.maximum);
}
ValueRules depthDecText(const ParameterRange& r)
{
    return numericRules(writeCentredHalfStepCoarseText, writeCentredHalfStepPreciseText, r.minimum, r.maximum);
}
ValueRules rawText(const ParameterRange& r)
{
    return numericRules(writeIntegerText, writeIntegerText, r.minimum, r.maximum);
}
ValueRules bpmText(const ParameterRange& r)
{
    return numericRules(writeTempoText, writeTempoText, r.minimum, r.maximum);
}
ValueRules listText(std::span<const char* const> list, ListIndex index, const ParameterRange& r)
{
    return listRules(list, index, r.minimum, r.maximum);
}
ValueRules toggleText()
{
    return listRules(kToggleTexts, ListIndex::NonZero, 0, 0);
}

// Builds the table in index order; every entry takes the group set last.
class TableBuilder
{
public:
    void group(const char* name, const char* label)
    {
        groupName = name;
        groupLabel = label;
    }

    // A word of the preset's parameter block.
    void preset(const char* name, const char* shortName, const char* label, int word, Type type, bool resolution,
                const ParameterRange& range, ValueRules rules, int lqId, MidiAssignment m, const char* targets)
    {
        // A word is two bytes wide, so its byte offset is twice its number: word 113 lies at byte
        // 226.
        add(ParameterStorage::Preset, word, 2 * word, kPresetWidth, name, shortName, label, type, resolution, range,
            std::move(rules), lqId, m, targetsOf(targets));
    }

    // A 32-bit field of the settings values at a byte offset.
    void settings(const char* name, const char* label, int offset, Type type, const ParameterRange& range,
                  ValueRules rules, int lqId)
    {
        // The record word is half the byte offset, so offset 12 gives word 6, and a 32-bit field
        // covers two such words. Settings have no short name, no controller and no modulation
        // source.
        add(ParameterStorage::Settings, offset / 2, offset, kSettingsWidth, name, "", label, type, coarse, range,
            std::move(rules), lqId, noMidi, targetsOf("-"));
    }

    // Stored nowhere.
    void unstored(const char* name, const char* label, Type type, const ParameterRange& range, int lqId,
                  MidiAssignment m = noMidi)
    {
        add(ParameterStorage::None, -1, 0, 0, name, "", label, type, coarse, range, intText(range), lqId, m,
            targetsOf("-"));
    }

    // Moves the table out and leaves the builder empty, so it has to be the last call; rows added
    // later would start again at index 0.
    std::vector<Parameter> finish() { return std::move(table); }

private:
    void add(ParameterStorage storage, int word, int offset, int width, const char* name, const char* shortName,
             const char* label, Type type, bool resolution, const ParameterRange& range, ValueRules rules, int lqId,
             MidiAssignment m, TargetFlags targets)
    {
        // The size before the row is added is the row's index, so the order of the calls in
        // buildTable is the numbering. Inserting a row shifts those behind it, and Sound's
        // registrations refer to entries by these numbers.
        const int index = static_cast<int>(table.size());
        table.emplace_back(storage, index, word, offset, width, type, range, resolution, m, midiIndexOf(m), lqId,
                           targets, name, shortName, label, groupName, groupLabel, std::move(rules.format),
                           std::move(rules.formatFine), std::move(rules.check));
    }

    std::vector<Parameter> table;
    std::string groupName;
    std::string groupLabel;
};

// One LFO's ten entries. LFO 2 and 3 repeat LFO 1 ten words, ten protocol
// numbers and ten controllers further on, with their own defaults, second
// controllers and targets.
struct LfoVariant
{
    const char* group;
    // Added to LFO 1's words 28 to 37, which gives 38 to 47 for LFO 2 and 48 to 57 for LFO 3.
    int wordOffset;
    // An absolute number, not an offset: the three blocks start at 43, 60 and 90 and take ten
    // numbers each.
    int firstLqId;
    int firstController;
    int depthControllers[2];
    int waveDefault;
    int multiplierDefault;
    int destinationDefault;
    // The sources that may modulate this LFO, in the letters targetsOf reads.
    const char* targets;
    ModulationSource destinations;
};

// Adds one LFO's rows in index order, which is not word order: the wave comes first with word 33,
// the speed second with word 28. The rows must keep this order, since each LFO takes ten
// consecutive indices and other code addresses them by number, such as 27 for LFO 1's wave and 37
// for LFO 2's.
void addLfo(TableBuilder& t, const LfoVariant& v)
{
    const int w = v.wordOffset;
    const int id = v.firstLqId;
    const int cc = v.firstController;
    const char* on = v.targets;
    t.group(v.group, v.group);
    const auto wave = words(0, 1536, v.waveDefault);
    const auto speed = words(0, kFullWord, 24576);
    const auto multiplier = words(0, 5888, v.multiplierDefault);
    const auto fade = words(0, kFullWord, kWordCentre);
    const auto mode = words(0, 1024, 0);
    const auto start = words(0, kFullWord, 0);
    const auto destination = words(0, kFullWord, v.destinationDefault);
    t.preset("LFO Wave", "Wave", "Wave", 33 + w, Type::List, coarse, wave,
             listText(kLfoWaveTexts, ListIndex::Coarse, wave), id, midi(0, cc), on);
    t.preset("LFO Speed", "Speed", "Speed", 28 + w, Type::Bipolar, coarse, speed, centredText(speed), id + 1,
             midi(0, cc + 1), on);
    t.preset("LFO Mult", "Mult", "Mult", 29 + w, Type::List, coarse, multiplier,
             listText(kLfoMultiplierTexts, ListIndex::Coarse, multiplier), id + 2, midi(0, cc + 2), on);
    t.preset("LFO Fade", "Fade", "Fade", 30 + w, Type::Bipolar, coarse, fade, centredText(fade), id + 3,
             midi(0, cc + 3), on);
    t.preset("LFO Mode", "Mode", "Mode", 35 + w, Type::List, coarse, mode,
             listText(kLfoModeTexts, ListIndex::Coarse, mode), id + 4, midi(0, cc + 4), on);
    t.preset("LFO Start", "Start", "Start", 34 + w, Type::Unipolar, coarse, start, intText(start), id + 5,
             midi(0, cc + 5), on);
    // The destination rows carry no targets, so the choice of a destination is not itself open to
    // modulation, while the depths are.
    t.preset("LFO Dest1", "Dest1", "Dest1", 31 + w, Type::SparseList, coarse, destination,
             destinationRules(v.destinations), id + 6, midi(0, cc + 6), "-");
    t.preset("LFO Depth1", "Depth1", "Depth1", 36 + w, Type::Bipolar, fine, depth(), depthDecText(depth()), id + 7,
             midi(0, cc + 7, v.depthControllers[0]), on);
    t.preset("LFO Dest2", "Dest2", "Dest2", 32 + w, Type::SparseList, coarse, destination,
             destinationRules(v.destinations), id + 8, midi(0, cc + 8), "-");
    t.preset("LFO Depth2", "Depth2", "Depth2", 37 + w, Type::Bipolar, fine, depth(), depthDecText(depth()), id + 9,
             midi(0, cc + 9, v.depthControllers[1]), on);
}

// One control input's eight settings, from `offset` on.
void addControlInput(TableBuilder& t, int offset, int firstLqId)
{
    // Eight 32-bit fields fill 32 bytes from the given offset: input A covers bytes 96 to 127,
    // input B 128 to 159. The protocol numbers also run on by one per row, 122 to 129 and 130 to
    // 137.
    const auto mode = plain(0, 3, 0);
    // The levels share the bounds -5500 to 5500; the zero and up levels default to 0, the max and
    // down levels to 5000.
    const auto level = [](int defaultValue) { return plain(-5500, 5500, defaultValue); };
    const auto destination = plain(0, 5, 0);
    t.settings("Control Mode", "Control Mode", offset, Type::List, mode,
               listText(kControlModeTexts, ListIndex::Value, mode), firstLqId);
    t.settings("CV Zero Level", "CV Zero Level", offset + 4, Type::Bipolar, level(0), rawText(level(0)),
               firstLqId + 1);
    t.settings("CV Max Level", "CV Max Level", offset + 8, Type::Bipolar, level(5000), rawText(level(5000)),
               firstLqId + 2);
    t.settings("Expr Up Level", "Expr Up Level", offset + 12, Type::Bipolar, level(0), rawText(level(0)),
               firstLqId + 3);
    t.settings("Expr Down Level", "Expr Down Level", offset + 16, Type::Bipolar, level(5000), rawText(level(5000)),
               firstLqId + 4);
    t.settings("Footswitch Up Level", "FootSw Up Level", offset + 20, Type::Bipolar, level(0), rawText(level(0)),
               firstLqId + 5);
    t.settings("Footswitch Down Level", "FootSw Down Lev", offset + 24, Type::Bipolar, level(5000),
               rawText(level(5000)), firstLqId + 6);
    t.settings("Footswitch Dest", "FootSw Dest", offset + 28, Type::List, destination,
               listText(kFootswitchDestinationTexts, ListIndex::Value, destination), firstLqId + 7);
}

// Lists the whole table, 189 rows with indices 0 to 188. The row count must match kParameterCount,
// which getParameter uses as its bound, and new rows belong at the end if existing indices are to
// hold. Within a channel group no controller is used twice, second controllers included, and the
// numbers in the reserved rows stay free; a new assignment has to keep to this.
std::vector<Parameter> buildTable()
{
    using enum ParameterValueType;
    using enum ListIndex;
    TableBuilder t;
    const auto zero = words(0, 0, 0);
    // Builds the common range 0 to 32512 with a chosen default; where it is passed for the texts,
    // the default plays no part.
    const auto full = [](int defaultValue) { return words(0, kFullWord, defaultValue); };
    const auto controlInput = words(0, kFullWord, 0);
    const auto footswitch = words(0, kWordStep, 0);

    // 0..10: reserved rows holding the controllers no parameter may take
    // (data entry, NRPN number, all sound off, reset all controllers), and
    // the live control inputs.
    t.group("", "");
    // Entry 0 is the fallback for an index or protocol number that finds no parameter, so it must
    // stay the first row.
    t.unstored("Error", "ERR", Unipolar, zero, 0);
    // Without a channel group midiIndexOf gives -1, even though the controllers are named.
    t.unstored("Error", "", Unipolar, zero, 0, midi(kNoChannelGroup, 6, 38));
    t.unstored("Error", "ERR", Unipolar, zero, 0, midi(kNoChannelGroup, 99, 98));
    t.unstored("Error", "ERR", Unipolar, zero, 0, midi(kNoChannelGroup, 120));
    t.unstored("Error", "ERR", Unipolar, zero, 0, midi(kNoChannelGroup, 121));
    t.unstored("Control Voltage A", "CV A", Unipolar, controlInput, 10);
    t.unstored("Control Voltage B", "CV B", Unipolar, controlInput, 11);
    t.unstored("Expression A", "EXPR A", Unipolar, controlInput, 12);
    t.unstored("Expression B", "EXPR B", Unipolar, controlInput, 13);
    t.unstored("Footswitch A", "FSW A", Unipolar, footswitch, 14);
    t.unstored("Footswitch B", "FSW B", Unipolar, footswitch, 15);

    // Preset entries. Columns: name, short name, label, word, type,
    // resolution, range, texts, protocol number, MIDI, targets.
    t.group("META", "META");
    // Word 0 belongs to this entry with index 11, so a lookup of word 0 gives 11 and not the
    // fallback 0. Its protocol number 0 keeps it out of the lookup by protocol number.
    t.preset("None", "None", "None", 0, Bipolar, coarse, zero, intText(zero), 0, noMidi, "123EI");
    t.unstored("BPM Coarse", "BPM", Bipolar, zero, 0);
    t.unstored("BPM Fine", "Fine", Bipolar, zero, 0);
    // Holds plain 0 or 1 instead of the scaled values of the other preset words, hence the step of
    // 1.
    const auto toggle = words(0, 1, 0, 1, 8);
    t.preset("Analog Mode", "", "Analog Mode", 113, Toggle, coarse, toggle, toggleText(), 16, noMidi, "-");
    t.preset("Volume", "", "Volume", 114, Unipolar, coarse, full(kFullWord), intText(full(0)), 17, noMidi, "-");
    t.preset("Balance", "", "Balance", 115, Bipolar, coarse, full(kWordCentre), centredText(full(0)), 18, noMidi, "-");

    t.group("Env", "ENV");
    // The envelope's words are scattered: 18 to 20, 22 to 26, then 66 and 67 for the second
    // destination and depth. Word 21 in the gap belongs to the filter's envelope depth.
    t.preset("Trig Level", "Trig", "Trig", 18, Unipolar, fine, full(kFullWord), intDecText(full(0)), 33,
             midi(0, 12, 32), "3I");
    t.preset("Env Attack", "Attack", "Atk", 19, Unipolar, coarse, full(0), intText(full(0)), 34, midi(0, 13), "3I");
    t.preset("Env Release", "Release", "Rel", 20, Unipolar, coarse, full(kWordCentre), intText(full(0)), 35,
             midi(0, 14), "3I");
    t.preset("Env Base", "Base", "Base", 22, Unipolar, coarse, full(0), intText(full(0)), 36, midi(0, 15), "3I");
    t.preset("Env Width", "Width", "Width", 23, Unipolar, coarse, full(kFullWord), intText(full(0)), 37,
             midi(0, 16), "3I");
    // The default 21504 is two coarse steps of 10752 above zero; a third would give 32256 and pass
    // the maximum of 32000.
    const auto envMode = words(0, 32000, 21504, kWordStep, 10752);
    t.preset("Env Mode", "Mode", "Mode", 26, Unipolar, coarse, envMode, intText(envMode), 38, midi(0, 17), "-");
    const auto E = ModulationSource::Envelope;
    t.preset("Env Dest1", "Dest1", "Dest1", 24, SparseList, coarse, full(768), destinationRules(E), 39, midi(0, 18),
             "-");
    t.preset("Env Depth1", "Depth1", "Depth1", 25, Bipolar, fine, depth(), depthDecText(depth()), 40,
             midi(0, 19, 33), "3I");
    t.preset("Env Dest2", "Dest2", "Dest2", 66, SparseList, coarse, full(4096), destinationRules(E), 41, midi(0, 20),
             "-");
    t.preset("Env Depth2", "Depth2", "Depth2", 67, Bipolar, fine, depth(), depthDecText(depth()), 42,
             midi(0, 21, 48), "3I");

    // The target letters leave no loop among these sources: LFO 3 takes only the control inputs,
    // the envelope takes LFO 3 as well, LFO 2 takes LFO 3 and the envelope, and LFO 1 takes those
    // and LFO 2. Making LFO 3 a target of LFO 1 would close a circle.
    addLfo(t, {"LFO1", 0, 43, 66, {34, 49}, 0, 768, 1280, "23EI", ModulationSource::Lfo1});
    addLfo(t, {"LFO2", 10, 60, 76, {35, 50}, 1536, 512, 3584, "3EI", ModulationSource::Lfo2});
    addLfo(t, {"LFO3", 20, 90, 86, {36, 51}, 256, 256, 6912, "I", ModulationSource::Lfo3});

    t.group("", " ");
    const auto tempo = words(3600, 36000, 14400, kTempoStep, kTempoCoarseStep);
    t.preset("Preset Tempo", "", "Preset Tempo", 1, Unipolar, coarse, tempo, bpmText(tempo), 70, noMidi, "-");

    const auto I = ModulationSource::ControlInput;
    t.group("Control In A", "");
    // The control inputs modulate other entries but are no target themselves, hence "-" in these
    // eight rows, which take words 58 to 65 and controllers 100 to 107.
    t.preset("CV A Dest", "", "CV A Dst", 58, SparseList, coarse, full(3584), destinationRules(I), 80, midi(0, 100),
             "-");
    t.preset("CV A Depth", "", "CV A Dep", 59, Bipolar, coarse, depth(), depthText(depth()), 81, midi(0, 101), "-");
    t.preset("Expr A Dest", "", "Expr A Dst", 60, SparseList, coarse, full(6912), destinationRules(I), 82,
             midi(0, 102), "-");
    t.preset("Expr A Depth", "", "Expr A Dep", 61, Bipolar, coarse, depth(), depthText(depth()), 83, midi(0, 103),
             "-");
    t.group("Control In B", "");
    t.preset("CV B Dest", "", "CV B Dst", 62, SparseList, coarse, full(1280), destinationRules(I), 84, midi(0, 104),
             "-");
    t.preset("CV B Depth", "", "CV B Dep", 63, Bipolar, coarse, depth(), depthText(depth()), 85, midi(0, 105), "-");
    t.preset("Expr B Dest", "", "Expr B Dst", 64, SparseList, coarse, full(5376), destinationRules(I), 86,
             midi(0, 106), "-");
    t.preset("Expr B Depth", "", "Expr B Amt", 65, Bipolar, coarse, depth(), depthText(depth()), 87, midi(0, 107),
             "-");

    t.group("Amp", "AMP");
    const auto circuit = words(0, 1792, 256);
    t.preset("Circuit Type", "", "Circ", 2, List, coarse, circuit, listText(kCircuitTypeTexts, Coarse, circuit), 20,
             midi(0, 108), "-");
    t.preset("Drive", "Drive", "Drive", 3, Unipolar, fine, full(24576), intDecText(full(0)), 21, midi(0, 109, 37),
             "123EI");
    t.preset("Level", "Level", "Level", 4, Unipolar, fine, full(16384), intDecText(full(0)), 22, midi(0, 110, 39),
             "123EI");
    t.preset("Dry/Wet Mix", "Mix", "Mix", 5, Unipolar, fine, full(18176), intDecText(full(0)), 23, midi(0, 111, 40),
             "123EI");
    t.group("Preset", "PST");
    t.preset("Preset Vol", "Volume", "Volume", 6, Unipolar, coarse, full(25600), intText(full(0)), 24, midi(0, 112),
             "123EI");

    t.group("Filter", "FLTR");
    t.preset("EQ Low", "EQ Low", "Eq Lo", 11, Bipolar, fine, full(kWordCentre), centredDecText(full(0)), 25,
             midi(0, 28, 41), "123EI");
    t.preset("EQ High", "EQ High", "Eq Hi", 12, Bipolar, fine, full(kWordCentre), centredDecText(full(0)), 26,
             midi(0, 29, 42), "123EI");
    const auto filterType = words(0, 3328, 256);
    t.preset("Filter Type", "Type", "Type", 13, List, coarse, filterType,
             listText(kFilterTypeTexts, Coarse, filterType), 27, midi(0, 30), "-");
    t.preset("Filter Freq", "Freq", "Freq", 14, Unipolar, fine, full(kFullWord), intDecText(full(0)), 28,
             midi(0, 22, 43), "123EI");
    t.preset("Filter Reso", "Reso", "Reso", 16, Unipolar, fine, full(0), intDecText(full(0)), 29, midi(0, 23, 44),
             "123EI");
    t.preset("Filter Dirt", "Dirt", "Dirt", 17, Unipolar, coarse, full(0), intText(full(0)), 30, midi(0, 27),
             "123EI");
    // The envelope is left out of the targets, so it cannot modulate its own depth on the filter.
    t.preset("Filter Env", "Env", "Env", 21, Bipolar, fine, depth(), depthDecText(depth()), 31, midi(0, 24, 45),
             "123I");
    t.preset("Filter LFO1", "LFO1", "LFO1", 27, Bipolar, fine, depth(), depthDecText(depth()), 32, midi(0, 25, 46),
             "123EI");
    // Stored in word 15, between the frequency and the resonance, yet listed last in the group as
    // index 79; its protocol number 53 follows LFO 1's 43 to 52.
    t.preset("Filter Pan", "FrqPan", "FrqPan", 15, Bipolar, fine, full(kWordCentre), centredDecText(full(0)), 53,
             midi(0, 26, 47), "123EI");

    t.group("Gate", "GATE");
    // The gate keeps to channel group 0, like the drive and filter rows. The groups from Bits to
    // Crossover use channel group 1, where a controller number may repeat one of group 0, as 12
    // does for the trigger level and the reverb's pre-delay.
    t.preset("Threshold", "Thrshld", "Thr", 7, Unipolar, coarse, full(20480), intText(full(0)), 160, midi(0, 113),
             "123EI");
    t.preset("Hold", "Hold", "Hold", 8, Unipolar, coarse, full(9216), intText(full(0)), 161, midi(0, 114), "123EI");
    t.preset("Release", "Release", "Rel", 9, Unipolar, coarse, full(10752), intText(full(0)), 162, midi(0, 115),
             "123EI");
    t.preset("Range", "Range", "Range", 10, Unipolar, coarse, full(0), intText(full(0)), 163, midi(0, 116), "123EI");

    t.group("Bits", "BITS");
    t.preset("Sample Rate Redux", "SRR", "SRR", 68, Unipolar, coarse, full(9216), intText(full(0)), 300, midi(1, 88),
             "123EI");
    t.preset("Bit Reduction", "BR", "BR", 69, List, coarse, full(5888), listText(bitDepthTexts(), Coarse, full(0)),
             301, midi(1, 89), "123EI");
    t.preset("Filter", "Filter", "Fltr", 70, Bipolar, coarse, full(13824), centredText(full(0)), 302, midi(1, 90),
             "123EI");
    t.preset("Dry/Wet Mix", "Mix", "Mix", 71, Unipolar, coarse, full(kFullWord), intText(full(0)), 303, midi(1, 91),
             "123EI");

    t.group("Chorus", "CHO");
    t.preset("Depth", "Depth", "Depth", 72, Unipolar, fine, full(18432), intDecText(full(0)), 330, midi(1, 102, 36),
             "123EI");
    t.preset("Speed", "Speed", "Speed", 73, Unipolar, fine, full(18432), intDecText(full(0)), 331, midi(1, 103, 37),
             "123EI");
    t.preset("High-pass", "HPF", "HPF", 74, Unipolar, coarse, full(0), intText(full(0)), 332, midi(1, 104), "-");
    t.preset("Width", "Width", "Width", 75, Unipolar, coarse, full(12288), intText(full(0)), 333, midi(1, 105),
             "123EI");
    t.preset("Dry/Wet Mix", "Mix", "Mix", 76, Unipolar, coarse, full(21504), intText(full(0)), 334, midi(1, 106),
             "123EI");

    t.group("Delay", "DEL");
    // Off is 0 and on is 256 here: a two-entry list in the scaled word format, not a toggle of 0
    // and 1 like the analog mode.
    const auto onOff = words(0, 256, 256);
    const auto mixingMode = words(0, 512, 0);
    // The chorus has 36 and 37 as second controllers and the delay goes on at 39, because 38 is
    // held by a reserved row.
    t.preset("Delay Time", "Time", "Time", 77, Unipolar, fine, full(5888), intDecText(full(0)), 340, midi(1, 107, 39),
             "123EI");
    t.preset("Pingpong", "Pingpong", "Ping", 78, List, coarse, onOff, listText(kOffOnTexts, Coarse, onOff), 341,
             midi(1, 108), "123EI");
    t.preset("Stereo Width", "Width", "Width", 79, Bipolar, coarse, full(22528), centredText(full(0)), 342,
             midi(1, 109), "123EI");
    t.preset("Feedback Gain", "FDBK", "FDBK", 80, List, coarse, full(8192),
             listText(feedbackGainTexts(), Coarse, full(0)), 343, midi(1, 110), "123EI");
    t.preset("Feedback HPF", "HPF", "HPF", 81, Unipolar, fine, full(8192), intDecText(full(0)), 344, midi(1, 111, 40),
             "123EI");
    t.preset("Feedback LPF", "LPF", "LPF", 82, Unipolar, fine, full(16384), intDecText(full(0)), 345,
             midi(1, 112, 41), "123EI");
    t.preset("Amount", "Amount", "Amount", 83, Unipolar, coarse, full(16384), intText(full(0)), 346, midi(1, 113),
             "123EI");
    t.preset("Mixing mode", "Mix Mode", "Mode", 84, List, coarse, mixingMode,
             listText(kMixingModeTexts, Coarse, mixingMode), 347, midi(1, 114), "123EI");

    t.group("Reverb", "REV");
    // Fine resolution does not imply a second controller: this row has the fine text but is
    // assigned one controller only.
    t.preset("Pre-delay", "Pre-Del", "Pre", 85, Unipolar, fine, full(12288), intDecText(full(0)), 350, midi(1, 12),
             "123EI");
    t.preset("Decay Time", "Decay", "Dec", 86, List, coarse, full(16384), listText(decayTimeTexts(), Coarse, full(0)),
             351, midi(1, 13), "123EI");
    t.preset("FB Shelving Freq", "Freq", "Freq", 87, Unipolar, fine, full(16384), intDecText(full(0)), 352,
             midi(1, 14), "123EI");
    t.preset("FB Shelving Gain", "Gain", "Gain", 88, Unipolar, fine, full(15360), intDecText(full(0)), 353,
             midi(1, 15), "123EI");
    t.preset("Input HPF", "HPF", "HPF", 89, Unipolar, fine, full(8192), intDecText(full(0)), 354, midi(1, 16),
             "123EI");
    t.preset("Input LPF", "LPF", "LPF", 90, Unipolar, fine, full(16384), intDecText(full(0)), 355, midi(1, 17),
             "123EI");
    t.preset("Amount", "Amount", "Amount", 91, Unipolar, coarse, full(12288), intText(full(0)), 356, midi(1, 18),
             "123EI");
    t.preset("Mixing mode", "Mix Mode", "Mode", 92, List, coarse, mixingMode,
             listText(kMixingModeTexts, Coarse, mixingMode), 357, midi(1, 19), "123EI");

    t.group("Compressor", "COMP");
    const auto ratio = words(0, 1792, 768);
    t.preset("Threshold", "Thrshold", "Thr", 93, Unipolar, coarse, full(10240), intText(full(0)), 360, midi(1, 20),
             "123EI");
    t.preset("Attack Time", "Attack", "Atk", 94, Unipolar, coarse, full(6144), intText(full(0)), 361, midi(1, 21),
             "123EI");
    t.preset("Release Time", "Release", "Rel", 95, Unipolar, coarse, full(8192), intText(full(0)), 362, midi(1, 22),
             "123EI");
    t.preset("Makeup Gain", "MU Gain", "MUP", 96, List, coarse, full(4096),
             listText(makeupGainTexts(), Coarse, full(0)), 363, midi(1, 23), "123EI");
    t.preset("Ratio", "Ratio", "Ratio", 97, List, coarse, ratio, listText(kRatioTexts, Coarse, ratio), 364,
             midi(1, 24), "123EI");
    // The range is the single value 0, so stepping cannot move it; the row still holds its place
    // at index 114.
    t.preset("Sidechain Src", "SC SRC", "Scs", 98, List, coarse, zero, listText(kSidechainSourceTexts, Coarse, zero),
             365, midi(1, 25), "-");
    t.preset("Sidechain Filter", "SC FLTR", "SC Fltr", 99, Unipolar, coarse, full(26624), centredText(full(0)), 366,
             midi(1, 26), "123EI");
    t.preset("Dry/Wet Mix", "Mix", "Mix", 100, Unipolar, coarse, full(kFullWord), intText(full(0)), 367, midi(1, 27),
             "123EI");

    t.group("Warble", "WARB");
    t.preset("Dry/Wet Mix", "Mix", "Mix", 101, Unipolar, coarse, full(kFullWord), intText(full(0)), 370, midi(1, 28),
             "123EI");
    t.preset("Depth", "Depth", "Depth", 102, Unipolar, coarse, full(13824), intText(full(0)), 371, midi(1, 29),
             "123EI");
    t.preset("Speed", "Speed", "Speed", 103, Unipolar, coarse, full(6656), intText(full(0)), 372, midi(1, 30),
             "123EI");
    t.preset("Base", "Base", "Base", 104, Unipolar, coarse, full(0), intText(full(0)), 373, midi(1, 31), "123EI");
    t.preset("Width", "Width", "Width", 105, Unipolar, coarse, full(kFullWord), intText(full(0)), 374, midi(1, 32),
             "123EI");
    t.preset("Stereo Width", "Stereo", "Stereo", 106, Unipolar, coarse, full(6144), intText(full(0)), 375,
             midi(1, 33), "123EI");
    t.preset("Noise Level", "N Level", "N Lev", 107, Unipolar, coarse, full(3072), intText(full(0)), 376, midi(1, 34),
             "123EI");
    t.preset("Noise High-Pass", "HPF", "HPF", 108, Unipolar, coarse, full(24576), intText(full(0)), 377, midi(1, 35),
             "123EI");

    t.group("Crossover", "BASS");
    const auto stereoMono = words(0, 256, 0);
    t.preset("Frequency", "X Freq", "Xfreq", 109, List, coarse, full(11520),
             listText(crossoverFrequencyTexts(), Coarse, full(0)), 380, midi(1, 115), "123EI");
    t.preset("HP Level", "HP Lev", "HP Lev", 110, List, coarse, full(kFullWord),
             listText(bandLevelTexts(), Coarse, full(0)), 381, midi(1, 116), "123EI");
    t.preset("LP Level", "LP Lev", "LP Lev", 111, List, coarse, full(kFullWord),
             listText(bandLevelTexts(), Coarse, full(0)), 382, midi(1, 117), "123EI");
    t.preset("Bass", "Bass", "Bass", 112, List, coarse, stereoMono, listText(kStereoMonoTexts, Coarse, stereoMono),
             383, midi(1, 118), "123EI");

    t.group("Output", "OUT");
    const auto outputGain = words(0, 1024, 0);
    // The last preset row, with index 129 and word 127, the highest a preset word may have. A
    // channel group is given but no controller, so its MIDI index is still -1.
    t.preset("Output Gain", "Output Gain", "Output Gain", 127, List, coarse, outputGain,
             listText(kOutputGainTexts, Coarse, outputGain), 384, midi(0, kNoController), "-");

    // Settings. Columns: name, label, byte offset, type, range, texts,
    // protocol number.
    t.group("", "");
    const auto flag = plain(0, 1, 0);
    const auto flagOn = plain(0, 1, 1);
    const auto list = [](int last, int defaultValue) { return plain(0, last, defaultValue); };
    // Settings rows begin at index 130 and follow neither byte offset nor protocol number: this
    // one has offset 12 and number 220, the next offset 0 and number 200.
    t.settings("Global Tempo", "Global", 12, List, flagOn, listText(kOffOnTexts, Value, flagOn), 220);
    t.settings("Active", "Active", 0, Toggle, flag, toggleText(), 200);
    t.settings("FX on Channels", "FX on Channels", 196, List, list(2, 0),
               listText(kEffectChannelTexts, Value, list(2, 0)), 201);
    t.settings("Active At Start", "Active At Start", 4, Toggle, flagOn, toggleText(), 100);
    const ParameterRange internalTempo{3600, 36000, 14400, kTempoStep, kTempoCoarseStep};
    t.settings("Internal Tempo", "Internal Tempo", 8, Unipolar, internalTempo, bpmText(internalTempo), 101);
    const auto slot = plain(-1, 512, -1);
    t.settings("Active Preset Slot", "Preset Slot", 16, Bipolar, slot, rawText(slot), 102);
    t.settings("Analog Input Sensitivity", "Input Sensitivity", 20, List, list(3, 2),
               listText(kInputSensitivityTexts, Value, list(3, 2)), 103);
    t.settings("Noise Gate Mode", "Gate Mode", 24, List, list(1, 0), listText(kNoiseGateModeTexts, Value, list(1, 0)),
               104);
    t.settings("Analog In/Out", "Analog In/Out", 28, List, list(4, 0), listText(kAnalogInOutTexts, Value, list(4, 0)),
               105);
    t.settings("Knob Mode", "Knob Mode", 32, List, list(1, 0), listText(kKnobModeTexts, Value, list(1, 0)), 106);
    t.settings("Turbo Speed", "Turbo Speed", 36, List, list(11, 0), listText(kTurboSpeedTexts, Value, list(11, 0)),
               107);
    // Channel values start at -1, which is no list position, so the two channel rows use the
    // Shifted index instead of Value.
    const auto channel = [](int defaultValue) { return plain(-1, 15, defaultValue); };
    t.settings("MIDI CH MAIN", "MIDI CH MAIN", 40, List, channel(0), listText(kMidiChannelTexts, Shifted, channel(0)),
               108);
    t.settings("MIDI CH FX", "MIDI CH FX", 44, List, channel(1), listText(kMidiChannelTexts, Shifted, channel(1)), 109);
    t.settings("MIDI OUT Port Func", "OUT Port Func", 48, List, list(2, 0),
               listText(kMidiPortFunctionTexts, Value, list(2, 0)), 110);
    t.settings("MIDI THRU Port Func", "THRU Port Func", 52, List, list(2, 0),
               listText(kMidiPortFunctionTexts, Value, list(2, 0)), 111);
    t.settings("MIDI Input From", "Input From", 56, List, list(3, 3), listText(kMidiRouteTexts, Value, list(3, 3)),
               112);
    t.settings("MIDI Output To", "Output To", 60, List, list(3, 3), listText(kMidiRouteTexts, Value, list(3, 3)), 113);
    t.settings("Parameter Output Mode", "Param Output", 64, List, list(1, 1),
               listText(kParameterOutputModeTexts, Value, list(1, 1)), 114);
    t.settings("MIDI Clock Receive", "Clock Receive", 68, Toggle, flag, toggleText(), 115);
    t.settings("MIDI Clock Send", "Clock Send", 72, Toggle, flag, toggleText(), 116);
    t.settings("Program Change Receive", "Prog Chg Receive", 76, Toggle, flag, toggleText(), 117);
    t.settings("Program Change Send", "Prog Chg Send", 80, Toggle, flag, toggleText(), 118);
    t.settings("Parameter Input Enabled", "Param Input", 84, Toggle, flag, toggleText(), 119);
    t.settings("Note Input Enabled", "Note Input", 88, Toggle, flag, toggleText(), 120);
    t.settings("Encoder Destination", "Encoder Dest", 92, List, list(1, 0),
               listText(kEncoderDestinationTexts, Value, list(1, 0)), 121);
    // The two offsets must stay 32 bytes apart, the size of the eight fields one call adds; the
    // next field follows at 160.
    addControlInput(t, 96, 122);
    addControlInput(t, 128, 130);
    t.settings("USB Mode", "USB Mode", 160, List, list(2, 1), listText(kUsbModeTexts, Value, list(2, 1)), 138);
    t.settings("USB to Main", "USB to Main", 208, List, list(3, 0), listText(kUsbToMainGainTexts, Value, list(3, 0)),
               139);
    t.settings("USB CC Mode", "USB CC Mode", 212, List, list(3, 0), listText(kUsbCcModeTexts, Value, list(3, 0)), 140);
    t.settings("FX to USB", "FX to USB", 216, List, list(5, 0), listText(kFxToUsbGainTexts, Value, list(5, 0)), 141);
    t.settings("FX Page Order", "FX Page Order", 224, List, list(2, 0), listText(kPageOrderTexts, Value, list(2, 0)),
               142);
    // Protocol number 0 means none: getLogicalParamIdFromLqId leaves such rows out, here and in
    // the balance, bank and channel count rows.
    t.settings("Page Menu", "Page Menu", 220, Toggle, flag, toggleText(), 0);
    const auto balance = plain(-64, 63, 0);
    static constexpr std::array<const char*, 8> kBalanceNames{
        "Circuit Balance 1", "Circuit Balance 2", "Circuit Balance 3", "Circuit Balance 4",
        "Circuit Balance 5", "Circuit Balance 6", "Circuit Balance 7", "Circuit Balance 8"};
    // One field of four bytes per entry: i = 0 lies at 228, i = 7 at 256, and the field at 260
    // follows directly.
    for (size_t i = 0; i < kBalanceNames.size(); ++i)
        t.settings(kBalanceNames[i], kBalanceNames[i], 228 + 4 * static_cast<int>(i), Bipolar, balance,
                   rawText(balance), 0);
    t.settings("Momentary Active", "Momentary Active", 260, Toggle, flag, toggleText(), 202);
    const auto bank = plain(0, 3, 0);
    t.settings("Bank Select", "Bank Select", 264, Bipolar, bank, rawText(bank), 0);
    t.settings("Input Channels", "Input Channels", 200, List, list(2, 2),
               listText(kChannelCountTexts, Value, list(2, 2)), 0);
    t.settings("Output Channels", "Output Channels", 204, List, list(2, 2),
               listText(kChannelCountTexts, Value, list(2, 2)), 0);
    return t.finish();
}

// Brings a position into 0 to span - 1. The remainder in C++ takes the sign of the dividend, so -1
// % 17 is -1 and needs the span added to become 16. The span must be positive; a span of 0 would
// divide by zero.
int64_t wrapped(int64_t position, int64_t span)
{
    const int64_t r = position % span;
    return r < 0 ? r + span : r;
}

std::atomic<bool> mapsBuilt{false};
// Zero until filled, and a word without a parameter keeps 0, the fallback entry.
std::array<int, kPresetWordCount> presetIndexTable{};
} // namespace

// The uppercase texts are made from the members, not from the arguments, which have been moved
// from by then. This needs name, label and groupName declared before them in the class, because
// members are initialised in declaration order.
Parameter::Parameter(ParameterStorage storage_, int index_, int recordWord_, int recordOffset_, int width_,
                     ParameterValueType valueType_, const ParameterRange& range_, bool highResolution_,
                     MidiAssignment midi_, int midiIndex_, int lqId_, TargetFlags targets_, std::string name_,
                     std::string shortName_, std::string label_, std::string groupName_, std::string groupLabel_,
                     FormatFunction formatValue_, FormatFunction formatValueFine_, CheckFunction isValidValue_)
    : storage(storage_), index(index_), recordWord(recordWord_), recordOffset(recordOffset_), width(width_),
      valueType(valueType_), range(range_), highResolution(highResolution_), midi(midi_), midiIndex(midiIndex_),
      lqId(lqId_), targets(targets_), name(std::move(name_)), shortName(std::move(shortName_)),
      label(std::move(label_)), groupName(std::move(groupName_)), groupLabel(std::move(groupLabel_)),
      nameUpper(upper(name)), labelUpper(upper(label)), groupNameUpper(upper(groupName)),
      formatValue(std::move(formatValue_)), formatValueFine(std::move(formatValueFine_)),
      checkValue(std::move(isValidValue_))
{
}

int Parameter::getIndex() const { return index; }
// For a settings entry this is half the byte offset and can look like a preset word, so the
// storage kind has to be checked as well.
int Parameter::getRecordWord() const { return recordWord; }
ParameterStorage Parameter::getStorage() const { return storage; }
ParameterValueType Parameter::getValueType() const { return valueType; }
ParameterRange Parameter::getRange() const { return range; }
bool Parameter::isHighResolution() const { return highResolution; }
std::string Parameter::getLabel() const { return label; }
std::string Parameter::getShortName() const { return shortName; }
std::string Parameter::getName() const { return name; }
std::string Parameter::getGroupName() const { return groupName; }
std::string Parameter::getGroupLabel() const { return groupLabel; }
std::string Parameter::getLabelUpper() const { return labelUpper; }
std::string Parameter::getNameUpper() const { return nameUpper; }
std::string Parameter::getGroupNameUpper() const { return groupNameUpper; }
MidiAssignment Parameter::getMidiAssignment() const { return midi; }
int Parameter::getMidiIndex() const { return midiIndex; }
// Asks the row's own rule, so a sparse list can refuse a value that lies within its range.
bool Parameter::isValidValue(int value) const { return checkValue(value); }
bool Parameter::isLfoTarget() const { return targets.lfo1 || targets.lfo2 || targets.lfo3; }
bool Parameter::isLfo1Target() const { return targets.lfo1; }
bool Parameter::isLfo2Target() const { return targets.lfo2; }
bool Parameter::isLfo3Target() const { return targets.lfo3; }
bool Parameter::isEnvelopeTarget() const { return targets.envelope; }
bool Parameter::isControlInputTarget() const { return targets.controlInput; }
int Parameter::getLqId() const { return lqId; }
int Parameter::getRecordOffset() const { return recordOffset; }
int Parameter::getWidth() const { return width; }

std::string Parameter::valueToText(int value, size_t size) const
{
    return textOf(formatValue, value, size);
}

std::string Parameter::valueToFineText(int value, size_t size) const
{
    return textOf(formatValueFine, value, size);
}

// Checks the value before formatting, so the writers get only values the rule accepts; the rest
// give "ERR". The text goes into a buffer of the given size filled with nulls and is cut at the
// first null. If a writer leaves no null, the whole buffer is the text.
std::string Parameter::textOf(const FormatFunction& format, int value, size_t size) const
{
    if (! isValidValue(value))
        return "ERR";
    std::string buffer(size, '\0');
    format(buffer.data(), size, value);
    buffer.resize(buffer.find('\0') == std::string::npos ? size : buffer.find('\0'));
    return buffer;
}

// Moves a value by delta, which counts value units and not steps. An invalid start gives the
// default, and delta is ignored. With wrap, the MIDI channel range of -1 to 15 has a span of 17:
// one up from 15 is 17 above the minimum, remainder 0, so the result is -1. Without wrap the
// result stops at the bounds: 32400 + 256 becomes 32512.
int Parameter::stepValue(int value, int delta, bool wrap) const
{
    if (! isValidValue(value))
        return range.defaultValue;
    // A sparse list has gaps between its valid values, so a plain sum could land in one.
    if (valueType == ParameterValueType::SparseList)
        return stepDestination(value, delta, wrap);
    const int64_t minimum = range.minimum;
    const int64_t maximum = range.maximum;
    // 64 bits, because value + delta can pass the range of an int before it is bounded.
    const int64_t next = static_cast<int64_t>(value) + delta;
    if (wrap)
        return static_cast<int>(minimum + wrapped(next - minimum, maximum - minimum + 1));
    return static_cast<int>(next < minimum ? minimum : (next > maximum ? maximum : next));
}

// Walks to the next valid destination. The starting value must be valid, which stepValue has
// checked; the wrapping walk depends on it to end. Inside the range a refused position is passed
// by repeating the same delta, not by trying its neighbours.
int Parameter::stepDestination(int value, int delta, bool wrap) const
{
    const int64_t minimum = range.minimum;
    const int64_t maximum = range.maximum;
    const int64_t span = maximum - minimum + 1;
    int64_t v = value;
    if (wrap)
    {
        // The walk round the range comes back to the starting value at the latest.
        do
            v = minimum + wrapped(v + delta - minimum, span);
        while (! isValidValue(static_cast<int>(v)));
        return static_cast<int>(v);
    }
    // Past either end the walk turns back one step at a time; a move far past
    // an end is brought back within the range in one go, to the position the
    // single steps would reach.
    int64_t step = delta;
    // After a turn the walk uses the row's own step, however large delta was, so that it does not
    // leap over valid values near the end.
    const int64_t unit = range.step;
    for (;;)
    {
        // The move comes before the test, so the start itself is returned only if delta is 0 or
        // the walk turns back to it.
        v += step;
        if (v > maximum)
        {
            // Rounds the overshoot up to whole units: with a unit of 256 and a maximum of 32512, v
            // = 33024 is 512 too far, (512 + 255) / 256 gives 2, and v becomes 32512. Rounding
            // down could leave v still outside.
            v -= (v - maximum + unit - 1) / unit * unit;
            step = -unit;
        }
        else if (v < minimum)
        {
            v += (minimum - v + unit - 1) / unit * unit;
            step = unit;
        }
        if (isValidValue(static_cast<int>(v)))
            return static_cast<int>(v);
    }
}

const std::vector<Parameter>& parameterTable()
{
    // A function-local static is initialised once even when several threads call at the same
    // moment; afterwards the table is only read.
    static const std::vector<Parameter> table = buildTable();
    return table;
}

const Parameter& getParameter(int index)
{
    const auto& table = parameterTable();
    return table[index < 0 || index >= kParameterCount ? 0 : static_cast<size_t>(index)];
}

const std::map<int, int>& presetWordToParameterMap()
{
    static const std::map<int, int> map = [] {
        // -1, the word of an unstored entry, leads to entry 0.
        std::map<int, int> words{{-1, 0}};
        for (const auto& entry : parameterTable())
            if (entry.getStorage() == ParameterStorage::Preset)
                words.emplace(entry.getRecordWord(), entry.getIndex());
        return words;
    }();
    return map;
}

// Throws std::out_of_range for a word that no row holds, such as 116 to 126;
// parameterOfPresetIndex answers 0 for the same words.
int presetWordToParameter(int word)
{
    return presetWordToParameterMap().at(word);
}

// Finds the entry for a protocol number: 43 gives 27, LFO 1's wave. The array starts at zero, so a
// number no row uses, such as 54, gives entry 0 without a report; one outside the array gives 0
// and is reported.
int getLogicalParamIdFromLqId(int lqId)
{
    static const std::array<int, kLqIdCount> byLqId = [] {
        std::array<int, kLqIdCount> inverse{};
        // Rows with number 0 would otherwise overwrite each other in one place. The highest number
        // in use, 384, must stay below kLqIdCount for the write to fit.
        for (const auto& entry : parameterTable())
            if (entry.getLqId() > 0)
                inverse[static_cast<size_t>(entry.getLqId())] = entry.getIndex();
        return inverse;
    }();
    if (lqId < 0 || lqId >= kLqIdCount)
    {
        foundation::printReport("getLogicalParamIdFromLqId(): invalid param!\n");
        return 0;
    }
    return byLqId[static_cast<size_t>(lqId)];
}

// Fills the word table once; it has to run before parameterOfPresetIndex can give real answers.
// call_once makes a second caller wait until the first is done, and only the call that ran the
// body has first set, so the others report the extra call.
void buildParameterMaps()
{
    static std::once_flag once;
    bool first = false;
    std::call_once(once, [&first] {
        first = true;
        for (const auto& entry : parameterTable())
            if (entry.getStorage() == ParameterStorage::Preset)
                presetIndexTable[static_cast<size_t>(entry.getRecordWord())] = entry.getIndex();
        // Stored last and with release order, so that the acquire load in parameterOfPresetIndex
        // cannot see true with a half-filled table.
        mapsBuilt.store(true, std::memory_order_release);
    });
    if (! first)
        foundation::printReport("Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
}

// Gives entry 0 for any word before the maps are built, so a missing call to buildParameterMaps
// shows up as that entry. Once they are built, word 113 gives 14, the analog mode.
int parameterOfPresetIndex(int word)
{
    if (! mapsBuilt.load(std::memory_order_acquire) || word < 0 || word >= kPresetWordCount)
        return 0;
    return presetIndexTable[static_cast<size_t>(word)];
}
} // namespace linqora::solvenarfx::Solvenar
