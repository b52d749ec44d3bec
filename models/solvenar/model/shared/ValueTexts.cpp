/*
 * Turns stored values into display text in a caller's buffer. The numeric writers take off the
 * centre where there is one, divide by the step and pass the text on to writeNumeric, which cuts
 * and terminates it. List texts take their own path and may fill the buffer without a terminator.
 */
#include "models/solvenar/model/shared/ValueTexts.h"

#include "foundation/FixedPointText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace linqora::solvenar
{
namespace
{
// Cut to length - 1 characters and terminated.
void writeNumeric(char* buffer, uint64_t length, const std::string& text)
{
    // Without this return, length - 1 would wrap around and let the whole text through; it also
    // means a null buffer of length 0 is never touched.
    if (length == 0)
        return;
    const auto count = std::min<uint64_t>(text.size(), length - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

void writeNumber(char* buffer, uint64_t length, int number)
{
    writeNumeric(buffer, length, std::to_string(number));
}
} // namespace

void writeCoarseText(char* buffer, uint64_t length, int value)
{
    writeNumber(buffer, length, value / kWordStep);
}

void writeCentredCoarseText(char* buffer, uint64_t length, int value)
{
    // The centre comes off before the division: 0x6000 gives 0x2000 / 256 = 32, and 0x3FFF gives
    // -1 / 256 = 0.
    writeNumber(buffer, length, (value - kWordCentre) / kWordStep);
}

void writeCentredHalfStepCoarseText(char* buffer, uint64_t length, int value)
{
    writeNumber(buffer, length, (value - kWordCentre) / kWordHalfStep);
}

void writePreciseText(char* buffer, uint64_t length, int value)
{
    writeNumeric(buffer, length, foundation::formatFixedPoint(value, kWordStep));
}

void writeCentredPreciseText(char* buffer, uint64_t length, int value)
{
    writeNumeric(buffer, length, foundation::formatFixedPoint(value - kWordCentre, kWordStep));
}

void writeCentredHalfStepPreciseText(char* buffer, uint64_t length, int value)
{
    writeNumeric(buffer, length, foundation::formatFixedPoint(value - kWordCentre, kWordHalfStep));
}

void writeTempoText(char* buffer, uint64_t length, int value)
{
    writeNumber(buffer, length, value / kTempoPerBeat);
}

void writeIntegerText(char* buffer, uint64_t length, int value)
{
    writeNumber(buffer, length, value);
}

void writeListText(char* buffer, uint64_t length, std::span<const char* const> list, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= list.size())
    {
        if (length > 0)
            buffer[0] = '\0';
        return;
    }
    const char* text = list[static_cast<size_t>(position)];
    // Unlike a numeric text this one may use every character: "USB AUDIO/MIDI" in a buffer of 8
    // leaves "USB AUDI" and no NUL, so a reader must stop at the length.
    const auto count = std::min<uint64_t>(std::strlen(text), length);
    std::memcpy(buffer, text, count);
    if (count < length)
        buffer[count] = '\0';
}
} // namespace linqora::solvenar
