/*
 * Turns 8.8 fixed-point parameter values into short display texts. Most formatters reduce the
 * value to its whole step and pick a text from a list, with one helper answering "ERR" past the
 * ends and another taking the nearest entry. The ratio pair and the ratio offset do their own
 * arithmetic first.
 */
#include "models/marrowin/model/data/ValueFormatters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace linqora::marrowin
{
namespace
{
// Drops the fraction and keeps the sign: 0x01FF is step 1 and -1 is step -1, so a negative value
// can't pass for step 0.
int stepOf(int value)
{
    return value >> 8;
}

void write(char* text, std::string_view shown)
{
    std::snprintf(text, quillon2::kValueTextCapacity, "%.*s", static_cast<int>(shown.size()), shown.data());
}

// The unsigned cast turns a negative index into a huge one, so a single comparison refuses both
// ends.
template <std::size_t N>
void writeEntryOrError(char* text, const std::array<const char*, N>& entries, int index)
{
    write(text, static_cast<unsigned>(index) < N ? entries[static_cast<std::size_t>(index)] : "ERR");
}

template <std::size_t N>
void writeNearestEntry(char* text, const std::array<const char*, N>& entries, int index)
{
    write(text, entries[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))]);
}

constexpr std::array<const char*, 19> kRatioCB{
    "0.25", "0.50", "0.75", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00",
    "8.00", "9.00", "10.0", "11.0", "12.0", "13.0", "14.0", "15.0", "16.0",
};

// Quarter steps up to 5.00, halves up to 9.50, then whole numbers. The position in the list is the
// stored step, so inserting an entry would change what existing values show.
constexpr std::array<const char*, 36> kRatioA{
    "0.25", "0.50", "0.75", "1.00", "1.25", "1.50", "1.75", "2.00", "2.25", "2.50", "2.75", "3.00",
    "3.25", "3.50", "3.75", "4.00", "4.25", "4.50", "4.75", "5.00", "5.50", "6.00", "6.50", "7.00",
    "7.50", "8.00", "8.50", "9.00", "9.50", "10.0", "11.0", "12.0", "13.0", "14.0", "15.0", "16.0",
};
} // namespace

void formatHarmonics(int value, char* text)
{
    quillon2::formatFixedPoint8_8(value - 0x3F00, text);
}

void formatDrive(int value, char* text)
{
    if (value == 0)
        write(text, "OFF");
    else
        quillon2::formatFixedPoint8_8(value, text);
}

void formatLfoWaveform(int value, char* text)
{
    static constexpr std::array<const char*, 7> waveforms{"TRI", "SIN", "SQR", "SAW", "EXP", "RMP", "RND"};
    writeEntryOrError(text, waveforms, stepOf(value));
}

void formatLfoTrigMode(int value, char* text)
{
    static constexpr std::array<const char*, 5> modes{"FRE", "TRG", "HLD", "ONE", "HLF"};
    writeEntryOrError(text, modes, stepOf(value));
}

void formatPhaseReset(int value, char* text)
{
    static constexpr std::array<const char*, 5> resets{"OFF", "ALL", "C", "A+B1+B2", "A+B2"};
    writeEntryOrError(text, resets, stepOf(value));
}

void formatFilterType(int value, char* text)
{
    static constexpr std::array<const char*, 4> types{"OFF", "LP2", "HP", "LP4"};
    writeNearestEntry(text, types, stepOf(value));
}

void formatRatioC(int value, char* text)
{
    writeNearestEntry(text, kRatioCB, stepOf(value));
}

void formatRatioA(int value, char* text)
{
    writeNearestEntry(text, kRatioA, stepOf(value));
}

void formatRatioB(int value, char* text)
{
    // The lowest bit is dropped. The default 0x78 gives k = 60, and 60 / 19 and 60 % 19 are both
    // 3, the entry "1.00" twice.
    const int k = value >> 1;
    const int q = k / 19;
    const int r = k % 19;
    // The r test is needed for small negatives: k = -1 divides to q = 0 with r = -1.
    if (q < 0 || q >= 19 || r < 0)
    {
        write(text, "ERR/ERR");
        return;
    }
    std::snprintf(text, quillon2::kValueTextCapacity, "%.4s/%.4s", kRatioCB[static_cast<std::size_t>(r)],
                  kRatioCB[static_cast<std::size_t>(q)]);
}

void formatRatioOffset(int value, char* text)
{
    // Thousandths of the offset: 0 .. 0x8000 spans -1000 .. +1000. The
    // product wraps in 32 bits as the unit's arithmetic does.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * 2000u);
    // 0x2000 x 2000 >> 15 is 500, so t is -500 and the text "-0.500".
    const int t = (product >> 15) - 1000;
    if (t <= -1000)
        write(text, "-1.000");
    else if (t == 0)
        write(text, "0.000");
    else
        std::snprintf(text, quillon2::kValueTextCapacity, "%s%03d", t > 0 ? "+0." : "-0.", t > 0 ? t : -t);
}
} // namespace linqora::marrowin
