/*
 * Holds the fixed description of each parameter and turns raw values into text or into the next
 * value. buildParameterTable() makes 103 rows in three runs: control inputs at 0 to 10, preset
 * words at 11 to 57 and settings at 58 to 102; each row carries its own text and validity
 * callbacks. The table is built once, at first use, and shared from then on. Lookups lead to a row
 * from its table index, a preset device number or a protocol id, and row 0 is the "Error" row that
 * stands for no parameter.
 */
#include "models/solvenar/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "models/solvenar/model/data/ParameterTexts.h"
#include "models/solvenar/model/shared/ValueTexts.h"

#include <array>
#include <cstdint>
#include <utility>

namespace linqora::solvenar::Solvenar
{
namespace
{
constexpr int no = -1; // no controller, no device number

constexpr int Bipolar = ParameterType::Bipolar;
constexpr int Destination = ParameterType::Destination;
constexpr int List = ParameterType::List;
constexpr int Unipolar = ParameterType::Unipolar;
constexpr int Toggle = ParameterType::Toggle;

constexpr bool highRes = true; // the preset rows with a fine controller
constexpr bool plain = false;

// Device numbers count in units of two, so neighbouring preset words touch without overlapping:
// number 5 has offset 10 and width 2, and number 6 begins at 12.
constexpr int kPresetWordWidth = 2;
// Twice the spacing of one device number, which is why the settings rows use even numbers only:
// number 94 has offset 188 and ends where number 96 begins, at 192. An odd number would overlap
// its neighbour.
constexpr int kSettingsValueWidth = 4;

// Changes the letters a to z only, whatever the locale; digits, signs and bytes outside ASCII pass
// through. "Dry/Wet Mix" becomes "DRY/WET MIX".
std::string upperCase(std::string text)
{
    for (auto& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Looks for one letter in a zero-terminated list. "-" needs no special case, as no caller asks for
// that character.
bool hasFlag(const char* flags, char flag)
{
    for (const char* c = flags; *c != '\0'; ++c)
        if (*c == flag)
            return true;
    return false;
}

// A control input has no device number and no place in a record, so offset and width are 0. It
// belongs to no group and can't be the target of a modulation source.
Parameter controlRow(int index, const char* name, const char* shortName, int type, int minimum, int maximum,
                     int defaultValue, int step, int largeStep, int ccCoarse, int ccFine, int midiController,
                     int protocolId, ParameterTexts texts)
{
    return Parameter(ParameterKind::ControlInput, index, no, 0, 0, type,
                     ParameterRange{minimum, maximum, defaultValue, step, largeStep}, false,
                     MidiControllerPair{static_cast<int16_t>(ccCoarse), static_cast<int16_t>(ccFine)},
                     midiController, protocolId, false, false, false, name, shortName, "", std::move(texts.text),
                     std::move(texts.preciseText), std::move(texts.validity));
}

// `flags` lists the sources that may target the row: L LFO, E envelope, I
// control input ("-" for none).
Parameter presetRow(int index, int deviceNumber, int protocolId, const char* name, const char* shortName,
                    const char* group, int type, int minimum, int maximum, int defaultValue, int step, int largeStep,
                    bool highResolution, int ccCoarse, int ccFine, const char* flags, ParameterTexts texts)
{
    // The record offset follows from the device number and isn't a column, so a wrong device
    // number also moves the place in the record. The coarse controller is passed twice, in the
    // pair and as the single controller.
    return Parameter(ParameterKind::Preset, index, deviceNumber, 2 * deviceNumber, kPresetWordWidth, type,
                     ParameterRange{minimum, maximum, defaultValue, step, largeStep}, highResolution,
                     MidiControllerPair{static_cast<int16_t>(ccCoarse), static_cast<int16_t>(ccFine)}, ccCoarse,
                     protocolId, hasFlag(flags, 'L'), hasFlag(flags, 'E'), hasFlag(flags, 'I'), name, shortName,
                     group, std::move(texts.text), std::move(texts.preciseText), std::move(texts.validity));
}

Parameter settingsRow(int index, int deviceNumber, int protocolId, const char* name, const char* shortName, int type,
                      int minimum, int maximum, int defaultValue, int step, int largeStep, ParameterTexts texts)
{
    // A settings value has no MIDI controller of its own, no fine resolution and no group, and no
    // source can target it.
    return Parameter(ParameterKind::Settings, index, deviceNumber, 2 * deviceNumber, kSettingsValueWidth, type,
                     ParameterRange{minimum, maximum, defaultValue, step, largeStep}, false,
                     MidiControllerPair{kNoController, kNoController}, no, protocolId, false, false, false, name,
                     shortName, "", std::move(texts.text), std::move(texts.preciseText), std::move(texts.validity));
}

// The callbacks by row kind, named as the rows use them.
ParameterTexts coarse(int minimum, int maximum)
{
    // The same writer is given for both texts, so getText() and getPreciseText() agree on such a
    // row.
    return numericTexts(writeCoarseText, writeCoarseText, minimum, maximum);
}
ParameterTexts coarsePrecise(int minimum, int maximum)
{
    // Here the two texts differ. In the table the Precise variants go with the highRes rows, so a
    // row that changes its resolution needs its flag, its fine controller and its callback changed
    // together.
    return numericTexts(writeCoarseText, writePreciseText, minimum, maximum);
}
ParameterTexts centred(int minimum, int maximum)
{
    return numericTexts(writeCentredCoarseText, writeCentredCoarseText, minimum, maximum);
}
ParameterTexts centredPrecise(int minimum, int maximum)
{
    return numericTexts(writeCentredCoarseText, writeCentredPreciseText, minimum, maximum);
}
ParameterTexts halfSteps(int minimum, int maximum)
{
    // The half-step rows run from 0 to 0x7F80 in steps of 0x80, which makes 256 positions where
    // the whole-step rows have 128.
    return numericTexts(writeCentredHalfStepCoarseText, writeCentredHalfStepCoarseText, minimum, maximum);
}
ParameterTexts halfStepsPrecise(int minimum, int maximum)
{
    return numericTexts(writeCentredHalfStepCoarseText, writeCentredHalfStepPreciseText, minimum, maximum);
}
ParameterTexts tempo(int minimum, int maximum)
{
    return numericTexts(writeTempoText, writeTempoText, minimum, maximum);
}
ParameterTexts integer(int minimum, int maximum)
{
    return numericTexts(writeIntegerText, writeIntegerText, minimum, maximum);
}

// Rows must be added in the order of their index column. getParameter() finds a row by its
// position, while the protocol lookup hands out the index stored in the row, so the two have to be
// equal.
std::vector<Parameter> buildParameterTable()
{
    // The sets of destinations that the three sources may choose from: envelope rows use E, LFO
    // rows L and the control input rows I.
    const auto& E = kEnvelopeDestinations;
    const auto& L = kLfoDestinations;
    const auto& I = kControlInputDestinations;

    std::vector<Parameter> table;
    // kParameterCount has to equal the number of rows added below, because getParameter() checks
    // against it and not against the size of the vector.
    table.reserve(kParameterCount);
    // Control inputs. Columns: index, name, short name, type, minimum, maximum,
    // default, step, large step, MIDI CC coarse and fine, MIDI controller,
    // protocol id, callbacks. Rows 1..4 hold the controllers no parameter may
    // take: data entry, NRPN number, all sound off, reset all controllers.
    table.push_back(controlRow(0, "Error", "ERR", Unipolar, 0, 0, 0, 0x100, 0x800, -1, -1, -1, 0, zeroOnlyTexts()));
    // The range is 0 to 0, and there is no single controller and no protocol id, so this row and
    // the next three reserve their controllers without offering a value to set.
    table.push_back(controlRow(1, "Error", "ERR", Unipolar, 0, 0, 0, 0x100, 0x800, 6, 38, -1, 0, zeroOnlyTexts()));
    table.push_back(controlRow(2, "Error", "ERR", Unipolar, 0, 0, 0, 0x100, 0x800, 99, 98, -1, 0, zeroOnlyTexts()));
    table.push_back(controlRow(3, "Error", "ERR", Unipolar, 0, 0, 0, 0x100, 0x800, 120, -1, -1, 0, zeroOnlyTexts()));
    table.push_back(controlRow(4, "Error", "ERR", Unipolar, 0, 0, 0, 0x100, 0x800, 121, -1, -1, 0, zeroOnlyTexts()));
    // Steps of 0x100 up to 0x7F00 give 128 positions, as many as a 7-bit controller has: position
    // 127 is 0x7F00.
    table.push_back(controlRow(5, "Control Voltage A", "CV A", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, 1, 33, 1, 10, coarse(0, 0x7F00)));
    table.push_back(controlRow(6, "Control Voltage B", "CV B", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, 2, 34, 2, 11, coarse(0, 0x7F00)));
    table.push_back(controlRow(7, "Expression A", "EXPR A", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, 3, 35, 3, 12, coarse(0, 0x7F00)));
    table.push_back(controlRow(8, "Expression B", "EXPR B", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, 4, 36, 4, 13, coarse(0, 0x7F00)));
    // Just two positions, 0 and 0x100. The large step of 0x800 is wider than the range, so without
    // wrap it ends on one of the two limits.
    table.push_back(controlRow(9, "Footswitch A", "FSW A", Unipolar, 0, 0x100, 0, 0x100, 0x800, 64, -1, 64, 14, coarse(0, 0x100)));
    table.push_back(controlRow(10, "Footswitch B", "FSW B", Unipolar, 0, 0x100, 0, 0x100, 0x800, 65, -1, 65, 15, coarse(0, 0x100)));

    // Preset words. Columns: index, device number, protocol id, name, short
    // name, group, type, minimum, maximum, default, step, large step, high
    // resolution, MIDI CC coarse and fine, targeted by, callbacks.
    table.push_back(presetRow(11, 0, 0, "None", "None", "META", Bipolar, 0, 0, 0, 0x100, 0x800, plain, -1, -1, "LEI", zeroOnlyTexts()));
    // Lists among the preset words count in steps of 0x100 too, so 0 to 0x700 is eight entries.
    // The settings lists further down count in ones.
    table.push_back(presetRow(12, 1, 20, "Circuit Type", "Circ", "Amp", List, 0, 0x700, 0, 0x100, 0x800, plain, 70, -1, "-", wordListTexts(kCircuitTypeTexts, 0, 0x700)));
    table.push_back(presetRow(13, 2, 21, "Drive", "Drive", "Amp", Unipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, highRes, 12, 37, "LEI", coarsePrecise(0, 0x7F00)));
    table.push_back(presetRow(14, 3, 22, "Wet Level", "Wet", "Amp", Unipolar, 0, 0x7F00, 0x7F00, 0x100, 0x800, highRes, 11, 38, "LEI", coarsePrecise(0, 0x7F00)));
    table.push_back(presetRow(15, 4, 23, "Dry/Wet Mix", "Dry/Wet", "Amp", Bipolar, 0, 0x7F00, 0x7F00, 0x100, 0x800, highRes, 8, 39, "LEI", centredPrecise(0, 0x7F00)));
    table.push_back(presetRow(16, 5, 24, "Preset Vol", "Vol", "Amp", Unipolar, 0, 0x7F00, 0x6400, 0x100, 0x800, plain, 7, -1, "LEI", coarse(0, 0x7F00)));
    table.push_back(presetRow(17, 10, 25, "EQ Low", "Eq Lo", "EQ", Bipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, highRes, 9, 40, "LEI", centredPrecise(0, 0x7F00)));
    table.push_back(presetRow(18, 11, 26, "EQ High", "Eq Hi", "EQ", Bipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, highRes, 10, 41, "LEI", centredPrecise(0, 0x7F00)));
    table.push_back(presetRow(19, 12, 27, "Filter Type", "Type", "Filter", List, 0, 0xD00, 0x100, 0x100, 0x800, plain, 80, -1, "-", wordListTexts(kFilterTypeTexts, 0, 0xD00)));
    table.push_back(presetRow(20, 13, 28, "Filter Freq", "Freq", "Filter", Unipolar, 0, 0x7F00, 0x7F00, 0x100, 0x800, highRes, 74, 42, "LEI", coarsePrecise(0, 0x7F00)));
    table.push_back(presetRow(21, 15, 29, "Filter Reso", "Reso", "Filter", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, highRes, 71, 43, "LEI", coarsePrecise(0, 0x7F00)));
    table.push_back(presetRow(22, 16, 30, "Filter Dirt", "Dirt", "Filter", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, plain, 13, -1, "LEI", coarse(0, 0x7F00)));
    // Zero depth is 0x4000, with 128 half steps below it and 127 above, hence the maximum of
    // 0x7F80. The flags leave out E, so the envelope can't target this row, while the LFO and the
    // control inputs can.
    table.push_back(presetRow(23, 20, 31, "Filter Env", "Env", "Filter", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, highRes, 14, 44, "LI", halfStepsPrecise(0, 0x7F80)));
    table.push_back(presetRow(24, 29, 32, "Filter LFO", "LFO", "Filter", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, highRes, 15, 45, "LEI", halfStepsPrecise(0, 0x7F80)));
    table.push_back(presetRow(25, 17, 33, "Trig Level", "Trig", "Env", Unipolar, 0, 0x7F00, 0x7F00, 0x100, 0x800, highRes, 16, 46, "I", coarsePrecise(0, 0x7F00)));
    table.push_back(presetRow(26, 18, 34, "Env Attack", "Atk", "Env", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, plain, 73, -1, "I", coarse(0, 0x7F00)));
    table.push_back(presetRow(27, 19, 35, "Env Release", "Rel", "Env", Unipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, plain, 72, -1, "I", coarse(0, 0x7F00)));
    table.push_back(presetRow(28, 21, 36, "Env Base", "Base", "Env", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, plain, 17, -1, "I", coarse(0, 0x7F00)));
    table.push_back(presetRow(29, 22, 37, "Env Width", "Width", "Env", Unipolar, 0, 0x7F00, 0x7F00, 0x100, 0x800, plain, 18, -1, "I", coarse(0, 0x7F00)));
    // The large step is 0x2A00, or 42 positions, and 0 to 0x7D00 holds 126, so it jumps between
    // three blocks of 42. From the default 0x5400 (84) one large step down gives 0x2A00 (42), and
    // the next gives 0.
    table.push_back(presetRow(30, 25, 38, "Env Mode", "Mode", "Env", Unipolar, 0, 0x7D00, 0x5400, 0x100, 0x2A00, plain, 19, -1, "-", coarse(0, 0x7D00)));
    // On a Destination row the callback decides which values are accepted, and nextValue() has to
    // search for one instead of simply adding.
    table.push_back(presetRow(31, 23, 39, "Env Dest1", "Dest1", "Env", Destination, 0, 0x7F00, 0x200, 0x100, 0x800, plain, 75, -1, "I", destinationTexts(E)));
    table.push_back(presetRow(32, 24, 40, "Env Depth1", "Depth1", "Env", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, highRes, 20, 47, "I", halfStepsPrecise(0, 0x7F80)));
    table.push_back(presetRow(33, 35, 41, "Env Dest2", "Dest2", "Env", Destination, 0, 0x7F00, 0xF00, 0x100, 0x800, plain, 76, -1, "I", destinationTexts(E)));
    table.push_back(presetRow(34, 36, 42, "Env Depth2", "Depth2", "Env", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, plain, 21, -1, "I", halfSteps(0, 0x7F80)));
    table.push_back(presetRow(35, 26, 43, "LFO Wave", "Wave", "LFO", List, 0, 0x600, 0, 0x100, 0x800, plain, 83, -1, "EI", wordListTexts(kLfoWaveTexts, 0, 0x600)));
    table.push_back(presetRow(36, 27, 44, "LFO Speed", "Speed", "LFO", Bipolar, 0, 0x7F00, 0x6000, 0x100, 0x800, plain, 22, -1, "EI", centred(0, 0x7F00)));
    table.push_back(presetRow(37, 28, 45, "LFO Mult", "Mult", "LFO", List, 0, 0x1700, 0x300, 0x100, 0x800, plain, 23, -1, "EI", wordListTexts(kLfoMultiplierTexts, 0, 0x1700)));
    table.push_back(presetRow(38, 30, 46, "LFO Fade", "Fade", "LFO", Bipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, plain, 24, -1, "EI", centred(0, 0x7F00)));
    table.push_back(presetRow(39, 31, 47, "LFO Mode", "Mode", "LFO", List, 0, 0x400, 0, 0x100, 0x800, plain, 25, -1, "EI", wordListTexts(kLfoModeTexts, 0, 0x400)));
    table.push_back(presetRow(40, 34, 48, "LFO Start", "Start", "LFO", Unipolar, 0, 0x7F00, 0, 0x100, 0x800, plain, 26, -1, "EI", coarse(0, 0x7F00)));
    table.push_back(presetRow(41, 32, 49, "LFO Dest1", "Dest1", "LFO", Destination, 0, 0x7F00, 0x400, 0x100, 0x800, plain, 77, -1, "EI", destinationTexts(L)));
    table.push_back(presetRow(42, 33, 50, "LFO Depth1", "Depth1", "LFO", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, highRes, 27, 48, "EI", halfStepsPrecise(0, 0x7F80)));
    table.push_back(presetRow(43, 37, 51, "LFO Dest2", "Dest2", "LFO", Destination, 0, 0x7F00, 0xE00, 0x100, 0x800, plain, 78, -1, "EI", destinationTexts(L)));
    table.push_back(presetRow(44, 38, 52, "LFO Depth2", "Depth2", "LFO", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, plain, 28, -1, "EI", halfSteps(0, 0x7F80)));
    // Device number 14 stands here at index 45, away from its neighbours 13 and 15 at 20 and 21.
    // The rows don't follow device numbers, so presetParameterIndex() must be used to get from one
    // to the other.
    table.push_back(presetRow(45, 14, 53, "Filter Pan", "FrqPan", "Filter", Bipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, highRes, 79, 49, "LEI", centredPrecise(0, 0x7F00)));
    table.push_back(presetRow(46, 39, 80, "CV A Dest", "CV A Dst", "Control In A", Destination, 0, 0x7F00, 0xD00, 0x100, 0x800, plain, 85, -1, "-", destinationTexts(I)));
    table.push_back(presetRow(47, 40, 81, "CV A Depth", "CV A Dep", "Control In A", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, plain, 86, -1, "-", halfSteps(0, 0x7F80)));
    table.push_back(presetRow(48, 41, 82, "Expr A Dest", "Expr A Dst", "Control In A", Destination, 0, 0x7F00, 0x1D00, 0x100, 0x800, plain, 87, -1, "-", destinationTexts(I)));
    table.push_back(presetRow(49, 42, 83, "Expr A Depth", "Expr A Dep", "Control In A", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, plain, 88, -1, "-", halfSteps(0, 0x7F80)));
    table.push_back(presetRow(50, 43, 84, "CV B Dest", "CV B Dst", "Control In B", Destination, 0, 0x7F00, 0x400, 0x100, 0x800, plain, 89, -1, "-", destinationTexts(I)));
    table.push_back(presetRow(51, 44, 85, "CV B Depth", "CV B Dep", "Control In B", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, plain, 90, -1, "-", halfSteps(0, 0x7F80)));
    table.push_back(presetRow(52, 45, 86, "Expr B Dest", "Expr B Dst", "Control In B", Destination, 0, 0x7F00, 0x1400, 0x100, 0x800, plain, 91, -1, "-", destinationTexts(I)));
    table.push_back(presetRow(53, 46, 87, "Expr B Depth", "Expr B Amt", "Control In B", Bipolar, 0, 0x7F80, 0x4000, 0x80, 0x400, plain, 92, -1, "-", halfSteps(0, 0x7F80)));
    // The four gate rows have no controller and protocol id 0. They can be reached by index or
    // device number, but getLogicalParamIdFromLqId() never returns them.
    table.push_back(presetRow(54, 6, 0, "Threshold", "Thr", "Gate", Unipolar, 0, 0x7F00, 0x800, 0x100, 0x800, plain, -1, -1, "-", coarse(0, 0x7F00)));
    table.push_back(presetRow(55, 7, 0, "Hold", "Hold", "Gate", Unipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, plain, -1, -1, "-", coarse(0, 0x7F00)));
    table.push_back(presetRow(56, 8, 0, "Release", "Rel", "Gate", Unipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, plain, -1, -1, "-", coarse(0, 0x7F00)));
    table.push_back(presetRow(57, 9, 0, "Range", "Range", "Gate", Unipolar, 0, 0x7F00, 0x4000, 0x100, 0x800, plain, -1, -1, "-", coarse(0, 0x7F00)));

    // Settings values. Columns: index, device number, protocol id, name, short
    // name, type, minimum, maximum, default, step, large step, callbacks.
    table.push_back(settingsRow(58, 0, 200, "Active", "Active", Toggle, 0, 1, 0, 1, 8, toggleTexts()));
    // Settings have a device numbering of their own, which overlaps that of the preset words, so a
    // number means little without the row's kind.
    table.push_back(settingsRow(59, 94, 201, "FX on Channels", "FX on Channels", List, 0, 2, 0, 1, 8, listTexts(kEffectChannelTexts, 0, 2)));
    table.push_back(settingsRow(60, 2, 100, "Active At Start", "Active At Start", Toggle, 0, 1, 1, 1, 8, toggleTexts()));
    table.push_back(settingsRow(61, 4, 101, "Internal Tempo", "Internal Tempo", Unipolar, 3600, 36000, 14400, 120, 1440, tempo(3600, 36000)));
    // -1 lies inside the range and is the default, so the range holds 129 values. Stepping up by
    // one from 127 with wrap gives -1, not 0.
    table.push_back(settingsRow(62, 6, 102, "Active Preset Slot", "Preset Slot", Bipolar, -1, 127, -1, 1, 8, integer(-1, 127)));
    table.push_back(settingsRow(63, 8, 103, "Analog Input Sensitivity", "Input Sensitivity", List, 0, 3, 2, 1, 8, listTexts(kInputSensitivityTexts, 0, 3)));
    table.push_back(settingsRow(64, 10, 104, "Noise Gate Mode", "Gate Mode", List, 0, 1, 0, 1, 8, listTexts(kNoiseGateModeTexts, 0, 1)));
    table.push_back(settingsRow(65, 12, 105, "Analog In/Out", "Analog In/Out", List, 0, 4, 0, 1, 8, listTexts(kAnalogInOutTexts, 0, 4)));
    table.push_back(settingsRow(66, 14, 106, "Knob Mode", "Knob Mode", List, 0, 1, 0, 1, 8, listTexts(kKnobModeTexts, 0, 1)));
    table.push_back(settingsRow(67, 16, 107, "Turbo Speed", "Turbo Speed", List, 0, 11, 0, 1, 8, listTexts(kTurboSpeedTexts, 0, 11)));
    // The range starts at -1, which can't index an array, so this row takes the shifted list; -1
    // to 15 needs 17 texts.
    table.push_back(settingsRow(68, 18, 108, "MIDI Channel", "MIDI Channel", List, -1, 15, 0, 1, 8, shiftedListTexts(kMidiChannelTexts, -1, 15)));
    table.push_back(settingsRow(69, 20, 109, "MIDI OUT Port Func", "OUT Port Func", List, 0, 2, 0, 1, 8, listTexts(kMidiPortFunctionTexts, 0, 2)));
    table.push_back(settingsRow(70, 22, 110, "MIDI THRU Port Func", "THRU Port Func", List, 0, 2, 0, 1, 8, listTexts(kMidiPortFunctionTexts, 0, 2)));
    table.push_back(settingsRow(71, 24, 111, "MIDI Input From", "Input From", List, 0, 3, 3, 1, 8, listTexts(kMidiRouteTexts, 0, 3)));
    table.push_back(settingsRow(72, 26, 112, "MIDI Output To", "Output To", List, 0, 3, 3, 1, 8, listTexts(kMidiRouteTexts, 0, 3)));
    table.push_back(settingsRow(73, 28, 113, "Parameter Output Mode", "Param Output", List, 0, 1, 1, 1, 8, listTexts(kParameterOutputModeTexts, 0, 1)));
    table.push_back(settingsRow(74, 30, 114, "MIDI Clock Receive", "Clock Receive", Toggle, 0, 1, 0, 1, 8, toggleTexts()));
    table.push_back(settingsRow(75, 32, 115, "MIDI Clock Send", "Clock Send", Toggle, 0, 1, 0, 1, 8, toggleTexts()));
    table.push_back(settingsRow(76, 34, 116, "Program Change Receive", "Prog Chg Receive", Toggle, 0, 1, 0, 1, 8, toggleTexts()));
    table.push_back(settingsRow(77, 36, 117, "Program Change Send", "Prog Chg Send", Toggle, 0, 1, 0, 1, 8, toggleTexts()));
    table.push_back(settingsRow(78, 38, 118, "Parameter Input Enabled", "Param Input", Toggle, 0, 1, 0, 1, 8, toggleTexts()));
    table.push_back(settingsRow(79, 40, 119, "Note Input Enabled", "Note Input", Toggle, 0, 1, 0, 1, 8, toggleTexts()));
    table.push_back(settingsRow(80, 42, 120, "Encoder Destination", "Encoder Dest", List, 0, 1, 0, 1, 8, listTexts(kEncoderDestinationTexts, 0, 1)));
    table.push_back(settingsRow(81, 44, 121, "Control Mode", "Control Mode", List, 0, 3, 0, 1, 8, listTexts(kControlModeTexts, 0, 3)));
    table.push_back(settingsRow(82, 46, 122, "CV Zero Level", "CV Zero Level", Bipolar, -5500, 5500, 0, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(83, 48, 123, "CV Max Level", "CV Max Level", Bipolar, -5500, 5500, 5000, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(84, 50, 124, "Expr Up Level", "Expr Up Level", Bipolar, -5500, 5500, 0, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(85, 52, 125, "Expr Down Level", "Expr Down Level", Bipolar, -5500, 5500, 5000, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(86, 54, 126, "Footswitch Up Level", "FootSw Up Level", Bipolar, -5500, 5500, 0, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(87, 56, 127, "Footswitch Down Level", "FootSw Down Lev", Bipolar, -5500, 5500, 5000, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(88, 58, 128, "Footswitch Dest", "FootSw Dest", List, 0, 5, 0, 1, 8, listTexts(kFootswitchDestinationTexts, 0, 5)));
    // From here to index 96 the eight rows starting at 81 repeat with the same names, ranges and
    // defaults; only device numbers (+16) and protocol ids (+8) differ. A name therefore doesn't
    // identify a row, and a change to one set usually belongs in both.
    table.push_back(settingsRow(89, 60, 129, "Control Mode", "Control Mode", List, 0, 3, 0, 1, 8, listTexts(kControlModeTexts, 0, 3)));
    table.push_back(settingsRow(90, 62, 130, "CV Zero Level", "CV Zero Level", Bipolar, -5500, 5500, 0, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(91, 64, 131, "CV Max Level", "CV Max Level", Bipolar, -5500, 5500, 5000, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(92, 66, 132, "Expr Up Level", "Expr Up Level", Bipolar, -5500, 5500, 0, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(93, 68, 133, "Expr Down Level", "Expr Down Level", Bipolar, -5500, 5500, 5000, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(94, 70, 134, "Footswitch Up Level", "FootSw Up Level", Bipolar, -5500, 5500, 0, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(95, 72, 135, "Footswitch Down Level", "FootSw Down Lev", Bipolar, -5500, 5500, 5000, 1, 8, integer(-5500, 5500)));
    table.push_back(settingsRow(96, 74, 136, "Footswitch Dest", "FootSw Dest", List, 0, 5, 0, 1, 8, listTexts(kFootswitchDestinationTexts, 0, 5)));
    table.push_back(settingsRow(97, 76, 137, "USB Mode", "USB Mode", List, 0, 2, 1, 1, 8, listTexts(kUsbModeTexts, 0, 2)));
    table.push_back(settingsRow(98, 100, 138, "USB to Main", "USB to Main", List, 0, 3, 0, 1, 8, listTexts(kUsbToMainGainTexts, 0, 3)));
    table.push_back(settingsRow(99, 102, 139, "USB CC Mode", "USB CC Mode", List, 0, 3, 0, 1, 8, listTexts(kUsbCcModeTexts, 0, 3)));
    table.push_back(settingsRow(100, 104, 140, "FX to USB", "FX to USB", List, 0, 5, 5, 1, 8, listTexts(kFxToUsbGainTexts, 0, 5)));
    // Protocol id 0 keeps this row and the next out of the protocol lookup, as with the gate rows.
    table.push_back(settingsRow(101, 96, 0, "Input Channels", "Input Channels", List, 0, 2, 2, 1, 8, listTexts(kChannelCountTexts, 0, 2)));
    table.push_back(settingsRow(102, 98, 0, "Output Channels", "Output Channels", List, 0, 2, 2, 1, 8, listTexts(kChannelCountTexts, 0, 2)));
    return table;
}

// The remainder of a in 0 .. n - 1.
int64_t wrapped(int64_t a, int64_t n)
{
    // The % operator keeps the sign of the left side: -1 % 129 is -1, and adding n turns it into
    // 128. n must be greater than 0.
    const int64_t r = a % n;
    return r < 0 ? r + n : r;
}
} // namespace

// The upper-case copies are made from this->name and its fellows, since the arguments of the same
// names have already been moved from. Members are initialized in the order the class declares
// them, not in the order listed here, so the plain names must be declared ahead of their
// upper-case forms.
Parameter::Parameter(int kind, int index, int deviceNumber, int recordOffset, int recordWidth, int type,
                     const ParameterRange& range, bool highResolution, MidiControllerPair midiControllers,
                     int midiController, int protocolId, bool lfoDestination, bool envelopeDestination,
                     bool controlInputDestination, std::string name, std::string shortName, std::string groupName,
                     TextFunction textFunction, TextFunction preciseTextFunction, ValidityFunction validityFunction)
    : kind(kind)
    , index(index)
    , deviceNumber(deviceNumber)
    , recordOffset(recordOffset)
    , recordWidth(recordWidth)
    , type(type)
    , range(range)
    , highResolution(highResolution)
    , midiControllers(midiControllers)
    , midiController(midiController)
    , protocolId(protocolId)
    , lfoDestination(lfoDestination)
    , envelopeDestination(envelopeDestination)
    , controlInputDestination(controlInputDestination)
    , name(std::move(name))
    , shortName(std::move(shortName))
    , groupName(std::move(groupName))
    , nameUpperCase(upperCase(this->name))
    , shortNameUpperCase(upperCase(this->shortName))
    , groupNameUpperCase(upperCase(this->groupName))
    , textFunction(std::move(textFunction))
    , preciseTextFunction(std::move(preciseTextFunction))
    , validityFunction(std::move(validityFunction))
{
}

int Parameter::getIndex() const { return index; }
int Parameter::getDeviceNumber() const { return deviceNumber; }
int Parameter::getKind() const { return kind; }
int Parameter::getType() const { return type; }
// Returns a copy, so a caller can't change the limits of the shared table row.
ParameterRange Parameter::getRange() const { return range; }
bool Parameter::isHighResolution() const { return highResolution; }
std::string Parameter::getShortName() const { return shortName; }
std::string Parameter::getName() const { return name; }
std::string Parameter::getGroupName() const { return groupName; }
std::string Parameter::getShortNameUpperCase() const { return shortNameUpperCase; }
std::string Parameter::getNameUpperCase() const { return nameUpperCase; }
std::string Parameter::getGroupNameUpperCase() const { return groupNameUpperCase; }
MidiControllerPair Parameter::getMidiControllers() const { return midiControllers; }
int Parameter::getMidiController() const { return midiController; }
// Asks the row's callback and not the range. A destination can therefore be refused although it
// lies between minimum and maximum, and both textOf() and nextValue() depend on this answer.
bool Parameter::isValid(int value) const { return validityFunction(value); }
bool Parameter::isLfoDestination() const { return lfoDestination; }
bool Parameter::isEnvelopeDestination() const { return envelopeDestination; }
bool Parameter::isControlInputDestination() const { return controlInputDestination; }
int Parameter::getProtocolId() const { return protocolId; }
int Parameter::getRecordOffset() const { return recordOffset; }
int Parameter::getRecordWidth() const { return recordWidth; }

// length is the room given to the writer, in characters, and thereby the longest text a valid
// value can yield.
std::string Parameter::getText(int value, uint64_t length) const
{
    return textOf(textFunction, value, length);
}

// Differs from getText() only on rows whose callbacks were made with two different writers.
std::string Parameter::getPreciseText(int value, uint64_t length) const
{
    return textOf(preciseTextFunction, value, length);
}

std::string Parameter::textOf(const TextFunction& function, int value, uint64_t length) const
{
    // Checked before the writer is called, so a writer never sees a value the row refuses. "ERR"
    // is returned whole, even if length is smaller than 3.
    if (! isValid(value))
        return "ERR";
    // Filled with zeros up front, so the search below finds the end of the text when the writer
    // leaves part of the buffer untouched. If no zero is left, the whole buffer is the text.
    std::string buffer(length, '\0');
    function(buffer.data(), length, value);
    const auto end = buffer.find('\0');
    if (end != std::string::npos)
        buffer.resize(end);
    return buffer;
}

// Moves value by delta and keeps the result acceptable. Plain types add, then clamp or wrap;
// destinations are searched, because their accepted values have gaps.
int Parameter::nextValue(int value, int delta, bool wrap) const
{
    // From a value the row doesn't accept there is nothing to step from, so the default comes back
    // and delta is ignored.
    if (! isValid(value))
        return range.defaultValue;
    // 64-bit throughout: an int value plus an int delta can't overflow here before it is limited.
    const int64_t minimum = range.minimum;
    const int64_t maximum = range.maximum;
    const int64_t count = maximum - minimum + 1;
    if (type != ParameterType::Destination)
    {
        const int64_t v = static_cast<int64_t>(value) + delta;
        // Wraps on the distance from the minimum, so ranges below zero work too. Preset slot 127
        // plus 1 is 128, its distance from -1 is 129, 129 % 129 is 0, and the result is -1.
        if (wrap)
            return static_cast<int>(minimum + wrapped(v - minimum, count));
        // Without wrap the value stops at the limit: Drive at 0x7F00 plus 0x100 stays at 0x7F00.
        return static_cast<int>(v < minimum ? minimum : (v > maximum ? maximum : v));
    }
    // A destination: on to the next value it accepts. With wrap the walk goes
    // round the range and at the latest comes back to the starting value;
    // without, it turns back one step at a time at either end.
    int64_t v = value;
    int64_t step = delta;
    if (wrap)
    {
        // The step is taken before the test, so the starting value is returned only after the walk
        // has come round to it, or at once when delta is 0. wrapped() keeps v inside the range,
        // which makes the cast to int harmless.
        do
            v = minimum + wrapped(v + step - minimum, count);
        while (! isValid(static_cast<int>(v)));
        return static_cast<int>(v);
    }
    for (;;)
    {
        v += step;
        // Without wrap v may leave the range, and with a large delta even the range of int, so the
        // limits are tested before the cast; otherwise a truncated number could pass as valid.
        if (v >= INT32_MIN && v <= INT32_MAX && isValid(static_cast<int>(v)))
            return static_cast<int>(v);
        // Past the end the walk turns and goes on by the row's own step, whatever delta was, so it
        // looks at the values a larger delta jumped over. From 0x7800 with delta 0x800 it reaches
        // 0x8000; if that is refused, 0x7F00 is tried next, then 0x7E00. Back inside the range the
        // new direction is kept.
        if (v > maximum)
            step = -range.step;
        else if (v < minimum)
            step = range.step;
    }
}

// Built at the first call, which C++ makes safe for several threads at once, and unchanged
// afterwards. References to rows stay good until the program's statics are destroyed.
const std::vector<Parameter>& parameterTable()
{
    static const std::vector<Parameter> table = buildParameterTable();
    return table;
}

// Never fails: an index outside the table gives row 0, the "Error" row. A caller that must notice
// this can check getIndex() for 0.
const Parameter& getParameter(int tableIndex)
{
    const auto& table = parameterTable();
    if (tableIndex < 0 || tableIndex >= kParameterCount)
        return table[0];
    return table[static_cast<size_t>(tableIndex)];
}

// Written out by hand, so it has to be kept in step with the index and device number columns of
// the preset rows. Settings numbers are not in it. The key -1, used for no device number, leads to
// the "Error" row.
const std::map<int, int>& presetParameterIndex()
{
    // Device number to table index, in device-number order.
    static const std::map<int, int> index{
        {-1, 0},  {0, 11},  {1, 12},  {2, 13},  {3, 14},  {4, 15},  {5, 16},  {6, 54},  {7, 55},  {8, 56},
        {9, 57},  {10, 17}, {11, 18}, {12, 19}, {13, 20}, {14, 45}, {15, 21}, {16, 22}, {17, 25}, {18, 26},
        {19, 27}, {20, 23}, {21, 28}, {22, 29}, {23, 31}, {24, 32}, {25, 30}, {26, 35}, {27, 36}, {28, 37},
        {29, 24}, {30, 38}, {31, 39}, {32, 41}, {33, 42}, {34, 40}, {35, 33}, {36, 34}, {37, 43}, {38, 44},
        {39, 46}, {40, 47}, {41, 48}, {42, 49}, {43, 50}, {44, 51}, {45, 52}, {46, 53},
    };
    return index;
}

// at() throws std::out_of_range for a number that isn't in the map, unlike the other two lookups,
// which fall back to 0. Only -1 to 46 may be passed.
int presetTableIndex(int deviceNumber)
{
    return presetParameterIndex().at(deviceNumber);
}

// Gives the table index for a protocol id, for example 45 for id 53. The inverse is worked out
// once from the table itself, so a new row needs no second entry here.
int getLogicalParamIdFromLqId(int protocolId)
{
    // The inverse of the table's protocol-id column.
    static const std::array<int, kProtocolIdCount> byProtocolId = [] {
        // Starts as all zeros, so an id that no row uses leads to the "Error" row.
        std::array<int, kProtocolIdCount> inverse{};
        for (const auto& entry : parameterTable())
            if (entry.getProtocolId() > 0)
                inverse[static_cast<size_t>(entry.getProtocolId())] = entry.getIndex();
        return inverse;
    }();
    // Only an id outside the array is reported. An unused id within it, such as 16, also yields 0
    // but without a message.
    if (protocolId < 0 || protocolId >= kProtocolIdCount)
    {
        foundation::printReport("getLogicalParamIdFromLqId(): invalid param!\n");
        return 0;
    }
    return byProtocolId[static_cast<size_t>(protocolId)];
}
} // namespace linqora::solvenar::Solvenar
