/*
 * Converts coarse parameter values of old sound layouts, mostly by lookup in constant tables. Four
 * rows are written out; the 128 by 128 table for the new hold is computed during compilation from
 * a few known points, first along the hold axis within each known row, then along the attack axis
 * between those rows. The lookup functions check their indexes before touching a table and change
 * no state, so they can be called in any order.
 */
#include "models/pembrak/model/data/LegacyConversionTables.h"

#include <array>
#include <cstddef>

namespace linqora::pembrak
{
namespace
{
using Row = std::array<uint8_t, 128>;

// Scales by roughly 0.7 and never falls: 64 gives 45 and 127 gives 90, the largest result.
constexpr Row kLegacyParam26 = {
    0,  1,  1,  2,  3,  4,  4,  5,  6,  6,  7,  8,  8,  9,  10, 11, 11, 12, 13, 13, 14, 15, 16, 16, 17, 18,
    18, 19, 20, 21, 21, 22, 23, 23, 24, 25, 25, 26, 27, 28, 28, 29, 30, 30, 31, 32, 33, 33, 34, 35, 35, 36,
    37, 37, 38, 39, 40, 40, 41, 42, 42, 43, 44, 45, 45, 46, 47, 47, 48, 49, 49, 50, 51, 52, 52, 53, 54, 54,
    55, 56, 57, 57, 58, 59, 59, 60, 61, 62, 62, 63, 64, 64, 65, 66, 66, 67, 68, 69, 69, 70, 71, 71, 72, 73,
    74, 74, 75, 76, 76, 77, 78, 78, 79, 80, 81, 81, 82, 83, 83, 84, 85, 86, 86, 87, 88, 88, 89, 90};

// Keeps both ends but bends the middle: 1 gives 3, 10 stays 10, 64 gives 41 and 127 stays 127.
constexpr Row kEnvelopeTime = {
    0,  3,  4,  5,  6,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13,  13,  14,  14,  15,  15,  16,  16,  17,  17,
    18, 18, 19, 19, 20, 20, 21, 21, 22, 22, 23, 23, 24, 24, 25, 26, 26,  27,  27,  28,  28,  29,  30,  30,  31,  31,
    32, 33, 33, 34, 35, 35, 36, 37, 38, 38, 39, 40, 41, 41, 42, 43, 44,  45,  45,  46,  47,  48,  49,  50,  51,  52,
    53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 66, 67, 68, 69, 71,  72,  73,  74,  76,  77,  79,  80,  81,  83,
    84, 86, 87, 89, 91, 92, 94, 96, 97, 99, 101, 103, 105, 106, 108, 110, 112, 114, 116, 118, 120, 123, 125, 127};

// The new attack is the hold's curve, capped by the old attack.
constexpr Row kAttackCurve = {
    20,  24,  27,  29,  32,  34,  36,  37,  39,  41,  42,  43,  45,  46,  47,  49,  50,  51,  52,  53,  54,  55,
    56,  57,  58,  59,  59,  60,  61,  62,  63,  64,  66,  67,  69,  70,  71,  73,  74,  75,  76,  78,  79,  80,
    81,  82,  83,  85,  87,  89,  91,  93,  95,  96,  98,  100, 101, 103, 104, 106, 107, 109, 110, 110, 111, 111,
    111, 111, 112, 112, 112, 112, 113, 113, 113, 113, 114, 114, 114, 114, 115, 115, 115, 115, 116, 116, 116, 116,
    116, 116, 117, 117, 117, 117, 117, 117, 118, 118, 118, 118, 119, 119, 119, 119, 119, 119, 119, 119, 120, 120,
    120, 120, 120, 120, 120, 121, 121, 121, 121, 121, 121, 122, 122, 122, 122, 122, 122, 122};

// Indexed by the old attack, while kAttackCurve is indexed by the old hold. Entry 0 is 0, so an
// old attack of 0 stays 0 whatever the hold.
constexpr Row kAttackCap = {
    0,   13,  17,  20,  23,  26,  28,  30,  32,  34,  36,  38,  40,  41,  43,  45,  46,  48,  50,  51,  53,  54,
    56,  58,  59,  61,  63,  64,  66,  67,  69,  71,  73,  74,  76,  78,  79,  81,  83,  85,  87,  89,  91,  92,
    94,  96,  98,  100, 102, 104, 107, 109, 110, 110, 110, 111, 111, 111, 111, 112, 112, 112, 113, 113, 113, 114,
    114, 114, 114, 115, 115, 115, 115, 115, 116, 116, 116, 116, 116, 117, 117, 117, 117, 117, 117, 118, 118, 118,
    118, 119, 119, 119, 119, 119, 119, 119, 120, 120, 120, 120, 120, 120, 120, 120, 121, 121, 121, 121, 121, 122,
    122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122, 122};

// The new hold: only rows 0, 16, 64 and 127 are known, and of rows 0, 16
// and 64 only their start and the column from which they reach 127. The
// rest is linear between the known points, first along each known row, then
// from one known row to the next, so every row rises (or stays) from left to
// right like the known ones.
struct Point
{
    // Holds a row index instead when makeHoldTable interpolates between two known rows.
    int column;
    int value;
};

// Weighted, so that the result rises wherever both ends rise (all values are
// 0..127).
constexpr int interpolate(Point from, Point to, int x)
{
    // Must be above 0 because the result is divided by it, so neighbouring points need strictly
    // rising columns.
    const int span = to.column - from.column;
    const int weighted = from.value * (to.column - x) + to.value * (x - from.column);
    // Adding half the divisor rounds to nearest with halves going up: midway between 16 and 127,
    // 71.5 becomes 72. At either end the given value comes back exactly.
    return (2 * weighted + span) / (2 * span);
}

// Points must be sorted by column. Columns outside them repeat the nearest end point's value.
template <size_t N>
constexpr Row rowThrough(const std::array<Point, N>& points)
{
    Row row{};
    for (int c = 0; c < 128; ++c)
    {
        // Covers the last point's own column and those after it, which no segment below includes.
        int value = points[N - 1].value;
        for (size_t i = 0; i + 1 < N; ++i)
            if (c >= points[i].column && c < points[i + 1].column)
            {
                value = interpolate(points[i], points[i + 1], c);
                break;
            }
        if (c < points[0].column)
            value = points[0].value;
        row[static_cast<size_t>(c)] = static_cast<uint8_t>(value);
    }
    return row;
}

constexpr std::array<Point, 17> kHoldRow0 = {{{0, 9},   {1, 10},  {2, 12},  {3, 13},  {4, 14},   {5, 15},
                                              {6, 16},  {7, 17},  {8, 17},  {9, 18},  {10, 19},  {11, 19},
                                              {12, 20}, {13, 21}, {14, 21}, {15, 22}, {114, 127}}};
// The pair at columns 0 and 13 keeps the row at 0 up to 13; a single point there would start the
// climb too early.
constexpr std::array<Point, 10> kHoldRow16 = {
    {{0, 0}, {13, 0}, {14, 6}, {15, 8}, {16, 10}, {17, 11}, {18, 13}, {19, 14}, {20, 15}, {21, 16}}};
constexpr std::array<Point, 7> kHoldRow64 = {{{0, 0}, {74, 0}, {75, 7}, {76, 17}, {77, 22}, {78, 26}, {79, 31}}};

// Needs fromColumn above lastGiven. Only columns after lastGiven are overwritten, so the starting
// value survives the loop. For row 16, column 21 holds 16 and column 115 reaches 127, which puts
// column 68 at 72.
constexpr Row withEnd(Row row, int fromColumn, int lastGiven)
{
    // From the last given column the row runs on linearly to 127.
    for (int c = lastGiven + 1; c < 128; ++c)
        row[static_cast<size_t>(c)] = static_cast<uint8_t>(
            c >= fromColumn ? 127 : interpolate({lastGiven, row[static_cast<size_t>(lastGiven)]}, {fromColumn, 127}, c));
    return row;
}

struct KnownRow
{
    int index;
    Row values;
};

// Known rows must be listed by rising index from 0 to 127, or rows would be left at zero. Inner
// known rows are written by both neighbouring segments with the same values. For attack 8 and hold
// 0, rows 0 and 16 give 9 and 0, and 4.5 rounds to 5.
constexpr std::array<Row, 128> makeHoldTable()
{
    const std::array<KnownRow, 4> known = {{{0, rowThrough(kHoldRow0)},
                                            {16, withEnd(rowThrough(kHoldRow16), 115, 21)},
                                            {64, withEnd(rowThrough(kHoldRow64), 118, 79)},
                                            {127, Row{}}}};
    std::array<Row, 128> table{};
    for (size_t k = 0; k + 1 < known.size(); ++k)
        for (int a = known[k].index; a <= known[k + 1].index; ++a)
            for (size_t c = 0; c < 128; ++c)
                table[static_cast<size_t>(a)][c] = static_cast<uint8_t>(interpolate(
                    {known[k].index, known[k].values[c]}, {known[k + 1].index, known[k + 1].values[c]}, a));
    return table;
}

constexpr std::array<Row, 128> kAttackHoldToHold = makeHoldTable();

constexpr bool everyRowRises(const std::array<Row, 128>& table)
{
    for (const auto& row : table)
        for (size_t c = 1; c < 128; ++c)
            if (row[c] < row[c - 1])
                return false;
    return true;
}
// Stops the build if an edited point makes a row fall as hold grows. Nothing is checked along the
// attack axis.
static_assert(everyRowRises(kAttackHoldToHold));

constexpr bool inTable(int index) { return index >= 0 && index < 128; }
} // namespace

// Old indexes 26 and 44 both end up at 26, so the mapping cannot be reversed. An unknown index
// gives the same 0 as index 0 does.
int remapLegacyDestination(int index) noexcept
{
    if (index >= 0 && index <= 43)
        return index;
    if (index == 44)
        return 26;
    if (index >= 45 && index <= 51)
        return index - 1;
    return 0;
}

int legacyParam26(int coarse) noexcept
{
    return inTable(coarse) ? kLegacyParam26[static_cast<size_t>(coarse)] : 0;
}

int envelopeTime(int coarse) noexcept
{
    return inTable(coarse) ? kEnvelopeTime[static_cast<size_t>(coarse)] : 0;
}

// Takes the smaller of the two entries: attack 16 with hold 64 compares 111 with a cap of 46 and
// gives 46.
int attackHoldToAttack(int attack, int hold) noexcept
{
    if (! inTable(attack) || ! inTable(hold))
        return 0;
    const int curve = kAttackCurve[static_cast<size_t>(hold)];
    const int cap = kAttackCap[static_cast<size_t>(attack)];
    return curve < cap ? curve : cap;
}

// Attack picks the row and hold the column, so the arguments must not be swapped: attack 0 with
// hold 15 gives 22, attack 15 with hold 0 gives 1.
int attackHoldToHold(int attack, int hold) noexcept
{
    if (! inTable(attack) || ! inTable(hold))
        return 0;
    return kAttackHoldToHold[static_cast<size_t>(attack)][static_cast<size_t>(hold)];
}
} // namespace linqora::pembrak
