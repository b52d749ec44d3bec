#pragma once

// The Solvenar parameter table's callbacks: which text and validity check
// each kind of row carries, the three modulation destination lists and the
// name of a destination value. The numeric formats and the lists of texts
// are the family's (models/solvenar/model/shared/ValueTexts.h).
//
// Stateless: the callbacks read only constant lists and the immutable table;
// any thread may call them.

#include "models/solvenar/model/data/ParameterTable.h"

#include <array>
#include <cstdint>
#include <span>

namespace linqora::solvenar::Solvenar
{
// Device numbers of the preset words each source may target; each list holds
// exactly the preset rows whose destination flag for that source is set.
inline constexpr std::array<int, 22> kEnvelopeDestinations{0,  2,  3,  4,  5,  10, 11, 13, 15, 16, 29,
                                                           26, 27, 28, 30, 31, 34, 32, 33, 37, 38, 14};
inline constexpr std::array<int, 13> kLfoDestinations{0, 2, 3, 4, 5, 10, 11, 13, 15, 16, 20, 29, 14};
inline constexpr std::array<int, 32> kControlInputDestinations{0,  2,  3,  4,  5,  10, 11, 13, 15, 16, 20,
                                                               29, 17, 18, 19, 21, 22, 23, 24, 35, 36, 26,
                                                               27, 28, 30, 31, 34, 32, 33, 37, 38, 14};

// Whether value / 256 (toward zero) is in the list: -255..-1 count as 0.
bool isDestinationInList(std::span<const int> list, int value);

// The name of the preset word that a destination value (device number x 256)
// points at: its long name when `length` is above 8, its short name
// otherwise, cut to length - 1 characters and NUL-padded to `length`. A
// device number no preset row has throws std::out_of_range; a value that
// passed the destination's check always has one.
void getDestinationName(char* buffer, uint64_t length, int value);

// A row's three callbacks.
struct ParameterTexts
{
    TextFunction text;
    TextFunction preciseText;
    ValidityFunction validity;
};

// The reserved rows and "None": "%d" of value / 256, and only 0 is legal.
ParameterTexts zeroOnlyTexts();
// Two numeric formats (ValueTexts.h), legal from minimum to maximum inclusive.
ParameterTexts numericTexts(void (*text)(char*, uint64_t, int), void (*preciseText)(char*, uint64_t, int),
                            int minimum, int maximum);
// The list's text at value >> 8, legal from minimum to maximum.
ParameterTexts wordListTexts(std::span<const char* const> list, int minimum, int maximum);
// The list's text at value, legal from minimum to maximum.
ParameterTexts listTexts(std::span<const char* const> list, int minimum, int maximum);
// The list's text at value + 1, legal from minimum to maximum.
ParameterTexts shiftedListTexts(std::span<const char* const> list, int minimum, int maximum);
// "F" for 0, "T" for any other value; every value is legal.
ParameterTexts toggleTexts();
// The destination's name for both texts, legal for the list's device numbers.
ParameterTexts destinationTexts(std::span<const int> list);
} // namespace linqora::solvenar::Solvenar
