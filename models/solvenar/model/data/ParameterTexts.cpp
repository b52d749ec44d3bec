#include "models/solvenar/model/data/ParameterTexts.h"

#include "models/solvenar/model/shared/ValueTexts.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace linqora::solvenar::Solvenar
{
namespace
{
// Above this buffer length a destination shows its long name.
constexpr uint64_t kShortNameLength = 8;

void writeToggleText(char* buffer, uint64_t length, int value)
{
    writeListText(buffer, length, kToggleTexts, value != 0 ? 1 : 0);
}

ValidityFunction rangeCheck(int minimum, int maximum)
{
    return [minimum, maximum](int value) { return value >= minimum && value <= maximum; };
}
} // namespace

bool isDestinationInList(std::span<const int> list, int value)
{
    return std::find(list.begin(), list.end(), value / kWordStep) != list.end();
}

void getDestinationName(char* buffer, uint64_t length, int value)
{
    if (length == 0)
        return;
    const Parameter& target = getParameter(presetTableIndex(value / kWordStep));
    const std::string name = length > kShortNameLength ? target.getName() : target.getShortName();
    const auto count = std::min<uint64_t>(name.size(), length);
    std::memcpy(buffer, name.data(), count);
    std::memset(buffer + count, 0, length - count);
    buffer[length - 1] = '\0';
}

ParameterTexts zeroOnlyTexts()
{
    return {writeCoarseText, writeCoarseText, rangeCheck(0, 0)};
}

ParameterTexts numericTexts(void (*text)(char*, uint64_t, int), void (*preciseText)(char*, uint64_t, int),
                            int minimum, int maximum)
{
    return {text, preciseText, rangeCheck(minimum, maximum)};
}

ParameterTexts wordListTexts(std::span<const char* const> list, int minimum, int maximum)
{
    const TextFunction text = [list](char* buffer, uint64_t length, int value) {
        writeListText(buffer, length, list, value >> 8);
    };
    return {text, text, rangeCheck(minimum, maximum)};
}

ParameterTexts listTexts(std::span<const char* const> list, int minimum, int maximum)
{
    const TextFunction text = [list](char* buffer, uint64_t length, int value) {
        writeListText(buffer, length, list, value);
    };
    return {text, text, rangeCheck(minimum, maximum)};
}

ParameterTexts shiftedListTexts(std::span<const char* const> list, int minimum, int maximum)
{
    const TextFunction text = [list](char* buffer, uint64_t length, int value) {
        writeListText(buffer, length, list, value + 1);
    };
    return {text, text, rangeCheck(minimum, maximum)};
}

ParameterTexts toggleTexts()
{
    return {writeToggleText, writeToggleText, [](int) { return true; }};
}

ParameterTexts destinationTexts(std::span<const int> list)
{
    return {getDestinationName, getDestinationName, [list](int value) { return isDestinationInList(list, value); }};
}
} // namespace linqora::solvenar::Solvenar
