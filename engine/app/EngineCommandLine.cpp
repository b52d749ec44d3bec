#include "engine/app/EngineCommandLine.h"

#include <climits>

namespace linqora::engine_app
{
namespace
{
// Splits at '=' outside single quotes; the quotes themselves are dropped, so
// that 'x=y' is one token x=y.
juce::StringArray splitAtEquals(const juce::String& parameter)
{
    juce::StringArray tokens;
    juce::String current;
    bool quoted = false;
    for (auto pointer = parameter.getCharPointer(); ! pointer.isEmpty(); ++pointer)
    {
        const auto character = *pointer;
        if (character == '\'')
            quoted = ! quoted;
        else if (character == '=' && ! quoted)
        {
            tokens.add(current);
            current.clear();
        }
        else
            current += juce::String::charToString(character);
    }
    tokens.add(current);
    return tokens;
}

// Every character that is not a hexadecimal digit is skipped; more than 16
// digits keep the last 16.
uint64_t hexadecimalValue(const juce::String& token)
{
    uint64_t value = 0;
    for (auto pointer = token.getCharPointer(); ! pointer.isEmpty(); ++pointer)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue(*pointer);
        if (digit >= 0)
            value = (value << 4) | static_cast<uint64_t>(digit);
    }
    return value;
}

// Leading white space, an optional sign, then digits up to the first other
// character. A value beyond the int range is held at the range's end rather
// than wrapped into a different number.
int decimalValue(const juce::String& token)
{
    auto pointer = token.getCharPointer();
    while (! pointer.isEmpty() && juce::CharacterFunctions::isWhitespace(*pointer))
        ++pointer;

    bool negative = false;
    if (*pointer == '-' || *pointer == '+')
    {
        negative = *pointer == '-';
        ++pointer;
    }

    int64_t magnitude = 0;
    for (; ! pointer.isEmpty() && juce::CharacterFunctions::isDigit(*pointer); ++pointer)
    {
        magnitude = magnitude * 10 + juce::CharacterFunctions::getHexDigitValue(*pointer);
        if (magnitude > static_cast<int64_t>(INT_MAX) + 1)
            magnitude = static_cast<int64_t>(INT_MAX) + 1;
    }

    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}
} // namespace

EngineCommandLine parseCommandLine(const juce::StringArray& parameters)
{
    EngineCommandLine result;
    for (const auto& parameter : parameters)
    {
        const auto tokens = splitAtEquals(parameter);
        if (tokens.size() != 2)
            continue;

        const auto& key = tokens[0];
        const auto& value = tokens[1];
        if (key == "uid")
            result.uid = hexadecimalValue(value);
        else if (key == "productType")
            result.productType = decimalValue(value);
        else if (key == "bufferSize")
            result.bufferSize = decimalValue(value);
        else if (key == "baseServerPort")
            result.baseServerPort = decimalValue(value);
        else if (key == "testMode")
            result.testMode = decimalValue(value) != 0;
        else if (key == "testDuration")
            result.testDuration = static_cast<int64_t>(decimalValue(value));
        else if (key == "isAutoStarted")
            result.isAutoStarted = decimalValue(value) == 1;
        else if (key == "heartbeatTransmitInterval")
            result.heartbeatTransmitInterval = decimalValue(value);
        else if (key == "sharedMemoryId")
            result.sharedMemoryId = value;
    }
    return result;
}

EngineRole chooseEngineRole(const EngineCommandLine& commandLine, bool autoStartAllowed)
{
    if (commandLine.namesSlave())
        return EngineRole::slave;
    if (commandLine.isAutoStarted && ! autoStartAllowed)
        return EngineRole::quit;
    return EngineRole::master;
}
} // namespace linqora::engine_app
