/*
 * Finds the options by plain text search over the whole command line, without splitting it into
 * arguments; parseElevatedArguments takes apart what formatElevatedArguments writes.
 */
#include "controlpanel/CommandLine.h"

#include <cstdio>

namespace linqora::controlpanel
{
bool isElevatedMode(const juce::String& commandLine)
{
    return commandLine.contains(kElevatedModeOption);
}

juce::String selectUidText(const juce::String& commandLine)
{
    if (! commandLine.contains(kSelectUidOption))
        return {};
    return commandLine.fromFirstOccurrenceOf(kSelectUidOption, false, false).upToFirstOccurrenceOf(" ", false, false);
}

uint64_t parseSelectUid(const juce::String& commandLine)
{
    return static_cast<uint64_t>(selectUidText(commandLine).getHexValue64());
}

ElevatedArguments parseElevatedArguments(const juce::String& commandLine)
{
    ElevatedArguments arguments;
    const juce::String prefix = juce::String(kElevatedModeOption) + ":";
    if (! commandLine.contains(prefix))
        return arguments;
    const juce::String rest = commandLine.fromFirstOccurrenceOf(prefix, false, false);
    arguments.productTypeText = rest.upToFirstOccurrenceOf(":", false, false);
    arguments.uidText = rest.fromFirstOccurrenceOf(":", false, false).upToFirstOccurrenceOf(":", false, false);
    arguments.productType = arguments.productTypeText.getHexValue32();
    // The hexadecimal read skips blanks, so a UID padded by %16llX reads back whole: fourteen
    // blanks and "1A" give 0x1A.
    arguments.uid = static_cast<uint64_t>(arguments.uidText.getHexValue64());
    return arguments;
}

juce::String formatElevatedArguments(int productType, uint64_t uid)
{
    // The longest text has 19 + 8 + 1 + 16 + 1 = 45 characters plus the terminator, so snprintf
    // does not cut it.
    char text[80];
    std::snprintf(text, sizeof text, "/systemAudioDevice:%X:%16llX:", static_cast<unsigned>(productType),
                  static_cast<unsigned long long>(uid));
    return text;
}
} // namespace linqora::controlpanel
