#pragma once

// The Solvenar +FX parameter table's callbacks: the text rules (whole steps,
// two decimals, entries of text lists, names of modulation destinations),
// the checks, the +FX's own text lists and the five destination lists. The
// numeric formats and the lists the two Solvenar models share are in
// models/solvenar/model/shared/ValueTexts.h.
//
// Every formatter writes a NUL-terminated text of at most `size` bytes, the
// terminator included, cutting a longer text. Stateless: the callbacks read
// only constant lists and the immutable table; any thread.

#include "models/solvenarfx/model/data/ParameterTable.h"

#include <array>
#include <span>

namespace linqora::solvenarfx::Solvenar
{
// The +FX's own lists.
inline constexpr std::array<const char*, 2> kOffOnTexts{"OFF", "ON"};
inline constexpr std::array<const char*, 3> kMixingModeTexts{"SEND", "RETURN", "MIX"};
inline constexpr std::array<const char*, 8> kRatioTexts{"1.50", "2.00", "3.00", "4.00",
                                                        "6.00", "8.00", "16.00", "20.00"};
inline constexpr std::array<const char*, 1> kSidechainSourceTexts{"MAIN"};
inline constexpr std::array<const char*, 2> kStereoMonoTexts{"STEREO", "MONO"};
inline constexpr std::array<const char*, 5> kOutputGainTexts{"0dB", "+6dB", "+12dB", "+18dB", "+24dB"};
inline constexpr std::array<const char*, 3> kPageOrderTexts{"FLOW", "ALPHA", "FIXED"};

// The lists with one text per coarse value 0..127.
constexpr size_t kCoarseListSize = 128;
using CoarseList = std::span<const char* const, kCoarseListSize>;
CoarseList feedbackGainTexts();       // i x 200 / 128, "0" to "198"
CoarseList decayTimeTexts();          // "0" to "126", then "INF"
CoarseList makeupGainTexts();         // i x 24 / 127 dB to a tenth
CoarseList bandLevelTexts();          // "-INF", then 40 log10(i / 127) dB to a tenth
CoarseList crossoverFrequencyTexts(); // 50Hz to 8000Hz
CoarseList bitDepthTexts();           // 16.0 to 2.00

// The modulation sources in the order of their numbers.
enum class ModulationSource
{
    Lfo1 = 0,
    Lfo2 = 1,
    Lfo3 = 2,
    Envelope = 3,
    ControlInput = 4,
};

// The preset words a source may target: those of the preset entries whose
// flag for that source is set, in entry order; read from the table on first
// use.
std::span<const int> destinationList(ModulationSource source);

// Whether value / 256 (toward zero) is in the source's list.
bool isDestinationOf(ModulationSource source, int value);

// The label (size at most 8) or the name of the entry owning the preset word
// value / 256. A word without an entry throws std::out_of_range; a value
// that passed its destination check always has one.
void writeDestinationText(char* buffer, size_t size, int value);

// An entry's three callbacks.
struct ValueRules
{
    FormatFunction format;
    FormatFunction formatFine;
    CheckFunction check;
};

using NumericText = void (*)(char* buffer, uint64_t length, int value);

// Two numeric formats, acceptable from minimum to maximum inclusive.
ValueRules numericRules(NumericText format, NumericText formatFine, int minimum, int maximum);

// How a list entry's index follows from the value.
enum class ListIndex
{
    Coarse,  // value / 256
    Value,   // the value itself
    Shifted, // value + 1
    NonZero, // 1 for any value but 0; every value is acceptable
};
// A list's text, acceptable from minimum to maximum (NonZero: any value).
ValueRules listRules(std::span<const char* const> list, ListIndex index, int minimum, int maximum);

// The destination's text for both, acceptable for the source's words.
ValueRules destinationRules(ModulationSource source);
} // namespace linqora::solvenarfx::Solvenar
