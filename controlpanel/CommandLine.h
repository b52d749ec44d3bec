#pragma once

// The control panel's command line. The normal mode may name a unit to
// select first ("/i" and its UID in hexadecimal); the elevated mode
// "/systemAudioDevice:<type>:<uid>:" only writes one model's system audio
// device and quits.

#include <juce_core/juce_core.h>

#include <cstdint>

namespace linqora::controlpanel
{
inline constexpr const char* kElevatedModeOption = "/systemAudioDevice";
inline constexpr const char* kSelectUidOption = "/i";

bool isElevatedMode(const juce::String& commandLine);

// The text after the first "/i" up to the next blank; empty without "/i".
juce::String selectUidText(const juce::String& commandLine);
// That text read as hexadecimal, other characters skipped; 0 without "/i".
uint64_t parseSelectUid(const juce::String& commandLine);

struct ElevatedArguments
{
    // The fields as written, for the log.
    juce::String productTypeText;
    juce::String uidText;
    int productType = 0;
    uint64_t uid = 0;
};

// Fields missing or not hexadecimal read as 0.
ElevatedArguments parseElevatedArguments(const juce::String& commandLine);

// "/systemAudioDevice:%X:%16llX:": the UID right-aligned in 16 characters.
juce::String formatElevatedArguments(int productType, uint64_t uid);
} // namespace linqora::controlpanel
