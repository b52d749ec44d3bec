#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

namespace linqora::widgets
{
// The two ways the program's static icon shapes become paths.

// A path decoded from data in juce::Path's binary stream format
// (Path::writePathToStream), read in place: the data is not copied.
juce::Path createPathFromData(const void* data, size_t size);

// The path of a path text (Path::toString's format, non-zero winding). It is
// one static path, cleared and filled again on every call: the reference is
// good until the next call, so callers copy or use it at once. Message
// thread only.
juce::Path& parsePathText(const juce::String& text);
} // namespace linqora::widgets
