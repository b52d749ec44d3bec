#pragma once

// Names stored on a unit are byte strings in its own 8-bit character set of
// 104 characters; these convert editor text to and from it. Any character the
// unit cannot show becomes a question mark, in either direction.

#include <juce_core/juce_core.h>

#include <string>

namespace linqora::editor_core
{
// One byte per code point of the text.
std::string toDeviceCharacterSet(const juce::String& text);
// One character per byte.
juce::String fromDeviceCharacterSet(const std::string& bytes);
// Builds the process-wide lookup tables once; the conversions call it, and
// threads that convert at the same time wait for the first one to finish.
void buildCharacterEncodingMaps();
} // namespace linqora::editor_core
